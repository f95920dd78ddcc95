#pragma once

#include <cstdint>

#include "engine/core/object/base/Object.h"

// Base of the engine-wide settings and services stored in files (time, input, tags and layers, quality, physics,
// audio, render settings...). None of the three bases adds a field or can be produced; concrete managers derive
// from GlobalGameManager (project-wide, held in the manager context) or LevelGameManager (one per scene).
class GameManager : public Object {
    TAVRO_DECLARE_OBJECT_CLASS(GameManager, Object, 9, true)

    GameManager(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
    // Clears every manager-context slot that still holds this manager, so a destroyed manager is never reachable
    // through the context.
    ~GameManager() override;

    // Two one-argument operations that every manager gets after Object's: reserved extension points that do nothing
    // here and that no manager overrides.
    virtual void ReservedManagerOperation1(void*) {}
    virtual void ReservedManagerOperation2(void*) {}
};

class LevelGameManager : public GameManager {
    TAVRO_DECLARE_OBJECT_CLASS(LevelGameManager, GameManager, 3, true)

    LevelGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}
    ~LevelGameManager() override;

    // Every level manager is named after its registered class; no name is stored.
    const char* GetName() const override { return GetClassName(); }

    // Object's field set, which is empty; derived managers that add no fields keep this body and type name.
    static const char* GetTypeString() { return "LevelGameManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

class GlobalGameManager : public GameManager {
    TAVRO_DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager, 6, true)

    GlobalGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}
    ~GlobalGameManager() override;

    const char* GetName() const override { return GetClassName(); }

    static const char* GetTypeString() { return "GlobalGameManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

// The process-wide cursor record that the player settings hand their default cursor to. Nothing in the engine reads
// it back yet; it is kept so the settings' hand-over has somewhere to land.
struct CursorState {
    int32_t kind;              // always 0 for a texture cursor
    int32_t textureInstanceID; // 0: no texture
    float hotspotX;
    float hotspotY;
};

struct CursorRecord {
    CursorState current;
    CursorState defaultCursor;
    bool changed;
};

// Creates the record on first use; with a texture both cursors become that texture and hotspot and the record is
// marked changed; without one nothing changes.
void SetDefaultCursor(const Object* texture, float hotspotX, float hotspotY);
// The record, or null before the first SetDefaultCursor and after ReleaseDefaultCursor.
const CursorRecord* GetCursorRecord();
// Frees the record (engine shut-down; also run by the start-up registry's clean-up at exit).
void ReleaseDefaultCursor();
