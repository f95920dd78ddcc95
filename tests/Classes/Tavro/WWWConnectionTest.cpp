#include "Classes/Tavro/WWWConnection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTlsServer.h"
#include "tests/support/TempDirectory.h"

namespace {

using Server = LoopbackHttpServer;

// The engine's request object as the transport sees it: every callback is written down in order.
struct Recorder {
    std::vector<std::string> events;
    bool ended = false; // finished, failure or status error seen
    std::function<void(Recorder&)> onData;
    WWWTransportHandle handle = nullptr;
};

Recorder& Of(void* udata) {
    return *static_cast<Recorder*>(udata);
}

void InstallRecordingCallbacks() {
    WWWTransportCallbacks callbacks;
    callbacks.onStatusError = [](void* u, int32_t status, const char* reason) {
        Of(u).events.push_back("status " + std::to_string(status) + " " + reason);
        Of(u).ended = true;
    };
    callbacks.onResponse = [](void* u, int32_t status, uint32_t length, const char* headers) {
        Of(u).events.push_back("response " + std::to_string(status) + " " + std::to_string(length) +
                               (headers != nullptr ? " headers" : " no-headers"));
    };
    callbacks.onData = [](void* u, size_t received, uint32_t expected) {
        Of(u).events.push_back("data " + std::to_string(received) + " " + std::to_string(expected));
        if (Of(u).onData)
            Of(u).onData(Of(u));
    };
    callbacks.onUploadProgress = [](void* u, int64_t written, int64_t expected) {
        Of(u).events.push_back("upload " + std::to_string(written) + " " + std::to_string(expected));
    };
    callbacks.onFinished = [](void* u) {
        Of(u).events.push_back("finished");
        Of(u).ended = true;
    };
    callbacks.onFailure = [](void* u, const char* error) {
        Of(u).events.push_back(std::string("failure ") + error);
        Of(u).ended = true;
    };
    SetWWWTransportCallbacks(callbacks);
}

// Runs the main-loop step until `done` or a generous bound (the server is on this machine).
bool Pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        WWWTransportUpdate();
        if (done())
            return true;
        WWWTransportWait(20);
    }
    return false;
}

// A few more turns, to show that nothing else arrives.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        WWWTransportWait(20);
        WWWTransportUpdate();
    }
}

Server::Response Ok(const std::string& body) {
    Server::Response response;
    response.body = body;
    response.headers = {{"X-Answer", "42"}};
    return response;
}

class WWWConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { InstallRecordingCallbacks(); }
    void TearDown() override {
        for (Recorder* recorder : m_Started)
            WWWTransportDestroy(recorder->handle);
        SetWWWTransportCallbacks(WWWTransportCallbacks());
    }
    Recorder& Get(const std::string& url, const WWWHeaders& headers = {}) {
        Recorder& recorder = m_Recorders.emplace_back();
        recorder.handle = WWWTransportStartGet(&recorder, headers, url.c_str());
        m_Started.push_back(&recorder);
        return recorder;
    }
    Recorder& Post(const std::string& url, const std::string& body, const WWWHeaders& headers = {}) {
        Recorder& recorder = m_Recorders.emplace_back();
        recorder.handle =
            WWWTransportStartPost(&recorder, headers, url.c_str(), body.data(), static_cast<int32_t>(body.size()));
        m_Started.push_back(&recorder);
        return recorder;
    }
    static void Run(Recorder& recorder) {
        ASSERT_TRUE(Pump([&] { return recorder.ended; }));
    }

    std::deque<Recorder> m_Recorders;
    std::vector<Recorder*> m_Started;
};

TEST_F(WWWConnectionTest, GetDeliversResponseDataAndFinishInOrder) {
    Server server([](const Server::Request&) { return Ok("hello"); });
    ASSERT_TRUE(server.IsRunning());
    Recorder& request = Get(server.Url("/file.txt?v=1"), {{"X-Tavro-Version", "4.6.5f1"}, {"X-Empty", ""}});
    EXPECT_EQ(WWWTransportGetBytes(request.handle), nullptr);
    EXPECT_EQ(WWWTransportGetLength(request.handle), 0u);
    EXPECT_TRUE(request.events.empty()); // nothing happens outside the update
    Run(request);
    Settle();
    EXPECT_EQ(request.events, (std::vector<std::string>{"response 200 5 headers", "data 5 5", "finished"}));
    ASSERT_EQ(WWWTransportGetLength(request.handle), 5u);
    EXPECT_EQ(std::memcmp(WWWTransportGetBytes(request.handle), "hello", 5), 0);
    EXPECT_EQ(WWWTransportGetPendingCount(), 0);

    const std::vector<Server::Request> seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/file.txt?v=1");
    EXPECT_EQ(seen[0].Header("X-Tavro-Version"), "4.6.5f1");
    EXPECT_TRUE(seen[0].HasHeader("X-Empty"));
}

// A request object's header map reaches the transport as a dictionary of the same entries, empty values included.
TEST(WWWHeaderDictionary, OneTextEntryPerMapEntry) {
    const std::map<std::string, std::string> map = {{"Content-Type", "text/plain"}, {"X-Empty", ""}};
    const WWWHeaders dictionary = DictionaryFromStringMap(map);
    EXPECT_EQ(dictionary, (WWWHeaders{{"Content-Type", "text/plain"}, {"X-Empty", ""}}));
    EXPECT_TRUE(DictionaryFromStringMap({}).empty());
}

TEST_F(WWWConnectionTest, ResponseCarriesTheHeaderText) {
    static std::string headerText;
    WWWTransportCallbacks callbacks;
    callbacks.onResponse = [](void*, int32_t, uint32_t, const char* headers) { headerText = headers; };
    callbacks.onFinished = [](void* u) { Of(u).ended = true; };
    SetWWWTransportCallbacks(callbacks);
    Server server([](const Server::Request&) {
        Server::Response response = Ok("x");
        response.headers.emplace_back("Set-Cookie", "a=b");
        response.headers.emplace_back("X-Between", "one");
        response.headers.emplace_back("set-cookie", "c=d");
        return response;
    });
    Recorder& request = Get(server.Url("/"));
    Run(request);
    EXPECT_NE(headerText.find("X-Answer: 42\n"), std::string::npos);
    // One entry per header name: a repeated one (in any case) joins the first entry's value.
    EXPECT_NE(headerText.find("Set-Cookie: a=b, c=d\n"), std::string::npos) << headerText;
    EXPECT_EQ(headerText.find("set-cookie"), std::string::npos) << headerText;
    EXPECT_NE(headerText.find("X-Between: one\n"), std::string::npos) << headerText;
    EXPECT_NE(headerText.find("Content-Length: 1\n"), std::string::npos);
    EXPECT_EQ(headerText.find('\r'), std::string::npos);
}

TEST_F(WWWConnectionTest, StatusOutsideTwoHundredsIsAnErrorFollowedOnlyByTheResponse) {
    struct Case {
        int status;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {200, {"response 200 2 headers", "data 2 2", "finished"}},
        {299, {"response 299 2 headers", "data 2 2", "finished"}},
        {300, {"status 300 multiple choices", "response 300 2 headers"}},
        {304, {"status 304 not modified", "response 304 0 headers"}},
        {401, {"status 401 unauthorized", "response 401 2 headers"}}, // no challenge: a status like any other
        {404, {"status 404 not found", "response 404 2 headers"}},
        {500, {"status 500 internal server error", "response 500 2 headers"}},
    };
    for (const Case& test : cases) {
        Server server([&](const Server::Request&) {
            Server::Response response = Ok("ok");
            response.status = test.status;
            response.reason = "Whatever";
            return response;
        });
        Recorder& request = Get(server.Url("/status"));
        Run(request);
        Settle();
        EXPECT_EQ(request.events, test.events) << test.status;
        if (test.status >= 300) {
            EXPECT_EQ(WWWTransportGetLength(request.handle), 0u) << test.status; // the body is not taken
        }
    }
}

TEST_F(WWWConnectionTest, UnknownLengthIsReportedAsZero) {
    Server server([](const Server::Request&) {
        Server::Response response;
        response.chunks = {"abc", "defg"};
        return response;
    });
    Recorder& request = Get(server.Url("/stream"));
    Run(request);
    ASSERT_FALSE(request.events.empty());
    EXPECT_EQ(request.events.front(), "response 200 0 headers");
    EXPECT_EQ(request.events.back(), "finished");
    ASSERT_EQ(WWWTransportGetLength(request.handle), 7u);
    EXPECT_EQ(std::string(static_cast<const char*>(WWWTransportGetBytes(request.handle)), 7), "abcdefg");
}

// The response is handed over when its headers are complete: a body that is slow to come does not hold back the
// status, the expected length and the header text.
TEST_F(WWWConnectionTest, TheResponseArrivesBeforeItsBody) {
    std::mutex mutex;
    std::condition_variable changed;
    bool bodyMayGo = false;
    Server server([&](const Server::Request&) {
        Server::Response response;
        response.headers = {{"X-Answer", "42"}};
        response.stream = [&, sent = false](std::string& chunk) mutable {
            if (sent)
                return false;
            std::unique_lock<std::mutex> lock(mutex);
            // Bounded, so that a client that waits for the body first cannot hang the test.
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return bodyMayGo; });
            chunk = "late";
            sent = true;
            return true;
        };
        return response;
    });
    Recorder& request = Get(server.Url("/slow"));
    ASSERT_TRUE(Pump([&] { return !request.events.empty(); }));
    EXPECT_EQ(request.events, (std::vector<std::string>{"response 200 0 headers"}));
    EXPECT_EQ(WWWTransportGetLength(request.handle), 0u);
    {
        std::lock_guard<std::mutex> lock(mutex);
        bodyMayGo = true;
    }
    changed.notify_all();
    Run(request);
    EXPECT_EQ(request.events, (std::vector<std::string>{"response 200 0 headers", "data 4 0", "finished"}));
}

// Every chunk that arrives is reported by a data call of its own, also when several arrive before one update.
TEST_F(WWWConnectionTest, EveryArrivingChunkIsReported) {
    std::mutex mutex;
    std::condition_variable changed;
    bool bodyMayGo = false;
    std::atomic<bool> allSent{false};
    Server server([&](const Server::Request&) {
        Server::Response response;
        response.stream = [&, next = 0](std::string& chunk) mutable {
            if (next == 0) {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait_for(lock, std::chrono::seconds(10), [&] { return bodyMayGo; });
            }
            static const char* const kChunks[] = {"abc", "defg", "hi"};
            if (next == 3) {
                allSent = true; // the three went out before this call
                return false;
            }
            chunk = kChunks[next++];
            return true;
        };
        return response;
    });
    Recorder& request = Get(server.Url("/chunks"));
    ASSERT_TRUE(Pump([&] { return !request.events.empty(); }));
    {
        std::lock_guard<std::mutex> lock(mutex);
        bodyMayGo = true;
    }
    changed.notify_all();
    // The three chunks wait for the next update together.
    for (int i = 0; i < 1000 && !allSent; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(allSent);
    Run(request);
    EXPECT_EQ(request.events,
              (std::vector<std::string>{"response 200 0 headers", "data 3 0", "data 7 0", "data 9 0", "finished"}));
}

TEST_F(WWWConnectionTest, PostSendsTheBodyWithItsLength) {
    Server server([](const Server::Request& request) { return Ok(request.body); });
    Recorder& request = Post(server.Url("/form"), "a=1&b", {{"Content-Length", "999"}, {"X-Kind", "form"}});
    Run(request);
    const std::vector<Server::Request> seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].Header("Content-Length"), "5");
    EXPECT_EQ(seen[0].body, "a=1&b");
    EXPECT_EQ(seen[0].Header("X-Kind"), "form");
    EXPECT_FALSE(seen[0].HasHeader("Expect"));
    EXPECT_NE(std::find(request.events.begin(), request.events.end(), "upload 5 5"), request.events.end());
    EXPECT_EQ(request.events.back(), "finished");
}

TEST_F(WWWConnectionTest, BadRequestsFailWithoutReachingTheServer) {
    Server server([](const Server::Request&) { return Ok("x"); });
    struct Case {
        const char* what;
        WWWHeaders headers;
        std::string url;
        const char* failure;
    };
    const Case cases[] = {
        {"CR LF in a value", {{"X-Note", "a\r\nX-Injected: 1"}}, server.Url("/"), "failure Invalid request header"},
        {"LF in a value", {{"X-Note", "a\nb"}}, server.Url("/"), "failure Invalid request header"},
        {"CR in a name", {{"X-Note\r", "a"}}, server.Url("/"), "failure Invalid request header"},
        {"space in a name", {{"X Note", "a"}}, server.Url("/"), "failure Invalid request header"},
        {"empty name", {{"", "a"}}, server.Url("/"), "failure Invalid request header"},
        {"unparsable URL", {}, "not a url", "failure Invalid URL"},
        {"unsupported scheme", {}, "gopher://127.0.0.1/", "failure Unsupported URL scheme"},
    };
    LogCapture log;
    for (const Case& test : cases) {
        Recorder& request = Get(test.url, test.headers);
        Run(request);
        EXPECT_EQ(request.events, std::vector<std::string>{test.failure}) << test.what;
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_STREQ(WWWTransportGetURL(m_Started.back()->handle), "");
    EXPECT_FALSE(log.Contains("X-Injected")); // header values are never logged

    Recorder& negative = m_Recorders.emplace_back();
    negative.handle = WWWTransportStartPost(&negative, {}, server.Url("/").c_str(), "x", -1);
    m_Started.push_back(&negative);
    Run(negative);
    EXPECT_EQ(negative.events, std::vector<std::string>{"failure Invalid request body"});
}

TEST_F(WWWConnectionTest, CredentialsLeaveTheUrlAndAnswerTheChallengeOnce) {
    Server server([](const Server::Request& request) {
        // "user:secret"
        if (request.Header("Authorization") == "Basic dXNlcjpzZWNyZXQ=")
            return Ok("in");
        Server::Response challenge = Ok("who?");
        challenge.status = 401;
        challenge.reason = "Unauthorized";
        challenge.headers = {{"WWW-Authenticate", "Basic realm=\"test\""}};
        return challenge;
    });
    const std::string port = std::to_string(server.Port());

    Recorder& good = Get("http://user:secret@127.0.0.1:" + port + "/a/b?x=1&y=%20#top");
    EXPECT_EQ(std::string(WWWTransportGetURL(good.handle)), "http://127.0.0.1:" + port + "/a/b?x=1&y=%20#top");
    Run(good);
    EXPECT_EQ(good.events.back(), "finished");
    std::vector<Server::Request> seen = server.Requests();
    ASSERT_FALSE(seen.empty());
    for (const Server::Request& request : seen)
        EXPECT_EQ(request.target, "/a/b?x=1&y=%20");       // the query stays, the fragment is not sent
    EXPECT_FALSE(seen.front().HasHeader("Authorization")); // credentials only answer the challenge

    const size_t before = server.Requests().size();
    Recorder& wrong = Get("http://user:wrong@127.0.0.1:" + port + "/a");
    Run(wrong);
    // A second challenge is cancelled: the request fails, with no status error or response of the 401.
    EXPECT_EQ(wrong.events, (std::vector<std::string>{"failure Authentication cancelled"}));
    EXPECT_EQ(server.Requests().size() - before, 2u); // offered once, then given up

    Recorder& noPassword = Get("http://user@127.0.0.1:" + port + "/a");
    EXPECT_EQ(std::string(WWWTransportGetURL(noPassword.handle)), "http://127.0.0.1:" + port + "/a");
    Run(noPassword);
    EXPECT_EQ(noPassword.events, (std::vector<std::string>{"failure Authentication cancelled"}));
    EXPECT_EQ(server.Requests().size() - before, 3u);
    EXPECT_FALSE(server.Requests().back().HasHeader("Authorization"));

    // A URL without a user part is used as it is.
    const std::string plain = "http://127.0.0.1:" + port + "/p%41th?q=a+b#frag";
    Recorder& unchanged = Get(plain);
    EXPECT_EQ(std::string(WWWTransportGetURL(unchanged.handle)), plain);
}

TEST_F(WWWConnectionTest, AbortKeepsTheChunkThatMetItAndEndsSilently) {
    Server server([](const Server::Request&) {
        Server::Response response;
        response.chunks = {"AAAA", "BBBB", "CCCC", "DDDD"};
        response.waitBetweenChunks = true;
        return response;
    });
    Recorder& request = Get(server.Url("/big"));
    ASSERT_TRUE(Pump([&] { return WWWTransportGetLength(request.handle) == 4; }));
    WWWTransportAbort(request.handle);
    server.Release();
    ASSERT_TRUE(Pump([&] { return WWWTransportGetLength(request.handle) == 8; }));
    server.Release();
    server.Release();
    Settle();
    EXPECT_EQ(request.events, (std::vector<std::string>{"response 200 0 headers", "data 4 0", "data 8 0"}));
    EXPECT_EQ(WWWTransportGetLength(request.handle), 8u);
    EXPECT_EQ(WWWTransportGetPendingCount(), 0);
}

TEST_F(WWWConnectionTest, AnAbortMeetsOnlyArrivingData) {
    Server server([](const Server::Request& request) { return Ok(request.target == "/empty" ? "" : "done"); });
    // No data arrives after the abort: the request ends normally.
    Recorder& empty = Get(server.Url("/empty"));
    WWWTransportAbort(empty.handle);
    Run(empty);
    EXPECT_EQ(empty.events, (std::vector<std::string>{"response 200 0 headers", "finished"}));

    // The only chunk meets the abort: kept and reported, and nothing follows.
    Recorder& single = Get(server.Url("/single"));
    WWWTransportAbort(single.handle);
    ASSERT_TRUE(Pump([&] { return WWWTransportGetLength(single.handle) == 4; }));
    Settle();
    EXPECT_EQ(single.events, (std::vector<std::string>{"response 200 4 headers", "data 4 4"}));
    EXPECT_EQ(WWWTransportGetPendingCount(), 0);
}

TEST_F(WWWConnectionTest, DestroyingFromACallbackStopsEverything) {
    Server server([](const Server::Request&) {
        Server::Response response;
        response.chunks = {"AAAA", "BBBB"};
        response.waitBetweenChunks = true;
        return response;
    });
    Recorder& request = Get(server.Url("/"));
    request.onData = [](Recorder& self) {
        WWWTransportDestroy(self.handle);
        self.handle = nullptr;
    };
    ASSERT_TRUE(Pump([&] { return request.handle == nullptr; }));
    server.Release();
    Settle();
    EXPECT_EQ(request.events, (std::vector<std::string>{"response 200 0 headers", "data 4 0"}));
    EXPECT_EQ(WWWTransportGetPendingCount(), 0);

    // Destroyed while running, outside any callback: nothing arrives either.
    Recorder& second = Get(server.Url("/"));
    WWWTransportUpdate();
    WWWTransportDestroy(second.handle);
    second.handle = nullptr;
    server.Release();
    Settle();
    EXPECT_TRUE(second.events.empty() || second.events.back() != "finished");
}

TEST_F(WWWConnectionTest, ConnectionFailureIsReportedWithText) {
    // A port nobody listens on: bind one, then close it.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(probe);

    Recorder& request = Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    Run(request);
    ASSERT_EQ(request.events.size(), 1u);
    EXPECT_EQ(request.events[0].rfind("failure ", 0), 0u);
    EXPECT_GT(request.events[0].size(), std::string("failure ").size());
}

TEST_F(WWWConnectionTest, AnUntrustedCertificateFailsTheRequest) {
    LoopbackTlsServer server;
    ASSERT_TRUE(server.IsRunning());
    Recorder& request = Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/");
    Run(request);
    ASSERT_EQ(request.events.size(), 1u); // no response: the server is never believed
    EXPECT_EQ(request.events[0].rfind("failure ", 0), 0u);
    EXPECT_NE(request.events[0].find("certificate"), std::string::npos) << request.events[0];
    EXPECT_GE(server.HandshakesAttempted(), 1);
    EXPECT_EQ(server.HandshakesCompleted(), 0);
}

// The delegate class is looked up by its name when a request starts: the subclass for self-signed servers carries
// requests as the base class does and still fails an untrusted certificate; a name that is no delegate class is
// reported as the assertion and the request fails with it. The names sit in the shell's class-name table with the
// application controller's.
TEST_F(WWWConnectionTest, TheDelegateClassIsTakenByName) {
    struct NameScope {
        const char* saved = WWWDelegateClassName;
        ~NameScope() { WWWDelegateClassName = saved; }
    } scope;
    EXPECT_STREQ(WWWDelegateClassName, "TavroWWWConnectionDelegate");
    EXPECT_STREQ(WWWRequestProviderClassName, "TavroWWWRequestDefaultProvider");
    EXPECT_STREQ(DelegateClassName, "TavroAppController");

    WWWDelegateClassName = "TavroWWWConnectionSelfSignedCertDelegate";
    Server server([](const Server::Request&) { return Ok("hello"); });
    Recorder& plain = Get(server.Url("/a"));
    Run(plain);
    EXPECT_EQ(plain.events, (std::vector<std::string>{"response 200 5 headers", "data 5 5", "finished"}));
    LoopbackTlsServer tls;
    ASSERT_TRUE(tls.IsRunning());
    Recorder& untrusted = Get("https://127.0.0.1:" + std::to_string(tls.Port()) + "/");
    Run(untrusted);
    ASSERT_EQ(untrusted.events.size(), 1u);
    EXPECT_NE(untrusted.events[0].find("certificate"), std::string::npos) << untrusted.events[0];

    WWWDelegateClassName = "NSObject";
    LogCapture log;
    Recorder& wrong = Get(server.Url("/b"));
    EXPECT_TRUE(log.Contains("You MUST subclass TavroWWWConnectionDelegate"));
    Run(wrong);
    EXPECT_EQ(wrong.events, (std::vector<std::string>{"failure You MUST subclass TavroWWWConnectionDelegate"}));
    EXPECT_EQ(server.Requests().size(), 1u);
}

namespace {
// In a fresh process (the provider is looked up once per process): a provider name that is no provider fails the
// first request with the assertion's text. Ends with 0 when it did.
[[noreturn]] void StartWithAnUnknownProvider() {
    WWWRequestProviderClassName = "NSObject";
    InstallRecordingCallbacks();
    Recorder recorder;
    recorder.handle = WWWTransportStartGet(&recorder, {}, "http://127.0.0.1:9/");
    Pump([&] { return recorder.ended; });
    const bool asserted =
        recorder.events == std::vector<std::string>{"failure You MUST implement TavroWWWRequestProvider protocol"};
    WWWTransportDestroy(recorder.handle);
    std::_Exit(asserted ? 0 : 1);
}
} // namespace

TEST_F(WWWConnectionTest, AnUnknownRequestProviderFailsTheRequest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithAnUnknownProvider(), ::testing::ExitedWithCode(0), "");
}

TEST_F(WWWConnectionTest, LocalFilesAreNotHttpResponses) {
    TempDirectory temp;
    const std::string path = temp.Path() + "/local.bin";
    std::ofstream(path) << "local data";

    Recorder& file = Get("file://" + path);
    Run(file);
    EXPECT_EQ(file.events.front(), "response 200 0 no-headers");
    EXPECT_EQ(file.events.back(), "finished");
    EXPECT_EQ(WWWTransportGetLength(file.handle), 10u);

    Recorder& missing = Get("file://" + temp.Path() + "/missing.bin");
    Run(missing);
    ASSERT_EQ(missing.events.size(), 1u);
    EXPECT_EQ(missing.events[0].rfind("failure ", 0), 0u);
}

TEST_F(WWWConnectionTest, RedirectsAreFollowedOverHttpOnly) {
    Server target([](const Server::Request&) { return Ok("moved here"); });
    const std::string targetUrl = target.Url("/new");
    // A port nothing listens on: one a server had and gave back.
    std::string closedUrl;
    {
        Server gone([](const Server::Request&) { return Ok(""); });
        closedUrl = gone.Url("/nowhere");
    }
    Server server([&](const Server::Request& request) {
        Server::Response response = Ok("");
        response.status = 302;
        response.reason = "Found";
        response.headers = {{"Location", request.target == "/old"       ? targetUrl
                                         : request.target == "/to-file" ? std::string("file:///etc/hostname?k=1")
                                                                        : closedUrl}};
        return response;
    });
    Recorder& followed = Get(server.Url("/old"));
    Run(followed);
    EXPECT_EQ(followed.events.back(), "finished");
    EXPECT_EQ(std::string(static_cast<const char*>(WWWTransportGetBytes(followed.handle)), 10), "moved here");

    // A redirect that is refused or leads nowhere fails with the transfer's own error alone, not as "302: found"
    // and with no text of the transport's.
    struct Refused {
        const char* path;
        const char* reason; // part of libcurl's error
    } refused[] = {{"/to-file", "file"}, {"/to-closed", "connect"}};
    for (const Refused& c : refused) {
        Recorder& r = Get(server.Url(c.path));
        Run(r);
        ASSERT_EQ(r.events.size(), 1u) << c.path << ": " << ::testing::PrintToString(r.events);
        EXPECT_EQ(r.events[0].rfind("failure ", 0), 0u) << r.events[0];
        EXPECT_EQ(r.events[0].find("redirect"), std::string::npos) << r.events[0];
        EXPECT_NE(r.events[0].find(c.reason), std::string::npos) << r.events[0];
        EXPECT_EQ(WWWTransportGetLength(r.handle), 0u);
    }
}

} // namespace

// A hostile server cannot grow the process: a body past the request's limit fails the request as it arrives (an
// endless chunked reply is stopped where the limit falls, with what arrived bounded by it), and an announced length
// past the limit fails before the body is taken.
TEST_F(WWWConnectionTest, ABodyPastItsLimitFailsAsItArrives) {
    constexpr uint64_t kLimit = 1 << 20;
    constexpr size_t kChunk = 64 * 1024;
    std::atomic<size_t> streamed{0};
    Server endless([&](const Server::Request&) {
        Server::Response response;
        response.stream = [&](std::string& chunk) {
            // Bounded only so that a client without the limit ends the test instead of the machine.
            if (streamed.load() >= (64u << 20))
                return false;
            chunk.assign(kChunk, 'x');
            streamed += kChunk;
            return true;
        };
        return response;
    });
    Server announced([](const Server::Request&) { return Ok(std::string(kLimit + 1, 'y')); });
    Server fits([](const Server::Request&) { return Ok(std::string(kLimit, 'z')); });
    LogCapture quiet;
    Recorder& stream = Get(endless.Url("/endless"));
    WWWTransportSetBodyLimit(stream.handle, kLimit);
    Run(stream);
    ASSERT_FALSE(stream.events.empty());
    EXPECT_EQ(stream.events.back(), std::string("failure ") + kWWWTransportTooLargeError);
    EXPECT_LE(WWWTransportGetLength(stream.handle), kLimit);
    Settle();
    EXPECT_LT(streamed.load(), size_t(16u << 20)) << "the transfer stopped at the limit";

    const uint64_t defaultLimit = GetWWWTransportDefaultBodyLimit();
    SetWWWTransportDefaultBodyLimit(kLimit); // the default holds for requests started from now on
    Recorder& big = Get(announced.Url("/big"));
    Recorder& exact = Get(fits.Url("/exact"));
    SetWWWTransportDefaultBodyLimit(defaultLimit);
    Run(big);
    Run(exact);
    ASSERT_FALSE(big.events.empty());
    EXPECT_EQ(big.events.back(), std::string("failure ") + kWWWTransportTooLargeError);
    EXPECT_EQ(WWWTransportGetLength(big.handle), 0u) << "an announced length past the limit takes nothing";
    EXPECT_EQ(exact.events.back(), "finished");
    EXPECT_EQ(WWWTransportGetLength(exact.handle), kLimit);
}
