#include "game/chase/skills/cChaseLimitBurst003.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseLimitBurst003::cChaseLimitBurst003(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}

void cChaseLimitBurst003::preload() {
    if (m_Loaded)
        return;
    m_Eff_00Org = Sys::cResources::Load(EFFECT_PATH).As<GameObject>();
    m_Loaded = true;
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
    return m_Object;
}

void cChaseLimitBurst003::UpdateEnemy(float, float) {
    if (!StepSkillLife(*this, LIFE_SPAN) || m_MakeMap == nullptr)
        return;
    // The best burst of the mission is kept.
    auto& battle = *GM::cBattleParam::instance();
    battle.limitBurstDefeatCount = std::max(battle.limitBurstDefeatCount, m_MakeMap->m_LimitBurstDefeatCount);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseLimitBurst003, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseLimitBurst003::preload>();
    klass.Method<&cChaseLimitBurst003::unload>();
}

} // namespace Tovrin1::Chase
