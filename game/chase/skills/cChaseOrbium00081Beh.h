#pragma once

// The poison on a hit enemy or boss: instead of one blow the target takes the poisoning attack's damage at once and
// then every INTERVAL_TIME seconds until TOTAL_TIME has run (the total counts only while an interval runs). On an
// ordinary enemy each tick is a full hit through the enemy's damage entry; on a boss the boss behaviour takes the
// damage the boss code computed. Added by the chase object on a POISON hit; ends by destroying itself and its attack
// copy. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>

class cChaseAttackInfo;
class cBossBehaviour;
namespace Tovrin1::Chase {
class cChaseEnemy;
}

class cChaseOrbium00081Beh : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseOrbium00081Beh, TavroEngine::ScriptBehaviour)

public:
    static constexpr float TOTAL_TIME = 10.0f;
    static constexpr float INTERVAL_TIME = 0.5f;

    Obj<cChaseAttackInfo> m_Cai;
    Ref<Tovrin1::Chase::cChaseEnemy> m_Enemy;
    Obj<cBossBehaviour> m_Behaviour;
    int64_t m_Damage = 0;
    float m_IntervalCount = 0;
    float m_WaitCount = 0;

    // Whether the attack copy is this poison's own (every copy the chase objects make), so the poison destroys it,
    // and the holder object made for it, when it ends.
    bool m_OwnsCai = false;

    void Start();
    void Update();
};
