#pragma once

// The least start of a mission for a headless run of the player (the mission flow's menus do not exist yet): on a
// level of its own it sends "/start_mission" for m_MissionId with the session the preferences give, does the
// mission flow's hand-over (cMissionStartBridge: the reply, the stage manager's mission, goal and map, MissionInit
// and StageInit), fetches the chase bundles and loads "Chase". It lives on across scene loads and prints what the
// stage does, one line each, in the engine log ("mbMissionStartDriver: ..." with the game time), so a run is checked
// from outside: the ring, each rail clip and its speed, re-linked pieces, laps, the tunnel, energy placed and taken,
// jumps latched, the tunnel lights, the sounds the stage starts (by clip name), the race state and the duel booked.
//
// Preferences (the run's settings file presets them): "chase_session_id" and "chase_shared_key" (the session, never
// printed), "chase_goal" (an eMissionGoal number; m_Goal without it), "chase_mission" (the mission's table name;
// m_MissionName without it), "chase_capture_dir" (a folder: the frames at
// 2 s and 20 s of chase time are captured there as chase-2s.png and chase-20s.png). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cChasePlayer;
class cMakeMap;
namespace Tovrin1::Network {
class StartMissionResponse;
}
namespace Tovrin1::Chase {
class cChaseWallPost;
}

// What the headless runs' drivers share: the client's database (made when no scene made one; it lives to the end of
// the process), the session values from the preferences "chase_session_id" and "chase_shared_key", then
// "/start_mission" for the mission id. The record is `done` once the reply or its failure code came.
struct DriverMissionStart {
    bool done = false;
    int errorCode = 0;
    std::shared_ptr<Tovrin1::Network::StartMissionResponse> response;
};
std::shared_ptr<DriverMissionStart> StartDriverMission(const std::string& missionId);
// The texts as the boot loads them, for a run whose driver stands in for the boot: the early table and the player's
// language, the version table when none is loaded yet (the texts' bundle is fetched at its version), the 2D layer's
// shared parts as the boot makes them once the versions are known (the default text generator, the common strings,
// windows and buttons), then the game's localisation table. Every driver's run yields to it before its first scene,
// so its frames show the game's texts.
IEnumerator LoadDriverTexts();
// The boot's parameter tables for a driver's run: the scenes' bundle access tables from the "Param" bundle, so a
// change of scene through the scene manager loads and releases the bundles the game's own road does.
IEnumerator LoadDriverAccessTables();

class mbMissionStartDriver : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbMissionStartDriver, TavroEngine::ScriptBehaviour)

public:
    System::String m_MissionId = System::String(u"1001");
    System::String m_MissionName = System::String(u"mission0001");
    int32_t m_Goal = 6; // TIMELIMIT
    int32_t m_Map = 1;  // m001001
    // The bundles the chase loads from (its scene's access list).
    Ref<System::Array<System::String>> m_Bundles;
    // The battle's hit points (the mission flow takes them from the player's model).
    int64_t m_PlayerHp = 1000;
    int64_t m_BossHp = 5000;

    void Awake();
    void Start();
    void Update();

private:
    IEnumerator Run();
    void Watch(cMakeMap& mm);
    void WatchRider(cMakeMap& mm, cChasePlayer& player);
    void WatchWallPost(cMakeMap& mm, cChasePlayer& player);
    // Whether a gate was put ahead of the slide starting now.
    bool PlaceGateAhead(cMakeMap& mm, cChasePlayer& player);
    void WatchHighBomb(cMakeMap& mm, cChasePlayer& player, bool gated);
    static int32_t ShownDamageNumbers(cMakeMap& mm);

    bool m_Started = false;
    int32_t m_StageId = 0;
    int32_t m_RaceStat = -1;
    int32_t m_AnimIdx = -1;
    int32_t m_Laps = 0;
    int32_t m_Energy = -1;
    int32_t m_Reservation = -1;
    bool m_InTunnel = false;
    bool m_TunnelLoop = false;
    int32_t m_TunnelLights = -1;
    // The sources under the stage that were playing last frame (instance ids), to tell a sound that starts.
    std::vector<int32_t> m_Playing;
    bool m_Jump = false;
    bool m_RiderTold = false;
    bool m_Slide = false;
    int32_t m_GoodSlide = 0;
    float m_BestSwing = 0;
    float m_BestTimeScale = 1;
    float m_GatesFrom = -1, m_GatesUntil = -1;
    int32_t m_GatesLeft = 0;
    bool m_GateSliding = false;
    // One "highbomb" bar put ahead of the bike as the first slide with no gate from the chase second of
    // "chase_highbomb_at" starts, and one ahead of the upright rider from that of "chase_highbomb_upright_at" (below
    // 0: none); the bar the driver watches, whether the rider slid when it was put, the hit points then and the time.
    float m_HighBombAt = -1, m_HighBombUprightAt = -1;
    Obj<TavroEngine::GameObject> m_HighBomb;
    bool m_HighBombSlid = false;
    bool m_HighBombSliding = false;
    int64_t m_HighBombHp = 0;
    float m_HighBombPut = 0;
    int32_t m_PadHandle = INT32_MIN;
    int32_t m_Lane = 0;
    int32_t m_Bursts = 0;
    int32_t m_PauseStat = 0;
    int32_t m_BurstsAsked = 0;
    // Glowtide given at the race's start (preference "chase_energy"), so a run can fill the limit gauge at once.
    int32_t m_StartEnergy = 0;
    // The chase time of one scripted hazard hit on the rider (preference "chase_hazard_at", whole seconds; below 0:
    // none).
    float m_HazardAt = -1;
    int64_t m_PlayerHpSeen = -1;
    // A wall-side post entered beside the rider at this chase second (preference "chase_wall_post_at", whole
    // seconds; below 0: none) with "chase_wall_post_hp" hit points, in lane 2.
    float m_WallPostAt = -1;
    int32_t m_WallPostHp = 100;
    Ref<Tovrin1::Chase::cChaseWallPost> m_WallPost;
    int64_t m_WallPostHpSeen = -1;
    int32_t m_WallPostSparks = 0;
    bool m_WallAttack = false;
    int32_t m_Chain = 0;
    int32_t m_Glowtide = 0;
    bool m_RingTold = false;
    bool m_ItemsTold = false;
    int32_t m_Shots = 0;
    std::string m_CaptureDir;
    std::vector<float> m_PieceX, m_PieceZ;
};
