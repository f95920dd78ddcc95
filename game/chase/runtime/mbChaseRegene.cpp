/*
 * Counts down a timer and, each time it runs out, adds a cure behaviour to its own object,
 * configured with a heal computed from the player's maximum hit points.
 */
#include "game/chase/runtime/mbChaseRegene.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/chase/skills/cChaseOrbium0003.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "platform/runtime/ScriptClassBuilder.h"

int64_t mbChaseRegene::HealAmount(int64_t hpMax, float percent) {
    // For example, 1234 hit points at 5 percent give 61.7, which becomes 61.
    return int64_t(float(hpMax) * percent * 0.01f);
}

void mbChaseRegene::Start() {
    const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot();
    if (root != nullptr)
        m_MakeMap = root->GetComponent<cMakeMap>();
}

void mbChaseRegene::Update() {
    using Tovrin1::GM::cOrbium;
    using Tovrin1::GM::cOrbiumAction;
    if (m_MakeMap == nullptr || m_MakeMap->IsRaceStatClosing())
        return;
    // The timer starts at 0, so the first frame with elapsed time triggers a heal; a frame with a
    // delta of 0 doesn't.
    m_Timer -= TavroEngine::Time::deltaTime();
    if (m_Timer >= 0)
        return;
    // Adding the period instead of assigning it keeps the overrun: a timer at -0.02 with a period
    // of 10 continues from 9.98, so the heals don't drift later.
    m_Timer += m_TimerMax;
    auto cure = std::make_shared<cOrbium>();
    cure->initialize(16, -1); // Cure01
    const auto none = std::make_shared<cOrbium>();
    const auto action = std::make_shared<cOrbiumAction>(cure, none, 100.0f, 100.0f, -1);
    // The cure behaviour chooses its effect by the spell: the support's cure is the first tier's.
    action->action1 = Tovrin1::GM::eOrbiumAction::CURE;
    action->action1ID = 16;
    const Obj<cChaseOrbium0003Beh> beh = gameObject()->AddComponent<cChaseOrbium0003Beh>();
    beh->m_OrbiumAction = action;
    beh->m_SupportSkill = true;
    // The maximum is read at each heal, so a change to it counts from the next period on.
    beh->m_SSHealVal = HealAmount(Tovrin1::GM::cBattleParam::instance()->player.hpMax, m_HealValue);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseRegene, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseRegene::m_Timer, &mbChaseRegene::m_TimerMax, &mbChaseRegene::m_HealValue,
                 &mbChaseRegene::m_MakeMap>();
}
