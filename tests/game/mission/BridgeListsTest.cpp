/*
 * Calls three mission helpers directly, with no server: one turns an end reply and the picked
 * pocket numbers into reward lists, one maps raid result codes to message keys, and one keeps the
 * roulette's stop index and login note. The first two are checked by what they hand back for given
 * input. The last works on stored preferences, so its test puts a memory store in place before the
 * first read and takes it away at the end.
 */
#include "engine/script/api/PlayerPrefs.h"
#include "game/mission/cAddRewardBridge.h"
#include "game/mission/cMissionContinueBridge.h"
#include "game/mission/cRouletteRestart.h"
#include "tests/game/uikit/KitPrefsStore.h"

#include <gtest/gtest.h>

using GameEnum::Item;
using Pocket = cAddRewardBridge::RoulettePocket;

namespace {

// Count and pocket are both int64_t and stand side by side, so swapping them compiles without a
// warning; the count comes first.
Pocket ListPocket(const char* id, Item type, int64_t count, int64_t pocket) {
    Pocket p;
    p.ItemId = std::string(id);
    p.Type = type;
    p.Count = count;
    p.Pocket = pocket;
    return p;
}

} // namespace

// Three parallel lists, one entry per picked pocket; placeholders (id 0, count 0, the pocket, kind None) fill gaps.
TEST(AddRewardBridgeTest, ListupKeepsTheListsParallel) {
    Tovrin1::Network::EndMissionResponse res;
    res.RoulettePockets = {ListPocket("12", Item::Consume, 2, 2), ListPocket("5", Item::Kor, 100, 3),
                           ListPocket("6", Item::Kor, 50, 3)};
    res.ItemBonus = std::make_shared<std::vector<Pocket>>(std::vector<Pocket>{ListPocket("4", Item::Consume, 1, 2)});
    std::vector<cAddRewardBridge::Item> rewards, bonus, rare;
    // The order of the picks is the order of the entries. Pocket 3 is in the reply twice and gives
    // its first entry, 100 and not 50; pocket 9 is not there and gives a placeholder.
    const std::vector<int32_t> picked = {2, 3, 9};
    cAddRewardBridge::listup(rewards, bonus, rare, &res, &picked);
    ASSERT_EQ(rewards.size(), 3u);
    ASSERT_EQ(bonus.size(), 3u);
    ASSERT_EQ(rare.size(), 3u);
    struct Expect {
        int64_t id, count, pocket;
        int32_t type;
    };
    const auto check = [](const cAddRewardBridge::Item& item, Expect e, const char* what) {
        EXPECT_EQ(item.ItemId, e.id) << what;
        EXPECT_EQ(item.ItemCount, e.count) << what;
        EXPECT_EQ(item.Pocket, e.pocket) << what;
        EXPECT_EQ(item.ItemType, e.type) << what;
    };
    check(rewards[0], {12, 2, 2, int32_t(Item::Consume)}, "reward 2");
    check(rewards[1], {5, 100, 3, int32_t(Item::Kor)}, "reward 3 (the first of that number)");
    check(rewards[2], {0, 0, 9, 0}, "reward 9 (none in the reply)");
    check(bonus[0], {4, 1, 2, int32_t(Item::Consume)}, "bonus 2");
    check(bonus[1], {0, 0, 3, 0}, "bonus 3");
    check(rare[0], {0, 0, 2, 0}, "rare 2 (no rare drops)");
    // No picks: empty lists.
    cAddRewardBridge::listup(rewards, bonus, rare, &res, nullptr);
    // The lists still held three entries each from the call above, so this also shows that listup
    // clears what it is given.
    EXPECT_TRUE(rewards.empty() && bonus.empty() && rare.empty());
    // Ids are read as the game parses numbers: white space and a sign are taken, anything else malformed is 0.
    for (const auto& [id, parsed] :
         {std::pair{"x", 0}, std::pair{"", 0}, std::pair{" 12 ", 12}, std::pair{"+7", 7}, std::pair{"12x", 0}})
        EXPECT_EQ(cAddRewardBridge::RoulettePocket2Item(ListPocket(id, Item::Kor, 1, 0)).ItemId, parsed) << id;
}

TEST(MissionContinueBridgeTest, RaidErrorKeys) {
    // Only 260 to 263 have a raid key. 259, just below them, and the non-raid codes 225 and 226
    // give null, which a caller must check before using the key.
    struct Case {
        int32_t code;
        const char* key;
    } cases[] = {{260, "Error_Raid_Not_Exist"},
                 {261, "Error_Raid_Already_Dead"},
                 {262, "Error_Raid_Already_Lost"},
                 {263, "Error_Raid_Rescue_Count_Limit_Over"},
                 {226, nullptr},
                 {225, nullptr},
                 {259, nullptr}};
    for (const Case& c : cases) {
        const char* key = cMissionContinueBridge::getRaidErrorKey(c.code);
        if (c.key == nullptr)
            EXPECT_EQ(key, nullptr) << c.code;
        else
            EXPECT_STREQ(key, c.key);
    }
}

TEST(RouletteRestartTest, StopIndexAndLoginNote) {
    // Has to come before the first read: the -1 and the false below hold only for an empty store.
    UIKitTests::InstallMemoryPrefs();
    using TavroEngine::PlayerPrefs;
    EXPECT_EQ(cRouletteRestart::RouletteStopIndex(), -1);
    cRouletteRestart::set_RouletteStopIndex(4);
    EXPECT_EQ(cRouletteRestart::RouletteStopIndex(), 4);
    EXPECT_FALSE(cRouletteRestart::LoginNote());
    cRouletteRestart::set_LoginNote(true);
    // Read past the helper, to pin the key and the value under which the note is stored.
    EXPECT_EQ(PlayerPrefs::GetInt(System::String(u"LOGIN_NOTE")), 1);
    EXPECT_TRUE(cRouletteRestart::LoginNote());
    cRouletteRestart::set_LoginNote(false);
    // Clearing the note deletes its key instead of storing 0.
    EXPECT_FALSE(PlayerPrefs::HasKey(System::String(u"LOGIN_NOTE")));
    EXPECT_FALSE(cRouletteRestart::LoginNote());
    // The note's own key is still absent here, so a set "1stLaunch" is enough to make LoginNote
    // true.
    PlayerPrefs::SetInt(System::String(u"1stLaunch"), 1);
    EXPECT_TRUE(cRouletteRestart::LoginNote());
    // Reached even after a failed check, because EXPECT goes on; an ASSERT above would return
    // early and leave the memory store installed.
    UIKitTests::RemoveMemoryPrefs();
}
