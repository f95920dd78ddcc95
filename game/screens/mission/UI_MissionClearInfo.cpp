/*
 * Shows the rewards of the mission held in gv, together with how many of each the player already
 * owns. Entering starts a chain of requests: the clear rewards fill the list, their reply asks for
 * the first-rank reward, and that reply adds its row and fades the screen in. Once rows exist,
 * Update asks for owned counts one row at a time. GetRewardIndex is the row being counted and
 * IsRewardDataGetting holds Update back while a request is open; the count handlers all end in
 * countDone, which moves on to the next row.
 */
#include "game/screens/mission/UI_MissionClearInfo.h"

#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/Reward.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/OwnedCountRequest.h"
#include "game/screens/mission/UI_MissionSelect.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionClearInfo, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionClearInfo::scrollView, &UI_MissionClearInfo::parent, &UI_MissionClearInfo::owndLabelObject,
                 &UI_MissionClearInfo::firstRewardItem>();
    klass.Method<&UI_MissionClearInfo::onClick_Back>();
}

void UI_MissionClearInfo::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (const auto info = CommonInformation::Instance(); info != nullptr)
        info->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_MissionClearInfo>(this), [](UI_MissionClearInfo& s) { s.onClick_Back(); }));
    const auto& mission = gv::Instance()->MissionData;
    if (mission == nullptr)
        return;
    // The callback holds this handle and tests it before use, because the reply can come later
    // than this call.
    const Obj<UI_MissionClearInfo> me(this);
    RequestHelper::getClearReward(
        [me](std::vector<Tovrin1::Model::Reward> list) {
            if (me != nullptr)
                me->onGetClearRewardList(std::move(list));
        },
        mission->Id);
}

void UI_MissionClearInfo::createClearInfoList(const std::vector<Tovrin1::Model::Reward>& list) {
    // A reply that finds the screen inactive leaves the rows and the counting state as they were.
    if (!gameObject()->activeSelf())
        return;
    destroyAllChilds(parent);
    RewardObjectList.clear();
    // Index and flag restart along with the list, so that Update counts from the first new row.
    GetRewardIndex = 0;
    IsRewardDataGetting = false;
    // Rare drops get no row: five rewards with two rare ones give three rows, at indexes 0 to 2.
    for (const auto& r : list)
        if (!r.IsRareDrop)
            RewardObjectList.push_back(UI_MissionRewardItem::create(parent, r, 0, 0));
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
}

void UI_MissionClearInfo::onGetClearRewardList(std::vector<Tovrin1::Model::Reward> list) {
    createClearInfoList(list);
    // Asked for even when the list was not built: the first-clear reply fades the screen in.
    const auto& mission = gv::Instance()->MissionData;
    if (mission == nullptr)
        return;
    const Obj<UI_MissionClearInfo> me(this);
    RequestHelper::getFirstRankReward(
        [me](std::vector<Tovrin1::Model::Reward> rows) {
            if (me != nullptr)
                me->onGetFirstRankRewardList(std::move(rows));
        },
        *mission);
}

void UI_MissionClearInfo::onGetFirstRankRewardList(std::vector<Tovrin1::Model::Reward> list) {
    const auto& mission = gv::Instance()->MissionData;
    if (!list.empty() && firstRewardItem != nullptr) {
        firstRewardItem->SetActive(true);
        if (const Obj<UI_MissionRewardItem> item = firstRewardItem->GetComponent<UI_MissionRewardItem>();
            item != nullptr)
            item->setRewardData(list[0], 0, 0);
        // Appending also wakes a finished count: with three rows done, index 3 equals the size and
        // Update idles; the fourth entry makes index 3 valid again.
        RewardObjectList.push_back(firstRewardItem);
        Show(owndLabelObject, mission != nullptr && mission->ClearCount != 0);
    } else {
        Show(firstRewardItem, false);
        Show(owndLabelObject, false);
    }
    startFadeIn();
}

// An empty optional means the count is unknown and leaves the row's display alone, while 0 is a
// real count and is shown. The index advances either way, so one failed row can't stall the rest.
void UI_MissionClearInfo::countDone(std::optional<int64_t> count) {
    if (count && GetRewardIndex < int32_t(RewardObjectList.size()))
        if (const Obj<GameObject> go = RewardObjectList[size_t(GetRewardIndex)]; go != nullptr)
            if (const Obj<UI_MissionRewardItem> item = go->GetComponent<UI_MissionRewardItem>(); item != nullptr)
                item->setCount(*count);
    ++GetRewardIndex;
    IsRewardDataGetting = false;
}

// A successful reply without an item counts as owning none.
void UI_MissionClearInfo::onGetItem(std::optional<Tovrin1::Model::Item> item) {
    countDone(item ? item->Count : 0);
}
void UI_MissionClearInfo::onGetItemFailed() {
    countDone(std::nullopt);
}
void UI_MissionClearInfo::onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list) {
    countDone(int64_t(list.size()));
}
void UI_MissionClearInfo::onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list) {
    countDone(int64_t(list.size()));
}
void UI_MissionClearInfo::onGetWeaponListFailed() {
    countDone(std::nullopt);
}
void UI_MissionClearInfo::onGetBikeList(std::vector<Tovrin1::Model::Bike> list) {
    countDone(int64_t(list.size()));
}
void UI_MissionClearInfo::onGetBikeListFailed() {
    countDone(std::nullopt);
}

void UI_MissionClearInfo::Update() {
    if (IsRewardDataGetting || GetRewardIndex >= int32_t(RewardObjectList.size()))
        return;
    const Obj<GameObject> go = RewardObjectList[size_t(GetRewardIndex)];
    const Obj<UI_MissionRewardItem> item = go != nullptr ? go->GetComponent<UI_MissionRewardItem>() : nullptr;
    // Set before the request, since countDone clears it; set afterwards, it could stay on if the
    // answer came at once.
    IsRewardDataGetting = true;
    if (item == nullptr) {
        countDone(std::nullopt);
        return;
    }
    // False is taken to mean that no reply will come, so the row is closed here.
    if (!MissionScreenKit::RequestOwnedCount(Obj<UI_MissionClearInfo>(this), item->RewardData.Type, item->RewardData.ItemId))
        countDone(std::nullopt);
}

void UI_MissionClearInfo::onClick_Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}

void UI_MissionClearInfo::onLeave(CompleteEventHandler handler) {
    destroyAllChilds(parent);
    MenuContents::onLeave(std::move(handler));
}
