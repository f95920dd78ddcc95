#pragma once

// The least of the duel's shared statics that the 2D layer uses: the duel's sound store and the tap that ends
// anywhere on the screen. Header-only, so the 2D layer can use it without linking the duel; the duel's own issue
// completes it in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Input.h"

namespace Tovrin1::Common {
class mbAudioStore;
}

namespace Tovrin1::Duel {

class Common {
public:
    // The duel's sound store (null until the duel scene or a test sets it).
    static inline Obj<Tovrin1::Common::mbAudioStore> AudioStore;

    // With touches: true when exactly one touch is on the screen and it ended this frame (two fingers never
    // count); without: mouse button 0 released this frame.
    static bool anywhereClick() {
        using TavroEngine::Input;
        if (Input::touchCount() > 0)
            return Input::touchCount() == 1 && Input::GetTouch(0).phase() == TavroEngine::TouchPhase::Ended;
        return Input::GetMouseButtonUp(0);
    }
};

} // namespace Tovrin1::Duel
