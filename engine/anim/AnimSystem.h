#pragma once

#include "engine/anim/AnimClip.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/anim/AnimatorRuntime.h"

#include <functional>
#include <vector>

namespace engine
{

class Animator;

/// Runs every animator once per frame, after the routines and before the late hooks, on scaled time
/// (a paused game freezes its animations), and hands each new sprite frame to the drawing side.
class AnimSystem : public AppSystem
{
public:
    /// Finds the component on an animator's object that shows its frames (null when there is none).
    using ShowerFinder = std::function<Component*(Animator&)>;
    /// Shows frame `frame` of `clip` on the component the finder gave.
    using FrameShower = std::function<void(Component& shower, const AnimClip& clip, int frame)>;

    /// Called by an animator when it wakes.
    void Add(Animator& animator);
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

private:
    struct Entry
    {
        Ref<Animator> animator;
        const void* lastShown = nullptr; // the sprite (or, unresolved, the name) shown last
        Ref<Component> shower;
    };
    std::vector<Entry> m_animators;
    ShowerFinder m_finder;
    FrameShower m_shower;
    std::function<void(AnimClip&)> m_resolver;
};

/// Adds the animation system, the state hook registry and the controller asset loader
/// (assets/anim/<name>.json), and registers the Animator component.
AnimSystem& InstallAnimation(App& app);

} // namespace engine
