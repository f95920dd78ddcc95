#pragma once

// The header above every menu screen: title text, the area icon, the help line and the back button with its title
// plate. The menu controller refreshes title, icon and help after each screen has entered; a screen installs its
// back action with setClickBackHandler or hides the button with setCommonBackNonActive. The handler survives screen
// switches. One instance (UniqueComponent) on the menu scene. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/String.h"

class UILabel;
class UISprite;

class CommonInformation : public UniqueComponent<CommonInformation> {
    TAVRO_SCRIPT_CLASS(CommonInformation, MyScriptBehaviour)
public:
    using ClickBackHandler = System::Delegate<void()>;

    Obj<UILabel> title;
    Obj<UISprite> titleBackGroundSprite;
    Obj<UISprite> titleSprite;
    Obj<UILabel> helpMessage;
    Obj<TavroEngine::GameObject> commonBack;
    System::String titleHomeSprite = "hd_home";
    System::String titleRouletteSprite = "hd_roulette";
    System::String titleCustomSprite = "hd_custom";
    System::String titleAddressSprite = "hd_talk";
    System::String titleMissionSprite = "hd_mission";
    System::String titleShopSprite = "hd_shop";
    System::String titleFriendSprite = "hd_friend";
    System::String titleOthersSprite = "hd_etc";

    void changeCommonTitle(const System::String& titleName);
    void changeCommonHelpMessage(const System::String& help);
    // The area icon of `menuName`; a name of no known area leaves the icon as it is.
    void changeTitleSprite(const System::String& menuName);
    void setClickBackHandler(ClickBackHandler handler);
    void setCommonBackActive();
    void setCommonBackNonActive();
    // The installed back action, or "Menu_Home" pushed on the back stack when there is none.
    void onClickBack();

    // The icon field's value for `menuName`, or null when the name has no known area.
    System::String titleSpriteFor(const System::String& menuName) const;
    const ClickBackHandler& Handler() const { return m_Handler; }

private:
    void Awake() { UniqueAwake(); }
    void setBackObjectsActive(bool active);

    ClickBackHandler m_Handler;
};
