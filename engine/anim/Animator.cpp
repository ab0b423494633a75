#include "engine/anim/Animator.h"

#include "engine/anim/AnimSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace engine
{

namespace
{
const std::string kNone;
}

class Animator::Listener : public AnimatorListener
{
public:
    explicit Listener(Animator& a) : m_animator(a) {}
    void OnStateEnter(int layer, const std::string& state, const std::vector<std::string>& hooks) override
    {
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
    if (AnimSystem* system = App::Instance().Get<AnimSystem>())
    {
        system->Add(*this);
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
        m_runtime->SetBool(name, value);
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
        m_runtime->SetFloat(name, value);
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
        m_runtime->SetInt(name, value);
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
        m_runtime->SetBoolAt(parameter, value);
    }
}

void Animator::SetFloat(int parameter, float value)
{
    if (m_runtime)
    {
        m_runtime->SetFloatAt(parameter, value);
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
        m_runtime->SetLayerWeight(layer, weight);
    }
}

float Animator::GetLayerWeight(int layer) const
{
    return m_runtime ? m_runtime->GetLayerWeight(layer) : 0.0f;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime)
{
    if (m_runtime && !m_runtime->Play(state, layer, normalizedTime))
    {
        Log::Warning("animator on \"" + GetGameObject().GetPath() + "\" has no state " + state);
    }
}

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
    return m_runtime ? m_runtime->NormalizedTime(layer) : 0.0f;
}

const std::string& Animator::VisibleFrame() const
{
    return m_runtime ? m_runtime->VisibleFrame() : kNone;
}

} // namespace engine
