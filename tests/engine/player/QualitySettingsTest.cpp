/*
 * Checks how quality levels are reset, clamped, saved, loaded and applied. The fixture swaps the
 * preference store and the graphics hooks for recorders that write into one shared record, so a
 * test changes the level and then reads what was handed out. Loading goes through a helper that
 * writes an object to bytes, reads them into a fresh object and runs the steps that follow a read.
 * The last test leaves the fixture out and looks at the real texture, LOD and render state
 * instead, which it has to put back itself.
 */
#include "engine/player/QualitySettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/gfx/GraphicsSettingsHooks.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/render/lod/LODGroup.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/texture/Texture.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/TypeTreeRows.h"

namespace {

// What the graphics side and the preference store were handed.
struct Recorded {
    std::map<std::string, int32_t> prefs;
    // The -100 markers are values no test expects, so a hook that was never called shows up as a
    // mismatch instead of passing as a plausible 0.
    int32_t anisotropic = -100;
    int32_t textureLimit = -100;
    float lodBias = -100.0f;
    int32_t maximumLODLevel = -100;
    int resolutionRequests = 0;
};
// At namespace scope because the recorder lambdas capture nothing and can only reach it here. It
// is shared by all tests of the fixture, hence the fresh value at the start of SetUp.
Recorded s_Recorded;

class QualitySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Recorded = Recorded();
        PlayerPrefs::Store store;
        // A missing key returns false and leaves the value untouched, which keeps "no preference"
        // apart from a stored 0. The load test depends on that difference.
        store.getInt = [](const char* key, int32_t* value) {
            auto found = s_Recorded.prefs.find(key);
            if (found == s_Recorded.prefs.end())
                return false;
            *value = found->second;
            return true;
        };
        store.setInt = [](const char* key, int32_t value) {
            s_Recorded.prefs[key] = value;
            return true;
        };
        PlayerPrefs::SetStore(&store);
        // Has to be read before the recorders go in below; read afterwards, it would save the
        // recorders and TearDown would put those back.
        m_PlayerHooks = GetGraphicsSettingsHooks();
        GraphicsSettingsHooks hooks;
        hooks.setAnisotropicFiltering = [](int32_t mode) { s_Recorded.anisotropic = mode; };
        hooks.setMasterTextureLimit = [](int32_t limit, bool) { s_Recorded.textureLimit = limit; };
        hooks.setLODBias = [](float bias) { s_Recorded.lodBias = bias; };
        hooks.setMaximumLODLevel = [](int32_t level) { s_Recorded.maximumLODLevel = level; };
        hooks.reapplyScreenResolution = [] { ++s_Recorded.resolutionRequests; };
        SetGraphicsSettingsHooks(hooks);
        settings = Make();
        settings->Reset();
    }
    void TearDown() override {
        PlayerPrefs::SetStore(nullptr);
        // The player's own hooks go back: the next test may rely on them.
        SetGraphicsSettingsHooks(m_PlayerHooks);
        // Everything Make produced is destroyed here, including the objects Load returns, so a
        // test must not destroy them itself.
        for (Object* object : made)
            DestroySingleObject(object);
    }
    GraphicsSettingsHooks m_PlayerHooks;
    // The object is not Reset, so its level list is still empty. SetUp calls Reset for the main
    // one, Load fills its target from bytes, and the empty-list test uses one as it is.
    QualitySettings* Make() {
        auto* object = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        made.push_back(object);
        return object;
    }
    // Writes `source` and loads the bytes into a fresh manager as the global managers' load does.
    QualitySettings* Load(QualitySettings& source) {
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // do not compile in a function that returns one.
        EXPECT_TRUE(WriteObjectToBuffer(source, buffer, 0));
        QualitySettings* target = Make();
        EXPECT_TRUE(ReadObjectFromBuffer(*target, buffer, 0));
        // Both calls follow the read: the clamped fields, the level that replaces an empty list
        // and the chosen index are checked as they stand after these two steps, not as they lie in
        // the bytes.
        target->CheckConsistency();
        target->AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
        return target;
    }
    QualitySettings* settings = nullptr;
    std::vector<Object*> made;
};

// Compares field by field with non-fatal checks, so one run reports every field that differs.
// Floats are compared exactly, since a round trip must not change them at all. A field added to
// QualitySetting has to be added here too, or the round trip test will not notice its loss.
void ExpectSameLevel(const QualitySetting& a, const QualitySetting& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.pixelLightCount, b.pixelLightCount);
    EXPECT_EQ(a.shadows, b.shadows);
    EXPECT_EQ(a.shadowResolution, b.shadowResolution);
    EXPECT_EQ(a.shadowProjection, b.shadowProjection);
    EXPECT_EQ(a.shadowCascades, b.shadowCascades);
    EXPECT_EQ(a.shadowDistance, b.shadowDistance);
    EXPECT_EQ(a.blendWeights, b.blendWeights);
    EXPECT_EQ(a.textureQuality, b.textureQuality);
    EXPECT_EQ(a.anisotropicTextures, b.anisotropicTextures);
    EXPECT_EQ(a.antiAliasing, b.antiAliasing);
    EXPECT_EQ(a.vSyncCount, b.vSyncCount);
    EXPECT_EQ(a.softParticles, b.softParticles);
    EXPECT_EQ(a.softVegetation, b.softVegetation);
    EXPECT_EQ(a.lodBias, b.lodBias);
    EXPECT_EQ(a.maximumLODLevel, b.maximumLODLevel);
    EXPECT_EQ(a.particleRaycastBudget, b.particleRaycastBudget);
}

TEST_F(QualitySettingsTest, ResetGivesSixLevelsWithGoodCurrent) {
    EXPECT_EQ(settings->GetQualityNames(),
              (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
    EXPECT_EQ(settings->GetCurrentIndex(), 3);
    EXPECT_EQ(settings->GetShadowDistance(), 40.0f);
    const QualitySetting& fantastic = settings->GetLevels()[5];
    EXPECT_EQ(fantastic.shadowCascades, 4);
    EXPECT_EQ(fantastic.particleRaycastBudget, 4096);
    EXPECT_EQ(fantastic.lodBias, 2.0f);
    // A default-constructed level equals built-in level 0, name included, so changing the member
    // defaults or that table entry alone fails here.
    ExpectSameLevel(QualitySetting(), QualitySettings::GetBuiltinLevel(0));
}

TEST_F(QualitySettingsTest, RoundTripKeepsEveryLevel) {
    // A copy: the edits below reach the object only through SetLevels, and the same copy later
    // serves as the expected value.
    std::vector<QualitySetting> levels = settings->GetLevels();
    levels[1].name = "Custom";
    levels[1].particleRaycastBudget = -5; // never clamped
    levels[1].softVegetation = true;
    levels[1].vSyncCount = 2;
    settings->SetLevels(levels);
    settings->SetStrippedMaximumLODLevel(3);
    QualitySettings* read = Load(*settings);
    ASSERT_EQ(read->GetLevels().size(), 6u);
    for (size_t i = 0; i < levels.size(); ++i)
        ExpectSameLevel(read->GetLevels()[i], levels[i]);
    EXPECT_EQ(read->GetStrippedMaximumLODLevel(), 3);
    EXPECT_EQ(read->GetCurrentIndex(), 3);
}

TEST_F(QualitySettingsTest, EmptyLevelListBecomesGoodOnly) {
    settings->SetLevels({});
    ASSERT_EQ(settings->GetLevels().size(), 1u) << "SetLevels keeps a level to read";
    // Write a record whose list is really empty.
    QualitySettings* empty = Make();
    // This object never saw Reset or SetLevels, which is what lets a list of length zero reach the
    // buffer; SetLevels would have put a level in.
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*empty, buffer, 0));
    QualitySettings* read = Make();
    ASSERT_TRUE(ReadObjectFromBuffer(*read, buffer, 0));
    read->CheckConsistency();
    read->AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
    ASSERT_EQ(read->GetLevels().size(), 1u);
    // The level filled in is built-in number 3, but it sits alone in the list, so the current
    // index must be 0 and not 3.
    ExpectSameLevel(read->GetLevels()[0], QualitySettings::GetBuiltinLevel(3));
    EXPECT_EQ(read->GetCurrentIndex(), 0);
}

TEST_F(QualitySettingsTest, LevelFieldsAreClampedAfterLoad) {
    struct Case {
        int32_t antiAliasing, readAntiAliasing, cascades, readCascades, blendWeights, readBlendWeights;
    };
    // Values between two allowed ones go down to the lower: anti-aliasing 3 gives 2, 5 gives 4 and
    // 9 gives 8, while 1 gives 0. Cascades and blend weights allow 1, 2 and 4, so 3 gives 2, and 0
    // or less gives 1 because neither may be off. Each row tests the three fields independently of
    // each other.
    const Case cases[] = {{1, 0, 3, 2, 3, 2},  {3, 2, 0, 1, 7, 4}, {5, 4, 4, 4, 0, 1},
                          {9, 8, -2, 1, 2, 2}, {-4, 0, 1, 1, 4, 4}, {8, 8, 9, 4, 1, 1}};
    for (const Case& c : cases) {
        QualitySetting level;
        level.antiAliasing = c.antiAliasing;
        level.shadowCascades = c.cascades;
        level.blendWeights = c.blendWeights;
        level.CheckConsistency();
        EXPECT_EQ(level.antiAliasing, c.readAntiAliasing) << c.antiAliasing;
        EXPECT_EQ(level.shadowCascades, c.readCascades) << c.cascades;
        EXPECT_EQ(level.blendWeights, c.readBlendWeights) << c.blendWeights;
    }

    // Each field but the last lies outside its range on one side. This time the level takes the
    // whole path through bytes and back instead of a direct CheckConsistency call.
    QualitySetting wild;
    wild.pixelLightCount = -1;
    wild.shadows = 3;
    wild.shadowResolution = 9;
    wild.shadowProjection = -1;
    wild.shadowDistance = -5.0f;
    wild.textureQuality = 11;
    wild.anisotropicTextures = 4;
    wild.vSyncCount = 3;
    wild.lodBias = -1.0f;
    wild.maximumLODLevel = 8;
    wild.particleRaycastBudget = -7;
    settings->SetLevels({wild});
    QualitySettings* read = Load(*settings);
    const QualitySetting& level = read->GetLevels()[0];
    // Too low gives the lower bound and too high the upper: shadow resolution 9 becomes 3, texture
    // quality 11 becomes 10, shadow distance -5 becomes 0. The raycast budget has no range, so -7
    // comes back as -7.
    EXPECT_EQ(level.pixelLightCount, 0);
    EXPECT_EQ(level.shadows, 2);
    EXPECT_EQ(level.shadowResolution, 3);
    EXPECT_EQ(level.shadowProjection, 0);
    EXPECT_EQ(level.shadowDistance, 0.0f);
    EXPECT_EQ(level.textureQuality, 10);
    EXPECT_EQ(level.anisotropicTextures, 3);
    EXPECT_EQ(level.vSyncCount, 2);
    EXPECT_EQ(level.lodBias, 0.0f);
    EXPECT_EQ(level.maximumLODLevel, 7);
    EXPECT_EQ(level.particleRaycastBudget, -7);
}

TEST_F(QualitySettingsTest, LoadTakesThePreferredLevel) {
    struct Case {
        bool hasPreference;
        int32_t preference, stored, current;
    };
    // A preference beats the index in the bytes and is clamped to the six levels: 9 gives 5, -2
    // gives 0, and 1 is taken although 3 was stored. With no preference the stored 4 is used.
    const Case cases[] = {{true, 9, 3, 5}, {true, -2, 3, 0}, {true, 1, 3, 1}, {false, 0, 4, 4}, {false, 0, 12, 5}};
    for (const Case& c : cases) {
        s_Recorded.prefs.clear();
        if (c.hasPreference)
            s_Recorded.prefs[QualitySettings::kPreferenceKey] = c.preference;
        settings->Reset();
        settings->SetLevels(settings->GetLevels());
        // The stored index is written directly so an out-of-range one reaches the file.
        settings->SetCurrentIndex(c.stored < 6 ? c.stored : 5, false);
        // SetCurrentIndex has just written its own index as the preference. Left in place, it
        // would decide the load in the cases meant to have none, and would replace the one under
        // test in the others.
        s_Recorded.prefs.erase(QualitySettings::kPreferenceKey);
        if (c.hasPreference)
            s_Recorded.prefs[QualitySettings::kPreferenceKey] = c.preference;
        QualitySettings* read = Load(*settings);
        EXPECT_EQ(read->GetCurrentIndex(), c.current) << c.preference << " " << c.stored;
        EXPECT_EQ(s_Recorded.prefs.count(QualitySettings::kPreferenceKey), c.hasPreference ? 1u : 0u)
            << "loading does not write the preference";
        EXPECT_EQ(s_Recorded.anisotropic, read->GetCurrent().anisotropicTextures);
    }
}

TEST_F(QualitySettingsTest, SetCurrentIndexClampsStoresAndApplies) {
    // The preference must receive the clamped index, not the requested one: 7 is stored as 5, and
    // -3 further down as 0.
    settings->SetCurrentIndex(7, false);
    EXPECT_EQ(settings->GetCurrentIndex(), 5);
    EXPECT_EQ(s_Recorded.prefs[QualitySettings::kPreferenceKey], 5);
    EXPECT_EQ(s_Recorded.anisotropic, 2);
    EXPECT_EQ(s_Recorded.textureLimit, 0);
    EXPECT_EQ(s_Recorded.lodBias, 2.0f);
    settings->SetCurrentIndex(-3, false);
    EXPECT_EQ(settings->GetCurrentIndex(), 0);
    EXPECT_EQ(s_Recorded.prefs[QualitySettings::kPreferenceKey], 0);
    EXPECT_EQ(s_Recorded.textureLimit, 1);
    EXPECT_EQ(s_Recorded.lodBias, 0.3f);
}

TEST_F(QualitySettingsTest, ExpensiveChangesReapplyTheResolutionOnlyWhenNeeded) {
    settings->SetCurrentIndex(3, false);
    // Counting starts here, so requests made by the setup or by the step to level 3 are left out.
    s_Recorded.resolutionRequests = 0;
    settings->SetCurrentIndex(4, true); // anti-aliasing 0 -> 2
    EXPECT_EQ(s_Recorded.resolutionRequests, 1);
    settings->SetCurrentIndex(5, true); // both 2, vSync 1
    EXPECT_EQ(s_Recorded.resolutionRequests, 1);
    // With the flag false, even jumps between the first and the last level request nothing, so the
    // count stays at 1.
    settings->SetCurrentIndex(0, false);
    settings->SetCurrentIndex(5, false);
    EXPECT_EQ(s_Recorded.resolutionRequests, 1);
    settings->SetCurrentIndex(2, true); // vSync 1 -> 0
    EXPECT_EQ(s_Recorded.resolutionRequests, 2);
}

TEST_F(QualitySettingsTest, PlayModeRaisesTheMaximumLODLevel) {
    // The player is always in play mode.
    ASSERT_TRUE(GameObject::IsWorldPlaying());
    settings->SetStrippedMaximumLODLevel(2);
    settings->ApplySettings(-1, false);
    EXPECT_EQ(s_Recorded.maximumLODLevel, 2);
    std::vector<QualitySetting> levels = settings->GetLevels();
    // Index 3 is the current level after Reset, so this edit is the one ApplySettings sees. The
    // larger value is handed on: the stripped level 2 wins at first, then the level's own 5 wins
    // over 2.
    levels[3].maximumLODLevel = 5;
    settings->SetLevels(levels);
    settings->ApplySettings(-1, false);
    EXPECT_EQ(s_Recorded.maximumLODLevel, 5);
}

TEST_F(QualitySettingsTest, WithoutStoreOrGraphicsNothingBreaks) {
    PlayerPrefs::SetStore(nullptr);
    SetGraphicsSettingsHooks(GraphicsSettingsHooks());
    // Going from 3 to 4 with the flag set is a change that asks for the resolution again, so the
    // unset hook for that is passed as well.
    settings->SetCurrentIndex(4, true);
    EXPECT_EQ(settings->GetCurrentIndex(), 4);
    // With no store to ask, the 4 can only have come from the bytes.
    QualitySettings* read = Load(*settings);
    EXPECT_EQ(read->GetCurrentIndex(), 4);
}

TEST_F(QualitySettingsTest, TypeTreeNamesEveryFieldInOrder) {
    TypeTree tree;
    BuildTypeTreeOfObject(*settings, tree, 0);
    // A row holds depth, field name, type, byte size and flags, with size -1 where the length is
    // not fixed. Rows follow the serialized order, in which vSyncCount comes after the two soft
    // flags. The element type appears once although the object has six levels, because the tree
    // describes the layout and not the contents.
    ExpectTypeTreeRows(tree, {
        {0, "Base", "QualitySettings", -1, 0x8000},
        {1, "m_CurrentQuality", "int", 4, 0x800},
        {1, "m_QualitySettings", "vector", -1, 0x8800},
        {2, "Array", "Array", -1, 0x8800},
        {3, "size", "int", 4, 0x800},
        {3, "data", "QualitySetting", -1, 0x8800},
        {4, "name", "string", -1, 0x8800},
        {5, "Array", "Array", -1, 0x4801},
        {6, "size", "int", 4, 0x801},
        {6, "data", "char", 1, 0x801},
        {4, "pixelLightCount", "int", 4, 0x800},
        {4, "shadows", "int", 4, 0x800},
        {4, "shadowResolution", "int", 4, 0x800},
        {4, "shadowProjection", "int", 4, 0x800},
        {4, "shadowCascades", "int", 4, 0x800},
        {4, "shadowDistance", "float", 4, 0x800},
        {4, "blendWeights", "int", 4, 0x800},
        {4, "textureQuality", "int", 4, 0x800},
        {4, "anisotropicTextures", "int", 4, 0x800},
        {4, "antiAliasing", "int", 4, 0x800},
        {4, "softParticles", "bool", 1, 0x800},
        {4, "softVegetation", "bool", 1, 0x4801},
        {4, "vSyncCount", "int", 4, 0x800},
        {4, "lodBias", "float", 4, 0x800},
        {4, "maximumLODLevel", "int", 4, 0x800},
        {4, "particleRaycastBudget", "int", 4, 0x4800},
        {1, "m_StrippedMaximumLODLevel", "int", 4, 0x0},
    });
}

// Without recorders in place: the player's own hooks hand the current level to the texture system and the LOD
// groups, and the render module's copy gets the level's shadow distance and multisampling (cameras read it).
TEST(QualitySettingsHooksTest, TheCurrentLevelReachesTexturesAndLODGroups) {
    auto* settings = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    settings->Reset();
    std::vector<QualitySetting> levels = settings->GetLevels();
    levels[3].textureQuality = 1;
    levels[3].anisotropicTextures = 2;
    levels[3].lodBias = 0.5f;
    levels[3].maximumLODLevel = 3;
    levels[3].antiAliasing = 4;
    levels[3].shadowDistance = 55.0f;
    settings->SetLevels(levels);
    // These values are global to the process, so they are saved before ApplySettings overwrites
    // them and put back at the end.
    const RenderQualityValues previousQuality = GetRenderQuality();
    const int previousLimit = Texture::GetMasterTextureLimit();
    const float previousBias = GetLODGroupRegistry().GetLODBias();
    const int32_t previousLevel = GetLODGroupRegistry().GetMaximumLODLevel();
    settings->ApplySettings(-1, false);
    // Non-fatal checks, so the restoring code below still runs when one of them fails.
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 1);
    EXPECT_FLOAT_EQ(GetLODGroupRegistry().GetLODBias(), 0.5f);
    EXPECT_EQ(GetLODGroupRegistry().GetMaximumLODLevel(), 3);
    EXPECT_EQ(GetRenderQuality().antiAliasing, 4);
    EXPECT_EQ(GetRenderQuality().shadowDistance, 55.0f);
    SetRenderQuality(previousQuality);
    Texture::SetMasterTextureLimit(previousLimit, false);
    GetLODGroupRegistry().SetLODBias(previousBias);
    GetLODGroupRegistry().SetMaximumLODLevel(previousLevel);
    // Unlike the values above, the aniso limit is set to a fixed 1 and not to a saved one.
    Texture::SetAnisoLimit(1);
    DestroySingleObject(settings);
}

} // namespace
