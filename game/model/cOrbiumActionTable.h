#pragma once

// The orbium-to-action master table: which skill action an orbium id (an eOrbium value, 1 to 124) casts on the
// chase's skill panel, and the battle record's per-slot actions a weapon's equipped orbiums make at the mission start.
// The id ranges are the kinds' tier tables (the first orb of a spell, its upgrades, the assists and the supports a
// paired slot lends its partner). Plain functions over a fixed table. Main thread only where it touches the battle.

#include "game/model/cBattleDamage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tovrin1::GM {

class cOrbium;
class cOrbiumAction;

class cOrbiumActionTable {
public:
    // The action of an orbium id; NONE for an id no row names.
    static eOrbiumAction ActionOf(int32_t orbiumId);
    // A connected support (DOUBLE to ZODEROD): it casts nothing itself and lends its action to its pair.
    static bool IsSupport(eOrbiumAction action) {
        return int32_t(action) > int32_t(eOrbiumAction::CONNECT_START) &&
               int32_t(action) <= int32_t(eOrbiumAction::ZODEROD);
    }

    // One equipped slot as the table reads it: the orbium, its attack value, element, seconds to recharge and its
    // effect's seconds (a barrier's life; 0 leaves the kind's own).
    struct Slot {
        std::shared_ptr<cOrbium> orbium;
        int64_t attack = 0;
        int32_t element = 0;
        float recoverySeconds = 0;
        int64_t duration = 0;
    };
    // The per-slot actions of a weapon's four slots (index = slot; null for an empty slot, one whose orbium the table
    // does not know, or a support). `connect` is the weapon's pairing (1: slots 0-1, 2: slots 2-3, 3: both): a
    // support in a paired slot becomes its partner's connected support. Every action starts charged.
    static std::vector<std::shared_ptr<cOrbiumAction>> MakeActions(const std::vector<Slot>& slots, int32_t connect);
};

} // namespace Tovrin1::GM
