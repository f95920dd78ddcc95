#pragma once

// Render and pose switches of course objects.
// - mbChaseRenderCtrl: one pass after Start: shows the renderers below it after m_OnTime seconds and hides them
//   m_OffTime seconds later (scaled time); a negative time skips that step.
// - mbChaseShutter: closes two named parts ("L" and "R" under the stage's 2D collision object) as the player comes
//   nearer, from their open (1) to their closed (2) local positions between m_MaxLen and m_MinLen metres; only
//   the smallest distance seen counts, so they never open again, and the first distance below m_MinLen ends it.
//   Updates begin m_Delay seconds after Start; nothing works without the stage manager on the map root itself.
// - mbChasePostST: scales and shifts its object after animation, every frame (compounding on an object that no
//   animation resets).
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

class cMakeMap;

class mbChaseRenderCtrl : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseRenderCtrl, TavroEngine::ScriptBehaviour)

public:
    float m_OnTime = 0;
    float m_OffTime = 0;

    IEnumerator RenderCtrl();

    void Start();
};

class mbChaseShutter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseShutter, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_ReferObject;
    Obj<TavroEngine::GameObject> m_TargetObjectL;
    Obj<TavroEngine::GameObject> m_TargetObjectR;
    TavroEngine::Vector3 m_Pos1L;
    TavroEngine::Vector3 m_Pos2L;
    TavroEngine::Vector3 m_Pos1R;
    TavroEngine::Vector3 m_Pos2R;
    System::String m_CollisionNameL = System::String(u"L");
    System::String m_CollisionNameR = System::String(u"R");
    float m_MaxLen = 20;
    float m_MinLen = 1;
    TavroEngine::Vector3 m_Offset;
    float m_DistanceMin = 10000;
    float m_Delay = 0.2f;
    bool m_UpdateOk = false;
    bool m_Done = false;
    Obj<cMakeMap> m_MakeMap;
    TavroEngine::Vector3 m_posOfs;

    IEnumerator WaitUpdate();

    void Start();
    void Update();
};

class mbChasePostST : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChasePostST, TavroEngine::ScriptBehaviour)

public:
    TavroEngine::Vector3 m_Offset;
    float m_Scale = 1;

    void Awake() {}
    void Start() {}
    void LateUpdate();
};
