#pragma once

#include <memory>
#include <string>

#include "platform/ios/MoviePlayer.h"
#include "platform/ios/View.h"
#include "platform/ios/ViewController.h"

class MoviePlayerContext;

// The presented controller of a full-screen movie. Its view disappearing is what resumes the engine.
class TavroVideoViewController : public ios::ViewController {
public:
    explicit TavroVideoViewController(const std::string& url);
    ~TavroVideoViewController() override;
    ios::MoviePlayerController* moviePlayer() { return &m_Player; }
    // It turns as the game's auto-rotating controller does.
    unsigned SupportedInterfaceOrientations() const override;
    bool ShouldAutorotate() const override { return true; }
    void ViewDidDisappear(bool animated) override;
    // The game view follows a rotation made while the movie is up, as under the game's own controller.
    void WillRotateToInterfaceOrientation(ios::InterfaceOrientation orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(ios::InterfaceOrientation from) override;

private:
    ios::MoviePlayerController m_Player;
    // The movie's full-screen view: over the game while presented, so the game's view gets no touches then.
    ios::View m_MovieView;
};

// A clear view over the whole window: a touch ending anywhere on it cancels the movie.
class CancelMovieView : public ios::View {
public:
    CancelMovieView(const ios::Rect& frame, MoviePlayerContext* context);
    void TouchesEnded(const ios::TouchSet& touches, const ios::TouchEvent& event) override;
    float movieStartTime = 0.0f;

private:
    MoviePlayerContext* m_Context;
};

// Plays one movie full screen over the game: the engine is paused (with "OnApplicationPause"), the movie controller
// is presented over the application controller's root controller in the next run-loop turn (and dismissed by it), and when the movie ends, leaves full screen, is
// cancelled by a touch, is stopped or the application resigns active, everything is taken down; the engine resumes
// when the controller's view has disappeared. One movie at a time; main thread. Nothing in the game starts one.
class MoviePlayerContext {
public:
    struct Colour {
        float r = 0, g = 0, b = 0, a = 1;
    };
    // Starts playing `url` (a movie file); the context stays current until it finishes and is owned by the caller.
    static std::unique_ptr<MoviePlayerContext> initAndPlay(const std::string& url, Colour backgroundColor,
                                                           int movieControlMode, int scalingMode, bool cancelOnTouch);
    ~MoviePlayerContext();

    void stop() { finish(); }
    static bool isPlaying();
    static MoviePlayerContext* currentPlayingContext();

    // What is on screen (tests and the frame-capturing view read it).
    TavroVideoViewController* movieController() const { return m_MovieController.get(); }
    CancelMovieView* auxView() const { return m_AuxView.get(); }

private:
    MoviePlayerContext() = default;
    void actuallyStartTheMovie(const std::string& url);
    void moviePlayBackDidFinish();
    void audioRouteChanged();
    void finish();

    ios::MoviePlayerController* m_MoviePlayer = nullptr;
    std::unique_ptr<TavroVideoViewController> m_MovieController;
    std::unique_ptr<CancelMovieView> m_AuxView;
    int m_MovieControlMode = 0;
    Colour m_BackgroundColor;
    int m_ScalingMode = 0;
    bool m_CancelOnTouch = false;
    bool m_Started = false;
};

// Stops the current movie, if any (the application resigning active).
void StopCurrentMovie();
