#pragma once

// The ranking event's ranking list ("Menu_Mission_RankingEventRankingList", opened by name with the event in
// gv.EventInfoData): it asks the game server for one ranking ("/get_ranking") per choice of category (total, daily,
// first half), range (around the player, from the top, from one of the event's start ranks) and, for the daily
// ranking, day; a long reply is built progressively: the first rows, the last row and the rows around the player's at
// once, every other row as a placeholder that Update swaps for the real row, one step per frame, and the list opens
// with the player's row in the middle. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/session/EventRecords.h"
#include "game/menu/framework/MenuContents.h"
#include "game/network/CallResponses.h"
#include "game/network/DefaultRequestListener.h" // GetRankingListener
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"

#include <string>

#include <cstdint>
#include <memory>
#include <vector>

class UIAtlas;
class UILabel;
class UIPopupList;
class UISprite;
namespace TavroEngine {
class AudioClip;
}
namespace Tovrin1::Model {
class EventInfo;
}

namespace GameEnum {
enum class RankingType : int32_t { Total = 0, Daily = 1, FirstHalf = 2, SecondHalf = 3 };
enum class RankingRangeType : int32_t { Top = 0, MySelf = 1, Reward = 2 };
} // namespace GameEnum

// The list's rules, apart from its widgets so that tables can hold them.
namespace RankingListRules {
// Whole rows that fit in a panel of height h with cells of height c, and the whole rows above the middle one.
int32_t InPanelCount(float panelHeight, float cellHeight);
int32_t RowsAboveMiddle(float panelHeight, float cellHeight);
// Row i lies within `inPanel` rows of the player's (only around the player's own rank).
bool IsMySelf(bool mySelfRange, int64_t myIndex, int32_t inPanel, int64_t i);
// Which rows of a reply of `count` are built at once: the first `initialCount`, the last, and the player's band.
std::vector<bool> RealAtOnce(size_t count, int32_t initialCount, bool mySelfRange, int64_t myIndex, int32_t inPanel);
// Where the list opens: at its start, kept where it was (the player's row is in the first screenful), or moved to y
// (the player's row in the middle, or the end of the list).
struct Scroll {
    enum class Kind { Reset, Keep, Move } kind = Kind::Reset;
    float y = 0;
};
Scroll ScrollFor(bool mySelfRange, int64_t myIndex, size_t count, float cellHeight, float panelHeight, float endMargin);
// The day choices of the daily ranking, newest first: from now (or the event's end, when that is earlier) back by
// whole days while not earlier than the event's start.
std::vector<System::DateTime> DayChoices(const System::DateTime& start, const System::DateTime& end,
                                         const System::DateTime& now);
// The category the left or right button moves to; the daily ranking exists only when the event has its start ranks.
GameEnum::RankingType NextCategory(GameEnum::RankingType type, bool hasDaily, bool right);
// The range window's start ranks: 1, then the category's list without its 1 (a null list gives only 1).
std::vector<int64_t> RangeStartRanks(const std::vector<int64_t>* list);
} // namespace RankingListRules

class UI_RankingEventRankingItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_RankingEventRankingItem, MyScriptBehaviour)
public:
    using Ranking = Tovrin1::Network::GetRankingResponse::Ranking;
    Obj<UILabel> name;
    Obj<UILabel> ranking;
    Obj<UILabel> point;
    Obj<UISprite> icon;
    Obj<TavroEngine::GameObject> topObject;
    float enableTop = 1.5f;
    float enableBottom = -1.5f;
    Obj<TavroEngine::GameObject> Target;
    bool ForceEnable = false;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent, const Ranking& row,
                                               bool forceEnable);
    void setData(const Ranking& row);
    // "---" for no rank (0 or less), else the rank.
    static System::String RankText(int64_t rank);

private:
    void Update();
};

class UI_RankingEventSelectItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_RankingEventSelectItem, MyScriptBehaviour)
public:
    using ClickEventHandler = System::Delegate<void()>;
    Obj<UILabel> buttonLabel;
    Obj<TavroEngine::GameObject> Target;
    // What a tap does, set by create for the item's kind.
    ClickEventHandler handler;
    int32_t StartRank = -1;
    System::DateTime DailyDate;

    // An own-rank item (isMySelf), a start-rank item (startRank not -1) or a day item.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const System::String& onClickEventName, int32_t startRank, bool isMySelf,
                                               const System::DateTime& dailyDate);
    void onClick_SlelectButton();
};

class UI_Mission_RankingEventRankingList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Mission_RankingEventRankingList, MenuContents)
public:
    using Ranking = Tovrin1::Network::GetRankingResponse::Ranking;
    Obj<TavroEngine::GameObject> eventItemParent;
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> listParent;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> category;
    // The layout's category change buttons; not read by the screen.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> categoryChangeButton;
    Obj<UILabel> dailyRankingDayValue;
    Obj<UILabel> firstHalfRankingDayValue;
    Ref<System::Array<Obj<UIPopupList>>> pullDownLists;
    Ref<System::Array<Obj<UILabel>>> pullDownLabels;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> popupWindows;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> popupScrollViews;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> popupListParents;
    int32_t initializeListCount = 5;
    float listScrollEndOffsetPosition = 5.0f;
    Obj<TavroEngine::AudioClip> audioClipPullDownListItem;

    std::shared_ptr<std::vector<Ranking>> RankingList;
    // One entry per row: the real row, or its placeholder until the swap replaces it.
    std::vector<Obj<TavroEngine::GameObject>> createList;
    int32_t listDeleteIndex = 0, listCreateIndex = 0;
    TavroEngine::Vector3 createPosition;
    int64_t MyRankingIndex = 0;
    int32_t InPanelCount = 0;

    std::shared_ptr<Tovrin1::Model::EventInfo> SelectedEventInfo;
    GameEnum::RankingType RankingType = GameEnum::RankingType::Total;
    GameEnum::RankingRangeType RankingRangeType = GameEnum::RankingRangeType::MySelf;
    int32_t StartRank = 0;
    System::DateTime DailyDate;
    int32_t Group = 0;
    // Not used by the screen.
    std::shared_ptr<std::vector<Tovrin1::Model::EventInfo>> EventMissionList;
    bool ListUpdating = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetRanking(Tovrin1::Network::GetRankingResponse* response);
    void onGetRankingFailed(int errorCode);
    void setInitialize();
    void setHeader();
    void getRanking();
    bool isMySelf(int64_t index) const;

    void onClick_Left();
    void onClick_Right();
    void onClick_PullDownRanking();
    void onClick_PullDownDaily();
    void onClick_ClosePopupWindow();
    void onChange_PullDownGroup() {}
    void onClick_RankingSelectMySelf();
    void onClick_RankingSelectStartRank(int32_t startRank);
    void onClick_RankingSelectDailyDate(System::DateTime dailyDate);
    void onClick_Back();

private:
    void Update();
    void moveCategory(bool right);
    std::shared_ptr<Tovrin1::Network::GetRankingListener::IEventListener> m_Listener;
};
