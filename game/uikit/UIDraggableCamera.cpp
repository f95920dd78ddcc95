/*
 * Turns drags, wheel input and leftover momentum into camera movement and corrects the view
 * against the widget bounds. Press measures the bounds and stops running motion, Drag moves the
 * camera and feeds mMomentum, Scroll fills mScroll, and Update turns both into coasting once the
 * press has ended. ConstrainToBounds works from the cached mBounds, so these must be measured
 * first; Press and the coasting branch of Update do that.
 */
#include "game/uikit/UIDraggableCamera.h"

#include <cmath>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/SpringPosition.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIRoot.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector2;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(UIDraggableCamera, "", "Tovrin1.dll") {
    klass.Fields<&UIDraggableCamera::rootForBounds, &UIDraggableCamera::scale, &UIDraggableCamera::scrollWheelFactor,
                 &UIDraggableCamera::dragEffect, &UIDraggableCamera::smoothDragStart,
                 &UIDraggableCamera::momentumAmount>();
    klass.Method<&UIDraggableCamera::ConstrainToBounds>();
}

void UIDraggableCamera::Start() {
    mCam = GetComponent<TavroEngine::Camera>();
    mTrans = transform();
    mRoot = LoomTools::FindInParents<UIRoot>(gameObject());
    if (rootForBounds == nullptr) {
        TavroEngine::Debug::LogError(LoomTools::GetHierarchy(gameObject()) +
                                         System::String(u" needs the 'Root For Bounds' parameter to be set"),
                                     Obj<TavroEngine::Object>(this));
        set_enabled(false);
    }
}

// Compares the world-space corners of the camera's viewport with mBounds in x and y. Viewport
// fractions are scaled to pixels first: an xMax of 0.5 on a screen 1000 wide gives 500. A missing
// root, one without children or a missing camera yields zero, which ConstrainToBounds takes as
// nothing to correct.
Vector3 UIDraggableCamera::CalculateConstrainOffset() {
    if (rootForBounds == nullptr || rootForBounds->childCount() == 0 || mCam == nullptr)
        return Vector3(0, 0, 0);
    const TavroEngine::Rect r = mCam->rect();
    const float w = float(TavroEngine::Screen::width());
    const float h = float(TavroEngine::Screen::height());
    Vector3 bottomLeft = mCam->ScreenToWorldPoint(Vector3(r.xMin() * w, r.yMin() * h, 0));
    Vector3 topRight = mCam->ScreenToWorldPoint(Vector3(r.xMax() * w, r.yMax() * h, 0));
    Vector2 offset =
        LoomMath::ConstrainRect(Vector2(mBounds.min().x, mBounds.min().y), Vector2(mBounds.max().x, mBounds.max().y),
                                Vector2(bottomLeft.x, bottomLeft.y), Vector2(topRight.x, topRight.y));
    return Vector3(offset.x, offset.y, 0);
}

// Returns true when a correction was needed, even if the spring has only just begun; Drag and
// Update act on that result.
bool UIDraggableCamera::ConstrainToBounds(bool immediate) {
    if (mTrans == nullptr || rootForBounds == nullptr)
        return false;
    Vector3 offset = CalculateConstrainOffset();
    if (offset.sqrMagnitude() <= 0)
        return false;
    if (immediate) {
        mTrans->set_position(mTrans->position() - offset);
    } else {
        Obj<SpringPosition> sp = SpringPosition::Begin(gameObject(), mTrans->position() - offset, 13);
        sp->worldSpace = true;
        sp->ignoreTimeScale = true;
    }
    return true;
}

void UIDraggableCamera::Press(bool pressed) {
    if (pressed)
        mDragStarted = false;
    if (rootForBounds == nullptr)
        return;
    mPressed = pressed;
    if (pressed) {
        mBounds = LoomMath::CalculateAbsoluteWidgetBounds(rootForBounds);
        mMomentum = Vector2(0, 0);
        mScroll = 0;
        if (Obj<SpringPosition> sp = GetComponent<SpringPosition>())
            sp->set_enabled(false);
    } else if (dragEffect == UIDragObject::DragEffect::MomentumAndSpring) {
        ConstrainToBounds(false);
    }
}

void UIDraggableCamera::Drag(Vector2 delta) {
    if (mTrans == nullptr)
        return;
    // The first event of a press only sets the flag, so its delta never reaches the camera or the
    // momentum.
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        return;
    }
    if (UICamera::currentTouch != nullptr)
        UICamera::currentTouch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    if (mRoot != nullptr)
        delta = delta * mRoot->pixelSizeAdjustment();
    Vector2 offset(-delta.x * scale.x, -delta.y * scale.y);
    mTrans->set_localPosition(mTrans->localPosition() + Vector3(offset.x, offset.y, 0));
    // Lerp adds 0.67 of the new share: with momentumAmount 35 an offset of 10 adds 10 * 0.35 *
    // 0.67, about 2.3, per event.
    mMomentum = Vector2::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    // With MomentumAndSpring the camera may leave the bounds during the drag, and Press(false)
    // starts the way back.
    if (dragEffect != UIDragObject::DragEffect::MomentumAndSpring && ConstrainToBounds(true)) {
        mMomentum = Vector2(0, 0);
        mScroll = 0;
    }
}

void UIDraggableCamera::Scroll(float delta) {
    if (!enabled() || !LoomTools::GetActive(gameObject()))
        return;
    // A turn of the wheel the other way drops what is left of the last one.
    const float scrollSign = mScroll < 0 ? -1.0f : 1.0f;
    // An mScroll of zero counts as positive; a negative delta then resets a value that is already
    // zero.
    const float deltaSign = delta < 0 ? -1.0f : 1.0f;
    if (scrollSign != deltaSign)
        mScroll = 0;
    mScroll += delta * scrollWheelFactor;
}

void UIDraggableCamera::Update() {
    if (mTrans == nullptr || rootForBounds == nullptr)
        return;
    const float dt = RealTime::deltaTime();
    if (mPressed) {
        if (Obj<SpringPosition> sp = GetComponent<SpringPosition>())
            sp->set_enabled(false);
        mScroll = 0;
        // Damping goes on while the finger is down, so a finger that rests before the release
        // leaves little momentum; the returned step is dropped.
        LoomMath::SpringDampen(mMomentum, 9, dt);
        return;
    }
    mMomentum = mMomentum + scale * (mScroll * 20);
    mScroll = LoomMath::SpringLerp(mScroll, 0, 20, dt);
    if (mMomentum.magnitude() > 0.01f) {
        Vector2 step = LoomMath::SpringDampen(mMomentum, 9, dt);
        mTrans->set_localPosition(mTrans->localPosition() + Vector3(step.x, step.y, 0));
        mBounds = LoomMath::CalculateAbsoluteWidgetBounds(rootForBounds);
        // A false result means that the view needs no correction, so a spring still running from
        // before is stopped and cannot pull against the coasting.
        if (!ConstrainToBounds(dragEffect == UIDragObject::DragEffect::None))
            if (Obj<SpringPosition> sp = GetComponent<SpringPosition>())
                sp->set_enabled(false);
        return;
    }
    mScroll = 0;
    LoomMath::SpringDampen(mMomentum, 9, dt);
}
