/*
 * Shows the mission menu: three tabs of events, normal chapters and daily chapters, and the
 * missions of an opened chapter. A tab click stores its category in gv, changeTabs requests that
 * list, and the reply replaces the rows under parent. Rows send their data back to the screen by
 * message, which opens a chapter or stores the choice in gv and switches menus. gv also carries
 * the chapter across menus: chooseMission saves it, initialize reopens it, and opening it clears
 * the saved value. Replies go through a handle, so a screen that is gone ignores them.
 */
#include "game/screens/mission/UI_Mission.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_BonusTime.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/MissionScreenRules.h"
#include "game/screens/mission/MissionStartHooks.h"
#include "game/screens/mission/cMissionFlowErrors.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISlider.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChapterItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_ChapterItem::name, &UI_ChapterItem::limitDate, &UI_ChapterItem::status>();
    klass.Method<&UI_ChapterItem::onClick_ChapterItem>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionItem::name, &UI_MissionItem::limitDate, &UI_MissionItem::clear, &UI_MissionItem::newer,
                 &UI_MissionItem::limitTime, &UI_MissionItem::clearRank, &UI_MissionItem::clearRankValue,
                 &UI_MissionItem::gasoline, &UI_MissionItem::missionPointGauge, &UI_MissionItem::missionPointValue>();
    klass.Method<&UI_MissionItem::onClick_MissionItem>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_EventItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_EventItem::eventMissionSprite, &UI_EventItem::limitDate1, &UI_EventItem::limitDate2,
                 &UI_EventItem::filter, &UI_EventItem::bonusTime>();
    klass.Method<&UI_EventItem::onClick_EventItem>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_Mission, "", "Tovrin1.dll") {
    klass.Fields<&UI_Mission::tabsList, &UI_Mission::tabs, &UI_Mission::chapterTitle, &UI_Mission::chapterTitleLabel,
                 &UI_Mission::scrollView, &UI_Mission::parent, &UI_Mission::selectedButtonColor,
                 &UI_Mission::bunnerParent>();
    klass.Method<&UI_Mission::onClick_TabsEventItem>();
    klass.Method<&UI_Mission::onClick_TabsNormalItem>();
    klass.Method<&UI_Mission::onClick_TabsDailyItem>();
    klass.Method<&UI_Mission::onClick_ChapterItem>();
    klass.Method<&UI_Mission::onClick_MissionItem>();
    klass.Method<&UI_Mission::onClick_EventItem>();
    klass.Method<&UI_Mission::onClick_BackChapter>();
    klass.Method<&UI_Mission::onClick_NextChapter>();
}

namespace {

String Text(const std::string& s) {
    return String::FromUTF8(s);
}

// Each link is tested because the session, the user or the tutorial record may be absent, which
// counts as not forced. afterList uses this to hold the list still.
bool TutorialForced() {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr && g->My->Tutorial != nullptr && g->My->Tutorial->IsForce;
}
Obj<UI_Tutorial> TutorialOverlay() {
    return UI_Tutorial::Instance();
}

} // namespace

// ---- list items ----

Obj<GameObject> UI_ChapterItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                       std::shared_ptr<Tovrin1::Model::Chapter> chapter) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_ChapterItem"), String(u"UI_ChapterItem"), parent, true);
    const Obj<UI_ChapterItem> item = go->GetComponent<UI_ChapterItem>();
    // The target is the object that gets this row's click message, normally the screen that built
    // the list.
    item->Target = target;
    item->setChapterData(std::move(chapter));
    return go;
}

// ChapterData is stored first because the click sends this same shared row, not a copy made at
// click time.
void UI_ChapterItem::setChapterData(std::shared_ptr<Tovrin1::Model::Chapter> chapter) {
    ChapterData = std::move(chapter);
    const auto& c = *ChapterData;
    Show(status, c.IsNew || c.IsClear);
    // A chapter flagged both new and cleared reads as new; with neither flag the status label is
    // hidden and its text left alone.
    if (status != nullptr && (c.IsNew || c.IsClear))
        TavroLibs::LoomUtils::setText(status, L(c.IsNew ? "Label_Menu_Mission_New" : "Label_Menu_Mission_Clear"));
    SetLabel(name, L(c.Name));
    // A default DateTime stands for no limit. The label is then hidden, as there is no end to
    // count down to.
    const bool limited = c.LimitTime != System::DateTime();
    if (limitDate != nullptr) {
        limitDate->gameObject()->SetActive(limited);
        if (limited)
            limitDate->set_text(MenuHelper::getTimeLimitString(c.LimitTime, ServerNow(), String::Empty()));
    }
}

// The row travels in a ChapterRef so the receiver can tell it from a daily chapter, which arrives
// under the same message name.
void UI_ChapterItem::onClick_ChapterItem() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_ChapterItem"), Ref<System::Object>(MakeRef<ChapterRef>(ChapterData)));
}

Obj<GameObject> UI_MissionItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                       std::shared_ptr<Tovrin1::Model::Mission> mission) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_MissionItem"), String(u"UI_MissionItem"), parent, true);
    const Obj<UI_MissionItem> item = go->GetComponent<UI_MissionItem>();
    item->Target = target;
    item->setMissionData(std::move(mission));
    return go;
}

void UI_MissionItem::setMissionData(std::shared_ptr<Tovrin1::Model::Mission> mission) {
    MissionData = std::move(mission);
    const auto& m = *MissionData;
    SetLabel(gasoline, Text(std::to_string(m.Gasoline)));
    // The clear mark and the rank depend on the clear count, and the new mark on the play count. A
    // mission played but not yet cleared therefore shows none of the three.
    Show(clear, m.ClearCount > 0);
    Show(clearRank, m.ClearCount > 0);
    Show(newer, m.PlayCount == 0);
    // The rank's number is part of the text key: a rank with value 2 looks up
    // "Label_Clear_Rank_2". The text is set even for an uncleared mission, whose rank is hidden
    // above.
    SetLabel(clearRankValue, L("Label_Clear_Rank_" + std::to_string(int32_t(m.ClearRank))));
    if (missionPointGauge != nullptr)
        missionPointGauge->set_value(MissionScreenRules::MissionPointGauge(m.MissionPoint, m.MissionThresholdPoint));
    // 30 points with a threshold of 100 reads "30/100".
    SetLabel(missionPointValue, Text(std::to_string(m.MissionPoint) + "/" + std::to_string(m.MissionThresholdPoint)));
    SetLabel(name, L(m.Name));
}

void UI_MissionItem::onClick_MissionItem() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_MissionItem"), Ref<System::Object>(MakeRef<MissionRef>(MissionData)));
}

namespace {
// Shared by both kinds of event row. The filter flag is passed as true for a single banner, which
// is also put at its parent's origin, and as false for list rows, whose position is left to the
// list.
Obj<GameObject> MakeEventItem(const Obj<GameObject>& target, const Obj<GameObject>& parent, const char16_t* name,
                              bool isActiveFilter) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_EventItem"), String(name), parent, true);
    const Obj<UI_EventItem> item = go->GetComponent<UI_EventItem>();
    item->Target = target;
    Show(item->filter, isActiveFilter);
    if (isActiveFilter)
        go->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    return go;
}
// The end written in the language's own date form ("MM月dd日(dddd) HH:mm" in Japanese).
String EndText(const System::DateTime& end) {
    return end.ToString(L("Label_Common_LimitDate"));
}
} // namespace

Obj<GameObject> UI_EventItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                     std::shared_ptr<Tovrin1::Model::EventInfo> eventInfo, bool isActiveFilter) {
    const Obj<GameObject> go = MakeEventItem(target, parent, u"UI_EventItem", isActiveFilter);
    const Obj<UI_EventItem> item = go->GetComponent<UI_EventItem>();
    // The bonus-time badge of a ranking event, on its anchor.
    if (item->bonusTime != nullptr && eventInfo != nullptr)
        item->bonusTimeTarget = UI_BonusTime::create(item->bonusTime, *eventInfo);
    // Comes after the badge is created, because setEventInfoData passes the event on to the badge
    // through bonusTimeTarget. It also takes over the pointer, which the badge creation still has
    // to read.
    item->setEventInfoData(std::move(eventInfo));
    return go;
}

Obj<GameObject> UI_EventItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                     std::shared_ptr<Tovrin1::Model::DailyMissionChapter> chapter,
                                     bool isActiveFilter) {
    // The object name differs from that of an event row, but the prefab and component are the
    // same.
    const Obj<GameObject> go = MakeEventItem(target, parent, u"UI_EventItem - DailyMissionChapter", isActiveFilter);
    go->GetComponent<UI_EventItem>()->setChapterData(std::move(chapter));
    return go;
}

void UI_EventItem::setEventInfoData(std::shared_ptr<Tovrin1::Model::EventInfo> eventInfo) {
    EventInfoData = std::move(eventInfo);
    // An item holds either an event or a daily chapter. The other pointer is cleared here and in
    // setChapterData because onClick_EventItem picks its message by which one is set.
    DailyMissionChapterData = nullptr;
    const auto& e = *EventInfoData;
    using GameEnum::EventMenuType;
    if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr) {
        // A ranking result has its own picture; other event kinds use the general asset name. With
        // neither available, the loader is given an empty name.
        const NString asset =
            e.EventMenuType == EventMenuType::EventMission_RankingResult ? e.RankingResultAssetName : e.AssetName();
        helper->loadIconS(eventMissionSprite, asset.value_or(std::string()));
    }
    // A ranking event shows the end of its second half, other kinds their plain end date.
    const System::DateTime end =
        e.EventMenuType == EventMenuType::EventMission_Ranking ? e.SecondHalfEndDate : e.EndDate;
    SetLabel(limitDate1, EndText(end));
    // A default end means none is set, so the remaining time is hidden. The date label above is
    // written regardless.
    const bool hasEnd = end != System::DateTime();
    if (limitDate2 != nullptr) {
        limitDate2->gameObject()->SetActive(hasEnd);
        if (hasEnd)
            limitDate2->set_text(MenuHelper::getTimeLimitString(end, ServerNow(), String::Empty()));
    }
    if (bonusTimeTarget != nullptr)
        if (const Obj<UI_BonusTime> badge = bonusTimeTarget->GetComponent<UI_BonusTime>(); badge != nullptr)
            badge->EventInfoData = e;
}

void UI_EventItem::setChapterData(std::shared_ptr<Tovrin1::Model::DailyMissionChapter> chapter) {
    DailyMissionChapterData = std::move(chapter);
    EventInfoData = nullptr;
    const auto& c = *DailyMissionChapterData;
    if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
        helper->loadIconS(eventMissionSprite, c.AssetName().value_or(std::string()));
    // Read once so that today's date and the remaining time come from the same moment, even around
    // midnight.
    const System::DateTime now = ServerNow();
    System::DateTime end = c.EndDate;
    // A daily chapter ends at a time of day, so its end is today's midnight in server time plus
    // EndTime. At 14:30 on 5 March with an EndTime of 18 hours, the end is 5 March 18:00 and three
    // and a half hours remain. Other categories use the fixed EndDate.
    if (c.MissionCategory == GameEnum::MissionCategory::Dayly)
        end = System::DateTime(now.Year(), now.Month(), now.Day()).Add(System::TimeSpan(c.EndTime));
    SetLabel(limitDate1, EndText(end));
    if (limitDate2 != nullptr) {
        limitDate2->gameObject()->SetActive(true);
        limitDate2->set_text(MenuHelper::getTimeLimitString(end, now, String::Empty()));
    }
}

void UI_EventItem::onClick_EventItem() {
    if (Target == nullptr)
        return;
    // The message name and the wrapper type go together: the screen takes an EventInfoRef under
    // one name, and accepts both kinds of chapter under the other.
    if (EventInfoData != nullptr)
        Target->SendMessage(String(u"onClick_EventItem"), Ref<System::Object>(MakeRef<EventInfoRef>(EventInfoData)));
    else
        Target->SendMessage(String(u"onClick_ChapterItem"),
                            Ref<System::Object>(MakeRef<DailyChapterRef>(DailyMissionChapterData)));
}

// ---- the screen ----

void UI_Mission::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // While the tutorial is explaining something, the screen is neither filled nor faded in; the
    // coroutine does that once the step ends.
    if (const auto tutorial = TutorialOverlay(); tutorial != nullptr && tutorial->isExplanationStep())
        StartCoroutine(waitExplanationStepFinish());
    else
        initialize();
}

IEnumerator UI_Mission::waitExplanationStepFinish() {
    // The overlay is looked up again on each pass, so the wait also ends if it disappears
    // meanwhile.
    while (TutorialOverlay() != nullptr && TutorialOverlay()->isExplanationStep())
        co_yield nullptr;
    initialize();
}

// Decides what the menu opens on. A chapter left in gv is reopened, a normal one before a daily
// one; otherwise the tabs are shown with the last chosen category. The open functions set up the
// title and back button themselves, so that is done here only for the tabs.
void UI_Mission::initialize() {
    // Zero alpha is taken as a colour nobody has set and is replaced by opaque yellow; a fully
    // transparent colour therefore cannot be chosen in the layout.
    if (selectedButtonColor.a == 0)
        selectedButtonColor = TavroEngine::Color(1, 1, 0, 1);
    destroyAllChilds(bunnerParent);
    SelectChapter = nullptr;
    SelectDailyMissionChapter = nullptr;
    gv& g = *gv::Instance();
    if (g.SelectChapterData != nullptr) {
        openChapter(g.SelectChapterData);
    } else if (g.SelectDailyMissionChapterData != nullptr) {
        openDailyChapter(g.SelectDailyMissionChapterData);
    } else {
        if (const auto info = CommonInformation::Instance(); info != nullptr)
            info->setCommonBackNonActive();
        Show(tabs, true);
        Show(chapterTitle, false);
        // This tutorial stage needs the normal chapters, so it overrides the stored tab. It must
        // come before changeTabs, which reads the category.
        if (g.My != nullptr && g.My->Tutorial != nullptr && g.My->Tutorial->IsShowMissionSelect)
            g.SelectMissionCategory = GameEnum::MissionCategory::Normal;
        changeTabs();
    }
    // The chapter-clear pop-up's "next chapter" answer opens the next chapter here.
    if (const Obj<ChapterClear> chapterClear = ChapterClear::Instance(); chapterClear != nullptr)
        chapterClear->setClickYesMessage(gameObject(), String(u"onClick_NextChapter"));
    // Reset on entry, so an event picked on an earlier visit does not linger while the player
    // chooses again.
    g.EventInfoData = nullptr;
    g.EventCurrentIndex = 0;
    startFadeIn();
}

void UI_Mission::onLeave(CompleteEventHandler handler) {
    destroyAllChilds(parent);
    MenuContents::onLeave(std::move(handler));
}

// The result is the position in tabsList, so the layout must keep the order event, normal, daily.
// Other categories, such as Raid, give -1.
int32_t UI_Mission::TabIndexOf(GameEnum::MissionCategory category) {
    switch (category) {
    case GameEnum::MissionCategory::Event:
        return 0;
    case GameEnum::MissionCategory::Normal:
        return 1;
    case GameEnum::MissionCategory::Dayly:
        return 2;
    default:
        return -1;
    }
}

// The category lives in gv rather than in the screen, so the same tab comes back on the next
// visit. It must be stored before changeTabs, which takes no argument and reads it from there.
void UI_Mission::onClick_TabsEventItem() {
    gv::Instance()->SelectMissionCategory = GameEnum::MissionCategory::Event;
    changeTabs();
}
void UI_Mission::onClick_TabsNormalItem() {
    gv::Instance()->SelectMissionCategory = GameEnum::MissionCategory::Normal;
    changeTabs();
}
void UI_Mission::onClick_TabsDailyItem() {
    gv::Instance()->SelectMissionCategory = GameEnum::MissionCategory::Dayly;
    changeTabs();
}

void UI_Mission::changeTabs() {
    const int32_t index = TabIndexOf(gv::Instance()->SelectMissionCategory);
    // A category without a tab leaves the colours alone, and changeTabsNodeList then requests
    // nothing, so the old list stays.
    if (index >= 0)
        changeButtonColor(index);
    changeTabsNodeList();
}

void UI_Mission::changeButtonColor(int32_t selectTabsListIndex) {
    if (tabsList == nullptr)
        return;
    // Every button is visited, not just the new one, because the tab selected before has to get
    // its own colour back. A missing tab or button is skipped but still counts towards the index.
    for (int32_t i = 0; i < tabsList->Count(); ++i) {
        const Obj<GameObject> tab = (*tabsList)[i];
        const Obj<UIButton> button = tab != nullptr ? tab->GetComponent<UIButton>() : nullptr;
        if (button == nullptr)
            continue;
        if (i == selectTabsListIndex)
            button->set_defaultColor(selectedButtonColor);
        else
            button->ResetDefaultColor();
    }
}

// Sends the request for the current category; the rows on show stay until the reply handler
// replaces them.
void UI_Mission::changeTabsNodeList() {
    const Obj<UI_Mission> me = self();
    switch (gv::Instance()->SelectMissionCategory) {
    case GameEnum::MissionCategory::Event:
        // Raids have no tab of their own, so the event tab asks for both categories; chooseEvent
        // tells them apart later.
        RequestHelper::getEventInfoListByMissionCategory(
            {[me](std::vector<Tovrin1::Model::EventInfo> list) {
                 if (me != nullptr)
                     me->onGetEventInfoList(std::move(list));
             },
             [me] {
                 if (me != nullptr)
                     me->onGetEventInfoListFailed();
             }},
            std::vector<GameEnum::MissionCategory>{GameEnum::MissionCategory::Event, GameEnum::MissionCategory::Raid});
        break;
    case GameEnum::MissionCategory::Dayly:
        RequestHelper::getDailyMissionChapterList([me](std::vector<Tovrin1::Model::DailyMissionChapter> list) {
            if (me != nullptr)
                me->onGetDailyMissionChapterList(std::move(list));
        });
        break;
    case GameEnum::MissionCategory::Normal:
        // onGetChapterList also serves the "next chapter" request. Without this reset, a reply
        // meant to fill the tab would open a chapter instead.
        IsNextChapter = false;
        RequestHelper::getChapterList(
            [me](std::vector<Tovrin1::Model::Chapter> list) {
                if (me != nullptr)
                    me->onGetChapterList(std::move(list));
            },
            NString(std::string("0")));
        break;
    default:
        break;
    }
}

// Replies can arrive after the menu has been hidden; the list handlers ask this first and then
// drop the rows.
bool UI_Mission::listOpen() {
    return gameObject()->activeInHierarchy();
}

void UI_Mission::afterList() {
    // Runs after the rows are created, so the scroll reset works on the new content.
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
    // Scrolling is switched off during a forced tutorial and on again otherwise, so it recovers
    // with the next list once the tutorial is over.
    if (scrollView != nullptr)
        if (const Obj<UIScrollView> view = scrollView->GetComponent<UIScrollView>(); view != nullptr)
            view->set_enabled(!TutorialForced());
}

// Serves both kinds of chapter: openChapter and openDailyChapter send different requests but share
// this reply.
void UI_Mission::onGetMissionList(std::vector<Tovrin1::Model::Mission> list) {
    if (!listOpen())
        return;
    destroyAllChilds(parent);
    MissionScreenRules::SortByIdDescending(list, [](const Tovrin1::Model::Mission& m) { return m.Id; });
    // Each row is moved into shared ownership, because it has to outlive this list: the item keeps
    // it, and a click passes the same object on to gv.
    for (auto& m : list)
        UI_MissionItem::create(gameObject(), parent, std::make_shared<Tovrin1::Model::Mission>(std::move(m)));
    afterList();
}

void UI_Mission::onGetChapterList(std::vector<Tovrin1::Model::Chapter> list) {
    MissionScreenRules::SortByIdDescending(list, [](const Tovrin1::Model::Chapter& c) { return c.ChapterId; });
    // Handled before the listOpen test, so this answer opens its chapter whether or not the list
    // is showing.
    if (IsNextChapter) {
        // The reply to "next chapter": the first chapter not yet cleared, largest id first.
        for (auto& c : list)
            if (!c.IsClear) {
                // With chapters 5 (cleared), 4 and 3 (both uncleared), chapter 4 opens. Moving the
                // element out is fine because the function returns straight after.
                openChapter(std::make_shared<Tovrin1::Model::Chapter>(std::move(c)));
                return;
            }
        // With every chapter cleared, nothing opens and the screen stays as it is.
        return;
    }
    if (!listOpen())
        return;
    destroyAllChilds(parent);
    for (auto& c : list)
        UI_ChapterItem::create(gameObject(), parent, std::make_shared<Tovrin1::Model::Chapter>(std::move(c)));
    afterList();
}

void UI_Mission::onGetEventInfoList(std::vector<Tovrin1::Model::EventInfo> list) {
    if (!listOpen())
        return;
    destroyAllChilds(parent);
    MissionScreenRules::SortByIdDescending(list, [](const Tovrin1::Model::EventInfo& e) { return e.Id; });
    for (auto& e : list)
        UI_EventItem::create(gameObject(), parent, std::make_shared<Tovrin1::Model::EventInfo>(std::move(e)), false);
    afterList();
}

// The event list is the one request here that is given a failure callback.
void UI_Mission::onGetEventInfoListFailed() {
    cMissionFlowErrors::Answer(218, nullptr);
}

void UI_Mission::onGetDailyMissionChapterList(std::vector<Tovrin1::Model::DailyMissionChapter> list) {
    if (!listOpen())
        return;
    destroyAllChilds(parent);
    MissionScreenRules::SortByIdDescending(list,
                                           [](const Tovrin1::Model::DailyMissionChapter& c) { return c.ChapterId; });
    // The reply may include chapters outside their session, so they are filtered here.
    // openDailyChapter tests again, since a session can end while the list is on show.
    for (auto& c : list)
        if (c.isInSession())
            UI_EventItem::create(gameObject(), parent,
                                 std::make_shared<Tovrin1::Model::DailyMissionChapter>(std::move(c)), false);
    afterList();
}

// Takes a plain object because normal and daily rows share this message; the wrapper's type
// selects the path. Another type, or a wrapper without a row, is ignored.
void UI_Mission::onClick_ChapterItem(Ref<System::Object> chapter) {
    if (auto* normal = dynamic_cast<ChapterRef*>(chapter.Get()); normal != nullptr && normal->row() != nullptr)
        openChapter(normal->row());
    else if (auto* daily = dynamic_cast<DailyChapterRef*>(chapter.Get()); daily != nullptr && daily->row() != nullptr)
        openDailyChapter(daily->row());
}

// Reached from a row click, from initialize and from the "next chapter" reply. The pointer is
// taken by value, which keeps the chapter alive when the gv slot it may have come from is cleared
// at the end.
void UI_Mission::openChapter(std::shared_ptr<Tovrin1::Model::Chapter> chapter) {
    destroyAllChilds(parent);
    SelectChapter = chapter;
    // At most one of the two selected chapters is set; chooseMission copies both to gv and
    // initialize relies on that to reopen the right one.
    SelectDailyMissionChapter = nullptr;
    SetLabel(chapterTitleLabel, L(chapter->Name));
    Show(tabs, false);
    Show(chapterTitle, true);
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        // The header's back button now leads from the missions to the tabs, until
        // onClick_BackChapter turns it off.
        info->setClickBackHandler(
            CommonInformation::ClickBackHandler(self(), [](UI_Mission& s) { s.onClick_BackChapter(); }));
        info->setCommonBackActive();
    }
    const Obj<UI_Mission> me = self();
    RequestHelper::getMissionCategoryList(
        [me](std::vector<Tovrin1::Model::Mission> list) {
            if (me != nullptr)
                me->onGetMissionList(std::move(list));
        },
        chapter->MissionCategory, chapter->ChapterId);
    gv& g = *gv::Instance();
    // A chapter still stored in gv means initialize is restoring it, so the tutorial must not
    // advance. When the slot is empty, the chapter was opened during this visit and counts as a
    // step. The slot has to be cleared after this test, not before.
    if (g.SelectChapterData == nullptr)
        if (const auto tutorial = TutorialOverlay(); tutorial != nullptr)
            tutorial->showNextStep();
    g.SelectChapterData = nullptr;
}

void UI_Mission::openDailyChapter(std::shared_ptr<Tovrin1::Model::DailyMissionChapter> chapter) {
    // A chapter can end between being listed or announced and being opened. The screen then
    // returns to the tabs, where the daily list is filtered afresh if that category is selected.
    if (!chapter->isInSession()) {
        onClick_BackChapter();
        return;
    }
    destroyAllChilds(parent);
    SelectChapter = nullptr;
    SelectDailyMissionChapter = chapter;
    // The daily chapter is headed by its banner instead of the title bar, which is hidden below.
    UI_EventItem::create(gameObject(), bunnerParent, chapter, true);
    Show(tabs, false);
    Show(chapterTitle, false);
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        info->setClickBackHandler(
            CommonInformation::ClickBackHandler(self(), [](UI_Mission& s) { s.onClick_BackChapter(); }));
        info->setCommonBackActive();
    }
    std::vector<NString> ids;
    // Empty entries are dropped, so the request carries only ids that are set.
    for (const NString& id : chapter->MissionIds)
        if (id)
            ids.push_back(id);
    const Obj<UI_Mission> me = self();
    RequestHelper::getMissionList(
        [me](std::vector<Tovrin1::Model::Mission> list) {
            if (me != nullptr)
                me->onGetMissionList(std::move(list));
        },
        ids);
    gv::Instance()->SelectDailyMissionChapterData = nullptr;
}

// Also serves as the fallback for an expired daily chapter. The mission rows stay until the tab's
// reply replaces them, and which list that is depends on the category in gv.
void UI_Mission::onClick_BackChapter() {
    Show(tabs, true);
    Show(chapterTitle, false);
    destroyAllChilds(bunnerParent);
    if (const auto info = CommonInformation::Instance(); info != nullptr)
        info->setCommonBackNonActive();
    changeTabs();
}

void UI_Mission::onClick_NextChapter() {
    // Must be set before the request, since the reply handler reads it to choose between opening a
    // chapter and filling the list.
    IsNextChapter = true;
    const Obj<UI_Mission> me = self();
    RequestHelper::getChapterList(
        [me](std::vector<Tovrin1::Model::Chapter> list) {
            if (me != nullptr)
                me->onGetChapterList(std::move(list));
        },
        NString(std::string("0")));
}

void UI_Mission::onClick_MissionItem(Ref<MissionRef> mission) {
    if (mission != nullptr && mission->row() != nullptr)
        chooseMission(mission->row());
}

// Leaves the choice in gv for the next menu, so the values are written before the switch.
// Supporter and event data from an earlier choice are cleared so they do not mix with this
// mission.
void UI_Mission::chooseMission(std::shared_ptr<Tovrin1::Model::Mission> mission) {
    gv& g = *gv::Instance();
    g.MissionData = std::move(mission);
    // Saves where the player was: on return, initialize finds the chapter and reopens its missions
    // instead of the tabs.
    g.SelectChapterData = SelectChapter;
    g.SelectDailyMissionChapterData = SelectDailyMissionChapter;
    g.SupporterData = nullptr;
    g.SelectedEventMissionData = nullptr;
    g.EventInfoData = nullptr;
    if (const auto tutorial = TutorialOverlay(); tutorial != nullptr)
        tutorial->nextStepCount(1);
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_MissionSelect"), true);
    // The hook may be unfilled, and calling an empty std::function throws. An ordinary mission
    // clears the raid flag, which may still be set from a raid.
    if (MissionStartHooks::SetRaid)
        MissionStartHooks::SetRaid(false);
}

void UI_Mission::onClick_EventItem(Ref<EventInfoRef> eventInfo) {
    if (eventInfo != nullptr && eventInfo->row() != nullptr)
        chooseEvent(eventInfo->row());
}

// The counterpart of chooseMission for events. Clearing both chapter slots means a return to this
// screen opens on the tabs rather than in an old chapter.
void UI_Mission::chooseEvent(std::shared_ptr<Tovrin1::Model::EventInfo> eventInfo) {
    gv& g = *gv::Instance();
    g.MissionData = nullptr;
    g.SelectChapterData = nullptr;
    g.SelectDailyMissionChapterData = nullptr;
    g.SupporterData = nullptr;
    g.EventInfoData = eventInfo;
    g.BgmId = eventInfo->BgmId;
    // The raid category decides first, whatever the event's menu type; for the rest, the menu type
    // gives the name of the detail menu.
    const std::string name = eventInfo->MissionCategory == GameEnum::MissionCategory::Raid
                                 ? std::string("Menu_Mission_RaidHistory")
                                 : MenuHelper::getEventDetailMenuName(eventInfo->EventMenuType);
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String::FromUTF8(name), true);
}
