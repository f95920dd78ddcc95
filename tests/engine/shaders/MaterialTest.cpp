// Materials: properties through the sheet and the saved store, colour space, keywords, queues, copies and instances;
// the saved properties' stored form; material property blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderRuntime.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Tincture::PropertyNameRegistry;

const char kLitText[] = "Shader \"Lit\" {\n"
                        "Properties {\n"
                        "  _Color (\"Color\", Color) = (1, 0.5, 0, 0.25)\n"
                        "  _Gloss (\"Gloss\", Range (0, 1)) = 0.5\n"
                        "  _Offset (\"Offset\", Vector) = (1, 2, 3, 4)\n"
                        "  _MainTex (\"Base\", 2D) = \"white\" {}\n"
                        "}\n"
                        "SubShader { Tags { \"Queue\" = \"Transparent+1\" } Pass { Blend [_Src] Zero } }\n"
                        "}";

class MaterialTest : public ShaderRuntimeTest {
protected:
    void SetUp() override {
        ShaderRuntimeTest::SetUp();
        m_Shader = NewShader();
        m_Shader->SetText(kLitText);
        color = PropertyNameRegistry::Init("_Color");
        gloss = PropertyNameRegistry::Init("_Gloss");
        mainTex = PropertyNameRegistry::Init("_MainTex");
    }
    void TearDown() override {
        m_Shader.reset();
        ShaderRuntimeTest::TearDown();
    }
    OwnedObject<::Shader> m_Shader;
    int32_t color = -1, gloss = -1, mainTex = -1;
};

} // namespace

TEST_F(MaterialTest, BuildsItsSheetFromTheShaderAndKeepsSavedValues) {
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    EXPECT_STREQ(m->GetName(), "Lit");
    EXPECT_FLOAT_EQ(m->GetFloat(gloss), 0.5f);
    EXPECT_FLOAT_EQ(m->GetColor(color).g, 0.5f);
    // The saved store gained the declared defaults, but not the texture's companion vectors.
    TavroPropertySheet& saved = m->GetSavedProperties();
    EXPECT_EQ(saved.m_Floats.count(gloss), 1u);
    EXPECT_EQ(saved.m_Colors.count(color), 1u);
    EXPECT_EQ(saved.m_TexEnvs.count(mainTex), 1u);
    EXPECT_EQ(saved.m_Colors.count(PropertyNameRegistry::Init("_MainTex_ST")), 0u);
    EXPECT_EQ(saved.m_Colors.size(), 2u);

    m->SetFloat(gloss, 0.75f);
    EXPECT_FLOAT_EQ(saved.m_Floats[gloss], 0.75f);
    // An undeclared float lives in the sheet only, until the sheet is built again.
    const int32_t loose = PropertyNameRegistry::Init("_Loose");
    m->SetFloat(loose, 3);
    EXPECT_FLOAT_EQ(m->GetFloat(loose), 3);
    m->SetShader(m_Shader.get());
    EXPECT_FLOAT_EQ(m->GetFloat(loose), 0);
    EXPECT_FLOAT_EQ(m->GetFloat(gloss), 0.75f);
    EXPECT_TRUE(m->HasProperty(PropertyNameRegistry::Init("_MainTex_TexelSize")));
    // The memory estimate counts the property sheet.
    EXPECT_EQ(m->GetMemorySize(), m->GetPropertySheet()->GetMemorySize());
}

// A flush drops one reference of every cached render object, the two single slots of each entry too, and keeps the
// entries; the material's destruction drops what was cached since.
TEST_F(MaterialTest, FlushingAndDestructionDropTheCachedRenderObjects) {
    ThreadSharedObject* held[4];
    for (ThreadSharedObject*& object : held)
        object = new ThreadSharedObject;
    {
        OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
        std::vector<MaterialCachedRenderEntry>& entries = m->GetCachedRenderObjects();
        entries.resize(1);
        entries[0].slots.resize(2);
        ThreadSharedObject** slots[3] = {&entries[0].slots[1].object, &entries[0].single[0].object,
                                         &entries[0].single[1].object};
        for (int i = 0; i < 3; ++i) {
            held[i]->AddRef();
            *slots[i] = held[i];
        }
        m->SetPropertiesChanged();
        m->FlushCachedObjects();
        EXPECT_FALSE(m->GetPropertiesChanged());
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].slots.size(), 2u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(*slots[i], nullptr);
            EXPECT_EQ(held[i]->GetRefCount(), 1);
        }
        held[3]->AddRef();
        entries[0].slots[0].object = held[3];
    }
    EXPECT_EQ(held[3]->GetRefCount(), 1);
    for (ThreadSharedObject* object : held)
        object->Release();
}

// The shader's default sheet holds its declared textures with no companion vectors; a material's sheet, copied from
// it, links "_ST" and "_TexelSize" for each texture. A vector the shader declares under a companion's name is an
// ordinary declared vector of the default sheet (and of the material's saved properties), and the material's
// texture entry takes it as its companion.
TEST_F(MaterialTest, TheShadersDefaultSheetHasNoCompanionVectorsAndAMaterialsSheetLinksThem) {
    const Tincture::PropertySheet& defaults = *m_Shader->GetParsedForm()->properties;
    const int32_t st = PropertyNameRegistry::Init("_MainTex_ST");
    const int32_t texel = PropertyNameRegistry::Init("_MainTex_TexelSize");
    const Tincture::PropertySheet::TextureProperty* entry = defaults.GetTextureProperty(mainTex);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(defaults.HasProperty(st));
    EXPECT_FALSE(defaults.HasProperty(texel));
    EXPECT_EQ(entry->scaleOffsetVector, nullptr);
    EXPECT_EQ(entry->texelSizeVector, nullptr);
    {
        OwnedObject<::Shader> declared = NewShader();
        declared->SetText("Shader \"Declared\" {\n"
                          "Properties {\n"
                          "  _MainTex (\"Base\", 2D) = \"white\" {}\n"
                          "  _MainTex_ST (\"Placement\", Vector) = (2, 3, 0, 0)\n"
                          "}\n"
                          "SubShader { Pass { } }\n"
                          "}");
        const Tincture::PropertySheet& own = *declared->GetParsedForm()->properties;
        EXPECT_EQ(own.GetTextureProperty(mainTex)->scaleOffsetVector, nullptr);
        ASSERT_TRUE(own.HasProperty(st));
        EXPECT_FLOAT_EQ(own.GetVectorRef(st)[1], 3.0f);
        EXPECT_FALSE(own.HasProperty(texel));
        OwnedObject<Material> m(Material::CreateMaterial(declared.get(), 0));
        const TavroPropertySheet& saved = m->GetSavedProperties();
        EXPECT_EQ(saved.m_TexEnvs.count(mainTex), 1u);
        EXPECT_EQ(saved.m_Colors.count(st), 1u);
        ASSERT_NE(m->GetPropertySheet(), nullptr);
        const Tincture::PropertySheet& sheet = *m->GetPropertySheet();
        EXPECT_EQ(sheet.GetTextureProperty(mainTex)->scaleOffsetVector, sheet.GetVectorRef(st));
    }

    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    ASSERT_NE(m->GetPropertySheet(), nullptr);
    const Tincture::PropertySheet& sheet = *m->GetPropertySheet();
    ASSERT_TRUE(sheet.HasProperty(st));
    ASSERT_TRUE(sheet.HasProperty(texel));
    EXPECT_FLOAT_EQ(sheet.GetVectorRef(st)[0], 1.0f);
    EXPECT_FLOAT_EQ(sheet.GetVectorRef(st)[2], 0.0f);
    EXPECT_FLOAT_EQ(sheet.GetVectorRef(texel)[3], 1.0f);
    const Tincture::PropertySheet::TextureProperty* linked = sheet.GetTextureProperty(mainTex);
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->scaleOffsetVector, sheet.GetVectorRef(st));
    EXPECT_EQ(linked->texelSizeVector, sheet.GetVectorRef(texel));
}

TEST_F(MaterialTest, ATextureComponentSetsTheSavedPlacementAndTheSheet) {
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    const int before = m->GetChangeCount();
    m->SetTextureScaleAndOffsetIndexed(mainTex, 1, 3.0f);
    m->SetTextureScaleAndOffsetIndexed(mainTex, 2, 0.25f);
    m->SetTextureScaleAndOffsetIndexed(mainTex, 4, 9.0f); // no such component: nothing but the change
    EXPECT_GT(m->GetChangeCount(), before);
    const TavroTexEnv& saved = m->GetSavedProperties().m_TexEnvs[mainTex];
    EXPECT_FLOAT_EQ(saved.m_Scale[0], 1.0f);
    EXPECT_FLOAT_EQ(saved.m_Scale[1], 3.0f);
    EXPECT_FLOAT_EQ(saved.m_Offset[0], 0.25f);
    EXPECT_FLOAT_EQ(saved.m_Offset[1], 0.0f);
    const float* st = m->GetPropertySheet()->GetVectorRef(PropertyNameRegistry::Init("_MainTex_ST"));
    EXPECT_FLOAT_EQ(st[1], 3.0f);
    EXPECT_FLOAT_EQ(st[2], 0.25f);
    EXPECT_TRUE(m->GetPropertiesChanged());
    // A handle in the sheet is not a material property; the sheet itself still reports it.
    const int32_t handle = PropertyNameRegistry::Init("_SomeHandle");
    m->GetPropertySheet()->SetHandle(handle, 5);
    EXPECT_TRUE(m->GetPropertySheet()->HasProperty(handle));
    EXPECT_FALSE(m->HasProperty(handle));
    EXPECT_EQ(*m->GetPropertySheet()->GetHandleRef(handle), 5u);
    EXPECT_EQ(*m->GetPropertySheet()->GetHandleRef(PropertyNameRegistry::Init("_NoHandle")), 0u);
}

namespace {
// Serves one object for one instance ID that the object table does not hold: a texture in a file not read yet.
class OneObjectPersistentManager : public IPersistentManager {
public:
    OneObjectPersistentManager(int32_t id, Object* object) : m_ID(id), m_Object(object) {}
    void MakeObjectUnpersistent(int32_t, bool) override {}
    Object* ReadObject(int32_t id) override { return id == m_ID ? m_Object : nullptr; }
    Object* ReadObjectByInstanceID(int32_t id) override { return ReadObject(id); }
    bool IsObjectAvailable(int32_t id) override { return id == m_ID; }

private:
    int32_t m_ID;
    Object* m_Object;
};
} // namespace

// A material loaded before the texture it names (a font's glyph sheet among the player's resources) reads the
// texture; looking among loaded objects only would leave its sheet on the declared white default.
TEST_F(MaterialTest, SavedTextureNotLoadedYetIsReadWhenTheSheetIsBuilt) {
    OwnedObject<Texture2D> texture(static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault)));
    texture->Reset();
    const int32_t unread = 0x3ffffff0; // positive: an ID of a file's object
    ASSERT_EQ(Object::IDToPointer(unread), nullptr);
    OneObjectPersistentManager files(unread, texture.get());
    SetIPersistentManager(&files);
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    m->GetSavedProperties().m_TexEnvs[mainTex].textureInstanceID = unread;
    m->AwakeFromLoad(kDefaultAwakeFromLoad);
    const Tincture::PropertySheet::TextureProperty* bound = m->GetPropertySheet()->GetTextureProperty(mainTex);
    const Tincture::TexEnvTexture* expected = texture.get();
    EXPECT_TRUE(bound != nullptr && bound->texEnv->GetTexture() == expected);
    EXPECT_EQ(m->GetTexture(mainTex), expected);
    SetIPersistentManager(nullptr);
}

TEST_F(MaterialTest, LinearColourSpaceConvertsColoursButNotOtherVectors) {
    ScopedColorSpace linear(true);
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    // The saved (1, 0.5, 0, 0.25) reaches the sheet converted.
    const float* stored = m->GetPropertySheet()->GetVectorRef(color);
    EXPECT_NEAR(stored[0], 1.0f, 1e-5f);
    EXPECT_NEAR(stored[1], 0.214f, 1e-3f);
    EXPECT_FLOAT_EQ(stored[3], 0.25f);
    const float* offset = m->GetPropertySheet()->GetVectorRef(PropertyNameRegistry::Init("_Offset"));
    EXPECT_FLOAT_EQ(offset[1], 2.0f);

    m->SetColor(color, ColorValue{0.5f, 0.5f, 2.0f, 0.5f});
    const ColorValue back = m->GetColor(color);
    EXPECT_NEAR(back.r, 0.5f, 1e-4f);
    EXPECT_NEAR(back.a, 0.5f, 1e-6f);
    EXPECT_NEAR(stored[0], 0.214f, 1e-3f);
    EXPECT_NEAR(stored[2], std::pow(2.0f, 2.4f), 1e-4f);
    EXPECT_FLOAT_EQ(m->GetSavedProperties().m_Colors[color].r, 0.5f);
}

TEST_F(MaterialTest, KeywordsQueuesAndShaderChanges) {
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    m->EnableKeyword("FOO");
    m->EnableKeyword("FOO");
    EXPECT_EQ(m->GetShaderKeywords().size(), 1u);
    EXPECT_TRUE(m->GetKeywordSet().IsEnabled(ShaderKeyword::Create("FOO")));
    m->SetShaderKeywords({"BAR", "BAR"});
    EXPECT_EQ(m->GetShaderKeywords().size(), 2u);
    EXPECT_EQ(m->GetKeywordSet().GetMask(), uint64_t(1) << ShaderKeyword::Create("BAR"));
    m->DisableKeyword("BAR");
    EXPECT_EQ(m->GetShaderKeywords().size(), 1u);

    EXPECT_EQ(m->GetRenderQueue(), 3001);
    m->SetCustomRenderQueue(0);
    EXPECT_EQ(m->GetRenderQueue(), 0);
    m->SetCustomRenderQueue(-5);
    EXPECT_EQ(m->GetRenderQueue(), 3001);
    EXPECT_EQ(m->GetTag("queue", true, "none"), "Transparent+1");
    EXPECT_EQ(m->GetTag("Missing", false, "none"), "none");

    // No shader: the sheet stays, the error shader draws.
    Tincture::PropertySheet* sheet = m->GetPropertySheet();
    m->SetShader(nullptr);
    EXPECT_EQ(m->GetPropertySheet(), sheet);
    EXPECT_EQ(m->GetShader(), ::Shader::GetDefault());
    EXPECT_EQ(m->GetPassCount(), 1);
}

TEST_F(MaterialTest, CopiesAndRendererInstances) {
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    m->EnableKeyword("K");
    m->SetCustomRenderQueue(5);
    m->SetFloat(gloss, 0.25f);
    OwnedObject<Material> copy(Material::CreateMaterialCopy(*m, 0));
    EXPECT_TRUE(copy->GetShaderKeywords().empty());
    EXPECT_EQ(copy->GetCustomRenderQueue(), -1);
    EXPECT_FLOAT_EQ(copy->GetFloat(gloss), 0.25f);

    OwnedObject<Material> instance(Material::GetInstantiatedMaterial(m.get(), 7, true));
    EXPECT_STREQ(instance->GetName(), "Lit (Instance)");
    // Made as any material made from code is (reset, then awoken): its properties count as changed.
    EXPECT_TRUE(instance->GetPropertiesChanged());
    EXPECT_FLOAT_EQ(instance->GetFloat(gloss), 0.25f);
    EXPECT_EQ(Material::GetInstantiatedMaterial(instance.get(), 7, true), instance.get());
    OwnedObject<Material> second(Material::GetInstantiatedMaterial(instance.get(), 8, true));
    EXPECT_STREQ(second->GetName(), "Lit (Instance) (Instance)");
    {
        // Outside play mode a copy asked for without leave is reported as a leak and made all the same; with
        // leave, or for the renderer's own copy, nothing is said.
        GameObject::SetWorldPlaying(false);
        LogCapture log;
        OwnedObject<Material> allowed(Material::GetInstantiatedMaterial(m.get(), 10, true));
        EXPECT_EQ(Material::GetInstantiatedMaterial(allowed.get(), 10, false), allowed.get());
        EXPECT_TRUE(log.Entries().empty());
        OwnedObject<Material> leaked(Material::GetInstantiatedMaterial(m.get(), 11, false));
        GameObject::SetWorldPlaying(true);
        EXPECT_NE(leaked, nullptr);
        EXPECT_TRUE(log.Contains("Instantiating material due to calling renderer.material during edit mode. This will "
                                 "leak materials into the scene. You most likely want to use renderer.sharedMaterial "
                                 "instead."));
    }
    // Shutdown lets every live material's sheet go; a material used again builds it afresh.
    Material::ClearAllMaterialProperties();
    EXPECT_EQ(m->GetPropertySheet(), nullptr);
    EXPECT_TRUE(m->GetPropertiesChanged());
    EXPECT_FLOAT_EQ(m->GetFloat(gloss), 0.25f);
    EXPECT_FLOAT_EQ(instance->GetFloat(gloss), 0.25f);
    EXPECT_EQ(instance->GetShaderKeywords().size(), 1u);
    // The instance's sheet is its own.
    instance->SetFloat(gloss, 1);
    EXPECT_FLOAT_EQ(m->GetFloat(gloss), 0.25f);

    OwnedObject<Material> target(Material::CreateMaterial(m_Shader.get(), 0));
    target->CopyPropertiesFromMaterial(*m);
    EXPECT_FLOAT_EQ(target->GetFloat(gloss), 0.25f);
    EXPECT_TRUE(target->GetPropertiesChanged());
}

// A script's renderer.material (not allowed outside play mode) outside play reports that the copy leaks into the
// scene; in play, or allowed, or when the renderer's copy already exists, nothing is said.
TEST_F(MaterialTest, InstantiatingForRendererMaterialOutsidePlayWarns) {
    const char kLeak[] = "Instantiating material due to calling renderer.material during edit mode. This will leak "
                         "materials into the scene. You most likely want to use renderer.sharedMaterial instead.";
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    const bool wasPlaying = GameObject::IsWorldPlaying();
    const struct {
        bool playing, allowed;
        int owner;
        bool warns;
    } cases[] = {{false, false, 1, true}, {true, false, 2, false}, {false, true, 3, false}};
    for (const auto& c : cases) {
        GameObject::SetWorldPlaying(c.playing);
        LogCapture log;
        OwnedObject<Material> instance(Material::GetInstantiatedMaterial(m.get(), c.owner, c.allowed));
        EXPECT_EQ(log.Contains(kLeak), c.warns) << c.playing << " " << c.allowed;
        LogCapture again;
        EXPECT_EQ(Material::GetInstantiatedMaterial(instance.get(), c.owner, false), instance.get());
        EXPECT_TRUE(again.Text().empty()) << again.Text();
    }
    GameObject::SetWorldPlaying(wasPlaying);
}

// A renderer's copy of an empty slot is a copy of the default Diffuse material: on the shader named "Diffuse" when
// the build has one, else on the error shader; the default is made again once it is gone.
TEST_F(MaterialTest, AnEmptySlotIsInstantiatedFromTheDefaultDiffuseMaterial) {
    OwnedObject<::Shader> diffuse = NewShader();
    diffuse->SetText("Shader \"Diffuse\" { SubShader { Pass { } } }");
    GetScriptMapper().AddShader(diffuse.get());
    OwnedObject<Material> instance(Material::GetInstantiatedMaterial(nullptr, 5, true));
    ASSERT_NE(instance, nullptr);
    EXPECT_STREQ(instance->GetName(), "Diffuse (Instance)");
    EXPECT_EQ(instance->GetShader(), diffuse.get());
    Material* shared = Material::GetDefaultDiffuseMaterial();
    EXPECT_EQ(shared->GetHideFlags(), uint32_t(kHideAndDontSave));
    EXPECT_EQ(Material::GetDefaultDiffuseMaterial(), shared) << "made once while it lives";
    DestroySingleObject(shared);
    GetScriptMapper().RemoveShader(diffuse.get());
    OwnedObject<Material> fallback(Material::GetDefaultDiffuseMaterial());
    EXPECT_EQ(fallback->GetShader(), ::Shader::GetDefault());
}

// The default material (renderers without one) has no shader of its own, so it draws with the error shader; it is a
// hidden run-time object made once.
TEST_F(MaterialTest, TheDefaultMaterialHasNoShaderAndDrawsWithTheErrorShader) {
    Material* material = Material::GetDefaultMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(Material::GetDefaultMaterial(), material);
    EXPECT_EQ(material->GetShaderPPtr().GetInstanceID(), 0);
    EXPECT_EQ(material->GetShader(), ::Shader::GetDefault());
    EXPECT_EQ(material->GetHideFlags(), uint32_t(kHideAndDontSave));
    EXPECT_STREQ(material->GetName(), "");
    ASSERT_NE(material->GetPropertySheet(), nullptr);
}

// Answers kept about a material are checked by its change count: every way its shader reference, values, sheet,
// keywords or queue change moves it, reads from a file included. Plain reads leave it (else nothing could be kept).
TEST_F(MaterialTest, EveryChangeMovesTheChangeCountAndReadsLeaveIt) {
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    OwnedObject<Material> source(Material::CreateMaterial(m_Shader.get(), 0));
    source->SetFloat(gloss, 0.125f);
    OwnedObject<::Shader> second = NewShader();
    second->SetText(kLitText);
    DynamicArray<uint8_t> stored;
    ASSERT_TRUE(WriteObjectToBuffer(*source, stored, 0));
    OwnedObject<Texture2D> texture(static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault)));
    texture->Reset();
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const ColorValue halfWhite{1, 1, 1, 0.5f};

    const std::vector<std::pair<const char*, std::function<void()>>> writers = {
        {"SetShader", [&] { m->SetShader(second.get()); }},
        {"SetShader(none)", [&] { m->SetShader(nullptr); }},
        {"SetShader back", [&] { m->SetShader(m_Shader.get()); }},
        {"SetFloat", [&] { m->SetFloat(gloss, 0.5f); }},
        {"SetColor", [&] { m->SetColor(color, halfWhite); }},
        {"SetColorIndexed", [&] { m->SetColorIndexed(color, 2, 0.5f); }},
        {"SetMatrix", [&] { m->SetMatrix(PropertyNameRegistry::Init("_M"), matrix); }},
        {"SetTexture", [&] { m->SetTexture(mainTex, texture.get()); }},
        {"SetTexture(none)", [&] { m->SetTexture(mainTex, nullptr); }},
        {"SetTextureOffset", [&] { m->SetTextureOffset(mainTex, 0.5f, 0); }},
        {"SetTextureScale", [&] { m->SetTextureScale(mainTex, 2, 2); }},
        {"CopyPropertiesFromMaterial", [&] { m->CopyPropertiesFromMaterial(*source); }},
        {"EnableKeyword", [&] { m->EnableKeyword("K"); }},
        {"DisableKeyword", [&] { m->DisableKeyword("K"); }},
        {"SetShaderKeywords", [&] { m->SetShaderKeywords({"A"}); }},
        {"SetCustomRenderQueue", [&] { m->SetCustomRenderQueue(3100); }},
        {"GetSavedProperties (for writing)", [&] { m->GetSavedProperties(); }},
        {"BuildProperties", [&] { m->BuildProperties(); }},
        {"ClearProperties", [&] { m->ClearProperties(); }},
        {"a read building the cleared sheet", [&] { m->GetFloat(gloss); }},
        {"Reset", [&] { m->Reset(); }},
        {"AwakeFromLoad", [&] { m->AwakeFromLoad(kDefaultAwakeFromLoad); }},
        {"read from a file", [&] { ASSERT_TRUE(ReadObjectFromBuffer(*m, stored, 0)); }},
    };
    for (const auto& [what, write] : writers) {
        SCOPED_TRACE(what);
        const uint32_t before = m->GetChangeCount();
        write();
        EXPECT_NE(m->GetChangeCount(), before);
        EXPECT_NE(m->GetChangeCount(), 0u);
    }
    EXPECT_FLOAT_EQ(m->GetSavedProperties().m_Floats[gloss], 0.125f) << "the file's values were read";

    const uint32_t settled = m->GetChangeCount();
    m->GetFloat(gloss);
    m->GetColor(color);
    m->GetTexture(mainTex);
    m->GetShader();
    m->HasProperty(gloss);
    EXPECT_EQ(m->GetChangeCount(), settled);

    // A made copy or renderer instance is a new material: its count means nothing about its source's.
    OwnedObject<Material> instance(Material::GetInstantiatedMaterial(m.get(), 9, true));
    EXPECT_NE(instance->GetChangeCount(), 0u);
}

namespace {
// Everything a material holds that its steps can leave: its stored form (name, shader, keywords, queue, saved
// values), its live sheet, keyword set, hashes and flags.
std::string Summary(Material& m) {
    std::string out = std::string(m.GetName()) + "|" + std::to_string(m.GetHideFlags()) + "|" +
                      std::to_string(m.GetShaderPPtr().GetInstanceID()) + "|" +
                      std::to_string(m.GetKeywordSet().GetMask()) + "|" + std::to_string(m.GetStateKeyHash()) + "|" +
                      std::to_string(m.GetPropertiesChanged()) + "|" + std::to_string(m.GetCustomRenderQueue()) + "|";
    for (const std::string& k : m.GetShaderKeywords())
        out += k + ",";
    if (const Tincture::PropertySheet* sheet = m.GetPropertySheet()) {
        for (const auto& [id, v] : sheet->GetFloats())
            out += " f" + std::to_string(id) + "=" + std::to_string(v);
        for (const auto& [id, v] : sheet->GetVectors())
            out += " v" + std::to_string(id) + "=" + std::to_string(v.x) + "," + std::to_string(v.y) + "," +
                   std::to_string(v.z) + "," + std::to_string(v.w);
        for (const auto& [id, t] : sheet->GetTextures())
            out += " t" + std::to_string(id) + "=" + std::to_string(uintptr_t(t.texEnv->GetTexture()));
        for (int32_t id : sheet->GetColorIDs())
            out += " c" + std::to_string(id);
    } else {
        out += " no sheet";
    }
    DynamicArray<uint8_t> stored;
    EXPECT_TRUE(WriteObjectToBuffer(m, stored, 0));
    out += " stored:" + std::string(stored.begin(), stored.end());
    return out;
}
} // namespace

// The drawn copy made in one call is the material the separate steps make, for every kind of source and shader.
TEST_F(MaterialTest, ACopyOnAShaderInOneCallIsTheStepsCopy) {
    OwnedObject<::Shader> other = NewShader();
    other->SetText("Shader \"Other\" {\n"
                   "Properties { _Gloss (\"Gloss\", Float) = 0.25\n _Tint (\"Tint\", Color) = (0, 1, 0, 1) }\n"
                   "SubShader { Pass { Color [_Tint] } }\n"
                   "}");
    OwnedObject<::Shader> unparsed = NewShader();
    OwnedObject<Texture2D> texture(static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault)));
    texture->Reset();

    const auto fullSource = [&] {
        Material* m = Material::CreateMaterial(m_Shader.get(), 0);
        m->SetFloat(gloss, 0.75f);
        m->SetFloat(PropertyNameRegistry::Init("_Loose"), 3); // in the sheet only
        m->SetColor(color, ColorValue{0.5f, 0.25f, 1, 1});
        m->SetTexture(mainTex, texture.get());
        m->SetTextureOffset(mainTex, 0.5f, 0.25f);
        m->SetShaderKeywords({"K", "K", "J"});
        m->SetCustomRenderQueue(3200);
        return m;
    };
    // No sheet and no saved values: making its sheet adds its shader's defaults, which the copy must not take.
    const auto unbuiltSource = [&] {
        Material* m = Material::CreateMaterial(m_Shader.get(), 0);
        m->GetSavedProperties() = TavroPropertySheet();
        m->ClearProperties();
        return m;
    };
    struct Case {
        const char* what;
        std::function<Material*()> source;
        ::Shader* shader;
    };
    const std::vector<Case> cases = {
        {"its own shader", fullSource, m_Shader.get()},
        {"another shader", fullSource, other.get()},
        {"a source without its sheet", unbuiltSource, other.get()},
        {"a shader not parsed", fullSource, unparsed.get()},
        {"no shader", fullSource, nullptr},
    };
    const int hidden = 4 | 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnedObject<Material> first(c.source());
        OwnedObject<Material> steps(Material::CreateMaterialCopy(*first, 0));
        steps->SetHideFlags(hidden);
        steps->CopyPropertiesFromMaterial(*first);
        for (const std::string& k : first->GetShaderKeywords())
            steps->EnableKeyword(k);
        steps->SetShader(c.shader);

        OwnedObject<Material> second(c.source());
        OwnedObject<Material> once(
            Material::CreateMaterialCopyOnShader(*second, c.shader, hidden, second->GetShaderKeywords()));
        ASSERT_NE(once, nullptr);
        EXPECT_EQ(Summary(*once), Summary(*steps));
        EXPECT_EQ(Summary(*second), Summary(*first)) << "the source is left as the steps leave it";
        EXPECT_NE(once->GetInstanceID(), second->GetInstanceID());
    }
}

TEST_F(MaterialTest, StateKeysFollowPropertiesThatDriveRenderState) {
    OwnedObject<Material> a(Material::CreateMaterial(m_Shader.get(), 0));
    OwnedObject<Material> b(Material::CreateMaterial(m_Shader.get(), 0));
    const int32_t src = PropertyNameRegistry::Init("_Src");
    a->SetFloat(src, 5);
    b->SetFloat(src, 12.7f);
    Tincture::Pass& pass = *m_Shader->GetParsedForm()->subShaders[0]->passes[0];
    // _Src is not declared by the shader: the pass keys its states by the material's values.
    EXPECT_TRUE(pass.state.HasExternalProperties());
    GfxBlendStateDesc desc;
    pass.state.ResolveBlend(*b->GetPropertySheet(), desc);
    EXPECT_EQ(desc.srcBlend, 10); // clamped
    b->SetFloat(src, -3);
    pass.state.ResolveBlend(*b->GetPropertySheet(), desc);
    EXPECT_EQ(desc.srcBlend, 0);
    // Each property change prepared the states of its value (0 at creation, 5, 12.7, -3, and entry 0); applying
    // the passes finds them.
    EXPECT_EQ(pass.state.GetDeviceStateCount(), 5u);
    EXPECT_NE(a->GetStateKeyHash(), b->GetStateKeyHash());
    EXPECT_NE(a->SetPass(0), nullptr);
    EXPECT_NE(b->SetPass(0), nullptr);
    EXPECT_EQ(pass.state.GetDeviceStateCount(), 5u);
    // The global keyword set is back as it was after the pass.
    EXPECT_EQ(g_ShaderKeywords.GetMask(), 0u);
    // A sub-shader index past the list applies nothing.
    EXPECT_EQ(a->SetPass(0, 5), nullptr);
}

TEST_F(MaterialTest, ScriptSetPassChecksAndAppliesTheActiveSubShader) {
    // Two sub-shaders with different pass counts; the LOD limit makes the second (one pass) the active one.
    auto shader = NewShader();
    shader->SetText("Shader \"Two\" { SubShader { LOD 500 Pass { } Pass { } } SubShader { LOD 100 Pass { } } }");
    Tincture::SetGlobalMaximumShaderLOD(200);
    shader->PostParse();
    ASSERT_EQ(shader->GetActiveSubShaderIndex(), 1);
    OwnedObject<Material> m(Material::CreateMaterial(shader.get(), 0));
    m->SetName("Mat");
    EXPECT_EQ(m->GetPassCount(), 1);
    EXPECT_TRUE(m->SetPassFromScript(0));
    LogCapture log;
    EXPECT_FALSE(m->SetPassFromScript(1));
    EXPECT_TRUE(log.Contains("Trying to access pass 1, but material 'Mat' subshader (0) has only 1 valid passes."));
    Tincture::SetGlobalMaximumShaderLOD(INT_MAX);
    m.reset();
}

namespace {
const TypeTree* FindField(const TypeTree& tree, const char* name) {
    if (std::strcmp(tree.m_FieldName.c_str(), name) == 0)
        return &tree;
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        if (const TypeTree* found = FindField(tree.Child(i), name))
            return found;
    return nullptr;
}
} // namespace

// A texture's scale and offset are vector nodes, marked 0x200000 like vectors elsewhere.
TEST_F(MaterialTest, TheTypeTreeMarksATexturesScaleAndOffsetAsVectors) {
    OwnedObject<Material> m(Material::CreateMaterial(m_Shader.get(), 0));
    TypeTree tree;
    BuildTypeTreeOfObject(*m, tree, 0);
    for (const char* name : {"m_Scale", "m_Offset"}) {
        const TypeTree* node = FindField(tree, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_STREQ(node->m_TypeName.c_str(), "Vector2f");
        EXPECT_EQ(node->m_MetaFlags & 0x200000, 0x200000) << name;
    }
}

TEST(SavedProperties, StoredFormSortsByNameAndReadsSafely) {
    Tincture::InitializeGlobalProperties();
    TavroPropertySheet saved;
    const int32_t mainTex = PropertyNameRegistry::Init("_ZMainTex");
    const int32_t color = PropertyNameRegistry::Init("_AColor");
    const int32_t other = PropertyNameRegistry::Init("_BColor");
    saved.m_Colors[other] = ColorValue{1, 2, 3, 4};
    saved.m_Colors[color] = ColorValue{0.5f, 0.25f, 0, 1};
    saved.m_Floats[mainTex] = 2;
    TavroTexEnv tex;
    tex.m_Scale[0] = 3;
    tex.pathID = 42;
    saved.m_TexEnvs[mainTex] = tex;
    std::vector<uint8_t> bytes;
    saved.Write(bytes);
    // Colours are written by name: "_AColor" first although it was registered after "_BColor".
    const uint8_t expectedStart[] = {1, 0, 0, 0, 9, 0, 0, 0, '_', 'Z', 'M', 'a', 'i', 'n', 'T', 'e', 'x', 0, 0, 0};
    ASSERT_GE(bytes.size(), sizeof(expectedStart));
    EXPECT_EQ(std::memcmp(bytes.data(), expectedStart, sizeof(expectedStart)), 0);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_LT(text.find("_AColor"), text.find("_BColor"));

    TavroPropertySheet read;
    size_t consumed = 0;
    ASSERT_TRUE(read.Read(bytes.data(), bytes.size(), &consumed));
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_FLOAT_EQ(read.m_TexEnvs[mainTex].m_Scale[0], 3);
    EXPECT_EQ(read.m_TexEnvs[mainTex].pathID, 42);
    EXPECT_FLOAT_EQ(read.m_Colors[other].b, 3);

    // Every cut of the data is refused and leaves the store empty; so is a count that passes the bytes left.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        TavroPropertySheet partial;
        partial.m_Floats[mainTex] = 1;
        EXPECT_FALSE(partial.Read(bytes.data(), cut)) << cut;
        EXPECT_TRUE(partial.m_Floats.empty());
    }
    std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_FALSE(read.Read(huge.data(), huge.size()));

    // Two entries with one name: the first wins.
    std::vector<uint8_t> twice = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    for (float value : {1.0f, 2.0f}) {
        const uint8_t name[] = {6, 0, 0, 0, '_', 'C', 'o', 'l', 'o', 'r', 0, 0};
        twice.insert(twice.end(), name, name + sizeof(name));
        for (float component : {value, value, value, value}) {
            uint8_t b[4];
            std::memcpy(b, &component, 4);
            twice.insert(twice.end(), b, b + 4);
        }
    }
    ASSERT_TRUE(read.Read(twice.data(), twice.size()));
    EXPECT_FLOAT_EQ(read.m_Colors[PropertyNameRegistry::Init("_Color")].r, 1.0f);
    Tincture::CleanupGlobalProperties();
}

// A block's own arrays are charged to the dynamic-array label; a block made over memory kept elsewhere reads and
// writes it in place and never frees or grows it: an append copies the block into memory of its own first.
TEST(MaterialPropertyBlock, OwnsItsArraysUnderTheirLabelOrViewsMemoryKeptElsewhere) {
    MaterialPropertyBlock owned;
    owned.AddPropertyFloat(1, 2.0f);
    EXPECT_EQ(owned.GetProperties().get_label(), kMemDynamicArray);
    EXPECT_EQ(owned.GetValues().get_label(), kMemDynamicArray);
    EXPECT_TRUE(owned.GetValues().owns_data());

    MaterialPropertyBlock::Property records[1];
    records[0].nameID = 4;
    records[0].rows = 1;
    records[0].columns = 1;
    records[0].arraySize = 1;
    float values[1] = {5.0f};
    MaterialPropertyBlock view(records, 1, values, 1);
    EXPECT_FALSE(view.GetProperties().owns_data());
    EXPECT_EQ(view.FindFloat(4), &values[0]);
    view.ReplacePropertyFloat(4, 6.0f);
    EXPECT_EQ(values[0], 6.0f);
    view.AddPropertyFloat(8, 9.0f);
    EXPECT_TRUE(view.GetProperties().owns_data());
    EXPECT_TRUE(view.GetValues().owns_data());
    EXPECT_EQ(*view.FindFloat(4), 6.0f);
    EXPECT_EQ(*view.FindFloat(8), 9.0f);
    EXPECT_EQ(records[0].nameID, 4);
    view.Clear(); // forgets nothing it does not own
    EXPECT_EQ(values[0], 6.0f);
}

TEST(MaterialPropertyBlock, AppendsReplacesAndFinds) {
    MaterialPropertyBlock block;
    block.AddPropertyFloat(1, 2.0f);
    block.AddPropertyFloat(1, 3.0f);
    EXPECT_EQ(block.GetProperties().size(), 2u);
    EXPECT_EQ(*block.FindFloat(1), 2.0f);
    const float matrix[16] = {};
    block.AddPropertyMatrix(2, matrix);
    EXPECT_EQ(block.GetProperties()[2].offset, 2);
    // The records go to the device byte for byte: the array size at byte 8, the first value's index at byte 12.
    const float pair[8] = {};
    block.AddProperty(3, pair, 1, 4, 2);
    ASSERT_EQ(block.GetProperties().size(), 4u);
    EXPECT_EQ(block.GetProperties()[3].arraySize, 2);
    EXPECT_EQ(block.GetProperties()[3].offset, 18);
    EXPECT_EQ(offsetof(MaterialPropertyBlock::Property, arraySize), 8u);
    EXPECT_EQ(offsetof(MaterialPropertyBlock::Property, offset), 12u);
    // The value buffer holds exactly its values.
    EXPECT_EQ(block.GetValues().capacity(), block.GetValues().size());

    LogCapture log;
    const float vector[4] = {1, 2, 3, 4};
    block.ReplacePropertyVector(1, vector);
    EXPECT_TRUE(log.Contains("The material property is different from already stored property."));
    EXPECT_EQ(*block.FindFloat(1), 2.0f);

    MaterialPropertyBlock partial;
    partial.ReplacePartialFloatProperty(5, 0.5f, 4, 2);
    const float* v = partial.FindVector(5);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[2], 0.5f);
    partial.ReplacePartialFloatProperty(5, 0.75f, 4, 0);
    EXPECT_EQ(v[0], 0.75f);
    partial.ReplacePropertyTexture(6, 2, 99);
    partial.ReplacePropertyTexture(6, 4, 100);
    EXPECT_EQ(partial.GetProperties().back().textureDimension, 4);

    ScopedColorSpace linear(true);
    MaterialPropertyBlock colors;
    const float c[4] = {0.5f, 0.25f, 1.0f, 0.5f};
    colors.AddPropertyColor(7, c);
    EXPECT_NEAR(colors.FindVector(7)[0], 0.214f, 1e-3f);
    float back[4] = {};
    ASSERT_TRUE(colors.GetColor(7, back));
    EXPECT_NEAR(back[0], 0.5f, 1e-4f);
    EXPECT_NEAR(back[1], 0.25f, 1e-4f);
    EXPECT_EQ(back[3], 0.5f);
    EXPECT_FALSE(colors.GetColor(8, back));
}

// A pass that states no fog mode (or "Global") draws with the scene's; one that states its own keeps it.
TEST_F(MaterialTest, PassesWithoutAFogModeTakeTheScenesMode) {
    Material* material = Material::CreateMaterialFromShaderText(
        "Shader \"Fogged\" { SubShader {\n"
        "  Pass { Color (1, 1, 1, 1) }\n"
        "  Pass { Fog { Mode Global } Color (1, 1, 1, 1) }\n"
        "  Pass { Fog { Mode Off } Color (1, 1, 1, 1) }\n"
        "  Pass { Fog { Mode Linear } Color (1, 1, 1, 1) }\n"
        "} }",
        0);
    ASSERT_NE(material, nullptr);
    struct Case {
        int sceneMode, pass, expected;
    } cases[] = {{2, 0, 2}, {2, 1, 2}, {2, 2, 0}, {2, 3, 1}, {0, 0, 0}, {0, 3, 1}, {3, 0, 3}};
    for (const Case& c : cases) {
        Tincture::SetSceneFogMode(c.sceneMode);
        material->SetPass(c.pass);
        EXPECT_EQ(m_Device->GetFogParams().mode, c.expected) << "scene " << c.sceneMode << ", pass " << c.pass;
    }
    Tincture::SetSceneFogMode(0);
    DestroySingleObject(material);
}

// A material made from shader text does not own the shader: the world's teardown may delete the shader first, and
// another material given the same shader keeps it when the first material goes.
TEST_F(MaterialTest, AMaterialFromShaderTextLeavesItsShaderAlone) {
    Material* material = Material::CreateMaterialFromShaderText("Shader \"Owned\" { SubShader { Pass { } } }", 0);
    ASSERT_NE(material, nullptr);
    Shader* shader = material->GetShader();
    ASSERT_NE(shader, nullptr);
    const int32_t shaderID = shader->GetInstanceID();
    DestroySingleObject(shader);
    ASSERT_EQ(Object::IDToPointer(shaderID), nullptr);
    DestroySingleObject(material);

    Material* first = Material::CreateMaterialFromShaderText("Shader \"Owned\" { SubShader { Pass { } } }", 0);
    ASSERT_NE(first, nullptr);
    OwnedObject<::Shader> shared(first->GetShader());
    const int32_t sharedID = shared->GetInstanceID();
    OwnedObject<Material> second(Material::CreateMaterial(shared.get(), 0));
    DestroySingleObject(first);
    EXPECT_EQ(Object::IDToPointer(sharedID), shared.get());
    EXPECT_EQ(second->GetShader(), shared.get());
}
