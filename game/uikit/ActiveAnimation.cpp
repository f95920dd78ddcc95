/*
 * Starts, steps and ends one animation run at a time per object. The static Play overloads ready
 * the object, reuse or add the runner and hand over to the member Play, which sets direction,
 * start time and mNotify and enables the component. Update then advances the run by the real-time
 * delta, and once nothing is left to play it disables the runner and calls ReportEnd. When both
 * mAnim and mAnimator are set, mAnim is the one driven. mLastDirection ties the steps together: it
 * decides where the end lies, what Toggle turns into and whether the object is deactivated.
 */
#include "game/uikit/ActiveAnimation.h"

#include <cmath>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Animation;
using TavroEngine::AnimationState;
using TavroEngine::Animator;
using Direction = AnimationOrTween::Direction;

TAVRO_REGISTER_SCRIPT_CLASS(ActiveAnimation, "", "Tovrin1.dll") {
    klass.Fields<&ActiveAnimation::onFinished, &ActiveAnimation::eventReceiver, &ActiveAnimation::callWhenFinished>();
    klass.Method<&ActiveAnimation::Reset>();
    klass.Method<&ActiveAnimation::Finish>();
}

// Non-null only while ReportEnd runs the callbacks, so a callback can read which runner has just
// ended.
Obj<ActiveAnimation> ActiveAnimation::current;

bool ActiveAnimation::Prepare(const Obj<TavroEngine::GameObject>& go, EnableCondition enableBeforePlay) {
    if (LoomTools::GetActive(go))
        return true;
    // An inactive object without EnableThenPlay makes the static Play return null, so callers must
    // check the result.
    if (enableBeforePlay != EnableCondition::EnableThenPlay)
        return false;
    LoomTools::SetActive(go, true);
    // Newly shown panels draw in this frame.
    Ref<System::Array<Obj<UIPanel>>> panels = go->GetComponentsInChildren<UIPanel>();
    for (int32_t i = 0; i < panels->Length(); ++i)
        if (Obj<UIPanel> panel = (*panels)[i])
            panel->Refresh();
    return true;
}

Obj<ActiveAnimation> ActiveAnimation::Play(const Obj<Animation>& anim, const System::String& clipName,
                                           Direction playDirection, EnableCondition enableBeforePlay,
                                           DisableCondition disableCondition) {
    if (anim == nullptr || !Prepare(anim->gameObject(), enableBeforePlay))
        return nullptr;
    Obj<ActiveAnimation> aa = anim->GetComponent<ActiveAnimation>();
    if (aa == nullptr)
        aa = anim->gameObject()->AddComponent<ActiveAnimation>();
    aa->mAnim = anim;
    // The two enums share their numbers: DisableAfterReverse is -1 like Reverse, and DoNotDisable
    // is 0 like Toggle, which ReportEnd takes as no deactivation.
    aa->mDisableDirection = Direction(int32_t(disableCondition));
    // The runner may be left from an earlier play, whose callbacks must not fire for this one.
    // Callers therefore add theirs after Play returns; eventReceiver and callWhenFinished are
    // kept.
    aa->onFinished->Clear();
    aa->Play(clipName, playDirection);
    if (aa->mAnim != nullptr)
        aa->mAnim->Sample();
    else if (aa->mAnimator != nullptr)
        aa->mAnimator->Update(0);
    return aa;
}

Obj<ActiveAnimation> ActiveAnimation::Play(const Obj<Animator>& anim, const System::String& clipName,
                                           Direction playDirection, EnableCondition enableBeforePlay,
                                           DisableCondition disableCondition) {
    if (anim == nullptr || !Prepare(anim->gameObject(), enableBeforePlay))
        return nullptr;
    Obj<ActiveAnimation> aa = anim->GetComponent<ActiveAnimation>();
    if (aa == nullptr)
        aa = anim->gameObject()->AddComponent<ActiveAnimation>();
    aa->mAnimator = anim;
    aa->mDisableDirection = Direction(int32_t(disableCondition));
    aa->onFinished->Clear();
    aa->Play(clipName, playDirection);
    // Shows the starting pose at once instead of waiting for the next Update; a step of 0 applies
    // the state without moving time.
    if (aa->mAnim != nullptr)
        aa->mAnim->Sample();
    else if (aa->mAnimator != nullptr)
        aa->mAnimator->Update(0);
    return aa;
}

// With no clip name the component's default clip is played and the direction is applied to all its
// states.
Obj<ActiveAnimation> ActiveAnimation::Play(const Obj<Animation>& anim, Direction playDirection) {
    return Play(anim, System::String(), playDirection, EnableCondition::DoNothing, DisableCondition::DoNotDisable);
}

Obj<ActiveAnimation> ActiveAnimation::Play(const Obj<Animation>& anim, const System::String& clipName,
                                           Direction playDirection) {
    return Play(anim, clipName, playDirection, EnableCondition::DoNothing, DisableCondition::DoNotDisable);
}

// A valid onFinished delegate replaces the older message, so a listener set up both ways is not
// told twice.
void ActiveAnimation::Start() {
    if (eventReceiver != nullptr && EventDelegate::IsValid(onFinished)) {
        eventReceiver = nullptr;
        callWhenFinished = System::String();
    }
}

void ActiveAnimation::Play(const System::String& clipName, Direction playDirection) {
    // Toggle reverses the last run. A runner that has never played holds Toggle itself, which is
    // not Forward, so its first toggle goes Forward.
    if (playDirection == Direction::Toggle)
        playDirection = mLastDirection != Direction::Forward ? Direction::Forward : Direction::Reverse;

    if (mAnim != nullptr) {
        set_enabled(true);
        // Update moves the state times itself; with the component left on, the engine would
        // advance them as well.
        mAnim->set_enabled(false);
        if (System::String::IsNullOrEmpty(clipName)) {
            if (!mAnim->isPlaying())
                mAnim->Play();
        } else if (!mAnim->IsPlaying(clipName)) {
            mAnim->Play(clipName);
        }
        const float sign = float(int32_t(playDirection));
        for (int32_t i = 0, n = mAnim->GetStateCount(); i < n; ++i) {
            Ref<AnimationState> state = mAnim->GetStateAtIndex(i);
            if (state == nullptr)
                continue;
            if (!System::String::IsNullOrEmpty(clipName) && state->name() != clipName)
                continue;
            // The absolute value keeps repeated plays from flipping the sign: speed 2 becomes -2
            // for Reverse, and stays -2 when Reverse is played again.
            state->set_speed(std::fabs(state->speed()) * sign);
            // A state resting at the far end would finish on its first step, so it is moved to the
            // opposite end. A state stopped midway keeps its time and continues from there.
            if (playDirection == Direction::Reverse && state->time() == 0)
                state->set_time(state->length());
            else if (playDirection == Direction::Forward && state->time() == state->length())
                state->set_time(0);
        }
        mLastDirection = playDirection;
        mNotify = true;
        mAnim->Sample();
        return;
    }
    if (mAnimator != nullptr) {
        // The same clip is still running, so only the direction changes and Update carries on from
        // the current point; restarting would make the pose jump.
        if (enabled() && isPlaying() && mClip == clipName) {
            mLastDirection = playDirection;
            return;
        }
        set_enabled(true);
        mNotify = true;
        mLastDirection = playDirection;
        mClip = clipName;
        // The last argument is normalized time: 0 starts at the beginning, 1 at the end for a
        // backward run.
        mAnimator->Play(mClip, 0, playDirection == Direction::Forward ? 0.0f : 1.0f);
    }
}

bool ActiveAnimation::isPlaying() {
    if (mAnim != nullptr) {
        for (int32_t i = 0, n = mAnim->GetStateCount(); i < n; ++i) {
            Ref<AnimationState> state = mAnim->GetStateAtIndex(i);
            if (state == nullptr || !mAnim->IsPlaying(state->name()))
                continue;
            // A state counts as playing while it has not reached the end it is heading for. Before
            // any run the direction is Toggle, and being played by the component is enough.
            if (mLastDirection == Direction::Forward) {
                if (state->time() < state->length())
                    return true;
            } else if (mLastDirection == Direction::Reverse) {
                if (state->time() > 0)
                    return true;
            } else {
                return true;
            }
        }
        return false;
    }
    if (mAnimator != nullptr) {
        // Normalized time can overshoot, so 1.03 is clamped to exactly 1 and the comparison with
        // the end holds.
        const float t = TavroEngine::Mathf::Clamp01(mAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime());
        return mLastDirection == Direction::Reverse ? t != 0 : t != 1;
    }
    return false;
}

// Puts the run back to its starting end, which is time 0 for Forward and the full length for
// Reverse. Legacy states only get new times here; the pose follows at the next Sample.
void ActiveAnimation::Reset() {
    if (mAnim != nullptr) {
        if (mLastDirection == Direction::Toggle)
            return;
        for (int32_t i = 0, n = mAnim->GetStateCount(); i < n; ++i)
            if (Ref<AnimationState> state = mAnim->GetStateAtIndex(i))
                state->set_time(mLastDirection == Direction::Forward ? 0.0f : state->length());
    } else if (mAnimator != nullptr) {
        mAnimator->Play(mClip, 0, mLastDirection == Direction::Reverse ? 1.0f : 0.0f);
    }
}

// Jumps to the end the run is heading for without reporting it. If the runner is enabled, its next
// Update with a nonzero delta finds nothing left to play and reports.
void ActiveAnimation::Finish() {
    if (mAnim != nullptr) {
        if (mLastDirection == Direction::Toggle)
            return;
        for (int32_t i = 0, n = mAnim->GetStateCount(); i < n; ++i)
            if (Ref<AnimationState> state = mAnim->GetStateAtIndex(i))
                state->set_time(mLastDirection == Direction::Forward ? state->length() : 0.0f);
    } else if (mAnimator != nullptr) {
        mAnimator->Play(mClip, 0, mLastDirection == Direction::Forward ? 1.0f : 0.0f);
    }
}

void ActiveAnimation::Update() {
    const float delta = RealTime::deltaTime();
    if (delta == 0)
        return;
    if (mAnim != nullptr) {
        bool playing = false;
        for (int32_t i = 0, n = mAnim->GetStateCount(); i < n; ++i) {
            Ref<AnimationState> state = mAnim->GetStateAtIndex(i);
            if (state == nullptr || !mAnim->IsPlaying(state->name()))
                continue;
            const float movement = state->speed() * delta;
            state->set_time(state->time() + movement);
            // Example for a backward step: time 0.02 with speed -1 and delta 0.05 gives -0.03,
            // which is set to 0 and counts as finished. A speed of 0 takes the forward branch and
            // keeps playing while time is below the length.
            if (movement < 0) {
                if (state->time() > 0)
                    playing = true;
                else
                    state->set_time(0);
            } else if (state->time() < state->length()) {
                playing = true;
            } else {
                state->set_time(state->length());
            }
        }
        // Sampled before the end check so that the last, clamped pose is drawn too.
        mAnim->Sample();
        if (playing)
            return;
        // Disabled before reporting, because a callback may call Play again; that enables the
        // runner, and disabling it afterwards would stop the new run.
        set_enabled(false);
        ReportEnd();
        return;
    }
    if (mAnimator != nullptr) {
        mAnimator->Update(mLastDirection == Direction::Reverse ? -delta : delta);
        if (isPlaying())
            return;
        mAnimator->set_enabled(false);
        set_enabled(false);
        ReportEnd();
        return;
    }
    // With neither component there is nothing to drive; the runner switches itself off without a
    // report.
    set_enabled(false);
}

void ActiveAnimation::ReportEnd() {
    if (!mNotify)
        return;
    // Cleared before the callbacks, so a new run started by one of them can set it again and get
    // its own report.
    mNotify = false;
    // An end reached while another runner's callbacks are executing skips its own callbacks, but
    // the deactivation below still applies.
    if (current == nullptr) {
        current = Obj<ActiveAnimation>(this);
        // The destructor resets current when the block is left, even by an exception; otherwise
        // later ends would find it set and stay silent.
        struct Clear {
            ~Clear() { ActiveAnimation::current = nullptr; }
        } clear;
        EventDelegate::Execute(onFinished);
        if (eventReceiver != nullptr && !System::String::IsNullOrEmpty(callWhenFinished))
            eventReceiver->SendMessage(callWhenFinished, TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
    // Read after the callbacks: with DisableAfterReverse, a callback that starts a Forward run
    // changes mLastDirection to 1, and the object stays active.
    if (mDisableDirection != Direction::Toggle && mLastDirection == mDisableDirection)
        LoomTools::SetActive(gameObject(), false);
}
