#pragma once

// The thunder and storm casters' shared attacks (023, 031), written once on the forms: far attack A's laser (the
// charge laser on the emitter, then the main laser swept from one side at the animator speed its length gives) and
// near attack A's servants (an eased approach, the servants released through the enemy factory, a closing hold).
// T declares the fields under the same names and its choices: TuneLaser() (the laser's animator speed from the
// stage), LaserCharge() and LaserMain() (its templates), kLaserDecel, LaserGuide(); TuneServants(), kServantType,
// ServantHold() and ServantTable(tbl); optionally the semi-auto boxes (ATK_A_SEMI_CENTER ...), the approach speeds
// (ATK_A_POS_SPD, ATK_NA_POS_SPD1; 1 without), far attack A's closing move (ATK_A_POS_Z2), atkB_side and
// kServantBodyOff (the body's 2D collision off while the servants are released); for the start-up m_SeObjOrg (a
// static), STATE_RESTART, m_ControlObject, m_LastYdeg, m_AimRate, m_AimWait, AIM_WAIT, START_SE_WAIT and
// SE_FLY_LOOP. Main thread only.

#include "game/boss/cBossFormsOf.h"

template <class T> class cBossCasterOf : public cBossFormsOf<T> {
public:
    using eAction = cBossBehaviour::eAction;

    // The start-up: lanes of 2 at speed 2, the animator and restart trigger, the base's start, the body's control
    // object, the sound body with the fly loop SE_FLY_LOOP after START_SE_WAIT, the aim straight ahead and its wait.
    void Start() override;
    IEnumerator StartAction();
    IEnumerator CasterLaser();
    void CheckAtkA(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkA1();
    IEnumerator ActionTypeAtkAEnd();
    IEnumerator CasterServants();
    void CheckAtkNA(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkNA1();

    // What the fight did, for the trace.
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;
    int32_t m_Servants = 0;

protected:
    T& Me() { return static_cast<T&>(*this); }
    // The attack's opening: running, the action, the player's semi-auto box when the class has one.
    void CasterOpen(eAction action, int which);
    void CasterClose();
    float Ahead(float distance) const;
    void Grade(float cool);
};
