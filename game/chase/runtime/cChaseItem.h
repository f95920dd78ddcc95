#pragma once

// One record of a stage's entry list: what to place (a pick-up, an obstacle, the goal, a text box, an enemy, a boss
// or a boss action), on which course and lane (m_X = course * 100 + lane), at which step along the course (m_Z, one
// step = 30 rail-camera frames, 9 m), with a delay and a target value (-1 when the entry needs none).
//
// The class also holds the three entry tables of the running stage as statics (patterns of entries in ascending
// m_Z): the stage-file reader replaces pattern 1 of `_data` with the stage's entry list; the course entries, the
// gimmick entry and the enemy entry read them. The classification rules look at the kinds' names, as the entry
// files do. Main thread only.

#include "game/chase/runtime/eItemKind.h"
#include "game/model/eDuelBoss.h"
#include "game/model/eIconKinds.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <vector>

namespace Tovrin1::Chase {

// The escorted vehicles by number; the named values join with the escort classes.
enum class eChaseEscort : int32_t { None = 0 };

class cChaseItem : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseItem, System::Object)

public:
    using Pattern = Ref<System::Array<Ref<cChaseItem>>>;

    eItemKind m_ItemKind = eItemKind::NONE;
    int32_t m_X = 0;
    int32_t m_Z = 0;
    int32_t m_Delay = 0;
    int32_t m_Target = 0;

    cChaseItem() = default;
    cChaseItem(eItemKind _item, int32_t _x, int32_t _z, int32_t _delay, int32_t _target)
        : m_ItemKind(_item), m_X(_x), m_Z(_z), m_Delay(_delay), m_Target(_target) {}

    // The entry tables (NORMAL, JUMP, DRIFT); built with their built-in patterns on first use of the class.
    static std::vector<Pattern>& _data();
    static std::vector<Pattern>& _jumpData();
    static std::vector<Pattern>& _driftData();
    // Puts the three tables back to their built-in content (a new stage, a test).
    static void ResetTables();

    static eItemGroup GetItemGroup(eItemKind kind);
    // Old names converted to current ones; every other kind unchanged.
    static eItemKind GetItemKind(eItemKind kind);
    // GetItemKind applied to every entry of the pattern, in place (nothing for a null pattern).
    static void VersionUp(Pattern& data);
    static int32_t GetEnemyId(eItemKind kind);
    static int32_t GetBossId(eItemKind kind);
    static int32_t GetEscortId(eItemKind kind);
    static bool IsRaidBoss(int32_t id) { return id >= 15 && id <= 18; }
    static Model::eDuelBoss GetDuelBoss(eItemKind kind) { return Model::eDuelBoss(GetBossId(kind)); }
    static eChaseEscort GetChaseEscort(eItemKind kind) { return eChaseEscort(GetEscortId(kind)); }
    static Model::eChaseEnemy GetChaseEnemy(eItemKind kind) { return Model::eChaseEnemy(GetEnemyId(kind)); }

    // Pattern `idx` of the table: its length, the m_Z of its last entry, entry `id`. A kind outside the three gives
    // 0, 0 and the first entry of pattern 0 of `_data`. A pattern or entry outside its table throws
    // IndexOutOfRangeException (the callers check lengths first); so does GetMaxZ of an empty pattern.
    static int32_t GetDataLength(eEntryKind kind, int32_t idx);
    static int32_t GetMaxZ(eEntryKind kind, int32_t idx);
    static Ref<cChaseItem> GetData(eEntryKind kind, int32_t idx, int32_t id);

private:
    static std::vector<Pattern>* TableOf(eEntryKind kind);
};

} // namespace Tovrin1::Chase
