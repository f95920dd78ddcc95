/*
 * Builds the reward rows of a ranking event and keeps them in step with the pull-down.
 * createPulldownlistString turns the session's quota record into two key lists: quotaStringList
 * has one key per quota list, pullDownStringList just the keys of lists that hold bands. The
 * chosen text is looked up in both, giving the list to show (getQuotaIndex) and the entry to
 * remember (getCurrentIndex), so the key lists must be built before either lookup. Entering the
 * screen and changing the choice both end in setData, which replaces the rows.
 */
#include "game/screens/mission/UI_Mission_RankingEventReward.h"

#include "engine/audio/api/Audio.h"
#include "game/data/model/EventRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/screens/mission/EventMissionKit.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/RankingEventKit.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::EventInfo;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_RankingEventRewardItem, "", "Tovrin1.dll") {
    using I = UI_RankingEventRewardItem;
    klass.Fields<&I::achieveCount, &I::itemDescription, &I::status, &I::iconBg, &I::icon, &I::rarity, &I::iconAtlas>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Mission_RankingEventReward, "", "Tovrin1.dll") {
    using S = UI_Mission_RankingEventReward;
    klass.Fields<&S::eventItemParent, &S::scrollView, &S::eventAchieveRewardListParent, &S::nowCountLabel,
                 &S::nowCount, &S::nextCountLabel, &S::nextCount, &S::pullDownList, &S::pullDownGroupList,
                 &S::achievementPanel, &S::audioClipPullDownListItem>();
    klass.Method<&S::changeSelectedInfo>();
    klass.Method<&S::changeSelectedGroupInfo>();
    klass.Method<&S::onClick_Back>();
}

// The number in a key is the list's position in QuotaData, so it stays right when empty lists are
// left out of offered. With three lists of which the second is empty, all ends in _0, _1, _2 and
// offered in _0, _2. A null record gives two empty lists.
RankingRewardRules::Keys RankingRewardRules::PullDownKeys(const EventQuotaData* quota) {
    Keys keys;
    if (quota == nullptr)
        return keys;
    for (size_t i = 0; i < quota->QuotaData.size(); ++i) {
        const std::string key = "Label_UI_Listbox_RankingEvent_Reward_" + std::to_string(i);
        keys.all.push_back(key);
        if (!quota->QuotaData[i].empty())
            keys.offered.push_back(key);
    }
    return keys;
}

// Makes one row for one item, so a band with three items gives three rows that repeat the band's
// condition text and achieved mark and differ in icon, rarity and description.
Obj<GameObject> UI_RankingEventRewardItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                  const EventInfo& eventInfo, const EventQuotaData::Quota& quota,
                                                  const EventQuotaData::QuotaItem& item) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_RankingEventRewardItem"),
                                                     String(u"UI_RankingEventRewardItem"), parent, true);
    const Obj<UI_RankingEventRewardItem> row = go->GetComponent<UI_RankingEventRewardItem>();
    row->Target = target;
    row->setEventMissionRewardData(eventInfo, quota, item);
    return go;
}

void UI_RankingEventRewardItem::setEventMissionRewardData(const EventInfo& eventInfo,
                                                          const EventQuotaData::Quota& quota,
                                                          const EventQuotaData::QuotaItem& item) {
    SetLabel(achieveCount,
             MenuHelper::getLabelEventMissionQuota(eventInfo.EventMenuType, quota.QuotaType, quota.QuotaCount,
                                                   quota.QuotaCountTo, quota.IsTargetAll, quota.TargetAllMessage));
    Show(status, quota.IsAchieved);
    EventMissionKit::ShowRewardItem({icon, iconAtlas, iconBg, itemDescription, rarity},
                                    EventMissionKit::RewardItemLookOf(item));
}

void UI_Mission_RankingEventReward::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    RankingEventKit::RankingInstallBack(CommonInformation::ClickBackHandler(
        Obj<UI_Mission_RankingEventReward>(this), [](UI_Mission_RankingEventReward& s) { s.onClick_Back(); }));
    // On a second entry the event row of the last visit is still here; without this the new one
    // would be added beside it.
    destroyAllChilds(eventItemParent);
    createPulldownlistString();
    SelectedEventInfo = gv::Instance()->EventInfoData;
    if (SelectedEventInfo != nullptr)
        UI_EventItem::create(gameObject(), eventItemParent, SelectedEventInfo, true);
    if (gv::Instance()->EventQuota != nullptr && pullDownList != nullptr) {
        pullDownList->items->Clear();
        for (const String& key : pullDownStringList)
            pullDownList->items->Add(key);
        // currentIndex counts entries of pullDownStringList and is -1 after a choice that was not
        // found. The sign is tested first, because the cast to size_t would turn -1 into a huge
        // number.
        if (currentIndex >= 0 && size_t(currentIndex) < pullDownStringList.size())
            pullDownList->set_value(pullDownStringList[size_t(currentIndex)]);
        else if (!pullDownStringList.empty()) // a kept choice the new entries no longer hold shows the first
            pullDownList->set_value(pullDownStringList.front());
    }
    // The value set above decides which list is shown. Without a quota record the key list is
    // empty, the lookup gives -1 and the rows are just cleared.
    setData(getQuotaIndex());
    Show(achievementPanel, SelectedEventInfo != nullptr && !SelectedEventInfo->IsRanking);
    startFadeIn();
}

void UI_Mission_RankingEventReward::createPulldownlistString() {
    pullDownStringList.clear();
    quotaStringList.clear();
    const RankingRewardRules::Keys keys = RankingRewardRules::PullDownKeys(gv::Instance()->EventQuota.get());
    for (const std::string& k : keys.all)
        quotaStringList.push_back(String::FromUTF8(k));
    for (const std::string& k : keys.offered)
        pullDownStringList.push_back(String::FromUTF8(k));
}

// Gives the position in QuotaData of the chosen kind. It searches the full key list, as pull-down
// positions shift when empty kinds are left out: with _0 and _2 offered, choosing _2 gives 2 here
// and 1 from getCurrentIndex. Text found in no key gives -1.
int32_t UI_Mission_RankingEventReward::getQuotaIndex() const {
    if (pullDownList == nullptr)
        return -1;
    const auto it = std::find(quotaStringList.begin(), quotaStringList.end(), pullDownList->value());
    return it == quotaStringList.end() ? -1 : int32_t(it - quotaStringList.begin());
}

int32_t UI_Mission_RankingEventReward::getCurrentIndex() const {
    if (pullDownList == nullptr)
        return -1;
    const auto it = std::find(pullDownStringList.begin(), pullDownStringList.end(), pullDownList->value());
    return it == pullDownStringList.end() ? -1 : int32_t(it - pullDownStringList.begin());
}

void UI_Mission_RankingEventReward::changeSelectedInfo() {
    // The sound depends on the pull-down being open, so a value set while it is closed changes the
    // rows silently.
    if (pullDownList != nullptr && pullDownList->isOpen() && audioClipPullDownListItem != nullptr)
        Tovrin1::Sys::cSe::PlayOneShot(audioClipPullDownListItem);
    // Kept for the next onEnter, which selects the same entry again.
    currentIndex = getCurrentIndex();
    setData(getQuotaIndex());
}

void UI_Mission_RankingEventReward::setData(int32_t index) {
    // Update clears the flag, so the first call of a frame does the fill and later ones return
    // before they touch the rows.
    if (ListUpdating)
        return;
    ListUpdating = true;
    if (!gameObject()->activeSelf())
        return;
    ++Fills;
    destroyAllChilds(eventAchieveRewardListParent);
    const EventQuotaData* quota = gv::Instance()->EventQuota.get();
    // No quota record, or a kind that names no band list (index -1): an empty list.
    if (quota != nullptr && SelectedEventInfo != nullptr && index >= 0) {
        // A quota list or band that is not there ends the fill where it stands, the scroll as it was.
        if (size_t(index) >= quota->QuotaData.size())
            return;
        for (const auto& band : quota->QuotaData[size_t(index)]) {
            if (band == nullptr)
                return;
            // A null item is passed over and the rest of its band is still shown, unlike a null
            // band, which stops the whole fill.
            for (const auto& item : band->Items)
                if (item != nullptr)
                    UI_RankingEventRewardItem::create(gameObject(), eventAchieveRewardListParent,
                                                      *SelectedEventInfo, *band, *item);
        }
    }
    TavroLibs::LoomUtils::resetScroll(scrollView, eventAchieveRewardListParent);
}

void UI_Mission_RankingEventReward::onClick_Back() {
    RankingEventKit::RankingBack();
}
