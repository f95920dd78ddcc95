// The facade's local reads, configuration, in-memory record changes and table maintenance against a real
// database: which rows each read selects, the date window of events, and when callbacks come.

#include "NetworkTestSupport.h"

#include "game/data/model/BikeRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/User.h"
#include "game/network/RequestHelper.h"

using namespace Tovrin1::Network;
namespace M = Tovrin1::Model;

namespace {

// Adds the default tables to the fixture's database, plus helpers that store rows directly and
// turn a callback read into a plain return value.
class LocalQueriesTest : public NetworkFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it opens the database and creates the session store;
        // the tables are then made in that database.
        NetworkFixture::SetUp();
        RequestHelper::createDefaultTable();
    }
    // Writes straight to the database under the row's own table name, bypassing RequestHelper, so
    // a read under test is not checked against another helper's write.
    template <class Row> void Put(Row row) { db->replace(row.TableName(), row.serialize(), {}); }
    // Runs a read and frames until it has called back; the rows it delivered.
    template <class Row, class Read> std::vector<Row> Read_(Read read) {
        // Optional, so that an empty list still counts as an answer: the wait below ends on
        // "called back", not on "found something".
        std::optional<std::vector<Row>> got;
        read([&](std::vector<Row> rows) { got = std::move(rows); });
        EXPECT_FALSE(got); // never inside the call
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. On
        // a time-out the test is marked failed and an empty list is returned.
        EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
        return got.value_or(std::vector<Row>{});
    }
    // Keeps the order of delivery, so callers sort wherever more than one row may come back. A row
    // without an Id shows up as "?" in the comparison.
    template <class Row> static std::vector<std::string> Ids(const std::vector<Row>& rows) {
        std::vector<std::string> ids;
        for (const Row& row : rows)
            ids.push_back(row.Id.value_or("?"));
        return ids;
    }
};

M::Orbium OrbiumRow(const char* id, const char* kind, bool equipped) {
    M::Orbium o;
    o.Id = std::string(id);
    o.OrbiumId = std::string(kind);
    o.IsEquipped = equipped;
    return o;
}

} // namespace

// Each block stores a few rows that differ in just the columns a read filters on, then compares
// the ids that come back.
TEST_F(LocalQueriesTest, ReadsSelectTheirRows) {
    Put(OrbiumRow("1", "10", false));
    Put(OrbiumRow("2", "10", true));
    Put(OrbiumRow("3", "11", false));
    using Ids_ = std::vector<std::string>;
    // Takes a copy and sorts it, since these checks are about which rows are selected and not
    // about their order.
    auto sorted = [](Ids_ v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // The base is row 1 of kind 10. Row 2 shares the kind and is returned although it is equipped;
    // row 3 is of kind 11 and stays out.
    EXPECT_EQ(sorted(Ids(Read_<M::Orbium>(
                  [](auto cb) { RequestHelper::getSameOrbiumList(cb, OrbiumRow("1", "10", false)); }))),
              (Ids_{"2"})); // the base row itself is never among them
    EXPECT_EQ(sorted(Ids(Read_<M::Orbium>([](auto cb) { RequestHelper::getUnEquipOrbiumList(cb); }))),
              (Ids_{"1", "3"}));
    // An empty id list means no filter, so all three rows come back rather than none.
    EXPECT_EQ(Read_<M::Orbium>([](auto cb) { RequestHelper::getOrbiumList(cb, std::vector<NString>{}); }).size(), 3u);
    EXPECT_EQ(sorted(Ids(Read_<M::Orbium>([](auto cb) {
                  RequestHelper::getOrbiumList(cb, std::vector<NString>{std::string("3"), std::string("1")});
              }))),
              (Ids_{"1", "3"}));

    // Bikes and weapons by kind; the same-kind read leaves out the base bike.
    for (auto [id, kind] : {std::pair{"40", "7"}, {"41", "7"}, {"42", "8"}}) {
        // Each pass stores a bike and a weapon with the same id and kind. They live in separate
        // tables, so the shared ids do not collide.
        M::Bike bike;
        bike.Id = std::string(id);
        bike.BikeId = std::string(kind);
        bike.DecompositionMaterials.resize(M::Bike::Material_Count); // a stored row always has every slot
        bike.set_AssetName(std::string("bk")); // and an asset name
        Put(bike);
        M::Weapon weapon;
        weapon.Id = std::string(id);
        weapon.WeaponId = std::string(kind);
        weapon.DecomposeMaterials.resize(M::Weapon::Material_Count);
        weapon.WeaponSkills.resize(M::Weapon::Skill_Count);
        Put(weapon);
    }
    // The base is never stored; its Id and BikeId are enough for the read. Bike 40 drops out by
    // Id, 42 by kind, which leaves 41.
    M::Bike base;
    base.Id = std::string("40");
    base.BikeId = std::string("7");
    EXPECT_EQ(Ids(Read_<M::Bike>([&](auto cb) { RequestHelper::getSameBikeList(cb, base); })), (Ids_{"41"}));
    // Given a kind instead of a base bike, the read leaves nobody out: both bikes of kind 7 are
    // returned.
    EXPECT_EQ(sorted(Ids(Read_<M::Bike>([](auto cb) { RequestHelper::getBikeList(cb, std::string("7")); }))),
              (Ids_{"40", "41"}));
    EXPECT_EQ(Ids(Read_<M::Weapon>([](auto cb) { RequestHelper::getWeaponList(cb, std::string("8")); })),
              (Ids_{"42"}));
    EXPECT_EQ(Read_<M::Weapon>([](auto cb) { RequestHelper::getWeaponList(cb); }).size(), 3u);
    // The outer optional tells whether the callback has come, the inner one whether a row was
    // found.
    std::optional<std::optional<M::Weapon>> weapon;
    RequestHelper::getWeapon([&](std::optional<M::Weapon> row) { weapon = std::move(row); }, std::string("41"));
    ASSERT_TRUE(RunUntil([&] { return weapon.has_value(); }));
    ASSERT_TRUE(*weapon);
    // The argument "41" was matched against the row's Id; its kind is "7".
    EXPECT_EQ((*weapon)->WeaponId, "7");

    // Gifts and received gifts share one table, split by "received".
    M::Gift open, taken;
    // IsReceived is left at its default here, which must count as not received.
    open.Id = std::string("20");
    taken.Id = std::string("21");
    taken.IsReceived = true;
    Put(open);
    Put(taken);
    EXPECT_EQ(Ids(Read_<M::Gift>([](auto cb) { RequestHelper::getGiftList(cb); })), (Ids_{"20"}));
    EXPECT_EQ(Ids(Read_<M::ReceivedGift>([](auto cb) { RequestHelper::getReceivedGiftList(cb); })), (Ids_{"21"}));

    // Clear rewards are neither first-clear nor bonus rewards.
    M::Mission mission;
    mission.Id = std::string("1001");
    for (auto [id, first, bonus] : {std::tuple{"30", true, false}, {"31", false, true}, {"32", false, false}}) {
        M::Reward reward;
        reward.ItemId = std::string(id);
        reward.Name = std::string("1");
        reward.MissionId = mission.Id;
        reward.IsFirst = first;
        reward.IsBonus = bonus;
        Put(reward);
    }
    // The rewards are given an ItemId but no Id, so the Ids helper cannot tell them apart.
    auto itemIds = [](const std::vector<M::Reward>& rows) {
        Ids_ ids;
        for (const M::Reward& r : rows)
            ids.push_back(r.ItemId.value_or("?"));
        return ids;
    };
    // Reward 30 is a first-clear one and 31 a bonus, so only 32, with neither flag, remains.
    EXPECT_EQ(itemIds(Read_<M::Reward>([&](auto cb) { RequestHelper::getClearReward(cb, mission); })), (Ids_{"32"}));
    EXPECT_EQ(itemIds(Read_<M::Reward>([&](auto cb) { RequestHelper::getFirstRankReward(cb, mission); })),
              (Ids_{"30"}));

    // A single-row read that matches nothing delivers nothing.
    std::optional<std::optional<M::Item>> ticket;
    RequestHelper::getRouletteTicket([&](std::optional<M::Item> row) { ticket = std::move(row); },
                                     GameEnum::RouletteType::Veyl);
    // The callback must come even without a match; only the inner optional is empty.
    ASSERT_TRUE(RunUntil([&] { return ticket.has_value(); }));
    EXPECT_FALSE(*ticket);
}

TEST_F(LocalQueriesTest, EventsAreCurrentFromStartToEndInclusive) {
    auto now = std::make_shared<TimeNow>();
    now->serverDateTime = System::DateTime(2026, 12, 17, 10, 0, 0); // no elapsed time: a fixed clock
    // The event read takes the current time from here, so the clock has to be in place before the
    // read is made.
    gv::Instance()->Now = now;
    // The windows sit on both edges of the fixed time, 10:00:00. Ending or starting exactly then
    // is current; starting at 10:00:01 or ending at 9:59:59 is not.
    struct Window {
        const char* id;
        System::DateTime start, end;
    } windows[] = {
        {"ends-now", System::DateTime(2026, 12, 1), System::DateTime(2026, 12, 17, 10, 0, 0)},
        {"starts-now", System::DateTime(2026, 12, 17, 10, 0, 0), System::DateTime(2026, 12, 31)},
        {"starts-later", System::DateTime(2026, 12, 17, 10, 0, 1), System::DateTime(2026, 12, 31)},
        {"ended", System::DateTime(2026, 11, 1), System::DateTime(2026, 12, 17, 9, 59, 59)},
    };
    for (const Window& w : windows) {
        M::EventInfo event;
        event.Id = std::string(w.id);
        event.StartDate = w.start;
        event.EndDate = w.end;
        Put(event);
    }
    std::vector<std::string> ids = Ids(Read_<M::EventInfo>([](auto cb) { RequestHelper::getEventInfoList(cb); }));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"ends-now", "starts-now"}));
}

// A read the database cannot run (here: its table is gone) reaches the caller's failure handler and not its
// result callback, through the wrapping reads (date window, clear-reward log) as well; a caller without a failure
// handler gets the empty result.
TEST_F(LocalQueriesTest, AFailedReadReachesTheFailureHandler) {
    // The tables exist since SetUp, so dropping them makes the reads fail. The supporter_skill
    // table is kept on purpose, as the one read that works.
    db->drop(M::EventInfo().TableName());
    db->drop(M::Supporter().TableName());
    db->drop(M::Reward().TableName());
    int results = 0, failures = 0;
    // The generic parameter lets one lambda count both list results and single-row results.
    auto onRows = [&](auto) { ++results; };
    auto onFailed = [&] { ++failures; };
    RequestHelper::getEventInfoList(ListCallback<M::EventInfo>(onRows, onFailed));
    RequestHelper::getSupporter(RowCallback<M::Supporter>(onRows, onFailed), std::string("1"));
    RequestHelper::getSupporterSkillList(ListCallback<M::SupporterSkill>(onRows, onFailed), std::string("1"));
    M::Mission mission;
    mission.Id = std::string("m");
    RequestHelper::getClearReward(ListCallback<M::Reward>(onRows, onFailed), mission);
    // The three failures are events, supporter and rewards. The skill read was requested before
    // the reward read, so with answers in request order its result is in by the third failure.
    EXPECT_TRUE(RunUntil([&] { return failures == 3; }));
    EXPECT_EQ(results, 1); // the skill table is still there: that read succeeds
    std::optional<std::vector<M::EventInfo>> plain;
    RequestHelper::getEventInfoList([&](std::vector<M::EventInfo> rows) { plain = std::move(rows); });
    EXPECT_TRUE(RunUntil([&] { return plain.has_value(); }));
    EXPECT_TRUE(plain && plain->empty());
    // The read without a failure handler must not have reached the handlers of the earlier reads.
    EXPECT_EQ(failures, 3);
}

TEST_F(LocalQueriesTest, ConfigurationAndRecordChanges) {
    bool set = false;
    // The write and the read are requested back to back, with no frame in between.
    RequestHelper::setConfig([&] { set = true; }, std::string("volume"), std::string("7"));
    std::optional<std::optional<M::Config>> got;
    RequestHelper::getConfig([&](std::optional<M::Config> row) { got = std::move(row); }, std::string("volume"));
    ASSERT_TRUE(RunUntil([&] { return set && got.has_value(); })); // in request order, the read sees the write
    ASSERT_TRUE(*got);
    EXPECT_EQ(*(*got)->Value, "7");

    // The record changes below act on the session's user, so there has to be one first.
    gv::Instance()->My = std::make_shared<::User>();
    M::Costume costume;
    costume.Id = std::string("12");
    costume.Name = std::string("3401");
    int heard = 0;
    RequestHelper::changeCostume([&](std::shared_ptr<::User>) { ++heard; }, costume);
    std::shared_ptr<::User> seen;
    // Unlike the table reads, this one calls back inside the call, so no frame is run before the
    // check.
    RequestHelper::getUserData([&](std::shared_ptr<::User> my) { seen = my; });
    ASSERT_TRUE(seen); // at once, already with the new costume
    EXPECT_EQ(*seen->Costume->Id, "12");
    // The new costume is visible at once, but the change's own callback waits for later frames.
    EXPECT_EQ(heard, 0);
    ASSERT_TRUE(RunUntil([&] { return heard == 1; }));
    // The costume change also leaves exactly one row in this table, checked here in the database
    // itself.
    auto kept = db->select("keep_alive_store", {}, {});
    ASSERT_EQ(kept.size(), 1u);

    M::UserIcon icon;
    icon.Id = std::string("5");
    bool equipped = false;
    // Changing the icon calls back before returning, so the result is checked without running a
    // frame.
    RequestHelper::changeEquipUserIcon([&](const M::UserIcon&) { equipped = true; }, &icon);
    EXPECT_TRUE(equipped);
    EXPECT_EQ(*gv::Instance()->My->UserIcon->Id, "5");
    // A null icon throws instead of calling back.
    EXPECT_THROW(RequestHelper::changeEquipUserIcon([](const M::UserIcon&) {}, nullptr), System::Exception);
}

TEST_F(LocalQueriesTest, MaintenanceCreatesOnceAndCommitsUnknownTablesToNothing) {
    std::vector<std::string> tableNames;
    for (const auto& model : RequestHelper::getAllModels())
        tableNames.push_back(model->TableName());
    // The comparison covers order as well as names: a model that is added, removed or moved in
    // getAllModels needs the same change here.
    const std::vector<std::string> expected = {
        "mission", "orbium", "gift", "boss", "user_icon", "costume", "enemy", "bike", "item", "weapon",
        "weapon_orbium", "keep_alive_store", "friend", "friend_request", "other_user_orbium", "config",
        "event_mission", "shop", "nationality", "unlock_bike", "unlock_bike_material", "unlock_weapon",
        "unlock_weapon_material", "supporter", "supporter_skill", "supporter_talk", "chapter", "clear_condition",
        "reward", "information", "event", "way_of_take_material", "gimmick", "achievement", "daily_mission_chapter",
        "gem_exchange", "roulette", "running_raid", "rescue_raid", "end_raid"};
    EXPECT_EQ(tableNames, expected);
    for (const std::string& name : expected)
        EXPECT_TRUE(db->exists(name)) << name;

    Put(OrbiumRow("1", "10", false));
    RequestHelper::createDefaultTable(); // a second time: nothing is created or lost
    EXPECT_EQ(db->select("orbium", {}, {}).size(), 1u);
    int calls = 0;
    ReplyMap tables;
    // No table in the list above has this name, yet the update must still report completion. The
    // empty map in the second call must do so too.
    tables.Set("free_jem", ReplyValue(ReplyList{}));
    RequestHelper::updateTables(tables, [&](bool) { ++calls; });
    RequestHelper::updateTables(ReplyMap(), [&](bool) { ++calls; });
    ASSERT_TRUE(RunUntil([&] { return calls == 2; }));
    // The wait ends as soon as the count is two; these extra frames give a surplus callback the
    // chance to show.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(calls, 2);
    // Removes the orbium row that survived the second table creation above.
    RequestHelper::truncateDefaultTable();
    EXPECT_TRUE(db->select("orbium", {}, {}).empty());
    RequestHelper::deleteRunningRaid(std::string("300")); // no such row: nothing happens
}
