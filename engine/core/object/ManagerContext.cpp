#include "engine/core/object/ManagerContext.h"

#include "engine/core/log/Log.h"

namespace {
// Constant-initialised so that it is usable before any start-up code runs.
Object* g_ManagerContext[kManagerContextSlotCount] = {};

bool IsValidSlot(int index) {
    if (index >= 0 && index < kManagerContextSlotCount)
        return true;
    ErrorString("Invalid manager context index");
    return false;
}
} // namespace

Object* GetManagerPtrFromContext(int index) {
    return IsValidSlot(index) ? g_ManagerContext[index] : nullptr;
}

void SetManagerPtrInContext(int index, Object* manager) {
    if (IsValidSlot(index))
        g_ManagerContext[index] = manager;
}
