#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldCodec.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

/// A designer-wired event: listeners are (object, method name) pairs from scene data, called through
/// the component registry, plus listeners added by code. A listener whose object is gone is skipped.
template <class... Args> class EventOf
{
public:
    struct Binding
    {
        Ref<GameObject> target;
        std::string method;
    };

    void AddListener(std::function<void(Args...)> f) { m_code.push_back(std::move(f)); }
    void AddBinding(Ref<GameObject> target, std::string method)
    {
        m_bindings.push_back({target, std::move(method)});
    }
    void RemoveAllListeners()
    {
        m_code.clear();
        m_bindings.clear();
    }
    size_t ListenerCount() const { return m_code.size() + m_bindings.size(); }
    std::vector<Binding>& Bindings() { return m_bindings; }

    /// Calls every listener, scene bindings first, in the order they were added.
    void Invoke(Args... args) const;

private:
    std::vector<Binding> m_bindings;
    std::vector<std::function<void(Args...)>> m_code;
};

/// An event without arguments.
using Event = EventOf<>;

namespace detail
{
void InvokeBinding(GameObject& target, const std::string& method);
void InvokeBinding(GameObject& target, const std::string& method, bool value);
void ReadEventBindings(const Json& v, LoadContext& ctx, const std::string& field,
                       std::function<void(Ref<GameObject>, std::string)> add);
} // namespace detail

template <class... Args> void EventOf<Args...>::Invoke(Args... args) const
{
    for (const Binding& b : std::vector<Binding>(m_bindings))
    {
        if (GameObject* target = b.target.Get())
        {
            detail::InvokeBinding(*target, b.method, args...);
        }
    }
    for (const auto& f : std::vector<std::function<void(Args...)>>(m_code))
    {
        f(args...);
    }
}

/// Events in data: a list of {"target": "object path", "method": "Name"}; the method must exist on a
/// component of the target, checked at load.
template <class... Args> struct FieldCodec<EventOf<Args...>>
{
    static constexpr const char* kTypeName = "event";
    static void Read(const Json& v, EventOf<Args...>& out, LoadContext& ctx, const std::string& field)
    {
        out.Bindings().clear();
        detail::ReadEventBindings(
            v, ctx, field, [&out](Ref<GameObject> t, std::string m) { out.AddBinding(t, std::move(m)); });
    }
};

} // namespace engine
