/*
 * Turns presses of the bar's buttons into jumps of the menu controller and keeps the bar's look in
 * step with the screen shown. A press first drops the session's selections, then moves the
 * tutorial on where that button counts for it, and last asks for the jump. When the new screen has
 * entered, the controller calls back with its name: changeCurrentButton resets the sprites and
 * marks one, and enable switches the listed buttons. The selections live in the shared session
 * object, so clearing them here affects the screens and the pop-up check as well.
 */
#include "game/menu/framework/GlobalMenuController.h"

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuNeighbours.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(GlobalMenuController, "", "Tovrin1.dll") {
    klass.Fields<&GlobalMenuController::contents, &GlobalMenuController::disableTime, &GlobalMenuController::homeButton,
                 &GlobalMenuController::rouletteButton, &GlobalMenuController::customButtom,
                 &GlobalMenuController::missionButton, &GlobalMenuController::talkButton,
                 &GlobalMenuController::shopButton, &GlobalMenuController::friendButton,
                 &GlobalMenuController::etcButton>();
    klass.Method<&GlobalMenuController::onClick_GlobalMenu_Home>();
    klass.Method<&GlobalMenuController::onClick_GlobalMenu_Roulette>();
    klass.Method<&GlobalMenuController::onClick_GlobalMenu_Custom>();
    klass.Method<&GlobalMenuController::onClick_GlobalMenu_Mission>();
    klass.Method<&GlobalMenuController::onClick_GlobalMenu_Address>();
    klass.Method<&GlobalMenuController::onClick_GlobalMenu_Shop>();
    klass.Method<&GlobalMenuController::onClick_GlobalMenu_Friend>();
    klass.Method<&GlobalMenuController::onClick_GlobalMenu_Others>();
}

using System::String;
using Area = GlobalMenuController::Area;

// Without a session object the roulette counts as not usable and its button's content is hidden.
void GlobalMenuController::Start() {
    gv* g = gv::Instance();
    const bool show = g != nullptr && g->IsUsableAlwaysRoulette;
    if (rouletteButton == nullptr)
        return;
    // Just the children are switched. The button's own object stays active, so changeCurrentButton
    // can go on setting its sprite.
    Obj<TavroEngine::Transform> button = rouletteButton->transform();
    for (int32_t i = 0; i < button->childCount(); ++i)
        button->GetChild(i)->gameObject()->SetActive(show);
}

void GlobalMenuController::enable(bool active) {
    if (contents == nullptr)
        return;
    for (int32_t i = 0; i < contents->Count(); ++i) {
        Obj<TavroEngine::GameObject> item = (*contents)[i];
        // The list may have empty entries and objects without a UIButton; both are passed over.
        if (item == nullptr)
            continue;
        if (Obj<UIButton> button = item->GetComponent<UIButton>())
            button->set_isEnabled(active);
    }
}

// Names are matched by substring, so sub-screens mark their area's button. A home screen with
// "Event" in its name counts as a mission screen: "Menu_Home_Event" would give Mission, plain
// "Menu_Home" gives Home.
Area GlobalMenuController::currentButtonFor(const String& menuName) {
    if (menuName.IsNull())
        return Area::None;
    if (menuName.Contains("Menu_Home"))
        return menuName.Contains("Event") ? Area::Mission : Area::Home;
    const std::pair<const char*, Area> areas[] = {
        {"Menu_Roulette", Area::Roulette}, {"Menu_Custom", Area::Custom}, {"Menu_Mission", Area::Mission},
        {"Menu_Address", Area::Address},   {"Menu_Shop", Area::Shop},     {"Menu_Friend", Area::None},
        {"Menu_Others", Area::Others},
    };
    for (const auto& [area, button] : areas)
        if (menuName.Contains(area))
            return button;
    return Area::None;
}

void GlobalMenuController::changeCurrentButton(const String& menuName) {
    // The address button keeps its coming-soon look: the bar never replaces that sprite.
    const bool talkComingSoon = talkButton != nullptr && talkButton->normalSprite() == String(CommingSoon_Sprite_Talk);
    struct Entry {
        Obj<UIButton>* button;
        const char* normal;
        const char* current;
    };
    // The rows must stand in the order of Area, because the row number is read as an Area below
    // and the area found is used as the row number. Shop, for example, is 5 and picks the sixth
    // row. A new area needs its row at the same place and a higher loop bound.
    const Entry entries[] = {
        {&homeButton, Default_Sprite_Home, Current_Sprite_Home},
        {&rouletteButton, Default_Sprite_Roulette, Current_Sprite_Roulette},
        {&customButtom, Default_Sprite_Custom, Current_Sprite_Custom},
        {&missionButton, Default_Sprite_Mission, Current_Sprite_Mission},
        {&talkButton, Default_Sprite_Talk, Current_Sprite_Talk},
        {&shopButton, Default_Sprite_Shop, Current_Sprite_Shop},
        {&friendButton, Default_Sprite_Friend, Current_Sprite_Friend},
        {&etcButton, Default_Sprite_Etc, Current_Sprite_Etc},
    };
    // All buttons go back to their normal sprite before one is marked, so the mark of the previous
    // screen never stays beside the new one.
    for (int i = 0; i < 8; ++i) {
        if (*entries[i].button == nullptr || (Area(i) == Area::Address && talkComingSoon))
            continue;
        (*entries[i].button)->set_normalSprite(entries[i].normal);
    }
    const Area area = currentButtonFor(menuName);
    // None is -1 and must not reach the index below. The bar is then left with no button marked.
    if (area == Area::None || (area == Area::Address && talkComingSoon))
        return;
    const Entry& marked = entries[int(area)];
    if (*marked.button != nullptr)
        (*marked.button)->set_normalSprite(marked.current);
}

// Clears the chapter, equipment and raid selections that one screen leaves for the next, so a jump
// to another area does not start with them. Does nothing without a session object.
void GlobalMenuController::resetStatus() {
    gv* g = gv::Instance();
    if (g == nullptr)
        return;
    g->SelectChapterData = nullptr;
    g->SelectDailyMissionChapterData = nullptr;
    g->IsChangeEquip = false;
    g->SelectedRunningRaidData = nullptr;
    g->SelectedRescueRaidData = nullptr;
    g->IsRaidBossKilled = false;
    g->IsAddRaidRouletteRewardFinish = false;
}

Obj<TavroEngine::GameObject> GlobalMenuController::getMissionButton() {
    return missionButton != nullptr ? missionButton->gameObject() : nullptr;
}

// The reset has to come before selectJump: the jump runs the controller's pop-up check within the
// same call, and that check reads the two raid flags cleared here. Without a menu controller the
// state is still reset and no jump follows.
void GlobalMenuController::open(const char* logLine, const char* menuName, bool countsTutorialStep) {
    Logger::info(logLine);
    resetStatus();
    if (countsTutorialStep)
        MenuNeighbours::TutorialNextStep(1);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->selectJump(menuName);
}

void GlobalMenuController::onClick_GlobalMenu_Home() {
    open("Click => HOME", MenuController::Menu_Home, true);
}
void GlobalMenuController::onClick_GlobalMenu_Roulette() {
    open("Click => ROULETTE", MenuController::Menu_Roulette, false);
}
void GlobalMenuController::onClick_GlobalMenu_Custom() {
    open("Click => CUSTOM", MenuController::Menu_Custom, true);
}
// Follows the same order as open, with the finger hint on the mission icon put away between the
// tutorial step and the jump.
void GlobalMenuController::onClick_GlobalMenu_Mission() {
    Logger::info("Click => MISSION");
    resetStatus();
    MenuNeighbours::TutorialNextStep(1);
    MenuNeighbours::HideMissionIconFinger(true);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->selectJump(MenuController::Menu_Mission);
}
void GlobalMenuController::onClick_GlobalMenu_Address() {
    open("Click => ADDRESS", MenuController::Menu_Address, false);
}
void GlobalMenuController::onClick_GlobalMenu_Shop() {
    open("Click => SHOP", MenuController::Menu_Shop, false);
}
void GlobalMenuController::onClick_GlobalMenu_Friend() {
    open("Click => FRIEND", MenuController::Menu_Friend, false);
}
void GlobalMenuController::onClick_GlobalMenu_Others() {
    open("Click => OTHERS", MenuController::Menu_Others, false);
}
