// Bike, creatable bike, weapon, creatable weapon and weapon-orbium rows: reply fixtures committed through their
// reply tables and read back, the slot and list rules of their factories, and the derived operations.
#include "game/data/commit/Committer.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/Exception.h"
#include "tests/game/data/db/DatabaseTestSupport.h"
#include "tests/game/data/model/ReplyTestSupport.h"
#include <typeinfo>

using namespace Tovrin1::Model;
using System::DateTime;

namespace {

// The tests lean on what this record leaves out as much as on what it holds: no "quality", no
// anti-enemy dates, no icon background on the second material and a speed rate for element 2
// alone. It lists five compositions against a frame count of 3, so the cut to size can be seen.
// Adding a key here can turn a check of a default into a check of a read value.
const char* kBikeJson = R"({"id":31,"bike_id":1002,"sort":5,"name":7001,"rarity":6,"level":12,"limit_level":40,
    "hit_point":900,"handling":55,"acceleration":66,"defence":100,"skill_name":801,"skill_description":802,
    "skill_type":3,"skill_value":15,"is_new":true,"protected":false,"enable_strengthen":true,
    "asset_bundle_name":"bk_1002","over_limit_level":2,"strengthen_limit":60,"over_limit_cost":5000,
    "composition_count":1,"veyl_composition_limit_frame_count":3,
    "veyl_composition_param":[
        {"id":9,"composition_name":"vc_a","element":1,"effect_value":4,"composition_rank":2},
        {"id":3,"composition_name":"vc_b","element":4,"effect_value":8,"composition_rank":6},
        {"id":4,"composition_name":"vc_c","element":2,"effect_value":1,"composition_rank":1},
        {"id":5,"composition_name":"vc_d","element":2,"effect_value":1,"composition_rank":1},
        {"id":6,"composition_name":"vc_e","element":2,"effect_value":1,"composition_rank":1}],
    "defence_element_3":40,"speed_limit_rate_2":85,
    "decomposition_material_info":[
        {"item_id":345,"name":9001,"count":2,"rarity":3,"icon_background":7,"asset_bundle_name":"m_a"},
        {"item_id":346,"name":9002,"count":1,"rarity":2,"asset_bundle_name":"m_b"}],
    "anti_enemy_info":[{"anti_enemy_asset_bundle_name":"en_x","anti_enemy_id_value":150},
                       {"anti_enemy_asset_bundle_name":"en_y","anti_enemy_id_value":120}],
    "veyl_element_compatibility_10":77})";

// The cap is named "max_level" here, not "limit_level" as in the owned bike. The first material
// has no icon background, there is no "skill_value", and a frame count of 2 comes without a
// composition list, so the defaults for each can be checked.
const char* kUnlockBikeJson = R"({"id":8,"bike_id":1003,"sort":2,"name":7002,"rarity":5,"level":1,"max_level":30,
    "quality":4,"hit_point":800,"handling":50,"acceleration":60,"defence":100,"skill_name":811,
    "skill_description":812,"skill_type":2,"create_cost":20000,"is_create":true,"asset_bundle_name":"bk_1003",
    "veyl_composition_limit_frame_count":2,"defence_element_3":40,
    "anti_enemy_info":[{"anti_enemy_asset_bundle_name":"en_z","anti_enemy_id_value":130}],
    "materials":[{"item_id":501,"asset_bundle_name":"mat_1","rarity":2,"count":3},
                 {"item_id":502,"asset_bundle_name":"mat_2","rarity":4,"icon_background":9,"count":1}]})";

// Several values are chosen to make a rule visible: five skills where three are kept, a numeric
// asset name for orbium 2, a negative skill id, and attack elements 1 to 10 that add up to 55. Of
// the peakburst keys it has the pair without "normal" plus a boss name of 999, which must not show
// up in the built row.
const char* kWeaponJson = R"({"id":71,"weapon_id":2001,"sort":3,"name":6001,"description":6002,"rarity":7,
    "level":20,"limit_level":50,"over_limit_level":1,"over_limit_cost":3000,"strengthen_limit":70,
    "composition_count":0,"attack_power":100,"attacking_count":3,"attacking_speed":12,
    "equipped_orbium_id_1":55,"equipped_orbium_id_2":0,"equipped_orbium_id_3":0,"equipped_orbium_id_4":0,
    "orbium_performance_1":10,"orbium_performance_2":20,"orbium_performance_3":30,"orbium_performance_4":40,
    "orbium_asset_bundle_name_1":"ob_1","orbium_asset_bundle_name_2":2,"orbium_asset_bundle_name_3":"",
    "orbium_asset_bundle_name_4":"","orbium_release_1":true,"orbium_release_2":false,"orbium_release_3":true,
    "orbium_release_4":false,"relesable_orbium_num":2,"is_join_1":true,"is_join_3":false,"is_new":false,
    "protected":true,"enable_strengthen":true,"asset_bundle_name":"wp_2001",
    "peakburst_name":1203,"peakburst_level_1":2,"peakburst_boss_name":999,
    "attack_element_1":1,"attack_element_2":2,"attack_element_3":3,"attack_element_4":4,"attack_element_5":5,
    "attack_element_6":6,"attack_element_7":7,"attack_element_8":8,"attack_element_9":9,"attack_element_10":10,
    "orbium_release_level_1":10,"orbium_release_over_limit_4":3,
    "veyl_composition_limit_frame_count":3,
    "veyl_composition_param":[{"id":2,"composition_name":"wc","element":4,"effect_value":6,"composition_rank":5}],
    "decomposition_material_info":[
        {"item_id":700,"name":1,"count":2,"rarity":3,"asset_bundle_name":"d_1"},
        {"item_id":701,"name":2,"count":3,"rarity":4,"icon_background":12,"asset_bundle_name":"d_2"}],
    "weapon_skill_info":[
        {"id":-7,"description":1,"type":2,"base_skill_value":3,"add_skill_value":4,"skill_value":5,
         "skill_release_level":6,"is_release":true},
        {"id":8,"description":11,"type":12,"base_skill_value":13,"add_skill_value":14,"skill_value":15,
         "skill_release_level":16,"is_release":false},
        {"id":9,"description":21,"type":22,"base_skill_value":23,"add_skill_value":24,"skill_value":25,
         "skill_release_level":26,"is_release":false},
        {"id":10,"description":31,"type":32,"base_skill_value":33,"add_skill_value":34,"skill_value":35,
         "skill_release_level":36,"is_release":false},
        {"id":11,"description":41,"type":42,"base_skill_value":43,"add_skill_value":44,"skill_value":45,
         "skill_release_level":46,"is_release":false}]})";

// The "level" of 9 is there to be ignored. The boss peakburst name stands without any other
// peakburst key, the materials list is empty and two skills are given for three slots. Attack base
// 100 and the single element value 55 give the total of 155 checked below.
const char* kUnlockWeaponJson = R"({"id":91,"name":6101,"weapon_id":2101,"sort":4,"level":9,"limit_level":40,
    "attack_base":100,"attacking_count":2,"attacking_speed":11,"rarity":5,"is_join_1":false,"is_join_3":true,
    "create_cost":15000,"orbium_release_1":true,"orbium_release_2":false,"orbium_release_3":true,
    "orbium_release_4":false,"relesable_orbium_num":2,"unlock_orbium_slot_num":3,"orbium_performance_1":1,
    "orbium_performance_2":2,"orbium_performance_3":3,"orbium_performance_4":4,"asset_bundle_name":"uw_2101",
    "is_create":true,"peakburst_boss_name":77,"attack_element_10":55,"orbium_release_level_1":5,
    "materials":[],
    "weapon_skill_info":[{"description":1,"base_skill_value":2,"add_skill_value":3,"skill_value":4,
                          "skill_release_level":5},
                         {"description":6,"base_skill_value":7,"add_skill_value":8,"skill_value":9,
                          "skill_release_level":10}]})";

// One SELECT-like row map from a row's serialized columns.
RowMap AsRow(const std::vector<TavroLibs::Column>& columns) {
    // The map form lets a test erase or overwrite a single column before handing the row to
    // deserialize. It is keyed by name, so the column order is lost, and if a name came twice the
    // later value would win.
    RowMap row;
    for (const auto& c : columns)
        row[c.Name] = c.Data;
    return row;
}

// The result refers into the caller's vector, so that vector has to outlive it; pass a named
// vector, not the temporary returned by serialize().
const DbValue& ColumnOf(const std::vector<TavroLibs::Column>& columns, const std::string& name) {
    for (const auto& c : columns)
        if (c.Name == name)
            return c.Data;
    // ADD_FAILURE records the miss but does not stop the test, so something must still be
    // returned. The static value keeps the reference valid after the call.
    static const DbValue none;
    ADD_FAILURE() << "no column " << name;
    return none;
}

// The value is built from a std::string so that it holds the text kind. A variant compares the
// held kind before the content, so Text("1") does not equal DbValue(int64_t(1)); the flag checks
// below depend on that difference.
DbValue Text(const char* t) {
    return DbValue(std::string(t));
}

} // namespace

using EquipmentRowsDbTest = DatabaseFixture;

// One pass through the whole route: create the tables, commit a reply, read the rows back, then
// remove two of them by a second reply. The later steps use the rows stored by the earlier ones,
// so the order matters.
TEST_F(EquipmentRowsDbTest, ReplyTablesCommitAndReadBack) {
    Bike bike;
    UnlockBike unlockBike;
    Weapon weapon;
    UnlockWeapon unlockWeapon;
    WeaponOrbium weaponOrbium;
    // The tables have to exist before the commit. A weapon orbium table is created as well,
    // although the reply below carries no rows for it.
    db->createDefaultTables({&bike, &unlockBike, &weapon, &unlockWeapon, &weaponOrbium});

    // Each fixture becomes a one-element list under its reply key. The reply key is not always the
    // table name: "user_bike" ends up in "bike" and "user_weapon" in "weapon", while the two
    // "unlock_" keys match their tables.
    std::string json = std::string("{\"user_bike\":[") + kBikeJson + "],\"unlock_bike\":[" + kUnlockBikeJson +
                       "],\"user_weapon\":[" + kWeaponJson + "],\"unlock_weapon\":[" + kUnlockWeaponJson + "]}";
    // Two flags keep the outcomes apart: if the callback does not arrive, the pump fails, and if
    // it arrives with false, the check on allOk fails.
    bool done = false, allOk = false;
    // The outcome comes through the callback, which holds references to the two locals above. The
    // test therefore waits for it right here, before they go out of scope.
    Tovrin1::Network::CommitBarrier::updateTables(ReplyFromJson(json), [&](bool ok) {
        done = true;
        allOk = ok;
    });
    ASSERT_TRUE(PumpUntil([&] {
        // The commit is driven from this thread, so each turn of the pump has to call UpdateAll
        // before looking at the flag.
        Tovrin1::Network::CommitBarrier::UpdateAll();
        return done;
    }));
    ASSERT_TRUE(allOk);

    // Every stored row reads back equal to the row its factory built.
    auto expectSameColumns = [](const auto& built, const auto& read) {
        // Generic parameters let the same check serve four row types. Names and values are
        // compared by position, so a change in the write order shows up too. The ASSERT leaves
        // just this lambda on failure, and the test goes on with the next row.
        auto a = built.serialize(), b = read.serialize();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 1; i < a.size(); ++i) { // update_date aside
            EXPECT_EQ(a[i].Name, b[i].Name);
            EXPECT_EQ(a[i].Data, b[i].Data) << a[i].Name;
        }
    };
    auto b = db->get<Bike>("31");
    ASSERT_TRUE(b);
    // The expected row is built afresh from the same fixture by the factory, so this compares the
    // stored form with the built form and not with hand-written values.
    expectSameColumns(Bike::createBike(ReplyFromJson(kBikeJson)), *b);
    // The reply lists two materials; the four empty slots that fill up the six survive the store
    // as well.
    EXPECT_EQ(b->DecompositionMaterials.size(), 6u);
    EXPECT_EQ(b->VeylCompositionParams.size(), 3u);
    ASSERT_EQ(b->AntiEnemies.size(), 2u);
    EXPECT_EQ(*b->AntiEnemies[1].AntiEnemyAssetName, "en_y");
    // The reply gives the rate as a percentage, 85, and the row holds it as a fraction, 0.85.
    // Index 1 belongs to the key ending in 2.
    EXPECT_FLOAT_EQ(b->SpeedLimitRate[1], 0.85f);

    auto ub = db->get<UnlockBike>("8");
    ASSERT_TRUE(ub);
    expectSameColumns(UnlockBike(ReplyFromJson(kUnlockBikeJson)), *ub);
    EXPECT_EQ(ub->Materials[1].IconBackground, GameEnum::IconBackground(9));

    auto w = db->get<Weapon>("71");
    ASSERT_TRUE(w);
    expectSameColumns(Weapon::createWeapon(ReplyFromJson(kWeaponJson)), *w);
    // The numeric id -7 of the reply is held as text, sign included.
    EXPECT_EQ(*w->WeaponSkills[0].Id, "-7");
    // The fixture sets this skill's flag to true, yet the row read back has false. The column
    // comparison above cannot notice this, since it compares just what serialize writes.
    EXPECT_FALSE(w->WeaponSkills[0].IsRelease); // no column
    EXPECT_EQ(w->VeylCompositionParams[0].CompositionRank, GameEnum::VeylCompositionRank::RankB);

    auto uw = db->get<UnlockWeapon>("91");
    ASSERT_TRUE(uw);
    expectSameColumns(UnlockWeapon(ReplyFromJson(kUnlockWeaponJson)), *uw);

    // The skill name columns exist and stay NULL; flags of the creatable weapon are "1"/"0" text.
    RowMap weaponRow = db->select("weapon", {}, {}).front();
    EXPECT_TRUE(IsNull(weaponRow.at("weapon_skill_name_1")));
    // The owned weapon stores this flag as an integer, while the creatable weapon below stores its
    // flags as text. A query or a reader written for one table does not fit the other.
    EXPECT_EQ(weaponRow.at("orbium_release_1"), DbValue(int64_t(1)));
    RowMap unlockRow = db->select("unlock_weapon", {}, {}).front();
    EXPECT_TRUE(IsNull(unlockRow.at("weapon_skill_name_3")));
    EXPECT_EQ(unlockRow.at("is_join_3"), Text("1"));
    EXPECT_TRUE(IsNull(unlockRow.at("peakburst_name")));

    // A removal row deletes by "id".
    done = false;
    // The flag was reset first, because a leftover true would end the wait before the removal had
    // run. The callback stores its result straight into it, so a refused removal shows as a wait
    // that runs out.
    Tovrin1::Network::CommitBarrier::updateTables(
        ReplyFromJson(R"({"user_weapon":[{"id":71,"deleted":true}],"user_bike":[{"id":31,"deleted":true}]})"),
        [&](bool ok) { done = ok; });
    ASSERT_TRUE(PumpUntil([&] {
        Tovrin1::Network::CommitBarrier::UpdateAll();
        return done;
    }));
    // Reading a removed key gives an empty result, not an exception, so the two checks can test it
    // as a condition.
    EXPECT_FALSE(db->get<Weapon>("71"));
    EXPECT_FALSE(db->get<Bike>("31"));

    // The recreate statements are looked up by reply key, not by table name.
    for (const char* key : {"user_bike", "unlock_bike", "user_weapon", "unlock_weapon"}) {
        auto texts = Database::recreate(key);
        ASSERT_EQ(texts.size(), 2u) << key;
    }
    // The drop has to come first in the pair, and it names the table "bike" although the lookup
    // key was "user_bike".
    EXPECT_EQ(Database::recreate("user_bike")[0], TavroLibs::SqlBuilder::drop("bike"));
}

// Works on the built row alone, without a database. Most cases take the full fixture and change
// one key, so that a different result can be put down to that key.
TEST(BikeRowTest, ReplyListsAreFittedToTheirSlots) {
    ReplyMap base = ReplyFromJson(kBikeJson);
    Bike b = Bike::createBike(base);
    // Two materials then four empty ones; three compositions of the five (frame count 3).
    ASSERT_EQ(b.DecompositionMaterials.size(), 6u);
    // Item ids are numbers in the reply and text in the row.
    EXPECT_EQ(*b.DecompositionMaterials[0].ItemId, "345");
    EXPECT_EQ(b.DecompositionMaterials[0].IconBackground, GameEnum::IconBackground(7));
    // The second material has no icon background in the reply, and a missing one falls back to
    // this value.
    EXPECT_EQ(b.DecompositionMaterials[1].IconBackground, GameEnum::IconBackground::KorAndGem);
    // A filler slot holds an empty id, not an absent one, so it can be dereferenced and written
    // like a real slot.
    EXPECT_EQ(*b.DecompositionMaterials[5].ItemId, "");
    ASSERT_EQ(b.VeylCompositionParams.size(), 3u);
    // The first three entries are kept in reply order: ids 9, 3 and 4, so index 2 is id 4. Sorting
    // is a separate step that the factory leaves to its caller.
    EXPECT_EQ(b.VeylCompositionParams[2].Id, 4);
    EXPECT_FLOAT_EQ(b.SpeedLimitRate[0], 1.0f); // missing key: 1.0, not 0
    EXPECT_FLOAT_EQ(b.SpeedLimitRate[1], 0.85f);
    // Base defence 100 plus the one element defence present, 40; the missing element keys add
    // nothing.
    EXPECT_EQ(b.getTotalDefence(), 140);
    // Limit level 40 raised by the over-limit level 2.
    EXPECT_EQ(b.CurrentLimitLevel(), 42);

    struct Case {
        const char* what;
        ReplyMap reply;
        size_t compositions;
    };
    // Eight valid materials, two more than the row has slots for, to show that the surplus is
    // dropped without an error.
    ReplyList eight;
    for (int i = 0; i < 8; ++i)
        eight.emplace_back(ReplyFromJson(R"({"item_id":1,"name":2,"count":3,"rarity":1,"asset_bundle_name":"x"})"));
    // The frame count alone sets the length of the composition list. With 3 frames and no list the
    // row gets three default entries, and with a zero, missing or negative count it gets none,
    // even though the reply lists five.
    const Case cases[] = {
        {"no compositions listed", Without(base, "veyl_composition_param"), 3},
        {"frame count 0", With(base, "veyl_composition_limit_frame_count", 0), 0},
        {"no frame count", Without(base, "veyl_composition_limit_frame_count"), 0},
        {"negative frame count", With(base, "veyl_composition_limit_frame_count", -2), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Bike::createBike(c.reply).VeylCompositionParams.size(), c.compositions);
    }
    EXPECT_EQ(Bike::createBike(With(base, "decomposition_material_info", eight)).DecompositionMaterials.size(), 6u);

    // Missing keys: an asserted one before anything is built, the material list by its lookup.
    EXPECT_THROW(Bike::createBike(Without(base, "limit_level")), System::Exception);
    // This key is looked up without an earlier assertion, so its absence shows as a failed lookup.
    EXPECT_THROW(Bike::createBike(Without(base, "decomposition_material_info")), System::KeyNotFoundException);
    // The kind of failure depends on what was expected: a number where a list belongs acts like a
    // null reference, while text where a number belongs, as in the next check, is an invalid cast.
    // The tests on reading order further down use this difference.
    EXPECT_THROW(Bike::createBike(With(base, "decomposition_material_info", 3)), System::NullReferenceException);
    EXPECT_THROW(Bike::createBike(With(base, "name", "7001")), System::InvalidCastException);
}

// Covers the row with and without the period keys, then both edges of the period.
TEST(BikeRowTest, AntiEnemyPeriodAndDefaults) {
    Bike b = Bike::createBike(ReplyFromJson(kBikeJson));
    // The fixture has neither key. The default is the text "0", not an empty or absent string.
    EXPECT_EQ(*b.AntiEnemyDescription, "0");
    EXPECT_EQ(*b.AntiEnemyTarget, "0");
    EXPECT_EQ(b.AntiEnemyStartDate, DateTime(2000, 1, 1));
    // One second after the default start is already outside the period, so a bike without dates
    // has no active bonus.
    EXPECT_FALSE(b.isAntiEnemyEnable(DateTime(2000, 1, 1, 0, 0, 1)));

    ReplyMap withPeriod = With(With(ReplyFromJson(kBikeJson), "anti_enemy_id_start_date", "2030/05/01 10:00:00"),
                               "anti_enemy_id_end_date", "2030/05/02 10:00:00");
    b = Bike::createBike(withPeriod);
    // Both ends belong to the period: the exact start and the exact end count as enabled, and one
    // second beyond either does not.
    EXPECT_TRUE(b.isAntiEnemyEnable(DateTime(2030, 5, 1, 10, 0, 0)));
    EXPECT_TRUE(b.isAntiEnemyEnable(DateTime(2030, 5, 2, 10, 0, 0)));
    EXPECT_FALSE(b.isAntiEnemyEnable(DateTime(2030, 5, 2, 10, 0, 1)));
    EXPECT_FALSE(b.isAntiEnemyEnable(DateTime(2030, 5, 1, 9, 59, 59)));
    EXPECT_EQ(Bike::AntiEnemy().AntiEnemyValue, 1);
}

// Guards the column lists of the bike table and what a read makes of missing, malformed or
// unstorable values.
TEST(BikeRowTest, ColumnsAndOptionalColumnsOnReadBack) {
    Bike b = Bike::createBike(ReplyFromJson(kBikeJson));
    auto columns = b.serialize();
    // The two counts must agree, since each written column needs its declared one. A new column
    // has to be added to both lists, and to these numbers.
    ASSERT_EQ(columns.size(), 95u);
    ASSERT_EQ(b.Schemas().size(), 95u);
    // The INSERT names limit_level right after level; the CREATE keeps it further down.
    const char* firstWritten[] = {"update_date", "id",    "bike_id",     "sort",     "name",
                                  "rarity",      "level", "limit_level", "hit_point"};
    for (size_t i = 0; i < std::size(firstWritten); ++i)
        EXPECT_EQ(columns[i].Name, firstWritten[i]);
    // Index 7 is "limit_level" when writing but "hit_point" in the schema, where "limit_level"
    // sits at 19. The two lists must therefore be matched by name and not by position.
    EXPECT_EQ(b.Schemas()[7].Name, "hit_point");
    EXPECT_EQ(b.Schemas()[19].Name, "limit_level");
    EXPECT_EQ(ColumnOf(columns, "is_new"), DbValue(int64_t(1)));
    // An unused slot is written as empty text and not as NULL.
    EXPECT_EQ(ColumnOf(columns, "decompose_material_item_id_6"), Text(""));

    // Rows stored before skill_value or a material's icon background existed read them back as 0.
    RowMap row = AsRow(columns);
    // Removing the entry stands for a table without that column. The fixture values were 15 for
    // the skill and 7 for the icon background, so the zeros read below cannot come from the reply.
    row.erase("skill_value");
    row.erase("decompose_material_icon_background_1");
    Bike back;
    back.deserialize(row);
    EXPECT_EQ(back.SkillValue, 0);
    EXPECT_EQ(back.DecompositionMaterials[0].IconBackground, GameEnum::IconBackground::KorAndGem);
    EXPECT_EQ(back.Quality, 0);
    // A missing column may fall back to a default, but one that is present with text that is no
    // number is refused with a format failure.
    row["level"] = Text("x");
    EXPECT_THROW(Bike().deserialize(row), System::FormatException);

    // A display bike from the catalogue has no materials, so it is never stored.
    Bike shown = Bike::createBike(UnlockBike(ReplyFromJson(kUnlockBikeJson)));
    // The catalogue's "max_level" of 30 takes the place of the limit level.
    EXPECT_EQ(shown.LimitLevel, 30);
    EXPECT_EQ(shown.Quality, 4);
    // The catalogue record has no composition list, so both entries are defaults made to match its
    // frame count of 2.
    EXPECT_EQ(shown.VeylCompositionParams.size(), 2u);
    ASSERT_EQ(shown.AntiEnemies.size(), 1u);
    EXPECT_EQ(shown.AntiEnemies[0].AntiEnemyValue, 130);
    // Writing addresses each material slot by index, and the empty list of a display bike has none
    // of them.
    EXPECT_THROW(shown.serialize(), System::IndexOutOfRangeException);

    // Nor is a bike without an asset name: its asset column takes the name's text form.
    Bike nameless = b;
    nameless.set_AssetName(std::nullopt);
    EXPECT_THROW(nameless.serialize(), System::NullReferenceException);
}

// Covers the small records nested in a row: the sort order of compositions, and the map form in
// which they are written and read.
TEST(EquipmentRecordTest, CompositionSortAndObjectForms) {
    // The helper returns the bike's composition type, and its result also initialises the weapon's
    // one further down, so the two names have to stay compatible.
    auto param = [](int64_t id, int element, int rank) {
        Bike::BikeVeylCompositionParam p;
        p.Id = id;
        p.Element = GameEnum::Element(element);
        p.CompositionRank = GameEnum::VeylCompositionRank(rank);
        return p;
    };
    Bike b;
    // The input is out of order on purpose. Ids 7 and 5 share element and rank, so their order in
    // the result can come just from the id, and element 0 has the smallest number yet must end up
    // last.
    b.VeylCompositionParams = {param(1, 0, 0), param(2, 3, 1), param(3, 1, 1),
                               param(7, 1, 4), param(5, 1, 4), param(6, 1, 6)};
    b.sortVeylCompositionParams();
    std::vector<int64_t> ids;
    for (const auto& p : b.VeylCompositionParams)
        ids.push_back(p.Id);
    // Fire first (rank A, then rank C by id 5 before 7, then rank F), Freeze, None last.
    EXPECT_EQ(ids, (std::vector<int64_t>{6, 5, 7, 3, 2, 1}));

    Weapon::WeaponVeylCompositionParam p = param(12, 4, 5);
    p.CompositionName = "name";
    ReplyMap table = p.createTable();
    // The map form holds numbers as text, so an enum goes out as its decimal digits and is parsed
    // again on the way back.
    EXPECT_EQ(*table["element"].AsText(), "4");
    EXPECT_EQ(*table["composition_rank"].AsText(), "5");
    Weapon::WeaponVeylCompositionParam back;
    back.deserialize(table);
    EXPECT_EQ(back.Id, 12);
    EXPECT_EQ(back.Element, GameEnum::Element::Water);
    EXPECT_EQ(back.CompositionRank, GameEnum::VeylCompositionRank::RankB);
    EXPECT_EQ(*back.CompositionName, "name");

    // An absent name is written as an empty one, so the stored list stays readable.
    Weapon::AntiEnemy nameless;
    // Clears the name explicitly, so that the write has to deal with an absent one.
    nameless.AntiEnemyAssetName.reset();
    Weapon::AntiEnemy again;
    again.deserialize(nameless.createTable());
    EXPECT_EQ(*again.AntiEnemyAssetName, "");
    EXPECT_EQ(again.AntiEnemyValue, 1);
    // Numbers in this form are parsed from text, so a bad one is a format failure, unlike the
    // invalid cast the bike factory gives for text in a number field.
    EXPECT_THROW(again.deserialize(ReplyFromJson(R"({"anti_enemy_asset_bundle_name":"a","anti_enemy_id_value":"x"})")),
                 System::FormatException);

    // The record has each key of a fixture skill except "is_release", which is therefore what it
    // is refused for.
    EXPECT_THROW(Weapon::WeaponSkill(ReplyFromJson(R"({"id":1,"description":1,"type":1,"base_skill_value":1,
        "add_skill_value":1,"skill_value":1,"skill_release_level":1})")),
                 System::Exception);
}

// The creatable bike follows the same slot idea as the owned one but writes its flags and counts
// as text.
TEST(UnlockBikeRowTest, MaterialSlotsAndDefaults) {
    ReplyMap base = ReplyFromJson(kUnlockBikeJson);
    UnlockBike u(base);
    EXPECT_EQ(*u.Materials[1].MaterialId, "502");
    // Two materials are listed, so the third slot is a filler with an empty id.
    EXPECT_EQ(*u.Materials[2].MaterialId, "");
    EXPECT_EQ(u.SkillValue, 0);
    EXPECT_EQ(*u.AntiEnemyDescription, "0");
    EXPECT_EQ(u.AntiEnemyEndDate, DateTime(2000, 1, 1));
    // Base 100 plus 40 for the third element, the same sum as for the owned bike.
    EXPECT_EQ(u.getTotalDefence(), 140);
    auto columns = u.serialize();
    ASSERT_EQ(columns.size(), 77u);
    EXPECT_EQ(ColumnOf(columns, "item_id_3"), Text(""));
    EXPECT_EQ(ColumnOf(columns, "create_material_count_3"), Text("0"));
    // The flag is text here, where "is_new" of the owned bike is the integer 1.
    EXPECT_EQ(ColumnOf(columns, "is_create"), Text("1"));

    RowMap row = AsRow(columns);
    // Slot 2 held 9 in the fixture, so the default read below shows that the missing column is
    // tolerated and nothing is left over from the reply.
    row.erase("icon_background_2");
    // The text "2" must read as false: the flag is matched against its written form and not
    // treated as true for being non-zero.
    row["is_create"] = Text("2");
    UnlockBike back;
    back.deserialize(row);
    EXPECT_EQ(back.Materials[1].IconBackground, GameEnum::IconBackground::KorAndGem);
    EXPECT_FALSE(back.IsCreate);

    EXPECT_THROW(UnlockBike(Without(base, "name")), System::KeyNotFoundException); // read, not asserted
    // This key is asserted, and so fails differently from "name" above, which is just looked up.
    EXPECT_THROW(UnlockBike(Without(base, "quality")), System::Exception);
    EXPECT_THROW(UnlockBike(Without(base, "materials")), System::KeyNotFoundException);
}

// Covers how the factory chooses between two sets of peakburst keys, how it sizes the lists, and
// how orbium slots are counted.
TEST(WeaponRowTest, FactoryRulesAndSlots) {
    ReplyMap base = ReplyFromJson(kWeaponJson);
    Weapon w = Weapon::createWeapon(base);
    // The older peakburst pair stands for both.
    EXPECT_EQ(*w.PeakburstName, "1203");
    EXPECT_EQ(*w.PeakburstBossName, "1203");
    EXPECT_EQ(w.PeakburstBossLevel1, 2);
    // The reply gives this asset name as the number 2; it is accepted and held as text.
    EXPECT_EQ(*w.OrbiumAssetBundleName2, "2");
    EXPECT_EQ(w.DecomposeMaterials.size(), 6u);
    EXPECT_EQ(w.WeaponSkills.size(), 3u);
    // One composition is listed, and two default entries fill it up to the frame count of 3.
    EXPECT_EQ(w.VeylCompositionParams.size(), 3u);
    // A missing release level is 0 for an owned weapon, while the creatable weapon below uses 1.
    EXPECT_EQ(w.OrbiumReleaseLevel[1], 0);
    EXPECT_EQ(w.OrbiumReleaseOverLimit[3], 3);
    // Attack power 100 plus the elements 1 to 10, which sum to 55.
    EXPECT_EQ(w.getTotalAttackPower(), 155);
    // The result is the highest released slot number, not how many are released: slots 1 and 3 are
    // open, which gives 3 and not 2.
    EXPECT_EQ(w.getNowOrbiumSlot(), 3);
    EXPECT_EQ(w.UnlockOrbiumSlotNum(), 3);
    EXPECT_TRUE(w.isEquipOrbium(std::string("55")));
    EXPECT_EQ(w.AntiEnemyEndDate, DateTime(2000, 1, 1));
    EXPECT_EQ(w.serialize().size(), 139u); // 141 columns and update_date, less the three skill names
    EXPECT_EQ(w.Schemas().size(), 142u);

    // Adds the separate normal and boss keys next to the older pair; the distinct values 1300 and
    // 1400 show that the older 1203 is no longer used.
    ReplyMap normal = With(With(With(With(base, "peakburst_normal_name", 1300), "peakburst_normal_level_1", 3),
                                "peakburst_boss_name", 1400),
                           "peakburst_boss_level_1", 4);
    Weapon n = Weapon::createWeapon(normal);
    EXPECT_EQ(*n.PeakburstName, "1300");
    EXPECT_EQ(*n.PeakburstBossName, "1400");
    // With the newer keys in use there is no way back to the older pair, so each of them has to be
    // there.
    EXPECT_THROW(Weapon::createWeapon(Without(normal, "peakburst_boss_level_1")), System::KeyNotFoundException);
    EXPECT_THROW(Weapon::createWeapon(Without(base, "relesable_orbium_num")), System::KeyNotFoundException);
    EXPECT_THROW(Weapon::createWeapon(Without(base, "weapon_skill_info")), System::Exception);

    struct Slots {
        bool r1, r2, r3, r4;
        int64_t max;
        int32_t now;
        bool closed[4];
    };
    // Whether a slot is closed depends on the maximum alone: slot n is closed when n is above it.
    // In the first row slot 2 is unreleased but not closed, as 2 is within the maximum of 2, and
    // in the third a maximum of -1 closes slot 4 although it is released.
    const Slots cases[] = {
        {true, false, true, false, 2, 3, {false, false, true, true}},
        {false, false, false, false, 0, 0, {true, true, true, true}},
        {false, false, false, true, -1, 4, {true, true, true, true}},
        {true, true, false, false, 4, 2, {false, false, false, false}},
    };
    for (const Slots& c : cases) {
        Weapon s;
        s.OrbiumRelease1 = c.r1;
        s.OrbiumRelease2 = c.r2;
        s.OrbiumRelease3 = c.r3;
        s.OrbiumRelease4 = c.r4;
        s.MaxOrbiumSlotNum = c.max;
        EXPECT_EQ(s.getNowOrbiumSlot(), c.now);
        bool closed[] = {s.isClosedOrbium1(), s.isClosedOrbium2(), s.isClosedOrbium3(), s.isClosedOrbium4()};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(closed[i], c.closed[i]) << "slot " << i + 1 << " of max " << c.max;
    }

    // A stored flag other than the integer 1 reads false.
    RowMap row = AsRow(w.serialize());
    // The fixture had this flag true and it was written as 1, so the false read below comes from
    // the changed value.
    row["is_join_1"] = DbValue(int64_t(2));
    Weapon back;
    back.deserialize(row);
    EXPECT_FALSE(back.IsJoin1);
    EXPECT_EQ(back.WeaponSkills.size(), 3u);
}

// Covers the creatable weapon from reply to columns, then the display weapon made from it.
TEST(UnlockWeaponRowTest, RecordRulesAndPreview) {
    ReplyMap base = ReplyFromJson(kUnlockWeaponJson);
    UnlockWeapon u(base);
    EXPECT_EQ(u.Level, 1); // "level" is not read
    // The attack power is taken from the key "attack_base".
    EXPECT_EQ(u.AttackPower, 100);
    // A boss name without the rest of the peakburst keys yields neither name; the 77 of the
    // fixture is dropped.
    EXPECT_FALSE(u.PeakburstName);
    EXPECT_FALSE(u.PeakburstBossName);
    EXPECT_EQ(u.OrbiumReleaseLevel[0], 5);
    EXPECT_EQ(u.OrbiumReleaseLevel[1], 1); // absent: 1
    EXPECT_EQ(u.OrbiumReleaseOverLimit[1], 0);
    // Two skills are listed, so the third slot is a default one whose value is 0.
    EXPECT_EQ(u.Skills[2].SkillValue(), 0);
    EXPECT_EQ(u.getTotalAttackPower(), 155);
    EXPECT_EQ(u.getNowOrbiumSlot(), 3);

    auto columns = u.serialize();
    const char* firstWritten[] = {"update_date", "id", "weapon_id", "sort", "name", "level"};
    for (size_t i = 0; i < std::size(firstWritten); ++i)
        EXPECT_EQ(columns[i].Name, firstWritten[i]);
    // Name comes third in the schema but fifth in the written columns, so here too the two lists
    // differ in order.
    EXPECT_EQ(u.Schemas()[2].Name, "name");
    // The materials list of the fixture is empty, so each of the six slots shows what a filler is
    // written as.
    for (int slot = 1; slot <= 6; ++slot) {
        std::string n = std::to_string(slot);
        EXPECT_EQ(ColumnOf(columns, "item_id_" + n), Text(""));
        EXPECT_EQ(ColumnOf(columns, "rarity_" + n), Text("1")); // empty slots are rarity N
        EXPECT_EQ(ColumnOf(columns, "icon_background_" + n), Text("0"));
    }
    EXPECT_EQ(ColumnOf(columns, "weapon_skill_value_3"), Text("0"));
    // The anti-enemy list is stored as JSON text in one column. The fixture has no such key, and
    // the column still holds a readable empty list, so a reader has no special case for it.
    ReplyValue antiEnemies;
    std::string error;
    ASSERT_TRUE(ParseReplyJson(std::get<std::string>(ColumnOf(columns, "anti_enemy_info")), antiEnemies, error));
    ASSERT_TRUE(antiEnemies.AsList());
    EXPECT_TRUE(antiEnemies.AsList()->empty());
    EXPECT_EQ(ColumnOf(columns, "attack_element_10"), Text("55"));

    // The display weapon takes its values from the record, but has no decomposition materials, as
    // with the display bike.
    Weapon preview = Weapon::createWeapon(u);
    // The slots of a display weapon carry the id "0", so asking for "0" finds a match.
    EXPECT_TRUE(preview.isEquipOrbium(std::string("0")));
    EXPECT_EQ(preview.OrbiumPerformance3, 3);
    EXPECT_EQ(preview.WeaponSkills.size(), 3u);
    EXPECT_EQ(preview.WeaponSkills[1].SkillValue, 9);
    EXPECT_EQ(*preview.AssetBundleName, "uw_2101");
    EXPECT_TRUE(preview.DecomposeMaterials.empty());

    EXPECT_THROW(UnlockWeapon(Without(base, "is_create")), System::Exception);
    // The flag must be a real boolean in the reply; the number 1 is not converted.
    EXPECT_THROW(UnlockWeapon(With(base, "is_join_1", 1)), System::InvalidCastException);
}

// Three small records with different storage rules: the first has a full set of columns, the
// second has none, and the third is checked just for how it reads its reply.
TEST(SmallRecordTest, WeaponOrbiumDuelBossOrbiumAndDropItem) {
    WeaponOrbium o =
        WeaponOrbium::createWeaponOrbium(ReplyFromJson(R"({"id":5,"weapon_id":12,"orbium_id":40,"slot_number":2})"));
    auto columns = o.serialize();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[4].Name, "slot_number");
    // The numeric ids and the slot number of the reply are all written as text.
    EXPECT_EQ(columns[4].Data, Text("2"));
    EXPECT_EQ(columns[3].Data, Text("40"));
    EXPECT_THROW(WeaponOrbium::createWeaponOrbium(ReplyFromJson(R"({"id":5,"weapon_id":12,"orbium_id":40})")),
                 System::Exception);

    DuelBossOrbium d = DuelBossOrbium::createBossOrbium(
        ReplyFromJson(R"({"slot_no":1,"orbium_id":9,"name":77,"rarity":4,"attack_power":300,"skill_rate":25})"));
    EXPECT_EQ(*d.OrbiumName, "77");
    EXPECT_EQ(d.Attack, 300);
    // This record has no table: it gives no columns when written and fails when asked for a
    // schema, so it must not be passed to code that creates tables.
    EXPECT_TRUE(d.serialize().empty());
    EXPECT_THROW(d.Schemas(), System::NullReferenceException);

    // 4294967299 is 2 to the power of 32 plus 3, so dropping the high bits leaves 3, which is
    // rarity R.
    DropItem item(ReplyFromJson(R"({"name":4401,"rarity":4294967299,"asset_bundle_name":"drop"})"));
    EXPECT_EQ(item.Name, 4401);
    EXPECT_EQ(item.Rarity, GameEnum::Rarity::R); // low 32 bits
    // The asset name is missing here, and it is required.
    EXPECT_THROW(DropItem(ReplyFromJson(R"({"name":1,"rarity":1})")), System::Exception);
}

// The anti-enemy period of a bike and a weapon reply is read as text, then parsed: a number is a value of the wrong
// kind and a null the parser's argument failure (both ends, both rows).
TEST(EquipmentRowsTest, AntiEnemyDatesAreTextOnly) {
    for (const char* key : {"anti_enemy_id_start_date", "anti_enemy_id_end_date"}) {
        SCOPED_TRACE(key);
        const ReplyMap bike = ReplyFromJson(kBikeJson), weapon = ReplyFromJson(kWeaponJson);
        // The control case: a well-formed date under the same key is taken, so the failures below
        // are due to the value and not to the key.
        EXPECT_NO_THROW(Bike::createBike(With(bike, key, "2030/01/02 03:04:05")));
        EXPECT_THROW(Bike::createBike(With(bike, key, int64_t(20300102))), System::InvalidCastException);
        EXPECT_THROW(Bike::createBike(With(bike, key, ReplyValue())), System::ArgumentNullException);
        EXPECT_THROW(Weapon::createWeapon(With(weapon, key, int64_t(20300102))), System::InvalidCastException);
        EXPECT_THROW(Weapon::createWeapon(With(weapon, key, ReplyValue())), System::ArgumentNullException);
    }
}

// The bike factory reads its keys in its own order: two bad values fail on the one it reaches first.
TEST(BikeRowTest, TheFactoryReadsItsKeysInItsOwnOrder) {
    const ReplyMap bike = ReplyFromJson(kBikeJson);
    struct Case {
        const char* first;
        ReplyValue firstValue;
        const char* second;
        ReplyValue secondValue;
        bool firstIsNull; // the first value a null (null reference), the second of a wrong kind (invalid cast)
    };
    // Text given for "veyl_composition_param" counts as the null kind, since a value that is not a
    // list fails like a null there. The same holds for a list entry that is not a map.
    const Case cases[] = {
        // the limit level with the level, before the hit points
        {"limit_level", ReplyValue(), "hit_point", ReplyValue("x"), true},
        // the decomposition materials after the defence elements, before the speed rates
        {"decomposition_material_info", ReplyList{ReplyValue(1)}, "speed_limit_rate_1", ReplyValue("x"), true},
        // the veyl compositions after the speed rates, before the compatibilities
        {"speed_limit_rate_4", ReplyValue("x"), "veyl_composition_param", ReplyValue("x"), false},
        {"veyl_composition_param", ReplyValue("x"), "veyl_element_compatibility_1", ReplyValue("x"), true},
        // the anti-enemy entries last
        {"veyl_element_compatibility_10", ReplyValue("x"), "anti_enemy_info", ReplyList{ReplyValue(1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " before " + c.second);
        const ReplyMap row = With(With(bike, c.first, c.firstValue), c.second, c.secondValue);
        if (c.firstIsNull)
            EXPECT_THROW(Bike::createBike(row), System::NullReferenceException);
        else
            EXPECT_THROW(Bike::createBike(row), System::InvalidCastException);
    }
}

namespace {
// The watcher is a plain function with no state of its own, so what it sees is kept here. Several
// tests share the buffer, and each has to clear it before it starts to record.
std::string g_UnlockWeaponInfo;
void RecordUnlockWeaponInfo(Logger::Level, std::string_view line) {
    // The text is copied, because a view need not stay valid after the call. The added line break
    // marks where a message ends, so a search can insist that the asset name closes its line.
    g_UnlockWeaponInfo.append(line).push_back('\n');
}
} // namespace

// A creatable weapon built from its record names its asset in an info line (which only a watcher sees).
TEST(UnlockWeaponRowTest, TheRecordNamesItsAssetInAnInfoLine) {
    g_UnlockWeaponInfo.clear();
    // Set right before the construction and removed right after, so that messages from other work
    // stay out of the buffer and no later test is recorded.
    Logger::setQuietWatcher(&RecordUnlockWeaponInfo);
    const UnlockWeapon row(ReplyFromJson(kUnlockWeaponJson));
    Logger::setQuietWatcher(nullptr);
    EXPECT_NE(g_UnlockWeaponInfo.find("AssetNameuw_2101\n"), std::string::npos) << g_UnlockWeaponInfo;
}

namespace {
// The kind of failure a creatable weapon record is refused with ("" when it is taken).
std::string UnlockWeaponFailure(const ReplyMap& record) {
    try {
        UnlockWeapon row(record);
        return "";
    } catch (const System::Exception& e) {
        return typeid(e).name();
    }
}
} // namespace

// The creatable weapon factory reads in its own order: of two faulty values, the one it reaches first decides the
// failure. Each pair is faulty in two different ways, so the failure tells which one was read first.
TEST(UnlockWeaponRowTest, TheFactoryReadsItsKeysInItsOwnOrder) {
    const ReplyMap base = ReplyFromJson(kUnlockWeaponJson);
    struct Case {
        const char* first;
        ReplyValue firstValue;
        const char* second;
        ReplyValue secondValue;
    };
    // A list whose single entry is a number, for keys that expect a list of maps.
    const ReplyValue notAMapList = ReplyList{ReplyValue(1)};
    const Case cases[] = {
        // the weapon id and the sort before the name
        {"weapon_id", ReplyValue(), "name", ReplyValue("x")},
        {"sort", ReplyValue(), "name", ReplyValue("x")},
        // the anti-enemy values before the asset name
        {"anti_enemy_id_end_date", ReplyValue(), "asset_bundle_name", ReplyValue(int64_t(5))},
        // the materials and skills before the release levels
        {"materials", notAMapList, "orbium_release_level_1", ReplyValue("x")},
        {"weapon_skill_info", notAMapList, "orbium_release_over_limit_4", ReplyValue("x")},
        // the anti-enemy list last
        {"peakburst_normal_name", ReplyValue(ReplyList{}), "anti_enemy_info", notAMapList},
        {"orbium_release_over_limit_4", ReplyValue("x"), "anti_enemy_info", ReplyValue(int64_t(3))},
    };
    // Each fault is first tried alone, to prove that both are refused and in different ways;
    // without that, a match of the combined record would say nothing about the order. The combined
    // record then has to fail exactly like the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " before " + c.second);
        const std::string first = UnlockWeaponFailure(With(base, c.first, c.firstValue));
        const std::string second = UnlockWeaponFailure(With(base, c.second, c.secondValue));
        ASSERT_NE(first, "");
        ASSERT_NE(second, "");
        ASSERT_NE(first, second) << "the case does not tell the two apart";
        EXPECT_EQ(UnlockWeaponFailure(With(With(base, c.first, c.firstValue), c.second, c.secondValue)), first);
    }
}

// The asset's info line comes before the elements are read, so a record refused for an element has logged it.
TEST(UnlockWeaponRowTest, TheAssetLineIsLoggedBeforeTheElementsAreRead) {
    // Three later reads, one per group of keys. Each is made to fail by text where a number
    // belongs, so the record is refused after the asset line was logged.
    for (const char* key : {"attack_element_1", "veyl_element_compatibility_3", "orbium_release_level_2"}) {
        SCOPED_TRACE(key);
        // Cleared for each key, or the line logged in an earlier round would satisfy the search.
        g_UnlockWeaponInfo.clear();
        Logger::setQuietWatcher(&RecordUnlockWeaponInfo);
        EXPECT_THROW(UnlockWeapon(With(ReplyFromJson(kUnlockWeaponJson), key, ReplyValue("x"))), System::Exception);
        // EXPECT_THROW absorbs the exception, so this line is reached and the watcher does not
        // stay installed after a refused record.
        Logger::setQuietWatcher(nullptr);
        EXPECT_NE(g_UnlockWeaponInfo.find("AssetNameuw_2101\n"), std::string::npos) << g_UnlockWeaponInfo;
    }
}
