#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/core/object/base/TextAsset.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/player/PreloadData.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "tests/engine/player/LevelDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A default resource file in the data folder, reached through the path remap the start-up installs (spelt in lower
// case there), holding three objects under "Arial.ttf" (of three classes) and a text under the error shader's name.
class BuiltinResourceManagerTest : public LevelDataFixture {
protected:
    void SetUp() override {
        LevelDataFixture::SetUp();
        Manager().SetPathRemap("library/tavro default resources", PathIn("tavro default resources"));
        TextAsset* font = MakeText("Arial font");
        LTAsset* material = MakeLevelTestObject<LTAsset>();
        PreloadData* texture = MakeLevelTestObject<PreloadData>();
        TextAsset* shader = MakeText("error shader");
        ASSERT_TRUE(WriteSerializedFileToDisk(kDefaultResourcesPath,
                                              {{material, 10100}, {font, 10102}, {texture, 10103}, {shader, 17}},
                                              PathIn("tavro default resources")));
        DestroyIfAlive(
            {font->GetInstanceID(), material->GetInstanceID(), texture->GetInstanceID(), shader->GetInstanceID()});
        CleanupPersistentManager();
        InitPersistentManager();
        Manager().SetPathRemap("library/tavro default resources", PathIn("tavro default resources"));

        m_Table.SetResourcePath(kDefaultResourcesPath);
        // Each registration answers the reference its entry binds (nothing loads yet).
        const PPtr<Object> entry = m_Table.RegisterResource(17, "Internal-ErrorShader.shader", "TextAsset");
        EXPECT_NE(entry.GetInstanceID(), 0);
        EXPECT_EQ(Object::IDToPointer(entry.GetInstanceID()), nullptr);
        EXPECT_NE(m_Table.RegisterResource(10001, "Soft.psd", "TextAsset").GetInstanceID(), 0); // not in the file
        m_Table.RegisterResource(10100, "Arial.ttf", "LTAsset");
        m_Table.RegisterResource(10102, "Arial.ttf", "TextAsset");
        m_Table.RegisterResource(10103, "Arial.ttf", "PreloadData");
        m_Table.RegisterResource(17, "Font.shader", "LTAsset"); // a text in the file: wrong class
        EXPECT_EQ(m_Table.RegisterResource(10202, "Cube.fbx", "NoSuchClass").GetInstanceID(), 0);
        EXPECT_EQ(m_Table.GetResources().size(), 6u);
        m_Table.SortResources();
    }
    static TextAsset* MakeText(const char* name) {
        TextAsset* text = static_cast<TextAsset*>(
            Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        text->SetName(name);
        return text;
    }

    BuiltinResourceManager m_Table;
};

TEST_F(BuiltinResourceManagerTest, LookupsMatchNameAndExactClass) {
    Object* font = m_Table.GetResource(TextAsset::kClassID, "Arial.ttf");
    Object* material = m_Table.GetResource(LTAsset::kClassID, "Arial.ttf");
    Object* texture = m_Table.GetResource(PreloadData::kClassID, "Arial.ttf");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(material, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(font->GetName(), "Arial font");
    EXPECT_NE(font, material);
    EXPECT_NE(material, texture);
    EXPECT_EQ(m_Table.GetResource(TextAsset::kClassID, "Arial.ttf"), font);

    // Unknown pairs, other letter case, another class or a base class of the registered one: null, silently.
    LogCapture log;
    EXPECT_EQ(m_Table.GetResource(TextAsset::kClassID, "arial.ttf"), nullptr);
    EXPECT_EQ(m_Table.GetResource(PreloadData::kClassID, "Internal-ErrorShader.shader"), nullptr);
    EXPECT_EQ(m_Table.GetResource(NamedObject::kClassID, "Arial.ttf"), nullptr);
    EXPECT_EQ(m_Table.GetResource(TextAsset::kClassID, "Nothing"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BuiltinResourceManagerTest, EntriesWhoseObjectCannotBeLoadedReportIt) {
    LogCapture log;
    EXPECT_EQ(m_Table.GetResource(TextAsset::kClassID, "Soft.psd"), nullptr);
    EXPECT_TRUE(log.Contains("The resource Soft.psd could not be loaded from the resource file!"));
    log.Clear();
    EXPECT_EQ(m_Table.GetResource(LTAsset::kClassID, "Font.shader"), nullptr);
    EXPECT_TRUE(log.Contains("The resource Font.shader could not be loaded from the resource file!"));
}

TEST_F(BuiltinResourceManagerTest, WithoutTheFileEveryRegisteredLookupReports) {
    Manager().SetPathRemap(kDefaultResourcesPath, "");
    Manager().SetPathRemap(kDefaultResourcesPath, PathIn("missing"));
    LogCapture log;
    EXPECT_EQ(m_Table.GetResource(TextAsset::kClassID, "Arial.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("The resource Arial.ttf could not be loaded from the resource file!"));
}

TEST_F(BuiltinResourceManagerTest, TheEngineTableIsSortedByNameThenClass) {
    // The table's spelling; the persistent manager treats it as the built-in file in any case.
    EXPECT_STREQ(kDefaultResourcesPath, "Library/tavro default resources");
    ASSERT_NE(GetBuiltinResourceManager(), nullptr);
    InitializeBuiltinResources();
    const BuiltinResourceManager& table = *GetBuiltinResourceManager();
    EXPECT_EQ(table.GetResourcePath(), kDefaultResourcesPath);
    const auto& resources = table.GetResources();
    for (size_t i = 1; i < resources.size(); ++i) {
        const int order = std::strcmp(resources[i - 1].name.c_str(), resources[i].name.c_str());
        EXPECT_TRUE(order < 0 || (order == 0 && resources[i - 1].classID < resources[i].classID));
    }
    for (const auto& resource : resources) {
        EXPECT_NE(Object::ClassIDToRTTI(resource.classID), nullptr);
        EXPECT_NE(resource.instanceID, 0);
    }
    // This test table sorts the same way: the three "Arial.ttf" entries by class ID.
    std::vector<int32_t> arial;
    for (const auto& resource : m_Table.GetResources()) {
        if (resource.name == "Arial.ttf")
            arial.push_back(resource.classID);
    }
    EXPECT_EQ(arial, (std::vector<int32_t>{TextAsset::kClassID, PreloadData::kClassID, LTAsset::kClassID}));
}

// The modules below the player (shaders, renderers) reach the engine's table through the core's lookup.
TEST_F(BuiltinResourceManagerTest, TheCoreLookupAsksTheEngineTable) {
    InitializeBuiltinResources();
    LogCapture log;
    EXPECT_EQ(GetBuiltinResource(TextAsset::kClassID, "Nothing"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    // The engine's table lists "Soft.psd", which this data folder's file does not hold.
    EXPECT_EQ(GetBuiltinResource(Object::StringToClassID("Texture2D"), "Soft.psd"), nullptr);
    EXPECT_TRUE(log.Contains("The resource Soft.psd could not be loaded from the resource file!"));
}

} // namespace
