// Shaders and materials as engine objects: a material and its shader written to a serialized file and read back
// (on the main thread and on the loading thread) keep the reference between them, the shader's text and baked flag,
// and the material's keywords, queue and saved values; writing what was read gives the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/object/base/Object.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/TempDirectory.h"

namespace {

const char kStoredShader[] = "Shader \"Stored/Tint\" {\n"
                             "  Properties {\n"
                             "    _Color (\"Color\", Color) = (1, 0, 0, 1)\n"
                             "    _Shininess (\"Shininess\", Float) = 0.5\n"
                             "    _MainTex (\"Base\", 2D) = \"white\" {}\n"
                             "  }\n"
                             "  SubShader { Pass { Color [_Color] } }\n"
                             "}\n";

// The bool parameter picks how the file is read: false reads each object on the main thread, true
// loads the whole file through the loading thread. Both runs share the same checks.
class ShaderObjectFileTest : public ShaderRuntimeTest, public ::testing::WithParamInterface<bool> {
protected:
    // The test names its file by a relative path, so the temporary folder becomes the base
    // directory before anything is written or read.
    void SetUp() override {
        ShaderRuntimeTest::SetUp();
        InitializeEngineSerialization();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
    }
    void TearDown() override {
        // Objects read from the file have no OwnedObject holding them, so they are destroyed here,
        // before the manager and the shader runtime go. Looking them up by instance ID skips one
        // that is already gone.
        for (int32_t id : m_Loaded)
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        CleanupPersistentManager();
        ClearBaseDirectory();
        ShaderRuntimeTest::TearDown();
    }

    // Reads back local IDs 1 (shader) and 2 (material) of the file, on the loading thread when asked.
    std::vector<SerializedObjectToWrite> Load(const std::string& path, bool threaded) {
        PersistentManager& manager = *GetPersistentManager();
        if (threaded) {
            EXPECT_FALSE(manager.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr));
            manager.IntegrateThreadedObjects();
        }
        std::vector<SerializedObjectToWrite> objects;
        for (int32_t localID : {1, 2}) {
            const int32_t id = manager.InstanceIDFromPathAndLocalID(path, localID);
            // After a threaded load this is only a lookup: an object the loading thread did not
            // deliver shows up as null instead of being read here on the main thread.
            Object* object = threaded ? Object::IDToPointer(id) : manager.ReadAndActivateObject(id);
            EXPECT_NE(object, nullptr) << localID;
            // A missing object is left out, so the caller's check for two entries stops the test
            // before it indexes the list.
            if (object != nullptr) {
                // The pair keeps the local ID the object had in the file, so the list can be
                // handed straight back to WriteSerializedFile.
                objects.push_back({object, localID});
                m_Loaded.push_back(id);
            }
        }
        return objects;
    }

    TempDirectory m_Folder;
    std::vector<int32_t> m_Loaded;
};

TEST_P(ShaderObjectFileTest, MaterialAndShaderRoundTripThroughASerializedFile) {
    const std::string path = "materials.assets";
    OwnedObject<::Shader> shader(::Shader::CreateShaderFromText(kStoredShader));
    ASSERT_TRUE(shader->IsSupported());
    EXPECT_FALSE(shader->IsBaked());
    OwnedObject<Material> material(Material::CreateMaterial(shader.get(), 0));
    const int32_t shininess = Tincture::PropertyNameRegistry::Init("_Shininess");
    const int32_t color = Tincture::PropertyNameRegistry::Init("_Color");
    const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
    material->SetFloat(shininess, 0.25f);
    material->SetColor(color, ColorValue{0.0f, 0.5f, 1.0f, 1.0f});
    material->SetTextureScale(mainTex, 2.0f, 3.0f);
    // Given out of alphabetical order on purpose of the later comparison, which expects the same
    // order back.
    material->SetShaderKeywords({"STORED_B", "STORED_A"});
    // The shader declares no Queue tag, so a 2450 read back can only come from the material's own
    // setting.
    material->SetCustomRenderQueue(2450);

    std::vector<uint8_t> first;
    ASSERT_TRUE(WriteSerializedFile(path, {{shader.get(), 1}, {material.get(), 2}}, first));
    ASSERT_TRUE(WriteSerializedFileToDisk(path, {{shader.get(), 1}, {material.get(), 2}}, path));
    // The originals and the old manager go before the load, so the objects checked below must come
    // from the file and not from memory.
    material.reset();
    shader.reset();
    CleanupPersistentManager();
    InitPersistentManager();

    std::vector<SerializedObjectToWrite> loaded = Load(path, GetParam());
    ASSERT_EQ(loaded.size(), 2u);
    auto* loadedShader = dynamic_object_cast<::Shader>(loaded[0].object);
    auto* loadedMaterial = dynamic_object_cast<Material>(loaded[1].object);
    ASSERT_NE(loadedShader, nullptr);
    ASSERT_NE(loadedMaterial, nullptr);

    loadedShader->ParseIfNeeded();
    EXPECT_EQ(loadedShader->GetDeclaredName(), "Stored/Tint");
    EXPECT_TRUE(loadedShader->IsSupported());
    EXPECT_TRUE(loadedShader->IsBaked()) << "a shader in a file is always written as baked";
    EXPECT_EQ(loadedMaterial->GetShader(), loadedShader);
    EXPECT_EQ(loadedMaterial->GetShaderKeywords(), (std::vector<std::string>{"STORED_B", "STORED_A"}));
    EXPECT_EQ(loadedMaterial->GetRenderQueue(), 2450);
    EXPECT_FLOAT_EQ(loadedMaterial->GetFloat(shininess), 0.25f);
    const ColorValue c = loadedMaterial->GetColor(color);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    // The property IDs taken before the write still hold here, since only the persistent manager
    // was rebuilt, not the name registry. at() throws if the texture entry was not stored.
    const TavroTexEnv& texEnv = loadedMaterial->GetSavedProperties().m_TexEnvs.at(mainTex);
    EXPECT_FLOAT_EQ(texEnv.m_Scale[0], 2.0f);
    EXPECT_FLOAT_EQ(texEnv.m_Scale[1], 3.0f);

    std::vector<uint8_t> second;
    // The source shader was not baked and the loaded one is, so equal bytes also need the flag to
    // be written alike for both. The local IDs are again 1 and 2.
    ASSERT_TRUE(WriteSerializedFile(path, loaded, second));
    EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(MainAndLoadingThread, ShaderObjectFileTest, ::testing::Bool());

// A material written before it ever built its sheet stores its shader's declared defaults; one whose shader is gone
// reads back with no shader and draws with the error shader.
TEST_F(ShaderRuntimeTest, MaterialObjectsAreRegisteredAndTheirShaderReferenceDoesNotDangle) {
    EXPECT_EQ(Object::StringToClassID("Material"), Material::kClassID);
    EXPECT_EQ(Object::StringToClassID("Shader"), ::Shader::kClassID);
    EXPECT_TRUE(Object::IsDerivedFrom(::Shader::kClassID, Object::StringToClassID("TextAsset")));

    OwnedObject<::Shader> shader(::Shader::CreateShaderFromText(kStoredShader));
    OwnedObject<Material> material(Material::CreateMaterial(shader.get(), 0));
    EXPECT_NE(material->GetInstanceID(), 0);
    EXPECT_EQ(Object::IDToPointer(material->GetInstanceID()), material.get());
    EXPECT_EQ(material->GetShaderPPtr().GetInstanceID(), shader->GetInstanceID());
    // The material refers to its shader by instance ID. Once the shader is destroyed that ID finds
    // nothing, and GetShader answers the default shader instead of a stale pointer.
    shader.reset();
    EXPECT_EQ(material->GetShader(), ::Shader::GetDefault());
    EXPECT_EQ(material->GetPassCount(), 1);
}

} // namespace
