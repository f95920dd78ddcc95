#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ios/AssetReader.h"

namespace ios {

// The platform's full-screen movie player: a local movie file (a path or a "file://" URL) played on the platform
// clock, its frames decoded to BGRA by VideoAssetReader. Headless runs show nothing; the current frame can be read.
// The end of the movie is found on the clock (a timer at the remaining length); the input script's "movie" events
// ("end", "exitFullScreen") end it at once, and "audioRoute" events pause the playing movie and tell the route
// handler, as unplugging headphones does on the phone. Main thread only; the last player made receives the events.
class MoviePlayerController {
public:
    enum class State { kStopped, kPlaying, kPaused };
    enum class FinishReason { kPlaybackEnded, kExitedFullScreen, kError };

    explicit MoviePlayerController(std::string url);
    ~MoviePlayerController();
    MoviePlayerController(const MoviePlayerController&) = delete;
    MoviePlayerController& operator=(const MoviePlayerController&) = delete;

    // Opens the file on first play; a file that is no movie finishes at once with kError (in a later turn).
    void Play();
    void Pause();
    void Stop();
    State PlaybackState() const { return m_State; }
    // Seconds into the movie on the platform clock.
    double CurrentPlaybackTime() const;
    // The frame at the current time (decoded up to it); null before the first frame or without a movie.
    const VideoSample* CurrentFrame();

    int controlStyle = 1;
    int scalingMode = 1;
    float backgroundColor[4] = {0, 0, 0, 1};

    // Called in a later run-loop turn, at most once per play.
    void SetFinishedHandler(std::function<void(FinishReason)> handler) { m_Finished = std::move(handler); }
    void SetAudioRouteChangedHandler(std::function<void()> handler) { m_RouteChanged = std::move(handler); }

    const std::string& Url() const { return m_Url; }

private:
    void Finish(FinishReason reason);
    void ScheduleEnd();
    static void OnServiceEvent(const struct InputEvent& event);

    std::string m_Url;
    std::unique_ptr<VideoAssetReader> m_Reader;
    VideoSample m_Frame;
    VideoSample m_Next;
    bool m_HasFrame = false;
    bool m_HasNext = false;
    bool m_Opened = false;
    State m_State = State::kStopped;
    double m_PlayStartClock = 0.0; // platform clock minus movie time while playing
    double m_PausedAt = 0.0;
    double m_Duration = 0.0;
    uint64_t m_PlayGeneration = 0;
    std::function<void(FinishReason)> m_Finished;
    std::function<void()> m_RouteChanged;
    // Run-loop work holds a weak reference to this token and does nothing once the player is gone: the work can
    // be due after the player was destroyed, and must not read it then.
    std::shared_ptr<int> m_AliveToken = std::make_shared<int>(0);
};

} // namespace ios
