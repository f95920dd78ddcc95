/*
 * Shows the player's rank, points and rewards of a ranking event as a popup with two steps, a
 * title and then a panel. open requests the event list, onGetEventInfoList picks the ranking
 * event, loadSequence starts the loading of two images, and setData fills in the texts. These
 * steps pass their data through gv, which has to exist throughout. Paths that give up early also
 * go through close, so the opener's callback runs there too. The text keys and the choice of
 * reward band are stateless rules in RankingResultRules.
 */
#include "game/mission/RankingResult.h"

#include "game/data/model/EventRows.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UITweener.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::EventInfo;

TAVRO_REGISTER_SCRIPT_CLASS(RankingResult, "", "Tovrin1.dll") {
    using R = RankingResult;
    klass.Fields<&R::direction, &R::panel, &R::titleFirstHalf, &R::titleFinal, &R::result, &R::labelRankTitle,
                 &R::labelRank, &R::labelRankingPointTitle, &R::labelRankingPoint, &R::labelCheckRanking, &R::sprite,
                 &R::bgSprite, &R::fadeSprite, &R::resultTweeners, &R::resultRewards>();
    klass.Method<&R::onCLick_Title>();
    klass.Method<&R::onClick_CheckRanking>();
    klass.Method<&R::onClick_Close>();
}

namespace {
void ResultShow(const Obj<TavroEngine::GameObject>& go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}
void ResultText(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}
String ResultLoc(const char* key) {
    return Localization::Get(String::FromUTF8(key));
}
String CountOrNone(int64_t v) {
    // A value of 0 means there is none to show, so it appears as dashes rather than as a number.
    return v == 0 ? String(u"---") : String::FromUTF8(std::to_string(v));
}
} // namespace

std::shared_ptr<EventQuotaData::Quota>
RankingResultRules::BandOf(const std::vector<std::shared_ptr<EventQuotaData::Quota>>& bands, int64_t rank) {
    // The first match wins and both ends of a band belong to it. With bands 1 to 10 and 11 to 100,
    // rank 10 gets the first, rank 11 the second and rank 101 none. A band with IsTargetAll takes
    // every rank, so bands listed after it are never reached.
    for (const auto& band : bands)
        if (band != nullptr && (band->IsTargetAll || (band->QuotaCount <= rank && rank <= band->QuotaCountTo)))
            return band;
    return nullptr;
}

const char* RankingResultRules::RankTitleKey(bool final) {
    return final ? "Label_UI_RankingResult_Ranking_Final" : "Label_UI_RankingResult_Ranking_First_Half";
}
const char* RankingResultRules::PointTitleKey(bool final) {
    return final ? "Label_UI_RankingResult_Ranking_Point_Final" : "Label_UI_RankingResult_Ranking_Point_First_Half";
}
const char* RankingResultRules::CheckKey(bool final) {
    return final ? "Label_UI_RankingResult_Check_Final" : "Label_UI_RankingResult_Check_First_Half";
}

void RankingResult::registerWithMenuController() {
    MenuController::RegisterPopupOf(MenuController::Popup::RankingResult, this);
    // The first key steps through the popup by way of onClick_Default; the second closes it at
    // once.
    MenuController::RegisterDialogKeysOf<&RankingResult::onClick_Default, &RankingResult::onClick_Close>(
        MenuController::BackKeyReceiver::RankingResult, this);
}

void RankingResult::OnEnable() {
    MenuController::DialogOpened();
}

void RankingResult::open(CompleteCallback callback) {
    // Kept before the first check, because the early close below has to hand it back. In that case
    // the callback runs before open returns.
    Callback = std::move(callback);
    gv& g = *gv::Instance();
    // Rank 0 counts as no result. Past this check setData relies on RankingEventData being there
    // and reads it without another test.
    if (g.RankingEventData == nullptr || g.RankingEventData->MyRanking == 0) {
        g.IsResultAnnouncement = false;
        close();
        return;
    }
    activate(true);
    ResultShow(fadeSprite, true);
    // The answer can arrive after the component is gone, so the callbacks hold this handle and
    // test it instead of using the bare pointer.
    const Obj<RankingResult> self(this);
    Tovrin1::Network::RequestHelper::getEventInfoListByMissionCategory(
        {[self](std::vector<EventInfo> list) {
             if (self != nullptr)
                 self->onGetEventInfoList(std::move(list));
         },
         [self] {
             if (self != nullptr)
                 self->onGetEventInfoListFailed();
         }},
        GameEnum::MissionCategory::Event);
}

void RankingResult::onGetEventInfoList(std::vector<EventInfo> list) {
    gv& g = *gv::Instance();
    // Takes the first ranking event and stops. The entry is moved out of the list, which belongs
    // to this call and is not read again.
    for (EventInfo& e : list)
        if (e.IsRanking) {
            g.EventInfoData = std::make_shared<EventInfo>(std::move(e));
            break;
        }
    // loadSequence reads EventInfoData without a check, so the popup must end here when there is
    // none.
    if (g.EventInfoData == nullptr) {
        close();
        return;
    }
    StartCoroutine(loadSequence(Obj<RankingResult>(this)));
}

void RankingResult::onGetEventInfoListFailed() {
    MenuHelper::processCommonError(218, [](CommonErrorHelper::Type type) {
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
    // Closes whichever type the error handler reports; the title type additionally changes the
    // scene.
    close();
}

IEnumerator RankingResult::loadSequence(Obj<RankingResult> self) {
    // The flags are reset for each run, since the same popup can be opened again and would
    // otherwise find them set by the earlier images.
    self->isLoadedAssetBundleBgSprite = false;
    self->isLoadedAssetBundleSprite = false;
    const std::string asset = gv::Instance()->EventInfoData->AssetName().value_or(std::string());
    const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance();
    // Shared by both loads, so each failure is reported separately. A failure sets neither flag
    // and does not end the coroutine.
    auto failed = [self] {
        if (self != nullptr)
            self->onLoadAssetBundleFailed();
    };
    // The image name is the event's asset name plus a suffix: an asset named ev01 gives ev01R1 for
    // the background and ev01R2 for the second image.
    if (helper != nullptr && self->bgSprite != nullptr)
        helper->loadSprite(
            self->bgSprite->gameObject(), asset + "R1",
            [self](const Obj<TavroEngine::GameObject>&) {
                if (self != nullptr)
                    self->isLoadedAssetBundleBgSprite = true;
            },
            failed);
    if (!self->isLoadedAssetBundleBgSprite)
        co_yield nullptr;
    // The component may be destroyed while the coroutine is suspended, so the handle is tested
    // again before its members are used.
    if (self == nullptr)
        co_return;
    if (helper != nullptr && self->sprite != nullptr)
        helper->loadSprite(
            self->sprite->gameObject(), asset + "R2",
            [self](const Obj<TavroEngine::GameObject>&) {
                if (self != nullptr)
                    self->isLoadedAssetBundleSprite = true;
            },
            failed);
    if (!self->isLoadedAssetBundleSprite)
        co_yield nullptr;
    if (self != nullptr)
        self->setData();
}

void RankingResult::onLoadAssetBundleFailed() {
    const Obj<RankingResult> self(this);
    // The load failure's dialog carries no action: the popup stays open, its image missing, and goes on to its
    // result; only a title action would leave it.
    MenuHelper::processCommonError(202, [self](CommonErrorHelper::Type type) {
        // Other types leave the popup open, unlike the failed event list, which closes it in any
        // case.
        if (type != CommonErrorHelper::Type::Title)
            return;
        MenuHelper::changeSceneTitle();
        if (self != nullptr)
            self->close();
    });
}

void RankingResult::setData() {
    const gv& g = *gv::Instance();
    const RankingEventInfo& ranking = *g.RankingEventData;
    // Set before the texts below, because the three string getters choose their keys by this flag.
    isEventLastResult = ranking.RankingEventState == GameEnum::RankingEventState::LastResult;
    ResultShow(direction, true);
    // The popup starts with its title showing and the panel hidden; onCLick_Title reveals the
    // panel, and onClick_Default reads its state to know which step is on.
    ResultShow(panel, false);
    ResultShow(titleFirstHalf, !isEventLastResult);
    ResultShow(titleFinal, isEventLastResult);
    ResultShow(result, true);
    ResultText(labelRankTitle, getRankingTitleString());
    ResultText(labelRank, CountOrNone(ranking.MyRanking));
    ResultText(labelRankingPointTitle, getRankingPointTitleString());
    ResultText(labelRankingPoint, CountOrNone(ranking.MyPoint));
    ResultText(labelCheckRanking, getRankingCheckString());
    // The final and the first-half rewards sit in different lists. The size check has to follow
    // this choice: three lists are enough for the final result, whose index is 2, but the other
    // case needs a fourth.
    const size_t list = isEventLastResult ? 2 : 3;
    if (g.EventQuota == nullptr || g.EventQuota->QuotaData.size() <= list)
        return;
    // Switched off first, so that a band with fewer items, or no band at all, does not leave
    // reward lines from an earlier opening on screen.
    if (resultRewards != nullptr)
        for (const Obj<UILabel>& l : *resultRewards)
            if (l != nullptr)
                l->gameObject()->SetActive(false);
    const auto band = RankingResultRules::BandOf(g.EventQuota->QuotaData[list], ranking.MyRanking);
    if (band == nullptr || resultRewards == nullptr)
        return;
    int32_t i = 0;
    for (const auto& item : band->Items) {
        // Items beyond the number of labels are dropped: with 3 labels and 5 items the first 3 are
        // shown.
        if (i >= resultRewards->Length())
            break;
        if (item == nullptr || (*resultRewards)[i] == nullptr)
            continue;
        (*resultRewards)[i]->set_text(String(u"\u3010") +
                                      Localization::Get(String::FromUTF8(item->ItemName.value_or(""))) +
                                      String(u"\u3011 \u00d7 ") + String::FromUTF8(std::to_string(item->ItemCount)));
        (*resultRewards)[i]->gameObject()->SetActive(true);
        // Advances only after a label has been filled, so a null item leaves no gap between the
        // lines.
        ++i;
    }
}

void RankingResult::onCLick_Title() {
    ResultShow(panel, true);
}

void RankingResult::onClick_Default() {
    // The first press reveals the panel and the next one closes the popup. Without a panel there
    // is no second step, so the first press closes it.
    if (panel != nullptr && !panel->activeSelf())
        onCLick_Title();
    else
        onClick_Close();
}

void RankingResult::onClick_CheckRanking() {
    ResultShow(direction, false);
    ResultShow(result, false);
    ResultShow(fadeSprite, false);
    // The ranking list is selected before close, so the callback runs after the change of screen
    // has been asked for. Without event data the popup just closes.
    if (gv::Instance()->EventInfoData != nullptr)
        if (const auto controller = MenuController::Instance(); controller != nullptr)
            controller->select(String(u"Menu_Mission_RankingEventRankingList"), true);
    close();
}

void RankingResult::onClick_Close() {
    ResultShow(direction, false);
    ResultShow(result, false);
    ResultShow(fadeSprite, false);
    // Done ahead of close, while the popup has not yet been deactivated. The tweens are put back
    // to their beginning and played from there.
    resetResultTweeners();
    close();
}

void RankingResult::resetResultTweeners() {
    if (resultTweeners != nullptr)
        for (const Obj<UITweener>& t : *resultTweeners)
            if (t != nullptr) {
                t->ResetToBeginning();
                t->Play();
            }
}

String RankingResult::getRankingTitleString() const {
    return ResultLoc(RankingResultRules::RankTitleKey(isEventLastResult));
}

String RankingResult::getRankingPointTitleString() const {
    return ResultLoc(RankingResultRules::PointTitleKey(isEventLastResult));
}

String RankingResult::getRankingCheckString() const {
    return ResultLoc(RankingResultRules::CheckKey(isEventLastResult));
}

void RankingResult::close() {
    // Comes before the callback, so whatever the opener does next finds this popup already closed.
    deactivate();
    // Handed back once: a second close finds it spent.
    CompleteCallback done = std::move(Callback);
    // Emptied before the call: if the callback opens this popup again, the new callback it stores
    // is kept, whereas clearing afterwards would erase it.
    Callback = CompleteCallback();
    if (done)
        done.Invoke();
}
