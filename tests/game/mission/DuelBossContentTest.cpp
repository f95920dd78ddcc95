// Every boss the world's chases field is a duel boss of its own: its chase item's boss number is the duel boss's
// value, its name parses back to it, the duel fights it in a rig that exists, and the name look-ups (the goal view's
// fallback when the mission has no record of the boss) give its localised name in both languages. A boss without a
// member was fought and named as the first boss, by its number.

#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/eItemKind.h"
#include "game/duel/Common.h"
#include "game/model/cDuelBossDB.h"
#include "game/model/cMissionEnemy.h"
#include "game/uikit/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadContentFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The boss item kinds ("BOSS017") of every chase entry table under content/.
std::set<std::string> FieldedBosses(const std::filesystem::path& content) {
    std::set<std::string> kinds;
    const std::regex boss("\"m_ItemKind\": *\"(BOSS[0-9]{3})\"");
    for (const auto& file : std::filesystem::recursive_directory_iterator(content)) {
        if (file.path().extension() != ".json")
            continue;
        const std::string text = ReadContentFile(file.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), boss); it != std::sregex_iterator(); ++it)
            kinds.insert((*it)[1].str());
    }
    return kinds;
}

} // namespace

TEST(DuelBossContent, EveryFieldedBossIsADuelBossNamedInBothLanguages) {
    using Tovrin1::Model::eDuelBoss;
    const std::filesystem::path content = std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
    const std::set<std::string> kinds = FieldedBosses(content);
    ASSERT_GE(kinds.size(), 30u) << "the world's bosses are found";
    ASSERT_TRUE(Localization::LoadCSV(ReadContentFile(content / "text" / "Localization.csv")));
    for (const char* language : {"Japanese", "English"}) {
        Localization::set_language(language);
        for (const std::string& kindName : kinds) {
            const auto kind = Tovrin1::Chase::ParseItemKind(kindName);
            ASSERT_TRUE(kind) << kindName;
            const eDuelBoss boss = Tovrin1::Chase::cChaseItem::GetDuelBoss(*kind);
            const std::string name(Tovrin1::Model::ToString(boss));
            EXPECT_EQ(name, "e" + kindName.substr(4) + "001") << kindName;
            EXPECT_EQ(Tovrin1::GM::cGM::enumParse(name, eDuelBoss::None), boss) << kindName;
            EXPECT_EQ(Tovrin1::Duel::Common::eDuelBoss2eDuelEnemyUnion(boss),
                      Tovrin1::Duel::eDuelEnemyUnion::ue001001002004601001)
                << kindName;
            const std::string key = Tovrin1::GM::cDuelBossDB::getNameKey(boss);
            EXPECT_TRUE(Localization::Exists(System::String::FromUTF8(key))) << kindName << ": " << key;
            const std::string shown = Tovrin1::GM::cDuelBossData::getName(boss);
            EXPECT_EQ(shown, Localization::Get(System::String::FromUTF8(key)).ToUTF8()) << kindName;
            EXPECT_NE(shown, key) << kindName;
        }
    }
    Localization::set_language("English");
    EXPECT_EQ(Tovrin1::GM::cDuelBossData::getName(eDuelBoss::e017001), "Storm Dragon");
    EXPECT_EQ(Tovrin1::GM::cDuelBossData::getName(eDuelBoss::e085001), "Ice Caster");
    Localization::Clear();
    // Numbers no boss of the world has: no member, no union, named by the number.
    EXPECT_EQ(Tovrin1::GM::cGM::enumParse("e016001", eDuelBoss::e001001), eDuelBoss::e001001);
    EXPECT_EQ(Tovrin1::GM::cGM::enumParse("e001002", eDuelBoss::None), eDuelBoss::None);
    EXPECT_EQ(Tovrin1::GM::cGM::enumParse("None", eDuelBoss::e001001), eDuelBoss::None);
    EXPECT_EQ(Tovrin1::GM::cDuelBossData::getName(eDuelBoss(16)), "16");
    EXPECT_EQ(Tovrin1::GM::cDuelBossDB::getEnemyUnion(eDuelBoss::None), "");
}
