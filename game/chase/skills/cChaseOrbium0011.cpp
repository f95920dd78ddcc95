/*
 * Fires the bio attack and drives its four kinds of object: muzzle flash, shot, hit effect and
 * smoke. The behaviour's coroutine makes a flash and a shot for each round, enters them at the
 * player's position and hands them to the map with AddBullets. The hit object later releases the
 * smokes the same way and keeps reading their positions to size its damage box. Templates are
 * static, so all instances of a class share them; constructors call preload, which is why an
 * object can be entered straight after it is made. Each EntryDirect may return null, and such an
 * object is not given to the map.
 */
#include "game/chase/skills/cChaseOrbium0011.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

// ---- the shot ----

cChaseOrbium0011010::cChaseOrbium0011010(const Obj<GameObject>& obj, int32_t id,
                                         std::shared_ptr<GM::cOrbiumAction> orbiumAction)
    : cChaseEnemy(obj), m_ID(id), m_OrbiumAction(std::move(orbiumAction)) {
    preload();
    // The lane size replaces the header's default width of 2.6, so the shot is scaled to the map's
    // current lanes.
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    BULLET_SCALE_Z = 0.3f;
}
void cChaseOrbium0011010::preload() {
    // The flag is local: nothing remembers a load between calls, and unload has only the template
    // to clear.
    bool once = false;
    LoadSkillTemplate(m_Bullet01Org, once, PATH);
}
void cChaseOrbium0011010::unload() {
    m_Bullet01Org = nullptr;
}
Obj<GameObject> cChaseOrbium0011010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // Refused before any field changes; the firing code sees the null and adds neither attack
    // record nor bullet.
    if (m_Bullet01Org == nullptr)
        return nullptr;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(m_Bullet01Org, parent);
    SetCollisionSingleHit(true);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}
void cChaseOrbium0011010::UpdateEnemy(float, float) {
    // While appearing, the shot neither moves nor tests for a hit.
    if (m_State == eAIState::AI_STATE_APPEAR) {
        StepSkillLife(*this, LIFE_TIME);
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    // The hit is read before the move but acted on after the life step, so EndSkillObject runs
    // only if StepSkillLife returned false. The move scales with frame time: at 150 units a second
    // a 0.02 s frame adds 3 units, and a full 3 s life covers 450.
    const bool hit = CheckCollisionOff();
    m_Z += TavroEngine::Time::deltaTime() * m_AddZ;
    if (!StepSkillLife(*this, LIFE_TIME) && hit)
        EndSkillObject(*this);
}

// ---- the muzzle flash ----

cChaseOrbium0011011::cChaseOrbium0011011(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0011011::preload() {
    LoadSkillTemplate(m_Bullet01Org, m_Loaded, PATH);
}
void cChaseOrbium0011011::unload() {
    m_Bullet01Org = nullptr;
    // Cleared together with the template, so the flag never stands for a template that has been
    // dropped.
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0011011::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    return EnterLevelEffect(*this, m_Bullet01Org, m_Bullet01Org, parent, x, y, z, 1);
}
void cChaseOrbium0011011::UpdateEnemy(float, float) {
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the bio hit ----

cChaseOrbium0011012::cChaseOrbium0011012(const Obj<GameObject>& obj, int32_t id, float AttributeEffect,
                                         const Obj<cChaseAttackInfo>& hit)
    : cChaseOrbium0011012(obj, id, hit != nullptr ? hit->get_orbiumAct() : nullptr, AttributeEffect) {}

// The constructor taking an attack record delegates here, with a null action if there is no
// record; the gas then gets no attack record. Id 111 is tier 0 and gives 3 smokes, 112 is tier 1
// and gives 5. An id outside the table keeps the defaults: prefab 0 and a single smoke.
cChaseOrbium0011012::cChaseOrbium0011012(const Obj<GameObject>& obj, int32_t id,
                                         std::shared_ptr<GM::cOrbiumAction> orbiumAction, float AttributeEffect)
    : cChaseEnemy(obj), m_OrbiumAction(std::move(orbiumAction)), m_ID(id) {
    preload();
    if (const int32_t tier = cChaseOrbium0011Beh::TierOf(id); tier >= 0) {
        m_PrefabIndex = tier;
        m_SmokeNum = tier == 0 ? 3 : 5;
    }
    m_AttributeEffect = AttributeEffect;
}
void cChaseOrbium0011012::preload() {
    LoadSkillTemplate(m_Bullet01Org, m_Loaded, PATH);
}
void cChaseOrbium0011012::unload() {
    m_Bullet01Org = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0011012::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    return EnterLevelEffect(*this, m_Bullet01Org, m_Bullet01Org, parent, x, y, z, 1);
}
void cChaseOrbium0011012::PlayAttributeEffect() {
    PlaySkillHit(m_Object, m_AttributeEffect);
}

// Makes the smokes at the hit point, each with its own sideways target, and gives only the first
// one a box and an attack record, so the cloud attacks as one body.
void cChaseOrbium0011012::ReleaseSmokes() {
    if (m_MakeMap == nullptr)
        return;
    cMakeMap& mm = *m_MakeMap;
    m_Smokes.assign(size_t(m_SmokeNum), nullptr);
    // Leftmost target first. With five smokes and m_X at -1.5 the targets are -3.5, -3, -2.5, -2
    // and -1.5; the smoke's entry clamps the first two to -2.7.
    float tx = m_X - 0.5f * float(m_SmokeNum - 1);
    for (int32_t i = 0; i < m_SmokeNum; ++i, tx += 0.5f) {
        const Ref<cChaseOrbium0011013> smoke = MakeRef<cChaseOrbium0011013>(mm.gameObject());
        // Stored before the entry is tried, so a slot is filled even if the smoke gets no object.
        // That is why UpdateEnemy must test m_BoxCol as well as the first smoke.
        m_Smokes[size_t(i)] = smoke;
        const Obj<GameObject> obj = smoke->EntryDirect(mm.transform(), m_X, BIO_POS_Y, m_Z, m_PrefabIndex, 0, tx);
        if (obj == nullptr)
            continue;
        if (const Obj<cChaseCollision> cc = obj->GetComponentInChildren<cChaseCollision>(); cc != nullptr) {
            // The smokes' own capsules go, since the one box covers the whole cloud.
            if (const Obj<TavroEngine::CapsuleCollider> capsule = cc->GetComponent<TavroEngine::CapsuleCollider>())
                TavroEngine::Object::Destroy(capsule);
            if (i == 0) {
                m_BoxCol = cc->gameObject()->AddComponent<TavroEngine::BoxCollider>();
                m_BoxCol->set_center(Vector3(0, 0, 0));
                // Width 3 and centre 0 are what UpdateEnemy's formula gives for smokes that have
                // not yet spread.
                m_BoxCol->set_size(Vector3(3, 3, 3));
            }
        }
        if (i == 0 && m_OrbiumAction != nullptr) {
            const Obj<cChaseAttackInfo> cai = AddSkillAttackRecord(obj, m_OrbiumAction, true, false);
            cai->m_Kind = eStageParamKind::SLIP_CHECK;
            cai->m_ID = Model::eOrbium(m_ID);
        }
        mm.AddBullets(smoke);
    }
}

// Smokes are released only in the appear branch, so a single release depends on the life step
// moving the state on.
void cChaseOrbium0011012::UpdateEnemy(float, float) {
    if (m_State == eAIState::AI_STATE_APPEAR) {
        StepSkillLife(*this, LIFE_TIME);
        PlayAttributeEffect();
        ReleaseSmokes();
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    // Without the first smoke's object there is no box: the hit shows its effect and deals no gas damage.
    if (m_WaitCount > 0 && !m_MoveDone && m_BoxCol != nullptr && !m_Smokes.empty() && m_Smokes.front() != nullptr) {
        // Positions count in lanes, hence the lane size; the 3 adds a smoke radius at both ends.
        // For a lane size of 2 and smokes one lane apart, span is 5 and the centre 2.5 - 1.5 = 1,
        // so the box runs from -1.5 to 3.5 around the first smoke.
        const float span = (m_Smokes.back()->m_X - m_Smokes.front()->m_X) * cMakeMap::GetLaneSize() + 3.0f;
        const Vector3 size = m_BoxCol->size();
        m_BoxCol->set_size(Vector3(span, size.y, size.z));
        m_BoxCol->set_center(Vector3(span * 0.5f - SMOKE_RADIUS, 0, 0));
        // Tested after resizing, so the final width is applied before the updates stop.
        if (m_Smokes.front()->m_MoveDone)
            m_MoveDone = true;
    }
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the smoke ----

cChaseOrbium0011013::cChaseOrbium0011013(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0011013::preload() {
    // One flag guards the whole table, while each path loads with a fresh flag of its own,
    // independent of the one before.
    if (m_Loaded)
        return;
    m_BulletOrgs = MakeRef<System::Array<Obj<GameObject>>>(int32_t(PATHS.size()));
    for (size_t i = 0; i < PATHS.size(); ++i) {
        bool each = false;
        LoadSkillTemplate((*m_BulletOrgs)[int32_t(i)], each, PATHS[i]);
    }
    m_Loaded = true;
}
void cChaseOrbium0011013::unload() {
    m_BulletOrgs = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0011013::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, int32_t level,
                                                 int32_t, float tx) {
    // The level indexes the template table, so it is checked against the length, and an empty slot
    // is refused too.
    if (m_BulletOrgs == nullptr || level < 0 || level >= m_BulletOrgs->Length() || (*m_BulletOrgs)[level] == nullptr)
        return nullptr;
    const Obj<GameObject> org = (*m_BulletOrgs)[level];
    EnterLevelEffect(*this, org, org, parent, x, y, z, 1);
    m_TX = std::clamp(tx, -WALL_LIMIT, WALL_LIMIT);
    m_MoveDone = false;
    return m_Object;
}
void cChaseOrbium0011013::PlayAttributeEffect() {
    PlaySkillHit(m_Object, m_AttributeEffect);
}
void cChaseOrbium0011013::UpdateEnemy(float, float) {
    if (m_State == eAIState::AI_STATE_APPEAR) {
        StepSkillLife(*this, LIFE_TIME);
        PlayAttributeEffect();
        return;
    }
    if (m_State == eAIState::AI_STATE_ACCEL1 && m_WaitCount > 0 && !m_MoveDone) {
        cMakeMap::ApproximateValue(m_X, m_TX, 0.1f);
        // Exact comparison: it needs ApproximateValue to land on m_TX itself. The hit object reads
        // this flag to stop resizing its box.
        m_MoveDone = m_X == m_TX;
    }
    StepSkillLife(*this, LIFE_TIME);
}

} // namespace Tovrin1::Chase

// ---- the firing ----

void cChaseOrbium0011Beh::Start() {
    mm = GetComponent<cMakeMap>();
    m_PrefabIndex = TierOf(m_ID);
    // An id outside the tier table has no interval: the firing does not start rather than read time -1.
    if (mm == nullptr || m_OrbiumAction == nullptr || m_PrefabIndex < 0) {
        Logger::warning("cChaseOrbium0011Beh: orbium " + std::to_string(m_ID) + " has no bio tier; not fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0011Beh>(this));
        return;
    }
    const auto& ma = m_OrbiumAction;
    // Extra shots need a connected action; an unconnected TRIPLE still fires once.
    m_FireNum = 1;
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::TRIPLE)
        m_FireNum = 3;
    else if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::DOUBLE)
        m_FireNum = 2;
    m_FireCount = 0;
    StartCoroutine(FireActionOne());
}

// The wait also follows the last shot. Id 113 has tier 2 and a 3 s interval, so TRIPLE fires at
// about 0, 3 and 6 s and the behaviour removes itself after 9 s. The map is tested again each
// round because it may vanish during a wait, and the player's position is read afresh.
IEnumerator cChaseOrbium0011Beh::FireActionOne() {
    using namespace Tovrin1::Chase;
    for (int32_t shot = 0; shot < m_FireNum; ++shot) {
        if (mm != nullptr) {
            const Ref<cChaseOrbium0011011> muzzle = MakeRef<cChaseOrbium0011011>(mm->gameObject());
            if (muzzle->EntryDirect(mm->transform(), mm->GetPlayerX(), BIO_POS_Y, mm->GetPlayerZ()) != nullptr)
                mm->AddBullets(muzzle);
            const Ref<cChaseOrbium0011010> bio = MakeRef<cChaseOrbium0011010>(mm->gameObject(), m_ID, m_OrbiumAction);
            if (const Obj<GameObject> obj =
                    bio->EntryDirect(mm->transform(), mm->GetPlayerX(), 1.0f, mm->GetPlayerZ())) {
                AddSkillAttackRecord(obj, m_OrbiumAction, true, false)->m_ID = Tovrin1::Model::eOrbium(m_ID);
                mm->AddBullets(bio);
            } else {
                Logger::warning("cChaseOrbium0011Beh: no template for the shot; nothing entered");
            }
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(effTime[size_t(m_PrefabIndex)]);
    }
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0011Beh>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0011Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0011010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0011010::preload>().Method<&cChaseOrbium0011010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0011011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0011011::preload>().Method<&cChaseOrbium0011011::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0011012, "Tovrin1.Chase", "Tovrin1.dll") {
    // Must match the constructor that takes the attack record, as this is the one made by name.
    klass.Constructor<Obj<GameObject>, int32_t, float, Obj<cChaseAttackInfo>>();
    klass.Method<&cChaseOrbium0011012::preload>().Method<&cChaseOrbium0011012::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0011013, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0011013::preload>().Method<&cChaseOrbium0011013::unload>();
}
} // namespace Tovrin1::Chase
