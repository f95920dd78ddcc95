/*
 * Implements the slot table behind a shared bounds check, with a silent getter for slots that may
 * be empty and a reporting one for required managers. Slots are plain pointers: storing over one
 * does not destroy the manager it held.
 */
#include "engine/core/object/managers/ManagerContext.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"

namespace ManagerContextDetail {
// Constant-initialised so that it is usable before any start-up code runs.
constinit Object* g_Slots[kManagerContextSlotCount] = {};
} // namespace ManagerContextDetail

namespace {
using ManagerContextDetail::g_Slots;

// Accepts 0 to 21; the slot count itself, 22, is already rejected and logged.
bool IsValidSlot(int index) {
    if (index >= 0 && index < kManagerContextSlotCount)
        return true;
    ErrorString("Invalid manager context index");
    return false;
}
} // namespace

Object* GetManagerPtrFromContext(int index) {
    return IsValidSlot(index) ? g_Slots[index] : nullptr;
}

void SetManagerPtrInContext(int index, Object* manager) {
    if (IsValidSlot(index))
        g_Slots[index] = manager;
}

Object* GetManagerFromContext(int index) {
    if (!IsValidSlot(index))
        return nullptr;
    Object* manager = g_Slots[index];
    if (manager == nullptr) {
        const std::string text = FormatString("The manager context slot %d holds no manager", index);
        ErrorString(text.c_str());
    }
    return manager;
}
