#pragma once

#include "engine/core/Object.h"

#include <type_traits>

namespace engine
{

/// A weak reference from one object to another. Reads as empty once the target has been destroyed, so
/// a destroyed coin, enemy or effect never becomes a dangling pointer. Never keep the raw pointer that
/// Get() returns beyond the current call.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(T* target) : m_handle(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}

    /// The target, or null when unset or destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(m_handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return m_handle == o.m_handle; }
    /// True when the reference was never set (as opposed to set and since destroyed).
    bool IsUnset() const { return m_handle.IsEmpty(); }
    Handle GetHandle() const { return m_handle; }
    void Reset() { m_handle = {}; }

private:
    Handle m_handle;
};

} // namespace engine
