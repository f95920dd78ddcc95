#include "game/screens/SocialOptionWindows.h"

#include "engine/script/api/Transform.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(UI_FriendSortWindow, "", "Tovrin1.dll") {
    klass.Fields<&UI_FriendSortWindow::filterParent, &UI_FriendSortWindow::target>();
    klass.Method<&UI_FriendSortWindow::OnEnable>();
    klass.Method<&UI_FriendSortWindow::onClick_FriendSort>();
    klass.Method<&UI_FriendSortWindow::onClick_BackButton>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_GiftFilterWindow, "", "Tovrin1.dll") {
    klass.Fields<&UI_GiftFilterWindow::filterParent, &UI_GiftFilterWindow::target>();
    klass.Method<&UI_GiftFilterWindow::OnEnable>();
    klass.Method<&UI_GiftFilterWindow::onClick_ItemTypeFilter>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_FriendSortItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_FriendSortItem::label, &UI_FriendSortItem::sprite, &UI_FriendSortItem::targets,
                 &UI_FriendSortItem::friendSrotIndex>();
    klass.Method<&UI_FriendSortItem::onClick_FriendSortItem>();
}

namespace {
// The old buttons leave the column at once (inactive now, gone at the end of the frame), so a window opened twice
// in a row shows one set.
void ClearOptions(const Obj<GameObject>& parent) {
    if (parent == nullptr)
        return;
    Obj<TavroEngine::Transform> t = parent->transform();
    const int32_t count = t->childCount();
    for (int32_t i = 0; i < count; ++i) {
        Obj<GameObject> child = t->GetChild(i)->gameObject();
        child->SetActive(false);
        DelayedDestroy::destroy(child, 0);
    }
}
} // namespace

// ---- the friend order ---------------------------------------------------------------------------------------------

std::vector<GridBase::SortType> UI_FriendSortWindow::Options() {
    return {SortType::Entry, SortType::Login, SortType::Level};
}

void UI_FriendSortWindow::OnEnable() {
    sortList = Options();
    createFilterList();
}

void UI_FriendSortWindow::createFilterList() {
    ClearOptions(filterParent);
    if (filterParent == nullptr)
        return;
    for (SortType type : sortList)
        UI_FilterItem::createItem(gameObject(), filterParent, String(OptionPrefab), String(u"onClick_FriendSort"),
                                  type);
    TavroLibs::LoomUtils::resetScroll(filterParent, filterParent);
}

void UI_FriendSortWindow::onClick_FriendSort(SortType sortType) {
    if (target != nullptr)
        target->SendMessage(String(u"onChangeActiveSort"), sortType);
}

void UI_FriendSortWindow::onClick_BackButton() {
    gameObject()->SetActive(false);
}

// ---- the gift kinds -----------------------------------------------------------------------------------------------

std::vector<GridBase::ItemFilterType> UI_GiftFilterWindow::Options() {
    return {ItemFilterType::None, ItemFilterType::Crystal, ItemFilterType::Kor,      ItemFilterType::Weapon,
            ItemFilterType::Bike, ItemFilterType::Orbium,  ItemFilterType::Material, ItemFilterType::Supporter};
}

void UI_GiftFilterWindow::OnEnable() {
    filterList = Options();
    createFilterList();
}

void UI_GiftFilterWindow::createFilterList() {
    ClearOptions(filterParent);
    if (filterParent == nullptr)
        return;
    for (ItemFilterType type : filterList)
        UI_FilterItem::createItem(gameObject(), filterParent, String(OptionPrefab), String(u"onClick_ItemTypeFilter"),
                                  type);
    TavroLibs::LoomUtils::resetScroll(filterParent, filterParent);
}

void UI_GiftFilterWindow::onClick_ItemTypeFilter(ItemFilterType itemType) {
    if (target != nullptr)
        target->SendMessage(String(u"onChangeActiveFilter"), itemType);
}

// ---- the friend window's own option button -------------------------------------------------------------------------

Obj<GameObject> UI_FriendSortItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target, int32_t index) {
    Obj<GameObject> go = PrefabFactory::create(String(UI_FriendSortWindow::OptionPrefab),
                                               String::Format(String(u"Sort{0:D2}"), index), parent, true);
    if (Obj<UI_FriendSortItem> item = go->GetComponent<UI_FriendSortItem>()) {
        item->targets = target;
        item->friendSrotIndex = index;
        item->setFriendSortInfo(index);
    }
    return go;
}

void UI_FriendSortItem::setFriendSortInfo(int32_t index) {
    if (label == nullptr)
        return;
    if (Obj<UILabel> text = label->GetComponent<UILabel>())
        text->set_text(Localization::Get(String::Format(String(u"FriendSort_Item_{0:D2}"), index)));
}

void UI_FriendSortItem::onClick_FriendSortItem() {
    if (targets != nullptr)
        targets->SendMessage(String(u"onClick_FriendSort"), friendSrotIndex);
}
