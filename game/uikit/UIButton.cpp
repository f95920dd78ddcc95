/*
 * Swaps the picture on a button's target widget to follow the button's state and runs its click
 * callbacks. OnInit finds which kind of sprite widget the target is and records the picture it
 * shows as the Normal one. State changes then go through SetState, which applies the base class's
 * state first and hands the matching picture to one of the two SetSprite overloads. Whether the
 * button responds is read from its colliders, so the drag, click and enable handlers check
 * isEnabled() before acting.
 */
#include "game/uikit/UIButton.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/sprites/api/SpriteScripting.h"
#include "game/uikit/UI2DSprite.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIButton, "", "Tovrin1.dll") {
    klass.Fields<&UIButton::dragHighlight, &UIButton::hoverSprite, &UIButton::pressedSprite, &UIButton::disabledSprite,
                 &UIButton::hoverSprite2D, &UIButton::pressedSprite2D, &UIButton::disabledSprite2D,
                 &UIButton::pixelSnap, &UIButton::onClick>();
    klass.Method<&UIButton::OnClick>();
}

Obj<UIButton> UIButton::current;

bool UIButton::isEnabled() {
    if (!enabled())
        return false;
    // Either kind of collider being on lets the button hear events; a switched-off 3D collider does not hide an
    // enabled 2D one.
    if (Obj<TavroEngine::Collider> col = GetComponent<TavroEngine::Collider>(); col != nullptr && col->enabled())
        return true;
    Obj<TavroEngine::Collider2D> c2d = GetComponent<TavroEngine::Collider2D>();
    // A button with no collider of either kind counts as disabled, even while the behaviour itself
    // is on.
    return c2d != nullptr && c2d->enabled();
}

void UIButton::set_isEnabled(bool value) {
    // Without a collider isEnabled() is false, so a false value returns here and only true can
    // reach the last branch.
    if (isEnabled() == value)
        return;
    if (Obj<TavroEngine::Collider> col = GetComponent<TavroEngine::Collider>()) {
        col->set_enabled(value);
    } else if (Obj<TavroEngine::Collider2D> c2d = GetComponent<TavroEngine::Collider2D>()) {
        c2d->set_enabled(value);
    } else {
        // No collider: this path only ever switches the behaviour on; OnEnable sets the look.
        set_enabled(value);
        return;
    }
    SetState(value ? State::Normal : State::Disabled, false);
}

System::String UIButton::normalSprite() {
    // Initialises on demand, so a caller asking early gets the name the widget shows and not an
    // unset field.
    if (!mInitDone)
        OnInit();
    return mNormalSprite;
}

void UIButton::set_normalSprite(const System::String& value) {
    // The test must precede the assignment, because it compares the shown picture with the old
    // Normal name. It ignores the state: a hovered button with no hoverSprite still shows "a", so
    // setting "b" changes the picture at once.
    if (mSprite != nullptr && !System::String::IsNullOrEmpty(mNormalSprite) && mSprite->spriteName() == mNormalSprite) {
        mNormalSprite = value;
        SetSprite(value);
        return;
    }
    mNormalSprite = value;
    if (mState == State::Normal)
        SetSprite(value);
}

Obj<TavroEngine::Sprite> UIButton::normalSprite2D() {
    if (!mInitDone)
        OnInit();
    return mNormalSprite2D;
}

void UIButton::set_normalSprite2D(const Obj<TavroEngine::Sprite>& value) {
    // There is no null check here, so a widget with no sprite matches a null Normal sprite and
    // takes the new one in any state.
    if (mSprite2D != nullptr && mSprite2D->sprite2D() == mNormalSprite2D) {
        mNormalSprite2D = value;
        SetSprite(value);
        return;
    }
    mNormalSprite2D = value;
    if (mState == State::Normal)
        SetSprite(value);
}

void UIButton::OnInit() {
    UIButtonColor::OnInit();
    // At most one of these casts succeeds; a target of another kind leaves both null, and the
    // button then changes no picture.
    mSprite = mWidget.As<UISprite>();
    mSprite2D = mWidget.As<UI2DSprite>();
    if (mSprite != nullptr)
        mNormalSprite = mSprite->spriteName();
    if (mSprite2D != nullptr)
        mNormalSprite2D = mSprite2D->sprite2D();
}

void UIButton::OnEnable() {
    if (!isEnabled()) {
        SetState(State::Disabled, true);
        return;
    }
    if (!mInitDone)
        return;
    // Takes the starting look from what is selected or hovered right now. Other schemes start from
    // Normal.
    switch (UICamera::currentScheme) {
    case UICamera::ControlScheme::Controller:
        OnHover(UICamera::selectedObject() == gameObject());
        break;
    case UICamera::ControlScheme::Mouse:
        OnHover(UICamera::hoveredObject == gameObject());
        break;
    default:
        SetState(State::Normal, false);
        break;
    }
}

void UIButton::OnDragOver() {
    // Without dragHighlight, a drag that was pressed on another object leaves this button's look
    // alone.
    if (isEnabled() &&
        (dragHighlight || (UICamera::currentTouch != nullptr && UICamera::currentTouch->pressed == gameObject())))
        UIButtonColor::OnDragOver();
}

void UIButton::OnDragOut() {
    if (isEnabled() &&
        (dragHighlight || (UICamera::currentTouch != nullptr && UICamera::currentTouch->pressed == gameObject())))
        UIButtonColor::OnDragOut();
}

void UIButton::OnClick() {
    // `current` doubles as the guard against nested clicks, including one on this same button, so
    // it must be cleared once the callbacks return or later clicks would be ignored.
    if (current != nullptr || !isEnabled())
        return;
    current = Obj<UIButton>(this);
    EventDelegate::Execute(onClick);
    current = nullptr;
}

void UIButton::SetState(State st, bool instant) {
    UIButtonColor::SetState(st, instant);
    if (mSprite != nullptr) {
        switch (st) {
        case State::Normal:
            SetSprite(mNormalSprite);
            break;
        case State::Hover:
            SetSprite(hoverSprite);
            break;
        case State::Pressed:
            SetSprite(pressedSprite);
            break;
        case State::Disabled:
            SetSprite(disabledSprite);
            break;
        }
    } else if (mSprite2D != nullptr) {
        switch (st) {
        case State::Normal:
            SetSprite(mNormalSprite2D);
            break;
        case State::Hover:
            SetSprite(hoverSprite2D);
            break;
        case State::Pressed:
            SetSprite(pressedSprite2D);
            break;
        case State::Disabled:
            SetSprite(disabledSprite2D);
            break;
        }
    }
}

void UIButton::SetSprite(const System::String& name) {
    // An empty name keeps the present picture: going from Pressed to Hover with no hoverSprite
    // leaves pressedSprite showing until a state with a name follows.
    if (mSprite == nullptr || System::String::IsNullOrEmpty(name) || mSprite->spriteName() == name)
        return;
    mSprite->set_spriteName(name);
    if (pixelSnap)
        mSprite->MakePixelPerfect();
}

void UIButton::SetSprite(const Obj<TavroEngine::Sprite>& sprite) {
    if (mSprite2D == nullptr || sprite == nullptr || mSprite2D->sprite2D() == sprite)
        return;
    mSprite2D->set_sprite2D(sprite);
    // Reached only when the sprite really changed, so repeating a state does not resize the widget
    // again.
    if (pixelSnap)
        mSprite2D->MakePixelPerfect();
}
