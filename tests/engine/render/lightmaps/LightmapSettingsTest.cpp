// The scene's lightmap list: appending under the 254 limit, resolved texture IDs, the dual-lightmap switch and the
// stored form.
#include <gtest/gtest.h>

#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TypeTreeRows.h"

namespace {

struct OwnedLightmapSettings {
    LightmapSettings* settings = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ~OwnedLightmapSettings() { DestroySingleObject(settings); }
};

std::vector<LightmapData> Entries(int count) { return std::vector<LightmapData>(size_t(count)); }

TEST(LightmapSettingsTest, AppendingKeepsTheListWithinTheLimit) {
    struct Case {
        int present, offered, expectedCount;
        const char* expectedError; // null: no error
    };
    const Case cases[] = {
        {3, 2, 5, nullptr},
        {250, 10, 254, "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 "
                       "lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps."},
        {254, 1, 254, "Appending only 0 lightmaps"},
        {250, 4, 254, nullptr},
        {0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.present << " + " << c.offered);
        OwnedLightmapSettings owned;
        owned.settings->SetLightmaps(Entries(c.present));
        LogCapture log;
        owned.settings->AppendLightmaps(Entries(c.offered));
        EXPECT_EQ(int(owned.settings->GetLightmaps().size()), c.expectedCount);
        EXPECT_EQ(owned.settings->GetLightmapSet().count, c.expectedCount);
        if (c.expectedError != nullptr)
            EXPECT_TRUE(log.Contains(c.expectedError)) << log.Text();
        else
            EXPECT_TRUE(log.Text().empty()) << log.Text();
    }
}

// A persistent manager that loads one texture for one instance ID of a file.
class OneTextureFile : public IPersistentManager {
public:
    void MakeObjectUnpersistent(int32_t, bool) override {}
    Object* ReadObject(int32_t id) override { return id == fileID ? texture : nullptr; }
    Object* ReadObjectByInstanceID(int32_t id) override { return ReadObject(id); }
    bool IsObjectAvailable(int32_t id) override { return id == fileID; }
    int32_t fileID = 0;
    Object* texture = nullptr;
};

// Lightmaps and the light-probe set of a scene may live in another file: their references load them. A probe
// reference that names something else than a probe set gives none.
TEST(LightmapSettingsTest, ReferencesNotYetLoadedAreLoadedFromTheirFile) {
    OwnedLightmapSettings owned;
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    auto* probes = static_cast<LightProbes*>(
        Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    OneTextureFile file;
    file.fileID = 987654321; // no object in memory has it
    file.texture = texture;
    IPersistentManager* saved = GetIPersistentManager();
    SetIPersistentManager(&file);
    std::vector<LightmapData> entries(1);
    entries[0].m_Lightmap.SetInstanceID(file.fileID);
    owned.settings->SetLightmaps(entries);
    owned.settings->SetLightProbesID(file.fileID);
    const LightmapSet set = owned.settings->GetLightmapSet();
    ASSERT_EQ(set.count, 1);
    EXPECT_EQ(set.entries[0].main, texture->GetTextureID().m_ID);
    EXPECT_EQ(owned.settings->GetLightProbes(), nullptr) << "a texture is no probe set";
    file.fileID = 987654322;
    file.texture = probes;
    owned.settings->SetLightProbesID(file.fileID);
    EXPECT_EQ(owned.settings->GetLightProbes(), probes);
    SetIPersistentManager(saved);
    DestroySingleObject(probes);
    DestroySingleObject(texture);
}

TEST(LightmapSettingsTest, TextureIDsComeFromTexturesOnlyAndAppendedEntriesAreResolved) {
    // Textures take their device texture ID when they are made, which needs a device.
    const bool ownDevice = GetGfxDevicePtr() == nullptr;
    if (ownDevice)
        SetGfxDevice(new GfxNullDevice());
    OwnedLightmapSettings owned;
    OwnedLightmapSettings notATexture;
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    std::vector<LightmapData> entries(2);
    entries[0].m_Lightmap.SetInstanceID(texture->GetInstanceID());
    entries[0].m_IndirectLightmap.SetInstanceID(notATexture.settings->GetInstanceID());
    entries[1].m_IndirectLightmap.SetInstanceID(texture->GetInstanceID());
    owned.settings->SetLightmaps({entries[0]});
    owned.settings->AppendLightmaps({entries[1]});
    const LightmapSet set = owned.settings->GetLightmapSet();
    ASSERT_EQ(set.count, 2);
    // The set holds device texture IDs, not the textures' object IDs.
    ASSERT_NE(texture->GetTextureID().m_ID, 0);
    ASSERT_NE(texture->GetTextureID().m_ID, texture->GetInstanceID());
    EXPECT_EQ(set.entries[0].main, texture->GetTextureID().m_ID);
    EXPECT_EQ(set.entries[0].second, 0) << "a reference to something else than a texture";
    EXPECT_EQ(set.entries[0].third, 0);
    EXPECT_EQ(set.entries[1].main, 0);
    EXPECT_EQ(set.entries[1].second, texture->GetTextureID().m_ID);
    EXPECT_EQ(set.mode, 1);

    SetManagerPtrInContext(kLightmapSettingsSlot, owned.settings);
    EXPECT_EQ(GetCurrentLightmapSet().count, 2);
    SetManagerPtrInContext(kLightmapSettingsSlot, nullptr);
    EXPECT_EQ(GetCurrentLightmapSet().count, 0);

    DestroySingleObject(texture);
    owned.settings->RebuildTextureIDs();
    EXPECT_EQ(owned.settings->GetLightmapSet().entries[0].main, 0) << "a destroyed texture";
    if (ownDevice)
        DestroyGfxDevice();
}

TEST(LightmapSettingsTest, DualLightmapsInForwardNeedTheDualMode) {
    OwnedLightmapSettings owned;
    const struct {
        int mode;
        bool flag, expected;
    } cases[] = {{1, true, true}, {1, false, false}, {0, true, false}, {2, true, false}};
    for (const auto& c : cases) {
        owned.settings->SetLightmapsMode(c.mode);
        owned.settings->SetUseDualLightmapsInForward(c.flag);
        EXPECT_EQ(owned.settings->UseDualLightmapsInForward(), c.expected) << c.mode << " " << c.flag;
    }
}

TEST(LightmapSettingsTest, StoredFormListsTwoReferencesPerLightmapAndRoundTrips) {
    OwnedLightmapSettings owned;
    TypeTree tree;
    BuildTypeTreeOfObject(*owned.settings, tree, 0);
    ExpectTypeTreeRows(tree, {
                                 {0, "Base", "LightmapSettings", -1, 0x8000},
                                 {1, "m_LightProbes", "PPtr<LightProbes>", 8, 0},
                                 {2, "m_FileID", "int", 4, 1},
                                 {2, "m_PathID", "int", 4, 1},
                                 {1, "m_Lightmaps", "vector", -1, 0},
                                 {2, "Array", "Array", -1, 0},
                                 {3, "size", "int", 4, 0},
                                 {3, "data", "LightmapData", 16, 0},
                                 {4, "m_Lightmap", "PPtr<Texture2D>", 8, 0},
                                 {5, "m_FileID", "int", 4, 1},
                                 {5, "m_PathID", "int", 4, 1},
                                 {4, "m_IndirectLightmap", "PPtr<Texture2D>", 8, 0},
                                 {5, "m_FileID", "int", 4, 1},
                                 {5, "m_PathID", "int", 4, 1},
                                 {1, "m_LightmapsMode", "int", 4, 0},
                                 {1, "m_BakedColorSpace", "int", 4, 0},
                                 {1, "m_UseDualLightmapsInForward", "bool", 1, 0x4000},
                             });

    owned.settings->SetLightmaps(Entries(3));
    owned.settings->SetLightmapsMode(2);
    owned.settings->SetUseDualLightmapsInForward(true);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*owned.settings, buffer, 0));
    EXPECT_EQ(buffer.size(), size_t(8 + 4 + 3 * 16 + 4 + 4 + 4));
    OwnedLightmapSettings copy;
    ASSERT_TRUE(ReadObjectFromBuffer(*copy.settings, buffer, 0));
    EXPECT_EQ(copy.settings->GetLightmaps().size(), 3u);
    EXPECT_EQ(copy.settings->GetLightmapsMode(), 2);
    EXPECT_FALSE(copy.settings->UseDualLightmapsInForward());
}

// A stored list longer than the append limit is read whole and written back unchanged; only the loops' view stops
// at the 254 lightmaps an index can name.
TEST(LightmapSettingsTest, ReadingKeepsEveryStoredLightmap) {
    OwnedLightmapSettings owned;
    std::vector<LightmapData> entries = Entries(256);
    entries[255].m_IndirectLightmap.SetInstanceID(4242);
    owned.settings->SetLightmaps(entries);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*owned.settings, buffer, 0));
    OwnedLightmapSettings copy;
    LogCapture log;
    ASSERT_TRUE(ReadObjectFromBuffer(*copy.settings, buffer, 0));
    copy.settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(copy.settings->GetLightmaps().size(), 256u);
    EXPECT_EQ(copy.settings->GetLightmaps()[255].m_IndirectLightmap.GetInstanceID(), 4242);
    EXPECT_EQ(copy.settings->GetLightmapSet().count, 254);
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectToBuffer(*copy.settings, again, 0));
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), again.begin(), again.end()));
    EXPECT_TRUE(log.Text().empty()) << log.Text();
}

} // namespace

// The level loader's entries: the current settings, mode and count, appending and shifting renderers' indices.
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/renderer/MeshRenderer.h"

namespace {

TEST(LightmapSettingsTest, LevelHooksAreInstalledByTheRuntimeStartUpTable) {
    const RuntimeInitCleanupRegistry& table = RuntimeInitCleanupRegistry::GetGlobal();
    int found = 0;
    for (int i = 0; i < table.GetCount(); ++i)
        found += table.GetEntry(i).initialize == &InstallLightmapLevelHooks ? 1 : 0;
    EXPECT_EQ(found, 1);
    // The start-up run of the test program has installed them already.
    EXPECT_NE(GetLevelIntegrationHooks().appendLightmaps, nullptr);
}

TEST(LightmapSettingsTest, LevelHooksAppendAndShiftIndices) {
    const LevelIntegrationHooks saved = GetLevelIntegrationHooks();
    InstallLightmapLevelHooks();
    const LevelIntegrationHooks& hooks = GetLevelIntegrationHooks();
    OwnedLightmapSettings current, loaded;
    current.settings->SetLightmaps(Entries(3));
    loaded.settings->SetLightmaps(Entries(2));
    loaded.settings->SetLightmapsMode(2);
    SetManagerPtrInContext(kLightmapSettingsSlot, current.settings);
    EXPECT_EQ(hooks.getCurrentLightmapSettings(), current.settings);
    EXPECT_EQ(hooks.getLightmapsMode(*loaded.settings), 2);
    EXPECT_EQ(hooks.getLightmapCount(*loaded.settings), 2);
    hooks.appendLightmaps(*current.settings, *loaded.settings);
    EXPECT_EQ(current.settings->GetLightmaps().size(), 5u);

    GameObject* gameObject = CreateGameObject("Lit", {"Transform", "MeshRenderer"});
    auto* renderer = gameObject->QueryComponent<MeshRenderer>();
    struct Case {
        int index, offset, expected;
        bool shifted;
    };
    const Case cases[] = {
        {1, 3, 4, true}, {-1, 3, -1, false}, {254, 3, 254, false}, {250, 10, -1, true} /* past the limit: none */,
    };
    for (const Case& c : cases) {
        renderer->SetLightmapIndexInt(c.index);
        EXPECT_EQ(hooks.shiftRendererLightmapIndex(*renderer, c.offset), c.shifted) << c.index;
        EXPECT_EQ(renderer->GetLightmapIndexInt(), c.expected) << c.index;
    }
    EXPECT_FALSE(hooks.shiftRendererLightmapIndex(*gameObject->GetTransform(), 3)) << "not a renderer";
    DestroyObjectImmediate(gameObject);
    SetManagerPtrInContext(kLightmapSettingsSlot, nullptr);
    SetLevelIntegrationHooks(&saved);
}

} // namespace
