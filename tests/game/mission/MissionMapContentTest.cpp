// Every map a mission of the table rides has its course parts and its duel backdrop in the content: the parts in
// "Chase_m001", which every chase loads (a bundle more would be a fetch more, and a mission's timing with it), each
// road part and gimmick exactly the harbour's first map's (the recorded play roads steer by their shapes, colliders
// and places), each middle background at the harbour's place with a model of the area's own. A map nobody builds
// gave the chase no road ("road part ... not found") and the duel an empty backdrop.

#include "game/mission/cMissionTable.h"
#include "game/model/eMap.h"
#include "platform/ios/JsonValue.h"
#include "tests/support/ContentDescriptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace mission_map_content {

namespace fs = std::filesystem;
const std::string kBG = "Assets/ABResources/Chase/MapParts/BG/";

struct Asset {
    std::string bundle;
    ios::JsonValue description;
};

// Every asset of content.json and the parts beside it, by path.
std::map<std::string, Asset> Assets(const fs::path& content) {
    std::map<std::string, Asset> assets;
    for (const ios::JsonValue& description : ContentDescriptions(content)) {
        if (const ios::JsonValue* bundles = description.Find("bundles"))
            for (const ios::JsonValue& bundle : bundles->array)
                if (const ios::JsonValue* list = bundle.Find("assets"))
                    for (const ios::JsonValue& asset : list->array)
                        if (const ios::JsonValue* path = asset.Find("path"))
                            assets[path->string] = {bundle.Find("name")->string, asset};
    }
    return assets;
}

// The same value, member by member (the top level's "path" aside); `where` names the first difference.
bool Same(const ios::JsonValue& a, const ios::JsonValue& b, std::string& where, const std::string& at = "") {
    if (a.type != b.type || a.boolean != b.boolean || a.number != b.number || a.string != b.string ||
        a.array.size() != b.array.size() || a.object.size() != b.object.size()) {
        where = at.empty() ? "/" : at;
        return false;
    }
    for (size_t i = 0; i < a.array.size(); ++i)
        if (!Same(a.array[i], b.array[i], where, at + "/" + std::to_string(i)))
            return false;
    for (size_t i = 0; i < a.object.size(); ++i) {
        if (a.object[i].first != b.object[i].first) {
            where = at + "/" + a.object[i].first;
            return false;
        }
        if (at.empty() && a.object[i].first == "path")
            continue;
        if (!Same(a.object[i].second, b.object[i].second, where, at + "/" + a.object[i].first))
            return false;
    }
    return true;
}

} // namespace mission_map_content

TEST(MissionMapContent, EveryRiddenMapHasTheHarboursCourseInItsAreasLookAndADuelBackdrop) {
    using namespace mission_map_content;
    const fs::path content = fs::path(TAVRO_SOURCE_DIR) / "content";
    const std::map<std::string, Asset> assets = Assets(content);
    const std::string pattern = kBG + "m001/001/";
    std::map<std::string, const Asset*> pattern_assets;
    for (const auto& [path, asset] : assets)
        if (path.starts_with(pattern) && asset.bundle == "Chase_m001")
            pattern_assets[path.substr(pattern.size())] = &asset;
    ASSERT_GT(pattern_assets.size(), 50u) << "the harbour's first map is the pattern";

    std::map<Tovrin1::Map::eMap, int32_t> ridden;
    cMissionTable::Reset();
    for (int32_t id : cMissionTable::LocalMissionIds())
        ++ridden[cMissionTable::getLocalMission(id)->m_MapID];
    EXPECT_TRUE(ridden.contains(Tovrin1::Map::eMap::m002001)) << "Dust Valley rides its own maps";
    EXPECT_TRUE(ridden.contains(Tovrin1::Map::eMap::m006001)) << "so do the Proving Grounds";
    EXPECT_TRUE(ridden.contains(Tovrin1::Map::eMap::m004001)) << "the raid rides Iron Pass's first map";
    for (const auto& [map, missions] : ridden) {
        const std::string name = Tovrin1::Map::ToString(map);
        SCOPED_TRACE(name + " (" + std::to_string(missions) + " missions)");
        ASSERT_EQ(name.size(), 7u);
        const std::string folder = kBG + name.substr(0, 4) + "/" + name.substr(4) + "/";
        const bool harbour = name.starts_with("m001");
        for (const auto& [rel, own] : pattern_assets) {
            const auto found = assets.find(folder + rel);
            ASSERT_NE(found, assets.end()) << folder + rel;
            const Asset& asset = found->second;
            EXPECT_EQ(asset.bundle, "Chase_m001") << rel;
            std::string where;
            if (rel.starts_with("parts/") || rel.starts_with("gimic/")) {
                EXPECT_TRUE(Same(asset.description, own->description, where)) << rel << " differs at " << where;
            } else if (rel.starts_with("mid/")) {
                const ios::JsonValue* model = asset.description.Find("model");
                ASSERT_NE(model, nullptr) << rel;
                const std::string file = model->Find("file")->string;
                EXPECT_TRUE(fs::is_regular_file(content / file)) << rel << ": " << file;
                if (!harbour) {
                    EXPECT_NE(file, own->description.Find("model")->Find("file")->string)
                        << rel << " is drawn as the harbour's";
                }
                EXPECT_EQ(asset.description.Find("position"), nullptr) << rel << " keeps the harbour's place";
            }
        }
        const auto duel = assets.find(folder + "DuelMap.prefab");
        ASSERT_NE(duel, assets.end()) << "no duel backdrop";
        EXPECT_EQ(duel->second.bundle, "Duel_Views");
        // The area's own sky, which the stage places and keeps over the rider: it follows across the ground only (a
        // sky that turned with the bike or rose with a jump would swing the horizon about).
        const auto sky = assets.find(folder + "skybox.prefab");
        ASSERT_NE(sky, assets.end()) << "no sky: the camera's clear colour shows above the area";
        EXPECT_EQ(sky->second.bundle, "Chase_m001");
        const ios::JsonValue* prefab = sky->second.description.Find("prefab");
        ASSERT_NE(prefab, nullptr);
        const ios::JsonValue* follow = prefab->Find("components")->array.at(0).Find("fields");
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(prefab->Find("components")->array.at(0).Find("class")->string, "cChaseShadow");
        for (const char* locked : {"m_LockX", "m_LockY", "m_LockZ", "m_LockPosY"})
            EXPECT_TRUE(follow->Find(locked) != nullptr && follow->Find(locked)->boolean) << locked;
        for (const char* followed : {"m_LockPosX", "m_LockPosZ"})
            EXPECT_TRUE(follow->Find(followed) != nullptr && !follow->Find(followed)->boolean) << followed;
        const std::string dome = prefab->Find("children")->array.at(0).Find("model")->Find("file")->string;
        EXPECT_TRUE(fs::is_regular_file(content / dome)) << dome;
        EXPECT_EQ(dome.find("_BG00.") != std::string::npos, harbour) << dome << ": the area's own sky";
    }
}
