// The mission page's Rewards and Enemies tabs. The enemy rows the test game server answers for a mission (content/fixtures/mission_enemies.json, which the
// mission page's Enemies tab lists) name the enemy types its chase enters, no more and no fewer. The chase enters
// what the first entry table of the mission file's first stage holds; the tables are found as the built world finds
// them, by their road paths in the content descriptions. A tab that left out a stage's types, or listed another
// stage's, sent players into foes it had never shown. And the tabs' rows move their lists: a list longer than its
// view (Dust Valley 4's boss and six types) is read by the wheel or a drag over its rows.

#include "platform/ios/JsonValue.h"
#include "tests/support/ContentDescriptions.h"
#include "tests/support/JsonFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace mission_tabs_content {

namespace fs = std::filesystem;
const std::string kRoad = "Assets/ABResources/Chase/MapParts/Road/";

ios::JsonValue ReadJson(const fs::path& file) { return ReadJsonFile(file); }

// The table file of every road table the content builds, by its road path ("Mission/mission0009").
std::map<std::string, std::string> RoadTables(const fs::path& content) {
    std::map<std::string, std::string> tables;
    for (const ios::JsonValue& description : ContentDescriptions(content))
        if (const ios::JsonValue* bundles = description.Find("bundles"))
            for (const ios::JsonValue& bundle : bundles->array)
                if (const ios::JsonValue* list = bundle.Find("assets"))
                    for (const ios::JsonValue& asset : list->array) {
                        const ios::JsonValue* path = asset.Find("path");
                        const ios::JsonValue* graph = asset.Find("objectGraph");
                        if (path == nullptr || graph == nullptr || !path->string.starts_with(kRoad) ||
                            graph->Find("file") == nullptr)
                            continue;
                        std::string name = path->string.substr(kRoad.size());
                        name = name.substr(0, name.rfind('.'));
                        EXPECT_TRUE(tables.emplace(name, graph->Find("file")->string).second)
                            << name << " is built twice";
                    }
    return tables;
}

// The first name of a table's list member.
std::string FirstName(const ios::JsonValue& table, const char* member) {
    const ios::JsonValue* names = table.Find(member);
    return names != nullptr && !names->array.empty() ? names->array[0].string : std::string();
}

} // namespace mission_tabs_content

TEST(MissionTabsContent, EveryMissionsEnemyRowsNameTheTypesItsChaseEnters) {
    using namespace mission_tabs_content;
    const fs::path content = fs::path(TAVRO_SOURCE_DIR) / "content";
    const std::map<std::string, std::string> tables = RoadTables(content);
    auto table = [&](const std::string& name) {
        const auto found = tables.find(name);
        EXPECT_NE(found, tables.end()) << name << " is not built";
        return found == tables.end() ? ios::JsonValue() : ReadJson(content / found->second);
    };

    std::map<int64_t, std::set<int>> listed;
    for (const ios::JsonValue& row : ReadJson(content / "fixtures/mission_enemies.json").array) {
        const ios::JsonValue* mission = row.Find("mission_id");
        const ios::JsonValue* type = row.Find("enemy_id");
        ASSERT_TRUE(mission != nullptr && type != nullptr);
        listed[int64_t(mission->number)].insert(int(type->number));
    }

    int missions = 0, entering = 0;
    for (const ios::JsonValue& mission : ReadJson(content / "fixtures/mission_chapters.json").array) {
        const int64_t id = int64_t(mission.Find("id")->number);
        const std::string file = mission.Find("asset_bundle_name")->string;
        SCOPED_TRACE(std::to_string(id) + " " + file);
        const std::string stage = FirstName(table("Mission/" + file), "m_StageNames");
        const std::string entry = FirstName(table("Stage/" + stage), "m_EntryNames");
        ASSERT_FALSE(entry.empty()) << stage << " names no entry table";
        const ios::JsonValue entries = table("Entry/" + entry);
        ASSERT_NE(entries.Find("m_Data"), nullptr) << entry;
        std::set<int> entered;
        for (const ios::JsonValue& row : entries.Find("m_Data")->array) {
            // An enemy's entry is "ENEMY_NNN_VV": type NNN, variant VV.
            const std::string& kind = row.Find("m_ItemKind")->string;
            if (kind.starts_with("ENEMY_"))
                entered.insert(std::stoi(kind.substr(6, 3)));
        }
        EXPECT_EQ(listed[id], entered) << "the rows against what " << entry << " enters";
        ++missions;
        entering += !entered.empty();
    }
    EXPECT_GE(missions, 60);
    EXPECT_GE(entering, 30) << "the enemy stages are read";
}

TEST(MissionTabsContent, TheTabsRowsCatchTheWheelAndTheDragOverThemForTheirList) {
    using namespace mission_tabs_content;
    const ios::JsonValue part = ReadJson(fs::path(TAVRO_SOURCE_DIR) / "content/parts/mission.json");
    std::map<std::string, const ios::JsonValue*> prefabs;
    for (const ios::JsonValue& resource : part.Find("player")->Find("resources")->array)
        if (resource.Find("prefab") != nullptr)
            prefabs[resource.Find("path")->string] = resource.Find("prefab");
    for (const char* row : {"UI_MissionRewardItem", "UI_BossEnemyInfoItem", "UI_EnemyInfoItem"}) {
        SCOPED_TRACE(row);
        const auto found = prefabs.find(std::string("Prefabs/UI/") + row);
        ASSERT_NE(found, prefabs.end());
        double width = 0, height = 0, across = 0, down = 0;
        bool drags = false;
        for (const ios::JsonValue& component : found->second->Find("components")->array) {
            // A component is its class's name alone or the class with its fields.
            const std::string name = component.Find("class") ? component.Find("class")->string : component.string;
            const ios::JsonValue* fields = component.Find("fields");
            drags |= name == "UIDragScrollView";
            if (name == "UISprite") {
                width = fields->Find("mWidth")->number;
                height = fields->Find("mHeight")->number;
            } else if (name == "BoxCollider") {
                across = fields->Find("m_Size")->array.at(0).number;
                down = fields->Find("m_Size")->array.at(1).number;
            }
        }
        EXPECT_TRUE(drags) << "the row hands no drag or wheel to its list";
        EXPECT_GT(width, 0);
        EXPECT_EQ(across, width) << "the pointer finds the row over all of it";
        EXPECT_EQ(down, height);
    }
}
