#include "game/mission/cMissionTable.h"

#include "engine/core/log/Log.h"
#include "game/mission/select/cMissionSelect.h"

#include <algorithm>
#include <cstdio>
#include <map>

using Tovrin1::GM::eMissionGoal;
using Tovrin1::Map::eMap;

cMissionInformation::cMissionInformation(std::string pn0, std::string pn1, int32_t st, int32_t bossLevel,
                                         std::string bossName, int64_t hp, int64_t maxhp,
                                         const std::vector<uint8_t>& wp, eMissionGoal goal,
                                         const std::optional<std::vector<int32_t>>& enemies, std::string fileName,
                                         eMap map, eMissionDemoFlag demoFlag, int32_t skitId)
    : m_PanelName{std::move(pn0), std::move(pn1)}, m_MissionFile(std::move(fileName)), m_BossLevel(bossLevel),
      m_BossName(std::move(bossName)), m_BossHP(hp), m_BossMaxHP(maxhp), m_Goal(goal), m_Enemies(enemies),
      m_Stamina(st), m_MapID(map), m_DemoFlag(demoFlag), m_SkitID(skitId) {
    // A short array pads with 0 rather than reading past its end.
    for (size_t i = 0; i < m_WeakPoints.size() && i < wp.size(); ++i)
        m_WeakPoints[i] = wp[i];
}

namespace {

struct Table {
    cMissionTable::Themes raid, versus, normal, challenge, monday;
    std::vector<std::shared_ptr<cMissionCategoryInformation>> categories;
    std::vector<std::pair<int32_t, cMissionInformationPtr>> byId; // table order
};

cMissionInformationPtr Mission(const char* caption, const char* sub, int32_t stamina, int32_t bossLevel,
                               const char* boss, int64_t hp, std::vector<uint8_t> wp, eMissionGoal goal,
                               std::optional<std::vector<int32_t>> enemies, const char* file, eMap map,
                               eMissionDemoFlag demo, int32_t skit) {
    return std::make_shared<cMissionInformation>(caption, sub, stamina, bossLevel, boss, hp, hp, wp, goal, enemies,
                                                 file, map, demo, skit);
}

cMissionThemeInformationPtr Theme(const char* name, std::vector<cMissionInformationPtr> missions, bool release) {
    return std::make_shared<cMissionThemeInformation>(eMissionTheme::VOSTREL, name, std::move(missions), release);
}

// The sixth chapter's missions: the enemy types' first, then the bosses'.
constexpr int32_t kFieldMissions = 48;
constexpr int32_t kFieldEnemyMissions = 29;

std::unique_ptr<Table> Build() {
    auto t = std::make_unique<Table>();
    const auto D = eMissionDemoFlag::None;
    const auto S = eMissionDemoFlag::MissionStart;
    // Four normal themes of five missions: the server's normal mission rows 50010001 to 50010020, in order.
    const char* const themeNames[4] = {"Harbour Run", "Dust Valley", "Glass Canyon", "Iron Pass"};
    static const eMissionGoal goals[5] = {eMissionGoal::TIMELIMIT, eMissionGoal::ENEMY, eMissionGoal::BOSS,
                                          eMissionGoal::CONVOY, eMissionGoal::ARRIVAL};
    int32_t file = 1;
    for (int32_t th = 0; th < 4; ++th) {
        std::vector<cMissionInformationPtr> missions;
        for (int32_t m = 0; m < 5; ++m, ++file) {
            char name[16], caption[32];
            std::snprintf(name, sizeof name, "mission%04d", file);
            std::snprintf(caption, sizeof caption, "%d-%d", th + 1, m + 1);
            // The second and fourth chapters' missions and the third chapter's first fight bosses: the boss goal
            // and the opening duel of a boss mission. The second chapter's fourth rides the enemies' mixed stage
            // beside boss 001 (its swarm strikes beside the boss).
            const bool harbourBoss = th == 1 || th == 3 || (th == 2 && m == 0);
            // The third chapter's second and third field bosses 065 and 085.
            const bool canyonBoss = th == 2 && (m == 1 || m == 2);
            // Each chapter rides its own area's maps, the mission's place in the chapter picking one of the three
            // (Dust Valley's are m002001 to m002003). Every stage lays its course from the same course table
            // ("map001" of its stage rows), so an area changes what is drawn beside the road, not the road.
            const eMap map = eMap(3 * th + 1 + m % 3);
            // The first chapter's fourth rides the gunships' stage, which has no escort to guard: it is won by
            // shooting down two of them (a convoy goal without its escort would never end).
            const bool harbourGunships = th == 0 && m == 3;
            const eMissionGoal goal = harbourBoss || canyonBoss                ? eMissionGoal::BOSS
                                      : (th == 2 && m == 4) || harbourGunships ? eMissionGoal::ENEMY
                                                                               : goals[m];
            // The goal's enemies, as pairs of enemy id and count: two of Harbour 2's enemy 002, two gunships
            // (004) on Harbour 4, any four of the casters' stage on Glass Canyon 5 (it fields no one type four
            // times). Only an enemy goal has them: the chase counts a goal enemy's kills aloud ("01 TO GO") on any
            // mission whose list names it, which on a time, boss or convoy mission counted a goal its page never set.
            const std::optional<std::vector<int32_t>> enemies =
                goal != eMissionGoal::ENEMY ? std::nullopt
                : harbourGunships          ? std::optional<std::vector<int32_t>>({4, 2})
                : th == 2 && m == 4        ? std::optional<std::vector<int32_t>>({0, 4})
                                           : std::optional<std::vector<int32_t>>({1 + m, 2 + th});
            auto info = Mission(caption, themeNames[th], 5 + th, 3 + 4 * th + m, "Warden", 4000 + 1500 * (th * 5 + m),
                                {uint8_t(1 + m % 3), uint8_t(4 + th % 2), 0, uint8_t(7), 0, 0}, goal, enemies, name,
                                map, m == 2 || harbourBoss || canyonBoss ? S : D, file == 1 ? 1 : 0);
            t->byId.emplace_back(50010000 + file, info);
            missions.push_back(std::move(info));
        }
        // The select's lists run last to first: clearing a mission opens the entry listed before it, and a theme
        // cleared opens the theme listed before it. So the first theme (Harbour Run, the one the release rules open
        // on a fresh entry) and each theme's first mission stand last; every later theme opens when the theme played
        // before it is cleared. The missions are open from the start.
        std::reverse(missions.begin(), missions.end());
        t->normal.insert(t->normal.begin(), Theme(themeNames[th], std::move(missions), false));
    }
    // The convoy chapter's missions (the server's rows 50010031 and 50010032): the escort bike and the escort
    // truck's second variant, each on a convoy stage of its own on Convoy Road's maps (m005001, m005002), as Glass
    // Canyon 4 rides its; they belong to no theme of the older select.
    for (int32_t n = 1; n <= 2; ++n) {
        char name[16], caption[32];
        std::snprintf(name, sizeof name, "mission%04d", 30 + n);
        std::snprintf(caption, sizeof caption, "5-%d", n);
        t->byId.emplace_back(50010030 + n,
                             Mission(caption, "Convoy Road", 9, 20 + n, "Warden", 4000, {1, 4, 0, 7, 0, 0},
                                     eMissionGoal::CONVOY, std::nullopt, name, eMap(int32_t(eMap::m005001) + n - 1),
                                     D, 0));
    }
    // The sixth chapter, Proving Grounds (the server's rows 50010041 on, files mission0301 on: the list in
    // content/boss/chapter_missions.py): a mission for each enemy type and boss the other chapters do not field, on
    // the Proving Grounds' three maps in turn (m006001 to m006003). The first 29 ride an enemy type's entries to any two kills; the others fight a boss,
    // with no opening duel (the boss's own duel comes within the ride). They belong to no theme of the older select.
    for (int32_t n = 1; n <= kFieldMissions; ++n) {
        char name[16], caption[32];
        std::snprintf(name, sizeof name, "mission%04d", 300 + n);
        std::snprintf(caption, sizeof caption, "6-%d", n);
        const bool enemies = n <= kFieldEnemyMissions;
        t->byId.emplace_back(50010040 + n,
                             Mission(caption, "Proving Grounds", 9, 24 + n, "Warden", 7000, {1, 4, 0, 7, 0, 0},
                                     enemies ? eMissionGoal::ENEMY : eMissionGoal::BOSS,
                                     enemies ? std::optional<std::vector<int32_t>>({0, 2}) : std::nullopt, name,
                                     eMap(int32_t(eMap::m006001) + (n - 1) % 3), D, 0));
    }
    auto one = [&](int32_t id, const char* file, const char* caption, eMissionGoal goal, eMap map) {
        auto info =
            Mission(caption, "", 10, 30, "Overseer", 90000, {2, 5, 8, 3, 6, 9}, goal, std::nullopt, file, map, S, 0);
        t->byId.emplace_back(id, info);
        return info;
    };
    t->raid.push_back(Theme("", {one(50020001, "raid0001", "Raid", eMissionGoal::BOSS, eMap::m004001)}, false));
    t->monday.push_back(Theme("", {one(50030001, "daily0001", "Monday", eMissionGoal::COLLECT, eMap::m002002)}, false));
    t->challenge.push_back(
        Theme("", {one(50040001, "challenge0001", "Challenge", eMissionGoal::SURVIVAL, eMap::m006003)}, false));
    t->versus.push_back(Theme("",
                              {one(50050001, "versus0001", "Versus 1", eMissionGoal::BOSS, eMap::m007001),
                               one(50050002, "versus0002", "Versus 2", eMissionGoal::BOSS, eMap::m008001)},
                              false));
    // The missions of the fixtures' boss-defeat event (content/fixtures/mission_events.json): two per event
    // mission, on the first theme's first two roads; they belong to no theme of the older select. The second rides
    // Harbour 2's stage to its goal: two of its enemy 002 (the only type that stage fields).
    for (int32_t eventMission : {9, 10})
        for (int32_t n = 1; n <= 2; ++n) {
            char name[16], caption[32];
            std::snprintf(name, sizeof name, "mission%04d", n);
            std::snprintf(caption, sizeof caption, "E%d-%d", eventMission, n);
            t->byId.emplace_back(59000000 + eventMission * 100 + n,
                                 Mission(caption, "", 6, 5 + n, "Warden", 4000, {1, 4, 0, 7, 0, 0},
                                         n == 1 ? eMissionGoal::TIMELIMIT : eMissionGoal::ENEMY,
                                         n == 1 ? std::nullopt : std::optional<std::vector<int32_t>>({n, 2}), name,
                                         eMap(n), D, 0));
        }
    const auto category = [](eMissionCategory c, const cMissionTable::Themes& th) {
        return std::make_shared<cMissionCategoryInformation>(c, eDayOfWeek::WEEK_NONE, th, true);
    };
    t->categories = {category(eMissionCategory::VERSUS, t->versus), category(eMissionCategory::CHALLENGE, t->challenge),
                     category(eMissionCategory::NORMAL, t->normal)};
    return t;
}

std::unique_ptr<Table>& TheTable() {
    static std::unique_ptr<Table> table = Build();
    return table;
}

// The story lines of the first fifteen missions; coloured words use the text renderer's span markup.
const std::string kFlavor[15] = {
    "The harbour gates are open for one night only.\n[<c#00FFFF]Outrun the patrol[>] before the tide turns,\nand "
    "keep the cargo in one piece.",
    "Smugglers left a trail of sparks along the quay.\nFollow it and [<c#FF0000]stop every rider[>]\nbefore they "
    "reach the lighthouse.",
    "A Warden guards the breakwater.\nIts armour is thick, its temper thin.\n[<c#FFFF00]Strike where the plates "
    "meet[>].",
    "A courier truck must cross the docks unharmed.\nStay close, [<c#FF99FF]draw the fire[>],\nand clear the road "
    "ahead of it.",
    "The signal tower at the end of the pier\nis the only way out of the harbour.\nReach it [<c#00FFFF]before the "
    "lights go dark[>].",
    "Dust storms hide the valley road.\nRide by the sound of the engines ahead\nand [<c#FFFF00]beat the clock[>].",
    "Raiders nest in the dry riverbed.\n[<c#FF0000]Clear them out[>] so the caravans\ncan pass again.",
    "Something large moves under the sand.\nWhen it surfaces, [<c#FFFF00]aim for its eyes[>]\nand keep moving.",
    "The water convoy is the valley's lifeline.\n[<c#FF99FF]Guard the tankers[>] through the narrows\nwhere the "
    "cliffs close in.",
    "At the valley's end a bridge still stands.\n[<c#00FFFF]Cross it before it falls[>],\nwhatever chases you.",
    "The canyon walls shine like mirrors.\nDo not trust the reflections:\n[<c#FF0000]only the road is real[>].",
    "Glass shards cover the lower track.\nRide the high line, [<c#FFFF00]collect the markers[>]\nand do not look "
    "down.",
    "The canyon's keeper wakes at dusk.\nIts light burns, its shell cracks under\n[<c#FF99FF]a steady rhythm of "
    "blows[>].",
    "Pilgrims travel the canyon at night.\nLight their way, [<c#00FFFF]keep the riders off[>],\nand bring everyone "
    "through.",
    "The pass is iron and the wind is ice.\nOne road leads over the ridge:\n[<c#FF0000]take it, and do not stop[>].",
};

} // namespace

cMissionTable::Themes& cMissionTable::m_RaidTheme() {
    return TheTable()->raid;
}
cMissionTable::Themes& cMissionTable::m_VersusTheme() {
    return TheTable()->versus;
}
cMissionTable::Themes& cMissionTable::m_NormalTheme() {
    return TheTable()->normal;
}
cMissionTable::Themes& cMissionTable::m_ChallengeTheme() {
    return TheTable()->challenge;
}
cMissionTable::Themes& cMissionTable::m_MondayTheme() {
    return TheTable()->monday;
}
std::vector<std::shared_ptr<cMissionCategoryInformation>>& cMissionTable::m_MissionCategory() {
    return TheTable()->categories;
}

void cMissionTable::Reset() {
    TheTable() = Build();
    s_allClear = false;
}

void cMissionTable::OpenAllMission() {
    OpenAllMission(m_RaidTheme());
    OpenAllMission(m_VersusTheme());
    OpenAllMission(m_NormalTheme());
}

void cMissionTable::OpenAllMission(const Themes& themes) {
    for (const auto& theme : themes) {
        if (theme == nullptr)
            continue;
        OpenAllMission(theme->m_Mission);
        theme->m_Release = true;
    }
}

void cMissionTable::OpenAllMission(const std::vector<cMissionInformationPtr>& missions) {
    for (const auto& m : missions)
        if (m != nullptr)
            m->m_Release = true;
}

int32_t cMissionTable::find(const std::vector<cMissionInformationPtr>& list, const cMissionInformationPtr& info) {
    if (info == nullptr)
        return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] != nullptr && list[i]->m_MissionFile == info->m_MissionFile)
            return int32_t(i);
    return -1;
}

void cMissionTable::ClearMission(const cMissionInformationPtr& info) {
    if (info == nullptr)
        return;
    info->m_Clear = true;
    auto& list = cMissionSelect::m_MissionTable;
    const int32_t idx = find(list, info);
    if (idx < 0)
        return;
    // The mission was built from a copy of its own (the start panel's): the list's copy is the one the select's
    // return merges, so it is marked too.
    if (list[size_t(idx)] != nullptr)
        list[size_t(idx)]->m_Clear = true;
    if (idx == 0) {
        if (s_allClear)
            return;
        s_allClear = true;
        cMissionSelect::s_UserTestMessage = 5;
        return;
    }
    PrintfConsoleLog("ClearMission:%d\n", idx);
    const cMissionInformationPtr& before = list[size_t(idx - 1)];
    if (before == nullptr)
        return;
    if (!before->m_Release)
        cMissionSelect::s_UserTestMessage = 5 - idx;
    before->m_Release = true;
}

cMissionInformationPtr cMissionTable::GetDefault() {
    return m_NormalTheme()[3]->m_Mission[4];
}

const std::string& cMissionTable::GetFlavorText(const std::string* missionFile) {
    if (missionFile == nullptr)
        return kFlavor[0];
    static const std::map<std::string, int32_t> cases = [] {
        std::map<std::string, int32_t> m;
        for (int32_t i = 0; i < 15; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "mission%04d", i + 1);
            m.emplace(name, i);
        }
        return m;
    }();
    const auto it = cases.find(*missionFile);
    return it == cases.end() ? kFlavor[0] : kFlavor[it->second];
}

cMissionInformationPtr cMissionTable::getLocalMission(int32_t id) {
    for (const auto& [key, info] : TheTable()->byId)
        if (key == id)
            return info;
    return nullptr;
}

std::vector<int32_t> cMissionTable::LocalMissionIds() {
    std::vector<int32_t> ids;
    for (const auto& [key, info] : TheTable()->byId)
        ids.push_back(key);
    return ids;
}
