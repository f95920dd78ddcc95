#include "NetworkTestSupport.h"

#include "engine/core/threads/BackgroundWork.h"
#include "engine/script/api/WWW.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Mission.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/session/GameSetting.h"
#include "game/data/util/Logger.h"
#include "tests/support/InfoLogLines.h"
#include "game/network/ErrorCode.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <atomic>

using namespace Tovrin1::Network;

namespace {

// The caller's side of every call used here: counts each callback and keeps the last response and code.
struct Caller : LaunchListener::IEventListener,
                LoginListener::IEventListener,
                CreateCharacterListener::IEventListener,
                SyncUserDataListener::IEventListener,
                GetMissionListener::IEventListener,
                StartMissionListener::IEventListener,
                ContinueMissionListener::IEventListener,
                EndMissionListener::IEventListener,
                AddRewardListener::IEventListener,
                UseCrystalListener::IEventListener,
                AddRaidRewardListener::IEventListener,
                GetRankingListener::IEventListener {
    std::map<std::string, int> ok, failed;
    std::shared_ptr<std::vector<GetRankingResponse::Ranking>> ranking;
    int64_t myRankingIndex = -2;
    int lastCode = -1;
    int hidesAtLastCallback = -1;
    std::vector<std::string> raidAnnounces; // of the last start reply
    LoginResponse::UserState loginState = LoginResponse::UserState::None;
    std::map<std::string, int32_t> bundles;
    std::shared_ptr<RecordingViewer> viewer;

    void done(const char* call) {
        ++ok[call];
        hidesAtLastCallback = viewer ? viewer->hides : -1;
    }
    void fail(const char* call, int code) {
        ++failed[call];
        lastCode = code;
        hidesAtLastCallback = viewer ? viewer->hides : -1;
    }
    void onLaunch(LaunchResponse* r) override {
        bundles = r->AssetBundleList;
        done("launch");
    }
    void onLaunchFailed(int c) override { fail("launch", c); }
    void onLogin(LoginResponse* r) override {
        loginState = r->State;
        done("login");
    }
    void onLoginFailed(int c) override { fail("login", c); }
    void onCreateCharacter(CreateCharacterResponse*) override { done("create_character"); }
    void onCreateCharacterFailed(int c) override { fail("create_character", c); }
    void onSyncUserData(SyncUserDataResponse*) override { done("sync_user_data"); }
    void onSyncUserDataFailed(int c) override { fail("sync_user_data", c); }
    void onGetMission(GetMissionResponse*) override { done("get_mission"); }
    void onGetMissionFailed(int c) override { fail("get_mission", c); }
    void onStartMission(StartMissionResponse* res) override {
        raidAnnounces.clear();
        if (res != nullptr && res->RaidAnnounces != nullptr)
            for (const auto& a : *res->RaidAnnounces)
                raidAnnounces.push_back(a.RaidAnnounceMessage.value_or(""));
        done("start_mission");
    }
    void onStartMissionFailed(int c) override { fail("start_mission", c); }
    void onContinueMission(ContinueMissionResponse*) override { done("continue_mission"); }
    void onContinueMissionFailed(int c) override { fail("continue_mission", c); }
    void onEndMission(EndMissionResponse*) override { done("end_mission"); }
    void onEndMissionFailed(int c) override { fail("end_mission", c); }
    void onAddReward(AddRewardResponse*) override { done("add_reward"); }
    void onAddRewardFailed(int c) override { fail("add_reward", c); }
    void onUseCrystal(UseCrystalResponse*) override { done("use_crystal"); }
    void onUseCrystalFailed(int c) override { fail("use_crystal", c); }
    void onAddRaidReward(AddRaidRewardResponse*) override { done("add_raid_reward"); }
    void onAddRaidRewardFailed(int c) override { fail("add_raid_reward", c); }
    void onGetRanking(GetRankingResponse* r) override {
        ranking = r->RankingList;
        myRankingIndex = r->MyRankingIndex;
        done("get_ranking");
    }
    void onGetRankingFailed(int c) override { fail("get_ranking", c); }
    int finished(const std::string& call) const {
        auto a = ok.find(call);
        auto b = failed.find(call);
        return (a == ok.end() ? 0 : a->second) + (b == failed.end() ? 0 : b->second);
    }
};

class ServerRoundTripTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        caller = std::make_shared<Caller>();
        caller->viewer = viewer;
    }
    bool Finish(const std::string& call, int count = 1) {
        return RunUntil([&] { return caller->finished(call) >= count; });
    }
    // Launch, first login, character creation, second login and the sync pair.
    void LogInAndSync() {
        RequestHelper::launch(caller);
        ASSERT_TRUE(Finish("launch"));
        RequestHelper::login(caller, false);
        ASSERT_TRUE(Finish("login"));
        ASSERT_EQ(caller->ok["login"], 1);
        EXPECT_EQ(caller->loginState, LoginResponse::UserState::Newer);
        // The tutorial skipped: the next login finds the player created.
        RequestHelper::createCharacter(caller, std::string("Rider"), true);
        ASSERT_TRUE(Finish("create_character"));
        ASSERT_EQ(caller->ok["create_character"], 1);
        RequestHelper::login(caller, true);
        ASSERT_TRUE(Finish("login", 2));
        ASSERT_EQ(caller->ok["login"], 2);
        EXPECT_EQ(caller->loginState, LoginResponse::UserState::Created);
        gv::Instance()->IsParallelSync = true;
        gv::Instance()->IsLastLoginSync = false;
        RequestHelper::syncUserDataRequest(caller);
        RequestHelper::getMissionRequest(caller);
        ASSERT_TRUE(RunUntil([&] { return caller->finished("sync_user_data") && caller->finished("get_mission"); }));
        ASSERT_EQ(caller->ok["sync_user_data"], 1);
        ASSERT_EQ(caller->ok["get_mission"], 1);
        gv::Instance()->IsParallelSync = false;
    }
    std::string StoredServerTime() {
        auto rows = db->select(
            "config",
            {TavroLibs::Column("key", DbValue(std::string("server_time")), TavroLibs::Column::ConditionType::Eq)}, {});
        if (rows.empty())
            return "";
        Tovrin1::Model::Config c;
        c.deserialize(rows.front());
        return c.Value.value_or("");
    }
    int64_t ClearCountInDb(const char* id) {
        auto rows = db->select(
            "mission", {TavroLibs::Column("id", DbValue(std::string(id)), TavroLibs::Column::ConditionType::Eq)}, {});
        if (rows.empty())
            return -1;
        Tovrin1::Model::Mission m;
        m.deserialize(rows.front());
        return m.ClearCount;
    }

    std::shared_ptr<Caller> caller;
};

} // namespace

// The launch reply names what the asset server's manifest lists, so the versions the game uses agree with it.
TEST_F(ServerRoundTripTest, LaunchListsTheManifestsBundlesWithTheirVersions) {
    server->SetLaunchBundles({{"b70432970d92c2d4ff8abaa6624e1ef7", 7}, {"17f984004ffa02402ea61b7b4c39395d", 1}}, false);
    RequestHelper::launch(caller);
    ASSERT_TRUE(Finish("launch"));
    ASSERT_EQ(caller->ok["launch"], 1);
    EXPECT_EQ(caller->bundles, (std::map<std::string, int32_t>{{"b70432970d92c2d4ff8abaa6624e1ef7", 7},
                                                               {"17f984004ffa02402ea61b7b4c39395d", 1}}));
}

// The login reply names the player it opened the session for on the information level.
TEST_F(ServerRoundTripTest, TheLoginNamesItsPlayer) {
    InfoLog::Lines().clear();
    Logger::setQuietWatcher(&InfoLog::Record);
    LogInAndSync();
    Logger::setQuietWatcher(nullptr);
    const gv& g = *gv::Instance();
    ASSERT_TRUE(g.My && g.My->UserId);
    EXPECT_EQ(std::count(InfoLog::Lines().begin(), InfoLog::Lines().end(), "UserID -> " + *g.My->UserId), 1)
        << "the second login knows the player";
}

TEST_F(ServerRoundTripTest, LogInSyncAndPlayAMission) {
    const KeepAliveSenderObject keepAlive;
    LogInAndSync();
    gv& g = *gv::Instance();
    EXPECT_EQ(caller->bundles, (std::map<std::string, int32_t>{{"common", 3}}));
    ASSERT_TRUE(g.SessionId && g.SharedKey);
    EXPECT_EQ(*g.SharedKey, server->SharedKey());
    EXPECT_FLOAT_EQ(g.KeepAliveSecond, 1800.0f);
    EXPECT_FLOAT_EQ(keepAlive.sender().IntervalTime, 1800.0f) << "the login reply sets the sender's interval";
    ASSERT_TRUE(g.My);
    EXPECT_EQ(*g.My->Name, "Rider");
    EXPECT_EQ(*g.FirstMissionId, "50010001"); // the prologue: the first of the chapters' missions
    // The sync pair committed its tables; the reply handled second stored the server clock.
    EXPECT_EQ(ClearCountInDb("1001"), 0);
    EXPECT_EQ(StoredServerTime(), "2026/12/17 10-00-00");
    EXPECT_EQ(Preferences::GetString("server_time_all"), "2026/12/17 10:00:00");

    // The mission loop: start, continue with crystals, end, take the reward.
    Tovrin1::Model::Mission mission;
    mission.Id = "1001";
    RequestHelper::startMission(caller, mission, nullptr);
    ASSERT_TRUE(Finish("start_mission"));
    ASSERT_EQ(caller->ok["start_mission"], 1) << caller->lastCode;
    EXPECT_EQ(g.LastStartedMissionId, 1001);
    EXPECT_TRUE(caller->raidAnnounces.empty()) << "no raid announcements outside a raid battle";
    RequestHelper::continueMission(caller);
    ASSERT_TRUE(Finish("continue_mission"));
    EXPECT_EQ(caller->ok["continue_mission"], 1);
    EXPECT_EQ(server->Crystal(), 25);
    EndMissionRequest::MissionResultBase result;
    result.ClearTime = 61.5f;
    result.DamagedRate = 0.25f;
    result.TakeRareData = {{3, 1}};
    RequestHelper::endMission(caller, mission, {}, result);
    ASSERT_TRUE(Finish("end_mission"));
    ASSERT_EQ(caller->ok["end_mission"], 1) << caller->lastCode;
    EXPECT_EQ(server->ClearCount(1001), 1);
    EXPECT_EQ(ClearCountInDb("1001"), 1); // the reply's tables reached the local database
    RequestHelper::addReward(caller, mission, {{12, 2, 1, 6}}, {}, {}, {});
    ASSERT_TRUE(Finish("add_reward"));
    EXPECT_EQ(caller->ok["add_reward"], 1);
    EXPECT_EQ(g.My->Crystal, 25);
    // Every call showed the indicator and hid it after the caller's callback.
    EXPECT_EQ(viewer->shows + viewer->progressShows, viewer->hides);
    EXPECT_EQ(caller->hidesAtLastCallback, viewer->hides - 1);

    // What went over the wire: the outer fields, and the session layer's data encrypted.
    std::vector<TestGameServer::Received> sent = server->Requests();
    ASSERT_EQ(sent.size(), 10u);
    auto keys = [](const ReplyMap& m) {
        std::vector<std::string> out;
        for (const auto& e : m.Entries())
            out.push_back(e.first);
        return out;
    };
    EXPECT_EQ(keys(sent[1].outer),
              (std::vector<std::string>{"device_type", "app_version", "last_receive_time", "server_time_all", "data"}));
    EXPECT_EQ(keys(sent[1].data),
              (std::vector<std::string>{"system_info", "app_version", "cache_deleted", "is_showed_login_bonus"}));
    EXPECT_FALSE(sent[1].dataWasEncrypted);
    // The application version: its text on every request, its number in the login's data.
    EXPECT_EQ(*sent[1].outer["app_version"].AsText(), "1.7.0");
    EXPECT_EQ(Reply::TextForm(sent[1].data["app_version"]), "10700");
    const TestGameServer::Received& end = sent[8];
    ASSERT_EQ(end.path, "/end_mission");
    EXPECT_TRUE(end.dataWasEncrypted);
    EXPECT_EQ(keys(end.outer),
              (std::vector<std::string>{"session_id", "app_version", "last_receive_time", "server_time_all", "data"}));
    std::vector<std::string> endKeys = keys(end.data);
    ASSERT_EQ(endKeys.size(), 23u);
    EXPECT_EQ(endKeys.front(), "clear_time");
    EXPECT_EQ(std::vector<std::string>(endKeys.end() - 4, endKeys.end()),
              (std::vector<std::string>{"take_rare", "boss_damage", "mission_id", "auto_play"}));
    EXPECT_EQ(Reply::TextForm(end.data["damaged_rate"]), "25"); // 0.25 x 100
    EXPECT_EQ(*end.outer["last_receive_time"].AsText(), "2026/12/17 10-00-00");
    const TestGameServer::Received& crystal = sent[7];
    EXPECT_EQ(keys(crystal.data), (std::vector<std::string>{"purpose", "mission_id"}));
    // The request JSON keeps the writer's layout (tabs and line feeds).
    EXPECT_EQ(sent[0].outerJson.rfind("{\n\t\"device_type\":1,\n\t\"app_version\":", 0), 0u) << sent[0].outerJson;

    // Nothing secret reached the log.
    for (const std::string& secret : {*g.SessionId, *g.SharedKey, std::string(kPayloadKey)})
        EXPECT_EQ(CapturedLog().find(secret), std::string::npos);
}

// The mission state's progress entry carries the missions, so a player still in the forced tutorial finds the
// first mission there; past the tutorial's prologue nothing is chosen.
TEST_F(ServerRoundTripTest, TheForcedTutorialTakesItsFirstMissionFromTheMissionState) {
    LogInAndSync();
    gv& g = *gv::Instance();
    ASSERT_TRUE(g.My && g.FirstMissionId);
    for (const auto& [progress, chosen] :
         {std::pair{GameEnum::TutorialForceProgress::PrologueStart, true},
          std::pair{GameEnum::TutorialForceProgress::MenuMissionChapter11Start, false}}) {
        g.MissionData = nullptr;
        g.My->Tutorial->IsForce = true;
        g.My->Tutorial->ForceProgress = progress;
        caller->ok.erase("get_mission");
        RequestHelper::getMissionRequest(caller);
        ASSERT_TRUE(Finish("get_mission"));
        ASSERT_EQ(caller->ok["get_mission"], 1);
        if (chosen) {
            ASSERT_TRUE(g.MissionData);
            EXPECT_EQ(g.MissionData->Id, g.FirstMissionId);
        } else {
            EXPECT_FALSE(g.MissionData);
        }
    }
    EXPECT_EQ(ClearCountInDb("1001"), 0) << "the progress entry's missions are committed";
}

// A new character has seen no menu's explanation page, whatever an earlier player of the device saw; the login
// and sync after the creation leave the cleared flags alone.
TEST_F(ServerRoundTripTest, CreatingACharacterClearsEveryMenusExplanationFlag) {
    const char* menus[] = {"Home", "Roulette", "Custom", "Mission", "Address", "Shop", "Others"};
    for (int m = 0; m < 7; ++m)
        GameSetting::ExplanationMenu.set(GameSetting::Menu(m), true);
    LogInAndSync();
    for (const char* menu : menus)
        EXPECT_EQ(Preferences::GetInt(std::string("tutorial_explanation_") + menu, -1), 0) << menu;
}

TEST_F(ServerRoundTripTest, KeepAliveGoesOutAfterTheIntervalAndRecordsOnlyTheClock) {
    const KeepAliveSenderObject keepAlive;
    LogInAndSync();
    RegularHttpRequest& sender = keepAlive.sender();
    std::string before = Preferences::GetString("server_time_all");
    server->SetServerTime("2026/12/17 10:05:00");
    sender.advance(900.0f);
    EXPECT_FALSE(sender.Requesting);
    sender.advance(900.0f); // exactly the interval: not yet
    EXPECT_FALSE(sender.Requesting);
    int hides = viewer->hides;
    sender.advance(0.5f);
    EXPECT_TRUE(sender.Requesting);
    ASSERT_TRUE(RunUntil([&] { return !sender.Requesting; }));
    EXPECT_EQ(sender.ElapsedTime, 0.0f);
    EXPECT_EQ(server->Requests().back().path, "/keep_alive");
    EXPECT_EQ(gv::Instance()->Now->ServerTimeString(), "2026/12/17 10-05-00");
    EXPECT_EQ(Preferences::GetString("server_time_all"), before);
    EXPECT_EQ(viewer->hides, hides); // no indicator for the keep-alive
    EXPECT_EQ(StoredServerTime(), "2026/12/17 10-05-00");
}

TEST_F(ServerRoundTripTest, ServerErrorsReachTheCallerAsTheirCode) {
    LogInAndSync();
    Tovrin1::Model::Mission unknown;
    unknown.Id = "999";
    RequestHelper::startMission(caller, unknown, nullptr);
    ASSERT_TRUE(Finish("start_mission"));
    EXPECT_EQ(caller->failed["start_mission"], 1);
    EXPECT_EQ(caller->lastCode, ErrorCode::Error_Mission_Not_Exist);
    // A call without the session fails with the server's session code.
    gv::Instance()->SessionId = std::string("stale");
    RequestHelper::useCrystal(caller, 2, nullptr);
    ASSERT_TRUE(Finish("use_crystal"));
    EXPECT_EQ(caller->lastCode, ErrorCode::Error_Session_Time_Out);
}

// Every way a reply can go wrong ends the call once, through the failure callback, and hides the indicator.
TEST_F(ServerRoundTripTest, BrokenRepliesEndTheCallOnceThroughTheFailurePath) {
    LogInAndSync();
    using Kind = TestGameServer::Fault::Kind;
    struct Case {
        const char* name;
        TestGameServer::Fault fault;
        int code;
    } cases[] = {
        {"result code", {Kind::ResultCode, 47}, 47},
        {"http status", {Kind::HttpStatus, 503}, 225},
        {"garbage body", {Kind::Garbage, 0}, 225},
        {"not deflate", {Kind::NotDeflate, 0}, 225},
        {"not json", {Kind::NotJson, 0}, 225},
        {"missing common field", {Kind::MissingField, 0}, 225},
        {"bad session result", {Kind::BadSessionResult, 0}, 225},
        {"oversized body", {Kind::Oversize, int(NetworkSettings::MaxReplyBytes) + 16}, 225},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->InjectFault("/sync_user_data", c.fault);
        int hides = viewer->hides;
        RequestHelper::syncUserDataRequest(caller);
        ++count;
        ASSERT_TRUE(Finish("sync_user_data", 1 + count));
        for (int i = 0; i < 5; ++i)
            Frame(); // nothing more arrives later
        EXPECT_EQ(caller->failed["sync_user_data"], count);
        EXPECT_EQ(caller->lastCode, c.code);
        EXPECT_EQ(viewer->hides, hides + 1);
    }
    EXPECT_EQ(TavroLibs::Network::HttpClient::RunningCount(), 0u);
}

// A headless run's clock waits for the transfer to end before the next frame, so the reply cap is held by the
// transport as the bytes arrive: an endless reply is stopped near the cap instead of growing until the machine gives
// out, and the call fails as an oversized reply does.
TEST_F(ServerRoundTripTest, AnEndlessReplyStopsAtTheCapWhileTheClockWaits) {
    std::atomic<size_t> streamed{0};
    LoopbackHttpServer endless([&](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stream = [&](std::string& chunk) {
            if (streamed.load() >= (64u << 20)) // a bound for a client that has none
                return false;
            chunk.assign(256 * 1024, 'x');
            streamed += chunk.size();
            return true;
        };
        return response;
    });
    GameConfig::SetGameServerUrl(endless.Url(""));
    SetBackgroundWorkWaits(true);
    RequestHelper::launch(caller);
    WaitForBackgroundWork(30.0);
    SetBackgroundWorkWaits(false);
    ASSERT_TRUE(Finish("launch"));
    EXPECT_EQ(caller->failed["launch"], 1);
    EXPECT_EQ(caller->lastCode, 225);
    EXPECT_LT(streamed.load(), NetworkSettings::MaxReplyBytes + (8u << 20));
    EXPECT_NE(CapturedLog().find("reply over the size cap from /launch"), std::string::npos) << CapturedLog();
}

// The client's transfer is the script API's request: a post of the form with the request's header table, whose
// response headers are read through its parser (upper-case names), and which is disposed when the exchange ends.
TEST_F(ServerRoundTripTest, TheClientPostsThroughTheScriptRequestAndDisposesIt) {
    LoopbackHttpServer refusing([](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Response response;
        response.status = 503;
        response.reason = "Busy";
        response.headers = {{"X-Posted-Type", request.Header("Content-Type")},
                            {"X-Posted-Form", request.body.compare(0, 6, "param=") == 0 ? "yes" : "no"}};
        response.body = "busy";
        return response;
    });
    struct Listener : TavroLibs::Network::HttpClient::IEventListener {
        Ref<TavroEngine::WWW> started;
        int errors = 0;
        TavroLibs::Network::HeaderTable headers;
        void onStart(TavroLibs::Network::HttpClient& http) override { started = http.TransferRequest(); }
        void onProgress(TavroLibs::Network::HttpClient&, float) override {}
        void onSuccess(TavroLibs::Network::HttpClient&, const TavroLibs::Network::HttpResponse&) override {}
        void onError(TavroLibs::Network::HttpClient& http, const TavroLibs::Network::HttpResponse& response) override {
            ++errors;
            headers = response.Headers;
            EXPECT_EQ(http.TransferRequest(), started) << "still held while the listener hears";
        }
    };
    auto listener = std::make_shared<Listener>();
    auto request = std::make_shared<TavroLibs::Network::HttpRequest>(refusing.Url("/launch"));
    TavroLibs::Network::HttpClient::send(request, listener);
    ASSERT_NE(listener->started, nullptr);
    EXPECT_EQ(listener->started->url().ToUTF8(), refusing.Url("/launch"));
    ASSERT_TRUE(RunUntil([&] { return listener->errors > 0; }));
    EXPECT_EQ(listener->errors, 1);
    EXPECT_EQ(listener->headers["X-POSTED-TYPE"], "application/x-www-form-urlencoded");
    EXPECT_EQ(listener->headers["X-POSTED-FORM"], "yes");
    EXPECT_EQ(listener->headers.count("X-Posted-Type"), 0u);
    EXPECT_EQ(listener->started->m_Ptr, 0) << "disposed";
    EXPECT_THROW(listener->started->isDone(), System::NullReferenceException);
}

TEST_F(ServerRoundTripTest, AReplyThatNeverComesTimesOutOnTheMonotonicClock) {
    LogInAndSync();
    server->InjectFault("/get_mission", {TestGameServer::Fault::Kind::Hang, 0});
    RequestHelper::getMissionRequest(caller);
    ASSERT_TRUE(RunUntil([&] { return server->Requests().back().path == "/get_mission"; }));
    clock += 30.0; // exactly the limit still waits
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(caller->finished("get_mission"), 1);
    clock += 0.01;
    Frame();
    EXPECT_EQ(caller->failed["get_mission"], 1);
    EXPECT_EQ(caller->lastCode, ErrorCode::Error_Network_Connection_Failed);
}

TEST_F(ServerRoundTripTest, UnknownCallsAndRefusedAddressesFail) {
    RequestHelper::launch(caller);
    ASSERT_TRUE(Finish("launch"));
    GameConfig::SetGameServerUrl(server->BaseUrl() + "/nowhere");
    RequestHelper::launch(caller); // unknown path: result code 5
    ASSERT_TRUE(Finish("launch", 2));
    EXPECT_EQ(caller->lastCode, ErrorCode::Error_Unknown);
    GameConfig::SetGameServerUrl("http://192.0.2.1/api"); // plain http off loopback: refused before sending
    size_t sent = server->Requests().size();
    RequestHelper::launch(caller);
    ASSERT_TRUE(Finish("launch", 3));
    EXPECT_EQ(caller->lastCode, ErrorCode::Error_Network_Connection_Failed);
    EXPECT_EQ(server->Requests().size(), sent);
}

// An event mission's road on the server: the synchronisation stores the event missions with their own missions;
// a start under an event mission is refused for a mission of another event mission (71) and after the event's end
// (226); an end must name the event mission its start named (72); the end that reaches a quota brings that quota's
// gifts once, the next end none.
TEST_F(ServerRoundTripTest, EventMissionsAreStartedAndEndedUnderTheirEventMission) {
    LogInAndSync();
    gv& g = *gv::Instance();
    auto rows = [&](const char* table, const char* key, const char* value) {
        return db->select(
            table, {TavroLibs::Column(key, DbValue(std::string(value)), TavroLibs::Column::ConditionType::Eq)}, {});
    };
    ASSERT_EQ(rows("event_mission", "event_id", "9").size(), 2u);
    auto stored = rows("mission", "event_mission_id", "10");
    ASSERT_EQ(stored.size(), 2u);
    Tovrin1::Model::Mission mission;
    mission.deserialize(stored.front());
    Tovrin1::Model::EventMission veteran, rookie;
    veteran.deserialize(rows("event_mission", "event_mission_id", "10").front());
    rookie.deserialize(rows("event_mission", "event_mission_id", "9").front());
    EXPECT_EQ(veteran.Count, 9);
    ASSERT_EQ(veteran.EventQuota.size(), 2u);

    int starts = 0, ends = 0;
    auto start = [&](const Tovrin1::Model::EventMission& under) {
        RequestHelper::startMission(caller, mission, under, nullptr);
        return Finish("start_mission", ++starts);
    };
    auto end = [&](const Tovrin1::Model::EventMission& under) {
        EndMissionRequest::MissionResultBase result;
        result.ClearTime = 40.0f;
        RequestHelper::endMission(caller, mission, under, {}, result);
        return Finish("end_mission", ++ends);
    };
    ASSERT_TRUE(start(rookie));
    EXPECT_EQ(caller->failed["start_mission"], 1);
    EXPECT_EQ(caller->lastCode, 71);
    ASSERT_TRUE(start(veteran));
    ASSERT_EQ(caller->ok["start_mission"], 1) << caller->lastCode;
    ASSERT_TRUE(end(rookie));
    EXPECT_EQ(caller->failed["end_mission"], 1);
    EXPECT_EQ(caller->lastCode, 72);

    g.SelectedEventMissionData = std::make_shared<Tovrin1::Model::EventMission>(veteran);
    ASSERT_TRUE(end(veteran));
    ASSERT_EQ(caller->ok["end_mission"], 1) << caller->lastCode;
    ASSERT_NE(g.EventMissionRewardGift, nullptr);
    ASSERT_EQ(g.EventMissionRewardGift->size(), 2u);
    EXPECT_EQ((*g.EventMissionRewardGift)[0]->ItemType, GameEnum::Item::Kor);
    EXPECT_EQ((*g.EventMissionRewardGift)[0]->Count, 1500);
    EXPECT_EQ((*g.EventMissionRewardGift)[1]->ItemType, GameEnum::Item::Crystal);
    EXPECT_EQ(g.SelectedEventMissionData->Count, 10);
    EXPECT_EQ(g.SelectedEventMissionData->NextRewardCount, 30);

    g.EventMissionRewardGift = nullptr;
    ASSERT_TRUE(start(veteran));
    ASSERT_TRUE(end(veteran));
    ASSERT_EQ(caller->ok["end_mission"], 2) << caller->lastCode;
    EXPECT_EQ(g.EventMissionRewardGift, nullptr); // 11 reaches no quota
    EXPECT_EQ(g.SelectedEventMissionData->Count, 11);

    server->SetServerTime("2027/02/01 00:00:00"); // the event has ended
    ASSERT_TRUE(start(veteran));
    EXPECT_EQ(caller->lastCode, 226);
    g.SelectedEventMissionData = nullptr;
}

// With raids on, the synchronisation stores the fixtures' raids; a raid's start names the raid (260 unknown, 261
// beaten meanwhile, 262 escaped); a finished raid's reward must be waiting and a helper's collection must name the
// raid's owner (198 otherwise), once. The ranking answers 100 rows with the player's in the middle, 122 for an event
// that is not a ranking event or a day outside it.
TEST_F(ServerRoundTripTest, RaidsAndRankingsAnswerTheirRefusals) {
    server->SetRaids(true);
    LogInAndSync();
    EXPECT_EQ(db->select("running_raid", {}, {}).size(), 3u);
    EXPECT_EQ(db->select("rescue_raid", {}, {}).size(), 1u);
    EXPECT_EQ(db->select("end_raid", {}, {}).size(), 4u);
    int starts = 0;
    struct StartCase {
        const char* raid;
        int code;
    } startCases[] = {{"99", 260}, {"42", 261}, {"41", 262}, {"40", 0}, {"50", 0}};
    for (const StartCase& c : startCases) {
        RequestHelper::startMission(caller, std::string(c.raid), nullptr);
        ASSERT_TRUE(Finish("start_mission", ++starts)) << c.raid;
        if (c.code != 0) {
            EXPECT_EQ(caller->lastCode, c.code) << c.raid;
        }
    }
    EXPECT_EQ(caller->ok["start_mission"], 2);
    int rewards = 0;
    struct RewardCase {
        const char* raid;
        std::optional<std::string> rescuer;
        int code;
    } rewardCases[] = {{"12", std::nullopt, 198},         // collected already
                       {"3", std::string("777002"), 198}, // no reward for this player
                       {"20", std::nullopt, 198},         // a helper's collection names the owner
                       {"20", std::string("777002"), 198}, {"20", std::string("777001"), 0},
                       {"20", std::string("777001"), 198}}; // once
    for (const RewardCase& c : rewardCases) {
        const int before = caller->ok["add_raid_reward"];
        RequestHelper::addRaidReward(caller, std::string(c.raid), c.rescuer);
        ASSERT_TRUE(Finish("add_raid_reward", ++rewards)) << c.raid;
        if (c.code == 0)
            EXPECT_EQ(caller->ok["add_raid_reward"], before + 1) << c.raid;
        else
            EXPECT_EQ(caller->lastCode, c.code) << c.raid << " " << c.rescuer.value_or("-");
    }
    int rankings = 0;
    const System::DateTime day(2026, 12, 17);
    RequestHelper::getRanking(caller, std::string("10"), 0, 1, 0, day);
    ASSERT_TRUE(Finish("get_ranking", ++rankings));
    ASSERT_NE(caller->ranking, nullptr);
    ASSERT_EQ(caller->ranking->size(), 100u);
    EXPECT_EQ(caller->myRankingIndex, 50);
    EXPECT_EQ((*caller->ranking)[50].Rank, 1234);
    EXPECT_EQ((*caller->ranking)[50].TotalScore, 1250);
    RequestHelper::getRanking(caller, std::string("10"), 1, 2, 101, day);
    ASSERT_TRUE(Finish("get_ranking", ++rankings));
    EXPECT_EQ(caller->ranking->front().Rank, 101);
    for (const auto& [event, date] :
         {std::pair<const char*, System::DateTime>{"9", day}, {"10", System::DateTime(2027, 2, 1)}}) {
        RequestHelper::getRanking(caller, std::string(event), 0, 1, 0, date);
        ASSERT_TRUE(Finish("get_ranking", ++rankings)) << event;
        EXPECT_EQ(caller->lastCode, 122) << event;
    }
}

// A raid battle's end on the server: only the raid last started ends (72 otherwise, and a rescuer must name the
// owner); its damage lowers the raid's hit points in the local table, a failed attempt never kills, and the blow
// that reaches them kills it: the running row goes, the finished row comes with the reward waiting and the kill read
// into gv, and the raid cannot be started again (261).
TEST_F(ServerRoundTripTest, RaidBattleEndsLowerAndKillTheRaid) {
    server->SetRaids(true);
    LogInAndSync();
    gv& g = *gv::Instance();
    // The raid's hit points and points in the local table, -1 for no row.
    auto rowOf = [&](const char* table, const char* id) -> std::pair<int64_t, int64_t> {
        auto rows = db->select(
            table, {TavroLibs::Column("user_raid_id", DbValue(std::string(id)), TavroLibs::Column::ConditionType::Eq)},
            {});
        if (rows.empty())
            return {-1, -1};
        if (std::string(table) == "end_raid") {
            Tovrin1::Model::EndRaid r;
            r.deserialize(rows.front());
            return {r.NowHp, r.Point};
        }
        Tovrin1::Model::RunningRaid r;
        r.deserialize(rows.front());
        return {r.NowHp, r.Point};
    };
    auto hpOf = [&](const char* table, const char* id) { return rowOf(table, id).first; };
    int starts = 0, ends = 0;
    struct Battle {
        const char* raid;
        bool started, kill;
        int64_t damage;
        int code;
        int64_t runningHp;    // raid 40's hit points in the local table afterwards, -1 for no row
        int64_t runningPoint; // and its points: the fixture's 1200 and a tenth of every battle's damage
    } battles[] = {{"40", false, true, 1000, 72, 6000, 1200}, // never started
                   {"40", true, true, 1000, 0, 5000, 1300},
                   {"40", true, false, 9000, 0, 1, 2200}, // the duel lost: the boss keeps a hit point
                   {"50", true, true, 100, 72, 1, 2200},  // a rescue that does not name the owner
                   {"40", true, true, 3000, 0, -1, -1}};  // killed, with damage to spare
    for (const Battle& b : battles) {
        g.SelectedRunningRaidData = std::make_shared<Tovrin1::Model::RunningRaid>();
        g.SelectedRunningRaidData->UserRaidId = std::string(b.raid);
        g.IsRaidBossKilled = false;
        if (b.started) {
            RequestHelper::startMission(caller, std::string(b.raid), nullptr);
            ASSERT_TRUE(Finish("start_mission", ++starts)) << b.raid;
            // A raid battle's start hears of three other raids.
            ASSERT_EQ(caller->raidAnnounces.size(), 3u) << b.raid;
            EXPECT_EQ(caller->raidAnnounces[0], "Rider Alder found the raid boss Iron Tyrant!");
        }
        EndMissionRequest::MissionResultBase result;
        result.ClearTime = 30.0f;
        result.BossDamage = b.damage;
        const int before = caller->ok["end_mission"];
        RequestHelper::endMission(caller, std::string(b.raid), {}, result, b.kill);
        ASSERT_TRUE(Finish("end_mission", ++ends)) << b.raid;
        if (b.code != 0)
            EXPECT_EQ(caller->lastCode, b.code) << b.raid << " " << b.damage;
        else
            EXPECT_EQ(caller->ok["end_mission"], before + 1) << b.raid << " " << caller->lastCode;
        EXPECT_EQ(rowOf("running_raid", "40"), std::make_pair(b.runningHp, b.runningPoint))
            << b.raid << " " << b.damage;
    }
    // The finished list shows every battle's points, not the killing blow's alone.
    EXPECT_EQ(rowOf("end_raid", "40").second, 2500);
    EXPECT_TRUE(g.IsRaidBossKilled);
    EXPECT_TRUE(g.IsRaidBossOverKilled);
    EXPECT_EQ(g.RaidBossRewardState, GameEnum::RaidBossRewardState::NotReceive);
    EXPECT_EQ(hpOf("end_raid", "40"), 0);
    EXPECT_EQ(db->select("end_raid", {}, {}).size(), 5u);
    EXPECT_EQ(g.My->RaidKillCount, 1);
    RequestHelper::startMission(caller, std::string("40"), nullptr);
    ASSERT_TRUE(Finish("start_mission", ++starts));
    EXPECT_EQ(caller->lastCode, 261);
    g.SelectedRunningRaidData = nullptr;
}
