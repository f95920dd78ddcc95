// Splat pass materials per layer count, render queues per pass, the shaders chosen without a template and a
// template change rebuilding the materials.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/render/SplatMaterials.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

std::string SplatShaderText(const char* name) {
    return std::string("Shader \"") + name +
           "\" {\n Properties { _Control (\"C\", 2D) = \"red\" {} _Splat0 (\"S0\", 2D) = \"white\" {}\n"
           " _Splat1 (\"S1\", 2D) = \"white\" {} _Splat2 (\"S2\", 2D) = \"white\" {} _Splat3 (\"S3\", 2D) = "
           "\"white\" {}\n _MainTex (\"M\", 2D) = \"white\" {} }\n"
           " SubShader { Tags { \"SplatCount\" = \"4\" \"Queue\" = \"Geometry-100\" } Pass { SetTexture [_Control] "
           "{ combine texture } } }\n}\n";
}

class SplatMaterialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTerrainModuleStarted();
        // The global shader properties are set up before the first shader is parsed and cleaned up
        // last in TearDown, after the shaders are gone.
        Tincture::InitializeGlobalProperties();
        // The order matters: the tests use m_Shaders[0] as the first pass, [1] as the add pass and
        // [2] as the base map shader.
        for (const char* name : {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass",
                                 "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Diffuse"}) {
            ::Shader* shader = ::Shader::CreateShaderFromText(SplatShaderText(name));
            GetScriptMapper().AddShader(shader);
            m_Shaders.push_back(shader);
        }
        m_Data = terrain_fixtures::MakeTerrainData("splats", 0, Vector3f(62.5f, 100, 62.5f),
                                                   [](int, int) { return int16_t(0); });
    }
    void TearDown() override {
        DestroyObjectImmediate(m_Data);
        // Each shader leaves the mapper before it is destroyed, so the mapper is never left
        // listing a dead object.
        for (::Shader* shader : m_Shaders) {
            GetScriptMapper().RemoveShader(shader);
            DestroySingleObject(shader);
        }
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
    }
    std::vector<::Shader*> m_Shaders;
    TerrainData* m_Data = nullptr;
};

TEST_F(SplatMaterialsTest, PassesPerLayerCountWithQueuesAndNamedShaders) {
    // One pass holds four splats, rounded up, with at least one pass and at most 32: 5 splats give
    // 2 passes, 0 still give 1, and 200 would need 50 but stop at 32.
    struct Case {
        int splats;
        int passes;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{9, 3}, Case{200, 32}}) {
        SCOPED_TRACE(c.splats);
        m_Data->GetSplatDatabase().GetSplatPrototypes().assign(size_t(c.splats), SplatPrototype());
        SplatMaterials materials{PPtr<TerrainData>(m_Data)};
        // No case expects -1, so the check fails if GetMaterials leaves the count unwritten.
        int passCount = -1;
        Material** slots = materials.GetMaterials(nullptr, passCount);
        EXPECT_EQ(passCount, c.passes);
        EXPECT_EQ(materials.GetFirstPassShader(), m_Shaders[0]);
        EXPECT_EQ(materials.GetAddPassShader(), m_Shaders[1]);
        EXPECT_EQ(materials.GetBaseMapShader(), m_Shaders[2]);
        for (int pass = 0; pass < SplatMaterials::kMaxPasses; ++pass) {
            // Slots past the count must be null, not merely unused; the array is read up to
            // kMaxPasses.
            if (pass >= passCount) {
                EXPECT_EQ(slots[pass], nullptr);
                continue;
            }
            ASSERT_NE(slots[pass], nullptr);
            EXPECT_EQ(slots[pass]->GetShader(), m_Shaders[pass == 0 ? 0 : 1]);
            // The shader's queue, Geometry-100, is 1900; each later pass adds one so that it draws
            // after the pass before it, e.g. 1902 for the third.
            EXPECT_EQ(slots[pass]->GetRenderQueue(), 1900 + pass) << "pass " << pass;
        }
        ASSERT_NE(materials.GetSplatBaseMaterial(nullptr), nullptr);
        EXPECT_EQ(materials.GetSplatBaseMaterial(nullptr)->GetShader(), m_Shaders[2]);
    }
}

TEST_F(SplatMaterialsTest, ATemplateChangeRebuildsAndTheSameTemplateKeepsTheMaterials) {
    // Six splats need two passes, so an add pass exists beside the templated first pass.
    m_Data->GetSplatDatabase().GetSplatPrototypes().assign(6, SplatPrototype());
    SplatMaterials materials{PPtr<TerrainData>(m_Data)};
    Material* templateMaterial = Material::CreateMaterial(m_Shaders[2], 0);
    int passCount = 0;
    Material* first = materials.GetMaterials(templateMaterial, passCount)[0];
    EXPECT_EQ(passCount, 2);
    EXPECT_EQ(first->GetShader(), m_Shaders[2]) << "the template's shader draws the first pass";
    EXPECT_EQ(materials.GetAddPassShader(), m_Shaders[1]) << "no AddPassShader dependency: the named shader";
    // The ID is kept because the rebuild below destroys this material; afterwards the pointer must
    // not be followed, while the ID can still be looked up.
    const int firstID = first->GetInstanceID();
    EXPECT_EQ(materials.GetMaterials(templateMaterial, passCount)[0]->GetInstanceID(), firstID);
    Material* rebuilt = materials.GetMaterials(nullptr, passCount)[0];
    EXPECT_EQ(Object::IDToPointer(firstID), nullptr) << "the old materials are destroyed";
    EXPECT_EQ(rebuilt->GetShader(), m_Shaders[0]);
    DestroySingleObject(templateMaterial);
}

TEST_F(SplatMaterialsTest, SplatControlAndBaseMapTexturesReachTheMaterials) {
    Texture2D* splat = terrain_fixtures::MakeSolidTexture(4, 4, 200, 10, 10, 255);
    Texture2D* control = terrain_fixtures::MakeSolidTexture(4, 4, 255, 0, 0, 0);
    SplatDatabase& splats = m_Data->GetSplatDatabase();
    splats.GetSplatPrototypes().assign(2, SplatPrototype());
    // Only the second prototype has a texture, which shows that slots follow the prototype index:
    // _Splat1 is filled and _Splat0 stays null instead of the texture moving down.
    splats.GetSplatPrototypes()[1].texture = PPtr<Texture2D>(splat);
    splats.GetAlphaTextures() = {PPtr<Texture2D>(control)};
    SplatMaterials materials{PPtr<TerrainData>(m_Data)};
    int passCount = 0;
    Material* pass = materials.GetMaterials(nullptr, passCount)[0];
    ASSERT_EQ(passCount, 1);
    EXPECT_EQ(pass->GetTexture(Tincture::PropertyNameRegistry::Init("_Splat1")), splat);
    EXPECT_EQ(pass->GetTexture(Tincture::PropertyNameRegistry::Init("_Splat0")), nullptr) << "a splat without texture";
    EXPECT_EQ(pass->GetTexture(Tincture::PropertyNameRegistry::Init("_Control")), control);
    Material* base = materials.GetSplatBaseMaterial(nullptr);
    EXPECT_EQ(base->GetTexture(Tincture::PropertyNameRegistry::Init("_MainTex")), splats.GetBasemap());
    // The test made these textures itself, and TearDown destroys only the terrain data and the
    // shaders.
    DestroySingleObject(splat);
    DestroySingleObject(control);
}

} // namespace
