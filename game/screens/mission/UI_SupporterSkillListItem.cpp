/*
 * Fills supporter skill rows and runs a sort picker whose entries call back into it by method
 * name. A row's labels and veil are set in one pass, while its icon is switched on later from a
 * load callback. The picker rebuilds its entries on each enable, gives each one a SortType, and
 * passes the clicked value on to its target as a message.
 */
#include "game/screens/mission/UI_SupporterSkillListItem.h"

#include "engine/script/api/Transform.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SupporterSkillListItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_SupporterSkillListItem::effect1, &UI_SupporterSkillListItem::effect2,
                 &UI_SupporterSkillListItem::needLevel, &UI_SupporterSkillListItem::iconSpriteObj,
                 &UI_SupporterSkillListItem::filter>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_SupporterSortWindow, "", "Tovrin1.dll") {
    klass.Fields<&UI_SupporterSortWindow::filterParent, &UI_SupporterSortWindow::target>();
    klass.Method<&UI_SupporterSortWindow::OnEnable>();
    // createFilterList hands this handler to its entries as a string, so a rename has to change
    // both places.
    klass.Method<&UI_SupporterSortWindow::onClick_SupporterSort>();
    klass.Method<&UI_SupporterSortWindow::onClick_BackButton>();
}

Obj<GameObject> UI_SupporterSkillListItem::create(const Obj<GameObject>& parent,
                                                  const Tovrin1::Model::SupporterSkill& skill, int64_t supporterLevel) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_SupporterSkillListItem"), String(u"Skill"), parent, true);
    const Obj<UI_SupporterSkillListItem> item = go->GetComponent<UI_SupporterSkillListItem>();
    // The comparison is strict: with NeedFriendlyLevel 5, a supporter at level 4 gets the veil and
    // one at level 5 does not.
    Show(item->filter, supporterLevel < skill.NeedFriendlyLevel);
    item->setSupporterSkillData(skill);
    return go;
}

void UI_SupporterSkillListItem::setSupporterSkillData(const Tovrin1::Model::SupporterSkill& skill) {
    SetLabel(effect1, L(skill.Name) + String::Format(L("Label_UI_SupporterSkillListItem_Level"), skill.Level));
    SetLabel(effect2, L(skill.Description));
    SetLabel(needLevel, String::Format(L("Label_UI_SupporterSkillListItem_NeedLevel"), Num(skill.NeedFriendlyLevel)));
    // Without a helper the labels above are still set and the icon object keeps its present state.
    if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
        // The loader's answer names the atlas, not the target: the icon object is held here.
        helper->loadIcon(iconSpriteObj, std::string(SkillIconAsset), [icon = iconSpriteObj](const Obj<GameObject>&) {
            // The captured object is null when the row's iconSpriteObj was unset, hence the test
            // before use.
            if (icon != nullptr)
                icon->SetActive(true);
        });
}

void UI_SupporterSortWindow::OnEnable() {
    // Assigned rather than appended, so showing the window again cannot duplicate keys; entries
    // are created in this order.
    sortList = {SortType::RecentlyUsed, SortType::WaitTime};
    createFilterList();
}

void UI_SupporterSortWindow::createFilterList() {
    if (filterParent == nullptr)
        return;
    const Obj<TavroEngine::Transform> parent = filterParent->transform();
    // Runs from the last index down, so a child leaving the parent cannot shift those still to
    // visit: three children go 2, 1, 0.
    for (int32_t i = parent->childCount() - 1; i >= 0; --i) {
        const Obj<GameObject> child = parent->GetChild(i)->gameObject();
        // Hidden before the delayed destruction, so an old entry does not show beside its
        // replacement.
        child->SetActive(false);
        DelayedDestroy::destroy(child, 0);
    }
    for (const SortType type : sortList)
        UI_FilterItem::createItem(gameObject(), filterParent, String(u"Prefabs/UI/UI_SupporterSortItem"),
                                  String(u"onClick_SupporterSort"), type);
    TavroLibs::LoomUtils::resetScroll(filterParent, filterParent);
}

void UI_SupporterSortWindow::onClick_SupporterSort(SortType sortType) {
    if (target == nullptr)
        return;
    // A pick leaves the window open; onClick_BackButton is what hides it.
    target->SendMessage(String(u"onChangeActiveSort"), sortType);
}

void UI_SupporterSortWindow::onClick_BackButton() {
    gameObject()->SetActive(false);
}
