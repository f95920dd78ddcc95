// Failed server calls shown through the common error dialog, against the test game server on loopback: the retry
// of 225 resends the same request, 124 and unknown codes go back to the title with the session, the local database
// and the bundle cache dropped. The request is the tutorial's progress report, sent through the server client's own
// call.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/data/db/Database.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/UILabel.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/network/NetworkTestSupport.h"

namespace MenuWidgetTests {
namespace {

using namespace Tovrin1::Network;
using Tovrin1::Sys::cSceneManager;
using Type = CommonErrorHelper::Type;
using TavroEngine::GameObject;

// The screen's side of the report: a failure goes to the common error; Retry sends the same report again, Title
// returns to the title, as the screens' failure callbacks do.
struct TutorialReport : UpdateTutorialProgressListener::IEventListener, std::enable_shared_from_this<TutorialReport> {
    int successes = 0;
    std::vector<int> failures;
    std::vector<Type> kinds;

    void send() { RequestHelper::updateTutorialProgressRequest(shared_from_this(), GameEnum::TutorialType(7)); }
    void onUpdateTutorialProgress(UpdateTutorialProgressResponse*) override { ++successes; }
    void onUpdateTutorialProgressFailed(int code) override {
        failures.push_back(code);
        std::weak_ptr<TutorialReport> self = shared_from_this();
        MenuHelper::processCommonError(code, [self](Type type) {
            std::shared_ptr<TutorialReport> report = self.lock();
            if (report == nullptr)
                return;
            report->kinds.push_back(type);
            if (type == Type::Retry)
                report->send();
            else if (type == Type::Title)
                MenuHelper::changeSceneTitle();
        });
    }
};

// The network tests' world (data folder, database, session store, cipher, the test game server on loopback), held
// beside the menu fixture.
struct NetworkWorld : NetworkFixture {
    using NetworkFixture::db;
    using NetworkFixture::server;
    using NetworkFixture::SetUp;
    using NetworkFixture::TearDown;
    void TestBody() override {}
};

class CommonErrorServerTest : public MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        net.SetUp();
        // A session as a login leaves it.
        gv::Instance()->SessionId = std::string("menu-error-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        net.server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);

        // The game manager hosts the scene change and steps the server client and the database each frame.
        Tovrin1::Sys::g_installSysServicesOnWake = false;
        cSceneManager::Loader loader;
        loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
        loader.loadLevel = [this](const std::string& name) { loaded.push_back(name); };
        loader.levelCount = [] { return int32_t(cSceneManager::s_residentScene.size()); };
        cSceneManager::SetLoader(loader);
        ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
        // Set after the manager wakes: no unloading of unused assets to wait for, no bundle downloads.
        Tovrin1::Sys::cSysInfo::set_sysMemory(Tovrin1::Sys::eSysMemory::_2G);
        Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);

        // The menus' input cover, shown as a screen waiting for a reply shows it.
        Obj<GameObject> filterObject = MakeObject("GlobalFilter");
        filter = filterObject->AddComponent<GlobalFilter>();
        filter->filter = MakeObject("filter");
        filter->show(false);
        report = std::make_shared<TutorialReport>();
    }

    void TearDown() override {
        report.reset();
        cSceneManager::SetLoader({});
        cSceneManager::Remove();
        Tovrin1::Sys::cResources::Remove();
        Tovrin1::Sys::cLayout::Remove();
        Tovrin1_Debug::cDebugSetting::Reset();
        Tovrin1::Sys::cCommonError::SetPresenter(nullptr);
        Tovrin1::Sys::cCommonError::SetTitleChange(nullptr);
        Tovrin1::Sys::g_installSysServicesOnWake = true;
        net.TearDown();
        MenuBoxTest::TearDown();
    }

    void Frame() {
        WWWTransportUpdate();
        Step();
    }
    // Frames until `done` holds, bounded by real time (the database's key derivation is slow on a loaded machine).
    template <class F> bool RunUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (done())
                return true;
            WWWTransportWait(2);
        }
        return false;
    }
    static int Dialogs() { return TavroEngine::Object::FindObjectsOfType<CommonErrorHelper>()->Length(); }
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const std::string& line : server->LogLines())
            if (line.rfind("/update_tutorial_progress ", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // Sends the report with `code` injected once and waits for its dialog.
    void FailOnceWith(int code) {
        server->InjectFault("/update_tutorial_progress", {TestGameServer::Fault::Kind::ResultCode, code});
        report->send();
        ASSERT_TRUE(RunUntil([this] { return MessageBox::IsShowing(); }));
    }
    void ExpectBackAtTheTitle() {
        ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); })) << CapturedLog();
        EXPECT_EQ(loaded, std::vector<std::string>{"QRT_Title"});
        EXPECT_EQ(gv::Instance(), nullptr) << "the session values are gone";
        EXPECT_FALSE(db->exists("probe")) << "the local database was wiped";
        EXPECT_FALSE(TavroEngine::PlayerPrefs::HasKey(u"support_url")) << "the cache's preferences went with it";
        EXPECT_FALSE(filter->isShowing()) << "the filter was hidden";
    }

    NetworkWorld net;
    std::unique_ptr<Database>& db = net.db;
    std::unique_ptr<TestGameServer>& server = net.server;
    std::shared_ptr<TutorialReport> report;
    Obj<GlobalFilter> filter;
    std::vector<std::string> loaded;
};

TEST_F(CommonErrorServerTest, ACommunicationFailureOpensOneDialogWhoseCloseResendsTheSameReport) {
    FailOnceWith(225);
    EXPECT_EQ(report->failures, std::vector<int>{225});
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_EQ(box->caption->text().ToUTF8(), "Error");
    EXPECT_EQ(box->message->text().ToUTF8(), "The connection failed. The request will be sent again.");
    EXPECT_EQ(report->successes, 0);

    Tap(kOkX, kButtonY);
    EXPECT_EQ(report->kinds, std::vector<Type>{Type::Retry});
    ASSERT_TRUE(RunUntil([this] { return report->successes == 1; }));
    EXPECT_EQ(Dialogs(), 0) << "the dialog is gone once it answered";
    EXPECT_FALSE(MessageBox::IsShowing());

    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "/update_tutorial_progress http=200 result=225 fault=result-code");
    EXPECT_EQ(lines[1], "/update_tutorial_progress http=200 result=0");
    std::vector<std::string> bodies;
    for (const TestGameServer::Received& r : server->Requests())
        if (r.path == "/update_tutorial_progress")
            bodies.push_back(WriteReplyJson(ReplyValue(r.data)));
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], bodies[1]) << "the same report went out again";
}

TEST_F(CommonErrorServerTest, MaintenanceReturnsToTheTitleWithEverythingLocalDropped) {
    db->execute("CREATE TABLE probe (x INTEGER)");
    TavroEngine::PlayerPrefs::SetString(u"support_url", u"http://127.0.0.1/support");
    FailOnceWith(124);
    EXPECT_EQ(box->message->text().ToUTF8(), "The game is under maintenance. Returning to the title.");
    Tap(kOkX, kButtonY);
    EXPECT_EQ(report->kinds, std::vector<Type>{Type::Title});
    ExpectBackAtTheTitle();
    EXPECT_EQ(ReportLines().size(), 1u) << "nothing was resent";
}

// An unknown code through the system layer's link (as the launch retry and the bundle loader report): the menus'
// dialog answers, with Abnormality and Title.
TEST_F(CommonErrorServerTest, AnUnknownCodeThroughTheSystemLayerShowsAbnormalityAndGoesToTheTitle) {
    CommonErrorHelper::InstallSysLinks();
    db->execute("CREATE TABLE probe (x INTEGER)");
    std::vector<Type> kinds;
    Tovrin1::Sys::cCommonError::Process(9999, [&](Type type) {
        kinds.push_back(type);
        Tovrin1::Sys::cCommonError::ChangeSceneTitle();
    });
    ASSERT_TRUE(RunUntil([] { return MessageBox::IsShowing(); }));
    EXPECT_EQ(box->message->text().ToUTF8(), "Something unexpected went wrong. Returning to the title.");
    Tap(kOkX, kButtonY);
    EXPECT_EQ(kinds, std::vector<Type>{Type::Title});
    ExpectBackAtTheTitle();
}

// A dialog without a handler closes and calls nothing; a second failure waits for the first dialog to close rather
// than replacing its question (which would drop the first caller's handler).
TEST_F(CommonErrorServerTest, ADialogWithoutAHandlerClosesAndASecondFailureWaitsItsTurn) {
    std::vector<Type> kinds;
    CommonErrorHelper::process(39, nullptr);
    CommonErrorHelper::process(202, [&](Type type) { kinds.push_back(type); });
    ASSERT_TRUE(RunUntil([] { return MessageBox::IsShowing(); }));
    Frame();
    EXPECT_EQ(box->message->text().ToUTF8(), "You do not have enough crystals.");
    EXPECT_EQ(Dialogs(), 2);
    Tap(kOkX, kButtonY); // the first, without handler
    EXPECT_TRUE(kinds.empty());
    ASSERT_TRUE(RunUntil([] { return MessageBox::IsShowing(); }));
    EXPECT_EQ(box->message->text().ToUTF8(), "Some game data could not be loaded.");
    Tap(kOkX, kButtonY);
    EXPECT_EQ(kinds, std::vector<Type>{Type::None});
    Frame();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_TRUE(loaded.empty());
}

} // namespace
} // namespace MenuWidgetTests
