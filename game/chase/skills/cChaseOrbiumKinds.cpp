/*
 * Gives kind behaviours a fallback Start and assist objects their life cycle. EntryDirect takes
 * the subclass's template, stores the position, builds the object and then hands over to the
 * subclass through OnEntered. From then on UpdateEnemy ends the object by position or by age,
 * while EffectTime gives a duration that grows with the action's attack.
 */
#include "game/chase/skills/cChaseOrbiumKinds.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

void cChaseOrbiumKindBeh::Start() {
    Logger::info(std::string(GetScriptClass().name) + ": no shots of its own; nothing fired");
    TavroEngine::Object::Destroy(Obj<cChaseOrbiumKindBeh>(this));
}

namespace Tovrin1::Chase {

cChaseOrbiumAssist::cChaseOrbiumAssist(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    BULLET_SCALE_Y = 1.0f;
    BULLET_SCALE_Z = 0.3f;
}

float cChaseOrbiumAssist::EffectTime() const {
    // An attack of 250 gives 250 / 100 + 5 = 7.5 s; without an action it is the plain 5 s.
    return m_OrbiumAction != nullptr ? float(m_OrbiumAction->get_attack()) / 100.0f + LIFE_TIME : LIFE_TIME;
}

Obj<TavroEngine::GameObject> cChaseOrbiumAssist::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x,
                                                             float y, float z) {
    const Obj<TavroEngine::GameObject> org = Template();
    if (org == nullptr) {
        Logger::warning(std::string(GetScriptClass().name) + ": no template; nothing entered, nothing started");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(org, parent);
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
    SetCollisionSingleHit(true);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    // Runs last, so an override finds the position, object and state already set.
    OnEntered();
    return m_Object;
}

void cChaseOrbiumAssist::UpdateEnemy(float, float) {
    // Beyond the wall the object ends here, and the return keeps StepSkillLife from running on it
    // afterwards.
    if (m_State == eAIState::AI_STATE_ACCEL1 && (m_X > WALL_LIMIT || m_X < -WALL_LIMIT)) {
        EndSkillObject(*this);
        return;
    }
    StepSkillLife(*this, LIFE_TIME);
}

} // namespace Tovrin1::Chase

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumKindBeh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumAssist, "Tovrin1.Chase", "Tovrin1.dll") {}
} // namespace Tovrin1::Chase
