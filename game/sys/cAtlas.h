#pragma once

// Sprite atlases of the 2D layer: one texture holding many small images, one shared material and a table naming
// each image's place (mbAtlas, a behaviour stored in an atlas prefab). Quads (RECT), tiled areas (TILE) and
// elliptical pies (FAN) are built from image names, one or several images per mesh (cAtlasMeshSpec each), into
// objects that carry mbAtlasObj, which frees their mesh (never the shared atlas material) with the object.
// cAtlasManager loads an atlas prefab by path and forwards to it. A name missing from the table builds nothing.
// A fan step of 0 (or not a number) draws the fan in one step from start to end, a tiny one at most
// kMaxFanSegments segments; an image of width or height 0 builds no tiles. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/List.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
class Material;
class Mesh;
class Texture;
} // namespace TavroEngine

namespace Tovrin1::Sys {

enum class eMeshType : int32_t { RECT = 0, TILE = 1, FAN = 2 };

enum class eBorderFlag : int32_t {
    LEFT = 1,
    RIGHT = 2,
    TOP = 4,
    BOTTOM = 8,
    LEFT_RIGHT = 3,
    LEFT_TOP = 5,
    RIGHT_TOP = 6,
    LEFT_RIGHT_TOP = 7,
    LEFT_BOTTOM = 9,
    RIGHT_BOTTOM = 10,
    LEFT_RIGHT_BOTTOM = 11,
    LEFT_TOP_BOTTOM = 13,
    RIGHT_TOP_BOTTOM = 14,
    ALL = 15,
};

// One image of an atlas: its rectangle in texture coordinates (x, y the left-bottom corner) and its pixel size.
class cAtlasInfo : public System::Object {
    TAVRO_SCRIPT_CLASS(cAtlasInfo, System::Object)
public:
    cAtlasInfo() = default;
    cAtlasInfo(const Obj<TavroEngine::Texture>& tex, TavroEngine::Rect rect);
    cAtlasInfo(System::String name, float x, float y, float width, float height, int32_t texWid, int32_t texHei)
        : name(std::move(name)), x(x), y(y), width(width), height(height), texWid(texWid), texHei(texHei) {}
    cAtlasInfo(const cAtlasInfo& other) = default;
    System::String ToString() const override;

    System::String name;
    float x = 0, y = 0, width = 0, height = 0;
    int32_t texWid = 0, texHei = 0;
};

// One image placed in a mesh.
class cAtlasMeshSpec : public System::Object {
public:
    using Color = TavroEngine::Color;
    using Vector3 = TavroEngine::Vector3;

    cAtlasMeshSpec(std::string name, Color color, Vector3 org, eOriginIs originIs, float wid, float hei, bool tile)
        : name(std::move(name)), org(org), color(color), originIs(originIs), wid(wid), hei(hei) {
        set_tile(tile);
    }
    cAtlasMeshSpec(std::string name, Vector3 org, eOriginIs originIs, float wid, float hei, bool tile)
        : cAtlasMeshSpec(std::move(name), Color(1, 1, 1, 1), org, originIs, wid, hei, tile) {}
    cAtlasMeshSpec(std::string name, Color color, eOriginIs originIs, float wid, float hei, bool tile)
        : cAtlasMeshSpec(std::move(name), color, Vector3(0, 0, 0), originIs, wid, hei, tile) {}
    cAtlasMeshSpec(std::string name, eOriginIs originIs, float wid, float hei, bool tile)
        : cAtlasMeshSpec(std::move(name), Color(1, 1, 1, 1), Vector3(0, 0, 0), originIs, wid, hei, tile) {}
    cAtlasMeshSpec(std::string name, float wid, float hei, bool tile)
        : cAtlasMeshSpec(std::move(name), Color(1, 1, 1, 1), Vector3(0, 0, 0), eOriginIs::CENTER, wid, hei, tile) {}

    void set_tile(bool tile) { type = tile ? eMeshType::TILE : eMeshType::RECT; }
    void SetFan(float from, float to, float step) {
        type = eMeshType::FAN;
        fanFrom = from;
        fanTo = to;
        fanStep = step;
    }

    std::string name;
    Vector3 org;
    Color color;
    eOriginIs originIs;
    float wid, hei;
    eMeshType type = eMeshType::RECT;
    float fanFrom = 0, fanTo = 0, fanStep = 0;
};

using SpecList = std::vector<Ref<cAtlasMeshSpec>>;

} // namespace Tovrin1::Sys

class mbAtlas : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAtlas, TavroEngine::ScriptBehaviour)
public:
    // The most segments a fan is cut into, however small its step.
    static constexpr int32_t kMaxFanSegments = 4096;
    using cAtlasInfo = Tovrin1::Sys::cAtlasInfo;
    using cAtlasMeshSpec = Tovrin1::Sys::cAtlasMeshSpec;
    using Color = TavroEngine::Color;
    using Vector3 = TavroEngine::Vector3;
    using eOriginIs = Tovrin1::Sys::eOriginIs;
    using eBorderFlag = Tovrin1::Sys::eBorderFlag;
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    using MeshRef = Obj<TavroEngine::Mesh>;

    Obj<TavroEngine::Material> material() const { return m_material; }
    std::vector<Ref<cAtlasInfo>> info() const;
    int32_t texWid() const { return m_texWid; }
    int32_t texHei() const { return m_texHei; }
    Ref<cAtlasInfo> GetInfo(const std::string& name) const;

    GameObjectRef GenerateObj(const std::string& name, const MeshRef& mesh);
    GameObjectRef GenerateObj(const Ref<cAtlasMeshSpec>& spec);
    GameObjectRef GenerateObj(const Tovrin1::Sys::SpecList* specs);
    GameObjectRef GenerateObj(const std::string& name, Color color, Vector3 org, eOriginIs originIs, float wid,
                              float hei, bool tile);
    GameObjectRef GenerateObj(const std::string& name, Vector3 org, eOriginIs originIs, float wid, float hei,
                              bool tile);
    GameObjectRef GenerateObj(const std::string& name, Color color, eOriginIs originIs, float wid, float hei,
                              bool tile);
    GameObjectRef GenerateObj(const std::string& name, eOriginIs originIs, float wid, float hei, bool tile);
    GameObjectRef GenerateObj(const std::string& name, float wid, float hei, bool tile);

    // The single-image meshes, one per form of the image constructors (a tiled area when `tile`).
    MeshRef GenerateMesh(const std::string& name, Color color, Vector3 org, eOriginIs originIs, float wid, float hei,
                         bool tile);
    MeshRef GenerateMesh(const std::string& name, Vector3 org, eOriginIs originIs, float wid, float hei, bool tile);
    MeshRef GenerateMesh(const std::string& name, Color color, eOriginIs originIs, float wid, float hei, bool tile);
    MeshRef GenerateMesh(const std::string& name, eOriginIs originIs, float wid, float hei, bool tile);
    MeshRef GenerateMesh(const std::string& name, float wid, float hei, bool tile);
    MeshRef GenerateMesh(const Ref<cAtlasMeshSpec>& spec) { return ModifyMesh(nullptr, spec); }
    MeshRef GenerateMesh(const Tovrin1::Sys::SpecList& specs) { return ModifyMesh(nullptr, specs); }
    MeshRef ModifyMesh(const MeshRef& mesh, const Ref<cAtlasMeshSpec>& spec);
    MeshRef ModifyMesh(const MeshRef& mesh, const Tovrin1::Sys::SpecList& specs);
    // A copy of the atlas material showing only that image on a 0..1 quad; null for an unknown name.
    Obj<TavroEngine::Material> GenerateMaterial(const std::string& name);

    void SetBorder(const std::string& name, eBorderFlag border, int32_t size) {
        SetBorder(GetInfo(name), border, size);
    }
    void SetBorder(const Ref<cAtlasInfo>& info, eBorderFlag border, int32_t size);
    static bool has(eBorderFlag border, eBorderFlag flag) { return (int32_t(border) & int32_t(flag)) == int32_t(flag); }

    void initMakeMesh();
    void makeMesh(const Ref<cAtlasMeshSpec>& spec) { makeMesh(GetInfo(spec->name), spec); }
    void makeMesh(const Ref<cAtlasInfo>& info, const Ref<cAtlasMeshSpec>& spec);
    void makeMesh(const Ref<cAtlasInfo>& info, float wid, float hei, Vector3 org, eOriginIs originIs, Color color);
    void makeTileMesh(const Ref<cAtlasInfo>& info, float wid, float hei, Vector3 org, eOriginIs originIs, Color color);
    void makeFanMesh(const Ref<cAtlasInfo>& info, const cAtlasMeshSpec& spec);
    MeshRef updateMakeMesh(const MeshRef& mesh);
    const Tovrin1::Sys::cMeshMaker* maker() const { return m_maker.Get(); }

    Obj<TavroEngine::Material> m_material;
    Ref<System::Collections::Generic::List<Ref<cAtlasInfo>>> m_info;
    int32_t m_texWid = 0;
    int32_t m_texHei = 0;

private:
    Ref<Tovrin1::Sys::cMeshMaker> m_maker;
};

// Frees the meshes of its object, and a per-object material copy ("(Instance)"), when the object is destroyed.
class mbAtlasObj : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAtlasObj, TavroEngine::ScriptBehaviour)
    void OnDestroy();
};

namespace Tovrin1::Sys {

// An atlas prefab loaded by path (from the registered bundles), or a given atlas behaviour.
class cAtlasManager : public System::Object {
public:
    explicit cAtlasManager(const std::string& prefabPath);
    explicit cAtlasManager(Obj<mbAtlas> script) : m_script(std::move(script)) {}

    Obj<mbAtlas> script() const { return m_script; }
    Obj<TavroEngine::Material> material() const { return m_script->material(); }
    std::vector<Ref<cAtlasInfo>> info() const { return m_script->info(); }
    int32_t texWid() const { return m_script->texWid(); }
    int32_t texHei() const { return m_script->texHei(); }
    Ref<cAtlasInfo> GetInfo(const std::string& name) const { return m_script->GetInfo(name); }
    // The name must be in the table.
    int32_t GetTexWid(const std::string& name) const { return GetInfo(name)->texWid; }
    int32_t GetTexHei(const std::string& name) const { return GetInfo(name)->texHei; }
    template <class... A> Obj<TavroEngine::GameObject> GenerateObj(A&&... args) {
        return m_script->GenerateObj(std::forward<A>(args)...);
    }
    // The manager's single-image meshes are plain quads: their `tile` argument is not passed on.
    Obj<TavroEngine::Mesh> GenerateMesh(const std::string& name, TavroEngine::Color color, TavroEngine::Vector3 org,
                                        eOriginIs originIs, float wid, float hei, bool /*tile*/) {
        return m_script->GenerateMesh(name, color, org, originIs, wid, hei, false);
    }
    Obj<TavroEngine::Mesh> GenerateMesh(const std::string& name, TavroEngine::Vector3 org, eOriginIs originIs,
                                        float wid, float hei, bool /*tile*/) {
        return m_script->GenerateMesh(name, org, originIs, wid, hei, false);
    }
    Obj<TavroEngine::Mesh> GenerateMesh(const std::string& name, TavroEngine::Color color, eOriginIs originIs,
                                        float wid, float hei, bool /*tile*/) {
        return m_script->GenerateMesh(name, color, originIs, wid, hei, false);
    }
    Obj<TavroEngine::Mesh> GenerateMesh(const std::string& name, eOriginIs originIs, float wid, float hei,
                                        bool /*tile*/) {
        return m_script->GenerateMesh(name, originIs, wid, hei, false);
    }
    Obj<TavroEngine::Mesh> GenerateMesh(const std::string& name, float wid, float hei, bool /*tile*/) {
        return m_script->GenerateMesh(name, wid, hei, false);
    }
    Obj<TavroEngine::Mesh> GenerateMesh(const Ref<cAtlasMeshSpec>& spec) { return m_script->GenerateMesh(spec); }
    Obj<TavroEngine::Mesh> GenerateMesh(const Tovrin1::Sys::SpecList& specs) { return m_script->GenerateMesh(specs); }
    template <class... A> Obj<TavroEngine::Mesh> ModifyMesh(A&&... args) {
        return m_script->ModifyMesh(std::forward<A>(args)...);
    }
    Obj<TavroEngine::Material> GenerateMaterial(const std::string& name) { return m_script->GenerateMaterial(name); }
    // Step-by-step building: images of several atlases or at computed positions appended into one mesh.
    void initMakeMesh() { m_script->initMakeMesh(); }
    template <class... A> void makeMesh(A&&... args) { m_script->makeMesh(std::forward<A>(args)...); }
    template <class... A> void makeTileMesh(A&&... args) { m_script->makeTileMesh(std::forward<A>(args)...); }
    Obj<TavroEngine::Mesh> updateMakeMesh(const Obj<TavroEngine::Mesh>& mesh) { return m_script->updateMakeMesh(mesh); }

private:
    Obj<mbAtlas> m_script;
};

} // namespace Tovrin1::Sys
