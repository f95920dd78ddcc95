/*
 * Enters one effect object at a course position, strikes what lies in a box of metres around that
 * fixed point while the object is in its active state, and records the best count at the end.
 * EntryDirect sets the state to appear; UpdateEnemy then strikes before it steps the object's
 * life. m_Struck limits a target to one hit and is emptied at entry and at the end.
 */
#include "game/chase/skills/cChaseLimitBurst003.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseLimitBurst003::cChaseLimitBurst003(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}

void cChaseLimitBurst003::preload() {
    LoadSkillTemplate(m_Eff_00Org, m_Loaded, EFFECT_PATH);
}

void cChaseLimitBurst003::unload() {
    m_Eff_00Org = nullptr;
    m_Loaded = false;
}

Obj<GameObject> cChaseLimitBurst003::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z) {
    if (m_Eff_00Org == nullptr) {
        Logger::warning("cChaseLimitBurst003: no limit-burst effect; nothing entered");
        return nullptr;
    }
    m_Object = TavroEngine::Object::Instantiate(m_Eff_00Org, m_Eff_00Org->transform()->position(),
                                                m_Eff_00Org->transform()->rotation());
    if (m_Object == nullptr)
        return nullptr;
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    m_Struck.clear();
    return m_Object;
}

bool cChaseLimitBurst003::InReach(float x, float z) const {
    // Lanes and course frames to metres.
    const float side = std::fabs(x - m_X) * cMakeMap::GetLaneSize();
    // Signed, unlike the side distance: at 0.3 m a frame, 80 frames ahead is 24 m and in reach, 84
    // is 25.2 m and out, and 20 behind is -6 m and out.
    const float ahead = (z - m_Z) * cMakeMap::FRAME_2_METER;
    return side <= REACH_SIDE && ahead >= -REACH_BEHIND && ahead <= REACH_AHEAD;
}

void cChaseLimitBurst003::HitInReach() {
    if (m_MakeMap == nullptr || m_Object == nullptr || !m_MakeMap->IsRaceStatRace())
        return;
    // The record FireLimitBurst put on the effect; without it there is nothing to hit with.
    const Obj<cChaseAttackInfo> cai = m_Object->GetComponent<cChaseAttackInfo>();
    if (cai == nullptr)
        return;
    const auto struck = [this](const Ref<cChaseEnemy>& e) {
        return std::find(m_Struck.begin(), m_Struck.end(), e) != m_Struck.end();
    };
    // A copy: a kill may take the enemy out of the stage's list.
    const std::vector<Ref<cChaseEnemy>> enemies = m_MakeMap->get_ChaseEnemies();
    for (const Ref<cChaseEnemy>& e : enemies) {
        if (e == nullptr || e->m_EnemyId < 1 || e->GetObject() == nullptr || e->CurrentHP() <= 0 ||
            e->get_Disappear() || e->m_AppearWait > 0 || struck(e) || !InReach(e->m_X, e->m_Z))
            continue;
        // Noted before the damage, so a target that loses nothing by the blow has still had its
        // one hit.
        m_Struck.push_back(e);
        e->ExecuteDamage(cai, true, true, 0);
    }
    // The boss is a target only in a boss mission (in a convoy the boss slot holds the escorted vehicle); its
    // bodies share one hit-point record, so the first slot alone is struck.
    if (cMakeMap::m_MissionGoal != GM::eMissionGoal::BOSS)
        return;
    const Ref<cChaseEnemy> boss = m_MakeMap->GetBoss();
    const Obj<cBossBehaviour> behaviour = m_MakeMap->GetBossBehaviour();
    auto& battle = *GM::cBattleParam::instance();
    // The boss's place on the course is its own m_Z plus the stage's boss offset, and its hit
    // points are read from the battle parameters, not from CurrentHP.
    if (boss == nullptr || behaviour == nullptr || boss->GetObject() == nullptr || battle.enemy.hp <= 0 ||
        struck(boss) || !InReach(boss->m_X, boss->m_Z + m_MakeMap->GetBossZ()))
        return;
    m_Struck.push_back(boss);
    // Cause and kind are set before the damage call, so they are already in place if that blow
    // ends the boss.
    battle.bossCauseOfDeath = GM::eCauseOfDeath::HIT_TO_LIMIT_BURST;
    boss->m_LastDamageKind = cai->m_Kind;
    behaviour->ExecuteDamage(cai, true, 0);
}

void cChaseLimitBurst003::UpdateEnemy(float, float) {
    // Entry leaves the state at appear, so the first update strikes nothing. The strike comes
    // before StepSkillLife because that step may end the object whose record HitInReach reads.
    if (m_State == eAIState::AI_STATE_ACCEL1)
        HitInReach();
    if (!StepSkillLife(*this, LIFE_SPAN) || m_MakeMap == nullptr)
        return;
    m_Struck.clear();
    // The best burst of the mission is kept.
    auto& battle = *GM::cBattleParam::instance();
    // A stored 12 stays 12 after a burst of 9.
    battle.limitBurstDefeatCount = std::max(battle.limitBurstDefeatCount, m_MakeMap->m_LimitBurstDefeatCount);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseLimitBurst003, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseLimitBurst003::preload>();
    klass.Method<&cChaseLimitBurst003::unload>();
}

} // namespace Tovrin1::Chase
