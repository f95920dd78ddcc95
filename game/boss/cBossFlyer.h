#pragma once

// What the flying bosses 007 (fire) and 008 (ice) share, written once: the start-up and the four attack routines of
// boss 007, which boss 008 runs under other action slots and fields. The routines take the attack's action, its
// distances and phase lengths and its event check as arguments; the class gives its effect templates and the
// projectile classes through its members and a few hooks (below). On the forms of cBossFormsOf (aim, restart,
// damage) and the standard death.
//
//   FarHold: the boss holds `posZ` ahead of the player through two phases while the check fires the attack's
//     events (boss 007's far attack A, 008's far attack A).
//   Laser: the boss holds `posZ` ahead, turns to a random side with its animation and the check lays the emitter
//     and side lasers (007's far attack B, 008's near attack B); LaserEnd cleans up after a death.
//   Phased: an eased approach, a rise to `y2`, a hold, a descent and a bottom hold of T::PhasedBottom() seconds
//     (007's near attack A, 008's far attack B).
//   Eased: an eased approach, a hold of T::EasedHold() seconds and an eased return to the distance the boss had
//     before the attack (007's near attack B, 008's near attack A); T::EasedOpening() runs in its opening and
//     T::EasedTrigger() sets its animation.
//
// T declares ACTION_WAIT, STATE_RESTART, SE_FLY_LOOP, AIM_WAIT, STATE_ATTACK001, STATE_ATTACK003,
// STATE_ATTACK003M, STATE_ATTACK004, SE_FIREWALL_LOOP, the statics m_SeObjOrg, m_FireLaser_00Org,
// m_FireLaser_01LOrg, m_FireLaser_01ROrg, m_FireWall_01Org, m_WarmingUp_00Org, and the fields FireLaser00,
// FireLaser01, atkB_side, m_NAside, besides those of the forms. Main thread only.

#include "game/boss/cBossFormsOf.h"
#include "game/chase/stage/eStageParamKind.h"

template <class T> class cBossFlyerOf : public cBossFormsOf<T> {
public:
    using eAction = cBossBehaviour::eAction;
    // An attack's event check: (ref attack clock, frame time).
    using Check = void (T::*)(float&, float);

    void Start() override;

    // What the last attacks fired, for the trace of a fight.
    int32_t m_Shots = 0;

protected:
    IEnumerator FarHold(eAction action, float posZ, float wait1, float wait2, Check check);
    IEnumerator Laser(eAction action, float posZ, float wait1, Check check);
    IEnumerator LaserEnd();
    IEnumerator Phased(eAction action, float z1, float z2, float wait1, float wait1w, float wait2, float y2,
                       float wait2w, float wait3, Check check);
    IEnumerator Eased(eAction action, float z1, float z2, float wait1, float wait2, Check check);

    // Far attack A's events: the guide, the wall projectile W at the boss with its attack record and sound, the
    // wall effect on the body.
    template <class W> void FarAEvents(float curTime, float deltaTime);
    // The laser attack's events on the fields of its slot.
    void LaserEvents(float curTime, float deltaTime, float tutorial, float efWait, float efEnd, float ef2Wait,
                     float ef2End, eStageParamKind kind, eStageParamKind decel);
    // An attack record on `target` with the kind and the stage's deceleration for it, truncated toward zero.
    static void TagAttack(const Obj<TavroEngine::GameObject>& target, eStageParamKind kind, eStageParamKind decel);
    // Registers a projectile with the stage when its entry gave an object.
    bool Register(const Ref<cBossBehaviour::cChaseEnemy>& shot, const Obj<TavroEngine::GameObject>& object);
    // The effect's copy at `at`, parented to it; none when the template or the place is missing.
    static Obj<TavroEngine::GameObject> Effect(const Obj<TavroEngine::GameObject>& prefab,
                                               const Obj<TavroEngine::GameObject>& at);
    // The emitter's place in the body's local space (the height the projectiles start from).
    TavroEngine::Vector3 EmitterInBody();

private:
    // m_Z that keeps the boss `distance` ahead of the player.
    float Ahead(float distance) const;
    void Closing();
};
