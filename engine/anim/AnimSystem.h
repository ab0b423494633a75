#pragma once

#include "engine/core/App.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class Animator;

/// Runs every animator once per frame, after the routines and before the late hooks, on scaled time
/// (a paused game freezes its animations), and hands each new sprite frame to the drawing side.
class AnimSystem : public AppSystem
{
public:
    /// Called by an animator when it wakes.
    void Add(Animator& animator);
    /// Where new frames go: set by whoever draws sprites (called only when an animator's frame changes).
    void SetFrameSink(std::function<void(Animator&, const std::string& frame)> sink)
    {
        m_sink = std::move(sink);
    }

    void Animate(App& app, float deltaTime) override;

private:
    struct Entry
    {
        Ref<Animator> animator;
        std::string lastFrame;
    };
    std::vector<Entry> m_animators;
    std::function<void(Animator&, const std::string&)> m_sink;
};

/// Adds the animation system, the state hook registry and the controller asset loader
/// (assets/anim/<name>.json), and registers the Animator component.
AnimSystem& InstallAnimation(App& app);

} // namespace engine
