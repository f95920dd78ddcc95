/*
 * Shows one text window through a static instance. SetText sets the target, measures the text,
 * sizes the background and works out the resting place; Update then moves mCurrent towards mTarget
 * and turns it into alpha, offset and scale, using the mPos and mSize that SetText left. Start
 * gathers the widgets that SetAlpha fades, so widgets added later are not faded.
 */
#include "game/uikit/UITooltip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector3;

Obj<UITooltip> UITooltip::mInstance;

void UITooltip::ShowText(const System::String& tooltipText) {
    if (mInstance != nullptr)
        mInstance->SetText(tooltipText);
}

// Tells the target, not the picture: it turns false as soon as the fade-out begins.
bool UITooltip::isVisible() { return mInstance != nullptr && mInstance->mTarget == 1; }

void UITooltip::Awake() { mInstance = Obj<UITooltip>(this); }

void UITooltip::OnDestroy() {
    // A tooltip awoken later may have taken the place, and must keep it when an older one goes.
    if (mInstance.Get() == this)
        mInstance = nullptr;
}

void UITooltip::Start() {
    mTrans = transform();
    mWidgets = GetComponentsInChildren<UIWidget>();
    mPos = mTrans->localPosition();
    if (uiCamera == nullptr)
        uiCamera = LoomTools::FindCameraForLayer(gameObject()->layer());
    SetAlpha(0);
}

void UITooltip::Update() {
    if (mCurrent == mTarget)
        return;
    mCurrent = TavroEngine::Mathf::Lerp(mCurrent, mTarget, RealTime::deltaTime() * appearSpeed);
    // Each step covers only a share of the remaining distance, so the value is snapped at the end;
    // otherwise the early return above might not be reached for a long time.
    if (std::fabs(mCurrent - mTarget) < 0.001f)
        mCurrent = mTarget;
    SetAlpha(mCurrent * mCurrent);
    if (scalingTransitions && mTrans != nullptr) {
        // The slide starts a quarter of the size to the left and above: a 200 by 80 window starts
        // 50 left and 20 up.
        const Vector3 offset = Vector3(mSize.x * 0.25f, -mSize.y * 0.25f, mSize.z * 0.25f);
        mTrans->set_localPosition(Vector3::Lerp(mPos - offset, mPos, mCurrent));
        const float s = 1.5f - 0.5f * mCurrent;
        mTrans->set_localScale(Vector3(s, s, s));
    }
}

void UITooltip::SetAlpha(float val) {
    if (mWidgets == nullptr)
        return;
    for (int32_t i = 0; i < mWidgets->Length(); ++i) {
        Obj<UIWidget> w = (*mWidgets)[i];
        if (w == nullptr)
            continue;
        // Only the alpha is replaced, so each widget keeps its colour but loses any alpha of its
        // own.
        TavroEngine::Color c = w->color();
        c.a = val;
        w->set_color(c);
    }
}

void UITooltip::SetText(const System::String& tooltipText) {
    if (text == nullptr || System::String::IsNullOrEmpty(tooltipText)) {
        // The old text and place stay as they are, so the window fades out unchanged.
        mTarget = 0;
        return;
    }
    mTarget = 1;
    if (mTrans == nullptr) // shown before its Start
        mTrans = transform();
    text->set_text(tooltipText);
    mPos = TavroEngine::Input::mousePosition();

    Obj<TavroEngine::Transform> textTrans = text->cachedTransform();
    const Vector3 offset = textTrans->localPosition();
    const Vector3 scale = textTrans->localScale();
    const TavroEngine::Vector2 printed = text->printedSize();
    mSize = Vector3(printed.x * scale.x, printed.y * scale.y, 0);
    if (background != nullptr) {
        const TavroEngine::Vector4 b = background->border();
        // The text's distance from the border is repeated on the far side: a text 100 wide at
        // offset 12 with borders of 8 gives 100 + 16 + 4 * 2 = 124. The label hangs below the
        // origin, hence the minus on y.
        mSize.x += b.x + b.z + (offset.x - b.x) * 2;
        mSize.y += b.y + b.w + (-offset.y - b.y) * 2;
        background->set_width(TavroEngine::Mathf::RoundToInt(mSize.x));
        background->set_height(TavroEngine::Mathf::RoundToInt(mSize.y));
    }

    const float screenWidth = float(TavroEngine::Screen::width());
    const float screenHeight = float(TavroEngine::Screen::height());
    if (uiCamera != nullptr) {
        mPos.x = std::clamp(mPos.x / screenWidth, 0.0f, 1.0f);
        mPos.y = std::clamp(mPos.y / screenHeight, 0.0f, 1.0f);
        // A window at the scene root has no parent scale: its own units are world units.
        Obj<TavroEngine::Transform> parent = mTrans->parent();
        // The orthographic size is half the view's height, here converted to the parent's units.
        // With 360 on a 1280 by 720 screen the ratio is 1, so a 128 by 72 window takes 0.1 each
        // way and is held to x at most 0.9 and y at least 0.1.
        const float activeSize = uiCamera->orthographicSize() / (parent != nullptr ? parent->lossyScale().y : 1.0f);
        const float ratio = screenHeight * 0.5f / activeSize;
        const TavroEngine::Vector2 extent(ratio * mSize.x / screenWidth, ratio * mSize.y / screenHeight);
        mPos.x = std::min(mPos.x, 1 - extent.x);
        mPos.y = std::max(mPos.y, extent.y);
        mTrans->set_position(uiCamera->ViewportToWorldPoint(mPos));
        // Read back in local units, where rounding puts the window on whole units and where Update
        // slides it.
        mPos = mTrans->localPosition();
        mPos.x = std::round(mPos.x);
        mPos.y = std::round(mPos.y);
        mTrans->set_localPosition(mPos);
    } else {
        if (mPos.x + mSize.x > screenWidth)
            mPos.x = screenWidth - mSize.x;
        if (mPos.y - mSize.y < 0)
            mPos.y = mSize.y;
        // Moves the origin from the screen's corner to its centre: on a 1280 wide screen, 0
        // becomes -640.
        mPos.x -= screenWidth * 0.5f;
        mPos.y -= screenHeight * 0.5f;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(UITooltip, "", "Tovrin1.dll") {
    klass.Fields<&UITooltip::uiCamera, &UITooltip::text, &UITooltip::background, &UITooltip::appearSpeed,
                 &UITooltip::scalingTransitions>();
}
