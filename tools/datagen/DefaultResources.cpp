#include "tools/datagen/DefaultResources.h"

#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/gui/GUIShaders.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/shaders/BuiltinShaderTexts.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/text/FontShader.h"
#include "engine/text/StrokeFont.h"

#include <vector>

namespace {
template <class T> T* MakeResource(const char* name) {
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    object->Reset();
    object->SetName(name);
    return object;
}
Shader* MakeShader(const char* name, const char* text) {
    Shader* shader = MakeResource<Shader>(name);
    shader->SetScript(text);
    return shader;
}

Mesh* MakeLightVolume(const char* name, LightVolume volume) {
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> indices;
    BuildLightVolume(volume, vertices, indices);
    Mesh* mesh = MakeResource<Mesh>(name);
    mesh->SetVertices(vertices.data(), vertices.size());
    mesh->SetTriangles(indices.data(), indices.size(), 0);
    return mesh;
}

// The default spot cookie: a soft round falloff, full at the centre and none at the edge.
Texture2D* MakeSoftCookie() {
    constexpr int kSize = 64;
    Texture2D* texture = MakeResource<Texture2D>("Soft");
    if (!texture->InitTexture(kSize, kSize, kTexFormatAlpha8, 0, 1))
        return texture;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels[y * kSize + x] = HaloFalloffValue(x, y, kSize, kSize);
    return texture;
}

} // namespace

bool WriteDefaultResources(const std::string& dataFolder, DefaultResourceExtras extras) {
    Font* font = CreateStrokeFont(kDefaultFontSize);
    Texture* texture = font->GetTexture();
    texture->SetName("Font Texture");
    // Stored as source; the player parses it when it loads the shader.
    Shader* shader = MakeResource<Shader>("GUI/Text Shader");
    shader->SetScript(kBuiltinFontShaderSource);
    // The font's default material: the font shader over the font texture. Saved values only, so writing it needs
    // no graphics device.
    Material* material = MakeResource<Material>("Font Material");
    material->SetShader(shader);
    TavroTexEnv mainTex;
    mainTex.textureInstanceID = texture->GetInstanceID();
    material->GetSavedProperties().m_TexEnvs[Tincture::PropertyNameRegistry::Init("_MainTex")] = mainTex;
    font->SetMaterialInstanceID(material->GetInstanceID());

    // The local IDs the built-in resource table binds these names to: "Arial.ttf" (material, font, texture),
    // "Font.shader" and the four GUI shaders.
    std::vector<SerializedObjectToWrite> objects = {
        {material, 10100}, {shader, 10101}, {font, 10102}, {texture, 10103}};
    const int32_t guiShaderIDs[4] = {9002, 9003, 9000, 9001}; // in the order of kGUIShaderNames
    const char* const guiShaderSources[4] = {kGUITextureShaderSource, kGUITextureBlitShaderSource,
                                             kGUITextureClipShaderSource, kGUITextureClipTextShaderSource};
    for (int k = 0; k < 4; ++k) {
        Shader* gui = MakeResource<Shader>(kGUIShaderNames[k]);
        gui->SetScript(guiShaderSources[k]);
        objects.push_back({gui, guiShaderIDs[k]});
    }
    // What the shader system, the renderers and new sprite renderers ask the built-in resources for.
    objects.push_back({MakeShader("Hidden/InternalErrorShader", kErrorShaderText), 17});
    objects.push_back({MakeShader("Hidden/Internal-Clear", kClearShaderText), 68});
    objects.push_back({MakeSoftCookie(), 10001});
    objects.push_back({MakeLightVolume("icosphere", LightVolume::kIcosphere), 10211});
    objects.push_back({MakeLightVolume("icosahedron", LightVolume::kIcosahedron), 10212});
    objects.push_back({MakeLightVolume("pyramid", LightVolume::kPyramid), 10213});
    Shader* sprites = MakeShader("Sprites/Default", kSpritesDefaultShaderText);
    Material* spriteMaterial = MakeResource<Material>("Sprites-Default");
    spriteMaterial->SetShader(sprites);
    objects.push_back({sprites, 10753});
    objects.push_back({spriteMaterial, 10754});
    std::string why;
    if (extras != nullptr && !extras(font, objects, why)) {
        ErrorString(("The built-in resources could not be written: " + why).c_str());
        for (const SerializedObjectToWrite& made : objects)
            DestroySingleObject(made.object);
        return false;
    }
    // Tied to the file by its disk path, not by the built-in name: a process that already has the built-in
    // resources open (a player running its tests) keeps its own objects under that name.
    const std::string diskPath = AppendPathName(dataFolder, kDefaultResourcesFileName);
    const bool ok = WriteSerializedFileToDisk(diskPath, objects, diskPath);
    for (const SerializedObjectToWrite& written : objects)
        DestroySingleObject(written.object);
    return ok;
}
