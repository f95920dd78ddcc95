#pragma once

// What the charging bombs 032 (sparks, the thunder pair) and 033 (the tornado) add to the bombs' machinery
// (mbChaseEnemyDestruct.h: approach, turn, family death test): the charge attack written once
// (ActionAttack1StartedMove: approach, swell, the discharge the type makes, its attack time shrinking the body away
// over its last vanish time, the hand-over), the jump to another lane that ends in it, the hips scale that grows
// and shrinks (updateScale), the freeze wait that lets an attack in progress run on, and the death second that
// hands the enemy over every frame until it is gone. T gives the hooks: SwellBegin(), SwellStep(timer),
// Discharge() (false ends the attack), AttackTime(), AttackStep(timer) (true ends it), AttackEnd(),
// StopForDeath(), FrozenDeath(), LandY(), and the switches kDeathBool, kJumpType, kJumpFadesIn, kJumpSwapsLoopOff.
// Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyDestruct.h"

template <class T, class TEnemy> class mbChaseEnemyChargeOf : public mbChaseEnemyDestructOf<T, TEnemy> {
public:
    System::String STATE_ATTACK007 = u"Attack007";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    bool m_doingAttack = false;
    bool m_DamageMotionEnable = true;

    // One step of the hips scale: growing by (maxSize - 1) / maxTime a second, shrinking by maxSize / maxTime,
    // held within 0.0001 and maxSize.
    static float ScaleStep(float scale, bool isSwell, float maxSize, float maxTime, float dt);
    // The jump's landing lane from lane x: at least 1.5 lanes away, within -2.5 to 2.5.
    static float TargetLaneFor(float x);

    void updateScale(bool isSwell, float maxSize, float maxTime);
    float calculateTargetPositionX() const { return TargetLaneFor(this->m_X); }

    IEnumerator ActionAttack1StartedMove();
    IEnumerator CheckFreeze();
    IEnumerator ActionDead();

protected:
    // The appear effect at the behaviour, parented to it.
    void AppearEffect();
    // The jump (032's ActionAttack3, 033's ActionAttack2) and the height's return to 0 after it.
    IEnumerator JumpAttack();
    IEnumerator JumpResetY();
};
