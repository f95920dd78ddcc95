#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/ScriptNativeValue.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "platform/runtime/Array.h"

struct ScriptClass;
class GradientNEW;

// The script-facing meshes and renderers: Mesh, MeshFilter, Renderer, TrailRenderer, LODGroup, the bone-weight value and the material
// property block's finaliser. Members call the internal calls of engine/render/bindings/MeshBindings.cpp.
namespace TavroEngine {

class Material;
class Texture;

// Four bone influences of one vertex, in the engine's layout (weights, then indices).
struct BoneWeight {
    float m_Weight0 = 0, m_Weight1 = 0, m_Weight2 = 0, m_Weight3 = 0;
    int32_t m_BoneIndex0 = 0, m_BoneIndex1 = 0, m_BoneIndex2 = 0, m_BoneIndex3 = 0;

    float weight0() const { return m_Weight0; }
    void set_weight0(float v) { m_Weight0 = v; }
    float weight1() const { return m_Weight1; }
    void set_weight1(float v) { m_Weight1 = v; }
    float weight2() const { return m_Weight2; }
    void set_weight2(float v) { m_Weight2 = v; }
    float weight3() const { return m_Weight3; }
    void set_weight3(float v) { m_Weight3 = v; }
    int32_t boneIndex0() const { return m_BoneIndex0; }
    void set_boneIndex0(int32_t v) { m_BoneIndex0 = v; }
    int32_t boneIndex1() const { return m_BoneIndex1; }
    void set_boneIndex1(int32_t v) { m_BoneIndex1 = v; }
    int32_t boneIndex2() const { return m_BoneIndex2; }
    void set_boneIndex2(int32_t v) { m_BoneIndex2 = v; }
    int32_t boneIndex3() const { return m_BoneIndex3; }
    void set_boneIndex3(int32_t v) { m_BoneIndex3 = v; }

    int32_t GetHashCode() const;
    // Exact equality of every field (the weights as a Vector4's Equals); false for anything but a boxed BoneWeight.
    bool Equals(const System::Object* other) const;
    bool Equals(const BoneWeight& other) const;
    // Indices equal and weights equal within Vector4's == tolerance.
    friend bool operator==(const BoneWeight& a, const BoneWeight& b);
    friend bool operator!=(const BoneWeight& a, const BoneWeight& b) { return !(a == b); }

    static const ScriptClass& StaticClass();
};

class Mesh : public Object {
    TAVRO_SCRIPT_CLASS(Mesh, Object)

    // The script API's `new Mesh()`: a wrapper linked to a new empty engine mesh.
    static Obj<Mesh> Create();
    static void Internal_Create(Mesh* self);

    void Clear(bool keepVertexLayout);
    void Clear() { Clear(true); }
    Ref<System::Array<Vector3>> vertices();
    void set_vertices(const Ref<System::Array<Vector3>>& value);
    void set_normals(const Ref<System::Array<Vector3>>& value);
    void set_tangents(const Ref<System::Array<Vector4>>& value);
    Ref<System::Array<Vector2>> uv();
    void set_uv(const Ref<System::Array<Vector2>>& value);
    Ref<System::Array<Color>> colors();
    void set_colors(const Ref<System::Array<Color>>& value);
    void set_colors32(const Ref<System::Array<Color32>>& value);
    Ref<System::Array<int32_t>> triangles();
    void set_triangles(const Ref<System::Array<int32_t>>& value);
    int32_t vertexCount();
    Bounds bounds();
    void RecalculateBounds();
    void RecalculateNormals();
    void Optimize();
    void MarkDynamic();
};

class MeshFilter : public Component {
    TAVRO_SCRIPT_CLASS(MeshFilter, Component)

    Obj<Mesh> mesh();
    void set_mesh(const Obj<Mesh>& value);
    Obj<Mesh> sharedMesh();
    void set_sharedMesh(const Obj<Mesh>& value);
};

class Renderer : public Component {
    TAVRO_SCRIPT_CLASS(Renderer, Component)

    bool enabled();
    void set_enabled(bool value);
    void set_castShadows(bool value);
    void set_receiveShadows(bool value);
    Obj<Material> material();
    void set_material(const Obj<Material>& value);
    Obj<Material> sharedMaterial();
    void set_sharedMaterial(const Obj<Material>& value);
    Ref<System::Array<Obj<Material>>> sharedMaterials();
    void set_sharedMaterials(const Ref<System::Array<Obj<Material>>>& value);
    Ref<System::Array<Obj<Material>>> materials();
    void set_materials(const Ref<System::Array<Obj<Material>>>& value);
    Bounds bounds();
    void set_useLightProbes(bool value);
    int32_t sortingLayerID();
    int32_t sortingOrder();
    void set_sortingOrder(int32_t value);
};

class MeshRenderer : public Renderer {
    TAVRO_SCRIPT_CLASS(MeshRenderer, Renderer)
};

// Trails behind a moving object (engine/render/trail/TrailRenderer.h); `time` is stored without a check.
class TrailRenderer : public Renderer {
    TAVRO_SCRIPT_CLASS(TrailRenderer, Renderer)

    float time();
    void set_time(float value);
};

// Level-of-detail switching (engine/render/lod/LODGroup.h); scripts can only switch it on and off.
class LODGroup : public Component {
    TAVRO_SCRIPT_CLASS(LODGroup, Component)

    void set_enabled(bool value);
};

// A script object owning one reference to a native property block (m_Ptr, the engine's link, not a field of the
// script class), when it holds one: scripts neither make nor fill blocks, they hand one to Graphics.DrawMesh. DestroyBlock releases it and clears m_Ptr, so the finaliser
// after an explicit release frees nothing twice.
class MaterialPropertyBlock : public System::Object {
    TAVRO_SCRIPT_CLASS(MaterialPropertyBlock, System::Object)

    ~MaterialPropertyBlock() override;
    void DestroyBlock();

    intptr_t m_Ptr = 0;
};

struct GradientColorKey {
    Color color;
    float time = 0;
    GradientColorKey() = default;
    GradientColorKey(const Color& col, float t) : color(col), time(t) {}
    static const ScriptClass& StaticClass();
};

struct GradientAlphaKey {
    float alpha = 0;
    float time = 0;
    GradientAlphaKey() = default;
    GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    static const ScriptClass& StaticClass();
};

// A colour gradient owned by the script object (m_Ptr): the constructor's Init makes it, the destructor's Cleanup
// (its only caller) frees it. The script-field serializer copies the gradient through its native value.
class Gradient : public System::Object, public IScriptNativeValue<::GradientNEW> {
    TAVRO_SCRIPT_CLASS(Gradient, System::Object)

    Gradient();
    ~Gradient() override;
    // Raises NullReferenceException ("GetRef") when there is no native gradient.
    ::GradientNEW& GetNativeValue() override;

    intptr_t m_Ptr = 0;

private:
    void Init();
    void Cleanup();
};

} // namespace TavroEngine
