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
#include <utility>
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

// The sprite size of a layout's child `name` (a row's picture box), as {width, height}.
std::pair<double, double> ChildSpriteSize(const ios::JsonValue& prefab, const std::string& name) {
    if (const ios::JsonValue* children = prefab.Find("children"))
        for (const ios::JsonValue& child : children->array)
            if (child.Find("name")->string == name)
                for (const ios::JsonValue& component : child.Find("components")->array)
                    if (component.Find("class") && component.Find("class")->string == "UISprite")
                        return {component.Find("fields")->Find("mWidth")->number,
                                component.Find("fields")->Find("mHeight")->number};
    ADD_FAILURE() << "no sprite " << name;
    return {0, 0};
}

// A file's bytes ("" when it cannot be read).
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A PNG's size from its header, {0, 0} when the bytes are none.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto word = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
    };
    return {word(16), word(20)};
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

// Each enemy type the missions field is pictured as itself: its rows on the Enemies tab name one picture, its own (no
// two types share one, as every type once shared a plate with the word "FOE"), and an enemy goal line on the Outline
// tab names its type's own too. Each picture is drawn (a picture file the bundles carry, not a generated plate) in
// the shape of the box it is shown in, so it is not stretched: the row's picture box, and the goal line's square.
TEST(MissionTabsContent, EachFieldedEnemyTypeIsPicturedAsItself) {
    using namespace mission_tabs_content;
    const fs::path content = fs::path(TAVRO_SOURCE_DIR) / "content";
    const ios::JsonValue part = ReadJson(content / "parts/mission.json");
    std::map<std::string, const ios::JsonValue*> prefabs;
    for (const ios::JsonValue& resource : part.Find("player")->Find("resources")->array)
        if (resource.Find("prefab") != nullptr)
            prefabs[resource.Find("path")->string] = resource.Find("prefab");
    ASSERT_TRUE(prefabs.count("Prefabs/UI/UI_EnemyInfoItem") && prefabs.count("Prefabs/UI/UI_ClearCondition"));
    const auto rowBox = ChildSpriteSize(*prefabs["Prefabs/UI/UI_EnemyInfoItem"], "Icon");
    const auto goalBox = ChildSpriteSize(*prefabs["Prefabs/UI/UI_ClearCondition"], "Icon");

    // The picture file of every bundle whose one sprite is drawn from a file (a generated plate has a description).
    std::map<std::string, std::string> pictures;
    for (const ios::JsonValue& bundle : part.Find("bundles")->array)
        for (const ios::JsonValue& asset : bundle.Find("assets")->array)
            if (const ios::JsonValue* atlas = asset.Find("atlas"))
                for (const ios::JsonValue& sprite : atlas->Find("sprites")->array)
                    if (sprite.Find("image")->string.size() > 0)
                        pictures[bundle.Find("name")->string] = sprite.Find("image")->string;

    // Looks up a named picture, checks its shape against the box it is shown in; answers its bytes.
    auto drawn = [&](const std::string& name, std::pair<double, double> box) {
        SCOPED_TRACE(name);
        const auto found = pictures.find(name);
        if (found == pictures.end()) {
            ADD_FAILURE() << "no bundle draws the picture";
            return std::string();
        }
        const std::string bytes = FileBytes(content / found->second);
        const auto [w, h] = PngSize(bytes);
        EXPECT_GT(w, 0u) << found->second << " is no picture";
        EXPECT_EQ(w * box.second, h * box.first) << w << " x " << h << " in a box of " << box.first << " x "
                                                 << box.second;
        EXPECT_LE(w, box.first) << "drawn larger than its box";
        return bytes;
    };

    std::set<int64_t> ours;
    for (const ios::JsonValue& mission : ReadJson(content / "fixtures/mission_chapters.json").array)
        ours.insert(int64_t(mission.Find("id")->number));
    std::map<int, std::set<std::string>> named;
    for (const ios::JsonValue& row : ReadJson(content / "fixtures/mission_enemies.json").array)
        if (ours.count(int64_t(row.Find("mission_id")->number)))
            named[int(row.Find("enemy_id")->number)].insert(row.Find("asset_bundle_name")->string);
    std::map<std::string, int> typeOf;
    std::map<std::string, int> typeOfBytes;
    for (const auto& [type, names] : named) {
        SCOPED_TRACE("type " + std::to_string(type));
        ASSERT_EQ(names.size(), 1u) << "the type's rows name different pictures";
        const std::string& name = *names.begin();
        const auto [other, fresh] = typeOf.emplace(name, type);
        EXPECT_TRUE(fresh) << name << " is also type " << other->second << "'s picture";
        const std::string bytes = drawn(name, rowBox);
        const auto [same, apart] = typeOfBytes.emplace(bytes, type);
        EXPECT_TRUE(bytes.empty() || apart) << name << " is drawn as type " << same->second << "'s";
    }
    EXPECT_GE(named.size(), 40u) << "the fielded types are read";

    // The enemy goal lines (kind 0 with a type, its name key 38000 + the type): the small form of the type's row
    // picture, its name the row's with "S" after it, as the icon loader names a small form.
    int goals = 0;
    for (const ios::JsonValue& mission : ReadJson(content / "fixtures/mission_chapters.json").array)
        for (const ios::JsonValue& goal : mission.Find("clear_condition")->array) {
            if (goal.Find("type")->number != 0 || goal.Find("target_name")->number == 0)
                continue;
            const int type = int(goal.Find("target_name")->number) - 38000;
            const std::string& icon = goal.Find("icon_asset_bundle_name")->string;
            SCOPED_TRACE("the goal line of " + std::to_string(int64_t(mission.Find("id")->number)));
            ASSERT_EQ(named[type].size(), 1u) << "type " << type << " is the goal but no row of it";
            EXPECT_EQ(icon, *named[type].begin() + "S");
            EXPECT_FALSE(drawn(icon, goalBox).empty());
            ++goals;
        }
    EXPECT_GE(goals, 2) << "Harbour 2's and Harbour 4's goal lines";
}
