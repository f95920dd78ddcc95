/*
 * Copies the drops of a mission reply into per-enemy and boss entries, then decides at draw time
 * which of them are won. The setup methods must fill a cRareDropParam before drawRareDrop reads
 * it. Taken drops are recorded in cBattleParam, which DropCheck asks again on later draws, while
 * raids go by the battle's attack count instead. The barrier methods are separate from this and
 * only route damage.
 */
#include "game/chase/runtime/cRareDropParam.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"

#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"

#include <algorithm>

namespace {

bool IsBossKind(GameEnum::DropType type) {
    using GameEnum::DropType;
    return type == DropType::DefiniteBoss || type == DropType::RouletteBoss || type == DropType::DefiniteRaidBoss ||
           type == DropType::RouletteRaidBoss;
}

bool IsRoulette(GameEnum::DropType type) {
    using GameEnum::DropType;
    return type == DropType::Roulette || type == DropType::RouletteBoss || type == DropType::RouletteRaidBoss;
}

} // namespace

cRareDropParam::cRareDropParam() {
    Resize(2);
}

// The four vectors are parallel and must keep one length, because callers check an index against
// m_RareDrop alone. The index of -1 makes DropCheck refuse a fresh entry.
void cRareDropParam::Resize(int32_t n) {
    m_RareDrop.assign(size_t(n), false);
    m_RareDropType.assign(size_t(n), DropType::Roulette);
    m_RareDropLap.assign(size_t(n), -1);
    m_RareDropIndex.assign(size_t(n), -1);
}

bool cRareDropParam::DropCheck(int32_t DataIndex, int32_t idx) const {
    if (idx < 0 || size_t(idx) >= m_RareDrop.size() || !m_RareDrop[size_t(idx)] || m_RareDropIndex[size_t(idx)] < 0)
        return false;
    const auto& battle = Tovrin1::GM::cBattleParam::instance();
    // With no battle object there is no record of taken drops, so a granted entry counts as
    // available.
    return battle == nullptr || !battle->FoundDropRare(DataIndex, m_RareDropLap[size_t(idx)]);
}

// Without a mission reply the boss keeps the two empty entries of the default constructor.
cChaseDuelCalcAdapter::cChaseDuelCalcAdapter() : BossRareDropParam(std::make_shared<cRareDropParam>()) {
    if (cMissionStartBridge::s_startMissionRes != nullptr)
        setupBossRareDropParam(BossRareDropParam, &cMissionStartBridge::s_startMissionRes->RareDrops);
}

void cChaseDuelCalcAdapter::setupBossRareDropParam(const std::shared_ptr<cRareDropParam>& boss_rdp,
                                                   const RareDropList* list) {
    if (boss_rdp == nullptr) {
        Logger::error("Boss RareDropParam is null");
        return;
    }
    const bool raid = cMissionStartBridge::isRaid();
    // Leaving here keeps the entries already in boss_rdp, since Resize has not run yet.
    if (cMakeMap::m_MissionGoal != Tovrin1::GM::eMissionGoal::BOSS && !raid)
        return;
    const int32_t count = list != nullptr ? int32_t(list->size()) : 0;
    // In a raid, 5 listed drops give 5 entries and 1 gives 2; outside raids there are 2.
    const int32_t n = raid ? std::max(count, 2) : 2;
    boss_rdp->Resize(n);
    // j packs the boss drops to the front: a raid list of boss, enemy, boss fills entries 0 and 1
    // and leaves entry 2 empty.
    int32_t j = 0;
    for (int32_t i = 0; i < std::min(n, count) && j < n; ++i) {
        const auto& item = (*list)[size_t(i)];
        if (!IsBossKind(item.DropType))
            continue;
        boss_rdp->m_RareDrop[size_t(j)] = item.IsDrop;
        boss_rdp->m_RareDropType[size_t(j)] = item.DropType;
        // Outside raids the index is 0 and not -1, so that DropCheck accepts the entry.
        boss_rdp->m_RareDropIndex[size_t(j)] = raid ? int32_t(item.EntryIndex) : 0;
        boss_rdp->m_RareDropLap[size_t(j)] = raid ? int32_t(item.LapCount) : 0;
        ++j;
    }
}

void cChaseDuelCalcAdapter::setupEnemyRareDropParam(const std::shared_ptr<cRareDropParam>& rdp, int32_t entryIndex,
                                                    const RareDropList* list) {
    if (rdp == nullptr)
        return;
    // Resizing before the checks means that a null list or negative index clears the old entries.
    rdp->Resize(2);
    if (list == nullptr || entryIndex < 0)
        return;
    size_t j = 0;
    for (const auto& item : *list) {
        // The first two matching drops are kept and a third is ignored.
        if (j == rdp->m_RareDrop.size())
            break;
        if (item.EntryIndex != entryIndex ||
            (item.DropType != GameEnum::DropType::Definite && item.DropType != GameEnum::DropType::Roulette))
            continue;
        rdp->m_RareDrop[j] = item.IsDrop;
        rdp->m_RareDropType[j] = item.DropType;
        rdp->m_RareDropIndex[j] = entryIndex;
        rdp->m_RareDropLap[j] = int32_t(item.LapCount);
        ++j;
    }
}

bool cChaseDuelCalcAdapter::isRarePop(int32_t entryIndex, const RarePopList* list) {
    if (list == nullptr || entryIndex < 0)
        return false;
    return std::any_of(list->begin(), list->end(),
                       [&](const auto& pop) { return pop.EntryIndex == entryIndex && pop.IsEntry; });
}

// d0 reports a definite drop and d1 a roulette one, as slot 0 or 1, with -1 for none.
void cChaseDuelCalcAdapter::drawRareDrop(const std::shared_ptr<cRareDropParam>& rdp, int32_t DataIndex, bool is_rarepop,
                                         int32_t& d0, int32_t& d1) {
    d0 = d1 = -1;
    if (rdp == nullptr)
        return;
    const auto& battle = Tovrin1::GM::cBattleParam::instance();
    if (battle == nullptr)
        return;
    int32_t hit[2] = {-1, -1};
    // The count is saved before the raid branch raises it, because the drop is recorded below
    // under the round being drawn.
    const int32_t c = battle->AttackCount;
    const bool raid = cMissionStartBridge::isRaid();
    if (raid) {
        // The last matching entry wins and goes into slot 0. With AttackCount 2 and a granted
        // roulette entry 3 of lap 2, hit[0] is 3, d1 becomes 0 and AttackCount becomes 3. The
        // count rises even without a hit, so each call uses up a round.
        for (size_t i = 0; i < rdp->m_RareDrop.size(); ++i)
            if (rdp->m_RareDrop[i] && rdp->m_RareDropLap[i] == battle->AttackCount)
                hit[0] = int32_t(i);
        battle->AttackCount += 1;
    } else {
        hit[0] = rdp->DropCheck(DataIndex, 0) ? 0 : -1;
        hit[1] = rdp->DropCheck(DataIndex, 1) ? 1 : -1;
        // This follows both DropCheck calls, as recording the lap earlier could make them see the
        // drop as taken.
        if (is_rarepop && !rdp->m_RareDropLap.empty())
            battle->AddTakeRare(DataIndex, rdp->m_RareDropLap[0]);
    }
    if (hit[0] == -1 && hit[1] == -1)
        return;
    for (int32_t k = 0; k < 2; ++k) {
        if (hit[k] == -1)
            continue;
        // The kind is looked up by entry number, while the result is the slot k. The first slot of
        // a kind wins: two roulette hits give d1 = 0.
        if (IsRoulette(rdp->m_RareDropType[size_t(hit[k])])) {
            if (d1 == -1)
                d1 = k;
        } else if (d0 == -1) {
            d0 = k;
        }
    }
    const bool bossMission = cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::BOSS;
    for (const int32_t d : {d0, d1}) {
        if (d < 0)
            continue;
        if (raid)
            battle->AddTakeRare(DataIndex, c);
        else if (bossMission)
            battle->AddTakeRare(DataIndex, rdp->m_RareDropLap[size_t(d)]);
    }
}

// Draws the boss's drops under data index 0. The roulette result raises RareDropVal1 and the
// definite one RareDropVal2.
void cChaseDuelCalcAdapter::drawRareDropDuel(int32_t& d0, int32_t& d1) {
    drawRareDrop(BossRareDropParam, 0, false, d0, d1);
    if (d1 >= 0)
        cMakeMap::RareDropVal1 += 1;
    if (d0 >= 0)
        cMakeMap::RareDropVal2 += 1;
}

int64_t cChaseDuelCalcAdapter::calcDamageBarrier(int64_t natural_damage, const Tovrin1::GM::cAttackParam& ap) {
    return calcDamageBarrier(natural_damage, ap.physicPow, ap.elementPow.empty() ? 0.0f : ap.elementPow[0]);
}

// The sign of the summed power picks the barrier: 0 + 0 goes to cChaseOrbium0013Beh, 10 + 0 to
// cChaseOrbium0012Beh. If the chosen one has no HP left, the damage passes unchanged; the other is
// not tried.
int64_t cChaseDuelCalcAdapter::calcDamageBarrier(int64_t natural_damage, float physical_power, float normal_power) {
    const float sum = physical_power + normal_power;
    if (sum <= 0 && cChaseOrbium0013Beh::m_HP > 0)
        return cChaseOrbium0013Beh::SetDamage(natural_damage);
    if (sum > 0 && cChaseOrbium0012Beh::m_HP > 0)
        return cChaseOrbium0012Beh::SetDamage(natural_damage);
    return natural_damage;
}
