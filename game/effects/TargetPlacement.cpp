/*
 * Positions and turns effect objects from the transforms of other objects. Where a target is
 * looked up, Start or Awake does it once and keeps the result; the Update methods return early
 * while an object they need is null, then read the target's transform and write the effect's. A
 * failed lookup is not repeated, so the map and its enemies must exist before the effect starts.
 * The behaviours share no state, only the two lookup helpers at the top.
 */
#include "game/effects/TargetPlacement.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseTrail.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/GuiEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

Obj<GameObject> EffectMapRoot() {
    if (const Obj<GameObject> root = cMakeMap::GetMapRoot(); root != nullptr)
        return root;
    return GameObject::Find(System::String(u"MapRoot"));
}

// For the name "Boss" the first search is for "Boss(Clone)" and the second for "Boss"; the result
// is null when both fail.
Obj<GameObject> FindTarget(const Obj<GameObject>& from, const System::String& name) {
    if (const Obj<GameObject> copy = FindDeep(from, name + System::String(u"(Clone)")); copy != nullptr)
        return copy;
    return FindDeep(from, name);
}

// ---- Eff_Boss009_Type002_Attack04_01_PosOffset

TAVRO_REGISTER_SCRIPT_CLASS(Eff_Boss009_Type002_Attack04_01_PosOffset, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Boss009_Type002_Attack04_01_PosOffset::m_y_PosOffset,
                 &Eff_Boss009_Type002_Attack04_01_PosOffset::m_bossName,
                 &Eff_Boss009_Type002_Attack04_01_PosOffset::slider>();
}

void Eff_Boss009_Type002_Attack04_01_PosOffset::Start() {
    // Update adds its offset to this stored rest position rather than to the current one, so the
    // drop does not build up from frame to frame.
    if (m_y_PosOffset != nullptr)
        sObjPos = m_y_PosOffset->transform()->localPosition();
    obj_MapRoot = cMakeMap::GetMapRoot();
    if (obj_MapRoot == nullptr)
        obj_MapRoot = GameObject::Find(System::String(u"MapRoot"));
    if (!System::String::IsNullOrEmpty(m_bossName))
        bossPos = obj_MapRoot != nullptr ? FindTarget(obj_MapRoot, m_bossName) : GameObject::Find(m_bossName);
    if (bossPos != nullptr)
        if (const Obj<GameObject> control = FindDeep(bossPos, System::String(u"control")); control != nullptr)
            sObjPosCon = control->transform();
}

void Eff_Boss009_Type002_Attack04_01_PosOffset::Update() {
    if (sObjPosCon == nullptr || bossPos == nullptr || m_y_PosOffset == nullptr)
        return;
    const float d = Vector3::Distance(transform()->position(), sObjPosCon->position());
    // The world distance serves directly as a local drop along y: at distance 4 with slider 0.5
    // the object sits 2 units below its rest position.
    m_y_PosOffset->transform()->set_localPosition(sObjPos + Vector3(0, -1, 0) * d * slider);
}

// ---- Eff_Boss009_Type002_LaserGrandCrossPos

TAVRO_REGISTER_SCRIPT_CLASS(Eff_Boss009_Type002_LaserGrandCrossPos, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Boss009_Type002_LaserGrandCrossPos::m_rotObj, &Eff_Boss009_Type002_LaserGrandCrossPos::m_Origin,
                 &Eff_Boss009_Type002_LaserGrandCrossPos::GLObj, &Eff_Boss009_Type002_LaserGrandCrossPos::m_GLYpos,
                 &Eff_Boss009_Type002_LaserGrandCrossPos::m_GLZMax>();
}

// Adding 90 degrees makes the tangent 0 for a beam pointing straight down (pitch 90), so the hit
// lies at z0 itself. With z0 0, a 0, b 10 and pitch 45 the result is -10 * tan(135 degrees) = 10;
// pitch 135 gives -10. Towards pitch 0 or 180 the value grows without bound.
float Eff_Boss009_Type002_LaserGrandCrossPos::GroundZ(float z0, float a, float b, float pitch) {
    return z0 + (a - b) * std::tan((pitch + 90) * 0.017453292f);
}

void Eff_Boss009_Type002_LaserGrandCrossPos::Update() {
    if (m_rotObj == nullptr || m_Origin == nullptr || GLObj == nullptr)
        return;
    const Obj<Transform> rot = m_rotObj->transform();
    const float z = GroundZ(rot->localPosition().z, m_Origin->transform()->localPosition().y, rot->localPosition().y,
                            rot->localEulerAngles().x);
    // Past the limit the component disables itself before moving the mark, which stays where it
    // was last put; nothing in this class enables it again.
    if (z < m_GLZMax)
        set_enabled(false);
    else
        GLObj->transform()->set_localPosition(Vector3(0, m_GLYpos, z));
}

// ---- Eff_EnemyWallHitOffset, Eff_EnemyWallHitRotationOff

TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyWallHitOffset, "", "Tovrin1.dll") {
    klass.Fields<&Eff_EnemyWallHitOffset::m_pos_offset, &Eff_EnemyWallHitOffset::m_enemyObj_name>();
}

void Eff_EnemyWallHitOffset::Start() {
    m_eff_pos.x = m_pos_offset;
    obj_MapRoot = EffectMapRoot();
    if (obj_MapRoot == nullptr)
        return;
    obj_B_Mark = FindDeep(obj_MapRoot, System::String(u"BikeBase0"));
    if (!System::String::IsNullOrEmpty(m_enemyObj_name))
        obj_Enemy = FindTarget(obj_MapRoot, m_enemyObj_name);
    if (obj_B_Mark == nullptr || obj_Enemy == nullptr)
        return;
    // The sign of the local x difference picks the side, which presumes that both objects share a
    // parent. A mark at x 3 and an enemy at x 5 give -2, so the effect takes the negated offset;
    // equal x values leave it where it was.
    m_pos = obj_B_Mark->transform()->localPosition() - obj_Enemy->transform()->localPosition();
    if (m_pos.x > 0)
        transform()->set_localPosition(m_eff_pos);
    else if (m_pos.x < 0)
        transform()->set_localPosition(m_eff_pos * -1.0f);
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyWallHitRotationOff, "", "Tovrin1.dll") {
    klass.Fields<&Eff_EnemyWallHitRotationOff::m_back>();
}

void Eff_EnemyWallHitRotationOff::Start() {
    obj_MapRoot = EffectMapRoot();
    if (obj_MapRoot != nullptr)
        obj_B_Mark = FindDeep(obj_MapRoot, System::String(u"BikeBase3"));
}

void Eff_EnemyWallHitRotationOff::Update() {
    if (obj_B_Mark == nullptr)
        return;
    const Vector3 f = obj_B_Mark->transform()->forward();
    transform()->set_forward(m_back ? -f : f);
}

// ---- Eff_ObjChase

TAVRO_REGISTER_SCRIPT_TYPE(Eff_ObjChase::eDivertX_ID, "", "Eff_ObjChase/eDivertX_ID", "Tovrin1.dll") {
    // In all three enums 0, 1 and 2 mean x, y and z, because Eff_ObjChase::Update uses the values
    // as indices into an angle vector.
    klass.EnumValue("X_ReferObjectX", Eff_ObjChase::eDivertX_ID::X_ReferObjectX);
    klass.EnumValue("X_ReferObjectY", Eff_ObjChase::eDivertX_ID::X_ReferObjectY);
    klass.EnumValue("X_ReferObjectZ", Eff_ObjChase::eDivertX_ID::X_ReferObjectZ);
}
TAVRO_REGISTER_SCRIPT_TYPE(Eff_ObjChase::eDivertY_ID, "", "Eff_ObjChase/eDivertY_ID", "Tovrin1.dll") {
    klass.EnumValue("Y_ReferObjectX", Eff_ObjChase::eDivertY_ID::Y_ReferObjectX);
    klass.EnumValue("Y_ReferObjectY", Eff_ObjChase::eDivertY_ID::Y_ReferObjectY);
    klass.EnumValue("Y_ReferObjectZ", Eff_ObjChase::eDivertY_ID::Y_ReferObjectZ);
}
TAVRO_REGISTER_SCRIPT_TYPE(Eff_ObjChase::eDivertZ_ID, "", "Eff_ObjChase/eDivertZ_ID", "Tovrin1.dll") {
    klass.EnumValue("Z_ReferObjectX", Eff_ObjChase::eDivertZ_ID::Z_ReferObjectX);
    klass.EnumValue("Z_ReferObjectY", Eff_ObjChase::eDivertZ_ID::Z_ReferObjectY);
    klass.EnumValue("Z_ReferObjectZ", Eff_ObjChase::eDivertZ_ID::Z_ReferObjectZ);
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_ObjChase, "", "Tovrin1.dll") {
    klass.Fields<&Eff_ObjChase::pos_obj, &Eff_ObjChase::m_seekObj_name, &Eff_ObjChase::m_seekObject,
                 &Eff_ObjChase::m_enemyObj_name, &Eff_ObjChase::m_LockX, &Eff_ObjChase::m_LockY, &Eff_ObjChase::m_LockZ,
                 &Eff_ObjChase::m_DivertX_ID, &Eff_ObjChase::m_DivertY_ID, &Eff_ObjChase::m_DivertZ_ID,
                 &Eff_ObjChase::m_offset_Rotation, &Eff_ObjChase::m_LockPosX, &Eff_ObjChase::m_LockPosY,
                 &Eff_ObjChase::m_LockPosZ>();
}

void Eff_ObjChase::Start() {
    if (pos_obj == nullptr)
        pos_obj = gameObject();
    if (m_seekObject != nullptr) {
        m_posObj = m_seekObject;
        return;
    }
    obj_MapRoot = EffectMapRoot();
    if (obj_MapRoot == nullptr || System::String::IsNullOrEmpty(m_enemyObj_name))
        return;
    obj_Enemy = FindTarget(obj_MapRoot, m_enemyObj_name);
    if (obj_Enemy == nullptr)
        return;
    // The search starts at the found enemy, so a node of the same name elsewhere in the map is not
    // picked.
    m_posObj = FindTarget(obj_Enemy, m_seekObj_name);
}

void Eff_ObjChase::Update() {
    if (m_posObj == nullptr || pos_obj == nullptr)
        return;
    // The picks read qr before it is refreshed below, so the rotation written now uses the angles
    // sampled by an earlier Update, while the position is current.
    m_x = qr[int32_t(m_DivertX_ID)];
    m_y = qr[int32_t(m_DivertY_ID)];
    m_z = qr[int32_t(m_DivertZ_ID)];
    const Obj<Transform> target = m_posObj->transform();
    const Obj<Transform> placed = pos_obj->transform();
    // With all three locks the rotation is left alone. With fewer, a locked axis is written as 0
    // rather than kept: offset (0, 90, 0), picks (10, 30, 5) and only m_LockX set give (0, 120,
    // 5).
    if (!(m_LockX && m_LockY && m_LockZ)) {
        qr = target->eulerAngles();
        placed->set_eulerAngles(Vector3(m_LockX ? 0 : m_offset_Rotation.x + m_x,
                                        m_LockY ? 0 : m_offset_Rotation.y + m_y,
                                        m_LockZ ? 0 : m_offset_Rotation.z + m_z));
    }
    const Vector3 to = target->position();
    // Unlike a rotation lock, a position lock keeps the placed object's own world coordinate on
    // that axis.
    if (m_LockPosX || m_LockPosY || m_LockPosZ) {
        const Vector3 own = placed->position();
        placed->set_position(Vector3(m_LockPosX ? own.x : to.x, m_LockPosY ? own.y : to.y, m_LockPosZ ? own.z : to.z));
    } else {
        placed->set_position(to);
    }
}

// ---- Eff_Camera_to_Obj_IntervalOffset, Eff_TrailBikeBase3Set

TAVRO_REGISTER_SCRIPT_CLASS(Eff_Camera_to_Obj_IntervalOffset, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Camera_to_Obj_IntervalOffset::m_IntervalBass, &Eff_Camera_to_Obj_IntervalOffset::m_Z_offset,
                 &Eff_Camera_to_Obj_IntervalOffset::m_Z_scale>();
}

void Eff_Camera_to_Obj_IntervalOffset::Update() {
    const Obj<TavroEngine::Camera> main = TavroEngine::Camera::main();
    if (main == nullptr || m_IntervalBass == nullptr)
        return;
    const float d = Vector3::Distance(m_IntervalBass->transform()->position(), main->transform()->position());
    // Distance 10 with scale 2 and offset 0.5 gives a local z of 4.5. The scale divides, so it
    // must not be 0.
    transform()->set_localPosition(Vector3(0, 0, d / m_Z_scale - m_Z_offset));
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_TrailBikeBase3Set, "", "Tovrin1.dll") {}

void Eff_TrailBikeBase3Set::Awake() {
    // The path names the root literally instead of using EffectMapRoot, so the base must sit
    // directly under an object called "MapRoot".
    const Obj<GameObject> base = GameObject::Find(System::String(u"MapRoot/BikeBase3"));
    if (base == nullptr)
        return;
    if (const Obj<cChaseTrail> trail = GetComponent<cChaseTrail>(); trail != nullptr)
        trail->set_Refer(base->transform());
}
