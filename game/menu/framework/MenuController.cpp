#include "game/menu/framework/MenuController.h"

#include <algorithm>

#include "engine/core/log/Log.h"

#include "engine/core/object/managers/TagManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Resources.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/EventRows.h"
#include "game/data/session/gv.h"
#include "game/menu/widgets/BoxKeys.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/BgmController.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/GlobalMenuController.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/MenuNeighbours.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/network/CallResponses.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cFade.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSceneManager.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAnchor.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <array>
#include <vector>
#include <cstring>

TAVRO_REGISTER_SCRIPT_CLASS(MenuController, "", "Tovrin1.dll") {
    klass.Fields<&MenuController::fadeSecond>();
}

using System::String;
using TavroEngine::GameObject;

namespace {
using Popup = MenuController::Popup;
using BackKeyReceiver = MenuController::BackKeyReceiver;

std::array<MenuController::PopupOpen, size_t(Popup::Count)>& PopupSlots() {
    static std::array<MenuController::PopupOpen, size_t(Popup::Count)> s_slots;
    return s_slots;
}

std::array<MenuController::DefaultClose, size_t(BackKeyReceiver::Count)>& BackKeySlots() {
    static std::array<MenuController::DefaultClose, size_t(BackKeyReceiver::Count)> s_slots;
    return s_slots;
}
// The receivers' Return (their default buttons), in the same order; empty for a receiver that reads its own.
std::array<MenuController::DefaultClose, size_t(BackKeyReceiver::Count)>& DecideKeySlots() {
    static std::array<MenuController::DefaultClose, size_t(BackKeyReceiver::Count)> s_slots;
    return s_slots;
}

// The top screen of the area a screen belongs to ("Menu_Friend_FriendList": "Menu_Friend"), null for a screen of
// no area.
String AreaTopOf(const String& name) {
    static const char* const kTops[] = {"Menu_Home",    "Menu_Roulette", "Menu_Custom", "Menu_Mission",
                                        "Menu_Address", "Menu_Shop",     "Menu_Friend", "Menu_Others"};
    const std::string text = name.IsNull() ? std::string() : name.ToUTF8();
    for (const char* top : kTops) {
        const size_t n = std::strlen(top);
        if (text.compare(0, n, top) == 0 && (text.size() == n || text[n] == '_'))
            return String(top);
    }
    return String();
}

const char* PopupName(Popup popup) {
    switch (popup) {
    case Popup::CampaignLoginBonus:
        return "CampaignLoginBonus";
    case Popup::FixedDayLoginBonus:
        return "FixedDayLoginBonus";
    case Popup::LoginBonus:
        return "LoginBonus";
    case Popup::RankingResult:
        return "RankingResult";
    case Popup::SpecialMissionNotification:
        return "SpecialMissionNotification";
    case Popup::EventAchieveReward:
        return "EventAchieveReward";
    case Popup::ChapterClear:
        return "ChapterClear";
    case Popup::RaidClear:
        return "UI_RaidClear";
    case Popup::AddRaidRouletteRewardFinish:
        return "AddRaidRouletteRewardFinishMessageBox";
    case Popup::CustomEquipment:
        return "CustomEquipment";
    case Popup::Count:
        break;
    }
    return "?";
}

std::string LogName(const String& text) {
    return text.IsNull() ? std::string("None") : text.ToUTF8();
}

// The screens' parent: the object tagged "MenuParent". Content built without that user tag names the object so.
Obj<GameObject> FindMenuParent() {
    if (TagFromName("MenuParent") >= 0)
        if (Obj<GameObject> tagged = GameObject::FindGameObjectWithTag("MenuParent"))
            return tagged;
    return GameObject::Find("MenuParent");
}

// A screen present in the scene from the start: tagged "MenuContents", or (without that tag) carrying a screen.
bool IsSceneScreen(const Obj<TavroEngine::Transform>& child) {
    if (TagFromName("MenuContents") >= 0)
        return child->tag() == String("MenuContents");
    return child->GetComponent<MenuContents>() != nullptr;
}

bool NameIs(const String& name, const char* value) {
    return !name.IsNull() && name == String(value);
}

// Whether a screen can be made for `name` from the built-in resources: a prefab whose root carries a screen.
bool HasScreenPrefab(const String& name) {
    if (String::IsNullOrEmpty(name))
        return false;
    Obj<GameObject> prefab = TavroEngine::Resources::Load(String("Prefabs/UI/") + name).As<GameObject>();
    return prefab != nullptr && prefab->GetComponent<MenuContents>() != nullptr;
}
} // namespace

void MenuController::RegisterPopup(Popup popup, PopupOpen open) {
    if (popup < Popup::Count)
        PopupSlots()[size_t(popup)] = std::move(open);
}

void MenuController::RegisterBackKeyReceiver(BackKeyReceiver receiver, DefaultClose onClickDefault) {
    if (receiver < BackKeyReceiver::Count)
        BackKeySlots()[size_t(receiver)] = std::move(onClickDefault);
}

void MenuController::RegisterDialogKeys(BackKeyReceiver receiver, DefaultClose decide, DefaultClose cancel) {
    if (receiver >= BackKeyReceiver::Count)
        return;
    DecideKeySlots()[size_t(receiver)] = std::move(decide);
    BackKeySlots()[size_t(receiver)] = std::move(cancel);
}

void MenuController::DialogOpened() {
    MenuNeighbours::ClearKitSelection();
}

bool MenuController::updateDecideKey() {
    if (MenuNeighbours::AnyMessageBoxShowing())
        return false;
    return std::any_of(DecideKeySlots().begin(), DecideKeySlots().end(),
                       [](const DefaultClose& decide) { return decide && decide.Invoke(); });
}

void MenuController::ClosePopup(MyScriptBehaviour& popup, CompleteCallback& callback) {
    popup.activate(false);
    const CompleteCallback done = std::move(callback);
    callback = nullptr;
    if (done)
        done.Invoke();
}

void MenuController::initialize() {
    m_CurrentMenuName = nullptr;
    m_MenuStack.clear();
    UI_Common::EnableAudioListener(true);
    m_IsEnableAndroidBackButton = true;
}

Obj<MenuContents> MenuController::findMenu(const String& name) const {
    for (const auto& [key, screen] : m_menuNode)
        if (key == name)
            return screen;
    return nullptr;
}

void MenuController::Awake() {
    // A controller of an earlier menu scene that is still there would take every back key and fade along with this
    // one: the newest scene's controller is the only one.
    if (Obj<MenuController> older = Instance(); older != nullptr && older != Obj<MenuController>(this))
        TavroEngine::Object::Destroy(older->gameObject());
    UniqueAwake();
}

void MenuController::OnLevelWasLoaded(int32_t level) {
    (void)level;
    // The first load is the menu scene's own; after any later one (the title, a mission, the menus again) the
    // screens, the header and the bar this controller drives are gone, and so is it.
    if (!m_sceneLoaded) {
        m_sceneLoaded = true;
        return;
    }
    TavroEngine::Object::Destroy(gameObject());
}

void MenuController::Start() {
    m_MenuParent = FindMenuParent();
    if (m_MenuParent != nullptr) {
        m_MainMenuCamera = m_MenuParent->GetComponent<TavroEngine::Camera>();
        Obj<TavroEngine::Transform> parent = m_MenuParent->transform();
        std::vector<Obj<TavroEngine::Transform>> screens;
        for (int32_t i = 0; i < parent->childCount(); ++i)
            if (Obj<TavroEngine::Transform> child = parent->GetChild(i); IsSceneScreen(child))
                screens.push_back(child);
        for (const Obj<TavroEngine::Transform>& child : screens) {
            m_menuNode.emplace_back(child->gameObject()->name(), child->GetComponent<MenuContents>());
            child->gameObject()->SetActive(false);
        }
    } else {
        Logger::error("[MenuController] no MenuParent in the scene");
    }

    gv* g = gv::Instance();
    if (MenuNeighbours::IsForceTutorial()) {
        if (Obj<NowLoading> loading = NowLoading::Instance())
            loading->hide();
        select(MenuNeighbours::GetTutorialStartMenu(), true);
    } else if (g != nullptr && g->ReturnMenu.has_value() && !g->ReturnMenu->empty()) {
        const String name = String::FromUTF8(*g->ReturnMenu);
        g->ReturnMenu.reset();
        m_MenuStack = MenuNeighbours::GetMenuStack(name);
        select(name, true);
    } else if (g != nullptr && g->SelectedEventMissionData != nullptr) {
        // Back from a mission: the model display shows no rider until a screen asks for it.
        MenuHelper::visibleCharacter(false);
        if (g->EventInfoData != nullptr) {
            m_MenuStack = MenuNeighbours::GetMenuStackBackToEventMission(g->EventInfoData->EventMenuType);
            g->BgmId = g->EventInfoData->BgmId;
        }
        select(Menu_Mission_EventMissionSelect, false);
    } else if (g != nullptr && g->MissionData != nullptr && g->SelectedRunningRaidData == nullptr &&
               g->SelectedRescueRaidData == nullptr) {
        MenuHelper::visibleCharacter(false);
        select(Menu_Mission, true);
    } else {
        if (Obj<NowLoading> loading = NowLoading::Instance())
            loading->hide();
        select(Menu_Home, true);
    }
    Tovrin1::Sys::cFadeScreen::FadeIn();
    Tovrin1::Sys::cPauseManager::Reset();
}

void MenuController::select(const String& name, bool isStack) {
    m_JumpTarget = String();
    selectMenu(name, isStack, false);
}

void MenuController::selectJump(const String& name) {
    // Kept until the switch enters the screen (at once, or when the leaving screen completes); a plain select or a
    // back meanwhile drops it.
    m_JumpTarget = name;
    selectMenu(name, true, false);
}

void MenuController::selectMenu(const String& name, bool isStack, bool popBack) {
    gv* g = gv::Instance();
    if (NameIs(name, Menu_Roulette) && g != nullptr && g->My != nullptr &&
        g->My->GiftCount >= g->My->LimitedGiftCount) {
        MenuNeighbours::OpenMessageBox(String(""), Localization::Get("Message_ToRoulette_GiftBoxFull"),
                                       MenuNeighbours::BoxKind::YesNo,
                                       System::Delegate<void(MenuNeighbours::Selected)>(
                                           this,
                                           [](MenuController& self, MenuNeighbours::Selected selected) {
                                               if (selected == MenuNeighbours::Selected::Yes)
                                                   self.select(Menu_GiftBox, true);
                                           }),
                                       MenuNeighbours::Selected::No, "Label_MessageBox_Ok",
                                       "Label_ToRoulette_GiftBoxFull_ToGiftBox", "Label_ToRoulette_GiftBoxFull_Close");
        return;
    }
    // A name with no screen in the scene and no prefab would leave the player on a half-switched menu: the switch
    // is refused before anything moves. Without a screen yet, the home screen stands in with a fresh stack; on a
    // screen, the player's tap is answered with the common "not available yet" box and the screen stays.
    if (findMenu(name) == nullptr && !HasScreenPrefab(name)) {
        if (m_CurrentMenuName.IsNull()) {
            Logger::error("[MenuController] no screen for the menu name " + LogName(name) + "; the switch is dropped");
            if (!NameIs(name, Menu_Home)) {
                m_MenuStack.clear();
                select(Menu_Home, true);
            }
            return;
        }
        tellNotAvailable(name);
        return;
    }
    if (isStack && g != nullptr &&
        (NameIs(name, Menu_Custom_Weapon_Strengthen) || NameIs(name, Menu_Custom_Bike_Strengthen))) {
        g->IsBulkStrengthen = false;
        g->PreCompositionResult =
            std::make_shared<std::vector<std::shared_ptr<Tovrin1::Network::PreCompositionResponse>>>();
        for (int i = 0; i < 2; ++i)
            g->PreCompositionResult->push_back(std::make_shared<Tovrin1::Network::PreCompositionResponse>());
    }
    m_NextMenuName = name;
    checkPopup(false);
    Logger::info("[MenuController] Current Menu => " + LogName(m_CurrentMenuName) + ", Next Menu => " + LogName(name));
    Logger::info("[MenuController] Before Menu => " + LogName(m_CurrentMenuName));
    if (!m_CurrentMenuName.IsNull() && m_CurrentMenuName == name) {
        if (popBack && !m_MenuStack.empty())
            m_MenuStack.pop_back();
        return;
    }
    if (Obj<BgmController> bgm = BgmController::Instance())
        bgm->setBgm(name);
    Obj<MenuContents> leaving = m_CurrentMenuName.IsNull() ? Obj<MenuContents>() : findMenu(m_CurrentMenuName);
    if (leaving == nullptr) {
        onEnterNextMenu(name, isStack, popBack);
        return;
    }
    m_FadeOutTarget = leaving;
    leaving->onLeave(MenuContents::CompleteEventHandler(
        this, [](MenuController& self, String next, bool stack, bool pop) { self.onEnterNextMenu(next, stack, pop); },
        name, isStack, popBack));
}

bool MenuController::IsMenuName(const String& name) {
    static const String prefix("Menu_");
    return !name.IsNull() && name.Length() > prefix.Length() && name.StartsWith(prefix);
}

void MenuController::tellNotAvailable(const String& name) {
    // A screen of the menus' naming scheme that is not built yet is expected (its button is drawn ahead of it); any
    // other name is a caller's fault and stays an error in the log. The player sees the same box either way.
    if (IsMenuName(name))
        PrintfConsole("MenuController: %s is not available yet; the player is told so\n", LogName(name).c_str());
    else
        Logger::error("[MenuController] no screen for the menu name " + LogName(name) + "; the switch is dropped");
    MenuNeighbours::OpenMessageBox(String(""), Localization::Get("Message_Common_NotAvailableYet"),
                                   MenuNeighbours::BoxKind::Ok, System::Delegate<void(MenuNeighbours::Selected)>(),
                                   MenuNeighbours::Selected::Ok, "Label_MessageBox_Ok", "Label_MessageBox_Yes",
                                   "Label_MessageBox_No");
}

void MenuController::back() {
    if (m_MenuStack.empty())
        return;
    // Popped when the switch happens: a leave the screen holds back (and completes later, or replaces with the next
    // leave) must not cost a second entry when the player goes back again meanwhile.
    const String name = m_MenuStack.back();
    m_JumpTarget = String();
    selectMenu(name, false, true);
}

void MenuController::popMenuStack(const String& menuName) {
    for (size_t i = m_MenuStack.size(); i-- > 1;) {
        const bool found = m_MenuStack[i] == menuName;
        m_MenuStack.erase(m_MenuStack.begin() + ptrdiff_t(i));
        if (found)
            break;
    }
}

void MenuController::onEnterNextMenu(String name, bool isStack, bool popBack) {
    if (popBack && !m_MenuStack.empty())
        m_MenuStack.pop_back();
    if (isStack && !m_CurrentMenuName.IsNull())
        m_MenuStack.push_back(m_CurrentMenuName);
    if (!m_JumpTarget.IsNull() && m_JumpTarget == name) {
        // A jump to an area (the bar's tabs, the header's way home) keeps the road of areas alone: each screen
        // behind stands for its area's top screen, once, in the order the areas were left, so the sub-screens
        // walked inside an area do not pile up and the back from an area leads to the area left before it. A
        // screen of no area (the gift box, a notice) is dropped from that road.
        std::vector<String> road;
        for (const String& entry : m_MenuStack) {
            const String top = AreaTopOf(entry);
            if (!top.IsNull() && std::find(road.begin(), road.end(), top) == road.end())
                road.push_back(top);
        }
        // The area jumped to, already on the road: the road is cut back to where it was.
        if (const auto again = std::find(road.begin(), road.end(), name); again != road.end())
            road.erase(again, road.end());
        m_MenuStack = std::move(road);
    }
    m_JumpTarget = String();
    // Each switch and the stack after it on the console, as the game manager prints its scenes: a headless run's
    // log shows which moves pushed and which went back.
    std::string stack;
    for (const String& entry : m_MenuStack)
        stack += (stack.empty() ? "" : " ") + LogName(entry);
    PrintfConsole("MenuController: %s -> %s, stack [%s]\n", LogName(m_CurrentMenuName).c_str(), LogName(name).c_str(),
                  stack.c_str());
    m_BeforeMenuName = m_CurrentMenuName;
    m_CurrentMenuName = name;
    Obj<MenuContents> screen = findMenu(name);
    if (screen == nullptr) {
        Obj<GameObject> made = PrefabFactory::create(String("Prefabs/UI/") + name, name, m_MenuParent, true);
        if (made != nullptr) {
            // Held first: the loop would otherwise run over the array of a handle that died with its statement.
            const Ref<System::Array<Obj<UIAnchor>>> anchors = made->GetComponentsInChildren<UIAnchor>();
            for (const Obj<UIAnchor>& anchor : *anchors)
                anchor->uiCamera = m_MainMenuCamera;
            screen = made->GetComponent<MenuContents>();
        }
        // The prefab was checked by select; an entry is kept even when the object went, so a later find fails
        // the same way as a destroyed screen.
        std::erase_if(m_menuNode, [&](const auto& entry) { return entry.first == name; });
        m_menuNode.emplace_back(name, screen);
    }
    m_FadeInTarget = screen;
    if (screen == nullptr) {
        Logger::error("[MenuController] the screen " + LogName(name) + " is gone");
        return;
    }
    screen->onEnter(MenuContents::CompleteEventHandler(
        this, [](MenuController& self, String entered) { self.afterEnter(entered); }, name));
}

void MenuController::afterEnter(String name) {
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->changeCommonTitle(Localization::Localize(name + String("_Title")));
        header->changeTitleSprite(m_CurrentMenuName);
        header->changeCommonHelpMessage(Localization::Localize(name + String("_HelpMessage")));
    }
    if (Obj<GlobalMenuController> bar = GlobalMenuController::Instance()) {
        bar->changeCurrentButton(m_CurrentMenuName);
        bar->enable(false);
    }
    MenuNeighbours::ShowStatusB(NameIs(name, Menu_Home));
    if (MenuNeighbours::IsShowTutorial(name))
        MenuNeighbours::SelectTutorialShell(name);
}

void MenuController::Update() {
    const bool skipBackKey = (NowLoading::Instance() != nullptr && NowLoading::Instance()->isShowing()) ||
                             GlobalFilter::IsCovering() || MenuNeighbours::IsForceTutorial() ||
                             MenuNeighbours::IsPlayingTutorial();
    if (!skipBackKey) {
        // After the return to the title was confirmed, neither the key nor the fades move while the title loads.
        if (!m_IsEnableAndroidBackButton)
            return;
        // The back key "a" and Escape, the window's back button (BoxKeys.h: a box may have taken the press first).
        if (BoxKeys::TakeBackPress(true))
            updateBackKey();
        else
            BoxKeys::TakeDecidePress(&MenuController::updateDecideKey);
    }
    updateFades();
}

void MenuController::updateBackKey() {
    if (m_ActiveWindow != nullptr && m_ActiveWindow->activeSelf()) {
        m_ActiveWindow->SetActive(false);
    } else if (MenuNeighbours::MessageBoxDefault()) {
    } else if (MenuNeighbours::IconMessageBoxDefault()) {
    } else if (std::any_of(BackKeySlots().begin(), BackKeySlots().end(),
                           [](const DefaultClose& close) { return close && close.Invoke(); })) {
    } else if (NameIs(m_CurrentMenuName, Menu_Home)) {
        askReturnTitle();
    } else if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->onClickBack();
    }
    m_ActiveWindow = nullptr;
}

void MenuController::askReturnTitle() {
    MenuNeighbours::OpenMessageBox(
        Localization::Get("Caption_Return_Title_Confirmation"), Localization::Get("Message_Return_Title_Confirmation"),
        MenuNeighbours::BoxKind::YesNo,
        System::Delegate<void(MenuNeighbours::Selected)>(this,
                                                         [](MenuController& self, MenuNeighbours::Selected selected) {
                                                             if (selected != MenuNeighbours::Selected::Yes)
                                                                 return;
                                                             if (gv* g = gv::Instance()) {
                                                                 g->MissionData = nullptr;
                                                                 g->SelectedEventMissionData = nullptr;
                                                                 g->SelectedRunningRaidData = nullptr;
                                                                 g->SelectedRescueRaidData = nullptr;
                                                                 g->IsRaidBossKilled = false;
                                                                 g->IsAddRaidRouletteRewardFinish = false;
                                                             }
                                                             Tovrin1::Sys::cSceneManager::ChangeScene("QRT_Title",
                                                                                                      false, false);
                                                             self.m_IsEnableAndroidBackButton = false;
                                                         }),
        MenuNeighbours::Selected::No, "Label_MessageBox_Ok", "Message_Return_Title_Confirmation_Yes",
        "Label_Menu_Cancel");
}

void MenuController::updateFades() {
    const float step = fadeSecond > 0 ? TavroEngine::Time::deltaTime() / fadeSecond : 1.0f;
    if (Obj<MenuContents> in = m_FadeInTarget) {
        switch (in->FadeState()) {
        case MenuContents::Fade::FadeInStart:
            in->activate(true);
            in->set_Alpha(0);
            in->set_FadeState(MenuContents::Fade::FadeInNow);
            break;
        case MenuContents::Fade::FadeInNow:
            in->set_Alpha(in->Alpha() + step);
            if (!(in->Alpha() < 1)) {
                if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
                    filter->hide();
                in->set_Alpha(1);
                in->set_FadeState(MenuContents::Fade::ObjectEnable);
            }
            break;
        default:
            break;
        }
    }
    if (Obj<MenuContents> out = m_FadeOutTarget) {
        switch (out->FadeState()) {
        case MenuContents::Fade::FadeOutStart:
            if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
                filter->show(false);
            out->set_FadeState(MenuContents::Fade::FadeOutNow);
            break;
        case MenuContents::Fade::FadeOutNow:
            out->set_Alpha(out->Alpha() - step);
            if (out->Alpha() > 0)
                break;
            out->set_Alpha(0);
            out->activate(false);
            out->set_FadeState(MenuContents::Fade::ObjectDisable);
            break;
        default:
            break;
        }
    }
}

void MenuController::checkPopupRecursion() {
    checkPopup(true);
}

bool MenuController::openPopup(Popup popup) {
    const uint32_t bit = 1u << uint32_t(popup);
    const bool owned = popup == Popup::AddRaidRouletteRewardFinish || PopupSlots()[size_t(popup)];
    // A pop-up that closed without clearing its trigger would be opened again by every check: once per round.
    if (m_popupsShown & bit) {
        if (owned)
            Logger::error(std::string("[MenuController] ") + PopupName(popup) +
                          " is still due after it closed; not shown again in this round");
        return false;
    }
    m_popupsShown |= bit;
    if (popup == Popup::AddRaidRouletteRewardFinish) {
        gv* g = gv::Instance();
        const bool met = g->SelectedRunningRaidData != nullptr;
        const char* key =
            met ? (g->IsRaidBossOverKilled ? "Message_Raid_GetReward_EncounterOverKill"
                                           : "Message_Raid_GetReward_Encounter")
                : (g->IsRaidBossOverKilled ? "Message_Raid_GetReward_HelperOverKill" : "Message_Raid_GetReward_Helper");
        MenuNeighbours::OpenMessageBox(
            String(""), Localization::Get(key), MenuNeighbours::BoxKind::Ok,
            System::Delegate<void(MenuNeighbours::Selected)>(this,
                                                             [](MenuController& self, MenuNeighbours::Selected s) {
                                                                 if (s == MenuNeighbours::Selected::Ok)
                                                                     self.checkPopup(true);
                                                             }),
            MenuNeighbours::Selected::Ok, "Label_UI_Common_MessageBox_Message", "Label_MessageBox_Yes",
            "Label_MessageBox_No");
        return true;
    }
    const PopupOpen& open = PopupSlots()[size_t(popup)];
    if (!owned) {
        Logger::error(std::string("[MenuController] ") + PopupName(popup) + " is due but no such pop-up exists");
        return false;
    }
    DialogOpened();
    open.Invoke(CompleteCallback(this, [](MenuController& self) { self.checkPopupRecursion(); }));
    return true;
}

void MenuController::checkPopup(bool isRecursion) {
    gv* g = gv::Instance();
    if (g == nullptr)
        return;
    if (!isRecursion) {
        g->SpecialMissionNotificationCheckFinished = false;
        m_popupsShown = 0;
    }
    Logger::info("=== call checkPopup ===");
    if (g->CustomEquipmentList != nullptr)
        Logger::info("CustomEquipmentList count is " + std::to_string(g->CustomEquipmentList->size()));
    else
        Logger::info("CustomEquipmentList is null !!");

    const bool tutorial = MenuNeighbours::IsForceTutorial();
    const String& next = m_NextMenuName;
    const bool nextHome = NameIs(next, Menu_Home);
    auto rule = [this](bool applies, Popup popup, const char* logLine) {
        if (!applies)
            return false;
        Logger::info(logLine);
        return openPopup(popup);
    };
    if (rule(g->CampaignLoginBonus != nullptr && !tutorial && nextHome, Popup::CampaignLoginBonus,
             "[MenuController] open CampaignLoginBonus !!"))
        return;
    if (rule(g->FixedDayLoginBonus != nullptr && !tutorial && nextHome, Popup::FixedDayLoginBonus,
             "[MenuController] open FixedDayLoginBonus !!"))
        return;
    if (rule(g->LoginBonusDayCount >= 1 && !tutorial && nextHome, Popup::LoginBonus,
             "[MenuController] open LoginBonus !!"))
        return;
    if (rule(g->IsResultAnnouncement && !tutorial &&
                 (nextHome || NameIs(next, Menu_Home_RankingEventDetail) ||
                  NameIs(next, Menu_Home_RankingEventFinalDetail)),
             Popup::RankingResult, "[MenuController] open Ranking Result !!"))
        return;
    if (rule(!g->SpecialMissionNotificationCheckFinished && !tutorial &&
                 (nextHome || NameIs(next, Menu_Mission) || NameIs(next, Menu_Custom)),
             Popup::SpecialMissionNotification, "[MenuController] check SpecialMissionNotification !!")) {
        g->SpecialMissionNotificationCheckFinished = true;
        return;
    }
    if (rule(g->EventMissionRewardGift != nullptr && !g->EventMissionRewardGift->empty() &&
                 g->EventInfoData != nullptr &&
                 g->EventInfoData->EventMenuType == GameEnum::EventMenuType::EventMission_BossDefeat &&
                 NameIs(next, Menu_Mission_EventMissionSelect),
             Popup::EventAchieveReward, "[MenuController] check EventAchieveReward !!")) {
        g->EventMissionRewardGift = nullptr;
        return;
    }
    if (rule(g->ChapterClear, Popup::ChapterClear, "[MenuController] check ChapterClear !!"))
        return;
    if (rule(g->IsRaidBossKilled && nextHome, Popup::RaidClear, "[MenuController] check UI_RaidClear !!")) {
        g->IsRaidBossKilled = false;
        g->IsAddRaidRouletteRewardFinish = false;
        return;
    }
    if (rule(g->IsAddRaidRouletteRewardFinish, Popup::AddRaidRouletteRewardFinish,
             "[MenuController] check AddRaidRouletteRewardFinishMessageBox !!")) {
        g->IsRaidBossKilled = false;
        g->IsAddRaidRouletteRewardFinish = false;
        return;
    }
    rule(g->CustomEquipmentList != nullptr && !g->CustomEquipmentList->empty(), Popup::CustomEquipment,
         "[MenuController] check CustomEquipment !!");
}

void MenuController::sendMessageCurrentMenu(const String& function, const Ref<System::Object>& value) {
    Obj<MenuContents> screen = findMenu(m_CurrentMenuName);
    if (screen == nullptr)
        return;
    if (value != nullptr)
        screen->gameObject()->SendMessage(function, value);
    else
        screen->gameObject()->SendMessage(function);
}

void MenuController::execTutorialEnd() {
    // Only the home screen answers this message; other screens have no such presentation.
    if (Obj<MenuContents> screen = findMenu(m_CurrentMenuName))
        screen->gameObject()->SendMessage("execTutorialEnd", TavroEngine::SendMessageOptions::DontRequireReceiver);
    checkPopup(false);
}
