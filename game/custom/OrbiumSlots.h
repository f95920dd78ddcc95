#pragma once

// A weapon's four orbium slots as both weapon status views draw them (the status panel and the comparison): per
// slot the equipped orbium's icon, the lock, the frame and a value line with the slot's performance or the
// condition that opens it, and the joins between the slots. The status panel adds the mark of a slot a pending
// operation opens and a performance delta per slot. Main thread only for the widget fill.

#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"

#include <array>
#include <cstdint>

class UILabel;
namespace Tovrin1::Network {
class PreWeaponValue;
}
namespace Tovrin1::Model {
class Orbium;
}

namespace Tovrin1::Custom {

// What a slot's value line says: its performance (the slot counts as open), the over-limit count or the level that
// opens it, or nothing (the weapon has no such slot).
enum class OrbiumSlotText : int32_t { Performance, ReleaseOverLimit, ReleaseLevel, Empty };
struct OrbiumSlotValue {
    OrbiumSlotText text = OrbiumSlotText::Empty;
    int64_t value = 0;
    bool operator==(const OrbiumSlotValue&) const = default;
};

// Each locked slot's over-limit requirement shows once: the first locked slot whose requirement exceeds the
// weapon's over-limit count names it, a later slot with the same requirement names its level instead, a later
// slot with a higher requirement names that one.
std::array<OrbiumSlotValue, 4> OrbiumSlotValuesOf(const Tovrin1::Model::Weapon& w);

// The orbium record a slot's icon is loaded from: a weapon names its equipped orbium by asset name only, so the
// record holds that name and nothing else.
Tovrin1::Model::Orbium CorrectOrbium(const NString& orbiumName);

// The status panel's opening mark: a pending operation opens a slot that is not open yet.
bool OrbiumSlotOpensNow(bool deltaGiven, bool opensFlag, bool released);

// The slot widgets of one view, slot 1 first (arrays shorter than four fill what they have).
struct OrbiumSlotWidgets {
    Ref<System::Array<Obj<TavroEngine::GameObject>>> orbium, lock, background, newIcon;
    Obj<TavroEngine::GameObject> join1, join2, join3;
    Ref<System::Array<Obj<UILabel>>> value, addValue;
};

// Fills the block from the weapon. `panel` is the status panel (with its marks and delta labels); `add` its
// preview deltas, or null.
void FillOrbiumSlots(const OrbiumSlotWidgets& widgets, const Tovrin1::Model::Weapon& w,
                     const Tovrin1::Network::PreWeaponValue* add, bool panel);

} // namespace Tovrin1::Custom
