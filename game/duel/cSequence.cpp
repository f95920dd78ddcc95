#include "game/duel/cSequence.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/Time.h"
#include "game/duel/Common.h"
#include "game/duel/cCalcData.h"
#include "game/duel/cDuelPhases.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/model/cBattleDuelParam.h"
#include "game/sys/cCoordinate.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(cDuelPhase, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cSequence, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cCalcData, "Tovrin1.Duel", "Tovrin1.dll") {}

using Tovrin1::Sys::cScreen;

cSequence::cSequence() {
    if (mbPeakburstCaption::Instance != nullptr) {
        mbPeakburstCaption::Instance->close();
        mbPeakburstCaption::Instance = nullptr;
    }
    switch (mbDuelMode::SceneReservation) {
    case eDuelScene::MissionStart:
        mbDuelMode::preloadChaseScene(1); // back to the chase's mission start
        cScreen::FadeIn();
        changePhase(eSequence::MissionStart);
        cScreen::FadeIn(0.25f);
        break;
    case eDuelScene::Lose:
        Common::Result = eBattleResult::Lose;
        changePhase(eSequence::Result);
        cScreen::FadeIn(0.25f);
        break;
    case eDuelScene::Win:
    case eDuelScene::LiteWin:
        Common::Result =
            mbDuelMode::SceneReservation == eDuelScene::Win ? eBattleResult::MissionComplete : eBattleResult::Win;
        changePhase(eSequence::Result);
        cScreen::WhiteSet();
        cScreen::FadeIn(0.25f);
        break;
    case eDuelScene::PlayerAttack:
    case eDuelScene::EnemyAttack:
        calcDamage();
        changePhase(eSequence::Battle);
        cScreen::FadeIn(0.125f);
        break;
    default:
        changePhase(eSequence::MissionStart);
        cScreen::FadeIn(0.25f);
        break;
    }
}

void cSequence::changePhase(eSequence phase) {
    if (phase == m_Status)
        return;
    m_Status = phase;
    m_CurrentPhase = nullptr;
    switch (phase) {
    case eSequence::Battle:
        m_CurrentPhase = MakeRef<cPhaseBattleDemo>();
        break;
    case eSequence::Result:
        m_CurrentPhase = MakeRef<cPhaseResult>();
        break;
    case eSequence::MissionStart:
        m_CurrentPhase = MakeRef<cPhaseMissionStart>();
        break;
    case eSequence::Finalize:
        TavroEngine::Application::set_targetFrameRate(30);
        TavroEngine::Time::set_timeScale(1.0f);
        break;
    default:
        break;
    }
    if (Common::EffectManager != nullptr)
        Common::EffectManager->reload();
    if (m_CurrentPhase != nullptr) {
        m_CurrentPhase->start();
        m_CurrentPhase->update();
    }
}

void cSequence::update() {
    if (m_CurrentPhase == nullptr)
        return;
    m_CurrentPhase->update();
    if (!m_CurrentPhase->isEnd())
        return;
    m_CurrentPhase->end();
    const eSequence next = m_CurrentPhase->getNextPhase();
    if (next == m_Status)
        m_Status = eSequence::None; // a fresh phase object of the same kind
    changePhase(next);
}

void cSequence::onGUI() {
    if (m_CurrentPhase != nullptr)
        m_CurrentPhase->onGUI();
}

void cSequence::calcDamage() {
    using Tovrin1::GM::cBattleDuelParam;
    const auto record = MakeRef<cCalcData>();
    if (mbDuelMode::SceneReservation == eDuelScene::PlayerAttack) {
        record->Attacker = Common::Player;
        record->Defender = Common::Enemy;
        record->Damage = cCalcData::ToDamage(cBattleDuelParam::PlayerPeakburstDamage);
        record->EffectType = cBattleDuelParam::PlayerPeakburstEffect;
    } else {
        record->Attacker = Common::Enemy;
        record->Defender = Common::Player;
        record->Damage = cCalcData::ToDamage(cBattleDuelParam::BossPeakburstDamage);
        record->EffectType = cBattleDuelParam::BossPeakburstEffect;
    }
    Common::CalcData = record;
}

} // namespace Tovrin1::Duel
