/*
 * Plays a movie against the platform clock: Play opens the reader, a run-loop timer finds the end,
 * and CurrentFrame decodes on demand. Play, Pause, Stop and Finish advance a generation number, so
 * work queued under an older number does nothing. Service events reach the newest player through
 * one static target.
 */
#include "platform/ios/MoviePlayer.h"

#include "engine/core/log/Log.h"
#include "platform/ios/InputEvent.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceEvents.h"

namespace ios {

namespace {

MoviePlayerController* g_EventTarget = nullptr;

std::string MoviePathFromUrl(const std::string& url) {
    static const std::string kFileScheme = "file://";
    return url.compare(0, kFileScheme.size(), kFileScheme) == 0 ? url.substr(kFileScheme.size()) : url;
}

} // namespace

MoviePlayerController::MoviePlayerController(std::string url) : m_Url(std::move(url)) {
    g_EventTarget = this;
    SetServiceEventHandler("movie", &MoviePlayerController::OnServiceEvent);
    SetServiceEventHandler("audioRoute", &MoviePlayerController::OnServiceEvent);
}

MoviePlayerController::~MoviePlayerController() {
    m_AliveToken.reset(); // pending run-loop work finds the token gone and does nothing
    // An older player destroyed after a newer one was made must not cut off the newer one's
    // events.
    if (g_EventTarget == this) {
        g_EventTarget = nullptr;
        SetServiceEventHandler("movie", nullptr);
        SetServiceEventHandler("audioRoute", nullptr);
    }
}

void MoviePlayerController::OnServiceEvent(const InputEvent& event) {
    MoviePlayerController* player = g_EventTarget;
    if (player == nullptr)
        return;
    if (event.control == "audioRoute") {
        // A route change pauses the movie; the observer decides whether it plays on.
        if (player->m_State == State::kPlaying)
            player->Pause();
        // Runs a copy and touches the player no more, so the handler may replace itself.
        if (std::function<void()> handler = player->m_RouteChanged)
            handler();
        return;
    }
    if (player->m_State == State::kStopped)
        return;
    player->Finish(event.text == "exitFullScreen" ? FinishReason::kExitedFullScreen : FinishReason::kPlaybackEnded);
}

void MoviePlayerController::Play() {
    if (m_State == State::kPlaying)
        return;
    if (!m_Opened) {
        m_Opened = true;
        std::string error;
        m_Reader = VideoAssetReader::Open(MoviePathFromUrl(m_Url), &error);
        if (m_Reader == nullptr) {
            ErrorString(("Movie player: " + error).c_str());
            m_State = State::kPlaying;
            const uint64_t generation = ++m_PlayGeneration;
            // Deferred so that the error arrives after Play has returned; a Pause or Stop before
            // then cancels it.
            RunLoop::Main().Async([this, alive = std::weak_ptr<int>(m_AliveToken), generation] {
                if (!alive.expired() && generation == m_PlayGeneration)
                    Finish(FinishReason::kError);
            });
            return;
        }
        m_Duration = m_Reader->Duration();
    }
    const double now = Platform::Get().Now();
    // Back-dates the start: paused at 12 s and resumed at clock 100 gives 88, so the position
    // reads 12 again. The state must change afterwards, and before ScheduleEnd, which reads the
    // position.
    m_PlayStartClock = now - (m_State == State::kPaused ? m_PausedAt : 0.0);
    m_State = State::kPlaying;
    ScheduleEnd();
}

void MoviePlayerController::ScheduleEnd() {
    const uint64_t generation = ++m_PlayGeneration;
    const double remaining = m_Duration - CurrentPlaybackTime();
    // A 30 s movie resumed at 12 s ends in 18 s; a position past the end fires with no delay.
    RunLoop::Main().PerformAfterDelay(remaining > 0.0 ? remaining : 0.0,
                                      [this, alive = std::weak_ptr<int>(m_AliveToken), generation] {
        // The token is tested first because the other terms read members.
        if (!alive.expired() && generation == m_PlayGeneration && m_State == State::kPlaying)
            Finish(FinishReason::kPlaybackEnded);
    });
}

void MoviePlayerController::Pause() {
    if (m_State != State::kPlaying)
        return;
    // Read before the state changes, since a paused player reports m_PausedAt itself.
    m_PausedAt = CurrentPlaybackTime();
    m_State = State::kPaused;
    ++m_PlayGeneration;
}

// Cancels the end timer without calling the finished handler.
void MoviePlayerController::Stop() {
    m_State = State::kStopped;
    m_PausedAt = 0.0;
    ++m_PlayGeneration;
}

double MoviePlayerController::CurrentPlaybackTime() const {
    switch (m_State) {
    case State::kPlaying: return Platform::Get().Now() - m_PlayStartClock;
    case State::kPaused: return m_PausedAt;
    case State::kStopped: return 0.0;
    }
    return 0.0;
}

const VideoSample* MoviePlayerController::CurrentFrame() {
    if (m_Reader == nullptr)
        return nullptr;
    const double now = CurrentPlaybackTime();
    for (;;) {
        if (!m_HasNext) {
            m_HasNext = m_Reader->CopyNextSample(m_Next);
            if (!m_HasNext)
                break;
        }
        // Keeps the early sample for a later call. With samples at 0, 0.04 and 0.08 and the time
        // at 0.05, the 0.04 frame is shown. The very first sample is taken even if it lies ahead.
        if (m_HasFrame && m_Next.presentationTime > now)
            break;
        std::swap(m_Frame, m_Next);
        m_HasFrame = true;
        m_HasNext = false;
    }
    return m_HasFrame ? &m_Frame : nullptr;
}

void MoviePlayerController::Finish(FinishReason reason) {
    // Disarms the pending timer, so an end caused by an event is not reported again by it.
    ++m_PlayGeneration;
    if (m_State != State::kStopped)
        m_State = State::kPaused;
    // A copy: the handler may replace or clear the one stored here while it runs.
    if (std::function<void(FinishReason)> handler = m_Finished)
        handler(reason);
}

} // namespace ios
