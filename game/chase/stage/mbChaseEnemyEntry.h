#pragma once

// The enemy entry component on the stage object: the stage's course entries place items, obstacles and boss actions
// and leave the enemies to it. Setup (stage files) and SetupFromMasterDB (master data; the readers fill the same
// spawn list) take the enemy entries of the stage's entry list in course order; each frame it enters the next one
// whose step the rail position has come within ENTRY_AHEAD frames of, at most one a frame, through
// cChaseEnemy::CreateEnemy and the stage's AddChaseEnemies. The enemy's data index is its record's index in the list,
// by which the start-mission reply names its rare drops and rare pops. In a convoy mission it holds new enemies back
// while HOLD_ALIVE or more are alive (the stage's EnemyAlive). A new lap starts the list over; a later turn, which
// starts the rail part-way round, skips the entries behind it and keeps the spacing of those ahead (ResumeAt). Least
// form: the enemies' own issue completes the entry rules (groups, delays, formations) in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/runtime/eItemKind.h"

#include <cstdint>
#include <vector>

class cMakeMap;

class mbChaseEnemyEntry : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseEnemyEntry, TavroEngine::ScriptBehaviour)

public:
    // Frames of course ahead of the rail position at which an enemy enters (the near window's reach).
    static constexpr int32_t ENTRY_AHEAD = 250;
    // Alive enemies at which a convoy mission holds new ones back.
    static constexpr int32_t HOLD_ALIVE = 5;

    struct Entry {
        Tovrin1::Chase::eItemKind kind = Tovrin1::Chase::eItemKind::NONE;
        int32_t lane = 0;  // course * 100 + lane, as in the list
        int32_t frame = 0; // step * 30
        int32_t delay = 0;
        std::vector<int32_t> target = std::vector<int32_t>(1, 0); // the entry's target values
        int32_t index = -1; // the record's index in the entry list: the enemy's data index
    };

    void Setup();
    void SetupFromMasterDB();

    Obj<cMakeMap> m_MakeMap;
    std::vector<Entry> m_Entries;
    // The next entry to enter, and the lap frame of the last update (a smaller one means a new lap).
    int32_t m_Next = 0;
    int32_t m_LastFrame = 0;
    // Enemies entered in this stage.
    int32_t m_Entered = 0;
    // How far ahead of the rail an entry comes due: ENTRY_AHEAD, or less for the rest of the lap a later turn
    // resumes in (ResumeAt); and whether the first update, which knows where the rail starts, has run.
    int32_t m_Ahead = ENTRY_AHEAD;
    bool m_Started = false;

    void Update();

private:
    // The enemy entries of the list; `targets` gives the target lists of those that read several values.
    void Collect(const std::vector<std::vector<int32_t>>& targets);
    void ResumeAt(int32_t now);
};
