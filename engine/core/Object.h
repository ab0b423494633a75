#pragma once

#include <cstdint>

namespace engine
{

/// Identifies a live object. A slot index plus a generation: once the object is destroyed the slot's
/// generation moves on, so an old handle resolves to nothing instead of to a reused slot.
struct Handle
{
    uint32_t index = 0; ///< 0 is the empty handle.
    uint32_t generation = 0;

    constexpr bool operator==(const Handle&) const = default;
    constexpr bool IsEmpty() const { return index == 0; }
    /// Packs the handle into 64 bits, e.g. for physics user data.
    constexpr uint64_t Encode() const { return (uint64_t(index) << 32) | generation; }
    static constexpr Handle Decode(uint64_t v) { return {uint32_t(v >> 32), uint32_t(v & 0xffffffffu)}; }
};

class Object;

namespace detail
{
/// One entry of the handle table: the object living under an index, and that index's generation.
struct HandleSlot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};
} // namespace detail

/// Base of everything that lives in a scene and can be destroyed: game objects and components.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The handle under which Ref<T> finds this object until it is destroyed.
    Handle GetHandle() const { return m_handle; }
    /// A number unique for the whole run; never reused.
    uint64_t GetInstanceId() const { return m_instanceId; }

    /// Requests destruction at the end of the current frame (delay 0) or after `delaySeconds` of
    /// scaled game time. An earlier request is never postponed by a later one. Null is ignored.
    static void Destroy(Object* object, float delaySeconds = 0.0f);

    /// True once destruction has been requested for the end of this frame.
    bool IsDestroyPending() const { return m_destroyPending; }

    /// The live object behind `handle`, or null once it has been destroyed.
    static Object* Resolve(Handle handle)
    {
        // Every use of a Ref comes through here, many times a frame: inline, on plain statics.
        if (handle.index == 0 || handle.index >= s_slotCount)
        {
            return nullptr;
        }
        const detail::HandleSlot& slot = s_slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

protected:
    Object();

private:
    friend class App;
    friend class GameObject;
    friend struct HandleTable;
    // The handle table's slots, kept in step with it as it grows (Object.cpp).
    static inline const detail::HandleSlot* s_slots = nullptr;
    static inline uint32_t s_slotCount = 0;
    Handle m_handle;
    uint64_t m_instanceId = 0;
    bool m_destroyPending = false;
};

} // namespace engine
