#include "engine/anim/AnimSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateHook.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// A sleeper whose clocks lag this many phases is woken whatever its quiet, so that the log of missed
// steps stays short (and within the room reserved for it: no allocation in a steady frame).
constexpr uint64_t kMaxLag = 2048;
constexpr size_t kStepsRoom = 4 * kMaxLag + 16;
// Clocks and the added-up frame time round differently; waking this much early absorbs that many times.
constexpr double kEarly = 1e-4;
} // namespace

AnimSystem::AnimSystem()
{
    m_steps.reserve(kStepsRoom);
}

void AnimSystem::Add(Animator& animator)
{
    animator.m_entry = m_animators.size();
    m_animators.push_back({Ref<Animator>(&animator), nullptr, {}});
}

void AnimSystem::Wake(Animator& animator)
{
    if (animator.m_entry >= m_animators.size())
    {
        return;
    }
    Entry& entry = m_animators[animator.m_entry];
    if (!entry.asleep || entry.animator.Get() != &animator)
    {
        return;
    }
    // Inside a phase, one not yet reached gets this phase's step from its own tick, still to come.
    const bool tickToCome = m_cursor != std::numeric_limits<size_t>::max() && animator.m_entry > m_cursor;
    CatchUp(entry, animator, tickToCome ? m_phase - 1 : m_phase);
}

void AnimSystem::CatchUp(Entry& entry, Animator& animator, uint64_t until)
{
    if (until > entry.syncedPhase)
    {
        animator.AdvanceClocks(m_steps.data() + (entry.syncedPhase - m_stepsFrom),
                               static_cast<size_t>(until - entry.syncedPhase), entry.rate);
    }
    entry.asleep = false;
}

void AnimSystem::Sleep(Entry& entry, Animator& animator, uint64_t phase)
{
    if (!animator.IsActiveAndEnabled())
    {
        return; // nothing ticks it while it is off; being switched off already woke it
    }
    const double quiet = animator.QuietFor();
    if (!(quiet > 0.0))
    {
        return;
    }
    entry.asleep = true;
    entry.syncedPhase = phase + 1;
    entry.rate = animator.speed;
    entry.wakeAt = m_clock + quiet * (1.0 - kEarly);
}

void AnimSystem::Show(Entry& entry, Animator& a)
{
    const AnimatorRuntime::FrameRef frame = a.VisibleFrameRef();
    const AnimClip* clip = frame ? &a.Playing()->clips[static_cast<size_t>(frame.clip)] : nullptr;
    // Two clips that show the same sprite show one picture: only a different sprite is a change.
    const void* shown = nullptr;
    if (clip != nullptr)
    {
        const auto f = static_cast<size_t>(frame.frame);
        shown = f < clip->sprites.size() && clip->sprites[f]
                    ? static_cast<const void*>(clip->sprites[f].get())
                    : static_cast<const void*>(&clip->frames[f]);
    }
    if (shown == entry.lastShown)
    {
        return;
    }
    entry.lastShown = shown;
    if (clip == nullptr || !m_shower)
    {
        return;
    }
    Component* shower = entry.shower.Get();
    if (shower == nullptr && m_finder)
    {
        shower = m_finder(a);
        entry.shower = Ref<Component>(shower);
    }
    if (shower != nullptr)
    {
        m_shower(*shower, *clip, frame.frame);
    }
}

void AnimSystem::Animate(App&, float deltaTime)
{
    const uint64_t phase = m_phase++;
    m_steps.push_back(deltaTime);
    m_clock += std::isfinite(deltaTime) ? std::max(static_cast<double>(deltaTime), 0.0) : 0.0;
    // One seen destroyed below is the only reason to sweep the list.
    bool gone = false;
    uint64_t oldest = phase + 1;
    // Index loop: a hook or event may wake new animators, which append (and may grow the list, so no
    // reference into it is held across a tick).
    for (size_t i = 0; i < m_animators.size(); ++i)
    {
        m_cursor = i;
        // A sleeper is passed over on its entry alone, not even its handle resolved: one destroyed in its
        // sleep is found when it is due (at the latest after kMaxLag phases).
        const bool asleep = m_animators[i].asleep;
        if (asleep && m_clock < m_animators[i].wakeAt && m_animators[i].syncedPhase + kMaxLag > phase)
        {
            oldest = std::min(oldest, m_animators[i].syncedPhase);
            continue;
        }
        Animator* a = m_animators[i].animator.Get();
        if (a == nullptr)
        {
            gone = true;
            continue;
        }
        if (asleep)
        {
            CatchUp(m_animators[i], *a, phase);
        }
        if (!a->IsActiveAndEnabled())
        {
            continue;
        }
        const bool turned = a->Tick(deltaTime);
        a = m_animators[i].animator.Get();
        if (a == nullptr)
        {
            gone = true;
            continue;
        }
        if (turned)
        {
            Show(m_animators[i], *a);
        }
        Sleep(m_animators[i], *a, phase);
    }
    m_cursor = std::numeric_limits<size_t>::max();
    if (gone)
    {
        Sweep();
    }
    if (oldest - m_stepsFrom >= kMaxLag)
    {
        m_steps.erase(m_steps.begin(), m_steps.begin() + static_cast<std::ptrdiff_t>(oldest - m_stepsFrom));
        m_stepsFrom = oldest;
    }
}

bool AnimSystem::IsAsleep(const Animator& animator) const
{
    return animator.m_entry < m_animators.size() && m_animators[animator.m_entry].asleep &&
           m_animators[animator.m_entry].animator.Get() == &animator;
}

void AnimSystem::Sweep()
{
    std::erase_if(m_animators, [](const Entry& e) { return !e.animator; });
    for (size_t i = 0; i < m_animators.size(); ++i)
    {
        m_animators[i].animator.Get()->m_entry = i;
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
