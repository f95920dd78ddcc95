#pragma once

// TakeChangeOf(handle, change) (engine/script/api/Transform.h) inline, for a pass that asks it of every widget every
// frame. It brings in the engine's own Transform, whose class names match the script API's in the global namespace:
// include it only in a file compiled on its own (not in a unity batch with the script API's users).

#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/api/Transform.h"

namespace TavroEngine {

// The engine transform of a handle's ID, read from its slot: a loaded transform with its wrapper, which the handle
// resolves to (its remembered wrapper confirmed by the slot, or found again from the object) and whose wrapper's
// calls reach (the wrapper's own address, or the ID resolved again while the address is being cleared).
// (A plain transform is told by its class ID before the derivation table is read.)
inline ::Transform* EngineTransformOfSlot(const Obj<Transform>& handle) {
    const int32_t id = handle.GetInstanceID();
    if (id == 0 || (id & 1) != 0)
        return nullptr;
    const InstanceIDSlot* slot = InstanceIDTable::Find(id);
    if (slot == nullptr)
        return nullptr;
    ::Object* object = slot->object.load(std::memory_order_acquire);
    if (object == nullptr || slot->wrapper.load(std::memory_order_acquire) == nullptr)
        return nullptr;
    if (object->GetCachedClassID() != ::Transform::kClassID && !object->IsDerivedFromClass(::Transform::kClassID))
        return nullptr;
    return static_cast<::Transform*>(object);
}

inline bool TakeChangeInPlace(const Obj<Transform>& handle, int32_t& change) {
    ::Transform* t = EngineTransformOfSlot(handle);
    if (t == nullptr)
        return false;
    change = t->TakeChange();
    return true;
}

} // namespace TavroEngine
