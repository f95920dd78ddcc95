/*
 * Runs the shop's top screen: it shows the player's possession counts and leads on to the gem
 * screens or the shop's message box. Entering goes through initialize, at once or after a
 * coroutine has waited out the tutorial's explanation step. The two gem buttons select another
 * menu by name, while the recovery and extension buttons share openShopBox, which refreshes the
 * counts when its box reports Ok. Counts and limits are read from the session's player data, so
 * the screen keeps no copy of its own.
 */
#include "game/screens/shop/UI_Shop.h"

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Shop, "", "Tovrin1.dll") {
    // The fields and click methods are registered with the script class here; the helpers below
    // the buttons are plain C++ calls and need no entry.
    klass.Fields<&UI_Shop::wepaonPossession, &UI_Shop::orbiumPossession, &UI_Shop::bikePossession,
                 &UI_Shop::friendCount, &UI_Shop::itemExchangeButton>();
    klass.Method<&UI_Shop::onClick_BuyJem>();
    klass.Method<&UI_Shop::onClick_RecoveryGasoline>();
    klass.Method<&UI_Shop::onClick_GemExchange>();
    klass.Method<&UI_Shop::onClick_ExtendWeapon>();
    klass.Method<&UI_Shop::onClick_ExtendOrbium>();
    klass.Method<&UI_Shop::onClick_ExtendBike>();
    klass.Method<&UI_Shop::onClick_ExtendFriend>();
}

namespace {
// Without a tutorial object this is false, so the screen comes in at once.
bool ExplanationShowing() {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    return tutorial != nullptr && tutorial->isExplanationStep();
}
void Select(const char16_t* menu) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(menu), true);
}
String Decimal(int64_t v) {
    return String::FromUTF8(std::to_string(v));
}
} // namespace

// The base class gets the completion handler first; the fade-in waits for initialize, which may
// run some frames later.
void UI_Shop::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (ExplanationShowing())
        StartCoroutine(waitExplanationStepFinish(Obj<UI_Shop>(this)));
    else
        initialize();
}

IEnumerator UI_Shop::waitExplanationStepFinish(Obj<UI_Shop> self) {
    // The tutorial is looked up again on each pass, so the wait also ends if the tutorial object
    // goes away.
    while (ExplanationShowing())
        co_yield nullptr;
    self->initialize();
}

void UI_Shop::initialize() {
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setCommonBackNonActive();
    const gv* g = gv::Instance();
    // Without session data the exchange button is hidden.
    if (itemExchangeButton != nullptr)
        itemExchangeButton->SetActive(g != nullptr && g->IsUsableItemExcahnge);
    setBoxCount();
    useGemCount = 0;
    // The fade starts last, once the button and the counts are in their final state.
    startFadeIn();
}

void UI_Shop::setBoxCount() {
    const gv* g = gv::Instance();
    // Without player data the labels keep the texts they have.
    if (g == nullptr || g->My == nullptr)
        return;
    const auto& my = *g->My;
    // The orbium label takes the bike box's key and the bike label the orbium box's: the texts are written so.
    if (wepaonPossession != nullptr)
        wepaonPossession->set_text(String::Format(Localization::Get(u"Label_Menu_Custom_WeaponBox"),
                                                  Decimal(my.WeaponCount), Decimal(my.LimitedWeaponCount)));
    if (orbiumPossession != nullptr)
        orbiumPossession->set_text(String::Format(Localization::Get(u"Label_Menu_Custom_BikeBoxNum"),
                                                  Decimal(my.OrbiumCount), Decimal(my.LimitedOrbiumCount)));
    if (bikePossession != nullptr)
        bikePossession->set_text(String::Format(Localization::Get(u"Label_Menu_Custom_ChangeOrbium_OrbiumBox_Value"),
                                                Decimal(my.BikeCount), Decimal(my.LimitedBikeCount)));
    if (friendCount != nullptr)
        friendCount->set_text(String::Format(Localization::Get(u"Label_Menu_Friend_Possession_Count_Value"),
                                             my.FriendCount, my.LimitedFriendCount));
}

void UI_Shop::openShopBox(ShopMessageBox::Shop purpose) {
    // The box answers later, so the callback holds a handle and tests it before touching the
    // screen.
    Obj<UI_Shop> self(this);
    ShopMessageBox::open(
        purpose,
        [self](ShopMessageBox::Selected selected) {
            // Other answers leave the labels as they are.
            if (self != nullptr && selected == ShopMessageBox::Selected::Ok)
                self->setBoxCount();
        },
        String::Empty());
}

void UI_Shop::onClick_BuyJem() { Select(u"Menu_Shop_Jem"); }
void UI_Shop::onClick_GemExchange() { Select(u"Menu_Shop_GemExchange"); }
void UI_Shop::onClick_RecoveryGasoline() { openShopBox(ShopMessageBox::Shop::RecoverStamina); }
void UI_Shop::onClick_ExtendWeapon() { openShopBox(ShopMessageBox::Shop::ExtendWeapon); }
void UI_Shop::onClick_ExtendOrbium() { openShopBox(ShopMessageBox::Shop::ExtendOrbium); }
void UI_Shop::onClick_ExtendBike() { openShopBox(ShopMessageBox::Shop::ExtendBike); }
void UI_Shop::onClick_ExtendFriend() { openShopBox(ShopMessageBox::Shop::ExtendFriend); }
