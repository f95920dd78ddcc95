#include "game/chase/skills/cChaseOrbium00081Beh.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

void cChaseOrbium00081Beh::Start() {
    m_IntervalCount = 0;
    m_WaitCount = TOTAL_TIME;
}

void cChaseOrbium00081Beh::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    if (m_IntervalCount > 0) {
        m_IntervalCount -= dt;
        m_WaitCount -= dt;
    }
    if (m_IntervalCount <= 0) {
        if (m_Behaviour != nullptr) {
            if (Tovrin1::GM::cBattleParam::instance()->enemy.hp > 0 && m_Enemy != nullptr)
                m_Enemy->m_CauseOfDeath = Tovrin1::GM::eCauseOfDeath::HIT_TO_ORBIUM;
            m_Behaviour->ExecDamage(m_Damage, 0);
        } else if (m_Enemy != nullptr && m_Cai != nullptr) {
            m_Enemy->ExecuteDamage(m_Cai, true, true, 0);
        }
        m_IntervalCount = INTERVAL_TIME;
    }
    if (m_WaitCount < 0) {
        // The poison's own copy goes with it: a boss's sits on the boss's object beside the poison, an enemy's on a
        // holder object of its own under the enemy, which goes too (else every poisoning would leave an empty
        // child on the enemy for the rest of its life).
        if (m_OwnsCai && m_Cai != nullptr) {
            const Obj<TavroEngine::GameObject> holder = m_Cai->gameObject();
            if (holder != nullptr && holder != gameObject())
                TavroEngine::Object::Destroy(holder);
            else
                TavroEngine::Object::Destroy(m_Cai);
        }
        TavroEngine::Object::Destroy(Obj<TavroEngine::Object>(this));
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium00081Beh, "", "Tovrin1.dll") {
    // The enemy is the run-time object the skill holds on to; it is not stored.
    klass.Field<&cChaseOrbium00081Beh::m_Cai>().Field<&cChaseOrbium00081Beh::m_Enemy>(kFieldPublic |
                                                                                      kFieldNotSerialized);
    klass.Fields<&cChaseOrbium00081Beh::m_Behaviour, &cChaseOrbium00081Beh::m_Damage,
                 &cChaseOrbium00081Beh::m_IntervalCount, &cChaseOrbium00081Beh::m_WaitCount>();
}
