/*
 * Keeps an on/off state, shows it on a sprite and an animation, and lets one toggle of a group
 * switch off the others. set_value only records the wish until Start has run, and afterwards hands
 * it to Set; Start itself calls Set to bring everything in line. The static list is what
 * GetActiveToggle and the group walk search, so a disabled toggle is found by neither. The static
 * current both names the announcing toggle and blocks nested announcements.
 */
#include "game/uikit/UIToggle.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "game/uikit/ActiveAnimation.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIToggle, "", "Tovrin1.dll") {
    klass.Fields<&UIToggle::group, &UIToggle::activeSprite, &UIToggle::activeAnimation, &UIToggle::startsActive,
                 &UIToggle::instantTween, &UIToggle::optionCanBeNone, &UIToggle::onChange, &UIToggle::checkSprite,
                 &UIToggle::checkAnimation, &UIToggle::eventReceiver, &UIToggle::functionName,
                 &UIToggle::startsChecked>();
    klass.Method<&UIToggle::OnClick>();
}

Obj<UIToggle> UIToggle::current;

void UIToggle::set_value(bool state) {
    // value() reads startsActive until Start, so a caller reads back what it set, and Start then
    // applies it.
    if (!mStarted) {
        startsActive = state;
        return;
    }
    // A grouped toggle is switched off only by its group, unless the group may have none.
    if (group == 0 || state || optionCanBeNone)
        Set(state);
}

Obj<UIToggle> UIToggle::GetActiveToggle(int32_t group) {
    for (int32_t i = 0; i < list.size; ++i) {
        Obj<UIToggle> toggle = list[i];
        if (toggle != nullptr && toggle->group == group && toggle->mIsActive)
            return toggle;
    }
    return nullptr;
}

void UIToggle::OnEnable() {
    list.Add(Obj<UIToggle>(this));
}

void UIToggle::OnDisable() {
    list.Remove(Obj<UIToggle>(this));
}

void UIToggle::Start() {
    if (startsChecked) {
        startsChecked = false;
        startsActive = true;
    }
    // Outside play mode Start only moves older settings into newer fields that are still unset.
    // mStarted stays false, and no state is applied or announced here.
    if (!TavroEngine::Application::isPlaying()) {
        if (checkSprite != nullptr && activeSprite == nullptr) {
            activeSprite = Obj<UIWidget>(checkSprite.Get());
            checkSprite = nullptr;
        }
        if (checkAnimation != nullptr && activeAnimation == nullptr) {
            activeAnimation = checkAnimation;
            checkAnimation = nullptr;
        }
        if (EventDelegate::IsValid(onChange)) {
            eventReceiver = nullptr;
            functionName = System::String();
        }
        return;
    }
    // Making the state differ forces the full change: exclusivity, the sprite at once and the announcement.
    mIsActive = !startsActive;
    mStarted = true;
    bool instant = instantTween;
    // Raised for the first Set only, so that the animation also jumps to its end; the configured
    // value comes back afterwards.
    instantTween = true;
    Set(startsActive);
    instantTween = instant;
}

// In a group that may not be empty, clicking the toggle that is on asks for false, which set_value
// drops.
void UIToggle::OnClick() {
    if (enabled())
        set_value(!value());
}

void UIToggle::Set(bool state) {
    // A group mate switched on before this toggle's Start can get here: the state is taken over
    // silently and startsActive keeps it for Start.
    if (!mStarted) {
        mIsActive = state;
        startsActive = state;
        if (activeSprite != nullptr)
            activeSprite->set_alpha(state ? 1.0f : 0.0f);
        return;
    }
    if (state == mIsActive)
        return;

    if (group != 0 && state) {
        // A notification may enable or disable toggles: when the list's size changes the walk starts over.
        int32_t size = list.size;
        for (int32_t i = 0; i < size;) {
            Obj<UIToggle> other = list[i];
            if (other != nullptr && other.Get() != this && other->group == group)
                other->Set(false);
            // Starting over announces nothing twice, because a started toggle that is already off
            // returns from Set at once.
            if (list.size != size) {
                size = list.size;
                i = 0;
            } else {
                ++i;
            }
        }
    }

    // Stored before the announcement, so listeners that ask current for its value get the new
    // state.
    mIsActive = state;

    if (activeSprite != nullptr) {
        if (instantTween)
            activeSprite->set_alpha(state ? 1.0f : 0.0f);
        else
            TweenAlpha::Begin(activeSprite->gameObject(), 0.15f, state ? 1.0f : 0.0f);
    }

    if (current == nullptr) {
        current = Obj<UIToggle>(this);
        struct Clear {
            // Runs even when a callback throws; a value left in current would silence all later
            // announcements.
            ~Clear() { UIToggle::current = nullptr; }
        } clear;
        if (EventDelegate::IsValid(onChange)) {
            EventDelegate::Execute(onChange);
        } else if (eventReceiver != nullptr && !System::String::IsNullOrEmpty(functionName)) {
            eventReceiver->SendMessage(functionName, state, TavroEngine::SendMessageOptions::DontRequireReceiver);
        }
    }

    if (activeAnimation != nullptr) {
        Obj<ActiveAnimation> pa = ActiveAnimation::Play(
            activeAnimation, System::String(),
            state ? AnimationOrTween::Direction::Forward : AnimationOrTween::Direction::Reverse,
            AnimationOrTween::EnableCondition::DoNothing, AnimationOrTween::DisableCondition::DoNotDisable);
        if (pa != nullptr && instantTween)
            pa->Finish();
    }
}
