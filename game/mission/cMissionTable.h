#pragma once

// The built-in mission table: categories, the themes inside each category and the missions inside each theme, built
// once on first use (the rows are this project's own fixtures, their ids those of the test game server's mission
// rows), and the operations on it: opening every mission, marking one cleared (which opens the one listed before it
// in the 3D select's list), finding a record in a list, the default mission of the entry scene's direct battle and
// each mission's flavour text. The start bridge looks records up by the server's mission id in its Local mode.
// Class-wide state, main thread only; nothing is saved.

#include "game/mission/cMissionInformation.h"

#include <cstdint>
#include <string>
#include <vector>

class cMissionTable {
public:
    using Themes = std::vector<cMissionThemeInformationPtr>;

    // The table's arrays (built on first use of any of these).
    static Themes& m_RaidTheme();
    static Themes& m_VersusTheme();
    static Themes& m_NormalTheme();
    static Themes& m_ChallengeTheme();
    static Themes& m_MondayTheme();
    // VERSUS, CHALLENGE, NORMAL; each released, day WEEK_NONE.
    static std::vector<std::shared_ptr<cMissionCategoryInformation>>& m_MissionCategory();
    static inline bool s_allClear = false;

    // Opens every theme and mission of the raid, versus and normal themes (challenge and Monday stay as they are).
    static void OpenAllMission();
    static void OpenAllMission(const Themes& themes);
    static void OpenAllMission(const std::vector<cMissionInformationPtr>& missions);
    // Marks `info` cleared and opens the mission listed before it in cMissionSelect::m_MissionTable, setting the
    // select's hint number. A null `info` does nothing.
    static void ClearMission(const cMissionInformationPtr& info);
    // The first entry whose mission file equals info's; -1 for a null info or no match. Null entries never match.
    static int32_t find(const std::vector<cMissionInformationPtr>& list, const cMissionInformationPtr& info);
    // m_NormalTheme[3].m_Mission[4].
    static cMissionInformationPtr GetDefault();
    // The flavour text of "mission0001" .. "mission0015"; any other name (empty and null included) gives the first.
    static const std::string& GetFlavorText(const std::string* missionFile);
    static const std::string& GetFlavorText(const std::string& missionFile) { return GetFlavorText(&missionFile); }
    // The record of a server mission id; null when the table has no such id (the caller builds the mission data
    // from the row alone and logs it).
    static cMissionInformationPtr getLocalMission(int32_t id);
    // Every id the table knows, in table order (content checks and tests).
    static std::vector<int32_t> LocalMissionIds();
    // Rebuilds the table from its rows, forgetting clear and release changes (tests).
    static void Reset();
};
