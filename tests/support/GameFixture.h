#pragma once

#include "engine/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Game.h"
#include "support/TestApp.h"

namespace testsupport
{

/// A headless app with the engine installed over the shipped assets and every game component
/// registered; preferences stay in memory.
class GameApp : public TestApp
{
public:
    GameApp() : registry(engine::InstallEngine(app(), {SourceDirAssets(), std::nullopt}))
    {
        game::RegisterGameComponents(app());
    }
    static std::filesystem::path SourceDirAssets() { return std::filesystem::path(EB_SOURCE_DIR) / "assets"; }
    engine::ComponentRegistry& registry;
};

} // namespace testsupport
