/*
 * Shows the player's friends and lets the player sort them, remove one or buy more friend slots
 * with gems. Entry and each successful removal go through getFriendList, whose success and failure
 * both end in onGetFriendList, so the rows are rebuilt and the fade-in starts either way. A
 * removal goes by message from row to screen, then through a yes/no dialog to the server, with
 * m_Removing holding the friend until the answer. Listener brings the server's answers to removals
 * and purchases back to the screen. UI_FriendData is a second kind of row, which reports taps to
 * the target its creator names.
 */
#include "game/screens/UI_Friend_FriendList.h"

#include <functional>
#include <string>

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/ShopMessageBox.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Friend;
using Tovrin1::Network::RequestHelper;

// UI_FriendListItem calls onClick_FriendReject by name through RowMessage, so the string there and
// the method registered here must stay the same.
TAVRO_REGISTER_SCRIPT_CLASS(UI_Friend_FriendList, "", "Tovrin1.dll") {
    klass.Fields<&UI_Friend_FriendList::parent, &UI_Friend_FriendList::friendSortWindow,
                 &UI_Friend_FriendList::sortLabel>();
    klass.Method<&UI_Friend_FriendList::onClick_Back>();
    klass.Method<&UI_Friend_FriendList::onClick_ExtendFriend>();
    klass.Method<&UI_Friend_FriendList::onClick_FriendSortMenu>();
    klass.Method<&UI_Friend_FriendList::onClick_FriendReject>();
    klass.Method<&UI_Friend_FriendList::onChangeActiveSort>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_FriendListItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_FriendListItem::name, &UI_FriendListItem::level, &UI_FriendListItem::userIcon,
                 &UI_FriendListItem::LastLogin, &UI_FriendListItem::userComment>();
    klass.Method<&UI_FriendListItem::onClick_FriendReject>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_FriendData, "", "Tovrin1.dll") {
    klass.Fields<&UI_FriendData::name, &UI_FriendData::level, &UI_FriendData::description, &UI_FriendData::userIcon,
                 &UI_FriendData::LastLogin>();
    klass.Method<&UI_FriendData::onClick_ListFriendData>();
}

namespace {
void FriendLabel(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}
String FriendKey(const char16_t* key) {
    return Localization::Get(key);
}
void FriendOk(const String& caption, const String& message) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(caption, message, MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No,
                  String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
}
// Runs onYes only on an explicit Yes. Without a message box it returns without running it, so
// nothing is removed or bought unasked.
void FriendAsk(const String& caption, const String& message, const char16_t* yesKey, std::function<void()> onYes) {
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    box->open(
        caption, message, MessageBox::Kind::YesNo,
        [onYes = std::move(onYes)](MessageBox::Selected s) {
            if (s == MessageBox::Selected::Yes && onYes)
                onYes();
        },
        MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(yesKey), String(u"Label_Menu_Cancel"));
}

// The common dialog for a failed removal or slot purchase only tells: no choice sends the call again (a slot
// purchase spends gems, a removal is the player's to repeat) and none leaves for the title.
void FriendCommonError(int code) {
    MenuHelper::processCommonError(code, [](CommonErrorHelper::Type) {});
}
// The grid laid out again and its view back at the start: the view is the grid's own or its parent's (the row
// layouts differ); without one the grid is only laid out.
void FriendResetScroll(const Obj<TavroEngine::GameObject>& grid) {
    if (grid == nullptr)
        return;
    Obj<TavroEngine::GameObject> view = grid;
    // Looks for the scroll view on the grid itself, then exactly one level up. A view further up
    // is not found, and the grid is then only laid out through Reposition.
    if (view->GetComponent<UIScrollView>() == nullptr) {
        Obj<TavroEngine::Transform> up = grid->transform()->parent();
        view = up != nullptr && up->gameObject()->GetComponent<UIScrollView>() != nullptr ? up->gameObject() : nullptr;
    }
    if (view != nullptr)
        TavroLibs::LoomUtils::resetScroll(view, grid);
    else if (Obj<UIGrid> g = grid->GetComponent<UIGrid>())
        g->Reposition();
}
} // namespace

// One listener serves both calls, and the screen reuses it for later ones. An answer may arrive
// after the screen is gone, so each method checks m_Screen before passing the answer on.
class UI_Friend_FriendList::Listener : public Tovrin1::Network::RejectFriendListener::IEventListener,
                                       public Tovrin1::Network::UseCrystalListener::IEventListener {
public:
    explicit Listener(Obj<UI_Friend_FriendList> screen) : m_Screen(std::move(screen)) {}
    void onRejectFriend(Tovrin1::Network::RejectFriendResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onRejectFriend();
    }
    void onRejectFriendFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onRejectFriendFailed(code);
    }
    void onUseCrystal(Tovrin1::Network::UseCrystalResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onUseCrystal();
    }
    void onUseCrystalFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onUseCrystalFailed(code);
    }

private:
    Obj<UI_Friend_FriendList> m_Screen;
};

void UI_Friend_FriendList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Friend_FriendList>(this), [](UI_Friend_FriendList& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    // Shows the sort window's caption until a sort type is picked; onChangeActiveSort then puts
    // the type's own label here.
    FriendLabel(sortLabel, FriendKey(u"Caption_Menu_Friend_FriendList_SortWindow"));
    getFriendList();
}

// Reads the friends and hands them to onGetFriendList. The callbacks hold the screen as an Obj and
// check it, since they may run after it is gone.
void UI_Friend_FriendList::getFriendList() {
    Obj<UI_Friend_FriendList> self(this);
    try {
        RequestHelper::getFriendList({[self](std::vector<Friend> list) {
                                          if (self != nullptr)
                                              self->onGetFriendList(std::move(list));
                                      },
                                      [self] {
                                          if (self != nullptr)
                                              self->onGetFriendList({});
                                      }});
    } catch (const System::Exception&) {
        // A call that throws counts as an empty answer. Without this the screen would not reach
        // startFadeIn and would stay hidden.
        onGetFriendList({});
    }
}

void UI_Friend_FriendList::onLeave(CompleteEventHandler handler) {
    // The rows go with the visit; the next entry reads the list again and builds new ones.
    if (parent != nullptr)
        destroyAllChilds(parent);
    MenuContents::onLeave(std::move(handler));
}

void UI_Friend_FriendList::onGetFriendList(std::vector<Friend> result) {
    createFriendList(std::move(result));
    startFadeIn();
}

void UI_Friend_FriendList::createFriendList(std::vector<Friend> friendList) {
    // Left meanwhile: nothing is built.
    if (!gameObject()->activeInHierarchy() || parent == nullptr)
        return;
    destroyAllChilds(parent);
    // The old rows are out of the grid before the new ones lay it out (its layout wakes every child).
    Obj<TavroEngine::Transform> t = parent->transform();
    // Counts down because each detached child shortens the list. Counting up with three children
    // would take the first at 0, then at 1 the original third, and leave the second attached.
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        t->GetChild(i)->set_parent(nullptr);
    // Each Friend is moved into a shared pointer that its row keeps, so friendList holds only
    // moved-from entries after the loop.
    for (Friend& f : friendList)
        UI_FriendListItem::create(gameObject(), parent, std::make_shared<Friend>(std::move(f)));
    // Each row already resets the scroll when it is made, but an empty list makes no row; this
    // call lays the grid out in that case too.
    FriendResetScroll(parent);
}

void UI_Friend_FriendList::onClick_Back() {
    Logger::info("Click => Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Friend_FriendList::onClick_FriendSortMenu() {
    if (friendSortWindow != nullptr)
        friendSortWindow->SetActive(true);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->SetActiveWindow(friendSortWindow);
}

// Takes the chosen type, closes the window and sorts the rows already there, without asking the
// server again.
void UI_Friend_FriendList::onChangeActiveSort(SortType sortType) {
    if (friendSortWindow != nullptr)
        friendSortWindow->SetActive(false);
    if (parent != nullptr)
        if (Obj<FriendGrid> grid = parent->GetComponent<FriendGrid>()) {
            // Set before Reposition, so that the layout uses the new type.
            grid->Type = sortType;
            grid->Reposition();
        }
    FriendLabel(sortLabel, UI_FilterItem::getLabel(sortType));
}

// Asks before removing. The dialog's callback holds the friend itself and not the row object, so
// Yes removes the friend named in the question even if the rows have been rebuilt meanwhile.
void UI_Friend_FriendList::onClick_FriendReject(Ref<RowMessage> friendData) {
    std::shared_ptr<Friend> row = friendData != nullptr ? friendData->Row<Friend>() : nullptr;
    if (row == nullptr)
        return;
    Obj<UI_Friend_FriendList> self(this);
    FriendAsk(String::Empty(),
              String::Format(FriendKey(u"Message_Friend_DeleteFriendCheck"), String::FromUTF8(row->Name.value_or(""))),
              u"Confirm_Friend_DeleteFriendCheck_Yes", [self, row] {
                  if (self == nullptr)
                      return;
                  // Stored before the request goes out, because onRejectFriend gets no friend with
                  // the answer and needs the name for its message.
                  self->m_Removing = row;
                  if (self->m_Listener == nullptr)
                      self->m_Listener = std::make_shared<Listener>(self);
                  RequestHelper::rejectFriend(self->m_Listener, *row);
              });
}

void UI_Friend_FriendList::onRejectFriend() {
    // The name is copied out before m_Removing is cleared. With no friend stored, the message is
    // formed with an empty name.
    const std::string removed = m_Removing != nullptr ? m_Removing->Name.value_or("") : "";
    m_Removing = nullptr;
    FriendOk(String::Empty(), String::Format(FriendKey(u"Message_Friend_DeleteFriend"), String::FromUTF8(removed)));
    // The removed row disappears through this new read; nothing takes it out of the grid directly.
    getFriendList();
}

// Gives the text key for the two codes that have a message of their own. Null means the caller
// should use the common dialog: 21 and 22 give keys, 20 gives null.
const char16_t* UI_Friend_FriendList::RejectErrorKey(int errorCode) {
    return errorCode == 22   ? u"Error_Friend_Update_Failed"
           : errorCode == 21 ? u"Error_Friend_Already_Rejected"
                             : nullptr;
}

void UI_Friend_FriendList::onRejectFriendFailed(int errorCode) {
    if (const char16_t* key = RejectErrorKey(errorCode)) {
        FriendOk(String(u"Failed"), FriendKey(key));
        return;
    }
    FriendCommonError(errorCode);
}

void UI_Friend_FriendList::onClick_ExtendFriend() {
    Obj<UI_Friend_FriendList> self(this);
    // The two constants only fill in the question. The request carries the shop kind and no
    // amounts, so changing the constants changes the text and not the purchase.
    FriendAsk(FriendKey(u"Caption_ExtendFriend"),
              String::Format(FriendKey(u"Message_ExtendFriend"), UseGemForExtendFriend, ExtendFriendCount),
              u"Confirm_ExtendFriend_Yes", [self] {
                  if (self == nullptr)
                      return;
                  if (self->m_Listener == nullptr)
                      self->m_Listener = std::make_shared<Listener>(self);
                  RequestHelper::useCrystal(self->m_Listener, int32_t(ShopMessageBox::Shop::ExtendFriend), nullptr);
              });
}

// Only tells the player; the rows stay as they are, since more slots add no friend to the list.
void UI_Friend_FriendList::onUseCrystal() {
    FriendOk(FriendKey(u"Caption_ExtendFriend_Success"),
             String::Format(FriendKey(u"Message_ExtendFriend_Success"), ExtendFriendCount));
}

void UI_Friend_FriendList::onUseCrystalFailed(int errorCode) {
    FriendCommonError(errorCode);
}

Obj<UI_FriendListItem> UI_FriendListItem::create(const Obj<TavroEngine::GameObject>& target,
                                                 const Obj<TavroEngine::GameObject>& parent,
                                                 std::shared_ptr<Friend> data) {
    // No data means no row, which also spares setFriendData a null check: it reads through the
    // pointer at once.
    if (data == nullptr)
        return nullptr;
    // The object is named after the friend, and two friends may share a name, so a row must not be
    // looked up by its object name.
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_FriendListItem"),
                                                            String::FromUTF8(data->Name.value_or("")), parent, true);
    Obj<UI_FriendListItem> item = go != nullptr ? go->GetComponent<UI_FriendListItem>() : nullptr;
    if (item == nullptr)
        return item;
    item->Target = target;
    // data is empty after this move; from here on the friend is reached through item->Row.
    item->setFriendData(std::move(data));
    // Each row lays the grid out again, so a list read in parts stands in order after every row.
    FriendResetScroll(parent);
    return item;
}

void UI_FriendListItem::setFriendData(std::shared_ptr<Friend> data) {
    // Stored first because the labels below read from Row, and because Row is what a later tap on
    // the reject button sends to the screen.
    Row = std::move(data);
    FriendLabel(name, String::FromUTF8(Row->Name.value_or("")));
    FriendLabel(level, String::FromUTF8(std::to_string(Row->Level)));
    // Blanked so that a text left in the prefab does not show as the friend's comment.
    FriendLabel(userComment, String::Empty());
    const gv* g = gv::Instance();
    const System::DateTime now = g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
    // The label is filled from the friend's UpdateDate, the date used here as the last login.
    FriendLabel(LastLogin, ElapsedShort(now, Row->UpdateDate()));
}

void UI_FriendListItem::onClick_FriendReject() {
    RowMessage::Send(Target, u"onClick_FriendReject", Row);
}

String UI_FriendListItem::ElapsedShort(System::DateTime now, System::DateTime date) {
    // Both limits are strict. An elapsed time of exactly 23:59:59 still counts in hours and gives
    // 23, and 24:00:00 gives 1 day; likewise 59:59 gives 59 minutes and 1:00:00 gives 1 hour.
    const System::TimeSpan d = now - date;
    const System::TimeSpan day = System::TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59);
    const System::TimeSpan hour = System::TimeSpan::FromSeconds(59 * 60 + 59);
    // The units are the language's own ("{0}日前" in Japanese, "{0} d ago" in English).
    const char16_t* unit = d > day ? u"Menu_Friend_Day" : d > hour ? u"Menu_Friend_Hour" : u"Menu_Friend_Minute";
    // Tests the same limits in the same order as the unit above, so number and unit agree; change
    // them together. The remainder is dropped: 26 h 10 min gives 1 with the day text, and 5 h 40
    // min gives 5 with the hour text.
    const int32_t n = d > day ? d.Days() : d > hour ? d.Hours() : d.Minutes();
    return String::Format(Localization::Get(unit), String::FromUTF8(std::to_string(n)));
}

Obj<UI_FriendData> UI_FriendData::create(const Obj<TavroEngine::GameObject>& target,
                                         const Obj<TavroEngine::GameObject>& parent,
                                         std::shared_ptr<Friend> friendData) {
    if (friendData == nullptr)
        return nullptr;
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(
        String(u"Prefabs/UI/UI_FriendData"), String::FromUTF8(friendData->Name.value_or("")), parent, true);
    Obj<UI_FriendData> row = go != nullptr ? go->GetComponent<UI_FriendData>() : nullptr;
    if (row == nullptr)
        return row;
    row->Target = target;
    row->FriendData = std::move(friendData);
    // Refers to the friend held by the row, because the parameter was emptied by the move just
    // above.
    const Friend& f = *row->FriendData;
    // The fields are game objects and not labels, so the text is set through LoomUtils; a field
    // the prefab leaves unset is skipped.
    const auto text = [](const Obj<TavroEngine::GameObject>& field, const String& value) {
        if (field != nullptr)
            TavroLibs::LoomUtils::setText(field, value);
    };
    text(row->name, String::FromUTF8(f.Name.value_or("")));
    text(row->description, String::FromUTF8(f.Introduction.value_or("")));
    text(row->level, String::FromUTF8(std::to_string(f.Level)));
    const gv* g = gv::Instance();
    const System::DateTime now = g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
    text(row->LastLogin, UI_FriendListItem::ElapsedShort(now, f.UpdateDate()));
    // The parent is passed as both view and grid, without the search one level up that
    // FriendResetScroll does.
    if (parent != nullptr)
        TavroLibs::LoomUtils::resetScroll(parent, parent);
    return row;
}

void UI_FriendData::onClick_ListFriendData() {
    // Sends a Friend, so the target must read it with Row<Friend>. UI_FriendSearch has a method of
    // the same name, but that one reads an ::OtherUser.
    RowMessage::Send(Target, u"onClick_FriendRequest", FriendData);
}
