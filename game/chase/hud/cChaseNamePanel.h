#pragma once

// The name panel of the chase: a short text shown at a screen place (pixels from the screen centre, z the panel's
// depth), such as the "MISS!" over a boss whose drain missed. This is its least form: the panel is an object named
// after its text under the HUD's screen place, removed after its show time; its lettering is the HUD issue's.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {

class cChaseNamePanel {
public:
    static constexpr float SHOW_TIME = 1.0f;
    // Creates and shows the panel; answers its object.
    Obj<TavroEngine::GameObject> generateObj(TavroEngine::Vector3 pos, System::String panelName);
    // Panels shown so far and the last text, for the tests.
    static inline int32_t s_Shown = 0;
    static inline System::String s_LastText;
};

} // namespace Tovrin1::Common
