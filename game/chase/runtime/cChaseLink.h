#pragma once

// A course object built of joined pieces. Two independent jobs:
// - Attachment: when other code names an object in m_Parent, Update moves and turns this object so that its own
//   joint (the first transform at or below it named "joint_start...") lands on that object's joint ("joint_end..."),
//   and makes it a sibling of that object. Retried every frame until both joints exist.
// - Detail switch: for the object's whole life a coroutine turns the LOD groups at or below it off while the main
//   camera is at least the stage's culling length away and on again when it comes nearer, checked every 0.5 s, and
//   only when the level changes. On a stage without a culling length it ends at once.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

class cChaseLink : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseLink, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_Parent;
    Obj<TavroEngine::GameObject> m_Parent2;
    int32_t m_Lod = 0;
    Obj<TavroEngine::GameObject> m_LastParent;

    void Start();
    void Update();
    IEnumerator CheckLOD();

    // The first transform at or below `root`, in hierarchy order, whose name begins with `prefix`; null when none.
    static Obj<TavroEngine::Transform> FindJoint(const Obj<TavroEngine::Transform>& root, const char16_t* prefix);
};
