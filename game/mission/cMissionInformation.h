#pragma once

// The built-in mission records: one mission (cMissionInformation), a theme of missions (cMissionThemeInformation)
// and a category of themes (cMissionCategoryInformation). The mission table (cMissionTable.h) builds them once with
// literal constructor calls, so the constructors' argument order is a contract. Every record owns copies of the
// arrays it was given. Plain classes; main thread only.

#include "game/model/eMap.h"
#include "game/model/eMissionGoal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class eMissionDemoFlag : int32_t { None = 0, MissionStart = 1, Begin = 1, MissionComplete = 2, Final = 3 };
enum class eMissionCategory : int32_t { NORMAL = 0, DAILY = 1, RAID = 2, EMERGENCY = 3, CHALLENGE = 4, VERSUS = 5 };
enum class eMissionTheme : int32_t { VOSTREL = 0 };
enum class eDayOfWeek : int32_t {
    WEEK_NONE = 0,
    WEEK_SUNDAY = 1,
    WEEK_MONDAY = 2,
    WEEK_TUESDAY = 3,
    WEEK_WEDNESDAY = 4,
    WEEK_THURSDAY = 5,
    WEEK_FRIDAY = 6,
    WEEK_SATURDAY = 7,
};

class cMissionInformation {
public:
    static constexpr int32_t WEAK_POINT_NUM = 3;
    static constexpr int32_t TOLERANCE_NUM = 3;
    static constexpr int32_t WEAK_POINT_TOTAL = 6;

    // `wp` gives the weak points then the tolerances; entries past its end are 0 (a short array is not an error).
    cMissionInformation(std::string pn0, std::string pn1, int32_t st, int32_t bossLevel, std::string bossName,
                        int64_t hp, int64_t maxhp, const std::vector<uint8_t>& wp, Tovrin1::GM::eMissionGoal goal,
                        const std::optional<std::vector<int32_t>>& enemies, std::string fileName,
                        Tovrin1::Map::eMap map, eMissionDemoFlag demoFlag, int32_t skitId);
    cMissionInformation(const cMissionInformation& mi) = default;

    std::array<std::string, 2> m_PanelName;
    std::string m_MissionFile;
    int32_t m_BossLevel = 0;
    std::string m_BossName;
    int64_t m_BossHP = 0;
    int64_t m_BossMaxHP = 0;
    std::array<uint8_t, WEAK_POINT_TOTAL> m_WeakPoints{};
    Tovrin1::GM::eMissionGoal m_Goal = Tovrin1::GM::eMissionGoal::NONE;
    std::optional<std::vector<int32_t>> m_Enemies;
    int32_t m_Stamina = 0;
    bool m_Clear = false;
    bool m_Release = true;
    Tovrin1::Map::eMap m_MapID = Tovrin1::Map::eMap::None;
    eMissionDemoFlag m_DemoFlag = eMissionDemoFlag::None;
    int32_t m_SkitID = 0;
};

using cMissionInformationPtr = std::shared_ptr<cMissionInformation>;

class cMissionThemeInformation {
public:
    cMissionThemeInformation(eMissionTheme theme, std::string name, std::vector<cMissionInformationPtr> mission,
                             bool release)
        : m_Theme(theme), m_Name(std::move(name)), m_Mission(std::move(mission)), m_Release(release) {}

    eMissionTheme m_Theme = eMissionTheme::VOSTREL;
    std::string m_Name;
    std::vector<cMissionInformationPtr> m_Mission;
    bool m_Clear = false;
    bool m_Release = false;
};

using cMissionThemeInformationPtr = std::shared_ptr<cMissionThemeInformation>;

class cMissionCategoryInformation {
public:
    cMissionCategoryInformation(eMissionCategory category, eDayOfWeek day,
                                std::vector<cMissionThemeInformationPtr> theme, bool release)
        : m_Category(category), m_Day(day), m_Theme(std::move(theme)), m_Release(release) {}

    eMissionCategory m_Category = eMissionCategory::NORMAL;
    eDayOfWeek m_Day = eDayOfWeek::WEEK_NONE;
    std::vector<cMissionThemeInformationPtr> m_Theme;
    bool m_Release = false;
};
