#include "Classes/Tavro/MoviePlayer.h"

#include <gtest/gtest.h>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/TavroView.h"
#include "Classes/UI/TavroViewController.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/Player.h"
#include "engine/player/TimeManager.h"
#include "platform/ios/Application.h"
#include "platform/ios/InputEvent.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/Platform.h"
#include "platform/ios/Touch.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceEvents.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Window.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/VideoFixtures.h"

namespace {

class MoviePlayerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The player's pause needs the build and time managers; a window for the cancel view.
        MakeManager<BuildSettings>(kBuildSettingsSlot);
        MakeManager<TimeManager>(kTimeManagerSlot);
        m_Window = std::make_unique<ios::Window>(ios::Screen::Main());
        IosSetPause(false);
        m_Movie = m_Temp.Path() + "/movie.mp4";
        ASSERT_TRUE(WriteSolidColourMovie(m_Movie, 32, 16, 10, {0x00FF00, 0x00FF00, 0x0000FF}));
    }
    void TearDown() override {
        IosSetPause(false);
        for (int slot : {kBuildSettingsSlot, kTimeManagerSlot}) {
            if (Object* manager = GetManagerPtrFromContext(slot)) {
                SetManagerPtrInContext(slot, nullptr);
                DestroySingleObject(manager);
            }
        }
        m_Window.reset();
        ShellTest::TearDown();
    }
    template <typename T> static void MakeManager(int slot) {
        T* manager = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        manager->Reset();
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(slot, manager);
    }
    static void Turn() { ios::RunLoop::Main().RunOnce(); }
    static void SendService(const std::string& control, const std::string& text = std::string()) {
        ios::InputEvent event;
        event.type = ios::InputEvent::Type::kService;
        event.control = control;
        event.text = text;
        ios::DispatchServiceEvent(event);
    }
    std::unique_ptr<MoviePlayerContext> Start(bool cancelOnTouch = false) {
        return MoviePlayerContext::initAndPlay("file://" + m_Movie, {0, 0, 0, 1}, 2, 1, cancelOnTouch);
    }

    std::string m_Movie;
    std::unique_ptr<ios::Window> m_Window;
};

TEST_F(MoviePlayerTest, PausesTheEngineUntilTheMovieHasEndedAndItsViewIsGone) {
    auto movie = Start();
    EXPECT_TRUE(IosIsPaused());
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), movie.get());
    EXPECT_EQ(movie->movieController(), nullptr); // comes up in the next turn
    ios::RunLoop::Main().PerformAfterDelay(0.05, [] {}); // the turn's clock stops there, in the first frame
    Turn();
    ASSERT_NE(movie->movieController(), nullptr);
    ios::MoviePlayerController* player = movie->movieController()->moviePlayer();
    EXPECT_EQ(player->PlaybackState(), ios::MoviePlayerController::State::kPlaying);
    EXPECT_EQ(player->controlStyle, 2);
    const ios::VideoSample* frame = player->CurrentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->pixels[1], 200); // green
    // The end of the movie (0.3 s on the clock) takes it down; the engine resumes once the view has gone.
    while (MoviePlayerContext::isPlaying())
        Turn();
    EXPECT_EQ(movie->movieController(), nullptr);
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
    Turn();
    EXPECT_FALSE(IosIsPaused());
}

TEST_F(MoviePlayerTest, EveryWayOutFinishesTheMovie) {
    struct Case {
        const char* name;
        void (*end)(MoviePlayerContext& movie);
    };
    const Case cases[] = {
        {"exit full screen", [](MoviePlayerContext&) { SendService("movie", "exitFullScreen"); }},
        {"movie end event", [](MoviePlayerContext&) { SendService("movie", "end"); }},
        {"stop", [](MoviePlayerContext& movie) { movie.stop(); }},
        {"resigning active", [](MoviePlayerContext&) { StopCurrentMovie(); }},
        {"touch on the cancel view",
         [](MoviePlayerContext& movie) {
             ASSERT_NE(movie.auxView(), nullptr);
             ios::TouchEvent event;
             movie.auxView()->TouchesEnded({}, event);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto movie = Start(/*cancelOnTouch=*/true);
        Turn();
        ASSERT_TRUE(MoviePlayerContext::isPlaying());
        c.end(*movie);
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
        EXPECT_TRUE(IosIsPaused()); // until the movie's view has disappeared
        EXPECT_EQ(movie->auxView(), nullptr);
        Turn();
        EXPECT_FALSE(IosIsPaused());
    }
}

TEST_F(MoviePlayerTest, ARotationWhileTheMovieIsUpReachesTheGameView) {
    auto controller = std::make_unique<TavroAppController>();
    controller->initTavroView();
    TavroView* view = controller->tavroView();
    ASSERT_NE(view, nullptr);
    int didRotate = 0;
    const uint64_t token = ios::NotificationCenter::Default().AddObserver(
        "kTavroViewDidRotate", view, [&](const ios::Notification&) { ++didRotate; });
    auto movie = Start();
    Turn();
    ASSERT_NE(movie->movieController(), nullptr);
    movie->movieController()->WillRotateToInterfaceOrientation(ios::InterfaceOrientation::kLandscapeRight, 0.3);
    EXPECT_EQ(view->contentOrientation(), InterfaceOrientationToEngine(int(ios::InterfaceOrientation::kLandscapeRight)));
    movie->movieController()->DidRotateFromInterfaceOrientation(ios::InterfaceOrientation::kPortrait);
    EXPECT_EQ(didRotate, 1);
    ios::NotificationCenter::Default().RemoveObserver(token);
    movie->stop();
    Turn();
    movie.reset();
    controller.reset();
}

// The movie controller is presented over the application controller's root controller, its view over the game
// view; while up it answers the rotation questions as the game's auto-rotating controller does and hears the
// rotations with the root controller; the root controller dismisses it.
TEST_F(MoviePlayerTest, TheMovieIsPresentedOverTheRootControllerAndDismissedByIt) {
    auto app = std::make_unique<TavroAppController>();
    app->initTavroView();
    app->createViewHierarchyImpl();
    ios::ViewController* root = app->rootViewController();
    ASSERT_NE(root, nullptr);
    root->SetView(app->tavroView());
    m_Window->AddSubview(app->tavroView());
    m_Window->SetRootViewController(root);
    m_Window->MakeKeyAndVisible();
    int didRotate = 0;
    const uint64_t token = ios::NotificationCenter::Default().AddObserver(
        "kTavroViewDidRotate", app->tavroView(), [&](const ios::Notification&) { ++didRotate; });

    auto movie = Start();
    Turn();
    TavroVideoViewController* controller = movie->movieController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(root->PresentedViewController(), controller);
    EXPECT_EQ(controller->PresentingViewController(), root);
    ASSERT_NE(controller->GetView(), nullptr);
    EXPECT_EQ(controller->GetView()->Superview(), m_Window.get());
    EXPECT_EQ(controller->GetView()->Frame(), m_Window->Bounds());
    EXPECT_EQ(m_Window->Subviews().back(), controller->GetView()); // over the game view
    EXPECT_EQ(controller->SupportedInterfaceOrientations(), TavroRequestedOrientationMask());
    EXPECT_TRUE(controller->ShouldAutorotate());

    ios::RotateInterface(ios::InterfaceOrientation::kLandscapeRight);
    EXPECT_EQ(didRotate, 2); // the root controller's and the movie controller's
    EXPECT_EQ(app->tavroView()->contentOrientation(),
              InterfaceOrientationToEngine(int(ios::InterfaceOrientation::kLandscapeRight)));

    movie->stop();
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_TRUE(IosIsPaused()); // until the dismissed view has disappeared
    Turn();
    EXPECT_FALSE(IosIsPaused());
    ios::NotificationCenter::Default().RemoveObserver(token);
    movie.reset();
    m_Window->SetRootViewController(nullptr);
    app.reset();
}

// The cancel view notes the time since start-up, the engine's clock, not the platform's (virtual here).
TEST_F(MoviePlayerTest, TheCancelViewNotesTheTimeSinceStartUp) {
    ios::RunLoop::Main().PerformAfterDelay(5000.0, [] {});
    Turn();
    ASSERT_GE(ios::Platform::Get().Now(), 5000.0);
    auto movie = Start(/*cancelOnTouch=*/true);
    Turn();
    ASSERT_NE(movie->auxView(), nullptr);
    EXPECT_LT(movie->auxView()->movieStartTime, 5000.0f);
    EXPECT_LE(double(movie->auxView()->movieStartTime), GetTimeSinceStartup() + 1e-3);
    movie->stop();
    Turn();
}

TEST_F(MoviePlayerTest, RunLoopWorkDueAfterThePlayerIsGoneDoesNothing) {
    // The end timer of a playing movie and the error finish of a file that is no movie are both still pending
    // when their players are destroyed; the turns that run them must not touch the players.
    int finishes = 0;
    {
        ios::MoviePlayerController playing("file://" + m_Movie);
        playing.SetFinishedHandler([&](ios::MoviePlayerController::FinishReason) { ++finishes; });
        playing.Play();
        ios::MoviePlayerController broken(m_Temp.Path() + "/missing.mp4");
        broken.SetFinishedHandler([&](ios::MoviePlayerController::FinishReason) { ++finishes; });
        broken.Play();
    }
    ASSERT_GT(ios::RunLoop::Main().PendingBlockCount(), 0u);
    // Past the movie's end (0.3 s on the clock, which jumps ahead headless).
    const double until = ios::Platform::Get().Now() + 1.0;
    for (int i = 0; i < 1000 && ios::Platform::Get().Now() < until; ++i)
        Turn();
    EXPECT_EQ(ios::RunLoop::Main().PendingBlockCount(), 0u);
    EXPECT_GE(ios::Platform::Get().Now(), until);
    EXPECT_EQ(finishes, 0);
}

TEST_F(MoviePlayerTest, AnAudioRouteChangeLeavesTheMoviePlaying) {
    auto movie = Start();
    Turn();
    ios::MoviePlayerController* player = movie->movieController()->moviePlayer();
    SendService("audioRoute");
    EXPECT_EQ(player->PlaybackState(), ios::MoviePlayerController::State::kPlaying);
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
}

// Resigning active stops a full-screen movie only once the player runs (after its pause); before the first start the
// engine and its movie are left alone.
TEST_F(MoviePlayerTest, ResigningBeforeTheFirstStartLeavesTheMoviePlaying) {
    auto controller = std::make_unique<TavroAppController>();
    ios::Application app(controller.get());
    auto movie = Start();
    Turn();
    ASSERT_TRUE(MoviePlayerContext::isPlaying());
    controller->WillResignActive(app);
    EXPECT_TRUE(GetTavroShellState().resignedActive);
    EXPECT_TRUE(MoviePlayerContext::isPlaying());
    movie->stop();
    Turn();
}

TEST_F(MoviePlayerTest, StoppingWithoutAMovieOrBeforeItComesUpIsHarmless) {
    StopCurrentMovie();
    EXPECT_FALSE(IosIsPaused());
    {
        auto movie = Start();
        movie->stop(); // before the movie was presented
        EXPECT_FALSE(MoviePlayerContext::isPlaying());
    }
    Turn();
    EXPECT_FALSE(IosIsPaused());
    // A movie file that cannot be read finishes at once.
    const std::string missing = m_Temp.Path() + "/missing.mp4";
    auto broken = MoviePlayerContext::initAndPlay(missing, {}, 0, 0, false);
    for (int i = 0; i < 4 && MoviePlayerContext::isPlaying(); ++i)
        Turn();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    Turn();
    EXPECT_FALSE(IosIsPaused());
}

} // namespace
