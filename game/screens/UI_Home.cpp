/*
 * Drives the home screen: event banners, the gift badge, the information notice, the guerrilla
 * shortcut and the raid button. Entry hides the optional parts and reads the event list; its reply
 * builds the banners, starts the guerrilla and raid reads unless the tutorial still leads the
 * player, and asks for the config whose reply fades the screen in. The three raid reads run one
 * after another and end in setRaidButton. Per-frame coroutines then count down and hide what has
 * expired. Reply callbacks test the screen object first, and session data shared with other
 * screens goes through gv.
 */
#include "game/screens/UI_Home.h"

#include <algorithm>
#include <cmath>

#include "engine/script/api/Application.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/MenuNeighbours.h"
#include "game/menu/widgets/UI_ScrollBanner.h"
#include "game/network/RequestHelper.h"
#include "game/screens/IdOrder.h"
#include "game/screens/UI_EventBannerItem.h"
#include "game/screens/HomeRaidRules.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/mission/UI_Mission_RaidHistory.h"
#include "game/screens/shop/PendingSales.h"
#include "game/uikit/Localization.h"
#include "game/uikit/TweenScale.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Model::Config;
using Tovrin1::Model::DailyMissionChapter;
using Tovrin1::Model::EventInfo;
using Tovrin1::Network::RequestHelper;
using Type = CommonErrorHelper::Type;

// The click handlers and execTutorialEnd have no caller in the code below; they are reached by
// name, so a renamed or added handler has to be listed here too.
TAVRO_REGISTER_SCRIPT_CLASS(UI_Home, "", "Tovrin1.dll") {
    klass.Fields<&UI_Home::eventInfoObj, &UI_Home::eventInfoListParent, &UI_Home::scrollView, &UI_Home::scrollBanner,
                 &UI_Home::giftBoxBadgeObj, &UI_Home::giftBoxBadgeValue, &UI_Home::informationObj,
                 &UI_Home::informationLabel, &UI_Home::informationReadHideObject, &UI_Home::guerrillaObj,
                 &UI_Home::guerrillaRemainTimeLabel, &UI_Home::raidObj, &UI_Home::runningLabelObj,
                 &UI_Home::rescueLabelObj, &UI_Home::enconterRateUpLabelObj, &UI_Home::raidNotRecieveLabelObj,
                 &UI_Home::endRaidLabelObj, &UI_Home::raidCautionObj, &UI_Home::runningRaidLostLimitLabel,
                 &UI_Home::rescueRaidLostLimitLabel, &UI_Home::enconterRateUpLimitLabel,
                 &UI_Home::raidRecieveLimitLabel, &UI_Home::runningRaidTweenList, &UI_Home::rescueRaidTweenList,
                 &UI_Home::enconterRateUpTweenList, &UI_Home::runningRaidTween, &UI_Home::rescueRaidTween,
                 &UI_Home::enconterRateUpTween>();
    klass.Method<&UI_Home::onClick_GiftBox>();
    klass.Method<&UI_Home::onClick_InformationList>();
    klass.Method<&UI_Home::onClick_EventBanner>();
    klass.Method<&UI_Home::onClick_GuerrillaShortcut>();
    klass.Method<&UI_Home::onClick_EventBannerItem>();
    klass.Method<&UI_Home::execTutorialEnd>();
    klass.Method<&UI_Home::onClick_Raid>();
}

namespace {
// A part that is not assigned is skipped, so callers need no null test of their own.
void ShowObject(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
void SelectMenu(const std::string& name) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(System::String::FromUTF8(name), true);
    else
        Logger::warning("[UI_Home] no menu controller for " + name);
}
// Without a session clock the earliest date stands in, so an end time is not taken as passed.
System::DateTime HomeNow() {
    gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime::MinValue();
}
} // namespace

// ---- entry and leave --------------------------------------------------------------------------------------------

void UI_Home::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setCommonBackNonActive();
    // The optional parts start hidden and are shown by the reply that has data for them. A read
    // that fails or finds nothing therefore leaves its part hidden without further work.
    ShowObject(informationObj, false);
    ShowObject(eventInfoObj, false);
    ShowObject(guerrillaObj, false);
    ShowObject(raidObj, false);
    // Results of the previous visit are dropped before the new reads. A null raid list counts as
    // no raid running, so old rows cannot light the button while the chain is under way.
    GuerrillaChapter = nullptr;
    RunningRaidList = nullptr;
    RescueRaidList = nullptr;
    EndRaidList = nullptr;
    Obj<UI_Home> self(this);
    // The read can throw before either callback is set up to run. The catch takes the same path as
    // a failed reply, because the fade-in is started only from onGetConfig or from that failure
    // handler.
    try {
        RequestHelper::getEventInfoList({[self](std::vector<EventInfo> list) {
                                             if (self != nullptr)
                                                 self->onGetEventInfoList(std::move(list));
                                         },
                                         [self] {
                                             if (self != nullptr)
                                                 self->onGetEventInfoListFailed();
                                         }});
    } catch (const System::Exception&) {
        onGetEventInfoListFailed(); // no database to read from
    }
    gv* g = gv::Instance();
    const int64_t gifts = g != nullptr && g->My != nullptr ? g->My->GiftCount : 0;
    // A missing session or player counts as zero gifts, which hides the badge instead of showing a
    // 0.
    if (gifts <= 0) {
        ShowObject(giftBoxBadgeObj, false);
    } else {
        ShowObject(giftBoxBadgeObj, true);
        if (giftBoxBadgeValue != nullptr)
            giftBoxBadgeValue->set_text(System::String::FromUTF8(std::to_string(gifts)));
    }
    MenuHelper::visibleCharacter(true);
    // Last: a sale the store paid and the server never credited is picked up here too.
    if (PendingSales == nullptr)
        PendingSales = std::make_shared<Tovrin1::Shop::PendingSales>();
    // The object is made on the first entry and kept, while start runs on every entry.
    PendingSales->start();
}

void UI_Home::onLeave(CompleteEventHandler handler) {
    MenuHelper::visibleCharacter(false);
    // The banners go with the visit; createEventInfoList makes new ones from the next event list.
    if (eventInfoListParent != nullptr)
        destroyAllChilds(eventInfoListParent);
    MenuContents::onLeave(std::move(handler));
    // The gem shop registers with the store itself.
    const Obj<MenuController> controller = MenuController::Instance();
    // With no controller the next menu is unknown, which is treated as any menu other than the gem
    // shop: the object is stopped.
    if (PendingSales != nullptr &&
        (controller == nullptr || controller->NextMenuName() != System::String(u"Menu_Shop_Jem")))
        PendingSales->stop();
}

// ---- the reply chain --------------------------------------------------------------------------------------------

void UI_Home::onGetEventInfoList(std::vector<EventInfo> list) {
    createEventInfoList(std::move(list));
    createInformation();
    gv* g = gv::Instance();
    const bool showMissionSelect =
        g != nullptr && g->My != nullptr && g->My->Tutorial != nullptr && g->My->Tutorial->IsShowMissionSelect;
    // The guerrilla shortcut and the raid button wait for the tutorial's way to the missions: a player it still
    // leads sees neither.
    if (!MenuNeighbours::IsForceTutorial() && !showMissionSelect) {
        // This read and the raid chain run independently of each other and of the config read
        // below, so the fade-in does not wait for the shortcut or the raid button.
        getDailyMissionChapterList();
        getRunningRaidList(); // the raid tables read in turn, then the raid button set up
    }
    Obj<UI_Home> self(this);
    // The reply does double duty: it settles the read mark and starts the fade-in. It is handed on
    // even when no config is stored, as a null pointer, so that a player who has never opened the
    // information list still gets the screen.
    RequestHelper::getConfig(
        [self](std::optional<Config> config) {
            if (self != nullptr)
                self->onGetConfig(config ? &*config : nullptr);
        },
        std::string(ConfigKey_ReadInformationUpdateTime));
}

void UI_Home::onGetEventInfoListFailed() {
    MenuHelper::processCommonError(5, [](Type) {});
    // The screen comes in all the same, without the parts the failed read would have filled.
    startFadeIn();
}

void UI_Home::getDailyMissionChapterList() {
    Obj<UI_Home> self(this);
    RequestHelper::getDailyMissionChapterList([self](std::vector<DailyMissionChapter> list) {
        if (self != nullptr)
            self->onGetDailyMissionChapterList(std::move(list));
    });
}

// The sort is stable: events whose ids compare equal keep the order in which they were read.
void UI_Home::SortEvents(std::vector<EventInfo>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const EventInfo& a, const EventInfo& b) { return IdOrder::Less(a.Id, b.Id); });
}

void UI_Home::createEventInfoList(std::vector<EventInfo> list) {
    // The reply may come when the screen object is still there but switched off; no banners are
    // built then.
    if (!gameObject()->activeSelf() || eventInfoListParent == nullptr)
        return;
    // Old banners are removed before the empty test, so an empty list clears the row as well, and
    // eventInfoObj stays hidden as onEnter left it.
    destroyAllChilds(eventInfoListParent);
    if (list.empty())
        return;
    SortEvents(list);
    ShowObject(eventInfoObj, true);
    for (const EventInfo& e : list)
        UI_EventBannerItem::create(gameObject(), eventInfoListParent, e);
    // Scroll position and page count are set only once all banners exist; the count is one page
    // per event, so 4 events give 4 pages.
    TavroLibs::LoomUtils::resetScroll(eventInfoListParent, eventInfoListParent);
    if (scrollBanner != nullptr)
        scrollBanner->setInitPageNum(int32_t(list.size()));
}

// Null and empty text mean that no time is known and pass silently; text that does not parse is
// logged. Callers see both as no value.
std::optional<System::DateTime> UI_Home::ParseInformationTime(const NString& text) {
    if (!text || text->empty())
        return std::nullopt;
    System::DateTime parsed;
    if (!System::DateTime::TryParse(System::String::FromUTF8(*text), parsed)) {
        Logger::warning("[UI_Home] the information time is not a date");
        return std::nullopt;
    }
    return parsed;
}

void UI_Home::createInformation() {
    gv* g = gv::Instance();
    const std::optional<System::DateTime> time =
        ParseInformationTime(g != nullptr ? g->InformationUpdateTime : NString());
    if (!time) {
        ShowObject(informationObj, false);
        return;
    }
    ShowObject(informationObj, true);
    if (informationLabel != nullptr)
        informationLabel->set_text(System::String::Format(Localization::Get(u"Label_Menu_Home_InformationNew"),
                                                          time->Year(), time->Month(), time->Day()));
}

void UI_Home::onGetConfig(const Config* config) {
    // The fade-in comes before the comparison, so it does not depend on whether either time is
    // known.
    startFadeIn();
    gv* g = gv::Instance();
    const std::optional<System::DateTime> read = ParseInformationTime(config != nullptr ? config->Value : NString());
    const std::optional<System::DateTime> latest =
        ParseInformationTime(g != nullptr ? g->InformationUpdateTime : NString());
    // Both times must be known and equal to the tick. They are compared as parsed dates and not as
    // text, so two spellings of the same moment match. With nothing stored, or the empty text that
    // onClick_InformationList may store, the result is unread and the object is shown.
    const bool isRead = read && latest && read->Ticks() == latest->Ticks();
    ShowObject(informationReadHideObject, !isRead);
}

// ---- the guerrilla shortcut -------------------------------------------------------------------------------------

const DailyMissionChapter* UI_Home::FindGuerrilla(std::vector<DailyMissionChapter>& list) {
    // The caller's list is sorted in place by end time, so the first match is the guerrilla that
    // closes soonest: of two in session ending at 12:00 and 18:00, the 12:00 one is returned. The
    // result points into that list and is valid only while the list lives unchanged.
    std::stable_sort(list.begin(), list.end(),
                     [](const DailyMissionChapter& a, const DailyMissionChapter& b) { return a.EndTime < b.EndTime; });
    for (const DailyMissionChapter& chapter : list)
        if (chapter.IsGuerrilla && chapter.isInSession())
            return &chapter;
    return nullptr;
}

void UI_Home::onGetDailyMissionChapterList(std::vector<DailyMissionChapter> list) {
    setGuerrillaShortcut(std::move(list));
}

void UI_Home::setGuerrillaShortcut(std::vector<DailyMissionChapter> list) {
    if (!gameObject()->activeSelf())
        return;
    const DailyMissionChapter* chapter = FindGuerrilla(list);
    if (chapter != nullptr) {
        // The chapter is copied because the pointer refers to the local list, while
        // onClick_GuerrillaShortcut needs the chapter long after this method has returned.
        GuerrillaChapter = std::make_shared<DailyMissionChapter>(*chapter);
        const System::DateTime today = HomeNow();
        // EndTime holds a time of day without a date, so it is joined to today's date: 21:30:00
        // read on 5 March becomes 5 March 21:30:00.
        const System::TimeSpan end(chapter->EndTime);
        GuerrillaEndTime = System::DateTime(today.Year(), today.Month(), today.Day(), int32_t(end.Hours()),
                                            int32_t(end.Minutes()), int32_t(end.Seconds()));
    }
    // The object must be shown before the coroutine starts, since its loop ends as soon as it
    // finds the object inactive.
    ShowObject(guerrillaObj, chapter != nullptr);
    if (chapter != nullptr)
        StartCoroutine(updateGuerrillaInfo(Obj<UI_Home>(this)));
}

IEnumerator UI_Home::updateGuerrillaInfo(Obj<UI_Home> self) {
    while (self->guerrillaObj != nullptr && self->guerrillaObj->activeInHierarchy()) {
        // The remaining time is worked out anew each frame from the clock, not counted down, so
        // skipped frames cause no drift. Minutes are rounded down: 90.5 shows 90, and the last
        // minute shows 0 until the difference reaches zero and the shortcut is hidden, which also
        // ends the loop.
        const System::TimeSpan diff = self->GuerrillaEndTime - HomeNow();
        if (diff.TotalMinutes() <= 0) {
            self->guerrillaObj->SetActive(false);
        } else if (self->guerrillaRemainTimeLabel != nullptr) {
            self->guerrillaRemainTimeLabel->set_text(System::String::Format(
                Localization::Get(u"Label_Menu_Home_Guerrilla_Minutes"), std::floor(diff.TotalMinutes())));
        }
        co_yield nullptr;
    }
}

// ---- handlers ---------------------------------------------------------------------------------------------------

std::string UI_Home::EventMenuName(GameEnum::EventMenuType type) {
    switch (type) {
    case GameEnum::EventMenuType::Campaign_Web:
        // The empty name is a signal to openEventBanner that this event opens its web address
        // instead of a menu.
        return std::string();
    case GameEnum::EventMenuType::Campaign_Invite:
        return MenuController::Menu_Others_InviteCode;
    case GameEnum::EventMenuType::Campaign_VeylCompose:
        return MenuController::Menu_Custom_VeylCompose_Campaign;
    case GameEnum::EventMenuType::Campaign_CollaborationTicket:
        return MenuController::Menu_Home_CollaborationTicket;
    default:
        return MenuHelper::getEventDetailMenuName(type);
    }
}

void UI_Home::onClick_EventBannerItem(Ref<EventInfoRef> eventInfo) {
    if (eventInfo != nullptr && eventInfo->row() != nullptr)
        openEventBanner(*eventInfo->row());
}

void UI_Home::openEventBanner(const EventInfo& eventInfo) {
    if (gv* g = gv::Instance()) {
        // The session gets its own copy of the row, and gets it before the menu is selected, so
        // the data is in place when the next screen opens.
        g->EventInfoData = std::make_shared<EventInfo>(eventInfo);
        g->BgmId = eventInfo.BgmId;
    }
    const std::string menu = EventMenuName(eventInfo.EventMenuType);
    if (menu.empty())
        TavroEngine::Application::OpenURL(System::String::FromUTF8(eventInfo.Url.value_or("")));
    else
        SelectMenu(menu);
}

void UI_Home::onClick_GiftBox() {
    SelectMenu(MenuController::Menu_GiftBox);
}

void UI_Home::onClick_InformationList() {
    gv* g = gv::Instance();
    // With no known update time the empty text is stored: it never matches a later time.
    const NString latest = g != nullptr && g->InformationUpdateTime ? g->InformationUpdateTime : NString(std::string());
    Obj<UI_Home> self(this);
    // The menu below is selected without waiting for this write, so the reply can come after the
    // screen has gone; hence the test of self.
    RequestHelper::setConfig(
        [self] {
            if (self != nullptr)
                self->onSetConfig();
        },
        std::string(ConfigKey_ReadInformationUpdateTime), latest);
    SelectMenu(MenuController::Menu_InformationList);
}

void UI_Home::onClick_EventBanner() {
    SelectMenu(MenuController::Menu_EventDetail);
}

void UI_Home::onClick_GuerrillaShortcut() {
    if (gv* g = gv::Instance()) {
        // Category and chapter are set before the menu is selected, so that the mission screen
        // finds the choice already made.
        g->SelectMissionCategory = GameEnum::MissionCategory::Dayly;
        g->SelectDailyMissionChapterData = GuerrillaChapter;
    }
    SelectMenu(MenuController::Menu_Mission);
}

void UI_Home::execTutorialEnd() {
    // Makes the guerrilla read that onGetEventInfoList leaves out while the tutorial leads the
    // player.
    getDailyMissionChapterList();
}

// ---- the raid button --------------------------------------------------------------------------------------------

using System::DateTime;
using System::String;
using System::TimeSpan;
using TavroEngine::GameObject;
using Tovrin1::Model::EndRaid;
using Tovrin1::Model::RescueRaid;
using Tovrin1::Model::RunningRaid;

namespace {

DateTime RaidNow() {
    const gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : DateTime();
}

void RaidShow(const Obj<GameObject>& go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}

bool RaidActive(const Obj<GameObject>& go) {
    return go != nullptr && go->activeSelf();
}

void SetCountdown(const Obj<UILabel>& label, const char* key, TimeSpan diff) {
    if (label == nullptr)
        return;
    const HomeRaidRules::Countdown c = HomeRaidRules::CountdownOf(diff);
    // The localised text receives hours, minutes and seconds as its arguments 0, 1 and 2, in that
    // order.
    label->set_text(String::Format(Localization::Get(String::FromUTF8(key)), c.hours, c.minutes, c.seconds));
}

// Gives null when the label had no list, when the index is past its end, or when no holder was
// found for that place, so the result must be tested. The index must not be negative.
Obj<TweenScale> TweenAt(const UI_Home::TweenList& list, int i) {
    return list != nullptr && i < list->Length() ? (*list)[i] : Obj<TweenScale>();
}

template <class T> bool AnyStillRunning(const std::shared_ptr<std::vector<T>>& list) {
    // A list that has not been read counts as empty. The comparison is strict: a raid whose escape
    // time is exactly now is over, in line with the countdowns, which stop at a difference of
    // zero.
    if (list == nullptr)
        return false;
    const DateTime now = RaidNow();
    return std::any_of(list->begin(), list->end(), [&](const T& r) { return r.EscapeDateTime > now; });
}

// This order is also the order in which the countdown coroutines go through the raids; it follows
// the id, not the escape time.
template <class T> void SortRaids(std::vector<T>& list) {
    std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) {
        return RaidRules::CompareUserRaidId(a.UserRaidId, b.UserRaidId) < 0;
    });
}

} // namespace

// ---- the chain ----

void UI_Home::makeRaidTweens() {
    // Per label: its single tween on the label's object, then the holders of its places P0, P1 and P2 (two labels:
    // first, second; three labels), each pulsing a little.
    auto make = [](const Obj<GameObject>& go, float to) {
        // Each tween swings between normal size and the given factor, 0.6 seconds each way; a
        // factor of 1.08 means 8 percent larger, and 1.0 no visible movement. It starts disabled
        // because setRaidButtonTween decides which ones play.
        const Obj<TweenScale> t = go->AddComponent<TweenScale>();
        t->from = TavroEngine::Vector3(1, 1, 1);
        t->to = TavroEngine::Vector3(to, to, 1);
        t->duration = 0.6f;
        t->style = UITweener::Style::PingPong;
        t->set_enabled(false);
        return t;
    };
    auto build = [&](const Obj<GameObject>& label, Obj<TweenScale>& single, TweenList& list, const float scales[3]) {
        if (label == nullptr)
            return;
        single = make(label, 1.0f);
        // The array has three slots whatever is found; a place without a holder keeps a null slot,
        // which the users of the list test for.
        list = MakeRef<System::Array<Obj<TweenScale>>>(3);
        Obj<TavroEngine::Transform> at = label->transform();
        const char* names[] = {"P0", "P1", "P2"};
        for (int i = 0; i < 3 && at != nullptr; ++i) {
            // Each search starts from the holder found before, so P1 is looked for inside P0 and
            // P2 inside P1. The first one missing ends the loop and leaves the later slots null.
            at = at->Find(String::FromUTF8(names[i]));
            if (at != nullptr)
                (*list)[i] = make(at->gameObject(), scales[i]);
        }
    };
    // The scales belong to P0, P1 and P2 in turn. The running label swells at P0 and rests at P1,
    // the other two labels the reverse, and all three share 1.05 at P2.
    const float first[] = {1.08f, 1.0f, 1.05f}, second[] = {1.0f, 1.08f, 1.05f};
    build(runningLabelObj, runningRaidTween, runningRaidTweenList, first);
    build(rescueLabelObj, rescueRaidTween, rescueRaidTweenList, second);
    build(enconterRateUpLabelObj, enconterRateUpTween, enconterRateUpTweenList, second);
}

void UI_Home::getRunningRaidList() {
    const Obj<UI_Home> self(this);
    RequestHelper::getRunningRaidList([self](std::vector<RunningRaid> list) {
        if (self != nullptr)
            self->onGetRunningRaidList(std::move(list));
    });
}

// Each raid reply stores its list and only then asks for the next, because setRaidButton needs all
// three. If the screen is inactive when a reply arrives, the chain stops there and the button
// stays hidden.
void UI_Home::onGetRunningRaidList(std::vector<RunningRaid> list) {
    if (!gameObject()->activeInHierarchy())
        return;
    SortRaids(list);
    RunningRaidList = std::make_shared<std::vector<RunningRaid>>(std::move(list));
    const Obj<UI_Home> self(this);
    RequestHelper::getRescueRaidList([self](std::vector<RescueRaid> rows) {
        if (self != nullptr)
            self->onGetRescueRaidList(std::move(rows));
    });
}

void UI_Home::onGetRescueRaidList(std::vector<RescueRaid> list) {
    if (!gameObject()->activeInHierarchy())
        return;
    SortRaids(list);
    RescueRaidList = std::make_shared<std::vector<RescueRaid>>(std::move(list));
    const Obj<UI_Home> self(this);
    RequestHelper::getEndRaidList([self](std::vector<EndRaid> rows) {
        if (self != nullptr)
            self->onGetEndRaidList(std::move(rows));
    });
}

void UI_Home::onGetEndRaidList(std::vector<EndRaid> list) {
    if (!gameObject()->activeInHierarchy())
        return;
    // The ended raids are not sorted, since they are only counted and not gone through in order.
    EndRaidList = std::make_shared<std::vector<EndRaid>>(std::move(list));
    gv& g = *gv::Instance();
    // The count of unreceived rewards goes to the session, from where setRaidButton reads it; it
    // must be stored before that call.
    g.NotRecieveRaidRewardCount = int32_t(std::count_if(EndRaidList->begin(), EndRaidList->end(), [](const EndRaid& r) {
        return r.RaidBossRewardState == GameEnum::RaidBossRewardState::NotReceive;
    }));
    setRaidButton();
}

bool UI_Home::isRunningRaid() const {
    return AnyStillRunning(RunningRaidList);
}

bool UI_Home::isRescueRaid() const {
    return AnyStillRunning(RescueRaidList);
}

bool UI_Home::isEncounterRateUp() const {
    const gv& g = *gv::Instance();
    const DateTime now = RaidNow();
    // Both ends of the period are included.
    return g.RaidEnconterRateUpStartDate <= now && now <= g.RaidEnconterRateUpEndDate;
}

void UI_Home::setRaidButton() {
    // The tweens are added as components once and reused on later visits; building them again
    // would put a second set on the same objects.
    if (runningRaidTweenList == nullptr && rescueRaidTweenList == nullptr && enconterRateUpTweenList == nullptr)
        makeRaidTweens();
    const bool running = isRunningRaid(), rescue = isRescueRaid(), rateUp = isEncounterRateUp();
    const gv& g = *gv::Instance();
    const HomeRaidRules::Button b =
        HomeRaidRules::ButtonFor(running, rescue, rateUp, {g.RaidStartDate, g.RaidEndDate, g.AddRaidRewardEndDate},
                                 g.NotRecieveRaidRewardCount, RaidNow());
    if (!b.shown) {
        RaidShow(raidObj, false);
        return;
    }
    // The button and its labels are switched on before the coroutines start, as each countdown
    // runs only while its own label is active. One whose label is off passes its loop at once and
    // merely hides the label and chooses the tweens again.
    RaidShow(raidObj, true);
    RaidShow(runningLabelObj, running);
    RaidShow(rescueLabelObj, rescue);
    RaidShow(enconterRateUpLabelObj, rateUp);
    RaidShow(raidNotRecieveLabelObj, b.receive);
    setRaidButtonTween(running, rescue, rateUp);
    const Obj<UI_Home> self(this);
    if (b.countdowns) {
        StartCoroutine(updateRunningLostLimit(self));
        StartCoroutine(updateRescueLostLimit(self));
        StartCoroutine(updateEncounterRateUpLimit(self));
    } else if (b.receiveCountdown) {
        // This has to follow setRaidButtonTween, which sets the same label from PlainShown and
        // could show it again.
        RaidShow(endRaidLabelObj, false);
        StartCoroutine(updateRecieveLimit(self));
    }
}

void UI_Home::setRaidButtonTween(bool running, bool rescue, bool rateUp) {
    // The position in this array is the label number that TweensFor returns: 0 running, 1 rescue,
    // 2 rate-up. The order must be kept in step with it.
    const TweenList lists[] = {runningRaidTweenList, rescueRaidTweenList, enconterRateUpTweenList};
    for (const TweenList& list : lists)
        if (list != nullptr)
            for (const Obj<TweenScale>& t : *list)
                if (t != nullptr) {
                    // All tweens are rewound and stopped first, so that only those chosen below
                    // run. That lets the method be called again whenever a label expires.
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
    // With nothing playing, the labels themselves are put back to normal size; the single tweens
    // serve here only as a way to their transforms.
    if (played.empty())
        for (const Obj<TweenScale>& t : {runningRaidTween, rescueRaidTween, enconterRateUpTween})
            if (t != nullptr)
                t->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    // The plain label and the caution mark are opposites: exactly one of the two is switched on.
    RaidShow(endRaidLabelObj, HomeRaidRules::PlainShown(running, rescue, rateUp));
    RaidShow(raidCautionObj, !HomeRaidRules::PlainShown(running, rescue, rateUp));
}

// The screen is passed by value, so the coroutine keeps its own reference across frames, and it is
// tested again after each yield. Raids are taken one at a time: with escape times 12:00 and 12:30
// at 12:10, the first gives minus 10 minutes and is skipped in the same frame, and the second
// counts down from 20 minutes. The label is hidden after the last.
IEnumerator UI_Home::updateRunningLostLimit(Obj<UI_Home> self) {
    for (size_t i = 0; self != nullptr && self->RunningRaidList != nullptr && i < self->RunningRaidList->size(); ++i)
        while (self != nullptr && RaidActive(self->runningLabelObj)) {
            const TimeSpan diff = (*self->RunningRaidList)[i].EscapeDateTime - RaidNow();
            if (diff.TotalMinutes() <= 0)
                break;
            SetCountdown(self->runningRaidLostLimitLabel, "Label_Menu_Home_RaidButton_LostLimit", diff);
            co_yield nullptr;
        }
    if (self == nullptr)
        co_return;
    RaidShow(self->runningLabelObj, false);
    // The expired label is passed as false and the others are worked out afresh, so the remaining
    // labels get the tweens that fit their new number.
    self->setRaidButtonTween(false, self->isRescueRaid(), self->isEncounterRateUp());
}

// Works like updateRunningLostLimit, on the rescue list and its label.
IEnumerator UI_Home::updateRescueLostLimit(Obj<UI_Home> self) {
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

IEnumerator UI_Home::updateEncounterRateUpLimit(Obj<UI_Home> self) {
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
    // The rate-up is passed as false and not asked for again: at exactly the end time the
    // difference is zero and the loop stops, yet isEncounterRateUp, which includes its end, would
    // still say true.
    self->setRaidButtonTween(self->isRunningRaid(), self->isRescueRaid(), false);
}

// Runs only when setRaidButton started no other countdown, so the reward is the sole reason the
// button is shown. When the time is up the whole button is hidden, not just the label.
IEnumerator UI_Home::updateRecieveLimit(Obj<UI_Home> self) {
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
    RaidShow(self->raidObj, false);
}

void UI_Home::onClick_Raid() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_Mission_RaidHistory"), true);
}
