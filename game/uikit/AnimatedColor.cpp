/*
 * Finds the widget on enable only and pushes the colour right then, not waiting for the first
 * LateUpdate.
 */
#include "game/uikit/AnimatedColor.h"

#include "platform/runtime/ScriptClassBuilder.h"

void AnimatedColor::OnEnable() {
    mWidget = GetComponent<UIWidget>();
    LateUpdate();
}

void AnimatedColor::LateUpdate() {
    if (mWidget != nullptr)
        mWidget->set_color(color);
}

TAVRO_REGISTER_SCRIPT_CLASS(AnimatedColor, "", "Tovrin1.dll") {
    klass.Field<&AnimatedColor::color>();
}
