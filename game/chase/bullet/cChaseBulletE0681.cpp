/*
 * Flies a thrown bomb along an arc and, where it lands, makes a pillar that slides along the road
 * with an attack record and reports to the thrower when it reaches the player. The bomb's
 * UpdateEnemy enters the pillar, tags it and only then adds it to the stage. Both hand themselves
 * to the behaviour at entry and lose their pointer to it through SetEnemyDead, so every call
 * through that pointer needs a null test. A pillar's m_Object may be swapped for the crash effect
 * while its course position and lifetime run on.
 */
#include "game/chase/bullet/cChaseBulletE0681.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/enemybehaviours/mbChaseEnemy068.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/stage/cChaseEnemyInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

cChaseBulletE0681::cChaseBulletE0681(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    preload();
}

Obj<GameObject> cChaseBulletE0681::EntryDirect(const Obj<Transform>& parent, Vector3 v1, Vector3 v2, Vector3 v3,
                                               float time1, float time2, const Obj<mbChaseEnemy068>& beh) {
    if (m_EffOrg[0] == nullptr) {
        Logger::error("cChaseBulletE0681.EntryDirect : EffectOrg is null.");
        return nullptr;
    }
    // The limits are set per throw and before Begin, so they change even when the entry then
    // fails.
    LIFE_LIMIT1 = time1;
    LIFE_LIMIT2 = time2;
    if (!Begin())
        return nullptr;
    if (m_MakeMap != nullptr)
        m_MakeMap->SetCollisionLayer(m_Object, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                                     TavroEngine::CollisionDetectionMode::Continuous);
    ParentTo(parent);
    m_X = v1.x;
    m_Y = v1.y;
    m_Z = v1.z;
    SetupArc(v1, v2, v3, time1, time2);
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    m_Beh = beh;
    if (m_Beh != nullptr)
        m_Beh->SetBullet0681(this);
    return m_Object;
}

void cChaseBulletE0681::UpdateEnemy(float, float) {
    UpdateLockOn();
    if (!StepArc() || m_MakeMap == nullptr)
        return;
    // Landed: the element's pillar under the arrival point.
    cMakeMap& mm = *m_MakeMap;
    const Ref<cChaseBulletE0682> pillar = MakeRef<cChaseBulletE0682>(mm.gameObject());
    // The height is passed as 0, not m_Y, so the pillar does not depend on where the arc ended.
    // m_Beh may be null if the thrower died during the flight: the pillar still comes with its
    // attack, but without sound and without the player check.
    const Obj<GameObject> obj = pillar->EntryDirect(mm.transform(), m_X, 0, m_Z, PILLAR_ELEMENT, PILLAR_SPEED, m_Beh);
    // An element outside 0 to 3 or a missing prefab gives no pillar, and then nothing is tagged,
    // added or played.
    if (obj == nullptr)
        return;
    const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
    // The element is an offset into the enum: element 2 gives the value of ENEMY_068_ATTACK1 plus
    // 2. The kinds that follow ATTACK1 must therefore stay in element order.
    cai->m_Kind = eStageParamKind(int32_t(eStageParamKind::ENEMY_068_ATTACK1) + PILLAR_ELEMENT);
    cai->m_SpeedDeceleration = DECELERATION;
    mm.AddBullets(pillar);
    if (m_Beh != nullptr)
        m_Beh->PlayAudio(m_Beh->SE_EXPLOSION, obj);
}

cChaseBulletE0682::cChaseBulletE0682(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    preload();
}

void cChaseBulletE0682::createElementPillar(int32_t element) {
    // Cleared first, so that each early return leaves null, which EntryDirect takes as a failed
    // entry.
    m_Object = nullptr;
    if (!m_Loaded) {
        Logger::error("m_Eff_02Org == null");
        return;
    }
    // The bound is 3 although the array holds five prefabs, because index 4 is the crash effect
    // and not an element.
    if (element < 0 || element > 3 || m_EffOrg[size_t(element)] == nullptr)
        return;
    const Obj<GameObject> org = m_EffOrg[size_t(element)];
    m_Object = TavroEngine::Object::Instantiate(org, org->transform()->position(), org->transform()->rotation());
    m_isIcePillar = element == 1;
}

System::String cChaseBulletE0682::selectElementAudioName(int32_t element) const {
    if (m_beh == nullptr)
        return System::String();
    switch (element) {
    case 0:
        return m_beh->SE_PILLAR_FIRE;
    case 1:
        return m_beh->SE_PILLAR_ICE;
    case 2:
        return m_beh->SE_PILLAR_THUNDER;
    case 3:
        return m_beh->SE_PILLAR_WIND;
    default:
        return System::String();
    }
}

Obj<GameObject> cChaseBulletE0682::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, int32_t element,
                                               float pillarSpeed, const Obj<mbChaseEnemy068>& beh) {
    PILLAR_SPEED = pillarSpeed;
    m_beh = beh;
    createElementPillar(element);
    if (m_Object == nullptr)
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    const auto all = m_Object->GetComponentsInChildren<Transform>(false);
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<Transform> t = (*all)[i];
        if (t->name() == System::String(u"bomb"))
            m_Emitter = t->gameObject();
        // The test for an existing component keeps a part that already has one from getting a
        // second.
        if (t->name() == WILL_RENDER_TARGET && t->gameObject()->GetComponent<cChaseWillRender>() == nullptr)
            t->gameObject()->AddComponent<cChaseWillRender>();
    }
    m_Object->AddComponent<cChaseEnemyInfo>()->m_Enemy = this;
    m_HP = 100000000;
    m_State = AI::AI_STATE_APPEAR;
    m_lifeTime = LIFE_TIME;
    if (m_beh != nullptr) {
        m_beh->SetBullet0682(this);
        m_beh->PlayAudio(selectElementAudioName(element), nullptr);
    }
    // The radius comes from the capsule on the "bomb" part. Without one the default of 2 stays,
    // and with several the last one counts.
    const auto capsules = m_Object->GetComponentsInChildren<TavroEngine::CapsuleCollider>(false);
    for (int32_t i = 0; i < capsules->Length(); ++i)
        if ((*capsules)[i]->gameObject()->name() == System::String(u"bomb"))
            m_Radius = (*capsules)[i]->radius();
    // The player's reach: half the depth of the bike's upper box.
    if (m_MakeMap != nullptr && m_MakeMap->GetPlayerBody() != nullptr) {
        const auto boxes = m_MakeMap->GetPlayerBody()->GetComponentsInChildren<TavroEngine::BoxCollider>(false);
        // A box 2.4 deep gives a reach of 1.2; if no box has this name, the default of 1 stays.
        for (int32_t i = 0; i < boxes->Length(); ++i)
            if ((*boxes)[i]->gameObject()->name() == System::String(u"bikecollisionU"))
                m_playerCollisionRadius = (*boxes)[i]->size().z * 0.5f;
    }
    return m_Object;
}

void cChaseBulletE0682::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    m_lifeTime -= dt;
    // Scaled by the frame time, so the distance does not depend on the frame rate: a speed of 3
    // over the life of 3 s moves the pillar about 9 along the course.
    m_Z -= PILLAR_SPEED * dt;
    if (m_lifeTime < 0) {
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        return;
    }
    checkHitForPlayer();
}

// Nothing latches the report: SetHitThrowBomb is called again in each update while the damage
// display runs and the player is within reach, so it must bear repeated calls.
void cChaseBulletE0682::checkHitForPlayer() {
    if (m_beh == nullptr || m_MakeMap == nullptr || m_Object == nullptr || m_MakeMap->get_DamageCameraCount() <= 0)
        return;
    const Obj<GameObject> player = m_MakeMap->GetPlayer();
    if (player == nullptr)
        return;
    const Vector3 a = player->transform()->position();
    const Vector3 b = m_Object->transform()->position();
    // The distance is compared in squares, which saves the root. With the default radii of 2 and 1
    // the limit is 9, so offsets of 2 and 2 (sum 8) count as caught, while 3 and 0 (sum 9) do not.
    const float dx = a.x - b.x, dz = a.z - b.z;
    // Heights ignored: the pillar claims the hit the player is reacting to.
    if (dx * dx + dz * dz < (m_Radius + m_playerCollisionRadius) * (m_Radius + m_playerCollisionRadius))
        m_beh->SetHitThrowBomb();
}

void cChaseBulletE0682::HitSignal(const Obj<cChaseCollision>& cc) {
    if (!m_isIcePillar || m_crushedIcePillar)
        return;
    // The ice wall has one chance: its first contact decides, whatever it is.
    m_crushedIcePillar = true;
    if (cc == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = cChaseAttackInfo::GetFromParent(cc->m_OtherObject);
    if (info == nullptr || info->m_NoHit || info->m_Kind != eStageParamKind::ORBIUM_ATTACK)
        return;
    using Tovrin1::GM::eOrbiumAction;
    const eOrbiumAction a = info->m_OrbiumAction;
    if (a != eOrbiumAction::FIRE && a != eOrbiumAction::FIRE_II && a != eOrbiumAction::FIRE_III)
        return;
    if (m_Object != nullptr)
        TavroEngine::Object::Destroy(m_Object);
    // Cleared even when there is no crash effect to take its place; the wall is then simply gone
    // and UpdateEnemy returns at once from then on.
    m_Object = nullptr;
    if (const Obj<GameObject> crash = m_EffOrg[kCrash]; crash != nullptr) {
        // Not parented: the stage keeps placing it from the pillar's course position until the pillar's life ends.
        m_Object =
            TavroEngine::Object::Instantiate(crash, crash->transform()->position(), crash->transform()->rotation());
        if (m_beh != nullptr)
            m_beh->PlayAudio(m_beh->SE_PILLAR_ICE_CRUSH, m_Object);
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0681)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0682)

} // namespace Tovrin1::Chase
