#pragma once

// A blob shadow under a moving object (a bike, an enemy, the sky box under the player): it copies the chosen
// rotation axes of the object casting it, follows a position reference with an offset taken at start, scales with
// the object, and fades its material's strength (m_RateName) with the object's height above its base. The stage
// points the sky box's shadow at the player on its third frame; an enemy fade effect calls UpdateShadowRate.
// The materials of its renderers are its own instances and go with it. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/runtime/ChaseShadowMaterials.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

class cChaseShadow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseShadow, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_ReferBase;
    Obj<TavroEngine::GameObject> m_ReferObject;
    Obj<TavroEngine::GameObject> m_PosReferObject;
    float m_Ymin = 0;
    float m_Ymax = 0;
    float m_RateYmin = 1.0f;
    float m_RateYmax = 1.0f;
    float m_FadeSize = 1.0f;
    bool m_LockX = false;
    bool m_LockY = false;
    bool m_LockZ = false;
    bool m_LockPosX = false;
    bool m_LockPosY = true;
    bool m_LockPosZ = false;
    System::String m_RateName{u"_Rate"};
    TavroEngine::Vector3 m_OffsetPos;
    bool m_UseScale = false;
    TavroEngine::Vector3 m_LocalScale;
    TavroEngine::Vector3 m_Offset;
    bool m_updatePos = false;
    TavroEngine::Vector3 m_posOfs;

    void UpdateShadowRate();
    // The strength for a height above the floor, from the band fields (no object needed).
    float ShadowRate(float height) const;

private:
    void Start();
    void Update();
    void OnDestroy();

    ChaseShadowMaterials m_Materials;
};
