#pragma once

// The least mission road into and out of the duel for a headless run of the player (the mission flow's menus and the
// chase's special-attack trigger do not drive it yet): on a level of its own it sends "/start_mission" for the boss
// mission, does the mission flow's hand-over (battle parameters, the chase's mission, goal and map, the duel
// settings from the game model, the first scene: "Duel" for a start demo), registers the chase's bundles and the
// duel's (cAssetBundler's list) and loads the first scene. In the chase it does what the chase's special attack
// does once the race runs (the scene reservation, the change to "Duel"), and in that duel it taps the prompts as a
// player would (the first at 0.975 s of its window, the second at 0.2 s, the third never; or none in the "miss"
// scenario). After the won duel it taps through the result view as a player would (the views' touch seam,
// cViewInput): the growth panel once its tap marker shows, the score panel at 0.5 s after its marker (a tap the view
// must not take) and at 1.1 s. In the "guard" scenario it makes the boss's special attack instead, taps the guard
// prompt at 0.8 s of its clock and answers the game's lose view: a touch on its title, then the continue panel's
// continue button (its tap callback, as the touch registry calls it) with gems equal to the price. It lives on across
// scene loads and prints what happens, one line each, in the engine log ("mbDuelFlowDriver: ..." with the game
// time): scenes, the chase's entry, the prompts' grades, the panel, the boss's HP, the time scale, the outcome, the
// result view's panels and taps, the hand-over object, the lose view's screens, the roulette request and its data.
// Main thread only.
//
// Preferences (the run's settings file presets them): "chase_session_id", "chase_shared_key" (never printed),
// "duel_scenario" ("win", "miss" or "guard"), "duel_capture_dir" (a folder: frames of the introduction, the prompt ring and
// the damage numbers are captured there as duel-intro.png, duel-prompt.png, duel-numbers.png, and the result view's
// score panel, revealed, as duel-score.png).

#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <string>
#include <vector>

class mbDuelFlowDriver : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelFlowDriver, TavroEngine::ScriptBehaviour)

public:
    System::String m_MissionId = System::String(u"1901");
    System::String m_MissionName = System::String(u"mission0001");
    int32_t m_Map = 1;
    // The chase's bundles (its scene's access list).
    Ref<System::Array<System::String>> m_Bundles;
    // The battle as the mission's reply and the player's model give it (least form).
    int64_t m_PlayerHp = 1000;
    int64_t m_BossHp = 1500;
    int64_t m_PeakburstDamage = 900;
    int64_t m_BossAttackDamage = 1500;

    void Awake();
    void Start();
    void Update();

private:
    IEnumerator Run();
    void Say(const std::string& text) const;
    void WatchDuel();
    void WatchBanner();
    void WatchResultView();
    void WatchLoseView();
    void WatchClipEvents();
    void WatchStageEvents();
    void Capture(const char* name, int32_t bit);

    std::string m_Level;
    std::string m_Scenario = "win";
    std::string m_CaptureDir;
    int32_t m_Duels = 0;
    bool m_HandedOver = false;
    float m_RaceSince = -1;
    float m_TimeScale = 1;
    int32_t m_Tapped = 0;
    std::vector<int32_t> m_Grades;
    std::string m_Panel;
    int64_t m_BossHpSeen = -1;
    int32_t m_Result = -1;
    int32_t m_Shots = 0;
    int32_t m_Roulette = 0;
    std::string m_Camera;
    // What the clip events and the sound players have done: each rig's pose hold, the live rig, the booted players.
    std::string m_RigState;
    std::string m_SePlayers;
    std::string m_StageLights, m_DemoPlayers, m_SeSources;
    bool m_GuardTapped = false;
    bool m_GuardTold = false;
    bool m_BannerTold = false;
    Obj<TavroEngine::GameObject> m_Caption;
    int64_t m_PlayerDamageSeen = -1;
    // The result and lose views: the touches handed to them and what was seen.
    bool m_TouchUp = false;
    bool m_TouchDown = false;
    bool m_GrowthSeen = false;
    bool m_GrowthTapped = false;
    bool m_ScoreSeen = false;
    float m_ScoreAheadSince = -1;
    int32_t m_ScoreTaps = 0;
    bool m_HandOverSeen = false;
    int32_t m_LoseStep = 0;
};
