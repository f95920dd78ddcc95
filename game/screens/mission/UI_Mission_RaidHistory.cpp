/*
 * Runs the raid history screen with its three tabs: raids the player met, raids of others to help
 * with, and finished raids with their rewards. A tab click clears the list and sends a request;
 * the reply switches the tab objects, sorts the rows and creates a light placeholder for each,
 * which replaces itself with the full row once it scrolls into range. Rows report taps to the
 * screen by engine messages, and the screen starts a battle, the roulette, a reward request or the
 * ranking window. The chosen raid, last tab and count of uncollected rewards are shared through
 * gv.
 */
#include "game/screens/mission/UI_Mission_RaidHistory.h"

#include "engine/script/api/Color.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/Mission.h"
#include "game/data/session/gv.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/MenuNeighbours.h"
#include "game/menu/widgets/LinkedWidgets.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/CallResponses.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/MissionStartHooks.h"
#include "game/screens/mission/UI_RaidRankingWindow.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using System::DateTime;
using System::String;
using System::TimeSpan;
using TavroEngine::GameObject;
using Tovrin1::Model::EndRaid;
using Tovrin1::Model::RaidBase;
using Tovrin1::Model::RescueRaid;
using Tovrin1::Model::RunningRaid;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;
using GameEnum::RaidBossRewardState;

TAVRO_REGISTER_SCRIPT_CLASS(UI_RaidHistoryItem, "", "Tovrin1.dll") {
    using I = UI_RaidHistoryItem;
    klass.Fields<&I::bossIcon, &I::raidName, &I::hitPointValue, &I::helperCount, &I::helpPoint, &I::helpPointRanking,
                 &I::lostLimitLavel, &I::lostLimitValue, &I::hitPointSlider, &I::encounterName,
                 &I::button, &I::buttonLabel, &I::itemButton, &I::endStateMessage, &I::endIconFilter,
                 &I::endIconFilterState, &I::rewardNoneMessage>();
    klass.Method<&I::onClick_Button>();
    klass.Method<&I::onClick_Item>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_Mission_RaidHistory, "", "Tovrin1.dll") {
    using S = UI_Mission_RaidHistory;
    klass.Fields<&S::encountTabObjects, &S::helpTabObjects, &S::endTabObjects, &S::scrollView, &S::parent,
                 &S::defeatCountValue, &S::endBadgeObj, &S::endBadgeValue>();
    // The rows' SendMessage strings name several of these methods, so a renamed method needs the
    // same change in UI_RaidHistoryItem.
    klass.Method<&S::onClick_EncountTab>();
    klass.Method<&S::onClick_HelpTab>();
    klass.Method<&S::onClick_EndTab>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::onClick_RankingConfirm>();
    klass.Method<&S::onClick_EncountBattle>();
    klass.Method<&S::onClick_RescueBattle>();
    klass.Method<&S::onClick_EndGetReward>();
    klass.Method<&S::onClick_Item>();
}

namespace {

// Reads the whole id as a decimal number. A missing or empty id, or one with trailing characters
// such as "12a", counts as 0, so such rows sort together ahead of positive ids.
int64_t RaidIdNumber(const NString& id) {
    if (!id || id->empty())
        return 0;
    char* end = nullptr;
    const long long n = std::strtoll(id->c_str(), &end, 10);
    return end != nullptr && *end == '\0' ? int64_t(n) : 0;
}

// Gives the order of finished raids: rewards still to collect first, then collected ones, then
// raids without a reward, then states not listed here.
int StateRank(RaidBossRewardState s) {
    switch (s) {
    case RaidBossRewardState::NotReceive:
        return 0;
    case RaidBossRewardState::Received:
        return 1;
    case RaidBossRewardState::None:
        return 2;
    default:
        return 3;
    }
}

void RaidMessage(const char* key, const char* ok) {
    MenuNeighbours::OpenMessageBox(String::Empty(), L(key), MenuNeighbours::BoxKind::Ok,
                                   System::Delegate<void(MenuNeighbours::Selected)>(), MenuNeighbours::Selected::Ok, ok,
                                   "Label_MessageBox_Yes", "Label_MessageBox_No");
}

// The countdown's blink is the label's own LinkedTweenAlpha_Child (following its "Blink" widget), as the ranking
// row's: off, the label is whole again.
void SwitchLimitBlink(const Obj<UILabel>& label, bool on) {
    SwitchLinkedAlpha(Obj<UIRect>(label.Get()), on, u"Blink", 1.0f, 0.2f, 0.5f);
}

// Without player data in gv no raid counts as the player's own.
bool IsOwnRaid(const RaidBase& row) {
    const gv& g = *gv::Instance();
    return g.My != nullptr && row.UserId == g.My->UserId;
}

// Equal ids keep the order in which the server's reply listed them.
template <class T> void SortByRaidId(std::vector<T>& list) {
    std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) {
        return RaidRules::CompareUserRaidId(a.UserRaidId, b.UserRaidId) < 0;
    });
}

void ShowAll(const Ref<System::Array<Obj<GameObject>>>& objects, bool on) {
    if (objects != nullptr)
        for (const Obj<GameObject>& o : *objects)
            Show(o, on);
}

// What the facade holds for the reward request: the screen by handle, passing the reply to the screen's own
// listener operations while it exists.
struct RaidRewardReply : Tovrin1::Network::AddRaidRewardListener::IEventListener {
    // A handle and not a pointer, because the reply can outlive the screen; target() then gives
    // null and both callbacks do nothing.
    Obj<UI_Mission_RaidHistory> screen;
    Tovrin1::Network::AddRaidRewardListener::IEventListener* target() const {
        return screen != nullptr ? screen.Get() : nullptr;
    }
    void onAddRaidReward(Tovrin1::Network::AddRaidRewardResponse* response) override {
        if (const auto t = target())
            t->onAddRaidReward(response);
    }
    void onAddRaidRewardFailed(int code) override {
        if (const auto t = target())
            t->onAddRaidRewardFailed(code);
    }
};

} // namespace

// ---- rules ----

int RaidRules::CompareUserRaidId(const NString& a, const NString& b) {
    // Ids are compared as numbers, so "9" goes before "10", which a text comparison would reverse.
    // The result is built from comparisons, since a 64-bit difference may not fit into an int.
    const int64_t x = RaidIdNumber(a), y = RaidIdNumber(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool RaidRules::EndRaidGoesFirst(const EndRaid& a, const EndRaid& b) {
    // The reward state decides first and the id only breaks ties: an uncollected raid 50 goes
    // before a collected raid 7, and of two uncollected raids 50 and 12, raid 12 goes first.
    const int sa = StateRank(a.RaidBossRewardState), sb = StateRank(b.RaidBossRewardState);
    if (sa != sb)
        return sa < sb;
    return CompareUserRaidId(a.UserRaidId, b.UserRaidId) < 0;
}

RaidRules::LostLimit RaidRules::LostLimitFor(TimeSpan remaining) {
    LostLimit l;
    // Counted in whole milliseconds, so a remainder below one millisecond is already expired. The
    // early return leaves the time parts at their initial values.
    const int64_t ms = remaining.Ticks() / TimeSpan::TicksPerMillisecond;
    if (ms <= 0) {
        l.key = "Label_RaidHistory_LostLimitNearValue";
        l.expired = true;
        return l;
    }
    // With 7 minutes 30 seconds left the near-limit text is used without blinking; at 4 minutes 59
    // seconds it blinks as well. Exactly 5 minutes does not blink, and exactly 10 minutes still
    // has the normal text.
    l.blink = remaining.TotalMinutes() < 5;
    l.key = remaining.TotalMinutes() < 10 ? "Label_RaidHistory_LostLimitNearValue" : "Label_RaidHistory_LostLimitValue";
    // Total hours rounded down, not the hour part of a day: 1 day, 2 hours and 30 minutes gives 26
    // hours and 30 minutes, so no days are lost from the text.
    l.hours = std::floor(remaining.TotalHours());
    l.minutes = remaining.Minutes();
    l.seconds = remaining.Seconds();
    return l;
}

const char* RaidRules::CollectedMessageKey(bool ownRaid, bool overKill, int64_t point) {
    // The point count matters only to a helper in an overkill: 0 points or fewer selects the
    // overkill-only text. The finder of the raid gets a text by overkill alone.
    if (ownRaid)
        return overKill ? "Message_Raid_GetReward_EncounterOverKill" : "Message_Raid_GetReward_Encounter";
    if (overKill)
        return point <= 0 ? "Message_Raid_GetReward_HelperOverKillOnly" : "Message_Raid_GetReward_HelperOverKill";
    return "Message_Raid_GetReward_Helper";
}

const char* RaidRules::ClearMessageKey(bool ownRaid, bool overKill, RaidBossRewardState state, int64_t point) {
    // Each text exists in a collected and an uncollected form. A state that is neither has no
    // message, which callers must expect as a null result.
    const bool got = state == RaidBossRewardState::Received;
    if (!got && state != RaidBossRewardState::NotReceive)
        return nullptr;
    if (ownRaid) {
        if (overKill)
            return got ? "Message_Raid_GetReward_EncounterOverKill" : "Message_Raid_NotGetReward_EncounterOverKill";
        return got ? "Message_Raid_GetReward_Encounter" : "Message_Raid_NotGetReward_Encounter";
    }
    if (overKill) {
        if (point <= 0)
            return got ? "Message_Raid_GetReward_HelperOverKillOnly" : "Message_Raid_NotGetReward_HelperOverKillOnly";
        return got ? "Message_Raid_GetReward_HelperOverKill" : "Message_Raid_NotGetReward_HelperOverKill";
    }
    return got ? "Message_Raid_GetReward_Helper" : "Message_Raid_NotGetReward_Helper";
}

RaidRules::RankParts RaidRules::RankPartsFor(int64_t pointRanking, int64_t rankingDiff) {
    RankParts p;
    // A positive difference means the rank number grew, which is a drop, so it gets the rank-down
    // colour. For example, rank 2 with a difference of -1 gives the rank-up prefix with the text
    // for second place.
    p.prefixKey = rankingDiff > 0   ? "Label_RaidHistory_Ranking_Color_RankDown"
                  : rankingDiff < 0 ? "Label_RaidHistory_Ranking_Color_RankUp"
                                    : "Label_RaidHistory_Ranking_Color_RankEven";
    switch (pointRanking) {
    // Rank 0 is shown as "--" in the normal rank format and keeps its colour prefix, unlike the
    // ranks handled by the default case.
    case 0:
        p.key = "Label_RaidHistory_Ranking_UserRank";
        p.formatted = true;
        p.formatArg = "--";
        break;
    case 1:
        p.key = "Label_RaidHistory_Ranking_First";
        break;
    case 2:
        p.key = "Label_RaidHistory_Ranking_second";
        break;
    case 3:
        p.key = "Label_RaidHistory_Ranking_third";
        break;
    default: // above 3 or negative: the plain rank format, without the colour
        p.prefixKey.clear();
        p.key = "Label_RaidHistory_Ranking_UserRank";
        p.formatted = true;
        p.formatArg = std::to_string(pointRanking);
        break;
    }
    return p;
}

bool RaidRules::RankBlinks(bool isMyUser, int64_t pointRanking) {
    // Blinks only for the player's own row in places 1 to 3; rank 0 and negative ranks do not
    // count as a top place.
    return isMyUser && pointRanking >= 1 && pointRanking <= 3;
}

// ---- history item ----

Obj<UI_RaidHistoryItem> UI_RaidHistoryItem::make(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                 bool isDummy) {
    Obj<UI_RaidHistoryItem> item;
    if (isDummy) {
        // The placeholder is a dummy object sized from the parent. The row component is added to
        // it only to hold the data and to run Update, so its label and icon fields stay unset.
        const Obj<GameObject> go =
            PrefabFactory::create(String(u"Prefabs/UI/UI_DummyItem"), String(u"UI_DummyItem"), parent, true);
        if (const Obj<UI_DummyItem> dummy = go->GetComponent<UI_DummyItem>(); dummy != nullptr)
            dummy->setSpriteSize(parent);
        item = go->AddComponent<UI_RaidHistoryItem>();
        item->IsCreated = false;
    } else {
        const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_RaidHistoryItem"),
                                                         String(u"UI_RaidHistoryItem"), parent, true);
        item = go->GetComponent<UI_RaidHistoryItem>();
        // Tells Update that this is a full row with nothing left to replace.
        item->IsCreated = true;
    }
    // Target receives the row's messages. Parent is kept because a placeholder has to create its
    // full row under the same list object.
    item->Target = target;
    item->Parent = parent;
    item->UpdateDelay = false;
    return item;
}

Obj<GameObject> UI_RaidHistoryItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                           std::shared_ptr<RunningRaid> row, bool isDummy) {
    const Obj<UI_RaidHistoryItem> item = make(target, parent, isDummy);
    item->RunningRaidData = std::move(row);
    // A placeholder only stores the row pointer; filling is left to the full row. A full row is
    // filled from the pointer, so the row must not be null when isDummy is false.
    if (!isDummy)
        item->setData(*item->RunningRaidData);
    return item->gameObject();
}

Obj<GameObject> UI_RaidHistoryItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                           std::shared_ptr<RescueRaid> row, bool isDummy) {
    const Obj<UI_RaidHistoryItem> item = make(target, parent, isDummy);
    item->RescueRaidData = std::move(row);
    if (!isDummy)
        item->setData(*item->RescueRaidData);
    return item->gameObject();
}

Obj<GameObject> UI_RaidHistoryItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                           std::shared_ptr<EndRaid> row, bool isDummy) {
    const Obj<UI_RaidHistoryItem> item = make(target, parent, isDummy);
    item->EndRaidData = std::move(row);
    if (!isDummy)
        item->setData(*item->EndRaidData);
    return item->gameObject();
}

void UI_RaidHistoryItem::setCommon(const RaidBase& row) {
    // Without a helper instance the icon stays as it is. A raid without an asset name asks for the
    // icon with an empty name.
    if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
        helper->loadIcon(bossIcon, row.AssetName().value_or(std::string()));
    SetLabel(raidName, String::Format(L("Label_RaidHistory_BossLevelName"), Num(row.Level), L(row.Name)));
    SetLabel(helperCount, String::Format(L("Label_RaidHistory_HelperValue"), Num(row.RescueUserNum)));
    SetLabel(helpPoint, String::Format(L("Label_RaidHistory_HelpPointValue"), Num(row.Point)));
    SetLabel(helpPointRanking, String::Format(L("Label_RaidHistory_PointRankingValue"), Num(row.PointRanking)));
}

void UI_RaidHistoryItem::setRunning(const RaidBase& row, bool rescue) {
    setCommon(row);
    SetLabel(hitPointValue, String::Format(String(u"{0} / {1}"), Num(row.NowHp), Num(row.MaxHp)));
    // The division is done in double, as integers would give 0 for any damaged boss: 2500 of 10000
    // gives 0.25. A maximum of 0 shows an empty bar and avoids dividing by zero.
    if (hitPointSlider != nullptr)
        hitPointSlider->set_value(row.MaxHp == 0 ? 0.0f : float(double(row.NowHp) / double(row.MaxHp)));
    SetLabel(lostLimitLavel, L("Label_RaidHistory_LostLimitLabel"));
    // Set before the coroutine starts, because the countdown reads this member on each pass.
    LostLimit = row.EscapeDateTime;
    StartCoroutine(updateLostLimit(Obj<UI_RaidHistoryItem>(this)));
    SetLabel(buttonLabel, L(rescue ? "Label_RaidHistory_HelpBattleButton" : "Label_RaidHistory_EncountBattleButton"));
    // A raid to help with shows who met it. For the player's own raid the name is not needed, so
    // its parent object is hidden together with whatever else it holds.
    if (encounterName != nullptr) {
        if (rescue)
            encounterName->set_text(row.UserName ? String::FromUTF8(*row.UserName) : String::Empty());
        else if (const Obj<TavroEngine::Transform> up = encounterName->transform()->parent(); up != nullptr)
            up->gameObject()->SetActive(false);
    }
    // The parts that belong to a finished raid are hidden and the icon gets its full colour back,
    // the reverse of what the EndRaid version of setData does.
    Show(endStateMessage != nullptr ? endStateMessage->gameObject() : Obj<GameObject>(), false);
    Show(endIconFilter, false);
    if (bossIcon != nullptr)
        if (const Obj<UISprite> s = bossIcon->GetComponent<UISprite>(); s != nullptr)
            s->set_color(TavroEngine::Color(1, 1, 1, 1));
    Show(rewardNoneMessage, false);
    if (itemButton != nullptr)
        itemButton->set_isEnabled(true);
}

void UI_RaidHistoryItem::setData(const RunningRaid& row) {
    setRunning(row, false);
}

void UI_RaidHistoryItem::setData(const RescueRaid& row) {
    setRunning(row, true);
}

void UI_RaidHistoryItem::setData(const EndRaid& row) {
    SetLabel(encounterName, row.UserName ? String::FromUTF8(*row.UserName) : String::Empty());
    setCommon(row);
    SetLabel(lostLimitLavel, String::Empty());
    // The countdown field is reused to tell how long ago the raid ended: the kill time if the boss
    // was beaten, otherwise the time it escaped. No coroutine runs here, so the blink is switched
    // off by hand.
    SetLabel(lostLimitValue, MenuHelper::getAgoText(row.IsKill ? row.KillDateTime : row.EscapeDateTime));
    SwitchLimitBlink(lostLimitValue, false);
    // The reward state decides the button: collected gets the "got" text and is disabled,
    // uncollected keeps a working button, and a raid without a reward hides the button and shows
    // the no-reward message. Other states leave the row as the prefab has it.
    switch (row.RaidBossRewardState) {
    case RaidBossRewardState::Received:
        SetLabel(buttonLabel, L("Label_RaidHistory_EndGotRewardButton"));
        MenuHelper::setEnableCanPressButton(button, false);
        Show(rewardNoneMessage, false);
        break;
    case RaidBossRewardState::NotReceive:
        SetLabel(buttonLabel, L("Label_RaidHistory_EndGetRewardButton"));
        Show(rewardNoneMessage, false);
        break;
    case RaidBossRewardState::None:
        if (button != nullptr)
            button->gameObject()->SetActive(false);
        Show(rewardNoneMessage, true);
        break;
    default:
        break;
    }
    Show(endStateMessage != nullptr ? endStateMessage->gameObject() : Obj<GameObject>(), true);
    Show(endIconFilter, true);
    // Half brightness marks the boss as finished; alpha stays 1, so the icon does not turn
    // transparent.
    if (bossIcon != nullptr)
        if (const Obj<UISprite> s = bossIcon->GetComponent<UISprite>(); s != nullptr)
            s->set_color(TavroEngine::Color(0.5f, 0.5f, 0.5f, 1));
    if (row.IsKill) {
        SetLabel(endIconFilterState, L("Label_RaidHistory_EndState_Kill"));
        // A killed raid has one text for the player's own raid and another for a raid of someone
        // else; an escaped raid has the same text for both.
        SetLabel(endStateMessage, L(IsOwnRaid(row) ? "Label_RaidHistory_EndStateMessage_KillOneself"
                                                   : "Label_RaidHistory_EndStateMessage_Kill"));
    } else {
        SetLabel(endStateMessage, L("Label_RaidHistory_EndStateMessage_Lost"));
        SetLabel(endIconFilterState, L("Label_RaidHistory_EndState_Lost"));
    }
    if (itemButton != nullptr)
        itemButton->set_isEnabled(true);
    if (hitPointSlider != nullptr)
        hitPointSlider->gameObject()->SetActive(false);
}

// Brings the row into its collected state without a new request. The shared EndRaid is changed
// too, so a second tap is answered with the already-collected message and not with another
// request.
void UI_RaidHistoryItem::setRecieved() {
    SetLabel(buttonLabel, L("Label_RaidHistory_EndGotRewardButton"));
    MenuHelper::setEnableCanPressButton(button, false);
    Show(rewardNoneMessage, false);
    if (EndRaidData != nullptr)
        EndRaidData->RaidBossRewardState = RaidBossRewardState::Received;
}

IEnumerator UI_RaidHistoryItem::updateLostLimit(Obj<UI_RaidHistoryItem> self) {
    // The loop runs over many frames and the row may be destroyed between them. The handle is
    // taken by value and tested on each pass, which ends the countdown with the row.
    while (self != nullptr && self->lostLimitValue != nullptr) {
        const Obj<TavroEngine::Transform> up = self->lostLimitValue->transform()->parent();
        // A countdown that is not visible stops for good; nothing in this loop starts it again.
        if (up != nullptr && !up->gameObject()->activeInHierarchy())
            break;
        // Worked out anew from server time on each pass, so slow frames add no drift and the
        // device clock plays no part.
        const RaidRules::LostLimit l = RaidRules::LostLimitFor(self->LostLimit - ServerNow());
        SwitchLimitBlink(self->lostLimitValue, l.blink);
        self->lostLimitValue->set_text(String::Format(L(l.key), l.hours, l.minutes, l.seconds));
        // The expired text is written first, then the button is disabled and the countdown ends,
        // as the limit will not change again.
        if (l.expired) {
            MenuHelper::setEnableCanPressButton(self->button, false);
            break;
        }
        // Waits until the next frame; without it the loop would never give control back.
        co_yield nullptr;
    }
}

void UI_RaidHistoryItem::Update() {
    if (IsCreated)
        return;
    // The first Update only sets the flag, so the position is read one frame later, after the list
    // has had time to place the new object.
    if (!UpdateDelay) {
        UpdateDelay = true;
        return;
    }
    const float y = transform()->position().y;
    // A placeholder outside the band between the two bounds waits and is tested again next frame,
    // so a long list builds full rows only as they come into range. Both bounds are exclusive.
    if (!(y < ENABLE_TOP && y > ENABLE_BOTTOM))
        return;
    // The row pointer that was set picks the create overload. The full row shares that data with
    // the placeholder, so no raid is copied.
    Obj<GameObject> made;
    if (RunningRaidData != nullptr)
        made = create(Target, Parent, RunningRaidData, false);
    else if (RescueRaidData != nullptr)
        made = create(Target, Parent, RescueRaidData, false);
    else if (EndRaidData != nullptr)
        made = create(Target, Parent, EndRaidData, false);
    // The full row takes over the exact place of the placeholder, so the list does not move when
    // they are swapped.
    if (made != nullptr)
        made->transform()->set_localPosition(transform()->localPosition());
    DelayedDestroy::destroy(gameObject(), 0);
}

void UI_RaidHistoryItem::onClick_Button() {
    if (Target == nullptr)
        return;
    if (RunningRaidData != nullptr || RescueRaidData != nullptr) {
        const RaidBase& row = RunningRaidData != nullptr ? static_cast<const RaidBase&>(*RunningRaidData)
                                                         : static_cast<const RaidBase&>(*RescueRaidData);
        // Checked again at the tap, because the limit may have passed since the row was drawn. The
        // player gets a message and no battle is started.
        if (row.EscapeDateTime < ServerNow()) {
            RaidMessage("Message_Menu_RaidHistory_LostLimit", "Label_MessageBox_Ok");
            return;
        }
        // The row sends itself, so the screen can read its raid data. Which pointer is set decides
        // between the encounter and the rescue method.
        Target->SendMessage(String(RunningRaidData != nullptr ? u"onClick_EncountBattle" : u"onClick_RescueBattle"),
                            Ref<System::Object>(this));
        return;
    }
    if (EndRaidData == nullptr)
        return;
    // A collected reward is answered here and does not reach the screen, so no second reward
    // request is sent for it.
    if (EndRaidData->RaidBossRewardState == RaidBossRewardState::Received) {
        RaidMessage("Message_Raid_GotReward", "Label_MessageBox_Ok");
        return;
    }
    Target->SendMessage(String(u"onClick_EndGetReward"), Ref<System::Object>(this));
}

void UI_RaidHistoryItem::onClick_Item() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_Item"), Ref<System::Object>(this));
}

// ---- history screen ----

void UI_Mission_RaidHistory::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    destroyAllChilds(parent);
    if (rankingWindow != nullptr)
        rankingWindow->SetActive(false);
    gv& g = *gv::Instance();
    // Both selections are cleared on entry, so a raid chosen on an earlier visit cannot be
    // mistaken for the next choice.
    g.SelectedRunningRaidData = nullptr;
    g.SelectedRescueRaidData = nullptr;
    g.IsRaidBossKilled = false;
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        info->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Mission_RaidHistory>(this), [](UI_Mission_RaidHistory& s) { s.onClick_Back(); }));
        info->setCommonBackActive();
    }
    SetLabel(defeatCountValue, Num(g.My != nullptr ? g.My->RaidKillCount : 0));
    setEndBadge();
    // Reopens the tab shown last. The tab methods only send a request and the fade starts with the
    // reply, so the default case has to start it itself.
    switch (g.LastRaidHistoryTab) {
    case 2:
        onClick_EndTab();
        break;
    case 1:
        onClick_HelpTab();
        break;
    case 0:
        onClick_EncountTab();
        break;
    default: // a tab number the screen does not have opens no tab
        startFadeIn();
        break;
    }
    // Left by a finished roulette. The flag is cleared right after the message is opened, so it is
    // shown once and not on each later entry.
    if (g.IsAddRaidRouletteRewardFinish) {
        RaidMessage("Message_Raid_GetReward_Encounter", "Label_UI_Common_MessageBox_Message");
        g.IsAddRaidRouletteRewardFinish = false;
    }
}

void UI_Mission_RaidHistory::onLeave(CompleteEventHandler handler) {
    destroyAllChilds(parent);
    // The field is left as it is: a destroyed window counts as absent, so the next item tap makes a new one.
    if (rankingWindow != nullptr)
        Destroy(rankingWindow);
    MenuContents::onLeave(std::move(handler));
}

void UI_Mission_RaidHistory::setEndBadge() {
    const gv& g = *gv::Instance();
    // With nothing to collect the badge is hidden, though its text is still set to 0.
    Show(endBadgeObj, g.NotRecieveRaidRewardCount > 0);
    SetLabel(endBadgeValue, Num(g.NotRecieveRaidRewardCount));
}

void UI_Mission_RaidHistory::onClick_EncountTab() {
    // The old rows go at once and the list stays empty until the reply comes, so rows of one tab
    // cannot be tapped while another is loading.
    destroyAllChilds(parent);
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
    const Obj<UI_Mission_RaidHistory> me(this);
    RequestHelper::getRunningRaidList([me](std::vector<RunningRaid> list) {
        if (me != nullptr)
            me->onGetRunningRaidList(std::move(list));
    });
}

void UI_Mission_RaidHistory::onClick_HelpTab() {
    destroyAllChilds(parent);
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
    const Obj<UI_Mission_RaidHistory> me(this);
    RequestHelper::getRescueRaidList([me](std::vector<RescueRaid> list) {
        if (me != nullptr)
            me->onGetRescueRaidList(std::move(list));
    });
}

void UI_Mission_RaidHistory::onClick_EndTab() {
    destroyAllChilds(parent);
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
    const Obj<UI_Mission_RaidHistory> me(this);
    RequestHelper::getEndRaidList([me](std::vector<EndRaid> list) {
        if (me != nullptr)
            me->onGetEndRaidList(std::move(list));
    });
}

void UI_Mission_RaidHistory::showTab(int32_t tab) {
    // The defeat count belongs to the first tab, so its parent object is switched along with that
    // tab's objects.
    if (defeatCountValue != nullptr)
        if (const Obj<TavroEngine::Transform> up = defeatCountValue->transform()->parent(); up != nullptr)
            up->gameObject()->SetActive(tab == 0);
    ShowAll(encountTabObjects, tab == 0);
    ShowAll(helpTabObjects, tab == 1);
    ShowAll(endTabObjects, tab == 2);
    // Written when the reply arrives and not at the click, so a tab whose list never came is not
    // remembered for the next entry.
    gv::Instance()->LastRaidHistoryTab = tab;
}

void UI_Mission_RaidHistory::onGetRunningRaidList(std::vector<RunningRaid> list) {
    // The screen may have been left while the request ran. Returning here also keeps the
    // remembered tab unchanged.
    if (!gameObject()->activeSelf())
        return;
    showTab(0);
    createEncountList(std::move(list));
    startFadeIn();
}

void UI_Mission_RaidHistory::onGetRescueRaidList(std::vector<RescueRaid> list) {
    if (!gameObject()->activeSelf())
        return;
    showTab(1);
    createHelpList(std::move(list));
    startFadeIn();
}

void UI_Mission_RaidHistory::onGetEndRaidList(std::vector<EndRaid> list) {
    if (!gameObject()->activeSelf())
        return;
    showTab(2);
    createEndList(std::move(list));
    // Set after createEndList, which has just counted the uncollected rewards anew; before it the
    // badge would show the old count.
    setEndBadge();
    startFadeIn();
}

void UI_Mission_RaidHistory::createEncountList(std::vector<RunningRaid> list) {
    destroyAllChilds(parent);
    if (list.empty())
        return;
    SortByRaidId(list);
    // Rows start as placeholders, so even a long list costs little until it is scrolled.
    for (RunningRaid& r : list)
        UI_RaidHistoryItem::create(gameObject(), parent, std::make_shared<RunningRaid>(std::move(r)), true);
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
}

void UI_Mission_RaidHistory::createHelpList(std::vector<RescueRaid> list) {
    destroyAllChilds(parent);
    SortByRaidId(list);
    for (RescueRaid& r : list)
        UI_RaidHistoryItem::create(gameObject(), parent, std::make_shared<RescueRaid>(std::move(r)), true);
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
}

void UI_Mission_RaidHistory::createEndList(std::vector<EndRaid> list) {
    destroyAllChilds(parent);
    std::stable_sort(list.begin(), list.end(), compareEndRaid);
    gv& g = *gv::Instance();
    // Counted from zero on each list, replacing the value in gv: states NotReceive, Received and
    // NotReceive give 2.
    g.NotRecieveRaidRewardCount = 0;
    for (EndRaid& r : list) {
        if (r.RaidBossRewardState == RaidBossRewardState::NotReceive)
            ++g.NotRecieveRaidRewardCount;
        UI_RaidHistoryItem::create(gameObject(), parent, std::make_shared<EndRaid>(std::move(r)), true);
    }
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
}

bool UI_Mission_RaidHistory::compareEndRaid(const EndRaid& lhs, const EndRaid& rhs) {
    return RaidRules::EndRaidGoesFirst(lhs, rhs);
}

void UI_Mission_RaidHistory::enterBattle(Ref<System::Object> item, bool rescue) {
    // The message argument is a plain object. Anything that is not a history row gives null here
    // and is ignored.
    const auto* row = dynamic_cast<UI_RaidHistoryItem*>(item.Get());
    if (row == nullptr)
        return;
    gv& g = *gv::Instance();
    const RaidBase* raid = nullptr;
    // The caller's kind and the data of the row have to agree; a mismatch leaves raid null and
    // nothing starts. The selection goes into gv, where it outlives the row.
    if (rescue && row->RescueRaidData != nullptr) {
        g.SelectedRescueRaidData = row->RescueRaidData;
        raid = row->RescueRaidData.get();
    } else if (!rescue && row->RunningRaidData != nullptr) {
        g.SelectedRunningRaidData = row->RunningRaidData;
        raid = row->RunningRaidData.get();
    }
    if (raid == nullptr)
        return;
    const Obj<UI_Mission_RaidHistory> me(this);
    RequestHelper::getMission(
        [me](std::optional<Tovrin1::Model::Mission> mission) {
            // The lookup may find no mission. That is passed on as null, and the pointer is valid
            // only during the call.
            if (me != nullptr)
                me->onGetMission(mission ? &*mission : nullptr);
        },
        raid->MissionId);
    // Passes the raid's id on for the mission start, as an empty string if the raid has none.
    if (MissionStartHooks::SetUserRaidId)
        MissionStartHooks::SetUserRaidId(raid->UserRaidId.value_or(std::string()));
}

void UI_Mission_RaidHistory::onClick_EncountBattle(Ref<System::Object> item) {
    enterBattle(std::move(item), false);
}

void UI_Mission_RaidHistory::onClick_RescueBattle(Ref<System::Object> item) {
    enterBattle(std::move(item), true);
}

void UI_Mission_RaidHistory::onGetMission(const Tovrin1::Model::Mission* mission) {
    if (mission == nullptr) // a raid whose mission is not in the local table: nothing to start
        return;
    gv& g = *gv::Instance();
    // The mission is copied, because the pointer belongs to the lookup's reply and ends with it.
    g.MissionData = std::make_shared<Tovrin1::Model::Mission>(*mission);
    // Chapter, supporter and event choices from earlier screens are dropped, so the raid's mission
    // is not played as part of an event or a chapter.
    g.SelectChapterData = nullptr;
    g.SupporterData = nullptr;
    g.SelectedEventMissionData = nullptr;
    g.EventInfoData = nullptr;
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_MissionSelect"), true);
    if (MissionStartHooks::SetRaid)
        MissionStartHooks::SetRaid(true);
}

void UI_Mission_RaidHistory::onClick_EndGetReward(Ref<System::Object> item) {
    auto* row = dynamic_cast<UI_RaidHistoryItem*>(item.Get());
    if (row == nullptr || row->EndRaidData == nullptr)
        return;
    const EndRaid& end = *row->EndRaidData;
    // The player's own raid goes through the roulette first, as long as it has not been played. A
    // helper's reward, or an own raid whose roulette is done, is requested directly.
    if (IsOwnRaid(end) && !end.IsEndRoulette) {
        // The roulette is handed the raid through the running-raid slot in gv, so a RunningRaid is
        // made from the finished one.
        gv::Instance()->SelectedRunningRaidData = std::make_shared<RunningRaid>(end);
        startRoulette();
        return;
    }
    // The row and its data are kept in members because the reply, the message box and a retry need
    // them after this call has returned.
    SelectedItem = Obj<UI_RaidHistoryItem>(row);
    SelectedEndRaidData = row->EndRaidData;
    addRaidRewardRequest();
}

void UI_Mission_RaidHistory::startRoulette() {
    gv::Instance()->HttpRequestLoadingViewer = nullptr;
    if (MissionStartHooks::RaidRoulette)
        StartCoroutine(MissionStartHooks::RaidRoulette());
}

void UI_Mission_RaidHistory::addRaidRewardRequest() {
    if (SelectedEndRaidData == nullptr)
        return;
    auto listener = std::make_shared<RaidRewardReply>();
    // The listener gets only a handle to the screen, while the screen keeps the listener in
    // m_Listener, so the two do not keep each other alive.
    listener->screen = Obj<UI_Mission_RaidHistory>(this);
    m_Listener = listener;
    // For an own raid the id stays empty; for a raid of someone else it is the user id from the
    // row.
    const NString rescuer = IsOwnRaid(*SelectedEndRaidData) ? NString() : SelectedEndRaidData->UserId;
    RequestHelper::addRaidReward(listener, SelectedEndRaidData->UserRaidId, rescuer);
}

void UI_Mission_RaidHistory::onAddRaidReward(Tovrin1::Network::AddRaidRewardResponse*) {
    if (SelectedEndRaidData == nullptr)
        return;
    const EndRaid& row = *SelectedEndRaidData;
    // Picked while the reply is handled, from the raid the request was made for.
    const char* key = RaidRules::CollectedMessageKey(IsOwnRaid(row), row.IsOverKill, row.Point);
    MenuNeighbours::OpenMessageBox(String::Empty(), L(key), MenuNeighbours::BoxKind::Ok,
                                   System::Delegate<void(MenuNeighbours::Selected)>(
                                       this,
                                       [](UI_Mission_RaidHistory& s, MenuNeighbours::Selected) {
                                           // Runs when the box is answered, so the row changes
                                           // only after the player has seen the message. The row
                                           // may be gone by then, but the count and badge are
                                           // still updated.
                                           if (s.SelectedItem != nullptr)
                                               s.SelectedItem->setRecieved();
                                           gv& g = *gv::Instance();
                                           // Held at 0 or above: a count of 3 becomes 2, and 0
                                           // stays 0.
                                           g.NotRecieveRaidRewardCount = std::max(g.NotRecieveRaidRewardCount - 1, 0);
                                           s.setEndBadge();
                                       }),
                                   MenuNeighbours::Selected::Ok, "Label_UI_Common_MessageBox_Message",
                                   "Label_MessageBox_Yes", "Label_MessageBox_No");
}

void UI_Mission_RaidHistory::onAddRaidRewardFailed(int errorCode) {
    if (errorCode == 257) { // the gift box is full
        MenuNeighbours::OpenMessageBox(L("Error_Message"), L("Error_Gift_Box_Already_Full"),
                                       MenuNeighbours::BoxKind::Ok, System::Delegate<void(MenuNeighbours::Selected)>(),
                                       MenuNeighbours::Selected::Ok, "Label_MessageBox_Ok", "Label_MessageBox_Yes",
                                       "Label_MessageBox_No");
        return;
    }
    // Retry asks again, the title action returns to the title; an answer of neither kind stays on the screen.
    const Obj<UI_Mission_RaidHistory> self(this);
    // The retry goes through a handle, as the answer may come after the screen is gone. It repeats
    // the request for the raid still held in SelectedEndRaidData.
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->addRaidRewardRequest();
    });
}

void UI_Mission_RaidHistory::onClick_Item(Ref<System::Object> item) {
    const auto* row = dynamic_cast<UI_RaidHistoryItem*>(item.Get());
    if (row == nullptr)
        return;
    // Whichever pointer the row holds is used as the common base; with none set the result is null
    // and the tap does nothing.
    const RaidBase* raid = row->RunningRaidData != nullptr  ? static_cast<const RaidBase*>(row->RunningRaidData.get())
                           : row->RescueRaidData != nullptr ? static_cast<const RaidBase*>(row->RescueRaidData.get())
                                                            : static_cast<const RaidBase*>(row->EndRaidData.get());
    if (raid == nullptr)
        return;
    // The window is made on the first tap and reused afterwards. Creation already takes the raid,
    // so setData is needed only for a reused window.
    if (rankingWindow == nullptr) {
        rankingWindow = UI_RaidRankingWindow::create(gameObject(), *raid, UI_RaidRankingWindow::CloseEventHandler());
        return;
    }
    rankingWindow->SetActive(true);
    if (const Obj<UI_RaidRankingWindow> window = rankingWindow->GetComponent<UI_RaidRankingWindow>(); window != nullptr)
        window->setData(*raid);
}

void UI_Mission_RaidHistory::onClick_Back() {
    // The first press closes an open ranking window and keeps the history; only a press without
    // one goes back a menu.
    if (rankingWindow != nullptr && rankingWindow->activeSelf()) {
        rankingWindow->SetActive(false);
        return;
    }
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}
