/*
 * Carries the script-facing shader, material, text asset and gizmo members over to the engine
 * through InternalCall slots, which pair a C++ function pointer type with a binding's signature
 * string. Obj handles are unwrapped to bare pointers on the way in, and wrappers that come back
 * are put into Obj before a script-facing member returns them. Creation makes the new wrapper here
 * first and then hands it to a binding to be linked. The free functions skip the handles for
 * frequent callers; KeptShaderAndMainTextureSizeOf among them relies on the record left by an
 * earlier full ask.
 */
#include "engine/render/api/MaterialApi.h"

#include "engine/render/api/MaterialWrappers.h"
#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/script/api/RenderSettings.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// --- Shader -------------------------------------------------------------------------------------------------------

Obj<Shader> Shader::Find(System::String name) {
    // The string and the pointer type describe the same binding twice and the compiler cannot
    // compare them, so a change to one has to be made in the other. As a static of the function,
    // the slot is constructed on the first call and reused by later ones.
    static InternalCall<Shader* (*)(System::String)> s_Call("TavroEngine.Shader::Find(System.String)");
    return Obj<Shader>(s_Call.Get()(name));
}

bool Shader::isSupported() {
    // The receiver is the first C++ argument, but this form of signature leaves it out:
    // get_isSupported() shows no parameter while the pointer type takes a Shader*. Static members
    // such as EnableKeyword have no receiver in either place.
    static InternalCall<bool (*)(Shader*)> s_Call("TavroEngine.Shader::get_isSupported()");
    return s_Call.Get()(this);
}

void Shader::EnableKeyword(System::String keyword) {
    static InternalCall<void (*)(System::String)> s_Call("TavroEngine.Shader::EnableKeyword(System.String)");
    s_Call.Get()(keyword);
}

void Shader::DisableKeyword(System::String keyword) {
    static InternalCall<void (*)(System::String)> s_Call("TavroEngine.Shader::DisableKeyword(System.String)");
    s_Call.Get()(keyword);
}

int32_t Shader::PropertyToID(System::String name) {
    // The name goes by const reference here, where the other String parameters in these bindings
    // go by value. The pointer type must keep that form, since it decides how the argument is
    // passed.
    static InternalCall<int32_t (*)(const System::String&)> s_Call("TavroEngine.Shader::PropertyToID(System.String)");
    return s_Call.Get()(name);
}

void Shader::WarmupAllShaders() {
    static InternalCall<void (*)()> s_Call("TavroEngine.Shader::WarmupAllShaders()");
    s_Call.Get()();
}

// --- Material -----------------------------------------------------------------------------------------------------

namespace {

// Runs one of the creating bindings on a new wrapper; the engine object keeps the wrapper once linked.
template <class Make> Obj<Material> CreateMaterialWrapper(Make make) {
    // Holds the wrapper while make runs and until the returned handle has been built, because
    // locals are destroyed after the return value is made. If make raises, this Ref lets go of the
    // unfinished wrapper on the way out.
    Ref<Object> self(new Material());
    Material* created = static_cast<Material*>(self.Get());
    make(created);
    return Obj<Material>(created);
}

} // namespace

Obj<Material> Material::Create(System::String contents) {
    return CreateMaterialWrapper([&](Material* self) { Internal_CreateWithString(self, contents); });
}

Obj<Material> Material::Create(const Obj<Shader>& shader) {
    return CreateMaterialWrapper([&](Material* self) { Internal_CreateWithShader(self, shader.Get()); });
}

Obj<Material> Material::Create(const Obj<Material>& source) {
    return CreateMaterialWrapper([&](Material* self) { Internal_CreateWithMaterial(self, source.Get()); });
}

void Material::Internal_CreateWithString(Material* self, System::String contents) {
    static InternalCall<void (*)(Material*, System::String)> s_Call(
        "TavroEngine.Material::Internal_CreateWithString(TavroEngine.Material,System.String)");
    s_Call.Get()(self, contents);
}

void Material::Internal_CreateWithShader(Material* self, Shader* shader) {
    static InternalCall<void (*)(Material*, Shader*)> s_Call(
        "TavroEngine.Material::Internal_CreateWithShader(TavroEngine.Material,TavroEngine.Shader)");
    s_Call.Get()(self, shader);
}

void Material::Internal_CreateWithMaterial(Material* self, Material* source) {
    static InternalCall<void (*)(Material*, Material*)> s_Call(
        "TavroEngine.Material::Internal_CreateWithMaterial(TavroEngine.Material,TavroEngine.Material)");
    s_Call.Get()(self, source);
}

Obj<Material> RenderSettings::skybox() {
    static InternalCall<Material* (*)()> s_Call("TavroEngine.RenderSettings::get_skybox()");
    return Obj<Material>(s_Call.Get()());
}

namespace {
// One slot for two askers: Material::shader() wraps the answer in an Obj, ShaderWrapperOf returns
// it bare. s_GetTexture is shared in the same way by GetTexture and MainTextureWrapperOf.
InternalCall<Shader* (*)(Material*)> s_GetShader("TavroEngine.Material::get_shader()");
InternalCall<Texture* (*)(Material*, int32_t)> s_GetTexture("TavroEngine.Material::GetTexture(System.Int32)");
} // namespace

Obj<Shader> Material::shader() {
    return Obj<Shader>(s_GetShader.Get()(this));
}

Shader* ShaderWrapperOf(Material& material) {
    return s_GetShader.Get()(&material);
}

Texture* MainTextureWrapperOf(Material& material) {
    return s_GetTexture.Get()(&material, Material::MainTexID());
}

int ShaderAndMainTextureSizeOf(Material& material, int32_t& width, int32_t& height) {
    static InternalCall<int32_t (*)(Material*, int32_t, int32_t*, int32_t*)> s_Call(
        "TavroEngine.Material::Internal_GetShaderAndTextureSize(System.Int32,System.Int32&,System.Int32&)");
    // Three answers share one int and the sizes come back through the pointers. They mean
    // something only with the answer 2, so a caller tests the result before it reads width or
    // height.
    return s_Call.Get()(&material, Material::MainTexID(), &width, &height);
}

int ShaderAndMainTextureSizeOf(Material& material, KeptMaterialAsk& kept, int32_t& width, int32_t& height) {
    static InternalCall<int32_t (*)(Material*, int32_t, KeptMaterialAsk*, int32_t*, int32_t*)> s_Call(
        "TavroEngine.Material::Internal_GetShaderAndTextureSizeKept(System.Int32,System.IntPtr,System.Int32&,"
        "System.Int32&)");
    return s_Call.Get()(&material, Material::MainTexID(), &kept, &width, &height);
}

namespace {
// At namespace scope (both constant-initialized), so the ask that every sprite of an atlas makes passes no guard of a
// function's static.
InternalCall<int32_t (*)(KeptMaterialAsk*, int32_t, int32_t*, int32_t*)> s_GetKeptShaderAndTextureSize(
    "TavroEngine.Material::Internal_GetKeptShaderAndTextureSize(System.IntPtr,System.Int32,System.Int32&,"
    "System.Int32&)");
// Has to name the same property as the cache in Material::MainTexID(): the full ask uses that one
// and the kept ask this one, and a difference would make them ask about different textures.
Tincture::CachedPropertyID s_MainTexID("_MainTex");
} // namespace

int KeptShaderAndMainTextureSizeOf(KeptMaterialAsk& kept, int32_t& width, int32_t& height) {
    // The inline test compares slotWrites first and its || stops on a mismatch, so against a
    // nonzero table count a record without a confirmed answer (slotWrites 0, live pointers null)
    // is turned away before those pointers are read. A record confirmed at count 40 answers 2 here
    // while the table is still at 40 and the other two counters match; at 41 the engine call below
    // decides.
    if (ConfirmedShaderAndMainTextureSizeOf(kept, width, height))
        return 2;
    // A write to an unrelated slot also moves the table's count, so the answer can still be 2
    // here; -1 sends the caller back to the full ask.
    return s_GetKeptShaderAndTextureSize.Get()(&kept, s_MainTexID.Get(), &width, &height);
}

uint32_t ChangeCountOf(Material& material) {
    static InternalCall<uint32_t (*)(Material*)> s_Call("TavroEngine.Material::Internal_GetChangeCount()");
    return s_Call.Get()(&material);
}

Obj<Material> CreateMaterialCopyOnShader(const Obj<Material>& source, const Obj<Shader>& shader, int32_t hideFlags) {
    static InternalCall<void (*)(Material*, Material*, Shader*, int32_t)> s_Call(
        "TavroEngine.Material::Internal_CreateWithMaterialOnShader(TavroEngine.Material,TavroEngine.Material,"
        "TavroEngine.Shader,System.Int32)");
    // The arguments run new material, source, shader, flags. The first two have the same type, so
    // swapping them would still compile.
    return CreateMaterialWrapper([&](Material* self) { s_Call.Get()(self, source.Get(), shader.Get(), hideFlags); });
}

void Material::set_shader(const Obj<Shader>& value) {
    static InternalCall<void (*)(Material*, Shader*)> s_Call("TavroEngine.Material::set_shader(TavroEngine.Shader)");
    s_Call.Get()(this, value.Get());
}

void Material::SetColor(int32_t nameID, const Color& color) {
    static InternalCall<void (*)(Material*, int32_t, const Color*)> s_Call(
        "TavroEngine.Material::INTERNAL_CALL_SetColor(TavroEngine.Material,System.Int32,TavroEngine.Color&)");
    // The colour crosses as an address, matching Color& in the string. It may belong to a
    // temporary, as when SetVector builds a Color from four components, and is then good only for
    // the duration of this call.
    s_Call.Get()(this, nameID, &color);
}

Color Material::GetColor(int32_t nameID) {
    static InternalCall<Color (*)(Material*, int32_t)> s_Call("TavroEngine.Material::GetColor(System.Int32)");
    return s_Call.Get()(this, nameID);
}

void Material::SetTexture(int32_t nameID, const Obj<Texture>& texture) {
    static InternalCall<void (*)(Material*, int32_t, Texture*)> s_Call(
        "TavroEngine.Material::SetTexture(System.Int32,TavroEngine.Texture)");
    s_Call.Get()(this, nameID, texture.Get());
}

Obj<Texture> Material::GetTexture(int32_t nameID) {
    return Obj<Texture>(s_GetTexture.Get()(this, nameID));
}

int32_t Material::MainTexID() {
    static Tincture::CachedPropertyID s_MainTex("_MainTex");
    return s_MainTex.Get();
}

void Material::SetTextureOffset(System::String propertyName, const Vector2& offset) {
    // The offset and scale bindings take the property's name and not its ID, so
    // set_mainTextureOffset passes "_MainTex" as a string and does not go through MainTexID().
    static InternalCall<void (*)(Material*, System::String, const Vector2*)> s_Call(
        "TavroEngine.Material::INTERNAL_CALL_SetTextureOffset(TavroEngine.Material,System.String,"
        "TavroEngine.Vector2&)");
    s_Call.Get()(this, propertyName, &offset);
}

Vector2 Material::GetTextureOffset(System::String propertyName) {
    static InternalCall<void (*)(Material*, System::String, Vector2*)> s_Call(
        "TavroEngine.Material::Internal_GetTextureOffset(TavroEngine.Material,System.String,TavroEngine.Vector2&)");
    Vector2 result;
    s_Call.Get()(this, propertyName, &result);
    return result;
}

void Material::SetTextureScale(System::String propertyName, const Vector2& scale) {
    static InternalCall<void (*)(Material*, System::String, const Vector2*)> s_Call(
        "TavroEngine.Material::INTERNAL_CALL_SetTextureScale(TavroEngine.Material,System.String,"
        "TavroEngine.Vector2&)");
    s_Call.Get()(this, propertyName, &scale);
}

void Material::SetMatrix(int32_t nameID, const Matrix4x4& matrix) {
    static InternalCall<void (*)(Material*, int32_t, const Matrix4x4*)> s_Call(
        "TavroEngine.Material::INTERNAL_CALL_SetMatrix(TavroEngine.Material,System.Int32,TavroEngine.Matrix4x4&)");
    s_Call.Get()(this, nameID, &matrix);
}

void Material::SetFloat(int32_t nameID, float value) {
    static InternalCall<void (*)(Material*, int32_t, float)> s_Call(
        "TavroEngine.Material::SetFloat(System.Int32,System.Single)");
    // SetInt also ends here after a cast to float, so whole numbers beyond 16777216 in magnitude
    // are not all exact: 16777217 arrives as 16777216.
    s_Call.Get()(this, nameID, value);
}

float Material::GetFloat(int32_t nameID) {
    static InternalCall<float (*)(Material*, int32_t)> s_Call("TavroEngine.Material::GetFloat(System.Int32)");
    return s_Call.Get()(this, nameID);
}

bool Material::HasProperty(int32_t nameID) {
    static InternalCall<bool (*)(Material*, int32_t)> s_Call("TavroEngine.Material::HasProperty(System.Int32)");
    return s_Call.Get()(this, nameID);
}

int32_t Material::passCount() {
    static InternalCall<int32_t (*)(Material*)> s_Call("TavroEngine.Material::get_passCount()");
    return s_Call.Get()(this);
}

bool Material::SetPass(int32_t pass) {
    static InternalCall<bool (*)(Material*, int32_t)> s_Call("TavroEngine.Material::SetPass(System.Int32)");
    return s_Call.Get()(this, pass);
}

int32_t Material::renderQueue() {
    static InternalCall<int32_t (*)(Material*)> s_Call("TavroEngine.Material::get_renderQueue()");
    return s_Call.Get()(this);
}

void Material::set_renderQueue(int32_t value) {
    static InternalCall<void (*)(Material*, int32_t)> s_Call("TavroEngine.Material::set_renderQueue(System.Int32)");
    s_Call.Get()(this, value);
}

void Material::CopyPropertiesFromMaterial(const Obj<Material>& mat) {
    static InternalCall<void (*)(Material*, Material*)> s_Call(
        "TavroEngine.Material::CopyPropertiesFromMaterial(TavroEngine.Material)");
    s_Call.Get()(this, mat.Get());
}

void Material::EnableKeyword(System::String keyword) {
    // Shares its method name with Shader::EnableKeyword but is a different binding: this one is
    // given a material, the other just the keyword.
    static InternalCall<void (*)(Material*, System::String)> s_Call(
        "TavroEngine.Material::EnableKeyword(System.String)");
    s_Call.Get()(this, keyword);
}

void Material::DisableKeyword(System::String keyword) {
    static InternalCall<void (*)(Material*, System::String)> s_Call(
        "TavroEngine.Material::DisableKeyword(System.String)");
    s_Call.Get()(this, keyword);
}

Ref<System::Array<System::String>> Material::shaderKeywords() {
    static InternalCall<Ref<System::Array<System::String>> (*)(Material*)> s_Call(
        "TavroEngine.Material::get_shaderKeywords()");
    return s_Call.Get()(this);
}

// --- TextAsset, Gizmos --------------------------------------------------------------------------------------------

namespace {
// text and ToString are two wrappers of one internal call: they share its one slot.
InternalCall<System::String (*)(const TextAsset*)> s_TextAssetGetText("TavroEngine.TextAsset::get_text()");
} // namespace

System::String TextAsset::text() {
    return s_TextAssetGetText.Get()(this);
}

Ref<System::Array<uint8_t>> TextAsset::bytes() {
    static InternalCall<Ref<System::Array<uint8_t>> (*)(const TextAsset*)> s_Call(
        "TavroEngine.TextAsset::get_bytes()");
    return s_Call.Get()(this);
}

System::String TextAsset::ToString() const {
    // ToString is const and text() is not, so the shared slot takes a const TextAsset*, which both
    // can supply from this.
    return s_TextAssetGetText.Get()(this);
}

void Gizmos::set_color(const Color& value) {
    static InternalCall<void (*)(const Color*)> s_Call("TavroEngine.Gizmos::INTERNAL_set_color(TavroEngine.Color&)");
    s_Call.Get()(&value);
}

// The empty bodies register these classes without script fields; a field added to one of them
// would need its klass.Field line here.
TAVRO_REGISTER_SCRIPT_CLASS(Shader, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Material, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(TextAsset, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Gizmos, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
