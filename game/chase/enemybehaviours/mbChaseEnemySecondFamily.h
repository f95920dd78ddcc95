#pragma once

// The second family of the later behaviours (058 and 080; 084 stands on the base's own waits through
// mbChaseEnemyLinkedOf): derived from the behaviour base mbChaseEnemy, they take its fields (the place, the
// animator and sound body, m_enableDamageMotion, m_deadedEnemy, the aim's record), its audio, its virtual animator
// calls and its aim (at its MOVE_TIME_K, with m_YDegOffset), and the family's common members written once with the
// first family's (mbChaseEnemyCommon.h: the stop test, the freeze wait with its drop to the road, the queued height
// moves, the appearance, the exit, the start sound), under the family's lower-camel coroutine names. Its death
// waits for the base's death second (which sets the flag and stops the mover) and then hands the enemy over. T
// gives what the first family's types give (mbChaseEnemyCommon.h); TEnemy is its logic class. Definitions:
// mbChaseEnemySecondFamilyImpl.h, included by the types' sources. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyCommon.h"
#include "game/chase/enemybehaviours/mbChaseEnemyLinked.h"

// The fields the family declares beside the base's.
template <class T, class TEnemy> class mbChaseEnemySecondBaseOf : public mbChaseEnemyLinkedOf<T, TEnemy> {
public:
    // A height move is running (the family's name for the first family's workingMoveHeight).
    bool m_workingMoveHeight = false;
    bool& MoveHeightFlag() { return m_workingMoveHeight; }
    // The family's damage-motion switch is the base's.
    bool& DamageMotionEnable() { return this->m_enableDamageMotion; }
};

template <class T, class TEnemy>
class mbChaseEnemySecondFamilyOf : public mbChaseEnemyCommonOf<T, TEnemy, mbChaseEnemySecondBaseOf<T, TEnemy>> {
public:
    using Common = mbChaseEnemyCommonOf<T, TEnemy, mbChaseEnemySecondBaseOf<T, TEnemy>>;

    // The turn of the family's aim is the base's MOVE_TIME_K.
    float TurnRate() const { return this->MOVE_TIME_K; }

    IEnumerator checkFreezeCoroutine() { return static_cast<T*>(this)->CheckFreeze(); }
    IEnumerator actionDeadCoroutine();
    IEnumerator actionMoveHeightCoroutine(float targetHeight, float time) {
        return this->ActionMoveHeight(targetHeight, time);
    }
    IEnumerator actionAppearCoroutine() { return this->ActionAppear(); }
    IEnumerator actionRiseFadeOutCoroutine(float waitTime) { return this->ActionRiseFadeOut(waitTime); }
    IEnumerator startActionCoroutine() { return this->StartAction(); }
    // The stop test's death is the family's.
    IEnumerator ActionDead() { return actionDeadCoroutine(); }
    void destroyAllEffect() { static_cast<T*>(this)->StopRunningEffects(); }
};
