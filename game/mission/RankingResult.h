#pragma once

// The ranking result popup the menu's start-of-screen chain opens while a login or keep-alive announced a ranking
// result: a player without a rank is not shown it (the announcement is cleared and the chain goes on at once);
// otherwise the dimmer and the popup show, the running ranking event becomes gv.EventInfoData (an earlier one stays
// when none runs), its two result pictures (the event's asset name with "R1" and "R2") are loaded, and the title of
// the first-half or the final result shows with the player's rank, points ("---" for none) and the rewards of the
// band his rank falls in. A tap on the title shows the panel; its buttons open the event's ranking list or close the
// popup, handing the completion back once. Registers with the menu controller when its instance wakes. Main thread
// only.

#include "engine/script/api/GameObject.h"
#include "game/data/session/EventRecords.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>
#include <vector>

class UILabel;
class UISprite;
class UITweener;
namespace Tovrin1::Model {
class EventInfo;
}

namespace RankingResultRules {
// The band of a rank: the first, in list order, for every participant or whose range holds the rank; null for none.
std::shared_ptr<EventQuotaData::Quota> BandOf(const std::vector<std::shared_ptr<EventQuotaData::Quota>>& bands,
                                              int64_t rank);
// The title keys of the final result or the first half's.
const char* RankTitleKey(bool final);
const char* PointTitleKey(bool final);
const char* CheckKey(bool final);
} // namespace RankingResultRules

class RankingResult : public UniqueComponent<RankingResult> {
    TAVRO_SCRIPT_CLASS(RankingResult, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    Obj<TavroEngine::GameObject> direction;
    Obj<TavroEngine::GameObject> panel;
    Obj<TavroEngine::GameObject> titleFirstHalf;
    Obj<TavroEngine::GameObject> titleFinal;
    Obj<TavroEngine::GameObject> result;
    Obj<UILabel> labelRankTitle;
    Obj<UILabel> labelRank;
    Obj<UILabel> labelRankingPointTitle;
    Obj<UILabel> labelRankingPoint;
    Obj<UILabel> labelCheckRanking;
    Obj<UISprite> sprite;
    Obj<UISprite> bgSprite;
    Obj<TavroEngine::GameObject> fadeSprite;
    Ref<System::Array<Obj<UITweener>>> resultTweeners;
    Ref<System::Array<Obj<UILabel>>> resultRewards;
    bool isEventLastResult = false;
    bool isLoadedAssetBundleBgSprite = false, isLoadedAssetBundleSprite = false;
    // The completion of the current showing; close hands it back once and clears it.
    CompleteCallback Callback;

    // Clears gv.IsResultAnnouncement for an unranked player; `callback` runs when the popup is done.
    void open(CompleteCallback callback);
    void close();
    void onGetEventInfoList(std::vector<Tovrin1::Model::EventInfo> list);
    void onGetEventInfoListFailed();
    void setData();
    void onCLick_Title();
    void onClick_CheckRanking();
    void onClick_Close();
    // Return: the title's tap while the result panel is still to come, then the close (checking the ranking is
    // the person's own choice).
    void onClick_Default();
    // The localised titles of the result shown (the final's or the first half's).
    System::String getRankingTitleString() const;
    System::String getRankingPointTitleString() const;
    System::String getRankingCheckString() const;
    // Every tweener of resultTweeners back to its beginning and playing.
    void resetResultTweeners();

protected:
    // Its entries in the menu controller's tables, made once it has woken (the inherited initialize is empty).
    void registerWithMenuController();

private:
    void Awake() {
        UniqueAwake();
        registerWithMenuController();
    }
    // Nothing of the kit stays selected beneath the dialog (MenuController::DialogOpened).
    void OnEnable();
    void Start() { deactivate(); }
    static IEnumerator loadSequence(Obj<RankingResult> self);
    void onLoadAssetBundleFailed();
};
