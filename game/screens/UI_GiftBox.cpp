/*
 * Shows a player's gifts, either those still to be received or the history, and sends requests to
 * receive one or all shown. A request's reply fills one of two row vectors, sorted by id, and a
 * placeholder list then makes the row items through callbacks that look rows up by index. Sorting
 * and filtering go through the grid component on the same parent object. A tapped item sends its
 * row back to the screen, which remembers what was asked, so that the reply, carrying just a
 * count, can be turned into a message. Closing that message reads the gifts again.
 */
#include "game/screens/UI_GiftBox.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/IdOrder.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Gift;
using Tovrin1::Model::ReceivedGift;
using Tovrin1::Network::RequestHelper;
using Item = GameEnum::Item;

// The row items reach onClick_GiftBoxItem by its name as a string, so renaming the method means
// changing the string in UI_GiftBoxItem::onClick_ListItem as well.
TAVRO_REGISTER_SCRIPT_CLASS(UI_GiftBox, "", "Tovrin1.dll") {
    klass.Fields<&UI_GiftBox::scrollView, &UI_GiftBox::parent, &UI_GiftBox::listTitleLabel, &UI_GiftBox::filterWindow,
                 &UI_GiftBox::filterLabel, &UI_GiftBox::listChangeButton, &UI_GiftBox::allReceiveButton,
                 &UI_GiftBox::boxValue>();
    klass.Method<&UI_GiftBox::onClick_GiftBoxItem>();
    klass.Method<&UI_GiftBox::onClick_GetAllButton>();
    klass.Method<&UI_GiftBox::onClick_HistoryButton>();
    klass.Method<&UI_GiftBox::onClick_FilterButton>();
    klass.Method<&UI_GiftBox::onClick_Back>();
    klass.Method<&UI_GiftBox::onChangeActiveFilter>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_GiftBoxItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_GiftBoxItem::iconBg, &UI_GiftBoxItem::icon, &UI_GiftBoxItem::rarity, &UI_GiftBoxItem::isAntiEnemy,
                 &UI_GiftBoxItem::name, &UI_GiftBoxItem::description, &UI_GiftBoxItem::limitDateLabelObj,
                 &UI_GiftBoxItem::limitDate, &UI_GiftBoxItem::GetDate, &UI_GiftBoxItem::countObject,
                 &UI_GiftBoxItem::count, &UI_GiftBoxItem::level, &UI_GiftBoxItem::overLimit,
                 &UI_GiftBoxItem::overLimitLabel, &UI_GiftBoxItem::iconAtlas>();
    klass.Method<&UI_GiftBoxItem::onClick_ListItem>();
}

namespace {
// The three small setters and lookups here accept widgets the prefab left unset, so callers can
// fill a screen or a row without testing each field.
void GiftShow(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
void GiftLabel(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}
String GiftKey(const char16_t* key) {
    return Localization::Get(key);
}
// Gift names and messages are localization keys in UTF-8, not finished text. A null one is looked
// up as an empty key.
String GiftLocalized(const NString& key) {
    return Localization::Get(String::FromUTF8(key.value_or("")));
}
// When there is no message box to show, the handler runs at once as if Ok had been tapped, so a
// step that waits for the answer, such as reading the gifts again after a receive, still happens.
// A null handler is allowed.
void GiftOkBox(const String& caption, const String& message, MessageBox::ClickEventHandler handler) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(caption, message, MessageBox::Kind::Ok, std::move(handler), MessageBox::Selected::Ok,
                  String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
    else if (handler)
        handler(MessageBox::Selected::Ok);
}
// The common dialog for a failed call: Title goes back to the title scene, Retry sends nothing.
void GiftCommonError(int code) {
    MenuHelper::processCommonError(code, [](CommonErrorHelper::Type type) {
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}
// The enum's number is the index into the table, so the order of the names must follow the enum's
// values. A number outside the table gives "None" instead of reading past its end.
const char* ItemTypeName(Item type) {
    static const char* const names[] = {"None",   "Kor",     "Crystal", "Costume",  "Orbium",    "Bike",
                                        "Weapon", "Consume", "Icon",    "Material", "Supporter", "AchievementPoint"};
    const int32_t i = int32_t(type);
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : "None";
}
// Deactivated, taken out of the grid and destroyed at the frame's end: a grid laid out again in this frame would
// otherwise wake the old items (its layout activates every child) beside the new ones.
void ClearGrid(const Obj<TavroEngine::GameObject>& grid) {
    if (grid == nullptr)
        return;
    Obj<TavroEngine::Transform> t = grid->transform();
    // The children are copied out first because set_parent(nullptr) below takes each one from the
    // transform; removing them while walking by index would skip some.
    std::vector<Obj<TavroEngine::GameObject>> children;
    for (int32_t i = 0, n = t->childCount(); i < n; ++i)
        children.push_back(t->GetChild(i)->gameObject());
    for (const Obj<TavroEngine::GameObject>& child : children) {
        child->SetActive(false);
        child->transform()->set_parent(nullptr);
        DelayedDestroy::destroy(child, 0);
    }
}
} // namespace

// ---- the server's listener --------------------------------------------------------------------------------------

class UI_GiftBox::Listener : public Tovrin1::Network::ReceiveGiftListener::IEventListener {
public:
    explicit Listener(Obj<UI_GiftBox> screen) : m_Screen(std::move(screen)) {}
    void onReceiveGift(Tovrin1::Network::ReceiveGiftResponse* response) override {
        // A missing response counts as zero gifts received, which ends in the "expired" or "not
        // possible" message and not in a success text.
        if (m_Screen != nullptr)
            m_Screen->onReceiveGift(response != nullptr ? response->ReceivedCount : 0);
    }
    void onReceiveGiftFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onReceiveGiftFailed(code);
    }

private:
    Obj<UI_GiftBox> m_Screen;
};

// ---- entry, lists and leave -------------------------------------------------------------------------------------

void UI_GiftBox::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        // The shared header's back button is pointed at this screen each time it is entered.
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_GiftBox>(this), [](UI_GiftBox& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    getGiftList();
    // The chosen filter is kept in CurrentItemFilterType, so the label shows the last choice
    // without waiting for the gifts to arrive.
    GiftLabel(filterLabel, UI_FilterItem::getLabel(CurrentItemFilterType));
}

// The objects are taken down before the rows they were made from, and the base class gets the
// handler last, once the screen holds no list.
void UI_GiftBox::onLeave(CompleteEventHandler handler) {
    clearList();
    GiftList.clear();
    ReceivedGiftList.clear();
    CreateList.clear();
    MenuContents::onLeave(std::move(handler));
}

// Both halves must go: the objects under the grid and the placeholder list's own record of its
// rows. Otherwise the list would still answer for rows whose objects are being destroyed.
void UI_GiftBox::clearList() {
    ClearGrid(parent);
    if (parent != nullptr)
        if (Obj<PlaceholderList> list = parent->GetComponent<PlaceholderList>())
            list->clear();
}

void UI_GiftBox::buildList() {
    // At most one of the two vectors is filled, since both create methods empty them before
    // filling their own. The one with rows sets the length, and the entries stay empty until the
    // item at that index is made.
    CreateList.assign(GiftList.empty() ? ReceivedGiftList.size() : GiftList.size(), Obj<TavroEngine::GameObject>());
    const Obj<PlaceholderList> list = PlaceholderList::Of(parent);
    if (list == nullptr)
        return;
    const Obj<UI_GiftBox> self(this);
    // A row's item made as it turns; the entry at its index names it.
    PlaceholderList::Rules rules;
    // Called with a row index, not a position on screen. The index picks the gift or history row,
    // goes into the item's name and finds its slot in CreateList. An index beyond both vectors
    // gives an empty result.
    rules.make = [self](size_t i) {
        PlaceholderList::Made made;
        if (self == nullptr)
            return made;
        const int32_t index = int32_t(i);
        made.object = i < self->GiftList.size()
                          ? UI_GiftBoxItem::create(self->gameObject(), self->parent, self->GiftList[i], index)
                      : i < self->ReceivedGiftList.size()
                          ? UI_GiftBoxItem::create(self->gameObject(), self->parent, self->ReceivedGiftList[i], index)
                          : Obj<TavroEngine::GameObject>();
        if (made.object != nullptr) {
            // An object without the item component is still returned and recorded, just without a
            // cell.
            if (Obj<UI_GiftBoxItem> item = made.object->GetComponent<UI_GiftBoxItem>())
                made.cell = Ref<System::Object>(item.Get());
            self->onCreate_GiftBoxItem(index, made.object);
        }
        return made;
    };
    // Wraps a row's data for the grid, so rows can be compared and filtered before their items
    // exist. An index out of range leaves both pointers null.
    const auto entry = [self](size_t i) {
        GiftGrid::Entry e;
        if (i < self->GiftList.size())
            e.gift = self->GiftList[i].get();
        else if (i < self->ReceivedGiftList.size())
            e.received = self->ReceivedGiftList[i].get();
        return e;
    };
    // The order comes from the grid's own comparison. Without a grid every pair compares equal.
    rules.compare = [self, entry](size_t a, size_t b) {
        const Obj<GiftGrid> grid = self != nullptr ? self->parent->GetComponent<GiftGrid>() : Obj<GiftGrid>();
        return grid != nullptr ? grid->compareEntries(entry(a), entry(b)) : 0;
    };
    // A row is hidden only if the grid's filter says so. No grid, or an entry with no row behind
    // it, means not hidden. The empty transform is passed because the row may have no item yet.
    rules.hidden = [self, entry](size_t i) {
        const Obj<GiftGrid> grid = self != nullptr ? self->parent->GetComponent<GiftGrid>() : Obj<GiftGrid>();
        const GiftGrid::Entry e = entry(i);
        return grid != nullptr && (e.gift != nullptr || e.received != nullptr) &&
               grid->filterEntry(e, Obj<TavroEngine::Transform>());
    };
    // The history's placeholders kept the dummy's own size (its view's extent, and so its scroll, follow from it).
    rules.sizePictures = !GiftList.empty() || ReceivedGiftList.empty();
    list->build(scrollView, CreateList.size(), std::move(rules), Obj<TavroEngine::GameObject>(), String());
}

// The reply can come after the player has left, so both callbacks do nothing unless the screen is
// still active in the hierarchy. An exception thrown by the call itself ends in the same failure
// dialog as a failed reply.
void UI_GiftBox::getGiftList() {
    Obj<UI_GiftBox> self(this);
    try {
        RequestHelper::getGiftList({[self](std::vector<Gift> list) {
                                        if (self != nullptr && self->gameObject()->activeInHierarchy())
                                            self->onGetGiftList(std::move(list));
                                    },
                                    [self] {
                                        if (self != nullptr && self->gameObject()->activeInHierarchy())
                                            self->onGetGiftListFailed();
                                    }});
    } catch (const System::Exception&) {
        onGetGiftListFailed(); // no database to read from
    }
}

// Works as getGiftList does, with the same active check, but fills the history.
void UI_GiftBox::getReceivedGiftList() {
    Obj<UI_GiftBox> self(this);
    try {
        RequestHelper::getReceivedGiftList({[self](std::vector<ReceivedGift> list) {
                                                if (self != nullptr && self->gameObject()->activeInHierarchy())
                                                    self->onGetReceivedGiftList(std::move(list));
                                            },
                                            [self] {
                                                if (self != nullptr && self->gameObject()->activeInHierarchy())
                                                    self->onGetReceivedGiftListFailed();
                                            }});
    } catch (const System::Exception&) {
        onGetReceivedGiftListFailed();
    }
}

void UI_GiftBox::onGetGiftList(std::vector<Gift> list) {
    // The box's numbers come from the player's data, not from the length of the list received, and
    // both are 0 while that data is missing.
    const gv* g = gv::Instance();
    const int64_t giftCount = g != nullptr && g->My != nullptr ? g->My->GiftCount : 0;
    const int64_t giftLimit = g != nullptr && g->My != nullptr ? g->My->LimitedGiftCount : 0;
    GiftLabel(boxValue, String::Format(GiftKey(u"Label_UI_CustomBox_Value"), giftCount, giftLimit));
    createGiftList(std::move(list));
    // Started after the list is built, so the rows are in place when the screen appears. The
    // history needs no such call, being reached from a button on this screen.
    startFadeIn();
}

void UI_GiftBox::onGetGiftListFailed() {
    GiftCommonError(218);
}

void UI_GiftBox::onGetReceivedGiftList(std::vector<ReceivedGift> list) {
    createReceivedGiftList(std::move(list));
}

void UI_GiftBox::onGetReceivedGiftListFailed() {
    GiftCommonError(218);
}

// Switches the screen to the box: type, button, titles and rows change together. The button's
// label names the other list, the one a tap would lead to.
void UI_GiftBox::createGiftList(std::vector<Gift> list) {
    CurrentGiftListType = GiftListType::NonReceive;
    GiftShow(allReceiveButton, true);
    GiftLabel(listChangeButton, GiftKey(u"Label_Menu_Gift_ReceiveHistory"));
    GiftLabel(listTitleLabel, GiftKey(u"Label_Menu_Home_GiftBox_ListTitle"));
    clearList();
    // By id, as 64-bit values compared three-way (non-decimal ids last).
    std::stable_sort(list.begin(), list.end(), [](const Gift& a, const Gift& b) { return IdOrder::Less(a.Id, b.Id); });
    GiftList.clear();
    ReceivedGiftList.clear();
    CreateList.clear();
    // Each row gets its own shared pointer, which its item and a pending receive hold too, so a
    // gift stays valid after GiftList is cleared.
    for (size_t i = 0; i < list.size(); ++i)
        GiftList.push_back(std::make_shared<Gift>(std::move(list[i])));
    // The rows are kept even when the view or the parent is not set; just the objects are left
    // out.
    if (scrollView != nullptr && parent != nullptr)
        buildList();
}

// The mirror of createGiftList. "Receive all" is hidden, and GiftList stays empty, which is how
// the other methods tell that the history is shown.
void UI_GiftBox::createReceivedGiftList(std::vector<ReceivedGift> list) {
    CurrentGiftListType = GiftListType::Received;
    GiftShow(allReceiveButton, false);
    GiftLabel(listChangeButton, GiftKey(u"Label_Menu_Gift_NonReceive"));
    GiftLabel(listTitleLabel, GiftKey(u"Label_Menu_Home_GiftBox_ListTitle_Log"));
    clearList();
    std::stable_sort(list.begin(), list.end(),
                     [](const ReceivedGift& a, const ReceivedGift& b) { return IdOrder::Less(a.Id, b.Id); });
    GiftList.clear();
    ReceivedGiftList.clear();
    CreateList.clear();
    for (size_t i = 0; i < list.size(); ++i)
        ReceivedGiftList.push_back(std::make_shared<ReceivedGift>(std::move(list[i])));
    if (scrollView != nullptr && parent != nullptr)
        buildList();
}

void UI_GiftBox::onCreate_GiftBoxItem(int32_t index, const Obj<TavroEngine::GameObject>& go) {
    // The bounds check drops an item whose index no longer fits the list that CreateList was last
    // sized for.
    if (index >= 0 && size_t(index) < CreateList.size())
        CreateList[size_t(index)] = go;
}

// ---- buttons ----------------------------------------------------------------------------------------------------

void UI_GiftBox::onClick_GiftBoxItem(Ref<RowMessage> gift) {
    Logger::info("Click => GiftBoxItem");
    // The history is for display: its items carry no box gift.
    std::shared_ptr<Gift> row = gift != nullptr ? gift->Row<Gift>() : nullptr;
    if (row == nullptr)
        return;
    // The reply says only how many gifts were received, so the gift, the mode and the count asked
    // for are stored before sending. ReceivedMessage builds its text from them.
    SelectedGift = row;
    IsAllReceive = false;
    ReceiveRequestCount = 1;
    sendReceive({std::move(row)});
}

void UI_GiftBox::onClick_GetAllButton() {
    Logger::info("Click => GetAll");
    if (parent == nullptr)
        return;
    std::vector<std::shared_ptr<Gift>> gifts;
    // The gifts the filter shows, placeholders included, in the order their items stand under the grid
    // (placeholders first, then the items as they were made).
    if (Obj<PlaceholderList> list = parent->GetComponent<PlaceholderList>())
        for (const int32_t row : list->rowsInObjectOrder())
            if (list->cellOfRow(size_t(row)) >= 0 && size_t(row) < GiftList.size() && GiftList[size_t(row)] != nullptr)
                gifts.push_back(GiftList[size_t(row)]);
    if (gifts.empty())
        return;
    IsAllReceive = true;
    // The count is taken before the vector is moved into the call, as a moved-from vector can no
    // longer be relied on for its size.
    ReceiveRequestCount = int32_t(gifts.size());
    sendReceive(std::move(gifts));
}

void UI_GiftBox::sendReceive(std::vector<std::shared_ptr<Gift>> gifts) {
    // Made on the first receive and used again for the later ones.
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_GiftBox>(this));
    RequestHelper::receiveGift(m_Listener, gifts);
}

void UI_GiftBox::onClick_HistoryButton() {
    Logger::info("Click => History");
    clearList();
    if (scrollView != nullptr)
        TavroLibs::LoomUtils::resetScroll(scrollView);
    // The type changes when the other list arrives, not here. If the request fails, the type still
    // names the earlier list, and the next tap asks for the same other list once more.
    if (CurrentGiftListType != GiftListType::NonReceive)
        getGiftList();
    else
        getReceivedGiftList();
}

void UI_GiftBox::onClick_FilterButton() {
    Logger::info("Click => Filter");
    GiftShow(filterWindow, true);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->SetActiveWindow(filterWindow);
}

void UI_GiftBox::onClick_Back() {
    Logger::info("Click => Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// Filtering asks the server for nothing: the grid gets the new filter and lays its rows out again.
// The type is also stored for the label on the next entry.
void UI_GiftBox::onChangeActiveFilter(ItemFilterType itemType) {
    GiftShow(filterWindow, false);
    GiftLabel(filterLabel, UI_FilterItem::getLabel(itemType));
    CurrentItemFilterType = itemType;
    if (parent != nullptr)
        if (Obj<GiftGrid> grid = parent->GetComponent<GiftGrid>()) {
            grid->ItemFilter = itemType;
            grid->Reposition();
        }
}

// ---- the receive's replies --------------------------------------------------------------------------------------

String UI_GiftBox::ReceivedMessage(bool all, int64_t requested, int64_t received, const Gift* selected) {
    if (all)
        return GiftKey(received == requested ? u"Message_Menu_Gift_AllReceived"
                       : received != 0       ? u"Message_Menu_Gift_AllReceivedOnlyPossible"
                                             : u"Message_Menu_Gift_AllReceivedNotPossible");
    // A single receive that brought nothing means the gift was already gone. The null test also
    // protects the switch below, which reads the gift.
    if (received == 0 || selected == nullptr)
        return GiftKey(u"Error_Gift_Receive_Already_Expired");
    switch (selected->ItemType) {
    case Item::Kor:
        return String::Format(GiftKey(u"Message_Menu_Gift_Received_Kor"), selected->Count);
    case Item::Crystal:
        return String::Format(GiftKey(u"Message_Menu_Gift_Received"), GiftKey(u"Label_Menu_Gift_Jem"), selected->Count);
    case Item::Supporter:
        return String::Format(GiftKey(u"Message_Menu_Gift_Received_Supporter"), GiftLocalized(selected->Name));
    case Item::AchievementPoint:
        return String::Format(GiftKey(u"Message_Menu_Gift_Received_AP"), selected->Count);
    // The other kinds are named by their own key and shown with their count.
    default:
        return String::Format(GiftKey(u"Message_Menu_Gift_Received"), GiftLocalized(selected->Name), selected->Count);
    }
}

void UI_GiftBox::onReceiveGift(int64_t receivedCount) {
    Obj<UI_GiftBox> self(this);
    GiftOkBox(String(u"Success"), ReceivedMessage(IsAllReceive, ReceiveRequestCount, receivedCount, SelectedGift.get()),
              [self](MessageBox::Selected) {
                  // The gifts are read again only once the box is closed and if the screen is
                  // still active, so a late answer doesn't rebuild a list the player has left.
                  if (self != nullptr && self->gameObject()->activeInHierarchy())
                      self->getGiftList();
              });
    const gv* g = gv::Instance();
    if (g != nullptr && g->My != nullptr && g->My->IsAchievementClear)
        if (Obj<AchievementBar> bar = AchievementBar::Instance())
            bar->open(g->My->AchievementClearCount);
}

// Returns true only for the three "box is full" codes and otherwise leaves the answer untouched.
// The shop is offered while the limit can still grow: code 210 with limit 100 and largest 200
// offers the orbium extension, while 200 and 200 gives the text for a box at its largest.
bool UI_GiftBox::FullBox(int errorCode, int64_t limit, int64_t largest, FullBoxAnswer& answer) {
    struct Row {
        int code;
        ShopMessageBox::Shop shop;
        const char16_t* offerText;
        const char16_t* largestText;
    };
    static const Row rows[] = {
        {210, ShopMessageBox::Shop::ExtendOrbium, u"Error_Over_Orbium_Count",
         u"Error_Over_Orbium_Count_ExtendOrbiumLimit"},
        {212, ShopMessageBox::Shop::ExtendWeapon, u"Error_Over_Weapon_Count",
         u"Error_Over_Weapon_Count_ExtendWeaponLimit"},
        {213, ShopMessageBox::Shop::ExtendBike, u"Error_Over_Bike_Count", u"Error_Over_Bike_Count_ExtendBikeLimit"}};
    for (const Row& row : rows)
        if (row.code == errorCode) {
            answer.offer = limit < largest;
            answer.shop = row.shop;
            answer.messageKey = answer.offer ? row.offerText : row.largestText;
            return true;
        }
    return false;
}

// Null means the code has no text of its own here, and the caller falls back to the common dialog.
const char16_t* UI_GiftBox::ReceiveErrorKey(int errorCode) {
    switch (errorCode) {
    case 28:
        return u"Error_Not_Type_Gift";
    case 30:
        return u"Error_Gift_Update_Failed";
    case 37:
        return u"Error_Gift_Not_Exist";
    case 237:
        return u"Error_Over_Gem_Limit";
    default:
        return nullptr;
    }
}

void UI_GiftBox::onReceiveGiftFailed(int errorCode) {
    const gv* g = gv::Instance();
    int64_t limit = 0, largest = 0;
    if (g != nullptr && g->My != nullptr) {
        // Codes other than 210 and 212 pick up the bike numbers too. That does no harm, because
        // FullBox reads the limits only for a code in its table. Without player data both stay 0,
        // so no extension is offered.
        limit = errorCode == 210   ? g->My->LimitedOrbiumCount
                : errorCode == 212 ? g->My->LimitedWeaponCount
                                   : g->My->LimitedBikeCount;
        largest = errorCode == 210   ? g->ExtendOrbiumLimit
                  : errorCode == 212 ? g->ExtendWeaponLimit
                                     : g->ExtendBikeLimit;
    }
    FullBoxAnswer full;
    if (FullBox(errorCode, limit, largest, full)) {
        if (full.offer)
            openShopMessageBox(full.shop, full.messageKey);
        else
            GiftOkBox(GiftKey(u"Error_Message"), GiftKey(full.messageKey), nullptr);
        return;
    }
    if (const char16_t* key = ReceiveErrorKey(errorCode)) {
        GiftOkBox(GiftKey(u"Error_Message"), GiftKey(key), nullptr);
        return;
    }
    // No choice sends the gifts again: the player taps them once more. Title leaves for the title.
    GiftCommonError(errorCode);
}

void UI_GiftBox::openShopMessageBox(ShopMessageBox::Shop shopType, const char16_t* beforeMessageId) {
    // After an extension the player taps the gift again: nothing is resent here.
    ShopMessageBox::open(
        shopType, [](MessageBox::Selected) {}, GiftKey(beforeMessageId));
}

// ---- the list item ----------------------------------------------------------------------------------------------

String UI_GiftBoxItem::ItemName(int32_t index, const Gift& gift) {
    // The index is padded to three digits: index 7, id "42" and a weapon give "007_42_Weapon".
    // From 1000 on the number keeps its full length.
    std::string digits = std::to_string(index);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return String::FromUTF8(digits + "_" + gift.Id.value_or("") + "_" + ItemTypeName(gift.ItemType));
}

namespace {
// One body serves both row types. A null row or a failed prefab gives null, and a prefab without
// the item component is returned unfilled.
template <class Row>
Obj<TavroEngine::GameObject> MakeGiftItem(const Obj<TavroEngine::GameObject>& target,
                                          const Obj<TavroEngine::GameObject>& parent, std::shared_ptr<Row> gift,
                                          int32_t index) {
    if (gift == nullptr)
        return nullptr;
    const String itemName = UI_GiftBoxItem::ItemName(index, *gift);
    Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_GiftBoxItem"), itemName, parent, true);
    if (go == nullptr)
        return go;
    Obj<UI_GiftBoxItem> item = go->GetComponent<UI_GiftBoxItem>();
    if (item == nullptr)
        return go;
    item->setData(*gift);
    item->Target = target;
    item->Parent = parent;
    // A history row goes into ReceivedRow and leaves GiftRow empty. That is why tapping a history
    // item receives nothing: the screen finds no gift in the message and returns.
    if constexpr (std::is_same_v<Row, ReceivedGift>)
        item->ReceivedRow = gift;
    else
        item->GiftRow = gift;
    item->Index = index;
    item->Name = itemName;
    return go;
}
} // namespace

Obj<TavroEngine::GameObject> UI_GiftBoxItem::create(const Obj<TavroEngine::GameObject>& target,
                                                    const Obj<TavroEngine::GameObject>& parent,
                                                    std::shared_ptr<Gift> gift, int32_t index) {
    return MakeGiftItem(target, parent, std::move(gift), index);
}

Obj<TavroEngine::GameObject> UI_GiftBoxItem::create(const Obj<TavroEngine::GameObject>& target,
                                                    const Obj<TavroEngine::GameObject>& parent,
                                                    std::shared_ptr<ReceivedGift> gift, int32_t index) {
    return MakeGiftItem(target, parent, std::move(gift), index);
}

// Kor, Crystal and AchievementPoint carry the amount in the name line, as in the kind's label
// followed by "×500". Other items show the name alone, since setData gives them a separate count
// label.
String UI_GiftBoxItem::NameLine(Item itemType, const NString& giftName, int64_t giftCount) {
    const char16_t* kind = itemType == Item::Kor                ? u"Label_Menu_Gift_Kor"
                           : itemType == Item::Crystal          ? u"Label_Menu_Gift_Jem"
                           : itemType == Item::AchievementPoint ? u"Label_Menu_Gift_AP"
                                                                : nullptr;
    if (kind != nullptr)
        return String::Format(String(u"{0}\u00d7{1}"), GiftKey(kind), giftCount);
    return GiftLocalized(giftName);
}

// A gift still in the box is passed as not received, so its time limit is shown; the history
// overload passes the row's own flag.
void UI_GiftBoxItem::setData(const Gift& gift) {
    setData(gift.ItemType, gift, gift.Rarity, gift.IconBackground, gift.Name, gift.Message, gift.Count, gift.GetTime,
            false, gift.LimitedTime, gift.Level, gift.CompositionCount, gift.AntiEnemyStartDate,
            gift.AntiEnemyEndDate);
}

void UI_GiftBoxItem::setData(const ReceivedGift& gift) {
    setData(gift.ItemType, gift, gift.Rarity, gift.IconBackground, gift.Name, gift.Message, gift.Count, gift.GetTime,
            gift.IsReceived, gift.LimitedTime, gift.Level, gift.CompositionCount, gift.AntiEnemyStartDate,
            gift.AntiEnemyEndDate);
}

void UI_GiftBoxItem::setData(Item itemType, const Tovrin1::Model::IAssetBundleIcon& model, GameEnum::Rarity giftRarity,
                             GameEnum::IconBackground iconBackground, const NString& giftName, const NString& message,
                             int64_t giftCount, System::DateTime getDate, bool isReceived,
                             System::DateTime limitedTime, int64_t giftLevel, int64_t giftOverLimitCount,
                             System::DateTime antiEnemyStartDate, System::DateTime antiEnemyEndDate) {
    const Item type = itemType;
    // These three kinds have their pictures in the screen's atlas and no separate count. The rest
    // load an icon through the asset bundle helper, using the row itself as the model.
    const bool builtIn = type == Item::Kor || type == Item::Crystal || type == Item::AchievementPoint;
    if (icon != nullptr) {
        if (builtIn) {
            if (Obj<UISprite> sprite = icon->GetComponent<UISprite>()) {
                sprite->set_atlas(iconAtlas);
                sprite->set_spriteName(type == Item::Kor       ? u"ic_kor_l"
                                       : type == Item::Crystal ? u"ic_jem_l"
                                                               : u"ic_ap_l");
            }
        } else if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance()) {
            helper->loadIcon(icon, model);
        }
    }
    GiftLabel(name, NameLine(type, giftName, giftCount));
    GiftShow(countObject, !builtIn);
    if (!builtIn)
        GiftLabel(count, String::FromUTF8("\u00d7" + std::to_string(giftCount)));
    if (level != nullptr) {
        // Only orbiums, bikes and weapons show a level. The text is set in any case, but the
        // object stays inactive for the other kinds.
        level->gameObject()->SetActive(type == Item::Orbium || type == Item::Bike || type == Item::Weapon);
        level->set_text(String::FromUTF8("LV" + std::to_string(giftLevel)));
    }
    GiftShow(overLimit, giftOverLimitCount > 0);
    GiftLabel(overLimitLabel,
              String::Format(GiftKey(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"), giftOverLimitCount));
    if (iconBg != nullptr)
        iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(type, giftRarity, iconBackground));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(giftRarity));
    const gv* g = gv::Instance();
    if (isAntiEnemy != nullptr) {
        const System::DateTime t = g != nullptr && g->Now != nullptr ? g->Now->ServerTime() : System::DateTime();
        // Both ends of the period count as inside it, compared with the server's time.
        isAntiEnemy->SetActive(antiEnemyStartDate <= t && t <= antiEnemyEndDate);
    }
    GiftLabel(description, GiftLocalized(message));
    const System::DateTime got = getDate;
    GiftLabel(GetDate, String::Format(GiftKey(u"Label_Menu_Gift_GetDayValue"), got.Year(), got.Month(), got.Day(),
                                      got.Hour(), got.Minute()));
    // A received gift has no limit left to show, so the limit label says "received" and its
    // caption is hidden. Otherwise the label is worked out from the limit and the current time.
    if (isReceived) {
        GiftLabel(limitDate, GiftKey(u"Label_Menu_Gift_Received"));
        GiftShow(limitDateLabelObj, false);
    } else {
        const System::DateTime now =
            g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime::MinValue();
        GiftLabel(limitDate, MenuHelper::getTimeLimitString(limitedTime, now, GiftKey(u"Label_Common_Empty")));
    }
}

void UI_GiftBoxItem::onClick_ListItem() {
    // The box gift; a history item sends an empty message.
    RowMessage::Send(Target, u"onClick_GiftBoxItem", GiftRow);
}
