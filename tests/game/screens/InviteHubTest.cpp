// The invite screens' rules: the next tier is the first one above the player's registrations, in list order; the
// registrations still counting never go below 0.

#include <gtest/gtest.h>

#include "game/screens/UI_Others_InviteCode_InviteFriend.h"
#include "game/screens/UI_Others_InviteCode_Reward.h"

namespace {

std::shared_ptr<InviteRewardData> Tier(int64_t threshold) {
    ReplyMap m;
    m.Set("invite_count", threshold);
    m.Set("rewards", ReplyValue(ReplyList{}));
    return std::make_shared<InviteRewardData>(&m);
}

TEST(InviteHubRules, TheNextTierAndTheInvitesLeft) {
    // Listed out of order on purpose: the list's order decides, not the thresholds'.
    const std::vector<std::shared_ptr<InviteRewardData>> tiers = {Tier(1), Tier(10), Tier(5)};
    const struct {
        int64_t count;
        int64_t next; // 0: none
    } rows[] = {{0, 1}, {3, 10}, {9, 10}, {10, 0}, {11, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        const InviteRewardData* next = UI_Others_InviteCode_InviteFriend::NextTier(tiers, row.count);
        EXPECT_EQ(next != nullptr ? next->InviteCount : 0, row.next);
    }
    EXPECT_EQ(UI_Others_InviteCode_InviteFriend::NextTier({}, 0), nullptr);

    const struct {
        int64_t limit, count, left;
    } left[] = {{10, 3, 7}, {10, 10, 0}, {10, 12, 0}, {0, 0, 0}};
    for (const auto& row : left)
        EXPECT_EQ(UI_Others_InviteCode_Reward::InvitesLeft(row.limit, row.count), row.left) << row.count;
}

} // namespace
