#pragma once

#include "engine/anim/AnimClip.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/anim/AnimatorRuntime.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace engine
{

class Animator;

/// Runs every animator once per frame, after the routines and before the late hooks, on scaled time
/// (a paused game freezes its animations), and hands each new sprite frame to the drawing side.
///
/// Most animators spend most frames with nothing to do but move their clocks (a coin between two of its
/// frames). Such an animator sleeps: it is not looked at until the frame time that can pass quietly
/// (Animator::QuietFor) has nearly gone, and then its clocks get every missed frame's step, one by one,
/// as its ticks would have, so it reads exactly as if it had been ticked each frame. Anything else that
/// changes it (a parameter's value, a weight, Play, being disabled) or reads its clock wakes it first.
class AnimSystem : public AppSystem
{
public:
    AnimSystem();

    /// Finds the component on an animator's object that shows its frames (null when there is none).
    using ShowerFinder = std::function<Component*(Animator&)>;
    /// Shows frame `frame` of `clip` on the component the finder gave.
    using FrameShower = std::function<void(Component& shower, const AnimClip& clip, int frame)>;

    /// Called by an animator when it wakes.
    void Add(Animator& animator);
    /// Brings a sleeping animator's clocks up to now and has it ticked again from the next animation phase
    /// on (from this one when the phase has not reached it yet). Does nothing to an animator awake.
    void Wake(Animator& animator);
    /// Where new frames go: set by whoever draws sprites. The finder runs when an animator first shows a
    /// frame (and again on a later change while it found nothing); the shower only when the frame
    /// changes. An animator whose update says its frame stands is not looked at further.
    void SetFrameSink(ShowerFinder finder, FrameShower shower)
    {
        m_finder = std::move(finder);
        m_shower = std::move(shower);
    }

    /// Turns a loaded clip's frame names into sprites (clip.sprites), once per controller load.
    void SetFrameResolver(std::function<void(AnimClip&)> resolver) { m_resolver = std::move(resolver); }
    /// Runs the frame resolver over every clip of freshly loaded controller data.
    void ResolveFrames(AnimatorControllerData& data) const;

    void Animate(App& app, float deltaTime) override;
    /// Whether the animator sleeps now (for tests and benchmarks).
    bool IsAsleep(const Animator& animator) const;

private:
    struct Entry
    {
        Ref<Animator> animator;
        const void* lastShown = nullptr; // the sprite (or, unresolved, the name) shown last
        Ref<Component> shower;
        bool asleep = false;
        double wakeAt = 0.0;      // m_clock at which a sleeping animator is looked at again
        uint64_t syncedPhase = 0; // the first phase whose step a sleeping animator's clocks lack
        float rate = 1.0f;        // its playback rate when it fell asleep
    };
    void Show(Entry& entry, Animator& animator);
    void Sleep(Entry& entry, Animator& animator, uint64_t phase);
    void CatchUp(Entry& entry, Animator& animator, uint64_t until);
    void Sweep();

    std::vector<Entry> m_animators;
    // Frame time of every animation phase from m_stepsFrom on: what sleeping animators have missed.
    std::vector<float> m_steps;
    uint64_t m_stepsFrom = 0;
    uint64_t m_phase = 0;                                 // animation phases begun
    double m_clock = 0.0;                                 // their frame time added up
    size_t m_cursor = std::numeric_limits<size_t>::max(); // the entry being ticked, in a phase
    ShowerFinder m_finder;
    FrameShower m_shower;
    std::function<void(AnimClip&)> m_resolver;
};

/// Adds the animation system, the state hook registry and the controller asset loader
/// (assets/anim/<name>.json), and registers the Animator component.
AnimSystem& InstallAnimation(App& app);

} // namespace engine
