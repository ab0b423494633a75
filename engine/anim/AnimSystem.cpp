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
    m_animators.push_back({Ref<Animator>(&animator), nullptr, {}});
}

void AnimSystem::Animate(App&, float deltaTime)
{
    // Every entry is looked at below, so one seen destroyed is the only reason to sweep the list.
    bool gone = false;
    // Index loop: a hook or event may wake new animators, which append.
    for (size_t i = 0; i < m_animators.size(); ++i)
    {
        Animator* a = m_animators[i].animator.Get();
        if (a == nullptr)
        {
            gone = true;
            continue;
        }
        if (!a->IsActiveAndEnabled() || !a->Tick(deltaTime))
        {
            continue;
        }
        a = m_animators[i].animator.Get();
        if (a == nullptr)
        {
            gone = true;
            continue;
        }
        const AnimatorRuntime::FrameRef frame = a->VisibleFrameRef();
        const AnimClip* clip = frame ? &a->Playing()->clips[static_cast<size_t>(frame.clip)] : nullptr;
        // Two clips that show the same sprite show one picture: only a different sprite is a change.
        const void* shown = nullptr;
        if (clip != nullptr)
        {
            const auto f = static_cast<size_t>(frame.frame);
            shown = f < clip->sprites.size() && clip->sprites[f]
                        ? static_cast<const void*>(clip->sprites[f].get())
                        : static_cast<const void*>(&clip->frames[f]);
        }
        Entry& entry = m_animators[i];
        if (shown == entry.lastShown)
        {
            continue;
        }
        entry.lastShown = shown;
        if (clip == nullptr || !m_shower)
        {
            continue;
        }
        Component* shower = entry.shower.Get();
        if (shower == nullptr && m_finder)
        {
            shower = m_finder(*a);
            entry.shower = Ref<Component>(shower);
        }
        if (shower != nullptr)
        {
            m_shower(*shower, *clip, frame.frame);
        }
    }
    if (gone)
    {
        std::erase_if(m_animators, [](const Entry& e) { return !e.animator; });
    }
}

void AnimSystem::ResolveFrames(AnimatorControllerData& data) const
{
    if (!m_resolver)
    {
        return;
    }
    for (AnimClip& clip : data.clips)
    {
        m_resolver(clip);
    }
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
            [&system](Assets& a, const std::string& name)
            {
                std::filesystem::path file = a.Root() / "anim" / (name + ".json");
                try
                {
                    AnimatorControllerData data = AnimatorControllerData::LoadFile(file);
                    system.ResolveFrames(data);
                    return std::make_shared<const AnimatorControllerData>(std::move(data));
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
