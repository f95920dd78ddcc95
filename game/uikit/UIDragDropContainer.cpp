/*
 * Registers the drop surface and its stored field; UIDragDropItem reads them on release.
 */
#include "game/uikit/UIDragDropContainer.h"

#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIDragDropContainer, "", "Tovrin1.dll") {
    klass.Fields<&UIDragDropContainer::reparentTarget>();
}
