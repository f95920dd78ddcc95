#pragma once

// The home screen's raid button: shown while the raid period runs, or after it while rewards wait to be collected.
// Its labels tell whether the player has a raid running, whether another player called for help and whether the
// encounter rate is raised, each with a live countdown; when two or three show at once each plays the scale tween
// set up for its place. After the raid period one label counts down the time left to collect the rewards. The home
// screen hands it the entry (refresh) once its event banners are read; the button reads the three raid tables in
// turn and then sets itself up. A tap opens "Menu_Mission_RaidHistory". The button's widgets and its chain sit on
// this component of the button's own object, apart from the home screen's other parts. Main thread only.

#include "game/data/model/RaidRows.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/IEnumerator.h"

#include <utility>
#include <vector>

class TweenScale;
class UILabel;

namespace HomeRaidRules {
// What the button shows at `now`.
struct Button {
    bool shown = false, running = false, rescue = false, rateUp = false, receive = false;
    bool countdowns = false;       // the raid period: the three countdowns run
    bool receiveCountdown = false; // the receiving period: the receive countdown runs
};
struct Period {
    System::DateTime raidStart, raidEnd, rewardEnd;
};
Button ButtonFor(bool running, bool rescue, bool rateUp, const Period& period, int32_t notReceived,
                 const System::DateTime& now);
// The tweens played for the labels showing: (label 0 running, 1 rescue, 2 raised rate; tween index) in play order;
// empty when fewer than two show (the single tweens' scales are then set to 1).
std::vector<std::pair<int, int>> TweensFor(bool running, bool rescue, bool rateUp);
// The plain label shows when no label shows; the attention mark when one does.
inline bool PlainShown(bool running, bool rescue, bool rateUp) {
    return !running && !rescue && !rateUp;
}
// A countdown's three values: whole hours (the total, not the hours part), minutes, seconds.
struct Countdown {
    double hours = 0;
    int32_t minutes = 0, seconds = 0;
};
Countdown CountdownOf(System::TimeSpan diff);
} // namespace HomeRaidRules

class UI_HomeRaidButton : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_HomeRaidButton, MyScriptBehaviour)
public:
    using TweenList = Ref<System::Array<Obj<TweenScale>>>;
    Obj<TavroEngine::GameObject> runningLabelObj;
    Obj<TavroEngine::GameObject> rescueLabelObj;
    Obj<TavroEngine::GameObject> enconterRateUpLabelObj;
    Obj<TavroEngine::GameObject> raidNotRecieveLabelObj;
    Obj<TavroEngine::GameObject> endRaidLabelObj;
    Obj<TavroEngine::GameObject> raidCautionObj;
    Obj<UILabel> runningRaidLostLimitLabel;
    Obj<UILabel> rescueRaidLostLimitLabel;
    Obj<UILabel> enconterRateUpLimitLabel;
    Obj<UILabel> raidRecieveLimitLabel;
    TweenList runningRaidTweenList;
    TweenList rescueRaidTweenList;
    TweenList enconterRateUpTweenList;
    Obj<TweenScale> runningRaidTween;
    Obj<TweenScale> rescueRaidTween;
    Obj<TweenScale> enconterRateUpTween;

    std::shared_ptr<std::vector<Tovrin1::Model::RunningRaid>> RunningRaidList;
    std::shared_ptr<std::vector<Tovrin1::Model::RescueRaid>> RescueRaidList;
    std::shared_ptr<std::vector<Tovrin1::Model::EndRaid>> EndRaidList;

    // The button of `raidObj` (hidden on entry) reads the raid tables and sets itself up.
    static void refresh(const Obj<TavroEngine::GameObject>& raidObj, const Obj<TavroEngine::GameObject>& home);
    void onGetRunningRaidList(std::vector<Tovrin1::Model::RunningRaid> list);
    void onGetRescueRaidList(std::vector<Tovrin1::Model::RescueRaid> list);
    void onGetEndRaidList(std::vector<Tovrin1::Model::EndRaid> list);
    void setRaidButton();
    bool isRunningRaid() const;
    bool isRescueRaid() const;
    bool isEncounterRateUp() const;
    void setRaidButtonTween(bool isRunningRaid, bool isRescueRaid, bool isRateUp);
    void onClick_Raid();

private:
    // The scale tweens are put on the labels' holders here (the content builder cannot make tweens).
    void Awake();
    static IEnumerator updateRunningLostLimit(Obj<UI_HomeRaidButton> self);
    static IEnumerator updateRescueLostLimit(Obj<UI_HomeRaidButton> self);
    static IEnumerator updateEncounterRateUpLimit(Obj<UI_HomeRaidButton> self);
    static IEnumerator updateRecieveLimit(Obj<UI_HomeRaidButton> self);
    Obj<TavroEngine::GameObject> m_Home; // the screen whose leaving drops the replies
};
