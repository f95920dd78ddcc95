#pragma once

class Object;

// The manager context: one slot per global manager, all null at program start. The player fills the slots as it
// loads its managers; a manager clears its own slots when it dies (GameManager's destructor).
enum ManagerContextSlot : int {
    kPlayerSettingsManagerSlot = 0,
    kInputManagerSlot = 1,
    kTagManagerSlot = 2,
    kAudioManagerSlot = 3,
    kScriptMapperSlot = 4,
    kScriptRuntimeManagerSlot = 5,
    kGraphicsSettingsSlot = 6,
    kTimeManagerSlot = 7,
    kDelayedCallManagerSlot = 8,
    kPhysicsManagerSlot = 9,
    kBuildSettingsSlot = 10,
    kQualitySettingsSlot = 11,
    kResourceManagerSlot = 12,
    kNetworkManagerSlot = 13,
    kMasterServerInterfaceSlot = 14,
    kNavMeshLayersSlot = 15,
    kPhysics2DSettingsSlot = 16,
    kSceneSettingsSlot = 17,
    kRenderSettingsSlot = 18,
    kHaloManagerSlot = 19,
    kLightmapSettingsSlot = 20,
    kNavMeshSettingsSlot = 21,
    kGlobalManagerCount = 17, // slots 0 to 16 are project-wide, 17 to 21 belong to the loaded level
    kManagerContextSlotCount = 22,
};

// The manager held in the slot, or null while none is stored (also for an index outside 0 to 21, with an error).
Object* GetManagerPtrFromContext(int index);
namespace ManagerContextDetail {
// The slots themselves, for the inline read of a slot known at compile time.
extern Object* g_Slots[kManagerContextSlotCount];
} // namespace ManagerContextDetail
// GetManagerPtrFromContext for a slot known at compile time: a plain load, for paths that run per call (the
// delayed-call scheduling of every coroutine step).
template <int kIndex> inline Object* GetManagerPtrFromContextSlot() {
    static_assert(kIndex >= 0 && kIndex < kManagerContextSlotCount, "no such manager context slot");
    return ManagerContextDetail::g_Slots[kIndex];
}
// Stores a manager (or null) in a slot; an index outside 0 to 21 is reported and ignored.
void SetManagerPtrInContext(int index, Object* manager);
// For callers that need the manager to be there: the slot's manager, or null with an error naming the empty slot,
// so that a missing manager is reported once at the caller instead of crashing it.
Object* GetManagerFromContext(int index);
