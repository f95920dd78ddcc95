// The roulette's listeners: the paid spin's reply turned into prize lines (pocket counts, slots, records outside
// the ring, the anti-enemy window), the won prize's text, and which failures retry, cancel or return to the menu.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/data/session/SessionRecords.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/network/CallResponses.h"
#include "game/network/MissionResponses.h"
#include "game/roulette/RouletteIcons.h"
#include "game/roulette/RouletteListeners.h"
#include "game/uikit/Localization.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <map>
#include <sstream>

namespace Tovrin1::Duel {
namespace {

using Tovrin1::Network::RouletteResponse;
using Pocket = RouletteResponse::RoulettePocket;

// Builds one reply record. The JSON supplies each member the record is read from, then the
// arguments overwrite the four the tests vary, so the name stays "Label_Item" and the level 1
// whatever the caller passes. The parse is checked with EXPECT because the ASSERT macros need a
// function that returns void.
Pocket MakePocket(int64_t pocket, GameEnum::Item type = GameEnum::Item::Consume, int64_t count = 1,
                  const char* id = "5") {
    ReplyValue parsed;
    std::string error;
    EXPECT_TRUE(ParseReplyJson(R"({"item_id":"1","type":7,"count":1,"rarity":1,"name":"Label_Item","level":1,)"
                               R"("composition_count":0,"pocket":0})",
                               parsed, error));
    Pocket p(*parsed.AsMap());
    p.ItemId = std::string(id);
    p.Type = type;
    p.Count = count;
    p.Pocket = pocket;
    return p;
}

// Deals the records round the ring by i % 10: ten give each pocket one prize, thirty give each
// three, and record n of the first ten lies on pocket n. The hit is stored unchecked, so a test
// can pass one that is outside the ring.
RouletteResponse Reply(size_t pockets, int64_t hit) {
    RouletteResponse r;
    r.RoulettePockets = std::make_shared<std::vector<Pocket>>();
    for (size_t i = 0; i < pockets; ++i)
        r.RoulettePockets->push_back(MakePocket(int64_t(i % 10)));
    r.HitPocket = hit;
    return r;
}

class RouletteListenersTest : public RouletteSceneTest {};

// Tries both ends of the accepted range and the counts just beyond them: 10 and 30 convert, while
// 9, 31 and an empty list leave RouletteData null and log the count. Ending and succeeding do not
// depend on the conversion.
TEST_F(RouletteListenersTest, PocketCountsOutsideTenToThirtyGiveNoDraw) {
    const struct {
        size_t pockets;
        bool converts;
    } cases[] = {{9, false}, {10, true}, {30, true}, {31, false}, {0, false}};
    for (const auto& c : cases) {
        // A fresh capture and a fresh listener for each case keep an earlier case's message or
        // draw from satisfying this one's checks.
        LogCapture log;
        auto listener = std::make_shared<cChargeRouletteListener>();
        RouletteResponse reply = Reply(c.pockets, 3);
        listener->onRoulette(&reply);
        EXPECT_TRUE(listener->IsEnd);
        EXPECT_TRUE(listener->IsSuccess) << "a reply without data still succeeds";
        EXPECT_EQ(listener->RouletteData != nullptr, c.converts) << c.pockets;
        if (!c.converts)
            EXPECT_TRUE(log.Contains("RouletteResponse.RoulettePockets.Count is " + std::to_string(c.pockets)));
        else {
            // The reply's hit 3 arrives twice: as the drawn index and as the sole pocket the wheel
            // may stop at.
            EXPECT_EQ(listener->RouletteData->LotteryIndex, 3);
            EXPECT_EQ(listener->RouletteData->StoppableIndexes, (std::vector<int64_t>{3}));
            // Ten prize lines come out for 10 records and for 30 alike, because the lines stand
            // for pockets and not for records.
            EXPECT_EQ(listener->RouletteData->ChargeItems.size(), 10u);
        }
    }
    EXPECT_EQ(cChargeRouletteListener::convertRouletteResponse2RouletteData(nullptr), nullptr);
}

// The records add up to 4 + 1 + 1 + 1 + 3 = 10, the smallest count that converts. The count is
// thus taken over the raw records, including those that are dropped afterwards; with one record
// fewer the whole reply would give no data.
TEST_F(RouletteListenersTest, EachPocketKeepsAtMostThreePrizesInReplyOrder) {
    RouletteResponse reply = Reply(0, 2);
    // Ids 20 to 23 tell the four prizes of pocket 2 apart, so the checks below can see that the
    // first three stay in order and 23 is the one left out.
    for (int i = 0; i < 4; ++i)
        reply.RoulettePockets->push_back(MakePocket(2, GameEnum::Item::Consume, 1, std::to_string(20 + i).c_str()));
    reply.RoulettePockets->push_back(MakePocket(12)); // outside the ring: dropped, logged
    reply.RoulettePockets->push_back(MakePocket(-1));
    reply.RoulettePockets->push_back(MakePocket(5, GameEnum::Item::Consume, 0)); // no prize
    // Three records fill pocket 7 exactly to the limit, and all of them stay.
    for (int i = 0; i < 3; ++i)
        reply.RoulettePockets->push_back(MakePocket(7));
    LogCapture log;
    const auto data = cChargeRouletteListener::convertRouletteResponse2RouletteData(&reply);
    ASSERT_NE(data, nullptr);
    const size_t expected[] = {0, 0, 3, 0, 0, 0, 0, 3, 0, 0};
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(data->ChargeItems[p].size(), expected[p]) << p;
    // The record's id is the text "20"; the prize carries it as a number.
    EXPECT_EQ(data->ChargeItems[2][0]->ID, 20);
    EXPECT_EQ(data->ChargeItems[2][2]->ID, 22) << "the fourth is dropped";
    EXPECT_EQ(data->ChargeItems[2][0]->NameKey, "Label_Item");
    EXPECT_TRUE(log.Contains("pocket out of the ring: 12"));
    EXPECT_TRUE(log.Contains("pocket out of the ring: -1"));

    // A hit pocket outside the ring names no prize line: no data.
    RouletteResponse outside = Reply(10, 10);
    // Ten records pass the count check, so the null result comes from the hit alone: 10 is one
    // past the last pocket, 9.
    EXPECT_EQ(cChargeRouletteListener::convertRouletteResponse2RouletteData(&outside), nullptr);
}

// Sets the session's server time to noon and places the window's ends on it or one second to the
// wrong side. A window that starts or ends exactly at noon counts; one starting at 12:00:01 or
// ended at 11:59:59 does not.
TEST_F(RouletteListenersTest, TheAntiEnemyWindowIncludesBothEnds) {
    gv& g = gv::Create();
    g.Now = std::make_shared<TimeNow>();
    const System::DateTime now(2026, 5, 1, 12, 0, 0);
    g.Now->set_ServerTime(now);
    const struct {
        System::DateTime start, end;
        bool anti;
    } cases[] = {
        {now, System::DateTime(2026, 5, 2), true},
        {System::DateTime(2026, 4, 1), now, true},
        {System::DateTime(2026, 5, 1, 12, 0, 1), System::DateTime(2026, 6, 1), false},
        {System::DateTime(2026, 4, 1), System::DateTime(2026, 5, 1, 11, 59, 59), false},
    };
    for (const auto& c : cases) {
        RouletteResponse reply = Reply(10, 0);
        (*reply.RoulettePockets)[0].AntiEnemyStartDate = c.start;
        (*reply.RoulettePockets)[0].AntiEnemyEndDate = c.end;
        const auto data = cChargeRouletteListener::convertRouletteResponse2RouletteData(&reply);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->ChargeItems[0][0]->IsAntiEnemy, c.anti);
    }
}

TEST_F(RouletteListenersTest, TheWonPrizeIsNamedLineByLine) {
    // One listener takes all three replies in turn, so each new reply must replace the prizes and
    // the hit name of the one before.
    auto listener = std::make_shared<cChargeRouletteListener>();
    // Without a reply the hit pocket reads 0, which is also a real pocket, so 0 alone does not
    // tell that a draw has happened.
    EXPECT_EQ(listener->HitPocket(), 0);
    EXPECT_EQ(listener->getItemName(), "Message_ChargeRoulette_ItemGetDefault") << "before any reply";

    const struct {
        int64_t secondCount;
        const char* hitName;
        std::string text;
    } cases[] = {
        // Kor's amount stands in front of its name; an item's count follows it from two on, with no blank.
        {1, "", "500Label_Filter_Item_Kor\nLabel_Item"},
        {3, "", "500Label_Filter_Item_Kor\nLabel_Item\u00d73"},
        {3, "Roulette_Jackpot", "Roulette_Jackpot"},
    };
    for (const auto& c : cases) {
        // Record 4 becomes 500 Kor and an eleventh record adds a second prize to the same pocket,
        // so the text has two lines in reply order. With a second count of 3 they read
        // "500Label_Filter_Item_Kor" and "Label_Item×3"; a count of 1 adds no suffix.
        RouletteResponse reply = Reply(10, 4);
        (*reply.RoulettePockets)[4] = MakePocket(4, GameEnum::Item::Kor, 500, "0");
        reply.RoulettePockets->push_back(MakePocket(4, GameEnum::Item::Consume, c.secondCount, "8"));
        // A hit name that is not empty replaces the whole text, prize lines and counts included;
        // an empty one leaves the lines in place.
        reply.HitRouletteName = std::string(c.hitName);
        listener->onRoulette(&reply);
        EXPECT_EQ(listener->HitPocket(), 4);
        EXPECT_EQ(listener->getItemName(), c.text);
    }
}

TEST_F(RouletteListenersTest, APrizeIsNamedByItsLabelItsNameOrItsNameKey) {
    // The fixture's localisation answers a key with the key itself.
    const struct {
        GameEnum::Item type;
        const char *name, *key, *text;
    } cases[] = {
        {GameEnum::Item::Kor, "", "Roulette_Prize_Kor", "Label_Filter_Item_Kor"},
        {GameEnum::Item::Crystal, "Gems", "", "Label_Filter_Item_Gem"},
        {GameEnum::Item::Consume, "Parts pack", "Roulette_Prize_Ingredient_20", "Parts pack"},
        {GameEnum::Item::Consume, "", "Roulette_Prize_Ingredient_20", "Roulette_Prize_Ingredient_20"},
        {GameEnum::Item::Consume, "", "", "?????"},
    };
    for (const auto& c : cases) {
        Tovrin1::GM::cRewardItem item;
        item.ItemType = c.type;
        item.Name = c.name;
        item.NameKey = c.key;
        EXPECT_EQ(RewardName(item), c.text) << c.name << " " << c.key;
    }
}

// Every chapter mission of the world ends on a wheel the test game server draws from its roulette rows: ten
// pockets, each a prize the client keeps (not the end bridge's unnamed filler), names with the game's texts and
// shows by an icon family. A mission without its row would fall to the common end reply, whose only prize is a
// material, and all its pockets would read "?????".
TEST_F(RouletteListenersTest, EveryChapterMissionsWheelShowsTenNamedPrizes) {
    // Reads a whole file below the source directory. One that cannot be opened comes back as an
    // empty string without an error here, which is why the results are asserted where they are
    // used.
    const auto read = [](const char* path) {
        std::ifstream in(std::string(TAVRO_SOURCE_DIR) + path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    ReplyValue missions, rows;
    std::string error;
    ASSERT_TRUE(ParseReplyJson(read("/content/fixtures/mission_chapters.json"), missions, error)) << error;
    ASSERT_TRUE(ParseReplyJson(read("/content/fixtures/roulette_rewards.json"), rows, error)) << error;
    ASSERT_TRUE(missions.AsList() != nullptr && rows.AsList() != nullptr);
    // Indexes the rows by mission id. The values point into the parsed rows, so those must stay
    // alive and unchanged while the map is in use; if an id occurs twice, the later row wins.
    std::map<int64_t, const ReplyMap*> rowOf;
    for (const ReplyValue& row : *rows.AsList())
        rowOf[*row.AsMap()->Find("mission_id")->AsInt()] = row.AsMap();
    // The real texts replace the fixture's echo of keys. That gives the comparison of a name with
    // its key below its meaning: a name equal to its key has no text.
    ASSERT_TRUE(Localization::LoadCSV(read("/content/text/Localization.csv")));
    Localization::set_language(u"English");
    // With no missions the loop would check nothing and the test would still pass.
    ASSERT_FALSE(missions.AsList()->empty());
    for (const ReplyValue& mission : *missions.AsList()) {
        const int64_t id = *mission.AsMap()->Find("id")->AsInt();
        SCOPED_TRACE("mission " + std::to_string(id));
        const auto row = rowOf.find(id);
        ASSERT_NE(row, rowOf.end()) << "no roulette row";
        Tovrin1::Network::EndMissionResponse end;
        // The row's pockets go straight into an end reply, so the bridge converts them as it would
        // a received one.
        for (const ReplyValue& pocket : *row->second->Find("reward")->AsList())
            end.RoulettePockets.emplace_back(*pocket.AsMap());
        const auto data = ::cMissionEndBridge::makeRouletteData(end);
        ASSERT_EQ(data->NormalItems.size(), 10u);
        for (size_t pocket = 0; pocket < 10; ++pocket) {
            const Tovrin1::GM::cRewardItem& item = *data->NormalItems[pocket];
            const std::string name = RewardName(item);
            EXPECT_NE(name, "?????") << "pocket " << pocket;
            EXPECT_NE(name, item.NameKey) << "pocket " << pocket << ": no text for the key";
            EXPECT_NE(RouletteIcons::iconOf(item.ItemType), Tovrin1::Sys::eIcon::NONE) << "pocket " << pocket;
            // The filler is recognised by type and id together; a Consume prize with another id,
            // or another type with id 1, is accepted.
            EXPECT_FALSE(item.ItemType == GameEnum::Item::Consume && item.ID == 1) << "pocket " << pocket << ": a filler";
        }
    }
    // Drops the game's texts again, since the dictionary is shared and other tests here expect
    // keys to come back as they are.
    Localization::Clear();
}

// A mission without a roulette row of its own (the event and daily missions, the duel's) ends on the common end
// reply's wheel, and a raid's reward on the raid reward reply's: each names all ten pockets with prizes the end bridge
// keeps, as a server's wheel does. A pocket either left out (or gave as a material, which the bridge drops) kept the
// bridge's unnamed filler, which read "?????" on the prizes' list.
TEST_F(RouletteListenersTest, TheCommonEndAndTheRaidRewardWheelsShowTenNamedPrizes) {
    const auto read = [](const char* path) {
        std::ifstream in(std::string(TAVRO_SOURCE_DIR) + path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    ReplyValue replies, rewards;
    std::string error;
    ASSERT_TRUE(ParseReplyJson(read("/content/fixtures/replies.json"), replies, error)) << error;
    ASSERT_TRUE(ParseReplyJson(read("/content/fixtures/rewards.json"), rewards, error)) << error;
    // Exactly one row is required because the merge below takes the first row for every "$row"
    // pocket, whatever value that member has.
    ASSERT_TRUE(rewards.AsList() != nullptr && rewards.AsList()->size() == 1u);
    ASSERT_TRUE(Localization::LoadCSV(read("/content/text/Localization.csv")));
    Localization::set_language(u"English");
    for (const char* call : {"/end_mission", "/add_raid_reward"}) {
        SCOPED_TRACE(call);
        const ReplyValue* reply = replies.AsMap()->Find(call);
        // Checks the call, its map and its reward in this order, as each step dereferences the one
        // before.
        ASSERT_TRUE(reply != nullptr && reply->AsMap() != nullptr && reply->AsMap()->Find("reward") != nullptr);
        Tovrin1::Network::EndMissionResponse end;
        for (const ReplyValue& pocket : *reply->AsMap()->Find("reward")->AsList()) {
            // A "$row" pocket is the rewards table's row with the pocket's own members over it.
            ReplyMap merged;
            // A pocket without "$row" starts from an empty map and so must bring all its members
            // itself.
            if (pocket.AsMap()->Find("$row") != nullptr)
                merged = *rewards.AsList()->front().AsMap();
            // The pocket's members are set after the row's, so they win where both have one. The
            // "$row" marker itself is left out of the merged record.
            for (const auto& [key, value] : pocket.AsMap()->Entries())
                if (key != "$row")
                    merged.Set(key, value);
            end.RoulettePockets.emplace_back(merged);
        }
        const auto data = ::cMissionEndBridge::makeRouletteData(end);
        ASSERT_EQ(data->NormalItems.size(), 10u);
        for (size_t pocket = 0; pocket < 10; ++pocket) {
            const Tovrin1::GM::cRewardItem& item = *data->NormalItems[pocket];
            const std::string name = RewardName(item);
            EXPECT_NE(name, "?????") << "pocket " << pocket;
            EXPECT_NE(name, item.NameKey) << "pocket " << pocket << ": no text for the key";
            EXPECT_NE(RouletteIcons::iconOf(item.ItemType), Tovrin1::Sys::eIcon::NONE) << "pocket " << pocket;
        }
    }
    Localization::Clear();
}

// Separates three outcomes by code: 256 on the paid spin returns to the menu and 257 on the raid
// reward cancels, both without the common dialog, while 225 opens that dialog and leaves the
// decision to its answer.
TEST_F(RouletteListenersTest, FailuresRetryCancelOrReturnToTheMenu) {
    using Type = Tovrin1::Sys::cCommonError::Type;
    // Looks the dialog up by object name and gives null when none exists, so the same helper
    // proves both its absence and its presence.
    const auto helperHandler = [] {
        const Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Find(System::String(u"CommonErrorHelper"));
        return go != nullptr ? go->GetComponent<CommonErrorHelper>() : Obj<CommonErrorHelper>();
    };
    // Holds the log lines of the provoked failures for the whole test; none of them is checked.
    LogCapture quiet;
    {
        auto listener = std::make_shared<cChargeRouletteListener>();
        listener->onRouletteFailed(256);
        EXPECT_TRUE(listener->IsEnd);
        EXPECT_FALSE(listener->IsSuccess);
        EXPECT_TRUE(listener->ReturnToMenu);
        EXPECT_EQ(helperHandler(), nullptr) << "its own box, not the common dialog";
        EXPECT_FALSE(listener->IsRetry);
    }
    {
        auto listener = std::make_shared<cRaidRewardListener>();
        listener->onAddRaidRewardFailed(257);
        EXPECT_TRUE(listener->IsCancel);
        EXPECT_FALSE(listener->IsRetry);
        EXPECT_EQ(helperHandler(), nullptr);
    }
    // Goes through three ways to close the dialog. Retry alone sets the listener's flag; None and
    // Title leave it false, and none of the three asks for the menu.
    for (const Type answer : {Type::Retry, Type::None, Type::Title}) {
        auto listener = std::make_shared<cChargeRouletteListener>();
        listener->onRouletteFailed(225);
        EXPECT_EQ(listener->ErrorCode, 225);
        const Obj<CommonErrorHelper> dialog = helperHandler();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(listener->IsRetry) << "only when the dialog closes";
        // Calls the dialog's handler directly, in place of a press on one of its buttons.
        dialog->Handler(answer);
        EXPECT_EQ(listener->IsRetry, answer == Type::Retry);
        EXPECT_FALSE(listener->ReturnToMenu);
        // Removed at once, because the next round searches by name and would otherwise find this
        // round's dialog.
        TavroEngine::Object::DestroyImmediate(dialog->gameObject());
    }
}

// The raid listeners keep the reply they were given; the raid reward's draw refers to that same reply.
TEST_F(RouletteListenersTest, TheRaidListenersKeepTheirReplies) {
    Tovrin1::Network::AddRaidRouletteRewardResponse registered;
    cAddRaidRewardListener registration;
    registration.onAddRaidRouletteReward(&registered);
    EXPECT_TRUE(registration.IsEnd && registration.IsSuccess);
    EXPECT_NE(registration.Response, nullptr);

    Tovrin1::Network::AddRaidRewardResponse reward;
    for (int pocket = 0; pocket < 10; ++pocket) {
        ReplyValue parsed;
        std::string error;
        // The pocket number is joined into the JSON, giving ten complete records for pockets 0 to
        // 9, enough for a full wheel.
        ASSERT_TRUE(ParseReplyJson(R"({"item_id":"21","type":7,"count":2,"rarity":1,"icon_background":0,)"
                                   R"("name":"Roulette_Prize_Ingredient_21","level":1,"composition_count":0,)"
                                   R"("pocket":)" + std::to_string(pocket) + "}",
                                   parsed, error))
            << error;
        reward.RoulettePockets.emplace_back(*parsed.AsMap());
    }
    reward.HitPockets = {4};
    auto listener = std::make_shared<cRaidRewardListener>();
    listener->onAddRaidReward(&reward);
    ASSERT_TRUE(listener->IsSuccess);
    ASSERT_NE(listener->Response, nullptr);
    EXPECT_EQ(listener->Response->HitPockets, std::vector<int64_t>{4});
    ASSERT_NE(listener->RouletteData, nullptr);
    // Compares the pointers, not the contents: an equal copy of the reply would fail here.
    EXPECT_EQ(listener->RouletteData->RaidResponse.get(), listener->Response.get());
}

// A row with count 0 is a successful answer that yields no item, so callers have to look at
// GetItem as well as IsSuccess. A count of 2 comes through unchanged.
TEST_F(RouletteListenersTest, ATicketRowWithoutCountIsNoTicket) {
    cItemGetListener none;
    Tovrin1::Model::Item item;
    item.Count = 0;
    none.onGetItem(item);
    EXPECT_TRUE(none.IsEnd);
    EXPECT_TRUE(none.IsSuccess);
    EXPECT_FALSE(none.GetItem.has_value());
    cItemGetListener one;
    item.Count = 2;
    one.onGetItem(item);
    ASSERT_TRUE(one.GetItem.has_value());
    EXPECT_EQ(one.GetItem->Count, 2);
    cItemGetListener failed;
    failed.onGetItemFailed();
    EXPECT_FALSE(failed.IsSuccess);
    // This failure callback takes no code, so the error code stays 0 and failure shows in
    // IsSuccess alone.
    EXPECT_EQ(failed.ErrorCode, 0);
}

} // namespace
} // namespace Tovrin1::Duel
