#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // The audio session's route changed: a process-wide mark that nothing clears; from then on every frame request
    // of a stopped player starts it again. Each player observes the route changes from system 6.0 on.
    static void audioRouteChanged();
    static bool AudioRouteChangedMark();
    // Forgets the mark as a new process would (tests).
    static void ResetAudioRouteMark();

    // Starts loading the movie's keys ("tracks", "playable"); a later main-thread turn makes its item (and the player,
    // once) and, when the item is loaded and the player has it as its current item, tells the delegate
    // `onPlayerReady`. A movie whose tracks cannot be read or that cannot be played is reported
    // ("[prepareAsset]Error: ...") and never becomes ready. False when no asset can be made (an empty URL).
    bool loadVideo(const std::string& url);
    // Plays into the view (any URL the player is ready for), or with none into textures read by curFrameTexture
    // (file URLs).
    bool playToView(VideoPlayerView* view);
    bool playToTexture();
    // The texture of the frame read ahead of the player's time (0 before the first frame, after the last and when
    // not playing to a texture).
    uintptr_t curFrameTexture();

    bool readyToPlay() const { return m_PlayerReady; }
    bool isPlaying() const { return m_PlayerReady && m_Rate != 0.0f; }
    void pause();
    void resume();
    void rewind() { seekToTimestamp(0.0); }
    // Whole seconds, as a media time of timescale 1.
    void seekTo(float seconds);
    void seekToTimestamp(double seconds);
    // Gives every audio track of the item's asset the volume from time zero (the item's audio mix); false when not
    // ready.
    bool setAudioVolume(float volume);
    struct AudioMixInput {
        int trackID = 0;
        float volume = 1.0f;
        double time = 0.0;
    };
    // The item's audio mix (empty until setAudioVolume).
    std::vector<AudioMixInput> audioMix() const;
    float durationSeconds() const { return float(m_Duration); }
    int videoWidth() const { return m_VideoWidth; }
    int videoHeight() const { return m_VideoHeight; }
    void unloadPlayer();

    // Error reports, "[category]Error: ...": an error of the media framework prints its description, then its failure
    // reason on its own line ("(null)" when it gives none); a text prints the text alone.
    static void reportError(const std::string& description, const std::string& failureReason, const char* category);
    static void reportErrorWithString(const std::string& text, const char* category);

    VideoPlayerDelegate* delegate = nullptr;

private:
    friend class VideoPlayerView;
    // The movie as the media framework knows it: its URL, and once its keys are loaded what they said.
    struct Asset {
        std::string url;
        bool tracksLoaded = false; // false: loading "tracks" failed with `error` and `failureReason`
        bool playable = false;
        std::string error, failureReason;
        std::vector<int> audioTrackIDs;
    };
    // The player item made from the asset: status 0 unknown, 1 ready to play, 2 failed.
    struct PlayerItem {
        std::shared_ptr<Asset> asset;
        int status = 0;
        std::string error, failureReason;
        double duration = 0.0;
        int width = 0, height = 0;
        std::vector<AudioMixInput> audioMix;
    };
    enum Context { kStatusContext = 1, kCurrentItemContext = 2 };

    void prepareAsset(const std::shared_ptr<Asset>& asset);
    // The "status" (context 1) and "currentItem" (context 2) observations.
    void observeValue(Context context, const PlayerItem* item);
    void loadItem(const std::shared_ptr<PlayerItem>& item);
    void replaceCurrentItem(const std::shared_ptr<PlayerItem>& item);
    bool _play(VideoPlayerView* view);
    double PlayerTime() const;
    bool prepareReader();
    void cleanupPlayer();
    void cleanupAssetReader();
    void cleanupCVTextureCache();
    void playerItemDidReachEnd();
    void scheduleEnd();

    std::shared_ptr<Asset> m_Asset;
    std::shared_ptr<PlayerItem> m_PlayerItem;
    // The player, made once by the first prepared asset; its current item.
    bool m_HasPlayer = false;
    std::shared_ptr<PlayerItem> m_CurrentItem;
    // The view showing this player, if any (it is told when the player goes).
    VideoPlayerView* m_View = nullptr;
    std::unique_ptr<ios::VideoAssetReader> m_Reader;
    // The last read sample, held until the next is read (it is the one sampled).
    std::shared_ptr<ios::VideoSample> m_CMSampleBuffer;
    CMVideoSampling m_VideoSampling;
    bool m_SamplingReady = false;
    double m_Duration = 0.0;
    double m_CurTime = 0.0;
    double m_CurFrameTimestamp = 0.0;
    double m_LastFrameTimestamp = 0.0;
    int m_VideoWidth = 0;
    int m_VideoHeight = 0;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    float m_Rate = 0.0f;
    double m_TimeAtRateChange = 0.0;  // player time when the rate last changed
    double m_ClockAtRateChange = 0.0; // platform clock then
    uint64_t m_Generation = 0;        // bumped when the scheduled end no longer holds
    uint64_t m_LoadGeneration = 0;    // bumped when pending key and item loads no longer hold
    uint64_t m_RouteObserver = 0;
    // Work the player queued on the main run loop holds a weak reference to this: a player destroyed first is not
    // called back.
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};
