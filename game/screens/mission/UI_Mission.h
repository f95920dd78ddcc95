#pragma once

// The mission menu ("Menu_Mission"): three tabs choose a mission category (event, normal, daily); the normal tab lists
// the chapters of category "0", the event tab the running events (raids included), the daily tab the daily and
// guerrilla chapters in session. A chapter replaces the tab view by its missions; a mission goes on to
// "Menu_MissionSelect" through gv (the chapter is written back, so coming back reopens it); an event opens its detail
// screen or, for a raid, the raid history. Lists come from the local tables and are sorted largest id first (ids
// that are not decimal numbers last, by text); a reply that arrives after the screen was left is dropped.
// Its list items: UI_ChapterItem, UI_MissionItem, UI_EventItem (an event, or a daily chapter as item or banner),
// each made under a grid by its create and reporting its click to the screen by an engine message.
// Main thread only.

#include "engine/script/api/Color.h"
#include "game/data/model/Chapter.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/data/model/RaidRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/List.h"

#include <memory>
#include <vector>

class UILabel;
class UISlider;
class MissionRef;
class ChapterRef;
class DailyChapterRef;
class EventInfoRef;

class UI_ChapterItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ChapterItem, MyScriptBehaviour)
public:
    Obj<UILabel> name;
    Obj<UILabel> limitDate;
    Obj<TavroEngine::GameObject> status;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Chapter> ChapterData;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::Chapter> chapter);
    void setChapterData(std::shared_ptr<Tovrin1::Model::Chapter> chapter);
    void onClick_ChapterItem();
};

class UI_MissionItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_MissionItem, MyScriptBehaviour)
public:
    Obj<UILabel> name;
    Obj<UILabel> limitDate;
    Obj<TavroEngine::GameObject> clear;
    Obj<TavroEngine::GameObject> newer;
    Obj<TavroEngine::GameObject> limitTime;
    Obj<TavroEngine::GameObject> clearRank;
    Obj<UILabel> clearRankValue;
    Obj<UILabel> gasoline;
    Obj<UISlider> missionPointGauge;
    Obj<UILabel> missionPointValue;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Mission> MissionData;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::Mission> mission);
    void setMissionData(std::shared_ptr<Tovrin1::Model::Mission> mission);
    void onClick_MissionItem();
};

class UI_EventItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_EventItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> eventMissionSprite;
    Obj<UILabel> limitDate1;
    Obj<UILabel> limitDate2;
    Obj<TavroEngine::GameObject> filter;
    Obj<TavroEngine::GameObject> bonusTime;
    Obj<TavroEngine::GameObject> Target;
    Obj<TavroEngine::GameObject> bonusTimeTarget;
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;
    std::shared_ptr<Tovrin1::Model::DailyMissionChapter> DailyMissionChapterData;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::EventInfo> eventInfo,
                                               bool isActiveFilter);
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::DailyMissionChapter> chapter,
                                               bool isActiveFilter);
    void setEventInfoData(std::shared_ptr<Tovrin1::Model::EventInfo> eventInfo);
    void setChapterData(std::shared_ptr<Tovrin1::Model::DailyMissionChapter> chapter);
    void onClick_EventItem();
};

class UI_Mission : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Mission, MenuContents)
public:
    Ref<System::Collections::Generic::List<Obj<TavroEngine::GameObject>>> tabsList;
    Obj<TavroEngine::GameObject> tabs;
    Obj<TavroEngine::GameObject> chapterTitle;
    Obj<UILabel> chapterTitleLabel;
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent;
    TavroEngine::Color selectedButtonColor = TavroEngine::Color(0, 0, 0, 0);
    Obj<TavroEngine::GameObject> bunnerParent;

    std::shared_ptr<Tovrin1::Model::Chapter> SelectChapter;
    std::shared_ptr<Tovrin1::Model::DailyMissionChapter> SelectDailyMissionChapter;
    bool IsNextChapter = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    IEnumerator waitExplanationStepFinish();
    void initialize();

    void onClick_TabsEventItem();
    void onClick_TabsNormalItem();
    void onClick_TabsDailyItem();
    void changeTabs();
    void changeButtonColor(int32_t selectTabsListIndex);
    void changeTabsNodeList();

    void onGetMissionList(std::vector<Tovrin1::Model::Mission> list);
    void onGetChapterList(std::vector<Tovrin1::Model::Chapter> list);
    void onGetEventInfoList(std::vector<Tovrin1::Model::EventInfo> list);
    void onGetEventInfoListFailed();
    void onGetDailyMissionChapterList(std::vector<Tovrin1::Model::DailyMissionChapter> list);

    // The items' messages (a daily chapter and a normal chapter share the handler name; the holder's kind decides).
    void onClick_ChapterItem(Ref<System::Object> chapter);
    void onClick_MissionItem(Ref<MissionRef> mission);
    void onClick_EventItem(Ref<EventInfoRef> eventInfo);
    void openChapter(std::shared_ptr<Tovrin1::Model::Chapter> chapter);
    void openDailyChapter(std::shared_ptr<Tovrin1::Model::DailyMissionChapter> chapter);
    void chooseMission(std::shared_ptr<Tovrin1::Model::Mission> mission);
    void chooseEvent(std::shared_ptr<Tovrin1::Model::EventInfo> eventInfo);
    void onClick_BackChapter();
    void onClick_NextChapter();

private:
    // The tab of the current category: 0 event, 1 normal, 2 daily; -1 for a raid (no tab selects it).
    static int32_t TabIndexOf(GameEnum::MissionCategory category);
    bool listOpen();
    void afterList();
    Obj<UI_Mission> self() { return Obj<UI_Mission>(this); }
};
