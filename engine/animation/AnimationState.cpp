/*
 * Advances one playing clip: its time, wrapping, events, fades and stopping. UpdateTime is the
 * step: it adds the scaled clock difference to the unwrapped m_Time, derives the wrapped time,
 * lets FireEvents walk the event cursor over the span passed, then runs the fades, which may call
 * Stop. Event handlers can change the state in the middle of a step, so the two cursor flags
 * record whether the cursor is valid, must be searched again, or is held on an event. Init must
 * run before the first step, since it sets the clip, range, clock and cursor.
 */
#include "engine/animation/AnimationState.h"

#include "engine/core/transform/Transform.h"

#include <cmath>
#include <limits>

#include "engine/animation/Animation.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ITimeManager.h"

namespace {

constexpr float kStateInfinity = std::numeric_limits<float>::infinity();

int SignOf(float value) {
    return value > 0.0f ? 1 : (value == 0.0f ? 0 : -1);
}

// The ping-pong lap of x: truncated toward zero after moving negative values down by just under one.
int64_t PingPongLap(double x) {
    float value = float(x);
    if (value < 0.0f)
        value += -0.99999994f;
    return int64_t(value);
}

} // namespace

float WrapTime(float t, float start, float end, int mode) {
    // Only the clamping modes can return end itself; the repeating modes treat the range as half
    // open.
    if (start <= t && t < end)
        return t;
    const float length = end - start;
    switch (mode) {
    case AnimationState::kOnce:
    case AnimationState::kClampForever: return t >= end ? end : start;
    case AnimationState::kLoop:
        if (!(length > 0.0f))
            return start;
        // Floor keeps the result in range for times before start too. With range 1 to 3, time 6
        // gives 1 + (5 - 4) = 2, and time 0.5 gives 1 + (-0.5 + 2) = 2.5.
        return start + ((t - start) - length * std::floor((t - start) / length));
    case AnimationState::kPingPong: {
        if (!(length > 0.0f))
            return start;
        // One full period is two lengths, up and back down. With range 0 to 2, time 3 gives m = 3
        // and the result 2 - |3 - 2| = 1.
        const float m = (t - start) - 2 * length * std::floor((t - start) / (2 * length));
        return start + (length - std::fabs(m - length));
    }
    default: return t;
    }
}

AnimationState::AnimationState() {
    m_ClipUser.state = this;
}

AnimationState::~AnimationState() {
    m_Clip = nullptr;
    m_MixingTransforms.clear();
    FreeCurves();
    // Unlinking keeps the clip's user list from pointing at a deleted state.
    m_ClipUser.Unlink();
    if (m_ScriptWrapper != nullptr && m_ReleaseScriptWrapper != nullptr)
        m_ReleaseScriptWrapper(m_ScriptWrapper);
    m_ScriptWrapper = nullptr;
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone) {
    m_Flags = isClone ? kIsCloneFlag : 0u;
    m_Clip = clip;
    if (clip != nullptr) {
        m_ClipRange = clip->GetRange();
        clip->GetAnimationStateList().push_back(m_ClipUser);
        m_Name = name;
        if (clip->HasAnimationEvents())
            m_Flags |= kHasEventsFlag;
    }
    m_BlendMode = 0;
    m_Weight = 0;
    m_WrappedTime = 0;
    m_FadeOutLength = 0;
    m_EventIndex = -1;
    m_Time = 0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = 1.0f;
    m_EffectiveSpeed = 1.0f;
    NeedsResync();
    // SetWrapMode also computes the stop time, so the clip range and the speed must be in place
    // before it.
    SetWrapMode(wrapMode);
    m_Time = 0;
    m_WrappedTime = Wrap(0.0f);
    NeedsResync();
    m_DirtyMask = kRebuildBindings | kResortStates;
}

void AnimationState::OnClipModified(AnimationClip* clip) {
    // The argument serves only as a null test; range and events are read from m_Clip. On null the
    // last range stays, so time can still be wrapped without a clip.
    if (clip != nullptr) {
        m_ClipRange = m_Clip != nullptr ? m_Clip->GetRange() : m_ClipRange;
        m_Flags = m_Clip != nullptr && m_Clip->HasAnimationEvents() ? (m_Flags | kHasEventsFlag)
                                                                     : (m_Flags & ~kHasEventsFlag);
    } else {
        m_Clip = nullptr;
        m_Flags &= ~kHasEventsFlag;
        m_ClipUser.Unlink();
    }
    m_DirtyMask |= kRebuildBindings;
}

void AnimationState::UpdateStopTime() {
    // Speed zero counts as forward. The other modes get an infinite stop time because they have no
    // end to fade out at.
    const bool forward = m_Speed >= 0.0f;
    if (m_WrapMode == kDefault || m_WrapMode == kOnce)
        m_StopTime = forward ? m_ClipRange.second : m_ClipRange.first;
    else
        m_StopTime = forward ? kStateInfinity : -kStateInfinity;
}

void AnimationState::SetEnabled(bool enabled) {
    // The clock restarts only on the change from off to on, so time spent disabled is not played.
    // A state enabled at 15 and stepped at 15.02 advances by 0.02, however long it was off.
    if (enabled && !IsEnabled())
        m_LastGlobalTime = GetGameTime();
    m_Flags = enabled ? (m_Flags | kEnabledFlag) : (m_Flags & ~kEnabledFlag);
}

void AnimationState::SetWeightAndEndFade(float weight, bool stopWhenFaded) {
    m_Weight = weight;
    m_Flags &= ~(kFadingFlag | kStopWhenFadedFlag | kAutoFadeOutStartedFlag);
    if (stopWhenFaded)
        m_Flags |= kStopWhenFadedFlag;
}

void AnimationState::SetupFade(float targetWeight, float length, bool stopWhenFaded) {
    // Fade speed is weight per second: from 1 to 0 in 0.5 seconds is -2. Very short lengths use a
    // large factor instead of a division by almost zero.
    const float speed = length > 0.001f ? (targetWeight - m_Weight) / length : (targetWeight - m_Weight) * 100000.0f;
    // A repeated fade to the same target keeps the faster speed, so calling again does not stretch
    // it. At weight 0.5 and speed -2, a new 0.5 second fade to 0 would need only -1, so -2 stays.
    const bool keepOld = IsFading() && std::fabs(m_FadeTargetWeight - targetWeight) < 0.0001f &&
                         std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keepOld)
        m_FadeSpeed = speed;
    // A speed near zero, as when the weight is already at the target, might never pass it. The
    // large value overshoots on the next step with time in it, and UpdateFading then snaps the
    // weight to the target.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
    m_FadeTargetWeight = targetWeight;
    m_Flags &= ~(kStopWhenFadedFlag | kAutoFadeOutStartedFlag);
    m_Flags |= kFadingFlag;
    if (stopWhenFaded)
        m_Flags |= kStopWhenFadedFlag;
}

bool AnimationState::UpdateFading(float deltaTime, bool force) {
    m_Weight += m_FadeSpeed * deltaTime;
    // The weight must go past the target, not merely reach it, unless force is set.
    const bool finished = force || (m_FadeSpeed > 0.0f && m_Weight > m_FadeTargetWeight) ||
                          (m_FadeSpeed <= 0.0f && m_Weight < m_FadeTargetWeight);
    if (!finished)
        return false;
    m_Weight = m_FadeTargetWeight;
    m_Flags &= ~(kFadingFlag | kAutoFadeOutStartedFlag);
    if ((m_Flags & kStopWhenFadedFlag) != 0) {
        // Stop rewinds the wrapped time, so it is saved first; SetupStoppedSample swaps it back in
        // for a sample at the place where the state stopped.
        m_StoppedTime = m_WrappedTime;
        Stop();
        return true;
    }
    return false;
}

void AnimationState::Stop() {
    // Only a state that was enabled is marked for cleanup, so this test must come before the
    // enabled flag is cleared.
    if (IsEnabled() && GetAutoCleanup())
        m_Flags |= kShouldCleanupFlag;
    m_Flags &= ~(kEnabledFlag | kFadingFlag | kStopWhenFadedFlag);
    m_Time = 0;
    m_WrappedTime = Wrap(0.0f);
    NeedsResync();
}

void AnimationState::SetTime(float time) {
    m_Time = time;
    m_WrappedTime = Wrap(time);
    NeedsResync();
}

void AnimationState::SetSpeed(float speed) {
    // A held cursor rests on an event that has already fired, whose handler set the speed to zero.
    // Resuming moves it one event on in the playing direction, so that event does not fire twice.
    // On an odd ping-pong lap wrapped time runs against the speed: held at event 3, a positive
    // speed continues at 4 on an even lap and at 2 on an odd one.
    if (IsHeld()) {
        if (speed != 0.0f) {
            int d = speed > 0.0f ? 1 : -1;
            const float length = m_ClipRange.second - m_ClipRange.first;
            if (m_WrapMode == kPingPong && length > 0.0f && (PingPongLap((m_Time - m_ClipRange.first) / length) & 1))
                d = -d;
            Synchronised();
            m_EventIndex += d;
        }
    } else if (SignOf(m_Speed) != SignOf(speed)) {
        // A cursor is positioned for one direction, so a change of sign, zero included, calls for
        // a new search. FireEvents also uses this mark to notice that a handler changed the speed.
        NeedsResync();
    }
    m_Speed = m_EffectiveSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetWrapMode(int mode) {
    m_WrapMode = mode;
    m_WrappedTime = Wrap(float(m_Time));
    UpdateStopTime();
}

void AnimationState::AllocateCurves(int count) {
    FreeCurves();
    // The trailing parentheses zero the array, and a null entry means that the slot is not
    // animated.
    m_Curves = count > 0 ? new const void*[size_t(count)]() : nullptr;
    m_Flags |= kOwnsCurvesFlag;
}

void AnimationState::FreeCurves() {
    if ((m_Flags & kOwnsCurvesFlag) != 0)
        delete[] m_Curves;
    m_Curves = nullptr;
}

void AnimationState::ShareCurves(AnimationState& other) {
    // FreeCurves reads the ownership flag, so it must run before the flag is cleared. The borrowed
    // array still belongs to the other state and must not be used after that state frees it.
    FreeCurves();
    m_Flags &= ~kOwnsCurvesFlag;
    m_Curves = other.m_Curves;
}

void AnimationState::SetupStoppedSample() {
    // Swapping puts the saved stop position in place for one sample at a tiny weight.
    // CleanupStoppedSample swaps back and restores the weight, so the two calls must come in
    // pairs.
    std::swap(m_WrappedTime, m_StoppedTime);
    m_SavedWeight = m_Weight;
    m_Weight = 0.0001001f;
    SetEnabled(true);
}

void AnimationState::CleanupStoppedSample() {
    std::swap(m_WrappedTime, m_StoppedTime);
    m_Weight = m_SavedWeight;
    m_Flags &= ~kEnabledFlag;
}

bool AnimationState::FireEvents(float limit, bool forward, Animation* animation, float base, double offset,
                                bool mirror) {
    if (m_Clip == nullptr)
        return true;
    // The search includes an event exactly at the wrapped time. With events at 0.5, 1 and 1.5 and
    // wrapped time 1, both directions start at index 1.
    if (IsNeedsResync()) {
        const float w = m_WrappedTime;
        const int count = EventCount();
        if (forward) {
            for (int i = 0; i < count; ++i)
                if (EventTime(i) >= w) {
                    m_EventIndex = i;
                    break;
                }
        } else {
            for (int i = count - 1; i >= 0; --i)
                if (EventTime(i) <= w) {
                    m_EventIndex = i;
                    break;
                }
        }
        Synchronised();
    }
    const int s0 = SignOf(m_EffectiveSpeed);
    const float w0 = m_WrappedTime;
    int i = m_EventIndex;
    // Clip and count are read again on each turn because a handler may drop the clip or change its
    // events.
    while (m_Clip != nullptr && i >= 0 && i < EventCount()) {
        const float t = EventTime(i);
        // An event exactly at limit still fires; the cursor then moves past it, so the next step
        // does not repeat it.
        if ((forward && t > limit) || (!forward && t < limit))
            return true;
        FireAnimationEvent(m_Clip->m_Events[size_t(i)], this, animation);
        if (IsNeedsResync()) {
            const int s1 = SignOf(m_EffectiveSpeed);
            // An unchanged direction or a moved wrapped time means the handler set the time
            // itself, and that value is kept. Otherwise only the direction changed, and time is
            // put back to the moment of this event.
            if (s1 == s0 || m_WrappedTime != w0)
                return false;
            // Offset is the unwrapped time that corresponds to base. Looping over 0 to 2 with time
            // 5, offset is 4, so an event at 0.5 sets time to 4.5.
            m_Time = (mirror ? -(t - base) : (t - base)) + offset;
            m_WrappedTime = t;
            if (s1 != 0) {
                // After a reversal the cursor goes to the neighbour on the other side, so the
                // event just fired is not the first one met on the way back.
                m_EventIndex = forward ? i - 1 : i + 1;
                Synchronised();
            } else {
                m_EventIndex = i;
                // Both flags together mean held: no search is made, and SetSpeed moves the cursor
                // on when playback resumes.
                m_Flags |= kCursorResyncFlag | kCursorHeldFlag;
            }
            return false;
        }
        m_EventIndex += forward ? 1 : -1;
        i = m_EventIndex;
    }
    return true;
}

bool AnimationState::UpdateTime(double globalTime, Animation* animation) {
    const float dt = float(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float delta = m_EffectiveSpeed * dt;
    if (delta != 0.0f) {
        // The step works on local copies from here on, since handlers called by FireEvents may
        // change the members.
        const double t0 = m_Time;
        m_Time += delta;
        const double T = m_Time;
        const float w0 = m_WrappedTime;
        const float w1 = w0 + delta;
        const bool F = m_EffectiveSpeed >= 0.0f;
        const float S = m_ClipRange.first, E = m_ClipRange.second, L = E - S;
        const bool events = HasEvents();
        float wn = w1;
        switch (m_WrapMode) {
        case kDefault:
            wn = w1;
            if (events)
                FireEvents(w1, F, animation, S, S, false);
            break;
        case kOnce:
        case kClampForever:
            wn = float(T) < S ? S : (float(T) > E ? E : float(T));
            // The limit is the unclamped time. With range 0 to 2 and time 2.3, an event at 2 fires
            // while the wrapped time stays at 2.
            if (events)
                FireEvents(float(T), F, animation, S, S, false);
            break;
        case kLoop:
            if (!(L > 0.0f)) {
                wn = S; // a zero-length range holds its start
            } else if (S <= w1 && w1 < E) {
                wn = w1;
                if (events)
                    FireEvents(w1, F, animation, S, T - (w1 - S), false);
            } else {
                wn = float(S + ((T - S) - L * std::floor((T - S) / L)));
                if (w1 >= E) {
                    // Crossing the end takes two passes: up to the end, then from the first event
                    // to the new position. With range 0 to 2, going from 1.9 to 2.2 fires up to 2
                    // and then from 0 to 0.2. The second pass is skipped when a handler changed
                    // time or direction in the first. A step longer than a lap still makes just
                    // these two passes.
                    if (!events || FireEvents(E, F, animation, S, T - (wn - S) - L, false)) {
                        m_EventIndex = 0;
                        Synchronised();
                        if (events)
                            FireEvents(wn, F, animation, S, T - (wn - S), false);
                    }
                } else {
                    if (!events || FireEvents(S, F, animation, S, T + (E - wn), false)) {
                        m_EventIndex = EventCount() - 1;
                        Synchronised();
                        if (events)
                            FireEvents(wn, F, animation, S, T + (E - wn) - L, false);
                    }
                }
            }
            break;
        case kPingPong: {
            if (!(L > 0.0f)) {
                wn = S;
                break;
            }
            const float u = float(T) - S;
            const float m = u - 2 * L * std::floor(u / (2 * L));
            wn = S + (L - std::fabs(m - L));
            const int64_t newLap = PingPongLap((T - S) / L);
            const int64_t oldLap = PingPongLap((t0 - S) / L);
            // D tells whether wrapped time is rising after the step: the playing direction,
            // reversed on odd laps.
            const bool D = F != ((newLap & 1) != 0);
            if (!events)
                break;
            if (newLap == oldLap) {
                FireEvents(wn, D, animation, S, T - (wn - S), false);
            } else if (D) {
                const double O = F ? T - (wn - S) : T + (wn - S);
                if (FireEvents(S, false, animation, S, O, F)) {
                    // The pass down to the start has already fired an event lying exactly there,
                    // so the way up begins at the next one. The turn at the end does the same:
                    // with three events, the last at the end, the way back begins at index 1.
                    m_EventIndex = EventCount() > 0 && EventTime(0) == S ? 1 : 0;
                    Synchronised();
                    FireEvents(wn, true, animation, E, O, !F);
                }
            } else {
                const double O = F ? T - (E - wn) : T + (E - wn);
                if (FireEvents(E, true, animation, E, O, !F)) {
                    const int count = EventCount();
                    m_EventIndex = count > 0 && EventTime(count - 1) == E ? count - 2 : count - 1;
                    Synchronised();
                    FireEvents(wn, false, animation, S, O, F);
                }
            }
            break;
        }
        default: ErrorString("Unknown wrapMode"); break;
        }
        // A handler that moved the state has already written its own wrapped time, which must not
        // be overwritten.
        if (m_WrappedTime == w0)
            m_WrappedTime = wn;
    }

    bool stopped = false;
    bool ran = false;
    if ((m_WrapMode == kDefault || m_WrapMode == kOnce) && (m_Flags & kAutoFadeOutStartedFlag) == 0) {
        // The fade starts early enough to end at the stop time, and the first UpdateFading makes
        // up for the part of the step beyond that start. With stop time 2, fade length 0.5, weight
        // 1 and time 1.6, the overshoot of 0.1 at speed -2 brings the weight to 0.8. A zero length
        // forces the fade to finish and stops the state at once.
        const double overshoot = m_Speed >= 0.0f ? m_Time - (double(m_StopTime) - m_FadeOutLength)
                                                 : (double(m_StopTime) + m_FadeOutLength) - m_Time;
        if (float(overshoot) > 0.0f) {
            SetupFade(0.0f, m_FadeOutLength, true);
            m_Flags |= kAutoFadeOutStartedFlag;
            stopped = UpdateFading(float(overshoot), m_FadeOutLength == 0.0f);
            ran = true;
        }
    }
    if (IsFading()) {
        stopped = UpdateFading(dt, false);
        ran = true;
    }
    return ran && stopped;
}

bool AnimationState::ShouldMixTransform(Transform& transform) const {
    if (m_MixingTransforms.empty())
        return true;
    // A listed transform counts whatever its flag says; the flag matters only for its descendants.
    // An ancestor listed without it does not end the search, as one higher up may still include
    // this transform.
    if (m_MixingTransforms.count(PPtr<Transform>(&transform)) != 0)
        return true;
    for (Transform* parent = transform.GetParent(); parent != nullptr; parent = parent->GetParent()) {
        auto it = m_MixingTransforms.find(PPtr<Transform>(parent));
        if (it != m_MixingTransforms.end() && it->second)
            return true;
    }
    return false;
}
