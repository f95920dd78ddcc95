#pragma once

// The base of the 2D layer's mesh panels: objects cut from one texture through a table of pixel rectangles (the
// bitmap string, the user status panel). A subclass constructs the base with its table and texture, then for every
// build calls iniMesh, appends quads (makeMesh, makeMeshNum) and finishes with one updateMesh; the number and circle
// gauge builders do all three steps themselves. The first build of an object usually goes through generateObj (its
// generator builds into a null mesh, so a new one), later builds rewrite the object's mesh in place (getMesh).
//
// Coordinates: positions are design pixels, x right and y down; the mesh stores y negated. Rectangles are pixels
// from the texture's top-left; texture coordinates have v = 1 at the top. The working lists live as long as the
// panel and are cleared for every build, and the arrays handed to the mesh are kept and reused while the vertex
// count stays, so a panel rebuilt every frame (a timer, a score) makes no new lists, arrays or meshes.
//
// Faults refused rather than followed: a circle gauge whose step cannot advance (no division, a negative one) or
// whose rate is not a number draws from start to end in one step, and no gauge has more than kMaxGaugeSegments fan
// steps. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TavroEngine {
class GameObject;
class Material;
class Mesh;
} // namespace TavroEngine

namespace Tovrin1::Common {

class cPanelBase : public System::Object {
    TAVRO_SCRIPT_CLASS(cPanelBase, System::Object)
public:
    using Vector2 = TavroEngine::Vector2;
    using Vector3 = TavroEngine::Vector3;
    using Color = TavroEngine::Color;
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    using MeshRef = Obj<TavroEngine::Mesh>;

    // One pixel rectangle of the texture: left, top (counted down from the texture's top), width, height.
    struct cRectSpec {
        int16_t u = 0, v = 0, w = 0, h = 0;
        constexpr cRectSpec() = default;
        constexpr cRectSpec(int16_t u_, int16_t v_, int16_t w_, int16_t h_) : u(u_), v(v_), w(w_), h(h_) {}
        bool operator==(const cRectSpec&) const = default;
    };
    // A mesh generator generateObj calls once.
    using dGenMesh = std::function<MeshRef()>;

    // The most fan steps one circle gauge is cut into.
    static constexpr int32_t kMaxGaugeSegments = 4096;

    // An empty texPath makes no material (a subclass may set m_material itself).
    cPanelBase(std::vector<cRectSpec> rectSpec, const std::string& texPath, int32_t texWid, int32_t texHei);

    // Places `obj` under `parent` (none when null) at design position (ox, oy, oz) with scale 1; a null obj is
    // ignored.
    static void setChild(const GameObjectRef& obj, float ox, float oy, float oz, const GameObjectRef& parent);

    // ---- for subclasses (public so that owners and tests can drive a panel directly) ----

    // A path ending in ".mat" loads that material (resource paths without the extension); any other path loads a
    // texture and makes a 2D-layer material over it.
    void setupMaterial(const std::string& texPath);
    // Entry r of the table; outside it the assertion "out of range" and an IndexOutOfRangeException.
    const cRectSpec& getRectSpec(int32_t r) const;
    void iniMesh();
    void makeMesh(const cRectSpec& spec, Vector3 p, float w, float h);
    void makeMesh(int32_t index, Vector3 p);
    void makeMesh(int32_t index, float x, float y, float z) { makeMesh(index, Vector3(x, y, z)); }
    void makeMesh(int32_t index, Vector3 p, float w, float h) { makeMesh(getRectSpec(index), p, w, h); }
    // A row of digit quads from numTbl (entries 0-9 the digits, entry 10 any other character; a space advances by
    // the width of "0" and draws nothing). Answers the pen's x after the last character.
    float makeMeshNum(std::u16string_view str, std::span<const int16_t> numTbl, Vector3 p);
    float makeMeshNum(std::u16string_view str, std::span<const int16_t> numTbl, float x, float y, float z) {
        return makeMeshNum(str, numTbl, Vector3(x, y, z));
    }
    MeshRef genMeshNum(const MeshRef& mesh, std::u16string_view str, std::span<const int16_t> numTbl, Vector3 p);
    // Circle gauges of m_circleGaugeDiv steps a turn, radius m_circleGaugeR, from m_circleGaugeTop; L turns
    // counter-clockwise, R is its mirror image.
    MeshRef genMeshCircleGaugeL(const MeshRef& mesh, float rate, const cRectSpec& sp);
    MeshRef genMeshCircleGaugeR(const MeshRef& mesh, float rate, const cRectSpec& sp);
    // Writes the working lists into `mesh` (a new one when null) with white vertex colours.
    MeshRef updateMesh(const MeshRef& mesh);
    MeshRef updateMesh(const MeshRef& mesh, const Ref<System::Array<Vector3>>& vertices,
                       const Ref<System::Array<Vector2>>& uv, const Ref<System::Array<int32_t>>& triangles,
                       const Ref<System::Array<Color>>& colors);
    virtual void endMesh(const MeshRef& mesh);
    MeshRef getMesh(const GameObjectRef& obj);
    Obj<TavroEngine::Material> getMaterial(const GameObjectRef& obj);
    GameObjectRef generateObj(const std::string& name, const dGenMesh& genMesh);

    float texWid() const { return m_texWid; }
    float texHei() const { return m_texHei; }
    int32_t rectCount() const { return int32_t(m_rectSpec.size()); }

    Obj<TavroEngine::Material> m_material;
    float m_texWid = 0;
    float m_texHei = 0;
    std::vector<cRectSpec> m_rectSpec;
    std::vector<Vector3> p_vertices;
    std::vector<Vector2> p_uv;
    std::vector<int32_t> p_triangles;
    // Null in the base; a subclass that colours its vertices makes it.
    std::unique_ptr<std::vector<Color>> p_colors;
    Vector3 p_v0, p_v1, p_v2, p_v3;
    Vector2 p_u0, p_u1, p_u2, p_u3;
    int32_t m_circleGaugeDiv = 0;
    float m_circleGaugeR = 0;
    float m_circleGaugeTop = 0;

protected:
    // Arrays of exactly the given length, kept between builds.
    Ref<System::Array<Vector3>> vertexArray(size_t n);
    Ref<System::Array<Vector2>> uvArray(size_t n);
    Ref<System::Array<int32_t>> triangleArray(size_t n);
    Ref<System::Array<Color>> whiteArray(size_t n);

private:
    MeshRef genMeshCircleGauge(const MeshRef& mesh, float rate, const cRectSpec& sp, float mirror);

    Ref<System::Array<Vector3>> m_vertexArray;
    Ref<System::Array<Vector2>> m_uvArray;
    Ref<System::Array<int32_t>> m_triangleArray;
    Ref<System::Array<Color>> m_whiteArray;
};

} // namespace Tovrin1::Common
