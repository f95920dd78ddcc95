/*
 * Scales the UI's root transform so that a chosen number of UI units fills the height of a view
 * two world units tall. Update turns activeHeight into that scale, GetPixelSizeAdjustment gives
 * the matching units per screen pixel, and the list of enabled roots, kept by OnEnable and
 * OnDisable, is what Broadcast walks.
 */
#include "game/uikit/UIRoot.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIOrthoCamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <limits>

using namespace TavroEngine;

int32_t UIRoot::activeHeight() {
    if (scalingStyle == Scaling::FixedSize || scalingStyle == Scaling::FixedSizeOnMobiles)
        return manualHeight;
    float w = float(Screen::width());
    float h = float(Screen::height());
    const float aspect = w / h;
    // The width follows each clamp to keep the aspect: a 960 by 480 screen with `minimumHeight`
    // 720 counts as 1440 by 720.
    if (h < float(minimumHeight)) {
        h = float(minimumHeight);
        w = h * aspect;
    } else if (h > float(maximumHeight)) {
        h = float(maximumHeight);
        w = h * aspect;
    }
    // Dividing by an aspect below 1 raises the height, which makes the UI smaller: 600 by 1200 has
    // aspect 0.5 and yields 2400. This follows the clamp, so the result may exceed
    // `maximumHeight`.
    if (shrinkPortraitUI && h > w)
        h /= aspect;
    const int32_t height = Mathf::RoundToInt(h);
    return adjustByDPI ? LoomMath::AdjustByDPI(float(height)) : height;
}

float UIRoot::pixelSizeAdjustment() {
    return GetPixelSizeAdjustment(Mathf::RoundToInt(float(Screen::height())));
}

float UIRoot::GetPixelSizeAdjustment(int32_t height) const {
    // Keeps the divisions below away from zero when the screen reports no height.
    height = std::max(2, height);
    // With `manualHeight` 720 on a 1440 pixel screen, one pixel is worth 0.5 units.
    if (scalingStyle == Scaling::FixedSize || scalingStyle == Scaling::FixedSizeOnMobiles)
        return float(manualHeight) / float(height);
    // Outside the limits the nearer limit is spread over the real height: minimum 720 on 480
    // pixels gives 1.5. Between them a unit is one pixel.
    if (height < minimumHeight)
        return float(minimumHeight) / float(height);
    if (height > maximumHeight)
        return float(maximumHeight) / float(height);
    return 1.0f;
}

// A null object, or one with no root above it, gets the neutral factor 1.
float UIRoot::GetPixelSizeAdjustment(const Obj<GameObject>& go) {
    // The root on the object or its nearest ancestor.
    for (Obj<Transform> t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent())
        if (Obj<UIRoot> root = t->GetComponent<UIRoot>(); root != nullptr)
            return root->pixelSizeAdjustment();
    return 1.0f;
}

void UIRoot::Broadcast(System::String funcName) {
    // A receiver may enable or disable roots: the list is read afresh at every step.
    for (int32_t i = 0; i < list.size; ++i)
        if (Obj<UIRoot> root = list[i]; root != nullptr)
            root->BroadcastMessage(funcName, SendMessageOptions::DontRequireReceiver);
}

void UIRoot::Broadcast(System::String funcName, const Ref<System::Object>& param) {
    // A null parameter is logged and nothing is sent; use the overload without a parameter
    // instead.
    if (param == nullptr) {
        Debug::LogError(System::String(u"SendMessage is bugged when you try to pass 'null' in the parameter field. "
                                       u"It behaves as if no parameter was specified."));
        return;
    }
    // A receiver may enable or disable roots: the list is read afresh at every step.
    for (int32_t i = 0; i < list.size; ++i)
        if (Obj<UIRoot> root = list[i]; root != nullptr)
            root->BroadcastMessage(funcName, param, SendMessageOptions::DontRequireReceiver);
}

void UIRoot::Awake() {
    mTrans = transform();
}

void UIRoot::OnEnable() {
    list.Add(Obj<UIRoot>(this));
}

void UIRoot::OnDisable() {
    list.Remove(Obj<UIRoot>(this));
}

void UIRoot::Start() {
    if (Obj<UIOrthoCamera> oc = GetComponentInChildren<UIOrthoCamera>(); oc != nullptr) {
        Debug::LogWarning(System::String(u"UIRoot should not be active at the same time as UIOrthoCamera. "
                                         u"Disabling UIOrthoCamera."),
                          oc);
        // Orthographic size is half the view's height, so 1 gives the two units that Update's
        // scale relies on.
        if (Obj<Camera> cam = oc->gameObject()->GetComponent<Camera>(); cam != nullptr)
            cam->set_orthographicSize(1.0f);
        oc->set_enabled(false);
    } else {
        // Sets the scale right away instead of leaving it unset until the first Update.
        Update();
    }
}

void UIRoot::Update() {
    if (mTrans == nullptr)
        return;
    const float h = float(activeHeight());
    if (h <= 0)
        return;
    // An active height of 800 gives 0.0025, and 800 units of that size span the two world units.
    // The test above keeps zero out of this division.
    const float s = 2.0f / h;
    const Vector3 ls = mTrans->localScale();
    // The tolerance is the smallest positive float, so practically any difference is written,
    // while an unchanged scale leaves the transform untouched.
    constexpr float eps = std::numeric_limits<float>::denorm_min();
    if (std::fabs(ls.x - s) > eps || std::fabs(ls.y - s) > eps || std::fabs(ls.z - s) > eps)
        mTrans->set_localScale(Vector3(s, s, s));
}

TAVRO_REGISTER_SCRIPT_TYPE(UIRoot::Scaling, "", "UIRoot/Scaling", "Tovrin1.dll") {
    klass.EnumValue("PixelPerfect", UIRoot::Scaling::PixelPerfect);
    klass.EnumValue("FixedSize", UIRoot::Scaling::FixedSize);
    klass.EnumValue("FixedSizeOnMobiles", UIRoot::Scaling::FixedSizeOnMobiles);
}

// `mTrans` is left out because Awake fetches it again.
TAVRO_REGISTER_SCRIPT_CLASS(UIRoot, "", "Tovrin1.dll") {
    klass.Fields<&UIRoot::scalingStyle, &UIRoot::manualHeight, &UIRoot::minimumHeight, &UIRoot::maximumHeight,
                 &UIRoot::adjustByDPI, &UIRoot::shrinkPortraitUI>();
}
