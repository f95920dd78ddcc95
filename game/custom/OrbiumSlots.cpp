/*
 * Works out what a weapon's four orbium slots show and writes it into one view's widgets.
 * FillOrbiumSlots loads the icons first, then shows or hides icon, lock and frame by the weapon's
 * release and closed flags, and last writes the value lines. Those lines come from
 * OrbiumSlotValuesOf, which tells open from locked by the unlocked slot count rather than by the
 * flags. The weapon keeps its slot data in numbered fields, so they are gathered into arrays where
 * index 0 is slot 1.
 */
#include "game/custom/OrbiumSlots.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/data/model/OrbiumRows.h"
#include "game/network/CallResponses.h"
#include "game/uikit/Localization.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::PreWeaponValue;
using namespace Tovrin1::Custom::Kit;

namespace Tovrin1::Custom {

std::array<OrbiumSlotValue, 4> OrbiumSlotValuesOf(const Weapon& w) {
    const int64_t performance[4] = {w.OrbiumPerformance1, w.OrbiumPerformance2, w.OrbiumPerformance3,
                                    w.OrbiumPerformance4};
    const int64_t open = w.UnlockOrbiumSlotNum();
    std::array<OrbiumSlotValue, 4> values{};
    // The highest over-limit requirement already met or named so far. With a count of 1, one open
    // slot, four slots in all and requirements 0, 2, 2, 4: slot 2 names over-limit 2 and raises
    // this to 2, slot 3 names its level because 2 is not below 2, and slot 4 names over-limit 4.
    int64_t threshold = w.CompositionCount;
    for (int32_t i = 0; i < 4; ++i) {
        // Open slots leave the threshold alone, and slots at or past MaxOrbiumSlotNum match
        // neither branch and keep the Empty default.
        if (i < open) {
            values[size_t(i)] = {OrbiumSlotText::Performance, performance[i]};
        } else if (i < w.MaxOrbiumSlotNum) {
            const int64_t overLimit = w.OrbiumReleaseOverLimit[size_t(i)];
            if (threshold < overLimit) {
                values[size_t(i)] = {OrbiumSlotText::ReleaseOverLimit, overLimit};
                threshold = overLimit;
            } else {
                values[size_t(i)] = {OrbiumSlotText::ReleaseLevel, w.OrbiumReleaseLevel[size_t(i)]};
            }
        }
    }
    return values;
}

// A slot that is already released gets no mark, even when the pending operation flags it.
bool OrbiumSlotOpensNow(bool deltaGiven, bool opensFlag, bool released) {
    return deltaGiven && opensFlag && !released;
}

// The name takes this detour because LoadIcon is given the record's AssetName(), not the name the
// weapon carries.
Tovrin1::Model::Orbium CorrectOrbium(const NString& orbiumName) {
    Tovrin1::Model::Orbium o;
    o.AssetBundleName = orbiumName;
    return o;
}

void FillOrbiumSlots(const OrbiumSlotWidgets& x, const Weapon& w, const PreWeaponValue* add, bool panel) {
    const NString* assets[4] = {&w.OrbiumAssetBundleName1, &w.OrbiumAssetBundleName2, &w.OrbiumAssetBundleName3,
                                &w.OrbiumAssetBundleName4};
    // Icons of the slots up to the highest open one; an empty slot keeps whatever it showed.
    for (int32_t i = 0; i < 4 && i < w.UnlockOrbiumSlotNum(); ++i)
        if (!assets[i]->value_or("").empty() && At(x.orbium, i) != nullptr)
            LoadIcon(At(x.orbium, i), CorrectOrbium(*assets[i]).AssetName());
    const bool released[4] = {w.isReleaseOrbium1(), w.isReleaseOrbium2(), w.isReleaseOrbium3(), w.isReleaseOrbium4()};
    const bool closed[4] = {w.isClosedOrbium1(), w.isClosedOrbium2(), w.isClosedOrbium3(), w.isClosedOrbium4()};
    // The null test comes first in each entry, so without a preview all four are false and no
    // field of add is read.
    const bool opens[4] = {add != nullptr && add->IsOrbiumRelease1, add != nullptr && add->IsOrbiumRelease2,
                           add != nullptr && add->IsOrbiumRelease3, add != nullptr && add->IsOrbiumRelease4};
    for (int32_t i = 0; i < 4; ++i) {
        const OrbiumSlotLook look = OrbiumSlotLookOf(released[i], closed[i], assets[i]->value_or(""));
        Show(At(x.orbium, i), look.icon);
        Show(At(x.lock, i), look.lock);
        Show(At(x.background, i), look.background);
        // The comparison view's opening marks are left untouched, neither shown nor hidden.
        if (panel)
            Show(At(x.newIcon, i), OrbiumSlotOpensNow(add != nullptr, opens[i], released[i]));
    }
    Show(x.join1, w.IsJoin1);
    Show(x.join2, w.IsJoin2()); // never on: the middle join is not drawn
    Show(x.join3, w.IsJoin3);

    const int64_t deltas[4] = {
        add != nullptr ? add->OrbiumPerformance1 : 0, add != nullptr ? add->OrbiumPerformance2 : 0,
        add != nullptr ? add->OrbiumPerformance3 : 0, add != nullptr ? add->OrbiumPerformance4 : 0};
    const std::array<OrbiumSlotValue, 4> values = OrbiumSlotValuesOf(w);
    // The loop ends at the view's last value label or at four, whichever comes first, which keeps
    // the index inside the four-entry arrays.
    for (int32_t i = 0; i < Count(x.value) && i < 4; ++i) {
        const OrbiumSlotValue& v = values[size_t(i)];
        const Obj<UILabel> delta = At(x.addValue, i);
        switch (v.text) {
        case OrbiumSlotText::Performance:
            SetText(At(x.value, i), String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_OrbiumValue"),
                                                   Decimal(v.value)));
            if (panel && delta != nullptr) {
                // Set both ways, so a label hidden by an earlier fill comes back when its slot has
                // a change. A delta of 0, which is also what a missing preview gives, hides it.
                delta->gameObject()->SetActive(add != nullptr && deltas[i] != 0);
                delta->set_text(String::FromUTF8(ChangeText(deltas[i])));
            }
            // Goes on to the next slot and so skips the clearing below the switch, which would
            // wipe the delta just written; the other cases break and reach it.
            continue;
        case OrbiumSlotText::ReleaseOverLimit:
            SetText(At(x.value, i),
                    String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_OrbiumReleaseOverLimit"),
                                   Decimal(v.value)));
            break;
        case OrbiumSlotText::ReleaseLevel:
            SetText(At(x.value, i),
                    String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_OrbiumReleaseLevel"),
                                   Decimal(v.value)));
            break;
        case OrbiumSlotText::Empty:
            SetText(At(x.value, i), String::Empty());
            break;
        }
        // A locked or missing slot has no delta: cleared, as a refill may follow a weapon that had the slot open.
        SetText(delta, String::Empty());
        if (panel && delta != nullptr)
            delta->gameObject()->SetActive(false);
    }
}

} // namespace Tovrin1::Custom
