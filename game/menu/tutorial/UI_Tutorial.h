#pragma once

// The menu tutorial: a list of overlay steps (a progress) shown over the menu screens. The lists are built in code
// by startProgress for the screen whose overlay the tutorial menu controller selects (TutorialProgressLists.cpp);
// showStep turns the current step into the guide's message box, finger icons over buttons and the button filters
// of the overlays; the screens' button handlers and the message box's callbacks move on with nextStepCount and
// showNextStep; past the last step the progress ends. Message boxes and the loading indicator hide the step while
// they are up (hideStep) and show it again when they close (showStep). The end of the mission-select hint is
// reported to the server ("/update_tutorial_progress"); a failed report goes through the common error handling.
// One instance on the menu scene. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/model/GameEnum.h"
#include "game/data/session/User.h"
#include "game/menu/tutorial/TutorialMessageBox.h"
#include "game/menu/tutorial/UI_TutorialIconFingerItem.h"
#include "game/data/util/UniqueComponent.h"

namespace Tovrin1::Network {
class UpdateTutorialProgressResponse;
}

class UI_Tutorial : public UniqueComponent<UI_Tutorial> {
    TAVRO_SCRIPT_CLASS(UI_Tutorial, MyScriptBehaviour)
public:
    // What a step shows (see showStep).
    enum class TutorialType : int32_t {
        Message = 0,                // guide message; a tap advances
        ForceIconFinger = 1,        // fingers on the listed buttons; only those stay tappable
        MessageIconFinger = 2,      // tap-to-advance message and fingers; filters left as they are
        MessageForceIconFinger = 3, // message a tap does not close, and ForceIconFinger
        Explanation = 4,            // the screen's explanation page behind a full filter; a tap advances
        FreeIconFinger = 5,         // fingers only; every filter of the screen lifted
        ForceButton = 6,            // the listed buttons stay tappable; no finger, no message
        Dummy = 7,                  // the screen's overlays hidden, every common-menu button blocked
    };
    using Position = TutorialMessageBox::TutorialMessageBoxPosition;
    using Callback = TutorialMessageBox::TutorialMessageBoxCallback;
    using Direction = UI_TutorialIconFingerItem::Direction;

    // One step. Each constructor leaves the fields it does not take as a step of its kind needs them: no message
    // (empty keys) at the top, no callback, no button (-1, no list), not a next page, fingers pointing right.
    struct TutorialStepData {
        // Every field.
        TutorialStepData(TutorialType type, std::string guide, std::string message, int32_t enableCommonButtonIndex,
                         std::vector<int32_t> enableButtonIndexList, bool isNextPage, Position messagePosition,
                         int32_t enableUICommonButtonIndex, Callback messageBoxCallback, Direction iconFingerDirection)
            : Type(type), Guide(std::move(guide)), Message(std::move(message)), MessagePosition(messagePosition),
              MessageBoxCallback(std::move(messageBoxCallback)), EnableCommonButtonIndex(enableCommonButtonIndex),
              EnableUICommonButtonIndex(enableUICommonButtonIndex),
              EnableButtonIndexList(std::move(enableButtonIndexList)), IsNextPage(isNextPage),
              IconFingerDirection(iconFingerDirection) {}
        // A guide message, pointing at no button.
        TutorialStepData(TutorialType type, std::string guide, std::string message, bool isNextPage,
                         Position messagePosition, Callback messageBoxCallback)
            : TutorialStepData(type, std::move(guide), std::move(message), -1, {}, isNextPage, messagePosition, -1,
                               std::move(messageBoxCallback), Direction::Right) {}
        // Buttons only, no message.
        TutorialStepData(TutorialType type, int32_t enableCommonButtonIndex, std::vector<int32_t> enableButtonIndexList,
                         int32_t enableUICommonButtonIndex, Direction iconFingerDirection)
            : TutorialStepData(type, {}, {}, enableCommonButtonIndex, std::move(enableButtonIndexList), false,
                               Position::Top, enableUICommonButtonIndex, nullptr, iconFingerDirection) {}
        // One button of the screen: a one-element list, -1 included.
        TutorialStepData(TutorialType type, int32_t enableCommonButtonIndex, int32_t enableButtonIndex,
                         int32_t enableUICommonButtonIndex, Direction iconFingerDirection)
            : TutorialStepData(type, enableCommonButtonIndex, std::vector<int32_t>{enableButtonIndex},
                               enableUICommonButtonIndex, iconFingerDirection) {}
        // The kind alone.
        explicit TutorialStepData(TutorialType type)
            : TutorialStepData(type, -1, std::vector<int32_t>{}, -1, Direction::Right) {}

        TutorialType Type;
        std::string Guide, Message; // localisation keys; empty for a step without a message
        Position MessagePosition;
        Callback MessageBoxCallback; // run once, then cleared
        int32_t EnableCommonButtonIndex;
        int32_t EnableUICommonButtonIndex;
        std::vector<int32_t> EnableButtonIndexList; // -1 entries are skipped
        bool IsNextPage;
        Direction IconFingerDirection;
    };
    struct TutorialProgressData {
        TutorialProgressData(GameEnum::TutorialForceProgress progressType, std::vector<TutorialStepData> stepList,
                             bool isMissionSelect)
            : ProgressType(progressType), StepList(std::move(stepList)), IsMissionSelect(isMissionSelect) {}

        GameEnum::TutorialForceProgress ProgressType;
        std::vector<TutorialStepData> StepList;
        bool IsMissionSelect; // the mission-select hint keeps the mission finger up
    };

    std::vector<Obj<TavroEngine::GameObject>> IconFinger;
    Obj<TavroEngine::GameObject> MissionIconFinger;
    std::shared_ptr<TutorialProgressData> CurrentProgressData;
    int32_t Step = 0;

    void initialize() override;

    bool IsForceTutorial() const;
    std::string getStartMenu() const;
    // Chooses and builds the progress of `menuName` (it shows nothing).
    void startProgress(const std::string& menuName);
    bool isShowTutorial(const std::string& menuName) const;
    // Nothing while another scene than the menus' is loaded (see OnLevelWasLoaded); the progress waits.
    void showStep(bool isClearOk);
    void hideStep();
    // The overlays lie over the menu scene's screens, but the tutorial object outlives that scene: in another scene
    // (a roulette, a mission) its fingers would point at buttons that are gone, drawn by that scene's interface
    // camera over its picture. A load of another scene hides the step and holds it back; the menu scene's load
    // shows it again.
    void OnLevelWasLoaded(int32_t level);
    void nextStepCount(int32_t count);
    void showNextStep();
    bool isExplanationStep() const;
    bool isPlayingTutorial() const { return CurrentProgressData != nullptr; }
    void clearProgress();

    void showMissionIconFinger(bool isCreate);
    void hideMissionIconFinger(bool isDestroy);
    void setIconFinger(const TutorialStepData& step);
    void showIconFinger(const Obj<TavroEngine::GameObject>& parent, bool isTween, Direction direction);
    void hideIconFinger();
    void hideIconFinger(int32_t index);
    void hideSupportSelect();

    void updateTutorialProgressRequestMissionSelect();
    virtual void onUpdateTutorialProgress(Tovrin1::Network::UpdateTutorialProgressResponse* response);
    virtual void onUpdateTutorialProgressFailed(int32_t errorCode);

    // The player's tutorial record (a finished tutorial while no player is signed in).
    static const TutorialData& Data();

private:
    void Awake() { UniqueAwake(); }
    void Start() {}
    bool m_OutsideMenuScene = false;
    // Runs and clears a step's callback.
    void runStepCallback(TutorialStepData& step);
};
