#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Animator;

/// Code attached by name to an animator state: told when the state is entered, on every animator
/// update while it is current, and when it is left. One instance per animator, state and hook name.
class StateHook
{
public:
    virtual ~StateHook() = default;
    virtual void OnStateEnter(Animator& /*animator*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, int /*layer*/) {}
};

/// The state hook classes that controller data may name.
class StateHookRegistry
{
public:
    template <class T> void Register(std::string name)
    {
        m_factories[std::move(name)] = []
        {
            return std::unique_ptr<StateHook>(std::make_unique<T>());
        };
    }
    bool Has(std::string_view name) const { return m_factories.find(name) != m_factories.end(); }
    /// Every registered hook class name, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const auto& [name, factory] : m_factories)
        {
            out.push_back(name);
        }
        return out;
    }
    /// A new hook of that class, or null when the name is unknown.
    std::unique_ptr<StateHook> Create(std::string_view name) const
    {
        auto it = m_factories.find(name);
        return it == m_factories.end() ? nullptr : it->second();
    }

private:
    std::map<std::string, std::function<std::unique_ptr<StateHook>()>, std::less<>> m_factories;
};

} // namespace engine
