#pragma once

// cChaseDuelCalcAdapter holds the boss's copy of its rare drops (cRareDropParam.h) for the duel that ends a chase
// stage and offers the two calculations the duel shares with the chase: drawing the rare drops when a target falls
// (a definite drop and a roulette drop are reported separately, each by its position in the hit list), and letting
// the player's active barrier skill absorb damage. The duel scene creates one adapter at set-up and drops it at
// release. Main thread only.

#include "game/chase/runtime/cRareDropParam.h"
#include "game/network/MissionResponses.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tovrin1::GM {
class cAttackParam;
}

class cChaseDuelCalcAdapter {
public:
    using RareDropList = std::vector<Tovrin1::Network::StartMissionResponse::RareDrop>;
    using RarePopList = std::vector<Tovrin1::Network::StartMissionResponse::RarePop>;

    std::shared_ptr<cRareDropParam> BossRareDropParam;

    // Takes the boss's drops from the last start-mission reply, when there is one.
    cChaseDuelCalcAdapter();
    void Finalize() { BossRareDropParam = nullptr; }

    // Only for a boss mission or a raid: the boss-kind drops of the list, at most two outside raids.
    static void setupBossRareDropParam(const std::shared_ptr<cRareDropParam>& boss_rdp, const RareDropList* list);
    // A course enemy's drops: the list's plain (Definite, Roulette) drops of its entry index, in list order, the
    // first two; each keeps its lap, so a drop is granted once per entry and lap however often the entry enters.
    static void setupEnemyRareDropParam(const std::shared_ptr<cRareDropParam>& rdp, int32_t entryIndex,
                                        const RareDropList* list);
    // The list names the entry as a rare pop that enters.
    static bool isRarePop(int32_t entryIndex, const RarePopList* list);
    static void drawRareDrop(const std::shared_ptr<cRareDropParam>& rdp, int32_t DataIndex, bool is_rarepop,
                             int32_t& d0, int32_t& d1);
    // The boss's drawing; the stage's counters count the hits (roulette in RareDropVal1, definite in RareDropVal2).
    void drawRareDropDuel(int32_t& d0, int32_t& d1);

    // The damage that passes the player's barrier: a purely magical attack meets the magic barrier, any other the
    // ordinary one; without the matching barrier up, all of it.
    static int64_t calcDamageBarrier(int64_t natural_damage, const Tovrin1::GM::cAttackParam& ap);
    static int64_t calcDamageBarrier(int64_t natural_damage, float physical_power, float normal_power);
};
