#include "game/uikit/UIRoot.h"

#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/SendMessageOptions.h"
#include "game/uikit/LoomMath.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace TavroEngine;

int32_t UIRoot::activeHeight() {
    if (scalingStyle == Scaling::FixedSize || scalingStyle == Scaling::FixedSizeOnMobiles)
        return manualHeight;
    float w = float(Screen::width());
    float h = float(Screen::height());
    const float aspect = w / h;
    if (h < float(minimumHeight)) {
        h = float(minimumHeight);
        w = aspect * h;
    } else if (h > float(maximumHeight)) {
        h = float(maximumHeight);
        w = aspect * h;
    }
    if (shrinkPortraitUI && h > w)
        h /= aspect;
    const int32_t height = Mathf::RoundToInt(h);
    return adjustByDPI ? LoomMath::AdjustByDPI(float(height)) : height;
}

float UIRoot::pixelSizeAdjustment() {
    return GetPixelSizeAdjustment(Screen::height());
}

float UIRoot::GetPixelSizeAdjustment(int32_t height) {
    height = std::max(2, height);
    if (scalingStyle == Scaling::FixedSize)
        return float(manualHeight) / float(height);
    if (height < minimumHeight)
        return float(minimumHeight) / float(height);
    if (height > maximumHeight)
        return float(maximumHeight) / float(height);
    return 1;
}

void UIRoot::Broadcast(System::String funcName) {
    for (int32_t i = 0; i < list.size; ++i)
        if (Obj<UIRoot> root = list[i])
            root->BroadcastMessage(funcName, SendMessageOptions::DontRequireReceiver);
}

void UIRoot::OnEnable() {
    list.Add(this);
}

void UIRoot::OnDisable() {
    list.Remove(this);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIRoot::Scaling, "", "UIRoot/Scaling", "Tovrin1.dll") {
    klass.EnumValue("PixelPerfect", UIRoot::Scaling::PixelPerfect);
    klass.EnumValue("FixedSize", UIRoot::Scaling::FixedSize);
    klass.EnumValue("FixedSizeOnMobiles", UIRoot::Scaling::FixedSizeOnMobiles);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIRoot, "", "Tovrin1.dll") {
    klass.Field<&UIRoot::scalingStyle>();
    klass.Field<&UIRoot::manualHeight>();
    klass.Field<&UIRoot::minimumHeight>();
    klass.Field<&UIRoot::maximumHeight>();
    klass.Field<&UIRoot::adjustByDPI>();
    klass.Field<&UIRoot::shrinkPortraitUI>();
}
