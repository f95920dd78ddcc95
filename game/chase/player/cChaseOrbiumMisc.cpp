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
    // The skill's own heal comes with the player's skills; a supporter's heal is its value, through the player.
    const int64_t value = m_SupportSkill ? m_SSHealVal : 0;
    if (cChasePlayer::s_Current != nullptr) {
        cChasePlayer::s_Current->HealHP(value);
        return;
    }
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    player.hp += std::clamp<int64_t>(value, 0, std::max<int64_t>(0, player.hpMax - player.hp));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0003Beh, "", "Tovrin1.dll") {}
