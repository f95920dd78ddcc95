#pragma once

// The owner of the menu screens. Screens are opened by menu name ("Menu_" + area, optionally "_" + screen) through
// select and left through back; the name is at once the screen's key, its object's name, its prefab path after
// "Prefabs/UI/" and the stem of its "_Title" / "_HelpMessage" texts. The controller creates a screen on first use
// (or takes it from the scene's "MenuContents" children), cross-fades from the old screen under the nearly
// transparent input cover, keeps the back stack, refreshes the header, the menu bar, the status bar and the
// tutorial shell once a screen has entered, picks the menu music, runs the start-of-screen pop-up chain and handles
// the back key. One instance (UniqueComponent) on the menu scene. Main thread only.
//
// A name that is neither a scene screen nor a loadable prefab is dropped: the current screen, the stack and the cover
// stay as they were and the player is shown the common box "Message_Common_NotAvailableYet" (on the first screen
// "Menu_Home" is opened instead). A name of the menus' scheme ("Menu_...") is a screen still to come and logged as
// information; any other name is logged as an error. The pop-up chain shows each
// pop-up at most once per round, so a pop-up that leaves its trigger set cannot loop.
//
// The controller lives on a root object of the menu scene, which the unique base would keep across loads: it goes
// with the next level load instead (a controller left behind after a return to the title answered the next menu
// scene's back key a second time, so one back on the presets went on from the hub to home).

#include "engine/script/api/GameObject.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace TavroEngine {
class Camera;
}
class MenuContents;

class MenuController : public UniqueComponent<MenuController> {
    TAVRO_SCRIPT_CLASS(MenuController, MyScriptBehaviour)
public:
    // The menu names, in the game's order; five home-area names carry "Home" in their value.
    static constexpr const char* Menu_Home = "Menu_Home";
    static constexpr const char* Menu_Home_BossEventDetail = "Menu_Home_BossEventDetail";
    static constexpr const char* Menu_Home_RankingEventDetail = "Menu_Home_RankingEventDetail";
    static constexpr const char* Menu_Home_RankingEventFinalDetail = "Menu_Home_RankingEventFinalDetail";
    static constexpr const char* Menu_Home_CollaborationTicket = "Menu_Home_CollaborationTicket";
    static constexpr const char* Menu_Roulette = "Menu_Roulette";
    static constexpr const char* Menu_Address = "Menu_Address";
    static constexpr const char* Menu_Custom = "Menu_Custom";
    static constexpr const char* Menu_Friend = "Menu_Friend";
    static constexpr const char* Menu_Mission = "Menu_Mission";
    static constexpr const char* Menu_Others = "Menu_Others";
    static constexpr const char* Menu_Shop = "Menu_Shop";
    static constexpr const char* Menu_Others_Help = "Menu_Others_Help";
    static constexpr const char* Menu_Others_Credit = "Menu_Others_Credit";
    static constexpr const char* Menu_Others_UserSetting = "Menu_Others_UserSetting";
    static constexpr const char* Menu_Others_SelectUserIcon = "Menu_Others_SelectUserIcon";
    static constexpr const char* Menu_Others_Language = "Menu_Others_Language";
    static constexpr const char* Menu_Others_SerialCode = "Menu_Others_SerialCode";
    static constexpr const char* Menu_Others_InviteCode = "Menu_Others_InviteCode";
    static constexpr const char* Menu_Others_InviteCodeInviteFriend = "Menu_Others_InviteCodeInviteFriend";
    static constexpr const char* Menu_Others_InviteCodeRegisterCode = "Menu_Others_InviteCodeRegisterCode";
    static constexpr const char* Menu_Others_InviteCodeReward = "Menu_Others_InviteCodeReward";
    static constexpr const char* Menu_Others_Profile = "Menu_Others_Profile";
    static constexpr const char* Menu_Others_ChangeComment = "Menu_Others_ChangeComment";
    static constexpr const char* Menu_Others_ChangeName = "Menu_Others_ChangeName";
    static constexpr const char* Menu_Others_GameSetting = "Menu_Others_GameSetting";
    static constexpr const char* Menu_Others_AchievementList = "Menu_Others_AchievementList";
    static constexpr const char* Menu_Others_UsePolicy = "Menu_Others_UsePolicy";
    static constexpr const char* Menu_Others_License = "Menu_Others_License";
    static constexpr const char* Menu_Others_DataBackup = "Menu_Others_DataBackup";
    static constexpr const char* Menu_Others_FriendCode = "Menu_Others_FriendCode";
    static constexpr const char* Menu_GiftBox = "Menu_Home_GiftBox";
    static constexpr const char* Menu_InformationList = "Menu_Home_InformationList";
    static constexpr const char* Menu_EventDetail = "Menu_Home_EventDetail";
    static constexpr const char* Menu_EventDetailReward = "Menu_Home_EventDetailReward";
    static constexpr const char* Menu_EventDetailRanking = "Menu_Home_EventDetailRanking";
    static constexpr const char* Menu_MissionSelect = "Menu_MissionSelect";
    static constexpr const char* Menu_Mission_EnemyInfo = "Menu_Mission_EnemyInfo";
    static constexpr const char* Menu_Mission_ClearInfo = "Menu_Mission_ClearInfo";
    static constexpr const char* Menu_Mission_SupportSelect = "Menu_Mission_SupportSelect";
    static constexpr const char* Menu_Mission_EventMissionList = "Menu_Mission_EventMissionList";
    static constexpr const char* Menu_Mission_EventMissionSelect = "Menu_Mission_EventMissionSelect";
    static constexpr const char* Menu_Mission_EventMissionReward = "Menu_Mission_EventMissionReward";
    static constexpr const char* Menu_Mission_RankingEventReward = "Menu_Mission_RankingEventReward";
    static constexpr const char* Menu_Mission_RankingEventRankingList = "Menu_Mission_RankingEventRankingList";
    static constexpr const char* Menu_Mission_RaidHistory = "Menu_Mission_RaidHistory";
    static constexpr const char* Menu_Friend_AcceptList = "Menu_Friend_AcceptList";
    static constexpr const char* Menu_Friend_BulletinBoard = "Menu_Friend_BulletinBoard";
    static constexpr const char* Menu_Friend_FriendList = "Menu_Friend_FriendList";
    static constexpr const char* Menu_Friend_FriendSearch = "Menu_Friend_FriendSearch";
    static constexpr const char* Menu_Friend_IDSearch = "Menu_Friend_IDSearch";
    static constexpr const char* Menu_Friend_InviteCode = "Menu_Friend_InviteCode";
    static constexpr const char* Menu_Friend_RequestList = "Menu_Friend_RequestList";
    static constexpr const char* Menu_Custom_TopWeapon = "Menu_Custom_TopWeapon";
    static constexpr const char* Menu_Custom_TopOrbium = "Menu_Custom_TopOrbium";
    static constexpr const char* Menu_Custom_TopBike = "Menu_Custom_TopBike";
    static constexpr const char* Menu_Custom_TopCostume = "Menu_Custom_TopCostume";
    static constexpr const char* Menu_Custom_TopMaterial = "Menu_Custom_TopMaterial";
    static constexpr const char* Menu_Custom_Weapon_Selected = "Menu_Custom_Weapon_Selected";
    static constexpr const char* Menu_Custom_Weapon_Create = "Menu_Custom_Weapon_Create";
    static constexpr const char* Menu_Custom_Weapon_CreateList = "Menu_Custom_Weapon_CreateList";
    static constexpr const char* Menu_Custom_Weapon_ResultCreate = "Menu_Custom_Weapon_ResultCreate";
    static constexpr const char* Menu_Custom_Weapon_Strengthen = "Menu_Custom_Weapon_Strengthen";
    static constexpr const char* Menu_Custom_Weapon_ResultStrengthen = "Menu_Custom_Weapon_ResultStrengthen";
    static constexpr const char* Menu_Custom_Weapon_Decomposition = "Menu_Custom_Weapon_Decomposition";
    static constexpr const char* Menu_Custom_Weapon_ResultDecomposition = "Menu_Custom_Weapon_ResultDecomposition";
    static constexpr const char* Menu_Custom_Weapon_OverLimit = "Menu_Custom_Weapon_OverLimit";
    static constexpr const char* Menu_Custom_Weapon_OverLimitWeaponMaterial =
        "Menu_Custom_Weapon_OverLimitWeaponMaterial";
    static constexpr const char* Menu_Custom_Weapon_ResultOverLimit = "Menu_Custom_Weapon_ResultOverLimit";
    static constexpr const char* Menu_Custom_Weapon_ChangeOrbium = "Menu_Custom_Weapon_ChangeOrbium";
    static constexpr const char* Menu_Custom_Weapon_View = "Menu_Custom_Weapon_View";
    static constexpr const char* Menu_Custom_Weapon_VeylCompose = "Menu_Custom_Weapon_VeylCompose";
    static constexpr const char* Menu_Custom_Weapon_VeylComposeSupportItem =
        "Menu_Custom_Weapon_VeylComposeSupportItem";
    static constexpr const char* Menu_Custom_Weapon_VeylComposeResult = "Menu_Custom_Weapon_VeylComposeResult";
    static constexpr const char* Menu_Custom_ChangeEquip = "Menu_Custom_ChangeEquip";
    static constexpr const char* Menu_Custom_ChangeEquip_Weapon = "Menu_Custom_ChangeEquip_Weapon";
    static constexpr const char* Menu_Custom_ChangeEquip_Bike = "Menu_Custom_ChangeEquip_Bike";
    static constexpr const char* Menu_Custom_Orbium_Selected = "Menu_Custom_Orbium_Selected";
    static constexpr const char* Menu_Custom_Orbium_Evolve = "Menu_Custom_Orbium_Evolve";
    static constexpr const char* Menu_Custom_Orbium_EvolveMaterial = "Menu_Custom_Orbium_EvolveMaterial";
    static constexpr const char* Menu_Custom_Orbium_ResultEvolve = "Menu_Custom_Orbium_ResultEvolve";
    static constexpr const char* Menu_Custom_Orbium_Strengthen = "Menu_Custom_Orbium_Strengthen";
    static constexpr const char* Menu_Custom_Orbium_StrengthenMaterial = "Menu_Custom_Orbium_StrengthenMaterial";
    static constexpr const char* Menu_Custom_Orbium_ResultStrengthen = "Menu_Custom_Orbium_ResultStrengthen";
    static constexpr const char* Menu_Custom_Orbium_SellList = "Menu_Custom_Orbium_SellList";
    static constexpr const char* Menu_Custom_Orbium_SellCheck = "Menu_Custom_Orbium_SellCheck";
    static constexpr const char* Menu_Custom_Material_Selected = "Menu_Custom_Material_Selected";
    static constexpr const char* Menu_Custom_Material_WayOfTaken = "Menu_Custom_Material_WayOfTaken";
    static constexpr const char* Menu_Custom_Material_Sell = "Menu_Custom_Material_Sell";
    static constexpr const char* Menu_Custom_Material_SellList = "Menu_Custom_Material_SellList";
    static constexpr const char* Menu_Custom_Bike_Selected = "Menu_Custom_Bike_Selected";
    static constexpr const char* Menu_Custom_Bike_Create = "Menu_Custom_Bike_Create";
    static constexpr const char* Menu_Custom_Bike_CreateList = "Menu_Custom_Bike_CreateList";
    static constexpr const char* Menu_Custom_Bike_ResultCreate = "Menu_Custom_Bike_ResultCreate";
    static constexpr const char* Menu_Custom_Bike_Strengthen = "Menu_Custom_Bike_Strengthen";
    static constexpr const char* Menu_Custom_Bike_ResultStrengthen = "Menu_Custom_Bike_ResultStrengthen";
    static constexpr const char* Menu_Custom_Bike_Decomposition = "Menu_Custom_Bike_Decomposition";
    static constexpr const char* Menu_Custom_Bike_ResultDecomposition = "Menu_Custom_Bike_ResultDecomposition";
    static constexpr const char* Menu_Custom_Bike_OverLimit = "Menu_Custom_Bike_OverLimit";
    static constexpr const char* Menu_Custom_Bike_OverLimitBikeMaterial = "Menu_Custom_Bike_OverLimitBikeMaterial";
    static constexpr const char* Menu_Custom_Bike_ResultOverLimit = "Menu_Custom_Bike_ResultOverLimit";
    static constexpr const char* Menu_Custom_Bike_View = "Menu_Custom_Bike_View";
    static constexpr const char* Menu_Custom_Bike_VeylCompose = "Menu_Custom_Bike_VeylCompose";
    static constexpr const char* Menu_Custom_Bike_VeylComposeSupportItem = "Menu_Custom_Bike_VeylComposeSupportItem";
    static constexpr const char* Menu_Custom_Bike_VeylComposeResult = "Menu_Custom_Bike_VeylComposeResult";
    static constexpr const char* Menu_Custom_VeylCompose_SelectOrbium = "Menu_Custom_VeylCompose_SelectOrbium";
    static constexpr const char* Menu_Custom_VeylCompose_SelectVeylStone = "Menu_Custom_VeylCompose_SelectVeylStone";
    static constexpr const char* Menu_Custom_VeylDecompose = "Menu_Custom_VeylDecompose";
    static constexpr const char* Menu_Custom_VeylCompose_Campaign = "Menu_Custom_VeylCompose_Campaign";
    static constexpr const char* Menu_Address_CharacterInfo = "Menu_Address_CharacterInfo";
    static constexpr const char* Menu_Address_SkillList = "Menu_Address_SkillList";
    static constexpr const char* Menu_Shop_Jem = "Menu_Shop_Jem";
    static constexpr const char* Menu_Shop_GemExchange = "Menu_Shop_GemExchange";

    // The pop-ups of the start-of-screen chain, in the order they are checked.
    enum class Popup : int32_t {
        CampaignLoginBonus,
        FixedDayLoginBonus,
        LoginBonus,
        RankingResult,
        SpecialMissionNotification,
        EventAchieveReward,
        ChapterClear,
        RaidClear,
        AddRaidRouletteRewardFinish,
        CustomEquipment,
        Count,
    };

    // The back-key receivers outside the menu framework, asked in this order after the message boxes: the dialogs
    // the menus open over a screen (the pop-ups of the start-of-screen chain, the equipment comparison). Each
    // answers Escape (and the back key "a") with its cancel or close and, when it says so, Return with its default
    // button, so that neither key reaches the screen beneath a shown dialog.
    enum class BackKeyReceiver : int32_t {
        ShopMessageBox,
        LoginBonus,
        CampaignLoginBonus,
        SpecialMissionNotification,
        RankingResult,
        EventAchieveReward,
        CustomEquipment,
        ChapterClear,
        RaidClear,
        StatusComparison,
        Count
    };

    using CompleteCallback = System::Delegate<void()>;
    // A pop-up's open operation: show it and call the callback when it closes.
    using PopupOpen = System::Delegate<void(CompleteCallback)>;
    // Closes the receiver as by its default button when it shows; answers whether it showed.
    using DefaultClose = System::Delegate<bool()>;

    // The pop-up owners (login bonus, ranking result, ...) live in the screen libraries, above this one: each
    // registers its operation when its instance wakes. A pop-up without a registration is skipped and logged.
    static void RegisterPopup(Popup popup, PopupOpen open);
    static void RegisterBackKeyReceiver(BackKeyReceiver receiver, DefaultClose onClickDefault);
    // A dialog's two keys: `cancel` answers Escape as RegisterBackKeyReceiver's does, `decide` Return (its default
    // button); each answers whether the dialog showed. Return is given to the dialogs, in the same order, only when
    // no message box shows (a box above a dialog answers its own keys).
    static void RegisterDialogKeys(BackKeyReceiver receiver, DefaultClose decide, DefaultClose cancel);
    // The usual registration, the owner held weakly: Return runs its `Decide`, Escape its `Cancel`, while its object
    // is active in the scene.
    template <auto Decide, auto Cancel, class T> static void RegisterDialogKeysOf(BackKeyReceiver receiver, T* owner) {
        RegisterDialogKeys(receiver, DefaultClose(owner, [](T& self) { return AnswerDialogKey(self, Decide); }),
                           DefaultClose(owner, [](T& self) { return AnswerDialogKey(self, Cancel); }));
    }
    // The usual registration: the owner's own open(CompleteCallback), held weakly.
    template <class T> static void RegisterPopupOf(Popup popup, T* owner) {
        RegisterPopup(popup, PopupOpen(owner, [](T& self, CompleteCallback cb) { self.open(std::move(cb)); }));
    }
    // A pop-up's close: deactivates its object, then runs and clears its kept completion (so at most once).
    static void ClosePopup(MyScriptBehaviour& popup, CompleteCallback& callback);
    // A dialog that opened over a screen: nothing of the kit stays selected, so the kit's own Return (its submit
    // key) cannot press the button tapped last, beneath the dialog.
    static void DialogOpened();

    float fadeSecond = 0.1f; // length of a full fade in seconds

    // Opens the screen `name`; `isStack` pushes the screen being left onto the back stack.
    void select(const System::String& name, bool isStack);
    // A jump to an area's screen (the global bar's tabs, the header's way home): as select(name, true), but once the
    // switch happens the back stack keeps the road of areas alone (each screen behind it stands for its area's top
    // screen, once: "Menu_Friend_FriendList" for "Menu_Friend"; screens of no area are dropped), cut back to below the
    // area jumped to when that is on it. The road a person walks back is never longer than the areas left, however
    // many sub-screens were walked or tabs pressed. Screens that open each other keep the plain select: some read the
    // stack to know where they came from.
    void selectJump(const System::String& name);
    // Opens the top of the back stack without pushing and pops it once the switch happens (a screen that holds its
    // leave, as the presets do until the server accepts a change, and is left again goes back to the same screen);
    // nothing on an empty stack.
    void back();
    // Drops entries from the top down to and including `menuName`; the bottom entry always stays.
    void popMenuStack(const System::String& menuName);
    // The second half of a switch, run when the old screen has left; `popBack` takes the back stack's top entry off
    // (the switch of a back()).
    void onEnterNextMenu(System::String name, bool isStack, bool popBack = false);
    // Shows the first start-of-screen pop-up that applies; `isRecursion` is false for a new round.
    void checkPopup(bool isRecursion);
    // The completion handed to every pop-up: checkPopup(true).
    void checkPopupRecursion();
    // A screen's open sub-window, which the back key closes first.
    void SetActiveWindow(Obj<TavroEngine::GameObject> window) { m_ActiveWindow = std::move(window); }
    // Sends the engine message `function` to the current screen's object, with `value` when it is not null.
    void sendMessageCurrentMenu(const System::String& function, const Ref<System::Object>& value);
    // The home screen's end-of-tutorial presentation (when the current screen has one), then a new pop-up round.
    void execTutorialEnd();

    // Whether `name` follows the menus' naming scheme: "Menu_" and more.
    static bool IsMenuName(const System::String& name);

    // The screen known under `name`, or null.
    Obj<MenuContents> findMenu(const System::String& name) const;

    const System::String& CurrentMenuName() const { return m_CurrentMenuName; }
    void set_CurrentMenuName(System::String value) { m_CurrentMenuName = std::move(value); }
    const System::String& BeforeMenuName() const { return m_BeforeMenuName; }
    void set_BeforeMenuName(System::String value) { m_BeforeMenuName = std::move(value); }
    const System::String& NextMenuName() const { return m_NextMenuName; }
    void set_NextMenuName(System::String value) { m_NextMenuName = std::move(value); }
    const std::vector<System::String>& MenuStack() const { return m_MenuStack; }
    void set_MenuStack(std::vector<System::String> value) { m_MenuStack = std::move(value); }
    const Obj<TavroEngine::GameObject>& ActiveWindow() const { return m_ActiveWindow; }
    void set_ActiveWindow(Obj<TavroEngine::GameObject> value) { m_ActiveWindow = std::move(value); }
    const Obj<MenuContents>& FadeInTarget() const { return m_FadeInTarget; }
    void set_FadeInTarget(Obj<MenuContents> value) { m_FadeInTarget = std::move(value); }
    const Obj<MenuContents>& FadeOutTarget() const { return m_FadeOutTarget; }
    void set_FadeOutTarget(Obj<MenuContents> value) { m_FadeOutTarget = std::move(value); }
    const Obj<TavroEngine::GameObject>& MenuParent() const { return m_MenuParent; }
    void set_MenuParent(Obj<TavroEngine::GameObject> value) { m_MenuParent = std::move(value); }
    const Obj<TavroEngine::Camera>& MainMenuCamera() const { return m_MainMenuCamera; }
    void set_MainMenuCamera(Obj<TavroEngine::Camera> value) { m_MainMenuCamera = std::move(value); }
    bool IsEnableAndroidBackButton() const { return m_IsEnableAndroidBackButton; }
    void set_IsEnableAndroidBackButton(bool value) { m_IsEnableAndroidBackButton = value; }

protected:
    void initialize() override;

private:
    void Awake();
    void Start();
    void OnLevelWasLoaded(int32_t level);
    void Update();

    void afterEnter(System::String name);
    void updateBackKey();
    // Return to the first shown dialog of the receivers (none while a message box shows); whether one took it.
    static bool updateDecideKey();
    template <class T, class M> static bool AnswerDialogKey(T& self, M method) {
        if (!self.gameObject()->activeInHierarchy())
            return false;
        (self.*method)();
        return true;
    }
    void updateFades();
    bool openPopup(Popup popup);
    void askReturnTitle();
    void tellNotAvailable(const System::String& name);

    std::vector<std::pair<System::String, Obj<MenuContents>>> m_menuNode;
    System::String m_CurrentMenuName, m_BeforeMenuName, m_NextMenuName;
    std::vector<System::String> m_MenuStack;
    System::String m_JumpTarget; // the screen a selectJump switches to, until the switch happens
    void selectMenu(const System::String& name, bool isStack, bool popBack);
    Obj<TavroEngine::GameObject> m_ActiveWindow;
    Obj<MenuContents> m_FadeInTarget, m_FadeOutTarget;
    Obj<TavroEngine::GameObject> m_MenuParent;
    Obj<TavroEngine::Camera> m_MainMenuCamera;
    bool m_IsEnableAndroidBackButton = false;
    // Pop-ups already shown in the current round (one bit per Popup).
    uint32_t m_popupsShown = 0;
    // Set by the load of the controller's own scene; a later load means the menu scene is gone.
    bool m_sceneLoaded = false;
};
