/*
 * Works out a reference rectangle from the container or the camera, picks a point on it by side,
 * adds the offsets and moves the transform there. Start resolves the references, places the object
 * and then sets mStarted, which opens the way for the resize handler. Update does the whole
 * placement, and its last steps depend on the source: a camera rectangle is in screen pixels, a
 * container rectangle in local units. The static resize event holds a subscription from Awake
 * until OnDestroy.
 */
#include "game/uikit/UIAnchor.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Mathf.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Bounds;
using TavroEngine::Mathf;
using TavroEngine::Transform;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

void UIAnchor::Awake() {
    mTrans = transform();
    mAnim = GetComponent<TavroEngine::Animation>();
    // OnDestroy removes this subscription by building a delegate from the same object and method,
    // so the two lines must be changed together.
    UICamera::onScreenResize += UICamera::OnScreenResize(this, &UIAnchor::ScreenSizeChanged);
}

void UIAnchor::OnDestroy() {
    UICamera::onScreenResize -= UICamera::OnScreenResize(this, &UIAnchor::ScreenSizeChanged);
}

void UIAnchor::ScreenSizeChanged() {
    // Before Start has run there is nothing to redo, and an anchor that runs every frame follows
    // the new size in its next Update.
    if (mStarted && runOnlyOnce)
        Update();
}

void UIAnchor::Start() {
    // Moves the widget reference over to container. A container that is already set wins, and
    // widgetContainer is then left as it is.
    if (container == nullptr && widgetContainer != nullptr) {
        container = widgetContainer->gameObject();
        widgetContainer = nullptr;
    }
    mRoot = LoomTools::FindInParents<UIRoot>(gameObject());
    if (uiCamera == nullptr)
        uiCamera = LoomTools::FindCameraForLayer(gameObject()->layer());
    Update();
    mStarted = true;
}

void UIAnchor::Update() {
    // Returns before the switch-off at the end, so a run-once anchor stays enabled during the
    // animation and is placed by the first update after it.
    if (mAnim != nullptr && mAnim->enabled() && mAnim->isPlaying())
        return;
    if (mTrans == nullptr)
        mTrans = transform();

    bool useCamera = false;
    Obj<UIWidget> widget = container != nullptr ? container->GetComponent<UIWidget>() : nullptr;
    Obj<UIPanel> panel = container != nullptr ? container->GetComponent<UIPanel>() : nullptr;
    if (widget != nullptr) {
        const Bounds b = widget->CalculateBounds(container->transform()->parent());
        mRect = TavroEngine::Rect(b.min().x, b.min().y, b.size().x, b.size().y);
    } else if (panel != nullptr) {
        if (panel->mClipping == UIDrawCall::Clipping::None) {
            const Vector2 screen = LoomTools::screenSize();
            // Half the ratio of units to pixels. On a 2560x1440 screen with an active height of
            // 720 it is 0.25, giving -640..640 by -360..360. Without a root it is 0.5, so a unit
            // equals a pixel.
            const float ratio = mRoot != nullptr ? float(mRoot->activeHeight()) / screen.y * 0.5f : 0.5f;
            mRect =
                TavroEngine::Rect::MinMaxRect(-screen.x * ratio, -screen.y * ratio, screen.x * ratio, screen.y * ratio);
        } else {
            const TavroEngine::Vector4 clip = panel->finalClipRegion();
            // The clip region holds its centre in x, y and its size in z, w: (10, 0, 200, 100)
            // spans -90..110 by -50..50.
            mRect = TavroEngine::Rect(clip.x - clip.z * 0.5f, clip.y - clip.w * 0.5f, clip.z, clip.w);
        }
    } else if (container != nullptr) {
        const Obj<Transform> own = container->transform();
        const Obj<Transform> parent = own->parent();
        const Bounds b = LoomMath::CalculateRelativeWidgetBounds(parent != nullptr ? parent : own, own, false);
        mRect = TavroEngine::Rect(b.min().x, b.min().y, b.size().x, b.size().y);
    } else if (uiCamera != nullptr) {
        useCamera = true;
        const Vector2 screen = LoomTools::screenSize();
        const TavroEngine::Rect view = uiCamera->rect();
        mRect = TavroEngine::Rect::MinMaxRect(view.xMin() * screen.x, view.yMin() * screen.y, view.xMax() * screen.x,
                                              view.yMax() * screen.y);
    } else {
        // Without a source the object stays where it is and even a run-once anchor stays enabled,
        // so the next update tries again.
        return;
    }

    const float left = mRect.xMin(), right = mRect.xMax(), bottom = mRect.yMin(), top = mRect.yMax();
    const float cx = (left + right) * 0.5f;
    const float cy = (bottom + top) * 0.5f;
    Vector3 v(cx, cy, 0);
    switch (side) {
    case Side::BottomLeft:
        v = Vector3(left, bottom, 0);
        break;
    case Side::Left:
        v = Vector3(left, cy, 0);
        break;
    case Side::TopLeft:
        v = Vector3(left, top, 0);
        break;
    case Side::Top:
        v = Vector3(cx, top, 0);
        break;
    case Side::TopRight:
        v = Vector3(right, top, 0);
        break;
    case Side::Right:
        v = Vector3(right, cy, 0);
        break;
    case Side::BottomRight:
        v = Vector3(right, bottom, 0);
        break;
    case Side::Bottom:
        v = Vector3(cx, bottom, 0);
        break;
    case Side::Center:
        break;
    }
    // A relative offset of 0.1 on a rectangle 800 wide adds 80; pixelOffset is added unscaled, in
    // the rectangle's own units.
    v.x += pixelOffset.x + relativeOffset.x * mRect.width();
    v.y += pixelOffset.y + relativeOffset.y * mRect.height();

    if (useCamera) {
        if (uiCamera->orthographic()) {
            v.x = Mathf::Round(v.x);
            v.y = Mathf::Round(v.y);
        }
        // ScreenToWorldPoint reads z as the distance from the camera, so the object's present
        // distance is put in to keep its depth.
        v.z = uiCamera->WorldToScreenPoint(mTrans->position()).z;
        v = uiCamera->ScreenToWorldPoint(v);
    } else {
        v.x = Mathf::Round(v.x);
        v.y = Mathf::Round(v.y);
        if (panel != nullptr) {
            v = panel->cachedTransform()->TransformPoint(v);
        } else if (container != nullptr) {
            if (Obj<Transform> parent = container->transform()->parent(); parent != nullptr)
                v = parent->TransformPoint(v);
        }
        // The rectangle carries no depth, so the world z the object already has is put back after
        // the conversion.
        v.z = mTrans->position().z;
    }
    if (mTrans->position() != v)
        mTrans->set_position(v);
    // Outside play mode a run-once anchor stays enabled and goes on placing its object.
    if (runOnlyOnce && TavroEngine::Application::isPlaying())
        set_enabled(false);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIAnchor::Side, "", "UIAnchor/Side", "Tovrin1.dll") {
    using S = UIAnchor::Side;
    klass.EnumValue("BottomLeft", S::BottomLeft).EnumValue("Left", S::Left).EnumValue("TopLeft", S::TopLeft);
    klass.EnumValue("Top", S::Top).EnumValue("TopRight", S::TopRight).EnumValue("Right", S::Right);
    klass.EnumValue("BottomRight", S::BottomRight).EnumValue("Bottom", S::Bottom).EnumValue("Center", S::Center);
}
TAVRO_REGISTER_SCRIPT_CLASS(UIAnchor, "", "Tovrin1.dll") {
    // widgetContainer is registered so that stored data can still bring it to Start; run-time
    // state such as mRect and mStarted is left out.
    klass.Fields<&UIAnchor::uiCamera, &UIAnchor::container, &UIAnchor::side, &UIAnchor::runOnlyOnce,
                 &UIAnchor::relativeOffset, &UIAnchor::pixelOffset, &UIAnchor::widgetContainer>();
}
