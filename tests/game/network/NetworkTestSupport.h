#pragma once

#include "Classes/Tavro/WWWConnection.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/bindings/Bindings.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/network/IViewer.h"
#include "game/network/NetworkSettings.h"
#include "game/network/RegularHttpRequest.h"
#include "game/network/ResponseBase.h"
#include "game/network/transport/Cipher.h"
#include "game/network/transport/HttpClient.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tools/gameserver/TestGameServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

// A reply (or a part of one) as the transport parses it.
inline ReplyValue ReplyValueFromJson(const std::string& text) {
    ReplyValue v;
    std::string error;
    EXPECT_TRUE(ParseReplyJson(text, v, error)) << error << "\n" << text;
    return v;
}
inline ReplyMap ReplyMapFromJson(const std::string& text) {
    const ReplyValue v = ReplyValueFromJson(text);
    return v.AsMap() ? *v.AsMap() : ReplyMap();
}
// A reply's common fields (the responses do not read them).
inline const Tovrin1::Network::DefaultField& CommonReplyField() {
    static const ReplyMap common =
        ReplyMapFromJson(R"({"result_code":0,"app_version":"1","server_time":"2026/12/17 10:00:00"})");
    static const Tovrin1::Network::DefaultField field(&common);
    return field;
}

// Records what the network layer does with the loading indicator.
struct RecordingViewer : IViewer {
    int shows = 0, progressShows = 0, hides = 0;
    float last = -1;
    void show() override { ++shows; }
    void showWithProgress() override { ++progressShows; }
    void hide() override { ++hides; }
    void progress(float p) override { last = p; }
};

// Everything that reaches the engine log during a test.
inline std::string& CapturedLog() {
    static std::string text;
    return text;
}
inline int CaptureConsole(int, const char* format, va_list args) {
    char buffer[4096];
    va_list copy;
    va_copy(copy, args);
    vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    CapturedLog() += buffer;
    CapturedLog() += '\n';
    return 0;
}

// The keep-alive sender on its persistent object "RegularHttpRequest", as the scenes' boot loaders make it, in a
// script runtime of its own (the sender is a behaviour); gone with this holder.
class KeepAliveSenderObject {
public:
    KeepAliveSenderObject() {
        EnsureScriptHostStarted();
        m_Manager = StartTestScriptRuntime(true);
        m_Object = TavroEngine::GameObject::Create(System::String(u"RegularHttpRequest"));
        m_Object->AddComponent<Tovrin1::Network::RegularHttpRequest>();
    }
    ~KeepAliveSenderObject() {
        if (m_Object != nullptr)
            TavroEngine::Object::DestroyImmediate(m_Object);
        DestroySingleObject(m_Manager);
        FillCommonScriptingClasses(false);
    }
    KeepAliveSenderObject(const KeepAliveSenderObject&) = delete;
    KeepAliveSenderObject& operator=(const KeepAliveSenderObject&) = delete;
    Tovrin1::Network::RegularHttpRequest& sender() const { return *Tovrin1::Network::RegularHttpRequest::Instance(); }

private:
    ScriptRuntimeManager* m_Manager = nullptr;
    Obj<TavroEngine::GameObject> m_Object;
};

// A data folder, the database, the session store, the cipher, a virtual clock for the client's time-out and a
// test game server on loopback; Frame() runs one frame of everything the game's host drives.
class NetworkFixture : public ::testing::Test {
protected:
    static constexpr const char* kPayloadKey = "3e81a2c7d09b4f6e";

    void SetUp() override {
        // The client posts through the script API's web request, whose members reach the engine by internal call.
        RegisterWWWBindings();
        folder =
            std::filesystem::temp_directory_path() / ("tavro-net-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        TavroLibs::File::SetDataFolder(folder.string());
        GameConfig::SetDbAuthKey("0xNetTestPassphrase0123456789abcd");
        Preferences::SetBackend({});
        db = std::make_unique<Database>();
        gv::Create();
        viewer = std::make_shared<RecordingViewer>();
        gv::Instance()->HttpRequestLoadingViewer = viewer;
        NetworkSettings::SetPayloadKey(kPayloadKey);
        Cipher::Create();
        server = std::make_unique<TestGameServer>(kPayloadKey);
        GameConfig::SetGameServerUrl(server->BaseUrl());
        TavroLibs::Network::HttpClient::SetClock([this] { return clock; });
        CapturedLog().clear();
        SetConsoleCallback(&CaptureConsole);
    }
    void TearDown() override {
        SetConsoleCallback(nullptr);
        TavroLibs::Network::HttpClient::DisposeAll();
        TavroLibs::Network::HttpClient::SetClock(nullptr);
        TavroLibs::Network::HttpClient::SetTransferFactory(nullptr);
        WWWTransportShutdown();
        server.reset();
        Cipher::Destroy();
        db.reset();
        gv::Destroy();
        Preferences::SetBackend({});
        std::filesystem::remove_all(folder);
    }

    void Frame() {
        WWWTransportUpdate();
        TavroLibs::Network::HttpClient::UpdateAll();
        db->Update();
        Tovrin1::Network::CommitBarrier::UpdateAll();
    }
    // Frames until `done` holds. Bounded by real time, generously: the database's key derivation and the worker
    // thread are slow on a loaded two-core machine and under the sanitizers, and a passing run returns at once.
    template <class F> bool RunUntil(F done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (done())
                return true;
            WWWTransportWait(2);
        }
        return false;
    }

    std::filesystem::path folder;
    std::unique_ptr<Database> db;
    std::shared_ptr<RecordingViewer> viewer;
    std::unique_ptr<TestGameServer> server;
    double clock = 1000.0;
};
