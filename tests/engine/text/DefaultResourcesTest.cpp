// The built-in resource file tools/datagen and the content builder write: the player's built-in font loads from it
// through the built-in resource table and draws with the project's own typeface; the GUI shaders load from it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gui/GUIShaders.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/shaders/BuiltinShaderTexts.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/text/StrokeFont.h"
#include "tests/support/DeviceCapsScope.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"
#include "tools/datagen/DefaultResources.h"

namespace {

TEST(DefaultResourcesTest, BuiltinFontLoadsFromTheWrittenFileWithItsRasteriser) {
    ProbedTextureSizeScope caps;
    TempDirectory folder;
    InitPersistentManager();
    ASSERT_TRUE(WriteDefaultResources(folder.Path()));
    // A new run: a manager that has read nothing, finding the file where the start-up's remap puts it.
    CleanupPersistentManager();
    InitPersistentManager();
    GetPersistentManager()->SetPathRemap(kDefaultResourcesPath,
                                         AppendPathName(folder.Path(), kDefaultResourcesFileName));
    BuiltinResourceManager table;
    table.RegisterBuiltinResources();

    auto* font = dynamic_object_cast<Font>(table.GetResource(Font::kClassID, "Arial.ttf"));
    ASSERT_NE(font, nullptr);
    auto* texture = dynamic_object_cast<Texture2D>(table.GetResource(Texture2D::kClassID, "Arial.ttf"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(font->GetTexture(), texture);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_TRUE(NamesStrokeFont(*font));
    EXPECT_EQ(font->GetFontSize(), kDefaultFontSize);
    // Its default material: the font shader over the font texture.
    auto* material = dynamic_object_cast<Material>(font->GetMaterial());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material, table.GetResource(Material::kClassID, "Arial.ttf"));
    Object* shader = table.GetResource(Object::StringToClassID("Shader"), "Font.shader");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(material->GetShader(), shader);
    const auto& texEnvs = material->GetSavedProperties().m_TexEnvs;
    auto mainTex = texEnvs.find(Tincture::PropertyNameRegistry::Init("_MainTex"));
    ASSERT_NE(mainTex, texEnvs.end());
    EXPECT_EQ(mainTex->second.textureInstanceID, texture->GetInstanceID());

    // No font bytes and no device fonts: only the typeface's own rasteriser can give these glyphs.
    const std::u16string text = u"Hi";
    ASSERT_TRUE(font->CacheFontForText(text.data(), int(text.size()), 0, 0, {}));
    for (char16_t c : text) {
        Rectf vert, uv;
        bool flipped = false;
        font->GetCharacterRenderInfo(c, 0, 0, vert, uv, flipped);
        EXPECT_GT(vert.width, 0.0f) << char(c);
        EXPECT_GT(font->GetCharacterAdvance(c, 0, 0), 0.0f) << char(c);
    }

    // The four GUI shaders, with the texts the GUI would otherwise make them from; parsed when they load.
    const char* const guiSources[4] = {kGUITextureShaderSource, kGUITextureBlitShaderSource,
                                       kGUITextureClipShaderSource, kGUITextureClipTextShaderSource};
    std::vector<Object*> guiShaders;
    for (int k = 0; k < 4; ++k) {
        auto* gui = dynamic_object_cast<Shader>(table.GetResource(Shader::kClassID, kGUIShaderNames[k]));
        ASSERT_NE(gui, nullptr) << kGUIShaderNames[k];
        EXPECT_EQ(gui->GetText(), guiSources[k]);
        EXPECT_TRUE(gui->IsSupported()) << kGUIShaderNames[k];
        guiShaders.push_back(gui);
    }

    for (Object* object : {static_cast<Object*>(font), static_cast<Object*>(texture), static_cast<Object*>(material),
                           shader})
        DestroySingleObject(object);
    for (Object* object : guiShaders)
        DestroySingleObject(object);
    CleanupPersistentManager();
}

// What the shader system, the renderers and new sprite renderers ask the built-in resources for is in the file, so
// asking logs nothing; the shader system and the render settings take theirs from there.
TEST(DefaultResourcesTest, TheEnginesRequestsFindTheirResourcesWithoutAnError) {
    TempDirectory folder;
    InitPersistentManager();
    ASSERT_TRUE(WriteDefaultResources(folder.Path()));
    CleanupPersistentManager();
    InitPersistentManager();
    GetPersistentManager()->SetPathRemap("library/tavro default resources",
                                         AppendPathName(folder.Path(), kDefaultResourcesFileName));
    InitializeBuiltinResources();
    BuiltinResourceManager& table = *GetBuiltinResourceManager();
    LogCapture log;

    // The error shader made before the table was filled goes; the next one comes from the file.
    Shader::CleanupClass();
    Shader* error = Shader::GetDefault();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error, table.GetResource(Shader::kClassID, "Internal-ErrorShader.shader"));
    EXPECT_EQ(error->GetText(), kErrorShaderText);
    auto* clearInFile = dynamic_object_cast<Shader>(table.GetResource(Shader::kClassID, "Internal-Clear.shader"));
    ASSERT_NE(clearInFile, nullptr);
    const uint32_t clearFlags = clearInFile->GetHideFlags();
    Shader* clear = Shader::GetClearShader();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear, clearInFile);
    // Remembering the clear shader leaves it as the file made it (its hide flags rank it in by-name look-ups).
    EXPECT_EQ(clear->GetHideFlags(), clearFlags);
    ASSERT_NE(clear->GetParsedForm(), nullptr);
    const Tincture::Shader& parsed = *clear->GetParsedForm();
    ASSERT_GE(parsed.activeSubShader, 0);
    EXPECT_EQ(parsed.subShaders[size_t(parsed.activeSubShader)]->passes.size(), 8u);

    auto* cookie = dynamic_object_cast<Texture2D>(table.GetResource(Texture2D::kClassID, "Soft.psd"));
    ASSERT_NE(cookie, nullptr);
    EXPECT_EQ(cookie->GetDataWidth(), 64);
    auto* settings = static_cast<RenderSettings*>(
        Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    settings->Reset();
    EXPECT_EQ(settings->GetDefaultSpotCookie(), cookie->GetInstanceID()) << "a scene without a cookie of its own";
    DestroySingleObject(settings);

    const struct {
        const char* name;
        LightVolume volume;
    } volumes[] = {{"icosahedron.fbx", LightVolume::kIcosahedron},
                   {"icosphere.fbx", LightVolume::kIcosphere},
                   {"pyramid.fbx", LightVolume::kPyramid}};
    for (const auto& v : volumes) {
        std::vector<Vector3f> vertices;
        std::vector<uint32_t> indices;
        BuildLightVolume(v.volume, vertices, indices);
        auto* mesh = dynamic_object_cast<Mesh>(table.GetResource(Mesh::kClassID, v.name));
        ASSERT_NE(mesh, nullptr) << v.name;
        EXPECT_EQ(mesh->GetVertexCount(), vertices.size()) << v.name;
        ASSERT_EQ(mesh->GetSubMeshCount(), 1u) << v.name;
        EXPECT_EQ(mesh->GetSubMesh(0).indexCount, indices.size()) << v.name;
    }

    auto* sprite = dynamic_object_cast<Material>(table.GetResource(Material::kClassID, "Sprites-Default.mat"));
    ASSERT_NE(sprite, nullptr);
    auto* spriteShader = dynamic_object_cast<Shader>(table.GetResource(Shader::kClassID, "Sprites-Default.shader"));
    ASSERT_NE(spriteShader, nullptr);
    EXPECT_EQ(sprite->GetShader(), spriteShader);
    EXPECT_EQ(spriteShader->GetText(), kSpritesDefaultShaderText);
    EXPECT_TRUE(spriteShader->IsSupported());
    EXPECT_TRUE(clear->IsSupported());
    EXPECT_TRUE(log.Entries().empty()) << log.Text();
    Shader::CleanupClass();
    CleanupPersistentManager();
}

// A font that only carries the family's name among others, or carries bytes of its own, is not the typeface.
TEST(DefaultResourcesTest, OnlyByteLessDynamicFontsNamingTheFamilyAreTheTypeface) {
    Font* font = CreateStrokeFont(12);
    EXPECT_TRUE(NamesStrokeFont(*font));
    font->SetConvertCase(0);
    EXPECT_FALSE(NamesStrokeFont(*font));
    font->SetConvertCase(Font::kDynamicFont);
    font->GetFontNames().assign({"Arial"});
    EXPECT_FALSE(NamesStrokeFont(*font));
    Texture* texture = font->GetTexture();
    DestroySingleObject(font);
    DestroySingleObject(texture);
}

} // namespace
