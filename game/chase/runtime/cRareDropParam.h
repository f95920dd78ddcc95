#pragma once

// Rare drops: cRareDropParam holds, for one enemy or boss, the drops the start-mission reply lists for it (granted
// or not, kind, raid round, raid entry index; index -1 marks an empty entry). The enemies own one cRareDropParam
// each; the enemy entry fills a course enemy's (cChaseDuelCalcAdapter::setupEnemyRareDropParam) and the boss factory
// the boss's (setupBossRareDropParam), both in cChaseDuelCalcAdapter.h, which draws them. This header is seen by
// every unit that sees a chase enemy, so it declares the drop kind only (its values and the reply types are in
// game/network/MissionResponses.h, which the adapter's header includes). Main thread only.

#include <cstdint>
#include <vector>

namespace GameEnum {
enum class DropType : int32_t;
}

class cRareDropParam {
public:
    using DropType = GameEnum::DropType;

    std::vector<bool> m_RareDrop;
    std::vector<DropType> m_RareDropType;
    std::vector<int32_t> m_RareDropLap;
    std::vector<int32_t> m_RareDropIndex;

    // Two empty entries.
    cRareDropParam();
    // Replaces the entries by n empty ones.
    void Resize(int32_t n);
    // Entry idx is granted, not empty, and not yet taken by this enemy data index in its lap.
    bool DropCheck(int32_t DataIndex, int32_t idx) const;
};
