/*
 * Switches a component's hooks on and off and owns the coroutine frames of its routines. Starting
 * a routine stores its handle, registers the component with the App and runs the first step at
 * once. When a routine suspends, SuspendFor records in its promise what it waits for and when that
 * began. Stopping empties handle slots without erasing them, so code walking the list must skip
 * empty ones.
 */
#include "engine/core/Component.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine
{

Component::~Component()
{
    for (RoutineHandle& h : m_routines)
    {
        if (h)
        {
            h.destroy();
        }
    }
}

Transform& Component::GetTransform() const
{
    return m_gameObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && m_gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
    {
        return;
    }
    m_enabled = enabled;
    App::Instance().NoteStructureChange();
    // Before Awake or under an inactive object only the flag and the structure stamp change; no
    // hook runs.
    if (!m_awoken || !m_gameObject->ActiveInHierarchy())
    {
        return;
    }
    if (enabled && !m_enabledCalled)
    {
        // Set before the hook runs, so a nested SetEnabled(false) inside OnEnable still gets its
        // matching OnDisable.
        m_enabledCalled = true;
        App::Instance().UnparkStart(*this);
        OnEnable();
    }
    else if (!enabled && m_enabledCalled)
    {
        m_enabledCalled = false;
        OnDisable();
    }
}

void Component::StartRoutine(Routine routine)
{
    RoutineHandle h = routine.Release();
    if (!h)
    {
        return;
    }
    if (!m_gameObject->ActiveInHierarchy())
    {
        // Deactivation ends routines; one started while inactive would otherwise never be ended.
        Log::Warning("routine not started: object \"" + m_gameObject->GetPath() + "\" is inactive");
        h.destroy();
        return;
    }
    h.promise().owner = this;
    // Stored before the first step runs, so a StopAllRoutines call made inside that step finds it
    // and, seeing `running`, only marks it cancelled.
    m_routines.push_back(h);
    App::Instance().RegisterRoutineOwner(*this);
    h.promise().running = true;
    h.resume();
    h.promise().running = false;
}

void Component::StopAllRoutines()
{
    for (RoutineHandle& h : m_routines)
    {
        if (!h)
        {
            continue;
        }
        if (h.promise().running)
        {
            // Its frame is executing further up the stack; the scheduler destroys it once it suspends.
            h.promise().cancelled = true;
        }
        else
        {
            h.destroy();
            // Cleared so the destructor cannot destroy the same frame twice.
            h = {};
        }
    }
}

size_t Component::RunningRoutineCount() const
{
    size_t n = 0;
    for (const RoutineHandle& h : m_routines)
    {
        if (h && !h.done() && !h.promise().cancelled)
        {
            ++n;
        }
    }
    return n;
}

namespace detail
{
void SuspendFor(RoutineHandle h, RoutineWait wait, double seconds)
{
    App& app = App::Instance();
    const TimeState& t = app.GetTime();
    RoutinePromise& p = h.promise();
    p.wait = wait;
    p.suspendedFrame = t.frameCount;
    p.suspendedFixedStep = t.fixedStepCount;
    switch (wait)
    {
    // Scaled game time: suspended at 3.0 for 0.5 seconds gives a wakeAt of 3.5.
    case RoutineWait::ScaledSeconds:
        p.wakeAt = t.time + seconds;
        break;
    case RoutineWait::RealSeconds:
        p.wakeAt = t.realTime + seconds;
        break;
    default:
        p.wakeAt = 0.0;
        break;
    }
}
} // namespace detail

} // namespace engine
