/*
 * Keeps three tables of item patterns, for normal, jump and drift entries, and classifies item
 * kinds. The tables start from the built-in patterns and can be put back by ResetTables; the
 * lookups pick one by entry kind and then index it. Groups and ids are derived partly from the
 * text of a kind's name and partly from its number, so renaming or renumbering a kind can change
 * the results. VersionUp replaces old kinds with their current ones inside a pattern, which the
 * name-based lookups depend on.
 */
#include "game/chase/runtime/cChaseItem.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace Tovrin1::Chase {

namespace {

using Pattern = cChaseItem::Pattern;

// Entries keep the order of the list, and GetMaxZ relies on that: the pair with the highest step
// has to come last.
Pattern MakePattern(std::initializer_list<std::pair<int32_t, int32_t>> laneSteps, eItemKind kind) {
    Pattern pattern = MakeRef<System::Array<Ref<cChaseItem>>>(int32_t(laneSteps.size()));
    int32_t i = 0;
    for (const auto& [lane, step] : laneSteps)
        (*pattern)[i++] = MakeRef<cChaseItem>(kind, lane, step, 0, -1);
    return pattern;
}

Pattern One(eItemKind kind, int32_t x, int32_t z) {
    Pattern pattern = MakeRef<System::Array<Ref<cChaseItem>>>(1);
    (*pattern)[0] = MakeRef<cChaseItem>(kind, x, z, 0, 0);
    return pattern;
}

// Pattern 0 must exist and hold an entry, because GetData falls back to it for an unknown entry
// kind.
std::vector<Pattern> BuiltInData() {
    return {One(eItemKind::NONE, 2, 20), One(eItemKind::BOSS085, 0, 0)};
}

std::vector<Pattern> BuiltInJump() {
    return {One(eItemKind::NONE, 2, 20)};
}

std::vector<Pattern> BuiltInDrift() {
    // Two rows on the outer lanes, then a weaving line; 38 energies each.
    Pattern rows = MakeRef<System::Array<Ref<cChaseItem>>>(38);
    // Step 1 fills slots 0 and 1, step 19 slots 36 and 37, so the array size has to stay twice the
    // number of steps.
    for (int32_t step = 1; step <= 19; ++step) {
        (*rows)[2 * (step - 1)] = MakeRef<cChaseItem>(eItemKind::ENERGY01, 0, step, 0, -1);
        (*rows)[2 * (step - 1) + 1] = MakeRef<cChaseItem>(eItemKind::ENERGY01, 4, step, 0, -1);
    }
    Pattern weave = MakePattern({{0, 1},  {1, 1},  {1, 2},  {2, 2},  {2, 3},  {3, 3},  {3, 4},  {4, 4},
                                 {4, 5},  {5, 5},  {3, 6},  {4, 6},  {2, 7},  {3, 7},  {1, 8},  {2, 8},
                                 {0, 9},  {1, 9},  {1, 10}, {2, 10}, {2, 11}, {3, 11}, {3, 12}, {4, 12},
                                 {4, 13}, {5, 13}, {3, 14}, {4, 14}, {2, 15}, {3, 15}, {1, 16}, {2, 16},
                                 {0, 17}, {1, 17}, {1, 18}, {2, 18}, {2, 19}, {3, 19}},
                                eItemKind::ENERGY01);
    return {rows, weave};
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr shortens itself to the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// The number written in `digits` when it is three decimal digits, else 0.
int32_t ThreeDigits(std::string_view digits) {
    // Exactly three characters are required: "085" builds up 0, 8, 85, while "02_" fails on its
    // last character. A result of 0 can mean either "000" or no number.
    if (digits.size() != 3)
        return 0;
    int32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Both ends are included. The test compares numbers only, so a kind numbered between two ends
// belongs to that range whatever its name.
bool InRange(eItemKind kind, eItemKind first, eItemKind last) {
    return int32_t(kind) >= int32_t(first) && int32_t(kind) <= int32_t(last);
}

} // namespace

// Built on the first call, so the table is ready however early it is asked for. Callers get the
// table itself, and their changes stay until ResetTables.
std::vector<Pattern>& cChaseItem::_data() {
    static std::vector<Pattern> table = BuiltInData();
    return table;
}

std::vector<Pattern>& cChaseItem::_jumpData() {
    static std::vector<Pattern> table = BuiltInJump();
    return table;
}

std::vector<Pattern>& cChaseItem::_driftData() {
    static std::vector<Pattern> table = BuiltInDrift();
    return table;
}

// Builds new entry objects as well as new lists, so changes made to the old entries are dropped.
// References into the old lists become invalid.
void cChaseItem::ResetTables() {
    _data() = BuiltInData();
    _jumpData() = BuiltInJump();
    _driftData() = BuiltInDrift();
}

eItemGroup cChaseItem::GetItemGroup(eItemKind kind) {
    const std::string_view name = Tovrin1::Chase::ToString(kind);
    if (name.size() >= 6 && StartsWith(name, "ENEMY_")) {
        // The old ENEMY_02_vv / ENEMY_03_vv kinds have no three-digit type and so no group.
        const int32_t type = ThreeDigits(name.substr(6, 3));
        // Enemy groups follow on from value 6: ENEMY_007_01 has type 7 and gets group value 13,
        // and types 1..84 cover 7..90.
        return type >= 1 && type <= 84 && name.size() >= 9 ? eItemGroup(6 + type) : eItemGroup::NONE;
    }
    if (name.size() == 7 && StartsWith(name, "BOSS"))
        return eItemGroup::BOSS_APPEAR;
    switch (kind) {
    case eItemKind::ENERGY00:
    case eItemKind::ENERGY01:
    case eItemKind::ENERGY01H: return eItemGroup::ENERGY;
    case eItemKind::ENERGY02:
    case eItemKind::ENERGY03:
    case eItemKind::ENERGY03H: return eItemGroup::FEVERGEAR;
    case eItemKind::GROUP_START:
    case eItemKind::GROUP_END: return eItemGroup::GROUP;
    default: break;
    }
    if (InRange(kind, eItemKind::ITEMBOX01, eItemKind::ITEMBOX03))
        return eItemGroup::ITEMBOX;
    if (InRange(kind, eItemKind::ARTSCORE01, eItemKind::ARTSCORE03))
        return eItemGroup::ARTSCORE;
    // Two ranges, so that a number lying between FENCE07 and FENCE08 is not taken for a fence.
    if (InRange(kind, eItemKind::FENCE01, eItemKind::FENCE07) || InRange(kind, eItemKind::FENCE08, eItemKind::FENCE16))
        return eItemGroup::FENCE;
    if (InRange(kind, eItemKind::SET_VAR_000, eItemKind::SET_VAR_003))
        return eItemGroup::SET_VAR;
    if (InRange(kind, eItemKind::BOSS_MOVE_A, eItemKind::BOSS_COURSE_B))
        return eItemGroup::BOSS_MOVE;
    if (InRange(kind, eItemKind::BOSS_ATK_A, eItemKind::BOSS_RESTART))
        return eItemGroup::BOSS_ATK;
    if (InRange(kind, eItemKind::ESCORT001, eItemKind::ESCORT002))
        return eItemGroup::ESCORT_APPEAR;
    return eItemGroup::NONE;
}

// Maps old kinds to current ones and returns others unchanged. The enemy ranges are moved by
// offset, so ENEMY_02_03 becomes ENEMY_007_01 + 2; this needs both runs to be numbered in the same
// order without gaps. Until converted, BOSS03 has no id in GetBossId, as its name is one digit
// short; BOSS012 gives 12.
eItemKind cChaseItem::GetItemKind(eItemKind kind) {
    if (InRange(kind, eItemKind::ENEMY_02_01, eItemKind::ENEMY_02_05))
        return eItemKind(int32_t(eItemKind::ENEMY_007_01) + int32_t(kind) - int32_t(eItemKind::ENEMY_02_01));
    if (InRange(kind, eItemKind::ENEMY_03_01, eItemKind::ENEMY_03_04))
        return eItemKind(int32_t(eItemKind::ENEMY_004_01) + int32_t(kind) - int32_t(eItemKind::ENEMY_03_01));
    switch (kind) {
    case eItemKind::BOSS01: return eItemKind::BOSS001;
    case eItemKind::BOSS02: return eItemKind::BOSS002;
    case eItemKind::BOSS03: return eItemKind::BOSS012;
    case eItemKind::BOSS04: return eItemKind::BOSS019;
    default: return kind;
    }
}

void cChaseItem::VersionUp(Pattern& data) {
    if (data == nullptr)
        return;
    for (Ref<cChaseItem>& entry : *data)
        if (entry != nullptr)
            entry->m_ItemKind = GetItemKind(entry->m_ItemKind);
}

// Reads the three characters after the prefix: ENEMY_007_01 gives 7, while ENEMY_02_01 yields
// "02_" and so 0. 0 therefore means no enemy id.
int32_t cChaseItem::GetEnemyId(eItemKind kind) {
    const std::string_view name = Tovrin1::Chase::ToString(kind);
    return name.size() > 5 && StartsWith(name, "ENEMY_") ? ThreeDigits(name.substr(6, 3)) : 0;
}

int32_t cChaseItem::GetBossId(eItemKind kind) {
    const std::string_view name = Tovrin1::Chase::ToString(kind);
    return name.size() == 7 && StartsWith(name, "BOSS") ? ThreeDigits(name.substr(4)) : 0;
}

int32_t cChaseItem::GetEscortId(eItemKind kind) {
    const std::string_view name = Tovrin1::Chase::ToString(kind);
    return name.size() == 9 && StartsWith(name, "ESCORT") ? ThreeDigits(name.substr(6)) : 0;
}

std::vector<Pattern>* cChaseItem::TableOf(eEntryKind kind) {
    switch (kind) {
    case eEntryKind::NORMAL: return &_data();
    case eEntryKind::JUMP: return &_jumpData();
    case eEntryKind::DRIFT: return &_driftData();
    }
    return nullptr;
}

namespace {
// A negative index, one past the end and an empty slot all throw the same exception. The reference
// points into the table, so it must not be kept across a ResetTables.
const Pattern& PatternAt(std::vector<Pattern>& table, int32_t idx) {
    if (idx < 0 || size_t(idx) >= table.size() || table[size_t(idx)] == nullptr)
        throw System::IndexOutOfRangeException();
    return table[size_t(idx)];
}
} // namespace

int32_t cChaseItem::GetDataLength(eEntryKind kind, int32_t idx) {
    std::vector<Pattern>* table = TableOf(kind);
    return table != nullptr ? PatternAt(*table, idx)->Length() : 0;
}

// Reads the last entry instead of searching, so the pattern must not be empty and must end with
// its greatest m_Z.
int32_t cChaseItem::GetMaxZ(eEntryKind kind, int32_t idx) {
    std::vector<Pattern>* table = TableOf(kind);
    if (table == nullptr)
        return 0;
    const Pattern& pattern = PatternAt(*table, idx);
    return (*pattern)[pattern->Length() - 1]->m_Z;
}

// For an unknown entry kind idx and id are ignored and the first normal entry is returned.
// Otherwise idx is checked by PatternAt, while id goes to the array as given.
Ref<cChaseItem> cChaseItem::GetData(eEntryKind kind, int32_t idx, int32_t id) {
    std::vector<Pattern>* table = TableOf(kind);
    if (table == nullptr)
        return (*PatternAt(_data(), 0))[0];
    return (*PatternAt(*table, idx))[id];
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseItem, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&cChaseItem::m_ItemKind, &cChaseItem::m_X, &cChaseItem::m_Z, &cChaseItem::m_Delay,
                 &cChaseItem::m_Target>();
    klass.Constructor<eItemKind, int32_t, int32_t, int32_t, int32_t>();
}

} // namespace Tovrin1::Chase
