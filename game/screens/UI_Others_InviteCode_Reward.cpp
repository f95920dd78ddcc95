/*
 * Builds a scrolling list of invite rewards, one row per reward, with the current invite count and
 * the number of invites left above it. setData clears the old rows, fills the two numbers, creates
 * the rows from the session's tiers and lays out the grid last. Each UI_InviteRewardItem fills
 * itself from one reward and its tier's threshold, and marks itself as reached by comparing that
 * threshold with the same invite count.
 */
#include "game/screens/UI_Others_InviteCode_Reward.h"

#include <string>

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/screens/InviteCodeKit.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_InviteCode_Reward, "", "Tovrin1.dll") {
    using R = UI_Others_InviteCode_Reward;
    klass.Fields<&R::scrollView, &R::inviteRewardListParent, &R::nowCountLabel, &R::nowCount, &R::nextCountLabel,
                 &R::nextCount>();
    klass.Method<&R::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_InviteRewardItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_InviteRewardItem::inviteCount, &UI_InviteRewardItem::itemDescription, &UI_InviteRewardItem::status,
                 &UI_InviteRewardItem::iconBg, &UI_InviteRewardItem::icon, &UI_InviteRewardItem::rarity,
                 &UI_InviteRewardItem::iconAtlas>();
}

// Never negative: a limit of 10 with 4 invites gives 6, while 12 invites would give -2 and return
// 0. A missing session passes a limit of 0, which also ends at 0 for any count from 0 up.
int64_t UI_Others_InviteCode_Reward::InvitesLeft(int64_t inviteLimit, int64_t inviteCount) {
    return inviteLimit - inviteCount > 0 ? inviteLimit - inviteCount : 0;
}

void UI_Others_InviteCode_Reward::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    InviteCodeKit::InvHubHeaderBack(this);
    setData();
    startFadeIn();
}

void UI_Others_InviteCode_Reward::setData() {
    if (ListUpdating)
        return;
    ListUpdating = true;
    if (!gameObject()->activeInHierarchy())
        return;
    if (inviteRewardListParent != nullptr) {
        destroyAllChilds(inviteRewardListParent);
        // The old rows are out of the grid before the new ones lay it out (its layout wakes every child).
        Obj<TavroEngine::Transform> t = inviteRewardListParent->transform();
        // Runs from the last child down, because detaching a child shortens the list and would
        // shift the indices of those after it; an upward loop would skip every second row.
        for (int32_t i = t->childCount() - 1; i >= 0; --i)
            t->GetChild(i)->set_parent(nullptr);
    }
    const gv* g = gv::Instance();
    const int64_t count = InviteCodeKit::InvHubCount();
    InviteCodeKit::InvHubLabel(nowCount, String::FromUTF8(std::to_string(count)));
    InviteCodeKit::InvHubLabel(nextCount,
                               String::FromUTF8(std::to_string(InvitesLeft(g != nullptr ? g->InviteLimit : 0, count))));
    // Comes after the two numbers, so they are shown even when there are no tiers to list.
    if (g == nullptr || g->InviteInfo == nullptr || g->InviteInfo->InviteReward == nullptr)
        return;
    // Rewards are flattened in list order. A tier at 5 invites with two rewards becomes two rows,
    // both showing 5. Null tiers and null rewards are skipped.
    for (const auto& tier : *g->InviteInfo->InviteReward)
        if (tier != nullptr)
            for (const auto& reward : tier->Rewards)
                if (reward != nullptr)
                    UI_InviteRewardItem::create(gameObject(), inviteRewardListParent, *reward, tier->InviteCount);
    // One layout after the last row is added places them all together; rows created later would
    // need another call.
    if (Obj<UIGrid> grid =
            inviteRewardListParent != nullptr ? inviteRewardListParent->GetComponent<UIGrid>() : Obj<UIGrid>())
        grid->Reposition();
}

void UI_Others_InviteCode_Reward::onClick_Back() {
    InviteCodeKit::InvHubBack("Click => Back");
}

// Returns null when the prefab cannot be made or lacks the component, so a caller that uses the
// result has to check it. The row is filled before it is returned.
Obj<UI_InviteRewardItem> UI_InviteRewardItem::create(const Obj<TavroEngine::GameObject>& target,
                                                     const Obj<TavroEngine::GameObject>& parent,
                                                     const RewardData& rewardData, int64_t inviteQuota) {
    Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_InviteRewardItem"), String(u"UI_InviteRewardItem"), parent, true);
    Obj<UI_InviteRewardItem> item = go != nullptr ? go->GetComponent<UI_InviteRewardItem>() : nullptr;
    if (item == nullptr)
        return item;
    item->Target = target;
    item->setInviteRewardData(rewardData, inviteQuota);
    return item;
}

void UI_InviteRewardItem::setInviteRewardData(const RewardData& r, int64_t inviteQuota) {
    InviteCodeKit::InvHubLabel(
        inviteCount, String::Format(InviteCodeKit::InvHubKey(u"Menu_Other_InviteCodeReward_Invited"), inviteQuota));
    // Reached means at or above the threshold: with 5 invites the row for 5 is marked and the row
    // for 6 is not. This matches NextTier, which passes over a tier equal to the count.
    if (status != nullptr)
        status->SetActive(InviteCodeKit::InvHubCount() >= inviteQuota);
    // The icon is held as a game object because the two loaders differ: the atlas needs its sprite
    // component, the fallback takes the object itself.
    const Obj<UISprite> iconSprite = icon != nullptr ? icon->GetComponent<UISprite>() : Obj<UISprite>();
    if (!InviteRewardIcon(iconSprite, iconAtlas, r) && icon != nullptr)
        MenuHelper::loadItemIcon(icon, r.ItemType, r.AssetName());
    if (iconBg != nullptr)
        iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(r.ItemType, GameEnum::Rarity(r.Rarity),
                                                               GameEnum::IconBackground(r.IconBackground)));
    // The amount is always written, even for a single item: a count of 1 gives the name followed
    // by " × 1".
    InviteCodeKit::InvHubLabel(itemDescription,
                               InviteRewardName(r) + String(u" \u00d7 ") + String::FromUTF8(std::to_string(r.Count)));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(GameEnum::Rarity(r.Rarity)));
}
