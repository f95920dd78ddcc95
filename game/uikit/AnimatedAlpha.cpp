/*
 * Looks its targets up on enable only, so one added later waits for the next enable, and pushes
 * alpha immediately as well.
 */
#include "game/uikit/AnimatedAlpha.h"

#include "platform/runtime/ScriptClassBuilder.h"

void AnimatedAlpha::OnEnable() {
    mWidget = GetComponent<UIWidget>();
    mPanel = GetComponent<UIPanel>();
    LateUpdate();
}

void AnimatedAlpha::LateUpdate() {
    if (mWidget != nullptr)
        mWidget->set_alpha(alpha);
    if (mPanel != nullptr)
        mPanel->set_alpha(alpha);
}

TAVRO_REGISTER_SCRIPT_CLASS(AnimatedAlpha, "", "Tovrin1.dll") {
    klass.Field<&AnimatedAlpha::alpha>();
}
