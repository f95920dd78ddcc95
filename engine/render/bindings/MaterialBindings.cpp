#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/GfxDevice.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MaterialWrappers.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/Texture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/PropertyNameFromScriptString.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"

namespace MaterialBindingsImpl {

using ShaderWrapper = TavroEngine::Shader;
using MaterialWrapper = TavroEngine::Material;
using TextAssetWrapper = TavroEngine::TextAsset;

// --- Shader
ShaderWrapper* Find(System::String name) {
    return WrapperAs<ShaderWrapper>(GetScriptMapper().FindShader(ToUTF8(name)));
}
bool get_isSupported(ShaderWrapper* self) {
    return ResolveOrRaise<::Shader>(self).IsSupported();
}
// A 65th keyword name gets index 64, which the set ignores.
void EnableKeyword(System::String name) {
    g_ShaderKeywords.Enable(ShaderKeyword::Create(ToUTF8(name)));
}
void DisableKeyword(System::String name) {
    g_ShaderKeywords.Disable(ShaderKeyword::Create(ToUTF8(name)));
}
int32_t PropertyToID(const System::String& name) {
    return PropertyNameFromScriptString(name);
}
// Draws every variant of every loaded shader once, so the driver compiles them now rather than during play. Without
// graphics there is nothing to warm.
void WarmupAllShadersCall() {
    if (GetGfxDevicePtr() != nullptr)
        ::WarmupAllShaders();
}

// --- Material
::Material& Self(MaterialWrapper* self) {
    return ResolveOrRaise<::Material>(self);
}

void Internal_CreateWithString(MaterialWrapper* self, System::String contents) {
    NullCheckArgument(self);
    ::Material* material = ::Material::CreateMaterialFromShaderText(ToUTF8(contents), 0);
    if (material != nullptr)
        AttachScriptingObject(material, Ref<TavroEngine::Object>(self));
}

void Internal_CreateWithShader(MaterialWrapper* self, ShaderWrapper* shader) {
    NullCheckArgument(self);
    ::Shader& native = ResolveOrRaise<::Shader>(shader);
    ::Material* material = ::Material::CreateMaterial(&native, 0);
    if (material != nullptr)
        AttachScriptingObject(material, Ref<TavroEngine::Object>(self));
}

void Internal_CreateWithMaterial(MaterialWrapper* self, MaterialWrapper* source) {
    NullCheckArgument(self);
    ::Material& native = ResolveOrRaise<::Material>(source);
    ::Material* material = ::Material::CreateMaterialCopy(native, 0);
    if (material != nullptr)
        AttachScriptingObject(material, Ref<TavroEngine::Object>(self));
}

// Create(source), set_hideFlags, CopyPropertiesFromMaterial(source), EnableKeyword of each of the source's
// shaderKeywords and set_shader(shader) on the new material, in one call (Material::CreateMaterialCopyOnShader). The
// keyword names make the trip through script strings that shaderKeywords and EnableKeyword give them.
// 0 for a wrapper without a live material (the count itself is never 0).
uint32_t Internal_GetChangeCount(MaterialWrapper* self) {
    const ::Material* material = ResolveOrNull<::Material>(self);
    return material != nullptr ? material->GetChangeCount() : 0;
}

void Internal_CreateWithMaterialOnShader(MaterialWrapper* self, MaterialWrapper* source, ShaderWrapper* shader,
                                         int32_t hideFlags) {
    NullCheckArgument(self);
    ::Material& native = ResolveOrRaise<::Material>(source);
    std::vector<std::string> keywords;
    keywords.reserve(native.GetShaderKeywords().size());
    for (const std::string& name : native.GetShaderKeywords())
        keywords.push_back(ToUTF8(System::String::FromUTF8(name)));
    ::Material* material =
        ::Material::CreateMaterialCopyOnShader(native, ResolveOrNull<::Shader>(shader), hideFlags, keywords);
    if (material != nullptr)
        AttachScriptingObject(material, Ref<TavroEngine::Object>(self));
}

ShaderWrapper* get_shader(MaterialWrapper* self) {
    return WrapperAs<ShaderWrapper>(Self(self).GetShader());
}
void set_shader(MaterialWrapper* self, ShaderWrapper* shader) {
    ::Material& material = Self(self);
    material.SetShader(ResolveOrNull<::Shader>(shader));
}
void SetColor(MaterialWrapper* self, int32_t id, const TavroEngine::Color* color) {
    ::Material& material = Self(self);
    NullCheckArgument(color);
    material.SetColor(id, ColorValue{color->r, color->g, color->b, color->a});
}
TavroEngine::Color GetColor(MaterialWrapper* self, int32_t id) {
    const ColorValue value = Self(self).GetColor(id);
    return TavroEngine::Color(value.r, value.g, value.b, value.a);
}
void SetTexture(MaterialWrapper* self, int32_t id, TavroEngine::Texture* texture) {
    ::Material& material = Self(self);
    material.SetTexture(id, ResolveOrNull<::Texture>(texture));
}
TavroEngine::Texture* GetTexture(MaterialWrapper* self, int32_t id) {
    return WrapperAs<TavroEngine::Texture>(RememberedCast<::Texture>(Self(self).GetTexture(id)));
}
void SetTextureOffset(MaterialWrapper* self, System::String name, const TavroEngine::Vector2* offset) {
    ::Material& material = Self(self);
    NullCheckArgument(offset);
    material.SetTextureOffset(PropertyNameFromScriptString(name), offset->x, offset->y);
}
void SetTextureScale(MaterialWrapper* self, System::String name, const TavroEngine::Vector2* scale) {
    ::Material& material = Self(self);
    NullCheckArgument(scale);
    material.SetTextureScale(PropertyNameFromScriptString(name), scale->x, scale->y);
}
// The object an ID names and its wrapper are still `object` and `wrapper`: Object::IDToPointer and
// IDToCachedScriptingObject read from one look-up of the slot.
inline bool SlotHolds(int32_t id, const ::Object* object, const ScriptingWrapper* wrapper) {
    const InstanceIDSlot* slot = InstanceIDTable::Find(id);
    return slot != nullptr && (id & 1) == 0 && slot->object.load(std::memory_order_acquire) == object &&
           slot->wrapper.load(std::memory_order_acquire) == wrapper;
}

// get_shader's test, then GetTexture and the texture's width and height, from one resolve of the material; the
// wrappers are made as those calls make them (an object without one counts as none), the size read from the object.
// Every sprite of an atlas asks its material this, so the full answer (a shader and a texture, both wrapped) is
// remembered on the material: it stands while the material's change count is the same (nothing it references was
// set, copied, read or rebuilt) and both IDs still name the same objects with the same wrappers (neither destroyed,
// nor replaced, nor unwrapped; a reference that did not resolve is never remembered, so a load cannot be missed).
// The size is read from the texture at every ask, so a resize shows at once.
// The remembered answer of `material` for property `id`, when it still stands: true with the size.
inline bool RememberedAnswerStands(::Material& material, int32_t id, int32_t* width, int32_t* height) {
    const ::Material::RememberedShaderAndTexture& known = material.GetRememberedShaderAndTexture();
    if (known.changeCount == material.GetChangeCount() && known.propertyID == id &&
        SlotHolds(known.shaderID, known.shader, known.shaderWrapper) &&
        SlotHolds(known.textureID, known.textureObject, known.textureWrapper)) {
        *width = known.texture->GetDataWidth();
        *height = known.texture->GetDataHeight();
        return true;
    }
    return false;
}

int32_t Internal_GetShaderAndTextureSize(MaterialWrapper* self, int32_t id, int32_t* width, int32_t* height) {
    ::Material& material = Self(self);
    if (RememberedAnswerStands(material, id, width, height))
        return 2;
    ::Material::RememberedShaderAndTexture& known = material.GetRememberedShaderAndTexture();
    known.changeCount = 0;
    ::Shader* shader = material.GetShader();
    if (WrapperAs<ShaderWrapper>(shader) == nullptr)
        return 0;
    ::Texture* texture = RememberedCast<::Texture>(material.GetTexture(id));
    if (WrapperAs<TavroEngine::Texture>(texture) == nullptr)
        return 1;
    *width = texture->GetDataWidth();
    *height = texture->GetDataHeight();
    // Remembered only when the shader is the material's own reference (not the error shader standing in for a
    // missing one) and both wrappers are in their slots, as the check above reads them.
    const int32_t shaderID = material.GetShaderPPtr().GetInstanceID();
    const int32_t textureID = texture->GetInstanceID();
    const ScriptingWrapper* shaderWrapper = ::Object::IDToCachedScriptingObject(shaderID);
    const ScriptingWrapper* textureWrapper = ::Object::IDToCachedScriptingObject(textureID);
    if (shaderID != 0 && ::Object::IDToPointer(shaderID) == shader && shaderWrapper != nullptr && textureID != 0 &&
        ::Object::IDToPointer(textureID) == texture && textureWrapper != nullptr) {
        known.propertyID = id;
        known.shaderID = shaderID;
        known.shader = shader;
        known.shaderWrapper = shaderWrapper;
        known.textureID = textureID;
        known.textureObject = texture;
        known.textureWrapper = textureWrapper;
        known.texture = texture;
        known.changeCount = material.GetChangeCount();
    }
    return 2;
}
// Leaves in `kept` the confirmation KeptShaderAndMainTextureSizeOf answers from without an engine call, when the
// material `kept` names is in its slot and its remembered answer for `id` stands now (its shader and texture in
// their slots), and the texture's size is its own two fields (a texture of exactly Texture2D's class); else none.
// The table's count is read before the slots, so a write after the reads moves it past the kept one.
void ConfirmKeptAnswer(TavroEngine::KeptMaterialAsk* kept, ::Material& material, int32_t id) {
    kept->slotWrites = 0;
    const uint64_t writes = InstanceIDTable::GetSlotWriteCount();
    if (kept->materialID == 0 || kept->object != &material ||
        !SlotHolds(kept->materialID, &material, static_cast<const ScriptingWrapper*>(kept->wrapper)))
        return;
    const ::Material::RememberedShaderAndTexture& known = material.GetRememberedShaderAndTexture();
    if (known.changeCount != material.GetChangeCount() || known.propertyID != id ||
        !SlotHolds(known.shaderID, known.shader, known.shaderWrapper) ||
        !SlotHolds(known.textureID, known.textureObject, known.textureWrapper) ||
        known.texture->GetCachedClassID() != Texture2D::kClassID)
        return;
    const Texture2D& texture = *static_cast<const Texture2D*>(known.texture);
    kept->propertyID = id;
    kept->changeCount = known.changeCount;
    kept->liveChangeCount = material.GetChangeCountAddress();
    kept->generation = Tincture::PropertyNameRegistry::GetGeneration();
    kept->liveGeneration = Tincture::PropertyNameRegistry::GetGenerationAddress();
    kept->width = texture.GetDataWidthAddress();
    kept->height = texture.GetDataHeightAddress();
    kept->slotWrites = writes;
}

// Internal_GetShaderAndTextureSize, leaving in `kept` the material's ID, object and wrapper when the ID's slot holds
// this wrapper (else nothing, so the next ask is a full one).
int32_t Internal_GetShaderAndTextureSizeKept(MaterialWrapper* self, int32_t id, TavroEngine::KeptMaterialAsk* kept,
                                             int32_t* width, int32_t* height) {
    ::Material& material = Self(self);
    const int32_t materialID = material.GetInstanceID();
    const ScriptingWrapper* wrapper = ::Object::IDToCachedScriptingObject(materialID);
    const bool mirrored =
        wrapper == static_cast<const ScriptingWrapper*>(self) && ::Object::IDToPointer(materialID) == &material;
    kept->materialID = mirrored ? materialID : 0;
    kept->object = mirrored ? &material : nullptr;
    kept->wrapper = mirrored ? wrapper : nullptr;
    const int32_t answer = Internal_GetShaderAndTextureSize(self, id, width, height);
    ConfirmKeptAnswer(kept, material, id);
    return answer;
}

// The remembered answer through `kept` alone: the material is not resolved from a wrapper, its slot is read once.
int32_t Internal_GetKeptShaderAndTextureSize(TavroEngine::KeptMaterialAsk* kept, int32_t id, int32_t* width,
                                             int32_t* height) {
    kept->slotWrites = 0;
    const ::Object* object = static_cast<const ::Object*>(kept->object);
    if (object == nullptr || !SlotHolds(kept->materialID, object, static_cast<const ScriptingWrapper*>(kept->wrapper)))
        return -1;
    // Only a ::Material was ever kept (the full ask resolved it as one), and the slot still holds that object.
    ::Material& material = *const_cast<::Material*>(static_cast<const ::Material*>(object));
    if (!RememberedAnswerStands(material, id, width, height))
        return -1;
    ConfirmKeptAnswer(kept, material, id);
    return 2;
}
void GetTextureOffset(MaterialWrapper* self, System::String name, TavroEngine::Vector2* result) {
    ::Material& material = Self(self);
    NullCheckArgument(result);
    float offset[2] = {0, 0};
    material.GetTextureOffset(PropertyNameFromScriptString(name), offset);
    *result = TavroEngine::Vector2(offset[0], offset[1]);
}
void SetMatrix(MaterialWrapper* self, int32_t id, const TavroEngine::Matrix4x4* matrix) {
    ::Material& material = Self(self);
    NullCheckArgument(matrix);
    static_assert(sizeof(TavroEngine::Matrix4x4) == 16 * sizeof(float));
    material.SetMatrix(id, &matrix->m00);
}
void SetFloat(MaterialWrapper* self, int32_t id, float value) {
    Self(self).SetFloat(id, value);
}
float GetFloat(MaterialWrapper* self, int32_t id) {
    return Self(self).GetFloat(id);
}
bool HasProperty(MaterialWrapper* self, int32_t id) {
    return Self(self).HasProperty(id);
}
int32_t get_passCount(MaterialWrapper* self) {
    return Self(self).GetPassCount();
}
// A pass outside 0 to passCount - 1 (negative ones too) is refused with the pass error and false; a pass the
// current quality level does not allow is refused with false alone.
bool SetPass(MaterialWrapper* self, int32_t pass) {
    return Self(self).SetPassFromScript(pass, &CheckShaderPassRequireOptions);
}
int32_t get_renderQueue(MaterialWrapper* self) {
    return Self(self).GetRenderQueue();
}
void set_renderQueue(MaterialWrapper* self, int32_t queue) {
    ::Material& material = Self(self);
    if (material.GetCustomRenderQueue() != queue)
        material.SetCustomRenderQueue(queue);
}
void CopyPropertiesFromMaterial(MaterialWrapper* self, MaterialWrapper* other) {
    ::Material& material = Self(self);
    ::Material* source = ResolveOrNull<::Material>(other);
    if (source == nullptr) {
        ErrorString("Trying to copy properties from null material.");
        return;
    }
    material.CopyPropertiesFromMaterial(*source);
}
void Material_EnableKeyword(MaterialWrapper* self, System::String name) {
    Self(self).EnableKeyword(ToUTF8(name));
}
void Material_DisableKeyword(MaterialWrapper* self, System::String name) {
    Self(self).DisableKeyword(ToUTF8(name));
}
Ref<System::Array<System::String>> get_shaderKeywords(MaterialWrapper* self) {
    return NewScriptingStringArray(Self(self).GetShaderKeywords());
}

// --- RenderSettings.skybox (the rest of RenderSettings is bound in engine/script/bindings)
MaterialWrapper* get_skybox() {
    const ::RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? WrapperAs<MaterialWrapper>(settings->GetSkyboxMaterial()) : nullptr;
}

// --- TextAsset
System::String get_text(const TextAssetWrapper* self) {
    const std::string& bytes = ResolveOrRaise<::TextAsset>(self).GetScript();
    // The text ends at the first zero byte.
    return System::String::FromUTF8(bytes.c_str(), std::char_traits<char>::length(bytes.c_str()));
}
Ref<System::Array<uint8_t>> get_bytes(const TextAssetWrapper* self) {
    const std::string& bytes = ResolveOrRaise<::TextAsset>(self).GetScript();
    auto result = NewScriptingArray<uint8_t>(int32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), ScriptingArrayElements(*result));
    return result;
}

// --- Gizmos: not drawn by the player.
void Gizmos_set_color(const TavroEngine::Color*) {}

} // namespace MaterialBindingsImpl

void RegisterMaterialBindings() {
    using namespace MaterialBindingsImpl;
    RegisterInternalCall("TavroEngine.Shader::Find", &Find);
    RegisterInternalCall("TavroEngine.Shader::get_isSupported", &get_isSupported);
    RegisterInternalCall("TavroEngine.Shader::EnableKeyword", &EnableKeyword);
    RegisterInternalCall("TavroEngine.Shader::DisableKeyword", &DisableKeyword);
    RegisterInternalCall("TavroEngine.Shader::PropertyToID", &PropertyToID);
    RegisterInternalCall("TavroEngine.Shader::WarmupAllShaders", &WarmupAllShadersCall);
    RegisterInternalCall("TavroEngine.Material::Internal_CreateWithString", &Internal_CreateWithString);
    RegisterInternalCall("TavroEngine.Material::Internal_CreateWithShader", &Internal_CreateWithShader);
    RegisterInternalCall("TavroEngine.Material::Internal_CreateWithMaterial", &Internal_CreateWithMaterial);
    RegisterInternalCall("TavroEngine.Material::Internal_GetChangeCount", &Internal_GetChangeCount);
    RegisterInternalCall("TavroEngine.Material::Internal_CreateWithMaterialOnShader",
                         &Internal_CreateWithMaterialOnShader);
    RegisterInternalCall("TavroEngine.RenderSettings::get_skybox", &get_skybox);
    RegisterInternalCall("TavroEngine.Material::get_shader", &get_shader);
    RegisterInternalCall("TavroEngine.Material::set_shader", &set_shader);
    RegisterInternalCall("TavroEngine.Material::INTERNAL_CALL_SetColor", &SetColor);
    RegisterInternalCall("TavroEngine.Material::GetColor", &GetColor);
    RegisterInternalCall("TavroEngine.Material::SetTexture", &SetTexture);
    RegisterInternalCall("TavroEngine.Material::GetTexture", &GetTexture);
    RegisterInternalCall("TavroEngine.Material::Internal_GetShaderAndTextureSize", &Internal_GetShaderAndTextureSize);
    RegisterInternalCall("TavroEngine.Material::Internal_GetShaderAndTextureSizeKept",
                         &Internal_GetShaderAndTextureSizeKept);
    RegisterInternalCall("TavroEngine.Material::Internal_GetKeptShaderAndTextureSize",
                         &Internal_GetKeptShaderAndTextureSize);
    RegisterInternalCall("TavroEngine.Material::INTERNAL_CALL_SetTextureOffset", &SetTextureOffset);
    RegisterInternalCall("TavroEngine.Material::INTERNAL_CALL_SetTextureScale", &SetTextureScale);
    RegisterInternalCall("TavroEngine.Material::Internal_GetTextureOffset", &GetTextureOffset);
    RegisterInternalCall("TavroEngine.Material::INTERNAL_CALL_SetMatrix", &SetMatrix);
    RegisterInternalCall("TavroEngine.Material::SetFloat", &SetFloat);
    RegisterInternalCall("TavroEngine.Material::GetFloat", &GetFloat);
    RegisterInternalCall("TavroEngine.Material::HasProperty", &HasProperty);
    RegisterInternalCall("TavroEngine.Material::get_passCount", &get_passCount);
    RegisterInternalCall("TavroEngine.Material::SetPass", &SetPass);
    RegisterInternalCall("TavroEngine.Material::get_renderQueue", &get_renderQueue);
    RegisterInternalCall("TavroEngine.Material::set_renderQueue", &set_renderQueue);
    RegisterInternalCall("TavroEngine.Material::CopyPropertiesFromMaterial", &CopyPropertiesFromMaterial);
    RegisterInternalCall("TavroEngine.Material::EnableKeyword", &Material_EnableKeyword);
    RegisterInternalCall("TavroEngine.Material::DisableKeyword", &Material_DisableKeyword);
    RegisterInternalCall("TavroEngine.Material::get_shaderKeywords", &get_shaderKeywords);
    RegisterInternalCall("TavroEngine.TextAsset::get_text", &get_text);
    RegisterInternalCall("TavroEngine.TextAsset::get_bytes", &get_bytes);
    RegisterInternalCall("TavroEngine.Gizmos::INTERNAL_set_color", &Gizmos_set_color);
}
