#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/math/AABB.h"
#include "engine/core/math/GradientNEW.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/Texture.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/lod/LODGroup.h"
#include "engine/render/trail/TrailRenderer.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"

// Names stay inside their own namespace: the build joins several binding files into one unit.
namespace MeshBindingsImpl {

using MeshWrapper = TavroEngine::Mesh;
using FilterWrapper = TavroEngine::MeshFilter;
using RendererWrapper = TavroEngine::Renderer;
using MaterialWrapper = TavroEngine::Material;

template <class T> Ref<System::Array<T>> EmptyArray() {
    return NewScriptingArray<T>(0);
}

// The readable check of every vertex-data binding: false (and the message logged with the mesh's name) when scripts
// may not touch the mesh's data.
bool CheckReadable(const ::Mesh& mesh, const char* what) {
    if (mesh.GetIsReadable())
        return true;
    ErrorString(FormatString("Not allowed to %s on mesh '%s'", what, mesh.GetName()).c_str());
    return false;
}

::Mesh* MakeMeshFromCode() {
    auto* mesh = static_cast<::Mesh*>(
        Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    return mesh;
}

void Internal_Create(MeshWrapper* self) {
    NullCheckArgument(self);
    ::Mesh* mesh = MakeMeshFromCode();
    AttachScriptingObject(mesh, Ref<TavroEngine::Object>(self));
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

::Mesh& Self(MeshWrapper* self) {
    return ResolveOrRaise<::Mesh>(self);
}

void Clear(MeshWrapper* self, bool keepVertexLayout) {
    Self(self).Clear(keepVertexLayout);
}

Ref<System::Array<TavroEngine::Vector3>> get_vertices(MeshWrapper* self) {
    ::Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "access vertices") || !mesh.GetVertexData().HasChannel(kShaderChannelVertex))
        return EmptyArray<TavroEngine::Vector3>();
    auto result = NewScriptingArray<TavroEngine::Vector3>(int32_t(mesh.GetVertexCount()));
    static_assert(sizeof(TavroEngine::Vector3) == sizeof(Vector3f));
    if (result->Length() > 0)
        mesh.ExtractVertexArray(reinterpret_cast<Vector3f*>(ScriptingArrayElements(*result)));
    return result;
}

template <class Element> size_t LengthOf(const System::Array<Element>* array) {
    return array != nullptr ? size_t(array->Length()) : 0;
}
template <class Native, class Element> const Native* DataOf(const System::Array<Element>* array) {
    static_assert(sizeof(Native) == sizeof(Element));
    return array != nullptr ? reinterpret_cast<const Native*>(array->Data()) : nullptr;
}

void set_vertices(MeshWrapper* self, System::Array<TavroEngine::Vector3>* value) {
    ::Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "access vertices"))
        mesh.SetVertices(DataOf<Vector3f>(value), LengthOf(value));
}

void set_normals(MeshWrapper* self, System::Array<TavroEngine::Vector3>* value) {
    ::Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "access normals"))
        mesh.SetNormals(DataOf<Vector3f>(value), LengthOf(value));
}

void set_tangents(MeshWrapper* self, System::Array<TavroEngine::Vector4>* value) {
    ::Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "access tangents"))
        mesh.SetTangents(DataOf<Vector4f>(value), LengthOf(value));
}

Ref<System::Array<TavroEngine::Vector2>> get_uv(MeshWrapper* self) {
    ::Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "access uv") || !mesh.GetVertexData().HasChannel(kShaderChannelTexCoord0))
        return EmptyArray<TavroEngine::Vector2>();
    auto result = NewScriptingArray<TavroEngine::Vector2>(int32_t(mesh.GetVertexCount()));
    if (result->Length() > 0)
        mesh.ExtractUvArray(0, reinterpret_cast<Vector2f*>(ScriptingArrayElements(*result)));
    return result;
}

void set_uv(MeshWrapper* self, System::Array<TavroEngine::Vector2>* value) {
    ::Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "access uv"))
        mesh.SetUv(0, DataOf<Vector2f>(value), LengthOf(value));
}

Ref<System::Array<TavroEngine::Color>> get_colors(MeshWrapper* self) {
    ::Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "access colors") || !mesh.GetVertexData().HasChannel(kShaderChannelColor))
        return EmptyArray<TavroEngine::Color>();
    auto result = NewScriptingArray<TavroEngine::Color>(int32_t(mesh.GetVertexCount()));
    if (result->Length() > 0)
        mesh.ExtractColorArray(reinterpret_cast<ColorRGBAf*>(ScriptingArrayElements(*result)));
    return result;
}

void set_colors(MeshWrapper* self, System::Array<TavroEngine::Color>* value) {
    ::Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "access colors"))
        mesh.SetColorsConverting(DataOf<ColorRGBAf>(value), LengthOf(value));
}

void set_colors32(MeshWrapper* self, System::Array<TavroEngine::Color32>* value) {
    ::Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "access colors"))
        mesh.SetColors(DataOf<ColorRGBA32>(value), LengthOf(value));
}

void INTERNAL_get_bounds(MeshWrapper* self, TavroEngine::Bounds* value) {
    const AABB& box = Self(self).GetLocalAABB();
    NullCheckArgument(value);
    value->m_Center = TavroEngine::Vector3(box.GetCenter().x, box.GetCenter().y, box.GetCenter().z);
    value->m_Extents = TavroEngine::Vector3(box.GetExtent().x, box.GetExtent().y, box.GetExtent().z);
}

void RecalculateBounds(MeshWrapper* self) {
    ::Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "call RecalculateBounds()"))
        mesh.RecalculateBounds();
}

void RecalculateNormals(MeshWrapper* self) {
    ::Mesh& mesh = Self(self);
    if (CheckReadable(mesh, "call RecalculateNormals()"))
        mesh.RecalculateNormals();
}

void Optimize(MeshWrapper*) {}

Ref<System::Array<int32_t>> get_triangles(MeshWrapper* self) {
    ::Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "access triangles"))
        return EmptyArray<int32_t>();
    std::vector<uint32_t> indices;
    mesh.GetTriangles(indices);
    auto result = NewScriptingArray<int32_t>(int32_t(indices.size()));
    if (!indices.empty())
        std::memcpy(ScriptingArrayElements(*result), indices.data(), indices.size() * sizeof(uint32_t));
    return result;
}

void set_triangles(MeshWrapper* self, System::Array<int32_t>* value) {
    ::Mesh& mesh = Self(self);
    if (!CheckReadable(mesh, "access triangles"))
        return;
    mesh.SetSubMeshCount(1, true);
    mesh.SetIndices(value != nullptr ? value->Data() : nullptr, LengthOf(value), 0, kMeshTriangles,
                    kIndicesRebuildCollision);
}

int32_t get_vertexCount(MeshWrapper* self) {
    return int32_t(Self(self).GetVertexCount());
}

// Not one of the data accesses the readable check guards: the usage hint reaches an unreadable mesh's buffers too.
void MarkDynamic(MeshWrapper* self) {
    Self(self).MarkDynamic();
}

// --- MeshFilter

::MeshFilter& Filter(FilterWrapper* self) {
    return ResolveOrRaise<::MeshFilter>(self);
}

MeshWrapper* get_mesh(FilterWrapper* self) {
    return WrapperAs<MeshWrapper>(Filter(self).GetInstantiatedMesh());
}

void set_mesh(FilterWrapper* self, MeshWrapper* value) {
    Filter(self).SetInstantiatedMesh(ResolveOrNull<::Mesh>(value));
}

void set_sharedMesh(FilterWrapper* self, MeshWrapper* value) {
    Filter(self).SetSharedMesh(ResolveOrNull<::Mesh>(value));
}

MeshWrapper* get_sharedMesh(FilterWrapper* self) {
    return WrapperAs<MeshWrapper>(static_cast<::Mesh*>(Filter(self).GetSharedMesh()));
}

// --- TrailRenderer, LODGroup
float Trail_get_time(TavroEngine::TrailRenderer* self) {
    return ResolveOrRaise<::TrailRenderer>(self).GetTime();
}
void Trail_set_time(TavroEngine::TrailRenderer* self, float value) {
    ResolveOrRaise<::TrailRenderer>(self).SetTime(value);
}
void LOD_set_enabled(TavroEngine::LODGroup* self, bool value) {
    ResolveOrRaise<::LODGroup>(self).SetEnabled(value);
}

// --- Renderer

::Renderer& RendererOf(RendererWrapper* self) {
    return ResolveOrRaise<::Renderer>(self);
}

bool get_enabled(RendererWrapper* self) {
    return RendererOf(self).GetEnabled();
}
void set_enabled(RendererWrapper* self, bool value) {
    RendererOf(self).SetEnabled(value);
}
void set_castShadows(RendererWrapper* self, bool value) {
    RendererOf(self).SetCastShadows(value);
}
void set_receiveShadows(RendererWrapper* self, bool value) {
    RendererOf(self).SetReceiveShadows(value);
}
void set_useLightProbes(RendererWrapper* self, bool value) {
    RendererOf(self).SetUseLightProbes(value);
}

MaterialWrapper* get_material(RendererWrapper* self) {
    return WrapperAs<MaterialWrapper>(RendererOf(self).GetMaterialForWriting(0, false));
}

void set_material(RendererWrapper* self, MaterialWrapper* value) {
    ::Renderer& renderer = RendererOf(self);
    if (renderer.GetMaterialCount() <= 1)
        renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<::Material>(ResolveOrNull<::Material>(value)), 0);
}

MaterialWrapper* get_sharedMaterial(RendererWrapper* self) {
    ::Renderer& renderer = RendererOf(self);
    if (renderer.GetMaterialCount() == 0)
        return nullptr;
    return WrapperAs<MaterialWrapper>(static_cast<::Material*>(renderer.GetMaterial(0)));
}

Ref<System::Array<Obj<MaterialWrapper>>> get_sharedMaterials(RendererWrapper* self) {
    ::Renderer& renderer = RendererOf(self);
    auto result = NewScriptingArray<Obj<MaterialWrapper>>(renderer.GetMaterialCount());
    for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        SetScriptingArrayElement(*result, i, WrapperAs<MaterialWrapper>(static_cast<::Material*>(renderer.GetMaterial(i))));
    return result;
}

void SetMaterials(::Renderer& renderer, System::Array<Obj<MaterialWrapper>>* value) {
    const int count = value != nullptr ? value->Length() : 0;
    renderer.SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
        renderer.SetMaterial(PPtr<::Material>(ResolveOrNull<::Material>((*value)[i].Get())), i);
}

void set_sharedMaterials(RendererWrapper* self, System::Array<Obj<MaterialWrapper>>* value) {
    SetMaterials(RendererOf(self), value);
}

Ref<System::Array<Obj<MaterialWrapper>>> get_materials(RendererWrapper* self) {
    ::Renderer& renderer = RendererOf(self);
    const int count = renderer.GetMaterialCount();
    auto result = NewScriptingArray<Obj<MaterialWrapper>>(count);
    for (int i = 0; i < count; ++i)
        SetScriptingArrayElement(*result, i, WrapperAs<MaterialWrapper>(renderer.GetMaterialForWriting(i, false)));
    return result;
}

void set_materials(RendererWrapper* self, System::Array<Obj<MaterialWrapper>>* value) {
    ::Renderer& renderer = RendererOf(self);
    if (value == nullptr)
        RaiseNullException("material array is null");
    SetMaterials(renderer, value);
}

TavroEngine::Bounds get_bounds(RendererWrapper* self) {
    ::Renderer& renderer = RendererOf(self);
    TavroEngine::Bounds value;
    value.m_Center = value.m_Extents = TavroEngine::Vector3(0, 0, 0);
    AABB box(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    if (renderer.GetGameObject() != nullptr && GetRendererBoundsOfGameObject(*renderer.GetGameObject(), box)) {
        value.m_Center = TavroEngine::Vector3(box.GetCenter().x, box.GetCenter().y, box.GetCenter().z);
        value.m_Extents = TavroEngine::Vector3(box.GetExtent().x, box.GetExtent().y, box.GetExtent().z);
    }
    return value;
}

// Scripts see the layer's user ID, not the stored unique ID that only the tag manager's bookkeeping uses.
int32_t get_sortingLayerID(RendererWrapper* self) {
    return int32_t(RendererOf(self).GetSortingLayerUserID());
}
int32_t get_sortingOrder(RendererWrapper* self) {
    return RendererOf(self).GetSortingOrder();
}
void set_sortingOrder(RendererWrapper* self, int32_t value) {
    // The stored order is 16 bits: larger values wrap as they do in the stored form.
    RendererOf(self).SetSortingOrder(int16_t(uint16_t(uint32_t(value))));
}

// --- MaterialPropertyBlock
using BlockWrapper = TavroEngine::MaterialPropertyBlock;

// Releases the script object's reference and clears m_Ptr: the finaliser's call after an explicit DestroyBlock then
// finds nothing to release, instead of dropping a reference it no longer holds.
void DestroyBlock(BlockWrapper* self) {
    if (self == nullptr || self->m_Ptr == 0)
        return;
    auto* shared = reinterpret_cast<SharedPropertyBlock*>(self->m_Ptr);
    self->m_Ptr = 0;
    if (shared->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete shared;
}

// --- Gradient
using GradientWrapper = TavroEngine::Gradient;

void Gradient_Init(GradientWrapper* self) {
    NullCheckArgument(self);
    self->m_Ptr = reinterpret_cast<intptr_t>(new GradientNEW());
}

// Frees the gradient and leaves m_Ptr as it is: the managed side calls this once, from its finaliser.
void Gradient_Cleanup(GradientWrapper* self) {
    if (self == nullptr || self->m_Ptr == 0)
        return;
    delete reinterpret_cast<GradientNEW*>(self->m_Ptr);
}

} // namespace MeshBindingsImpl

// The native property block behind a script block (null when it has none), for the drawing bindings.
const MaterialPropertyBlock* GetScriptPropertyBlock(const TavroEngine::MaterialPropertyBlock* block) {
    if (block == nullptr || block->m_Ptr == 0)
        return nullptr;
    return &reinterpret_cast<SharedPropertyBlock*>(block->m_Ptr)->block;
}

void RegisterMeshBindings() {
    using namespace MeshBindingsImpl;
    RegisterInternalCall("TavroEngine.Mesh::Internal_Create", &Internal_Create);
    RegisterInternalCall("TavroEngine.Mesh::Clear", &Clear);
    RegisterInternalCall("TavroEngine.Mesh::get_vertices", &get_vertices);
    RegisterInternalCall("TavroEngine.Mesh::set_vertices", &set_vertices);
    RegisterInternalCall("TavroEngine.Mesh::set_normals", &set_normals);
    RegisterInternalCall("TavroEngine.Mesh::set_tangents", &set_tangents);
    RegisterInternalCall("TavroEngine.Mesh::get_uv", &get_uv);
    RegisterInternalCall("TavroEngine.Mesh::set_uv", &set_uv);
    RegisterInternalCall("TavroEngine.Mesh::get_colors", &get_colors);
    RegisterInternalCall("TavroEngine.Mesh::set_colors", &set_colors);
    RegisterInternalCall("TavroEngine.Mesh::set_colors32", &set_colors32);
    RegisterInternalCall("TavroEngine.Mesh::INTERNAL_get_bounds",
                         static_cast<void (*)(MeshWrapper*, TavroEngine::Bounds*)>(&INTERNAL_get_bounds));
    RegisterInternalCall("TavroEngine.Mesh::RecalculateBounds", &RecalculateBounds);
    RegisterInternalCall("TavroEngine.Mesh::RecalculateNormals", &RecalculateNormals);
    RegisterInternalCall("TavroEngine.Mesh::Optimize", &Optimize);
    RegisterInternalCall("TavroEngine.Mesh::get_triangles", &get_triangles);
    RegisterInternalCall("TavroEngine.Mesh::set_triangles", &set_triangles);
    RegisterInternalCall("TavroEngine.Mesh::get_vertexCount", &get_vertexCount);
    RegisterInternalCall("TavroEngine.Mesh::MarkDynamic", &MarkDynamic);
    RegisterInternalCall("TavroEngine.MeshFilter::get_mesh", &get_mesh);
    RegisterInternalCall("TavroEngine.MeshFilter::set_mesh", &set_mesh);
    RegisterInternalCall("TavroEngine.MeshFilter::get_sharedMesh", &get_sharedMesh);
    RegisterInternalCall("TavroEngine.MeshFilter::set_sharedMesh", &set_sharedMesh);
    RegisterInternalCall("TavroEngine.TrailRenderer::get_time", &Trail_get_time);
    RegisterInternalCall("TavroEngine.TrailRenderer::set_time", &Trail_set_time);
    RegisterInternalCall("TavroEngine.LODGroup::set_enabled", &LOD_set_enabled);
    RegisterInternalCall("TavroEngine.Renderer::get_enabled", &get_enabled);
    RegisterInternalCall("TavroEngine.Renderer::set_enabled", &set_enabled);
    RegisterInternalCall("TavroEngine.Renderer::set_castShadows", &set_castShadows);
    RegisterInternalCall("TavroEngine.Renderer::set_receiveShadows", &set_receiveShadows);
    RegisterInternalCall("TavroEngine.Renderer::set_useLightProbes", &set_useLightProbes);
    RegisterInternalCall("TavroEngine.Renderer::get_material", &get_material);
    RegisterInternalCall("TavroEngine.Renderer::set_material", &set_material);
    RegisterInternalCall("TavroEngine.Renderer::get_sharedMaterial", &get_sharedMaterial);
    RegisterInternalCall("TavroEngine.Renderer::set_sharedMaterial", &set_material);
    RegisterInternalCall("TavroEngine.Renderer::get_sharedMaterials", &get_sharedMaterials);
    RegisterInternalCall("TavroEngine.Renderer::set_sharedMaterials", &set_sharedMaterials);
    RegisterInternalCall("TavroEngine.Renderer::get_materials", &get_materials);
    RegisterInternalCall("TavroEngine.Renderer::set_materials", &set_materials);
    RegisterInternalCall("TavroEngine.Renderer::get_bounds", &get_bounds);
    RegisterInternalCall("TavroEngine.Renderer::get_sortingLayerID", &get_sortingLayerID);
    RegisterInternalCall("TavroEngine.Renderer::get_sortingOrder", &get_sortingOrder);
    RegisterInternalCall("TavroEngine.Renderer::set_sortingOrder", &set_sortingOrder);
    RegisterInternalCall("TavroEngine.MaterialPropertyBlock::DestroyBlock", &DestroyBlock);
    RegisterInternalCall("TavroEngine.Gradient::Init", &Gradient_Init);
    RegisterInternalCall("TavroEngine.Gradient::Cleanup", &Gradient_Cleanup);
}
