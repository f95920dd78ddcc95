/*
 * Fires comets from a coroutine and runs each one until its life ends. Start reads the shot count
 * from the action, then FireActionOne builds a comet per shot, enters it, adds the attack record
 * and hands it to the stage, after which UpdateEnemy drives it. The prefab templates are static
 * and shared by all comets: the constructor loads them before EntryDirect and CheckPlayer read
 * them, and unload drops them for every comet at once. CheckPlayer is a separate path that tests
 * the player by distance and puts a blast on them. The small hit effect class keeps a template of
 * its own.
 */
#include "game/chase/skills/cChaseOrbium0009.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

// ---- the comet ----

int32_t cChaseOrbium0009010::IndexOf(int32_t id) {
    // Maps 88 to 0 and 98..101 to 1..4, so 100 gives 3. Slot 5 is never returned, because it holds
    // the blast (BOMB_IDX).
    if (id == 88)
        return 0;
    if (id >= 98 && id <= 101)
        return id - 97;
    return -1;
}

cChaseOrbium0009010::cChaseOrbium0009010(const Obj<GameObject>& obj, int32_t id,
                                         std::shared_ptr<GM::cOrbiumAction> orbiumAction)
    : cChaseEnemy(obj), m_ID(id), m_OrbiumAction(std::move(orbiumAction)) {
    // An unknown id leaves -1 here and skips its preload; the object is still built, and
    // EntryDirect is what refuses it.
    m_PrefabIndex = IndexOf(id);
    if (m_PrefabIndex >= 0)
        preload(m_PrefabIndex);
    // The blast is needed by every tier, and CheckPlayer only reads the slot without loading it.
    preload(BOMB_IDX);
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    BULLET_SCALE_Z = 0.3f;
}

void cChaseOrbium0009010::preload(int32_t index) {
    // The path array is built on the first call and reused by later ones; its order must match
    // IndexOf and BOMB_IDX.
    static const Ref<System::Array<System::String>> paths = [] {
        auto a = MakeRef<System::Array<System::String>>(int32_t(PATHS.size()));
        for (size_t i = 0; i < PATHS.size(); ++i)
            (*a)[int32_t(i)] = System::String::FromUTF8(PATHS[i]);
        return a;
    }();
    cChaseOrbiumMisc::loadPrefab(s_BulletOrgs, paths, index);
}

void cChaseOrbium0009010::unload() {
    cChaseOrbiumMisc::unloadPrefab(s_BulletOrgs);
}

Obj<GameObject> cChaseOrbium0009010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // An id outside the comet table has no prefab: nothing is entered rather than a template picked by -1.
    if (m_PrefabIndex < 0) {
        Logger::warning("cChaseOrbium0009010: orbium " + std::to_string(m_ID) + " has no comet; not fired");
        return nullptr;
    }
    const Obj<GameObject> org = s_BulletOrgs != nullptr ? (*s_BulletOrgs)[m_PrefabIndex] : nullptr;
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0009010: no template for the comet; nothing entered");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    // The prefab goes under a plain holder object. The holder is what EntryDirect returns, so the
    // caller's attack record sits on it and not on the prefab.
    m_Object = GameObject::Create("comet");
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    const Obj<GameObject> shown = InstantiateSkill(org, m_Object->transform());
    // The first collision node with this name is taken. Without one m_PlayerBomb stays null and
    // CheckPlayer does nothing for this comet.
    const auto collisions = shown->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < collisions->Length() && m_PlayerBomb == nullptr; ++i)
        if ((*collisions)[i]->gameObject()->name().View() == u"playerBomb")
            m_PlayerBomb = (*collisions)[i]->gameObject();
    SetCollisionSingleHit(false);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbium0009010::CheckPlayer() {
    if (m_PlayerHit || m_PlayerBomb == nullptr || m_MakeMap == nullptr)
        return;
    const Obj<TavroEngine::SphereCollider> sphere = m_PlayerBomb->GetComponent<TavroEngine::SphereCollider>();
    const Obj<GameObject> player = m_MakeMap->GetPlayer();
    if (sphere == nullptr || player == nullptr)
        return;
    const Obj<Transform> t = m_PlayerBomb->transform();
    const Vector3 centre = t->TransformPoint(sphere->center());
    // The radius is scaled by the x axis alone. With scale 2 and radius 1.5 it is 3, so the player
    // is hit at a distance below 3.5; exactly 3.5 is still a miss.
    const float radius = t->lossyScale().x * sphere->radius();
    if ((centre - player->transform()->position()).magnitude() >= radius + PLAYER_RADIUS)
        return;
    const Obj<GameObject> org = s_BulletOrgs != nullptr ? (*s_BulletOrgs)[BOMB_IDX] : nullptr;
    if (org != nullptr) {
        const Obj<GameObject> blast =
            TavroEngine::Object::Instantiate(org, player->transform()->position(), player->transform()->rotation());
        blast->transform()->set_parent(player->transform());
        // The blast gets its own record, separate from the one on the comet, because only this one
        // carries the deceleration.
        const Obj<cChaseAttackInfo> cai = blast->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = eStageParamKind::ORBIUM_ATTACK;
        cai->set_orbiumAct(m_OrbiumAction);
        cai->m_SpeedDeceleration = SPEED_DECELERATION;
    }
    // Set even when the blast template is absent, so the test ends here and is not repeated every
    // frame.
    m_PlayerHit = true;
}

void cChaseOrbium0009010::UpdateEnemy(float, float) {
    // EntryDirect leaves the state at APPEAR, so the player is not tested until the life step has
    // moved it to ACCEL1.
    if (m_State == eAIState::AI_STATE_ACCEL1)
        CheckPlayer();
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the hit effect ----

cChaseOrbium0009011::cChaseOrbium0009011(const Obj<GameObject>& obj, float AttributeEffect) : cChaseEnemy(obj) {
    preload();
    m_AttributeEffect = AttributeEffect;
}
void cChaseOrbium0009011::preload() {
    LoadSkillTemplate(m_Bullet01Org, m_Loaded, PATH);
}
void cChaseOrbium0009011::unload() {
    m_Bullet01Org = nullptr;
    m_Loaded = false;
}
// The extra level argument makes this a different signature from the four-argument EntryDirect, so
// a call to that one does not land here. The level is ignored: the last argument passed on is
// fixed at 1.
Obj<GameObject> cChaseOrbium0009011::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, int32_t) {
    return EnterLevelEffect(*this, m_Bullet01Org, m_Bullet01Org, parent, x, y, z, 1);
}
void cChaseOrbium0009011::PlayAttributeEffect() {
    PlaySkillHit(m_Object, m_AttributeEffect);
}
void cChaseOrbium0009011::UpdateEnemy(float, float) {
    // Noted before the step because the step can change m_State; reading it afterwards could miss
    // the entry frame, the one on which the hit is played.
    const bool starting = m_State == eAIState::AI_STATE_APPEAR;
    StepSkillLife(*this, LIFE_TIME);
    if (starting)
        PlayAttributeEffect();
}

} // namespace Tovrin1::Chase

// ---- the firing ----

void cChaseOrbium0009Beh::Start() {
    // The behaviour has to sit on the stage's own object, and m_OrbiumAction must be set before
    // Start runs. Otherwise only this component is destroyed, not the object.
    mm = GetComponent<cMakeMap>();
    if (mm == nullptr || m_OrbiumAction == nullptr) {
        Logger::warning("cChaseOrbium0009Beh: no stage or action; nothing fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0009Beh>(this));
        return;
    }
    const auto& ma = m_OrbiumAction;
    // The second action counts only when the action is connected: TRIPLE without a connection
    // still fires one comet.
    m_FireNum = 1;
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::TRIPLE)
        m_FireNum = 3;
    else if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::DOUBLE)
        m_FireNum = 2;
    m_FireCount = 0;
    StartCoroutine(FireActionOne());
}

IEnumerator cChaseOrbium0009Beh::FireActionOne() {
    using namespace Tovrin1::Chase;
    for (int32_t shot = 0; shot < m_FireNum; ++shot) {
        if (mm != nullptr) {
            const Ref<cChaseOrbium0009010> comet = MakeRef<cChaseOrbium0009010>(mm->gameObject(), m_ID, m_OrbiumAction);
            // A comet that was not entered returns null and gets neither a record nor a place in
            // the stage's bullets; the loop still waits its interval.
            if (const Obj<GameObject> obj =
                    comet->EntryDirect(mm->transform(), mm->GetPlayerX(), 0.2f, mm->GetPlayerZ() + OFFSET_Z)) {
                AddSkillAttackRecord(obj, m_OrbiumAction, true, false)->m_ID = Tovrin1::Model::eOrbium(m_ID);
                mm->AddBullets(comet);
            }
        }
        // The wait also follows the last shot: with three comets they start at about 0, 2 and 4 s,
        // and the behaviour goes at about 6 s.
        co_yield MakeRef<TavroEngine::WaitForSeconds>(INTERVAL_TIME);
    }
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0009Beh>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0009Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0009010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0009010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0009011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>, float>();
    klass.Method<&cChaseOrbium0009011::preload>().Method<&cChaseOrbium0009011::unload>();
    klass.Method<&cChaseOrbium0009011::EntryDirect>();
}
} // namespace Tovrin1::Chase
