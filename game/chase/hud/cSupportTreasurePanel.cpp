/*
 * Fills the prefab's placeholders once, in the constructor, and afterwards only rewrites the two
 * box counters. The constructor swaps the empty counter points for text objects, puts the
 * supporter skill icons from cBattleParam into their slots, and then lets PlaceSpecials add the
 * bike and weapon icons or rearrange the groups. Replacements go through the lists and fields of
 * m_script, which must be updated whenever a placeholder is destroyed. Without a view the box
 * setters still keep their numbers.
 */
#include "game/chase/hud/cSupportTreasurePanel.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// Covers a missing list and an index outside it, so callers only have to test the returned object
// for null.
Obj<GameObject> At(const mbSupportTreasurePanel::Objects& list, int32_t i) {
    return list != nullptr && i >= 0 && i < list->Length() ? (*list)[i] : nullptr;
}

// The group a placeholder sits in (its parent's object).
Obj<GameObject> GroupOf(const Obj<GameObject>& slot) {
    if (slot == nullptr || slot->transform()->parent() == nullptr)
        return nullptr;
    return slot->transform()->parent()->gameObject();
}

} // namespace

TAVRO_REGISTER_SCRIPT_CLASS(mbSupportTreasurePanel, "", "Tovrin1.dll") {
    klass.Fields<&mbSupportTreasurePanel::m_boxNum1, &mbSupportTreasurePanel::m_boxNum2,
                 &mbSupportTreasurePanel::m_SupportIcons, &mbSupportTreasurePanel::m_SpecialIcons>();
}

cSupportTreasurePanel::cSupportTreasurePanel() {
    m_obj = CreatePanelObj(PREFAB_PATH, Sys::eLayout::LEFT, 84, 90, Hud::PANEL_Z);
    m_script = ViewOf<mbSupportTreasurePanel>(m_obj);
    m_genBoxNum = Hud::TextGenerator(u"f22");
    if (m_script == nullptr)
        return;
    // The content's counters are empty points: each gets a text object of its own there, which the counter then
    // rewrites.
    for (Obj<GameObject>* num : {&m_script->m_boxNum1, &m_script->m_boxNum2}) {
        // A counter that already has a mesh is kept as it is; setBoxNum rewrites it directly.
        if (*num == nullptr || Sys::cMisc::GetSharedMesh(*num) != nullptr)
            continue;
        const Obj<GameObject> text = m_genBoxNum->generateObj(BoxText(0), eOriginIs::CENTER);
        if (text == nullptr)
            continue;
        // Name, layer, parent and position are read from the old point, so they are copied before
        // it is destroyed. num points at the field in m_script, and assigning through it makes the
        // later setBoxNum calls reach the new text.
        text->set_name((*num)->name());
        text->set_layer((*num)->layer());
        text->transform()->set_parent((*num)->transform()->parent());
        text->transform()->set_localPosition((*num)->transform()->localPosition());
        text->transform()->set_localScale(Vector3(1, 1, 1));
        TavroEngine::Object::Destroy(*num);
        *num = text;
    }

    const auto& bp = GM::cBattleParam::instance();
    // Stands in when there are no battle parameters, which then count as having no supporter
    // skills.
    const std::vector<GM::cSupportSkill> none;
    const std::vector<GM::cSupportSkill>& skills = bp != nullptr ? bp->supportSkill : none;
    const mbSupportTreasurePanel::Objects& slots = m_script->m_SupportIcons;
    const int32_t slotCount = slots != nullptr ? slots->Length() : 0;
    if (!skills.empty()) {
        for (int32_t j = 0; j < slotCount; ++j) {
            const Obj<GameObject> slot = (*slots)[j];
            // With three slots and two skills, the slot at index 2 is hidden. With more skills
            // than slots, the loop ends at the last slot and the remaining skills are not shown.
            if (j >= int32_t(skills.size())) {
                if (slot != nullptr)
                    slot->SetActive(false);
                continue;
            }
            // A skill whose icon cannot be made keeps its placeholder.
            const Obj<GameObject> icon = Sys::cIconManager::GenerateObj(skills[size_t(j)].assetName, eOriginIs::CENTER);
            if (icon == nullptr || slot == nullptr)
                continue;
            // This destroys the placeholder, so the list entry has to be replaced by the icon
            // straight after.
            setIconParams(slot, icon);
            (*slots)[j] = icon;
        }
    } else if (m_obj != nullptr) {
        // Has to come before PlaceSpecials, which switches the panel back on if there is a special
        // to show.
        m_obj->SetActive(false);
    }
    PlaceSpecials(!skills.empty());
}

// Reads m_script unchecked, so it may run only after the constructor's null test. The bike special
// takes slot 0 and the weapon special slot 1, or slot 0 if it is alone.
void cSupportTreasurePanel::PlaceSpecials(bool hasSupport) {
    const auto& bp = GM::cBattleParam::instance();
    const bool w = bp != nullptr && bp->GetAntiEnemyDescriptionOfWeapon() != nullptr;
    const bool b = bp != nullptr && bp->GetAntiEnemyDescriptionOfBike() != nullptr;
    const mbSupportTreasurePanel::Objects& specials = m_script->m_SpecialIcons;
    const Obj<GameObject> specialGroup = GroupOf(At(specials, 0));
    // With no special, only the special group is hidden when supporters are shown. Without
    // supporters the constructor has already hidden the whole panel, so nothing is left to do.
    if (!w && !b) {
        if (hasSupport && specialGroup != nullptr)
            specialGroup->SetActive(false);
        return;
    }
    if (!hasSupport) {
        // The specials take the supporter group's place.
        m_obj->SetActive(true);
        // Slot 0 still holds its placeholder here, since the constructor replaces slots only when
        // there are skills, so its parent is the supporter group.
        const Obj<GameObject> supportGroup = GroupOf(At(m_script->m_SupportIcons, 0));
        if (supportGroup != nullptr) {
            supportGroup->SetActive(false);
            // Uses the world position, so the move is right even if the two groups have different
            // parents.
            if (specialGroup != nullptr)
                specialGroup->transform()->set_position(supportGroup->transform()->position());
        }
    }
    if (b) {
        const Obj<GameObject> icon =
            Sys::cIconManager::GenerateObj(Sys::eIcon::SUPPORT_SKILL, BIKE_SPECIAL_ID, eOriginIs::CENTER);
        // Leaves the method before the weapon part, so the special placeholders remain as they
        // were.
        if (icon == nullptr) {
            Logger::error("IconManager.generateObj(bike:special) is null");
            return;
        }
        if (const Obj<GameObject> slot = At(specials, 0); slot != nullptr) {
            setIconParams(slot, icon);
            (*specials)[0] = icon;
        }
    }
    if (w) {
        const Obj<GameObject> icon =
            Sys::cIconManager::GenerateObj(Sys::eIcon::SUPPORT_SKILL, WEAPON_SPECIAL_ID, eOriginIs::CENTER);
        if (icon == nullptr) {
            Logger::error("IconManager.generateObj(weapon:special) is null");
            return;
        }
        const int32_t into = b ? 1 : 0;
        if (const Obj<GameObject> slot = At(specials, into); slot != nullptr) {
            setIconParams(slot, icon);
            (*specials)[into] = icon;
        }
        // The weapon icon went into slot 0, so the spare second placeholder is removed and its
        // entry cleared to avoid a reference to a destroyed object.
        if (!b)
            if (const Obj<GameObject> second = At(specials, 1); second != nullptr) {
                TavroEngine::Object::Destroy(second);
                (*specials)[1] = nullptr;
            }
    } else if (const Obj<GameObject> second = At(specials, 1); second != nullptr) {
        second->SetActive(false);
    }
}

System::String cSupportTreasurePanel::BoxText(int32_t num) {
    // The clamp keeps the number at two digits: 7 gives "*07", 120 gives "*99" and -3 gives "*00".
    return System::String::Format(u"*{0:00}", std::clamp(num, 0, 99));
}

// Puts newObj in the place of baseObj under the same parent, with the fixed ICON_SCALE instead of
// the placeholder's own scale. baseObj is destroyed last because its layer, parent and position
// are read first; the caller must then replace any reference it holds to it.
void cSupportTreasurePanel::setIconParams(const Obj<GameObject>& baseObj, const Obj<GameObject>& newObj) {
    if (baseObj == nullptr || newObj == nullptr)
        return;
    newObj->set_layer(baseObj->layer());
    newObj->transform()->set_parent(baseObj->transform()->parent());
    newObj->transform()->set_localPosition(baseObj->transform()->localPosition());
    newObj->transform()->set_localScale(Vector3(ICON_SCALE, ICON_SCALE, 1));
    TavroEngine::Object::Destroy(baseObj);
}

void cSupportTreasurePanel::setBoxNum1(int32_t num) {
    // The number is kept as given and only the text is clamped, so after 120 boxNum1 is 120 while
    // the counter reads "*99". The set is counted even when there is no view.
    boxNum1 = num;
    ++boxSets1;
    if (m_script != nullptr)
        setBoxNum(m_script->m_boxNum1, num);
}

void cSupportTreasurePanel::setBoxNum2(int32_t num) {
    boxNum2 = num;
    ++boxSets2;
    if (m_script != nullptr)
        setBoxNum(m_script->m_boxNum2, num);
}

void cSupportTreasurePanel::setBoxNum(Obj<GameObject>& obj, int32_t num) {
    if (obj == nullptr || m_genBoxNum == nullptr)
        return;
    m_genBoxNum->changeObj(obj, BoxText(num), eOriginIs::CENTER);
}

void cSupportTreasurePanel::Destroy() {
    cHudPanel::Destroy();
    // With the view gone, later box setters still store and count their numbers but no longer
    // touch the destroyed texts.
    m_script = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(cSupportTreasurePanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
