#pragma once

#include <cstdint>

#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// One state object per control ID for the immediate-mode GUI.
class GUIStateObjects : public System::Object {
    TAVRO_SCRIPT_CLASS(GUIStateObjects, System::Object)

    // The object stored for the control ID when it is exactly of class t; otherwise a new instance of t (its
    // parameterless constructor) replaces whatever was stored. Null for a null class or one that cannot be made.
    static Ref<System::Object> GetStateObject(const ScriptClass* t, int32_t controlID);
};

// The state of a slider while it is dragged.
class SliderState : public System::Object {
    TAVRO_SCRIPT_CLASS(SliderState, System::Object)
    float dragStartPos = 0.0f;
    float dragStartValue = 0.0f;
    bool isDragging = false;
};

} // namespace TavroEngine
