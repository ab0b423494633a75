/*
 * Paces frames by clock readings: EndFrame measures the work since the last frame ended, sleeps
 * out what is left of the target and reads the clock again. That last reading closes this frame
 * and starts the next.
 */
#include "engine/backend/sdl/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine
{

FramePacer::FramePacer(double targetSeconds)
    : FramePacer(
          targetSeconds, [] { return uint64_t(SDL_GetPerformanceCounter()); },
          uint64_t(SDL_GetPerformanceFrequency()),
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); })
{
}

FramePacer::FramePacer(double targetSeconds, Clock clock, uint64_t ticksPerSecond, Sleeper sleep)
    : m_targetSeconds(targetSeconds), m_clock(std::move(clock)),
      m_ticksPerSecond(ticksPerSecond > 0 ? ticksPerSecond : 1), m_sleep(std::move(sleep)),
      m_frameStart(m_clock()), m_frameSeconds(targetSeconds)
{
}

double FramePacer::SecondsSince(uint64_t tick) const
{
    const uint64_t now = m_clock();
    // Ticks are unsigned, so a reading that is not later gives 0 instead of a huge wrapped
    // difference.
    return now > tick ? double(now - tick) / double(m_ticksPerSecond) : 0.0;
}

double FramePacer::EndFrame()
{
    const double busy = SecondsSince(m_frameStart);
    if (busy < m_targetSeconds)
    {
        m_sleep(m_targetSeconds - busy);
    }
    // Read again because a sleep may overrun: the result holds the time really slept.
    const uint64_t now = m_clock();
    m_frameSeconds = now > m_frameStart ? double(now - m_frameStart) / double(m_ticksPerSecond) : 0.0;
    m_frameStart = now;
    return m_frameSeconds;
}

} // namespace engine
