/*
 * Checks that BuildSettings reads and writes its stored form correctly, and that what it derives
 * from that form is right: level names, a numeric version, sorted class hashes and the renderers'
 * switches. Tests fill a StoredBuildSettings record, and Load serializes it into a buffer, reads
 * the buffer into the manager and awakens it. The record has its own Transfer, so a field order
 * that is wrong in the manager shows up even if its reading and writing agree with each other.
 */
#include "engine/player/BuildSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/TypeTreeRows.h"

namespace {

// The stored form written field by field, independently of the manager's own body.
struct StoredBuildSettings {
    std::vector<std::string> levels;
    // The position decides which switch a flag feeds: index 0 is hasRenderTexture and index 7 is
    // hasOculusPlugin, the one that is off by default.
    bool flags[8] = {true, true, true, true, true, true, true, false};
    std::string version = "1.6.0";
    std::string authToken;
    // A vector of pairs, though the type tree calls the field a map: it keeps the given order and
    // repeated IDs, which the sorting test needs.
    std::vector<std::pair<int32_t, uint32_t>> hashes;

    static const char* GetTypeString() { return "BuildSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(levels, "levels");
        // The shared name does no harm, as values in the buffer are matched by position. The order
        // and the count of eight must therefore follow the manager's own fields.
        for (bool& flag : flags)
            transfer.Transfer(flag, "flag");
        transfer.Align();
        transfer.Transfer(version, "m_Version");
        transfer.Transfer(authToken, "m_AuthToken");
        transfer.Transfer(hashes, "runtimeClassHashes");
    }
};

class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = static_cast<BuildSettings*>(
            Object::Produce(BuildSettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override { DestroySingleObject(settings); }
    // Reads the record and awakens the manager, as loading the global managers does.
    void Load(StoredBuildSettings& stored) {
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        // ASSERT_TRUE returns from the function it stands in, which is why Load returns void; on
        // failure it leaves Load only, not the calling test.
        ASSERT_TRUE(WriteValueToBuffer(stored, buffer));
        ASSERT_TRUE(ReadObjectFromBuffer(*settings, buffer, 0));
        settings->AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
    }
    BuildSettings* settings = nullptr;
};

TEST_F(BuildSettingsTest, TypeTreeNamesEveryFieldInOrder) {
    TypeTree tree;
    BuildTypeTreeOfObject(*settings, tree, 0);
    // The columns are depth, field name, type, byte size (-1 where it varies) and flags. The tree
    // describes the layout and not the contents: the five characters of the default version
    // "1.6.0" still give a single "data" row. A pair has the fixed size 8, from its two 4-byte
    // members.
    ExpectTypeTreeRows(tree, {
        {0, "Base", "BuildSettings", -1, 0x8000},
        {1, "levels", "vector", -1, 0x8000},
        {2, "Array", "Array", -1, 0x8000},
        {3, "size", "int", 4, 0x0},
        {3, "data", "string", -1, 0x8000},
        {4, "Array", "Array", -1, 0x4001},
        {5, "size", "int", 4, 0x1},
        {5, "data", "char", 1, 0x1},
        {1, "hasRenderTexture", "bool", 1, 0x0},
        {1, "hasShadows", "bool", 1, 0x0},
        {1, "hasSoftShadows", "bool", 1, 0x0},
        {1, "hasLocalLightShadows", "bool", 1, 0x0},
        {1, "enableDynamicBatching", "bool", 1, 0x0},
        {1, "isDebugBuild", "bool", 1, 0x0},
        {1, "usesOnMouseEvents", "bool", 1, 0x0},
        {1, "hasOculusPlugin", "bool", 1, 0x4000},
        {1, "m_Version", "string", -1, 0x8000},
        {2, "Array", "Array", -1, 0x4001},
        {3, "size", "int", 4, 0x1},
        {3, "data", "char", 1, 0x1},
        {1, "m_AuthToken", "string", -1, 0x8000},
        {2, "Array", "Array", -1, 0x4001},
        {3, "size", "int", 4, 0x1},
        {3, "data", "char", 1, 0x1},
        {1, "runtimeClassHashes", "map", -1, 0x0},
        {2, "Array", "Array", -1, 0x0},
        {3, "size", "int", 4, 0x0},
        {3, "data", "pair", 8, 0x0},
        {4, "first", "int", 4, 0x0},
        {4, "second", "unsigned int", 4, 0x0},
    });
}

TEST_F(BuildSettingsTest, LevelFileNamesAndShortNames) {
    StoredBuildSettings stored;
    // Entries 0 and 2 share the short name "Title", and entry 2 has a dot in its folder but no
    // extension.
    stored.levels = {"Scenes/Title.ext", "Scenes/Main.ext", "a.b/Title"};
    Load(stored);
    ASSERT_EQ(settings->GetLevelCount(), 3);
    // Level 0 lives in "mainData" and level n in "level" plus n - 1, so index 2 gives "level1". An
    // index outside 0 to 2 gives an empty string.
    EXPECT_EQ(settings->GetLevelPathName(0), "mainData");
    EXPECT_EQ(settings->GetLevelPathName(1), "level0");
    EXPECT_EQ(settings->GetLevelPathName(2), "level1");
    EXPECT_EQ(settings->GetLevelPathName(3), "");
    EXPECT_EQ(settings->GetLevelPathName(-1), "");
    EXPECT_EQ(settings->GetLevelName(1), "Main");
    EXPECT_EQ(settings->GetLevelName(2), "Title") << "a dot in a folder name is no extension";
    EXPECT_EQ(settings->GetLevelName(3), "");
    EXPECT_EQ(settings->GetLevelName(-1), "");
    // The search ignores letter case but compares the whole argument with the short names, so a
    // folder or an extension in it prevents a match.
    EXPECT_EQ(settings->GetLevelIndex("MAIN"), 1);
    EXPECT_EQ(settings->GetLevelIndex("Main.ext"), -1);
    EXPECT_EQ(settings->GetLevelIndex("Scenes/Main"), -1);
    EXPECT_EQ(settings->GetLevelIndex("title"), 0) << "the lower index wins";
    EXPECT_EQ(settings->GetLevelIndex("Missing"), -1);
}

TEST_F(BuildSettingsTest, EmptySceneListBecomesOneLevelInMainData) {
    StoredBuildSettings stored;
    Load(stored);
    EXPECT_EQ(settings->GetLevelCount(), 1);
    EXPECT_EQ(settings->GetLevelName(0), "");
    EXPECT_EQ(settings->GetLevelPathName(0), "mainData");
}

TEST_F(BuildSettingsTest, RoundTripKeepsFlagsVersionAndHashes) {
    StoredBuildSettings stored;
    stored.levels = {"A"};
    // Even positions become false and odd ones true, so two neighbouring flags read in the wrong
    // order would be noticed.
    for (int i = 0; i < 8; ++i)
        stored.flags[i] = (i % 2) == 1;
    stored.version = "4.2.1f3";
    stored.authToken = "token";
    // The IDs already ascend, so sorting on load changes nothing and the written list can be
    // compared with this one. The last hash exceeds the signed 32-bit range and must come back
    // unsigned.
    stored.hashes = {{1, 11}, {4, 44}, {141, 0xfffffff1u}};
    Load(stored);
    EXPECT_FALSE(settings->hasRenderTexture);
    EXPECT_TRUE(settings->hasShadows);
    EXPECT_FALSE(settings->hasSoftShadows);
    EXPECT_TRUE(settings->hasLocalLightShadows);
    EXPECT_FALSE(settings->enableDynamicBatching);
    EXPECT_TRUE(settings->isDebugBuild);
    EXPECT_FALSE(settings->usesOnMouseEvents);
    EXPECT_TRUE(settings->hasOculusPlugin);
    EXPECT_EQ(settings->m_NumericVersion, GetNumericVersion("4.2.1f3"));
    EXPECT_GT(settings->m_NumericVersion, GetNumericVersion("2.6.1f3"));

    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*settings, buffer, 0));
    // Reading the manager's output through the independent record checks the written layout as
    // well as the values.
    StoredBuildSettings written;
    ASSERT_TRUE(ReadValueFromBuffer(written, buffer));
    EXPECT_EQ(written.levels, stored.levels);
    EXPECT_EQ(written.version, "4.2.1f3");
    EXPECT_EQ(written.authToken, "token");
    EXPECT_EQ(written.hashes, stored.hashes);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(written.flags[i], stored.flags[i]) << i;
}

TEST_F(BuildSettingsTest, ClassHashLookup) {
    EXPECT_EQ(settings->GetClassHash(1), 0u) << "no hashes";
    // Assigned directly, without a load to sort it, so the list is given in ascending ID order.
    // The lookups below cover its first, inner and last entries, then IDs before, between and
    // after them; an ID that is not listed gives 0.
    settings->runtimeClassHashes = {{1, 11}, {4, 44}, {114, 1140}, {141, 1410}};
    EXPECT_EQ(settings->GetClassHash(1), 11u);
    EXPECT_EQ(settings->GetClassHash(4), 44u);
    EXPECT_EQ(settings->GetClassHash(114), 1140u);
    EXPECT_EQ(settings->GetClassHash(141), 1410u);
    EXPECT_EQ(settings->GetClassHash(0), 0u);
    EXPECT_EQ(settings->GetClassHash(5), 0u) << "between two listed IDs";
    EXPECT_EQ(settings->GetClassHash(200), 0u) << "beyond the last";
}

// A list stored out of class-ID order (or with an ID twice) is still found by every lookup after loading.
TEST_F(BuildSettingsTest, ClassHashesStoredOutOfOrderAreSortedOnLoad) {
    StoredBuildSettings stored;
    // ID 4 appears twice. The pair stored first, with hash 44, survives and 45 is dropped, so five
    // stored pairs become four.
    stored.hashes = {{141, 1410}, {4, 44}, {114, 1140}, {1, 11}, {4, 45}};
    Load(stored);
    const std::vector<std::pair<int32_t, uint32_t>> sorted = {{1, 11}, {4, 44}, {114, 1140}, {141, 1410}};
    EXPECT_EQ(settings->runtimeClassHashes, sorted);
    for (const auto& [classID, hash] : sorted)
        EXPECT_EQ(settings->GetClassHash(classID), hash) << classID;
    EXPECT_FALSE(settings->isEmbedded);
}

// The build's capability switches reach the renderers when the settings load, each on its own.
TEST_F(BuildSettingsTest, LoadedCapabilitySwitchesReachTheRenderers) {
    // Lists the switches in the order of stored flags 0 to 4, so the same index selects a flag in
    // the record and its expected result.
    const auto rendered = [] {
        const RenderBuildFlags& flags = GetRenderBuildFlags();
        return std::vector<bool>{flags.renderTextures, flags.shadows, flags.softShadows, flags.localLightShadows,
                                 GetRenderLoopDynamicBatching()};
    };
    // Stored flag positions: hasRenderTexture 0, hasShadows 1, hasSoftShadows 2, hasLocalLightShadows 3,
    // enableDynamicBatching 4.
    for (int off = 0; off < 5; ++off) {
        // A fresh record turns the previous pass's flag on again, so just one switch is off at a
        // time.
        StoredBuildSettings stored;
        stored.flags[off] = false;
        Load(stored);
        std::vector<bool> expected(5, true);
        expected[size_t(off)] = false;
        EXPECT_EQ(rendered(), expected) << "flag " << off;
    }
    // This last load also leaves the five shared render switches on for whatever runs afterwards.
    StoredBuildSettings all;
    Load(all);
    EXPECT_EQ(rendered(), std::vector<bool>(5, true));
}

TEST_F(BuildSettingsTest, DefaultsAndContextSlot) {
    EXPECT_EQ(settings->m_Version, "1.6.0");
    EXPECT_EQ(settings->m_NumericVersion, GetNumericVersion("1.6.0"));
    EXPECT_TRUE(settings->hasRenderTexture);
    EXPECT_FALSE(settings->hasOculusPlugin);
    // Creating the object does not register it: the slot stays empty until the pointer is set
    // below.
    EXPECT_EQ(GetBuildSettingsPtr(), nullptr);
    SetManagerPtrInContext(kBuildSettingsSlot, settings);
    EXPECT_EQ(GetBuildSettings(), settings);
    // The slot must be emptied before TearDown destroys the settings, or it would keep a pointer
    // to a deleted object.
    SetManagerPtrInContext(kBuildSettingsSlot, nullptr);
}

} // namespace
