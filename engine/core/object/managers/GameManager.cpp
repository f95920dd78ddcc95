/*
 * Unhooks dying managers from the manager context and owns the lazily created default-cursor
 * record. The record appears with the first SetDefaultCursor and goes with ReleaseDefaultCursor,
 * which is also registered as clean-up.
 */
#include "engine/core/object/managers/GameManager.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

GameManager::~GameManager() {
    // A manager may sit in several slots; every one of them is cleared.
    for (int slot = 0; slot < kManagerContextSlotCount; ++slot) {
        // A slot that already holds a successor is left alone.
        if (GetManagerPtrFromContext(slot) == this)
            SetManagerPtrInContext(slot, nullptr);
    }
}

LevelGameManager::~LevelGameManager() = default;
GlobalGameManager::~GlobalGameManager() = default;

namespace {

CursorRecord* gCursorRecord = nullptr;

// Empty because the record is created on demand; it only fills the initialiser half of the
// registration.
void InitializeCursorRecord() {}

[[maybe_unused]] const bool gCursorRecordRegistered =
    RuntimeInitCleanupRegistry::Register(0, &InitializeCursorRecord, &ReleaseDefaultCursor);

} // namespace

void SetDefaultCursor(const Object* texture, float hotspotX, float hotspotY) {
    if (gCursorRecord == nullptr) {
        gCursorRecord = TAVRO_NEW(CursorRecord, kMemDefault)();
        if (gCursorRecord == nullptr)
            return;
    }
    if (texture == nullptr)
        return;
    const CursorState state{0, texture->GetInstanceID(), hotspotX, hotspotY};
    gCursorRecord->current = state;
    gCursorRecord->defaultCursor = state;
    gCursorRecord->changed = true;
}

const CursorRecord* GetCursorRecord() {
    return gCursorRecord;
}

// Pointers obtained from GetCursorRecord dangle after this. Resetting the pointer lets a later
// SetDefaultCursor create a fresh record.
void ReleaseDefaultCursor() {
    TAVRO_DELETE(gCursorRecord, kMemDefault);
    gCursorRecord = nullptr;
}
