#pragma once

// The road from the menus into a mission. The support select screen calls Setup (the battle-side mission data from
// gv.MissionData and the table record), sends "/start_mission" itself and on success starts Sequence(reply) on the
// game manager's behaviour; the title's prologue starts Sequence(null), which runs Setup and sends the request. The
// sequence then reads the mission's bosses and enemies, the supporter's skills, the equipped weapon with its four
// orbium slots, the bike and the costume from the local tables, fades to black, hides and unloads the menu, hands
// the mission to the chase stage, registers the mission's bundle and "ChaseDuel", starts the battle bookkeeping,
// chooses the first scene ("Chase", "Duel" or "SimpleChat") and activates it under the loading bar.
//
// Class-wide state; the one instance is the listener of its requests and its presence is IsBusy(). A start given up
// for the title (ClearOnTitle, called on every return to the title) leaves the bridge idle, so a later start can
// run. The raid flags are set by the mission screens and read by the end and continue bridges, the duel and the
// chase. The screens set the raw flag with set_isRaid; isRaid() and raidType() are what every reader acts on: a
// battle is a raid only with the flag set and raid data selected (the global menu drops the data, not the flag).
// Main thread only.

#include "game/chase/stage/ChaseStageTypes.h"
#include "game/mission/cMissionInformation.h"
#include "game/model/eDuelBoss.h"
#include "game/model/eMissionGoal.h"
#include "game/network/DefaultRequestListener.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cChaseGoalEnemy;

namespace Tovrin1::Network {
class StartMissionResponse;
}
namespace Tovrin1::Model {
class Enemy;
class Mission;
class Supporter;
class Weapon;
class Orbium;
} // namespace Tovrin1::Model
namespace Tovrin1::GM {
class cWeapon;
}

enum class eRaidType : int32_t { NONE = 0, RUNNING = 1, RESCUE = 2 };

class cMissionStartBridge : public Tovrin1::Network::StartMissionListener::IEventListener {
public:
    enum class eReadMethod : int32_t { Local = 0, MasterDB = 1 };
    using Response = Tovrin1::Network::StartMissionResponse;

    static inline eReadMethod s_ReadMethod = eReadMethod::Local;
    // The mission screens' raw raid flag (see raidType); readers ask isRaid().
    static inline bool s_isRaid = false;
    static inline std::shared_ptr<Response> s_startMissionRes;
    static inline cMissionInformationPtr m_MissionInfo;

    static const std::shared_ptr<cMissionStartBridge>& instance();
    static bool IsBusy() { return s_inst != nullptr; }
    // Forgets the listener and the pending read: the title calls it on every return, so a start abandoned on the
    // way (an error answered with Title) does not keep the bridge busy.
    static void ClearOnTitle();

    static const std::shared_ptr<Tovrin1::Model::Mission>& mission() { return s_mission; }
    static void set_mission(std::shared_ptr<Tovrin1::Model::Mission> m) { s_mission = std::move(m); }
    static const std::shared_ptr<Tovrin1::Model::Supporter>& supporter() { return s_supporter; }
    // NONE unless the raw flag is set; then RUNNING with running raid data, else RESCUE with rescue raid data, else
    // NONE.
    static eRaidType raidType();
    // The battle is a raid: raidType() is not NONE.
    static bool isRaid() { return raidType() != eRaidType::NONE; }
    static void set_isRaid(bool value) { s_isRaid = value; }
    static const std::string& userRaidId() { return s_userRaidId; }
    static void set_userRaidId(std::string id) { s_userRaidId = std::move(id); }

    static void Setup();
    // Tells the battle whether the forced tutorial runs (only with the menus) and whether `mission` is its prologue,
    // the first mission the tutorial names (a start and a roulette restart both do).
    static void markForcedTutorial(const Tovrin1::Model::Mission* mission);
    static void startMission();
    static IEnumerator Sequence(std::shared_ptr<Response> res);
    static void getEnemyList();
    // The battle's gauge points of a kill by enemy type from the mission's enemy rows: a row's enemy id is the
    // chase type number, its limit point what a kill of that type sends to the player's gauge. The rows replace
    // the last mission's; a row whose id is no positive whole number is left out (its type keeps the default).
    static void setEnemyLimitPoints(const std::vector<Tovrin1::Model::Enemy>& rows);
    // The battle's defence rows by enemy type from the same rows: the row's defence power and its reaction to each
    // element (`cDefenceParam::FromRow`). The rows replace the last mission's; a type without a row has none (its
    // hits take no defence off).
    static void setEnemyDefenceParams(const std::vector<Tovrin1::Model::Enemy>& rows);
    static void getSupporterSkillList();
    // The battle's supporter skills from the skill rows the player's wealth holds for the supporter taken along:
    // each learned skill by its type (9 the regeneration) with its four effect values, icon and instruction. The
    // list replaces the last mission's; without a supporter it is empty.
    static void setBattleSupportSkills();
    static void getWeapon();
    // The chase's weapon made from the equipped weapon's row: four pits, the kind, its special's name key; the
    // pits open up to the highest released slot; slots 1-2 pair up by the row's first join, 3-4 by its third, and a
    // pairing is in effect when both its slots are released.
    static std::shared_ptr<Tovrin1::GM::cWeapon> battleWeapon(const Tovrin1::Model::Weapon& row);
    static void getOrbium();
    static void getBike();
    static void getUserCostume();
    static IEnumerator OrbiumSeq(std::optional<std::string> sid, int32_t idx);
    // The battle's per-slot skill actions from the orbiums OrbiumSeq put into the current weapon's slots (the
    // orbium-to-action table, cOrbiumActionTable), paired as the weapon pairs its slots.
    static void setOrbiumActions();
    static std::string getNextScene();
    static void setupMakeMap();
    // The stage's goal enemies from a mission record's enemy list (pairs of enemy id and count).
    static std::vector<Ref<cChaseGoalEnemy>> GoalEnemies(const std::vector<int32_t>& enemies);
    // Registers the loads of the mission access table's row for the mission (none without a row) and keeps the
    // names for the mission's end, which releases them.
    static void registMissionBundles(const std::string& missionName);
    // Registers the loads of the mission's duels (both sides' bundles, once the duel's sides are set) and of the
    // scene NEXT opens with (and the one a story chat goes on to), for a start that then waits for the loads.
    static void registDuelAndSceneBundles(const std::string& next);
    static void InActiveMainMenu();
    static void setUICommonCameraDepth();
    static void resetUICommonCameraDepth();
    // "QRT_MainMenu" when the menu flow is on, else "MissionSelect".
    static std::string GetMenuSceneToBack();
    static cMissionInformationPtr getLocalMission(int32_t id);

    void onStartMission(Response* res) override;
    void onStartMissionFailed(int errorCode) override;
    // The local reads' failures: each reports the data read failure 218 (Title ends at the title).
    static void onGetSupporterSkillListFailed();
    static void onGetWeaponFailed();
    static void onGetBikeFailed();
    static void onGetUserCostumeFailed();

    // The hand-over before the "Chase" scene loads: the stage manager's next mission (its table name), goal and
    // map, the circuit flag, the entry reservation MissionStart, then cMakeMap::MissionInit and StageInit.
    // Records in the battle the boss's rare drop the stored start reply granted (none without a reply).
    static void recordBossRareDrop();
    // The battle's hit points at the start: the player's from the equipped bike, the boss's from the mission (in a
    // raid the hit points the raid has left, as the start reply gave them).
    static void setBattleHitPoints();
    // Both sides of the mission's duels (the unions the duel's default settings are made from) and the battle's
    // duel boss, for the mission of that access-table name.
    static void setDuelParticipants(const std::string& missionName);
    // The mission's duel boss (setDuelParticipants' choice).
    static Tovrin1::Model::eDuelBoss missionDuelBoss(const std::string& missionName);
    // The timed prompts' damage factors from the login's coefficients.
    static void setupDamageCoefficient();
    static constexpr int64_t kDefaultHitPoint = 1000;
    static void HandOverToChase(const std::string& missionName, Tovrin1::GM::eMissionGoal goal, Tovrin1::Map::eMap map,
                                bool circuit);

    // Whether the last read or request has completed (tests and the sequence).
    static bool done() { return s_done; }
    // Forgets every class-wide value (tests).
    static void Reset();

private:
    static void readFailed(const char* line);

    static inline bool s_done = false;
    static inline std::shared_ptr<cMissionStartBridge> s_inst;
    static inline std::shared_ptr<Tovrin1::Model::Mission> s_mission;
    static inline std::shared_ptr<Tovrin1::Model::Supporter> s_supporter;
    static inline std::shared_ptr<Tovrin1::Model::Weapon> s_weapon;
    static inline std::optional<std::string> s_orbiumSid;
    static inline std::shared_ptr<Tovrin1::Model::Orbium> s_orbium;
    static inline std::string s_userRaidId;
    // The bundles the running mission brought through the mission access table (released at its end).
    static inline std::vector<std::string> s_missionBundles;
    // Every bundle this mission start asked for (the mission's own, its row, its duels and scenes): the chase and
    // duel bundles outside it are released once the last of them is asked for.
    static inline std::vector<std::string> s_comingBundles;
    static inline int64_t s_bikeHitPoint = 0;
    static inline int32_t w_cullingMask = -1;
};
