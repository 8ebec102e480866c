/*
 * Gives objects ids that can be checked after the object is gone. Add fills a slot, Resolve
 * compares generations, and Remove clears the slot and queues its index for reuse.
 */
#include "core/Handle.h"

namespace tessivo {

std::vector<Registry::Slot>& Registry::Slots()
{
    // A function-local static is ready even for objects constructed during static initialisation.
    static std::vector<Slot> slots(1); // slot 0 stays empty
    return slots;
}

std::vector<std::uint32_t>& Registry::FreeList()
{
    static std::vector<std::uint32_t> free;
    return free;
}

ObjectId Registry::Add(Object* object)
{
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object = object;
    // Generation 0 means no object, so a wrap goes to 1. A new slot starts at 1, Remove makes it 2
    // and reuse makes it 3.
    if (++slot.generation == 0)
        slot.generation = 1;
    return { index, slot.generation };
}

void Registry::Remove(ObjectId id)
{
    auto& slots = Slots();
    // Ignoring stale ids keeps a second Remove from queuing the index twice, which would give two
    // objects one slot.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation)
        return;
    slots[id.index].object = nullptr;
    // Bump now so the old id goes stale even before the slot is reused.
    if (++slots[id.index].generation == 0)
        slots[id.index].generation = 1;
    FreeList().push_back(id.index);
}

Object* Registry::Resolve(ObjectId id)
{
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size())
        return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Registry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

} // namespace tessivo
