#pragma once

// The boss entity types 001 to 085 as rows of one table: what each type's entry takes (its kind, prefab, the
// copy prefab of the bosses that summon copies, the 2D body and lock-on set-up, the mass) and the limit of its
// lock-on update. The entity classes read their row; a type whose class is not built yet keeps its row ready.

#include "game/chase/runtime/eItemKind.h"

#include <cstdint>

struct cChaseBossTypeRow {
    int32_t number;
    Tovrin1::Chase::eItemKind kind;
    const char* prefab;
    const char* copyPrefab; // null: no copies
    float BOSS_MASS;        // the 2D body's mass
    float DISTANCE_OFFSET;  // the entity's distance offset; negative: not declared
    float radius, length;   // the 2D collision
    float lockOnY;          // lock-on offset (0, y, 0)
    float lockOnLimit;      // UpdateLockOnBoss's limit
    bool templateTest;      // the entry returns null for a missing template
    bool bike;              // tyre spin, slides and jumps
};

// The row of a boss number, or null for a number without one.
const cChaseBossTypeRow* FindChaseBossType(int32_t number);
