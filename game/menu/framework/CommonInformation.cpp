/*
 * Fills in the header of the menu screens and decides what its back button does. The menu
 * controller passes in title, area icon and help text once a screen has entered, while the screen
 * sets or clears the back handler. That handler is the state kept here; setting it shows the
 * button, the title and the title plate, and clearing it hides all three. A press of the button
 * and the controller's back key both end in onClickBack.
 */
#include "game/menu/framework/CommonInformation.h"

#include "game/menu/framework/MenuController.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(CommonInformation, "", "Tovrin1.dll") {
    klass.Fields<&CommonInformation::title, &CommonInformation::titleBackGroundSprite, &CommonInformation::titleSprite,
                 &CommonInformation::helpMessage, &CommonInformation::commonBack, &CommonInformation::titleHomeSprite,
                 &CommonInformation::titleRouletteSprite, &CommonInformation::titleCustomSprite,
                 &CommonInformation::titleAddressSprite, &CommonInformation::titleMissionSprite,
                 &CommonInformation::titleShopSprite, &CommonInformation::titleFriendSprite,
                 &CommonInformation::titleOthersSprite>();
    klass.Method<&CommonInformation::onClickBack>();
}

using System::String;

void CommonInformation::changeCommonTitle(const String& titleName) {
    if (title != nullptr)
        title->set_text(titleName);
}

void CommonInformation::changeCommonHelpMessage(const String& help) {
    if (helpMessage != nullptr)
        helpMessage->set_text(help);
}

// The area is found by substring, so a sub-screen gets the icon of its area:
// "Menu_Friend_FriendList" contains "Menu_Friend" and yields titleFriendSprite.
String CommonInformation::titleSpriteFor(const String& menuName) const {
    if (menuName.IsNull())
        return nullptr;
    // Event screens of the home area belong to the missions, so the event test comes first.
    if (menuName.Contains("Menu_Home"))
        return menuName.Contains("Event") ? titleMissionSprite : titleHomeSprite;
    const std::pair<const char*, const String*> areas[] = {
        {"Menu_Roulette", &titleRouletteSprite}, {"Menu_Custom", &titleCustomSprite},
        {"Menu_Address", &titleAddressSprite},   {"Menu_Mission", &titleMissionSprite},
        {"Menu_Shop", &titleShopSprite},         {"Menu_Friend", &titleFriendSprite},
        {"Menu_Others", &titleOthersSprite},
    };
    for (const auto& [area, sprite] : areas)
        if (menuName.Contains(area))
            return *sprite;
    return nullptr;
}

void CommonInformation::changeTitleSprite(const String& menuName) {
    const String sprite = titleSpriteFor(menuName);
    if (!sprite.IsNull() && titleSprite != nullptr)
        titleSprite->set_spriteName(sprite);
}

// Installing an action also brings back a button that an earlier screen had hidden. An empty
// handler is accepted too: the button then leads home.
void CommonInformation::setClickBackHandler(ClickBackHandler handler) {
    m_Handler = std::move(handler);
    setCommonBackActive();
}

void CommonInformation::setBackObjectsActive(bool active) {
    if (commonBack != nullptr)
        commonBack->SetActive(active);
    if (title != nullptr)
        title->gameObject()->SetActive(active);
    if (titleBackGroundSprite != nullptr)
        titleBackGroundSprite->gameObject()->SetActive(active);
}

void CommonInformation::setCommonBackActive() {
    setBackObjectsActive(true);
}

// The handler is dropped along with the button because the controller's back key calls onClickBack
// even while the button is hidden, and would otherwise run the previous screen's action.
void CommonInformation::setCommonBackNonActive() {
    m_Handler = nullptr;
    setBackObjectsActive(false);
}

void CommonInformation::onClickBack() {
    if (m_Handler) {
        m_Handler.Invoke();
        return;
    }
    // Home, the road's start: a jump, so reaching it again does not stack the road on top of itself.
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->selectJump(MenuController::Menu_Home);
}
