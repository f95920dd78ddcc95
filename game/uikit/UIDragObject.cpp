/*
 * Moves target with the pointer and lets it coast afterwards. OnPress binds one touch and sets up
 * the drag plane, OnDrag turns pointer movement on that plane into an offset and builds momentum,
 * and LateUpdate spends momentum and wheel input once the touch is released. Both paths go through
 * Move, and the panel then holds the content within its bounds when restrictWithinPanel is set.
 * mTargetPos carries the unrounded world position between moves.
 */
#include "game/uikit/UIDragObject.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/SpringPosition.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_TYPE(UIDragObject::DragEffect, "", "UIDragObject/DragEffect", "Tovrin1.dll") {
    klass.EnumValue("None", UIDragObject::DragEffect::None);
    klass.EnumValue("Momentum", UIDragObject::DragEffect::Momentum);
    klass.EnumValue("MomentumAndSpring", UIDragObject::DragEffect::MomentumAndSpring);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIDragObject, "", "Tovrin1.dll") {
    klass.Fields<&UIDragObject::target, &UIDragObject::scrollMomentum, &UIDragObject::restrictWithinPanel,
                 &UIDragObject::contentRect, &UIDragObject::dragEffect, &UIDragObject::momentumAmount,
                 &UIDragObject::scale, &UIDragObject::scrollWheelFactor>();
    klass.Method<&UIDragObject::OnPress>();
    klass.Method<&UIDragObject::OnDrag>();
    klass.Method<&UIDragObject::OnScroll>();
    klass.Method<&UIDragObject::CancelMovement>();
    klass.Method<&UIDragObject::CancelSpring>();
}

void UIDragObject::OnEnable() {
    // Folds the single factor into the per-axis vector, then clears it so that this happens once.
    // A scale of (0, 1, 0) with a factor of 2 gives (0, 2, 0).
    if (scrollWheelFactor != 0) {
        scrollMomentum = scale * scrollWheelFactor;
        scrollWheelFactor = 0;
    }
    if (TavroEngine::Application::isPlaying() && contentRect == nullptr && target != nullptr)
        if (Obj<UIWidget> w = target->GetComponent<UIWidget>())
            contentRect = Obj<UIRect>(w.Get());
}

void UIDragObject::FindPanel() {
    // The search starts at the parent, so a panel on the target itself is not taken. Finding none
    // switches the restriction off, which spares later code from needing a panel.
    mPanel = target != nullptr ? UIPanel::Find(target->parent()) : nullptr;
    if (mPanel == nullptr)
        restrictWithinPanel = false;
}

// Needs mPanel. Without a content rectangle the bounds come from the widgets under target; both
// ways give a box in panel space.
void UIDragObject::UpdateBounds() {
    if (contentRect == nullptr) {
        mBounds = LoomMath::CalculateRelativeWidgetBounds(mPanel->cachedTransform(), target);
        return;
    }
    TavroEngine::Matrix4x4 toPanel = mPanel->cachedTransform()->worldToLocalMatrix();
    Vector3* corners = contentRect->worldCorners();
    // Starts as an empty box on the first corner, so that the panel's origin is not included by
    // accident.
    mBounds = TavroEngine::Bounds(toPanel.MultiplyPoint3x4(corners[0]), Vector3(0, 0, 0));
    for (int32_t i = 1; i < 4; ++i)
        mBounds.Encapsulate(toPanel.MultiplyPoint3x4(corners[i]));
}

void UIDragObject::OnPress(bool pressed) {
    if (!enabled() || !LoomTools::GetActive(gameObject()) || target == nullptr)
        return;
    if (pressed) {
        // A second finger cannot take over a drag in progress.
        if (mPressed)
            return;
        mTouchID = UICamera::currentTouchID;
        mPressed = true;
        // mLastPos still holds a point from an earlier drag, so the first OnDrag only records
        // where it is.
        mStarted = false;
        CancelMovement();
        if (restrictWithinPanel && mPanel == nullptr)
            FindPanel();
        // Checked again because FindPanel may just have cleared the flag; UpdateBounds would
        // otherwise run without a panel.
        if (restrictWithinPanel)
            UpdateBounds();
        CancelSpring();
        // Without a panel or an event camera the plane faces the world's -z.
        TavroEngine::Quaternion rotation = TavroEngine::Quaternion::identity();
        if (mPanel != nullptr)
            rotation = mPanel->cachedTransform()->rotation();
        else if (UICamera::currentCamera != nullptr)
            rotation = UICamera::currentCamera->transform()->rotation();
        mPlane = TavroEngine::Plane(rotation * Vector3(0, 0, -1), UICamera::lastWorldPosition);
        return;
    }
    if (!mPressed || mTouchID != UICamera::currentTouchID)
        return;
    mPressed = false;
    // When the panel reports a correction, the remaining momentum is dropped so that it does not
    // work against it.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && mPanel != nullptr &&
        mPanel->ConstrainTargetToBounds(target, mBounds, false))
        CancelMovement();
}

void UIDragObject::OnDrag(TavroEngine::Vector2) {
    if (!mPressed || mTouchID != UICamera::currentTouchID || !enabled() || !LoomTools::GetActive(gameObject()) ||
        target == nullptr)
        return;
    if (UICamera::currentTouch == nullptr || UICamera::currentCamera == nullptr)
        return;
    UICamera::MouseOrTouch& touch = *UICamera::currentTouch;
    touch.clickNotification = UICamera::ClickNotification::BasedOnDelta;
    const TavroEngine::Ray ray = UICamera::currentCamera->ScreenPointToRay(Vector3(touch.pos.x, touch.pos.y, 0));
    float dist = 0;
    // A ray that misses leaves mLastPos alone, so the next hit covers the whole gap.
    if (!mPlane.Raycast(ray, dist))
        return;
    const Vector3 point = ray.GetPoint(dist);
    Vector3 offset = point - mLastPos;
    mLastPos = point;
    if (!mStarted) {
        mStarted = true;
        offset = Vector3(0, 0, 0);
    }
    if (offset.x != 0 || offset.y != 0) {
        // Scale works along the target's own axes. For an unrotated target, (3, 5, 0) with a scale
        // of (1, 0, 1) becomes (3, 0, 0).
        offset = target->InverseTransformDirection(offset);
        offset = Vector3::Scale(offset, scale);
        offset = target->TransformDirection(offset);
    }
    if (dragEffect != DragEffect::None)
        mMomentum = Vector3::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    const Vector3 before = target->localPosition();
    Move(offset);
    if (restrictWithinPanel && mPanel != nullptr) {
        // The box is shifted with the target instead of being measured again on each drag.
        mBounds.set_center(mBounds.center() + (target->localPosition() - before));
        if (dragEffect != DragEffect::MomentumAndSpring && mPanel->ConstrainTargetToBounds(target, mBounds, true))
            CancelMovement();
    }
}

void UIDragObject::Move(const Vector3& worldDelta) {
    if (mPanel == nullptr) {
        target->set_position(target->position() + worldDelta);
        return;
    }
    // The exact sum is kept apart from the rounded position. When coasting 0.3 units at a time,
    // rounding the position itself would return to 0 each time; the sum reaches 0.6 and the target
    // steps to 1.
    mTargetPos = mTargetPos + worldDelta;
    target->set_position(mTargetPos);
    Vector3 local = target->localPosition();
    local.x = float(TavroEngine::Mathf::RoundToInt(local.x));
    local.y = float(TavroEngine::Mathf::RoundToInt(local.y));
    target->set_localPosition(local);
    if (Obj<UIScrollView> sv = mPanel->GetComponent<UIScrollView>())
        sv->UpdateScrollbars(true);
}

void UIDragObject::CancelMovement() {
    // Move adds to this value, so it must match the real position or the next move would jump back
    // to an old one.
    mTargetPos = target != nullptr ? target->position() : Vector3(0, 0, 0);
    mMomentum = Vector3(0, 0, 0);
    mScroll = Vector3(0, 0, 0);
}

void UIDragObject::CancelSpring() {
    if (target == nullptr)
        return;
    if (Obj<SpringPosition> sp = target->GetComponent<SpringPosition>())
        sp->set_enabled(false);
}

void UIDragObject::OnScroll(float delta) {
    // Only stores the wheel input. With a scrollMomentum of (0, 2, 0), a delta of 1 lowers
    // mScroll.y by 0.1, and LateUpdate subtracts that from the momentum.
    if (enabled() && LoomTools::GetActive(gameObject()))
        mScroll = mScroll - scrollMomentum * (delta * 0.05f);
}

void UIDragObject::LateUpdate() {
    if (target == nullptr)
        return;
    const float dt = RealTime::deltaTime();
    mMomentum = mMomentum - mScroll;
    // mScroll fades over several frames and feeds the momentum in each, which smooths a wheel
    // step.
    mScroll = LoomMath::SpringLerp(mScroll, Vector3(0, 0, 0), 20, dt);
    if (mPressed) {
        mTargetPos = target->position();
        // Momentum decays while the touch is held, so a finger that rests before letting go throws
        // the target less.
        LoomMath::SpringDampen(mMomentum, 9, dt);
        return;
    }
    if (mMomentum.magnitude() < 0.0001f)
        return;
    // Wheel input can start movement without any press, so the panel may not have been looked up
    // yet.
    if (mPanel == nullptr)
        FindPanel();
    // SpringDampen returns this frame's offset and also reduces mMomentum in place.
    Move(LoomMath::SpringDampen(mMomentum, 9, dt));
    if (restrictWithinPanel && mPanel != nullptr) {
        UpdateBounds();
        // A correction ends the coasting; otherwise any active spring on the target is stopped so
        // that momentum alone moves it.
        if (mPanel->ConstrainTargetToBounds(target, mBounds, dragEffect == DragEffect::None))
            CancelMovement();
        else
            CancelSpring();
    }
    LoomMath::SpringDampen(mMomentum, 9, dt);
}
