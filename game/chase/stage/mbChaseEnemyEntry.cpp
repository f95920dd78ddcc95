#include "game/chase/stage/mbChaseEnemyEntry.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/mission/cMissionStartBridge.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eEntryKind;
using Tovrin1::Chase::eItemGroup;

// The stage files give the enemies that read several values their target lists in a table of their own.
void mbChaseEnemyEntry::Setup() {
    Collect(cMakeMap::readEntryTargets());
}

// The master-data reader fills the same spawn list as the stage files do; its records have their one target.
void mbChaseEnemyEntry::SetupFromMasterDB() {
    Collect({});
}

void mbChaseEnemyEntry::Collect(const std::vector<std::vector<int32_t>>& targets) {
    if (m_MakeMap == nullptr)
        m_MakeMap = GetComponent<cMakeMap>();
    m_Entries.clear();
    const int32_t n = cChaseItem::GetDataLength(eEntryKind::NORMAL, 1);
    for (int32_t i = 0; i < n; ++i) {
        const Ref<cChaseItem> d = cChaseItem::GetData(eEntryKind::NORMAL, 1, i);
        if (d == nullptr)
            continue;
        const int32_t g = int32_t(cChaseItem::GetItemGroup(d->m_ItemKind));
        if (g < int32_t(eItemGroup::ENEMY_001) || g > int32_t(eItemGroup::ENEMY_084))
            continue;
        const bool listed = size_t(i) < targets.size() && !targets[size_t(i)].empty();
        m_Entries.push_back({d->m_ItemKind, d->m_X, d->m_Z * cMakeMap::ITEM_INTERVAL, d->m_Delay,
                             listed ? targets[size_t(i)] : std::vector<int32_t>(1, d->m_Target), i});
    }
    std::stable_sort(m_Entries.begin(), m_Entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    // Each enemy type of the stage loads its prefabs now, not when its first enemy enters mid-race.
    for (const Entry& e : m_Entries)
        Tovrin1::Chase::cChaseEnemy::PreloadEnemy(cChaseItem::GetEnemyId(e.kind));
    m_Next = 0;
    m_LastFrame = 0;
    m_Ahead = ENTRY_AHEAD;
    m_Started = false;
}

// A later turn (back from a duel, or a continue) starts the rail part-way round the course, past steps whose enemies
// were met before the duel: those are not entered again. The entries ahead keep their spacing along the course: the
// first enters at once (or at the full reach, if it lies farther) and the rest at the same lead on the rail, as they
// would have come one after the other had the rail run there, instead of all those within reach entering together on
// the spot where every enemy enters.
void mbChaseEnemyEntry::ResumeAt(int32_t now) {
    while (m_Next < int32_t(m_Entries.size()) && m_Entries[size_t(m_Next)].frame < now)
        ++m_Next;
    if (m_Next < int32_t(m_Entries.size()))
        m_Ahead = std::clamp(m_Entries[size_t(m_Next)].frame - now, 0, ENTRY_AHEAD);
}

void mbChaseEnemyEntry::Update() {
    if (m_MakeMap == nullptr || m_MakeMap->IsRaceStatClosing() || m_Entries.empty())
        return;
    const int32_t now = int32_t((m_MakeMap->m_FrameSum + m_MakeMap->m_ClipTime) * cMakeMap::SEC2FRAME);
    if (!m_Started) {
        m_Started = true;
        if (!m_MakeMap->m_is1stTurn)
            ResumeAt(now);
    } else if (now < m_LastFrame) {
        // A new lap: the whole list again, each entry its full reach ahead of the rail.
        m_Next = 0;
        m_Ahead = ENTRY_AHEAD;
    }
    m_LastFrame = now;
    if (m_Next >= int32_t(m_Entries.size()) || m_Entries[size_t(m_Next)].frame > now + m_Ahead)
        return;
    if (cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::CONVOY && m_MakeMap->get_EnemyAlive() >= HOLD_ALIVE)
        return;
    const Entry& e = m_Entries[size_t(m_Next++)];
    using Tovrin1::Chase::cChaseEnemy;
    // The stage's always-hit switch goes to every enemy the list enters (the factory keeps no use for it yet).
    const Ref<cChaseEnemy> enemy = cChaseEnemy::CreateEnemy(Tovrin1::Chase::cChaseItem::GetEnemyId(e.kind),
                                                            gameObject(), m_MakeMap->m_AlwaysHitLottery);
    if (enemy == nullptr)
        return;
    // The start reply names rare drops and rare pops by entry index; the rare-pop mark is made on entry.
    enemy->set_DataIndex(e.index);
    if (const auto& res = cMissionStartBridge::s_startMissionRes; res != nullptr) {
        cChaseDuelCalcAdapter::setupEnemyRareDropParam(enemy->m_RareDropParam, e.index, &res->RareDrops);
        enemy->m_RarePop = cChaseDuelCalcAdapter::isRarePop(e.index, &res->RarePops);
    }
    if (enemy->EntryEnemy(m_MakeMap->transform(), e.kind, e.lane, false, e.delay, std::span<const int32_t>(e.target)) ==
        nullptr)
        return;
    m_MakeMap->AddChaseEnemies(enemy);
    ++m_Entered;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemyEntry, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseEnemyEntry::m_MakeMap>();
}
