/*
 * Tags its object on Start, writing the tag only when it differs, and registers the view fields
 * with the script layer.
 */
#include "game/uikit/UISnapshotPoint.h"

#include "platform/runtime/ScriptClassBuilder.h"

void UISnapshotPoint::Start() {
    const System::String editorOnly(u"EditorOnly");
    if (tag() != editorOnly)
        set_tag(editorOnly);
}

TAVRO_REGISTER_SCRIPT_CLASS(UISnapshotPoint, "", "Tovrin1.dll") {
    klass.Fields<&UISnapshotPoint::isOrthographic, &UISnapshotPoint::nearClip, &UISnapshotPoint::farClip,
                 &UISnapshotPoint::fieldOfView, &UISnapshotPoint::orthoSize>();
}
