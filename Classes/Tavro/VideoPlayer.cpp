#include "Classes/Tavro/VideoPlayer.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"

namespace {

uint64_t g_AudioRouteChanges = 0;

bool IsFileUrl(const std::string& url) {
    return url.rfind("file://", 0) == 0 || url.find("://") == std::string::npos;
}

std::string PathOfFileUrl(const std::string& url) {
    return url.rfind("file://", 0) == 0 ? url.substr(7) : url;
}

} // namespace

VideoPlayerView::~VideoPlayerView() {
    setPlayer(nullptr);
}

void VideoPlayerView::setPlayer(VideoPlayer* player) {
    if (player == m_Player)
        return;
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
    unloadPlayer();
    if (m_View != nullptr)
        m_View->setPlayer(nullptr);
}

bool VideoPlayer::CanPlayToTexture(const std::string& url) {
    return !url.empty() && IsFileUrl(url);
}

void VideoPlayer::audioRouteChanged() {
    ++g_AudioRouteChanges;
}

void VideoPlayer::reportError(const std::string& text, const char* category, const std::string& failureReason) {
    std::printf("[%s]Error: %s\n", category, text.c_str());
    // An error's failure reason follows on its own line; a plain text has none.
    if (!failureReason.empty())
        std::printf("%s\n", failureReason.c_str());
}

bool VideoPlayer::loadVideo(const std::string& url) {
    if (url.empty())
        return false;
    unloadPlayer();
    m_Url = url;
    m_RouteChangesSeen = g_AudioRouteChanges;
    const uint64_t generation = m_Generation;
    ios::RunLoop::Main().Async([this, generation] {
        if (generation != m_Generation)
            return;
        if (IsFileUrl(m_Url)) {
            std::string error, reason;
            std::unique_ptr<ios::VideoAssetReader> probe =
                ios::VideoAssetReader::Open(PathOfFileUrl(m_Url), &error, &reason);
            if (probe == nullptr) {
                reportError(error, "prepareAsset", reason);
                return;
            }
            m_Duration = probe->Duration();
            m_VideoWidth = probe->Width();
            m_VideoHeight = probe->Height();
        }
        m_PlayerReady = true;
        if (delegate != nullptr)
            delegate->onPlayerReady();
    });
    return true;
}

double VideoPlayer::PlayerTime() const {
    if (m_Rate == 0.0f)
        return m_TimeAtRateChange;
    return m_TimeAtRateChange + (ios::Platform::Get().Now() - m_ClockAtRateChange) * double(m_Rate);
}

bool VideoPlayer::playToView(VideoPlayerView* view) {
    return view != nullptr && _play(view);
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
    // Plays on from where the player is; the reader starts at the movie's beginning and catches up. The frame at
    // time 0 is still to be shown, and the first request is always a new time.
    m_CurFrameTimestamp = 0.0;
    m_LastFrameTimestamp = -1.0;
    m_CurTime = -1.0;
    resume();
    return true;
}

bool VideoPlayer::prepareReader() {
    if (!m_PlayerReady)
        return false;
    cleanupReader();
    if (!IsFileUrl(m_Url)) {
        reportError("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    std::string error, reason;
    m_Reader = ios::VideoAssetReader::Open(PathOfFileUrl(m_Url), &error, &reason);
    if (m_Reader == nullptr) {
        // No reader (or no video track in it) has nowhere to add the track output.
        reportError(error, "prepareReader", reason);
        reportError("canAddOutput returned false", "prepareReader");
        return false;
    }
    CMVideoSampling_Initialize(&m_Sampling);
    m_SamplingReady = true;
    return false;
}

void VideoPlayer::cleanupReader() {
    m_Reader.reset();
    m_HasSample = false;
    m_ReaderFinished = false;
    if (m_SamplingReady)
        CMVideoSampling_Uninitialize(&m_Sampling);
    m_SamplingReady = false;
}

uintptr_t VideoPlayer::curFrameTexture() {
    if (m_Reader == nullptr)
        return 0;
    uintptr_t result = CMVideoSampling_LastSampledTexture(&m_Sampling);
    // A route change pauses the player; it plays on once per change, not on every later frame.
    if (m_RouteChangesSeen != g_AudioRouteChanges) {
        m_RouteChangesSeen = g_AudioRouteChanges;
        if (m_Rate == 0.0f)
            resume();
    }
    if (m_ReaderFinished) {
        // The last frame was shown in the previous request: the sampler goes with the reader.
        cleanupReader();
        return 0;
    }
    const double now = PlayerTime();
    if (now == m_CurTime || !m_Reader->IsReading())
        return result;
    m_CurTime = now;
    // Read up to the first frame that is not due yet; of the due ones only the newest is uploaded.
    bool haveDue = false;
    for (;;) {
        if (m_HasSample) {
            if (m_Sample.presentationTime > now)
                break;
            if (m_DueSample == nullptr)
                m_DueSample = std::make_shared<ios::VideoSample>();
            std::swap(m_Sample, *m_DueSample);
            m_HasSample = false;
            haveDue = true;
        }
        if (!m_Reader->CopyNextSample(m_Sample)) {
            m_ReaderFinished = true;
            if (!haveDue) {
                cleanupReader();
                return 0;
            }
            break;
        }
        m_HasSample = true;
        m_CurFrameTimestamp = m_Sample.presentationTime;
    }
    if (haveDue && m_LastFrameTimestamp < m_DueSample->presentationTime) {
        m_LastFrameTimestamp = m_DueSample->presentationTime;
        result = CMVideoSampling_SampleBuffer(&m_Sampling, m_DueSample, &m_VideoWidth, &m_VideoHeight);
        m_DueSample.reset(); // the sampler keeps the frame's image until the next one
    }
    return result;
}

void VideoPlayer::scheduleEnd() {
    const uint64_t generation = ++m_Generation;
    const double remaining = m_Duration - PlayerTime();
    ios::RunLoop::Main().PerformAfterDelay(remaining > 0.0 ? remaining : 0.0, [this, generation] {
        if (generation != m_Generation || m_Rate == 0.0f)
            return;
        m_TimeAtRateChange = m_Duration;
        m_Rate = 0.0f;
        if (delegate != nullptr)
            delegate->onPlayerDidFinishPlayingVideo();
    });
}

void VideoPlayer::pause() {
    if (!isPlaying())
        return;
    m_TimeAtRateChange = PlayerTime();
    m_Rate = 0.0f;
    ++m_Generation;
}

void VideoPlayer::resume() {
    if (!m_PlayerReady || m_Rate != 0.0f)
        return;
    m_ClockAtRateChange = ios::Platform::Get().Now();
    m_Rate = 1.0f;
    scheduleEnd();
}

void VideoPlayer::seekTo(float seconds) {
    seekToTimestamp(std::trunc(double(seconds))); // a media time of timescale 1
}

void VideoPlayer::seekToTimestamp(double seconds) {
    m_TimeAtRateChange = seconds;
    m_ClockAtRateChange = ios::Platform::Get().Now();
    m_CurFrameTimestamp = seconds;
    m_LastFrameTimestamp = seconds;
    if (m_Rate != 0.0f)
        scheduleEnd();
}

bool VideoPlayer::setAudioVolume(float volume) {
    (void)volume; // the decoded movies carry no sound here
    return m_PlayerReady;
}

void VideoPlayer::unloadPlayer() {
    cleanupReader();
    ++m_Generation;
    m_VideoWidth = m_VideoHeight = 0;
    m_Duration = 0.0;
    m_CurTime = -1.0;
    m_CurFrameTimestamp = 0.0;
    m_LastFrameTimestamp = -1.0;
    m_TimeAtRateChange = 0.0;
    m_Rate = 0.0f;
    m_PlayerReady = false;
}
