/*
 * Checks gift and item rows in two stages: built straight from JSON replies, then sent through the
 * commit path into a test database and read back. The first stage pins default values and the
 * exceptions for values of the wrong kind. The second creates the tables, hands a reply to the
 * commit barrier, pumps it until its callback has run, and queries the rows, so table creation has
 * to come before the commit.
 */
#include "game/data/commit/ItemCommitters.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "platform/runtime/Exception.h"
#include "tests/game/data/db/DatabaseTestSupport.h"
#include "tests/game/data/model/ReplyTestSupport.h"

using namespace Tovrin1::Model;
using TavroLibs::Column;
using Cond = Column::ConditionType;

namespace {
const char* kGiftJson = R"({"id":120034,"item_id":5,"name":700,"rarity":7,"count":3,"item_type":6,"message":"m",
  "limited_time":"2030/01/02 03:04:05","get_time":"2029/12/31 23:59:59","received":true,"asset_bundle_name":"g"})";
const char* kItemJson = R"({"id":9,"item_id":12,"name":12003,"use_type":6,"material_type":14,"rarity":2,"price":10,
  "count":4,"is_new":true,"asset_bundle_name":null,
  "creatable_equipment":{"material_name":1,"name":2,"rarity":3,"asset_bundle_name":"w","unlock_id":501,
  "item_type":6,"possession_count":1}})";
} // namespace

// The gift fixture has no "level", icon background or start date, so the values checked below are
// the factory's defaults. The factory and the record constructor differ in "received": the factory
// wants a JSON boolean and refuses 1, while the constructor takes 1 as true.
TEST(ItemRowsTest, FactoriesApplyDefaultsAndRefuseWrongKinds) {
    Gift g = Gift::createGift(ReplyFromJson(kGiftJson));
    EXPECT_EQ(*g.Id, "120034");
    EXPECT_EQ(g.Level, 1);
    EXPECT_EQ(g.IconBackground, GameEnum::IconBackground::KorAndGem);
    EXPECT_EQ(g.AntiEnemyStartDate.Year(), 2000);
    EXPECT_TRUE(g.IsReceived);
    ReplyMap gift = ReplyFromJson(kGiftJson);
    EXPECT_THROW(Gift::createGift(With(gift, "received", 1)), System::InvalidCastException);
    EXPECT_THROW(Gift(With(gift, "received", 1)), System::Exception); // "level" missing for the record constructor
    EXPECT_TRUE(Gift(With(With(With(gift, "received", 1), "level", 2), "composition_count", 0)).IsReceived);

    Item i = Item::createItem(ReplyFromJson(kItemJson));
    EXPECT_EQ(i.NeedCount, 1);
    EXPECT_EQ(i.VeylCatalystRank, 1);
    EXPECT_EQ(*i.VeylComposeEffect, "");
    EXPECT_EQ(*i.CreatableEquipment->UnlockId, "501");
    EXPECT_EQ(i.CreatableEquipment->ItemType, GameEnum::Item::Weapon);
    EXPECT_THROW(Item::createItem(With(ReplyFromJson(kItemJson), "is_new", 1)), System::InvalidCastException);
    EXPECT_THROW(Item().serialize(), System::NullReferenceException);
}

using ItemRowsDbTest = DatabaseFixture;

TEST_F(ItemRowsDbTest, CommittedRowsReadBackAndRemovalsMatchTheirKey) {
    Gift gProbe;
    Item iProbe;
    db->createDefaultTables({&gProbe, &iProbe});
    // Both item records carry id 9, and the second has no "creatable_equipment". One commit
    // therefore shows that the later record wins and that a missing equipment reads back as an
    // object whose Name is 0, not as a null pointer.
    ReplyMap tables = ReplyFromJson(std::string("{\"user_gift\":[") + kGiftJson + "],\"user_item\":[" + kItemJson +
                                    R"(,)" + R"({"id":9,"item_id":13,"name":1,"use_type":7,"material_type":0,
      "rarity":1,"price":0,"count":1,"is_new":false,"asset_bundle_name":"x"}]})");
    bool done = false, allOk = false;
    Tovrin1::Network::CommitBarrier::updateTables(tables, [&](bool ok) {
        done = true;
        allOk = ok;
    });
    ASSERT_TRUE(PumpUntil([&] {
        Tovrin1::Network::CommitBarrier::UpdateAll();
        return done;
    }));
    EXPECT_TRUE(allOk);
    auto gifts = db->getList<Gift>({Column("received", int64_t(1), Cond::Eq)});
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].Rarity, GameEnum::Rarity::Ssr);
    EXPECT_EQ(gifts[0].LimitedTime.Ticks(), Gift::createGift(ReplyFromJson(kGiftJson)).LimitedTime.Ticks());
    auto items = db->getList<Item>({});
    ASSERT_EQ(items.size(), 1u); // the second record replaced the first (same id)
    EXPECT_EQ(*items[0].ItemId, "13");
    EXPECT_EQ(items[0].CreatableEquipment->Name, 0);
    EXPECT_EQ(items[0].UseType, GameEnum::ItemUseType::VeylStone);

    // Cleared again because the pump below stops as soon as done is true; left over from the first
    // commit, it would end the wait before the removal had run. The removal record needs no more
    // than the id and the "deleted" mark.
    done = false;
    Tovrin1::Network::CommitBarrier::updateTables(
        ReplyFromJson(R"({"user_gift":[{"id":120034,"deleted":true}]})"), [&](bool) { done = true; });
    ASSERT_TRUE(PumpUntil([&] {
        Tovrin1::Network::CommitBarrier::UpdateAll();
        return done;
    }));
    EXPECT_EQ(db->count("gift", {}), 0);
}
