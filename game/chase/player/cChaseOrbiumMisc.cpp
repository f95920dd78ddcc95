#include "game/chase/player/cChaseOrbiumMisc.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

void cChaseOrbiumMisc::FireOrbium(const std::shared_ptr<Tovrin1::GM::cOrbiumAction>&,
                                  const Obj<TavroEngine::GameObject>&) {
    ++s_FiredCount;
}

void cChaseOrbium0003Beh::Start() {
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    // The skill's own heal comes with the player's skills; a supporter's heal is its value.
    const int64_t value = m_SupportSkill ? m_SSHealVal : 0;
    const int64_t healed = std::clamp<int64_t>(value, 0, std::max<int64_t>(0, player.hpMax - player.hp));
    player.hp += healed;
    if (cChasePlayer::s_Current != nullptr)
        cChasePlayer::s_Current->HealSum += healed;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0003Beh, "", "Tovrin1.dll") {}
