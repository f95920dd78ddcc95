#pragma once

// The global menu bar at the bottom of the menu scene: eight buttons that jump to the top screen of an area with a
// push onto the back stack, after dropping the hand-over state of the task in progress. After every screen switch
// the menu controller marks the button of the new screen's area and disables the buttons listed in `contents`.
// One instance (UniqueComponent) on the menu scene. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

class UIButton;

class GlobalMenuController : public UniqueComponent<GlobalMenuController> {
    TAVRO_SCRIPT_CLASS(GlobalMenuController, MyScriptBehaviour)
public:
    // The area buttons, in the bar's order.
    enum class Area : int32_t { None = -1, Home, Roulette, Custom, Mission, Address, Shop, Friend, Others };

    static constexpr const char* Default_Sprite_Home = "btn_global_home";
    static constexpr const char* Default_Sprite_Roulette = "btn_global_roulette";
    static constexpr const char* Default_Sprite_Custom = "btn_global_custom";
    static constexpr const char* Default_Sprite_Mission = "btn_global_mission";
    static constexpr const char* Default_Sprite_Talk = "btn_global_talk";
    static constexpr const char* Default_Sprite_Shop = "btn_global_shop";
    static constexpr const char* Default_Sprite_Friend = "";
    static constexpr const char* Default_Sprite_Etc = "btn_global_etc";
    static constexpr const char* Current_Sprite_Home = "btn_global_home_current";
    static constexpr const char* Current_Sprite_Roulette = "btn_global_roulette_current";
    static constexpr const char* Current_Sprite_Custom = "btn_global_custom_current";
    static constexpr const char* Current_Sprite_Mission = "btn_global_mission_current";
    static constexpr const char* Current_Sprite_Talk = "btn_global_talk_current";
    static constexpr const char* Current_Sprite_Shop = "btn_global_shop_current";
    static constexpr const char* Current_Sprite_Friend = "";
    static constexpr const char* Current_Sprite_Etc = "btn_global_etc_current";
    static constexpr const char* CommingSoon_Sprite_Talk = "btn_global_talk_comingsoon";

    Ref<System::Collections::Generic::List<Obj<TavroEngine::GameObject>>> contents;
    float disableTime = 0; // kept for the scene; the bar does not read it
    Obj<UIButton> homeButton;
    Obj<UIButton> rouletteButton;
    Obj<UIButton> customButtom;
    Obj<UIButton> missionButton;
    Obj<UIButton> talkButton;
    Obj<UIButton> shopButton;
    Obj<UIButton> friendButton;
    Obj<UIButton> etcButton;

    // The area button a menu name marks (None for the friend area and names of no area).
    static Area currentButtonFor(const System::String& menuName);

    void enable(bool active);
    void changeCurrentButton(const System::String& menuName);
    void resetStatus();
    Obj<TavroEngine::GameObject> getMissionButton();

    void onClick_GlobalMenu_Home();
    void onClick_GlobalMenu_Roulette();
    void onClick_GlobalMenu_Custom();
    void onClick_GlobalMenu_Mission();
    void onClick_GlobalMenu_Address();
    void onClick_GlobalMenu_Shop();
    void onClick_GlobalMenu_Friend();
    void onClick_GlobalMenu_Others();

private:
    void Awake() { UniqueAwake(); }
    void Start();
    void open(const char* logLine, const char* menuName, bool countsTutorialStep);
};
