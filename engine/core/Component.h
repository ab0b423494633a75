#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

/// Which per-frame hooks a component type overrides; the frame only visits components that have them.
enum HookBits : uint32_t
{
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggerStay = 1u << 3,   ///< OnTriggerStay2D: contact stays are only worked out for listeners
    kHookCollisionStay = 1u << 4, ///< OnCollisionStay2D
};

/// Base of every behaviour attached to a game object.
///
/// Lifecycle: created (with designer fields set by the loader) -> Awake once, when the object is first
/// active -> OnEnable each time it becomes enabled and active -> Start once, just before its first
/// FixedUpdate, Update or LateUpdate -> hooks while enabled and active -> OnDisable -> OnDestroy.
/// Disabling a component stops its hooks but not its routines; deactivating its object ends them.
class Component : public Object
{
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return m_enabled; }
    /// Switches the hooks on or off; OnEnable/OnDisable run when the effective state changes.
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// The registered type name (the name scene data uses), e.g. "Health".
    const std::string& GetTypeName() const { return m_typeName; }

    /// Finds a component on the same object.
    template <class T> T* GetComponent() const;

    /// Runs the routine's first step now and keeps it until it returns, this component is destroyed or
    /// its object is deactivated.
    void StartRoutine(Routine routine);
    /// Ends every routine of this component (a running one ends at its next suspension).
    void StopAllRoutines();
    /// Number of routines that have not finished.
    size_t RunningRoutineCount() const;

    // Hooks; the defaults do nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    /// Computed at compile time from which hooks `T` overrides.
    template <class T> static constexpr uint32_t HookMaskOf();
    /// HookBits of this component's type.
    uint32_t GetHookBits() const { return m_hooks; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class App;
    friend class RoutineScheduler;

    GameObject* m_gameObject = nullptr;
    std::string m_typeName;
    uint32_t m_hooks = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_startParked = false;   // waits for its first enable outside the start queue
    uint64_t m_startSequence = 0; // registration order, which is the order starts run in
    bool m_enabledCalled = false; // OnEnable has run without a matching OnDisable
    bool m_dead = false;          // torn down; about to be freed
    std::vector<RoutineHandle> m_routines;
};

template <class T> constexpr uint32_t Component::HookMaskOf()
{
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
    {
        mask |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    {
        mask |= kHookFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    {
        mask |= kHookLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>)
    {
        mask |= kHookTriggerStay;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(const Collision2D&)>)
    {
        mask |= kHookCollisionStay;
    }
    return mask;
}

} // namespace engine
