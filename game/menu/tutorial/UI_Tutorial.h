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
    // The kind of progress reported to the server.
    enum class ReportType : int32_t { Custom = 0, MissionSelect = 1 };

    using Position = TutorialMessageBox::TutorialMessageBoxPosition;
    using Callback = TutorialMessageBox::TutorialMessageBoxCallback;
    using Direction = UI_TutorialIconFingerItem::Direction;

    struct TutorialStepData {
        TutorialType Type = TutorialType::Message;
        std::string Guide, Message; // localisation keys; empty for a step without a message
        Position MessagePosition = Position::Top;
        Callback MessageBoxCallback; // run once, then cleared
        int32_t EnableCommonButtonIndex = -1;
        int32_t EnableUICommonButtonIndex = -1;
        std::vector<int32_t> EnableButtonIndexList; // -1 entries are skipped
        bool IsNextPage = false;
        Direction IconFingerDirection = Direction::Right;
    };
    struct TutorialProgressData {
        GameEnum::TutorialForceProgress ProgressType = GameEnum::TutorialForceProgress::End;
        std::vector<TutorialStepData> StepList;
        bool IsMissionSelect = false; // the mission-select hint keeps the mission finger up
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
    void showStep(bool isClearOk);
    void hideStep();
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
    // Runs and clears a step's callback.
    void runStepCallback(TutorialStepData& step);
};
