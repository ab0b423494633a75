/*
 * Wraps an AnimatorRuntime that exists only if a controller was set by the time Awake ran; without
 * one, calls fall back to neutral values such as false, 0, -1 or "". The parameter setters compare
 * the runtime's version around the change and wake the animator in AnimSystem only if it moved.
 * Play and SetLayerWeight wake it before they act, and NormalizedTime wakes it because it reads a
 * clock that lags during sleep. During Tick the runtime reports back through Listener, which runs
 * state hooks and passes clip events to registered methods.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

#include <cmath>
#include <limits>

namespace engine
{

namespace
{
// CurrentStateName and VisibleFrame return references, so their empty answer needs an object that
// outlives the call.
const std::string kNone;
}

// Made on the stack for a single Tick; it holds only a reference, and the hooks it runs live in
// the animator's m_hooks.
class Animator::Listener : public AnimatorListener
{
public:
    explicit Listener(Animator& a) : m_animator(a) {}
    void OnStateEnter(int layer, const std::string& state, const std::vector<std::string>& hooks) override
    {
        // Taken by reference on purpose: HookFor recognises a hook by the address of its name, so
        // a copied string would create a new hook on each call.
        for (const std::string& h : hooks)
        {
            if (StateHook* hook = m_animator.HookFor(state, h))
            {
                hook->OnStateEnter(m_animator, layer);
            }
        }
    }
    void OnStateUpdate(int layer, const std::string& state, const std::vector<std::string>& hooks) override
    {
        for (const std::string& h : hooks)
        {
            if (StateHook* hook = m_animator.HookFor(state, h))
            {
                hook->OnStateUpdate(m_animator, layer);
            }
        }
    }
    void OnStateExit(int layer, const std::string& state, const std::vector<std::string>& hooks) override
    {
        for (const std::string& h : hooks)
        {
            if (StateHook* hook = m_animator.HookFor(state, h))
            {
                hook->OnStateExit(m_animator, layer);
            }
        }
    }
    void OnEvent(const std::string& method) override
    {
        const ComponentRegistry* registry = App::Instance().Get<ComponentRegistry>();
        if (registry == nullptr || !registry->Invoke(m_animator.GetGameObject(), method))
        {
            Log::Warning("animation event on \"" + m_animator.GetGameObject().GetPath() +
                         "\" found no method " + method);
        }
    }

private:
    Animator& m_animator;
};

void Animator::Awake()
{
    if (controller)
    {
        m_runtime = std::make_unique<AnimatorRuntime>(controller);
    }
    m_system = App::Instance().Get<AnimSystem>();
    if (m_system != nullptr)
    {
        m_system->Add(*this);
    }
}

// A sleeping animator is later given every step it missed. Ending the sleep here keeps the time
// spent disabled out of its clocks.
void Animator::OnDisable()
{
    Wake();
}

void Animator::Wake() const
{
    if (m_system != nullptr)
    {
        // Wake is const because const readers such as NormalizedTime must be able to end a sleep.
        m_system->Wake(const_cast<Animator&>(*this));
    }
}

// Uses m_runtime unchecked, so call it only where a runtime exists.
void Animator::WakeIfChanged(uint64_t versionBefore) const
{
    if (m_runtime->Version() != versionBefore)
    {
        Wake();
    }
}

double Animator::QuietFor() const
{
    if (!m_runtime)
    {
        // Without a runtime Tick does nothing, so there is never a reason to look again.
        return std::numeric_limits<double>::infinity();
    }
    const double quiet = m_runtime->QuietFor();
    // Tick hands the runtime dt * speed, which is no step at all for a rate that is not a positive number.
    if (!(speed > 0.0f) || !std::isfinite(speed))
    {
        // A clock that stands still never uses up a positive quiet time, so that quiet has no end.
        // Zero stays zero, so the animator goes on being ticked.
        return quiet > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // Turns clip time into frame time: 0.5 quiet seconds last 0.25 s at speed 2 and 1 s at speed
    // 0.5.
    return quiet / static_cast<double>(speed);
}

// Takes the rate as an argument instead of reading speed, which may have been changed since the
// animator fell asleep.
void Animator::AdvanceClocks(const float* steps, size_t count, float rate)
{
    if (m_runtime)
    {
        m_runtime->AdvanceClocks(steps, count, rate);
    }
}

StateHook* Animator::HookFor(const std::string& state, const std::string& hook)
{
    for (const auto& [key, created] : m_hooks)
    {
        if (key == &hook)
        {
            return created.get();
        }
    }
    const StateHookRegistry* hooks = App::Instance().Get<StateHookRegistry>();
    std::unique_ptr<StateHook> created = hooks ? hooks->Create(hook) : nullptr;
    if (!created)
    {
        Log::Warning("animator state \"" + state + "\" names an unknown state hook " + hook);
    }
    // An unknown hook is stored as null too, so its warning appears once per entry. The returned
    // pointer survives growth of m_hooks, since the hook itself lives on the heap.
    return m_hooks.emplace_back(&hook, std::move(created)).second.get();
}

bool Animator::Tick(float dt)
{
    if (!m_runtime)
    {
        return false;
    }
    Listener listener(*this);
    return m_runtime->Update(dt * speed, listener);
}

void Animator::SetBool(const std::string& name, bool value)
{
    if (m_runtime)
    {
        const uint64_t before = m_runtime->Version();
        m_runtime->SetBool(name, value);
        WakeIfChanged(before);
    }
}

bool Animator::GetBool(const std::string& name) const
{
    return m_runtime && m_runtime->GetBool(name);
}

void Animator::SetFloat(const std::string& name, float value)
{
    if (m_runtime)
    {
        const uint64_t before = m_runtime->Version();
        m_runtime->SetFloat(name, value);
        WakeIfChanged(before);
    }
}

float Animator::GetFloat(const std::string& name) const
{
    return m_runtime ? m_runtime->GetFloat(name) : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value)
{
    if (m_runtime)
    {
        const uint64_t before = m_runtime->Version();
        m_runtime->SetInt(name, value);
        WakeIfChanged(before);
    }
}

int Animator::GetInteger(const std::string& name) const
{
    return m_runtime ? m_runtime->GetInt(name) : 0;
}

int Animator::ParameterId(const std::string& name) const
{
    return m_runtime ? m_runtime->Data().ParameterIndex(name) : -1;
}

void Animator::SetBool(int parameter, bool value)
{
    if (m_runtime)
    {
        const uint64_t before = m_runtime->Version();
        m_runtime->SetBoolAt(parameter, value);
        WakeIfChanged(before);
    }
}

void Animator::SetFloat(int parameter, float value)
{
    if (m_runtime)
    {
        const uint64_t before = m_runtime->Version();
        m_runtime->SetFloatAt(parameter, value);
        WakeIfChanged(before);
    }
}

int Animator::StateId(int layer, const std::string& name) const
{
    return m_runtime ? m_runtime->Data().StateIndex(layer, name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (m_runtime)
    {
        // Woken before the change, so the missed steps are settled under the old weight.
        Wake();
        m_runtime->SetLayerWeight(layer, weight);
    }
}

float Animator::GetLayerWeight(int layer) const
{
    return m_runtime ? m_runtime->GetLayerWeight(layer) : 0.0f;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime)
{
    // The missed steps belong to the state playing so far, so they are settled before another is
    // started.
    Wake();
    if (m_runtime && !m_runtime->Play(state, layer, normalizedTime))
    {
        Log::Warning("animator on \"" + GetGameObject().GetPath() + "\" has no state " + state);
    }
}

// Needs no wake: an animator sleeps only while ticks would move nothing but clocks, so its state
// and visible frame stay valid.
const std::string& Animator::CurrentStateName(int layer) const
{
    return m_runtime ? m_runtime->CurrentStateName(layer) : kNone;
}

bool Animator::IsInState(int layer, const std::string& name) const
{
    return m_runtime && m_runtime->IsInState(layer, name);
}

float Animator::NormalizedTime(int layer) const
{
    Wake();
    return m_runtime ? m_runtime->NormalizedTime(layer) : 0.0f;
}

const std::string& Animator::VisibleFrame() const
{
    return m_runtime ? m_runtime->VisibleFrame() : kNone;
}

} // namespace engine
