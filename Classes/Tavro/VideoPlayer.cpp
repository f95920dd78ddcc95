/*
 * Plays a movie either into a view or, for file movies, frame by frame into a texture. Loading
 * runs in main-loop turns: `loadVideo` probes the asset, `prepareAsset` makes an item, `loadItem`
 * reads its size and length, and `observeValue` declares the player ready once item and asset both
 * are. Playback has no running counter; the time is computed from the clock, and `curFrameTexture`
 * reads samples up to it. Two generation counters make outdated callbacks do nothing: one for
 * loads, one for the end-of-movie timer.
 */
#include "Classes/Tavro/VideoPlayer.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/ios/Device.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"

namespace {

// Shared by all players, since the route observer calls a static function that knows no player.
bool g_AudioRouteChanged = false;

bool IsFileUrl(const std::string& url) {
    return url.rfind("file://", 0) == 0 || url.find("://") == std::string::npos;
}

std::string PathOfFileUrl(const std::string& url) {
    return url.rfind("file://", 0) == 0 ? url.substr(7) : url;
}

// Route changes are the audio session's, observed from system 6.0 on.
bool ObservesRouteChanges() {
    return ios::Device::Current().SystemVersionAtLeast("6.0");
}

} // namespace

VideoPlayerView::~VideoPlayerView() {
    // Clears the player's pointer back to this view, which would otherwise dangle.
    setPlayer(nullptr);
}

void VideoPlayerView::setPlayer(VideoPlayer* player) {
    if (player == m_Player)
        return;
    // View and player point at each other, and both directions must change together. The old
    // player is unlinked only if it still names this view.
    if (m_Player != nullptr && m_Player->m_View == this)
        m_Player->m_View = nullptr;
    m_Player = player;
    if (player != nullptr) {
        if (player->m_View != nullptr)
            player->m_View->m_Player = nullptr; // a player shows in one view
        player->m_View = this;
    }
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    // Comes first, so playback and observers are gone before the view lets go. Callbacks still
    // queued find `alive` expired and return.
    unloadPlayer();
    if (m_View != nullptr)
        m_View->setPlayer(nullptr);
}

bool VideoPlayer::CanPlayToTexture(const std::string& url) {
    return !url.empty() && IsFileUrl(url);
}

void VideoPlayer::audioRouteChanged() {
    g_AudioRouteChanged = true;
}

bool VideoPlayer::AudioRouteChangedMark() {
    return g_AudioRouteChanged;
}

void VideoPlayer::ResetAudioRouteMark() {
    g_AudioRouteChanged = false;
}

void VideoPlayer::reportError(const std::string& description, const std::string& failureReason, const char* category) {
    std::printf("[%s]Error: %s\n", category, description.c_str());
    // The failure reason always has its line; an error that gives none prints it as the platform prints no object.
    std::printf("%s\n", failureReason.empty() ? "(null)" : failureReason.c_str());
}

void VideoPlayer::reportErrorWithString(const std::string& text, const char* category) {
    std::printf("[%s]Error: %s\n", category, text.c_str());
}

// True means that the load was queued, not that the movie can be played. Later failures are
// printed, and the delegate hears only of readiness.
bool VideoPlayer::loadVideo(const std::string& url) {
    if (url.empty())
        return false; // no URL asset
    auto asset = std::make_shared<Asset>();
    asset->url = url;
    // Captured now and compared in the callback: an `unloadPlayer` in between raises the counter,
    // and the outdated load is dropped.
    const uint64_t generation = m_LoadGeneration;
    // The keys load off the main thread; their completion goes on in a main-queue turn.
    ios::RunLoop::Main().Async([this, alive = std::weak_ptr<char>(m_Alive), asset, generation] {
        // `alive` has to be tested first, because reading `m_LoadGeneration` needs a player that
        // still exists.
        if (alive.expired() || generation != m_LoadGeneration)
            return;
        if (IsFileUrl(asset->url)) {
            bool tracksRead = false;
            std::unique_ptr<ios::VideoAssetReader> probe = ios::VideoAssetReader::Open(
                PathOfFileUrl(asset->url), &asset->error, &asset->failureReason, &tracksRead);
            // Keeps two failures apart for `prepareAsset`: tracks that could not be read print the
            // reader's error, while tracks that were read but do not play print a fixed message.
            asset->tracksLoaded = probe != nullptr || tracksRead;
            asset->playable = probe != nullptr;
            if (probe != nullptr)
                asset->audioTrackIDs = probe->AudioTrackIDs();
        } else {
            // A remote movie is the player's to stream: nothing is read here.
            asset->tracksLoaded = asset->playable = true;
        }
        prepareAsset(asset);
    });
    return true;
}

void VideoPlayer::prepareAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset->tracksLoaded) {
        reportError(asset->error, asset->failureReason, "prepareAsset");
        return;
    }
    if (!asset->playable) {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    m_Asset = asset;
    // The old item goes, and with it what was ready for it: the new movie is ready only once its own item is, and
    // is not drawn with the old one's frames.
    if (m_PlayerItem != nullptr) {
        m_PlayerItem.reset();
        m_ItemReady = m_AssetReady = m_PlayerReady = false;
        cleanupCVTextureCache();
        cleanupAssetReader();
    }
    m_PlayerItem = std::make_shared<PlayerItem>();
    m_PlayerItem->asset = asset;
    observeValue(kStatusContext, m_PlayerItem.get()); // initial value: not loaded yet
    loadItem(m_PlayerItem);
    // The first load makes the player together with its item; later loads reuse the player and
    // exchange the item. Both paths report the current item through `observeValue`, which sets
    // `m_ItemReady`.
    if (!m_HasPlayer) {
        m_HasPlayer = true;
        m_CurrentItem = m_PlayerItem;
        observeValue(kCurrentItemContext, m_CurrentItem.get()); // initial value: the item it was made with
        if (ObservesRouteChanges())
            m_RouteObserver = ios::NotificationCenter::Default().AddObserver(
                ios::kAudioSessionRouteChangeNotification, nullptr,
                [](const ios::Notification&) { VideoPlayer::audioRouteChanged(); });
    }
    if (m_CurrentItem != m_PlayerItem)
        replaceCurrentItem(m_PlayerItem);
    else
        seekToTimestamp(0.0);
}

// The item loads its movie in a later turn: ready with the movie's length and size, or failed.
void VideoPlayer::loadItem(const std::shared_ptr<PlayerItem>& item) {
    const uint64_t generation = m_LoadGeneration;
    ios::RunLoop::Main().Async([this, alive = std::weak_ptr<char>(m_Alive), item, generation] {
        // The item comparison also drops a load that a newer `prepareAsset` has overtaken without
        // any unload.
        if (alive.expired() || generation != m_LoadGeneration || item != m_PlayerItem)
            return;
        if (IsFileUrl(item->asset->url)) {
            std::unique_ptr<ios::VideoAssetReader> movie =
                ios::VideoAssetReader::Open(PathOfFileUrl(item->asset->url), &item->error, &item->failureReason);
            if (movie == nullptr) {
                // Status 1 is ready and 2 is failed; `observeValue` ignores other values.
                item->status = 2;
                observeValue(kStatusContext, item.get());
                return;
            }
            item->duration = movie->Duration();
            item->width = movie->Width();
            item->height = movie->Height();
        }
        item->status = 1;
        observeValue(kStatusContext, item.get());
    });
}

void VideoPlayer::replaceCurrentItem(const std::shared_ptr<PlayerItem>& item) {
    m_CurrentItem = item;
    observeValue(kCurrentItemContext, m_CurrentItem.get());
}

void VideoPlayer::observeValue(Context context, const PlayerItem* item) {
    if (context == kCurrentItemContext) {
        if (item == nullptr)
            return;
        // Readiness needs two events, the current item being set and its movie being loaded.
        // Whichever comes second sets `m_PlayerReady` and calls the delegate, so either order
        // works.
        m_ItemReady = true;
        if (m_AssetReady) {
            m_PlayerReady = true;
            if (delegate != nullptr)
                delegate->onPlayerReady();
        }
        return;
    }
    if (item->status == 2) {
        reportError(item->error, item->failureReason, "prepareAsset");
        return;
    }
    if (item->status != 1)
        return;
    // An item that reports no size leaves the earlier width and height in place.
    if (item->width > 0 && item->height > 0) {
        m_VideoWidth = item->width;
        m_VideoHeight = item->height;
    }
    m_Duration = item->duration;
    m_AssetReady = true;
    if (m_ItemReady) {
        m_PlayerReady = true;
        if (delegate != nullptr)
            delegate->onPlayerReady();
    }
}

double VideoPlayer::PlayerTime() const {
    if (m_Rate == 0.0f)
        return m_TimeAtRateChange;
    // If playing began at position 3.0 when the clock read 10.0, a clock of 12.5 gives 5.5 at rate
    // 1. The result is not limited to the duration; the end timer stops it there.
    return m_TimeAtRateChange + (ios::Platform::Get().Now() - m_ClockAtRateChange) * double(m_Rate);
}

bool VideoPlayer::playToView(VideoPlayerView* view) {
    return _play(view);
}

bool VideoPlayer::playToTexture() {
    return _play(nullptr);
}

bool VideoPlayer::_play(VideoPlayerView* view) {
    if (!m_PlayerReady)
        return false;
    if (view != nullptr)
        view->setPlayer(this);
    else
        prepareReader();
    // Plays on from where the player is; the reader starts at the movie's beginning and reads up to the player's time.
    m_CurFrameTimestamp = 0.0;
    m_LastFrameTimestamp = 0.0;
    resume();
    return true;
}

bool VideoPlayer::prepareReader() {
    if (!m_PlayerReady)
        return false;
    // The old reader is cancelled before another is opened, so at most one is held.
    cleanupAssetReader();
    if (!IsFileUrl(m_Asset->url)) {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    std::string error, reason;
    m_Reader = ios::VideoAssetReader::Open(PathOfFileUrl(m_Asset->url), &error, &reason);
    if (m_Reader == nullptr) {
        // No reader (or no video track in it) has nowhere to add the track output.
        reportError(error, reason, "prepareReader");
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    // Must precede the new initialization, so that each initialize is matched by one uninitialize.
    cleanupCVTextureCache();
    CMVideoSampling_Initialize(&m_VideoSampling);
    m_SamplingReady = true;
    return false;
}

void VideoPlayer::cleanupCVTextureCache() {
    m_CMSampleBuffer.reset();
    // The flag makes repeated cleanup harmless: sampling is shut down only if it was set up.
    if (m_SamplingReady)
        CMVideoSampling_Uninitialize(&m_VideoSampling);
    m_SamplingReady = false;
}

void VideoPlayer::cleanupAssetReader() {
    if (m_Reader != nullptr)
        m_Reader->Cancel();
    m_Reader.reset();
}

uintptr_t VideoPlayer::curFrameTexture() {
    if (m_Reader == nullptr)
        return 0;
    // Fetched up front as the answer for calls that bring no new frame.
    uintptr_t result = CMVideoSampling_LastSampledTexture(&m_VideoSampling);
    const double now = PlayerTime();
    // A player found stopped while the route mark is set is started again. The mark stays set
    // until `ResetAudioRouteMark`.
    if (g_AudioRouteChanged && m_Rate == 0.0f)
        resume();
    // The same time as in the last call means that its frame was already handled.
    if (now == m_CurTime || !m_Reader->IsReading())
        return result;
    m_CurTime = now;
    // Reads until the held sample is the first one later than now; that one is shown.
    while (m_Reader->IsReading() && m_CurFrameTimestamp <= now) {
        // A use count above 1 means that someone else still holds the sample, so a new one is made
        // instead of overwriting theirs.
        if (m_CMSampleBuffer == nullptr || m_CMSampleBuffer.use_count() > 1)
            m_CMSampleBuffer = std::make_shared<ios::VideoSample>();
        if (!m_Reader->CopyNextSample(*m_CMSampleBuffer)) {
            cleanupCVTextureCache();
            return 0;
        }
        m_CurFrameTimestamp = m_CMSampleBuffer->presentationTime;
    }
    // Equal timestamps mean that the held sample was handed over before, and the previous texture
    // is returned.
    if (m_CMSampleBuffer != nullptr && m_LastFrameTimestamp < m_CurFrameTimestamp) {
        m_LastFrameTimestamp = m_CurFrameTimestamp;
        return CMVideoSampling_SampleBuffer(&m_VideoSampling, m_CMSampleBuffer, &m_VideoWidth, &m_VideoHeight);
    }
    return result;
}

void VideoPlayer::playerItemDidReachEnd() {
    if (delegate != nullptr)
        delegate->onPlayerDidFinishPlayingVideo();
}

void VideoPlayer::scheduleEnd() {
    // Raising the counter disarms earlier timers, so only the newest one can end the movie.
    const uint64_t generation = ++m_Generation;
    // At position 4 of a 10-second movie the timer runs 6 seconds; past the end it fires with no
    // delay.
    const double remaining = m_Duration - PlayerTime();
    ios::RunLoop::Main().PerformAfterDelay(remaining > 0.0 ? remaining : 0.0, [this, alive = std::weak_ptr<char>(m_Alive),
                                                                             generation] {
        if (alive.expired() || generation != m_Generation || m_Rate == 0.0f)
            return;
        // The state is settled before the delegate is told, so a delegate that seeks or resumes
        // finds a stopped player at its end.
        m_TimeAtRateChange = m_Duration;
        m_Rate = 0.0f;
        playerItemDidReachEnd();
    });
}

void VideoPlayer::pause() {
    if (!isPlaying())
        return;
    // Must be taken before the rate goes to zero, because `PlayerTime` then returns the stored
    // position without the time played since.
    m_TimeAtRateChange = PlayerTime();
    m_Rate = 0.0f;
    ++m_Generation;
}

void VideoPlayer::resume() {
    if (!m_PlayerReady || m_Rate != 0.0f)
        return;
    // The stored position is left alone, so play goes on from there. Clock and rate have to be set
    // before `scheduleEnd`, which computes the remaining time from them.
    m_ClockAtRateChange = ios::Platform::Get().Now();
    m_Rate = 1.0f;
    scheduleEnd();
}

void VideoPlayer::seekTo(float seconds) {
    // The fraction is cut off: 7.9 seeks to 7.
    seekToTimestamp(std::trunc(double(seconds))); // a media time of timescale 1
}

void VideoPlayer::seekToTimestamp(double seconds) {
    m_TimeAtRateChange = seconds;
    m_ClockAtRateChange = ios::Platform::Get().Now();
    m_CurFrameTimestamp = seconds;
    m_LastFrameTimestamp = seconds;
    // A running movie needs a new end timer for its new position; for a paused one `resume` sets
    // it.
    if (m_Rate != 0.0f)
        scheduleEnd();
}

bool VideoPlayer::setAudioVolume(float volume) {
    if (!m_PlayerReady)
        return false;
    // Builds a whole new mix with the same volume for each audio track found by the probe,
    // replacing the earlier one. Two tracks at 0.5 give two entries.
    std::vector<AudioMixInput> mix;
    for (int track : m_PlayerItem->asset->audioTrackIDs)
        mix.push_back({track, volume, 0.0});
    m_PlayerItem->audioMix = std::move(mix);
    return true;
}

std::vector<VideoPlayer::AudioMixInput> VideoPlayer::audioMix() const {
    return m_PlayerItem != nullptr ? m_PlayerItem->audioMix : std::vector<AudioMixInput>{};
}

void VideoPlayer::cleanupPlayer() {
    if (m_RouteObserver != 0)
        ios::NotificationCenter::Default().RemoveObserver(m_RouteObserver);
    m_RouteObserver = 0;
    m_Rate = 0.0f;
    // Disarms a pending end timer, so the delegate is not told of an end after the player is gone.
    ++m_Generation;
    m_HasPlayer = false;
    m_CurrentItem.reset();
    m_PlayerItem.reset();
}

void VideoPlayer::unloadPlayer() {
    cleanupCVTextureCache();
    cleanupAssetReader();
    cleanupPlayer();
    // Drops loads still in the queue, which would otherwise bring the movie back. The delegate and
    // the view stay attached, ready for another `loadVideo`.
    ++m_LoadGeneration;
    m_Asset.reset();
    m_VideoWidth = m_VideoHeight = 0;
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = 0.0;
    m_TimeAtRateChange = 0.0;
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}
