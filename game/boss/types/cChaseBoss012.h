#pragma once

// The behemoths' entities (bosses 012 and 013) on the foot-spark frame (cChaseBossPlainTypes.h): the spark under the
// "shadow" part runs while the animator plays the behaviour's STATE_RUN, the 2D body sits on the "Emitter", 17 of
// distance offset; and a "GoodWall" met by the upper bike collision orders the behaviour's jump, at most once per
// 0.5 s. Made by cChaseEnemy::CreateBoss by their class names. Main thread only.

#include "game/boss/types/cChaseBossPlainTypes.h"

class cBoss012Behaviour;
class cBoss013Behaviour;

namespace Tovrin1::Chase {

// The jump-trigger walk over this frame's boss fence contacts, then the cooldown `wait` (in seconds) runs down.
void BehemothJumpTriggers(cChaseEnemy& boss, const Obj<cBossBehaviour>& behaviour, float& wait, float waitTime);

#define TAVRO_BEHEMOTH_ENTITY(N, SPARK)                                                                                \
    class cChaseBoss##N : public cChaseBossSparkOf<cChaseBoss##N, cBoss##N##Behaviour> {                               \
        TAVRO_SCRIPT_CLASS(cChaseBoss##N, cChaseEnemy)                                                                 \
        friend class cChaseBossPlainOf<cChaseBoss##N, cBoss##N##Behaviour>;                                            \
        friend class cChaseBossSparkOf<cChaseBoss##N, cBoss##N##Behaviour>;                                            \
                                                                                                                       \
    public:                                                                                                            \
        static constexpr int32_t kNumber = 1##N - 1000;                                                                \
        static constexpr const char* kEntryLog = "cChaseBoss" #N;                                                      \
        static constexpr const char* kFootSpark = SPARK;                                                               \
        cChaseBoss##N() = default;                                                                                     \
        explicit cChaseBoss##N(const Obj<TavroEngine::GameObject>& obj) : cChaseBossSparkOf(obj) {                     \
            m_JumpCountWait1 = 0;                                                                                      \
        }                                                                                                              \
        float m_JumpCountWait1 = 0;                                                                                    \
                                                                                                                       \
    protected:                                                                                                         \
        void AfterMove() { BehemothJumpTriggers(*this, m_Behaviour, m_JumpCountWait1, JUMP_WAIT_TIME); }               \
    };

TAVRO_BEHEMOTH_ENTITY(012, "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type001/"
                           "Eff_Boss012_FootSpark_Instance_00.prefab")
TAVRO_BEHEMOTH_ENTITY(013, "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type002/"
                           "Eff_Boss006_Type002_FootSpark_Instance_00.prefab")

#undef TAVRO_BEHEMOTH_ENTITY

} // namespace Tovrin1::Chase
