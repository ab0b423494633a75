#pragma once

#include "engine/anim/AnimatorControllerData.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/StateHook.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

class AnimSystem;

/// Plays an animator controller on its object: parameters, layers, states, state hooks, clip events
/// (calling registered methods by name on the object's components) and the sprite frame to show.
/// Updated by the animation system in the animation phase of each frame, on scaled time.
class Animator final : public Component
{
public:
    std::shared_ptr<const AnimatorControllerData> controller; ///< designer field "controller"
    /// Playback rate of every layer. A designer field: set before play; a change made while the animator
    /// sleeps (see AnimSystem) counts from the next time the animation phase looks at it.
    float speed = 1.0f;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    /// Index of parameter `name` in this animator's controller, for the setters below; -1 when it has none
    /// of that name or there is no controller. AnimatorParameter keeps one per controller.
    int ParameterId(const std::string& name) const;
    /// Set a parameter by its ParameterId, comparing no name; -1 or another kind is ignored.
    void SetBool(int parameter, bool value);
    void SetFloat(int parameter, float value);
    /// Index of state `name` on `layer`, -1 when there is none; CurrentStateId gives the current one's,
    /// so a caller that looked the names up once tests the state without comparing text.
    int StateId(int layer, const std::string& name) const;
    int CurrentStateId(int layer) const { return m_runtime ? m_runtime->CurrentStateIndex(layer) : -1; }
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    /// (Re)starts `state` at `normalizedTime`; layer -1 = whichever layer holds a state of that name.
    /// Takes effect at the next animation update of this frame.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    /// The current state of `layer`; "" without a controller.
    const std::string& CurrentStateName(int layer) const;
    bool IsInState(int layer, const std::string& name) const;
    /// Normalised time of the current state of `layer` (1 = one full play of its clip).
    float NormalizedTime(int layer) const;
    /// The sprite frame name to show now; "" when none.
    const std::string& VisibleFrame() const;
    /// The frame to show now as indices into the controller's clips (none without a controller).
    AnimatorRuntime::FrameRef VisibleFrameRef() const
    {
        return m_runtime ? m_runtime->VisibleFrameRef() : AnimatorRuntime::FrameRef{};
    }
    bool HasController() const { return m_runtime != nullptr; }
    /// The controller data being played, whose clips VisibleFrameRef indexes (null without one).
    const AnimatorControllerData* Playing() const { return m_runtime ? &m_runtime->Data() : nullptr; }

    /// Called by the animation system once per frame. False when the visible frame is sure not to have
    /// changed since the previous tick (see AnimatorRuntime::Update).
    bool Tick(float dt);
    /// Seconds of frame time over which ticks would only move the clocks (see AnimatorRuntime::QuietFor),
    /// so that the animation system may leave this animator asleep; infinity without a controller.
    double QuietFor() const;
    /// What `count` ticks of steps[k] do during that quiet, at playback rate `rate`.
    void AdvanceClocks(const float* steps, size_t count, float rate);

    void Awake() override;
    void OnDisable() override;

private:
    friend class AnimSystem;
    class Listener;
    // Anything but the clock changing ends a sleep; the clock is brought up to date before it is read.
    void Wake() const;
    void WakeIfChanged(uint64_t versionBefore) const;
    AnimSystem* m_system = nullptr;
    size_t m_entry = 0; // this animator's place in the system's list, kept by the system
    StateHook* HookFor(const std::string& state, const std::string& hook);
    std::unique_ptr<AnimatorRuntime> m_runtime;
    // Keyed by the hook's entry in the shared controller data, which names one layer, state and hook
    // for as long as the runtime holds the data: finding a hook never compares or hashes a name.
    std::vector<std::pair<const std::string*, std::unique_ptr<StateHook>>> m_hooks;
};

} // namespace engine
