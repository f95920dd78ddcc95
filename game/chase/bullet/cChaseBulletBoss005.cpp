/*
 * Enters and flies the tank boss's projectiles. An entry builds the object, tags its attack,
 * stores the start in m_X, m_Y and m_Z and, for the shells and the support machines, turns a
 * flight time into speeds; UpdateEnemy then moves the projectile by the frame's time until a timer
 * ends it. The two shells share one template, which calls the shell's own Spawn once at the
 * landing. Spawn enters the next projectile under the stage and registers it there, so it does not
 * depend on the shell. EntryDirect has to run before the first UpdateEnemy, which relies on the
 * state it sets.
 */
#include "game/chase/bullet/cChaseBulletBoss005.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss005Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

namespace {

// Boss 005's sound by name on the projectile's object; silent under any other boss.
void Sound(const cChaseBullet& shot, const System::String cBoss005Behaviour::*field) {
    const Obj<cMakeMap>& mm = shot.m_MakeMap;
    if (mm == nullptr)
        return;
    // The sound comes as a pointer to a member, so callers can name it without holding the
    // behaviour; it is read only once the cast has given a boss 005.
    if (const Obj<cBoss005Behaviour> b = mm->GetBossBehaviour().As<cBoss005Behaviour>())
        b->PlayAudio((*b).*field, shot.m_Object);
}

} // namespace

// ---- the shells ----

template <class T>
Obj<GameObject> cChaseBulletShellOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float tx,
                                                    float tz) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->TagAttackFromStage(T::kKind, T::kDecel);
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Z = z;
    this->GetObjControl();
    if constexpr (T::kShadow) {
        // Active parts only: a prefab may keep a spare "shadow" switched off, and that one is not the shell's.
        const auto nodes = this->m_Object->template GetComponentsInChildren<Transform>();
        for (int32_t i = 0; i < nodes->Length(); ++i)
            if ((*nodes)[i]->gameObject()->name() == u"shadow")
                this->SetupShadow((*nodes)[i]->gameObject());
    }
    // The arc has a start between the road and its apex only: a start outside is taken inside (logged).
    const float y0 = cChaseLobCurve::StartHeight(y, TOP_Y);
    if (y0 != y)
        Logger::error(std::string(this->GetScriptClass().name) + ": entry height " + std::to_string(y) +
                      " outside (0, TOP_Y); taken as " + std::to_string(y0));
    this->m_Y = y0;
    // GetPosY is a parabola in rate = time / m_Flight with its apex TOP_Y at rate -m_pK. With
    // TOP_Y 6, an arc that starts at 4.5 and is at height 0 at rate 1 has m_pK = -1/3 and m_pA =
    // -13.5: 6 - 13.5 / 9 = 4.5 at the start and 6 - 13.5 * 4 / 9 = 0 at the landing.
    cChaseLobCurve::Solve(y0, TOP_Y, m_pK, m_pA);
    // A flight time of 0 or less would divide by it: the shell lands on its first update.
    m_Flight = LIFE_SPAN1 > 0 ? LIFE_SPAN1 : 0.0001f;
    this->m_WaitCount = m_Flight;
    // From z 60 to tz 15 in the default 1.5 s this is -30 per second. The speeds, the arc and the
    // landing test must all use m_Flight, or the shell would burst away from its target; a
    // LIFE_SPAN1 changed after the entry no longer alters the flight.
    this->m_AddX = (tx - x) / m_Flight;
    this->m_AddZ = (tz - z) / m_Flight;
    this->m_State = AI::AI_STATE_ACCEL1;
    this->m_time1 = 0;
    return this->m_Object;
}

template <class T> void cChaseBulletShellOf<T>::UpdateEnemy(float, float) {
    if (this->m_State != AI::AI_STATE_ACCEL1 || this->m_MakeMap == nullptr)
        return;
    const float dt = this->DeltaTime();
    const float prev = this->m_time1;
    this->m_time1 += dt;
    this->m_X += dt * this->m_AddX;
    this->m_Y = GetPosY(this->m_time1 / m_Flight);
    this->m_Z += dt * this->m_AddZ;
    // True in the one frame that crosses the landing time: with 1.5 s, a step from 1.48 to 1.52
    // spawns, the next from 1.52 does not. It stands before the LIFE_SPAN2 test so that a long
    // frame passing both times still leaves its burst.
    if (prev < m_Flight && m_Flight <= this->m_time1)
        static_cast<T*>(this)->Spawn();
    // LIFE_SPAN2 alone ends the shell: one set to end before its landing ends in the air, leaving no burst.
    if (this->m_time1 >= LIFE_SPAN2)
        this->RemoveBullet();
}

// The template's bodies are in this .cpp, so other files link against these two instantiations; a
// further shell type needs its own line here.
template class cChaseBulletShellOf<cChaseBullet0051>;
template class cChaseBulletShellOf<cChaseBullet0055>;

// The burst takes the shell's x and z after this frame's move, so it may stand past the target by
// the frame's overshoot. A burst whose entry gave null is not registered.
void cChaseBullet0051::Spawn() {
    const Ref<cChaseBullet0052> burst = MakeRef<cChaseBullet0052>(m_MakeMap->gameObject());
    if (burst->EntryDirect(m_MakeMap->transform(), m_X, 0, m_Z) != nullptr)
        m_MakeMap->AddBullets(burst);
    // The shell flies on until LIFE_SPAN2, by default half a second after landing, so its shadow
    // is taken off the road here and the pointer cleared with it.
    if (m_ShadowObj != nullptr)
        TavroEngine::Object::Destroy(m_ShadowObj);
    m_ShadowObj = nullptr;
}

// Only the depth of the landing is passed on; the shell's own m_X is dropped in favour of lane 0.
void cChaseBullet0055::Spawn() {
    const Ref<cChaseBullet0056> fire = MakeRef<cChaseBullet0056>(m_MakeMap->gameObject());
    if (fire->EntryDirect(m_MakeMap->transform(), 0, 0.1f, m_Z) != nullptr)
        m_MakeMap->AddBullets(fire);
}

// ---- the burst ----

Obj<GameObject> cChaseBullet0052::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    ParentTo(parent);
    m_X = x;
    m_Y = 0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    // Has to follow Begin, since the sound is played on m_Object.
    Sound(*this, &cBoss005Behaviour::SE_MISSILE_HIT);
    return m_Object;
}

void cChaseBullet0052::UpdateEnemy(float, float) {
    StepCountdownTwoStep(LIFE_SPAN);
}

// ---- the support machines ----

Obj<GameObject> cChaseBullet0053::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    // A life of 0 or less would divide by it: the machine goes on its first update.
    const float life = LIFE_SPAN > 0 ? LIFE_SPAN : 0.0001f;
    m_WaitCount = life;
    // The speed is negative for an entry beyond depth 10: from z 60 with the default 2.5 s it is
    // (10 - 60) / 2.5 = -20 per second.
    m_AddZ = (10.0f - z) / life;
    GetObjControl();
    Sound(*this, &cBoss005Behaviour::SE_SUPPORT_FLY_LOOP);
    m_State = AI::AI_STATE_ACCEL1;
    return m_Object;
}

void cChaseBullet0053::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z += dt * m_AddZ;
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt))
        RemoveBullet();
}

Obj<GameObject> cChaseBullet0054::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
    ParentTo(parent);
    m_X0 = m_X = x;
    m_Y = y;
    m_Z = z;
    // Corrected in the field itself, not in a local copy, because UpdateEnemy divides by WAIT1 and
    // WAIT2 later on.
    if (WAIT1 <= 0)
        WAIT1 = 0.0001f;
    if (WAIT2 <= 0)
        WAIT2 = 0.0001f;
    m_WaitCount = WAIT1;
    m_AddZ = (TARGET_POSZ - z) / WAIT1;
    GetObjControl();
    m_State = AI::AI_STATE_ACCEL1;
    return m_Object;
}

// In the first phase the lane follows the time left, not a speed: entered at x 3 with WAIT1 1.5,
// the machine is at 3 * 0.5 / 1.5 = 1 when half a second remains. Depth moves by m_AddZ in both
// phases.
void cChaseBullet0054::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_ACCEL1) {
        m_Z += dt * m_AddZ;
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            // The last frame may take it past lane 0 by its overshoot; the second phase keeps that lane.
            m_X = m_X0 * m_WaitCount / WAIT1;
        }
        if (m_WaitCount <= 0) {
            m_WaitCount = WAIT2;
            // Measured from the depth really reached, not from TARGET_POSZ, so the first phase's
            // overshoot does not shift the end. From 50 with the default WAIT2 2.5 it is -16 per
            // second.
            m_AddZ = (10.0f - m_Z) / WAIT2;
            m_State = AI::AI_STATE_ACCEL2;
            Sound(*this, &cBoss005Behaviour::SE_SUPPORT_FLY_LOOP);
        }
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL2)
        return;
    m_Z += dt * m_AddZ;
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// ---- the ground fire and the aim mark ----

Obj<GameObject> cChaseBullet0056::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    Sound(*this, &cBoss005Behaviour::SE_MISSILE_HIT);
    Sound(*this, &cBoss005Behaviour::SE_FIRE_LOOP);
    return m_Object;
}

// The first update only starts the clock, so LIFE_SPAN is read then and the drift begins one
// update later. With the defaults the fire covers about 40 * 10.5 = 420 units before it goes.
void cChaseBullet0056::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_WaitCount = LIFE_SPAN;
        m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_Z -= dt * BULLET_SPEED;
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    if (m_WaitCount <= 0)
        RemoveBullet();
}

// The height argument is ignored, as for the burst: the mark lies at 0 whatever the caller passes.
Obj<GameObject> cChaseBullet0057::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    ParentTo(parent);
    m_X = x;
    m_Y = 0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0057::UpdateEnemy(float, float) {
    StepCountdownTwoStep(LIFE_SPAN);
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0051)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0052)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0053)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0054)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0055)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0056)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0057)

} // namespace Tovrin1::Chase
