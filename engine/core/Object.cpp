#include "engine/core/Object.h"

#include "engine/core/App.h"

#include <vector>

namespace engine
{

namespace
{

struct Slot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The handle table is the engine's own bookkeeping, shared by every scene of the run.
struct HandleTable
{
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty so a zero handle never resolves
    std::vector<uint32_t> freeList;
    uint64_t nextInstanceId = 1;
};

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
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    m_handle = Handle{index, t.slots[index].generation};
    m_instanceId = t.nextInstanceId++;
}

Object::~Object()
{
    HandleTable& t = Table();
    Slot& slot = t.slots[m_handle.index];
    slot.object = nullptr;
    ++slot.generation;
    t.freeList.push_back(m_handle.index);
}

Object* Object::Resolve(Handle handle)
{
    const HandleTable& t = Table();
    if (handle.index == 0 || handle.index >= t.slots.size())
    {
        return nullptr;
    }
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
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
