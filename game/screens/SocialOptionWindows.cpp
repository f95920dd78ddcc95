/*
 * Fills two option windows with buttons when they are activated, and passes the chosen value on to
 * the host screen. Each window describes itself once in a static row: its values, button prefab,
 * tap message, host message and layout. OnEnable copies the values and hands them with the row to
 * OptionWindow::Build; a tap comes back to the window's onClick method, which gives the value to
 * OptionWindow::Forward. UI_FriendSortItem is a button that works by index and sends its tap to
 * its target by message name.
 */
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
    // The row in Window() and UI_FriendSortItem both name this method in a string, so a rename has
    // to change those strings too.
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

// ---- the friend order ---------------------------------------------------------------------------------------------

const OptionWindow::Row<GridBase::SortType>& UI_FriendSortWindow::Window() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The values are offered in the order written here.
    static const OptionWindow::Row<SortType> row{{SortType::Entry, SortType::Login, SortType::Level},
                                                 OptionPrefab,
                                                 u"onClick_FriendSort",
                                                 u"onChangeActiveSort",
                                                 OptionWindow::Layout::ResetScroll};
    return row;
}

void UI_FriendSortWindow::OnEnable() {
    // Has to come before createFilterList, which builds from sortList and not from the row's own
    // options.
    sortList = Window().options;
    createFilterList();
}

void UI_FriendSortWindow::createFilterList() {
    OptionWindow::Build(gameObject(), filterParent, Window(), sortList);
}

void UI_FriendSortWindow::onClick_FriendSort(SortType sortType) {
    OptionWindow::Forward(target, Window(), sortType);
}

void UI_FriendSortWindow::onClick_BackButton() {
    // Sends nothing to the target, so the host's order stays as it is. The next activation runs
    // OnEnable and builds the buttons again.
    gameObject()->SetActive(false);
}

// ---- the gift kinds -----------------------------------------------------------------------------------------------

const OptionWindow::Row<GridBase::ItemFilterType>& UI_GiftFilterWindow::Window() {
    // None is an ordinary first entry here and gets its button like the other kinds.
    static const OptionWindow::Row<ItemFilterType> row{
        {ItemFilterType::None, ItemFilterType::Crystal, ItemFilterType::Kor, ItemFilterType::Weapon,
         ItemFilterType::Bike, ItemFilterType::Orbium, ItemFilterType::Material, ItemFilterType::Supporter},
        OptionPrefab,
        u"onClick_ItemTypeFilter",
        u"onChangeActiveFilter",
        OptionWindow::Layout::ResetScroll};
    return row;
}

void UI_GiftFilterWindow::OnEnable() {
    filterList = Window().options;
    createFilterList();
}

void UI_GiftFilterWindow::createFilterList() {
    OptionWindow::Build(gameObject(), filterParent, Window(), filterList);
}

void UI_GiftFilterWindow::onClick_ItemTypeFilter(ItemFilterType itemType) {
    OptionWindow::Forward(target, Window(), itemType);
}

// ---- the friend window's own option button -------------------------------------------------------------------------

Obj<GameObject> UI_FriendSortItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target, int32_t index) {
    // The index is padded to two digits: 3 gives "Sort03" and 12 gives "Sort12".
    Obj<GameObject> go = PrefabFactory::create(String(UI_FriendSortWindow::OptionPrefab),
                                               String::Format(String(u"Sort{0:D2}"), index), parent, true);
    if (Obj<UI_FriendSortItem> item = go->GetComponent<UI_FriendSortItem>()) {
        item->targets = target;
        item->friendSrotIndex = index;
        item->setFriendSortInfo(index);
    }
    return go;
}

// Changes only the text: index 2 reads the key "FriendSort_Item_02". The value a tap sends is
// friendSrotIndex, which create sets separately.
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
