/*
 * Forwards the script-facing quality, drawing and immediate-mode calls to native functions
 * identified by their script signatures, and describes the related enums and records to the script
 * runtime. Each forwarding method holds its own function-local static InternalCall, constructed
 * the first time the method runs and reused afterwards, and calls the function pointer that Get
 * returns. The signature string and the pointer type state the same parameters separately, and the
 * compiler cannot compare them, so they must change together. No setting or drawing state is
 * cached here, so call order and repeated reads reach the native side as the caller makes them.
 */
#include "engine/render/api/GraphicsApi.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The enum registrations stand outside the namespace and spell their types in full, pairing with
// the declarations at the end of the header. Script names are plain strings given apart from the
// C++ enumerators, so renaming an enumerator leaves the script name unchanged until its string is
// edited too.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::ShadowProjection, "TavroEngine", "ShadowProjection",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("CloseFit", TavroEngine::ShadowProjection::CloseFit);
    klass.EnumValue("StableFit", TavroEngine::ShadowProjection::StableFit);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::AnisotropicFiltering, "TavroEngine", "AnisotropicFiltering",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("Disable", TavroEngine::AnisotropicFiltering::Disable);
    klass.EnumValue("Enable", TavroEngine::AnisotropicFiltering::Enable);
    klass.EnumValue("ForceEnable", TavroEngine::AnisotropicFiltering::ForceEnable);
}
// Uninitialized is registered with its real value, -1, so script code sees a signed enum whose
// values do not start at 0.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::ColorSpace, "TavroEngine", "ColorSpace", TavroEngine::kEngineAssembly) {
    klass.EnumValue("Uninitialized", TavroEngine::ColorSpace::Uninitialized);
    klass.EnumValue("Gamma", TavroEngine::ColorSpace::Gamma);
    klass.EnumValue("Linear", TavroEngine::ColorSpace::Linear);
}
// The registered values are 1, 2 and 4, not positions in the list; FourBones is the third entry
// but has the value 4.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::BlendWeights, "TavroEngine", "BlendWeights", TavroEngine::kEngineAssembly) {
    klass.EnumValue("OneBone", TavroEngine::BlendWeights::OneBone);
    klass.EnumValue("TwoBones", TavroEngine::BlendWeights::TwoBones);
    klass.EnumValue("FourBones", TavroEngine::BlendWeights::FourBones);
}

namespace TavroEngine {

// --- QualitySettings ----------------------------------------------------------------------------------------------

Ref<System::Array<System::String>> QualitySettings::names() {
    // The array reference comes straight from the native call; nothing is kept here between calls.
    static InternalCall<Ref<System::Array<System::String>> (*)()> s_Call("TavroEngine.QualitySettings::get_names()");
    return s_Call.Get()();
}

// The script signature has no get_ prefix, so this method is written out instead of using the
// getter macro below, which always adds one.
int32_t QualitySettings::GetQualityLevel() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.QualitySettings::GetQualityLevel()");
    return s_Call.Get()();
}

void QualitySettings::SetQualityLevel(int32_t index, bool applyExpensiveChanges) {
    // The signature lists parameter types without spaces or names, and a C++ bool is written as
    // System.Boolean. The order, index and then flag, has to agree in the string, the pointer type
    // and the call.
    static InternalCall<void (*)(int32_t, bool)> s_Call(
        "TavroEngine.QualitySettings::SetQualityLevel(System.Int32,System.Boolean)");
    s_Call.Get()(index, applyExpensiveChanges);
}

// Defines one parameterless getter. The member name is used twice, as the C++ method and, turned
// into text by #member, as part of the script signature, so renaming a getter also changes which
// native function it asks for. Each expansion has its own static s_Call, since each one lies in a
// different method.
#define TAVRO_QUALITY_GETTER(Type, member)                                                                             \
    Type QualitySettings::member() {                                                                                   \
        static InternalCall<Type (*)()> s_Call("TavroEngine.QualitySettings::get_" #member "()");                     \
        return s_Call.Get()();                                                                                         \
    }
// This expands to a method asking for "TavroEngine.QualitySettings::get_pixelLightCount()". The
// enum getters below use the enum itself as the native return type, so no conversion or range
// check takes place: a native 2 from anisotropicFiltering simply is ForceEnable.
TAVRO_QUALITY_GETTER(int32_t, pixelLightCount)
TAVRO_QUALITY_GETTER(ShadowProjection, shadowProjection)
TAVRO_QUALITY_GETTER(int32_t, shadowCascades)
TAVRO_QUALITY_GETTER(float, shadowDistance)
TAVRO_QUALITY_GETTER(int32_t, masterTextureLimit)
TAVRO_QUALITY_GETTER(AnisotropicFiltering, anisotropicFiltering)
TAVRO_QUALITY_GETTER(float, lodBias)
TAVRO_QUALITY_GETTER(int32_t, maximumLODLevel)
TAVRO_QUALITY_GETTER(int32_t, particleRaycastBudget)
TAVRO_QUALITY_GETTER(bool, softVegetation)
TAVRO_QUALITY_GETTER(int32_t, maxQueuedFrames)
TAVRO_QUALITY_GETTER(int32_t, vSyncCount)
TAVRO_QUALITY_GETTER(int32_t, antiAliasing)
TAVRO_QUALITY_GETTER(ColorSpace, desiredColorSpace)
TAVRO_QUALITY_GETTER(ColorSpace, activeColorSpace)
TAVRO_QUALITY_GETTER(BlendWeights, blendWeights)
#undef TAVRO_QUALITY_GETTER

// --- Graphics -----------------------------------------------------------------------------------------------------

void Graphics::DrawMesh(const Obj<Mesh>& mesh, const Matrix4x4& matrix, const Obj<Material>& material, int32_t layer,
                        const Obj<Camera>& camera, int32_t submeshIndex, const Ref<MaterialPropertyBlock>& properties) {
    // The value parameters travel in one record, while the object references stay separate
    // arguments. The record is a local variable, so its address is valid only until this method
    // returns.
    Internal_DrawMeshMatrixArguments arguments;
    arguments.layer = layer;
    arguments.submeshIndex = submeshIndex;
    arguments.matrix = matrix;
    // Both flags default to 0 in the record and DrawMesh has no parameter for them, so meshes
    // drawn this way always ask for casting and receiving shadows. A caller needing other values
    // has to fill the record and call Internal_DrawMeshMatrix itself.
    arguments.castShadows = 1;
    arguments.receiveShadows = 1;
    // The order differs from DrawMesh's own parameters: properties and material come before mesh
    // and camera, as the native signature requires.
    Internal_DrawMeshMatrix(arguments, properties.Get(), material.Get(), mesh.Get(), camera.Get());
}

void Graphics::Internal_DrawMeshMatrix(Internal_DrawMeshMatrixArguments& arguments, MaterialPropertyBlock* properties,
                                       Material* material, Mesh* mesh, Camera* camera) {
    // The & after the record's name in the signature marks a by-reference parameter, which is why
    // the C++ pointer type takes the record's address. The object types have no such mark and are
    // passed as plain object pointers.
    static InternalCall<void (*)(Internal_DrawMeshMatrixArguments*, MaterialPropertyBlock*, Material*, Mesh*, Camera*)>
        s_Call("TavroEngine.Graphics::Internal_DrawMeshMatrix(TavroEngine.Internal_DrawMeshMatrixArguments&,"
               "TavroEngine.MaterialPropertyBlock,TavroEngine.Material,TavroEngine.Mesh,TavroEngine.Camera)");
    s_Call.Get()(&arguments, properties, material, mesh, camera);
}

void Graphics::DrawTexture(InternalDrawTextureArguments& arguments) {
    static InternalCall<void (*)(InternalDrawTextureArguments*)> s_Call(
        "TavroEngine.Graphics::DrawTexture(TavroEngine.InternalDrawTextureArguments&)");
    // The caller's record is passed on by address without being copied or checked.
    s_Call.Get()(&arguments);
}

void Graphics::Blit(const Obj<Texture>& source, const Obj<RenderTexture>& dest) {
    // This has a native function of its own; it is not the material version called with an empty
    // material.
    static InternalCall<void (*)(Texture*, RenderTexture*)> s_Call(
        "TavroEngine.Graphics::Blit(TavroEngine.Texture,TavroEngine.RenderTexture)");
    s_Call.Get()(source.Get(), dest.Get());
}

void Graphics::Internal_BlitMaterial(const Obj<Texture>& source, const Obj<RenderTexture>& dest,
                                     const Obj<Material>& mat, int32_t pass, bool setRT) {
    static InternalCall<void (*)(Texture*, RenderTexture*, Material*, int32_t, bool)> s_Call(
        "TavroEngine.Graphics::Internal_BlitMaterial(TavroEngine.Texture,TavroEngine.RenderTexture,"
        "TavroEngine.Material,System.Int32,System.Boolean)");
    // All five values go through unchanged; pass is not checked against the material here.
    s_Call.Get()(source.Get(), dest.Get(), mat.Get(), pass, setRT);
}

// --- GL -----------------------------------------------------------------------------------------------------------

void GL::Vertex3(float x, float y, float z) {
    // One native call is made per vertex, and the three coordinates are neither gathered nor
    // transformed on this side.
    static InternalCall<void (*)(float, float, float)> s_Call(
        "TavroEngine.GL::Vertex3(System.Single,System.Single,System.Single)");
    s_Call.Get()(x, y, z);
}

void GL::TexCoord2(float x, float y) {
    static InternalCall<void (*)(float, float)> s_Call("TavroEngine.GL::TexCoord2(System.Single,System.Single)");
    s_Call.Get()(x, y);
}

void GL::Begin(int32_t mode) {
    // The mode goes through as a plain number. This method does not record that drawing has begun,
    // so nothing here can tell whether End was called.
    static InternalCall<void (*)(int32_t)> s_Call("TavroEngine.GL::Begin(System.Int32)");
    s_Call.Get()(mode);
}

// Like the quality getter macro, but for calls without arguments or result, and with no get_
// prefix: PushMatrix becomes "TavroEngine.GL::PushMatrix()".
#define TAVRO_GL_CALL(member)                                                                                          \
    void GL::member() {                                                                                                \
        static InternalCall<void (*)()> s_Call("TavroEngine.GL::" #member "()");                                      \
        s_Call.Get()();                                                                                                \
    }
TAVRO_GL_CALL(End)
TAVRO_GL_CALL(LoadOrtho)
TAVRO_GL_CALL(LoadIdentity)
TAVRO_GL_CALL(PushMatrix)
TAVRO_GL_CALL(PopMatrix)
#undef TAVRO_GL_CALL

void GL::LoadProjectionMatrix(const Matrix4x4& mat) {
    // The native name carries an INTERNAL_CALL_ prefix that the C++ method lacks, and the matrix
    // is passed by address instead of by value, so the string cannot be derived from the method
    // name as in the macro above.
    static InternalCall<void (*)(const Matrix4x4*)> s_Call(
        "TavroEngine.GL::INTERNAL_CALL_LoadProjectionMatrix(TavroEngine.Matrix4x4&)");
    s_Call.Get()(&mat);
}

// The fields are private to script code although the C++ struct leaves them public. They are
// listed in the order of the struct's declaration, so a field added there needs an entry at the
// same place here.
TAVRO_REGISTER_SCRIPT_CLASS(Particle, "TavroEngine", kEngineAssembly) {
    klass.Field<&Particle::m_Position>(kFieldPrivate);
    klass.Field<&Particle::m_Velocity>(kFieldPrivate);
    klass.Field<&Particle::m_Size>(kFieldPrivate);
    klass.Field<&Particle::m_Rotation>(kFieldPrivate);
    klass.Field<&Particle::m_AngularVelocity>(kFieldPrivate);
    klass.Field<&Particle::m_Energy>(kFieldPrivate);
    klass.Field<&Particle::m_StartEnergy>(kFieldPrivate);
    klass.Field<&Particle::m_Color>(kFieldPrivate);
}
// These fields pass no access flag, unlike Particle's, and again follow declaration order.
TAVRO_REGISTER_SCRIPT_CLASS(Internal_DrawMeshMatrixArguments, "TavroEngine", kEngineAssembly) {
    klass.Field<&Internal_DrawMeshMatrixArguments::layer>();
    klass.Field<&Internal_DrawMeshMatrixArguments::submeshIndex>();
    klass.Field<&Internal_DrawMeshMatrixArguments::matrix>();
    klass.Field<&Internal_DrawMeshMatrixArguments::castShadows>();
    klass.Field<&Internal_DrawMeshMatrixArguments::receiveShadows>();
}
// The bodies of this and the next two registrations are empty because these classes declare no
// instance fields, only static methods and constants.
TAVRO_REGISTER_SCRIPT_CLASS(QualitySettings, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Graphics, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GL, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
