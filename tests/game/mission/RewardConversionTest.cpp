/*
 * Checks how ids, icon names, gifts, rewards and roulette pockets become reward items, and how a
 * mission-end reply is assembled into roulette data. The tests hand records built in code to the
 * conversions of cMissionEndBridge and compare the resulting fields, with a null result standing
 * for an entry that yields no item. The first two tests walk tables of cases, and the later ones
 * build whole records and replies. The bridges and gv hold static state that the tests set, such
 * as the current mission and the server time, so the fixture clears it around each test.
 */
#include "game/data/model/Gift.h"
#include "game/data/model/Mission.h"
#include "game/data/model/Reward.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/gv.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"

#include <gtest/gtest.h>

#include "game/uikit/Localization.h"

using GameEnum::IconBackground;
using GameEnum::Item;
using GameEnum::ItemUseType;
using GameEnum::Rarity;
using Pocket = cMissionEndBridge::RoulettePocket;

namespace {

// The last five fields are the same for every pocket, so a test can tell a carried value from a
// default one: level 3 and composition count 2 must come back from the pocket conversion, where
// gifts and rewards end at level 1. Name is left unset, and a test that needs one assigns it
// afterwards.
Pocket MakePocket(const char* id, Item type, int64_t count, int64_t pocket) {
    Pocket p;
    p.ItemId = std::string(id);
    p.Type = type;
    p.Count = count;
    p.Pocket = pocket;
    p.Rarity = Rarity::R;
    p.Level = 3;
    p.CompositionCount = 2;
    p.ItemUseType = ItemUseType::Custom;
    p.IconBackground = IconBackground::NormalRarity3;
    return p;
}

class RewardConversionTest : public ::testing::Test {
protected:
    // A mission left set would change the bonus maximum that the roulette test expects without
    // one.
    void SetUp() override { cMissionStartBridge::Reset(); }
    // Runs even when an ASSERT ends a test early, so cleanup belongs here and not at the end of a
    // test body. The end bridge is reset only here, which means a test starts from what the
    // previous teardown left in it.
    void TearDown() override {
        cMissionStartBridge::Reset();
        cMissionEndBridge::Reset();
        gv::Destroy();
    }
};

} // namespace

// One row per kind and id: whether an entry comes out, and its kind, id and count. Ids are read as the game parses
// numbers: white space and a sign are taken (" 7 ", "+9"), other text is no id ("4x", "x1").
TEST_F(RewardConversionTest, ToRewardItemByKind) {
    // Kor and Crystal rows are made whatever the id says, even empty, "0" or "x1", while Orbium,
    // Weapon, Consume and Bike need an id that parses to something other than zero. A count of 0
    // yields nothing even with a good id, as in the "8" Consume row. Costume, Material, Supporter,
    // Icon and None yield nothing at all. The number column is not read when made is false.
    struct Case {
        const char* id;
        Item type;
        int64_t count;
        bool made;
        int32_t number;
    } cases[] = {
        {"5", Item::Kor, 1500, true, 1500}, {"", Item::Kor, 10, true, 10},       {"0", Item::Crystal, 3, true, 3},
        {"7", Item::Orbium, 2, true, 2},    {"0", Item::Orbium, 1, false, 0},    {"9", Item::Weapon, 1, true, 1},
        {"0", Item::Weapon, 1, false, 0},   {"4", Item::Consume, 6, true, 6},    {"0", Item::Consume, 6, false, 0},
        {"3", Item::Bike, 1, true, 1},      {"0", Item::Bike, 1, false, 0},      {"3", Item::Costume, 1, false, 0},
        {"3", Item::Material, 1, false, 0}, {"3", Item::Supporter, 1, false, 0}, {"3", Item::Icon, 1, false, 0},
        {"8", Item::Consume, 0, false, 0},  {"x1", Item::Kor, 5, true, 5},       {"12", Item::None, 1, false, 0},
        {" 7 ", Item::Orbium, 1, true, 1},  {"+9", Item::Weapon, 1, true, 1},    {"4x", Item::Consume, 1, false, 0},
    };
    for (const Case& c : cases) {
        const auto item =
            cMissionEndBridge::ToRewardItem(NString(std::string(c.id)), c.type, ItemUseType::Custom, Rarity::Sr,
                                            c.count, 4, 2, true, IconBackground::NormalRarity5);
        // A mismatch stops the whole test at this row, which also keeps the field checks below
        // from reading a null item.
        ASSERT_EQ(item != nullptr, c.made) << c.id << " " << int(c.type);
        if (!item)
            continue;
        EXPECT_EQ(item->ItemType, c.type);
        EXPECT_EQ(item->Number, c.number);
        EXPECT_EQ(item->ItemRarity, Rarity::Sr);
        EXPECT_EQ(item->ItemUseType, ItemUseType::Custom);
        EXPECT_EQ(item->Level, 4);
        EXPECT_EQ(item->CompositionCount, 2);
        EXPECT_TRUE(item->IsAntiEnemy);
        EXPECT_EQ(item->IconBackground, IconBackground::NormalRarity5);
        // Only the detail record of the item's own kind is filled; Kor, Crystal and Bike rows must
        // leave all three null.
        EXPECT_EQ(item->Orbium != nullptr, c.type == Item::Orbium);
        EXPECT_EQ(item->Weapon != nullptr, c.type == Item::Weapon);
        EXPECT_EQ(item->Ingredient != nullptr, c.type == Item::Consume);
    }
    // A null id is accepted for Kor and gives ID 0. The result is dereferenced directly, so this
    // line relies on an item being made.
    EXPECT_EQ(cMissionEndBridge::ToRewardItem(NString(), Item::Kor, ItemUseType::None, Rarity::None, 1, 1, 0, false,
                                              IconBackground::KorAndGem)
                  ->ID,
              0);
}

// Equipment icons name the kind by their prefix; one row per name.
TEST_F(RewardConversionTest, EquipmentIconsByPrefix) {
    // The digits after the prefix are read as a decimal number with leading zeros dropped, so
    // "iWeapon0101" gives 101 and "iBike0007" gives 7. For unmade rows the type and id columns are
    // fillers that are not compared.
    struct Case {
        const char* asset;
        bool made;
        Item type;
        int32_t id;
    } cases[] = {{"iOrbium0012", true, Item::Orbium, 12},  {"iIngredient0003", true, Item::Consume, 3},
                 {"iWeapon0101", true, Item::Weapon, 101}, {"iBike0007", true, Item::Bike, 7},
                 {"iKor0001", true, Item::Kor, 1},         {"iGem0001", true, Item::Crystal, 1},
                 {"iUser0004", false, Item::None, 0},      {"iAP0001", false, Item::None, 0},
                 {"iBoss0001", false, Item::None, 0},      {"something", false, Item::None, 0}};
    for (const Case& c : cases) {
        const auto item = cMissionEndBridge::Equipment2RewardItem(NString(std::string(c.asset)), Rarity::R, 5, 1,
                                                                  IconBackground::KorAndGem);
        ASSERT_EQ(item != nullptr, c.made) << c.asset;
        if (item) {
            EXPECT_EQ(item->ItemType, c.type) << c.asset;
            EXPECT_EQ(item->ID, c.id) << c.asset;
            EXPECT_EQ(item->Level, 5);
        }
    }
    EXPECT_EQ(cMissionEndBridge::Equipment2RewardItem(NString(), Rarity::R, 1, 1, IconBackground::KorAndGem), nullptr);
}

TEST_F(RewardConversionTest, RecordConversions) {
    gv::Create();
    gv& g = *gv::Instance();
    g.Now = std::make_shared<TimeNow>();
    // Pins the current time that the gift's anti-enemy window is judged against, so the outcome
    // does not hang on the machine's clock. It must be set before the first gift is converted.
    g.Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
    Tovrin1::Model::Gift gift;
    gift.ItemId = std::string("4");
    gift.ItemType = Item::Consume;
    gift.Count = 2;
    gift.AntiEnemyStartDate = System::DateTime(2026, 12, 10, 0, 0, 0);
    // The window ends five minutes after the pinned time, so the gift is still inside it. Moving
    // the end to a day before that time, further down, turns the flag off with the start
    // unchanged.
    gift.AntiEnemyEndDate = System::DateTime(2026, 12, 17, 10, 5, 0);
    auto item = cMissionEndBridge::Gift2RewardItem(gift);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->IsAntiEnemy);
    EXPECT_EQ(item->Level, 1);
    gift.AntiEnemyEndDate = System::DateTime(2026, 12, 16, 10, 0, 0);
    EXPECT_FALSE(cMissionEndBridge::Gift2RewardItem(gift)->IsAntiEnemy);

    Tovrin1::Model::Reward reward;
    reward.ItemId = std::string("2");
    reward.Type = Item::Crystal;
    reward.Count = 50;
    // Deliberately unlike the expected level of 1: the reward's own level is not carried into the
    // item.
    reward.Level = 9;
    item = cMissionEndBridge::Reward2RewardItem(reward);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Number, 50);
    EXPECT_EQ(item->Level, 1);
    EXPECT_EQ(item->ItemUseType, ItemUseType::None);

    const auto pocket = cMissionEndBridge::RoulettePocket2RewardItem(MakePocket("6", Item::Weapon, 1, 4));
    ASSERT_TRUE(pocket);
    EXPECT_EQ(pocket->Level, 3);
    EXPECT_EQ(pocket->CompositionCount, 2);
    EXPECT_EQ(pocket->ItemUseType, ItemUseType::Custom);
    EXPECT_FALSE(pocket->IsAntiEnemy);
}

// One full reply exercises the slots, names, treasures, equipment and points together, then a
// nearly empty one shows the defaults.
TEST_F(RewardConversionTest, TenPocketsTreasuresAndPoints) {
    Tovrin1::Network::EndMissionResponse res;
    // The first hit pocket becomes the lottery index, and the entire list becomes the stoppable
    // indexes.
    res.HitPockets = {3, 7, 8};
    // The wheel has slots 0 to 9, so pockets numbered 10 and -1 are dropped. The Costume at pocket
    // 2 makes no item, so its slot keeps the placeholder just as an unmentioned one does.
    res.RoulettePockets = {MakePocket("5", Item::Kor, 100, 0),   MakePocket("4", Item::Consume, 0, 1),
                           MakePocket("6", Item::Weapon, 1, 9),  MakePocket("7", Item::Orbium, 1, 10),
                           MakePocket("8", Item::Orbium, 1, -1), MakePocket("2", Item::Crystal, 5, 0),
                           MakePocket("3", Item::Costume, 1, 2)};
    // Index 2 is the position in the reply, not the pocket number: this names the weapon that
    // lands in slot 9. The value is a localization key, not display text.
    res.RoulettePockets[2].Name = std::string("Prize_Saber");
    res.IsItemBonus = true;
    // Pocket 12 is off the wheel and is left out of both treasure lists. The other two keep the
    // reply's order, so index list {5, 2} pairs with the pack first and the Kor second.
    res.ItemBonus = std::make_shared<std::vector<Pocket>>(std::vector<Pocket>{MakePocket("4", Item::Consume, 2, 5),
                                                                              MakePocket("4", Item::Consume, 2, 12),
                                                                              MakePocket("1", Item::Kor, 10, 2)});
    res.MissionPoint = 40;
    res.AddMissionPoint = 7;
    // Builds one material row in the form of a parsed reply. With my_count at 0, the count of 6 on
    // the winning row comes out unchanged as RestRarestItem.
    const auto material = [](bool recommend, const char* asset, int64_t count) {
        ReplyMap m;
        m.Set("is_recommend", recommend).Set("count", count).Set("my_count", int64_t(0)).Set("rarity", 3);
        m.Set("asset_bundle_name", asset);
        return ReplyValue(std::move(m));
    };
    ReplyMap eq;
    eq.Set("name", 11).Set("rarity", 4).Set("asset_bundle_name", "iWeapon0003");
    // The middle row has the largest count but is not recommended, so a choice made by count alone
    // would show up as ID 2 instead of 9.
    eq.Set("materials", ReplyList{material(true, "iIngredient0001", 4), material(false, "iIngredient0002", 9),
                                  material(true, "iIngredient0009", 6)});
    eq.Set("is_strengthen", true).Set("is_require_other", true);
    res.Equipment = std::make_shared<Tovrin1::Network::EndMissionResponse::RecommendEquipment>(eq);

    // The texts must be loaded and the language chosen before the roulette data is made, because
    // names are looked up during the conversion. The table is cleared before the names are
    // checked, which shows that the items hold their own text.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nPrize_Saber,Training saber\nPrize_Pack,Parts pack\n"));
    Localization::set_language("English");
    (*res.ItemBonus)[0].Name = std::string("Prize_Pack");
    const auto data = cMissionEndBridge::makeRouletteData(res);
    Localization::Clear();
    EXPECT_EQ(data->LotteryIndex, 3);
    EXPECT_EQ(data->StoppableIndexes, (std::vector<int64_t>{3, 7, 8}));
    ASSERT_EQ(data->NormalItems.size(), 10u);
    // Pocket 0: the later pocket of the same number wins; 1: a count of 0 keeps the placeholder; 9: the weapon.
    EXPECT_EQ(data->NormalItems[0]->ItemType, Item::Crystal);
    // Slots 1 and 2 had pockets that made no item, and 3 to 8 had none; all show the same
    // placeholder, Consume 1 with a number of 1.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(data->NormalItems[size_t(i)]->ItemType, Item::Consume) << i;
        EXPECT_EQ(data->NormalItems[size_t(i)]->ID, 1) << i;
        EXPECT_EQ(data->NormalItems[size_t(i)]->Number, 1) << i;
    }
    EXPECT_EQ(data->NormalItems[9]->ItemType, Item::Weapon);
    // Names: the reply's key and its text; a pocket without a key has neither.
    EXPECT_EQ(data->NormalItems[9]->NameKey, "Prize_Saber");
    EXPECT_EQ(data->NormalItems[9]->Name, "Training saber");
    EXPECT_EQ(data->NormalItems[0]->NameKey, "");
    EXPECT_EQ(data->NormalItems[0]->Name, "");
    EXPECT_EQ(data->TreasureIndexes, (std::vector<int32_t>{5, 2}));
    ASSERT_EQ(data->Treasures.size(), 2u);
    EXPECT_EQ(data->Treasures[1]->ItemType, Item::Kor);
    EXPECT_EQ(data->Treasures[0]->Name, "Parts pack") << "the bonus item at pocket 5 is named too";
    ASSERT_TRUE(data->ProductItem);
    EXPECT_EQ(data->ProductItem->ItemType, Item::Weapon);
    ASSERT_TRUE(data->RarestItem);
    EXPECT_EQ(data->RarestItem->ID, 9); // the last recommended material wins
    EXPECT_EQ(data->RestRarestItem, 6);
    // Both is_strengthen and is_require_other are true in the equipment, which together give 3.
    EXPECT_EQ(data->Flag, 3);
    EXPECT_EQ(data->AdditionBonusPoint, 7);
    EXPECT_EQ(data->CurrentBonusPoint, 40);
    EXPECT_EQ(data->MaxBonusPoint, 100); // no mission known
    // Null here because the reply did not ask for rare drops; the second reply asks without
    // supplying them and gets an empty list instead.
    EXPECT_EQ(data->RareDrops, nullptr);
    EXPECT_EQ(data->RareDropIndexes, nullptr);

    // The mission's threshold, rare drops asked for but absent, no item bonus, no hit pocket.
    auto mission = std::make_shared<Tovrin1::Model::Mission>();
    mission->MissionThresholdPoint = 120;
    cMissionStartBridge::set_mission(mission);
    Tovrin1::Network::EndMissionResponse bare;
    bare.IsRareDrop = true;
    const auto second = cMissionEndBridge::makeRouletteData(bare);
    EXPECT_EQ(second->MaxBonusPoint, 120);
    ASSERT_TRUE(second->RareDrops);
    EXPECT_TRUE(second->RareDrops->empty());
    EXPECT_TRUE(second->Treasures.empty());
    EXPECT_TRUE(second->TreasureIndexes.empty());
    // With no hit pocket there is no first entry to take, so -1 marks the absence of a lottery
    // index.
    EXPECT_EQ(second->LotteryIndex, -1);
    EXPECT_TRUE(second->StoppableIndexes.empty());
    EXPECT_EQ(second->ProductItem, nullptr);
}

TEST_F(RewardConversionTest, DefiniteRewards) {
    EXPECT_EQ(cMissionEndBridge::getDefiniteReward(), nullptr); // before any reply
    Tovrin1::Network::EndMissionResponse res;
    res.IsDefiniteRareDrop = true;
    // The flag alone is not enough: without a list the result is null, not an empty list.
    EXPECT_EQ(cMissionEndBridge::extractDefiniteReward(&res), nullptr);
    Tovrin1::Network::EndMissionResponse::DefiniteReward a, b;
    a.ItemId = std::string("7");
    a.Type = Item::Orbium;
    a.Count = 1;
    b.ItemId = std::string("1");
    b.Type = Item::Costume;
    b.Count = 1;
    res.DefiniteRareDrops = std::make_shared<std::vector<Tovrin1::Network::EndMissionResponse::DefiniteReward>>(
        std::vector<Tovrin1::Network::EndMissionResponse::DefiniteReward>{a, b});
    const auto list = cMissionEndBridge::extractDefiniteReward(&res);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->ItemType, Item::Orbium);
    // An entry that cannot become an item stays as a null at its position, so the result lines up
    // with the reply's list and readers must check each element.
    EXPECT_EQ((*list)[1], nullptr);
    // The list is still attached, so this shows that the flag decides by itself.
    res.IsDefiniteRareDrop = false;
    EXPECT_EQ(cMissionEndBridge::extractDefiniteReward(&res), nullptr);
    EXPECT_EQ(cMissionEndBridge::extractDefiniteReward(nullptr), nullptr);
}
