#pragma once

#include <cstdint>
#include <functional>

namespace engine
{

/// Measures how long each frame really took and, where the display does not hold frames back (vsync not
/// honoured, e.g. a virtual display), sleeps out the rest of the target frame time so that an idle window
/// never spins a core. The measured time is what the game gets (the app clamps it).
class FramePacer
{
public:
    /// A clock reading in ticks.
    using Clock = std::function<uint64_t()>;
    /// Sleeps for about that many seconds (> 0).
    using Sleeper = std::function<void(double seconds)>;

    /// Paces to `targetSeconds` per frame on SDL's performance counter, sleeping with the thread sleep.
    explicit FramePacer(double targetSeconds = 1.0 / 60.0);
    /// Paces on another clock, `ticksPerSecond` > 0, and sleeper (tests drive time by hand).
    FramePacer(double targetSeconds, Clock clock, uint64_t ticksPerSecond, Sleeper sleep);

    /// Ends a frame: when less than the target has passed since the previous call (or since
    /// construction), sleeps the rest. Returns the seconds the whole frame took, the sleep included.
    double EndFrame();
    /// What EndFrame last returned, in seconds; the target before the first frame.
    double GetFrameSeconds() const { return m_frameSeconds; }
    double GetTargetSeconds() const { return m_targetSeconds; }

private:
    double SecondsSince(uint64_t tick) const;

    double m_targetSeconds;
    Clock m_clock;
    uint64_t m_ticksPerSecond;
    Sleeper m_sleep;
    uint64_t m_frameStart;
    double m_frameSeconds;
};

} // namespace engine
