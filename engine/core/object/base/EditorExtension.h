#pragma once

#include "engine/core/object/base/Object.h"

// The common base of game objects, components and named assets. It adds nothing to Object.
class EditorExtension : public Object {
    TAVRO_DECLARE_OBJECT_CLASS(EditorExtension, Object, 18, false)

    EditorExtension(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
    ~EditorExtension() override;
};
