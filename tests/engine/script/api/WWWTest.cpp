#include "engine/script/api/WWW.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/bundles/CachingManager.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/WWW.h"
#include "engine/player/WWWCached.h"
#include "engine/player/iPhoneWWW.h"
#include "engine/render/ImageTexture.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/api/TavroException.h"
#include "engine/script/api/WWWForm.h"
#include "engine/script/api/YieldInstruction.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDirectory.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace WWWTestCases {

namespace WWWTest {

using System::String;
using TavroEngine::HeaderTable;
using TavroEngine::RequestHeaders;

// What the coroutine saw once the request was done (a script object: coroutine parameters are values).
struct Reply : System::Object {
    bool resumed = false;
    bool isDone = false;
    float progress = 0.0f;
    std::string error = "(null)";
    std::string body;
    std::string headerValue;
    std::string status;
};

class WebClient : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(WebClient, TavroEngine::ScriptBehaviour)

    IEnumerator Fetch(Ref<TavroEngine::WWW> www, Ref<Reply> reply) {
        co_yield www;
        reply->resumed = true;
        if (www->m_Ptr == 0)
            co_return; // disposed while waiting
        reply->isDone = www->isDone();
        reply->progress = www->progress();
        const String error = www->error();
        reply->error = error.IsNull() ? "(null)" : error.ToUTF8();
        const Ref<System::ByteArray> bytes = www->bytes();
        reply->body = std::string(bytes->begin(), bytes->end());
        const Ref<HeaderTable> headers = www->responseHeaders();
        String value;
        if (headers->TryGetValue(u"X-REPLY", value))
            reply->headerValue = value.ToUTF8();
    }
};

TAVRO_REGISTER_SCRIPT_CLASS(WebClient, "WWWTest", "Tovrin1.dll") {}

} // namespace WWWTest

namespace {

using namespace WWWTest;
using Server = LoopbackHttpServer;
using TavroEngine::WWW;

std::string Text(const Ref<System::ByteArray>& bytes) {
    return bytes == nullptr ? "(null)" : std::string(bytes->begin(), bytes->end());
}

class WWWApiTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        requests = GetWWWCount();
        coroutines = GetNativeCoroutineCount();
        native = AddScript(WebClient::StaticClass());
        ASSERT_NE(native, nullptr);
        client = static_cast<WebClient*>(native->GetInstance());
    }
    void TearDown() override {
        ScriptLoopTest::TearDown();
        EXPECT_EQ(GetNativeCoroutineCount(), coroutines);
        EXPECT_EQ(GetWWWCount(), requests) << "every request is released";
    }

    // Frames with the transport's step, until `done` (bounded: the server is on this machine).
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            WWWTransportUpdate();
            Frame();
            GetPreloadManager().UpdatePreloadingSingleStep(false);
            if (done())
                return true;
            WWWTransportWait(10);
        }
        return false;
    }
    bool Finish(const Ref<WWW>& www) {
        return RunUntil([&] { return www->isDone(); });
    }

    int requests = 0;
    int coroutines = 0;
    ::ScriptBehaviour* native = nullptr;
    WebClient* client = nullptr;
};

Server::Response Reply200(const std::string& body) {
    Server::Response response;
    response.headers = {{"X-Reply", "first"}, {"x-reply", "yes"}, {"Content-Type", "text/plain"}};
    response.body = body;
    return response;
}

TEST_F(WWWApiTest, CoroutinePostsAFormAndReadsTheReply) {
    Server server([](const Server::Request&) { return Reply200("hello \xc3\xa9"); });
    ASSERT_TRUE(server.IsRunning());
    TavroEngine::WWWForm form;
    form.AddField(u"a", u"x y");
    form.AddField(u"b", u"\u00e9");
    Ref<Reply> reply = MakeRef<Reply>();
    client->StartCoroutine(
        client->Fetch(MakeRef<WWW>(String(server.Url("/api").c_str()), form.data(), form.headers()), reply));
    EXPECT_FALSE(reply->resumed);
    ASSERT_TRUE(RunUntil([&] { return reply->resumed; }));

    EXPECT_TRUE(reply->isDone);
    EXPECT_EQ(reply->progress, 1.0f);
    EXPECT_EQ(reply->error, "(null)");
    EXPECT_EQ(reply->body, "hello \xc3\xa9");
    EXPECT_EQ(reply->headerValue, "first, yes")
        << "names in upper case; the transport gives a repeated name as one entry, its values joined";
    const auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].target, "/api");
    EXPECT_EQ(sent[0].body, "a=x+y&b=%c3%a9");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent[0].Header("X-Tavro-Version"), "4.6.5f1");
}

TEST_F(WWWApiTest, GetsAndRequestHeaders) {
    Server server([](const Server::Request&) { return Reply200("ok"); });
    Ref<WWW> plain = MakeRef<WWW>(String(server.Url("/plain?q=1").c_str()));
    Ref<WWW> empty = MakeRef<WWW>(String(server.Url("/empty").c_str()), MakeRef<System::ByteArray>(0), nullptr);
    // Five elements: two headers, the fifth ignored; the caller's version header is replaced.
    auto headers = MakeRef<TavroEngine::StringArray>(
        std::initializer_list<String>{u"X-One", u"1", u"X-Tavro-Version", u"mine", u"X-Odd"});
    Ref<WWW> listed = MakeRef<WWW>();
    listed->InitWWW(String(server.Url("/listed").c_str()), nullptr, headers);
    for (const Ref<WWW>& www : {plain, empty, listed})
        ASSERT_TRUE(Finish(www));
    EXPECT_EQ(Text(plain->bytes()), "ok");
    EXPECT_EQ(plain->url().ToUTF8(), server.Url("/plain?q=1"));

    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "GET") << request.target;
        EXPECT_EQ(request.Header("X-Tavro-Version"), "4.6.5f1") << request.target;
        EXPECT_EQ(request.HasHeader("X-One"), request.target == "/listed");
        EXPECT_FALSE(request.HasHeader("X-Odd"));
    }
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(WWWApiTest, FailuresAndUnsafeInputAreReportedThroughError) {
    Server server([](const Server::Request&) {
        Server::Response response;
        response.status = 404;
        response.reason = "Not Found";
        response.body = "missing";
        return response;
    });
    Ref<WWW> missing = MakeRef<WWW>(String(server.Url("/gone").c_str()));
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(missing->error().ToUTF8(), "404: not found");

    // Header values with CR or LF, and URLs with them, never reach the server.
    LogCapture log;
    auto table = MakeRef<RequestHeaders>();
    table->set_Item(u"X-Session", MakeRef<System::Boxed<String>>(String(u"abc\r\nX-Injected: 1")));
    Ref<WWW> badHeader = MakeRef<WWW>(String(server.Url("/h").c_str()), nullptr, table);
    Ref<WWW> badUrl = MakeRef<WWW>(String((server.Url("/u") + "\r\nX-Injected: 1").c_str()));
    Ref<WWW> noScheme = MakeRef<WWW>(String(u"ftp://127.0.0.1/file"));
    for (const Ref<WWW>& www : {badHeader, badUrl, noScheme})
        ASSERT_TRUE(Finish(www));
    EXPECT_EQ(badHeader->error().ToUTF8(), "Invalid request header");
    EXPECT_FALSE(badUrl->error().IsNull());
    EXPECT_FALSE(noScheme->error().IsNull());
    EXPECT_FALSE(log.Contains("abc")) << "header values are not logged";
    for (const auto& request : server.Requests())
        EXPECT_FALSE(request.HasHeader("X-Injected"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WWWApiTest, UnfinishedAndDisposedRequests) {
    Server server([](const Server::Request&) { return Reply200("late"); });
    Ref<WWW> www = MakeRef<WWW>(String(server.Url("/slow").c_str()));
    EXPECT_FALSE(www->isDone());
    EXPECT_EQ(www->progress(), 0.0f);
    EXPECT_EQ(Text(www->bytes()), "") << "an empty array, not null";
    try {
        www->responseHeaders();
        FAIL();
    } catch (const TavroEngine::TavroException& exception) {
        EXPECT_STREQ(exception.what(), "WWW is not finished downloading yet");
    }
    {
        LogCapture log;
        // The texture module is installed now; an unfinished request still gives no texture.
        EXPECT_EQ(www->GetTexture(false).GetInstanceID(), 0);
    }

    www->Dispose();
    www->Dispose();
    EXPECT_EQ(GetWWWCount(), requests);
    const std::function<void()> queries[] = {
        [&] { www->isDone(); },
        [&] { www->progress(); },
        [&] { www->error(); },
        [&] { www->bytes(); },
        [&] { www->url(); },
        [&] { www->responseHeadersString(); },
        [&] { www->responseHeaders(); },
        [&] { www->GetTexture(true); },
        [&] { www->assetBundle(); },
    };
    for (const auto& query : queries) {
        try {
            query();
            ADD_FAILURE() << "no exception";
        } catch (const System::NullReferenceException& exception) {
            EXPECT_STREQ(exception.what(), "WWW class has already been disposed.");
        }
    }
}

// The engine's request as the transport feeds it: the URL it reports is the one requested (credentials out), the
// upload progress reaches it before the response (and reads 1 from the response on), and a cancel asks the transfer
// to stop at its next chunk while the request is done at once and hears nothing more of it.
TEST_F(WWWApiTest, PlatformRequestUrlUploadProgressAndCancelledRequestIsDoneSoAWaitingCoroutineResumes) {
    std::atomic<bool> answer{false};
    Server server([&](const Server::Request&) {
        while (!answer.load())
            std::this_thread::yield();
        Server::Response response;
        response.chunks = {"first", "second", "third"};
        response.waitBetweenChunks = true;
        return response;
    });
    struct Answer {
        std::atomic<bool>& flag;
        ~Answer() { flag = true; } // the server's thread never waits past the test
    } answerOnExit{answer};
    const std::string body(64 * 1024, 'x');
    std::string url = server.Url("/up");
    url.insert(7, "user:secret@");
    ::WWW* request = ::WWW::Create(url.c_str(), body.data(), int32_t(body.size()), WWWHeaderMap(), 1);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(std::string(request->GetUrl()), server.Url("/up"));
    EXPECT_EQ(request->GetUploadProgress(), 0.0f);
    EXPECT_TRUE(RunUntil([&] { return request->GetUploadProgress() == 1.0f; })) << "sent in full, no reply yet";
    EXPECT_FALSE(request->IsDone());
    {
        // Progress divides by the length the response announced; a data report's length only feeds the estimate.
        // A response that names no headers keeps those given before.
        auto& download = static_cast<iPhoneWWW&>(*request);
        download.OnResponse(200, 100, "A: b\n");
        download.OnResponse(200, 100, nullptr);
        EXPECT_EQ(download.GetResponseHeaders(), "A: b\n");
        download.OnData(50, 400);
        EXPECT_FLOAT_EQ(download.GetProgress(), 0.5f);
    }
    answer = true;
    EXPECT_TRUE(RunUntil([&] { return request->GetSize() == 5; }));
    EXPECT_EQ(request->GetUploadProgress(), 1.0f);

    request->Cancel();
    EXPECT_TRUE(request->IsDone());
    EXPECT_STREQ(request->GetError(), "Request cancelled");
    server.Release(); // the chunk that meets the abort still arrives; the transfer stops there
    EXPECT_TRUE(RunUntil([] { return WWWTransportGetPendingCount() == 0; }));
    EXPECT_EQ(request->GetSize(), 11u);
    EXPECT_STREQ(request->GetError(), "Request cancelled");
    request->Release();
    UpdateWebRequests();
}

TEST_F(WWWApiTest, StoppedOrDestroyedWaitersLetTheRequestGo) {
    Server server([](const Server::Request&) { return Reply200("x"); });
    LogCapture log;
    Ref<Reply> stopped = MakeRef<Reply>();
    Ref<WWW> www = MakeRef<WWW>(String(server.Url("/a").c_str()));
    Ref<TavroEngine::Coroutine> handle = client->StartCoroutine(client->Fetch(www, stopped));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(www->isDone(), false);
    // A stop by handle leaves the download's wait running: once the download is done the wait finds the coroutine
    // without owner, says so and lets it go.
    client->StopCoroutine(handle);
    ASSERT_TRUE(Finish(www));
    Frame();
    EXPECT_FALSE(stopped->resumed);
    EXPECT_TRUE(log.Contains("Coroutine continue failure")) << log.Text();

    // StopAllCoroutines cancels the waits themselves: nothing is reported when their downloads finish.
    log.Clear();
    Ref<Reply> stoppedAll = MakeRef<Reply>();
    Ref<WWW> third = MakeRef<WWW>(String(server.Url("/d").c_str()));
    client->StartCoroutine(client->Fetch(third, stoppedAll));
    client->StopAllCoroutines();
    ASSERT_TRUE(Finish(third));
    Frame();
    EXPECT_FALSE(stoppedAll->resumed);
    EXPECT_FALSE(log.Contains("Coroutine continue failure")) << log.Text();
    third = nullptr;

    // Disposing a request that a coroutine waits on ends the wait.
    Ref<Reply> disposed = MakeRef<Reply>();
    Ref<WWW> second = MakeRef<WWW>(String(server.Url("/b").c_str()));
    client->StartCoroutine(client->Fetch(second, disposed));
    second->Dispose();
    Frame();
    Frame();
    EXPECT_TRUE(disposed->resumed);

    // A behaviour destroyed while its coroutine waits: the wait is dropped with it.
    Ref<Reply> orphan = MakeRef<Reply>();
    client->StartCoroutine(client->Fetch(MakeRef<WWW>(String(server.Url("/c").c_str())), orphan));
    handle = nullptr;
    www = nullptr;
    second = nullptr;
    DestroyObjectImmediate(native->GetGameObject());
    Frame();
    EXPECT_FALSE(orphan->resumed);
}

TEST_F(WWWApiTest, CachedDownloadsKeepTheirDataToTheirBundle) {
    Server server([](const Server::Request&) { return Reply200("bundle"); });
    TempDirectory cacheRoot;
    SetCachingRootPath(cacheRoot.Path());
    GetCachingManager().SetCurrentCache("Shared", INT64_MAX, false);
    GetCachingManager().GetCurrentCache().WaitForIndex();
    LogCapture log;
    Ref<WWW> www = WWW::LoadFromCacheOrDownload(String(server.Url("/bundle").c_str()), 3);
    ASSERT_NE(www->m_Ptr, 0);
    auto* cached = reinterpret_cast<::WWWCached*>(www->m_Ptr);
    EXPECT_EQ(cached->GetType(), ::WWW::kCached);
    // A priority set while only the cache is asked goes to no download: it is forwarded to the current download
    // only, and the downloads that follow start with the request's own.
    ASSERT_EQ(cached->GetDownload(), nullptr) << "the cache is asked first";
    cached->SetThreadPriority(0);
    EXPECT_EQ(cached->GetThreadPriority(), 2);
    ASSERT_TRUE(Finish(www));
    EXPECT_TRUE(log.Contains("starting www download: " + server.Url("/bundle")));
    ASSERT_NE(cached->GetDownload(), nullptr);
    EXPECT_EQ(cached->GetDownload()->GetThreadPriority(), 2);
    cached->SetThreadPriority(0);
    EXPECT_EQ(cached->GetDownload()->GetThreadPriority(), 0) << "forwarded to the current download";
    EXPECT_EQ(www->bytes(), nullptr);
    EXPECT_EQ(www->GetTexture(false).GetInstanceID(), 0);
    EXPECT_TRUE(log.Contains("WWWCached data can only be accessed using the assetBundle property!"));
    EXPECT_EQ(www->assetBundle().GetInstanceID(), 0) << "the reply is no web stream";
    // A cache miss downloads for the cache; a reply that is no web stream leaves the cache empty, so the request
    // downloads once more, kept in memory.
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[0].Header("X-Tavro-Version"), "4.6.5f1");
    GetCachingManager().GetCurrentCache().WaitForIndex();
}

TEST_F(WWWApiTest, LastReleaseOnAnotherThreadIsCarriedOutOnTheMainThread) {
    Server server([](const Server::Request&) { return Reply200("x"); });
    Ref<WWW> www = MakeRef<WWW>(String(server.Url("/t").c_str()));
    ASSERT_TRUE(Finish(www));
    std::thread([moved = std::move(www)]() mutable { moved = nullptr; }).join();
    EXPECT_EQ(GetWWWCount(), requests + 1) << "the transport is not touched off the main thread";
    // A new request leaves the per-frame step to the player loop.
    ::WWW* next = ::WWW::Create(server.Url("/u").c_str(), nullptr, 0, WWWHeaderMap(), 1);
    EXPECT_EQ(GetWWWCount(), requests + 2);
    UpdateWebRequests();
    EXPECT_EQ(GetWWWCount(), requests + 1);
    next->Release();
    EXPECT_EQ(GetWWWCount(), requests);
}

// What the texture and asset-bundle modules are asked for, through their seams.
struct SeamCalls {
    int textures = 0;
    std::string textureData = "(none)";
    int bundles = 0;
};
SeamCalls& Calls() {
    static SeamCalls calls;
    return calls;
}

TEST_F(WWWApiTest, TexturesAndBundlesComeFromTheirModules) {
    Calls() = SeamCalls();
    // The script component stands in for the texture and the bundle: it has a wrapper already.
    static int32_t standID = 0;
    standID = native->GetInstanceID();
    SetLoadImageIntoNewTextureFunction([](const uint8_t* data, size_t size, bool, bool readAllowed) -> Object* {
        ++Calls().textures;
        Calls().textureData = data != nullptr ? std::string(data, data + size) : "(none)";
        EXPECT_TRUE(readAllowed);
        return Object::IDToPointer(standID);
    });
    SetWWWAssetBundleLoader([](::WWW&) -> Object* {
        ++Calls().bundles;
        return Object::IDToPointer(standID);
    });

    Server server([](const Server::Request&) { return Reply200("\x89PNG"); });
    Ref<WWW> www = MakeRef<WWW>(String(server.Url("/image.png").c_str()));
    // Typed as what they are; the stand-in is read by its ID only.
    EXPECT_TRUE((std::is_same_v<decltype(www->texture()), Obj<TavroEngine::Texture2D>>));
    EXPECT_TRUE((std::is_same_v<decltype(www->GetTexture(true)), Obj<TavroEngine::Texture2D>>));
    EXPECT_TRUE((std::is_same_v<decltype(www->assetBundle()), Obj<TavroEngine::AssetBundle>>));
    EXPECT_EQ(www->texture().GetInstanceID(), standID);
    EXPECT_EQ(Calls().textureData, "(none)") << "an unfinished download decodes nothing";
    ASSERT_TRUE(Finish(www));
    EXPECT_EQ(www->GetTexture(true).GetInstanceID(), standID);
    EXPECT_EQ(Calls().textureData, "\x89PNG");
    EXPECT_EQ(www->assetBundle().GetInstanceID(), standID);
    EXPECT_EQ(www->assetBundle().GetInstanceID(), standID);
    EXPECT_EQ(Calls().textures, 2);
    EXPECT_EQ(Calls().bundles, 2) << "every read asks the bundle module, which gives a stream's bundle again";
    EXPECT_TRUE(IsScreenReadAllowed());

    SetLoadImageIntoNewTextureFunction(nullptr);
    SetWWWAssetBundleLoader(nullptr);
}

TEST(WWWHeaderTextTest, ParseHTTPHeaderString) {
    const Ref<HeaderTable> parsed = WWW::ParseHTTPHeaderString(
        u"HTTP/1.1 200 OK\r\nContent-Type: Text/HTML\r\ncontent-type: text/plain\nEmpty: \rNoBlank:x\r\n"
        u"HTTP/1.1 500 Later: no\r\n\r\n");
    EXPECT_EQ(parsed->get_Item(u"STATUS").ToUTF8(), "HTTP/1.1 200 OK");
    EXPECT_EQ(parsed->get_Item(u"CONTENT-TYPE").ToUTF8(), "text/plain");
    EXPECT_EQ(parsed->get_Item(u"EMPTY").ToUTF8(), "");
    EXPECT_EQ(parsed->get_Item(u"HTTP/1.1 500 LATER").ToUTF8(), "no") << "only the first line may be the status";
    EXPECT_EQ(parsed->Count(), 4);

    const Ref<HeaderTable> noStatus = WWW::ParseHTTPHeaderString(u"Server: x");
    EXPECT_FALSE(noStatus->ContainsKey(u"STATUS"));
    EXPECT_EQ(noStatus->get_Item(u"SERVER").ToUTF8(), "x");
    EXPECT_EQ(WWW::ParseHTTPHeaderString(u"")->Count(), 0);
    try {
        WWW::ParseHTTPHeaderString(String());
        FAIL();
    } catch (const System::ArgumentException& exception) {
        EXPECT_STREQ(exception.what(), "input was null to ParseHTTPHeaderString");
    }
}

TEST(WWWHeaderTextTest, FlattenedHeadersAndEscapedUrls) {
    EXPECT_EQ(WWW::FlattenedHeadersFrom(nullptr), nullptr);
    // Any value is sent as its text form: a boxed text, a boxed number, a flag.
    auto table = MakeRef<RequestHeaders>();
    table->set_Item(u"B", MakeRef<System::Boxed<String>>(String(u"2")));
    table->set_Item(u"A", MakeRef<System::Boxed<int32_t>>(-17));
    table->set_Item(u"D", MakeRef<System::Boxed<bool>>(true));
    const Ref<TavroEngine::StringArray> flat = WWW::FlattenedHeadersFrom(table);
    ASSERT_EQ(flat->Length(), 6);
    EXPECT_EQ(String::Join(u",", flat).ToUTF8(), "B,2,A,-17,D,True");
    table->set_Item(u"C", nullptr);
    EXPECT_THROW(WWW::FlattenedHeadersFrom(table), System::NullReferenceException);

    EXPECT_TRUE(WWW::EscapeURL(String()).IsNull());
    EXPECT_EQ(WWW::EscapeURL(String(u""), nullptr).ToUTF8(), "") << "the encoding is not consulted";
    EXPECT_TRUE(WWW::EscapeURL(String(u"x"), nullptr).IsNull());
    EXPECT_EQ(WWW::EscapeURL(String(u"a b&c=\u00e9/")).ToUTF8(), "a+b%26c%3d%c3%a9%2f");
    EXPECT_EQ(WWW::DefaultEncoding()->WebName().ToUTF8(), "us-ascii");
}

} // namespace

} // namespace WWWTestCases
