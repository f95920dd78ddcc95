#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Tavro/CMVideoSampling.h"
#include "platform/ios/AssetReader.h"
#include "platform/ios/View.h"

// Plays a movie file into a GL texture the engine can draw: frames are read in presentation order as the player's
// clock (the platform clock while playing) passes them and uploaded by the frame sampler. Nothing in the game makes
// one; it is the shell's video-to-texture service. Main thread; `curFrameTexture` once per engine frame with the GL
// context current.
class VideoPlayerDelegate {
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() = 0;
    virtual void onPlayerDidFinishPlayingVideo() = 0;
};

class VideoPlayer;

// A view that shows a player's movie (the platform's player layer): its `player` is the one it shows, none when
// it is freed or the player goes.
class VideoPlayerView : public ios::View {
public:
    explicit VideoPlayerView(const ios::Rect& frame) : ios::View(frame) {}
    ~VideoPlayerView() override;
    VideoPlayer* player() const { return m_Player; }
    void setPlayer(VideoPlayer* player);

private:
    VideoPlayer* m_Player = nullptr;
};

class VideoPlayer {
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // File URLs ("file://..." or a plain path) only: the reader decodes local files.
    static bool CanPlayToTexture(const std::string& url);
    // A route change pauses the players; the next frame request of each stopped player starts it again, once.
    static void audioRouteChanged();

    // Loads in a later run-loop turn and then tells the delegate `onPlayerReady`; a file that is no movie is reported
    // ("[prepareAsset]Error: ...") and never becomes ready. False for an empty URL.
    bool loadVideo(const std::string& url);
    // Plays into the view (any URL the player is ready for), or into textures read by curFrameTexture (file URLs).
    bool playToView(VideoPlayerView* view);
    bool playToTexture();
    // The texture of the frame at the player's time (0 before the first frame, after the last and when not playing
    // to a texture).
    uintptr_t curFrameTexture();

    bool readyToPlay() const { return m_PlayerReady; }
    bool isPlaying() const { return m_PlayerReady && m_Rate != 0.0f; }
    void pause();
    void resume();
    void rewind() { seekToTimestamp(0.0); }
    // Whole seconds, as a media time of timescale 1.
    void seekTo(float seconds);
    void seekToTimestamp(double seconds);
    bool setAudioVolume(float volume);
    float durationSeconds() const { return float(m_Duration); }
    int videoWidth() const { return m_VideoWidth; }
    int videoHeight() const { return m_VideoHeight; }
    void unloadPlayer();

    VideoPlayerDelegate* delegate = nullptr;

private:
    friend class VideoPlayerView;
    bool _play(VideoPlayerView* view);
    double PlayerTime() const;
    bool prepareReader();
    void cleanupReader();
    void scheduleEnd();
    void reportError(const std::string& text, const char* category, const std::string& failureReason = {});

    std::string m_Url;
    // The view showing this player, if any (it is told when the player goes).
    VideoPlayerView* m_View = nullptr;
    std::unique_ptr<ios::VideoAssetReader> m_Reader;
    ios::VideoSample m_Sample;
    std::shared_ptr<ios::VideoSample> m_DueSample;
    bool m_HasSample = false;
    bool m_ReaderFinished = false;
    CMVideoSampling m_Sampling;
    bool m_SamplingReady = false;
    double m_Duration = 0.0;
    double m_CurTime = -1.0;
    double m_CurFrameTimestamp = 0.0;
    double m_LastFrameTimestamp = -1.0;
    int m_VideoWidth = 0;
    int m_VideoHeight = 0;
    bool m_PlayerReady = false;
    float m_Rate = 0.0f;
    double m_TimeAtRateChange = 0.0;  // player time when the rate last changed
    double m_ClockAtRateChange = 0.0; // platform clock then
    uint64_t m_RouteChangesSeen = 0;
    uint64_t m_Generation = 0;
};
