#pragma once

// The title screen, the first screen of every run (scene "QRT_Title"). It plays the title music and waits for one
// tap; then it logs in, has a new player enter a name and create the character, synchronises the user data and the
// missions in parallel (one error dialog per attempt, after both replies are in), and routes: the interrupted
// roulette first, the prologue mission for a player below "created" who wants the tutorial, the main menu scene one
// second after the game manager is ready for everyone else. Before the tap it offers the title menu (account
// transfer, cache clear, support and portal links; UI_TitleMenu.cpp). The back key ("a") and Escape answer the shown
// box with its default, close the name entry or go back a page of the menu, or ask whether to quit; Return presses
// the name entry's or the shown account-transfer page's decide button (a shown box answers Return itself).
//
// The screen is itself the listener of every server call and local read it makes; replies that arrive after the
// scene has gone are dropped. Calls into the mission flow go through TitleLinks. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/network/Responses.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

#include <functional>

class UIButton;
class UIInput;
class UILabel;
class UISprite;
class UIToggle;

namespace Tovrin1::Model {
class Achievement;
class EventInfo;
class EventMission;
class Mission;
} // namespace Tovrin1::Model
namespace Tovrin1::Network {
class GetInheritUniqueIdResponse;
}

class UI_Title : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_Title, MyScriptBehaviour)
public:
    using UserState = Tovrin1::Network::LoginResponse::UserState;
    enum class MenuDetail : int32_t { Menu = 0, InheritConfirmFirst = 1, InheritConfirmFinal = 2, InheritDeleted = 3 };

    // The name the field holds until the player edits it: the hero's name in the selected language (its text row),
    // "カエロ" where no table names it.
    static constexpr const char16_t* DefaultName = u"カエロ";
    static constexpr const char16_t* DefaultNameKey = u"skit_character_name_03";
    static System::String defaultName();

    // Scene references, in the scene's order.
    Obj<TavroEngine::GameObject> filter;
    Obj<UIButton> touchFilter;
    Obj<TavroEngine::GameObject> touchScreen;
    Obj<TavroEngine::GameObject> nameInput;
    Obj<TavroEngine::GameObject> titleScreen;
    Obj<TavroEngine::GameObject> titleMenu;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> titleMenuDetail;
    Ref<System::Array<Obj<UIToggle>>> inheritConfirmToggle;
    Obj<UIButton> inheritExecuteButton;
    Obj<UIInput> nameValue;
    Obj<UILabel> version;
    Obj<TavroEngine::GameObject> menuButtonInfo;
    Obj<TavroEngine::GameObject> inheritButton;
    Obj<TavroEngine::GameObject> supportButton;
    Obj<TavroEngine::GameObject> gpgsButton;
    Obj<UISprite> gpgsButtonSprite;
    System::String gpgsSigninSpriteName;
    System::String gpgsSignoutSpriteName;
    int32_t maxNameLength = 11;

    // State.
    bool isLogin = false;
    UserState LoginState = UserState::None;
    System::String inheritUniqueId;
    bool IsFinishSyncUserData = false;
    bool IsFinishSyncMission = false;
    int32_t syncErrorCode = 0;
    bool IsTutorialSkip = false;

    // Button handlers wired in the scene.
    void onClick_TouchScreen();
    void onClick_Cancel();
    void onClick_NameEntryDecide();
    // Return: the decide button of the name entry or of the shown account-transfer page.
    void pressDecide();
    // The title menu (UI_TitleMenu.cpp).
    void onClick_Menu();
    void onClick_ReturnTitle();
    void changeMenuDetail(MenuDetail menuDetail);
    void onClick_Inherit();
    void onValueChange_ConfirmToggle(bool value);
    void onValueChange_ConfirmToggle2(bool value);
    // The check boxes' change list calls methods without arguments: this one reads the boxes.
    void onConfirmToggleChanged() { onValueChange_ConfirmToggle(isAllChecked()); }
    bool isAllChecked();
    void onClick_InheritHelp();
    void onClick_Backuped();
    void onClick_IheritExecute();
    void getInheritUniqueId();
    void startInhert();
    void onClick_OpenPortway();
    void onClick_CacheClear();
    void onClick_Support();
    void onClick_EMark();
    void onClick_GooglePlayGameServices() {}

    // Server replies (from the request facade, on the main thread).
    void onLogin(Tovrin1::Network::LoginResponse* response);
    void onLoginFailed(int errorCode);
    void onSyncUserData();
    void onSyncUserDataFailed(int errorCode);
    void onGetMission();
    void onGetMissionFailed(int errorCode);
    void onCreateCharacter();
    void onCreateCharacterFailed(int errorCode);
    void onGetInheritUniqueId(Tovrin1::Network::GetInheritUniqueIdResponse* response);
    void onGetInheritUniqueIdFailed(int errorCode);
    void onProgress(float p);
    // Local reads.
    void onGetMissionList(std::vector<Tovrin1::Model::Mission> list);
    void onGetAchievementList(std::vector<Tovrin1::Model::Achievement> list);
    void onGetAchievementListFailed();
    void onGetInterruptMission(const Tovrin1::Model::Mission* mission);
    void onGetEventMission(const Tovrin1::Model::EventMission* eventMission);
    void onGetEventInfo(const Tovrin1::Model::EventInfo* eventInfo);

    // Steps, in the order the flow takes them.
    void releaseTapScreen();
    void login();
    void syncRequestInitialize();
    void syncRequest();
    void checkSyncFinish();
    void syncFailed(int errorCode);
    void checkLogin();
    void changeMainMenu();
    void interruptRoulette();
    void startRoulette();
    void confirmTutorialSkip();
    void reconfirmTutorialSkip();
    void createCharacterRequest();
    void executePrologueMission();

    // The mission the prologue starts with: the one named `firstMissionId` (any when it is empty) of the list in
    // ascending id order; none when the list holds no such mission.
    static const Tovrin1::Model::Mission* FindFirstMission(std::vector<Tovrin1::Model::Mission>& list,
                                                           const System::String& firstMissionId);
    // The name as the decide button leaves it in the field: line breaks removed, then cut to `maxLength` units.
    static System::String CleanName(const System::String& name, int32_t maxLength);

private:
    class Listener;

    void Awake();
    void Start();
    void Update();
    void failedCreateCharacter(int errorCode);

    static IEnumerator StartSeq(Obj<UI_Title> self);
    static IEnumerator checkLoginSeq(Obj<UI_Title> self);
    static IEnumerator changeMainMenuSeq(Obj<UI_Title> self);
    static IEnumerator getAchievementListSeq(Obj<UI_Title> self, bool allReceipt);
    static IEnumerator failedCreateCharacterSeq(Obj<UI_Title> self, int errorCode);
    static IEnumerator clickMenuSeq(Obj<UI_Title> self);

    std::shared_ptr<Listener> m_listener;
};

TAVRO_DECLARE_SCRIPT_TYPE(UI_Title::MenuDetail)
