// The story chat's script read from the localisation tables: the key formats, line order and speakers, gaps, the
// lowest speaker winning a line, and speaker names.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/utility/PlayerPrefs.h"
#include "game/gui3d/skit/cSkitData.h"
#include "game/uikit/Localization.h"

namespace SkitDataTests {

using namespace Tovrin1::Skit;
using Tovrin1::GM::eSupporter;

std::map<std::string, std::string> s_Strings;

// The store is built on the first call and the same static object is returned from then on, so the
// pointer handed to SetStore stays valid between tests.
PlayerPrefs::Store& Prefs() {
    static PlayerPrefs::Store store = [] {
        PlayerPrefs::Store s;
        s.getString = [](const char* key, std::string* value) {
            const auto found = s_Strings.find(key);
            // A missing key returns false and leaves *value untouched, because && stops before the
            // assignment; for a found key the comma expression copies the text and yields true.
            return found != s_Strings.end() && (*value = found->second, true);
        };
        s.setString = [](const char* key, const char* value) { return s_Strings[key] = value, true; };
        s.hasKey = [](const char* key) { return s_Strings.count(key) != 0; };
        return s;
    }();
    return store;
}

class SkitDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Strings.clear();
        PlayerPrefs::SetStore(&Prefs());
        Localization::Clear();
    }
    void TearDown() override {
        Localization::Clear();
        PlayerPrefs::SetStore(nullptr);
    }
    // Callers pass data rows alone, each ending in a newline. The language chosen must be spelled
    // like the column in the header row added here.
    void Table(const std::string& rows) {
        ASSERT_TRUE(Localization::LoadCSV("KEY,English\n" + rows));
        Localization::set_language("English");
    }
};

TEST_F(SkitDataTest, KeysAndMapNamesHaveTheirFixedFormats) {
    // The arguments are skit, speaker and line, padded to six, two and three digits: (1, 6, 120)
    // gives 000001_06_120.
    EXPECT_EQ(cSkitUtility::lineKey(999001, 3, 1).ToUTF8(), "skit_message_999001_03_001");
    EXPECT_EQ(cSkitUtility::lineKey(1, 6, 120).ToUTF8(), "skit_message_000001_06_120");
    EXPECT_EQ(cSkitUtility::characterNameKey(3).ToUTF8(), "skit_character_name_03");
    EXPECT_EQ(cSkitUtility::skitKey(999002).ToUTF8(), "skit_message_999002");
    // Maps run three to a group: 4 is the first of group two, m002001, and 24 the third of group
    // eight, m008003. 0 has the name "None", while 25 and -1 lie outside the range and give an
    // empty name.
    const struct {
        int32_t map;
        const char* name;
    } maps[] = {{0, "None"}, {1, "m001001"}, {3, "m001003"}, {4, "m002001"}, {24, "m008003"}, {25, ""}, {-1, ""}};
    for (const auto& m : maps)
        EXPECT_EQ(cSkitUtility::mapName(eMap(m.map)), m.name) << m.map;
    EXPECT_EQ(cSkitUtility::searchSkitList(), (std::vector<int32_t>{999001, 999002}));
}

TEST_F(SkitDataTest, LinesAreReadInOrderUntilTheFirstGap) {
    Table("skit_message_000001_03_001,first\n"
          "skit_message_000001_01_002,second\n"
          "skit_message_000001_03_003,third\n"
          "skit_message_000002_02_001,two speaks\n"
          "skit_message_000002_04_001,four is never shown\n"
          "skit_message_000003_01_001,one\n"
          "skit_message_000003_01_003,after a gap\n");
    const cSkitData skit(1, eMap::m001002);
    EXPECT_EQ(skit.map_id, eMap::m001002);
    ASSERT_EQ(skit.characters, (std::vector<eSupporter>{eSupporter::Kaelo, eSupporter::Nera, eSupporter::Kaelo}));
    ASSERT_EQ(skit.single_datas.size(), 3u);
    EXPECT_EQ(skit.single_datas[1].phrase.ToUTF8(), "second");
    EXPECT_EQ(skit.single_datas[2].character_id, eSupporter::Kaelo);
    EXPECT_EQ(skit.single_datas[2].face, 0);
    // The first position counts: Kaelo speaks at 0 and 2 and gets 0. A supporter who has no line
    // gets -1.
    EXPECT_EQ(skit.getCharacterIndex(eSupporter::Kaelo), 0);
    EXPECT_EQ(skit.getCharacterIndex(eSupporter::Nera), 1);
    EXPECT_EQ(skit.getCharacterIndex(eSupporter::Brunek), -1);

    const cSkitData lowest(2, eMap::None);
    ASSERT_EQ(lowest.characters, (std::vector<eSupporter>{eSupporter::Tev})) << "the lowest speaker wins a line";
    EXPECT_EQ(lowest.single_datas[0].phrase.ToUTF8(), "two speaks");

    EXPECT_EQ(cSkitData(3, eMap::None).single_datas.size(), 1u) << "line 2 missing: line 3 is never read";
    const cSkitData none(4, eMap::None);
    EXPECT_TRUE(none.characters.empty());
    EXPECT_TRUE(none.single_datas.empty());
}

TEST_F(SkitDataTest, SpeakerNamesComeFromTheirKeyOrAreTheKey) {
    Table("skit_character_name_03,Kaelo's name\n");
    EXPECT_EQ(cSkitUtility::getCharacterName(eSupporter::Kaelo).ToUTF8(), "Kaelo's name");
    EXPECT_EQ(cSkitUtility::getCharacterName(eSupporter::Lisk).ToUTF8(), "skit_character_name_04");
}

} // namespace SkitDataTests
