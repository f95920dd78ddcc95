#pragma once

// The rush the flying rushers of the first family share (056, 057): the wind-up turning towards the player until
// the rush motion plays, the motion time with the facing held, then the rush along the facing with the type's
// trail. Reaching the player's zone (depth 12) ends it at once; leaving the road sideways ends it in the exit; a
// hold during the wind-up cancels it. The types differ in where the exit runs and in what a wall attack during the
// rush does:
//   - T::kRushExitInside: the rush runs the exit (ActionRiseFadeOut(ATK01_WAIT2)) itself (057); otherwise it raises
//     m_enableFadeOut and the attack runs the exit after it (056);
//   - T::kRushEndsOnWall: a wall attack ends the rush in the exit after the hold (057); otherwise the rush goes on
//     after the hold (056);
//   - T::kStopEndsRushEffects: a stop during the wind-up or the rush drops the flap or the trail before the rush
//     ends (057); otherwise the rush just ends, its Update having dropped them (056).
// T names its effects (startFlapEffect, stopFlapEffect, startDashEffect, stopDashEffect), STATE_DASH, SE_DASH,
// ATK01_ATK_MOTION_KINETRA_NAME, ATK01_ATK_MOTION_TIME, ATK01_ATK_SPEED and ATK01_WAIT2. Definitions in
// mbChaseEnemyRusherImpl.h, included by the types' sources. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyCommon.h"

template <class T, class TEnemy> class mbChaseEnemyRusherOf : public mbChaseEnemyCommonOf<T, TEnemy> {
public:
    static constexpr float RUSH_END_Z = 12.0f;
    static constexpr float RUSH_LANE_BOUND = 2.5f;

    IEnumerator ActionRush();

protected:
    // A wall attack, a freeze or a suction holds the enemy.
    bool Held() const {
        const TEnemy* e = this->Enemy();
        return e != nullptr && (e->m_WallAttacked || e->get_FreezeCount() > 0 || e->get_SuctionCount() > 0);
    }
    static void DestroyOwn(Obj<TavroEngine::GameObject>& o) {
        if (o != nullptr)
            TavroEngine::Object::Destroy(o);
        o = nullptr;
    }
};
