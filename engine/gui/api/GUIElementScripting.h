#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/String.h"

// The script side of the GUI elements: GUIText's text and colour, and the GUILayer's hit test. Members call the
// internal calls of engine/gui/bindings.
namespace TavroEngine {

class GUIElement : public Behaviour {
    TAVRO_SCRIPT_CLASS(GUIElement, Behaviour)
};

class GUIText : public GUIElement {
    TAVRO_SCRIPT_CLASS(GUIText, GUIElement)
    void set_text(System::String value);
    void set_color(Color value);
};

class GUILayer : public Behaviour {
    TAVRO_SCRIPT_CLASS(GUILayer, Behaviour)
    // The element under a screen position (pixels), or null.
    Obj<GUIElement> HitTest(Vector3 screenPosition);
};

} // namespace TavroEngine
