/*
 * Moves a panel's content by drag, wheel, momentum and bar fractions, and reports the resulting
 * place back to the bars. Press, Drag and Scroll take the input; LateUpdate spends the momentum
 * and wheel amount they leave behind while no press is held. Movement by a distance ends in
 * MoveRelative and placement by a fraction in SetDragAmount; both write the panel's clip offset,
 * which must stay matched to the transform's position. mShouldMove gates dragging and coasting,
 * and mIgnoreCallbacks keeps a bar's change notice from moving the content again. Awake has to
 * find the panel before the other methods use it.
 */
#include "game/uikit/UIScrollView.h"

#include <cmath>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/SpringPanel.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIProgressBar.h"
#include "game/uikit/UIScrollBar.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

TAVRO_REGISTER_SCRIPT_TYPE(UIScrollView::Movement, "", "UIScrollView/Movement", "Tovrin1.dll") {
    klass.EnumValue("Horizontal", UIScrollView::Movement::Horizontal);
    klass.EnumValue("Vertical", UIScrollView::Movement::Vertical);
    klass.EnumValue("Unrestricted", UIScrollView::Movement::Unrestricted);
    klass.EnumValue("Custom", UIScrollView::Movement::Custom);
}
TAVRO_REGISTER_SCRIPT_TYPE(UIScrollView::DragEffect, "", "UIScrollView/DragEffect", "Tovrin1.dll") {
    klass.EnumValue("None", UIScrollView::DragEffect::None);
    klass.EnumValue("Momentum", UIScrollView::DragEffect::Momentum);
    klass.EnumValue("MomentumAndSpring", UIScrollView::DragEffect::MomentumAndSpring);
}
TAVRO_REGISTER_SCRIPT_TYPE(UIScrollView::ShowCondition, "", "UIScrollView/ShowCondition", "Tovrin1.dll") {
    klass.EnumValue("Always", UIScrollView::ShowCondition::Always);
    klass.EnumValue("OnlyIfNeeded", UIScrollView::ShowCondition::OnlyIfNeeded);
    klass.EnumValue("WhenDragging", UIScrollView::ShowCondition::WhenDragging);
}

// The two drag delegates and the running drag state are not among these fields; only the settings
// and the older stored forms are listed.
TAVRO_REGISTER_SCRIPT_CLASS(UIScrollView, "", "Tovrin1.dll") {
    klass.Fields<&UIScrollView::movement, &UIScrollView::dragEffect, &UIScrollView::restrictWithinPanel,
                 &UIScrollView::disableDragIfFits, &UIScrollView::smoothDragStart, &UIScrollView::iOSDragEmulation,
                 &UIScrollView::scrollWheelFactor, &UIScrollView::momentumAmount, &UIScrollView::horizontalScrollBar,
                 &UIScrollView::verticalScrollBar, &UIScrollView::showScrollBars, &UIScrollView::customMovement,
                 &UIScrollView::contentPivot, &UIScrollView::scale, &UIScrollView::relativePositionOnReset>();
    klass.Method<&UIScrollView::OnScrollBar>();
}

BetterList<Obj<UIScrollView>> UIScrollView::list;

namespace {

// ConstrainButDontClip counts as clipping here: the question is whether the panel has a region to
// hold the content in, not whether it cuts off pixels.
bool UIScrollViewClips(const Obj<UIPanel>& panel) {
    return panel->clipping() != UIDrawCall::Clipping::None;
}

} // namespace

// ---- set-up -------------------------------------------------------------------------------------------------------

void UIScrollView::Awake() {
    mTrans = transform();
    mPanel = GetComponent<UIPanel>();
    // With clipping left at None, UIScrollViewClips would be false and neither a release nor
    // coasting would bring the content back inside.
    if (mPanel != nullptr && mPanel->clipping() == UIDrawCall::Clipping::None)
        mPanel->set_clipping(UIDrawCall::Clipping::ConstrainButDontClip);
    // A non-zero scale overrides movement unless that is already Custom. For example (0, 1)
    // becomes Vertical, while (0.5, 1) becomes Custom with those two factors as customMovement.
    // Clearing scale afterwards marks it as converted.
    if (movement != Movement::Custom && scale.sqrMagnitude() > 0.001f) {
        if (scale.x == 1 && scale.y == 0)
            movement = Movement::Horizontal;
        else if (scale.x == 0 && scale.y == 1)
            movement = Movement::Vertical;
        else if (scale.x == 1 && scale.y == 1)
            movement = Movement::Unrestricted;
        else {
            movement = Movement::Custom;
            customMovement = Vector2(scale.x, scale.y);
        }
        scale = Vector3();
    }
    // The older fraction counts y from the top and GetPivot's argument is flipped to match, so (0,
    // 1) is looked up as (0, 0). A contentPivot other than TopLeft wins over the older value.
    if (contentPivot == UIWidget::Pivot::TopLeft && relativePositionOnReset != Vector2(0, 0)) {
        contentPivot = LoomMath::GetPivot(Vector2(relativePositionOnReset.x, 1 - relativePositionOnReset.y));
        relativePositionOnReset = Vector2(0, 0);
    }
}

void UIScrollView::OnEnable() {
    list.Add(Obj<UIScrollView>(this));
}

void UIScrollView::OnDisable() {
    list.Remove(Obj<UIScrollView>(this));
}

void UIScrollView::Start() {
    if (!TavroEngine::Application::isPlaying())
        return;
    // Both bars share one callback, since OnScrollBar reads the two values together. The alpha
    // jumps straight to 1 or 0 here; later changes are faded by LateUpdate, which also fades out a
    // WhenDragging bar that starts visible.
    const EventDelegate::Callback onBar(this, &UIScrollView::OnScrollBar);
    if (horizontalScrollBar != nullptr) {
        EventDelegate::Add(horizontalScrollBar->onChange, onBar);
        horizontalScrollBar->set_alpha(showScrollBars == ShowCondition::Always || shouldMoveHorizontally() ? 1 : 0);
    }
    if (verticalScrollBar != nullptr) {
        EventDelegate::Add(verticalScrollBar->onChange, onBar);
        verticalScrollBar->set_alpha(showScrollBars == ShowCondition::Always || shouldMoveVertically() ? 1 : 0);
    }
}

// ---- bounds and the move tests ------------------------------------------------------------------------------------

TavroEngine::Bounds UIScrollView::bounds() {
    // The bounds are measured relative to the view's own transform, so scrolling does not make the
    // cache stale. Adding, removing or moving items under it does, and then the flag must be
    // cleared.
    if (!mCalculatedBounds) {
        mCalculatedBounds = true;
        mTrans = transform();
        mBounds = LoomMath::CalculateRelativeWidgetBounds(mTrans, mTrans);
    }
    return mBounds;
}

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0);
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0);
}

// Tells whether the content is wider than the panel, whatever movement allows. Soft edges count on
// both sides: content of 300 in a panel of 300 with a softness of 10 gives 320 - 300 = 20, so it
// should move. Rounding ignores an overflow such as 0.4.
bool UIScrollView::shouldMoveHorizontally() {
    float size = bounds().size().x;
    if (mPanel->clipping() == UIDrawCall::Clipping::SoftClip)
        size += mPanel->clipSoftness().x * 2;
    return TavroEngine::Mathf::RoundToInt(size - mPanel->width()) > 0;
}

bool UIScrollView::shouldMoveVertically() {
    float size = bounds().size().y;
    if (mPanel->clipping() == UIDrawCall::Clipping::SoftClip)
        size += mPanel->clipSoftness().y * 2;
    return TavroEngine::Mathf::RoundToInt(size - mPanel->height()) > 0;
}

// Without disableDragIfFits the view can be dragged even when everything fits. With it, content
// must stick out of the clip region along an axis that movement allows.
bool UIScrollView::shouldMove() {
    if (!disableDragIfFits)
        return true;
    if (mPanel == nullptr)
        mPanel = GetComponent<UIPanel>();
    const Vector4 clip = mPanel->finalClipRegion();
    const TavroEngine::Bounds b = bounds();
    // The clip region holds its centre in x and y and its size in z and w. Centre 0 and width 400
    // give edges at -200 and 200, so content reaching 250 may move. A zero size takes the full
    // screen size as the half extent.
    const float hx = clip.z == 0 ? float(TavroEngine::Screen::width()) : clip.z * 0.5f;
    const float hy = clip.w == 0 ? float(TavroEngine::Screen::height()) : clip.w * 0.5f;
    if (canMoveHorizontally() && (b.min().x < clip.x - hx || b.max().x > clip.x + hx))
        return true;
    if (canMoveVertically() && (b.min().y < clip.y - hy || b.max().y > clip.y + hy))
        return true;
    return false;
}

// ---- constraining and moving --------------------------------------------------------------------------------------

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    const TavroEngine::Bounds b = bounds();
    Vector3 constraint = mPanel->CalculateConstrainOffset(Vector2(b.min().x, b.min().y), Vector2(b.max().x, b.max().y));
    if (!horizontal)
        constraint.x = 0;
    if (!vertical)
        constraint.y = 0;
    // The length is compared squared, so a correction shorter than about 0.32 units is left alone;
    // this stops tiny offsets from starting a spring again and again.
    if (constraint.sqrMagnitude() <= 0.1f)
        return false;
    // The spring moves the content over later frames to a rounded target, so momentum is left as
    // it is. The direct move below takes effect at once and must also stop momentum on the
    // corrected axes, or the next frame would push the content out again.
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        Vector3 pos = mTrans->localPosition() + constraint;
        pos.x = TavroEngine::Mathf::Round(pos.x);
        pos.y = TavroEngine::Mathf::Round(pos.y);
        SpringPanel::Begin(mPanel->gameObject(), pos, 13);
        return true;
    }
    MoveRelative(constraint);
    if (std::fabs(constraint.x) > 0.01f)
        mMomentum.x = 0;
    if (std::fabs(constraint.y) > 0.01f)
        mMomentum.y = 0;
    if (std::fabs(constraint.z) > 0.01f)
        mMomentum.z = 0;
    mScroll = 0;
    return true;
}

void UIScrollView::DisableSpring() {
    if (Obj<SpringPanel> sp = GetComponent<SpringPanel>())
        sp->set_enabled(false);
}

// A move of (0, 50) raises the transform by 50 and lowers the clip offset by 50, so the two cancel
// and the window does not shift. The bars are refreshed from the cached bounds, which a move
// leaves valid.
void UIScrollView::MoveRelative(const Vector3& relative) {
    mTrans->set_localPosition(mTrans->localPosition() + relative);
    const Vector2 co = mPanel->clipOffset();
    mPanel->set_clipOffset(Vector2(co.x - relative.x, co.y - relative.y));
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(const Vector3& absolute) {
    // Subtracting the converted origin cancels the translation and leaves a pure displacement.
    // With an overall scale of 0.002 and no rotation, a world distance of 0.1 becomes 50 local
    // units.
    const Vector3 a = mTrans->InverseTransformPoint(absolute);
    const Vector3 b = mTrans->InverseTransformPoint(Vector3(0, 0, 0));
    MoveRelative(a - b);
}

// ---- input --------------------------------------------------------------------------------------------------------

void UIScrollView::Press(bool pressed) {
    if (smoothDragStart && pressed) {
        mDragStarted = false;
        mDragStartOffset = Vector2();
    }
    if (!enabled() || !LoomTools::GetActive(gameObject()))
        return;
    // The value -10 means that no touch owns the drag. Only the owning touch gives it up, so
    // lifting a second finger does not end the first one's drag.
    if (!pressed && mDragID == UICamera::currentTouchID)
        mDragID = -10;
    // Items may have changed since the last gesture, so the content is measured afresh before
    // deciding whether it can move.
    mCalculatedBounds = false;
    mShouldMove = shouldMove();
    if (!mShouldMove)
        return;
    mPressed = pressed;
    if (pressed) {
        // A new press catches moving content: momentum, wheel amount and spring must all stop, or
        // they would pull against the finger.
        mMomentum = Vector3();
        mScroll = 0;
        DisableSpring();
        mLastPos = UICamera::lastWorldPosition;
        // Drag casts its rays onto this plane, which passes through the pressed point and faces
        // along the content's own z axis, so the content follows the finger on a tilted panel too.
        mPlane = TavroEngine::Plane(mTrans->rotation() * Vector3(0, 0, -1), mLastPos);
        // Coasting can leave fractions in both the clip offset and the position; rounding the two
        // puts the content back on whole units.
        Vector2 co = mPanel->clipOffset();
        co.x = TavroEngine::Mathf::Round(co.x);
        co.y = TavroEngine::Mathf::Round(co.y);
        mPanel->set_clipOffset(co);
        Vector3 v = mTrans->localPosition();
        v.x = TavroEngine::Mathf::Round(v.x);
        v.y = TavroEngine::Mathf::Round(v.y);
        mTrans->set_localPosition(v);
    } else {
        if (restrictWithinPanel && UIScrollViewClips(mPanel) && dragEffect == DragEffect::MomentumAndSpring)
            RestrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
        // A release reports this even when nothing was dragged, and LateUpdate can report it again
        // once the momentum has run out, so listeners must accept more than one call per gesture.
        if (onDragFinished)
            onDragFinished();
    }
}

void UIScrollView::Drag() {
    if (!enabled() || !LoomTools::GetActive(gameObject()) || !mShouldMove)
        return;
    if (mDragID == -10)
        mDragID = UICamera::currentTouchID;
    UICamera::MouseOrTouch& touch = *UICamera::currentTouch;
    touch.clickNotification = UICamera::ClickNotification::BasedOnDelta;
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        // The distance covered before the first Drag is taken off every later position, so the
        // content does not jump. With a totalDelta of (12, 0) and the pointer at x = 112, the ray
        // goes through 100; at 115 it goes through 103.
        mDragStartOffset = touch.totalDelta;
        if (onDragStarted)
            onDragStarted();
    }
    const Vector2 screen = smoothDragStart ? touch.pos - mDragStartOffset : touch.pos;
    const TavroEngine::Ray ray = UICamera::currentCamera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    float dist = 0;
    // A ray that misses the plane leaves mLastPos unchanged, so the next hit covers the whole
    // distance.
    if (!mPlane.Raycast(ray, dist))
        return;
    const Vector3 currentPos = ray.GetPoint(dist);
    Vector3 offset = currentPos - mLastPos;
    mLastPos = currentPos;
    if (offset.x != 0 || offset.y != 0 || offset.z != 0) {
        // The axes are masked in the content's own directions and the result is turned back to
        // world space, because momentum and MoveAbsolute both work in world units.
        offset = mTrans->InverseTransformDirection(offset);
        switch (movement) {
        case Movement::Horizontal:
            offset.y = 0;
            offset.z = 0;
            break;
        case Movement::Vertical:
            offset.x = 0;
            offset.z = 0;
            break;
        case Movement::Unrestricted:
            offset.z = 0;
            break;
        case Movement::Custom:
            offset = Vector3(offset.x * customMovement.x, offset.y * customMovement.y, 0);
            break;
        }
        offset = mTrans->TransformDirection(offset);
    }
    // With momentumAmount 35 a step adds 0.35 * 0.67, about 0.23 of its offset, to the momentum.
    // LateUpdate wears it down meanwhile, so holding still before the release leaves little to
    // coast on.
    mMomentum = Vector3::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    if (iOSDragEmulation && dragEffect == DragEffect::MomentumAndSpring) {
        const TavroEngine::Bounds b = bounds();
        const Vector3 c =
            mPanel->CalculateConstrainOffset(Vector2(b.min().x, b.min().y), Vector2(b.max().x, b.max().y));
        // More than one unit past an edge the content follows at half the finger's pace, and
        // halving the momentum at each step keeps the release from throwing it further out.
        if (c.magnitude() > 1) {
            MoveAbsolute(offset * 0.5f);
            mMomentum = mMomentum * 0.5f;
        } else {
            MoveAbsolute(offset);
        }
    } else {
        MoveAbsolute(offset);
    }
    // The other effects have no spring to bring the content back, so it is held at the edge during
    // the drag itself.
    if (restrictWithinPanel && UIScrollViewClips(mPanel) && dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
}

void UIScrollView::Scroll(float delta) {
    if (!enabled() || !LoomTools::GetActive(gameObject()) || scrollWheelFactor == 0)
        return;
    DisableSpring();
    mShouldMove = shouldMove();
    // Turning the wheel the other way drops what is left of the old direction. With 0.5 pending, a
    // delta of -1 and a factor of 0.25 the result is -0.25, not 0.25. LateUpdate turns the sum
    // into momentum.
    if (TavroEngine::Mathf::Sign(mScroll) != TavroEngine::Mathf::Sign(delta))
        mScroll = 0;
    mScroll += delta * scrollWheelFactor;
}

// ---- the frame ----------------------------------------------------------------------------------------------------

void UIScrollView::LateUpdate() {
    if (!TavroEngine::Application::isPlaying())
        return;
    const float delta = RealTime::deltaTime();
    // With Always the bars keep the alpha that Start gave them. Otherwise a wanted bar fades in
    // within about 0.17 seconds and an unwanted one fades out in about 0.33.
    if (showScrollBars != ShowCondition::Always && (verticalScrollBar != nullptr || horizontalScrollBar != nullptr)) {
        bool vertical = false;
        bool horizontal = false;
        // WhenDragging also counts remaining momentum, so the bars stay visible while the content
        // still coasts after the release.
        if (showScrollBars != ShowCondition::WhenDragging || mDragID != -10 || mMomentum.magnitude() > 0.01f) {
            vertical = shouldMoveVertically();
            horizontal = shouldMoveHorizontally();
        }
        auto fade = [delta](const Obj<UIProgressBar>& bar, bool wanted) {
            if (bar == nullptr)
                return;
            float alpha = bar->alpha();
            alpha += wanted ? delta * 6 : -delta * 3;
            alpha = TavroEngine::Mathf::Clamp01(alpha);
            if (bar->alpha() != alpha)
                bar->set_alpha(alpha);
        };
        fade(verticalScrollBar, vertical);
        fade(horizontalScrollBar, horizontal);
    }

    // Coasting needs mShouldMove, which Press, Scroll, set_currentMomentum and a bar refresh with
    // new bounds can set. While the press is held, Drag alone moves the content and any wheel
    // amount is thrown away below.
    if (mShouldMove && !mPressed) {
        if (movement == Movement::Horizontal) {
            mMomentum -= mTrans->TransformDirection(Vector3(mScroll * 0.05f, 0, 0));
        } else if (movement == Movement::Vertical) {
            mMomentum -= mTrans->TransformDirection(Vector3(0, mScroll * 0.05f, 0));
        } else if (movement == Movement::Unrestricted) {
            mMomentum -= mTrans->TransformDirection(Vector3(mScroll * 0.05f, mScroll * 0.05f, 0));
        } else {
            mMomentum -= mTrans->TransformDirection(
                Vector3(mScroll * customMovement.x * 0.05f, mScroll * customMovement.y * 0.05f, 0));
        }
        if (mMomentum.magnitude() > 0.0001f) {
            // The wheel amount feeds the momentum over several frames as it shrinks towards zero,
            // which smooths a single wheel step into a glide.
            mScroll = LoomMath::SpringLerp(mScroll, 0, 20, delta);
            const Vector3 offset = LoomMath::SpringDampen(mMomentum, 9, delta);
            MoveAbsolute(offset);
            if (restrictWithinPanel && UIScrollViewClips(mPanel))
                RestrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
            // The momentum was above the limit before this frame's damping, so the end of a glide
            // is reported on the frame that crosses it and not on every idle frame after.
            if (mMomentum.magnitude() < 0.0001f && onDragFinished)
                onDragFinished();
            return;
        }
        mScroll = 0;
        mMomentum = Vector3();
    } else {
        mScroll = 0;
    }
    // The returned distance is dropped on purpose: the call is made for the decay of mMomentum,
    // which has to go on while the press is held.
    LoomMath::SpringDampen(mMomentum, 9, delta);
}

// ---- placing by fractions and the bars ----------------------------------------------------------------------------

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    if (mPanel == nullptr)
        mPanel = GetComponent<UIPanel>();
    DisableSpring();
    const TavroEngine::Bounds b = bounds();
    if (b.min().x == b.max().x || b.min().y == b.max().y)
        return;
    const Vector4 clip = mPanel->finalClipRegion();
    const float hx = clip.z * 0.5f;
    const float hy = clip.w * 0.5f;
    // These are the limits for the clip centre. Content from 0 to 1000 with a clip width of 200
    // allows 100 to 900, so x = 0.25 gives 300. Soft edges widen the range by their size.
    float left = b.min().x + hx;
    float right = b.max().x - hx;
    float bottom = b.min().y + hy;
    float top = b.max().y - hy;
    if (mPanel->clipping() == UIDrawCall::Clipping::SoftClip) {
        left -= mPanel->clipSoftness().x;
        right += mPanel->clipSoftness().x;
        bottom -= mPanel->clipSoftness().y;
        top += mPanel->clipSoftness().y;
    }
    const float ox = TavroEngine::Mathf::Lerp(left, right, x);
    const float oy = TavroEngine::Mathf::Lerp(top, bottom, y);
    // If the clip centre is at 100 and should be at 300, the transform moves by -200 and the clip
    // offset below by +200. With updateScrollbars the transform is not touched, so its position
    // must already fit the fractions.
    if (!updateScrollbars) {
        Vector3 pos = mTrans->localPosition();
        if (canMoveHorizontally())
            pos.x += clip.x - ox;
        if (canMoveVertically())
            pos.y += clip.y - oy;
        mTrans->set_localPosition(pos);
    }
    const float cx = canMoveHorizontally() ? ox : clip.x;
    const float cy = canMoveVertically() ? oy : clip.y;
    const Vector4 base = mPanel->baseClipRegion();
    mPanel->set_clipOffset(Vector2(cx - base.x, cy - base.y));
    // During a drag the cached bounds are kept; without one the content is measured again.
    if (updateScrollbars)
        UpdateScrollbars(mDragID == -10);
}

void UIScrollView::ResetPosition() {
    if (!enabled() || !LoomTools::GetActive(gameObject()))
        return;
    mCalculatedBounds = false;
    // The pivot's y is flipped because SetDragAmount counts y from the top. The first call moves
    // the transform and the clip offset; the second sets the same offset again and refreshes the
    // bars.
    const Vector2 pv = LoomMath::GetPivotOffset(contentPivot);
    SetDragAmount(pv.x, 1 - pv.y, false);
    SetDragAmount(pv.x, 1 - pv.y, true);
}

void UIScrollView::UpdatePosition() {
    if (mIgnoreCallbacks || (horizontalScrollBar == nullptr && verticalScrollBar == nullptr))
        return;
    // The guard goes up before the clip offset changes, so a nested call of this method or a bar
    // notice returns at once. An axis without a bar takes its place from contentPivot.
    mIgnoreCallbacks = true;
    mCalculatedBounds = false;
    const Vector2 pv = LoomMath::GetPivotOffset(contentPivot);
    const float x = horizontalScrollBar != nullptr ? horizontalScrollBar->value() : pv.x;
    const float y = verticalScrollBar != nullptr ? verticalScrollBar->value() : 1 - pv.y;
    SetDragAmount(x, y, false);
    UpdateScrollbars(true);
    mIgnoreCallbacks = false;
}

void UIScrollView::OnScrollBar() {
    if (mIgnoreCallbacks)
        return;
    mIgnoreCallbacks = true;
    // An axis without a bar goes to fraction 0, its left or top end. The bars are not written
    // back, since they are the source of this move.
    const float x = horizontalScrollBar != nullptr ? horizontalScrollBar->value() : 0;
    const float y = verticalScrollBar != nullptr ? verticalScrollBar->value() : 0;
    SetDragAmount(x, y, false);
    mIgnoreCallbacks = false;
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
    if (mPanel == nullptr)
        return;
    if (horizontalScrollBar == nullptr && verticalScrollBar == nullptr) {
        // Without bars there is nothing to compute yet; dropping the cache lets the next bounds()
        // call measure the content.
        if (recalculateBounds)
            mCalculatedBounds = false;
        return;
    }
    if (recalculateBounds) {
        mCalculatedBounds = false;
        mShouldMove = shouldMove();
    }
    const TavroEngine::Bounds b = bounds();
    const Vector2 bmin(b.min().x, b.min().y);
    const Vector2 bmax(b.max().x, b.max().y);
    if (horizontalScrollBar != nullptr && bmax.x > bmin.x) {
        const Vector4 clip = mPanel->finalClipRegion();
        int32_t intViewSize = TavroEngine::Mathf::RoundToInt(clip.z);
        // An odd view size is made even so that its half is a whole number: 301 becomes 300, with
        // a half of 150.
        if ((intViewSize & 1) != 0)
            intViewSize -= 1;
        float halfViewSize = intViewSize * 0.5f;
        if (mPanel->clipping() == UIDrawCall::Clipping::SoftClip)
            halfViewSize -= mPanel->clipSoftness().x;
        const float contentSize = bmax.x - bmin.x;
        const float viewSize = halfViewSize * 2;
        // These are the lengths of content hidden before and after the view. Content from 0 to
        // 1000 with the view centred on 300 and a half size of 100 gives 200 and 600.
        const float contentMin = (clip.x - halfViewSize) - bmin.x;
        const float contentMax = bmax.x - (clip.x + halfViewSize);
        UpdateScrollbars(horizontalScrollBar, contentMin, contentMax, contentSize, viewSize, false);
    }
    if (verticalScrollBar != nullptr && bmax.y > bmin.y) {
        const Vector4 clip = mPanel->finalClipRegion();
        int32_t intViewSize = TavroEngine::Mathf::RoundToInt(clip.w);
        if ((intViewSize & 1) != 0)
            intViewSize -= 1;
        float halfViewSize = intViewSize * 0.5f;
        if (mPanel->clipping() == UIDrawCall::Clipping::SoftClip)
            halfViewSize -= mPanel->clipSoftness().y;
        const float contentSize = bmax.y - bmin.y;
        const float viewSize = halfViewSize * 2;
        // On this axis contentMin is the part hidden below the view, while the bar's value counts
        // from the top; the final true asks for the reversed value.
        const float contentMin = (clip.y - halfViewSize) - bmin.y;
        const float contentMax = bmax.y - (clip.y + halfViewSize);
        UpdateScrollbars(verticalScrollBar, contentMin, contentMax, contentSize, viewSize, true);
    }
}

void UIScrollView::UpdateScrollbars(const Obj<UIProgressBar>& slider, float contentMin, float contentMax,
                                    float contentSize, float viewSize, bool inverted) {
    if (slider == nullptr)
        return;
    // Setting the value or the length can make a bar announce a change, which would call
    // OnScrollBar and move the content. The flag is plain, not counted: it is false on return even
    // if the caller had raised it.
    mIgnoreCallbacks = true;
    float contentPadding;
    if (viewSize < contentSize) {
        // Hidden parts of 200 and 600 out of 1000 become 0.2 and 0.6, so the value is 0.2 / 0.8 =
        // 0.25 and the bar length 1 - 0.8 = 0.2. The test against 0.001 avoids dividing by zero.
        contentMin = TavroEngine::Mathf::Clamp01(contentMin / contentSize);
        contentMax = TavroEngine::Mathf::Clamp01(contentMax / contentSize);
        contentPadding = contentMin + contentMax;
        slider->set_value(inverted ? (contentPadding > 0.001f ? 1 - contentMin / contentPadding : 0)
                                   : (contentPadding > 0.001f ? contentMin / contentPadding : 1));
    } else {
        // When the content fits, both distances are normally negative and their size is the empty
        // space on each side. Content of 100 centred in a view of 200 has 50 on either side, which
        // gives 0.5 and 0.5 and a value of 0.5.
        contentMin = TavroEngine::Mathf::Clamp01(-contentMin / contentSize);
        contentMax = TavroEngine::Mathf::Clamp01(-contentMax / contentSize);
        contentPadding = contentMin + contentMax;
        slider->set_value(inverted ? (contentPadding > 0.001f ? 1 - contentMin / contentPadding : 0)
                                   : (contentPadding > 0.001f ? contentMin / contentPadding : 1));
        if (contentSize > 0) {
            contentMin = TavroEngine::Mathf::Clamp01(contentMin / contentSize);
            contentMax = TavroEngine::Mathf::Clamp01(contentMax / contentSize);
            contentPadding = contentMin + contentMax;
        }
    }
    // A plain progress bar has no length to set, so it only receives the value.
    if (Obj<UIScrollBar> sb = slider.As<UIScrollBar>())
        sb->set_barSize(1 - contentPadding);
    mIgnoreCallbacks = false;
}
