/*
 * Runs one gem spending as a small state machine on a single reused box. openBox stores the
 * purpose and the handler, showMessageBox sets the price and the question's texts, and Yes either
 * leads to the gem shop or sends the request through useCrystal. The reply turns the same box into
 * the result, and a failure hides it. ShopType and useGemCount carry the purpose and the price
 * between these steps, and closeBox is where an opened box answers its handler.
 */
#include "game/screens/ShopMessageBox.h"

#include <algorithm>
#include <string>

#include "engine/core/log/Log.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cSysServices.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(ShopMessageBox, "", "Tovrin1.dll") {
    // The state of one opening (Handler, BoxKind, ShopType, useGemCount, BeforeMessage) is not
    // listed here; openBox sets it afresh each time.
    klass.Fields<&ShopMessageBox::yesNo, &ShopMessageBox::confirm, &ShopMessageBox::defaultSelect,
                 &ShopMessageBox::shopMessage, &ShopMessageBox::message, &ShopMessageBox::addMessage,
                 &ShopMessageBox::addMessageValue, &ShopMessageBox::addMessageAddValue, &ShopMessageBox::possessionJem,
                 &ShopMessageBox::possessionJemValue, &ShopMessageBox::possessionJemAddValue,
                 &ShopMessageBox::ShortageJem, &ShopMessageBox::NeedShortage, &ShopMessageBox::yesButtonMessage,
                 &ShopMessageBox::yesButton, &ShopMessageBox::NoButton, &ShopMessageBox::ConfirmationButton,
                 &ShopMessageBox::arrow1, &ShopMessageBox::arrow2, &ShopMessageBox::SpriteBar2>();
    klass.Method<&ShopMessageBox::onClick_Yes>();
    klass.Method<&ShopMessageBox::onClick_No>();
    klass.Method<&ShopMessageBox::onClick_Ok>();
    klass.Method<&ShopMessageBox::onClick_Back>();
    klass.Method<&ShopMessageBox::onClick_Default>();
}

using System::String;

namespace {

// The request's listener: a reply that comes after the box's object was destroyed goes nowhere.
struct GemUse : Tovrin1::Network::UseCrystalListener::IEventListener {
    Obj<ShopMessageBox> box;
    void onUseCrystal(Tovrin1::Network::UseCrystalResponse* response) override {
        if (box != nullptr)
            box->onUseCrystal(response);
    }
    void onUseCrystalFailed(int errorCode) override {
        if (box != nullptr)
            box->onUseCrystalFailed(errorCode);
    }
};

// A field that is not wired is skipped, so a layout may lack some of the objects.
void Text(const Obj<TavroEngine::GameObject>& field, const String& text) {
    if (field != nullptr)
        TavroLibs::LoomUtils::setText(field, text);
}
void Text(const Obj<TavroEngine::GameObject>& field, int64_t value) {
    Text(field, String::FromUTF8(std::to_string(value)));
}
void Show(const Obj<TavroEngine::GameObject>& field, bool shown) {
    if (field != nullptr)
        field->SetActive(shown);
}
String Key(const char16_t* key) {
    return Localization::Get(key);
}
// Reads a shown text back for the log, so the log line has what the label really holds, also where
// a purpose set no text of its own.
String LabelOf(const Obj<TavroEngine::GameObject>& field) {
    const Obj<UILabel> label = field != nullptr ? field->GetComponent<UILabel>() : Obj<UILabel>();
    return label != nullptr ? label->text() : String();
}

const User* My() {
    const gv* g = gv::Instance();
    return g != nullptr ? g->My.get() : nullptr;
}
// Without a player record the count is 0, so any purpose with a positive price counts as a
// shortage.
int64_t Crystal() {
    const User* my = My();
    return my != nullptr ? my->Crystal : 0;
}

// A box of the four extensions: its price, the places one extension adds, the player's limit and its keys.
struct Extension {
    int64_t price = 0, slots = 0, limit = 0;
    const char16_t* heading = nullptr;
    const char16_t* boxName = nullptr;
};
// Both the test and the lookup: true means `e` is filled, false leaves it untouched, for a purpose
// that is no extension or without session values. A missing player record still gives true, with a
// limit of 0.
bool ExtensionOf(ShopMessageBox::Shop shop, Extension& e) {
    const gv* g = gv::Instance();
    const User* my = My();
    if (g == nullptr)
        return false;
    using Shop = ShopMessageBox::Shop;
    switch (shop) {
    case Shop::ExtendOrbium:
        // The values go in by position, so their order must follow the members of Extension:
        // price, slots, limit, heading, boxName.
        e = {g->ExtendOrbiumGem, g->ExtendOrbiumCount, my != nullptr ? my->LimitedOrbiumCount : 0,
             u"Label_Menu_Shop_Extend_Orbium_Box", u"Label_Menu_Custom_TopOrbium_OrbiumBox"};
        return true;
    case Shop::ExtendFriend:
        e = {g->ExtendFriendGem, g->ExtendFriendCount, my != nullptr ? my->LimitedFriendCount : 0,
             u"Label_Menu_Shop_Extend_Friend_Count", u"Label_Menu_Custom_TopFriend_FriendBox"};
        return true;
    case Shop::ExtendWeapon:
        e = {g->ExtendWeaponGem, g->ExtendWeaponCount, my != nullptr ? my->LimitedWeaponCount : 0,
             u"Label_Menu_Shop_Extend_Weapon_Box", u"Label_Menu_Custom_TopWeapon_WeaponBox"};
        return true;
    case Shop::ExtendBike:
        e = {g->ExtendBikeGem, g->ExtendBikeCount, my != nullptr ? my->LimitedBikeCount : 0,
             u"Label_Menu_Shop_Extend_Bike_Box", u"Label_Menu_Custom_TopBike_BikeBox"};
        return true;
    default:
        return false;
    }
}

// What the box shows, one line in the engine log (a headless run's record of its boxes, as the message box keeps).
void Said(const char* state, const String& heading, const String& text) {
    std::string said = text.ToUTF8();
    // Line breaks become spaces to keep each box on one log line.
    std::replace(said.begin(), said.end(), '\n', ' ');
    PrintfConsole("ShopMessageBox: %s \"%s\" \"%s\"\n", state, heading.ToUTF8().c_str(), said.c_str());
}

} // namespace

namespace {
// The status bar (menu framework, below the screens) opens the gasoline refill through the system layer's slot; the
// answer is not its concern.
const bool s_recoverStaminaSlot = (Tovrin1::Sys::AddSysServicesInstaller([] {
                                       // The comma expression is there for its side effect:
                                       // initialising the constant registers the installer, and
                                       // the installer's lambda fills the slot. The box gets an
                                       // empty handler, as nobody waits for this answer.
                                       Tovrin1::Sys::FillSlot(Tovrin1::Sys::SysServices().recoverStaminaBoxOpen, [] {
                                           ShopMessageBox::open(
                                               ShopMessageBox::Shop::RecoverStamina, [](MessageBox::Selected) {},
                                               System::String::Empty());
                                       });
                                   }),
                                   true);
} // namespace

void ShopMessageBox::registerWithMenuController() {
    MenuController::RegisterBackKeyReceiver(MenuController::BackKeyReceiver::ShopMessageBox,
                                            MenuController::DefaultClose(this, [](ShopMessageBox& self) {
                                                // A hidden box returns false without acting; only a
                                                // showing one takes the key and answers.
                                                if (!self.isShowing())
                                                    return false;
                                                self.onClick_Default();
                                                return true;
                                            }));
}

void ShopMessageBox::Start() {
    activate(false);
}

bool ShopMessageBox::isShowing() {
    return gameObject()->activeSelf();
}

void ShopMessageBox::open(Shop shopType, ClickEventHandler handler, const String& beforeMessage) {
    const Obj<ShopMessageBox> box = Instance();
    if (box == nullptr) {
        // The caller still gets an answer when there is no box, so a flow that waits for the
        // handler goes on as after a No.
        Logger::error("ShopMessageBox: no box for purpose " + std::to_string(int32_t(shopType)));
        if (handler)
            handler(Selected::No);
        return;
    }
    box->openBox(shopType, std::move(handler), beforeMessage);
}

void ShopMessageBox::close() {
    // The showing test keeps a second close from answering again. BoxKind tells the state: it is
    // YesNo from openBox on and becomes Ok when the reply arrives.
    if (const Obj<ShopMessageBox> box = Instance(); box != nullptr && box->isShowing())
        box->closeBox(box->BoxKind == Kind::Ok ? Selected::Ok : Selected::No);
}

// The purpose and BeforeMessage must be stored before showMessageBox, which builds its texts from
// them. The price goes back to 0 so that a purpose without one does not inherit the price of the
// previous opening, and BoxKind goes back to YesNo because an earlier result leaves it at Ok.
void ShopMessageBox::openBox(Shop shopType, ClickEventHandler handler, const String& beforeMessage) {
    activate(true);
    Handler = std::move(handler);
    BoxKind = Kind::YesNo;
    ShopType = shopType;
    useGemCount = 0;
    BeforeMessage = beforeMessage;
    Show(yesNo, true);
    Show(confirm, false);
    defaultSelect = Selected::No;
    showMessageBox();
    if (const Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->hideStep();
    // The kit's Return presses the last selected object again, which is the button behind that opened the box.
    UICamera::set_selectedObject(nullptr);
    Said("asks", LabelOf(shopMessage), LabelOf(message));
}

void ShopMessageBox::showMessageBox() {
    const gv* g = gv::Instance();
    const User* my = My();
    Text(possessionJem, Key(u"Label_Menu_Shop_Jem_Count"));
    Text(possessionJemValue, Crystal());
    // The result writes the count after the spending here and shows the arrows; since the same
    // objects serve each opening, the question first takes both back.
    Text(possessionJemAddValue, String::Empty());
    Show(arrow1, false);
    Show(arrow2, false);
    Show(SpriteBar2, true);
    Show(possessionJem, true);
    Show(NeedShortage, false);
    Text(yesButtonMessage, Key(u"Label_Menu_Shop_Add_Message_Expand"));
    // BeforeMessage gets a line of its own above the offer: "A" becomes "A", a line break, then
    // the offer. When it is null or empty no blank line is left.
    const String prefix =
        BeforeMessage != nullptr && BeforeMessage.Length() > 0 ? BeforeMessage + String(u"\n") : String::Empty();
    Extension e;
    if (ShopType == Shop::RecoverStamina && g != nullptr) {
        useGemCount = g->RecoverGasolineGem;
        Text(yesButtonMessage, Key(u"Label_Menu_Shop_Add_Message_Recover"));
        Text(shopMessage, Key(u"Label_Menu_Shop_Recovery_Gasoline"));
        Text(message, prefix + String::Format(Key(u"Label_Menu_Shop_Recovery_Gasoline_Message"), useGemCount));
        Text(addMessage, String::Empty());
        Text(addMessageValue, String::Empty());
        Text(addMessageAddValue, my != nullptr ? my->MaxGasoline : 0);
        Text(ShortageJem, Key(u"Label_Menu_Shop_Jem_Shortage"));
        Show(SpriteBar2, false);
    } else if (ExtensionOf(ShopType, e)) {
        // With a price of 5, 10 places per extension and a limit of 50, the offer names 5, the
        // box's name and 10, while the capacity line shows 50, the limit before buying.
        useGemCount = e.price;
        Text(addMessageValue, e.limit);
        Text(addMessageAddValue, String::Empty());
        Text(shopMessage, Key(e.heading));
        const String boxName = Key(e.boxName);
        Text(addMessage, String::Format(Key(u"Label_Menu_Shop_Capacity"), boxName));
        Text(message, prefix + String::Format(Key(u"Label_Menu_Shop_Add_Message"), useGemCount, boxName, e.slots));
        Text(ShortageJem, Key(u"Label_Menu_Shop_Extend_Gem_Shortage"));
    } else if (ShopType == Shop::RecoverSupport && g != nullptr) {
        useGemCount = g->RecoverSupporterGem;
        Text(yesButtonMessage, Key(u"Menu_Support_Recovery_ConfirmYes"));
        Text(shopMessage, Key(u"Label_Menu_Shop_Recovery_Support"));
        // The stored supporter name is itself a localization key, so it is looked up before it
        // goes into the message.
        const String name = Localization::Get(String::FromUTF8(g->SelectedSupporterName.value_or("")));
        Text(message, prefix + String::Format(Key(u"Label_Menu_Shop_Recovery_Support_Message"), name,
                                              int64_t(g->SelectedSupporterSortieDiffSpan.Minutes()), useGemCount));
        Text(addMessage, String::Empty());
        Text(addMessageValue, String::Empty());
        Text(addMessageAddValue, String::Empty());
        Show(arrow2, false);
        Show(SpriteBar2, false);
    }
    // Any other purpose has no price here: the question keeps the texts it has and the spending is offered.
    const bool shortage = Crystal() < useGemCount;
    // Holding exactly the price is enough: 50 gems for a price of 50 is no shortage, 49 is one and
    // turns the Yes button into the way to the gem shop. A price left at 0 never gives a shortage.
    if (shortage)
        Text(yesButtonMessage, Key(u"Label_Menu_Shop_Buy_Jem"));
    Show(ShortageJem, shortage);
    // The value after the spending belongs to the result, so it stays hidden whatever the branches
    // above wrote; onUseCrystal shows it again.
    Show(addMessageAddValue, false);
}

void ShopMessageBox::onClick_Yes() {
    Logger::info("Click => ShopMessageBox_Yes");
    // The gems are counted anew at the click, so the balance of this moment decides, not the one
    // the button text was chosen by. The handler hears Yes on this path too, though no request
    // goes out: Yes tells the player's choice, not that gems were spent. The answer is given
    // before the menu moves on to the gem shop.
    if (Crystal() < useGemCount) {
        closeBox(Selected::Yes);
        if (const Obj<MenuController> controller = MenuController::Instance(); controller != nullptr)
            controller->select(String(u"Menu_Shop_Jem"), true);
        return;
    }
    // With the question hidden and the result not yet shown, Update returns before it reads a key,
    // so Return cannot send a second request while this one runs.
    Show(yesNo, false);
    useCrystal();
}

void ShopMessageBox::Update() {
    // The panels are asked rather than BoxKind, because BoxKind is still YesNo while the request
    // runs and could not tell that nothing is there to press.
    const bool asking = yesNo != nullptr && yesNo->activeSelf();
    const bool told = confirm != nullptr && confirm->activeSelf();
    if (!asking && !told)
        return;
    const BoxKeys::Press press = m_keys.take();
    if (press == BoxKeys::Press::None)
        return;
    // Return presses the shown decide button (OK in the result, Yes in the question); Escape is the back key, which
    // answers by the default choice in either state.
    if (press == BoxKeys::Press::Decide)
        told ? onClick_Ok() : onClick_Yes();
    else
        onClick_Default();
}

void ShopMessageBox::onClick_No() {
    Logger::info("Click => ShopMessageBox_No");
    closeBox(Selected::No);
}

void ShopMessageBox::onClick_Ok() {
    Logger::info("Click => ShopMessageBox_Ok");
    closeBox(Selected::Ok);
}

void ShopMessageBox::onClick_Back() {
    // Unlike onClick_Default this ignores defaultSelect: the static close answers by the state, Ok
    // on the result and No on the question.
    close();
}

void ShopMessageBox::onClick_Default() {
    // openBox resets defaultSelect to No, so another default has to be set after opening. A
    // default of Yes goes through onClick_Yes to get the shortage test and the request; the other
    // two just close.
    switch (defaultSelect) {
    case Selected::Yes:
        onClick_Yes();
        break;
    case Selected::No:
        closeBox(Selected::No);
        break;
    case Selected::Ok:
        closeBox(Selected::Ok);
        break;
    }
}

void ShopMessageBox::close(Selected selected) {
    closeBox(selected);
}

void ShopMessageBox::closeBox(Selected selected) {
    // The names are indexed by the value of Selected and must keep its order; a value outside the
    // three prints "?".
    static constexpr const char* kNames[] = {"Yes", "No", "Ok"};
    const auto index = static_cast<uint32_t>(selected);
    PrintfConsole("ShopMessageBox: answered %s\n", index < 3 ? kNames[index] : "?");
    // Hiding comes before the handler runs; the other way round, a box that the handler opens
    // again would be hidden at once.
    activate(false);
    if (Handler) {
        // A handler that opens the box again keeps the handler it gave.
        ClickEventHandler handler = std::move(Handler);
        // Cleared before the call, so that closing again does not answer the same caller twice.
        Handler = nullptr;
        handler(selected);
    }
    if (const Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->showStep(true);
}

void ShopMessageBox::useCrystal() {
    if (ShopType == Shop::RecoverSupport) {
        // The supporter's screen sends its own recovery on the Yes.
        closeBox(Selected::Yes);
        return;
    }
    // The gasoline has to be kept before the request, since the reply updates the player's record
    // and the old value would be gone. The result then shows both, for example 20 before and the
    // maximum of 100 after.
    if (ShopType == Shop::RecoverStamina)
        if (gv* g = gv::Instance(); g != nullptr && g->My != nullptr)
            g->BeforeRecoverGasoline = g->My->Gasoline;
    auto listener = std::make_shared<GemUse>();
    listener->box = Obj<ShopMessageBox>(this);
    // Only the purpose is passed on, not the price: useGemCount serves the texts and the shortage
    // test here.
    Tovrin1::Network::RequestHelper::useCrystal(listener, int32_t(ShopType), nullptr);
}

// The response itself is not read: the new values come from the session's player record, which is
// already updated. A purpose that matches neither branch keeps the question's texts in the result.
void ShopMessageBox::onUseCrystal(Tovrin1::Network::UseCrystalResponse*) {
    // Needed after a retry, as the failure before it has hidden the box.
    activate(true);
    Show(yesNo, false);
    Show(confirm, true);
    // From here on the static close answers Ok instead of No.
    BoxKind = Kind::Ok;
    for (const auto& shown : {arrow1, arrow2, SpriteBar2, addMessage, addMessageValue, addMessageAddValue})
        Show(shown, true);
    const gv* g = gv::Instance();
    const User* my = My();
    Extension e;
    if (ShopType == Shop::RecoverStamina && g != nullptr) {
        useGemCount = g->RecoverGasolineGem;
        Text(addMessage, String::Format(Key(u"Label_CommonMenu_Gasoline")));
        Text(message, String::Format(Key(u"Label_Menu_Shop_Recovery_Gasoline_Result"), useGemCount));
        Text(addMessageValue, g->BeforeRecoverGasoline);
        Text(addMessageAddValue, my != nullptr ? my->MaxGasoline : 0);
        // Only the count after is written; the one before still stands in possessionJemValue from
        // the question. Opened with 30 gems at a price of 5, the box now shows 30 and 25.
        Text(possessionJemAddValue, Crystal());
    } else if (ExtensionOf(ShopType, e)) {
        useGemCount = e.price;
        const String boxName = Key(e.boxName);
        Text(addMessage, String::Format(Key(u"Label_Menu_Shop_Add_Capacity"), boxName));
        Text(message, String::Format(Key(u"Label_Menu_Shop_Add_Extension_Message"), useGemCount, boxName));
        // The reply has raised the limit already: the one before is one extension less.
        Text(addMessageValue, e.limit - e.slots);
        // With 10 places per extension and a limit now at 60, the line reads 50 before and 60
        // after, and 50 is the limit the question showed.
        Text(addMessageAddValue, e.limit);
        Text(possessionJemAddValue, Crystal());
    }
    Said("tells", LabelOf(shopMessage), LabelOf(message));
}

// Null is a regular result: it sends the caller to the common error dialog, so a new code with a
// text of its own needs a case here.
const char16_t* ShopMessageBox::FailureKey(int errorCode) {
    switch (errorCode) {
    case 40:
        return u"Error_Kor_Not_Enough";
    case 41:
        return u"Error_Shop_Not_Exist";
    case 228:
        return u"Error_Gasoline_Already_Full";
    case 233:
        return u"Error_Limit_Extent_Weapon_Count";
    case 234:
        return u"Error_Limit_Extent_Bike_Count";
    case 235:
        return u"Error_Limit_Extent_Orbium_Count";
    default:
        return nullptr;
    }
}

void ShopMessageBox::onUseCrystalFailed(int errorCode) {
    // The failure ends the spending without an answer to the caller.
    activate(false);
    // The box's own errors end in a plain OK message with no handler, so no retry is offered for
    // them.
    if (const char16_t* key = FailureKey(errorCode)) {
        if (const Obj<MessageBox> box = MessageBox::Instance(); box != nullptr)
            box->open(Key(u"Error_Message"), Key(key), MessageBox::Kind::Ok, nullptr, Selected::Ok,
                      String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
        return;
    }
    // The dialog answers later, so the lambda holds a handle and tests it before a retry, in case
    // the box is gone by then.
    const Obj<ShopMessageBox> self(this);
    MenuHelper::processCommonError(errorCode, [self](CommonErrorHelper::Type type) {
        // A retry sends the request directly, without the question or another shortage test, using
        // the ShopType still stored. Handler is untouched by the failure, so after a retry that
        // succeeds, closing the result answers the original caller.
        if (type == CommonErrorHelper::Type::Retry && self != nullptr)
            self->useCrystal();
        else if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}
