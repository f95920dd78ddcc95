// Rows described by column tables: each reply fixture is committed through its reply table, read back through
// get<T>/getList<T> and compared; plus the edge cases of the shared column engine.
#include "game/data/commit/Committer.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/Exception.h"
#include "tests/game/data/db/DatabaseTestSupport.h"
#include "tests/game/data/model/ReplyTestSupport.h"

#include <algorithm>
#include <functional>

using namespace Tovrin1::Model;
using TavroLibs::Column;
using Cond = Column::ConditionType;

namespace {

// One reply table of the round trip: its name in the reply, the rows to send and the check to run
// once the whole reply is committed. The json text is placed between the brackets of an array, so
// it may hold several rows separated by commas, as for "enemy" and "user_orbium". Such a text
// cannot be parsed on its own.
struct RowCase {
    const char* replyTable;
    const char* json; // one reply row
    std::function<void(Database&)> check;
    const char* rebuildKey = nullptr; // the server's key for rebuilding the table, when not the reply table's name
};

// Built once and shared: later tests take their valid rows from here and spoil single keys, so
// changing a fixture can change what they prove. Some checks also read the session store, which
// the round-trip test fills before it commits.
const std::vector<RowCase>& Cases() {
    static const std::vector<RowCase> cases = {
        {"gem_exchange",
         R"({"id":4,"price":100,"sale_price":80,"count":3,"is_pack":1,"item_name":30012,"asset_name":7,"rarity":5,
             "item_type":2,"master_id":9,"sale_date":[
             {"sale_start_date":"2030/01/02 10:00:00","sale_end_date":"2030/01/02 12:00:00"},
             {"sale_start_date":"2030/02/01 00:00:00","sale_end_date":"2030/02/03 00:00:00"}]})",
         [](Database& db) {
             auto g = db.get<GemExchange>("4");
             ASSERT_TRUE(g);
             // The reply sends the item name and asset name as numbers; the row keeps them as
             // text.
             EXPECT_EQ(*g->ItemName, "30012");
             EXPECT_EQ(*g->AssetName(), "7");
             EXPECT_TRUE(g->IsPack);
             // The fixture has no icon background, so this is the default.
             EXPECT_EQ(g->IconBackground, GameEnum::IconBackground::KorAndGem);
             EXPECT_EQ(g->ItemType, GameEnum::Item::Crystal);
             // The sale windows live inside the exchange row as a list and keep their reply order,
             // so index 1 is the February window ending on the 3rd.
             ASSERT_EQ(g->SaleDates.size(), 2u);
             EXPECT_EQ(g->SaleDates[1].SaleEndDate.Day(), 3);
             // Looks at the raw column instead of the model: this flag is stored as the text "1",
             // so a query that filters on it has to compare with text.
             EXPECT_EQ(db.select("gem_exchange", {}, {}).front().at("is_pack"), DbValue(std::string("1")));
         }},
        {"shop",
         R"({"shop_id":11,"name":4001,"description":4002,"price":120,"discount_price":100,"count":50,
             "extra_count":5,"product_key":"gem.pack.50","start_date":"2030/01/01 00:00:00",
             "end_date":"2030/12/31 23:59:59","is_discount":"1","asset_bundle_name":"iGem","item_type":0})",
         [](Database& db) {
             // The item type is a number in the reply, but the filter passes it as text.
             auto list = db.getList<ShopItem>({Column("item_type", std::string("0"), Cond::Eq)});
             ASSERT_EQ(list.size(), 1u);
             // The row's Id comes from "shop_id"; the reply has no plain "id".
             EXPECT_EQ(*list[0].Id, "11");
             EXPECT_EQ(*list[0].Description, "4002");
             EXPECT_EQ(*list[0].ProductKey, "gem.pack.50");
             EXPECT_TRUE(list[0].IsDiscount);
             EXPECT_EQ(list[0].EndDate.Second(), 59);
         }},
        {"user_supporter",
         R"({"id":3,"name":1203,"description":1204,"supporter_id":21,"level":4,"rarity":5,"experience":10,
             "next_experience":20,"skill_1":301,"skill_2":"302","asset_name_icon":"sIcon","asset_name_2d":"s2d",
             "sortie_time":"2030/01/01 10:00:00","sortie_recovery_span":5400000,"talk_time":"2030/01/01 11:00:00",
             "talk_recovery_span":1500,"talk_ap":2,"talk_count_until_level_up":6,"skills":[
             {"id":3,"supporter_skill_id":1,"supporter_id":21,"name":1,"description":2,"rarity":5,"type":5,
              "effect_value":10,"level":1,"asset_name":"k","need_friendly_level":2,"learned":true,"now_use":false},
             {"id":3,"supporter_skill_id":2,"supporter_id":21,"name":1,"description":2,"rarity":5,"type":8,
              "effect_value":10,"effect_value_4":40,"level":1,"asset_name":null,"need_friendly_level":2,
              "learned":false,"now_use":true}]})",
         [](Database& db) {
             // Queried by "supporter_id" 21, which is separate from the record's own id 3.
             auto s = db.get<Supporter>({Column("supporter_id", std::string("21"), Cond::Eq)});
             ASSERT_TRUE(s);
             EXPECT_EQ(*s->Name, "1203");
             // The first skill arrives as a number and the second as text; both forms are accepted
             // here and end up as text.
             EXPECT_EQ(*s->Skill1, "301");
             EXPECT_EQ(*s->Skill2, "302");
             EXPECT_EQ(s->Rarity, GameEnum::Rarity::Sr);
             // The reply gives spans in milliseconds and the row holds ticks of 100 nanoseconds,
             // so the factor is 10,000: 5,400,000 ms become 54,000,000,000 ticks.
             EXPECT_EQ(s->SortieRecoverySpan, 5400000LL * 10000); // 90 minutes
             EXPECT_EQ(s->TalkRecoverySpan, 15000000);            // 1.5 s
             // In the database the span is duration text, not a tick count, so reading it back
             // depends on ParseDuration understanding what DurationText wrote.
             EXPECT_EQ(db.select("supporter", {}, {}).front().at("sortie_recovery_span"),
                       DbValue(std::string("01:30:00")));
             // The nested "skills" list is committed into a table of its own. Both skills carry id
             // 3 and both rows survive, so that id alone cannot be the key; they differ in
             // "supporter_skill_id".
             auto skills =
                 db.getList<SupporterSkill>({Column("supporter_id", std::string("21"), Cond::Eq)},
                                            {Option(Option::Type::Order_Asc, std::string("supporter_skill_id"))});
             ASSERT_EQ(skills.size(), 2u);
             EXPECT_EQ(skills[0].SkillType, GameEnum::SupporterSkillType::Kor);
             EXPECT_TRUE(skills[0].IsLearned);
             EXPECT_FALSE(skills[0].IsNowUse);
             EXPECT_EQ(skills[1].EffectValue4, 40);
             // Effect values missing from the reply read as 0, while the one that was sent, number
             // 4, keeps its 40.
             EXPECT_EQ(skills[1].EffectValue2, 0);
             EXPECT_FALSE(skills[1].AssetName());
         }},
        {"supporter_talk", R"({"id":1,"supporter_id":21,"friendly_level":2,"talk_state":3,"message":"こんにちは"})",
         [](Database& db) {
             // Both filters compare with text although the reply sent numbers. The second column
             // names the conjunction that joins it to the first.
             auto t = db.getList<SupporterTalk>(
                 {Column("supporter_id", std::string("21"), Cond::Eq),
                  Column("talk_state", std::string("3"), Cond::Eq, Column::ConjuctionType::And)});
             ASSERT_EQ(t.size(), 1u);
             EXPECT_EQ(t[0].TalkState, GameEnum::SupporterTalkState::TalkResult);
             EXPECT_EQ(*t[0].Message, "こんにちは");
         }},
        {"event",
         R"({"event_id":7,"name":1,"description":2,"is_reward":true,"is_ranking":true,"mission_category":2,
             "event_menu_type":12,"asset_bundle_name":"ev","start_date":"2030/01/01 00:00:00",
             "end_date":"2030/01/31 00:00:00","url":"u","campaign_asset_name":"c","ranking_result_description":3,
             "first_half_end_date":"2030/01/15 00:00:00","second_half_end_date":"2030/01/30 00:00:00",
             "ranking_result_asset_bundle_name":"rr","ranking_result_campaign_asset_name":"rc","bgm_id":4,
             "event_quota":{},
             "event_mission":[{"event_mission_id":70,"event_mission_name":5,"event_id":7,"event_target_id":8,
               "event_quota":[{"quota_id":1,"quota_count":10,"quota_count_to":20,"is_achieved":true,"items":[
                 {"item_id":5,"item_type":6,"item_name":"n","item_asset_bundle_name":"a","item_rarity":3,
                  "item_count":2,"icon_background":4}]},
                 {"quota_id":2,"quota_count":20,"quota_count_to":30,"is_achieved":false,"items":[]}],
               "achieve_reward_message":"well done","count":12,"next_reward_count":20,"is_new":true,
               "is_clear":false,"event_mission_progress":[]}]})",
         [](Database& db) {
             auto e = db.get<EventInfo>({Column("event_id", std::string("7"), Cond::Eq)});
             ASSERT_TRUE(e);
             EXPECT_EQ(int(e->EventMenuType), 12);
             EXPECT_EQ(e->MissionCategory, GameEnum::MissionCategory::Event);
             // A field the reply leaves out stays unset here; it does not become an empty text.
             EXPECT_FALSE(e->MenuName);
             // The large asset names are derived by adding "L" to the stored name: "rr" gives
             // "rrL" and "ev" gives "evL".
             EXPECT_EQ(e->RankingResultLargeAssetName(), "rrL");
             EXPECT_EQ(e->LargeAssetName(), "evL");
             EXPECT_EQ(e->FirstHalfEndDate.Day(), 15);
             ASSERT_TRUE(gv::Instance()->EventQuota); // a ranking event with quotas updates the session store
             // The missions nested in the event go to their own table, so committing the single
             // event row has to write both.
             auto m = db.get<EventMission>({Column("event_mission_id", std::string("70"), Cond::Eq)});
             ASSERT_TRUE(m);
             ASSERT_EQ(m->EventQuota.size(), 2u);
             // Quotas and their items are kept inside the mission row, so this checks two levels
             // of nesting after the trip through the database.
             EXPECT_TRUE(m->EventQuota[0].IsAchieved);
             ASSERT_EQ(m->EventQuota[0].Items.size(), 1u);
             EXPECT_EQ(m->EventQuota[0].Items[0].ItemIconBackground, GameEnum::IconBackground::NormalRarity4);
             // The item in the fixture has no level, and a missing one counts as level 1.
             EXPECT_EQ(m->EventQuota[0].Items[0].ItemLevel, 1);
             EXPECT_EQ(m->EventQuota[0].Items[0].ItemType, GameEnum::Item::Weapon);
             // A quota without items reads back as an empty list and does not disturb the quota
             // before it.
             EXPECT_TRUE(m->EventQuota[1].Items.empty());
             EXPECT_EQ(*m->AchieveRewardMessage, "well done");
             EXPECT_TRUE(m->IsNew);
         }},
        {"user_friend",
         R"({"user":{"id":55},"user_id":42,"name":"Rin","level":30,"introduction":"hi",
             "update_date":"2030/05/06 07:08:09","creation_date":"2029/01/02 03:04:05"})",
         [](Database& db) {
             // The key comes from the nested "user" object, id 55. The outer "user_id" 42 is a
             // separate field, so a lookup by "42" would not be the same query.
             auto f = db.get<Friend>("55");
             ASSERT_TRUE(f);
             EXPECT_EQ(*f->UserId, "42");
             EXPECT_EQ(f->Level, 30);
             EXPECT_EQ(f->CreationDate().Year(), 2029);
             EXPECT_EQ(f->UpdateDate().Month(), 5);
             EXPECT_FALSE(f->AssetName());
         },
         "friend"},
        {"user_friend_request",
         R"({"user":{"id":56,"is_receive":2},"user_id":43,"name":"Sai","level":3,"introduction":null,
             "update_date":"2030/05/06 07:08:09"})",
         [](Database& db) {
             auto r = db.get<FriendRequest>("56");
             ASSERT_TRUE(r);
             // "is_receive" is 2, and for this flag a number other than 1 counts as false. The
             // null introduction and the absent creation date both stay unset.
             EXPECT_FALSE(r->IsReceive);
             EXPECT_FALSE(r->Introduction);
             EXPECT_FALSE(r->creationDate);
         },
         "friend_request"},
        {"end_user_raid",
         R"({"user_raid_id":123,"mission_id":9,"level":50,"name":"Boss","now_hp":10,"max_hp":100,
             "escape_date_time":"2030/01/01 12:00:00","rescue_user_num":2,"point":500,"point_ranking":1,"user_id":42,
             "user_name":"Rin","asset_bundle_name":"b","is_kill":false,"reward_state":2,"is_end_roulette":true,
             "kill_date_time":"2030/01/01 11:00:00","rescue_user":[
             {"user_name":"A","level":12,"point":300,"point_ranking":1,"asset_bundle_name":"a"},
             {"user_name":"B","level":3,"point":200,"point_ranking":2,"asset_bundle_name":"b"}]})",
         [](Database& db) {
             auto r = db.get<EndRaid>({Column("user_raid_id", std::string("123"), Cond::Eq)});
             ASSERT_TRUE(r);
             // The reply has no "raid_boss_defense", so the defence falls back to 0; the rescue
             // raid below sends 7 and keeps it.
             EXPECT_EQ(r->Defence, 0);
             EXPECT_FALSE(r->IsOverKill);
             EXPECT_EQ(r->RaidBossRewardState, GameEnum::RaidBossRewardState::Received);
             EXPECT_EQ(r->KillDateTime.Year(), 9999); // not killed: the largest date-time, whatever the reply says
             ASSERT_EQ(r->RescueUserRankingList->size(), 2u);
             EXPECT_EQ((*r->RescueUserRankingList)[0].Level, 12);
             // A ranking entry without a difference reads as -1, which keeps "not given" apart
             // from a difference of 0.
             EXPECT_EQ((*r->RescueUserRankingList)[1].RankingDiff, -1);
             RunningRaid copy(*r);
             // Making a running raid from an ended one shares the ranking list, so a change made
             // through one object is seen through the other.
             EXPECT_EQ(copy.RescueUserRankingList, r->RescueUserRankingList); // the same list, not a copy
         }},
        {"rescue_user_raid",
         R"({"user_raid_id":124,"mission_id":9,"level":50,"name":"Boss","now_hp":10,"max_hp":100,
             "raid_boss_defense":7,"escape_date_time":"2030/01/01 12:00:00","rescue_user_num":2,"point":500,
             "point_ranking":1,"user_id":42,"user_name":"Rin","asset_bundle_name":"b","gasoline":15})",
         [](Database& db) {
             auto r = db.get<RescueRaid>({Column("user_raid_id", std::string("124"), Cond::Eq)});
             ASSERT_TRUE(r);
             EXPECT_EQ(r->Gasoline, 15);
             EXPECT_EQ(r->Defence, 7);
             // Without a "rescue_user" list in the reply the pointer still leads to a list, an
             // empty one, so it can be walked without a null check.
             EXPECT_TRUE(r->RescueUserRankingList->empty());
             // This works because the test put a selected raid with id "124" into the session
             // store before the commit, and the fixture's "user_raid_id" is 124. The gasoline
             // value of 15 then appears in the selected raid as well.
             EXPECT_EQ(gv::Instance()->SelectedRescueRaidData->Gasoline, 15); // the selected raid follows
         }},
        {"running_user_raid",
         R"({"user_raid_id":125,"mission_id":9,"level":50,"name":"Boss","now_hp":10,"max_hp":100,
             "escape_date_time":"2030/01/01 12:00:00","rescue_user_num":2,"point":500,"point_ranking":1,
             "user_id":42,"user_name":"Rin","asset_bundle_name":"b","is_rescue_request":true})",
         [](Database& db) {
             auto r = db.getList<RunningRaid>({});
             ASSERT_EQ(r.size(), 1u);
             EXPECT_TRUE(r[0].IsRescueRequest);
             // The reply gives no ranking difference, so the running raid reports -1 too.
             EXPECT_EQ(r[0].RankingDiff(), -1);
         }},
        {"way_of_take_material",
         R"({"id":1,"item_id":2,"mission_category":2,"chapter_id":3,"chapter_name":40010,"mission_id":4,
             "mission_name":5,"gasoline":15,"enemy_type_1":2,"enemy_id_1":6,"enemy_asset_bundle_name_1":"e1",
             "enemy_type_2":0,"enemy_id_2":0,"enemy_asset_bundle_name_2":7})",
         [](Database& db) {
             auto w = db.get<WayOfTakeMaterial>("1");
             ASSERT_TRUE(w);
             EXPECT_EQ(w->MissionCategory, GameEnum::MissionCategory::Event);
             EXPECT_EQ(w->Gasoline, 15);
             EXPECT_EQ(*w->ChapterName, "40010");
             EXPECT_EQ(w->EnemyType1, GameEnum::EnemyType::Boss);
             // Type 0 is a real value meaning no enemy, and its asset name is still read: the
             // number 7 becomes the text "7".
             EXPECT_EQ(w->EnemyType2, GameEnum::EnemyType::None);
             EXPECT_EQ(*w->EnemyAssetBundleName2, "7");
         }},
        {"roulette", R"({"id":8,"gem":300,"asset_bundle_name":"r","start_date":"2030/01/01 00:00:00",
             "end_date":"2030/02/01 00:00:00","always_roulette_select_message":305})",
         [](Database& db) {
             auto r = db.get<RouletteInfo>("8");
             ASSERT_TRUE(r);
             EXPECT_EQ(*r->RouletteName, "");
             // The fixture sends a select message, which wins over a default; the execute message
             // is absent, so its default label appears on the next line.
             EXPECT_EQ(*r->SelectMessage, "305");
             EXPECT_EQ(*r->ExecuteMessage, "Label_ChargeRoulette_Start");
             EXPECT_EQ(r->Type, GameEnum::RouletteType::Weapon);
             // Both matching entries of the held charge roulette list were replaced.
             auto& list = *gv::Instance()->ChargeRouletteInfoList;
             // The held list was seeded with the ids 8, 8 and 9. Both entries with id 8 take the
             // new price of 300, so the update does not stop at the first match, and entry 9 keeps
             // its 0.
             EXPECT_EQ(list[0]->Gem, 300);
             EXPECT_EQ(list[1]->Gem, 300);
             EXPECT_EQ(list[2]->Gem, 0);
         }},
        {"daily_mission_chapter",
         R"({"mission_category":1,"chapter_id":5,"name":6,"start_date":"2015/06/01 12:00:00",
             "end_date":"2015/06/30 00:00:00","start_time":"10:30:00","end_time":"23:59:59","cycle_index":1,
             "total_cycle":3,"is_new":"1","is_clear":"0","is_guerrilla":1,"asset_bundle_name":"d",
             "mission_id_1":101,"mission_id_2":102})",
         [](Database& db) {
             auto d = db.get<DailyMissionChapter>({Column("chapter_id", std::string("5"), Cond::Eq)});
             ASSERT_TRUE(d);
             // Times of day are held in ticks since midnight: 10:30:00 is 37,800 seconds, or
             // 378,000,000,000 ticks.
             EXPECT_EQ(d->StartTime, (10 * 3600 + 30 * 60) * 10000000LL);
             // The flags arrive in two forms: "is_new" and "is_clear" as text, "is_guerrilla" as a
             // number.
             EXPECT_TRUE(d->IsNew && !d->IsClear && d->IsGuerrilla);
             // "mission_id_2" lands at index 1, since the keys count from 1 and the array from 0.
             // Ids that were not sent are present as empty texts, not unset.
             EXPECT_EQ(*d->MissionIds[1], "102");
             EXPECT_EQ(*d->MissionIds[3], "");
             EXPECT_EQ(db.select("daily_mission_chapter", {}, {}).front().at("start_time"),
                       DbValue(std::string("10:30:00")));
         }},
        {"enemy",
         R"({"enemy_id":1,"mission_id":101,"name":12,"level":5,"hp":100,"defence_power":10,"category":3,
             "asset_bundle_name":"e","entry_id":1,"param_1":1,"param_2":2,"param_3":3,"param_4":4,"param_5":5,
             "param_6":6,"param_7":7,"param_8":8,"param_9":9,"param_10":10,"param_11":11,"param_12":12,
             "param_13":13,"param_14":14,"param_15":15,"param_16":16,"weak_attribute_1":2,"strong_attribute_3":2,
             "weak_attribute_2":5,"absorption_attribute_2":5,"invalid_attribute_4":0}, {"enemy_id":1,
             "mission_id":101,"name":12,"level":5,"hp":100,"defence_power":10,"category":3,"asset_bundle_name":"e",
             "entry_id":2,"param_1":1,"param_2":2,"param_3":3,"param_4":4,"param_5":5,"param_6":6,"param_7":7,
             "param_8":8,"param_9":9,"param_10":10,"param_11":11,"param_12":12,"param_13":13,"param_14":14,
             "param_15":15,"param_16":16,"is_rare_enemy":true})",
         [](Database& db) {
             // Both rows have the same enemy and mission and differ in "entry_id", which must
             // therefore be part of the key; without it the second would replace the first. The
             // ordering makes list[0] entry 1.
             auto list = db.getList<Enemy>({Column("mission_id", std::string("101"), Cond::Eq)},
                                           {Option(Option::Type::Order_Asc, std::string("entry_id"))});
             ASSERT_EQ(list.size(), 2u); // two entries of one enemy
             EXPECT_EQ(*list[0].Name, "12");
             EXPECT_EQ(list[0].Param[15], 16);
             // The number in the reply is the element and the digit in the key is just a slot, so
             // "strong_attribute_3":2 sets index 2. Element 2 is also listed as weak and ends up
             // strong; element 5 is listed as weak and as absorbed and ends up absorbed.
             EXPECT_EQ(list[0].ElementAttribute[2], GameEnum::ElementAttribute::Strong);
             EXPECT_EQ(list[0].ElementAttribute[5], GameEnum::ElementAttribute::Absorption);
             // Element 0 is a valid element, so "invalid_attribute_4":0 takes effect and is not
             // read as "no element". Element 1 is named nowhere and stays None.
             EXPECT_EQ(list[0].ElementAttribute[0], GameEnum::ElementAttribute::Invalid);
             EXPECT_EQ(list[0].ElementAttribute[1], GameEnum::ElementAttribute::None);
             EXPECT_FALSE(list[0].IsRareEnemy);
             EXPECT_TRUE(list[1].IsRareEnemy);
             EXPECT_EQ(list[1].LimitPoint, 0);
         }},
        {"boss",
         R"({"boss_id":2,"mission_id":101,"name":13,"level":9,"speed":4,"hp":900,"defence_power":20,
             "category":4294967297,"asset_bundle_name":null,"entry_id":7,"weak_attribute_1":9})",
         [](Database& db) {
             auto b = db.get<Boss>({Column("entry_id", std::string("7"), Cond::Eq)});
             ASSERT_TRUE(b);
             // The fixture sends 4294967297, which is 2^32 + 1; the reply path keeps the low 32
             // bits, leaving 1.
             EXPECT_EQ(int(b->Category), 1);
             EXPECT_FALSE(b->AssetName());
             // Element 9 is the highest index the ten-entry array can hold.
             EXPECT_EQ(b->ElementAttribute[9], GameEnum::ElementAttribute::Weak);
             EXPECT_EQ(b->Speed, 4);
         }},
        {"user_orbium",
         R"({"id":1,"user_id":42,"orbium_id":10,"sort":1,"name":305,"experience":1,"next_experience":2,"level":3,
             "max_level":4,"rarity":5,"effect_type":1,"effect_description":6,"recovery_time":7,
             "asset_bundle_name":"o","protected":true,"is_equipped":false,"is_new":true,"is_sell":false,
             "sell_price":8,"strengthen_add_exp":9,"strengthen_add_exp_same_element":10,"strengthen_cost":11,
             "is_evolve":true,"evolve_cost":12,"attack_power":120,"attack_element_3":40,
             "same_kind_orbium_id_list":[11,12]},
            {"id":2,"user_id":42,"orbium_id":11,"sort":1,"name":306,"experience":1,"next_experience":2,"level":3,
             "max_level":4,"rarity":5,"effect_type":3,"effect_description":6,"recovery_time":7,
             "asset_bundle_name":5,"protected":false,"is_equipped":false,"is_new":false,"is_sell":false,
             "sell_price":8,"strengthen_add_exp":9,"strengthen_add_exp_same_element":10,"strengthen_cost":11,
             "is_evolve":false,"evolve_cost":12,"element":4,"effect_value":75})",
         [](Database& db) {
             auto a = db.get<Orbium>("1");
             auto b = db.get<Orbium>("2");
             ASSERT_TRUE(a && b);
             EXPECT_EQ(*a->Name, "305");
             EXPECT_EQ(a->AttackElement[2], 40);
             // This orbium has no "element" key. It carries an attack power of 120 and an attack
             // value for the third element, and its element and effect value come from those.
             EXPECT_EQ(a->Element(), GameEnum::Element::Thunder);
             EXPECT_EQ(a->EffectValue(), 120);
             // The catalyst rank is absent from the fixture and defaults to 1.
             EXPECT_EQ(a->VeylCatalystRank, 1);
             EXPECT_EQ(*a->VeylComposeEffect, "");
             EXPECT_TRUE(a->isAttackEffectType());
             EXPECT_EQ(a->SameKindOrbiumIdList, (std::vector<std::string>{"11", "12"}));
             EXPECT_EQ(b->Element(), GameEnum::Element::Water);
             // The second orbium takes the other route: without an attack power, "element" and
             // "effect_value" are used as sent, 4 and 75.
             EXPECT_EQ(b->EffectValue(), 75);
             EXPECT_EQ(*b->AssetName(), "5");
             EXPECT_FALSE(b->isAttackEffectType());
             // The relation runs one way. The first orbium lists the kinds 11 and 12, and the
             // second is kind 11, so it matches; the second lists no kinds, so asking it about the
             // first gives false.
             EXPECT_TRUE(a->isSameKindOrbium(*b));
             EXPECT_FALSE(b->isSameKindOrbium(*a));
         }},
    };
    return cases;
}

// One probe object of every row class the cases write, for creating their tables.
std::vector<std::unique_ptr<TavroLibs::IModel>> Probes() {
    // A new case needs its row class here, and so do the classes of nested rows: a supporter also
    // writes skills, an event also writes missions. The list also holds some classes that the
    // cases do not write, such as Gimmick and Material.
    std::vector<std::unique_ptr<TavroLibs::IModel>> p;
    p.push_back(std::make_unique<GemExchange>());
    p.push_back(std::make_unique<ShopItem>());
    p.push_back(std::make_unique<Supporter>());
    p.push_back(std::make_unique<SupporterSkill>());
    p.push_back(std::make_unique<SupporterTalk>());
    p.push_back(std::make_unique<Gimmick>());
    p.push_back(std::make_unique<Information>());
    p.push_back(std::make_unique<KeepAliveStore>());
    p.push_back(std::make_unique<Material>());
    p.push_back(std::make_unique<EventInfo>());
    p.push_back(std::make_unique<EventMission>());
    p.push_back(std::make_unique<Friend>());
    p.push_back(std::make_unique<FriendRequest>());
    p.push_back(std::make_unique<EndRaid>());
    p.push_back(std::make_unique<RescueRaid>());
    p.push_back(std::make_unique<RunningRaid>());
    p.push_back(std::make_unique<WayOfTakeMaterial>());
    p.push_back(std::make_unique<RouletteInfo>());
    p.push_back(std::make_unique<DailyMissionChapter>());
    p.push_back(std::make_unique<Enemy>());
    p.push_back(std::make_unique<Boss>());
    p.push_back(std::make_unique<Orbium>());
    return p;
}

} // namespace

using TableRowsDbTest = DatabaseFixture;

TEST_F(TableRowsDbTest, EveryReplyFixtureCommitsAndReadsBack) {
    // The session store has to exist before the commit, because the event, rescue raid and
    // roulette rows update it as they are committed.
    gv::Create();
    gv::Instance()->SelectedRescueRaidData = std::make_shared<RescueRaid>();
    gv::Instance()->SelectedRescueRaidData->UserRaidId = "124";
    gv::Instance()->ChargeRouletteInfoList = std::make_shared<std::vector<std::shared_ptr<RouletteInfo>>>();
    // Two entries share id 8 so that the check can tell replacing the first match from replacing
    // each match; id 9 is the entry that must stay untouched.
    for (const char* id : {"8", "8", "9"}) {
        auto entry = std::make_shared<RouletteInfo>();
        entry->Id = id;
        gv::Instance()->ChargeRouletteInfoList->push_back(entry);
    }
    auto probes = Probes();
    // Plain pointers into the probes, which keep the ownership and have to outlive the table
    // creation.
    std::vector<const TavroLibs::IModel*> models;
    for (auto& p : probes)
        models.push_back(p.get());
    db->createDefaultTables(models);

    std::string json = "{";
    // Joins the fixtures into one reply object, so a single commit carries the whole set. The text
    // starts as "{" with length 1, so a length above 1 means an entry is already there and a comma
    // is due.
    for (const RowCase& c : Cases())
        json += std::string(json.size() > 1 ? "," : "") + "\"" + c.replyTable + "\":[" + c.json + "]";
    json += "}";
    bool done = false, allOk = false;
    // The callback refers to locals of this test, so the pump below has to see it run before the
    // test goes on.
    Tovrin1::Network::CommitBarrier::updateTables(ReplyFromJson(json), [&](bool ok) {
        done = true;
        allOk = ok;
    });
    ASSERT_TRUE(PumpUntil([&] {
        Tovrin1::Network::CommitBarrier::UpdateAll();
        return done;
    }));
    // Stops here on a failed commit; the checks would otherwise report missing rows and hide the
    // real cause.
    ASSERT_TRUE(allOk);
    for (const RowCase& c : Cases()) {
        SCOPED_TRACE(c.replyTable);
        c.check(*db);
        // Every reply table also has its rebuild texts (drop, create per row class).
        if (std::string(c.replyTable) != "enemy" && std::string(c.replyTable) != "boss") { // no rebuild key for these
            // The friend tables are named differently for a rebuild: the reply says "user_friend"
            // but the rebuild key is "friend". The other cases leave rebuildKey null and use the
            // reply table's name.
            EXPECT_FALSE(Database::recreate(c.rebuildKey ? c.rebuildKey : c.replyTable).empty());
        }
    }
    // Drops the store together with the raid and roulette entries seeded above, so they do not
    // carry over into later tests.
    gv::Destroy();
}

// These rows are written by hand: the factory builds the row, serialize gives its columns and
// replace stores them. What is checked is therefore the factory, the table key and the read-back,
// without the commit barrier.
TEST_F(TableRowsDbTest, RowsWithoutCommittersWriteAndReadBack) {
    Gimmick gProbe;
    Information iProbe;
    KeepAliveStore kProbe;
    Material mProbe;
    UnlockWeaponMaterial wProbe;
    UnlockBikeMaterial bProbe;
    db->createDefaultTables({&gProbe, &iProbe, &kProbe, &mProbe, &wProbe, &bProbe});

    ReplyMap line = ReplyFromJson(R"({"id":5,"weapon_id":7,"material_id":20,"count":-3})");
    auto columns = UnlockWeaponMaterial::createUnlockWeaponMaterial(line).serialize();
    // Relies on the count being the last column that serialize gives. The value is negative to
    // show that the sign survives as well.
    EXPECT_EQ(columns.back().Data, DbValue(int64_t(-3))); // a number, not text
    db->replace("unlock_weapon_material", columns, {});
    auto wm = db->get<UnlockWeaponMaterial>("5");
    ASSERT_TRUE(wm);
    EXPECT_EQ(*wm->MaterialId, "20");
    EXPECT_EQ(wm->Count, -3);
    // The count has no default: a record without it is refused instead of being read as 0.
    EXPECT_THROW(UnlockWeaponMaterial::createUnlockWeaponMaterial(Without(line, "count")), System::Exception);
    db->replace("unlock_bike_material",
                UnlockBikeMaterial::createUnlockBikeMaterial(
                    ReplyFromJson(R"({"id":1,"bike_material_group_id":2,"material_id":3,"count":4})"))
                    .serialize(),
                {});
    EXPECT_EQ(db->get<UnlockBikeMaterial>("1")->Count, 4);

    ReplyMap gimmick = ReplyFromJson(R"({"gimmick_id":1,"mission_id":101,"type":2,"entry_id":3,"unit_start":4,
        "unit_end":5,"group":6,"lane":7,"place":8,"delay":9,"behavior":10,"argument":11,"ref_flag":true,
        "ref_ex_flag":false,"on_flag":true,"priority":12,"param_1":10,"param_2":20,"param_3":30})");
    db->replace("gimmick", Gimmick::createGimmick(gimmick).serialize(), {});
    // The same gimmick with another id. If the id were the key there would now be two rows.
    db->replace("gimmick", Gimmick::createGimmick(With(gimmick, "gimmick_id", 99)).serialize(), {});
    auto g = db->getList<Gimmick>({Column("mission_id", std::string("101"), Cond::Eq)});
    ASSERT_EQ(g.size(), 1u); // keyed by entry and mission: the second replaced the first
    EXPECT_EQ(*g[0].Id, "99");
    EXPECT_EQ(g[0].Group, 6);
    // "param_3" is index 2 of the array, as its keys count from 1.
    EXPECT_EQ(g[0].Param[2], 30);
    EXPECT_TRUE(g[0].RefFlag && !g[0].RefExFlag && g[0].OnFlag);
    EXPECT_THROW(Gimmick::createGimmick(Without(gimmick, "param_3")), System::Exception);

    db->replace("information",
                Information::createInformation(ReplyFromJson(R"({"id":1,"title":5012,"description":5013,
                    "priority":2,"start_date":"2030/03/04 05:06:07","end_date":"2030/01/01 00:00:00"})"))
                    .serialize(),
                {});
    auto info = db->get<Information>("1");
    ASSERT_TRUE(info);
    EXPECT_EQ(*info->Title, "5012");
    // The fixture's end date lies before its start date, and the row is still stored and read; the
    // order of the two is not checked on this path.
    EXPECT_EQ(info->StartDate.Minute(), 6);

    db->replace("keep_alive_store", KeepAliveStore("user_costume_id", "4").serialize(), {});
    db->replace("keep_alive_store", KeepAliveStore("user_costume_id", "5").serialize(), {});
    db->replace(
        "keep_alive_store",
        KeepAliveStore::createKeepAliveStore(ReplyFromJson(R"({"key":"user_icon_id","value":"12"})")).serialize(), {});
    // Three writes but two distinct keys: the second "user_costume_id" replaced the first, so its
    // value is "5". Rows made by the constructor and by the factory share the same table.
    EXPECT_EQ(db->count("keep_alive_store", {}), 2);
    EXPECT_EQ(*db->get<KeepAliveStore>({Column("key", std::string("user_costume_id"), Cond::Eq)})->Value, "5");

    Material m = Material::createMaterial(ReplyFromJson(R"({"id":1,"material_id":2,"name":7001,"description":3,
        "rarity":1,"type":14,"effect_type":2,"effect_value":5,"price":6,"count":7,"is_new":1,"is_achieved":2,
        "asset_bundle_name":"ignored"})"));
    db->replace("material", m.serialize(), {});
    auto mat = db->get<Material>("1");
    ASSERT_TRUE(mat);
    // The reply's asset name "ignored" does not reach the row; the material supplies a name of its
    // own.
    EXPECT_EQ(*mat->AssetName(), "iIngredient0041");
    EXPECT_EQ(mat->Type, GameEnum::MaterialType::RouletteTicket);
    EXPECT_EQ(mat->EffectType, GameEnum::AddEffectType::OrbiumSlot);
    EXPECT_TRUE(mat->IsNew);
    // "is_achieved" was sent as 2, and 1 alone counts as true.
    EXPECT_FALSE(mat->IsAchieved);
}

// The date fields the server sends as text are read as text, then parsed: a number is refused as a value of the
// wrong kind (not handed to the parser as its digits) and a null is the parser's argument failure, through each
// table's committer.
TEST(TableRowsTest, DatesSentAsTextRefuseOtherKinds) {
    // Parses the whole json text as one object, so it suits the tables used here, which have a
    // single row. A fixture with several rows goes through FixtureRow instead.
    auto fixture = [](const std::string& table) {
        for (const RowCase& c : Cases())
            if (table == c.replyTable) return ReplyFromJson(c.json);
        ADD_FAILURE() << "no fixture for " << table;
        return ReplyMap();
    };
    using Spoil = std::function<ReplyMap(ReplyMap, ReplyValue)>;
    // Builds a spoiler for a top-level key. It takes the row by value, so the good fixture stays
    // intact for the next attempt.
    auto at = [](const char* key) { return Spoil([key](ReplyMap row, ReplyValue bad) { return With(row, key, bad); }); };
    const std::vector<std::pair<const char*, Spoil>> cases = {
        {"shop", at("start_date")},
        {"shop", at("end_date")},
        {"user_supporter", at("sortie_time")},
        {"user_supporter", at("talk_time")},
        {"user_friend", at("update_date")},
        {"user_friend", at("creation_date")},
        {"user_friend_request", at("update_date")},
        {"running_user_raid", at("escape_date_time")},
        {"end_user_raid",
         [](ReplyMap row, ReplyValue bad) { return With(With(row, "is_kill", true), "kill_date_time", bad); }},
        {"gem_exchange",
         [](ReplyMap row, ReplyValue bad) {
             // The date sits one level down, so the first sale window is copied out, spoiled and
             // put back as a list of one.
             ReplyMap sale = *row["sale_date"].AsList()->at(0).AsMap();
             return With(row, "sale_date", ReplyList{With(sale, "sale_end_date", bad)});
         }},
    };
    // A friend is read in its factory's order: the update date before the creation date.
    const ReplyMap friendRow = fixture("user_friend");
    // Two bad dates with different errors reveal the order: the number in "update_date" gives the
    // cast error, and the null in "creation_date" would have given the argument error.
    EXPECT_THROW(Friend::createFriend(With(With(friendRow, "update_date", 1), "creation_date", ReplyValue())),
                 System::InvalidCastException);
    // The faults are swapped for the row reader, so the null in "update_date" now has to win. Both
    // ways of building a friend read the update date first.
    EXPECT_THROW(Friend::fromCommittedRow(With(With(friendRow, "update_date", ReplyValue()), "creation_date", 1)),
                 System::ArgumentNullException);
    for (const auto& [table, spoil] : cases) {
        SCOPED_TRACE(table);
        // A fresh committer for each attempt keeps a failed one from affecting the next. The
        // init-capture copies the table name, because a structured binding cannot be captured
        // directly before C++20. The rows stay alive until getSql has returned, as stage is given
        // a pointer to them.
        auto sqlOf = [table = table](const ReplyMap& row) {
            auto committer = Tovrin1::Network::CommitterFactory::create(table);
            const ReplyList rows{ReplyValue(row)};
            committer->stage(&rows);
            return committer->getSql();
        };
        const ReplyMap good = fixture(table);
        // The control: with a proper date text in the same place the row gives SQL, so the two
        // failures below come from the value and not from the way the row was changed.
        EXPECT_FALSE(sqlOf(spoil(good, ReplyValue("2030/01/01 00:00:00"))).empty());
        EXPECT_THROW(sqlOf(spoil(good, ReplyValue(int64_t(20300101)))), System::InvalidCastException);
        EXPECT_THROW(sqlOf(spoil(good, ReplyValue())), System::ArgumentNullException);
    }
}

// An event mission's flags and its quotas' 32-bit numbers read back by parsing the stored value's text: a flag
// stored as text still reads, a number beyond 32 bits overflows instead of wrapping to another value.
TEST(TableRowsTest, EventMissionFlagsAndQuotaNumbersParseTheirText) {
    ReplyMap event;
    for (const RowCase& c : Cases())
        if (std::string(c.replyTable) == "event") event = ReplyFromJson(c.json);
    const ReplyMap mission = *event["event_mission"].AsList()->at(0).AsMap();
    // A database row without a database: the serialized columns are keyed by name, which is the
    // form deserialize takes.
    RowMap row;
    for (const auto& c : EventMission::createEventMission(mission).serialize())
        row[c.Name] = c.Data;
    struct FlagCase {
        DbValue stored;
        bool isNew;
    };
    // The number 1, the text "1" and the text with a leading blank all read as true, while 2 reads
    // as false. The stored value is parsed as a number and then compared with 1.
    for (const FlagCase& c : {FlagCase{int64_t(1), true}, FlagCase{std::string("1"), true},
                              FlagCase{int64_t(2), false}, FlagCase{std::string(" 1"), true}}) {
        // Works on a copy, so one case's flag does not reach the next and the base row stays
        // valid.
        RowMap r = row;
        r["is_new"] = c.stored;
        EventMission back;
        back.deserialize(r);
        EXPECT_EQ(back.IsNew, c.isNew);
    }
    RowMap nulled = row;
    // A NULL flag has no text to parse, so it is refused and not taken as false.
    nulled["is_clear"] = DbNull{};
    EXPECT_THROW(EventMission().deserialize(nulled), System::NullReferenceException);

    // 2^32 + 1 and 2^32 + 6 would wrap to an achieved quota and to an item type of 6.
    const ReplyMap quota = *mission["event_quota"].AsList()->at(0).AsMap();
    const ReplyMap item = *quota["items"].AsList()->at(0).AsMap();
    // Here the oversized number comes from a reply through the constructor; the two checks below
    // take the stored form, where the same kind of number is a text.
    EXPECT_THROW(EventMission::QuotaItem(With(item, "item_type", int64_t(4294967302))), System::OverflowException);
    EventMission::Quota stored(quota);
    ReplyMap table = stored.createTable();
    // The quota is valid apart from the one spoiled key, so the overflow can be traced to
    // "is_achieved".
    EXPECT_THROW(EventMission::Quota().deserialize(With(table, "is_achieved", "4294967297")),
                 System::OverflowException);
    EXPECT_THROW(EventMission::QuotaItem().deserialize(With(stored.Items.at(0).createTable(), "item_type",
                                                            "4294967302")),
                 System::OverflowException);
}

// A shop item's type is read back by parsing the stored value's text form: a NULL type has none.
TEST(TableRowsTest, ShopItemTypeReadsBackFromItsTextForm) {
    ReplyMap shop;
    for (const RowCase& c : Cases())
        if (std::string(c.replyTable) == "shop") shop = ReplyFromJson(c.json);
    RowMap row;
    // Item type 3 is kept as a plain number, so a type beyond the named gem constant survives the
    // round trip.
    for (const auto& c : ShopItem::createShopItemList(With(shop, "item_type", 3)).serialize())
        row[c.Name] = c.Data;
    ShopItem back;
    back.deserialize(row);
    EXPECT_EQ(back.ItemType, 3);
    // The same row with the type as an integer, not text: both stored forms are read.
    row["item_type"] = int64_t(0);
    back.deserialize(row);
    EXPECT_EQ(back.ItemType, ShopItem::Shop_Item_Type_Gem);
    row["item_type"] = DbNull{};
    EXPECT_THROW(ShopItem().deserialize(row), System::NullReferenceException);
    // A missing column behaves like a NULL one and gives the same exception; neither falls back to
    // the gem type.
    row.erase("item_type");
    EXPECT_THROW(ShopItem().deserialize(row), System::NullReferenceException);
}

TEST(TableRowsTest, ColumnEngineEdgeCases) {
    // Assertions come before any conversion: a missing asserted key wins over a wrong kind elsewhere.
    ReplyMap talk = ReplyFromJson(R"({"id":"x","supporter_id":1,"friendly_level":1,"talk_state":1})");
    // The talk has two faults: "message" is missing and the id is a text. The factory checks for
    // its keys first and reports the missing one, while fromCommittedRow goes straight to the
    // conversion and fails on the id.
    EXPECT_THROW(SupporterTalk::createSupporterTalk(talk), System::Exception);
    EXPECT_THROW(SupporterTalk::fromCommittedRow(talk), System::InvalidCastException);

    GemExchange g;
    GemExchange::SaleDate d;
    d.SaleStartDate = System::DateTime(2030, 1, 2, 10, 0, 0);
    d.SaleEndDate = System::DateTime(2030, 1, 2, 12, 0, 0);
    g.SaleDates = {d};
    // Both ends of a sale window belong to it: 10:00:00 and 12:00:00 are inside, one second
    // earlier or later is outside. An exchange without windows is never on sale.
    EXPECT_TRUE(g.isSale(System::DateTime(2030, 1, 2, 10, 0, 0)));
    EXPECT_TRUE(g.isSale(System::DateTime(2030, 1, 2, 12, 0, 0)));
    EXPECT_FALSE(g.isSale(System::DateTime(2030, 1, 2, 9, 59, 59)));
    EXPECT_FALSE(g.isSale(System::DateTime(2030, 1, 2, 12, 0, 1)));
    EXPECT_FALSE(GemExchange().isSale(System::DateTime(2030, 1, 2, 12, 0, 1)));
    // Relies on the sale dates being the last column. Without windows the column holds an empty
    // JSON list, not a NULL.
    EXPECT_EQ(std::get<std::string>(GemExchange().serialize().back().Data), "[\n\t\n]"); // the writer's empty list

    struct Span {
        int64_t ticks;
        const char* text;
    };
    // Each value is written and parsed back. 15,000,000 ticks are 1.5 seconds and print with seven
    // fraction digits; 86,461 seconds are one day, one minute and one second, so the day is put in
    // front with a dot. Without a whole day the day part is left out.
    for (Span s : {Span{0, "00:00:00"}, Span{15000000, "00:00:01.5000000"}, Span{-36000000000LL, "-01:00:00"},
                   Span{(86400LL + 61) * 10000000, "1.00:01:01"}}) {
        EXPECT_EQ(DurationText(s.ticks), s.text);
        EXPECT_EQ(ParseDuration(s.text), s.ticks);
    }
    // The general time-span forms a server may send besides the one written here.
    constexpr int64_t second = 10000000, minute = 60 * second, hour = 60 * minute, day = 24 * hour;
    // A lone number counts days and two fields are hours and minutes, so "1" is a day and "1:2" is
    // 62 minutes. The minus sign covers the whole span: "-2.3:04" is two days, three hours and
    // four minutes below zero. The smallest fraction step is one tick, so ".0000123" is 123 ticks.
    for (Span s : {Span{10 * hour + 30 * minute, "10:30"}, Span{day, "1"}, Span{hour + 2 * minute, "1:2"},
                   Span{second / 2, "00:00:00.5"}, Span{10 * hour + 30 * minute, " 10:30:00 "},
                   Span{-(2 * day + 3 * hour + 4 * minute), "-2.3:04"}, Span{123, "0:0:0.0000123"}})
        EXPECT_EQ(ParseDuration(s.text), s.ticks) << s.text;
    // These fail by their shape: no digits, an empty field, a day followed by a lone number, too
    // many fields or trailing characters.
    for (const char* bad : {"", " ", "x", "1:", "1.2", "1:2:3:4:5", "00:00:00.", "1:2x", "-"})
        EXPECT_THROW(ParseDuration(bad), System::FormatException) << bad;
    // These have a valid shape but a field beyond its range: hour 24, minute or second 60, or
    // eight fraction digits where a tick allows seven. 10675200 days times 864,000,000,000 ticks
    // is just over the largest 64-bit number, while one day less would fit.
    for (const char* big : {"24:00", "00:60:00", "00:00:60", "00:00:00.12345678", "10675200"})
        EXPECT_THROW(ParseDuration(big), System::OverflowException) << big;

    // Boolean words read back in any case with blanks.
    SupporterSkill skill;
    RowMap row;
    // Fills the columns from the class's own schema with "1", so a column added later is covered
    // here without a change; the lines below then alter the ones under test.
    for (const auto& s : skill.Schemas())
        row[s.Name] = std::string("1");
    row["update_date"] = DbNull{};
    row["asset_name"] = DbNull{};
    row["learned"] = std::string("  tRUE ");
    row["now_use"] = std::string("False");
    // An absent fourth effect value reads as 0, so rows without that column stay readable. The
    // level removed further down has no such default and makes the read fail.
    row.erase("effect_value_4");
    skill.deserialize(row);
    EXPECT_TRUE(skill.IsLearned);
    EXPECT_FALSE(skill.IsNowUse);
    EXPECT_EQ(skill.EffectValue4, 0);
    row.erase("level");
    EXPECT_THROW(SupporterSkill().deserialize(row), System::ArgumentNullException);
}

// Whether a chapter is open depends on three things together: the date range, the time-of-day
// window and the day's place in the cycle. The first block opens the whole day so that the cycle
// decides, and the later ones settle the cycle and vary the window.
TEST(TableRowsTest, DailyChapterSessionFollowsItsWindowsAndCycle) {
    DailyMissionChapter d;
    d.StartDate = System::DateTime(2015, 6, 1, 12, 0, 0);
    d.EndDate = System::DateTime(2015, 6, 30, 0, 0, 0);
    d.StartTime = 0;
    // The last tick of a day, as a day has 864,000,000,000 of them; with a start of 0 the time
    // window never closes the chapter.
    d.EndTime = 864'000'000'000LL - 1;
    d.TotalCycle = 3;
    d.CycleIndex = 1;
    struct At {
        System::DateTime now;
        bool open;
    };
    // Cycle days are counted from the start moment, noon here, not from midnight. With index 1 of
    // 3 the chapter is open from noon on June 1 to just before noon on June 2, closed after that,
    // and open again three days after the start. One second before the start or after the end it
    // is closed.
    for (At a :
         {At{System::DateTime(2015, 6, 1, 12, 0, 0), true}, At{System::DateTime(2015, 6, 2, 11, 59, 59), true},
          At{System::DateTime(2015, 6, 2, 12, 0, 0), false}, At{System::DateTime(2015, 6, 4, 12, 0, 0), true},
          At{System::DateTime(2015, 6, 1, 11, 59, 59), false}, At{System::DateTime(2015, 6, 30, 0, 0, 1), false}})
        EXPECT_EQ(d.isInSessionAt(a.now), a.open) << a.now.ToString().ToUTF8();
    // A cycle length of 0 must not lead to a division by zero. With index 1 the chapter is then
    // closed; with index 0, set next, it can be open.
    d.TotalCycle = 0;
    EXPECT_FALSE(d.isInSessionAt(System::DateTime(2015, 6, 4, 12, 0, 0)));
    d.CycleIndex = 0;
    // A window of one instant: 10:00:00 is inside and one second later is outside, so both ends
    // count as part of the window.
    d.StartTime = d.EndTime = 10 * 3600 * 10'000'000LL;
    EXPECT_TRUE(d.isInSessionAt(System::DateTime(2015, 6, 4, 10, 0, 0)));
    EXPECT_FALSE(d.isInSessionAt(System::DateTime(2015, 6, 4, 10, 0, 1)));
    // A window whose end lies before its start is not taken to run past midnight: 23:00 is outside
    // 22:00 to 02:00.
    d.StartTime = 22 * 3600 * 10'000'000LL;
    d.EndTime = 2 * 3600 * 10'000'000LL;
    EXPECT_FALSE(d.isInSessionAt(System::DateTime(2015, 6, 4, 23, 0, 0)));
}

namespace {

// The first row of a reply table's fixture.
ReplyMap FixtureRow(const char* replyTable) {
    for (const RowCase& c : Cases())
        if (std::string(c.replyTable) == replyTable) {
            // The json text may hold several rows, so it is wrapped in an array before parsing and
            // the first row is taken. The map is returned by value, as holder ends with this
            // block.
            ReplyMap holder = ReplyFromJson(std::string("{\"rows\":[") + c.json + "]}");
            return Reply::Map(Reply::List(holder["rows"]).front());
        }
    // An unknown name marks the test as failed but still returns a map, so the caller goes on with
    // an empty row.
    ADD_FAILURE() << "no fixture for " << replyTable;
    return {};
}

// Shared by the recorder below and the test that installs it; the test clears it first, so it
// holds the lines of that run.
std::vector<std::string> s_InfoLines;
// Keeps a copy of the line as a string, since the view may not outlive the call.
void RecordInfo(Logger::Level level, std::string_view line) {
    if (level == Logger::Level::Info)
        s_InfoLines.emplace_back(line);
}

} // namespace

// A reply row with two faulty values is refused for the one its factory reads first, whatever the table's column
// order: each case spoils two keys whose reads the factory orders otherwise than the columns.
TEST(TableRowsTest, FactoriesReadTheirKeysInTheirOwnOrder) {
    enum class Error { InvalidCast, NullReference, IndexOutOfRange };
    // One pair of faults. "spoiled" holds the keys with their bad values, "expected" is the error
    // of the key that is read first, and "removed" names a key to take out beforehand.
    struct Case {
        const char* replyTable;
        std::function<void(const ReplyMap&)> create;
        std::vector<std::pair<const char*, ReplyValue>> spoiled;
        Error expected;
        const char* removed = nullptr;
    };
    // These drop the built row, so factories with different return types fit the same function
    // type; just the exception matters here.
    auto orbium = [](const ReplyMap& m) { Orbium::createOrbium(m); };
    auto enemy = [](const ReplyMap& m) { Enemy::createEnemy(m); };
    auto supporter = [](const ReplyMap& m) { Supporter::createSupporter(m); };
    const ReplyMap eventMission = ReplyFromJson(R"({"event_mission_id":70,"event_mission_name":5,"event_id":7,
        "event_target_id":8,"event_quota":[],"achieve_reward_message":"m","count":1,"next_reward_count":2,
        "is_new":true,"is_clear":false})");
    // A case proves an order because its two faults would end in different errors. Pairs of cases
    // fix a position from both sides: an enemy's element 10 is reported before a bad "param_3",
    // but a bad "entry_id" is reported before element 10. For the orbium, "attack_power" is
    // removed so that "element" is used, where 10 is outside the range.
    const std::vector<Case> cases = {
        // "evolve_cost" comes right after "recovery_time", before the asset name.
        {"user_orbium", orbium, {{"evolve_cost", ReplyValue("12")}, {"asset_bundle_name", ReplyValue()}},
         Error::InvalidCast},
        // The attack values come after "catalyst_rank" and before "probability".
        {"user_orbium",
         orbium,
         {{"element", ReplyValue(10)}, {"effect_value", ReplyValue(1)},
          {"probability", ReplyValue("x")}},
         Error::IndexOutOfRange,
         "attack_power"},
        {"user_orbium",
         orbium,
         {{"element", ReplyValue(10)}, {"effect_value", ReplyValue(1)},
          {"catalyst_rank", ReplyValue("x")}},
         Error::InvalidCast,
         "attack_power"},
        // The element responses come after "entry_id" and before the parameters.
        {"enemy", enemy, {{"weak_attribute_1", ReplyValue(10)}, {"param_3", ReplyValue("3")}}, Error::IndexOutOfRange},
        {"enemy", enemy, {{"weak_attribute_1", ReplyValue(10)}, {"entry_id", ReplyValue("1")}}, Error::InvalidCast},
        // "master_id" before "item_type".
        {"gem_exchange",
         [](const ReplyMap& m) { GemExchange::create(m); },
         {{"item_type", ReplyValue("2")}, {"master_id", ReplyValue()}},
         Error::NullReference},
        // A supporter's level before its rarity, and each recovery span right after its time.
        {"user_supporter", supporter, {{"level", ReplyValue()}, {"rarity", ReplyValue("5")}}, Error::NullReference},
        {"user_supporter",
         supporter,
         {{"sortie_recovery_span", ReplyValue("x")}, {"talk_time", ReplyValue()}},
         Error::InvalidCast},
        {"user_supporter",
         supporter,
         {{"talk_recovery_span", ReplyValue("x")}, {"talk_ap", ReplyValue()}},
         Error::InvalidCast},
        // The asset name right after "ticket_id".
        {"roulette",
         [](const ReplyMap& m) { RouletteInfo::createRouletteInfo(m); },
         {{"asset_bundle_name", ReplyValue(5)}, {"is_campaign", ReplyValue()}},
         Error::InvalidCast},
    };
    for (const Case& c : cases) {
        ReplyMap row = FixtureRow(c.replyTable);
        std::string spoiled;
        // The removal comes before the spoiling, so a key put in by the case cannot be taken out
        // again.
        if (c.removed)
            row = Without(row, c.removed);
        for (const auto& [key, value] : c.spoiled) {
            row = With(row, key, value);
            spoiled += std::string(key) + " ";
        }
        // Names the table and the spoiled keys in a failure message; several cases share a table,
        // so its name alone would not tell them apart.
        SCOPED_TRACE(std::string(c.replyTable) + ": " + spoiled);
        // EXPECT_THROW needs the exception type at compile time, so the expected error is an enum
        // value that picks the matching check.
        switch (c.expected) {
        case Error::InvalidCast: EXPECT_THROW(c.create(row), System::InvalidCastException); break;
        case Error::NullReference: EXPECT_THROW(c.create(row), System::NullReferenceException); break;
        case Error::IndexOutOfRange: EXPECT_THROW(c.create(row), System::IndexOutOfRangeException); break;
        }
    }
    // A gimmick's three parameters right after its type, before "entry_id".
    const ReplyMap gimmick = ReplyFromJson(R"({"gimmick_id":1,"mission_id":101,"type":2,"entry_id":3,"unit_start":4,
        "unit_end":5,"group":6,"lane":7,"place":8,"delay":9,"behavior":10,"argument":11,"ref_flag":true,
        "ref_ex_flag":false,"on_flag":true,"priority":12,"param_1":10,"param_2":20,"param_3":30})");
    // The null in "param_3" is reported before the text in "entry_id". The next check puts the
    // fault in "type" and there the type wins, so the parameters are read between the two.
    EXPECT_THROW(Gimmick::createGimmick(With(With(gimmick, "param_3", ReplyValue()), "entry_id", "3")),
                 System::NullReferenceException);
    EXPECT_THROW(Gimmick::createGimmick(With(With(gimmick, "type", "2"), "param_1", ReplyValue())),
                 System::InvalidCastException);
    // The event mission's quotas come after the nine plain fields.
    EXPECT_THROW(EventMission::createEventMission(
                     With(With(eventMission, "event_quota", ReplyMap()), "is_clear", ReplyValue(1))),
                 System::InvalidCastException);
    // The same malformed quotas without the second fault: they do fail on their own, so the cast
    // error above can only mean that "is_clear" was read first.
    EXPECT_THROW(EventMission::createEventMission(With(eventMission, "event_quota", ReplyMap())),
                 System::NullReferenceException);
}

TEST(TableRowsTest, OrbiumAndEventMissionRowsFromTheirConstructorsAndFactories) {
    s_InfoLines.clear();
    // The recorder is installed just around the factory call, so the captured lines are those of
    // this one row, and it is taken out again before the checks.
    Logger::setQuietWatcher(&RecordInfo);
    // 4321 appears nowhere else in the fixture, so finding it in the log can be put down to this
    // field.
    Orbium o = Orbium::createOrbium(With(FixtureRow("user_orbium"), "strengthen_add_exp", ReplyValue(4321)));
    Logger::setQuietWatcher(nullptr);
    EXPECT_EQ(o.StrengthenAddExp, 4321);
    // The strengthening experience is told to the log before it is read.
    EXPECT_NE(std::find(s_InfoLines.begin(), s_InfoLines.end(), "4321"), s_InfoLines.end());
    EXPECT_EQ(o.Rank, 0);
    EXPECT_EQ(o.AttackPower, 120);
    EXPECT_EQ(o.AttackElement[2], 40);

    // A plainly made event mission is new; the factory follows the reply.
    EXPECT_TRUE(EventMission().IsNew);
    // The two defaults differ: a plainly made mission is new but not clear. The reply below has
    // both flags the other way round, so a factory that kept the default would be noticed.
    EXPECT_FALSE(EventMission().IsClear);
    EXPECT_FALSE(EventMission::createEventMission(ReplyFromJson(R"({"event_mission_id":70,"event_mission_name":5,
        "event_id":7,"event_target_id":8,"event_quota":[],"achieve_reward_message":"m","count":1,
        "next_reward_count":2,"is_new":false,"is_clear":true})"))
                     .IsNew);
}

// The enemy row (like the boss row) reads and writes its asset name through the property, so a row class that
// overrides it sees every assignment.
TEST(TableRowsTest, EnemyAssetNameGoesThroughTheProperty) {
    // Adds a prefix to show whether the setter ran. A null name is passed on unchanged, since
    // there is no text to put the prefix on.
    struct Named : Enemy {
        void set_AssetName(NString v) override { Enemy::set_AssetName(v ? NString("enemy/" + *v) : v); }
    };
    Named e;
    RowMap row;
    for (const auto& column : Enemy::createEnemy(FixtureRow("enemy")).serialize())
        row[column.Name] = column.Data;
    // The stored name is "e"; the prefix can only appear if deserialize calls the virtual setter
    // and does not write the field itself.
    e.deserialize(row);
    EXPECT_EQ(*e.AssetName(), "enemy/e");
    e.set_AssetName(std::string("x"));
    // Starts as false, so the test also fails when serialize gives no "asset_bundle_name" column
    // at all.
    bool written = false;
    for (const auto& column : e.serialize())
        if (column.Name == "asset_bundle_name")
            written = std::get<std::string>(column.Data) == "enemy/x";
    EXPECT_TRUE(written);
}

// The boss's category is a 32-bit number in its stored text as well: a text beyond is refused, not cut.
TEST(TableRowsTest, BossCategoryReadsBackAsA32BitNumber) {
    RowMap row;
    for (const auto& column : Boss::create(FixtureRow("boss")).serialize())
        row[column.Name] = column.Data;
    EXPECT_EQ(row.at("category"), DbValue(std::string("1"))); // the reply's number cut to 32 bits
    Boss b;
    // The smallest 32-bit number still reads, which puts the limit exactly at the edge of the
    // range.
    row["category"] = std::string("-2147483648");
    b.deserialize(row);
    EXPECT_EQ(int32_t(b.Category), INT32_MIN);
    // The same number that the reply path cut to 1. Read from stored text it overflows, so the two
    // paths treat a number that is too large differently.
    row["category"] = std::string("4294967297");
    EXPECT_THROW(b.deserialize(row), System::OverflowException);
}

TEST(TableRowsTest, ElementNumbersOutsideTheElementsAreRefused) {
    // One entry for each element from 0 to 9, so 10 and -1 have no place in it and are refused
    // before anything outside the array is written.
    GameEnum::ElementAttribute out[10] = {};
    EXPECT_THROW(ReadElementResponses(ReplyFromJson(R"({"weak_attribute_1":10})"), out),
                 System::IndexOutOfRangeException);
    EXPECT_THROW(ReadElementResponses(ReplyFromJson(R"({"strong_attribute_2":-1})"), out),
                 System::IndexOutOfRangeException);
    // 2^32 would wrap to element 0, which is a valid element; the overflow error keeps it from
    // being recorded there unnoticed.
    EXPECT_THROW(ReadElementResponses(ReplyFromJson(R"({"invalid_attribute_3":4294967296})"), out),
                 System::OverflowException);
    EXPECT_THROW(ReadElementResponses(ReplyFromJson(R"({"weak_attribute_1":"2"})"), out), System::InvalidCastException);
}

TEST_F(TableRowsDbTest, OtherPlayersOrbiumIsKeyedByIdAlone) {
    OtherUserOrbium probe;
    db->createDefaultTables({&probe});
    ReplyMap element = ReplyFromJson(R"({"id":3,"orbium_id":10,"name":305,"hp":1,"attack_power":850,"level":2,
        "skill_level":1})");
    // The owner's id is not in the record and comes in as the second argument. The same record is
    // stored for users 41 and 42, and the single row left belongs to 42, so the owner is not part
    // of the key.
    db->replace("other_user_orbium", OtherUserOrbium::createOtherUserOrbium(element, "41").serialize(), {});
    db->replace("other_user_orbium", OtherUserOrbium::createOtherUserOrbium(element, "42").serialize(), {});
    auto rows = db->getList<OtherUserOrbium>({});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(*rows[0].UserId, "42");
    EXPECT_EQ(rows[0].Attack, 850);
    // The reply's "attack_power" is stored under the shorter column name "attack"; a query has to
    // use that one.
    EXPECT_EQ(db->select("other_user_orbium", {}, {}).front().count("attack"), 1u);
    // "hp" has no default: a record without it is refused.
    EXPECT_THROW(OtherUserOrbium::createOtherUserOrbium(Without(element, "hp"), "1"), System::KeyNotFoundException);
}
