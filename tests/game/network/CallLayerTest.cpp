/*
 * Drives the client's network calls through a scripted transfer and checks what goes out, what the
 * caller hears and how often. A test builds a reply text, seals it into nextBody and issues a
 * request; the transfer factory copies the fixture's settings into a fake transfer, and stepping
 * frames lets the call finish and report to the listener. Session results carry a second sealed
 * layer inside the reply, under the shared key instead of the payload key. Reply body and delay
 * must be set before the request, since the factory reads them when it creates the transfer. The
 * last tests go below the call layer, to the transfer's lifetime and the header accessors.
 */
#include "NetworkTestSupport.h"

#include <cctype>
#include <map>
#include <string>

#include "engine/core/math/Rand.h"
#include "game/network/ErrorCode.h"
#include "game/network/RequestHelper.h"
#include "tests/support/ScriptHostTestSetup.h"

using namespace Tovrin1::Network;
using TavroLibs::Network::HttpClient;

// The requests are forms, whose boundary the engine's random generator draws: every test of this program runs with
// the script host started.
const bool s_NetworkScriptHostStarts = StartScriptHostForTestProgram();

namespace {

// A transfer that answers with canned bytes after a number of frames (or never).
struct FakeTransfer : HttpClient::ITransfer {
    std::string body;
    int framesLeft = 0;
    bool never = false;
    // The count drops once per check: 0 is done at the first check, while 3 gives three unfinished
    // checks and is done at the fourth. With never set, the short circuit leaves the count
    // untouched.
    bool IsDone() override { return !never && framesLeft-- <= 0; }
    float Progress() override { return 0.5f; }
    std::string Error() override { return ""; }
    std::vector<uint8_t> Bytes() override { return std::vector<uint8_t>(body.begin(), body.end()); }
    size_t Size() override { return body.size(); }
    TavroLibs::Network::HeaderTable ResponseHeaders() override { return {}; }
};

// One object listens to the three kinds of call, so a test can pass the same caller to launch,
// login and sync. Outcomes are counted rather than flagged, which makes a call that completes
// twice visible.
struct LayerCaller : LaunchListener::IEventListener,
                     LoginListener::IEventListener,
                     SyncUserDataListener::IEventListener {
    // The code stays -1 until a failure arrives, and a later success does not clear it.
    int ok = 0, failed = 0, progress = 0, code = -1;
    LoginResponse* login = nullptr;
    void onLaunch(LaunchResponse*) override { ++ok; }
    void onLaunchFailed(int c) override { ++failed, code = c; }
    void onLogin(LoginResponse* r) override { ++ok, login = r; }
    void onLoginFailed(int c) override { ++failed, code = c; }
    void onLoginProgress(float) override { ++progress; }
    void onSyncUserData(SyncUserDataResponse*) override { ++ok; }
    void onSyncUserDataFailed(int c) override { ++failed, code = c; }
};

class CallLayerTest : public NetworkFixture {
protected:
    // The base fixture runs first, so the factory, shared key and session id set here are the ones
    // in force when the test body begins.
    void SetUp() override {
        NetworkFixture::SetUp();
        HttpClient::SetTransferFactory([this](const std::string&, const std::string& body, const auto& headers) {
            sentBody = body;
            sentHeaders = headers;
            auto t = std::make_unique<FakeTransfer>();
            // These are copies: changing nextBody or the delay after a request has created its
            // transfer affects only later requests.
            t->body = nextBody;
            t->framesLeft = framesBeforeReply;
            t->never = neverAnswer;
            return t;
        });
        caller = std::make_shared<LayerCaller>();
        // Must stay the same sixteen characters as the key in SessionResult, or the session
        // results built there could not be decrypted by the client.
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        gv::Instance()->SessionId = std::string("session-1");
    }
    // The reply bytes of a reply text.
    static std::string Sealed(const std::string& json) {
        // Compression comes before encryption, so the client has to decrypt first and inflate
        // second. The final true selects encryption; false decrypts.
        return TestGameServer::AesEcb(kPayloadKey, TestGameServer::RawDeflate(json), true);
    }
    // Builds the inner layer of a session reply. Base64 makes the encrypted bytes fit in a JSON
    // string, which the caller still has to quote, place in ReplyText and pass through Sealed.
    static std::string SessionResult(const std::string& json) {
        return TestGameServer::Base64(
            TestGameServer::AesEcb("0123456789abcdef", TestGameServer::RawDeflate(json), true));
    }
    // Runs a fixed number of frames even if the call finishes early, so a second completion would
    // still be counted. RunUntil, by contrast, waits for a condition.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    std::string nextBody;
    std::string sentBody;
    std::map<std::string, std::string> sentHeaders;
    int framesBeforeReply = 0;
    bool neverAnswer = false;
    std::shared_ptr<LayerCaller> caller;
};

const char* kLayerLaunchResult = R"({"asset_bundle":{"a":{"version":"12"}},"apple_judging":false})";

// Code, result and time are pasted in as raw JSON, so a string value must bring its own quotes.
// This is what lets a test supply a fraction, an array or a malformed date.
std::string ReplyText(const std::string& code, const std::string& result,
                      const char* time = "\"2026/12/17 09:00:00\"") {
    return "{\"result_code\":" + code + ",\"app_version\":\"1\",\"server_time\":" + time + ",\"result\":" + result +
           "}";
}

} // namespace

// The common fields decide; a reply that cannot be read ends the call with 225, once.
TEST_F(CallLayerTest, ReplyFramingTable) {
    // A row with ok 1 leaves its code unchecked. For the large code, 4294967297 is 2^32 + 1, so
    // its low 32 bits are 1 and the call fails with 1, not 225.
    struct Case {
        std::string reply;
        int ok, code;
    } cases[] = {
        {ReplyText("0", kLayerLaunchResult), 1, -1},
        {ReplyText("0.0", kLayerLaunchResult), 0, 225},                      // a fraction is not an integer code
        {ReplyText("4294967297", "{}"), 0, 1},                               // low 32 bits
        {ReplyText("71", "\"ignored\""), 0, 71},                             // "result" is not read for a failure
        {"{\"result_code\":0,\"app_version\":\"1\",\"result\":{}}", 0, 225}, // no server_time
        {"{\"result_code\":0,\"app_version\":\"1\",\"server_time\":\"x\"}", 0, 225}, // no result
        {ReplyText("0", "[1]"), 0, 225},                                             // result of another kind
        {ReplyText("0", kLayerLaunchResult, "\"not a date\""), 0, 225},
        {ReplyText("0", R"({"asset_bundle":{"a":{"version":12}},"apple_judging":false})"), 0, 225}, // version a number
        {"[]", 0, 225},
    };
    for (const Case& c : cases) {
        // Clears the counts in place, keeping the shared pointer, so that each row is judged on
        // its own call.
        SCOPED_TRACE(c.reply);
        *caller = LayerCaller();
        nextBody = Sealed(c.reply);
        RequestHelper::launch(caller);
        RunFrames(3);
        EXPECT_EQ(caller->ok, c.ok);
        EXPECT_EQ(caller->failed, c.ok ? 0 : 1);
        if (!c.ok) {
            EXPECT_EQ(caller->code, c.code);
        }
    }
}

// What goes on the wire is a form of the one field "param": the form's own url encoding (lower-case hex digits, so
// Base64's "+", "/" and "=" as %2b, %2f and %3d) and the form's header table.
TEST_F(CallLayerTest, TheRequestIsAFormOfTheParamField) {
    nextBody = Sealed(ReplyText("0", kLayerLaunchResult));
    // Sampled before the call and compared after it has finished. The check holds whether the call
    // draws nothing or puts the generator's state back.
    const uint32_t drawBefore = GetScriptingRand().GetState().w;
    RequestHelper::launch(caller);
    RunFrames(3);
    EXPECT_EQ(GetScriptingRand().GetState().w, drawBefore) << "a call leaves game play's random sequence alone";
    EXPECT_EQ(sentHeaders, (std::map<std::string, std::string>{{"Content-Type", "application/x-www-form-urlencoded"}}));
    ASSERT_EQ(sentBody.rfind("param=", 0), 0u);
    std::string param;
    // Starts after the six characters of "param=" and undoes the url encoding by hand: "%2b" gives
    // hex 2b, which is 43, the character "+". An "&" introducing a second field would fail the
    // assertion on the character.
    for (size_t i = 6; i < sentBody.size(); ++i) {
        const char c = sentBody[i];
        ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '%') << sentBody.substr(i);
        if (c != '%') {
            param += c;
            continue;
        }
        // Both hex digits must be present before they are read, so an escape cut off at the end
        // stops the test here.
        ASSERT_LT(i + 2, sentBody.size());
        const std::string hex = sentBody.substr(i + 1, 2);
        EXPECT_TRUE(hex == "2b" || hex == "2f" || hex == "3d") << hex;
        param += char(std::stoi(hex, nullptr, 16));
        i += 2;
    }
    std::string sealed;
    ASSERT_TRUE(TestGameServer::UnBase64(param, sealed));
    // The request is searched straight after decryption, with no inflating: unlike the replies, it
    // is not compressed.
    EXPECT_NE(TestGameServer::AesEcb(kPayloadKey, sealed, false).find("\"app_version\""), std::string::npos);
}

TEST_F(CallLayerTest, SessionResultDropsBackslashPairsAndRefusesASingleOne) {
    std::string sealed = SessionResult("{}");
    // Base64 has no backslash in its alphabet, so the inserted ones are the only ones. This text
    // holds two backslash characters, the next one a single one.
    std::string withPair = sealed.substr(0, 4) + "\\\\" + sealed.substr(4);
    std::string withSingle = sealed.substr(0, 4) + "\\" + sealed.substr(4);
    // Doubles each backslash for JSON, so the parser hands the client the text as built: the pair
    // travels as four characters and arrives as two.
    auto quoted = [](const std::string& s) {
        std::string out = "\"";
        for (char c : s)
            out += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return out + "\"";
    };
    nextBody = Sealed(ReplyText("0", quoted(withPair)));
    RequestHelper::syncUserDataRequest(caller);
    // Waiting on the sum ends the wait on either outcome, and the checks after it tell which one
    // came. The counts are not reset, so the second call waits for 2.
    ASSERT_TRUE(RunUntil([&] { return caller->ok + caller->failed == 1; }));
    EXPECT_EQ(caller->ok, 1);
    nextBody = Sealed(ReplyText("0", quoted(withSingle)));
    RequestHelper::syncUserDataRequest(caller);
    ASSERT_TRUE(RunUntil([&] { return caller->ok + caller->failed == 2; }));
    EXPECT_EQ(caller->failed, 1);
    EXPECT_EQ(caller->code, 225);
}

TEST_F(CallLayerTest, ServerClockIsRecordedUnlessTheReplySaysNot) {
    // The key is present with a null value, and that is enough to keep the time out of the
    // preferences, while LastReceiveTime in memory still holds it.
    nextBody = Sealed(ReplyText("0", "\"" + SessionResult(R"({"not_record_receive_time":null})") + "\""));
    RequestHelper::syncUserDataRequest(caller);
    ASSERT_TRUE(RunUntil([&] { return caller->ok == 1; }));
    EXPECT_EQ(gv::Instance()->LastReceiveTime->ServerTimeString(), "2026/12/17 09-00-00");
    EXPECT_FALSE(Preferences::HasKey("server_time_all"));
    // During a parallel sync only the last reply records; gv.Now always moves.
    gv::Instance()->IsParallelSync = true;
    // Marks the coming reply as not the last of the parallel sync. Its time is a later day, so Now
    // moves to the 18th while LastReceiveTime must remain on the 17th.
    gv::Instance()->IsLastLoginSync = false;
    nextBody = Sealed(ReplyText("0", "\"" + SessionResult("{}") + "\"", "\"2026/12/18 01:00:00\""));
    RequestHelper::syncUserDataRequest(caller);
    ASSERT_TRUE(RunUntil([&] { return caller->ok == 2; }));
    EXPECT_EQ(gv::Instance()->Now->ServerTimeString(), "2026/12/18 01-00-00");
    EXPECT_EQ(gv::Instance()->LastReceiveTime->ServerTimeString(), "2026/12/17 09-00-00");
}

// A login reply whose chain fails after success returned (no "tables" for the commit step): the caller hears
// once, with 225, and the indicator is hidden once.
TEST_F(CallLayerTest, AResponseThatFailsLaterInItsChainStillCompletesOnce) {
    std::string login = R"({"session_id":"s","shared_key":"0123456789abcdef","one_recover_gasoline_time":"300",
        "keep_alive_second":"60","free_jem":1,"not_free_jem":2,"recover_supporter_gem":"5","invite_limit":"3",
        "continue_mission_gem":"5","extend_weapon_gem":"1","extend_bike_gem":"1","extend_orbium_gem":"1",
        "extend_friend_gem":"1","extend_weapon_count":"1","extend_bike_count":"1","extend_orbium_count":"1",
        "extend_friend_count":"1","recover_gasoline_gem":"1","extend_weapon_limit":"1","extend_bike_limit":"1",
        "extend_orbium_limit":"1","cache_clear":0,"fever_time_time":"600","usable_some_cooperation":"1",
        "purchase_amount":"0","tutorial_progress":0})";
    nextBody = Sealed(ReplyText("0", login));
    RequestHelper::login(caller, false);
    ASSERT_TRUE(RunUntil([&] { return caller->ok + caller->failed >= 1; }));
    // The extra frames give a second completion or a second hide time to show up before the counts
    // are checked.
    RunFrames(5);
    EXPECT_EQ(caller->failed, 1);
    EXPECT_EQ(caller->ok, 0);
    EXPECT_EQ(caller->code, 225);
    EXPECT_EQ(viewer->progressShows, 1);
    EXPECT_EQ(viewer->hides, 1);
    // SetUp stored "session-1", so finding "s" proves that the login values were applied before
    // the chain failed.
    EXPECT_EQ(*gv::Instance()->SessionId, "s"); // what was applied stays applied
    EXPECT_EQ(gv::Instance()->FreeJem, 1);
}

TEST_F(CallLayerTest, ProgressBarCreepsToTheSegmentEnd) {
    neverAnswer = true;
    gv& g = *gv::Instance();
    nextBody = Sealed(ReplyText("0", kLayerLaunchResult));
    RequestHelper::launch(caller);
    // Four segments with number 1 current: the bar starts at 0.25 and gains 1/2000 a frame, so ten
    // frames give 0.255. After 610 frames it would reach 0.555, but it is held at 0.49, just under
    // the next segment's start at 0.5.
    g.NowloadingProgressDivideNum = 4;
    g.NowloadingProgressDivideNumNow = 1;
    g.NowloadingProgressDivide = 0.25f;
    g.NowloadingProgressShortCount = 0;
    RunFrames(10);
    EXPECT_FLOAT_EQ(viewer->last, 0.25f + 10.0f / 2000.0f);
    RunFrames(600);
    EXPECT_FLOAT_EQ(viewer->last, 0.49f);
    EXPECT_FLOAT_EQ(g.NowProgress, 0.49f);
    g.NowloadingProgressDivideNum = 0; // no segments: the bar stops at 0.99
    g.NowloadingProgressDivide = 0.9f;
    // One frame suffices because the frame count was not reset; a fresh count would put the bar
    // only at 0.9005.
    RunFrames(1);
    EXPECT_FLOAT_EQ(viewer->last, 0.99f);
    EXPECT_EQ(caller->ok + caller->failed, 0);
}

TEST_F(CallLayerTest, ProgressReachesTheLoginCallerOnlyWhileWaiting) {
    // A failure code ends each login at its reply, so the test needs no full login result.
    nextBody = Sealed(ReplyText("5", "{}"));
    framesBeforeReply = 0; // done at the first check: no progress at all
    RequestHelper::login(caller, false);
    ASSERT_TRUE(RunUntil([&] { return caller->failed == 1; }));
    EXPECT_EQ(caller->progress, 0);
    framesBeforeReply = 3;
    RequestHelper::login(caller, false);
    ASSERT_TRUE(RunUntil([&] { return caller->failed == 2; }));
    // The total covers both logins: none from the first, then one report for each of the three
    // unfinished checks of the second.
    EXPECT_EQ(caller->progress, 3);
}

TEST_F(CallLayerTest, TheSessionLayerNeedsTheSharedKey) {
    gv::Instance()->SharedKey.reset();
    // The exception leaves the request call itself instead of reaching the listener as a failure,
    // so callers must have the shared key before using the session layer.
    EXPECT_THROW(RequestHelper::syncUserDataRequest(caller), System::Exception);
    EXPECT_EQ(HttpClient::RunningCount(), 0u); // nothing was sent
}

TEST_F(CallLayerTest, WithoutThePayloadCipherTheCallFails) {
    // Unlike a missing shared key, a missing payload cipher is reported through the listener, with
    // 225, and nothing is thrown to the caller.
    Cipher::Destroy();
    RequestHelper::launch(caller);
    RunFrames(2);
    EXPECT_EQ(caller->failed, 1);
    EXPECT_EQ(caller->code, 225);
    EXPECT_EQ(HttpClient::RunningCount(), 0u);
}

// A failed exchange reaches the call layer as the client's own compact reply, carrying the application version.
TEST_F(CallLayerTest, TheSyntheticFailureReplyCarriesTheApplicationVersion) {
    // Compared as exact text, so key order and the absence of spaces are part of what is checked.
    EXPECT_EQ(TavroLibs::Network::ErrorResponse::SyntheticReply(),
              R"({"result":{},"result_code":225,"app_version":"1.7.0","server_time":""})");
}

namespace {

// A transfer that reports when it is released.
struct WatchedTransfer : FakeTransfer {
    // Points at a flag outside the transfer, because the test reads it after the transfer is gone.
    // It must be set before destruction, which writes through it unconditionally.
    bool* released = nullptr;
    ~WatchedTransfer() override { *released = true; }
};

struct WatchingListener : HttpClient::IEventListener {
    const bool* released = nullptr;
    bool heldDuringCallback = false;
    bool throws = false;
    void onStart(HttpClient&) override {}
    void onProgress(HttpClient&, float) override {}
    void onSuccess(HttpClient&, const TavroLibs::Network::HttpResponse&) override {
        // Recorded before the throw, so the throwing round can be checked as well.
        heldDuringCallback = !*released;
        if (throws)
            throw std::runtime_error("caller failed");
    }
    void onError(HttpClient&, const TavroLibs::Network::HttpResponse&) override {}
};

} // namespace

// The transfer outlives the completion callback and is still released when that callback throws.
TEST_F(CallLayerTest, TheTransferIsReleasedAfterTheCallbackEvenWhenItThrows) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        // The flag lives for one round and the factory holds a reference to it, so each round
        // installs its own factory.
        bool released = false;
        HttpClient::SetTransferFactory([&](const std::string&, const std::string&, const auto&) {
            auto t = std::make_unique<WatchedTransfer>();
            t->body = Sealed(ReplyText("0", "{}"));
            t->released = &released;
            t->framesLeft = 1; // answered in a frame's update, not inside send
            return t;
        });
        auto listener = std::make_shared<WatchingListener>();
        listener->released = &released;
        listener->throws = throws;
        HttpClient::send(std::make_shared<TavroLibs::Network::HttpRequest>("http://127.0.0.1/api/x"), listener);
        // An exception escaping from a frame would fail the test here, so the throwing round also
        // shows that the listener's exception does not get out of the update.
        RunFrames(3);
        EXPECT_TRUE(listener->heldDuringCallback);
        EXPECT_TRUE(released);
    }
}

// The reply's header accessors read their fixed keys (a missing one fails), and a Microsoft server is told apart.
TEST(HttpResponseTest, HeaderAccessorsAndTheMicrosoftServerTest) {
    const TavroLibs::Network::SuccessResponse r(
        "", {{"CACHE-CONTROL", "no-cache"}, {"EXPIRES", "0"}, {"SERVER", "Microsoft-IIS/10.0"}});
    EXPECT_EQ(r.CacheControl(), "no-cache");
    EXPECT_EQ(r.Expires(), "0");
    EXPECT_THROW(r.Status(), System::KeyNotFoundException);
    EXPECT_TRUE(HttpClient::isIIS(r.Headers));
    // The match is case-sensitive on the value and needs the exact key "SERVER", as the two
    // refused tables show.
    EXPECT_FALSE(HttpClient::isIIS({{"SERVER", "microsoft-iis"}}));
    EXPECT_FALSE(HttpClient::isIIS({{"X-SERVER", "Microsoft"}}));
}
