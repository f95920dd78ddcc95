#include "engine/script/api/GameObject.h"
#include "game/data/db/Database.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/RaidRows.h"
#include "game/mission/cAddRewardBridge.h"
#include "game/mission/cMissionContinueBridge.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/sys/cSysServices.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/cPreset.h"
#include "game/mission/cRouletteRestart.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/model/cRouletteData.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/cMissionFlowErrors.h"
#include "game/sys/NowLoading.h"
#include "tests/game/network/NetworkTestSupport.h"
#include "tests/support/LogCapture.h"

using Tovrin1::GM::cBattleParam;

namespace {

// The mission flow's bridges against the test game server: what goes over the wire and how failures are answered.
class BridgeServerTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        cMissionStartBridge::Reset();
        cMissionEndBridge::Reset();
        cAddRewardBridge::Reset();
        cMissionContinueBridge::Reset();
        cRouletteRestart::set_isRestart(false);
        cBattleParam::Reset();
        // The local tables the calls read (the stored server time of "/add_reward").
        Tovrin1::Network::RequestHelper::createDefaultTable();
        server->OpenSession("mission-session", "0123456789abcdef");
        gv::Instance()->SessionId = std::string("mission-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        cMissionFlowErrors::PresentCommon = [this](int32_t code, cMissionFlowErrors::Handler handler) {
            commonCodes.push_back(code);
            handler(answer);
        };
        cMissionFlowErrors::PresentOk = [this](const char* key, std::function<void()> onOk) {
            okKeys.push_back(key);
            onOk();
        };
        cMissionFlowErrors::ReturnToTitle = [this] { ++titles; };
    }
    void TearDown() override {
        cMissionFlowErrors::PresentCommon = nullptr;
        cMissionFlowErrors::PresentOk = nullptr;
        cMissionFlowErrors::ReturnToTitle = nullptr;
        cMissionStartBridge::Reset();
        cMissionEndBridge::Reset();
        cAddRewardBridge::Reset();
        cMissionContinueBridge::Reset();
        cBattleParam::Reset();
        NetworkFixture::TearDown();
    }
    // Starts mission 1001 through the bridge (the server then accepts its end).
    void StartMission() {
        auto row = std::make_shared<Tovrin1::Model::Mission>();
        row->Id = std::string("1001");
        row->MissionThresholdPoint = 120;
        gv::Instance()->MissionData = row;
        cMissionStartBridge::Setup();
        cMissionStartBridge::startMission();
        ASSERT_TRUE(RunUntil([] { return cMissionStartBridge::done(); }));
    }
    // Steps a coroutine once a frame until it ends; false when it is still waiting after `frames` frames (at least
    // ten seconds of real time, so a slow machine does not fail a passing run).
    bool Drive(IEnumerator routine, int frames = 200) {
        const auto least = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < frames || (frames >= 200 && std::chrono::steady_clock::now() < least); ++i) {
            if (!routine.MoveNext())
                return true;
            Frame();
            WWWTransportWait(2);
        }
        return false;
    }
    int Calls(const std::string& path) const {
        int n = 0;
        for (const auto& line : server->LogLines())
            n += line.rfind(path + " ", 0) == 0 ? 1 : 0;
        return n;
    }
    const TestGameServer::Received* Last(const std::string& path) const {
        static std::vector<TestGameServer::Received> kept;
        kept = server->Requests();
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            if (it->path == path)
                return &*it;
        return nullptr;
    }

    std::vector<int32_t> commonCodes;
    std::vector<std::string> okKeys;
    int titles = 0;
    cMissionFlowErrors::Type answer = cMissionFlowErrors::Type::Retry;
};

} // namespace

// The chase sends the end early; the duel's later sequence takes it over and sends nothing more, and takes the
// mission's hit-point panels down. The battle's record takes the reply's clear rank (the result's badge reads it there).
TEST_F(BridgeServerTest, EarlyStartThenSequenceSendsOneEndMission) {
    StartMission();
    cMissionEndBridge::Start(false);
    cMissionEndBridge::Start(false);
    EXPECT_TRUE(cMissionEndBridge::isStart());
    ASSERT_TRUE(RunUntil([] { return cMissionEndBridge::endMissionRes != nullptr; }));
    static int panelsRemoved = 0;
    panelsRemoved = 0;
    const auto savedRemove = Tovrin1::Sys::SysServices().hpGaugeRemove;
    Tovrin1::Sys::SysServices().hpGaugeRemove = [] { ++panelsRemoved; };
    EXPECT_TRUE(Drive(cMissionEndBridge::Sequence(false)));
    Tovrin1::Sys::SysServices().hpGaugeRemove = savedRemove;
    EXPECT_EQ(panelsRemoved, 1) << "the mission's end takes its hit-point panels down";
    EXPECT_FALSE(cMissionEndBridge::isStart());
    EXPECT_FALSE(cMissionEndBridge::IsBusy());
    EXPECT_EQ(Calls("/end_mission"), 1);
    const auto data = cBattleParam::instance()->getRouletteData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->NormalItems.size(), 10u);
    EXPECT_EQ(data->MaxBonusPoint, 120); // the mission's threshold
    EXPECT_EQ(data->LotteryIndex, cMissionEndBridge::endMissionRes->HitPockets.empty()
                                      ? -1
                                      : int32_t(cMissionEndBridge::endMissionRes->HitPockets.front()));
    const auto* sent = Last("/end_mission");
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->data.ContainsKey("mission_id"));
    EXPECT_TRUE(sent->data.ContainsKey("clear_time"));
    // The server evaluates the play the end tells of: no time taken and no damage (5 and 5), no kills and no cool
    // moves (0 and 0), 10 of 20, a B.
    EXPECT_EQ(cMissionEndBridge::endMissionRes->ClearRank, 2);
    EXPECT_EQ(cBattleParam::getMissionClearRank(), Tovrin1::GM::ClearRank::B);
}

// A transport failure (225) goes to the common dialog, whose Retry resends; the waiting sequence then ends.
TEST_F(BridgeServerTest, RetryResendsTheEndRequest) {
    StartMission();
    server->InjectFault("/end_mission", {TestGameServer::Fault::Kind::ResultCode, 225});
    EXPECT_TRUE(Drive(cMissionEndBridge::Sequence(false)));
    EXPECT_EQ(commonCodes, (std::vector<int32_t>{225}));
    EXPECT_EQ(Calls("/end_mission"), 2);
    EXPECT_TRUE(cBattleParam::instance()->getRouletteData());
    EXPECT_EQ(titles, 0);
}

// The raid and event codes show their own message and end at the title; no roulette follows.
TEST_F(BridgeServerTest, RaidAndEventCodesEndAtTheTitle) {
    const std::pair<int, const char*> cases[] = {{226, "Error_Event_Time_Over"},
                                                 {260, "Error_Raid_Not_Exist"},
                                                 {261, "Error_Raid_Already_Dead"},
                                                 {262, "Error_Raid_Already_Lost"},
                                                 {263, "Error_Raid_Rescue_Count_Limit_Over"}};
    StartMission();
    for (const auto& [code, key] : cases) {
        okKeys.clear();
        titles = 0;
        cMissionEndBridge::Reset();
        server->InjectFault("/end_mission", {TestGameServer::Fault::Kind::ResultCode, code});
        EXPECT_FALSE(Drive(cMissionEndBridge::Sequence(false), 100)) << code; // it waits; the title ends it
        EXPECT_EQ(okKeys, (std::vector<std::string>{key})) << code;
        EXPECT_EQ(titles, 1) << code;
        EXPECT_TRUE(commonCodes.empty());
    }
    // A common error answered with Title ends at the title as well.
    answer = cMissionFlowErrors::Type::Title;
    titles = 0;
    cMissionEndBridge::Reset();
    server->InjectFault("/end_mission", {TestGameServer::Fault::Kind::ResultCode, 225});
    EXPECT_FALSE(Drive(cMissionEndBridge::Sequence(false), 100));
    EXPECT_EQ(titles, 1);
}

// Two picked pockets: three parallel lists of two, placeholders where the reply has nothing; a continue is
// "/use_crystal" with purpose 1.
TEST_F(BridgeServerTest, AddRewardAndContinue) {
    StartMission();
    auto res = std::make_shared<Tovrin1::Network::EndMissionResponse>();
    Tovrin1::Network::EndMissionResponse::RoulettePocket a, b;
    a.ItemId = std::string("12");
    a.Type = GameEnum::Item::Consume;
    a.Count = 2;
    a.Pocket = 2;
    b = a;
    b.Pocket = 3;
    b.Count = 1;
    res->RoulettePockets = {a, b};
    res->ItemBonus = std::make_shared<std::vector<Tovrin1::Network::EndMissionResponse::RoulettePocket>>(
        std::vector<Tovrin1::Network::EndMissionResponse::RoulettePocket>{a});
    cMissionEndBridge::endMissionRes = res;
    const int64_t crystalBefore = server->Crystal();
    EXPECT_TRUE(Drive(cAddRewardBridge::Sequence({2, 3})));
    EXPECT_FALSE(cAddRewardBridge::IsBusy());
    const auto* sent = Last("/add_reward");
    ASSERT_TRUE(sent);
    for (const char* list : {"select_pockets", "item_bonus", "rare_drop"}) {
        ASSERT_TRUE(sent->data[list].AsList()) << list;
        EXPECT_EQ(sent->data[list].AsList()->size(), 2u) << list;
    }
    ASSERT_TRUE(sent->data["definite_rare_drop"].AsList());
    EXPECT_TRUE(sent->data["definite_rare_drop"].AsList()->empty());
    const ReplyMap& placeholder = *(*sent->data["item_bonus"].AsList())[1].AsMap();
    EXPECT_EQ(*placeholder["item_id"].AsInt(), 0);
    EXPECT_EQ(*placeholder["item_count"].AsInt(), 0);
    EXPECT_EQ(*placeholder["pocket"].AsInt(), 3);
    EXPECT_EQ(*placeholder["item_type"].AsInt(), 0);
    EXPECT_EQ(Reply::TextForm(sent->data["mission_id"]), "1001");
    // Two pockets cost the second pocket's price.
    EXPECT_EQ(server->Crystal(), crystalBefore - 1);

    EXPECT_TRUE(Drive(cMissionContinueBridge::Sequence()));
    const auto* cont = Last("/use_crystal");
    ASSERT_TRUE(cont);
    EXPECT_EQ(*cont->data["purpose"].AsInt(), 1);
    EXPECT_EQ(cMissionContinueBridge::error(), 0);
    EXPECT_FALSE(cMissionContinueBridge::IsBusy());
}

// A continue refused for a raid reason reports the code through error() after the message.
TEST_F(BridgeServerTest, ContinueRaidErrorIsReported) {
    StartMission();
    server->InjectFault("/use_crystal", {TestGameServer::Fault::Kind::ResultCode, 262});
    EXPECT_TRUE(Drive(cMissionContinueBridge::Sequence()));
    EXPECT_EQ(okKeys, (std::vector<std::string>{"Error_Raid_Already_Lost"}));
    EXPECT_EQ(cMissionContinueBridge::error(), 262);
}

// A restart sends the bare end request: neither mission nor result.
TEST_F(BridgeServerTest, RestartSendsTheBareEnd) {
    cRouletteRestart::set_isRestart(true);
    cMissionEndBridge::endMission();
    ASSERT_TRUE(RunUntil([&] { return Calls("/end_mission") == 1; }));
    const auto* sent = Last("/end_mission");
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->data.ContainsKey("mission_id"));
    EXPECT_FALSE(sent->data.ContainsKey("clear_time"));
    EXPECT_TRUE(sent->data.ContainsKey("auto_play"));
    cRouletteRestart::set_isRestart(false);
}

namespace {
struct SupporterCalls : Tovrin1::Network::StartMissionListener::IEventListener,
                        Tovrin1::Network::RecoverySupporterListener::IEventListener {
    int started = 0, recovered = 0, code = 0, finished = 0;
    void onStartMission(Tovrin1::Network::StartMissionResponse*) override { ++started, ++finished; }
    void onStartMissionFailed(int c) override { code = c, ++finished; }
    void onRecoverySupporter(Tovrin1::Network::RecoverySupporterResponse*) override { ++recovered, ++finished; }
    void onRecoverySupporterFailed(int c) override { code = c, ++finished; }
};
} // namespace

// The server's supporters: a cooling one cannot go out (236) until gems end its cool-down; a free one can.
TEST_F(BridgeServerTest, SupportersGoOutWhenNotCooling) {
    auto calls = std::make_shared<SupporterCalls>();
    Tovrin1::Model::Mission mission;
    mission.Id = std::string("50010001");
    Tovrin1::Model::Supporter cooling, free;
    cooling.Id = std::string("12");
    free.Id = std::string("11");
    const auto wait = [&](int n) { return RunUntil([&] { return calls->finished >= n; }); };
    Tovrin1::Network::RequestHelper::startMission(
        std::shared_ptr<Tovrin1::Network::StartMissionListener::IEventListener>(calls), mission, &cooling);
    ASSERT_TRUE(wait(1));
    EXPECT_EQ(calls->code, 236);
    Tovrin1::Network::RequestHelper::startMission(
        std::shared_ptr<Tovrin1::Network::StartMissionListener::IEventListener>(calls), mission, &free);
    ASSERT_TRUE(wait(2));
    EXPECT_EQ(calls->started, 1);
    const int64_t gems = server->Crystal();
    Tovrin1::Network::RequestHelper::recoverySupporter(
        std::shared_ptr<Tovrin1::Network::RecoverySupporterListener::IEventListener>(calls), cooling, nullptr);
    ASSERT_TRUE(wait(3));
    EXPECT_EQ(calls->recovered, 1) << calls->code;
    EXPECT_EQ(server->Crystal(), gems - 5);
    Tovrin1::Network::RequestHelper::startMission(
        std::shared_ptr<Tovrin1::Network::StartMissionListener::IEventListener>(calls), mission, &cooling);
    ASSERT_TRUE(wait(4));
    EXPECT_EQ(calls->started, 2);
    // A second recovery finds it standing by.
    Tovrin1::Network::RequestHelper::recoverySupporter(
        std::shared_ptr<Tovrin1::Network::RecoverySupporterListener::IEventListener>(calls), cooling, nullptr);
    ASSERT_TRUE(wait(5));
    EXPECT_EQ(calls->code, 265);
}

namespace {
struct DetailCalls : Tovrin1::Network::GetMissionDetailListener::IEventListener {
    int done = 0, code = 0;
    std::vector<Tovrin1::Model::Boss> bosses;
    std::vector<Tovrin1::Model::Enemy> enemies;
    void onGetMissionDetail(Tovrin1::Network::GetMissionDetailResponse* r) override {
        bosses = r->MissionBossList;
        enemies = r->MissionEnemyList;
        ++done;
    }
    void onGetMissionDetailFailed(int c) override { code = c, ++done; }
};
} // namespace

// The mission detail names the asked mission's boss and enemies, with their element attributes: Harbour 3's boss
// and no enemy (its stage fields none), Harbour 1's three enemy types and no boss.
TEST_F(BridgeServerTest, MissionDetailHasBossAndEnemyRows) {
    const auto detail = [&](const char* mission) {
        auto calls = std::make_shared<DetailCalls>();
        Tovrin1::Network::RequestHelper::getMissionDetailRequest(calls, NString(std::string(mission)));
        EXPECT_TRUE(RunUntil([&] { return calls->done > 0; }));
        EXPECT_EQ(calls->code, 0);
        return calls;
    };
    const auto boss = detail("50010003");
    ASSERT_EQ(boss->bosses.size(), 1u);
    EXPECT_EQ(*boss->bosses[0].MissionId, "50010003");
    EXPECT_EQ(boss->bosses[0].ElementAttribute[1], GameEnum::ElementAttribute::Weak);
    EXPECT_EQ(boss->bosses[0].ElementAttribute[3], GameEnum::ElementAttribute::Invalid);
    EXPECT_TRUE(boss->enemies.empty());
    const auto enemies = detail("50010001");
    EXPECT_TRUE(enemies->bosses.empty());
    ASSERT_EQ(enemies->enemies.size(), 3u);
    EXPECT_FALSE(enemies->enemies[0].IsRareEnemy);
    EXPECT_TRUE(enemies->enemies[1].IsRareEnemy);
    EXPECT_EQ(enemies->enemies[0].ElementAttribute[4], GameEnum::ElementAttribute::Strong);
}

// The development preset: the mission row it plays is the list's first, replaced by the first whose id reads as the
// mission number; it sends the start and the end of that row (the end with the battle result); and a chapter with
// no rows skips its missions, so the whole run ends instead of waiting.
TEST_F(BridgeServerTest, ThePresetPlaysItsMissionRowsWithStartAndEndOnly) {
    const auto row = [](const char* id) {
        Tovrin1::Model::Mission m;
        m.Id = std::string(id);
        return m;
    };
    const struct {
        std::vector<const char*> ids;
        int32_t missionId;
        const char* chosen; // null: none
    } picks[] = {
        {{"1003", "1001", "1"}, 1, "1"}, {{"1003", "1001"}, 1, "1003"}, {{"x", "7", "07"}, 7, "7"}, {{}, 2, nullptr}};
    for (const auto& p : picks) {
        std::vector<Tovrin1::Model::Mission> list;
        for (const char* id : p.ids)
            list.push_back(row(id));
        cPreset::s_missionId = p.missionId;
        cPreset::s_done = false;
        cPreset::onGetMissionList(list);
        EXPECT_TRUE(cPreset::s_done);
        ASSERT_EQ(cPreset::s_mission.has_value(), p.chosen != nullptr) << p.missionId;
        if (p.chosen != nullptr) {
            EXPECT_EQ(*cPreset::s_mission->Id, p.chosen);
        }
    }
    EXPECT_EQ(cPreset::ChapterOf(5), "1");
    EXPECT_EQ(cPreset::ChapterOf(6), "2");

    cPreset::s_mission = row("1001");
    cPreset::startMission();
    ASSERT_TRUE(RunUntil([] { return cPreset::s_done; }));
    cPreset::endMission();
    ASSERT_TRUE(RunUntil([] { return cPreset::s_done; }));
    EXPECT_EQ(Calls("/start_mission"), 1);
    EXPECT_EQ(Calls("/end_mission"), 1);
    const auto* sent = Last("/end_mission");
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->data.ContainsKey("clear_time"));

    // The local mission table holds no rows here: every mission is skipped and nothing more is sent.
    LogCapture log;
    EXPECT_TRUE(Drive(cPreset::PresetSeq()));
    EXPECT_TRUE(log.Contains("cPreset: no mission row for mission 7")) << log.Text();
    EXPECT_EQ(Calls("/start_mission"), 1);
    cPreset::s_mission.reset();
}

// A mission continued after a loss ends with the whole mission's figures: the clear time counts the lost ride's
// 150.5 s, the rider's damage the 1000 hit points it lost there besides the 200 of the ride that won (120 %), and a
// convoy's escort the 500 it lost before it came back whole besides the 100 after (120 %), as the end tells the
// server (which evaluates them) and the result's lines read them.
TEST_F(BridgeServerTest, AContinuedMissionEndsWithTheWholeMissionsFigures) {
    StartMission();
    cBattleParam& battle = *cBattleParam::instance();
    battle.player.hpMax = 1000;
    battle.player.hp = 0;
    battle.enemy.hpMax = battle.enemy.hp = 500;
    battle.enemy.hp = 100;
    battle.enemy.limitDamageReserve = 100; // the escort's pending damage, brought down to 0
    battle.Continue(150.5f, 0);
    battle.ContinueEscort();
    EXPECT_EQ(battle.player.hp, 1000);
    EXPECT_EQ(battle.enemy.hp, 500);
    battle.player.hp = 900;
    battle.enemy.hp = 400;
    battle.RecordMissionFigures(4.25f, 100, true, 0); // 100 healed on the way: 200 lost in all
    EXPECT_FLOAT_EQ(battle.clearTime, 154.75f);
    EXPECT_FLOAT_EQ(battle.damagedRate, 1.2f);
    EXPECT_FLOAT_EQ(battle.targetDamagedRate, 1.2f);
    cMissionEndBridge::Start(false);
    ASSERT_TRUE(RunUntil([] { return cMissionEndBridge::endMissionRes != nullptr; }));
    const auto* sent = Last("/end_mission");
    ASSERT_TRUE(sent);
    const auto figure = [&](const char* key) {
        const ReplyValue* v = sent->data.Find(key);
        return v != nullptr && v->AsReal() != nullptr ? *v->AsReal() : -1.0;
    };
    EXPECT_NEAR(figure("clear_time"), 154.75, 1e-3);
    EXPECT_NEAR(figure("damaged_rate"), 120.0, 1e-3);
    EXPECT_NEAR(figure("target_damaged_rate"), 120.0, 1e-3);
}

// The end reports the bosses the battle counted as beaten (a stage with more than one boss; the one fought last may
// still stand) and the rare drops in the order they were taken, each once.
TEST_F(BridgeServerTest, TheEndReportsBossesBeatenAndRareDropsInTheOrderTaken) {
    StartMission();
    cBattleParam& battle = *cBattleParam::instance();
    battle.defeatBossCount = 2;
    battle.enemy.hpMax = battle.enemy.hp = 500;
    battle.AddTakeRare(3, 1);
    battle.AddTakeRare(0, 0);
    battle.AddTakeRare(3, 1);
    cMissionEndBridge::Start(false);
    ASSERT_TRUE(RunUntil([] { return cMissionEndBridge::endMissionRes != nullptr; }));
    const auto* sent = Last("/end_mission");
    ASSERT_TRUE(sent);
    const ReplyValue* bosses = sent->data.Find("defeat_boss_count");
    ASSERT_TRUE(bosses && bosses->AsInt());
    EXPECT_EQ(*bosses->AsInt(), 2);
    const ReplyValue* rares = sent->data.Find("take_rare");
    ASSERT_TRUE(rares);
    EXPECT_EQ(WriteReplyJson(*rares),
              WriteReplyJson(ReplyValue(ReplyList{ReplyValue(EndMissionRequest::TakeRare{3, 1}.serialize()),
                                                  ReplyValue(EndMissionRequest::TakeRare{0, 0}.serialize())})));
}

// The request variant: a selected event mission sends its event id even when the mission is also a raid; the raid
// variant only without one. A lost raid ("is_kill" false) ends with no roulette data at all.
TEST_F(BridgeServerTest, TheEventVariantWinsOverTheRaidAndALostRaidHasNoRoulette) {
    server->SetRaids(true);
    auto raid = std::make_shared<Tovrin1::Model::RunningRaid>();
    raid->UserRaidId = std::string("40");
    gv::Instance()->SelectedRunningRaidData = raid;
    cMissionStartBridge::set_isRaid(true);
    cMissionStartBridge::set_userRaidId("40");
    auto row = std::make_shared<Tovrin1::Model::Mission>();
    row->Id = std::string("50010003");
    cMissionStartBridge::set_mission(row);

    auto event = std::make_shared<Tovrin1::Model::EventMission>();
    event->EventMissionId = std::string("9001");
    gv::Instance()->SelectedEventMissionData = event;
    answer = cMissionFlowErrors::Type::Title; // the server started no event mission: its refusal ends here
    cMissionEndBridge::endMission();
    ASSERT_TRUE(RunUntil([&] { return !commonCodes.empty(); }));
    const auto* sent = Last("/end_mission");
    ASSERT_TRUE(sent);
    EXPECT_EQ(Reply::TextForm(sent->data["event_mission_id"]), "9001");
    EXPECT_TRUE(sent->data.ContainsKey("mission_id"));
    EXPECT_FALSE(sent->data.ContainsKey("user_raid_id"));

    // Without the event mission: the raid's own end, for a raid the server has started.
    gv::Instance()->SelectedEventMissionData = nullptr;
    cMissionEndBridge::Reset();
    commonCodes.clear();
    answer = cMissionFlowErrors::Type::Retry;
    Tovrin1::Network::RequestHelper::startMission(cMissionStartBridge::instance(), NString(std::string("40")), nullptr);
    ASSERT_TRUE(RunUntil([] { return cMissionStartBridge::done(); }));
    EXPECT_TRUE(Drive(cMissionEndBridge::Sequence(true)));
    sent = Last("/end_mission");
    ASSERT_TRUE(sent);
    EXPECT_EQ(Reply::TextForm(sent->data["user_raid_id"]), "40");
    EXPECT_FALSE(sent->data.ContainsKey("event_mission_id"));
    ASSERT_TRUE(sent->data["is_kill"].AsBool());
    EXPECT_FALSE(*sent->data["is_kill"].AsBool());
    EXPECT_EQ(commonCodes, std::vector<int32_t>());
    EXPECT_TRUE(cMissionEndBridge::endMissionRes);
    EXPECT_FALSE(cBattleParam::instance()->getRouletteData()) << "a lost raid has no roulette";
}

// A failure hides the loading indicator however many times it was shown; the end's Retry shows it once for its
// resend, the add-reward's Retry resends without it.
TEST_F(BridgeServerTest, AFailureHidesTheLoadingIndicatorWhateverItsShowCount) {
    const Obj<TavroEngine::GameObject> indicator = TavroEngine::GameObject::Create(System::String(u"NowLoading"));
    const Obj<NowLoading> loading = indicator->AddComponent<NowLoading>();
    loading->collider = TavroEngine::GameObject::Create(System::String(u"Collider"));
    ASSERT_EQ(NowLoading::Instance(), loading);
    StartMission();
    for (const char* path : {"/end_mission", "/add_reward"}) {
        for (int i = 0; i < 3; ++i)
            loading->show();
        int hiddenAtFailure = -1;
        cMissionFlowErrors::PresentCommon = [&](int32_t code, cMissionFlowErrors::Handler handler) {
            commonCodes.push_back(code);
            hiddenAtFailure = loading->isShowing() ? 0 : 1;
            handler(cMissionFlowErrors::Type::Retry);
        };
        server->InjectFault(path, {TestGameServer::Fault::Kind::ResultCode, 225});
        if (std::string(path) == "/end_mission")
            EXPECT_TRUE(Drive(cMissionEndBridge::Sequence(false))) << path;
        else
            EXPECT_TRUE(Drive(cAddRewardBridge::Sequence({0}))) << path;
        EXPECT_EQ(hiddenAtFailure, 1) << path;
        const bool end = std::string(path) == "/end_mission";
        EXPECT_EQ(loading->ShowCount(), end ? 1 : 0) << path;
        if (end)
            loading->hide();
        EXPECT_FALSE(loading->isShowing()) << path;
    }
    EXPECT_EQ(commonCodes, (std::vector<int32_t>{225, 225}));
    TavroEngine::Object::DestroyImmediate(loading->collider);
    TavroEngine::Object::DestroyImmediate(indicator);
}

// The continue: outside a raid "purpose" and "mission_id" alone; in a raid also the raid's id and the damage so far,
// 0 when the boss has more hit points than at the start. A transport failure's Retry resends the same request.
TEST_F(BridgeServerTest, TheContinueCarriesTheRaidsDamageAndARetryResendsIt) {
    StartMission();
    cBattleParam& battle = *cBattleParam::instance();
    battle.enemy.hpMax = 6000;
    battle.enemy.hp = 2000;
    EXPECT_TRUE(Drive(cMissionContinueBridge::Sequence()));
    const auto* sent = Last("/use_crystal");
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent->data["purpose"].AsInt(), 1);
    EXPECT_TRUE(sent->data.ContainsKey("mission_id"));
    EXPECT_FALSE(sent->data.ContainsKey("user_raid_id"));
    EXPECT_FALSE(sent->data.ContainsKey("boss_damage"));

    auto raid = std::make_shared<Tovrin1::Model::RunningRaid>();
    raid->UserRaidId = std::string("40");
    gv::Instance()->SelectedRunningRaidData = raid;
    cMissionStartBridge::set_isRaid(true);
    for (const auto& [hp, damage] : {std::pair<int64_t, int64_t>{2000, 4000}, {7000, 0}}) {
        battle.enemy.hpMax = 6000;
        battle.enemy.hp = hp;
        commonCodes.clear();
        const int before = Calls("/use_crystal");
        server->InjectFault("/use_crystal", {TestGameServer::Fault::Kind::ResultCode, 225});
        EXPECT_TRUE(Drive(cMissionContinueBridge::Sequence())) << hp;
        EXPECT_EQ(commonCodes, (std::vector<int32_t>{225})) << hp;
        ASSERT_EQ(Calls("/use_crystal"), before + 2) << hp;
        std::vector<const TestGameServer::Received*> continues;
        const auto requests = server->Requests();
        for (const auto& r : requests)
            if (r.path == "/use_crystal")
                continues.push_back(&r);
        ASSERT_GE(continues.size(), 2u);
        const ReplyMap& first = continues[continues.size() - 2]->data;
        const ReplyMap& resent = continues.back()->data;
        EXPECT_EQ(WriteReplyJson(ReplyValue(resent)), WriteReplyJson(ReplyValue(first))) << hp << ": the same request";
        EXPECT_EQ(Reply::TextForm(resent["user_raid_id"]), "40") << hp;
        ASSERT_TRUE(resent["boss_damage"].AsInt()) << hp;
        EXPECT_EQ(*resent["boss_damage"].AsInt(), damage) << hp;
        EXPECT_EQ(cMissionContinueBridge::error(), 0) << hp;
    }
}

// A claim after a restart of the game (no mission in the start bridge) names the interrupted mission; a transport
// failure's Retry resends the same lists.
TEST_F(BridgeServerTest, AClaimAfterARestartNamesTheInterruptedMissionAndARetryResendsIt) {
    StartMission();
    auto res = std::make_shared<Tovrin1::Network::EndMissionResponse>();
    Tovrin1::Network::EndMissionResponse::RoulettePocket pocket;
    pocket.ItemId = std::string("12");
    pocket.Type = GameEnum::Item::Consume;
    pocket.Count = 2;
    pocket.Pocket = 4;
    res->RoulettePockets = {pocket};
    cMissionEndBridge::endMissionRes = res;
    cMissionStartBridge::set_mission(nullptr);
    gv::Instance()->InterruptMissionId = std::string("1001");
    server->InjectFault("/add_reward", {TestGameServer::Fault::Kind::ResultCode, 225});
    EXPECT_TRUE(Drive(cAddRewardBridge::Sequence({4})));
    EXPECT_EQ(commonCodes, (std::vector<int32_t>{225}));
    std::vector<ReplyMap> claims;
    for (const auto& r : server->Requests())
        if (r.path == "/add_reward")
            claims.push_back(r.data);
    ASSERT_EQ(claims.size(), 2u);
    for (const ReplyMap& claim : claims) {
        EXPECT_EQ(Reply::TextForm(claim["mission_id"]), "1001");
        EXPECT_EQ(WriteReplyJson(claim["select_pockets"]), WriteReplyJson(claims[0]["select_pockets"]));
    }
    const ReplyMap& picked = *(*claims[1]["select_pockets"].AsList())[0].AsMap();
    EXPECT_EQ(*picked["item_id"].AsInt(), 12);
    EXPECT_EQ(*picked["pocket"].AsInt(), 4);
}

// The equipped weapon's orbium slots as the start reads them from the owned-orbium table: an empty slot (no id) reads
// nothing, an orbium of kind 1 to 124 goes into its slot, one of kind 0 or 125 leaves the slot as it was.
TEST_F(BridgeServerTest, OnlyOrbiumsOfTheKnownKindsGoIntoTheWeaponsSlots) {
    for (const auto& [serial, kind] : {std::pair{"s1", "1"}, {"s124", "124"}, {"s125", "125"}, {"s0", "0"}}) {
        Tovrin1::Model::Orbium row;
        row.Id = std::string(serial);
        row.OrbiumId = std::string(kind);
        Database::Instance()->insert(row.TableName(), row.serialize());
    }
    Tovrin1::GM::cPlayerWealth::setup();
    auto weapon = std::make_shared<Tovrin1::GM::cWeapon>(4);
    Tovrin1::GM::cPlayerWealth::Instance()->CurrentWeapon = weapon;
    struct Slot {
        std::optional<std::string> serial;
        bool filled;
    };
    const Slot slots[] = {{std::nullopt, false}, {"s124", true}, {"s125", false}, {"s0", false}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Drive(cMissionStartBridge::OrbiumSeq(slots[i].serial, i))) << i;
        EXPECT_EQ(weapon->getOrbium(i) != nullptr, slots[i].filled) << i;
    }
    EXPECT_TRUE(Drive(cMissionStartBridge::OrbiumSeq(std::string("s1"), 3)));
    ASSERT_NE(weapon->getOrbium(3), nullptr);
    EXPECT_EQ(weapon->getOrbium(3)->getStrId(), "s1");
    Tovrin1::GM::cPlayerWealth::remove();
}
