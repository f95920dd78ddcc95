#pragma once

// The duel scene's static registry, as far as it is built: the duel's sound store, the duel camera and the
// participants' demo parameters (stored by the character loader), the tap that ends anywhere on the screen and the
// depth-first search of descendants by name. Header-only, so the 2D layer can use it without linking the duel; the
// rest of the registry (participants, prompts, effects, UI objects) is completed in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"

namespace Tovrin1::Common {
class mbAudioStore;
}

namespace Tovrin1::Duel {

class mbDuelCamera;
class mbDuelDemoParameter;

class Common {
public:
    // The duel's sound store (null until the duel scene or a test sets it).
    static inline Obj<Tovrin1::Common::mbAudioStore> AudioStore;
    // The scene's camera rigs' owner; set before the participants are built.
    static inline Obj<mbDuelCamera> DuelCamera;
    static inline Obj<mbDuelDemoParameter> DemoParamPlayer;
    static inline Obj<mbDuelDemoParameter> DemoParamEnemy;
    static inline Obj<mbDuelDemoParameter> DemoParamSupport;

    // The first descendant of `root` named exactly `name`: each child is compared before its own descendants,
    // children in sibling order, inactive ones included; `root` itself is not compared. Null for a null root.
    static Obj<TavroEngine::GameObject> FindOffspring(const Obj<TavroEngine::GameObject>& root,
                                                      const System::String& name) {
        if (root == nullptr)
            return nullptr;
        const Obj<TavroEngine::Transform> transform = root->transform();
        for (int32_t i = 0; i < transform->childCount(); ++i) {
            const Obj<TavroEngine::GameObject> child = transform->GetChild(i)->gameObject();
            if (child->name() == name)
                return child;
            if (Obj<TavroEngine::GameObject> found = FindOffspring(child, name); found != nullptr)
                return found;
        }
        return nullptr;
    }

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
