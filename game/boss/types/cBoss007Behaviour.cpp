/*
 * Fits a flying boss to the flyer frame: the attack methods choose a frame routine and give it
 * this boss's distances, waits and event function. The frame then steps the attack and calls that
 * function with the running time, and the events show guides, effects, sounds and projectiles at
 * their set moments. m_NAside picks the side on which near attack A's effects appear. preload has
 * to have filled the prefab fields before the events use them, and unload empties them and clears
 * m_Loaded so that they can be loaded again.
 */
#include "game/boss/types/cBoss007Behaviour.h"

#include "game/boss/cBossFlyerImpl.h"

#include "game/chase/bullet/cChaseBulletBoss007.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;

// Two bases have their bodies in the Impl header, so both are instantiated here, the general boss
// forms and the flyer frame built for this class.
template class cBossFormsOf<cBoss007Behaviour>;
template class cBossFlyerOf<cBoss007Behaviour>;

void cBoss007Behaviour::preload() {
    // Without a map nothing is loaded and m_Loaded stays as it was, so a later call can still do
    // the work.
    if (m_MakeMap == nullptr)
        return;
    // Stands before the m_Loaded test, so the sound prefab is asked for on every call, while the
    // effects and projectiles below are loaded once until unload.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/bo_004001.prefab");
    if (m_Loaded)
        return;
    m_GrandFire_Loop_00Org =
        cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type001_GrandFire_Loop_00.prefab");
    m_FireLaser_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type001_FireLaser_00.prefab");
    m_FireLaser_01LOrg = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type001_FireLaser_01_L.prefab");
    m_FireLaser_01ROrg = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type001_FireLaser_01_R.prefab");
    m_NearEnemyBall_00Org =
        cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type001_NearEnemyBall_00.prefab");
    m_FireWall_01Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type001_FireWall_01.prefab");
    m_WarmingUp_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type001_WarmingUp_00.prefab");
    Tovrin1::Chase::cChaseBullet0071::preload();
    Tovrin1::Chase::cChaseBullet0072::preload();
    Tovrin1::Chase::cChaseBullet0073::preload();
    // Set after the last load, so the flag stands for the whole set.
    m_Loaded = true;
}

void cBoss007Behaviour::unload() {
    // The chained assignments drop the seven effect prefabs and the sound prefab; a prefab added
    // to preload needs its place here too.
    m_GrandFire_Loop_00Org = m_FireLaser_00Org = m_FireLaser_01LOrg = m_FireLaser_01ROrg = nullptr;
    m_NearEnemyBall_00Org = m_FireWall_01Org = m_WarmingUp_00Org = m_SeObjOrg = nullptr;
    Tovrin1::Chase::cChaseBullet0071::unload();
    Tovrin1::Chase::cChaseBullet0072::unload();
    Tovrin1::Chase::cChaseBullet0073::unload();
    // Without this the next preload would return early and leave the prefab fields null.
    m_Loaded = false;
}

// ---- attacks: the flyer frame's routines on this boss's slots and fields ----

IEnumerator cBoss007Behaviour::ActionTypeAtkA() {
    // Returns the frame's coroutine directly; the member pointer at the end is how the frame gets
    // back to this boss's events.
    return FarHold(A::ACTION_ATTACK_A, ATK_A_POS_Z, ATK_A_WAIT1, ATK_A_WAIT2, &cBoss007Behaviour::CheckAtkA);
}

IEnumerator cBoss007Behaviour::ActionTypeAtkB() {
    return Laser(A::ACTION_ATTACK_B, ATK_B_POS_Z, ATK_B_WAIT1, &cBoss007Behaviour::CheckAtkB);
}

IEnumerator cBoss007Behaviour::ActionTypeNAtkA() {
    // This attack has two distances, a height and separate W waits, so the arguments are many and
    // nearly all floats: swapping two of them would still compile.
    return Phased(A::ACTION_NEAR_ATTACK_A, ATK_NA_POS_Z1, ATK_NA_POS_Z2, ATK_NA_WAIT1, ATK_NA_WAIT1W, ATK_NA_WAIT2,
                  ATK_NA_Y2, ATK_NA_WAIT2W, ATK_NA_WAIT3, &cBoss007Behaviour::CheckAtkNA);
}

IEnumerator cBoss007Behaviour::ActionTypeNAtkB() {
    return Eased(A::ACTION_NEAR_ATTACK_B, ATK_NB_POS_Z1, ATK_NB_POS_Z2, ATK_NB_WAIT1, ATK_NB_WAIT2,
                 &cBoss007Behaviour::CheckAtkNB);
}

void cBoss007Behaviour::EasedTrigger() {
    // Supplies the animator trigger for the Eased routine, which near attack B uses; a boss
    // without an animator skips it.
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
}

IEnumerator cBoss007Behaviour::ActionTypeDead() {
    // Uses the mid fade on the control object, with m_LastZ as the place where the body fell.
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

// ---- the attacks' events ----

void cBoss007Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    // The events are given the time before the step together with its length, so curTime has to
    // move after the call; moving it first would test the next frame's span and miss the first
    // one.
    FarAEvents<Tovrin1::Chase::cChaseBullet0071>(curTime, deltaTime);
    curTime += deltaTime;
}

void cBoss007Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    // The two pairs of times are the start and end of the laser's two effects, and the last two
    // arguments name the stage parameters for its damage and slowdown.
    LaserEvents(curTime, deltaTime, ATK_B_TUTORIAL, ATK_B_EF_WAIT, ATK_B_EF_END, ATK_B_EF2_WAIT, ATK_B_EF2_END,
                eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    curTime += deltaTime;
}

void cBoss007Behaviour::CheckAtkNA(float& curTime, float deltaTime) {
    // All the tests below use the same span from c to c + dt, so one long frame can fire several
    // events: a step from 0.95 to 1.15 passes both 1.0 and 1.1, in the order the tests are
    // written.
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_NA_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    // The ball is turned to -90 degrees for side 0 and to 90 for the other; the wave below takes
    // the sign of its offset from the same m_NAside, so the two have to change together.
    if (Passes(c, dt, ATK_NA_EF1_WAIT))
        if (const Obj<GameObject> ball = Effect(m_NearEnemyBall_00Org, m_ControlObject); ball != nullptr)
            ball->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, m_NAside == 0 ? -90.0f : 90.0f, 0));
    if (Passes(c, dt, ATK_NA_EF2_WAIT)) {
        const Ref<Tovrin1::Chase::cChaseBullet0073> wave =
            MakeRef<Tovrin1::Chase::cChaseBullet0073>(m_MakeMap->gameObject());
        // Gives the emitter's place within the body, so the boss's own height is added for the
        // stage: an emitter at 1.5 on a boss at 2 puts the wave at 3.5.
        const TavroEngine::Vector3 p = EmitterInBody();
        const Obj<GameObject> obj =
            wave->EntryDirect(m_MakeMap->transform(), m_NAside == 0 ? -ATK_NA_EF2_OFS : ATK_NA_EF2_OFS, p.y + m_Y,
                              m_MakeMap->GetBossZ() + m_Z, 0);
        // A wave that made no object gets neither a sound nor a registration.
        if (obj != nullptr) {
            PlayAudio(SE_PILLAR, obj);
            Register(wave, obj);
        }
    }
    // The explosion sound has its own time and plays whether or not the wave was made.
    if (Passes(c, dt, ATK_NA_SE3_WAIT))
        PlayAudio(SE_BOMB_EXPLOSION, nullptr);
    curTime = c + dt;
}

void cBoss007Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_NB_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    if (Passes(c, dt, ATK_NB_EF_WAIT)) {
        const Ref<Tovrin1::Chase::cChaseBullet0071> wall =
            MakeRef<Tovrin1::Chase::cChaseBullet0071>(m_MakeMap->gameObject());
        // m_Z is an offset from the map's boss position, so the sum gives the stage place; the
        // wall and the stand share it.
        const float z = m_MakeMap->GetBossZ() + m_Z;
        if (const Obj<GameObject> obj = wall->EntryDirect(m_MakeMap->transform(), m_X, m_Y, z); obj != nullptr) {
            // Near attack B's damage and slowdown go on the wall's object alone; the stand below
            // gets no tag.
            TagAttack(obj, eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
            PlayAudio(SE_FIREWALL_LOOP, obj);
            Register(wall, obj);
        }
        const Ref<Tovrin1::Chase::cChaseBullet0072> stand =
            MakeRef<Tovrin1::Chase::cChaseBullet0072>(m_MakeMap->gameObject());
        // The stand has the wall's x and z but height 0, so it stays at ground level whatever m_Y
        // is.
        Register(stand, stand->EntryDirect(m_MakeMap->transform(), m_X, 0, z));
    }
    curTime = c + dt;
}

// The field list is split where STATE_ATTACK101 needs the private flag, and ATK_RS_AIMON_TIME
// follows the private fields as a public one.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss007Behaviour, "", "Tovrin1.dll") {
    using C = cBoss007Behaviour;
    klass
        .Fields<&C::STATE_ATTACK001, &C::STATE_ATTACK002, &C::STATE_ATTACK003, &C::STATE_ATTACK004, &C::STATE_ATTACK005,
                &C::STATE_ATTACK003M, &C::STATE_LOOP_OFF, &C::SE_FIREWALL_LOOP, &C::SE_FLY_LOOP, &C::SE_LASER_LOOP,
                &C::SE_BOMB_EXPLOSION, &C::SE_PILLAR, &C::SE_SWORD_HIT>()
        .Field<&C::STATE_ATTACK101>(kFieldPrivate)
        .Fields<&C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                &C::ACTION_WAIT, &C::ATK_A_KEY_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_EF_SCALE,
                &C::ATK_A_EF_WAIT, &C::ATK_A_EF2_WAIT, &C::ATK_A_POS_Z, &C::ATK_A_TUTORIAL, &C::ATK_B_KEY_WAIT,
                &C::ATK_B_WAIT1, &C::ATK_B_FIRE_INTERVAL, &C::ATK_B_EF_SCALE, &C::ATK_B_EF_WAIT, &C::ATK_B_EF_END,
                &C::ATK_B_EF2_WAIT, &C::ATK_B_EF2_END, &C::ATK_B_POS_Z, &C::ATK_B_TUTORIAL, &C::ATK_NA_KEY_WAIT,
                &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT1W, &C::ATK_NA_WAIT2, &C::ATK_NA_Y2, &C::ATK_NA_WAIT2W,
                &C::ATK_NA_WAIT3, &C::ATK_NA_WAIT3W, &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Z2, &C::ATK_NA_EF1_WAIT,
                &C::ATK_NA_EF2_WAIT, &C::ATK_NA_EF2_OFS, &C::ATK_NA_SE3_WAIT, &C::ATK_NA_TUTORIAL, &C::ATK_NB_KEY_WAIT,
                &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT1W, &C::ATK_NB_WAIT2, &C::ATK_NB_POS_Z1, &C::ATK_NB_POS_Z2,
                &C::ATK_NB_EF_WAIT, &C::ATK_NB_TUTORIAL, &C::AIM_WAIT>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYDeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_AimWait>(kFieldPrivate)
        .Field<&C::atkATime>(kFieldPrivate)
        .Field<&C::atkAphase>(kFieldPrivate)
        .Field<&C::atkAeffect1>(kFieldPrivate)
        .Field<&C::m_oldName>(kFieldPrivate)
        .Field<&C::m_oldLayer>(kFieldPrivate)
        .Field<&C::atkB_side>(kFieldPrivate)
        .Field<&C::FireLaser00>(kFieldPrivate)
        .Field<&C::FireLaser01>(kFieldPrivate)
        .Field<&C::m_NAside>(kFieldPrivate)
        .Field<&C::ATK_RS_AIMON_TIME>();
    // Makes unload callable by the script runtime, beside the fields above.
    klass.Method<&cBoss007Behaviour::unload>();
}
