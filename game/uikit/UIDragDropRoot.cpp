/*
 * Publishes this transform as the static drag root while the component is enabled.
 */
#include "game/uikit/UIDragDropRoot.h"

#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;

TAVRO_REGISTER_SCRIPT_CLASS(UIDragDropRoot, "", "Tovrin1.dll") {}

Obj<Transform> UIDragDropRoot::root;

void UIDragDropRoot::OnEnable() {
    root = transform();
}

void UIDragDropRoot::OnDisable() {
    // Another root may have taken over since; its entry must survive.
    if (root == transform())
        root = nullptr;
}
