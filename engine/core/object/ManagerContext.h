#pragma once

class Object;

// The manager context: one slot per global manager, all null at program start. The player fills the slots as it
// loads its managers; a manager clears its own slots when it dies (GameManager's destructor).
enum ManagerContextSlot : int {
    kPlayerSettingsManagerSlot = 0,
    kInputManagerSlot = 1,
    kTagManagerSlot = 2,
    kScriptRuntimeManagerSlot = 5,
    kTimeManagerSlot = 7,
    kDelayedCallManagerSlot = 8,
    kBuildSettingsSlot = 10,
    kQualitySettingsSlot = 11,
    kManagerContextSlotCount = 22,
};

// The manager held in the slot, or null while none is stored (also for an index outside 0 to 21, with an error).
Object* GetManagerPtrFromContext(int index);
// Stores a manager (or null) in a slot; an index outside 0 to 21 is reported and ignored.
void SetManagerPtrInContext(int index, Object* manager);
// For callers that need the manager to be there: the slot's manager, or null with an error naming the empty slot,
// so that a missing manager is reported once at the caller instead of crashing it.
Object* GetManagerFromContext(int index);
