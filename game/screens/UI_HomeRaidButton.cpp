/*
 * Drives the raid button from three chained table reads to its running countdowns. refresh starts
 * the chain, each reply stores its list and asks for the next, and the last one counts the
 * uncollected rewards into the session and calls setRaidButton. The choices of what to show and
 * which tweens to play are pure functions in HomeRaidRules; the component applies them to its
 * widgets. In the raid period three coroutines run side by side, and each one that ends hides its
 * label and has the tweens chosen again for the labels left.
 */
#include "game/screens/UI_HomeRaidButton.h"

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/UI_Mission_RaidHistory.h"
#include "game/uikit/Localization.h"
#include "game/uikit/TweenScale.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using System::DateTime;
using System::String;
using System::TimeSpan;
using TavroEngine::GameObject;
using Tovrin1::Model::EndRaid;
using Tovrin1::Model::RescueRaid;
using Tovrin1::Model::RunningRaid;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_HomeRaidButton, "", "Tovrin1.dll") {
    using B = UI_HomeRaidButton;
    // The raid lists and m_Home are left out of the registered fields, since refresh and the
    // replies fill them at run time.
    klass.Fields<&B::runningLabelObj, &B::rescueLabelObj, &B::enconterRateUpLabelObj, &B::raidNotRecieveLabelObj,
                 &B::endRaidLabelObj, &B::raidCautionObj, &B::runningRaidLostLimitLabel, &B::rescueRaidLostLimitLabel,
                 &B::enconterRateUpLimitLabel, &B::raidRecieveLimitLabel, &B::runningRaidTweenList,
                 &B::rescueRaidTweenList, &B::enconterRateUpTweenList, &B::runningRaidTween, &B::rescueRaidTween,
                 &B::enconterRateUpTween>();
    klass.Method<&B::onClick_Raid>();
}

namespace {

// Gives a default DateTime when the session or its clock is missing, so callers can compare and
// subtract without a check of their own.
DateTime RaidNow() {
    const gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : DateTime();
}

void RaidShow(const Obj<GameObject>& go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}

// Tests the object's own active flag, not its parents'. A label that is not set counts as
// inactive, so its countdown loop ends at once.
bool RaidActive(const Obj<GameObject>& go) {
    return go != nullptr && go->activeSelf();
}

// The localized text is a format string whose arguments are hours, minutes and seconds in that
// order; hours arrives as a double.
void SetCountdown(const Obj<UILabel>& label, const char* key, TimeSpan diff) {
    if (label == nullptr)
        return;
    const HomeRaidRules::Countdown c = HomeRaidRules::CountdownOf(diff);
    label->set_text(String::Format(Localization::Get(String::FromUTF8(key)), c.hours, c.minutes, c.seconds));
}

// The result is null for a list that was never built (its label is missing) and for a place whose
// holder was not found, so callers must test it.
Obj<TweenScale> TweenAt(const UI_HomeRaidButton::TweenList& list, int i) {
    return list != nullptr && i < list->Length() ? (*list)[i] : Obj<TweenScale>();
}

// A raid whose escape time equals the present moment already counts as over, which agrees with the
// countdowns stopping at a difference of zero. A list not yet read gives false.
template <class T> bool AnyStillRunning(const std::shared_ptr<std::vector<T>>& list) {
    if (list == nullptr)
        return false;
    const DateTime now = RaidNow();
    return std::any_of(list->begin(), list->end(), [&](const T& r) { return r.EscapeDateTime > now; });
}

// The order matters beyond display: the countdown coroutines walk the list by index, so the lowest
// raid id is counted down first, whatever its end time.
template <class T> void SortRaids(std::vector<T>& list) {
    std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) {
        return RaidRules::CompareUserRaidId(a.UserRaidId, b.UserRaidId) < 0;
    });
}

} // namespace

// ---- rules ----

HomeRaidRules::Button HomeRaidRules::ButtonFor(bool running, bool rescue, bool rateUp, const Period& p,
                                               int32_t notReceived, const DateTime& now) {
    Button b;
    // Both ends of the raid period belong to it, and the receiving period starts just after. With
    // the raid ending at 12:00:00, that second still gives the raid countdowns; at 12:00:01 the
    // button stays if notReceived is 2 and hides if it is 0. After rewardEnd it hides whatever the
    // count.
    const bool raidPeriod = p.raidStart <= now && now <= p.raidEnd;
    const bool receivePeriod = p.raidEnd < now && now <= p.rewardEnd;
    if (!raidPeriod && (!receivePeriod || notReceived <= 0))
        return b;
    b.shown = true;
    b.running = running;
    b.rescue = rescue;
    b.rateUp = rateUp;
    // Past the early return, the receiving period implies waiting rewards and excludes the raid
    // period, so receive and receiveCountdown come out equal.
    b.receive = receivePeriod && notReceived > 0;
    b.countdowns = raidPeriod;
    b.receiveCountdown = !raidPeriod && receivePeriod;
    return b;
}

// The case of three must be tested first, because the pair tests below would also match it. With
// running and rescue showing, the result is (0,0) and (1,1): running plays its first-of-two tween
// and rescue its second-of-two.
std::vector<std::pair<int, int>> HomeRaidRules::TweensFor(bool running, bool rescue, bool rateUp) {
    if (running && rescue && rateUp)
        return {{0, 2}, {1, 2}, {2, 2}};
    if (running && rescue)
        return {{0, 0}, {1, 1}};
    if (running && rateUp)
        return {{0, 0}, {2, 1}};
    if (rescue && rateUp)
        return {{1, 0}, {2, 1}};
    return {};
}

HomeRaidRules::Countdown HomeRaidRules::CountdownOf(TimeSpan diff) {
    // A difference of 1 day, 2 hours, 5 minutes and 7 seconds gives 26, 5 and 7. The hours part
    // alone would give 2 and lose the day.
    return {std::floor(diff.TotalHours()), diff.Minutes(), diff.Seconds()};
}

// ---- the chain ----

void UI_HomeRaidButton::Awake() {
    // Per label: its single tween on the label's object, then the holders of its places P0, P1 and P2 (two labels:
    // first, second; three labels), each pulsing a little.
    auto make = [](const Obj<GameObject>& go, float to) {
        const Obj<TweenScale> t = go->AddComponent<TweenScale>();
        t->from = TavroEngine::Vector3(1, 1, 1);
        t->to = TavroEngine::Vector3(to, to, 1);
        t->duration = 0.6f;
        t->style = UITweener::Style::PingPong;
        t->set_enabled(false);
        return t;
    };
    // A missing label leaves its single tween and its list null, which the later steps tolerate.
    auto build = [&](const Obj<GameObject>& label, Obj<TweenScale>& single, TweenList& list, const float scales[3]) {
        if (label == nullptr)
            return;
        single = make(label, 1.0f);
        list = MakeRef<System::Array<Obj<TweenScale>>>(3);
        Obj<TavroEngine::Transform> at = label->transform();
        const char* names[] = {"P0", "P1", "P2"};
        for (int i = 0; i < 3 && at != nullptr; ++i) {
            // The holders are nested: P1 is looked up inside P0, and P2 inside P1. If one is
            // missing, the loop stops and the remaining places stay null.
            at = at->Find(String::FromUTF8(names[i]));
            if (at != nullptr)
                (*list)[i] = make(at->gameObject(), scales[i]);
        }
    };
    const float first[] = {1.08f, 1.0f, 1.05f}, second[] = {1.0f, 1.08f, 1.05f};
    build(runningLabelObj, runningRaidTween, runningRaidTweenList, first);
    build(rescueLabelObj, rescueRaidTween, rescueRaidTweenList, second);
    build(enconterRateUpLabelObj, enconterRateUpTween, enconterRateUpTweenList, second);
}

void UI_HomeRaidButton::refresh(const Obj<GameObject>& raidObj, const Obj<GameObject>& home) {
    if (raidObj == nullptr)
        return;
    const Obj<UI_HomeRaidButton> self = raidObj->GetComponent<UI_HomeRaidButton>();
    if (self == nullptr)
        return;
    // Must be set before the request, because each reply tests m_Home and drops its rows when it
    // is null or inactive.
    self->m_Home = home;
    RequestHelper::getRunningRaidList([self](std::vector<RunningRaid> list) {
        if (self != nullptr)
            self->onGetRunningRaidList(std::move(list));
    });
}

// A reply that comes after the home screen is left ends the chain here, so neither the later
// tables are requested nor the button set up.
void UI_HomeRaidButton::onGetRunningRaidList(std::vector<RunningRaid> list) {
    if (m_Home == nullptr || !m_Home->activeInHierarchy())
        return;
    SortRaids(list);
    RunningRaidList = std::make_shared<std::vector<RunningRaid>>(std::move(list));
    const Obj<UI_HomeRaidButton> self(this);
    RequestHelper::getRescueRaidList([self](std::vector<RescueRaid> rows) {
        if (self != nullptr)
            self->onGetRescueRaidList(std::move(rows));
    });
}

void UI_HomeRaidButton::onGetRescueRaidList(std::vector<RescueRaid> list) {
    if (m_Home == nullptr || !m_Home->activeInHierarchy())
        return;
    SortRaids(list);
    RescueRaidList = std::make_shared<std::vector<RescueRaid>>(std::move(list));
    const Obj<UI_HomeRaidButton> self(this);
    RequestHelper::getEndRaidList([self](std::vector<EndRaid> rows) {
        if (self != nullptr)
            self->onGetEndRaidList(std::move(rows));
    });
}

void UI_HomeRaidButton::onGetEndRaidList(std::vector<EndRaid> list) {
    if (m_Home == nullptr || !m_Home->activeInHierarchy())
        return;
    EndRaidList = std::make_shared<std::vector<EndRaid>>(std::move(list));
    gv& g = *gv::Instance();
    // Replaces the session's count with the one from the rows just read. It has to precede
    // setRaidButton, which reads it back to decide on the receiving period.
    g.NotRecieveRaidRewardCount = int32_t(std::count_if(EndRaidList->begin(), EndRaidList->end(), [](const EndRaid& r) {
        return r.RaidBossRewardState == GameEnum::RaidBossRewardState::NotReceive;
    }));
    setRaidButton();
}

bool UI_HomeRaidButton::isRunningRaid() const {
    return AnyStillRunning(RunningRaidList);
}

bool UI_HomeRaidButton::isRescueRaid() const {
    return AnyStillRunning(RescueRaidList);
}

// The end moment itself still counts as raised here, while the countdown stops at it; that
// coroutine therefore passes false for its label and does not ask again.
bool UI_HomeRaidButton::isEncounterRateUp() const {
    const gv& g = *gv::Instance();
    const DateTime now = RaidNow();
    return g.RaidEnconterRateUpStartDate <= now && now <= g.RaidEnconterRateUpEndDate;
}

void UI_HomeRaidButton::setRaidButton() {
    // Taken once and used for the labels and the tweens alike, so a raid ending between the steps
    // cannot make them disagree.
    const bool running = isRunningRaid(), rescue = isRescueRaid(), rateUp = isEncounterRateUp();
    const gv& g = *gv::Instance();
    const HomeRaidRules::Button b =
        HomeRaidRules::ButtonFor(running, rescue, rateUp, {g.RaidStartDate, g.RaidEndDate, g.AddRaidRewardEndDate},
                                 g.NotRecieveRaidRewardCount, RaidNow());
    if (!b.shown) {
        gameObject()->SetActive(false);
        return;
    }
    // The object is activated before its labels, tweens and coroutines are started on it.
    gameObject()->SetActive(true);
    RaidShow(runningLabelObj, running);
    RaidShow(rescueLabelObj, rescue);
    RaidShow(enconterRateUpLabelObj, rateUp);
    RaidShow(raidNotRecieveLabelObj, b.receive);
    setRaidButtonTween(running, rescue, rateUp);
    const Obj<UI_HomeRaidButton> self(this);
    if (b.countdowns) {
        StartCoroutine(updateRunningLostLimit(self));
        StartCoroutine(updateRescueLostLimit(self));
        StartCoroutine(updateEncounterRateUpLimit(self));
    } else if (b.receiveCountdown) {
        // Has to follow setRaidButtonTween, which turns the plain label on when none of the three
        // labels shows; the receive label takes its place here.
        RaidShow(endRaidLabelObj, false);
        StartCoroutine(updateRecieveLimit(self));
    }
}

void UI_HomeRaidButton::setRaidButtonTween(bool running, bool rescue, bool rateUp) {
    // The positions must match the label numbers returned by TweensFor: 0 running, 1 rescue, 2
    // raised rate.
    const TweenList lists[] = {runningRaidTweenList, rescueRaidTweenList, enconterRateUpTweenList};
    for (const TweenList& list : lists)
        if (list != nullptr)
            for (const Obj<TweenScale>& t : *list)
                if (t != nullptr) {
                    // All tweens are rewound and stopped first, so one played for an earlier
                    // combination does not keep pulsing when a label goes away.
                    t->ResetToBeginning();
                    t->set_enabled(false);
                }
    const auto played = HomeRaidRules::TweensFor(running, rescue, rateUp);
    for (const auto& [label, index] : played)
        if (const Obj<TweenScale> t = TweenAt(lists[label], index); t != nullptr) {
            t->set_enabled(true);
            t->ResetToBeginning();
            t->Play();
        }
    if (played.empty())
        for (const Obj<TweenScale>& t : {runningRaidTween, rescueRaidTween, enconterRateUpTween})
            if (t != nullptr)
                t->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    RaidShow(endRaidLabelObj, HomeRaidRules::PlainShown(running, rescue, rateUp));
    RaidShow(raidCautionObj, !HomeRaidRules::PlainShown(running, rescue, rateUp));
}

// Counts the raids down one after another. With ends at 12:10 and 12:40 in list order, the label
// shows the time to 12:10, then to 12:40, and is then hidden. A raid already over is passed at
// once, and an empty list goes straight to the hiding. The parameter is taken by value so that the
// coroutine frame holds its own handle.
IEnumerator UI_HomeRaidButton::updateRunningLostLimit(Obj<UI_HomeRaidButton> self) {
    for (size_t i = 0; self != nullptr && self->RunningRaidList != nullptr && i < self->RunningRaidList->size(); ++i)
        while (self != nullptr && RaidActive(self->runningLabelObj)) {
            const TimeSpan diff = (*self->RunningRaidList)[i].EscapeDateTime - RaidNow();
            // Total minutes keep their fraction, so the last 30 seconds count as 0.5 and are still
            // shown.
            if (diff.TotalMinutes() <= 0)
                break;
            SetCountdown(self->runningRaidLostLimitLabel, "Label_Menu_Home_RaidButton_LostLimit", diff);
            co_yield nullptr;
        }
    if (self == nullptr)
        co_return;
    RaidShow(self->runningLabelObj, false);
    // Passes false for its own label and asks afresh about the others, so two labels falling to
    // one stops the pulsing, and none left brings the plain label back.
    self->setRaidButtonTween(false, self->isRescueRaid(), self->isEncounterRateUp());
}

IEnumerator UI_HomeRaidButton::updateRescueLostLimit(Obj<UI_HomeRaidButton> self) {
    for (size_t i = 0; self != nullptr && self->RescueRaidList != nullptr && i < self->RescueRaidList->size(); ++i)
        while (self != nullptr && RaidActive(self->rescueLabelObj)) {
            const TimeSpan diff = (*self->RescueRaidList)[i].EscapeDateTime - RaidNow();
            if (diff.TotalMinutes() <= 0)
                break;
            SetCountdown(self->rescueRaidLostLimitLabel, "Label_Menu_Home_RaidButton_LostLimit", diff);
            co_yield nullptr;
        }
    if (self == nullptr)
        co_return;
    RaidShow(self->rescueLabelObj, false);
    self->setRaidButtonTween(self->isRunningRaid(), false, self->isEncounterRateUp());
}

// Follows a single end time from the session, read again on each pass, so a changed date takes
// effect while the countdown runs.
IEnumerator UI_HomeRaidButton::updateEncounterRateUpLimit(Obj<UI_HomeRaidButton> self) {
    while (self != nullptr && RaidActive(self->enconterRateUpLabelObj)) {
        const TimeSpan diff = gv::Instance()->RaidEnconterRateUpEndDate - RaidNow();
        if (diff.TotalMinutes() <= 0)
            break;
        SetCountdown(self->enconterRateUpLimitLabel, "Label_Menu_Home_RaidButton_EncounterRateUpLimit", diff);
        co_yield nullptr;
    }
    if (self == nullptr)
        co_return;
    RaidShow(self->enconterRateUpLabelObj, false);
    self->setRaidButtonTween(self->isRunningRaid(), self->isRescueRaid(), false);
}

IEnumerator UI_HomeRaidButton::updateRecieveLimit(Obj<UI_HomeRaidButton> self) {
    while (self != nullptr && RaidActive(self->raidNotRecieveLabelObj)) {
        const TimeSpan diff = gv::Instance()->AddRaidRewardEndDate - RaidNow();
        if (diff.TotalMinutes() <= 0)
            break;
        SetCountdown(self->raidRecieveLimitLabel, "Label_Menu_Home_RaidButton_RecieveLimit", diff);
        co_yield nullptr;
    }
    if (self == nullptr)
        co_return;
    RaidShow(self->raidNotRecieveLabelObj, false);
    // Once the time to collect has run out the whole button goes, not just its label. The same
    // happens at once if the receive label is not set.
    self->gameObject()->SetActive(false);
}

void UI_HomeRaidButton::onClick_Raid() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_Mission_RaidHistory"), true);
}
