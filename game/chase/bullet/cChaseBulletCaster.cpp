/*
 * Puts the casters' and riders' bullets into the chase: warps, an aimed shot with its flashes,
 * falling ice, and the riders' arcs, explosions, drum and tackle. An entry here runs Begin first
 * and gives up if it fails, then parents the bullet, sets its place, looks up its control child
 * and moves to the appear state, handing back the object or null. Two bullets spawn others while
 * updating: the aimed shot makes a hit flash and an arc makes an explosion, which join the map's
 * bullets only when their own entry gave an object. The template bodies live in this source file,
 * so the instantiations near the end are what make them available elsewhere.
 */
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/bullet/cChaseBulletRimefallImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/enemy/types/cChaseEnemy025.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

// ---- warps ----

template <class T>
Obj<GameObject> cChaseBulletWarpOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return nullptr;
    this->ParentTo(parent);
    const float px = this->m_MakeMap != nullptr ? this->m_MakeMap->GetPlayerX() : 0.0f;
    // The warp's sideways distance from the player is scaled, not its plain x. With a coefficient
    // of 0.5, a player at 1 and x at 3, it stands at 1 + 0.5 * 2 = 2. With no map the player
    // counts as being at 0.
    this->m_X = px + COEFFICIENT_POS_X * (x - px);
    this->m_Y = y;
    this->m_Z = z + OFFSET_POS_Z;
    // The result is not tested, so a warp enters even when the lookup fails; the shot and its
    // flashes below give up in that case.
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = this->LIFE_SPAN;
    return this->m_Object;
}

// ---- the fire shot and its flashes ----

cChaseBulletE0233::cChaseBulletE0233(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    BULLET_SPEED = 5.0f;
    BULLET_SCALE = 1.0f;
    LIFE_SPAN = 5.0f;
    WALL_LIMIT = 2.7f;
    preload();
}

Obj<GameObject> cChaseBulletE0233::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    TagAttack(eStageParamKind::ENEMY_023_ATTACK1, SPEED_DECELERATION);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    // Acts on the object, so it has to come after Begin.
    SetCollisionSingleHit(true);
    if (!FindControl(true))
        return nullptr;
    // Scaling comes after the lookup has succeeded, since it is the control child that is scaled
    // and not the root.
    ScaleControl(BULLET_SCALE);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBulletE0233::UpdateEnemy(float, float) {
    // StepAimedShot decides when the callback runs; the callback reads the shot's position at that
    // moment, so the flash appears where the shot then is.
    StepAimedShot([this] {
        if (m_MakeMap == nullptr)
            return;
        const Ref<cChaseBulletE0235> hit = MakeRef<cChaseBulletE0235>(m_MakeMap->gameObject());
        // Set before EntryDirect, which is where the flash applies its scale; set afterwards, it
        // would leave the flash at its default size.
        hit->BULLET_SCALE = BULLET_SCALE;
        // The flash is parented to the map and not to the shot, so it does not hang on the shot's
        // own object.
        if (hit->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
            m_MakeMap->AddBullets(hit);
    });
}

Obj<GameObject> cChaseBulletE0234::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(BULLET_SCALE);
    m_State = AI::AI_STATE_APPEAR;
    // This flash loads its wait counter from LIFE_SPAN; E0235 below enters without setting one.
    m_WaitCount = LIFE_SPAN;
    return m_Object;
}

Obj<GameObject> cChaseBulletE0235::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(BULLET_SCALE);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

// ---- the falling ice, its shadow and splinters ----

void RimefallStopEffect(const Obj<GameObject>& effect) {
    // A null effect is accepted and ignored, so callers need not test for it.
    if (effect == nullptr)
        return;
    // Only raises the stop flag on the fade components; the effect object itself is neither
    // destroyed nor hidden here.
    const auto fades = effect->GetComponentsInChildren<Eff_EnemyEffFade>();
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

template class cChaseBulletRimeShadowOf<cChaseBulletE0237>;
template class cChaseBulletRimeSplinterOf<cChaseBulletE0238>;
// The ice takes its shadow and splinter classes as template arguments, so the three types belong
// together and changing one of them means changing this line too.
template class cChaseBulletRimefallOf<cChaseBulletE0236, cChaseBulletE0237, cChaseBulletE0238, mbChaseEnemy023>;

// ---- the riders' explosion, arcs, drum and tackle ----

template <class T, class B>
Obj<GameObject> cChaseBulletBurstOf<T, B>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                       Obj<B> beh) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    cMakeMap* mm = this->m_MakeMap.Get();
    if (mm != nullptr)
        mm->SetCool(this->m_Object);
    this->ParentTo(parent);
    // The behaviour is optional: without it the explosion enters silently. No object is passed
    // with the sound, whereas the drum passes its own for its loop.
    if (beh != nullptr)
        beh->PlayAudio(beh->SE_EXPLOSION_GRENADE, nullptr);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T, class B>
Obj<GameObject> cChaseBulletArcOf<T, B>::EntryDirect(const Obj<Transform>& parent, Vector3 v1, Vector3 v2, Vector3 v3,
                                                     float time1, float time2, Obj<B> beh) {
    // Kept in the members as well as passed to SetupArc, because SetReflect needs the second time
    // later.
    this->LIFE_LIMIT1 = time1;
    this->LIFE_LIMIT2 = time2;
    if (!this->Begin())
        return this->AbortEntry("no template");
    if (this->m_MakeMap != nullptr)
        this->m_MakeMap->SetCollisionLayer(this->m_Object, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                                           TavroEngine::CollisionDetectionMode::Continuous);
    this->ParentTo(parent);
    this->SetupArc(v1, v2, v3, time1, time2);
    // Kept for the explosion's sound and deceleration and for finding the thrower in SetReflect;
    // null is allowed, and each of those uses tests for it.
    m_Beh = beh;
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T, class B> void cChaseBulletArcOf<T, B>::UpdateEnemy(float, float) {
    this->UpdateLockOn();
    // Read before StepArc, so the kind of explosion depends on the state in which the arc began
    // this step, whatever StepArc does to it.
    const bool reflected = this->m_State == AI::AI_STATE_REFLECT1;
    if (!this->StepArc() || this->m_MakeMap == nullptr)
        return;
    cMakeMap& mm = *this->m_MakeMap;
    const Ref<typename T::Explosion> boom = MakeRef<typename T::Explosion>(mm.gameObject());
    // The explosion takes the arc's x and z but is put at height 0, not at the arc's own height.
    const Obj<GameObject> obj = boom->EntryDirect(mm.transform(), this->m_X, 0, this->m_Z, m_Beh);
    if (obj == nullptr)
        return;
    const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
    // A reflected arc explodes as a player weapon on layer 13; otherwise the blast carries the
    // enemy's attack kind, with a deceleration of 10 when there is no behaviour to ask.
    if (reflected) {
        cai->m_Kind = eStageParamKind::PLAYER_WEAPON;
        cai->m_Level = 1;
        cai->m_Speed = 1;
        mm.SetCollisionLayer(obj, 13, TavroEngine::RigidbodyInterpolation::Interpolate,
                             TavroEngine::CollisionDetectionMode::Continuous);
    } else {
        cai->m_Kind = T::kExplosionAttack;
        cai->m_SpeedDeceleration = m_Beh != nullptr ? m_Beh->ATK2_DECELERATION : 10.0f;
    }
    // Added last, once the attack info is filled in, so the map never receives a half-described
    // explosion.
    mm.AddBullets(boom);
}

template <class T, class B> void cChaseBulletArcOf<T, B>::SetReflect(bool wep) {
    // Arcs of a type that does not reflect, or whose thrower is gone, take the base class's
    // reflection. The qualified call keeps this from calling itself.
    if (!T::kReflects || m_Beh == nullptr || m_Beh->m_Enemy == nullptr) {
        cChaseEnemy::SetReflect(wep);
        return;
    }
    const auto& b = *m_Beh.Get();
    // The target leads the thrower by the distance it covers in LIFE_LIMIT2 at its attack speed.
    // With m_Z 10, offset 1, POS_Z1 2, POS_Z2 6, a move time of 2 and a limit of 0.5, z is 10 + 1
    // + 4 * 0.5 / 2 = 12. ATK2_MOVE_TIME is the divisor and must not be zero.
    const cChaseEnemy& e = *b.m_Enemy;
    // The height offset is added to both the height and the distance, as the throw's own record has it.
    const Vector3 end(e.m_X, e.m_Y + b.ATK2_REFLECT_POS_Y,
                      e.m_Z + b.ATK2_REFLECT_POS_Y +
                          (b.ATK2_POS_Z2 - b.ATK2_POS_Z1) * this->LIFE_LIMIT2 / b.ATK2_MOVE_TIME);
    this->StartReturnArc(end);
}

template <class T, class B>
Obj<GameObject> cChaseBulletRiderDrumOf<T, B>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                           Obj<B> beh) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    if (this->m_MakeMap != nullptr)
        this->m_MakeMap->SetCool(this->m_Object);
    // The drum's deceleration is the stage parameter as it stands (the bosses' own drums truncate theirs).
    this->TagAttack(eStageParamKind::BOSS_ATTACK_B, cMakeMap::GetStageParam(eStageParamKind::BOSS_DECELERATION_B));
    this->ParentTo(parent);
    cMakeMap::SetRigidContinuous(this->m_Object);
    if (beh != nullptr)
        beh->PlayAudio(beh->SE_LASER_LOOP, this->m_Object);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    this->m_WaitCount = this->BULLET_WAIT;
    return this->m_Object;
}

template <class T, class B>
Obj<GameObject> cChaseBulletTackleOf<T, B>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                        Obj<B>) {
    // The hit follows the stage's boss: without one it has nowhere to be.
    if (this->m_MakeMap == nullptr || this->m_MakeMap->GetBoss() == nullptr)
        return nullptr;
    // Begin comes after the boss test, so nothing is made when there is no boss. The map is read
    // before Begin and must therefore be set by then.
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    // Here x, y and z are offsets from the boss, not a position; they are stored before
    // PlaceAtBoss so that it can work from them.
    this->m_OfsX = x;
    this->m_OfsY = y;
    this->m_OfsZ = z;
    this->PlaceAtBoss();
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

// A new bullet type built on one of these templates needs its own line here, or its entry will be
// missing at link time.
template class cChaseBulletWarpOf<cChaseBulletE0231>;
template class cChaseBulletWarpOf<cChaseBulletE0232>;
template class cChaseBulletBurstOf<cChaseBulletE0242, mbChaseEnemy024>;
template class cChaseBulletBurstOf<cChaseBulletE0252, mbChaseEnemy025>;
template class cChaseBulletArcOf<cChaseBulletE0241, mbChaseEnemy024>;
template class cChaseBulletArcOf<cChaseBulletE0243, mbChaseEnemy024>;
template class cChaseBulletArcOf<cChaseBulletE0251, mbChaseEnemy025>;
template class cChaseBulletArcOf<cChaseBulletE0253, mbChaseEnemy025>;
template class cChaseBulletRiderDrumOf<cChaseBulletE0244, mbChaseEnemy024>;
template class cChaseBulletTackleOf<cChaseBulletE0245, mbChaseEnemy024>;
template class cChaseBulletTackleOf<cChaseBulletE0255, mbChaseEnemy025>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0231)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0232)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0233)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0234)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0235)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0236)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0237)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0238)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0241)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0242)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0243)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0244)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0245)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0251)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0252)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0253)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0255)

} // namespace Tovrin1::Chase
