// The world's content for the story chat and the result windows: the atlas pieces the code draws, the backdrop
// bundle at the path the scene composes, the speakers' portraits as the icon loader draws them, the scene's level
// with its atlas and sounds, and the test skits and speaker names in the localisation table as the scene reads them.
// The chat's pictures are content/parts/skit.json (content/skit/make_skit_content.py).

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/core/utility/PlayerPrefs.h"
#include "game/gui3d/skit/cSkitData.h"
#include "game/gui3d/skit/mbSkit.h"
#include "game/uikit/Localization.h"
#include "platform/ios/JsonValue.h"
#include "tests/game/sys/Gui3DTestSupport.h"

namespace SkitContentTests {

using ios::JsonValue;

// Every object of the description that has `key` equal to `value`.
void Find(const JsonValue& node, const char* key, const std::string& value, std::vector<const JsonValue*>& out) {
    // The search goes on below a node that matched, so nested matches are collected too, parents
    // before children. Results are appended to `out` without clearing it, and they point into the
    // tree, so the parsed document must outlive them and stay unchanged.
    if (node.type == JsonValue::Type::kObject) {
        const JsonValue* v = node.Find(key);
        if (v != nullptr && v->type == JsonValue::Type::kString && v->string == value)
            out.push_back(&node);
        for (const auto& [k, child] : node.object)
            Find(child, key, value, out);
    } else if (node.type == JsonValue::Type::kArray) {
        for (const JsonValue& child : node.array)
            Find(child, key, value, out);
    }
}

// Merges the sprite names of every asset with this path. A path that is not found gives an empty
// set rather than a failure, so callers have to check for the names or the size they need.
std::set<std::string> Sprites(const JsonValue& content, const std::string& path) {
    std::vector<const JsonValue*> found;
    Find(content, "path", path, found);
    std::set<std::string> names;
    for (const JsonValue* asset : found)
        if (const JsonValue* atlas = asset->Find("atlas")) {
            // Checked for each atlas on the way, so any test that asks for sprites also verifies
            // that flag.
            EXPECT_TRUE(atlas->Find("layerAtlas") != nullptr && atlas->Find("layerAtlas")->boolean) << path;
            for (const JsonValue& sprite : atlas->Find("sprites")->array)
                names.insert(sprite.Find("name")->string);
        }
    return names;
}

class SkitContentTest : public ::testing::Test {
protected:
    // Each test parses both descriptions into members, which keeps the pointers returned by Find
    // valid for the whole test. A parse failure is fatal, so the test body does not run on a
    // half-filled tree.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ios::ParseJson(Gui3DTests::ContentText("content.json"), m_Content, error)) << error;
        ASSERT_TRUE(ios::ParseJson(Gui3DTests::ContentText("parts/skit.json"), m_Skit, error)) << error;
    }
    JsonValue m_Content, m_Skit;
};

TEST_F(SkitContentTest, TheAtlasesHoldEveryPieceTheCodeDraws) {
    const std::set<std::string> skit = Sprites(m_Skit, "Assets/Fixdata/Skit/atlas/SkitAtlas");
    // These are the same seven names that the scene test puts into its own SkitAtlas.
    for (const char* piece : {"ev_win_left", "ev_win_center", "ev_tap", "ev_tapf", "ev_name_center", "ev_name_right",
                              "ic_skip"})
        EXPECT_TRUE(skit.contains(piece)) << piece;
    // The duel's atlas is looked up in content.json, not in skit.json like the others.
    const std::set<std::string> duel = Sprites(m_Content, "Assets/ABResources/ChaseDuel/ChaseDuel.prefab");
    for (const char* piece : {"result_win1", "result_win2", "result_win3", "arrow_gold", "bonus_r_orange", "bonus_r_blue"})
        EXPECT_TRUE(duel.contains(piece)) << piece;

    // The backdrop of the first map is a bundle named as the scene asks for it, holding the prefab it loads.
    std::vector<const JsonValue*> bundles;
    // The search covers every "name" in skit.json, so a count of one also means nothing else there
    // uses this name.
    Find(m_Skit, "name", "SkitBack_m001001", bundles);
    ASSERT_EQ(bundles.size(), 1u);
    // The path is composed from the scene's own folder constant, so moving the folder in the code
    // without moving the content fails here. The plates are then looked for inside this bundle
    // only.
    const std::string prefab = std::string(Tovrin1::Skit::mbSkit::BACK_PREFAB_FOLDER) + "SkitBack_m001001.prefab";
    EXPECT_GE(Sprites(*bundles[0], prefab).size(), 3u) << "plates of the backdrop";
}

TEST_F(SkitContentTest, EverySpeakerHasAPortraitTheIconLoaderDrawsWhole) {
    // The icon loader draws the page's lower-left 464 x 568 texels: the picture is the whole page, unpadded.
    for (int32_t speaker = 1; speaker <= Tovrin1::Skit::cSkitData::LAST_SPEAKER; ++speaker) {
        // Nine letters, four digits and the terminator need 14 bytes, so 16 is enough for speakers
        // up to 9999. Speaker 3 gives "iSupportB0003".
        char name[16];
        std::snprintf(name, sizeof name, "iSupportB%04d", speaker);
        const JsonValue* bundle = nullptr;
        for (const JsonValue& b : m_Skit.Find("bundles")->array)
            if (b.Find("name")->string == name)
                bundle = &b;
        ASSERT_NE(bundle, nullptr) << name;
        const JsonValue* atlas = bundle->Find("assets")->array.at(0).Find("atlas");
        ASSERT_NE(atlas, nullptr) << name;
        // Padding or rounding up to a power of two would add texels around the picture, and the
        // fixed area the loader draws would no longer match it.
        EXPECT_EQ(atlas->Find("padding")->number, 0) << name;
        EXPECT_FALSE(atlas->Find("powerOfTwo")->boolean) << name;
        const std::vector<JsonValue>& sprites = atlas->Find("sprites")->array;
        ASSERT_EQ(sprites.size(), 1u) << name;
        EXPECT_EQ(sprites[0].Find("name")->string, name);
        EXPECT_EQ(sprites[0].Find("image")->type, JsonValue::Type::kString) << name << ": a picture, not a plain box";
    }
}

TEST_F(SkitContentTest, TheSceneLevelCarriesTheSkitBehaviourWithItsAtlasAndSounds) {
    const JsonValue* levels = m_Content.Find("player")->Find("levels");
    ASSERT_NE(levels, nullptr);
    const JsonValue* level = levels->Find(Tovrin1::Skit::mbSkit::SCENE_NAME);
    ASSERT_NE(level, nullptr);
    // Objects are found by their class string anywhere in the level, and exactly one of each is
    // required, so a duplicated behaviour fails as well as an absent one.
    std::vector<const JsonValue*> skit, store;
    Find(*level, "class", "Tovrin1.Skit.mbSkit", skit);
    Find(*level, "class", "Tovrin1.Common.mbAudioStore", store);
    ASSERT_EQ(skit.size(), 1u);
    ASSERT_EQ(store.size(), 1u);
    const JsonValue* atlas = skit[0]->Find("fields")->Find("m_SkitAtlas");
    ASSERT_NE(atlas, nullptr);
    // The field only names a resource; it is resolved against skit.json to show that the path
    // leads to an atlas with sprites.
    EXPECT_FALSE(Sprites(m_Skit, atlas->Find("resource")->string).empty());
    std::set<std::string> clips;
    for (const JsonValue& clip : store[0]->Find("fields")->Find("m_AudioClips")->array) {
        const std::string& path = clip.Find("resource")->string;
        // Keeps what follows the last slash: "a/b/c" gives "c". Without a slash rfind returns
        // npos, which wraps to 0 when 1 is added, so the whole path is kept.
        clips.insert(path.substr(path.rfind('/') + 1));
    }
    // Comparing whole sets rejects an extra clip as well as a lacking one; a clip listed twice
    // would pass, as the set merges it.
    EXPECT_EQ(clips, (std::set<std::string>{Tovrin1::Skit::mbSkit::TAP_SE, Tovrin1::Skit::mbSkit::SKIP_SE}));
}

std::string s_Language;

TEST(SkitLocalisationContent, TheTestSkitsAndEverySpeakerNameAreInTheTable) {
    // The store is local to this test, so it is detached at the end, before it goes out of scope.
    PlayerPrefs::Store store;
    store.getString = [](const char*, std::string* value) { return !s_Language.empty() && (*value = s_Language, true); };
    store.setString = [](const char*, const char* value) { return s_Language = value, true; };
    PlayerPrefs::SetStore(&store);
    // Emptied first so that entries loaded by an earlier test cannot satisfy the checks below.
    Localization::Clear();
    ASSERT_TRUE(Localization::LoadCSV(Gui3DTests::ContentText("text/Localization.csv")));
    for (const char* language : {"Japanese", "English"}) {
        Localization::set_language(language);
        for (int32_t skit : Tovrin1::Skit::cSkitUtility::searchSkitList())
            EXPECT_GE(Tovrin1::Skit::cSkitData(skit, Tovrin1::Map::eMap::None).single_datas.size(), 2u) << skit;
        // Names start at speaker 0, whereas the portraits above start at 1.
        for (int32_t speaker = 0; speaker <= Tovrin1::Skit::cSkitData::LAST_SPEAKER; ++speaker) {
            const System::String key = Tovrin1::Skit::cSkitUtility::characterNameKey(speaker);
            // Getting the key itself back counts as having no text, so the result must differ from
            // the key in both languages.
            EXPECT_NE(Localization::Get(key), key) << language << " " << speaker;
        }
        for (const char16_t* key : {u"Result_FullUpGas", u"Ranking_Result_Up", u"Ranking_Result_Down",
                                    u"Ranking_Result_RewardGet"})
            EXPECT_NE(Localization::Get(key), System::String(key)) << language;
    }
    Localization::Clear();
    PlayerPrefs::SetStore(nullptr);
}

} // namespace SkitContentTests
