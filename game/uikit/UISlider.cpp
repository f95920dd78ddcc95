/*
 * Turns pointer and arrow-key input into set_value calls on the progress bar base. OnStart hooks
 * handlers to the listeners of the background and thumb objects; these read the touch position
 * from UICamera's static state and map it through ScreenToValue. A thumb press stores mOffset,
 * which later thumb drags add back, so they rely on the press coming first. Upgrade moves the
 * older fields into the base's mValue, mFG and mFill.
 */
#include "game/uikit/UISlider.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIEventListener.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::KeyCode;
using TavroEngine::Vector2;

namespace {
bool HasCollider(const Obj<GameObject>& go) {
    return go->GetComponent<TavroEngine::Collider>() != nullptr || go->GetComponent<TavroEngine::Collider2D>() != nullptr;
}
bool FromController() { return UICamera::currentScheme == UICamera::ControlScheme::Controller; }
} // namespace

void UISlider::Upgrade() {
    // New sliders start out as Upgraded and return here, as do converted ones; a second pass would
    // overwrite mValue with rawValue.
    if (direction == Direction::Upgraded)
        return;
    mValue = rawValue;
    if (foreground != nullptr)
        mFG = foreground->GetComponent<UIWidget>();
    // A direction other than Horizontal counts as vertical: Vertical with mInverted set gives
    // TopToBottom.
    if (direction == Direction::Horizontal)
        mFill = mInverted ? FillDirection::RightToLeft : FillDirection::LeftToRight;
    else
        mFill = mInverted ? FillDirection::TopToBottom : FillDirection::BottomToTop;
    direction = Direction::Upgraded;
}

void UISlider::OnStart() {
    Obj<GameObject> bg = mBG != nullptr && HasCollider(mBG->gameObject()) ? mBG->gameObject() : gameObject();
    Obj<UIEventListener> bgl = UIEventListener::Get(bg);
    bgl->onPress += UIEventListener::BoolDelegate(this, &UISlider::OnPressBackground);
    bgl->onDrag += UIEventListener::VectorDelegate(this, &UISlider::OnDragBackground);
    // The thumb gets its own handlers only if it has a collider and is not the fill widget's own
    // transform.
    if (thumb != nullptr && HasCollider(thumb->gameObject()) && (mFG == nullptr || thumb != mFG->cachedTransform())) {
        Obj<UIEventListener> fgl = UIEventListener::Get(thumb->gameObject());
        fgl->onPress += UIEventListener::BoolDelegate(this, &UISlider::OnPressForeground);
        fgl->onDrag += UIEventListener::VectorDelegate(this, &UISlider::OnDragForeground);
    }
}

void UISlider::OnPressBackground(Obj<GameObject>, bool isPressed) {
    if (FromController())
        return;
    mCam = UICamera::currentCamera;
    // Runs on release as well as on press, so onDragFinished handlers run after the value from the
    // release position is set.
    set_value(ScreenToValue(UICamera::lastTouchPosition));
    if (!isPressed && onDragFinished != nullptr)
        onDragFinished.Invoke();
}

void UISlider::OnDragBackground(Obj<GameObject>, Vector2) {
    if (FromController())
        return;
    mCam = UICamera::currentCamera;
    set_value(ScreenToValue(UICamera::lastTouchPosition));
}

void UISlider::OnPressForeground(Obj<GameObject>, bool isPressed) {
    if (FromController())
        return;
    if (isPressed) {
        // With value 0.5 and the finger at 0.47 the offset is 0.03, so dragging to 0.6 sets 0.63.
        // Without a fill widget the offset is 0 and the value follows the finger directly.
        mOffset = mFG == nullptr ? 0 : value() - ScreenToValue(UICamera::lastTouchPosition);
    } else if (onDragFinished != nullptr) {
        onDragFinished.Invoke();
    }
}

void UISlider::OnDragForeground(Obj<GameObject>, Vector2) {
    if (FromController())
        return;
    mCam = UICamera::currentCamera;
    set_value(mOffset + ScreenToValue(UICamera::lastTouchPosition));
}

void UISlider::OnKey(KeyCode key) {
    if (!enabled())
        return;
    // Five steps give 1 / 4 = 0.25; a count of one or less takes 0.125, which also keeps one step
    // from dividing by zero.
    const float step = numberOfSteps > 1 ? 1.0f / float(numberOfSteps - 1) : 0.125f;
    if (isHorizontal()) {
        if (key == KeyCode::RightArrow)
            set_value(mValue + step);
        else if (key == KeyCode::LeftArrow)
            set_value(mValue - step);
    } else {
        if (key == KeyCode::UpArrow)
            set_value(mValue + step);
        else if (key == KeyCode::DownArrow)
            set_value(mValue - step);
    }
}

TAVRO_REGISTER_SCRIPT_TYPE(UISlider::Direction, "", "UISlider/Direction", "Tovrin1.dll") {
    klass.EnumValue("Horizontal", UISlider::Direction::Horizontal);
    klass.EnumValue("Vertical", UISlider::Direction::Vertical);
    klass.EnumValue("Upgraded", UISlider::Direction::Upgraded);
}

TAVRO_REGISTER_SCRIPT_CLASS(UISlider, "", "Tovrin1.dll") {
    klass.Field<&UISlider::foreground>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UISlider::rawValue>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UISlider::direction>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UISlider::mInverted>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Method<&UISlider::OnKey>();
}
