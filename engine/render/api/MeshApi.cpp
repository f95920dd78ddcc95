/*
 * Carries meshes, mesh filters, renderers, property blocks and gradients from the script API to
 * the engine, mostly as one InternalCall per member, with handles and arrays unwrapped to bare
 * pointers on the way in. Mesh::Create makes a wrapper and has the engine link it, while Gradient
 * and MaterialPropertyBlock release their engine side from their destructors. BoneWeight is the
 * exception: its hash and equality are worked out here without the engine. The registrations near
 * the end tell the script runtime which fields the value types and Gradient have.
 */
#include "engine/render/api/MeshApi.h"

#include <cstring>

#include "engine/core/math/GradientNEW.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

// The bit pattern of a float read as a signed integer.
int32_t FloatBits(float value) {
    // Copying the bytes is the defined way to reinterpret them: a plain cast would convert the
    // value, and reading through a cast pointer would break the aliasing rules. 1.0f gives
    // 0x3F800000, which is 1065353216.
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

// --- BoneWeight ---------------------------------------------------------------------------------------------------

int32_t BoneWeight::GetHashCode() const {
    // The fields are shifted by different amounts before the XOR, so that the same number in
    // another position tends to change the hash. Indices 1, 2, 3, 0 with zero weights give 1 ^ 8 ^
    // 0 ^ 0 = 9. The right shifts drop low bits (3 >> 2 is 0), so different values can share a
    // hash and a match still has to be settled by Equals.
    return m_BoneIndex0 ^ (m_BoneIndex1 << 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^ (FloatBits(m_Weight0) << 5) ^
           (FloatBits(m_Weight1) << 4) ^ (FloatBits(m_Weight2) >> 4) ^ (FloatBits(m_Weight3) >> 3);
}

bool BoneWeight::Equals(const BoneWeight& other) const {
    // The comparison goes position by position: bones listed as 4, 7 and as 7, 4 are different
    // here even when their weights are swapped along with them and describe the same influence. A
    // differing index settles the answer before any Vector4 is built.
    if (m_BoneIndex0 != other.m_BoneIndex0 || m_BoneIndex1 != other.m_BoneIndex1 ||
        m_BoneIndex2 != other.m_BoneIndex2 || m_BoneIndex3 != other.m_BoneIndex3)
        return false;
    // The weights are judged by Vector4::Equals here and by Vector4's operator== in the operator
    // below, so wherever those two rules differ, these two comparisons differ as well.
    return Vector4(m_Weight0, m_Weight1, m_Weight2, m_Weight3)
        .Equals(Vector4(other.m_Weight0, other.m_Weight1, other.m_Weight2, other.m_Weight3));
}

bool BoneWeight::Equals(const System::Object* other) const {
    // The cast gives null both for a null other and for an object that is not a boxed BoneWeight,
    // so both cases answer false without a test of their own.
    const auto* boxed = dynamic_cast<const System::Boxed<BoneWeight>*>(other);
    return boxed != nullptr && Equals(boxed->value);
}

bool operator==(const BoneWeight& a, const BoneWeight& b) {
    return a.m_BoneIndex0 == b.m_BoneIndex0 && a.m_BoneIndex1 == b.m_BoneIndex1 && a.m_BoneIndex2 == b.m_BoneIndex2 &&
           a.m_BoneIndex3 == b.m_BoneIndex3 &&
           Vector4(a.m_Weight0, a.m_Weight1, a.m_Weight2, a.m_Weight3) ==
               Vector4(b.m_Weight0, b.m_Weight1, b.m_Weight2, b.m_Weight3);
}

// --- Mesh ---------------------------------------------------------------------------------------------------------

Obj<Mesh> Mesh::Create() {
    // The wrapper is kept alive by the engine object once linked; this reference only bridges the binding.
    Ref<Object> self(new Mesh());
    Mesh* created = static_cast<Mesh*>(self.Get());
    Internal_Create(created);
    // The handle is built before self is destroyed, so the wrapper has a holder throughout. If
    // Internal_Create raises, this line is not reached and self drops the new wrapper.
    return Obj<Mesh>(created);
}

void Mesh::Internal_Create(Mesh* self) {
    static InternalCall<void (*)(Mesh*)> s_Call("TavroEngine.Mesh::Internal_Create(TavroEngine.Mesh)");
    s_Call.Get()(self);
}

void Mesh::Clear(bool keepVertexLayout) {
    static InternalCall<void (*)(Mesh*, bool)> s_Call("TavroEngine.Mesh::Clear(System.Boolean)");
    s_Call.Get()(this, keepVertexLayout);
}

Ref<System::Array<Vector3>> Mesh::vertices() {
    static InternalCall<Ref<System::Array<Vector3>> (*)(Mesh*)> s_Call("TavroEngine.Mesh::get_vertices()");
    return s_Call.Get()(this);
}

void Mesh::set_vertices(const Ref<System::Array<Vector3>>& value) {
    // The array setters pass a bare pointer where the getters hand back a Ref. The caller's Ref
    // holds the array during the call; nothing here holds it afterwards.
    static InternalCall<void (*)(Mesh*, System::Array<Vector3>*)> s_Call(
        "TavroEngine.Mesh::set_vertices(TavroEngine.Vector3[])");
    s_Call.Get()(this, value.Get());
}

void Mesh::set_normals(const Ref<System::Array<Vector3>>& value) {
    static InternalCall<void (*)(Mesh*, System::Array<Vector3>*)> s_Call(
        "TavroEngine.Mesh::set_normals(TavroEngine.Vector3[])");
    s_Call.Get()(this, value.Get());
}

void Mesh::set_tangents(const Ref<System::Array<Vector4>>& value) {
    static InternalCall<void (*)(Mesh*, System::Array<Vector4>*)> s_Call(
        "TavroEngine.Mesh::set_tangents(TavroEngine.Vector4[])");
    s_Call.Get()(this, value.Get());
}

Ref<System::Array<Vector2>> Mesh::uv() {
    static InternalCall<Ref<System::Array<Vector2>> (*)(Mesh*)> s_Call("TavroEngine.Mesh::get_uv()");
    return s_Call.Get()(this);
}

void Mesh::set_uv(const Ref<System::Array<Vector2>>& value) {
    static InternalCall<void (*)(Mesh*, System::Array<Vector2>*)> s_Call(
        "TavroEngine.Mesh::set_uv(TavroEngine.Vector2[])");
    s_Call.Get()(this, value.Get());
}

Ref<System::Array<Color>> Mesh::colors() {
    static InternalCall<Ref<System::Array<Color>> (*)(Mesh*)> s_Call("TavroEngine.Mesh::get_colors()");
    return s_Call.Get()(this);
}

void Mesh::set_colors(const Ref<System::Array<Color>>& value) {
    // colors and colors32 have separate bindings, and no conversion between the element types
    // happens here. The type stands in both the pointer type and the string, Color[] here and
    // Color32[] in the next setter, and the two must agree.
    static InternalCall<void (*)(Mesh*, System::Array<Color>*)> s_Call(
        "TavroEngine.Mesh::set_colors(TavroEngine.Color[])");
    s_Call.Get()(this, value.Get());
}

void Mesh::set_colors32(const Ref<System::Array<Color32>>& value) {
    static InternalCall<void (*)(Mesh*, System::Array<Color32>*)> s_Call(
        "TavroEngine.Mesh::set_colors32(TavroEngine.Color32[])");
    s_Call.Get()(this, value.Get());
}

Ref<System::Array<int32_t>> Mesh::triangles() {
    static InternalCall<Ref<System::Array<int32_t>> (*)(Mesh*)> s_Call("TavroEngine.Mesh::get_triangles()");
    return s_Call.Get()(this);
}

void Mesh::set_triangles(const Ref<System::Array<int32_t>>& value) {
    static InternalCall<void (*)(Mesh*, System::Array<int32_t>*)> s_Call(
        "TavroEngine.Mesh::set_triangles(System.Int32[])");
    s_Call.Get()(this, value.Get());
}

int32_t Mesh::vertexCount() {
    static InternalCall<int32_t (*)(Mesh*)> s_Call("TavroEngine.Mesh::get_vertexCount()");
    return s_Call.Get()(this);
}

Bounds Mesh::bounds() {
    static InternalCall<void (*)(Mesh*, Bounds*)> s_Call("TavroEngine.Mesh::INTERNAL_get_bounds(TavroEngine.Bounds&)");
    // This binding fills an out-parameter, where Renderer's get_bounds returns its Bounds by
    // value. The pointer types cannot be exchanged between the two, because they fix how the
    // result travels.
    Bounds value;
    s_Call.Get()(this, &value);
    return value;
}

void Mesh::RecalculateBounds() {
    static InternalCall<void (*)(Mesh*)> s_Call("TavroEngine.Mesh::RecalculateBounds()");
    s_Call.Get()(this);
}

void Mesh::RecalculateNormals() {
    static InternalCall<void (*)(Mesh*)> s_Call("TavroEngine.Mesh::RecalculateNormals()");
    s_Call.Get()(this);
}

void Mesh::Optimize() {
    static InternalCall<void (*)(Mesh*)> s_Call("TavroEngine.Mesh::Optimize()");
    s_Call.Get()(this);
}

void Mesh::MarkDynamic() {
    static InternalCall<void (*)(Mesh*)> s_Call("TavroEngine.Mesh::MarkDynamic()");
    s_Call.Get()(this);
}

// --- MeshFilter ---------------------------------------------------------------------------------------------------

Obj<Mesh> MeshFilter::mesh() {
    // mesh() and sharedMesh() differ here only in the binding they name, and so do their setters.
    // Whatever sets them apart is decided in the engine, so one must not be pointed at the other's
    // binding to save a slot.
    static InternalCall<Mesh* (*)(MeshFilter*)> s_Call("TavroEngine.MeshFilter::get_mesh()");
    return Obj<Mesh>(s_Call.Get()(this));
}

void MeshFilter::set_mesh(const Obj<Mesh>& value) {
    static InternalCall<void (*)(MeshFilter*, Mesh*)> s_Call("TavroEngine.MeshFilter::set_mesh(TavroEngine.Mesh)");
    s_Call.Get()(this, value.Get());
}

Obj<Mesh> MeshFilter::sharedMesh() {
    static InternalCall<Mesh* (*)(MeshFilter*)> s_Call("TavroEngine.MeshFilter::get_sharedMesh()");
    return Obj<Mesh>(s_Call.Get()(this));
}

void MeshFilter::set_sharedMesh(const Obj<Mesh>& value) {
    static InternalCall<void (*)(MeshFilter*, Mesh*)> s_Call(
        "TavroEngine.MeshFilter::set_sharedMesh(TavroEngine.Mesh)");
    s_Call.Get()(this, value.Get());
}

// --- Renderer -----------------------------------------------------------------------------------------------------

float TrailRenderer::time() {
    static InternalCall<float (*)(TrailRenderer*)> s_Call("TavroEngine.TrailRenderer::get_time()");
    return s_Call.Get()(this);
}

void TrailRenderer::set_time(float value) {
    static InternalCall<void (*)(TrailRenderer*, float)> s_Call("TavroEngine.TrailRenderer::set_time(System.Single)");
    s_Call.Get()(this, value);
}

void LODGroup::set_enabled(bool value) {
    static InternalCall<void (*)(LODGroup*, bool)> s_Call("TavroEngine.LODGroup::set_enabled(System.Boolean)");
    s_Call.Get()(this, value);
}

bool Renderer::enabled() {
    static InternalCall<bool (*)(Renderer*)> s_Call("TavroEngine.Renderer::get_enabled()");
    return s_Call.Get()(this);
}

void Renderer::set_enabled(bool value) {
    static InternalCall<void (*)(Renderer*, bool)> s_Call("TavroEngine.Renderer::set_enabled(System.Boolean)");
    s_Call.Get()(this, value);
}

void Renderer::set_castShadows(bool value) {
    static InternalCall<void (*)(Renderer*, bool)> s_Call("TavroEngine.Renderer::set_castShadows(System.Boolean)");
    s_Call.Get()(this, value);
}

void Renderer::set_receiveShadows(bool value) {
    static InternalCall<void (*)(Renderer*, bool)> s_Call("TavroEngine.Renderer::set_receiveShadows(System.Boolean)");
    s_Call.Get()(this, value);
}

Obj<Material> Renderer::material() {
    // As with the meshes, material() and sharedMaterial() are two separate asks of the engine, and
    // so are materials() and sharedMaterials().
    static InternalCall<Material* (*)(Renderer*)> s_Call("TavroEngine.Renderer::get_material()");
    return Obj<Material>(s_Call.Get()(this));
}

void Renderer::set_material(const Obj<Material>& value) {
    static InternalCall<void (*)(Renderer*, Material*)> s_Call(
        "TavroEngine.Renderer::set_material(TavroEngine.Material)");
    s_Call.Get()(this, value.Get());
}

Obj<Material> Renderer::sharedMaterial() {
    static InternalCall<Material* (*)(Renderer*)> s_Call("TavroEngine.Renderer::get_sharedMaterial()");
    return Obj<Material>(s_Call.Get()(this));
}

void Renderer::set_sharedMaterial(const Obj<Material>& value) {
    static InternalCall<void (*)(Renderer*, Material*)> s_Call(
        "TavroEngine.Renderer::set_sharedMaterial(TavroEngine.Material)");
    s_Call.Get()(this, value.Get());
}

Ref<System::Array<Obj<Material>>> Renderer::sharedMaterials() {
    // The elements are Obj handles in C++ and TavroEngine.Material[] in the signature: the array
    // crosses with its handles in place, where the single-material members unwrap theirs.
    static InternalCall<Ref<System::Array<Obj<Material>>> (*)(Renderer*)> s_Call(
        "TavroEngine.Renderer::get_sharedMaterials()");
    return s_Call.Get()(this);
}

void Renderer::set_sharedMaterials(const Ref<System::Array<Obj<Material>>>& value) {
    static InternalCall<void (*)(Renderer*, System::Array<Obj<Material>>*)> s_Call(
        "TavroEngine.Renderer::set_sharedMaterials(TavroEngine.Material[])");
    s_Call.Get()(this, value.Get());
}

Ref<System::Array<Obj<Material>>> Renderer::materials() {
    static InternalCall<Ref<System::Array<Obj<Material>>> (*)(Renderer*)> s_Call(
        "TavroEngine.Renderer::get_materials()");
    return s_Call.Get()(this);
}

void Renderer::set_materials(const Ref<System::Array<Obj<Material>>>& value) {
    static InternalCall<void (*)(Renderer*, System::Array<Obj<Material>>*)> s_Call(
        "TavroEngine.Renderer::set_materials(TavroEngine.Material[])");
    s_Call.Get()(this, value.Get());
}

Bounds Renderer::bounds() {
    static InternalCall<Bounds (*)(Renderer*)> s_Call("TavroEngine.Renderer::get_bounds()");
    return s_Call.Get()(this);
}

void Renderer::set_useLightProbes(bool value) {
    static InternalCall<void (*)(Renderer*, bool)> s_Call("TavroEngine.Renderer::set_useLightProbes(System.Boolean)");
    s_Call.Get()(this, value);
}

int32_t Renderer::sortingLayerID() {
    static InternalCall<int32_t (*)(Renderer*)> s_Call("TavroEngine.Renderer::get_sortingLayerID()");
    return s_Call.Get()(this);
}

int32_t Renderer::sortingOrder() {
    static InternalCall<int32_t (*)(Renderer*)> s_Call("TavroEngine.Renderer::get_sortingOrder()");
    return s_Call.Get()(this);
}

void Renderer::set_sortingOrder(int32_t value) {
    static InternalCall<void (*)(Renderer*, int32_t)> s_Call("TavroEngine.Renderer::set_sortingOrder(System.Int32)");
    s_Call.Get()(this, value);
}

// --- MaterialPropertyBlock ----------------------------------------------------------------------------------------

MaterialPropertyBlock::~MaterialPropertyBlock() {
    // The finaliser. What the release raises cannot leave a destructor (it would end the program), so it ends here,
    // unreported; the object goes all the same.
    try {
        // Runs in the destructor's body, while the wrapper's members still exist, because the
        // binding is given the wrapper itself and reaches the block through it.
        DestroyBlock();
    } catch (const System::Exception&) {
    }
}

void MaterialPropertyBlock::DestroyBlock() {
    static InternalCall<void (*)(MaterialPropertyBlock*)> s_Call("TavroEngine.MaterialPropertyBlock::DestroyBlock()");
    s_Call.Get()(this);
}

// --- Gradient -----------------------------------------------------------------------------------------------------

Gradient::Gradient() {
    // Init is given the wrapper and returns nothing, so what it sets up can reach this class only
    // through the wrapper. If it raises, the object was not fully constructed, so ~Gradient does
    // not run and Cleanup is not called.
    Init();
}

Gradient::~Gradient() {
    // The finaliser, as MaterialPropertyBlock's: what the release raises ends here, unreported.
    try {
        Cleanup();
    } catch (const System::Exception&) {
    }
}

::GradientNEW& Gradient::GetNativeValue() {
    // Zero stands for no native gradient and is tested before the cast, so that no reference is
    // formed from a null address.
    if (m_Ptr == 0)
        RaiseNullException("GetRef");
    // The reference is borrowed and carries no hold on this Gradient. It must not be kept past the
    // Gradient's life, since the destructor calls Cleanup.
    return *reinterpret_cast<::GradientNEW*>(m_Ptr);
}

void Gradient::Init() {
    static InternalCall<void (*)(Gradient*)> s_Call("TavroEngine.Gradient::Init()");
    s_Call.Get()(this);
}

void Gradient::Cleanup() {
    static InternalCall<void (*)(Gradient*)> s_Call("TavroEngine.Gradient::Cleanup()");
    s_Call.Get()(this);
}

// The fields are named by member pointers, so renaming one in the struct stops the build here
// instead of quietly losing it. A newly added member is not noticed, though: it stays unregistered
// until it gets a line of its own. kFieldPrivate marks these eight, while the gradient keys below
// register theirs without it.
TAVRO_REGISTER_SCRIPT_CLASS(BoneWeight, "TavroEngine", kEngineAssembly) {
    klass.Field<&BoneWeight::m_Weight0>(kFieldPrivate);
    klass.Field<&BoneWeight::m_Weight1>(kFieldPrivate);
    klass.Field<&BoneWeight::m_Weight2>(kFieldPrivate);
    klass.Field<&BoneWeight::m_Weight3>(kFieldPrivate);
    klass.Field<&BoneWeight::m_BoneIndex0>(kFieldPrivate);
    klass.Field<&BoneWeight::m_BoneIndex1>(kFieldPrivate);
    klass.Field<&BoneWeight::m_BoneIndex2>(kFieldPrivate);
    klass.Field<&BoneWeight::m_BoneIndex3>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(GradientColorKey, "TavroEngine", kEngineAssembly) {
    klass.Field<&GradientColorKey::color>();
    klass.Field<&GradientColorKey::time>();
}
TAVRO_REGISTER_SCRIPT_CLASS(GradientAlphaKey, "TavroEngine", kEngineAssembly) {
    klass.Field<&GradientAlphaKey::alpha>();
    klass.Field<&GradientAlphaKey::time>();
}
// Empty bodies: these classes are known to the script runtime by name and declare no fields to it.
TAVRO_REGISTER_SCRIPT_CLASS(Mesh, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(MeshFilter, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Renderer, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(MeshRenderer, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(TrailRenderer, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(LODGroup, "TavroEngine", kEngineAssembly) {}
// No script field: the script class declares none; m_Ptr is the engine's link to its block, read by the bindings.
TAVRO_REGISTER_SCRIPT_CLASS(MaterialPropertyBlock, "TavroEngine", kEngineAssembly) {}
// Here m_Ptr is a registered private field, in contrast to the m_Ptr of MaterialPropertyBlock just
// above, so the two classes should not be made alike for the sake of symmetry.
TAVRO_REGISTER_SCRIPT_CLASS(Gradient, "TavroEngine", kEngineAssembly) {
    klass.Field<&Gradient::m_Ptr>(kFieldPrivate);
}

// The component shortcuts that answer with this class (declared on Component and GameObject).
Obj<Renderer> Component::renderer() {
    // The binding answers with a Component*, not a Renderer*, so the pointer is first put into an
    // Obj<Component> and then turned into the narrower handle by As. Declaring the slot with
    // Renderer* would skip that step.
    static InternalCall<Component* (*)(Component*)> s_Call("TavroEngine.Component::get_renderer()");
    return Obj<Component>(s_Call.Get()(this)).As<Renderer>();
}

Obj<Renderer> GameObject::renderer() {
    // A binding of its own, with a GameObject as receiver; the answer is again a Component* and is
    // narrowed in the same way.
    static InternalCall<Component* (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_renderer()");
    return Obj<Component>(s_Call.Get()(this)).As<Renderer>();
}

} // namespace TavroEngine
