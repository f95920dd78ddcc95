#pragma once

// Ailment effects floating above the enemy they affect: Eff_Ailments_EnemyPos finds the enemy model's hips, head and
// scale node at start, takes the height above the hips from the table of Eff_Ailments_AppointEnemyPos_00 (by the
// enemy object's exact name) or else from the tops of the enemy's capsule colliders, and every frame moves its "pos"
// object there (or above the head), scaled by how far the scale and hips nodes grew since the start. A scale node
// that starts at 0 height leaves the offset unscaled. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class CapsuleCollider;
class GameObject;
} // namespace TavroEngine

// A table row: an enemy's (or boss's) exact object name and its offset above the hips.
class sAppointEnemyID : public System::Object {
    TAVRO_SCRIPT_CLASS(sAppointEnemyID, System::Object)
public:
    System::String m_enemyMame;
    TavroEngine::Vector3 m_pos;
};
class sAppointBossEnemyID : public System::Object {
    TAVRO_SCRIPT_CLASS(sAppointBossEnemyID, System::Object)
public:
    System::String m_bossEnemyMame;
    TavroEngine::Vector3 m_pos;
};

class Eff_Ailments_AppointEnemyPos_00 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Ailments_AppointEnemyPos_00, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Ref<sAppointEnemyID>>> m_appointsEnemy = MakeRef<System::Array<Ref<sAppointEnemyID>>>(0);
    Ref<System::Array<Ref<sAppointBossEnemyID>>> m_appointsBoss = MakeRef<System::Array<Ref<sAppointBossEnemyID>>>(0);
};

class Eff_Ailments_EnemyPos : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Ailments_EnemyPos, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> AppointEnemyID;
    bool m_zeroPos = false;
    bool m_headPos = false;
    TavroEngine::Vector3 m_headPosXYZ = TavroEngine::Vector3(0, 1.5f, 0);
    float m_enemyHipsY = 1.0f;

    TavroEngine::Vector3 OffsetAboveHips() const { return m_posMax; }
    // The scaling of an offset: v × scaleY ÷ startS × hipsY ÷ startHipsS, a start of 0 counting as no growth.
    static TavroEngine::Vector3 Scaled(const TavroEngine::Vector3& v, float scaleY, float startS, float hipsY,
                                       float startHipsS);

private:
    void Start();
    void Update();

    Obj<TavroEngine::GameObject> m_Obj;
    // The tops of the enemy's capsule colliders by height and by radius, one slot per collider of `col`.
    Ref<System::Array<float>> h, r;
    TavroEngine::Vector3 m_posMax;
    float m_scaleY = 1.0f;
    Obj<TavroEngine::GameObject> m_HipsObj, m_posObj, m_scaleObj;
    Ref<System::Array<Obj<TavroEngine::CapsuleCollider>>> col;
    bool m_appoOn = false;
    float m_startS = 1.0f, m_startHipsY = 1.0f, m_startHipsS = 1.0f;
    Obj<TavroEngine::GameObject> m_headObj;
};
