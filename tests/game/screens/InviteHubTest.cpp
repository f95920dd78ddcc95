// The invite screens' rules: the next tier is the first one above the player's registrations, in list order; the
// registrations still counting never go below 0. The reward list's rows: the mark from the tier the player's invites
// reach, the currencies' picture and name, any other reward named by its number.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/screens/UI_Others_InviteCode_InviteFriend.h"
#include "game/screens/UI_Others_InviteCode_Reward.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace {

// Checks the invite rules on plain numbers first, then the filled reward list on a component tree
// built in memory. Tiers come from reply maps, the form InviteRewardData is constructed from, so
// the key names used here matter. The list test depends on order: the prefab store is installed
// and the row prefab registered, the invite info is put into the shared gv session, and only then
// does setData fill the grid whose children are read back.
std::shared_ptr<InviteRewardData> Tier(int64_t threshold) {
    ReplyMap m;
    m.Set("invite_count", threshold);
    m.Set("rewards", ReplyValue(ReplyList{}));
    return std::make_shared<InviteRewardData>(&m);
}

TEST(InviteHubRules, TheNextTierAndTheInvitesLeft) {
    // Listed out of order on purpose: the list's order decides, not the thresholds'.
    const std::vector<std::shared_ptr<InviteRewardData>> tiers = {Tier(1), Tier(10), Tier(5)};
    // Traced over thresholds 1, 10, 5: a count of 3 passes over 1 and stops at 10, although 5 is
    // nearer. A count of 10 finds none, because a tier must be strictly above the count.
    const struct {
        int64_t count;
        int64_t next; // 0: none
    } rows[] = {{0, 1}, {3, 10}, {9, 10}, {10, 0}, {11, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        const InviteRewardData* next = UI_Others_InviteCode_InviteFriend::NextTier(tiers, row.count);
        // No tier here has a threshold of 0, so 0 can stand for a null result without being
        // mistaken for a real one.
        EXPECT_EQ(next != nullptr ? next->InviteCount : 0, row.next);
    }
    EXPECT_EQ(UI_Others_InviteCode_InviteFriend::NextTier({}, 0), nullptr);

    const struct {
        // The third row is the clamp: 10 - 12 would be -2, and 0 is expected.
        int64_t limit, count, left;
    } left[] = {{10, 3, 7}, {10, 10, 0}, {10, 12, 0}, {0, 0, 0}};
    for (const auto& row : left)
        EXPECT_EQ(UI_Others_InviteCode_Reward::InvitesLeft(row.limit, row.count), row.left) << row.count;
}

// The currencies pass 0 as their name because their text follows from the type; other rewards pass
// the number their name is looked up by.
ReplyValue InviteReward(GameEnum::Item type, int64_t name, int64_t count) {
    ReplyMap m;
    m.Set("item_type", int64_t(type));
    m.Set("name", name);
    m.Set("rarity", int64_t(1));
    m.Set("asset_bundle_name", std::string(""));
    m.Set("count", count);
    return ReplyValue(m);
}

std::shared_ptr<InviteRewardData> RewardTier(int64_t threshold, ReplyList rewards) {
    ReplyMap m;
    m.Set("invite_count", threshold);
    m.Set("rewards", ReplyValue(std::move(rewards)));
    return std::make_shared<InviteRewardData>(&m);
}

class InviteRewardListTest : public TitleTests::TitleTest {
protected:
    // The store goes before the base fixture, the reverse of the order in which they were set up.
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    TestPrefabStore m_Prefabs;
};

TEST_F(InviteRewardListTest, RowsMarkTheReachedTiersAndNameTheirRewards) {
    using TavroEngine::GameObject;
    m_Prefabs.Install();
    Obj<GameObject> prefab = MakeGroup("UI_InviteRewardItem", Obj<GameObject>());
    Obj<UI_InviteRewardItem> row = prefab->AddComponent<UI_InviteRewardItem>();
    row->inviteCount = MakeGroup("Invited", prefab)->AddComponent<UILabel>();
    row->itemDescription = MakeGroup("Description", prefab)->AddComponent<UILabel>();
    row->status = MakeGroup("Status", prefab);
    row->iconBg = MakeGroup("IconBg", prefab)->AddComponent<UISprite>();
    row->icon = MakeGroup("Icon", prefab);
    // The icon field holds the object, not its sprite as iconBg does, so the sprite is added here
    // and fetched again by the checks below.
    row->icon->AddComponent<UISprite>();
    row->rarity = MakeGroup("Rarity", prefab)->AddComponent<UISprite>();
    row->iconAtlas = MakeGroup("Atlas", prefab)->AddComponent<UIAtlas>();
    // The path is the key the screen's row prefab is found by; it has to match exactly.
    m_Prefabs.Register("Prefabs/UI/UI_InviteRewardItem", prefab);

    gv::Instance()->InviteInfo = std::make_shared<InviteInfoData>();
    // Three invites sit exactly on the first tier, which proves that reaching is inclusive: 3
    // counts as reached, 4 does not.
    gv::Instance()->InviteInfo->InviteCount = 3;
    gv::Instance()->InviteInfo->InviteReward =
        std::make_shared<std::vector<std::shared_ptr<InviteRewardData>>>(std::vector<std::shared_ptr<InviteRewardData>>{
            // Each reward gets its own row, so two tiers with two rewards each make the four rows
            // expected below, in tier order.
            RewardTier(
                3, {InviteReward(GameEnum::Item::Crystal, 0, 500), InviteReward(GameEnum::Item::Consume, 930001, 2)}),
            RewardTier(4, {InviteReward(GameEnum::Item::Kor, 0, 1000),
                           InviteReward(GameEnum::Item::AchievementPoint, 0, 5)})});

    Obj<GameObject> go = MakeGroup("Menu_Others_InviteCodeReward", Obj<GameObject>());
    Obj<UI_Others_InviteCode_Reward> screen = go->AddComponent<UI_Others_InviteCode_Reward>();
    screen->inviteRewardListParent = MakeGroup("Grid", go);
    Frame();
    screen->setData();

    const struct {
        const char* invited;
        bool reached;
        const char* description;
        const char* sprite; // "": the reward's own icon
    } rows[] = {{"3 invited", true, "Gems \u00d7 500", "ic_jem_l"},
                {"3 invited", true, "Small gem pouch \u00d7 2", ""},
                {"4 invited", false, "Kor \u00d7 1000", "ic_kor_l"},
                {"4 invited", false, "Achievement points \u00d7 5", "ic_ap_l"}};
    Obj<TavroEngine::Transform> grid = screen->inviteRewardListParent->transform();
    // Fatal on purpose: the loop indexes children 0 to 3 and must not run on a shorter grid.
    ASSERT_EQ(grid->childCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Obj<UI_InviteRewardItem> item = grid->GetChild(i)->gameObject()->GetComponent<UI_InviteRewardItem>();
        EXPECT_EQ(item->inviteCount->text().ToUTF8(), rows[i].invited);
        EXPECT_EQ(item->status->activeSelf(), rows[i].reached) << "shown once the invites reach the tier";
        EXPECT_EQ(item->itemDescription->text().ToUTF8(), rows[i].description);
        Obj<UISprite> icon = item->icon->GetComponent<UISprite>();
        // The gem pouch row has no fixed sprite name to compare, so only its texts and mark are
        // checked.
        if (*rows[i].sprite != 0) {
            EXPECT_EQ(icon->spriteName().ToUTF8(), rows[i].sprite);
            EXPECT_EQ(icon->atlas(), item->iconAtlas);
        }
    }
}

} // namespace
