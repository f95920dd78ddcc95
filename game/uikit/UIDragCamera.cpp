/*
 * Relays pointer messages received by this object to a draggable camera, with Forwarding as the
 * common gate for all three handlers.
 */
#include "game/uikit/UIDragCamera.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/LoomTools.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector2;

TAVRO_REGISTER_SCRIPT_CLASS(UIDragCamera, "", "Tovrin1.dll") {
    klass.Fields<&UIDragCamera::draggableCamera>();
    klass.Method<&UIDragCamera::OnPress>();
    klass.Method<&UIDragCamera::OnDrag>();
    klass.Method<&UIDragCamera::OnScroll>();
}

// A camera that is already assigned is kept. If none is found the field stays null and Forwarding
// drops every message.
void UIDragCamera::Awake() {
    if (draggableCamera == nullptr)
        draggableCamera = LoomTools::FindInParents<UIDraggableCamera>(gameObject());
}

// Checked anew for each message, so disabling this component in the middle of a drag also holds
// back the release.
bool UIDragCamera::Forwarding() {
    return enabled() && LoomTools::GetActive(gameObject()) && draggableCamera != nullptr;
}

void UIDragCamera::OnPress(bool isPressed) {
    if (Forwarding())
        draggableCamera->Press(isPressed);
}

void UIDragCamera::OnDrag(Vector2 delta) {
    if (Forwarding())
        draggableCamera->Drag(delta);
}

void UIDragCamera::OnScroll(float delta) {
    if (Forwarding())
        draggableCamera->Scroll(delta);
}
