// Every story chat a mission of the world plays has its content: for each mission of the table with a skit number,
// the localisation table holds its lines (in both languages, numbered from 1), a name for every speaker, and the
// content description a portrait bundle for every speaker and the backdrop bundle of the mission's map. A chat
// without lines opens and closes by itself with a blank window, a speaker without a portrait bundle or a map without
// a backdrop fails its download.

#include "game/gui3d/skit/cSkitData.h"
#include "game/mission/cMissionTable.h"
#include "game/uikit/Localization.h"
#include "platform/ios/JsonValue.h"
#include "tests/support/ContentDescriptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bundle names of content.json and of every part beside it.
std::set<std::string> BundleNames(const std::filesystem::path& content) {
    std::set<std::string> names;
    for (const ios::JsonValue& description : ContentDescriptions(content)) {
        if (const ios::JsonValue* bundles = description.Find("bundles"))
            for (const ios::JsonValue& bundle : bundles->array)
                if (const ios::JsonValue* name = bundle.Find("name"))
                    names.insert(name->string);
    }
    return names;
}

} // namespace

TEST(MissionSkitContent, EveryMissionsChatHasLinesNamesPortraitsAndABackdrop) {
    const std::filesystem::path content = std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
    const std::set<std::string> bundles = BundleNames(content);
    ASSERT_TRUE(Localization::LoadCSV(ReadFile(content / "text" / "Localization.csv")));
    cMissionTable::Reset();
    int chats = 0;
    for (const char* language : {"Japanese", "English"}) {
        Localization::set_language(language);
        for (int32_t id : cMissionTable::LocalMissionIds()) {
            const cMissionInformationPtr mission = cMissionTable::getLocalMission(id);
            if (mission == nullptr || mission->m_SkitID == 0)
                continue;
            ++chats;
            const Tovrin1::Skit::cSkitData skit(mission->m_SkitID, mission->m_MapID);
            EXPECT_GE(skit.single_datas.size(), 3u) << language << ": mission " << id << ", skit " << mission->m_SkitID;
            for (const auto speaker : skit.characters) {
                const System::String key = Tovrin1::Skit::cSkitUtility::characterNameKey(int32_t(speaker));
                EXPECT_NE(Tovrin1::Skit::cSkitUtility::getCharacterName(speaker), key) << language << ": " << id;
                char portrait[16];
                std::snprintf(portrait, sizeof portrait, "iSupportB%04d", int32_t(speaker));
                EXPECT_TRUE(bundles.contains(portrait)) << id << ": " << portrait;
            }
            const std::string back = "SkitBack_" + Tovrin1::Skit::cSkitUtility::mapName(mission->m_MapID);
            EXPECT_TRUE(bundles.contains(back)) << id << ": " << back;
        }
    }
    EXPECT_GE(chats, 2) << "the prologue's chat at least, in both languages";
    Localization::Clear();
}
