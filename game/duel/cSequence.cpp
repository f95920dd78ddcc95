/*
 * Drives the duel by holding one phase object at a time and replacing it when it reports its end.
 * The constructor turns the scene reservation into a first phase, update polls that phase and
 * changePhase builds the next one, while startPhase runs it at once. Results and attack records
 * travel to the phases through the statics of Common, so they have to be written before the phase
 * is started. With a debugger present, changeDemo builds the phases instead and m_Status plays no
 * part in the choice.
 */
#include "game/duel/cSequence.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/duel/Common.h"
#include "game/duel/cCalcData.h"
#include "game/duel/cDuelPhases.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/model/cBattleDamage.h"
#include "game/sys/cCoordinate.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <utility>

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
    if (Common::Debugger != nullptr) {
        // Differs from the initial Initialize, so the change goes through: no phase is made, but
        // the effect manager is still reloaded.
        changePhase(eSequence::None);
        return;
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
        // Both reservations share the white fade and differ only in the outcome: Win plays
        // MissionComplete, LiteWin plays Win. It is stored before changePhase, which already
        // starts the result phase.
        Common::Result =
            mbDuelMode::SceneReservation == eDuelScene::Win ? eBattleResult::MissionComplete : eBattleResult::Win;
        changePhase(eSequence::Result);
        cScreen::WhiteSet(1);
        cScreen::WhiteIn(0.25f);
        break;
    case eDuelScene::PlayerAttack:
    case eDuelScene::EnemyAttack:
        // Has to come first, because changePhase starts and updates the battle phase before it
        // returns, and the record should be in place by then.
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

// Asking for the current status does nothing. The old phase is dropped without a call to its
// end(), which update makes beforehand; another caller that replaces a running phase has to do the
// same. None and Finalize leave no phase object, so update then has nothing to run.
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
    startPhase();
}

void cSequence::startPhase() {
    if (Common::EffectManager != nullptr)
        Common::EffectManager->reload();
    if (m_CurrentPhase != nullptr) {
        m_CurrentPhase->start();
        // The first update follows the start directly, so when update switches phases, the new one
        // already runs in the frame in which the old one finished.
        m_CurrentPhase->update();
    }
}

void cSequence::update() {
    if (Common::Debugger != nullptr) {
        if (m_CurrentPhase != nullptr) {
            m_CurrentPhase->update();
            // Forgetting the demo makes the debugger's unchanged choice look new to changeDemo,
            // which then calls end() on the finished phase and builds the demo afresh.
            if (m_CurrentPhase->isEnd()) {
                // The same demo may be started again.
                m_DebugDemo = eDemo::Invalid;
                if (Common::EffectManager != nullptr)
                    Common::EffectManager->reload();
            }
        }
        changeDemo(Common::Debugger->Demo());
        return;
    }
    if (m_CurrentPhase == nullptr)
        return;
    m_CurrentPhase->update();
    if (!m_CurrentPhase->isEnd())
        return;
    m_CurrentPhase->end();
    // Read before changePhase releases the phase that answers it. If Battle names Battle, the
    // status is cleared first, since changePhase would otherwise ignore the request.
    const eSequence next = m_CurrentPhase->getNextPhase();
    if (next == m_Status)
        m_Status = eSequence::None; // a fresh phase object of the same kind
    changePhase(next);
}

void cSequence::changeDemo(eDemo demo) {
    if (demo == m_DebugDemo)
        return;
    if (m_CurrentPhase != nullptr)
        m_CurrentPhase->end();
    m_CurrentPhase = nullptr;
    // The result demos and the outcome each plays.
    constexpr std::pair<eDemo, eBattleResult> results[] = {
        {eDemo::defeat, eBattleResult::Win},          {eDemo::mission_end, eBattleResult::MissionComplete},
        {eDemo::end_loop, eBattleResult::MissionResult}, {eDemo::escape, eBattleResult::TimeUp},
        {eDemo::lose, eBattleResult::Lose},           {eDemo::lose_loop, eBattleResult::Regret}};
    const auto attack = [](const Ref<cBattler>& attacker, const Ref<cBattler>& defender, int32_t slot,
                           const Ref<cBattler>& support) {
        if (attacker != nullptr)
            attacker->setSlotRealNumber(slot);
        const auto record = MakeRef<cCalcData>();
        record->Attacker = attacker;
        record->Defender = defender;
        record->Support = support;
        // Debug attacks use this fixed figure instead of the battle model's formulas.
        record->Damage = 10000;
        Common::CalcData = record;
        return Ref<cDuelPhase>(MakeRef<cPhaseBattleDemo>());
    };
    // A demo found here matches no case of the switch below, so its result phase is kept. A demo
    // in neither place leaves no phase, and nothing plays until another is picked.
    for (const auto& [d, result] : results) {
        if (d == demo) {
            Common::Result = result;
            m_CurrentPhase = MakeRef<cPhaseResult>();
        }
    }
    switch (demo) {
    case eDemo::MissionStart:
        m_CurrentPhase = MakeRef<cPhaseMissionStart>();
        break;
    case eDemo::EnemyAttack:
        m_CurrentPhase = attack(Common::Enemy, Common::Player, 3, nullptr);
        break;
    case eDemo::PlayerAT_L3:
    case eDemo::PlayerAT_L5:
    case eDemo::PlayerAT_L7:
        // The slot is the distance from PlayerAT_L3 plus 1, so PlayerAT_L3 itself uses slot 1. The
        // other two depend on the order of the enumerators.
        m_CurrentPhase = attack(Common::Player, Common::Enemy, int32_t(demo) - int32_t(eDemo::PlayerAT_L3) + 1, nullptr);
        break;
    case eDemo::LargeAttack:
        m_CurrentPhase = attack(Common::Player, Common::Enemy, 0, nullptr);
        break;
    case eDemo::SupportAttack:
        m_CurrentPhase = attack(Common::Player, Common::Enemy, 0, Common::Support);
        break;
    default:
        break;
    }
    // Both sides are switched on before the phase starts, in case an earlier demo left one
    // inactive.
    if (m_CurrentPhase != nullptr)
        for (const Ref<cBattler>* side : {&Common::Player, &Common::Enemy})
            if (*side != nullptr && (*side)->getGameObject() != nullptr)
                (*side)->getGameObject()->SetActive(true);
    startPhase();
    m_DebugDemo = demo;
}

void cSequence::onGUI() {
    if (m_CurrentPhase != nullptr)
        m_CurrentPhase->onGUI();
}

void cSequence::calcDamage() {
    using Tovrin1::GM::cBattleDamage;
    // The battle model's formulas as the duel builds its record: only the side that attacks draws its damage.
    const auto record = MakeRef<cCalcData>();
    Tovrin1::GM::eEffectType effect = Tovrin1::GM::eEffectType::NORMAL;
    // Any reservation other than PlayerAttack is treated as the enemy's attack; the constructor
    // calls this for those two only.
    if (mbDuelMode::SceneReservation == eDuelScene::PlayerAttack) {
        record->Attacker = Common::Player;
        record->Defender = Common::Enemy;
        record->Damage = cCalcData::ToDamage(cBattleDamage::calcDamage_PlayerPeakburst(effect));
    } else {
        record->Attacker = Common::Enemy;
        record->Defender = Common::Player;
        record->Damage = cCalcData::ToDamage(cBattleDamage::calcDamage_BossPeakburst(effect));
    }
    record->EffectType = effect;
    Common::CalcData = record;
}

} // namespace Tovrin1::Duel
