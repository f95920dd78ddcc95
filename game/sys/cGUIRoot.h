#pragma once

// The two parents of the 2D layer's objects: "GuiRoot" for those of the current scene (an ordinary scene object,
// gone with the scene and made afresh on the next use) and "GuiResidentRoot" for those that outlive scene changes
// (kept across loads). Scaling the root to 0 hides every scene-bound 2D object at once. Main thread only.

#include "engine/script/Obj.h"

#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Sys {

class cGUIRoot {
public:
    static constexpr const char* ROOT_NAME = "GuiRoot";
    static constexpr const char* RESIDENT_NAME = "GuiResidentRoot";

    static Obj<TavroEngine::GameObject> root();
    static Obj<TavroEngine::GameObject> residentRoot();
    // A missing object (or array) is ignored and makes no root.
    static void Add(const Obj<TavroEngine::GameObject>& obj);
    static void Add(const std::vector<Obj<TavroEngine::GameObject>>* objs);
    static void AddResident(const Obj<TavroEngine::GameObject>& obj);

private:
    static inline Obj<TavroEngine::GameObject> s_root;
    static inline Obj<TavroEngine::GameObject> s_resident;
};

} // namespace Tovrin1::Sys
