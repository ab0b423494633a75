/*
 * Reads and adjusts the clocks held in the App's TimeState; no time is stored here, so a setter's
 * value is seen by the next read.
 */
#include "engine/core/Time.h"

#include "engine/core/App.h"

namespace engine
{

float Time::DeltaTime()
{
    const TimeState& t = App::Instance().GetTime();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}

float Time::UnscaledDeltaTime()
{
    return App::Instance().GetTime().unscaledDeltaTime;
}

float Time::FixedDeltaTime()
{
    return App::Instance().GetTime().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds)
{
    // Zero, negative and NaN lengths fail this test, and the previous step stays.
    if (seconds > 0.0f)
    {
        App::Instance().GetTime().fixedDeltaTime = seconds;
    }
}

float Time::TimeScale()
{
    return App::Instance().GetTime().timeScale;
}

void Time::SetTimeScale(float scale)
{
    // A scale of -0.5 is stored as 0; there is no upper limit.
    App::Instance().GetTime().timeScale = scale < 0.0f ? 0.0f : scale;
}

double Time::GameTime()
{
    return App::Instance().GetTime().time;
}

double Time::RealTime()
{
    return App::Instance().GetTime().realTime;
}

uint64_t Time::FrameCount()
{
    return App::Instance().GetTime().frameCount;
}

} // namespace engine
