#pragma once

// Chase effect behaviours that find a target in the chase map by name and place, turn or stretch themselves by it:
// a boss attack's offset lowered by the distance to the boss's "control" node, the ground mark of a turning laser,
// a wall hit put on the bike base mark's side of an enemy, effects facing the way the bike base faces, a follower
// copying a target's position and angles axis by axis, an offset along the camera distance, and a trail recording
// relative to the bike base. Targets are looked up once and kept. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

// The map root (the stage manager's, else the scene's "MapRoot") and the search that finds a spawned copy
// ("<name>(Clone)") before a placed object of the name.
Obj<TavroEngine::GameObject> EffectMapRoot();
Obj<TavroEngine::GameObject> FindTarget(const Obj<TavroEngine::GameObject>& from, const System::String& name);

class Eff_Boss009_Type002_Attack04_01_PosOffset : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Boss009_Type002_Attack04_01_PosOffset, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_y_PosOffset;
    System::String m_bossName;
    float slider = 1.0f;

private:
    void Start();
    void Update();
    Obj<TavroEngine::GameObject> bossPos;
    Obj<TavroEngine::GameObject> obj_MapRoot;
    TavroEngine::Vector3 sObjPos;
    Obj<TavroEngine::Transform> sObjPosCon;
};

class Eff_Boss009_Type002_LaserGrandCrossPos : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Boss009_Type002_LaserGrandCrossPos, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_rotObj;
    Obj<TavroEngine::GameObject> m_Origin;
    Obj<TavroEngine::GameObject> GLObj;
    float m_GLYpos = -7.0f;
    float m_GLZMax = -500.0f;
    // Where the beam pitched `pitch` degrees from height b meets floor height a, from z0.
    static float GroundZ(float z0, float a, float b, float pitch);

private:
    void Update();
};

class Eff_EnemyWallHitOffset : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_EnemyWallHitOffset, TavroEngine::ScriptBehaviour)
public:
    float m_pos_offset = 1.0f;
    System::String m_enemyObj_name;

private:
    void Start();
    TavroEngine::Vector3 m_pos;
    Obj<TavroEngine::GameObject> obj_MapRoot, obj_B_Mark, obj_Enemy;
    TavroEngine::Vector3 m_eff_pos;
};

class Eff_EnemyWallHitRotationOff : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_EnemyWallHitRotationOff, TavroEngine::ScriptBehaviour)
public:
    bool m_back = false;

private:
    void Start();
    void Update();
    Obj<TavroEngine::GameObject> obj_MapRoot, obj_B_Mark;
};

class Eff_ObjChase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_ObjChase, TavroEngine::ScriptBehaviour)
public:
    enum class eDivertX_ID : int32_t { X_ReferObjectX = 0, X_ReferObjectY = 1, X_ReferObjectZ = 2 };
    enum class eDivertY_ID : int32_t { Y_ReferObjectX = 0, Y_ReferObjectY = 1, Y_ReferObjectZ = 2 };
    enum class eDivertZ_ID : int32_t { Z_ReferObjectX = 0, Z_ReferObjectY = 1, Z_ReferObjectZ = 2 };

    Obj<TavroEngine::GameObject> pos_obj;
    System::String m_seekObj_name;
    Obj<TavroEngine::GameObject> m_seekObject;
    System::String m_enemyObj_name;
    bool m_LockX = false, m_LockY = false, m_LockZ = false;
    eDivertX_ID m_DivertX_ID = eDivertX_ID::X_ReferObjectX;
    eDivertY_ID m_DivertY_ID = eDivertY_ID::Y_ReferObjectY;
    eDivertZ_ID m_DivertZ_ID = eDivertZ_ID::Z_ReferObjectZ;
    TavroEngine::Vector3 m_offset_Rotation;
    bool m_LockPosX = false, m_LockPosY = false, m_LockPosZ = false;

private:
    void Start();
    void Update();
    TavroEngine::Vector3 qr;
    float m_x = 0, m_y = 0, m_z = 0;
    Obj<TavroEngine::GameObject> m_posObj;
    Obj<TavroEngine::GameObject> obj_MapRoot, obj_Enemy;
};

class Eff_Camera_to_Obj_IntervalOffset : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Camera_to_Obj_IntervalOffset, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_IntervalBass;
    float m_Z_offset = 0.5f;
    float m_Z_scale = 1.0f;

private:
    void Update();
};

class Eff_TrailBikeBase3Set : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_TrailBikeBase3Set, TavroEngine::ScriptBehaviour)

private:
    void Awake();
};

TAVRO_DECLARE_SCRIPT_TYPE(Eff_ObjChase::eDivertX_ID)
TAVRO_DECLARE_SCRIPT_TYPE(Eff_ObjChase::eDivertY_ID)
TAVRO_DECLARE_SCRIPT_TYPE(Eff_ObjChase::eDivertZ_ID)
