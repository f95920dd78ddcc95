#include "tools/datagen/DefaultResources.h"

#include "engine/core/files/PathNames.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/text/FontShader.h"
#include "engine/text/StrokeFont.h"

namespace {
template <class T> T* MakeResource(const char* name) {
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    object->Reset();
    object->SetName(name);
    return object;
}
} // namespace

bool WriteDefaultResources(const std::string& dataFolder) {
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

    // The local IDs the built-in resource table binds these names to: "Arial.ttf" (material, font, texture) and
    // "Font.shader".
    const bool ok = WriteSerializedFileToDisk(
        kDefaultResourcesPath, {{material, 10100}, {shader, 10101}, {font, 10102}, {texture, 10103}},
        AppendPathName(dataFolder, kDefaultResourcesFileName));
    for (Object* object : {static_cast<Object*>(font), static_cast<Object*>(material), static_cast<Object*>(shader),
                           static_cast<Object*>(texture)})
        DestroySingleObject(object);
    return ok;
}
