#include "Classes/Tavro/MoviePlayer.h"

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/TavroView.h"
#include "Classes/UI/TavroViewController.h"
#include "engine/core/utility/SystemInfo.h"
#include "platform/ios/Application.h"
#include "platform/ios/Device.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Window.h"

namespace {

bool g_MoviePlaying = false;
MoviePlayerContext* g_CurrentMovie = nullptr;

ios::ViewController* RootController() {
    TavroAppController* app = TavroAppController::Current();
    return app != nullptr ? app->rootViewController() : nullptr;
}

} // namespace

TavroVideoViewController::TavroVideoViewController(const std::string& url) : m_Player(url), m_MovieView(ios::Rect{}) {
    SetView(&m_MovieView);
}

TavroVideoViewController::~TavroVideoViewController() {
    // The view is a member: it goes before the base class, which must not reach it then.
    m_MovieView.RemoveFromSuperview();
    SetView(nullptr);
}

unsigned TavroVideoViewController::SupportedInterfaceOrientations() const {
    return TavroRequestedOrientationMask();
}

void TavroVideoViewController::ViewDidDisappear(bool animated) {
    ios::ViewController::ViewDidDisappear(animated);
    IosSetPause(false);
}

void TavroVideoViewController::WillRotateToInterfaceOrientation(ios::InterfaceOrientation orientation, double) {
    TavroAppController* app = TavroAppController::Current();
    if (app != nullptr && app->tavroView() != nullptr)
        app->tavroView()->willRotateTo(InterfaceOrientationToEngine(int(orientation)));
}

void TavroVideoViewController::DidRotateFromInterfaceOrientation(ios::InterfaceOrientation) {
    TavroAppController* app = TavroAppController::Current();
    if (app == nullptr)
        return;
    if (app->rootView() != nullptr)
        app->rootView()->LayoutSubviews();
    if (app->tavroView() != nullptr)
        app->tavroView()->didRotate();
}

CancelMovieView::CancelMovieView(const ios::Rect& frame, MoviePlayerContext* context)
    : ios::View(frame), m_Context(context) {}

void CancelMovieView::TouchesEnded(const ios::TouchSet& touches, const ios::TouchEvent& event) {
    (void)touches, (void)event;
    RemoveFromSuperview();
    m_Context->stop();
}

std::unique_ptr<MoviePlayerContext> MoviePlayerContext::initAndPlay(const std::string& url, Colour backgroundColor,
                                                                    int movieControlMode, int scalingMode,
                                                                    bool cancelOnTouch) {
    std::unique_ptr<MoviePlayerContext> context(new MoviePlayerContext());
    g_MoviePlaying = true;
    g_CurrentMovie = context.get();
    IosSetPause(true);
    context->m_BackgroundColor = backgroundColor;
    context->m_MovieControlMode = movieControlMode;
    context->m_ScalingMode = scalingMode;
    context->m_CancelOnTouch = cancelOnTouch;
    MoviePlayerContext* raw = context.get();
    ios::RunLoop::Main().PerformAfterDelay(0.0, [raw, url] {
        // A context stopped (or destroyed) before the movie came up starts nothing.
        if (g_CurrentMovie == raw)
            raw->actuallyStartTheMovie(url);
    });
    return context;
}

MoviePlayerContext::~MoviePlayerContext() {
    if (m_MovieController != nullptr || g_CurrentMovie == this)
        finish();
    // A movie that never came up has no controller whose disappearing would resume the engine.
    if (!m_Started)
        IosSetPause(false);
}

bool MoviePlayerContext::isPlaying() {
    return g_MoviePlaying;
}

MoviePlayerContext* MoviePlayerContext::currentPlayingContext() {
    return g_CurrentMovie;
}

void MoviePlayerContext::actuallyStartTheMovie(const std::string& url) {
    m_Started = true;
    m_MovieController = std::make_unique<TavroVideoViewController>(url);
    m_MoviePlayer = m_MovieController->moviePlayer();
    m_MoviePlayer->backgroundColor[0] = m_BackgroundColor.r;
    m_MoviePlayer->backgroundColor[1] = m_BackgroundColor.g;
    m_MoviePlayer->backgroundColor[2] = m_BackgroundColor.b;
    m_MoviePlayer->backgroundColor[3] = m_BackgroundColor.a;
    m_MoviePlayer->controlStyle = m_MovieControlMode;
    m_MoviePlayer->scalingMode = m_ScalingMode;
    // Both the end of playback and leaving full screen finish the movie.
    m_MoviePlayer->SetFinishedHandler([this](ios::MoviePlayerController::FinishReason) { moviePlayBackDidFinish(); });
    if (TavroSystemAtLeast(TavroSystemVersion::k60))
        m_MoviePlayer->SetAudioRouteChangedHandler([this] { audioRouteChanged(); });
    if (ios::ViewController* root = RootController()) {
        root->PresentViewController(m_MovieController.get(), true);
    } else {
        // No application controller to present over (nothing is on screen): the controller appears all the same,
        // so that its disappearing resumes the engine.
        m_MovieController->ViewWillAppear(true);
        m_MovieController->ViewDidAppear(true);
    }
    m_MoviePlayer->Play();
    if (m_CancelOnTouch) {
        const std::vector<ios::Window*>& windows = ios::Window::AllWindows();
        if (!windows.empty()) {
            m_AuxView = std::make_unique<CancelMovieView>(windows.front()->Frame(), this);
            m_AuxView->movieStartTime = float(GetTimeSinceStartup());
            windows.front()->AddSubview(m_AuxView.get());
        }
    }
}

void MoviePlayerContext::moviePlayBackDidFinish() {
    finish();
    if (ios::Application* app = ios::Application::Shared()) {
        const ios::JsonValue* hidden = ios::Bundle::Main().InfoValue("UIStatusBarHidden");
        app->SetStatusBarHidden(hidden != nullptr && hidden->type == ios::JsonValue::Type::kBool && hidden->boolean);
    }
}

void MoviePlayerContext::audioRouteChanged() {
    // A route change (headphones unplugged) pauses the player: play on.
    if (m_MoviePlayer != nullptr)
        m_MoviePlayer->Play();
}

void MoviePlayerContext::finish() {
    if (g_CurrentMovie == this)
        g_CurrentMovie = nullptr;
    if (m_AuxView != nullptr) {
        m_AuxView->RemoveFromSuperview();
        // The cancel view may be finishing us from its own touch handler: freed in a later turn (or with the block,
        // should the run loop be reset before that turn).
        ios::RunLoop::Main().Async([view = std::shared_ptr<CancelMovieView>(std::move(m_AuxView))] {});
    }
    if (m_MoviePlayer != nullptr) {
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        m_MoviePlayer->SetFinishedHandler(nullptr);
        m_MoviePlayer->SetAudioRouteChangedHandler(nullptr);
        m_MoviePlayer = nullptr;
    }
    if (m_MovieController != nullptr) {
        // Dismissed: its view disappears in the next turn, which resumes the engine. The finished handler that
        // called us runs inside the player the controller owns, so the controller is freed after that turn too.
        // The block owns it, so a run loop reset before that turn still frees it.
        std::shared_ptr<TavroVideoViewController> controller(std::move(m_MovieController));
        ios::ViewController* presenter = controller->PresentingViewController();
        if (presenter != nullptr) {
            // Its did-disappear is queued by the dismissal, before the block below that frees it.
            presenter->DismissViewController(true);
            ios::RunLoop::Main().Async([controller] {});
        } else {
            controller->ViewWillDisappear(true);
            ios::RunLoop::Main().Async([controller] { controller->ViewDidDisappear(true); });
        }
    }
    g_MoviePlaying = false;
}

void StopCurrentMovie() {
    if (MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext())
        context->stop();
}
