#pragma once

// Closes a course gimmick (a shutter or gate) as the player approaches: after a short start delay its local
// displacement from the closed position shrinks with the smallest distance to the player seen so far, so it
// closes on approach and never opens again. The collision objects below it are held at their start positions
// (the shutter moves, its hit areas stay where the gimmick stands). The
// gimmick entry points it at the player; the course entries reset m_DistanceMin when the fence shows again.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"

namespace TavroEngine {
class GameObject;
}
class cChaseCollision;

class cChaseShutter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseShutter, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_ReferObject;
    TavroEngine::Vector3 m_MaxPos;
    float m_MaxLen = 2.0f;
    float m_MinLen = 1.0f;
    TavroEngine::Vector3 m_OffsetPos;
    TavroEngine::Vector3 m_Offset;
    float m_DistanceMin = 10000.0f;
    Ref<System::Array<Obj<cChaseCollision>>> m_ccs;
    Ref<System::Array<TavroEngine::Vector3>> m_poss;
    float m_Delay = 0.2f;
    bool m_UpdateOk = false;
    TavroEngine::Vector3 m_posOfs;

    IEnumerator WaitUpdate();
    // The opening (0 closed .. 1 open) for the smallest distance seen.
    float Opening() const;

private:
    void Start();
    void Update();
    void OnDestroy();
};
