#pragma once

#include "TiledFixture.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/tiled/TiledMaps.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"

#include <stdexcept>
#include <string>

namespace tiledtest
{

/// A component with one designer field of each kind a map property can set.
class Probe : public engine::Component
{
public:
    int32_t count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
    std::string sound;
    engine::Vector2 offset;
};

/// A headless app over a scratch assets folder with physics, drawing and maps installed, the prefab
/// "Probe" (a Probe with a child "Tip" that has one too), and one frame per fixed step.
class TiledBuildTest : public ::testing::Test
{
protected:
    static constexpr float kStep = 0.02f;

    TiledBuildTest() : registry(engine::InstallEngine(t.app(), {scratch.Root(), std::nullopt}))
    {
        // The engine install takes these over one by one; add whichever it does not do yet.
        if (t.app().Get<engine::PhysicsSystem>() == nullptr)
        {
            engine::InstallPhysics(t.app());
        }
        if (t.app().Get<engine::RenderSystem>() == nullptr)
        {
            engine::InstallRender(t.app());
        }
        if (registry.ObjectKinds().count("map") == 0)
        {
            engine::InstallTiledMaps(t.app());
        }
        registry.Register<Probe>("Probe")
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("sound", &Probe::sound)
            .Field("offset", &Probe::offset);
        scratch.Write("prefabs/Probe.json", R"({"name": "Probe", "components": [{"type": "Probe"}],
                                               "children": [{"name": "Tip", "components": [{"type": "Probe"}]}]})");
    }

    /// Loads a scene holding only the map `map` (relative to the assets folder) at (10, 20).
    void LoadMap(const std::string& map)
    {
        const engine::Json scene = {{"objects", {{{"map", map}, {"name", "Map"}, {"position", {10, 20}}}}}};
        engine::SceneLoader::Build(t.app(), scratch.WriteJson("scenes/level.json", scene));
    }

    engine::GameObject& Find(const std::string& path)
    {
        engine::GameObject* go = t.app().GetActiveScene().FindByPath(path);
        if (go == nullptr)
        {
            throw std::runtime_error("no object " + path);
        }
        return *go;
    }

    testsupport::TestApp t;
    ScratchAssets scratch;
    engine::ComponentRegistry& registry;
};

} // namespace tiledtest
