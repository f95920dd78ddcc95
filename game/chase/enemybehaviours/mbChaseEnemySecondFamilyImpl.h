/*
 * Runs the family's death once: m_deadedEnemy turns away a second call, BeforeDeath precedes the
 * base's death second, and the kill state comes last.
 */
#pragma once

// The definitions of mbChaseEnemySecondFamilyOf, included by the second family's sources.

#include "game/chase/enemybehaviours/mbChaseEnemyCommonImpl.h"
#include "game/chase/enemybehaviours/mbChaseEnemySecondFamily.h"

template <class T, class TEnemy> IEnumerator mbChaseEnemySecondFamilyOf<T, TEnemy>::actionDeadCoroutine() {
    if (this->m_deadedEnemy)
        co_return;
    static_cast<T*>(this)->BeforeDeath();
    co_yield this->StartCoroutine(mbChaseEnemy::actionDeadCoroutine(this->m_Enemy));
    // Fetched only after the wait, since the enemy may be gone by then.
    if (TEnemy* e = this->Enemy(); e != nullptr)
        e->SetEai(TEnemy::EAI_KILL);
}
