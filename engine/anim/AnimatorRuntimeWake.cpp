#include "engine/anim/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>
#include <limits>

// When an animator may next have something to do besides moving its clocks, and how its clocks catch up
// after it was passed over: the parts that let a quiet animator sleep through the animation phase.

namespace engine
{

double AnimatorRuntime::NextEventTime(const AnimClip& clip, double after) const
{
    const double length = clip.Length();
    if (!(length > 0.0))
    {
        return after;
    }
    // Worked out with FireEvents' own expressions, so the time found is the very one it would fire at.
    const double firstLoop = clip.loop ? std::floor(after / length) : 0.0;
    const double lastLoop = clip.loop ? firstLoop + 3.0 : 0.0;
    double next = std::numeric_limits<double>::infinity();
    for (const AnimEvent& event : clip.events)
    {
        for (double loop = firstLoop; loop <= lastLoop; loop += 1.0)
        {
            const double at = loop * length + event.time;
            if (at > after)
            {
                next = std::min(next, at);
                break;
            }
        }
    }
    return next;
}

bool AnimatorRuntime::Settle(int layer)
{
    LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    const AnimState& state = StateOf(layer);
    const AnimClip* clip = ClipOf(state);
    const FrameRef frame = CurrentFrameRef(layer);
    double wake = std::numeric_limits<double>::infinity();
    if (frame)
    {
        const auto count = static_cast<int64_t>(clip->frames.size());
        if (clip->loop ? count > 1 : run.shownTick < count - 1)
        {
            // The tick is taken from the clock rounded to float: waking a millionth early keeps that
            // rounding from ever turning the frame before the wake.
            const double turn = static_cast<double>(run.shownTick + 1) / static_cast<double>(clip->frameRate);
            wake = turn * (1.0 - 1e-6);
        }
    }
    if (clip != nullptr && !clip->events.empty())
    {
        wake = std::min(wake, NextEventTime(*clip, run.time));
    }
    const double length = StateLength(state);
    const auto untilExit = [&](const AnimTransition& transition)
    {
        if (transition.hasExitTime && run.time / length < transition.exitTime)
        {
            wake = std::min(wake, transition.exitTime * length * (1.0 - 1e-9));
        }
    };
    for (const AnimTransition& transition : m_data->layers[static_cast<std::size_t>(layer)].anyState)
    {
        untilExit(transition);
    }
    for (const AnimTransition& transition : state.transitions)
    {
        untilExit(transition);
    }
    run.wake = wake;
    const bool turned = !(frame == run.settledFrame);
    run.settledFrame = frame;
    return turned;
}

double AnimatorRuntime::QuietFor() const
{
    if (m_weightsSet)
    {
        return 0.0;
    }
    double quiet = std::numeric_limits<double>::infinity();
    for (int layer = 0; layer < LayerCount(); ++layer)
    {
        const LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
        const AnimState& state = StateOf(layer);
        if (run.pendingState >= 0 || !run.entered || run.checkedVersion != m_version || !state.hooks.empty())
        {
            return 0.0;
        }
        if (state.speed > 0.0f)
        {
            quiet = std::min(quiet, (run.wake - run.time) / static_cast<double>(state.speed));
        }
    }
    return std::max(quiet, 0.0);
}

void AnimatorRuntime::AdvanceClocks(const float* steps, size_t count, float rate)
{
    // Update's own arithmetic, step for step: a clock advanced here reads exactly as one updated.
    for (int layer = 0; layer < LayerCount(); ++layer)
    {
        const double speed = StateOf(layer).speed;
        double time = m_layers[static_cast<std::size_t>(layer)].time;
        for (size_t k = 0; k < count; ++k)
        {
            const float dt = steps[k] * rate;
            const double step = std::isfinite(dt) ? std::max(static_cast<double>(dt), 0.0) : 0.0;
            time += step * speed;
        }
        m_layers[static_cast<std::size_t>(layer)].time = time;
    }
}

} // namespace engine
