/*
 * Runs an event's ranking screen, from the request to the finished scrolling list. onEnter takes
 * the event from gv, resets the choices and calls getRanking; RankingListReply passes the answer
 * to onGetRanking, which builds the rows and sets the scroll, and Update then fills in the rest
 * over later frames. Category, range, start rank and day are kept in fields, and a tap that
 * changes one of them ends in a new getRanking. Choice items reach the screen by method name
 * through SendMessage. Row selection and scroll arithmetic sit in RankingListRules, free of
 * widgets, and RankingList, createList and the two list indexes have to stay in step.
 */
#include "game/screens/mission/UI_Mission_RankingEventRankingList.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/EventRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/MenuNeighbours.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/ErrorCode.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/RankingEventKit.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using System::DateTime;
using System::String;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Model::EventInfo;
using Tovrin1::Network::GetRankingResponse;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;
using GameEnum::RankingRangeType;
using GameEnum::RankingType;

// Target and ForceEnable are left out of the registered fields because create sets them in code
// for each row.
TAVRO_REGISTER_SCRIPT_CLASS(UI_RankingEventRankingItem, "", "Tovrin1.dll") {
    using I = UI_RankingEventRankingItem;
    klass.Fields<&I::name, &I::ranking, &I::point, &I::icon, &I::topObject, &I::enableTop, &I::enableBottom>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_RankingEventSelectItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_RankingEventSelectItem::buttonLabel>();
    klass.Method<&UI_RankingEventSelectItem::onClick_SlelectButton>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_Mission_RankingEventRankingList, "", "Tovrin1.dll") {
    using S = UI_Mission_RankingEventRankingList;
    klass.Fields<&S::eventItemParent, &S::scrollView, &S::listParent, &S::category, &S::categoryChangeButton,
                 &S::dailyRankingDayValue, &S::firstHalfRankingDayValue, &S::pullDownLists, &S::pullDownLabels, &S::popupWindows,
                 &S::popupScrollViews, &S::popupListParents, &S::initializeListCount, &S::listScrollEndOffsetPosition,
                 &S::audioClipPullDownListItem>();
    klass.Method<&S::onClick_Left>();
    klass.Method<&S::onClick_Right>();
    klass.Method<&S::onClick_PullDownRanking>();
    klass.Method<&S::onClick_PullDownDaily>();
    klass.Method<&S::onClick_ClosePopupWindow>();
    klass.Method<&S::onChange_PullDownGroup>();
    // The names of the three onClick_RankingSelect methods are also written as strings where the
    // choice items are created, so a rename has to change both places.
    klass.Method<&S::onClick_RankingSelectMySelf>();
    klass.Method<&S::onClick_RankingSelectStartRank>();
    klass.Method<&S::onClick_RankingSelectDailyDate>();
    klass.Method<&S::onClick_Back>();
}

namespace {

// A layout array's element, null past its end (a layout may leave a window or label out).
template <class T> Obj<T> At(const Ref<System::Array<Obj<T>>>& list, int32_t i) {
    // Only the upper bound is tested, so i must not be negative.
    return list != nullptr && i < list->Length() ? (*list)[i] : Obj<T>();
}

// Links one request to the screen that sent it. getRanking makes a new one per request and sets
// screen before sending; with no screen the reply is dropped.
struct RankingListReply : Tovrin1::Network::GetRankingListener::IEventListener {
    Obj<UI_Mission_RankingEventRankingList> screen;
    void onGetRanking(GetRankingResponse* r) override {
        if (screen != nullptr)
            screen->onGetRanking(r);
    }
    void onGetRankingFailed(int code) override {
        if (screen != nullptr)
            screen->onGetRankingFailed(code);
    }
};

} // namespace

// ---- rules ----

int32_t RankingListRules::InPanelCount(float panelHeight, float cellHeight) {
    // The cast cuts off the partly visible row: a panel of 500 with cells of 120 gives 4. A cell
    // height of 0, which onGetRanking passes when there is no grid, gives 0 instead of a division
    // by zero.
    return cellHeight > 0 ? int32_t(panelHeight / cellHeight) : 0;
}

// Takes the middle cell out, halves what is left and counts whole cells: (500 - 120) * 0.5 / 120
// is 1.58, so 1 row.
int32_t RankingListRules::RowsAboveMiddle(float panelHeight, float cellHeight) {
    return cellHeight > 0 ? int32_t((panelHeight - cellHeight) * 0.5f / cellHeight) : 0;
}

// The band is inclusive at both ends and reaches a full panel to each side: with myIndex 10 and
// inPanel 4 it covers rows 6 to 14. It may run past either end of the list, since it is only
// compared with and never used as an index.
bool RankingListRules::IsMySelf(bool mySelfRange, int64_t myIndex, int32_t inPanel, int64_t i) {
    return mySelfRange && myIndex - inPanel <= i && i <= myIndex + inPanel;
}

// With 20 rows, initialCount 5, myIndex 10 and inPanel 4, rows 0 to 4, 6 to 14 and 19 are real,
// while 5 and 15 to 18 wait. The last row has to be real here because Update stops before it and
// would leave its placeholder in place.
std::vector<bool> RankingListRules::RealAtOnce(size_t count, int32_t initialCount, bool mySelfRange, int64_t myIndex,
                                               int32_t inPanel) {
    std::vector<bool> real(count);
    for (size_t i = 0; i < count; ++i)
        real[i] = int64_t(i) < initialCount || i + 1 == count || IsMySelf(mySelfRange, myIndex, inPanel, int64_t(i));
    return real;
}

// The worked numbers below use 20 rows of height 120 in a panel of 500 with an end margin of 5, so
// inPanel is 4 and above is 1.
RankingListRules::Scroll RankingListRules::ScrollFor(bool mySelfRange, int64_t myIndex, size_t count, float cellHeight,
                                                     float panelHeight, float endMargin) {
    Scroll s;
    const int32_t inPanel = InPanelCount(panelHeight, cellHeight);
    const int32_t above = RowsAboveMiddle(panelHeight, cellHeight);
    const int64_t rows = int64_t(count);
    // Outside the player's range there is no row to centre on, and a list that fits in the panel
    // has nothing to scroll, so both keep the default Reset.
    if (!mySelfRange || inPanel >= rows)
        return s;
    // Rows this near the top cannot be centred without showing space above the first row; in the
    // example these are indexes 0 and 1.
    if (myIndex <= above) {
        s.kind = Scroll::Kind::Keep;
    } else if (myIndex < rows + above - inPanel) {
        s.kind = Scroll::Kind::Move;
        // Puts the centre of the player's row on the centre of the panel: index 10 gives 1200 -
        // 250 + 60 = 1010. In the example this branch takes indexes 2 to 16, as 20 + 1 - 4 is 17.
        s.y = cellHeight * float(myIndex) - panelHeight * 0.5f + cellHeight * 0.5f;
    } else {
        s.kind = Scroll::Kind::Move;
        // This is the full list height less the panel and the margin: 120 - 500 - 5 + 19 * 120 =
        // 1895. It no longer depends on myIndex, so indexes 17 to 19 all open at the same place.
        s.y = cellHeight - panelHeight - endMargin + float(rows - 1) * cellHeight;
    }
    return s;
}

// With a start of 1 March 10:00, a later end and now at 3 March 12:00, the result is 3, 2 and 1
// March, each at 12:00. A now before the start gives an empty list.
std::vector<DateTime> RankingListRules::DayChoices(const DateTime& start, const DateTime& end, const DateTime& now) {
    std::vector<DateTime> days;
    // Starting from the earlier of the two keeps future days out while the event runs and days
    // after its end out once it is over.
    DateTime d = end > now ? now : end;
    // Bounded by the span itself: a start of the zero date cannot walk the list to the calendar's beginning.
    while (d >= start && d.Ticks() >= System::TimeSpan::TicksPerDay && days.size() < 4000) {
        // The tick test in the loop condition leaves at least one whole day below d, so the
        // AddDays(-1) that follows cannot go under the smallest date.
        days.push_back(d);
        d = d.AddDays(-1);
    }
    return days;
}

// Right goes Total, Daily, FirstHalf and back to Total; left goes the other way round. Without a
// daily ranking both directions just switch between Total and FirstHalf.
RankingType RankingListRules::NextCategory(RankingType type, bool hasDaily, bool right) {
    if (right) {
        switch (type) {
        case RankingType::Total:
            return hasDaily ? RankingType::Daily : RankingType::FirstHalf;
        case RankingType::Daily:
            return RankingType::FirstHalf;
        // Takes FirstHalf, and SecondHalf as well, which no branch here returns; either one leads
        // back into the cycle.
        default:
            return RankingType::Total;
        }
    }
    switch (type) {
    case RankingType::Total:
        return RankingType::FirstHalf;
    case RankingType::Daily:
        return RankingType::Total;
    default:
        return hasDaily ? RankingType::Daily : RankingType::Total;
    }
}

// A list of 100, 1, 500 becomes 1, 100, 500. The 1 in front is guaranteed, and
// onClick_PullDownRanking relies on that when it starts its loop at index 1. Other values keep
// their order and any repeats.
std::vector<int64_t> RankingListRules::RangeStartRanks(const std::vector<int64_t>* list) {
    std::vector<int64_t> ranks{1};
    if (list != nullptr)
        for (int64_t r : *list)
            if (r != 1)
                ranks.push_back(r);
    return ranks;
}

// ---- ranking row ----

String UI_RankingEventRankingItem::RankText(int64_t rank) {
    return rank <= 0 ? String(u"---") : Num(rank);
}

// forceEnable decides how the row behaves later: onGetRanking passes true for rows built at once,
// which then stay as they are, and Update of the list passes false, which lets the row switch
// topObject by its position.
Obj<GameObject> UI_RankingEventRankingItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                   const Ranking& row, bool forceEnable) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_RankingEventRankingItem"),
                              String(u"UI_RankingEventRankingItem - rank_") + Num(row.Rank), parent, true);
    const Obj<UI_RankingEventRankingItem> item = go->GetComponent<UI_RankingEventRankingItem>();
    item->Target = target;
    item->ForceEnable = forceEnable;
    item->setData(row);
    return go;
}

// Name and AssetBundleName are optional in the reply, and a missing one is treated as an empty
// string. The icon is requested only when both the sprite and the asset bundle helper exist.
void UI_RankingEventRankingItem::setData(const Ranking& row) {
    SetLabel(name, row.Name ? String::FromUTF8(*row.Name) : String::Empty());
    SetLabel(ranking, RankText(row.Rank));
    SetLabel(point, Num(row.TotalScore));
    if (icon != nullptr)
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadSprite(icon->gameObject(), row.AssetBundleName.value_or(std::string()));
}

// Switches topObject off while the row is outside the band between enableBottom and enableTop, and
// on again inside it. Rows with ForceEnable set skip this altogether.
void UI_RankingEventRankingItem::Update() {
    if (ForceEnable || topObject == nullptr)
        return;
    // Uses position and not localPosition, because scrolling moves the list's parent and leaves
    // the row's local place unchanged.
    const float y = transform()->position().y;
    if (topObject->activeSelf()) {
        // Both tests are strict, so a row exactly on a limit keeps its state: at y = 1.5 with the
        // default limits an active topObject stays on and an inactive one stays off.
        if (y > enableTop || y < enableBottom)
            topObject->SetActive(false);
    } else if (enableBottom < y && y < enableTop) {
        topObject->SetActive(true);
    }
}

// ---- choice item ----

Obj<GameObject> UI_RankingEventSelectItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                  const String& onClickEventName, int32_t startRank, bool isMySelf,
                                                  const DateTime& dailyDate) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_RankingEventSelectItem"),
                                                     String(u"UI_RankingEventSelectItem"), parent, true);
    const Obj<UI_RankingEventSelectItem> item = go->GetComponent<UI_RankingEventSelectItem>();
    item->Target = target;
    // The kinds are tested in order: isMySelf wins whatever startRank holds, then any startRank
    // but -1 makes a rank item, and what remains is a day item. dailyDate is read only in that
    // last case.
    if (isMySelf) {
        SetLabel(item->buttonLabel, L("Label_Menu_RankingEventRankingList_PullDown_MySelf"));
        // The own-rank message carries no argument, while the other two kinds send an int or a
        // DateTime. Each form has to match the parameter of the screen method named by
        // onClickEventName.
        item->handler = ClickEventHandler(
            item.Get(),
            [](UI_RankingEventSelectItem& self, String name) {
            if (self.Target != nullptr)
                self.Target->SendMessage(name);
            },
            onClickEventName);
    } else if (startRank != -1) {
        SetLabel(item->buttonLabel,
                 String::Format(L("Label_Menu_RankingEventRankingList_PullDown_Ranking"), Num(startRank)));
        // Kept on the item because the handler reads it when the tap comes, not when the item is
        // created.
        item->StartRank = startRank;
        item->handler = ClickEventHandler(
            item.Get(),
            [](UI_RankingEventSelectItem& self, String name) {
            if (self.Target != nullptr)
                self.Target->SendMessage(name, self.StartRank);
            },
            onClickEventName);
    } else {
        SetLabel(item->buttonLabel, String::Format(L("Label_Menu_RankingEventRankingList_PullDown_Daily"),
                                                   dailyDate.Month(), dailyDate.Day()));
        item->DailyDate = dailyDate;
        item->handler = ClickEventHandler(
            item.Get(),
            [](UI_RankingEventSelectItem& self, String name) {
            if (self.Target != nullptr)
                self.Target->SendMessage(name, self.DailyDate);
            },
            onClickEventName);
    }
    return go;
}

// Does nothing while no handler has been set; create sets one for each kind of item.
void UI_RankingEventSelectItem::onClick_SlelectButton() {
    if (handler)
        handler.Invoke();
}

// ---- ranking list ----

void UI_Mission_RankingEventRankingList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    RankingEventKit::RankingInstallBack(
        CommonInformation::ClickBackHandler(Obj<UI_Mission_RankingEventRankingList>(this),
                                            [](UI_Mission_RankingEventRankingList& s) { s.onClick_Back(); }));
    destroyAllChilds(eventItemParent);
    // Taken once per visit, so later requests keep to this event even if gv moves on to another.
    SelectedEventInfo = gv::Instance()->EventInfoData;
    RankingType = RankingType::Total;
    RankingRangeType = RankingRangeType::MySelf;
    Group = 0;
    StartRank = 0;
    DailyDate = ServerNow();
    if (SelectedEventInfo == nullptr) {
        // Nothing to ask for: the screen shows empty rather than waiting for a reply that never comes.
        startFadeIn();
        return;
    }
    UI_EventItem::create(gameObject(), eventItemParent, SelectedEventInfo, true);
    setInitialize();
    setHeader();
    getRanking();
}

void UI_Mission_RankingEventRankingList::onLeave(CompleteEventHandler handler) {
    destroyAllChilds(eventItemParent);
    destroyAllChilds(listParent);
    destroyAllChilds(At(popupListParents, 0));
    destroyAllChilds(At(popupListParents, 1));
    // A null RankingList is the sign for "no reply yet": Update and both pull-down handlers return
    // on it, so nothing touches the rows destroyed above.
    RankingList = nullptr;
    createList.clear();
    MenuContents::onLeave(std::move(handler));
}

// Fills the day window once per visit, whereas the range window is refilled each time it opens.
// SelectedEventInfo must not be null. The window is shown while its items are created and hidden
// again afterwards.
void UI_Mission_RankingEventRankingList::setInitialize() {
    Show(At(popupWindows, 1), true);
    destroyAllChilds(At(popupListParents, 1));
    for (const DateTime& d :
         RankingListRules::DayChoices(SelectedEventInfo->StartDate, SelectedEventInfo->EndDate, ServerNow()))
        UI_RankingEventSelectItem::create(gameObject(), At(popupListParents, 1),
                                          String(u"onClick_RankingSelectDailyDate"), -1, false, d);
    Show(At(popupWindows, 1), false);
    Show(At(popupWindows, 0), false);
}

// Writes the own-rank text and today's date without looking at RankingRangeType or DailyDate.
// Callers therefore set the range to MySelf first, and DailyDate to now when the daily ranking is
// chosen, or the labels would differ from the request.
void UI_Mission_RankingEventRankingList::setHeader() {
    SetLabel(At(pullDownLabels, 0), L("Label_Menu_RankingEventRankingList_PullDown_MySelf"));
    SetLabel(At(pullDownLabels, 1), String::Empty());
    if (SelectedEventInfo != nullptr && RankingType == RankingType::FirstHalf) {
        const DateTime& s = SelectedEventInfo->StartDate;
        const DateTime& e = SelectedEventInfo->FirstHalfEndDate;
        SetLabel(firstHalfRankingDayValue,
                 String::Format(L("Label_Menu_RankingEventRankingList_Category_FirstHalfDate"), s.Year(), s.Month(),
                                s.Day(), e.Year(), e.Month(), e.Day()));
    }
    if (RankingType == RankingType::Daily) {
        const DateTime today = ServerNow();
        SetLabel(dailyRankingDayValue, String::Format(L("Label_Menu_RankingEventRankingList_Category_DailyDate"),
                                                      today.Year(), today.Month(), today.Day()));
        SetLabel(At(pullDownLabels, 1),
                 String::Format(L("Label_Menu_RankingEventRankingList_PullDown_Daily"), today.Month(), today.Day()));
    }
    // The category array has to follow the order of the RankingType enum: 0 for total, 1 for
    // daily, 2 for first half. Only the entry with the current value stays visible.
    for (int32_t i = 0; category != nullptr && i < category->Length(); ++i)
        Show((*category)[i], i == int32_t(RankingType));
}

// Clears the visible rows and sends the current choices. RankingList and createList are left alone
// until the reply replaces them. StartRank and DailyDate are sent along whatever the range and
// category are.
void UI_Mission_RankingEventRankingList::getRanking() {
    destroyAllChilds(listParent);
    if (SelectedEventInfo == nullptr)
        return;
    auto listener = std::make_shared<RankingListReply>();
    listener->screen = Obj<UI_Mission_RankingEventRankingList>(this);
    // This reference keeps the listener alive from the screen's side until the next request
    // replaces it.
    m_Listener = listener;
    RequestHelper::getRanking(listener, SelectedEventInfo->Id, int32_t(RankingType), int32_t(RankingRangeType),
                              StartRank, DailyDate);
}

// Applies the same band test as RealAtOnce did, so that Update can tell which rows were built at
// once and must be left in place. MyRankingIndex and InPanelCount come from the latest reply.
bool UI_Mission_RankingEventRankingList::isMySelf(int64_t index) const {
    return RankingListRules::IsMySelf(RankingRangeType == RankingRangeType::MySelf, MyRankingIndex, InPanelCount,
                                      index);
}

// The event counts as having a daily ranking when its list of daily start ranks exists, even if
// that list is empty.
void UI_Mission_RankingEventRankingList::moveCategory(bool right) {
    const gv& g = *gv::Instance();
    const bool hasDaily = g.RankingEventData != nullptr && g.RankingEventData->DailyRankingStartRank != nullptr;
    RankingType = RankingListRules::NextCategory(RankingType, hasDaily, right);
    if (RankingType == RankingType::Daily)
        DailyDate = ServerNow();
    // The range goes back to the player's own because the start ranks differ per category and
    // setHeader writes the own-rank label.
    RankingRangeType = RankingRangeType::MySelf;
    setHeader();
    getRanking();
}

void UI_Mission_RankingEventRankingList::onClick_Left() {
    moveCategory(false);
}

void UI_Mission_RankingEventRankingList::onClick_Right() {
    moveCategory(true);
}

// Ignored until a first reply has arrived. The items are rebuilt on each opening since the start
// ranks depend on the current category.
void UI_Mission_RankingEventRankingList::onClick_PullDownRanking() {
    if (RankingList == nullptr)
        return;
    if (const Obj<UIPopupList> list = At(pullDownLists, 0);
        list != nullptr && list->isOpen() && audioClipPullDownListItem != nullptr)
        Tovrin1::Sys::cSe::PlayOneShot(audioClipPullDownListItem);
    const Obj<GameObject> parent = At(popupListParents, 0);
    Show(At(popupWindows, 0), true);
    destroyAllChilds(parent);
    const gv& g = *gv::Instance();
    const RankingEventInfo* info = g.RankingEventData.get();
    // Stays null without event data or for a category with no case below; the window then offers
    // just rank 1 and the player's own rank.
    const std::vector<int64_t>* starts = nullptr;
    if (info != nullptr)
        switch (RankingType) {
        case RankingType::Total:
            starts = info->TotalRankingStartRank.get();
            break;
        case RankingType::Daily:
            starts = info->DailyRankingStartRank.get();
            break;
        case RankingType::FirstHalf:
            starts = info->FirstHalfRankingStartRank.get();
            break;
        default:
            break;
        }
    const std::vector<int64_t> ranks = RankingListRules::RangeStartRanks(starts);
    // Rank 1 is created by hand so that the own-rank item can come second: start ranks 1, 100, 500
    // give the order 1, own rank, 100, 500.
    UI_RankingEventSelectItem::create(gameObject(), parent, String(u"onClick_RankingSelectStartRank"), 1, false,
                                      DateTime());
    UI_RankingEventSelectItem::create(gameObject(), parent, String(u"onClick_RankingSelectMySelf"), -1, true,
                                      DateTime());
    for (size_t i = 1; i < ranks.size(); ++i)
        UI_RankingEventSelectItem::create(gameObject(), parent, String(u"onClick_RankingSelectStartRank"),
                                          int32_t(ranks[i]), false, DateTime());
    TavroLibs::LoomUtils::resetScroll(At(popupScrollViews, 0), parent);
}

// The day items already exist from setInitialize, so opening only shows the window and resets its
// scroll. Other categories have no day to choose, hence the early return.
void UI_Mission_RankingEventRankingList::onClick_PullDownDaily() {
    if (RankingList == nullptr || RankingType != RankingType::Daily)
        return;
    if (const Obj<UIPopupList> list = At(pullDownLists, 1);
        list != nullptr && list->isOpen() && audioClipPullDownListItem != nullptr)
        Tovrin1::Sys::cSe::PlayOneShot(audioClipPullDownListItem);
    Show(At(popupWindows, 1), true);
    TavroLibs::LoomUtils::resetScroll(At(popupScrollViews, 1), At(popupListParents, 1));
}

void UI_Mission_RankingEventRankingList::onClick_ClosePopupWindow() {
    Show(At(popupWindows, 0), false);
    Show(At(popupWindows, 1), false);
}

void UI_Mission_RankingEventRankingList::onClick_RankingSelectMySelf() {
    RankingRangeType = RankingRangeType::MySelf;
    Show(At(popupWindows, 0), false);
    SetLabel(At(pullDownLabels, 0), L("Label_Menu_RankingEventRankingList_PullDown_MySelf"));
    getRanking();
}

// Rank 1 asks for the Top range and any other rank for Reward. SendMessage calls this with the
// StartRank stored on the tapped item.
void UI_Mission_RankingEventRankingList::onClick_RankingSelectStartRank(int32_t startRank) {
    RankingRangeType = startRank == 1 ? RankingRangeType::Top : RankingRangeType::Reward;
    StartRank = startRank;
    Show(At(popupWindows, 0), false);
    SetLabel(At(pullDownLabels, 0),
             String::Format(L("Label_Menu_RankingEventRankingList_PullDown_Ranking"), Num(startRank)));
    getRanking();
}

// Leaves RankingRangeType as it is, so a chosen range still applies to the new day and its label
// stays right.
void UI_Mission_RankingEventRankingList::onClick_RankingSelectDailyDate(DateTime dailyDate) {
    DailyDate = dailyDate;
    Show(At(popupWindows, 1), false);
    SetLabel(At(pullDownLabels, 1), String::Format(L("Label_Menu_RankingEventRankingList_PullDown_Daily"),
                                                   DailyDate.Month(), DailyDate.Day()));
    getRanking();
}

// Drops a reply that comes after the screen has been switched off, before any field changes.
// Otherwise it measures the panel, stores the reply, builds one cell per row and then sets the
// scroll, in that order because each step uses the one before.
void UI_Mission_RankingEventRankingList::onGetRanking(GetRankingResponse* response) {
    if (response == nullptr || !gameObject()->activeSelf())
        return;
    // getRanking has cleared the list already, but Update may have added rows of the previous
    // reply since then, and an earlier reply may have filled it.
    destroyAllChilds(listParent);
    const Obj<UIGrid> grid = listParent != nullptr ? listParent->GetComponent<UIGrid>() : Obj<UIGrid>();
    const Obj<UIScrollView> view =
        scrollView != nullptr ? scrollView->GetComponent<UIScrollView>() : Obj<UIScrollView>();
    const Obj<UIPanel> panel = view != nullptr ? view->panel() : Obj<UIPanel>();
    const float c = grid != nullptr ? grid->cellHeight : 0.0f;
    // Position and clip offset are read before resetScroll can change them: Keep puts both back,
    // and Move reuses x and z.
    const Vector3 position = scrollView != nullptr ? scrollView->transform()->localPosition() : Vector3();
    const TavroEngine::Vector2 clip = panel != nullptr ? panel->clipOffset() : TavroEngine::Vector2();
    const float h = panel != nullptr ? panel->baseClipRegion().w : 0.0f;
    // Set before the rows are built, since both RealAtOnce and the later isMySelf calls in Update
    // depend on it.
    InPanelCount = RankingListRules::InPanelCount(h, c);
    MyRankingIndex = response->MyRankingIndex;
    // A missing list becomes an empty one, so the code below can use it directly and the
    // pull-downs, which test for null, still open.
    RankingList = response->RankingList != nullptr ? response->RankingList
                                                   : std::make_shared<std::vector<GetRankingResponse::Ranking>>();
    // Rows before initializeListCount are real from the start, so the swapping begins right after
    // them. Equal indexes mean that the next step is a removal.
    listCreateIndex = listDeleteIndex = initializeListCount;
    createList.clear();
    const std::vector<Ranking>& rows = *RankingList;
    // The first rows, the last and those around the player's own are real at once; every other row starts as an
    // empty cell-sized placeholder, swapped for its row by Update one step per frame.
    createList.reserve(rows.size());
    const std::vector<bool> real =
        RankingListRules::RealAtOnce(rows.size(), initializeListCount, RankingRangeType == RankingRangeType::MySelf,
                                     MyRankingIndex, InPanelCount);
    for (size_t i = 0; i < rows.size(); ++i) {
        createList.push_back(
            real[i] ? UI_RankingEventRankingItem::create(gameObject(), listParent, rows[i], true)
                 : UI_DummyItem::create(gameObject(), listParent, String(u"DummyItem - Rank_") + Num(rows[i].Rank)));
    }
    const RankingListRules::Scroll s = RankingListRules::ScrollFor(
        RankingRangeType == RankingRangeType::MySelf, MyRankingIndex, rows.size(), c, h, listScrollEndOffsetPosition);
    // The cells need their grid places before the list is moved; Update also copies a
    // placeholder's local position to the row that replaces it.
    if (s.kind != RankingListRules::Scroll::Kind::Reset && grid != nullptr)
        TavroLibs::LoomUtils::reposition(grid);
    switch (s.kind) {
    case RankingListRules::Scroll::Kind::Reset:
        TavroLibs::LoomUtils::resetScroll(scrollView, listParent);
        break;
    case RankingListRules::Scroll::Kind::Keep:
        TavroLibs::LoomUtils::resetScroll(scrollView, listParent);
        if (scrollView != nullptr)
            scrollView->transform()->set_localPosition(position);
        if (panel != nullptr)
            panel->set_clipOffset(clip);
        break;
    case RankingListRules::Scroll::Kind::Move:
        // Position and clip offset move by the same amount in opposite directions, so the visible
        // window stays still on the screen while the content shifts. A y of 1010 goes with a clip
        // offset of -1010.
        if (scrollView != nullptr)
            scrollView->transform()->set_localPosition(Vector3(position.x, s.y, position.z));
        if (panel != nullptr)
            panel->set_clipOffset(TavroEngine::Vector2(clip.x, -s.y));
        break;
    }
    startFadeIn();
}

void UI_Mission_RankingEventRankingList::onGetRankingFailed(int errorCode) {
    // An event without a ranking is an expected answer: the player gets a message and the screen
    // still fades in, with the list as getRanking left it, empty.
    if (errorCode == Tovrin1::Network::ErrorCode::Error_Event_Ranking_Not_Found) {
        MenuNeighbours::OpenMessageBox(String(u"Failed"), L("Error_Event_Ranking_Not_Found"),
                                       MenuNeighbours::BoxKind::Ok, System::Delegate<void(MenuNeighbours::Selected)>(),
                                       MenuNeighbours::Selected::Ok, "Label_MessageBox_Ok", "Label_MessageBox_Yes",
                                       "Label_MessageBox_No");
        startFadeIn();
        return;
    }
    // Retry asks again, the title action returns to the title; an answer of neither kind stays on the screen.
    const Obj<UI_Mission_RankingEventRankingList> self(this);
    // The handle is tested when the retry runs, because the answer may come after the screen has
    // gone.
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->getRanking();
    });
}

// Works through the list with two indexes that take turns: one frame removes the placeholder at
// listDeleteIndex, the next creates the row at listCreateIndex, and then they are equal again.
// With 20 rows and a start of 5, rows 5 to 18 take 28 frames.
void UI_Mission_RankingEventRankingList::Update() {
    if (RankingList == nullptr || createList.empty())
        return;
    // The smaller size bounds both indexes, and the last row is left out because it was real from
    // the start. A short list, say 6 rows with a start of 5, ends here at once.
    const int32_t count = int32_t(std::min(RankingList->size(), createList.size()));
    if (listCreateIndex >= count - 1)
        return;
    if (listDeleteIndex == listCreateIndex) {
        // The placeholder leaves; its row takes its place on the next frame.
        if (!isMySelf(listDeleteIndex)) {
            Obj<GameObject>& placeholder = createList[size_t(listDeleteIndex)];
            if (placeholder != nullptr) {
                // Saved for the next frame, when the placeholder is gone and the new row has to
                // take over its place.
                createPosition = placeholder->transform()->localPosition();
                DelayedDestroy::destroy(placeholder, 0);
                placeholder = Obj<GameObject>();
            }
        }
        // Advances for rows in the player's band too, which are skipped but still use up their two
        // frames. Without this step the indexes would stay equal and the swapping would stop at
        // that row.
        ++listDeleteIndex;
        return;
    }
    if (!isMySelf(listCreateIndex)) {
        const Obj<GameObject> row = UI_RankingEventRankingItem::create(gameObject(), listParent,
                                                                       (*RankingList)[size_t(listCreateIndex)], false);
        // The row is put in place directly, without laying out the grid again, so the cells around
        // it and the scroll do not move.
        if (row != nullptr)
            row->transform()->set_localPosition(createPosition);
        createList[size_t(listCreateIndex)] = row;
    }
    ++listCreateIndex;
}

// Reached both from the back handler that onEnter installs and as a registered method of the
// class.
void UI_Mission_RankingEventRankingList::onClick_Back() {
    RankingEventKit::RankingBack();
}
