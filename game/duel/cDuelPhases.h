#pragma once

// The duel's three phases. cPhaseBattleDemo shows one special attack (animations, prompts or barrier) and, when
// the camera stops, settles it: the defender's new HP and the outcome in Common::Result (the chase goes on, the
// supporter follows up, the boss is beaten, or the player has lost). cPhaseMissionStart introduces a mission
// (enemy, player in the first stage, the supporter when it has a demo) and fades to black 0.3 s before the
// player's clip ends. cPhaseResult plays the outcome's animation and loops (the clear scenes on the finish road).
// Both can be skipped with the skip icon (none while the 2D interface is held back). With the demo debugger the
// phases show their time and the battle demo writes the defender's new HP. Created by cSequence. Main thread.

#include "game/duel/cDamageNumber.h"
#include "game/duel/cDuelPhase.h"
#include "game/duel/eDuelKeys.h"

#include <string>
#include <vector>

namespace Tovrin1::Common {
class cSkipIcon;
}

namespace TavroEngine {
class GUISkin;
class GUIStyle;
}

namespace Tovrin1::Duel {

// The style of the phases' debug time label: the skin's label (a plain style without a skin) at font size 16,
// top-left aligned.
Ref<TavroEngine::GUIStyle> DebugTimeStyle(const Obj<TavroEngine::GUISkin>& skin);

class cPhaseBattleDemo : public cDuelPhase {
    TAVRO_SCRIPT_CLASS(cPhaseBattleDemo, cDuelPhase)
public:
    void start() override;
    void update() override;
    bool isEnd() override;
    void end() override;
    void onGUI() override;
    eSequence getNextPhase() override;
    // The element icons of the boss's special attack (the stage's BOSS_ATTACK_SPECIAL powers); empty without them.
    static std::vector<int32_t> getBossPeakburstElementList();
    // The player's special attack shows no element icons: always null (empty).
    static std::vector<int32_t> getPlayerPeakburstElementList() { return {}; }
    // The indices of the positive element powers, then 10 when the physical power is positive; null (empty)
    // when there are none.
    static std::vector<int32_t> convertElementList(const std::vector<float>& input, float physical);

    float m_Time = 0;
    Ref<cDamageNumber> m_DamageNumber = MakeRef<cDamageNumber>();
    // The attack shown and the level it was chosen for (0 = the large attack).
    eDuelAttack m_Attack = eDuelAttack::None;
    int32_t m_Level = 0;
    std::string m_CaptionKey;
    // The attack's caption panel, or null.
    Obj<TavroEngine::GameObject> m_Caption;
    // The defender's HP after the attack, as the gauges show it.
    int64_t m_NewHp = 0;
};

class cPhaseMissionStart : public cDuelPhase {
    TAVRO_SCRIPT_CLASS(cPhaseMissionStart, cDuelPhase)
public:
    enum class eStep : int32_t { Enemy = 0, Player = 1, Support = 2 };
    void start() override;
    void update() override;
    bool isEnd() override;
    void end() override;
    eSequence getNextPhase() override { return eSequence::Finalize; }
    void onGUI() override;
    void playSupport();
    void skip() { m_Skipped = true; }
    Ref<Tovrin1::Common::cSkipIcon> m_Skip;
    // The supporter's attack caption, or null.
    Obj<TavroEngine::GameObject> m_Caption;

    eStep m_CurrentStep = eStep::Enemy;
    eStep m_EndStep = eStep::Player;
    float m_Time = 0;
    bool m_Skipped = false;
    bool m_Fading = false;
};

class cPhaseResult : public cDuelPhase {
    TAVRO_SCRIPT_CLASS(cPhaseResult, cDuelPhase)
public:
    void start() override;
    void update() override;
    bool isEnd() override;
    void end() override;
    eSequence getNextPhase() override;
    void onGUI() override;
    void skip();
    // The clear scenes run on the finish road; the debugger puts the main road back.
    static void moveRoadLast();
    static void moveRoadDefault();
    Ref<Tovrin1::Common::cSkipIcon> m_Skip;

    bool m_fanfare = false;
    float m_EndTime = 1.0f;
    float m_Time = 0;
    bool m_Skipped = false;
    // The victory fanfare has been started.
    bool m_FanfarePlayed = false;
};

} // namespace Tovrin1::Duel
