#pragma once

#include <cstdint>

namespace engine
{

/// Clocks of the current frame, read through the static accessors below.
struct TimeState
{
    float deltaTime = 0.0f;         ///< scaled frame time, seconds
    float unscaledDeltaTime = 0.0f; ///< measured (clamped) frame time, seconds
    float fixedDeltaTime = 0.02f;   ///< fixed step length, seconds
    float timeScale = 1.0f;
    double time = 0.0;     ///< scaled game time since start, seconds
    double realTime = 0.0; ///< unscaled time since start, seconds
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

/// Static view of the app's clocks.
class Time
{
public:
    /// Scaled time of this frame in seconds; inside a fixed-step hook, the fixed step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    /// 0 pauses fixed steps, scaled waits and the frame time; real-time waits go on.
    static void SetTimeScale(float scale);
    static double GameTime();
    static double RealTime();
    static uint64_t FrameCount();
};

} // namespace engine
