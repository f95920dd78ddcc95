#pragma once

// Attachments that follow a reference object and fade with its height: blob shadows of bikes, enemies and bosses,
// and the ailment effect on the player (which gets an mbChaseShadow at run time with its references set).
// In LateUpdate (after the frame's animation) they take the reference's local rotation (locked axes 0), follow
// the position reference on the unlocked axes, and write the height rate into the float `m_RateName` of the own
// material instance of every renderer below them. mbChaseShadow keeps the offset it had at Start and can follow
// the reference's scale; mbChaseShadow2 follows the position directly and can stretch along z as the reference
// pitches. OnDestroy frees the material instances the rate made. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/runtime/ChaseShadowMaterials.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

class mbChaseShadow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseShadow, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_ReferBase;
    Obj<TavroEngine::GameObject> m_ReferObject;
    Obj<TavroEngine::GameObject> m_PosReferObject;
    float m_Ymin = 0;
    float m_Ymax = 0;
    float m_RateYmin = 1;
    float m_RateYmax = 1;
    float m_FadeSize = 1;
    bool m_LockX = false;
    bool m_LockY = false;
    bool m_LockZ = false;
    bool m_LockPosX = false;
    bool m_LockPosY = true;
    bool m_LockPosZ = false;
    System::String m_RateName = System::String(u"_Rate");
    TavroEngine::Vector3 m_OffsetPos;
    bool m_UseScale = false;
    TavroEngine::Vector3 m_LocalScale;
    TavroEngine::Vector3 m_Offset;
    bool m_updatePos = false;
    TavroEngine::Vector3 m_posOfs;

    void UpdateShadowRate();

    void Start();
    void LateUpdate();
    void OnDestroy();

private:
    ChaseShadowMaterials m_Materials;
};

class mbChaseShadow2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseShadow2, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_ReferBase;
    Obj<TavroEngine::GameObject> m_ReferObject;
    Obj<TavroEngine::GameObject> m_PosReferObject;
    float m_Ymin = 0;
    float m_Ymax = 0;
    float m_RateYmin = 1;
    float m_RateYmax = 1;
    float m_FadeSize = 1;
    bool m_LockX = false;
    bool m_LockY = false;
    bool m_LockZ = false;
    bool m_LockPosX = false;
    bool m_LockPosY = true;
    bool m_LockPosZ = false;
    System::String m_RateName = System::String(u"_Rate");
    TavroEngine::Vector3 m_OffsetPos;
    bool m_Rot2Scale = false;
    TavroEngine::Vector3 m_Scale = TavroEngine::Vector3(1, 1, 1);

    void UpdateShadowRate();

    void Start() {}
    void LateUpdate();
    void OnDestroy();

private:
    ChaseShadowMaterials m_Materials;
};
