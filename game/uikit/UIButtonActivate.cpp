/*
 * Passes each click on to LoomTools::SetActive with the configured state, so repeated clicks apply
 * the same value again and do not toggle the target.
 */
#include "game/uikit/UIButtonActivate.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/LoomTools.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIButtonActivate, "", "Tovrin1.dll") {
    klass.Fields<&UIButtonActivate::target, &UIButtonActivate::state>();
    klass.Method<&UIButtonActivate::OnClick>();
}

void UIButtonActivate::OnClick() {
    if (target != nullptr)
        LoomTools::SetActive(target, state);
}
