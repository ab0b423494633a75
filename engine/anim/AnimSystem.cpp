#include "engine/anim/AnimSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateHook.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"

#include <algorithm>

namespace engine
{

void AnimSystem::Add(Animator& animator)
{
    m_animators.push_back({Ref<Animator>(&animator), {}});
}

void AnimSystem::Animate(App&, float deltaTime)
{
    // Index loop: a hook or event may wake new animators, which append.
    for (size_t i = 0; i < m_animators.size(); ++i)
    {
        Animator* a = m_animators[i].animator.Get();
        if (a == nullptr || !a->IsActiveAndEnabled())
        {
            continue;
        }
        a->Tick(deltaTime);
        a = m_animators[i].animator.Get();
        if (a == nullptr)
        {
            continue;
        }
        const std::string& frame = a->VisibleFrame();
        if (frame != m_animators[i].lastFrame)
        {
            m_animators[i].lastFrame = frame;
            if (m_sink && !frame.empty())
            {
                m_sink(*a, frame);
            }
        }
    }
    m_animators.erase(
        std::remove_if(m_animators.begin(), m_animators.end(), [](const Entry& e) { return !e.animator; }),
        m_animators.end());
}

namespace
{
class HookRegistryHolder : public AppSystem
{
public:
    StateHookRegistry registry;
};
} // namespace

AnimSystem& InstallAnimation(App& app)
{
    auto& holder = app.AddSystem(std::make_unique<HookRegistryHolder>());
    app.Provide<StateHookRegistry>(&holder.registry);
    AnimSystem& system = app.AddSystem(std::make_unique<AnimSystem>());
    if (Assets* assets = app.Get<Assets>())
    {
        assets->RegisterLoader<AnimatorControllerData>(
            [](Assets& a, const std::string& name)
            {
                std::filesystem::path file = a.Root() / "anim" / (name + ".json");
                try
                {
                    return std::make_shared<const AnimatorControllerData>(
                        AnimatorControllerData::LoadFile(file));
                }
                catch (const AnimDataError& e)
                {
                    throw DataError(file.string(), "", e.what());
                }
            });
    }
    if (ComponentRegistry* registry = app.Get<ComponentRegistry>())
    {
        registry->Register<Animator>("Animator")
            .Field("controller", &Animator::controller)
            .Field("speed", &Animator::speed);
    }
    return system;
}

} // namespace engine
