#pragma once

// The battle set-up of a mission, as far as the system layer needs it: the player's model parameters (which
// model, bike and weapon the duel shows), the preparation of a mission, a stage and a round, and the two mission
// brackets. MissionStart and MissionEnd run the steps other subsystems hang on them (the pause service starts
// and ends there, the mission's bundles are registered and released) in the order they were added; the stage,
// duel and HUD steps join as those subsystems land. Plain class with one instance. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::GM {

// What the duel shows of the player: the prefab names its bundles are derived from.
struct cModelParam {
    std::string character;
    std::string bike;
    std::string weapon;
};

class cBattlePlayerParam {
public:
    cModelParam ModelParam;
};

class cMissionData;

class cBattleParam {
public:
    using Step = std::function<void()>;

    static const std::shared_ptr<cBattleParam>& instance();
    // Forgets the instance and every step (tests).
    static void Reset();

    // Each step runs in the order added; a step that throws stops the bracket (the exception reaches the caller).
    static void AddMissionStartStep(Step step) { s_startSteps.push_back(std::move(step)); }
    static void AddMissionEndStep(Step step) { s_endSteps.push_back(std::move(step)); }
    static void MissionStart();
    static void MissionEnd();

    // The stage and round counters the chase stage reads; a mission starts at stage 0.
    void StageStart();
    void RoundStart();
    int32_t stage() const { return m_stage; }
    int32_t round() const { return m_round; }
    bool isMission() const { return m_isMission; }

    cBattlePlayerParam player;
    std::shared_ptr<cMissionData> mission;

private:
    int32_t m_stage = -1;
    int32_t m_round = -1;
    bool m_isMission = false;

    static inline std::vector<Step> s_startSteps;
    static inline std::vector<Step> s_endSteps;
};

// The battle parameters of one mission, made from a mission id of the mission table.
class cMissionData {
public:
    static std::shared_ptr<cMissionData> Create(int32_t mission);
    int32_t missionId() const { return m_missionId; }

private:
    int32_t m_missionId = 0;
};

} // namespace Tovrin1::GM
