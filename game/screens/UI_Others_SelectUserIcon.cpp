/*
 * Loads the icon list into a grid, turns a tap on a cell into a pending choice and sends that
 * choice once it is decided. Icon is the state these steps share: chooseIcon sets it,
 * changeUserIcon reads it for the first send and for a retry, and cancelling or leaving clears it.
 * A cell does not call the screen directly but sends its icon by method name to its Target. A
 * successful change runs setData again, so the top picture and the mark of each cell are worked
 * out afresh from the session's icon.
 */
#include "game/screens/UI_Others_SelectUserIcon.h"

#include <algorithm>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/IdOrder.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::UserIcon;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_SelectUserIcon, "", "Tovrin1.dll") {
    using S = UI_Others_SelectUserIcon;
    klass.Fields<&S::scrollView, &S::parent, &S::icon, &S::beforeIcon, &S::afterIcon, &S::confirmWindow>();
    klass.Method<&S::onClick_BackButton>();
    // Cells reach this method by its name, so the name must stay equal to the text that
    // UI_UserIconItem::onClick_UserIconItem passes to RowMessage::Send.
    klass.Method<&S::onClick_UserIconItem>();
    klass.Method<&S::onClick_Decide>();
    klass.Method<&S::onClick_Cancel>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_UserIconItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_UserIconItem::icon, &UI_UserIconItem::currentMark, &UI_UserIconItem::button,
                 &UI_UserIconItem::filter>();
    klass.Method<&UI_UserIconItem::onClick_UserIconItem>();
}

namespace {
// The names carry a prefix of their own: the screens' files share one unity build.
const UserIconData* IconInUse() {
    // Null when there is no session, no player or no icon. The session owns the object, so callers
    // read it at once and do not keep the pointer.
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr ? g->My->UserIcon.get() : nullptr;
}
void IconLoad(const Obj<TavroEngine::GameObject>& target, const NString& asset) {
    if (target == nullptr)
        return;
    // Without a helper the target keeps the picture it has; a missing asset name is passed on as
    // empty text.
    if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
        helper->loadIcon(target, asset.value_or(""));
}
void IconLoad(const Obj<UISprite>& target, const NString& asset) {
    if (target != nullptr)
        IconLoad(target->gameObject(), asset);
}
void IconShow(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
void IconBox(const String& caption, const String& message) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(caption, message, MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No,
                  String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
}
} // namespace

class UI_Others_SelectUserIcon::Listener : public Tovrin1::Network::ChangeUserIconListener::IEventListener {
public:
    explicit Listener(Obj<UI_Others_SelectUserIcon> screen) : m_Screen(std::move(screen)) {}
    void onChangeUserIcon(Tovrin1::Network::ChangeUserIconResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeUserIcon();
    }
    void onChangeUserIconFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeUserIconFailed(code);
    }

private:
    Obj<UI_Others_SelectUserIcon> m_Screen;
};

void UI_Others_SelectUserIcon::SortIcons(std::vector<UserIcon>& list) {
    // The ids are text compared as numbers, so "9" comes before "10", which a plain text order
    // would reverse. The stable sort keeps icons with equal ids in the order they arrived.
    std::stable_sort(list.begin(), list.end(),
                     [](const UserIcon& a, const UserIcon& b) { return IdOrder::Less(a.IconId, b.IconId); });
}

const char16_t* UI_Others_SelectUserIcon::ChangeErrorKey(int errorCode) {
    switch (errorCode) {
    case 43:
        return u"Error_Stamina_Update_Failed";
    case 103:
        return u"Error_User_Icon_Not_Exist";
    default:
        return nullptr;
    }
}

void UI_Others_SelectUserIcon::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // Set before setData, because the list handler reads it: the fade waits for the first list,
    // and later rebuilds of the grid find it false.
    IsFade = true;
    IconShow(confirmWindow, false);
    setData();
}

void UI_Others_SelectUserIcon::onLeave(CompleteEventHandler handler) {
    IconShow(confirmWindow, false);
    // This also ends a retry answered after leaving, since changeUserIcon sends nothing while Icon
    // is null.
    Icon = nullptr;
    MenuContents::onLeave(std::move(handler));
}

// Used both on entry and after a successful change. The picture at the top comes straight from the
// session, while the grid waits for the list handler.
void UI_Others_SelectUserIcon::setData() {
    if (const UserIconData* current = IconInUse())
        IconLoad(icon, current->AssetName());
    Obj<UI_Others_SelectUserIcon> self(this);
    // An exception thrown while the request is made takes the same path as a list that failed to
    // load.
    try {
        RequestHelper::getUserIconList({[self](std::vector<UserIcon> list) {
                                            if (self != nullptr)
                                                self->onGetUserIconList(std::move(list));
                                        },
                                        [self] {
                                            if (self != nullptr)
                                                self->onGetUserIconListFailed();
                                        }});
    } catch (const System::Exception&) {
        onGetUserIconListFailed();
    }
}

void UI_Others_SelectUserIcon::onGetUserIconList(std::vector<UserIcon> list) {
    Logger::info("===onGetUserIconList===");
    // A list that arrives while the screen is hidden is dropped before the grid is touched; the
    // next onEnter asks for a new one.
    if (!gameObject()->activeInHierarchy() || parent == nullptr)
        return;
    SortIcons(list);
    destroyAllChilds(parent);
    // The old cells are out of the grid before the new ones lay it out.
    Obj<TavroEngine::Transform> t = parent->transform();
    // Counts down because each detach shortens the child list. Going up over A, B and C would
    // detach A, then find C at index 1 and leave B in the grid.
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        t->GetChild(i)->set_parent(nullptr);
    // Each row is moved into an object of its own, shared by the cell, its tap message and later
    // Icon, so a choice outlives the cell it came from when the grid is rebuilt.
    for (UserIcon& row : list)
        UI_UserIconItem::create(gameObject(), parent, std::make_shared<UserIcon>(std::move(row)));
    // Runs after the cells exist, as the layout has to take them in; without a scroll view only
    // the grid itself is arranged.
    if (scrollView != nullptr)
        TavroLibs::LoomUtils::resetScroll(scrollView, parent);
    else
        TavroLibs::LoomUtils::reposition(parent);
    if (IsFade) {
        startFadeIn();
        IsFade = false;
    }
}

void UI_Others_SelectUserIcon::onGetUserIconListFailed() {
    Logger::error("===onGetUserIconListFailed===");
    MenuHelper::processCommonError(218, [](CommonErrorHelper::Type type) {
        // Only the Title answer does something here; after any other answer the screen stays as it
        // is, with no new request.
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}

void UI_Others_SelectUserIcon::onClick_BackButton() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Others_SelectUserIcon::onClick_UserIconItem(Ref<RowMessage> icon) {
    if (icon != nullptr)
        chooseIcon(icon->Row<UserIcon>());
}

void UI_Others_SelectUserIcon::chooseIcon(std::shared_ptr<UserIcon> chosen) {
    if (chosen == nullptr)
        return;
    Logger::info(String::Format(String(u"icon Name : {0}, ID : {1}, IconId : {2}"),
                                String::FromUTF8(chosen->Name.value_or("")), String::FromUTF8(chosen->Id.value_or("")),
                                String::FromUTF8(chosen->IconId.value_or("")))
                     .ToUTF8());
    // Only remembers the choice. Nothing is sent until onClick_Decide, and a later tap simply
    // replaces it.
    Icon = std::move(chosen);
    // With no icon in use, beforeIcon is left with whatever it showed before.
    if (const UserIconData* current = IconInUse())
        IconLoad(beforeIcon, current->AssetName());
    IconLoad(afterIcon, Icon->AssetName());
    IconShow(confirmWindow, true);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->SetActiveWindow(confirmWindow);
}

void UI_Others_SelectUserIcon::onClick_Decide() {
    Logger::info("===onClick_Decide===");
    // Icon is kept when the window closes: changeUserIcon needs it now, and again if the request
    // fails and the player chooses Retry.
    IconShow(confirmWindow, false);
    changeUserIcon();
}

void UI_Others_SelectUserIcon::changeUserIcon() {
    if (Icon == nullptr)
        return;
    // One listener is made at the first change and reused for every later one of this screen.
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_Others_SelectUserIcon>(this));
    RequestHelper::changeUserIcon(m_Listener, *Icon);
}

void UI_Others_SelectUserIcon::onClick_Cancel() {
    Logger::info("===onClick_Cancel===");
    IconShow(confirmWindow, false);
    Icon = nullptr;
}

void UI_Others_SelectUserIcon::onChangeUserIcon() {
    Logger::info("===onChangeUserIcon===");
    IconBox(Localization::Get(u"Caption_ChangeUserIcon_Success"), Localization::Get(u"Message_ChangeUserIcon_Success"));
    // The grid is rebuilt rather than patched, so the mark moves from the old icon to the new one
    // and the old one can be tapped again.
    setData();
}

void UI_Others_SelectUserIcon::onChangeUserIconFailed(int errorCode) {
    // Codes with a message of their own end here with a plain Ok box and no retry.
    if (const char16_t* key = ChangeErrorKey(errorCode)) {
        IconBox(Localization::Get(u"Error_Message"), Localization::Get(key));
        return;
    }
    // The common dialog: Retry sends the same icon again, Title goes back to the title.
    Obj<UI_Others_SelectUserIcon> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->changeUserIcon();
    });
}

// ---- one icon ------------------------------------------------------------------------------------------------------

Obj<TavroEngine::GameObject> UI_UserIconItem::create(const Obj<TavroEngine::GameObject>& target,
                                                     const Obj<TavroEngine::GameObject>& parent,
                                                     std::shared_ptr<UserIcon> userIcon) {
    const String name = String::FromUTF8(userIcon != nullptr ? userIcon->Name.value_or("") : "");
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_UserIconItem"), name, parent, true);
    if (Obj<UI_UserIconItem> item = go->GetComponent<UI_UserIconItem>()) {
        // Target is the screen's object and has to be set for a tap to reach the screen; setData
        // does not touch it.
        item->Target = target;
        item->setData(std::move(userIcon));
    }
    return go;
}

void UI_UserIconItem::setData(std::shared_ptr<UserIcon> userIcon) {
    UserIconData = std::move(userIcon);
    if (UserIconData == nullptr)
        return;
    IconLoad(icon, UserIconData->AssetName());
    // The leading :: is needed: inside this class the plain name UserIconData means the member,
    // not the type.
    const ::UserIconData* inUse = IconInUse();
    // Compared by Id, not by IconId, which serves for the sort order.
    const bool current = inUse != nullptr && inUse->Id == UserIconData->Id;
    IconShow(currentMark, current);
    // Mark, button and veil are set for both outcomes, so calling setData again on the same cell
    // leaves nothing over from the icon it showed before.
    if (button != nullptr)
        button->set_enabled(!current);
    IconShow(filter, current);
}

void UI_UserIconItem::onClick_UserIconItem() {
    RowMessage::Send(Target, u"onClick_UserIconItem", UserIconData);
}
