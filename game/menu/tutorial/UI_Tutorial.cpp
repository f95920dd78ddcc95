/*
 * Plays the tutorial's step lists: it decides whether a screen has a tutorial, shows the current
 * step and moves on to the next. CurrentProgressData and Step are the shared state:
 * startProgress() sets them, showStep() draws the step they name, nextStepCount() advances and
 * clearProgress() ends the list. The player's record says what is still to be taught, while
 * session flags in gv, set by step callbacks and by the reply to a request, say what was already
 * shown. Outside the main menu scene showStep() draws nothing and the step waits.
 */
#include "game/menu/tutorial/UI_Tutorial.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Application.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/tutorial/TutorialLinks.h"
#include "game/menu/tutorial/TutorialMenuController.h"
#include "game/network/RequestHelper.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cSysServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Tutorial, "", "Tovrin1.dll") {}

using Tovrin1::Network::UpdateTutorialProgressListener;
using Tovrin1::Network::UpdateTutorialProgressResponse;
using ForceProgress = GameEnum::TutorialForceProgress;

namespace {

// Must equal kNone of the step lists, which fill unused button indices with it.
constexpr int32_t kNoButton = -1;

// The request listener: the reply goes to the tutorial that is current when it arrives.
class ReportListener : public UpdateTutorialProgressListener::IEventListener {
public:
    void onUpdateTutorialProgress(UpdateTutorialProgressResponse* response) override {
        if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
            tutorial->onUpdateTutorialProgress(response);
    }
    void onUpdateTutorialProgressFailed(int errorCode) override {
        if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
            tutorial->onUpdateTutorialProgressFailed(errorCode);
    }
};

Obj<TutorialMenuController> TutorialOverlays() {
    return TutorialMenuController::Instance();
}
// Looked up afresh for each use, since the current overlay changes with the screen. It is null
// without a controller, so callers test the result.
Obj<TutorialMenuContents> CurrentOverlay() {
    Obj<TutorialMenuController> c = TutorialOverlays();
    return c != nullptr ? c->getCurrentMenu() : nullptr;
}
Obj<TutorialMenuContents> CommonMenuOverlay() {
    Obj<TutorialMenuController> c = TutorialOverlays();
    return c != nullptr ? Obj<TutorialMenuContents>(c->getCommonMenu()) : nullptr;
}
Obj<UI_TutorialUICommon> UICommonOverlay() {
    Obj<TutorialMenuController> c = TutorialOverlays();
    return c != nullptr ? c->getUICommon() : nullptr;
}
void EnableOverlay(const Obj<TutorialMenuContents>& overlay, bool value) {
    if (overlay != nullptr)
        overlay->set_Enable(value);
}
void FreeOneButton(const Obj<TutorialMenuContents>& overlay, int32_t index) {
    if (overlay != nullptr)
        overlay->setEnableButtonFilters(index);
}
// The cast selects the ButtonFilter overload of UI_TutorialUICommon, which frees buttons by its
// own rules, rather than the inherited one that it also exposes.
void FreeUICommonButton(int32_t index) {
    if (Obj<UI_TutorialUICommon> ui = UICommonOverlay(); ui != nullptr)
        ui->setEnableButtonFilters(UI_TutorialUICommon::ButtonFilter(index));
}
System::String ToKitText(const std::string& s) {
    return System::String::FromUTF8(s);
}

} // namespace

// Never fails: without a session, player or tutorial record it returns a default-constructed
// record that lives as long as the program. Otherwise the reference points into the live record,
// so it should not be kept beyond the current call.
const TutorialData& UI_Tutorial::Data() {
    static const TutorialData finished;
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr && g->My->Tutorial != nullptr ? *g->My->Tutorial : finished;
}

// Forgets the fingers without destroying them and resets the eight IsShowed flags. IsTutorial,
// TutorialEndMessage, IsMissionFailed and the running list are left alone.
void UI_Tutorial::initialize() {
    IconFinger.clear();
    if (gv* g = gv::Instance(); g != nullptr) {
        g->IsShowedOrbiumOverLimit = g->IsShowedMissionFailedAdvice = g->IsShowedWeaponCreate = false;
        g->IsShowedMissionSelect = g->IsShowedCustomTutorialSkip = g->IsShowedCustomWeaponStrengthen = false;
        g->IsShowedCustomBikeStrengthen = g->IsShowedCustomOrbiumStrengthen = false;
    }
}

bool UI_Tutorial::IsForceTutorial() const {
    const TutorialData& data = Data();
    if (data.IsForce)
        return true;
    // The end message still counts as forced, until startProgress() builds its list and clears
    // both flags.
    if (const gv* g = gv::Instance(); g != nullptr && g->IsTutorial && g->TutorialEndMessage)
        return true;
    // Equipping an orbium becomes forced once weapon strengthening is done: strengthening false
    // and equipping true gives true, while both true gives false.
    return !data.IsShowCustomWeaponStrengthen && data.IsShowCustomEquipOrbium;
}

std::string UI_Tutorial::getStartMenu() const {
    const TutorialData& data = Data();
    Logger::warning("getStartMenu() gv.Instance.My.Tutorial.ForceProgress=" +
                    std::to_string(int32_t(data.ForceProgress)));
    // Relies on the order of the enumerators: each stage before PrologueGetReward starts on the
    // mission screen.
    if (data.ForceProgress < ForceProgress::PrologueGetReward)
        return "Menu_Mission";
    if (data.ForceProgress != ForceProgress::PrologueGetReward && data.ForceProgress != ForceProgress::End)
        return "Menu_Home";
    // Only PrologueGetReward and End get this far. The weapon screen is chosen under the same
    // condition that makes equipping an orbium forced in IsForceTutorial(), so that player resumes
    // where startProgress() has a list for it.
    if (data.IsShowCustomWeaponStrengthen || !data.IsShowCustomEquipOrbium)
        return "Menu_Home";
    Logger::warning("@@ return MenuController.Menu_Custom_TopWeapon");
    return "Menu_Custom_TopWeapon";
}

// Tells whether menuName has a tutorial, without changing any state. Its tests mirror the branches
// of startProgress() and add the screens in the middle of a walk, such as
// Menu_Custom_Weapon_Selected, which have no branch there. A new list needs an entry in both
// places.
bool UI_Tutorial::isShowTutorial(const std::string& menuName) const {
    Logger::info("isShowTutorial() menuName=" + menuName);
    const TutorialData& t = Data();
    const gv* session = gv::Instance();
    struct Flags {
        bool IsTutorial, IsShowedOrbiumOverLimit, IsShowedMissionFailedAdvice, IsMissionFailed, IsShowedWeaponCreate,
            IsShowedMissionSelect, IsShowedCustomBikeStrengthen, IsShowedCustomOrbiumStrengthen;
    };
    // Without a session all flags are false. The values are matched to the members of Flags by
    // position, and as all are bool, a changed order would still compile but mix up the flags.
    const Flags g = session == nullptr ? Flags{}
                                       : Flags{session->IsTutorial,
                                               session->IsShowedOrbiumOverLimit,
                                               session->IsShowedMissionFailedAdvice,
                                               session->IsMissionFailed,
                                               session->IsShowedWeaponCreate,
                                               session->IsShowedMissionSelect,
                                               session->IsShowedCustomBikeStrengthen,
                                               session->IsShowedCustomOrbiumStrengthen};
    auto is = [&menuName](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (menuName == name)
                return true;
        return false;
    };
    auto explained = [](GameSetting::Menu menu) { return GameSetting::ExplanationMenu.get(menu); };
    using M = GameSetting::Menu;

    // In these two cases every menu counts, whatever its name.
    if (IsForceTutorial() || g.IsTutorial)
        return true;
    if (t.IsShowOrbiumOverLimit && !g.IsShowedOrbiumOverLimit && is({"Menu_Custom_Orbium_Evolve"}))
        return true;
    if (t.IsShowMissionFailedAdvice && !g.IsShowedMissionFailedAdvice && g.IsMissionFailed && is({"Menu_Mission"}))
        return true;
    if (t.IsShowWeaponCreate && !g.IsShowedWeaponCreate && is({"Menu_Custom_Weapon_CreateList"}))
        return true;
    // Home and Roulette do not ask whether mission select was already shown. The mission screens
    // below do, and they stop once the progress request has succeeded.
    if (t.IsShowMissionSelect && is({"Menu_Home", "Menu_Roulette"}))
        return true;
    Logger::info("| gv.Instance.My.Tutorial.IsShowMissionSelect=" + std::to_string(t.IsShowMissionSelect));
    Logger::info("| gv.Instance.My.Tutorial.IsShowedMissionSelect=" + std::to_string(g.IsShowedMissionSelect));
    if (t.IsShowMissionSelect && !g.IsShowedMissionSelect &&
        is({"Menu_Mission", "Menu_MissionSelect", "Menu_Mission_SupportSelect"}))
        return true;
    if ((menuName == "Menu_Roulette" && !explained(M::Roulette)) ||
        (menuName == "Menu_Custom" && !explained(M::Custom)) ||
        (menuName == "Menu_Mission" && !explained(M::Mission)) || (menuName == "Menu_Shop" && !explained(M::Shop)))
        return true;
    if (menuName == "Menu_Others" && !explained(M::Others) &&
        Tovrin1_Debug::cDebugSetting::serverIs() != Tovrin1_Debug::eServerIs::EXAMIN)
        return true;
    if (t.IsShowCustomTutorial && is({"Menu_Custom"}))
        return true;
    if (t.IsShowCustomWeaponStrengthen &&
        is({"Menu_Custom_TopWeapon", "Menu_Custom_Weapon_Selected", "Menu_Custom_Weapon_Strengthen"}))
        return true;
    // Menu_Custom_TopWeapon and Menu_Custom_Weapon_Selected also appear in the strengthening test
    // above, because both walks pass through them.
    if (t.IsShowCustomEquipOrbium && is({"Menu_Custom_Weapon_ResultStrengthen", "Menu_Custom_Weapon_Selected",
                                         "Menu_Custom_Weapon_ChangeOrbium", "Menu_Custom_TopWeapon"}))
        return true;
    if (t.IsShowCustomBikeStrengthen &&
        is({"Menu_Custom_TopBike", "Menu_Custom_Bike_Selected", "Menu_Custom_Bike_Strengthen"}))
        return true;
    // The result screen has its turn after the walk: the session flag says that it was shown, and
    // the record no longer asks for it. With the record flag still true this test fails.
    if (!t.IsShowCustomBikeStrengthen && g.IsShowedCustomBikeStrengthen && is({"Menu_Custom_Bike_ResultStrengthen"}))
        return true;
    if (t.IsShowCustomOrbiumStrengthen &&
        is({"Menu_Custom_TopOrbium", "Menu_Custom_Orbium_Selected", "Menu_Custom_Orbium_Strengthen",
            "Menu_Custom_Orbium_StrengthenMaterial"}))
        return true;
    return !t.IsShowCustomOrbiumStrengthen && g.IsShowedCustomOrbiumStrengthen &&
           is({"Menu_Custom_Orbium_ResultStrengthen"});
}

void UI_Tutorial::runStepCallback(TutorialStepData& step) {
    if (!step.MessageBoxCallback)
        return;
    // The callback is moved out and the step's copy cleared before the call, so it runs at most
    // once even if the step is shown again after a loading screen. The local copy also stays valid
    // if the callback ends or replaces the list. The explicit nullptr is needed because a
    // moved-from std::function need not be empty.
    Callback callback = std::move(step.MessageBoxCallback);
    step.MessageBoxCallback = nullptr;
    callback();
}

// Draws the step at Step for the current overlay without advancing, except for a FreeIconFinger
// step that uses the mission finger. isClearOk allows the list to be ended when Step is out of
// range: showNextStep() passes true, while callers that merely redraw pass false.
void UI_Tutorial::showStep(bool isClearOk) {
    if (m_OutsideMenuScene)
        return;
    // This shared copy keeps the list, and the step reference taken from it, alive even if
    // clearProgress() runs further down.
    const std::shared_ptr<TutorialProgressData> progress = CurrentProgressData;
    if (progress != nullptr && Step >= 0 && Step < int32_t(progress->StepList.size())) {
        const Obj<TutorialMenuContents> current = CurrentOverlay(), commonMenu = CommonMenuOverlay();
        const Obj<UI_TutorialUICommon> uiCommon = UICommonOverlay();
        EnableOverlay(commonMenu, true);
        // Only a mission select list leaves the mission finger in view. For other lists it is
        // hidden here and brought back by clearProgress().
        if (!progress->IsMissionSelect)
            hideMissionIconFinger(false);
        // The box callbacks keep this index because Step may have moved on by the time they run.
        const int32_t index = Step;
        TutorialStepData& step = progress->StepList[size_t(index)];
        Logger::info("<color=green>showStep() Progress=" + std::to_string(int32_t(progress->ProgressType)) + ", Step=" +
                     std::to_string(Step) + ", stepData.Type=" + std::to_string(int32_t(step.Type)) + "</color>");
        const Obj<UI_Tutorial> self = GetComponent<UI_Tutorial>();
        // Callbacks of the message box run later: they find their step through the progress they keep.
        auto advanceAfter = [self, progress, index] {
            if (self == nullptr)
                return;
            // The step's own callback goes first, so what it records is already in place when the
            // next step is shown or the list ends.
            self->runStepCallback(progress->StepList[size_t(index)]);
            self->showNextStep();
        };
        auto finger = [this, &step](const Obj<TutorialMenuContents>& overlay, int32_t button, bool isTween) {
            if (overlay != nullptr && button != kNoButton)
                showIconFinger(overlay->getFilterObjectParent(button), isTween, step.IconFingerDirection);
        };
        switch (step.Type) {
        case TutorialType::Message:
            TutorialMessageBox::info(ToKitText(step.Guide), ToKitText(step.Message), advanceAfter,
                                     step.MessagePosition);
            break;
        case TutorialType::ForceIconFinger:
            setIconFinger(step);
            // There is no box whose closing could trigger the callback, so it runs as soon as the
            // finger is up, before the player presses anything.
            runStepCallback(step);
            break;
        case TutorialType::MessageIconFinger:
            // Closing the box only advances; a callback stored in the step is not run for this
            // type. The finger on the common menu is tweened, those on the screen are not.
            TutorialMessageBox::info(
                ToKitText(step.Guide), ToKitText(step.Message),
                [self] {
                    if (self != nullptr)
                        self->showNextStep();
                },
                step.MessagePosition);
            finger(commonMenu, step.EnableCommonButtonIndex, true);
            for (int32_t button : step.EnableButtonIndexList)
                finger(current, button, false);
            break;
        case TutorialType::MessageForceIconFinger:
            // This box has no callback that advances the list, so the step stays until something
            // else calls showNextStep() or nextStepCount(). setIconFinger() meanwhile restricts
            // the buttons.
            TutorialMessageBox::infoNoTap(ToKitText(step.Guide), ToKitText(step.Message), nullptr,
                                          step.MessagePosition);
            setIconFinger(step);
            break;
        case TutorialType::Explanation: {
            // Named in the log so that a recorded road shows which page it met and closed.
            const Obj<TutorialMenuController> overlays = TutorialOverlays();
            const std::string menu = overlays != nullptr ? overlays->CurrentMenuName() : std::string();
            PrintfConsole("UI_Tutorial: the explanation page of %s shown\n", menu.empty() ? "no menu" : menu.c_str());
            if (current != nullptr) {
                current->setActiveExplanation(true);
                current->set_Enable(false);
            }
            FreeOneButton(commonMenu, kNoButton);
            EnableOverlay(uiCommon, false);
            // The menu name is captured for the log, but the overlay is looked up again on
            // closing, as another one may be current by then. The page is taken down before
            // advanceAfter() shows the next step.
            TutorialMessageBox::showFilter([advanceAfter, menu] {
                PrintfConsole("UI_Tutorial: the explanation page of %s closed\n",
                              menu.empty() ? "no menu" : menu.c_str());
                if (Obj<TutorialMenuContents> overlay = CurrentOverlay(); overlay != nullptr)
                    overlay->setActiveExplanation(false);
                advanceAfter();
            });
            break;
        }
        case TutorialType::FreeIconFinger:
            // Fingers without restriction: the button filters are switched off, so the player may
            // follow the finger or press something else.
            for (int32_t button : step.EnableButtonIndexList)
                finger(current, button, true);
            if (current != nullptr)
                current->setActiveButtonFilters(false);
            if (step.EnableCommonButtonIndex == kNoButton) {
                EnableOverlay(commonMenu, false);
            } else {
                if (commonMenu != nullptr)
                    commonMenu->setActiveButtonFilters(false);
                // While mission select is pending, the lasting mission finger takes the place of
                // an ordinary one, and the list moves on without showing its next step. For the
                // one-step list of Menu_Home, Step goes from 0 to 1, which equals the size, so the
                // list ends here.
                if (Data().IsShowMissionSelect) {
                    showMissionIconFinger(true);
                    nextStepCount(1);
                } else {
                    finger(commonMenu, step.EnableCommonButtonIndex, true);
                }
            }
            EnableOverlay(uiCommon, false);
            // The list may have just ended above; `step` is still valid because `progress` holds
            // it.
            runStepCallback(step);
            break;
        case TutorialType::ForceButton:
            // Restricts the buttons without drawing a finger, so several can be open at once.
            if (current != nullptr)
                current->setEnableButtonFilters(step.EnableButtonIndexList);
            FreeOneButton(commonMenu, step.EnableCommonButtonIndex);
            FreeUICommonButton(step.EnableUICommonButtonIndex);
            break;
        case TutorialType::Dummy:
            EnableOverlay(current, false);
            FreeOneButton(commonMenu, kNoButton);
            EnableOverlay(uiCommon, false);
            break;
        }
        return;
    }
    if (progress != nullptr)
        Logger::info("showStep() Step=" + std::to_string(Step) +
                     ", CurrentProgressData.StepList.Count=" + std::to_string(progress->StepList.size()));
    // Past the end, or without a list, only an advancing call cleans up. A redraw after loading
    // leaves the state untouched.
    if (isClearOk)
        clearProgress();
}

// Draws the fingers and leaves only the pointed-at buttons free, on the current screen, the common
// menu and the message box together. It serves both ForceIconFinger and MessageForceIconFinger.
void UI_Tutorial::setIconFinger(const TutorialStepData& step) {
    const Obj<TutorialMenuContents> current = CurrentOverlay(), commonMenu = CommonMenuOverlay();
    const Obj<UI_TutorialUICommon> uiCommon = UICommonOverlay();
    if (step.EnableCommonButtonIndex != kNoButton && commonMenu != nullptr)
        showIconFinger(commonMenu->getFilterObjectParent(step.EnableCommonButtonIndex), true, step.IconFingerDirection);
    if (current != nullptr)
        for (int32_t button : step.EnableButtonIndexList)
            if (button != kNoButton)
                showIconFinger(current->getFilterObjectParent(button), true, step.IconFingerDirection);
    // A step aimed at the message box disables the screen's overlay. The last strengthening step
    // has buttons {-1} and message box index 1: the first draws nothing, the second puts the
    // finger on Yes.
    if (step.EnableUICommonButtonIndex == kNoButton) {
        if (current != nullptr)
            current->setEnableButtonFilters(step.EnableButtonIndexList);
    } else {
        EnableOverlay(current, false);
        if (uiCommon != nullptr)
            showIconFinger(uiCommon->getFilterObjectParent(step.EnableUICommonButtonIndex), true,
                           step.IconFingerDirection);
    }
    FreeOneButton(commonMenu, step.EnableCommonButtonIndex);
    FreeUICommonButton(step.EnableUICommonButtonIndex);
}

void UI_Tutorial::showIconFinger(const Obj<TavroEngine::GameObject>& parent, bool isTween, Direction direction) {
    Logger::info("showIconFinger() parent=" + (parent != nullptr ? parent->name().ToUTF8() : std::string("null")));
    // A finger without a button to point at would stand at the root of the scene.
    if (parent == nullptr)
        return;
    // Only fingers that were really created are kept, in order of creation: the common menu's
    // first, then the screen's, then the message box's. hideIconFinger(index) relies on this
    // order.
    if (Obj<TavroEngine::GameObject> finger = UI_TutorialIconFingerItem::create(parent, isTween, direction);
        finger != nullptr)
        IconFinger.push_back(finger);
}

void UI_Tutorial::hideIconFinger() {
    Logger::info("hideIconFinger()");
    for (const Obj<TavroEngine::GameObject>& finger : IconFinger)
        if (finger != nullptr)
            TavroEngine::Object::Destroy(finger);
    IconFinger.clear();
}

// Destroys one finger but keeps its entry, so the indices of the others do not shift; the version
// without an index empties the list. An index out of range is ignored.
void UI_Tutorial::hideIconFinger(int32_t index) {
    Logger::info("hideIconFinger(" + std::to_string(index) + ")");
    if (index < 0 || index >= int32_t(IconFinger.size()))
        return;
    if (const Obj<TavroEngine::GameObject>& finger = IconFinger[size_t(index)];
        finger != nullptr && finger->activeInHierarchy())
        TavroEngine::Object::Destroy(finger);
}

// This finger is held apart from IconFinger, so hideIconFinger() does not remove it between steps.
// With isCreate false it only comes back if it was made before.
void UI_Tutorial::showMissionIconFinger(bool isCreate) {
    if (MissionIconFinger == nullptr) {
        if (!isCreate)
            return;
        if (Obj<TavroEngine::GameObject> button = TutorialLinks::MissionButton(); button != nullptr)
            MissionIconFinger = UI_TutorialIconFingerItem::create(button, true, Direction::Upper);
        return;
    }
    MissionIconFinger->SetActive(true);
}

void UI_Tutorial::hideMissionIconFinger(bool isDestroy) {
    if (MissionIconFinger == nullptr)
        return;
    if (isDestroy) {
        TavroEngine::Object::Destroy(MissionIconFinger);
        MissionIconFinger = nullptr;
    } else {
        MissionIconFinger->SetActive(false);
    }
}

// Advances without showing the new step; showNextStep() does both. Fingers and box are removed
// before Step changes, so nothing of the old step remains beside the new one.
void UI_Tutorial::nextStepCount(int32_t count) {
    Logger::info(std::string("nextStepCount() CurrentProgressData=") + (CurrentProgressData ? "set" : "null"));
    if (CurrentProgressData == nullptr)
        return;
    hideIconFinger();
    if (Obj<TutorialMessageBox> box = TutorialMessageBox::Instance(); box != nullptr)
        box->close(false);
    if (CurrentProgressData == nullptr) // the box's callback may have ended the progress
        return;
    Step += count;
    Logger::info("--- CurrentProgressData.StepList.Count=" + std::to_string(CurrentProgressData->StepList.size()) +
                 ", Step" + std::to_string(Step));
    // With four steps, going from Step 3 to 4 ends the list. ExecTutorialEnd() follows only if the
    // record has reached End, so lists played in earlier stages finish without it.
    if (Step >= int32_t(CurrentProgressData->StepList.size())) {
        clearProgress();
        if (Data().ForceProgress == ForceProgress::End)
            TutorialLinks::ExecTutorialEnd();
    }
}

void UI_Tutorial::showNextStep() {
    Logger::info("showNextStep()");
    nextStepCount(1);
    showStep(true);
}

// Takes the step off the screen but keeps CurrentProgressData and Step, so that showStep(false)
// can draw the same step again.
void UI_Tutorial::hideStep() {
    if (CurrentProgressData == nullptr)
        return;
    hideIconFinger();
    if (Obj<TutorialMessageBox> box = TutorialMessageBox::Instance(); box != nullptr)
        box->close(true);
    EnableOverlay(CommonMenuOverlay(), false);
    EnableOverlay(UICommonOverlay(), false);
    EnableOverlay(CurrentOverlay(), false);
}

void UI_Tutorial::OnLevelWasLoaded(int32_t level) {
    (void)level;
    const bool outside = TavroEngine::Application::loadedLevelName() != System::String(u"QRT_MainMenu");
    const bool back = m_OutsideMenuScene && !outside;
    // Must be set before showStep() is called below, because showStep() returns at once while it
    // is true.
    m_OutsideMenuScene = outside;
    if (outside) {
        hideStep();
        return;
    }
    // Back in the menus: a loading indicator still up shows the step when it goes (NowLoading.hide); else the step
    // the other scene held back is shown now.
    const Obj<NowLoading> loading = NowLoading::Instance();
    if (back && !(loading != nullptr && loading->isShowing())) {
        // Clears away what is left of the step first, since showStep() adds its fingers without
        // removing earlier ones.
        hideStep();
        showStep(false);
    }
}

void UI_Tutorial::clearProgress() {
    Logger::info("clearProgress()");
    // Undoes the hiding done by showStep(), and has to look at the list before it is dropped. The
    // argument false means that no mission finger is created if there was none; on the orbium
    // change screen it stays hidden.
    if (CurrentProgressData != nullptr && !CurrentProgressData->IsMissionSelect &&
        TutorialLinks::CurrentMenuName() != "Menu_Custom_Weapon_ChangeOrbium")
        showMissionIconFinger(false);
    CurrentProgressData = nullptr;
    Step = 0;
    if (gv* g = gv::Instance(); g != nullptr)
        g->TutorialOrbiumList = nullptr;
    // The controller is told last, when the list is gone and Step is back at 0.
    if (Obj<TutorialMenuController> controller = TutorialOverlays(); controller != nullptr)
        controller->finish();
}

bool UI_Tutorial::isExplanationStep() const {
    if (CurrentProgressData == nullptr || Step < 0 || Step >= int32_t(CurrentProgressData->StepList.size()))
        return false;
    return CurrentProgressData->StepList[size_t(Step)].Type == TutorialType::Explanation;
}

void UI_Tutorial::hideSupportSelect() {
    if (!Data().IsForce)
        return;
    hideIconFinger(1);
    // Filter numbers mean different things on different overlays: List1 is 4 here, but 4 on
    // Menu_Mission is List_2. The component test makes sure that the support screen is the current
    // one before its List1 is covered.
    if (Obj<TutorialMenuContents> current = CurrentOverlay();
        current != nullptr && current->GetComponent<UI_TutorialMission_SupportSelect>() == current)
        current->setActiveButtonFilter(int32_t(UI_TutorialMission_SupportSelect::ButtonFilter::List1), true);
}

void UI_Tutorial::updateTutorialProgressRequestMissionSelect() {
    Logger::info("===updateTutorialProgressRequestMissionSelect===");
    // Each request gets its own listener. It holds no tutorial, so the reply does not depend on
    // this object still being there.
    Tovrin1::Network::RequestHelper::updateTutorialProgressRequest(std::make_shared<ReportListener>(),
                                                                   GameEnum::TutorialType::MissionSelect);
}

void UI_Tutorial::onUpdateTutorialProgress(UpdateTutorialProgressResponse*) {
    Logger::info("===call onUpdateTutorialProgress===");
    // Set only on success. Until then isShowTutorial() still reports the mission screens while the
    // record has IsShowMissionSelect.
    if (gv* g = gv::Instance(); g != nullptr)
        g->IsShowedMissionSelect = true;
}

void UI_Tutorial::onUpdateTutorialProgressFailed(int32_t errorCode) {
    Logger::info("===call onUpdateTutorialProgressFailed===");
    // Kind 1 sends the request again, through the tutorial current at that time; kind 2 goes to
    // the title scene. Other kinds do nothing here.
    TutorialLinks::ProcessCommonError(errorCode, [](int32_t kind) {
        if (kind == 1) {
            if (Obj<UI_Tutorial> tutorial = Instance(); tutorial != nullptr)
                tutorial->updateTutorialProgressRequestMissionSelect();
        } else if (kind == 2) {
            TutorialLinks::ChangeSceneTitle();
        }
    });
}

namespace {
// The loading indicator of the system layer hides the step while it shows and shows it again after.
void InstallTutorialServices() {
    Tovrin1::Sys::cSysServices& s = Tovrin1::Sys::SysServices();
    Tovrin1::Sys::FillSlot(s.tutorialHideStep, [] {
        if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
            tutorial->hideStep();
    });
    // Passes false so that the end of loading can redraw a step but never end a list.
    Tovrin1::Sys::FillSlot(s.tutorialShowStep, [] {
        if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
            tutorial->showStep(false);
    });
}
// The comma expression registers the installer during static initialisation; the constant exists
// only to make that call happen.
const bool g_tutorialServicesAdded = (Tovrin1::Sys::AddSysServicesInstaller(&InstallTutorialServices), true);
} // namespace
