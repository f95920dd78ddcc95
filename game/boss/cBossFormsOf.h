#pragma once

// The shared aim, restart, damage and guide routines of the bosses that turn their body toward the player (007 to
// 009 here; the later bosses map their forms onto these), written once. The body's pivot (m_ControlObject) turns
// about its local Y axis a little each frame toward the player's bike, with a weight m_AimRate that the aim-on
// raises from 0 to 1; a restart sets the body straight and turns it again once the run state is back.
//
// T declares, under the same names in every boss: m_ControlObject, m_LastZ, m_AimRate, m_LastYDeg (or m_LastYdeg),
// m_AimWait, ATK_RS_AIMON_TIME, SE_SWORD_HIT, STATE_DAMAGE, STATE_DEATH; the long aim forms (T::kLongAim) also
// m_aimFadeMode. A boss class names the form it uses in its overrides (ActionTypeRestart() returning ShortRestart(),
// ...); what is not a form stays in the class. Main thread only, inside the engine's coroutine stepping.

#include "game/boss/cBossBehaviour.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

template <class T> class cBossFormsOf : public cBossBehaviour {
public:
    // The nested aim mode of the long aim forms: which coroutine owns the aim.
    enum class eBossAimFadeMode : int32_t { NO = 0, AIM_ON = 1, AIM_OFF = 2 };

    // Aim-on: m_AimRate from 0 to 1 over `waitTime` (the long form under its aim mode).
    IEnumerator ActionAimOn(float waitTime);
    // Aim-off: the body back to straight ahead over `waitTime` (the long form under its aim mode, with m_AimRate -1).
    // A class with kAimOffOnlyAimed does nothing while its aim is off already (m_AimRate 0 or below); one with
    // kAimOffFades only fades m_AimRate from 1 to 0 over `waitTime`, the body left where the turn has it.
    IEnumerator ActionAimOff(float waitTime);
    // Aim reset: m_AimRate 0 at once and the body back to straight ahead over `time1` (at once for 0 or less).
    IEnumerator ActionAimReset(float time1);
    // Aim recover: m_AimRate from 0 to 1 over `time1` (0 or less leaves it as it is).
    IEnumerator ActionAimRecover(float time1);
    // One step of the turn toward the player's bike (scaled by the class's AIM_RATE when it has one; a class with
    // kYawFollowD takes the atan2 form less 90 degrees and no AIM_RATE). While the aim is held (no base aim or
    // the enemy at 0 HP) the body is put straight ahead; one with kAimFollowsWhileHeld then turns on from there.
    void aimForKaeloDirection();
    // The turn's arithmetic: from yaw `current` toward `target` (degrees) by weight `t`, the short way round, the
    // result kept within -180 to 180.
    static float TurnToward(float current, float target, float t);
    // Whether an event at `at` fires in the clock's step from `curTime` to `curTime + deltaTime` (the frame's end
    // counts; an event at 0 or below never fires).
    static bool Passes(float curTime, float deltaTime, float at) { return curTime < at && curTime + deltaTime >= at; }

protected:
    T& Self() { return static_cast<T&>(*this); }
    // The class's yaw field: m_LastYDeg in 007 to 009 and 020, m_LastYdeg in the later bosses that spell it so.
    float& Yaw() {
        if constexpr (requires { Self().m_LastYdeg; })
            return Self().m_LastYdeg;
        else
            return Self().m_LastYDeg;
    }

    // The short update: the base's, then (with a stage) the aim wait runs down or the body turns (a class without
    // m_AimWait turns every frame).
    void ShortUpdate();
    // The short restart: the body straight, the base's restart, the wait for the run state ("Base Layer.Run_Normal",
    // as long as it takes), then the aim-on (not waited for). `logLine` is written to the engine's log just before the
    // aim-on when given.
    IEnumerator ShortRestart(std::string logLine);
    // The camera restart (017, 018): the aim and the body straight, the 2D collision on layer 19 while the base's
    // restart body runs, the wait for the run state (as the short restart's), then layer 18, the aim
    // allowance back and the aim-on waited for.
    IEnumerator CameraRestart();
    // The standard damage intake: gauge, hit sound, the damage or death bool, the collisions off and the death.
    void StandardDamage(int64_t damageValue, int32_t flag);
    // Shows the action guide (NONE shows nothing); counts it for the trace.
    void ShowGuide(Tovrin1::Chase::eActionGuide guide);
    // The short follow-up: waits `wait` seconds, then shows `mark`.
    IEnumerator FollowUpGuide(float wait, Tovrin1::Chase::eActionGuide mark);

public:
    // Guides shown, for the trace of a fight.
    int32_t m_Guides = 0;
};
