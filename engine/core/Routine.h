#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine
{

class Component;
struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

/// What a suspended routine is waiting for.
enum class RoutineWait : uint8_t
{
    None,
    ScaledSeconds, ///< game time; stops while the time scale is 0
    RealSeconds,   ///< wall-clock time; runs on during a pause
    NextFrame,     ///< the routine phase of a later frame
    NextFixedStep, ///< right after the fixed-step hooks of the next fixed step
};

/// Promise of a routine coroutine; the scheduler reads the wait fields.
struct RoutinePromise
{
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;         ///< seconds of the clock named by `wait`
    uint64_t suspendedFrame = 0; ///< frame in which it last suspended
    uint64_t suspendedFixedStep = 0;
    Component* owner = nullptr;
    bool running = false;
    bool cancelled = false;

    class Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
};

/// A timed routine: a coroutine owned by a component (see Component::StartRoutine). Move-only; a
/// routine that is never started is destroyed unrun.
class Routine
{
public:
    using promise_type = RoutinePromise;
    explicit Routine(RoutineHandle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }
    /// Hands the coroutine frame to its new owner.
    RoutineHandle Release() { return std::exchange(m_handle, {}); }

private:
    void Reset()
    {
        if (m_handle)
        {
            m_handle.destroy();
            m_handle = {};
        }
    }
    RoutineHandle m_handle;
};

inline Routine RoutinePromise::get_return_object()
{
    return Routine{RoutineHandle::from_promise(*this)};
}

namespace detail
{
void SuspendFor(RoutineHandle h, RoutineWait wait, double seconds);
}

/// co_await WaitSeconds(s): resumes after `s` seconds of scaled game time (at least one frame later).
struct WaitSeconds
{
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const { detail::SuspendFor(h, RoutineWait::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

/// co_await WaitRealSeconds(s): resumes after `s` seconds of real time, even while paused.
struct WaitRealSeconds
{
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const { detail::SuspendFor(h, RoutineWait::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

/// co_await NextFrame(): resumes in the routine phase of the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const { detail::SuspendFor(h, RoutineWait::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

/// co_await NextFixedStep(): resumes after the fixed-step hooks of the next fixed step.
struct NextFixedStep
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const { detail::SuspendFor(h, RoutineWait::NextFixedStep, 0.0); }
    void await_resume() const noexcept {}
};

} // namespace engine
