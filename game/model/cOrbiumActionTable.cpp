/*
 * Turns orbium ids into skill actions through fixed id ranges, then builds the per-slot action
 * objects of a weapon from them. For each slot MakeActions settles what the slot's own orbium
 * casts and whether its paired slot holds a support to borrow. Results keep their slot positions,
 * so a null entry means the slot has nothing to cast.
 */
#include "game/model/cOrbiumActionTable.h"

#include "engine/core/log/Log.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"

#include <array>

namespace Tovrin1::GM {

namespace {

// Both ends belong to the range, and a single id has first equal to last. Ids between the ranges,
// such as 14 or 28 to 39, have no action.
struct Row {
    int32_t first, last;
    eOrbiumAction action;
};

// By orbium id: the three first orbs of the four elements (fire, blizzard, thunder, wind), then each spell's
// upgrades in the ranges its kind's tier table reads.
constexpr std::array<Row, 24> kRows = {{
    {1, 1, eOrbiumAction::FIRE},      {2, 2, eOrbiumAction::FIRE_II},     {3, 3, eOrbiumAction::FIRE_III},
    {4, 4, eOrbiumAction::BLIZZARD},  {5, 5, eOrbiumAction::BLIZZARD_II}, {6, 6, eOrbiumAction::BLIZZARD_III},
    {7, 7, eOrbiumAction::THUNDER},   {8, 8, eOrbiumAction::THUNDER_II},  {9, 9, eOrbiumAction::THUNDER_III},
    {10, 10, eOrbiumAction::GALE},    {11, 11, eOrbiumAction::GALE_II},   {12, 12, eOrbiumAction::GALE_III},
    {13, 13, eOrbiumAction::GRAVITY}, {15, 15, eOrbiumAction::DRAIN},     {16, 16, eOrbiumAction::CURE},
    {17, 17, eOrbiumAction::POISON},  {20, 20, eOrbiumAction::BARRIER},   {40, 51, eOrbiumAction::BLIZZARD},
    {52, 63, eOrbiumAction::THUNDER}, {64, 75, eOrbiumAction::GALE},      {88, 88, eOrbiumAction::COMET},
    {98, 101, eOrbiumAction::COMET},  {106, 110, eOrbiumAction::QUAKE},   {111, 115, eOrbiumAction::BIO},
}};
// The magic barrier's and the barrier's upgrades.
constexpr std::array<Row, 2> kBarrierRows = {{{116, 120, eOrbiumAction::MBARRIER}, {121, 124, eOrbiumAction::BARRIER}}};
// The assists and the connected supports.
constexpr std::array<Row, 7> kAssistRows = {{{21, 21, eOrbiumAction::SLOW},
                                             {22, 22, eOrbiumAction::PROTECT},
                                             {23, 23, eOrbiumAction::HASTE},
                                             {24, 24, eOrbiumAction::DOUBLE},
                                             {25, 25, eOrbiumAction::TRIPLE},
                                             {26, 26, eOrbiumAction::ZODEROD},
                                             {27, 27, eOrbiumAction::POWERUP}}};

// The first matching row wins. The ranges of the three tables do not overlap, so neither row order
// nor table order affects the answer; a new row must keep it that way. `out` is left alone when
// nothing matches.
template <size_t N> bool Find(const std::array<Row, N>& rows, int32_t id, eOrbiumAction& out) {
    for (const Row& r : rows)
        if (id >= r.first && id <= r.last) {
            out = r.action;
            return true;
        }
    return false;
}

} // namespace

eOrbiumAction cOrbiumActionTable::ActionOf(int32_t orbiumId) {
    eOrbiumAction action = eOrbiumAction::NONE;
    if (Find(kRows, orbiumId, action) || Find(kBarrierRows, orbiumId, action) || Find(kAssistRows, orbiumId, action))
        return action;
    return eOrbiumAction::NONE;
}

std::vector<std::shared_ptr<cOrbiumAction>> cOrbiumActionTable::MakeActions(const std::vector<Slot>& slots,
                                                                            int32_t connect) {
    // Every entry starts null, and each `continue` below leaves its slot that way.
    std::vector<std::shared_ptr<cOrbiumAction>> out(slots.size());
    const auto partnerOf = [connect](size_t i) -> int32_t {
        const bool pairA = (connect & 1) != 0 && i < 2;
        const bool pairB = (connect & 2) != 0 && (i == 2 || i == 3);
        // Flipping the lowest bit swaps 0 with 1 and 2 with 3. With connect 2, slot 3 gets partner
        // 2 while slot 0 gets -1; slots past the fourth never pair.
        return pairA || pairB ? int32_t(i ^ 1) : -1;
    };
    // Takes the -1 of an unpaired slot and an index past the list, answering NONE for both, so a
    // pairing may name a slot that the list does not have.
    const auto actionAt = [&](int32_t i) {
        return i >= 0 && size_t(i) < slots.size() && slots[size_t(i)].orbium != nullptr
                   ? ActionOf(slots[size_t(i)].orbium->getID())
                   : eOrbiumAction::NONE;
    };
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        if (s.orbium == nullptr)
            continue;
        const eOrbiumAction action = ActionOf(s.orbium->getID());
        if (action == eOrbiumAction::NONE) {
            PrintfConsoleWarning("cOrbiumActionTable: orbium %d in slot %d has no action; the slot stays empty\n",
                                 s.orbium->getID(), int32_t(i));
            continue;
        }
        // A support lends itself to its pair and has no button of its own.
        if (IsSupport(action))
            continue;
        const int32_t partner = partnerOf(i);
        // Only a support is borrowed: two paired attack orbiums each get an action without a
        // second one, and two paired supports produce no action at all.
        const eOrbiumAction support = IsSupport(actionAt(partner)) ? actionAt(partner) : eOrbiumAction::NONE;
        // A support found here proves that the partner index is valid and its orbium present, so
        // indexing the slot needs no further check. Without a support the action gets a default
        // orbium, not a null pointer.
        auto a = std::make_shared<cOrbiumAction>(
            s.orbium, support != eOrbiumAction::NONE ? slots[size_t(partner)].orbium : std::make_shared<cOrbium>(),
            100.0f, 100.0f, int32_t(i));
        a->action1 = action;
        a->action2 = support;
        a->action1ID = s.orbium->getID();
        a->attack = s.attack;
        a->element = s.element;
        // The hit's power is the orbium's attack, in its element (the first entry is the non-elemental one).
        if (s.element > 0) {
            // The list is made just long enough for the element's index: element 3 with attack 50
            // gives 0, 0, 0, 50. Element 0 or below goes to the physical power instead.
            a->attackParam.elementPow.assign(size_t(s.element) + 1, 0.0f);
            a->attackParam.elementPow[size_t(s.element)] = float(s.attack);
        } else {
            a->attackParam.physicPow = float(s.attack);
        }
        a->duration = float(s.duration);
        // The rate is the share of a full charge regained per second: 4 seconds give 0.25. Zero or
        // negative seconds give a rate of 0, which avoids the division by zero.
        a->chargeRate = s.recoverySeconds > 0 ? 1.0f / float(s.recoverySeconds) : 0.0f;
        a->charge = 1;
        out[i] = std::move(a);
    }
    return out;
}

} // namespace Tovrin1::GM
