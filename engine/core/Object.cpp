/*
 * Gives each object a slot in a shared handle table on construction and retires it on destruction,
 * so stale handles stop resolving. Object::Resolve reads the slots through two plain statics,
 * which Publish must refresh whenever the vector grows.
 */
#include "engine/core/Object.h"

#include "engine/core/App.h"

#include <vector>

namespace engine
{

// The handle table is the engine's own bookkeeping, shared by every scene of the run.
struct HandleTable
{
    std::vector<detail::HandleSlot> slots{
        detail::HandleSlot{}}; // slot 0 stays empty: a zero handle never resolves
    std::vector<uint32_t> freeList;
    uint64_t nextInstanceId = 1;

    void Publish()
    {
        Object::s_slots = slots.data();
        Object::s_slotCount = uint32_t(slots.size());
    }
    ~HandleTable()
    {
        // Once the table is gone, a count of 0 makes Resolve return null instead of reading freed
        // memory.
        Object::s_slots = nullptr;
        Object::s_slotCount = 0;
    }
};

namespace
{

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

} // namespace

Object::Object()
{
    HandleTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty())
    {
        index = t.freeList.back();
        t.freeList.pop_back();
    }
    else
    {
        index = uint32_t(t.slots.size());
        t.slots.push_back(detail::HandleSlot{});
        // push_back may have moved the slots. Reusing a free slot moves nothing and needs no
        // publishing.
        t.Publish();
    }
    t.slots[index].object = this;
    m_handle = Handle{index, t.slots[index].generation};
    m_instanceId = t.nextInstanceId++;
}

Object::~Object()
{
    HandleTable& t = Table();
    detail::HandleSlot& slot = t.slots[m_handle.index];
    slot.object = nullptr;
    // After handle {5, 1} dies, slot 5 holds generation 2, so its next object gets {5, 2} and the
    // old handle fails the comparison.
    ++slot.generation;
    t.freeList.push_back(m_handle.index);
}

void Object::Destroy(Object* object, float delaySeconds)
{
    if (object == nullptr || App::TryInstance() == nullptr)
    {
        return;
    }
    App::Instance().RequestDestroy(*object, delaySeconds);
}

} // namespace engine
