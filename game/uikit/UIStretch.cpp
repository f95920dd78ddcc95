/*
 * Works out a target rectangle, derives a size from it by style, and writes that size to the
 * widget, the panel's clip region or the transform's scale. Awake caches the components that
 * decide which target is written, Start finds the camera and root, and Update does the whole
 * calculation. Start and the screen-size callback call Update directly, so it also runs outside
 * the engine's frame messages. In run-once mode Update disables the component when it gets to its
 * end.
 */
#include "game/uikit/UIStretch.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Bounds;
using TavroEngine::Mathf;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

void UIStretch::Awake() {
    mAnim = GetComponent<TavroEngine::Animation>();
    mRect = Rect();
    mTrans = transform();
    mWidget = GetComponent<UIWidget>();
    mSprite = GetComponent<UISprite>();
    mPanel = GetComponent<UIPanel>();
    // The event outlives this object's use of it, so OnDestroy has to remove a delegate built from
    // the same object and method.
    UICamera::onScreenResize += UICamera::OnScreenResize(this, &UIStretch::ScreenSizeChanged);
}

void UIStretch::OnDestroy() {
    UICamera::onScreenResize -= UICamera::OnScreenResize(this, &UIStretch::ScreenSizeChanged);
}

void UIStretch::ScreenSizeChanged() {
    // After a run-once stretch the component is disabled, so this direct call is what refreshes
    // it. Without runOnlyOnce the next frame's Update does the work, and before Start the camera
    // and root are not resolved yet.
    if (mStarted && runOnlyOnce)
        Update();
}

void UIStretch::Start() {
    // An explicitly set container wins; widgetContainer is then left as it is.
    if (container == nullptr && widgetContainer != nullptr) {
        container = widgetContainer->gameObject();
        widgetContainer = nullptr;
    }
    if (uiCamera == nullptr)
        uiCamera = LoomTools::FindCameraForLayer(gameObject()->layer());
    mRoot = LoomTools::FindInParents<UIRoot>(gameObject());
    Update();
    mStarted = true;
}

void UIStretch::Update() {
    // Returning here or for style None skips the set_enabled(false) at the end, so a run-once
    // component stays enabled and tries again next frame.
    if (mAnim != nullptr && mAnim->isPlaying())
        return;
    if (style == Style::None)
        return;

    // A widget on the container takes precedence over a panel; the panel is looked up only when
    // there is no widget.
    Obj<UIWidget> wc = container != nullptr ? container->GetComponent<UIWidget>() : nullptr;
    Obj<UIPanel> pc = container != nullptr && wc == nullptr ? container->GetComponent<UIPanel>() : nullptr;
    float adjustment = 1.0f;
    bool adjust = false;

    if (wc != nullptr) {
        // Measured in the parent's space, the same space in which this object's own size and scale
        // apply.
        const Bounds b = wc->CalculateBounds(mTrans->parent());
        mRect = Rect(b.min().x, b.min().y, b.size().x, b.size().y);
    } else if (pc != nullptr) {
        if (pc->clipping() == UIDrawCall::Clipping::None) {
            const float sw = float(TavroEngine::Screen::width());
            const float sh = float(TavroEngine::Screen::height());
            // The extra 0.5 gives half sizes, as the rectangle is centred on zero. A 1920x1080
            // screen with activeHeight 720 gives ratio 1/3 and a rectangle from (-640, -360) to
            // (640, 360).
            const float ratio = mRoot != nullptr ? float(mRoot->activeHeight()) / sh * 0.5f : 0.5f;
            mRect = Rect::MinMaxRect(-sw * ratio, -sh * ratio, sw * ratio, sh * ratio);
        } else {
            // The clip region holds a centre and a size, while Rect takes a corner: (10, 20, 200,
            // 100) becomes x -90, y -30, width 200, height 100.
            const Vector4 pos = pc->finalClipRegion();
            mRect = Rect(pos.x - pos.z * 0.5f, pos.y - pos.w * 0.5f, pos.z, pos.w);
        }
    } else if (container != nullptr) {
        Obj<TavroEngine::Transform> parentTrans = mTrans->parent();
        const Bounds b = parentTrans != nullptr
                             ? LoomMath::CalculateRelativeWidgetBounds(parentTrans, container->transform())
                             : LoomMath::CalculateRelativeWidgetBounds(container->transform());
        mRect = Rect(b.min().x, b.min().y, b.size().x, b.size().y);
    } else if (uiCamera != nullptr) {
        mRect = uiCamera->pixelRect();
        if (mRoot != nullptr) {
            adjustment = mRoot->pixelSizeAdjustment();
            adjust = adjustment != 1.0f;
        }
    } else {
        return;
    }

    float rectWidth = mRect.width();
    float rectHeight = mRect.height();
    // Only the camera branch sets adjust, and only with a root, so mRoot is set here. Scaling both
    // sides by the same factor keeps the aspect: 1920x1080 with activeHeight 720 becomes 1280x720.
    if (adjust && rectHeight > 1.0f) {
        const float scale = float(mRoot->activeHeight()) / rectHeight;
        rectWidth *= scale;
        rectHeight *= scale;
    }

    // Starts from the current size so that a dimension the style does not stretch keeps its value.
    Vector3 size =
        mWidget != nullptr ? Vector3(float(mWidget->width()), float(mWidget->height()), 0) : mTrans->localScale();
    if (style == Style::BasedOnHeight) {
        size.x = relativeSize.x * rectHeight;
        size.y = relativeSize.y * rectHeight;
    } else if (style == Style::FillKeepingRatio) {
        const float screenRatio = rectWidth / rectHeight;
        const float imageRatio = initialSize.x / initialSize.y;
        // Fill covers the rectangle and may overflow one side. For 1280x720, an initialSize of
        // 100x100 (ratio 1 against 1.78) scales by 12.8 to 1280x1280, while 200x100 (ratio 2)
        // scales by 7.2 to 1440x720.
        if (imageRatio < screenRatio) {
            const float scale = rectWidth / initialSize.x;
            size.x = rectWidth;
            size.y = initialSize.y * scale;
        } else {
            const float scale = rectHeight / initialSize.y;
            size.x = initialSize.x * scale;
            size.y = rectHeight;
        }
    } else if (style == Style::FitInternalKeepingRatio) {
        const float screenRatio = rectWidth / rectHeight;
        const float imageRatio = initialSize.x / initialSize.y;
        // The comparison is the reverse of the fill style, so the result stays inside the
        // rectangle: for 1280x720, 200x100 becomes 1280x640 and 100x100 becomes 720x720.
        if (imageRatio > screenRatio) {
            const float scale = rectWidth / initialSize.x;
            size.x = rectWidth;
            size.y = initialSize.y * scale;
        } else {
            const float scale = rectHeight / initialSize.y;
            size.x = initialSize.x * scale;
            size.y = rectHeight;
        }
    } else {
        if (style != Style::Vertical)
            size.x = relativeSize.x * rectWidth;
        if (style != Style::Horizontal)
            size.y = relativeSize.y * rectHeight;
    }

    const bool width = style != Style::Vertical;
    const bool height = style != Style::Horizontal;
    if (mWidget != nullptr) {
        // A sprite is a widget too; its border padding is in atlas pixels.
        const float m = mSprite != nullptr ? mSprite->pixelSize() : 1.0f;
        if (width)
            mWidget->set_width(Mathf::RoundToInt(size.x - borderPadding.x * m));
        if (height)
            mWidget->set_height(Mathf::RoundToInt(size.y - borderPadding.y * m));
        // The size now lives in the widget's dimensions, so the scale goes back to one; otherwise
        // it would count twice.
        size = Vector3(1, 1, 1);
    } else if (mPanel != nullptr) {
        // The region's centre (x, y) is kept; only its size in z and w changes.
        Vector4 cr = mPanel->baseClipRegion();
        if (width)
            cr.z = size.x - borderPadding.x;
        if (height)
            cr.w = size.y - borderPadding.y;
        mPanel->set_baseClipRegion(cr);
        size = Vector3(1, 1, 1);
    } else {
        if (width)
            size.x -= borderPadding.x;
        if (height)
            size.y -= borderPadding.y;
    }
    if (mTrans->localScale() != size)
        mTrans->set_localScale(size);
    // Outside play mode the component stays enabled, so later edits to its settings still take
    // effect.
    if (runOnlyOnce && TavroEngine::Application::isPlaying())
        set_enabled(false);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIStretch::Style, "", "UIStretch/Style", "Tovrin1.dll") {
    klass.EnumValue("None", UIStretch::Style::None);
    klass.EnumValue("Horizontal", UIStretch::Style::Horizontal);
    klass.EnumValue("Vertical", UIStretch::Style::Vertical);
    klass.EnumValue("Both", UIStretch::Style::Both);
    klass.EnumValue("BasedOnHeight", UIStretch::Style::BasedOnHeight);
    klass.EnumValue("FillKeepingRatio", UIStretch::Style::FillKeepingRatio);
    klass.EnumValue("FitInternalKeepingRatio", UIStretch::Style::FitInternalKeepingRatio);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIStretch, "", "Tovrin1.dll") {
    klass.Fields<&UIStretch::uiCamera, &UIStretch::container, &UIStretch::style, &UIStretch::runOnlyOnce,
                 &UIStretch::relativeSize, &UIStretch::initialSize, &UIStretch::borderPadding,
                 &UIStretch::widgetContainer>();
}
