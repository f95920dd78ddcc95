// The raid roulette's road at its end, against the test game server on loopback: the claimed pockets' prizes of the
// raid's draw go to "/add_raid_roulette_reward" for the selected raid (never "/add_reward"), in pocket order with the
// bonus and rare-drop lists beside them; a registration refused with 225 shows the common error dialog on the
// message box, and its answer sends the registration once more.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/RaidRows.h"
#include "game/duel/Common.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/MissionResponses.h"
#include "game/roulette/RouletteListeners.h"
#include "game/roulette/cResultRoulette.h"
#include "game/sys/cFade.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cSceneManager.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/Exception.h"
#include "tests/game/network/NetworkTestSupport.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/gameserver/RaidRouletteRoutes.h"

namespace Tovrin1::Duel {
namespace {

using Tovrin1::Network::EndMissionResponse;

struct RaidNetwork : NetworkFixture {
    using NetworkFixture::Frame;
    using NetworkFixture::server;
    using NetworkFixture::SetUp;
    using NetworkFixture::TearDown;
    void TestBody() override {}
};

class RaidRouletteRegistrationTest : public RouletteSceneTest {
protected:
    void SetUp() override {
        RouletteSceneTest::SetUp();
        net.SetUp();
        gv::Instance()->SessionId = std::string("raid-roulette-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        net.server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        auto raid = std::make_shared<Tovrin1::Model::RunningRaid>();
        raid->UserRaidId = std::string("4242");
        gv::Instance()->SelectedRunningRaidData = raid;
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
        cRouletteRestart::set_RouletteStopIndex(0); // won at the draw's one candidate, no spin
    }
    void TearDown() override {
        if (m_Roulette != nullptr)
            m_Roulette->Finalize();
        m_Roulette = nullptr;
        net.TearDown();
        RouletteSceneTest::TearDown();
    }
    // A raid's draw: pocket p holds ingredient 20 + p (count p + 1), won at pocket 7; a bonus item on pocket 8.
    static Tovrin1::GM::cRouletteDataPtr RaidDraw() {
        auto reply = std::make_shared<EndMissionResponse>();
        auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
        for (int32_t p = 0; p < 10; ++p) {
            EndMissionResponse::RoulettePocket pocket;
            pocket.ItemId = std::to_string(20 + p);
            pocket.Type = GameEnum::Item::Consume;
            pocket.Count = p + 1;
            pocket.Pocket = p;
            reply->RoulettePockets.push_back(pocket);
            auto item = std::make_shared<Tovrin1::GM::cRewardItem>();
            item->setIngredient(20 + p, p + 1);
            data->NormalItems.push_back(item);
        }
        EndMissionResponse::RoulettePocket bonus;
        bonus.ItemId = std::string("31");
        bonus.Type = GameEnum::Item::Consume;
        bonus.Count = 2;
        bonus.Pocket = 8;
        reply->ItemBonus = std::make_shared<std::vector<EndMissionResponse::RoulettePocket>>(
            std::vector<EndMissionResponse::RoulettePocket>{bonus});
        data->StoppableIndexes = {7};
        data->MaxBonusPoint = 100;
        data->RaidResponse = reply;
        return data;
    }
    // Frames (scene, network, roulette) until `done` holds, bounded by real time.
    template <class F> bool Run(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            net.Frame();
            Step();
            m_Roulette->update();
            if (done())
                return true;
            WWWTransportWait(2);
        }
        return false;
    }
    // The selection's pick of pocket 8, the decision, its confirmation and the result list's closing tap.
    void PickEightAndDecide() {
        ASSERT_TRUE(Run([&] { return m_Roulette->m_SelectPermission; }));
        ASSERT_TRUE(m_Roulette->pick(8));
        ASSERT_TRUE(Run([&] { return m_Roulette->m_Statuses[8] == eThumbnailStatus::Reserved; }));
        m_Roulette->decide();
    }
    bool AnswerAndClose() {
        return Run([&] {
            if (m_Roulette->windowWaits())
                m_Roulette->decide();
            if (m_Roulette->m_ResultWaits)
                ClickHalf();
            return m_Roulette->IsEnd();
        });
    }
    std::vector<std::string> Lines(const std::string& path) const {
        std::vector<std::string> lines;
        for (const std::string& line : net.server->LogLines())
            if (line.rfind(path + " ", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // The ids of one list of the last registration, in order.
    std::vector<int64_t> Ids(const char* list) const {
        std::vector<int64_t> ids;
        for (const TestGameServer::Received& r : net.server->Requests())
            if (r.path == "/add_raid_roulette_reward") {
                ids.clear();
                if (const ReplyValue* v = r.data.Find(list); v != nullptr && v->AsList() != nullptr)
                    for (const ReplyValue& e : *v->AsList())
                        ids.push_back(e.AsMap() && e.AsMap()->Find("item_id") && e.AsMap()->Find("item_id")->AsInt()
                                          ? *e.AsMap()->Find("item_id")->AsInt()
                                          : -1);
            }
        return ids;
    }

    RaidNetwork net;
    Ref<cResultRoulette> m_Roulette;
};

TEST_F(RaidRouletteRegistrationTest, TheClaimedPrizesGoToTheRaidsRegistrationOnce) {
    m_Roulette = MakeRef<cResultRoulette>(RaidDraw(), false);
    PickEightAndDecide();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(AnswerAndClose()) << CapturedLog();
    EXPECT_EQ(Lines("/add_raid_roulette_reward"),
              std::vector<std::string>{"/add_raid_roulette_reward http=200 result=0"});
    EXPECT_TRUE(Lines("/add_reward").empty());
    EXPECT_EQ(Ids("select_pockets"), (std::vector<int64_t>{27, 28}));
    EXPECT_EQ(Ids("item_bonus"), (std::vector<int64_t>{0, 31})) << "pocket 7 has none: a placeholder holds its place";
    EXPECT_EQ(Ids("rare_drop"), (std::vector<int64_t>{0, 0}));
    ReplyMap data;
    for (const TestGameServer::Received& r : net.server->Requests())
        if (r.path == "/add_raid_roulette_reward")
            data = r.data;
    ASSERT_NE(data.Find("user_raid_id"), nullptr);
    ASSERT_NE(data.Find("user_raid_id")->AsText(), nullptr);
    EXPECT_EQ(*data.Find("user_raid_id")->AsText(), "4242");
    ASSERT_NE(m_Roulette->m_RaidListener, nullptr);
    EXPECT_TRUE(m_Roulette->m_RaidListener->IsSuccess);
}

// With no music on its way (the fanfare has no clip here) the claim does not wait for it: it is sent as the result
// window opens (it waited five seconds, the window showing the mission's lines without the prizes); while it runs
// the fade plane stands in front of the result window (z -950), and it goes back to where it was after.
TEST_F(RaidRouletteRegistrationTest, TheClaimGoesOnWithoutMusicToWaitForWithTheFadePlaneBroughtForward) {
    // The dimming plane as a bare object (its quad needs the 2D layer's shader).
    struct BareFade : Tovrin1::Sys::cFade3D {
        explicit BareFade(Obj<TavroEngine::GameObject> plane) { m_obj = std::move(plane); }
    };
    const Obj<TavroEngine::GameObject> plane = TavroEngine::GameObject::Create(System::String(u"Fade3D"));
    plane->transform()->set_position(TavroEngine::Vector3(0, 0, -100));
    mbRouletteManager::Fade = std::make_shared<BareFade>(plane);
    const TavroEngine::Vector3 rest = plane->transform()->position();
    ASSERT_NE(rest.z, -950.0f);
    m_Roulette = MakeRef<cResultRoulette>(RaidDraw(), false);
    PickEightAndDecide();
    ASSERT_FALSE(HasFatalFailure());
    LogCapture log;
    ASSERT_TRUE(Run([&] {
        if (m_Roulette->windowWaits())
            m_Roulette->decide();
        return m_Roulette->m_ResultWindow != nullptr;
    }));
    const double shown = TavroEngine::Time::unscaledTime();
    float zDuring = 0;
    ASSERT_TRUE(Run([&] {
        if (m_Roulette->m_RaidListener != nullptr && zDuring == 0)
            zDuring = plane->transform()->position().z;
        return m_Roulette->m_RaidListener != nullptr;
    }));
    EXPECT_LT(TavroEngine::Time::unscaledTime() - shown, 1.0);
    EXPECT_FALSE(log.Contains("no music after")) << log.Text();
    EXPECT_EQ(zDuring, -950.0f);
    ASSERT_TRUE(AnswerAndClose()) << CapturedLog();
    EXPECT_EQ(plane->transform()->position().z, rest.z);
    EXPECT_EQ(Lines("/add_raid_roulette_reward").size(), 1u);
    mbRouletteManager::Fade->Destroy();
}

TEST_F(RaidRouletteRegistrationTest, ARegistrationRefusedWith225IsSentOnceMoreAfterTheBox) {
    // The menus' message box, as the roulette scenes carry it.
    const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Create(System::String(u"MessageBox"));
    const Obj<MessageBox> box = root->AddComponent<MessageBox>();
    for (auto* label : {&box->caption, &box->message, &box->okLabel, &box->yesLabel, &box->noLabel})
        *label = TavroEngine::GameObject::Create(System::String(u"Label"))->AddComponent<UILabel>();
    box->yesNoObject = TavroEngine::GameObject::Create(System::String(u"YesNo"));
    box->confirmObject = TavroEngine::GameObject::Create(System::String(u"Confirm"));
    net.server->InjectFault("/add_raid_roulette_reward", {TestGameServer::Fault::Kind::ResultCode, 225});
    m_Roulette = MakeRef<cResultRoulette>(RaidDraw(), false);
    PickEightAndDecide();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Run([&] {
        if (m_Roulette->windowWaits())
            m_Roulette->decide();
        return MessageBox::IsShowing();
    })) << CapturedLog();
    EXPECT_EQ(Lines("/add_raid_roulette_reward").size(), 1u);
    for (int i = 0; i < 30; ++i) {
        net.Frame();
        Step();
        m_Roulette->update();
    }
    EXPECT_EQ(Lines("/add_raid_roulette_reward").size(), 1u) << "nothing is resent while the box shows";
    box->onClick_Ok();
    ASSERT_TRUE(AnswerAndClose()) << CapturedLog();
    EXPECT_EQ(Lines("/add_raid_roulette_reward"),
              (std::vector<std::string>{"/add_raid_roulette_reward http=200 result=225 fault=result-code",
                                        "/add_raid_roulette_reward http=200 result=0"}));
    EXPECT_EQ(Ids("select_pockets"), (std::vector<int64_t>{27, 28})) << "the same prizes again";
    TavroEngine::Object::DestroyImmediate(root);
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {
namespace {

// The test game server's registration route on its own: what it refuses, what it charges and credits.
TEST(RaidRouletteRouteTest, RefusalsChargesAndCredits) {
    const auto record = [](int64_t id, int64_t count, int64_t type = 7) {
        ReplyMap m;
        m.Set("item_id", id);
        m.Set("item_count", count);
        m.Set("item_type", type);
        return ReplyValue(m);
    };
    const auto request = [&](ReplyList pockets, bool withRaid = true) {
        ReplyMap d;
        if (withRaid)
            d.Set("user_raid_id", std::string("4242"));
        d.Set("select_pockets", ReplyValue(std::move(pockets)));
        d.Set("item_bonus", ReplyValue(ReplyList{record(0, 0)}));
        d.Set("rare_drop", ReplyValue(ReplyList{record(0, 0)}));
        return d;
    };
    ReplyMap prices;
    prices.Set("roulette_use_gem_1", int64_t(5));
    const std::map<int64_t, int> states = {{4242, 0}, {4343, 261}};
    const struct {
        ReplyMap data;
        int64_t crystal;
        int code;
        int64_t crystalAfter, item27;
        int64_t korAfter = 0;
    } cases[] = {
        {request({record(0, 300, 1), record(0, 4, 2)}), 20, 0, 20 - 5 + 4, 0, 300}, // Kor and gems credited by kind
        {request({record(27, 1)}), 3, 0, 3, 1},                 // one pick is free
        // An item prize naming no item is no item: no row of item 0 (the menu's roulettes without a ticket name item
        // 0, and such a row read as a ticket there).
        {request({record(0, 3)}), 3, 0, 3, 0},
        {request({record(27, 1), record(28, 2)}), 5, 0, 0, 1},  // two cost the first price
        {request({record(27, 1), record(28, 2)}), 4, 39, 4, 0}, // short of gems: nothing credited
        {request({record(27, 1)}, false), 9, 198, 9, 0},        // no raid named
        {request({ReplyValue(std::string("27"))}), 9, 198, 9, 0},
        {[&] {
             ReplyMap d = request({record(27, 1)});
             d.Set("user_raid_id", std::string("4343"));
             return d;
         }(),
         9, 261, 9, 0}, // the raid's own refusal
    };
    for (const auto& c : cases) {
        int64_t crystal = c.crystal, kor = 0;
        std::map<int64_t, int64_t> items;
        int code = 0;
        const auto reply = RaidRouletteRoute(
            "/add_raid_roulette_reward", c.data,
            {crystal, kor, items, states, &prices, [] { return ReplyMap(); }, [] { return ReplyList(); }}, code);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(code, c.code) << WriteReplyJson(ReplyValue(c.data));
        EXPECT_EQ(crystal, c.crystalAfter);
        EXPECT_EQ(items[27], c.item27);
        EXPECT_EQ(kor, c.korAfter);
        EXPECT_EQ(items.count(0), 0u) << "a placeholder adds nothing";
    }
    int code = 0;
    int64_t crystal = 0, kor = 0;
    std::map<int64_t, int64_t> items;
    EXPECT_FALSE(RaidRouletteRoute(
                     "/add_reward", ReplyMap(),
                     {crystal, kor, items, states, nullptr, [] { return ReplyMap(); }, [] { return ReplyList(); }}, code)
                     .has_value());
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {
namespace {

// The raid roulette's start from the raid history: the selected raid's draw is fetched, its icons are loaded and
// the roulette scene is entered with the way back to the raid history.
TEST_F(RaidRouletteRegistrationTest, TheSequenceFetchesTheRaidsDrawAndEntersTheRoulette) {
    // No icon service: the icons' loading is not what this test holds (it ends at once).
    Tovrin1::Sys::cIconManager::Remove();
    IEnumerator sequence = cRaidRoulette::Sequence();
    bool running = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The fixture has no game manager to run a change of scene: the request is made (IsChangeScene) and the
    // manager's absence ends the sequence there.
    bool changeAsked = false;
    while (running && std::chrono::steady_clock::now() < deadline) {
        net.Frame();
        Step();
        try {
            running = sequence.MoveNext();
        } catch (const System::Exception&) {
            changeAsked = Tovrin1::Sys::cSceneManager::IsChangeScene();
            running = false;
        }
        WWWTransportWait(2);
    }
    ASSERT_FALSE(running) << CapturedLog();
    EXPECT_TRUE(changeAsked) << "to the roulette";
    EXPECT_EQ(Lines("/add_raid_reward"), std::vector<std::string>{"/add_raid_reward http=200 result=0"});
    std::string raid;
    for (const TestGameServer::Received& r : net.server->Requests())
        if (r.path == "/add_raid_reward" && r.data.Find("user_raid_id") != nullptr &&
            r.data.Find("user_raid_id")->AsText() != nullptr)
            raid = *r.data.Find("user_raid_id")->AsText();
    EXPECT_EQ(raid, "4242");
    ASSERT_NE(mbRouletteManager::RouletteData, nullptr) << "the raid's draw";
    EXPECT_FALSE(mbRouletteManager::RouletteData->NormalItems.empty());
    EXPECT_EQ(mbRouletteManager::NextScene, "QRT_MainMenu");
    ASSERT_TRUE(gv::Instance()->ReturnMenu.has_value());
    EXPECT_EQ(*gv::Instance()->ReturnMenu, "Menu_Mission_RaidHistory");
    Tovrin1::Sys::cSceneManager::Remove();
    Tovrin1::Sys::cSceneManager::Init();
}

} // namespace
} // namespace Tovrin1::Duel
