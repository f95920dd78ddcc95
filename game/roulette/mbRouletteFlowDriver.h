#pragma once

// The least road into the reward roulette for a headless run of the player: on a level of its own it sends
// "/start_mission" with the session the preferences give, ends the mission through the end bridge (the reply's draw
// in the battle parameters), hands the draw over as the duel's win sequence does (RouletteData, NextScene,
// loadIcons), waits for the icons and changes to "Roulette" 150 frames before m_RouletteFrame, holding the making of
// the roulette until that frame (mbRouletteManager::HoldUntilFrame), so the taps of the input file meet the same
// frames of every run whatever the load takes. In the roulette it prints what happens, one line each, in the engine log
// ("mbRouletteFlowDriver: ..." with the frame number): the model's making and whether an icon was still loading, the
// time scale, the phases, the bonus and rare-drop cards opening, the stop (record and pocket), the screen points of
// the won pocket's neighbours and of the decide button (input-file points), the reserved pockets, the player's gems,
// the menus' message box opening (with its message) and closing in a roulette scene, the gem shop and reward detail
// visits (the detail's pocket letters, a tapped cell's material panel), and each scene change. With no mission id it only watches, beside the game's own start. Main thread only.
//
// Preferences: "chase_session_id", "chase_shared_key" (never printed), "roulette_capture_dir" (a folder: the gauge
// one second into its fill as roulette-gauge.png and the selection one second after the stop as roulette-stop.png),
// "roulette_texts" (1: the game's localisation table is loaded before the roulette, as the title's road does).

#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <cstdint>
#include <string>

namespace Tovrin1::Duel {
class cResultRoulette;
}

class mbRouletteFlowDriver : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRouletteFlowDriver, TavroEngine::ScriptBehaviour)

public:
    // Empty: no mission of its own; it only watches the game's roulette.
    System::String m_MissionId = System::String(u"1001");
    // The mission's bonus-gauge capacity (its table row's threshold).
    int32_t m_Threshold = 10;
    // The frame the roulette is made at (the end request, the icons and the scene's load are done by then).
    int32_t m_RouletteFrame = 600;

    void Awake();
    void Start();
    void Update();

private:
    IEnumerator Run();
    void Say(const std::string& text) const;
    void WatchRoulette();
    void WatchChargeRoulette();
    // The visits from the selection: the gem shop, the reward detail (its pocket letters) and a cell's material
    // panel (loading, shown once its sources have reported, closed).
    void WatchVisits(const Tovrin1::Duel::cResultRoulette& r);
    void Capture(const char* name, int32_t bit);

    std::string m_Level;
    std::string m_CaptureDir;
    float m_TimeScale = -1;
    int32_t m_Phase = -1;
    int32_t m_Record = -1;
    int32_t m_Shots = 0;
    int32_t m_MenuLoads = 0;
    int64_t m_Gems = -1;
    bool m_Made = false;
    bool m_PointsTold = false;
    bool m_StageTold = false;
    bool m_WindowTold = false;
    bool m_ResultTold = false;
    bool m_BoxShown = false;
    bool m_InShop = false;
    bool m_InDetail = false;
    int32_t m_PanelState = 0;
    int32_t m_DetailFrame = -1;
    int32_t m_ChargePhase = -1;
    std::string m_PrizeText;
    float m_SpotTurn = 0;
    bool m_SpotMoved = false;
    float m_GaugeSince = -1;
    float m_SelectSince = -1;
    // When the paid selection's back arrow was first drawn (below 0: not yet).
    float m_ChargeSelectSince = -1;
    std::string m_Reserved;
    std::string m_GemWindowText;
    float m_ReservedSince = 0;
    std::array<bool, 10> m_BonusOpen{}, m_RareOpen{};
};
