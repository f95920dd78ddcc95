#include "tools/modelgen/ModelGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <tuple>
#include <utility>

namespace modelgen {

namespace {

constexpr float kPi = 3.14159265358979323846f;

Vec3 Add(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 Sub(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 Mul(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Normalize(Vec3 a) {
    const float len = std::sqrt(Dot(a, a));
    return len > 0 ? Mul(a, 1.0f / len) : Vec3{0, 1, 0};
}

Quat AxisAngle(Vec3 axis, float degrees) {
    const float half = degrees * kPi / 360.0f;
    const float s = std::sin(half);
    axis = Normalize(axis);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// Builds a mesh part by part; every part is one primitive with its material. Skinned builders give each vertex
// its joints and weights through `skin`.
class MeshBuilder {
public:
    using SkinFn = std::array<float, 8> (*)(Vec3, int);

    explicit MeshBuilder(ModelDef& model) : m_Model(model) {}

    int Material(const std::string& name, Color color) {
        for (size_t i = 0; i < m_Model.materials.size(); ++i)
            if (m_Model.materials[i].name == name)
                return static_cast<int>(i);
        m_Model.materials.push_back({name, color});
        return static_cast<int>(m_Model.materials.size() - 1);
    }

    // A flat quad (four corners, counter-clockwise seen from the side its normal faces, which is worked out from
    // the outward direction `out` so callers need not mind the corner order).
    void Quad(Primitive& p, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 out) {
        Vec3 n = Normalize(Cross(Sub(b, a), Sub(c, a)));
        if (Dot(n, out) < 0) {
            std::swap(b, d);
            n = Mul(n, -1);
        }
        const uint32_t base = static_cast<uint32_t>(p.positions.size());
        const Vec3 corners[4] = {a, b, c, d};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            p.positions.push_back(corners[i]);
            p.normals.push_back(n);
            p.uvs.push_back({uv[i][0], uv[i][1]});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            p.indices.push_back(base + i);
    }

    void Triangle(Primitive& p, Vec3 a, Vec3 b, Vec3 c, Vec3 out) {
        Vec3 n = Normalize(Cross(Sub(b, a), Sub(c, a)));
        if (Dot(n, out) < 0) {
            std::swap(b, c);
            n = Mul(n, -1);
        }
        const uint32_t base = static_cast<uint32_t>(p.positions.size());
        for (Vec3 v : {a, b, c}) {
            p.positions.push_back(v);
            p.normals.push_back(n);
            p.uvs.push_back({v.x - std::floor(v.x), v.z - std::floor(v.z)});
        }
        for (uint32_t i = 0; i < 3; ++i)
            p.indices.push_back(base + i);
    }

    Primitive& Part(MeshDef& mesh, int material) {
        for (Primitive& p : mesh.primitives)
            if (p.material == material)
                return p;
        mesh.primitives.push_back({});
        mesh.primitives.back().material = material;
        return mesh.primitives.back();
    }

    void Box(MeshDef& mesh, int material, Vec3 center, Vec3 size) {
        Primitive& p = Part(mesh, material);
        const Vec3 h = Mul(size, 0.5f);
        auto corner = [&](float sx, float sy, float sz) {
            return Vec3{center.x + sx * h.x, center.y + sy * h.y, center.z + sz * h.z};
        };
        Quad(p, corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), {1, 0, 0});
        Quad(p, corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), {-1, 0, 0});
        Quad(p, corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), {0, 1, 0});
        Quad(p, corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), {0, -1, 0});
        Quad(p, corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), {0, 0, 1});
        Quad(p, corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), {0, 0, -1});
    }

    // A closed cylinder along the X axis (wheels, barrels lie on their side when `axis` is 0; 1 stands it up).
    void Cylinder(MeshDef& mesh, int material, Vec3 center, float radius, float length, int axis, int segments) {
        Primitive& p = Part(mesh, material);
        auto at = [&](float angle, float along) {
            const float a = radius * std::cos(angle), b = radius * std::sin(angle);
            return axis == 0 ? Vec3{center.x + along, center.y + a, center.z + b}
                             : Vec3{center.x + a, center.y + along, center.z + b};
        };
        const Vec3 axisDir = axis == 0 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const float half = length * 0.5f;
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            const Vec3 mid = Sub(at((a0 + a1) * 0.5f, 0), center);
            Quad(p, at(a0, -half), at(a1, -half), at(a1, half), at(a0, half), mid);
            Triangle(p, Add(center, Mul(axisDir, half)), at(a0, half), at(a1, half), axisDir);
            Triangle(p, Add(center, Mul(axisDir, -half)), at(a1, -half), at(a0, -half), Mul(axisDir, -1));
        }
    }

    // A faceted sphere (latitude bands of quads, triangles at the poles).
    void Sphere(MeshDef& mesh, int material, Vec3 center, float radius, int bands, int segments) {
        Primitive& p = Part(mesh, material);
        auto at = [&](int band, int seg) {
            const float lat = kPi * band / bands - kPi / 2, lon = 2 * kPi * seg / segments;
            return Vec3{center.x + radius * std::cos(lat) * std::cos(lon), center.y + radius * std::sin(lat),
                        center.z + radius * std::cos(lat) * std::sin(lon)};
        };
        for (int b = 0; b < bands; ++b) {
            for (int s = 0; s < segments; ++s) {
                const Vec3 out = Sub(at(b, s), center);
                const Vec3 outward = Normalize(Add(Add(Sub(at(b, s), center), Sub(at(b + 1, s + 1), center)), out));
                if (b == 0)
                    Triangle(p, at(0, 0), at(1, s), at(1, s + 1), outward);
                else if (b == bands - 1)
                    Triangle(p, at(bands, 0), at(b, s + 1), at(b, s), outward);
                else
                    Quad(p, at(b, s), at(b, s + 1), at(b + 1, s + 1), at(b + 1, s), outward);
            }
        }
    }

    // A flat road strip through (left, right) edge pairs, facing up.
    void Strip(MeshDef& mesh, int material, const std::vector<std::pair<Vec3, Vec3>>& edges) {
        Primitive& p = Part(mesh, material);
        for (size_t i = 0; i + 1 < edges.size(); ++i) {
            const Vec3 up =
                Normalize(Cross(Sub(edges[i + 1].first, edges[i].first), Sub(edges[i].second, edges[i].first)));
            Quad(p, edges[i].first, edges[i].second, edges[i + 1].second, edges[i + 1].first,
                 Dot(up, {0, 1, 0}) >= 0 ? up : Mul(up, -1));
        }
    }

private:
    ModelDef& m_Model;
};

int AddNode(ModelDef& m, const std::string& name, int parent, Vec3 t) {
    NodeDef n;
    n.name = name;
    n.parent = parent;
    n.translation = t;
    m.nodes.push_back(n);
    return static_cast<int>(m.nodes.size() - 1);
}

// Skin weights by position: the vertex goes to the joint whose part it belongs to; parts are tagged by the
// builder through a part-to-joint table.
void WeighPrimitiveVertices(Primitive& p, size_t firstVertex, uint16_t joint, uint16_t blendJoint, float blendBelowY,
                            float blendWeight) {
    p.joints.resize(p.positions.size(), {0, 0, 0, 0});
    p.weights.resize(p.positions.size(), {0, 0, 0, 0});
    for (size_t v = firstVertex; v < p.positions.size(); ++v) {
        if (blendJoint != joint && p.positions[v].y < blendBelowY) {
            p.joints[v] = {joint, blendJoint, 0, 0};
            p.weights[v] = {1 - blendWeight, blendWeight, 0, 0};
        } else {
            p.joints[v] = {joint, 0, 0, 0};
            p.weights[v] = {1, 0, 0, 0};
        }
    }
}

// One skinned body part: a box bound to one joint (vertices below `blendBelowY` shared with `blendJoint`).
void SkinnedBox(MeshBuilder& b, MeshDef& mesh, int material, Vec3 center, Vec3 size, uint16_t joint,
                uint16_t blendJoint = 0xffff, float blendBelowY = -1e9f, float blendWeight = 0) {
    Primitive& p = b.Part(mesh, material);
    const size_t first = p.positions.size();
    b.Box(mesh, material, center, size);
    WeighPrimitiveVertices(p, first, joint, blendJoint == 0xffff ? joint : blendJoint, blendBelowY, blendWeight);
}

void SkinnedSphere(MeshBuilder& b, MeshDef& mesh, int material, Vec3 center, float radius, uint16_t joint) {
    Primitive& p = b.Part(mesh, material);
    const size_t first = p.positions.size();
    b.Sphere(mesh, material, center, radius, 6, 8);
    WeighPrimitiveVertices(p, first, joint, joint, -1e9f, 0);
}

ChannelDef Rotations(int node, const std::vector<float>& times, Vec3 axis, const std::vector<float>& degrees) {
    ChannelDef c;
    c.node = node;
    c.path = ChannelPath::kRotation;
    c.times = times;
    for (float d : degrees) {
        const Quat q = AxisAngle(axis, d);
        c.values.insert(c.values.end(), {q.x, q.y, q.z, q.w});
    }
    return c;
}

ChannelDef Translations(int node, const std::vector<float>& times, const std::vector<Vec3>& values) {
    ChannelDef c;
    c.node = node;
    c.path = ChannelPath::kTranslation;
    c.times = times;
    for (Vec3 v : values)
        c.values.insert(c.values.end(), {v.x, v.y, v.z});
    return c;
}

// The bike's body (wheels, body, tank, seat, fork, handlebar) into `mesh`, standing on the ground at the origin with
// its front toward +z.
void BikeBody(MeshBuilder& b, MeshDef& mesh, Color body) {
    const int tyre = b.Material("Tyre", {0.08f, 0.08f, 0.08f, 1});
    const int paint = b.Material("Paint", body);
    const int chrome = b.Material("Chrome", {0.75f, 0.75f, 0.8f, 1});
    const int seat = b.Material("Seat", {0.3f, 0.15f, 0.05f, 1});
    b.Cylinder(mesh, tyre, {0, 0.35f, 0.7f}, 0.35f, 0.14f, 0, 12);  // front wheel
    b.Cylinder(mesh, tyre, {0, 0.35f, -0.7f}, 0.35f, 0.16f, 0, 12); // rear wheel
    b.Box(mesh, paint, {0, 0.7f, 0}, {0.3f, 0.35f, 1.1f});          // body
    b.Box(mesh, paint, {0, 0.95f, 0.3f}, {0.34f, 0.2f, 0.4f});      // tank
    b.Box(mesh, seat, {0, 0.93f, -0.25f}, {0.28f, 0.08f, 0.5f});
    b.Box(mesh, chrome, {0, 0.75f, 0.62f}, {0.06f, 0.7f, 0.06f}); // fork
    b.Box(mesh, chrome, {0, 1.12f, 0.55f}, {0.8f, 0.05f, 0.05f}); // handlebar
}

ModelDef Bike(const std::string& name, Color body) {
    ModelDef m;
    m.name = name;
    m.category = "bikes";
    AddNode(m, name, -1, {});
    m.nodes[0].mesh = 0;
    m.meshes.push_back({name, {}});
    MeshBuilder b(m);
    BikeBody(b, m.meshes[0], body);
    return m;
}

// The rider: one skinned mesh over hips, spine, head, arms and legs, with idle, lean and jump clips.
ModelDef Rider(const std::string& name, Color suit, Color helmet) {
    ModelDef m;
    m.name = name;
    m.category = "riders";
    const int root = AddNode(m, name, -1, {});
    const int hips = AddNode(m, "Hips", root, {0, 1.0f, 0});
    const int spine = AddNode(m, "Spine", hips, {0, 0.2f, 0});
    const int head = AddNode(m, "Head", spine, {0, 0.5f, 0});
    const int armL = AddNode(m, "ArmL", spine, {0.22f, 0.4f, 0});
    const int armR = AddNode(m, "ArmR", spine, {-0.22f, 0.4f, 0});
    const int legL = AddNode(m, "LegL", hips, {0.1f, -0.05f, 0});
    const int legR = AddNode(m, "LegR", hips, {-0.1f, -0.05f, 0});
    const int body = AddNode(m, name + "Body", root, {});
    m.nodes[static_cast<size_t>(body)].mesh = 0;
    m.nodes[static_cast<size_t>(body)].skin = 0;
    m.skins.push_back({{hips, spine, head, armL, armR, legL, legR}, hips});
    m.meshes.push_back({name + "Body", {}});
    MeshBuilder b(m);
    MeshDef& mesh = m.meshes[0];
    const int suitMat = b.Material("Suit", suit);
    const int helmetMat = b.Material("Helmet", helmet);
    const int glove = b.Material("Glove", {0.1f, 0.1f, 0.1f, 1});
    // Model-space rest positions: hips 1.0, spine 1.2, head 1.7, shoulders 1.6, hip joints 0.95.
    SkinnedBox(b, mesh, suitMat, {0, 1.0f, 0}, {0.34f, 0.2f, 0.2f}, 0);
    SkinnedBox(b, mesh, suitMat, {0, 1.4f, 0}, {0.36f, 0.45f, 0.22f}, 1, 0, 1.2f, 0.5f); // waist shared with hips
    SkinnedSphere(b, mesh, helmetMat, {0, 1.8f, 0}, 0.16f, 2);
    SkinnedBox(b, mesh, suitMat, {0.3f, 1.35f, 0}, {0.1f, 0.5f, 0.1f}, 3);
    SkinnedBox(b, mesh, suitMat, {-0.3f, 1.35f, 0}, {0.1f, 0.5f, 0.1f}, 4);
    SkinnedBox(b, mesh, glove, {0.3f, 1.05f, 0}, {0.11f, 0.1f, 0.11f}, 3);
    SkinnedBox(b, mesh, glove, {-0.3f, 1.05f, 0}, {0.11f, 0.1f, 0.11f}, 4);
    SkinnedBox(b, mesh, suitMat, {0.1f, 0.5f, 0}, {0.13f, 0.9f, 0.13f}, 5);
    SkinnedBox(b, mesh, suitMat, {-0.1f, 0.5f, 0}, {0.13f, 0.9f, 0.13f}, 6);

    AnimationDef idle{"idle", {}};
    idle.channels.push_back(Translations(hips, {0, 1, 2}, {{0, 1.0f, 0}, {0, 1.03f, 0}, {0, 1.0f, 0}}));
    idle.channels.push_back(Rotations(spine, {0, 1, 2}, {1, 0, 0}, {0, 4, 0}));
    idle.channels.push_back(Rotations(head, {0, 1, 2}, {0, 1, 0}, {0, -10, 0}));
    m.animations.push_back(idle);
    AnimationDef left{"lean_left", {}};
    left.channels.push_back(Rotations(hips, {0, 0.5f}, {0, 0, 1}, {0, 25}));
    left.channels.push_back(Rotations(head, {0, 0.5f}, {0, 0, 1}, {0, -10}));
    m.animations.push_back(left);
    AnimationDef right{"lean_right", {}};
    right.channels.push_back(Rotations(hips, {0, 0.5f}, {0, 0, 1}, {0, -25}));
    right.channels.push_back(Rotations(head, {0, 0.5f}, {0, 0, 1}, {0, 10}));
    m.animations.push_back(right);
    AnimationDef jump{"jump", {}};
    jump.channels.push_back(Translations(hips, {0, 0.4f, 0.8f}, {{0, 1.0f, 0}, {0, 1.6f, 0}, {0, 1.0f, 0}}));
    jump.channels.push_back(Rotations(legL, {0, 0.4f, 0.8f}, {1, 0, 0}, {0, -40, 0}));
    jump.channels.push_back(Rotations(legR, {0, 0.4f, 0.8f}, {1, 0, 0}, {0, -40, 0}));
    jump.channels.push_back(Rotations(armL, {0, 0.4f, 0.8f}, {0, 0, 1}, {0, 60, 0}));
    jump.channels.push_back(Rotations(armR, {0, 0.4f, 0.8f}, {0, 0, 1}, {0, -60, 0}));
    m.animations.push_back(jump);
    return m;
}

ModelDef Static(const std::string& name, const std::string& category, ModelFormat format) {
    ModelDef m;
    m.name = name;
    m.category = category;
    m.format = format;
    AddNode(m, name, -1, {});
    m.nodes[0].mesh = 0;
    m.meshes.push_back({name, {}});
    return m;
}

ModelDef EnemyDrone() {
    ModelDef m = Static("EnemyDrone", "enemies", ModelFormat::kGltf);
    MeshBuilder b(m);
    const int shell = b.Material("Shell", {0.55f, 0.1f, 0.7f, 1});
    const int eye = b.Material("Eye", {1, 0.9f, 0.1f, 1});
    b.Sphere(m.meshes[0], shell, {0, 1.2f, 0}, 0.45f, 6, 10);
    b.Box(m.meshes[0], shell, {0, 1.2f, 0}, {1.6f, 0.06f, 0.4f});
    b.Sphere(m.meshes[0], eye, {0, 1.25f, 0.4f}, 0.12f, 4, 6);
    return m;
}

ModelDef EnemyTank() {
    ModelDef m = Static("EnemyTank", "enemies", ModelFormat::kGltf);
    MeshBuilder b(m);
    const int hull = b.Material("Hull", {0.3f, 0.45f, 0.2f, 1});
    const int track = b.Material("Track", {0.15f, 0.15f, 0.15f, 1});
    b.Box(m.meshes[0], hull, {0, 0.5f, 0}, {1.4f, 0.5f, 2.0f});
    b.Box(m.meshes[0], track, {0.75f, 0.3f, 0}, {0.2f, 0.5f, 2.1f});
    b.Box(m.meshes[0], track, {-0.75f, 0.3f, 0}, {0.2f, 0.5f, 2.1f});
    b.Cylinder(m.meshes[0], hull, {0, 0.95f, 0}, 0.4f, 0.35f, 1, 10);
    b.Box(m.meshes[0], track, {0, 1.0f, 0.8f}, {0.12f, 0.12f, 1.0f});
    return m;
}

// A skinned two-legged walker with a walk clip: the enemy family's animated member.
ModelDef EnemyWalker() {
    ModelDef m;
    m.name = "EnemyWalker";
    m.category = "enemies";
    const int root = AddNode(m, "EnemyWalker", -1, {});
    const int pelvis = AddNode(m, "Pelvis", root, {0, 1.2f, 0});
    const int legL = AddNode(m, "LegL", pelvis, {0.35f, 0, 0});
    const int legR = AddNode(m, "LegR", pelvis, {-0.35f, 0, 0});
    const int body = AddNode(m, "EnemyWalkerBody", root, {});
    m.nodes[static_cast<size_t>(body)].mesh = 0;
    m.nodes[static_cast<size_t>(body)].skin = 0;
    m.skins.push_back({{pelvis, legL, legR}, pelvis});
    m.meshes.push_back({"EnemyWalkerBody", {}});
    MeshBuilder b(m);
    const int armour = b.Material("Armour", {0.85f, 0.45f, 0.1f, 1});
    const int joint = b.Material("Joint", {0.2f, 0.2f, 0.25f, 1});
    SkinnedBox(b, m.meshes[0], armour, {0, 1.45f, 0}, {1.0f, 0.5f, 0.7f}, 0);
    SkinnedBox(b, m.meshes[0], joint, {0.35f, 0.6f, 0}, {0.18f, 1.2f, 0.18f}, 1);
    SkinnedBox(b, m.meshes[0], joint, {-0.35f, 0.6f, 0}, {0.18f, 1.2f, 0.18f}, 2);
    AnimationDef walk{"walk", {}};
    walk.channels.push_back(Rotations(legL, {0, 0.5f, 1}, {1, 0, 0}, {25, -25, 25}));
    walk.channels.push_back(Rotations(legR, {0, 0.5f, 1}, {1, 0, 0}, {-25, 25, -25}));
    walk.channels.push_back(Translations(pelvis, {0, 0.25f, 0.5f, 0.75f, 1},
                                         {{0, 1.2f, 0}, {0, 1.1f, 0}, {0, 1.2f, 0}, {0, 1.1f, 0}, {0, 1.2f, 0}}));
    m.animations.push_back(walk);
    return m;
}

ModelDef BossTitan() {
    ModelDef m = Static("BossTitan", "bosses", ModelFormat::kGltf);
    MeshBuilder b(m);
    const int plate = b.Material("Plate", {0.6f, 0.05f, 0.05f, 1});
    const int core = b.Material("Core", {0.1f, 0.9f, 0.9f, 1});
    b.Box(m.meshes[0], plate, {0, 3.0f, 0}, {3.0f, 2.5f, 2.0f});
    b.Box(m.meshes[0], plate, {2.0f, 3.2f, 0}, {1.0f, 3.0f, 1.0f});
    b.Box(m.meshes[0], plate, {-2.0f, 3.2f, 0}, {1.0f, 3.0f, 1.0f});
    b.Box(m.meshes[0], plate, {0.8f, 0.9f, 0}, {0.9f, 1.8f, 0.9f});
    b.Box(m.meshes[0], plate, {-0.8f, 0.9f, 0}, {0.9f, 1.8f, 0.9f});
    b.Sphere(m.meshes[0], core, {0, 3.2f, 1.0f}, 0.5f, 6, 10);
    b.Box(m.meshes[0], plate, {0, 4.7f, 0}, {1.0f, 0.9f, 1.0f});
    return m;
}

ModelDef BossSerpent() {
    ModelDef m = Static("BossSerpent", "bosses", ModelFormat::kGltf);
    MeshBuilder b(m);
    const int scale = b.Material("Scale", {0.1f, 0.55f, 0.25f, 1});
    const int fang = b.Material("Fang", {0.95f, 0.95f, 0.85f, 1});
    for (int i = 0; i < 6; ++i) {
        const float r = 0.9f - 0.1f * static_cast<float>(i);
        b.Sphere(m.meshes[0], scale, {0.5f * std::sin(static_cast<float>(i)), 1.0f, -1.4f * static_cast<float>(i)}, r,
                 6, 10);
    }
    b.Box(m.meshes[0], fang, {0.3f, 0.7f, 0.9f}, {0.1f, 0.4f, 0.1f});
    b.Box(m.meshes[0], fang, {-0.3f, 0.7f, 0.9f}, {0.1f, 0.4f, 0.1f});
    return m;
}

// Boss 001: a rider and a bike of its own colours (the bike's tyres apart, so that they can spin), and the small
// glowing shape its effects are made of.
std::vector<ModelDef> Boss001Models() {
    ModelDef rider = Rider("Boss001Rider", {0.15f, 0.12f, 0.3f, 1}, {0.9f, 0.8f, 0.2f, 1});
    rider.category = "bosses";
    ModelDef bike = Static("Boss001Bike", "bosses", ModelFormat::kGltf);
    MeshBuilder b(bike);
    // The paint and the chrome take the map's reflection ("_ref" materials).
    const int paint = b.Material("Paint_ref", {0.35f, 0.1f, 0.55f, 1});
    const int chrome = b.Material("Chrome_ref", {0.75f, 0.75f, 0.8f, 1});
    b.Box(bike.meshes[0], paint, {0, 0.7f, 0}, {0.34f, 0.4f, 1.2f});
    b.Box(bike.meshes[0], paint, {0, 0.98f, 0.3f}, {0.38f, 0.22f, 0.45f});
    b.Box(bike.meshes[0], chrome, {0, 0.75f, 0.66f}, {0.06f, 0.7f, 0.06f});
    b.Box(bike.meshes[0], chrome, {0, 1.12f, 0.58f}, {0.9f, 0.05f, 0.05f});
    ModelDef tire = Static("Boss001Tire", "bosses", ModelFormat::kGltf);
    MeshBuilder t(tire);
    t.Cylinder(tire.meshes[0], t.Material("Tyre", {0.08f, 0.08f, 0.08f, 1}), {0, 0, 0}, 0.36f, 0.16f, 0, 12);
    ModelDef spark = Static("Boss001Spark", "bosses", ModelFormat::kGltf);
    MeshBuilder s(spark);
    s.Sphere(spark.meshes[0], s.Material("Glow", {0.5f, 0.8f, 1.0f, 1}), {0, 0, 0}, 0.5f, 4, 8);
    return {rider, bike, tire, spark};
}

// The bosses' shock ring: a ring on the road of outer radius 1, for an effect whose growing "anim" child gives the
// ring's radius in its scale: a bright front (radius 0.9 to 1) rising at its edge into a low wall (0.3 m: the wave's
// crest, which reads from the rider's low view where a flat band is a hairline), and a paler, half-clear wake inside
// it (0.62 to 0.9), all 5 cm above the road so the road does not show through it; both sides are drawn by the fade
// shader the effects put on it. 48 segments keep it round at the 12 m a ring reaches.
ModelDef ShockRing() {
    ModelDef ring = Static("ShockRing", "bosses", ModelFormat::kGltf);
    MeshBuilder r(ring);
    const int front = r.Material("Front", {0.85f, 0.97f, 1.0f, 1});
    const int wake = r.Material("Wake", {0.45f, 0.78f, 1.0f, 0.45f});
    constexpr int kSegments = 48;
    constexpr float kLift = 0.05f, kCrest = 0.35f;
    const auto at = [](float radius, int i, float y) {
        const float a = 6.2831853f * float(i) / float(kSegments);
        return Vec3{radius * std::cos(a), y, radius * std::sin(a)};
    };
    for (int i = 0; i < kSegments; ++i) {
        for (const auto& [material, inner, outer] : {std::tuple{front, 0.9f, 1.0f}, std::tuple{wake, 0.62f, 0.9f}})
            r.Quad(r.Part(ring.meshes[0], material), at(inner, i, kLift), at(outer, i, kLift),
                   at(outer, i + 1, kLift), at(inner, i + 1, kLift), {0, 1, 0});
        const Vec3 out = at(1, i, 0);
        r.Quad(r.Part(ring.meshes[0], front), at(1, i, kLift), at(1, i + 1, kLift), at(1, i + 1, kCrest),
               at(1, i, kCrest), out);
    }
    return ring;
}

// The blade riders 003 and 004: a rider of the boss's own colours and a bike whose frame has the rider's clip names
// (idle, the two leans and a jump), so that the bike's animator takes the same parameters as the rider's.
std::vector<ModelDef> BladeRiderModels(const std::string& name, Color suit, Color helmet, Color paintColor) {
    ModelDef rider = Rider(name + "Rider", suit, helmet);
    rider.category = "bosses";
    ModelDef bike;
    bike.name = name + "Bike";
    bike.category = "bosses";
    const int root = AddNode(bike, name + "Bike", -1, {});
    const int frame = AddNode(bike, "Frame", root, {});
    bike.nodes[static_cast<size_t>(frame)].mesh = 0;
    bike.meshes.push_back({name + "Bike", {}});
    MeshBuilder b(bike);
    const int paint = b.Material("Paint_ref", paintColor); // takes the map's reflection
    const int dark = b.Material("Dark", {0.12f, 0.12f, 0.14f, 1});
    b.Box(bike.meshes[0], paint, {0, 0.7f, 0}, {0.36f, 0.42f, 1.25f});
    b.Box(bike.meshes[0], dark, {0, 1.0f, 0.35f}, {0.4f, 0.2f, 0.4f});
    b.Box(bike.meshes[0], paint, {0, 0.9f, -0.55f}, {0.3f, 0.12f, 0.35f});
    AnimationDef idle{"idle", {}};
    idle.channels.push_back(Rotations(frame, {0, 1, 2}, {1, 0, 0}, {0, 1.5f, 0}));
    bike.animations.push_back(idle);
    AnimationDef left{"lean_left", {}};
    left.channels.push_back(Rotations(frame, {0, 0.5f}, {0, 0, 1}, {0, 15}));
    bike.animations.push_back(left);
    AnimationDef right{"lean_right", {}};
    right.channels.push_back(Rotations(frame, {0, 0.5f}, {0, 0, 1}, {0, -15}));
    bike.animations.push_back(right);
    AnimationDef jump{"jump", {}};
    jump.channels.push_back(Rotations(frame, {0, 0.4f, 0.8f}, {1, 0, 0}, {0, -20, 0}));
    bike.animations.push_back(jump);
    return {rider, bike};
}

std::vector<ModelDef> Boss003Models() {
    return BladeRiderModels("Boss003", {0.55f, 0.1f, 0.1f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.75f, 0.3f, 0.05f, 1});
}

// Boss 019, the magic rider: deep green with a silver helmet on a black bike.
std::vector<ModelDef> Boss019Models() {
    return BladeRiderModels("Boss019", {0.1f, 0.4f, 0.25f, 1}, {0.75f, 0.75f, 0.8f, 1}, {0.12f, 0.12f, 0.12f, 1});
}

// Boss 021, the rider who calls a helicopter: a rider in sand and black on a red bike, and the helicopter its
// actions bring: a hull on a "Frame" node with a rotor, hovering, diving and pulling away.
std::vector<ModelDef> Boss021Models() {
    std::vector<ModelDef> models =
        BladeRiderModels("Boss021", {0.7f, 0.6f, 0.35f, 1}, {0.2f, 0.17f, 0.12f, 1}, {0.65f, 0.08f, 0.08f, 1});
    ModelDef heli;
    heli.name = "Boss021Heli";
    heli.category = "bosses";
    const int root = AddNode(heli, heli.name, -1, {});
    const int frame = AddNode(heli, "Frame", root, {0, 3.0f, 0});
    heli.nodes[static_cast<size_t>(frame)].mesh = 0;
    heli.meshes.push_back({heli.name, {}});
    MeshBuilder b(heli);
    const int hull = b.Material("Hull", {0.25f, 0.3f, 0.2f, 1});
    const int glass = b.Material("Glass", {0.5f, 0.8f, 0.9f, 1});
    const int rotor = b.Material("Rotor", {0.1f, 0.1f, 0.1f, 1});
    b.Box(heli.meshes[0], hull, {0, 0, 0}, {1.2f, 1.0f, 2.6f});
    b.Box(heli.meshes[0], glass, {0, 0.15f, 1.2f}, {0.9f, 0.6f, 0.5f});
    b.Box(heli.meshes[0], hull, {0, 0.2f, -2.2f}, {0.25f, 0.3f, 2.2f});
    b.Box(heli.meshes[0], rotor, {0, 0.65f, 0}, {5.0f, 0.05f, 0.25f});
    AnimationDef hover{"hover", {}};
    hover.channels.push_back(Translations(frame, {0, 1, 2}, {{0, 3.0f, 0}, {0, 3.2f, 0}, {0, 3.0f, 0}}));
    heli.animations.push_back(hover);
    AnimationDef dive{"dive", {}};
    dive.channels.push_back(Rotations(frame, {0, 0.5f}, {1, 0, 0}, {0, 15}));
    heli.animations.push_back(dive);
    AnimationDef away{"away", {}};
    away.channels.push_back(Translations(frame, {0, 1.5f}, {{0, 3.0f, 0}, {0, 9.0f, -12.0f}}));
    heli.animations.push_back(away);
    models.push_back(heli);
    return models;
}

// Boss 004, the formation rider: violet and gold.
std::vector<ModelDef> Boss004Models() {
    return BladeRiderModels("Boss004", {0.35f, 0.1f, 0.55f, 1}, {0.8f, 0.65f, 0.15f, 1}, {0.2f, 0.15f, 0.45f, 1});
}

// The flying bosses 007 (fire) and 008 (ice): a winged body hanging from its "Hips" (the part the boss's entity takes
// for its emitter), with a flap to fly, a rear-up to attack and a fall to die.
ModelDef Flyer(const std::string& name, Color body, Color wing, Color eye) {
    ModelDef m;
    m.name = name;
    m.category = "bosses";
    const int root = AddNode(m, name, -1, {});
    const int hips = AddNode(m, "Hips", root, {0, 1.6f, 0});
    const int head = AddNode(m, "Head", hips, {0, 0.5f, 0.8f});
    const int wingL = AddNode(m, "WingL", hips, {0.5f, 0.3f, 0});
    const int wingR = AddNode(m, "WingR", hips, {-0.5f, 0.3f, 0});
    const int tail = AddNode(m, "Tail", hips, {0, 0, -0.8f});
    const int mesh = AddNode(m, name + "Body", root, {});
    m.nodes[static_cast<size_t>(mesh)].mesh = 0;
    m.nodes[static_cast<size_t>(mesh)].skin = 0;
    m.skins.push_back({{hips, head, wingL, wingR, tail}, hips});
    m.meshes.push_back({name + "Body", {}});
    MeshBuilder b(m);
    MeshDef& md = m.meshes[0];
    const int bodyMat = b.Material("Body", body);
    const int wingMat = b.Material("Wing", wing);
    const int eyeMat = b.Material("Eye", eye);
    SkinnedBox(b, md, bodyMat, {0, 1.6f, 0}, {0.8f, 0.6f, 1.4f}, 0);
    SkinnedSphere(b, md, bodyMat, {0, 2.1f, 0.9f}, 0.35f, 1);
    SkinnedBox(b, md, eyeMat, {0.15f, 2.2f, 1.2f}, {0.08f, 0.08f, 0.08f}, 1);
    SkinnedBox(b, md, eyeMat, {-0.15f, 2.2f, 1.2f}, {0.08f, 0.08f, 0.08f}, 1);
    SkinnedBox(b, md, wingMat, {1.4f, 1.9f, 0}, {1.8f, 0.08f, 0.9f}, 2);
    SkinnedBox(b, md, wingMat, {-1.4f, 1.9f, 0}, {1.8f, 0.08f, 0.9f}, 3);
    SkinnedBox(b, md, bodyMat, {0, 1.55f, -1.3f}, {0.3f, 0.25f, 1.0f}, 4);

    AnimationDef fly{"fly", {}};
    fly.channels.push_back(Rotations(wingL, {0, 0.3f, 0.6f}, {0, 0, 1}, {20, -25, 20}));
    fly.channels.push_back(Rotations(wingR, {0, 0.3f, 0.6f}, {0, 0, 1}, {-20, 25, -20}));
    fly.channels.push_back(Translations(hips, {0, 0.3f, 0.6f}, {{0, 1.6f, 0}, {0, 1.7f, 0}, {0, 1.6f, 0}}));
    m.animations.push_back(fly);
    AnimationDef attack{"attack", {}};
    attack.channels.push_back(Rotations(hips, {0, 0.4f, 0.8f}, {1, 0, 0}, {0, -30, 0}));
    attack.channels.push_back(Rotations(head, {0, 0.4f, 0.8f}, {1, 0, 0}, {0, 25, 0}));
    m.animations.push_back(attack);
    AnimationDef death{"death", {}};
    death.channels.push_back(Translations(hips, {0, 1.0f}, {{0, 1.6f, 0}, {0, 0.4f, 0}}));
    death.channels.push_back(Rotations(wingL, {0, 1.0f}, {0, 0, 1}, {0, 60}));
    death.channels.push_back(Rotations(wingR, {0, 1.0f}, {0, 0, 1}, {0, -60}));
    m.animations.push_back(death);
    return m;
}

// The scorpion machines 009 and 020: a low body on its "hip" with a raised tail (`tailName`: "tail_A" on 009,
// "tail1" on 020, whose tip the thunder rings start from) and two arms ending in "L_hand" and "R_hand" (the
// muzzles), walking, bracing to fire, and folding up; each in its own shell colour.
ModelDef Scorpion(const std::string& name = "Boss009Scorpion", const std::string& tailName = "tail_A",
                  Color shellColor = {0.35f, 0.3f, 0.2f, 1}) {
    ModelDef m;
    m.name = name;
    m.category = "bosses";
    const int root = AddNode(m, m.name, -1, {});
    const int hip = AddNode(m, "hip", root, {0, 1.2f, 0});
    const int tail = AddNode(m, tailName, hip, {0, 1.2f, -1.6f});
    const int handL = AddNode(m, "L_hand", hip, {1.0f, 0, 1.6f});
    const int handR = AddNode(m, "R_hand", hip, {-1.0f, 0, 1.6f});
    const int legs = AddNode(m, "legs", hip, {0, -0.8f, 0});
    const int mesh = AddNode(m, m.name + "Body", root, {});
    m.nodes[static_cast<size_t>(mesh)].mesh = 0;
    m.nodes[static_cast<size_t>(mesh)].skin = 0;
    m.skins.push_back({{hip, tail, handL, handR, legs}, hip});
    m.meshes.push_back({m.name + "Body", {}});
    MeshBuilder b(m);
    MeshDef& md = m.meshes[0];
    const int shell = b.Material("Shell", shellColor);
    const int joint = b.Material("Joint", {0.15f, 0.15f, 0.15f, 1});
    const int glow = b.Material("Glow", {0.3f, 0.9f, 1.0f, 1});
    SkinnedBox(b, md, shell, {0, 1.2f, 0}, {1.6f, 0.7f, 2.6f}, 0);
    SkinnedBox(b, md, shell, {0, 1.9f, -1.4f}, {0.35f, 1.4f, 0.35f}, 1);
    SkinnedSphere(b, md, glow, {0, 2.5f, -1.6f}, 0.3f, 1);
    SkinnedBox(b, md, joint, {1.0f, 1.2f, 1.4f}, {0.3f, 0.3f, 0.9f}, 2);
    SkinnedBox(b, md, joint, {-1.0f, 1.2f, 1.4f}, {0.3f, 0.3f, 0.9f}, 3);
    SkinnedBox(b, md, joint, {0, 0.4f, 0}, {2.4f, 0.25f, 2.0f}, 4);

    AnimationDef walk{"walk", {}};
    walk.channels.push_back(Translations(hip, {0, 0.25f, 0.5f}, {{0, 1.2f, 0}, {0, 1.25f, 0}, {0, 1.2f, 0}}));
    walk.channels.push_back(Rotations(tail, {0, 0.5f, 1.0f}, {1, 0, 0}, {0, 8, 0}));
    m.animations.push_back(walk);
    AnimationDef brace{"brace", {}};
    brace.channels.push_back(Rotations(hip, {0, 0.4f}, {1, 0, 0}, {0, -10}));
    brace.channels.push_back(Rotations(tail, {0, 0.4f}, {1, 0, 0}, {0, 25}));
    m.animations.push_back(brace);
    AnimationDef fold{"fold", {}};
    fold.channels.push_back(Translations(hip, {0, 1.0f}, {{0, 1.2f, 0}, {0, 0.5f, 0}}));
    fold.channels.push_back(Rotations(tail, {0, 1.0f}, {1, 0, 0}, {0, -60}));
    m.animations.push_back(fold);
    return m;
}

// Bosses 010 and 011, the armed running robots: a torso on its "Hips" with a gun arm ("ArmR") and a laser arm
// ("ArmL") and two legs, running, bracing its guns and falling apart; 014, the runner: a lean body on its "Emitter"
// that only runs and falls. Their colours tell 010 and 011 apart.
ModelDef Robot(const std::string& name, Color armour, Color trim) {
    ModelDef m;
    m.name = name;
    m.category = "bosses";
    const int root = AddNode(m, name, -1, {});
    const int hips = AddNode(m, "Hips", root, {0, 1.8f, 0});
    const int armR = AddNode(m, "ArmR", hips, {-1.0f, 0.6f, 0});
    const int armL = AddNode(m, "ArmL", hips, {1.0f, 0.6f, 0});
    const int legR = AddNode(m, "LegR", hips, {-0.45f, -0.4f, 0});
    const int legL = AddNode(m, "LegL", hips, {0.45f, -0.4f, 0});
    const int mesh = AddNode(m, name + "Body", root, {});
    m.nodes[static_cast<size_t>(mesh)].mesh = 0;
    m.nodes[static_cast<size_t>(mesh)].skin = 0;
    m.skins.push_back({{hips, armR, armL, legR, legL}, hips});
    m.meshes.push_back({name + "Body", {}});
    MeshBuilder b(m);
    MeshDef& md = m.meshes[0];
    const int plate = b.Material("Armour", armour);
    const int edge = b.Material("Trim", trim);
    const int lens = b.Material("Lens", {1.0f, 0.3f, 0.2f, 1});
    SkinnedBox(b, md, plate, {0, 2.2f, 0}, {1.4f, 1.2f, 0.9f}, 0);
    SkinnedBox(b, md, lens, {0, 2.6f, 0.46f}, {0.5f, 0.15f, 0.05f}, 0);
    SkinnedBox(b, md, edge, {-1.0f, 2.1f, 0.4f}, {0.35f, 0.35f, 1.4f}, 1);
    SkinnedBox(b, md, edge, {1.0f, 2.1f, 0.3f}, {0.4f, 0.4f, 1.1f}, 2);
    SkinnedBox(b, md, plate, {-0.45f, 0.8f, 0}, {0.4f, 1.5f, 0.5f}, 3);
    SkinnedBox(b, md, plate, {0.45f, 0.8f, 0}, {0.4f, 1.5f, 0.5f}, 4);
    AnimationDef run{"run", {}};
    run.channels.push_back(Rotations(legR, {0, 0.25f, 0.5f}, {1, 0, 0}, {25, -25, 25}));
    run.channels.push_back(Rotations(legL, {0, 0.25f, 0.5f}, {1, 0, 0}, {-25, 25, -25}));
    run.channels.push_back(Translations(hips, {0, 0.125f, 0.25f}, {{0, 1.8f, 0}, {0, 1.9f, 0}, {0, 1.8f, 0}}));
    m.animations.push_back(run);
    AnimationDef aim{"aim", {}};
    aim.channels.push_back(Rotations(armR, {0, 0.3f}, {1, 0, 0}, {0, -20}));
    aim.channels.push_back(Rotations(armL, {0, 0.3f}, {1, 0, 0}, {0, -20}));
    m.animations.push_back(aim);
    AnimationDef fall{"fall", {}};
    fall.channels.push_back(Translations(hips, {0, 1.0f}, {{0, 1.8f, 0}, {0, 0.6f, 0}}));
    fall.channels.push_back(Rotations(hips, {0, 1.0f}, {1, 0, 0}, {0, 40}));
    m.animations.push_back(fall);
    return m;
}

ModelDef Runner() {
    ModelDef m;
    m.name = "Boss014Runner";
    m.category = "bosses";
    const int root = AddNode(m, m.name, -1, {});
    const int body = AddNode(m, "Emitter", root, {0, 1.3f, 0});
    const int legR = AddNode(m, "LegR", body, {-0.3f, -0.4f, 0});
    const int legL = AddNode(m, "LegL", body, {0.3f, -0.4f, 0});
    const int mesh = AddNode(m, m.name + "Body", root, {});
    m.nodes[static_cast<size_t>(mesh)].mesh = 0;
    m.nodes[static_cast<size_t>(mesh)].skin = 0;
    m.skins.push_back({{body, legR, legL}, body});
    m.meshes.push_back({m.name + "Body", {}});
    MeshBuilder b(m);
    MeshDef& md = m.meshes[0];
    const int skin = b.Material("Skin", {0.2f, 0.5f, 0.3f, 1});
    const int dark = b.Material("Dark", {0.1f, 0.12f, 0.1f, 1});
    SkinnedBox(b, md, skin, {0, 1.6f, 0}, {0.8f, 1.0f, 0.6f}, 0);
    SkinnedSphere(b, md, skin, {0, 2.35f, 0.1f}, 0.3f, 0);
    SkinnedBox(b, md, dark, {-0.3f, 0.6f, 0}, {0.25f, 1.2f, 0.3f}, 1);
    SkinnedBox(b, md, dark, {0.3f, 0.6f, 0}, {0.25f, 1.2f, 0.3f}, 2);
    AnimationDef run{"run", {}};
    run.channels.push_back(Rotations(legR, {0, 0.2f, 0.4f}, {1, 0, 0}, {35, -35, 35}));
    run.channels.push_back(Rotations(legL, {0, 0.2f, 0.4f}, {1, 0, 0}, {-35, 35, -35}));
    m.animations.push_back(run);
    AnimationDef fall{"fall", {}};
    fall.channels.push_back(Translations(body, {0, 1.0f}, {{0, 1.3f, 0}, {0, 0.3f, 0}}));
    m.animations.push_back(fall);
    return m;
}

// Bosses 012 and 013, the behemoths: a heavy four-legged body on its "Emitter" with a horned head, running,
// rearing up to strike and slumping down; their colours tell them apart.
ModelDef Behemoth(const std::string& name, Color hide, Color horn) {
    ModelDef m;
    m.name = name;
    m.category = "bosses";
    const int root = AddNode(m, name, -1, {});
    const int body = AddNode(m, "Emitter", root, {0, 1.6f, 0});
    const int head = AddNode(m, "Head", body, {0, 0.4f, 1.6f});
    const int legsF = AddNode(m, "LegsFront", body, {0, -0.8f, 1.0f});
    const int legsB = AddNode(m, "LegsBack", body, {0, -0.8f, -1.0f});
    const int mesh = AddNode(m, name + "Body", root, {});
    m.nodes[static_cast<size_t>(mesh)].mesh = 0;
    m.nodes[static_cast<size_t>(mesh)].skin = 0;
    m.skins.push_back({{body, head, legsF, legsB}, body});
    m.meshes.push_back({name + "Body", {}});
    MeshBuilder b(m);
    MeshDef& md = m.meshes[0];
    const int skin = b.Material("Hide", hide);
    const int bone = b.Material("Horn", horn);
    SkinnedBox(b, md, skin, {0, 1.7f, 0}, {1.8f, 1.4f, 3.0f}, 0);
    SkinnedBox(b, md, skin, {0, 2.0f, 1.8f}, {1.0f, 0.9f, 0.9f}, 1);
    SkinnedBox(b, md, bone, {0.45f, 2.6f, 2.0f}, {0.15f, 0.7f, 0.15f}, 1);
    SkinnedBox(b, md, bone, {-0.45f, 2.6f, 2.0f}, {0.15f, 0.7f, 0.15f}, 1);
    SkinnedBox(b, md, skin, {0, 0.5f, 1.0f}, {1.6f, 1.0f, 0.5f}, 2);
    SkinnedBox(b, md, skin, {0, 0.5f, -1.0f}, {1.6f, 1.0f, 0.5f}, 3);
    AnimationDef run{"run", {}};
    run.channels.push_back(Rotations(legsF, {0, 0.2f, 0.4f}, {1, 0, 0}, {25, -25, 25}));
    run.channels.push_back(Rotations(legsB, {0, 0.2f, 0.4f}, {1, 0, 0}, {-25, 25, -25}));
    m.animations.push_back(run);
    AnimationDef rear{"rear", {}};
    rear.channels.push_back(Rotations(body, {0, 0.4f, 0.8f}, {1, 0, 0}, {0, -25, 0}));
    rear.channels.push_back(Rotations(head, {0, 0.4f, 0.8f}, {1, 0, 0}, {0, 20, 0}));
    m.animations.push_back(rear);
    AnimationDef slump{"slump", {}};
    slump.channels.push_back(Translations(body, {0, 1.0f}, {{0, 1.6f, 0}, {0, 0.7f, 0}}));
    m.animations.push_back(slump);
    return m;
}

std::vector<ModelDef> RobotModels() {
    return {Robot("Boss010Robot", {0.45f, 0.45f, 0.5f, 1}, {0.8f, 0.6f, 0.1f, 1}),
            Robot("Boss011Robot", {0.3f, 0.35f, 0.55f, 1}, {0.7f, 0.7f, 0.75f, 1}),
            Runner(),
            Behemoth("Boss012Behemoth", {0.45f, 0.25f, 0.15f, 1}, {0.9f, 0.85f, 0.7f, 1}),
            Behemoth("Boss013Behemoth", {0.2f, 0.3f, 0.4f, 1}, {0.8f, 0.3f, 0.2f, 1}),
            Robot("Boss015Demon", {0.7f, 0.2f, 0.05f, 1}, {1.0f, 0.75f, 0.1f, 1})};
}

// The tanks 005 and 006: a hull on tracks with a turret whose gun is the "Battery_C" part and a launcher on the
// side, skinned to a "hull" and a "turret" node, with a rumble to drive, a turn of the turret to aim and a sag to die.
ModelDef Tank(const std::string& name, Color hullColor, Color trimColor) {
    ModelDef m;
    m.name = name;
    m.category = "bosses";
    const int root = AddNode(m, name, -1, {});
    const int hull = AddNode(m, "hull", root, {0, 0.8f, 0});
    const int turret = AddNode(m, "turret", hull, {0, 0.9f, 0.2f});
    const int mesh = AddNode(m, name + "Body", root, {});
    m.nodes[static_cast<size_t>(mesh)].mesh = 0;
    m.nodes[static_cast<size_t>(mesh)].skin = 0;
    m.skins.push_back({{hull, turret}, hull});
    m.meshes.push_back({name + "Body", {}});
    MeshBuilder b(m);
    MeshDef& md = m.meshes[0];
    const int paint = b.Material("Hull", hullColor);
    const int trim = b.Material("Trim", trimColor);
    const int dark = b.Material("Track", {0.1f, 0.1f, 0.1f, 1});
    SkinnedBox(b, md, dark, {1.1f, 0.45f, 0}, {0.5f, 0.8f, 3.6f}, 0);
    SkinnedBox(b, md, dark, {-1.1f, 0.45f, 0}, {0.5f, 0.8f, 3.6f}, 0);
    SkinnedBox(b, md, paint, {0, 1.0f, 0}, {1.9f, 0.7f, 3.4f}, 0);
    SkinnedBox(b, md, trim, {0.9f, 1.6f, -0.9f}, {0.5f, 0.5f, 1.0f}, 0);
    SkinnedBox(b, md, paint, {0, 1.75f, 0.2f}, {1.3f, 0.55f, 1.5f}, 1);
    SkinnedBox(b, md, trim, {0, 1.8f, 1.5f}, {0.25f, 0.25f, 1.6f}, 1);
    AnimationDef run{"run", {}};
    run.channels.push_back(Translations(hull, {0, 0.2f, 0.4f}, {{0, 0.8f, 0}, {0, 0.84f, 0}, {0, 0.8f, 0}}));
    m.animations.push_back(run);
    AnimationDef aim{"aim", {}};
    aim.channels.push_back(Rotations(turret, {0, 0.5f, 1.0f}, {0, 1, 0}, {0, 20, 0}));
    m.animations.push_back(aim);
    AnimationDef sag{"sag", {}};
    sag.channels.push_back(Rotations(hull, {0, 1.0f}, {1, 0, 0}, {0, 8}));
    m.animations.push_back(sag);
    return m;
}

std::vector<ModelDef> TankModels() {
    return {Tank("Boss005Tank", {0.3f, 0.38f, 0.2f, 1}, {0.75f, 0.6f, 0.2f, 1}),
            Tank("Boss006Tank", {0.45f, 0.45f, 0.5f, 1}, {0.8f, 0.15f, 0.1f, 1})};
}

std::vector<ModelDef> FlyerModels() {
    return {Flyer("Boss007Flyer", {0.6f, 0.12f, 0.05f, 1}, {0.95f, 0.45f, 0.05f, 1}, {1, 0.95f, 0.3f, 1}),
            Flyer("Boss008Flyer", {0.2f, 0.35f, 0.6f, 1}, {0.7f, 0.9f, 1.0f, 1}, {0.9f, 1, 1, 1})};
}

ModelDef Road(const std::string& name, int kind) {
    ModelDef m = Static(name, "road", ModelFormat::kObj);
    MeshBuilder b(m);
    const int asphalt = b.Material("Asphalt", {0.25f, 0.25f, 0.28f, 1});
    const int line = b.Material("Line", {1, 1, 1, 1});
    std::vector<std::pair<Vec3, Vec3>> edges, stripe;
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        Vec3 centre{0, 0, 40 * t}, side{1, 0, 0};
        if (kind == 1) { // a quarter turn to the right, radius 30
            const float a = t * kPi / 2;
            centre = {30 - 30 * std::cos(a), 0, 30 * std::sin(a)};
            side = {std::cos(a), 0, -std::sin(a)};
        } else if (kind == 2) { // rising 6 m over 40 m
            centre.y = 6 * t;
        }
        edges.push_back({Add(centre, Mul(side, -6)), Add(centre, Mul(side, 6))});
        stripe.push_back(
            {Add(Add(centre, Mul(side, -0.15f)), {0, 0.01f, 0}), Add(Add(centre, Mul(side, 0.15f)), {0, 0.01f, 0})});
    }
    b.Strip(m.meshes[0], asphalt, edges);
    b.Strip(m.meshes[0], line, stripe);
    return m;
}

ModelDef Crate() {
    ModelDef m = Static("Crate", "props", ModelFormat::kObj);
    MeshBuilder b(m);
    b.Box(m.meshes[0], b.Material("Wood", {0.6f, 0.4f, 0.15f, 1}), {0, 0.5f, 0}, {1, 1, 1});
    return m;
}

ModelDef Barrel() {
    ModelDef m = Static("Barrel", "props", ModelFormat::kObj);
    MeshBuilder b(m);
    b.Cylinder(m.meshes[0], b.Material("Steel", {0.1f, 0.35f, 0.8f, 1}), {0, 0.45f, 0}, 0.3f, 0.9f, 1, 12);
    return m;
}

ModelDef Sign() {
    ModelDef m = Static("Sign", "props", ModelFormat::kObj);
    MeshBuilder b(m);
    b.Box(m.meshes[0], b.Material("Post", {0.5f, 0.5f, 0.5f, 1}), {0, 1.0f, 0}, {0.1f, 2.0f, 0.1f});
    b.Box(m.meshes[0], b.Material("Board", {1, 0.85f, 0, 1}), {0, 2.2f, 0}, {1.2f, 0.6f, 0.05f});
    return m;
}

// ---- chase road parts ----
//
// The chase course's road-part templates: each part is a road centre line (a frame moving along the road at constant
// turn, pitch and roll rates per metre) with its floor strips, side walls, the two joints and the rig cameras whose
// clip moves them along the road at the rail speed (60 clip frames a second, 0.3 m a frame). The rig camera's right
// axis points backwards along the road and its forward axis across the lanes (lane +2 on the right), as the course
// sampling reads it. Everything is written in glTF's frame: forward is -Z, right +X, up +Y.

struct RoadFrame {
    Vec3 pos;
    Quat rot; // local -Z forward, +X right, +Y up
};

Quat QMul(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Vec3 QRotate(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Mul(Cross(u, v), 2.0f);
    return Add(Add(v, Mul(t, q.w)), Cross(u, t));
}
Quat QNormalize(Quat q) {
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// Rates in degrees per metre: yaw about the road's up (positive turns left), pitch about its right (positive climbs),
// roll about its forward (positive lowers the right side).
struct RoadSection {
    float length = 0;
    float yaw = 0, pitch = 0, roll = 0;
};

// A road centre line made of sections, sampled every `step` metres from `start`.
std::vector<RoadFrame> RoadLine(RoadFrame start, const std::vector<RoadSection>& sections, float step) {
    std::vector<RoadFrame> out{start};
    RoadFrame f = start;
    const int sub = 16; // integration steps per sample
    for (const RoadSection& s : sections) {
        const int samples = static_cast<int>(s.length / step + 0.5f);
        for (int i = 0; i < samples; ++i) {
            for (int k = 0; k < sub; ++k) {
                const float ds = step / sub;
                auto turn = [&](float share) {
                    return QMul(
                        QMul(AxisAngle({0, 1, 0}, s.yaw * ds * share), AxisAngle({1, 0, 0}, s.pitch * ds * share)),
                        AxisAngle({0, 0, -1}, s.roll * ds * share));
                };
                // Moved along the heading of the step's middle, then turned by the whole step.
                f.pos = Add(f.pos, Mul(QRotate(QNormalize(QMul(f.rot, turn(0.5f))), {0, 0, -1}), ds));
                f.rot = QNormalize(QMul(f.rot, turn(1.0f)));
            }
            out.push_back(f);
        }
    }
    return out;
}

Vec3 Across(const RoadFrame& f, float right, float up) {
    return Add(f.pos, Add(Mul(QRotate(f.rot, {1, 0, 0}), right), Mul(QRotate(f.rot, {0, 1, 0}), up)));
}

struct RoadPartDef {
    std::string name;
    std::vector<RoadSection> sections; // branch 0 (the main course)
    std::vector<RoadSection> branch1;  // a second course beside it (junctions), empty otherwise
    float branch1Right = 0;            // where the second course starts, across the road
    std::vector<float> jumpHeights;    // the jump course's height over branch 0 per metre, empty otherwise
    int tunnel = 0;                    // 0 open, 1 roofed whole, 2 roofed second half, 3 roofed first half
    bool barrier = false;              // a barrier across the road at its end (the duel road's last part)
};

constexpr float kRoadStep = 1.8f;   // metres between samples: 6 clip frames
constexpr float kRailSpeed = 18.0f; // metres per clip second: 60 frames of 0.3 m
constexpr float kRoadHalfWidth = 7.0f;
// The side walls' faces, beyond a shoulder: the riders' bodies stop 7.9 m out (the 2D mover's bound), so a wall at the
// road's edge drew a rider pressed to that side inside it, its bike hidden and the rider standing on the wall.
constexpr float kRoadWallAcross = 8.4f;
constexpr float kRampMarkInner = 5.9f; // beyond the outer lanes' riders (lane centres 5.2 m out)

// The road surface between two edges of a line, with its up side facing the road's own up (or, for the steps
// `underside` names, its down: drawn only where it is seen from below).
void RoadStrip(MeshBuilder& b, MeshDef& mesh, int material, const std::vector<RoadFrame>& line, float left, float right,
               float up, const std::vector<bool>& underside = {}) {
    Primitive& p = b.Part(mesh, material);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const bool down = i < underside.size() && underside[i];
        b.Quad(p, Across(line[i], left, up), Across(line[i], right, up), Across(line[i + 1], right, up),
               Across(line[i + 1], left, up), QRotate(line[i].rot, {0, down ? -1.0f : 1.0f, 0}));
    }
}

// A wall along a line at `right` across, from `bottom` to `top` above the road, facing the road's centre.
void RoadWall(MeshBuilder& b, MeshDef& mesh, int material, const std::vector<RoadFrame>& line, float right,
              float bottom, float top, size_t from, size_t to) {
    Primitive& p = b.Part(mesh, material);
    for (size_t i = from; i + 1 < line.size() && i < to; ++i)
        b.Quad(p, Across(line[i], right, bottom), Across(line[i], right, top), Across(line[i + 1], right, top),
               Across(line[i + 1], right, bottom), Mul(QRotate(line[i].rot, {1, 0, 0}), right > 0 ? -1.0f : 1.0f));
}

int AddMeshNode(ModelDef& m, const std::string& name) {
    const int node = AddNode(m, name, 0, {});
    m.nodes[static_cast<size_t>(node)].mesh = static_cast<int>(m.meshes.size());
    m.meshes.push_back({name, {}});
    return node;
}

// The rig camera's keys along a line: its right axis backwards, its forward across to the right.
void CameraChannels(AnimationDef& anim, int node, const std::vector<RoadFrame>& line) {
    ChannelDef pos{node, ChannelPath::kTranslation, {}, {}}, rot{node, ChannelPath::kRotation, {}, {}};
    const Quat sideways = AxisAngle({0, 1, 0}, -90);
    Quat last{};
    for (size_t i = 0; i < line.size(); ++i) {
        const float t = static_cast<float>(i) * kRoadStep / kRailSpeed;
        pos.times.push_back(t);
        rot.times.push_back(t);
        pos.values.insert(pos.values.end(), {line[i].pos.x, line[i].pos.y, line[i].pos.z});
        Quat q = QNormalize(QMul(line[i].rot, sideways));
        if (i > 0 && q.x * last.x + q.y * last.y + q.z * last.z + q.w * last.w < 0)
            q = {-q.x, -q.y, -q.z, -q.w};
        last = q;
        rot.values.insert(rot.values.end(), {q.x, q.y, q.z, q.w});
    }
    anim.channels.push_back(pos);
    anim.channels.push_back(rot);
}

ModelDef RoadPart(const RoadPartDef& def) {
    ModelDef m;
    m.name = def.name;
    m.category = "roadparts";
    m.format = ModelFormat::kGltf;
    AddNode(m, def.name, -1, {});
    MeshBuilder b(m);
    const int asphalt = b.Material("Asphalt", {0.22f, 0.22f, 0.25f, 1});
    const int ramp = b.Material("Ramp", {0.42f, 0.42f, 0.45f, 1});
    const int line = b.Material("Line", {0.95f, 0.95f, 0.9f, 1});
    const int wall = b.Material("Wall", {0.6f, 0.62f, 0.66f, 1});
    const int roof = b.Material("Roof", {0.3f, 0.28f, 0.26f, 1});

    const std::vector<RoadFrame> main = RoadLine({}, def.sections, kRoadStep);
    const bool twoCourses = !def.branch1.empty() || !def.jumpHeights.empty();
    std::vector<RoadFrame> second;
    if (!def.branch1.empty()) {
        second = RoadLine({Across(main[0], def.branch1Right, 0), {}}, def.branch1, kRoadStep);
    } else if (!def.jumpHeights.empty()) {
        second = main;
        for (size_t i = 0; i < second.size(); ++i)
            second[i].pos = Across(main[i], 0, def.jumpHeights[std::min(i, def.jumpHeights.size() - 1)]);
    }

    // Floors: one per course.
    const int floor0 = AddMeshNode(m, twoCourses ? "floor_00" : "floor");
    RoadStrip(b, m.meshes[static_cast<size_t>(m.nodes[static_cast<size_t>(floor0)].mesh)], asphalt, main,
              -kRoadHalfWidth, kRoadHalfWidth, 0);
    if (twoCourses) {
        // The jump course is the super jump's flight over the whole road, climbing from the main course's own
        // surface. Its climb, seen from above, hid a rider who rides on beneath it and stood in the camera's way, so
        // the climb faces down and is drawn only from beneath; the deck and the drop face up, drawn only from above
        // (as the super jump sees them), so from the main course below they hide nothing either. Its collider, which
        // the course sampling reads, hits from either side.
        std::vector<bool> climbs;
        for (size_t i = 0; i + 1 < second.size() && !def.jumpHeights.empty(); ++i)
            climbs.push_back(def.jumpHeights[std::min(i + 1, def.jumpHeights.size() - 1)] >
                             def.jumpHeights[std::min(i, def.jumpHeights.size() - 1)]);
        const int floor1 = AddMeshNode(m, "floor_01");
        RoadStrip(b, m.meshes[static_cast<size_t>(m.nodes[static_cast<size_t>(floor1)].mesh)],
                  def.jumpHeights.empty() ? asphalt : ramp, second, -kRoadHalfWidth, kRoadHalfWidth, 0, climbs);
    }
    // Scenery: lane lines, walls, the tunnel's roof.
    const int marks = AddMeshNode(m, "lines");
    MeshDef& marksMesh = m.meshes[static_cast<size_t>(m.nodes[static_cast<size_t>(marks)].mesh)];
    for (float lane : {-3.9f, -1.3f, 1.3f, 3.9f})
        RoadStrip(b, marksMesh, line, main, lane - 0.08f, lane + 0.08f, 0.02f);
    // The shoulders out to the walls: no collider (only the floor takes taps and the course's samples).
    const int shoulder = b.Material("Shoulder", {0.42f, 0.42f, 0.44f, 1});
    RoadStrip(b, marksMesh, shoulder, main, -kRoadWallAcross, -kRoadHalfWidth, 0.0f);
    RoadStrip(b, marksMesh, shoulder, main, kRoadHalfWidth, kRoadWallAcross, 0.0f);
    if (!def.branch1.empty())
        RoadStrip(b, marksMesh, shoulder, second, -kRoadWallAcross, -kRoadHalfWidth, 0.0f);
    if (!def.jumpHeights.empty()) {
        // The jump course reads as a ramp from above by yellow marks along both road edges, on every other step
        // where it climbs or drops, beyond the outer lanes so that no rider is hidden behind them.
        Primitive& bands = b.Part(marksMesh, b.Material("RampMark", {0.95f, 0.75f, 0.1f, 1}));
        for (size_t i = 0; i + 1 < second.size(); i += 2) {
            const size_t at = std::min(i, def.jumpHeights.size() - 1), next = std::min(i + 1, def.jumpHeights.size() - 1);
            if (def.jumpHeights[at] == def.jumpHeights[next])
                continue;
            for (float side : {-1.0f, 1.0f}) {
                const float inner = side * kRampMarkInner, outer = side * kRoadHalfWidth;
                b.Quad(bands, Across(second[i], inner, 0.03f), Across(second[i], outer, 0.03f),
                       Across(second[i + 1], outer, 0.03f), Across(second[i + 1], inner, 0.03f),
                       QRotate(second[i].rot, {0, 1, 0}));
            }
        }
    }
    const int walls = AddMeshNode(m, "walls");
    MeshDef& wallMesh = m.meshes[static_cast<size_t>(m.nodes[static_cast<size_t>(walls)].mesh)];
    const float wallTop = def.tunnel ? 6.0f : 1.0f;
    const size_t half = main.size() / 2;
    const size_t roofFrom = def.tunnel == 3 ? 0 : def.tunnel == 2 ? half : 0;
    const size_t roofTo = def.tunnel == 2 ? main.size() : def.tunnel == 3 ? half : main.size();
    if (def.tunnel) {
        RoadWall(b, wallMesh, wall, main, -kRoadWallAcross, 0, wallTop, roofFrom, roofTo);
        RoadWall(b, wallMesh, wall, main, kRoadWallAcross, 0, wallTop, roofFrom, roofTo);
        std::vector<RoadFrame> roofLine(main.begin() + static_cast<long>(roofFrom),
                                        main.begin() + static_cast<long>(std::min(roofTo + 1, main.size())));
        Primitive& p = b.Part(wallMesh, roof);
        for (size_t i = 0; i + 1 < roofLine.size(); ++i)
            b.Quad(p, Across(roofLine[i], -kRoadWallAcross, wallTop),
                   Across(roofLine[i], kRoadWallAcross, wallTop),
                   Across(roofLine[i + 1], kRoadWallAcross, wallTop),
                   Across(roofLine[i + 1], -kRoadWallAcross, wallTop), QRotate(roofLine[i].rot, {0, -1, 0}));
    }
    if (def.tunnel != 1) {
        // A junction's left course leaves across the main course's left edge: the main course's left wall stands only
        // where the two roads have come apart, and the left course has its own wall on its outer side. A wall
        // across the left course stood between the camera and a rider who took it.
        size_t apart = 0;
        if (!def.branch1.empty())
            for (; apart < main.size(); ++apart) {
                const Vec3 gap = Sub(second[std::min(apart, second.size() - 1)].pos, main[apart].pos);
                if (std::sqrt(Dot(gap, gap)) >= kRoadHalfWidth + kRoadWallAcross)
                    break;
            }
        RoadWall(b, wallMesh, wall, main, -kRoadWallAcross, 0, 1.0f, apart, main.size());
        RoadWall(b, wallMesh, wall, main, kRoadWallAcross, 0, 1.0f, 0, main.size());
        if (!def.branch1.empty())
            RoadWall(b, wallMesh, wall, second, -kRoadWallAcross, 0, 1.0f, 0, second.size());
    }
    if (def.barrier) // straight parts only: the box is laid across the end along the part's own axes
        b.Box(wallMesh, b.Material("Barrier", {0.85f, 0.2f, 0.15f, 1}), Add(main.back().pos, {0, 1.0f, -0.5f}),
              {2 * kRoadWallAcross, 2.0f, 1.0f});
    // Joints: where the part begins and where the next one is attached.
    AddNode(m, "joint_start_00", 0, {});
    const int end = AddNode(m, "joint_end_00", 0, main.back().pos);
    m.nodes[static_cast<size_t>(end)].rotation = main.back().rot;
    // The rig cameras and their clip.
    AnimationDef anim{"clip", {}};
    CameraChannels(anim, AddNode(m, "Camera", 0, {}), main);
    if (twoCourses) {
        CameraChannels(anim, AddNode(m, "Camera_00", 0, {}), main);
        CameraChannels(anim, AddNode(m, "Camera_01", 0, {}), second);
    }
    m.animations.push_back(anim);
    return m;
}

// The chase banners: a flat board facing the camera (-Z) with a frame. "ReadyGoPanel" carries the "ReadyGo" clip
// (the board grows in, holds, and shrinks away over 1.5 s), which the race view waits for.
ModelDef ChasePanel(const std::string& name, Color board, bool readyGo) {
    ModelDef m;
    m.name = name;
    m.category = "chaseui";
    m.format = ModelFormat::kGltf;
    AddNode(m, name, -1, {});
    const int boardNode = AddMeshNode(m, "board");
    MeshBuilder b(m);
    MeshDef& mesh = m.meshes[static_cast<size_t>(m.nodes[static_cast<size_t>(boardNode)].mesh)];
    b.Box(mesh, b.Material("Board", board), {0, 0, 0}, {300, 80, 2});
    b.Box(mesh, b.Material("Frame", {1, 1, 1, 1}), {0, 0, 1.5f}, {316, 96, 1});
    if (readyGo) {
        ChannelDef scale{boardNode, ChannelPath::kScale, {0, 0.25f, 1.25f, 1.5f}, {}};
        scale.values = {0.01f, 0.01f, 1, 1, 1, 1, 1, 1, 1, 0.01f, 0.01f, 1};
        m.animations.push_back({"ReadyGo", {scale}});
    }
    return m;
}

// The download screen's animated parts, flat shapes in the 2D layer's units (a design pixel each), facing the 2D
// camera. "LoadingBike": a bike's side view on the animated node "body"; "BikeStart" slides it in from the left over
// 0.8 s, "BikeLoop" bobs it by 4 units every 0.5 s. "LoadingLines": three speed lines on "lines", which "LinesLoop"
// moves left by their 120-unit spacing every 0.4 s, so the loop repeats without a jump.
ModelDef LoadingBike() {
    ModelDef m;
    m.name = "LoadingBike";
    m.category = "loading";
    m.format = ModelFormat::kGltf;
    AddNode(m, "LoadingBike", -1, {});
    const int body = AddMeshNode(m, "body");
    MeshBuilder b(m);
    MeshDef& mesh = m.meshes[static_cast<size_t>(m.nodes[static_cast<size_t>(body)].mesh)];
    const int frame = b.Material("Frame", {0.9f, 0.3f, 0.2f, 1});
    const int tyre = b.Material("Tyre", {0.15f, 0.15f, 0.18f, 1});
    const int rider = b.Material("Rider", {0.95f, 0.85f, 0.3f, 1});
    b.Box(mesh, tyre, {-50, -30, 1}, {52, 52, 6});
    b.Box(mesh, tyre, {50, -30, 1}, {52, 52, 6});
    b.Box(mesh, frame, {0, -10, 0}, {110, 18, 6});
    b.Box(mesh, frame, {40, 10, 0}, {14, 40, 6});
    b.Box(mesh, rider, {-5, 25, -2}, {30, 50, 6});
    b.Box(mesh, rider, {-5, 60, -2}, {22, 22, 6});
    ChannelDef start{body, ChannelPath::kTranslation, {0, 0.8f}, {-600, 0, 0, 0, 0, 0}};
    m.animations.push_back({"BikeStart", {start}});
    ChannelDef loop{body, ChannelPath::kTranslation, {0, 0.25f, 0.5f}, {0, 0, 0, 0, 4, 0, 0, 0, 0}};
    m.animations.push_back({"BikeLoop", {loop}});
    return m;
}

ModelDef LoadingLines() {
    ModelDef m;
    m.name = "LoadingLines";
    m.category = "loading";
    m.format = ModelFormat::kGltf;
    AddNode(m, "LoadingLines", -1, {});
    const int lines = AddMeshNode(m, "lines");
    MeshBuilder b(m);
    MeshDef& mesh = m.meshes[static_cast<size_t>(m.nodes[static_cast<size_t>(lines)].mesh)];
    const int line = b.Material("Line", {0.6f, 0.8f, 1, 1});
    for (int i = 0; i < 7; ++i)
        for (int row = 0; row < 3; ++row)
            b.Box(mesh, line, {-360.0f + 120.0f * float(i) + 40.0f * float(row), -30.0f * float(row), 0}, {70, 3, 2});
    ChannelDef loop{lines, ChannelPath::kTranslation, {0, 0.4f}, {0, 0, 0, -120, 0, 0}};
    m.animations.push_back({"LinesLoop", {loop}});
    return m;
}

// The 25 templates of the chase's 26 road-part kinds (the junction's middle and end share one), then the duel road's
// end part.
std::vector<RoadPartDef> RoadPartDefs() {
    const float bend = 180.0f / kPi / 140.0f; // degrees per metre on a 140 m radius
    const float slope = 6.0f / 36.0f, bank = 8.0f / 36.0f;
    std::vector<float> jump;
    for (int i = 0; i <= 30; ++i) { // 54 m: a ramp to 3 m, a deck, down again
        const float s = static_cast<float>(i) * kRoadStep;
        jump.push_back(s < 18 ? 3.0f * s / 18 : s < 36 ? 3.0f : 3.0f * (54 - s) / 18);
    }
    return {
        {"RoadStraight00", {{36}}, {}, 0, {}, 0},
        {"RoadStraight01", {{54}}, {}, 0, {}, 0},
        {"RoadR140L", {{54, bend}}, {}, 0, {}, 0},
        {"RoadR140R", {{54, -bend}}, {}, 0, {}, 0},
        {"RoadJump01", {{54}}, {}, 0, jump, 0},
        {"RoadDownStart", {{36, 0, -slope}}, {}, 0, {}, 0},
        {"RoadDownMid", {{36}}, {}, 0, {}, 0},
        {"RoadDownEnd", {{36, 0, slope}}, {}, 0, {}, 0},
        {"RoadUpStart", {{36, 0, slope}}, {}, 0, {}, 0},
        {"RoadUpMid", {{36}}, {}, 0, {}, 0},
        {"RoadUpEnd", {{36, 0, -slope}}, {}, 0, {}, 0},
        // The left course leaves the main one in an S of two opposite bends and runs 15 m to its left.
        {"RoadLJuncStart", {{54}}, {{27, 1.21f}, {27, -1.21f}}, 0, {}, 0},
        {"RoadLJuncMid", {{54}}, {{54}}, -15.0f, {}, 0},
        {"RoadRBankStart", {{36, 0, 0, bank}}, {}, 0, {}, 0},
        {"RoadRBankMid", {{54, -bend}}, {}, 0, {}, 0},
        {"RoadRBankEnd", {{36, 0, 0, -bank}}, {}, 0, {}, 0},
        {"RoadLBankStart", {{36, 0, 0, -bank}}, {}, 0, {}, 0},
        {"RoadLBankMid", {{54, bend}}, {}, 0, {}, 0},
        {"RoadLBankEnd", {{36, 0, 0, bank}}, {}, 0, {}, 0},
        {"RoadTunnelStart", {{36}}, {}, 0, {}, 2},
        {"RoadTunnelMid", {{54}}, {}, 0, {}, 1},
        {"RoadTunnelL", {{54, bend}}, {}, 0, {}, 1},
        {"RoadTunnelR", {{54, -bend}}, {}, 0, {}, 1},
        {"RoadTunnelEnd", {{36}}, {}, 0, {}, 3},
        {"RoadStraight02", {{18}}, {}, 0, {}, 0},
        {"RoadEnd", {{36}}, {}, 0, {}, 0, true},
    };
}

// How an area's middle backgrounds look: the colours of its blocks (by the part's tint slot) and posts, and the
// blocks' shape. Every area keeps the harbour's distances from the road (blocks 12 m beyond its edge, posts 2 m), so
// nothing new stands between the chase camera and the rider; only what is drawn there changes.
struct AreaLook {
    std::string suffix;  // the file's variant: "BG00" the harbour's, "BG02" .. "BG08" the other areas'
    Color tint[3];       // the part's slot: 0 straights and slopes, 1 banks and jumps, 2 curves and tunnels
    Color post;
    float width = 5;     // a block's width and depth
    float height = 4;    // the lowest block's height; each next one of five is `step` taller
    float step = 2;
    float postHeight = 3;
    float postWidth = 0.3f;
};

// A middle background: blocks and posts beside a part's road, in the part's own frame.
ModelDef RoadBackground(const std::string& name, const std::vector<RoadSection>& sections, int slot,
                        const AreaLook& look) {
    ModelDef m = Static(name, "roadbg", ModelFormat::kObj);
    MeshBuilder b(m);
    const int block = b.Material("Block", look.tint[slot]);
    const int post = b.Material("Post", look.post);
    const std::vector<RoadFrame> line = RoadLine({}, sections, kRoadStep);
    for (size_t i = 0; i < line.size(); i += 5) {
        const float h = look.height + static_cast<float>((i * 7) % 5) * look.step;
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 c = Across(line[i], side * (kRoadHalfWidth + 12.0f), h * 0.5f);
            b.Box(m.meshes[0], block, c, {look.width, h, look.width});
            b.Box(m.meshes[0], post, Across(line[i], side * (kRoadHalfWidth + 2.0f), look.postHeight * 0.5f),
                  {look.postWidth, look.postHeight, look.postWidth});
        }
    }
    return m;
}

// The areas' looks, after the chapters' names: the harbour's green, grey and sand blocks with yellow posts; Dust
// Valley's low ochre mesas and green cacti; Glass Canyon's tall pale-blue spires; Iron Pass's dark iron crags with
// rust posts; Convoy Road's khaki road-side sheds with orange markers; the Proving Grounds' concrete walls with red
// posts; the two versus maps' night towers (violet) and snow banks (white).
std::vector<AreaLook> AreaLooks() {
    const Color yellow{0.85f, 0.8f, 0.2f, 1};
    return {
        {"BG00", {{0.2f, 0.5f, 0.25f, 1}, {0.5f, 0.5f, 0.55f, 1}, {0.75f, 0.65f, 0.45f, 1}}, yellow},
        {"BG02", {{0.78f, 0.55f, 0.3f, 1}, {0.66f, 0.42f, 0.24f, 1}, {0.86f, 0.7f, 0.46f, 1}},
         {0.3f, 0.55f, 0.25f, 1}, 9, 3, 1.5f, 2.5f, 0.6f},
        {"BG03", {{0.55f, 0.78f, 0.86f, 1}, {0.4f, 0.62f, 0.78f, 1}, {0.72f, 0.88f, 0.92f, 1}},
         {0.92f, 0.96f, 1, 1}, 3, 10, 4, 3, 0.3f},
        {"BG04", {{0.32f, 0.3f, 0.3f, 1}, {0.42f, 0.38f, 0.36f, 1}, {0.26f, 0.27f, 0.3f, 1}},
         {0.6f, 0.28f, 0.16f, 1}, 7, 8, 3, 3, 0.4f},
        {"BG05", {{0.55f, 0.52f, 0.36f, 1}, {0.46f, 0.44f, 0.32f, 1}, {0.64f, 0.6f, 0.44f, 1}},
         {0.95f, 0.5f, 0.1f, 1}, 6, 3, 1, 1.2f, 0.4f},
        {"BG06", {{0.62f, 0.62f, 0.6f, 1}, {0.52f, 0.52f, 0.5f, 1}, {0.7f, 0.68f, 0.64f, 1}},
         {0.8f, 0.15f, 0.12f, 1}, 8, 5, 0, 3, 0.5f},
        {"BG07", {{0.3f, 0.22f, 0.42f, 1}, {0.22f, 0.18f, 0.34f, 1}, {0.38f, 0.28f, 0.5f, 1}},
         {0.3f, 0.85f, 0.9f, 1}, 4, 9, 5, 4, 0.3f},
        {"BG08", {{0.9f, 0.92f, 0.95f, 1}, {0.8f, 0.84f, 0.9f, 1}, {0.7f, 0.76f, 0.84f, 1}},
         {0.25f, 0.4f, 0.7f, 1}, 8, 3, 1, 2, 0.3f},
    };
}

// ---- the chase's skies ----
//
// Each area's sky: a dome round the viewer, coloured in bands of latitude from the horizon's colour (a skirt below the
// horizon too, so a road that climbs or a camera that dips never sees past the dome's rim) to the zenith's, each face
// turned to the dome's centre. The stage keeps the dome's centre under the rider, at its own height; its radius lies
// inside the chase camera's far plane (600 m).
struct SkyLook {
    std::string suffix; // the areas' variants as their middle backgrounds': "BG00" the harbour's, "BG02" .. "BG08"
    Color horizon, zenith;
};

// After the areas' looks: the harbour's clear blue, Dust Valley's hazy amber, Glass Canyon's pale ice blue, Iron Pass's
// overcast grey, Convoy Road's evening rose, the Proving Grounds' washed-out flood-lit white, the first versus map's
// night violet and the second's cold snow-sky.
std::vector<SkyLook> SkyLooks() {
    return {
        {"BG00", {0.72f, 0.84f, 0.95f, 1}, {0.3f, 0.52f, 0.86f, 1}},
        {"BG02", {0.96f, 0.82f, 0.58f, 1}, {0.62f, 0.6f, 0.72f, 1}},
        {"BG03", {0.86f, 0.95f, 0.98f, 1}, {0.5f, 0.74f, 0.9f, 1}},
        {"BG04", {0.62f, 0.62f, 0.64f, 1}, {0.38f, 0.4f, 0.45f, 1}},
        {"BG05", {0.98f, 0.66f, 0.5f, 1}, {0.36f, 0.3f, 0.55f, 1}},
        {"BG06", {0.9f, 0.9f, 0.88f, 1}, {0.6f, 0.66f, 0.74f, 1}},
        {"BG07", {0.24f, 0.18f, 0.4f, 1}, {0.04f, 0.04f, 0.12f, 1}},
        {"BG08", {0.92f, 0.94f, 0.98f, 1}, {0.64f, 0.72f, 0.84f, 1}},
    };
}

constexpr float kSkyRadius = 400.0f;

ModelDef SkyDome(const SkyLook& look) {
    ModelDef m = Static("Sky_" + look.suffix, "roadbg", ModelFormat::kObj);
    MeshBuilder b(m);
    constexpr int kAround = 24;
    // Latitudes in degrees: the skirt's foot, the horizon, then six bands up to the top.
    const float rings[] = {-12, 0, 6, 14, 24, 38, 56, 90};
    constexpr int kBands = static_cast<int>(std::size(rings)) - 1;
    auto at = [](float lat, float lon) {
        const float la = lat * kPi / 180.0f, lo = lon * kPi / 180.0f;
        return Vec3{kSkyRadius * std::cos(la) * std::sin(lo), kSkyRadius * std::sin(la),
                    kSkyRadius * std::cos(la) * std::cos(lo)};
    };
    for (int band = 0; band < kBands; ++band) {
        // The skirt takes the horizon's colour; the bands above run to the zenith's.
        const float t = band == 0 ? 0.0f : static_cast<float>(band) / static_cast<float>(kBands - 1);
        const Color c{look.horizon[0] + (look.zenith[0] - look.horizon[0]) * t,
                      look.horizon[1] + (look.zenith[1] - look.horizon[1]) * t,
                      look.horizon[2] + (look.zenith[2] - look.horizon[2]) * t, 1};
        Primitive& p = b.Part(m.meshes[0], b.Material("Sky" + std::to_string(band), c));
        for (int i = 0; i < kAround; ++i) {
            const float lon0 = 360.0f * static_cast<float>(i) / kAround, lon1 = 360.0f * static_cast<float>(i + 1) / kAround;
            const Vec3 a = at(rings[band], lon0), bb = at(rings[band], lon1), cc = at(rings[band + 1], lon1),
                       d = at(rings[band + 1], lon0);
            const Vec3 mid = Mul(Add(Add(a, bb), Add(cc, d)), -0.25f); // toward the centre
            if (band + 1 == kBands)
                b.Triangle(p, a, bb, cc, mid); // the top ring closes on the zenith
            else
                b.Quad(p, a, bb, cc, d, mid);
        }
    }
    return m;
}

std::vector<ModelDef> SkyDomes() {
    std::vector<ModelDef> out;
    for (const SkyLook& look : SkyLooks())
        out.push_back(SkyDome(look));
    return out;
}

std::vector<ModelDef> RoadBackgrounds() {
    const std::vector<RoadPartDef> parts = RoadPartDefs();
    auto of = [&](const std::string& part) {
        for (const RoadPartDef& p : parts)
            if (p.name == part)
                return p.sections;
        return std::vector<RoadSection>{};
    };
    // Each middle background: its name's part, the road part it stands beside and the tint slot.
    const std::vector<std::pair<std::string, std::pair<std::string, int>>> backgrounds = {
        {"Straight00", {"RoadStraight00", 0}}, {"Straight00x2", {"", 1}},    {"Straight01", {"RoadStraight01", 0}},
        {"R140L", {"RoadR140L", 2}},           {"R140R", {"RoadR140R", 2}},  {"Jump", {"RoadJump01", 1}},
        {"DownStart", {"RoadDownStart", 0}},   {"DownMid", {"RoadDownMid", 0}}, {"DownEnd", {"RoadDownEnd", 0}},
        {"UpStart", {"RoadUpStart", 2}},       {"UpMid", {"RoadUpMid", 2}},  {"UpEnd", {"RoadUpEnd", 2}},
        {"RBankStart", {"RoadRBankStart", 1}}, {"RBankMid", {"RoadRBankMid", 1}}, {"RBankEnd", {"RoadRBankEnd", 1}},
        {"LBankStart", {"RoadLBankStart", 1}}, {"LBankMid", {"RoadLBankMid", 1}}, {"LBankEnd", {"RoadLBankEnd", 1}},
        {"TunnelStart", {"RoadTunnelStart", 2}}, {"TunnelEnd", {"RoadTunnelEnd", 2}},
        {"Straight02", {"RoadStraight02", 0}}, {"End", {"RoadEnd", 2}},
    };
    std::vector<ModelDef> models;
    for (const AreaLook& look : AreaLooks())
        for (const auto& [name, part] : backgrounds)
            models.push_back(RoadBackground(name + "_" + look.suffix,
                                            part.first.empty() ? std::vector<RoadSection>{{72}} : of(part.first),
                                            part.second, look));
    return models;
}

// ---- writing ----

std::string Num(float v) {
    if (v == 0)
        v = 0; // no "-0"
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

std::string Base64(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                           uint32_t(uint8_t(bytes[i + 2]));
        for (int s : {18, 12, 6, 0})
            out += kAlphabet[(v >> s) & 63];
    }
    if (i < bytes.size()) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The binary buffer and its views and accessors, as glTF lays them out.
class GltfBuffer {
public:
    // Appends little-endian data (padded to 4 bytes) and its accessor; answers the accessor index.
    int Floats(const std::vector<float>& data, int components, bool bounds, int target) {
        const size_t offset = Append(data.data(), data.size() * 4);
        const int view = View(offset, data.size() * 4, target);
        std::string a = "{\"bufferView\":" + std::to_string(view) + ",\"componentType\":5126,\"count\":" +
                        std::to_string(data.size() / static_cast<size_t>(components)) + ",\"type\":\"" +
                        TypeName(components) + "\"";
        if (bounds) {
            std::vector<float> lo(static_cast<size_t>(components), 1e30f), hi(static_cast<size_t>(components), -1e30f);
            for (size_t i = 0; i < data.size(); ++i) {
                const size_t c = i % static_cast<size_t>(components);
                lo[c] = std::min(lo[c], data[i]);
                hi[c] = std::max(hi[c], data[i]);
            }
            a += ",\"min\":" + List(lo) + ",\"max\":" + List(hi);
        }
        m_Accessors.push_back(a + "}");
        return static_cast<int>(m_Accessors.size() - 1);
    }
    int Ushort4(const std::vector<std::array<uint16_t, 4>>& data) {
        const size_t offset = Append(data.data(), data.size() * 8);
        const int view = View(offset, data.size() * 8, 34962);
        m_Accessors.push_back("{\"bufferView\":" + std::to_string(view) + ",\"componentType\":5123,\"count\":" +
                              std::to_string(data.size()) + ",\"type\":\"VEC4\"}");
        return static_cast<int>(m_Accessors.size() - 1);
    }
    int Indices(const std::vector<uint32_t>& data) {
        const size_t offset = Append(data.data(), data.size() * 4);
        const int view = View(offset, data.size() * 4, 34963);
        m_Accessors.push_back("{\"bufferView\":" + std::to_string(view) + ",\"componentType\":5125,\"count\":" +
                              std::to_string(data.size()) + ",\"type\":\"SCALAR\"}");
        return static_cast<int>(m_Accessors.size() - 1);
    }
    std::string Json() const {
        std::string out = "\"buffers\":[{\"byteLength\":" + std::to_string(m_Bytes.size()) +
                          ",\"uri\":\"data:application/octet-stream;base64," + Base64(m_Bytes) + "\"}],\n";
        out += "\"bufferViews\":[\n" + Join(m_Views) + "],\n";
        out += "\"accessors\":[\n" + Join(m_Accessors) + "]";
        return out;
    }
    static std::string List(const std::vector<float>& v) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i)
            out += (i ? "," : "") + Num(v[i]);
        return out + "]";
    }
    static std::string Join(const std::vector<std::string>& items) {
        std::string out;
        for (size_t i = 0; i < items.size(); ++i)
            out += items[i] + (i + 1 < items.size() ? ",\n" : "\n");
        return out;
    }

private:
    static const char* TypeName(int components) {
        return components == 1   ? "SCALAR"
               : components == 2 ? "VEC2"
               : components == 3 ? "VEC3"
               : components == 4 ? "VEC4"
                                 : "MAT4";
    }
    size_t Append(const void* data, size_t size) {
        const size_t offset = m_Bytes.size();
        m_Bytes.append(static_cast<const char*>(data), size); // the machines here are little-endian
        while (m_Bytes.size() % 4)
            m_Bytes.push_back('\0');
        return offset;
    }
    int View(size_t offset, size_t length, int target) {
        std::string v =
            "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" + std::to_string(length);
        if (target)
            v += ",\"target\":" + std::to_string(target);
        m_Views.push_back(v + "}");
        return static_cast<int>(m_Views.size() - 1);
    }
    std::string m_Bytes;
    std::vector<std::string> m_Views, m_Accessors;
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string WriteGltf(const ModelDef& m) {
    GltfBuffer buffer;
    std::vector<std::string> meshes, nodes, materials, skins, animations;
    for (const MaterialDef& mat : m.materials) {
        materials.push_back("{\"name\":" + Quoted(mat.name) + ",\"pbrMetallicRoughness\":{\"baseColorFactor\":" +
                            GltfBuffer::List({mat.color.begin(), mat.color.end()}) +
                            ",\"metallicFactor\":0,\"roughnessFactor\":0.8}}");
    }
    for (const MeshDef& mesh : m.meshes) {
        std::vector<std::string> prims;
        for (const Primitive& p : mesh.primitives) {
            std::vector<float> pos, nrm, uv, col;
            for (size_t v = 0; v < p.positions.size(); ++v) {
                pos.insert(pos.end(), {p.positions[v].x, p.positions[v].y, p.positions[v].z});
                nrm.insert(nrm.end(), {p.normals[v].x, p.normals[v].y, p.normals[v].z});
                uv.insert(uv.end(), {p.uvs[v][0], p.uvs[v][1]});
                const Color& c = m.materials[static_cast<size_t>(p.material)].color;
                col.insert(col.end(), c.begin(), c.end());
            }
            // One statement per accessor: the buffer's layout must not hang on the order of evaluation.
            const int posAccessor = buffer.Floats(pos, 3, true, 34962);
            const int nrmAccessor = buffer.Floats(nrm, 3, false, 34962);
            const int uvAccessor = buffer.Floats(uv, 2, false, 34962);
            const int colAccessor = buffer.Floats(col, 4, false, 34962);
            std::string attributes =
                "\"POSITION\":" + std::to_string(posAccessor) + ",\"NORMAL\":" + std::to_string(nrmAccessor) +
                ",\"TEXCOORD_0\":" + std::to_string(uvAccessor) + ",\"COLOR_0\":" + std::to_string(colAccessor);
            if (!p.joints.empty()) {
                std::vector<float> w;
                for (const auto& weights : p.weights)
                    w.insert(w.end(), weights.begin(), weights.end());
                const int jointAccessor = buffer.Ushort4(p.joints);
                const int weightAccessor = buffer.Floats(w, 4, false, 34962);
                attributes += ",\"JOINTS_0\":" + std::to_string(jointAccessor) +
                              ",\"WEIGHTS_0\":" + std::to_string(weightAccessor);
            }
            const int indexAccessor = buffer.Indices(p.indices);
            prims.push_back("{\"attributes\":{" + attributes + "},\"indices\":" + std::to_string(indexAccessor) +
                            ",\"material\":" + std::to_string(p.material) + ",\"mode\":4}");
        }
        meshes.push_back("{\"name\":" + Quoted(mesh.name) + ",\"primitives\":[" + GltfBuffer::Join(prims) + "]}");
    }
    for (size_t n = 0; n < m.nodes.size(); ++n) {
        const NodeDef& node = m.nodes[n];
        std::string s = "{\"name\":" + Quoted(node.name);
        std::vector<std::string> children;
        for (size_t c = 0; c < m.nodes.size(); ++c)
            if (m.nodes[c].parent == static_cast<int>(n))
                children.push_back(std::to_string(c));
        if (!children.empty()) {
            s += ",\"children\":[";
            for (size_t i = 0; i < children.size(); ++i)
                s += (i ? "," : "") + children[i];
            s += "]";
        }
        s += ",\"translation\":" + GltfBuffer::List({node.translation.x, node.translation.y, node.translation.z});
        s += ",\"rotation\":" + GltfBuffer::List({node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w});
        s += ",\"scale\":" + GltfBuffer::List({node.scale.x, node.scale.y, node.scale.z});
        if (node.mesh >= 0)
            s += ",\"mesh\":" + std::to_string(node.mesh);
        if (node.skin >= 0)
            s += ",\"skin\":" + std::to_string(node.skin);
        nodes.push_back(s + "}");
    }
    for (const SkinDef& skin : m.skins) {
        std::vector<float> inverse;
        for (int j : skin.joints) {
            const std::array<float, 16> rest = m.RestModelMatrix(j);
            inverse.insert(inverse.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -rest[12], -rest[13], -rest[14], 1});
        }
        std::string joints;
        for (size_t i = 0; i < skin.joints.size(); ++i)
            joints += (i ? "," : "") + std::to_string(skin.joints[i]);
        skins.push_back("{\"inverseBindMatrices\":" + std::to_string(buffer.Floats(inverse, 16, false, 0)) +
                        ",\"skeleton\":" + std::to_string(skin.skeleton) + ",\"joints\":[" + joints + "]}");
    }
    for (const AnimationDef& anim : m.animations) {
        std::vector<std::string> samplers, channels;
        for (const ChannelDef& c : anim.channels) {
            const int input = buffer.Floats(c.times, 1, true, 0);
            const int output = buffer.Floats(c.values, c.path == ChannelPath::kRotation ? 4 : 3, false, 0);
            samplers.push_back("{\"input\":" + std::to_string(input) + ",\"output\":" + std::to_string(output) +
                               ",\"interpolation\":\"LINEAR\"}");
            const char* path = c.path == ChannelPath::kTranslation ? "translation"
                               : c.path == ChannelPath::kRotation  ? "rotation"
                                                                   : "scale";
            channels.push_back("{\"sampler\":" + std::to_string(samplers.size() - 1) +
                               ",\"target\":{\"node\":" + std::to_string(c.node) + ",\"path\":\"" + path + "\"}}");
        }
        animations.push_back("{\"name\":" + Quoted(anim.name) + ",\"samplers\":[" + GltfBuffer::Join(samplers) +
                             "],\"channels\":[" + GltfBuffer::Join(channels) + "]}");
    }
    std::string out = "{\n\"asset\":{\"version\":\"2.0\",\"generator\":\"Tavro modelgen\"},\n";
    out += "\"scene\":0,\n\"scenes\":[{\"name\":" + Quoted(m.name) + ",\"nodes\":[0]}],\n";
    out += "\"nodes\":[\n" + GltfBuffer::Join(nodes) + "],\n";
    out += "\"meshes\":[\n" + GltfBuffer::Join(meshes) + "],\n";
    out += "\"materials\":[\n" + GltfBuffer::Join(materials) + "],\n";
    if (!skins.empty())
        out += "\"skins\":[\n" + GltfBuffer::Join(skins) + "],\n";
    if (!animations.empty())
        out += "\"animations\":[\n" + GltfBuffer::Join(animations) + "],\n";
    out += buffer.Json() + "\n}\n";
    return out;
}

// OBJ keeps one object per model (one node), its parts split by material; vertex colours follow the positions.
void WriteObj(const ModelDef& m, std::string& obj, std::string& mtl) {
    obj = "# Tavro modelgen\nmtllib " + m.name + ".mtl\no " + m.name + "\n";
    mtl = "# Tavro modelgen\n";
    for (const MaterialDef& mat : m.materials)
        mtl += "newmtl " + mat.name + "\nKd " + Num(mat.color[0]) + " " + Num(mat.color[1]) + " " + Num(mat.color[2]) +
               "\nd " + Num(mat.color[3]) + "\nillum 1\n";
    size_t base = 1;
    for (const Primitive& p : m.meshes[0].primitives) {
        const Color& c = m.materials[static_cast<size_t>(p.material)].color;
        for (const Vec3& v : p.positions)
            obj += "v " + Num(v.x) + " " + Num(v.y) + " " + Num(v.z) + " " + Num(c[0]) + " " + Num(c[1]) + " " +
                   Num(c[2]) + "\n";
        for (const auto& uv : p.uvs)
            obj += "vt " + Num(uv[0]) + " " + Num(uv[1]) + "\n";
        for (const Vec3& n : p.normals)
            obj += "vn " + Num(n.x) + " " + Num(n.y) + " " + Num(n.z) + "\n";
        obj += "usemtl " + m.materials[static_cast<size_t>(p.material)].name + "\n";
        for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
            obj += "f";
            for (size_t k = 0; k < 3; ++k) {
                const std::string v = std::to_string(base + p.indices[i + k]);
                obj += " " + v + "/" + v + "/" + v;
            }
            obj += "\n";
        }
        base += p.positions.size();
    }
}

} // namespace

int ModelDef::FindNode(const std::string& nodeName) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName)
            return static_cast<int>(i);
    return -1;
}

std::array<float, 16> ModelDef::RestModelMatrix(int node) const {
    // Rest poses here carry translations only (rotations are identity, scales one), so composing is adding.
    Vec3 t;
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent)
        t = Add(t, nodes[static_cast<size_t>(n)].translation);
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t.x, t.y, t.z, 1};
}

// A duel bike: the bike with its front and tail lights, each a small box of its own, and a standing clip.
ModelDef DuelBike(const std::string& name, Color body) {
    ModelDef bike = Bike(name, body);
    bike.category = "duel";
    // The duel's bike takes the map's reflection on its paint and chrome ("_ref" materials).
    for (MaterialDef& mat : bike.materials)
        if (mat.name == "Paint" || mat.name == "Chrome")
            mat.name += "_ref";
    for (const auto& [light, colour, z] : {std::tuple{"eff_frontlight", Color{1, 0.95f, 0.6f, 1}, 0.72f},
                                           std::tuple{"eff_taillight", Color{1, 0.15f, 0.3f, 1}, -0.78f}}) {
        const int node = AddNode(bike, light, 0, {0, 0.85f, z});
        bike.nodes[static_cast<size_t>(node)].mesh = static_cast<int>(bike.meshes.size());
        bike.meshes.push_back({light, {}});
        MeshBuilder b(bike);
        b.Box(bike.meshes.back(), b.Material(light, colour), {0, 0, 0}, {0.12f, 0.08f, 0.04f});
    }
    AnimationDef stand{"stand", {}};
    stand.channels.push_back(
        Translations(bike.FindNode("eff_frontlight"), {0, 2}, {{0, 0.85f, 0.72f}, {0, 0.85f, 0.72f}}));
    bike.animations.push_back(stand);
    return bike;
}

// The duel's models that the menus' model displays load, named by model id (category "duel"): the rider with its
// "body_core" (what the menu camera looks at: the pelvis, so a camera aimed a little above it frames the seated rider
// with the bike) and "weapon_point" (where the weapon is held), a bike of each category, and the weapon. The rider
// and the bike have a standing clip "stand" first, so it plays by itself.
ModelDef DuelRider(const std::string& name, Color suit, Color helmet) {
    ModelDef rider = Rider(name, suit, helmet);
    rider.category = "duel";
    const int spine = rider.FindNode("Spine");
    AddNode(rider, "body_core", rider.FindNode("Hips"), {0, 0.05f, 0});
    AddNode(rider, "weapon_point", rider.FindNode("ArmR"), {0, -0.3f, 0.05f});
    AnimationDef riderStand{"stand", {}};
    riderStand.channels.push_back(Rotations(spine, {0, 1, 2}, {1, 0, 0}, {12, 15, 12}));
    rider.animations.insert(rider.animations.begin(), riderStand);
    return rider;
}

// The unison supporter's duel model: a duel rider on a bike of its own, both in one model. The supporter's duel
// union names no bike (its rows are the character's alone), so the builder loads no bike beside it; the bike rides
// under the model's root, which the supporter's clips move, and the bones turn the rider on it.
ModelDef DuelSupporter(const std::string& name, Color suit, Color helmet, Color paint) {
    ModelDef rider = DuelRider(name, suit, helmet);
    const int node = AddNode(rider, name + "Bike", 0, {});
    rider.nodes[static_cast<size_t>(node)].mesh = static_cast<int>(rider.meshes.size());
    rider.meshes.push_back({name + "Bike", {}});
    MeshBuilder b(rider);
    BikeBody(b, rider.meshes.back(), paint);
    return rider;
}

std::vector<ModelDef> DuelModels() {
    ModelDef rider = DuelRider("p001001", {0.2f, 0.25f, 0.3f, 1}, {0.95f, 0.75f, 0.1f, 1});
    // The first boss's soldier, its bike and its gun: the opponent of the first chapter's duels.
    ModelDef soldier = DuelRider("e001001", {0.55f, 0.12f, 0.1f, 1}, {0.15f, 0.15f, 0.18f, 1});
    ModelDef gun = Static("w601001", "duel", ModelFormat::kGltf);
    MeshBuilder g(gun);
    g.Box(gun.meshes[0], g.Material("Barrel", {0.25f, 0.25f, 0.28f, 1}), {0, 0.1f, 0.25f}, {0.06f, 0.06f, 0.5f});
    g.Box(gun.meshes[0], g.Material("Stock", {0.3f, 0.2f, 0.1f, 1}), {0, 0, 0}, {0.06f, 0.2f, 0.08f});

    ModelDef weapon = Static("w001005", "duel", ModelFormat::kGltf);
    MeshBuilder w(weapon);
    w.Box(weapon.meshes[0], w.Material("Blade", {0.8f, 0.85f, 0.95f, 1}), {0, 0.45f, 0}, {0.05f, 0.7f, 0.02f});
    w.Box(weapon.meshes[0], w.Material("Grip", {0.35f, 0.1f, 0.05f, 1}), {0, 0, 0}, {0.04f, 0.2f, 0.04f});
    // The duel camera's moves: one clip per scene, moving the animated object itself (the rig that plays it) for
    // the scene's length. The duel's situations carry the same moves as keyframed clips of their own
    // (content/duel/make_duel_motions.py), which their situation component names.
    ModelDef camera = Static("DuelCameraMotion", "duel", ModelFormat::kGltf);
    MeshBuilder c(camera);
    c.Box(camera.meshes[0], c.Material("Lens", {0.2f, 0.2f, 0.2f, 1}), {0, 0, 0}, {0.05f, 0.05f, 0.05f});
    for (const auto& [clip, seconds] :
         {std::pair{"mission_start_enemy", 2.0f}, std::pair{"mission_start_player", 3.0f},
          std::pair{"duel_attack_KaeloL3", 7.0f}, std::pair{"duel_attack_HaldorSoldier", 4.0f}}) {
        AnimationDef move{clip, {}};
        // Behind the riders (who sit at the origin facing +z) and closing in. glTF is right-handed and the import
        // turns z around, so the rig's z of -6 is written as +6.
        move.channels.push_back(Translations(0, {0, seconds}, {{0, 1.5f, 6}, {0.5f, 1.5f, 5}}));
        camera.animations.push_back(move);
    }
    // The sound prefabs' cue: one 2 s clip moving an empty node, which carries the clip events that call the sound
    // players' play operations. The importer wants a mesh: a 1 mm box, inside the body it hangs in.
    ModelDef cue = Static("DuelSoundCue", "duel", ModelFormat::kGltf);
    MeshBuilder q(cue);
    q.Box(cue.meshes[0], q.Material("Cue", {0.2f, 0.2f, 0.2f, 1}), {0, 0, 0}, {0.001f, 0.001f, 0.001f});
    AnimationDef run{"cue", {}};
    run.channels.push_back(Translations(AddNode(cue, "cue", 0, {}), {0, 2}, {{0, 0, 0}, {0, 0.01f, 0}}));
    cue.animations.push_back(run);
    std::vector<ModelDef> models{rider,
                                 DuelBike("b001003", {0.1f, 0.6f, 0.35f, 1}),
                                 DuelBike("b002001", {0.55f, 0.2f, 0.75f, 1}),
                                 weapon,
                                 camera,
                                 cue,
                                 soldier,
                                 DuelBike("b002004", {0.3f, 0.3f, 0.32f, 1}),
                                 gun,
                                 // The supporter of the unison follow-up: a light suit, a teal helmet and bike.
                                 DuelSupporter("p002001", {0.82f, 0.84f, 0.9f, 1}, {0.1f, 0.6f, 0.65f, 1},
                                               {0.1f, 0.5f, 0.55f, 1})};
    // The fixture rows' and the customisation's rows' models (the test game server's bikes, designs and weapons
    // name these model ids): a bike of its own colour each, and blades of their own length and colours, so the
    // viewers show which row they hold.
    for (const auto& [name, body] :
         {std::pair{"b001002", Color{0.8f, 0.25f, 0.2f, 1}}, std::pair{"b001004", Color{0.75f, 0.2f, 0.55f, 1}},
          std::pair{"b001006", Color{0.2f, 0.65f, 0.7f, 1}}, std::pair{"b001005", Color{0.2f, 0.45f, 0.85f, 1}},
          std::pair{"b001007", Color{0.9f, 0.75f, 0.15f, 1}}, std::pair{"b001008", Color{0.35f, 0.7f, 0.4f, 1}},
          std::pair{"b001009", Color{0.85f, 0.5f, 0.15f, 1}}, std::pair{"b001010", Color{0.6f, 0.6f, 0.65f, 1}},
          std::pair{"b001011", Color{0.45f, 0.25f, 0.6f, 1}}})
        models.push_back(DuelBike(name, body));
    for (const auto& [name, blade, grip, length] :
         {std::tuple{"w001002", Color{0.95f, 0.45f, 0.35f, 1}, Color{0.2f, 0.2f, 0.25f, 1}, 0.6f},
          std::tuple{"w001003", Color{0.4f, 0.7f, 1.0f, 1}, Color{0.5f, 0.35f, 0.1f, 1}, 0.8f},
          std::tuple{"w001004", Color{1.0f, 0.85f, 0.3f, 1}, Color{0.3f, 0.1f, 0.35f, 1}, 1.0f},
          std::tuple{"w001006", Color{0.55f, 0.9f, 0.5f, 1}, Color{0.35f, 0.1f, 0.05f, 1}, 0.5f}}) {
        ModelDef sword = Static(name, "duel", ModelFormat::kGltf);
        MeshBuilder b(sword);
        b.Box(sword.meshes[0], b.Material("Blade", blade), {0, 0.1f + length * 0.5f, 0}, {0.06f, length, 0.02f});
        b.Box(sword.meshes[0], b.Material("Guard", {0.75f, 0.75f, 0.8f, 1}), {0, 0.1f, 0}, {0.22f, 0.04f, 0.05f});
        b.Box(sword.meshes[0], b.Material("Grip", grip), {0, 0, 0}, {0.04f, 0.2f, 0.04f});
        models.push_back(sword);
    }
    return models;
}

// The chase player's models. The rider: the rider with a "wpn_body" node in the right hand where the sword hangs.
// The bike: its parts on named nodes the chase player looks for ("control_bike" / "scale" / "body_core", "seat",
// "energy_hole", "eff_BarricadeBreak_00", "front_tire", "rear_tire"), with clips of the rider's names (idle, lean_left,
// lean_right, jump) so one animator description drives both. The sword: a blade on its grip. The course's high bar.
std::vector<ModelDef> ChaseModels() {
    ModelDef rider = Rider("ChaseRider001001", {0.15f, 0.2f, 0.35f, 1}, {0.95f, 0.8f, 0.1f, 1});
    AddNode(rider, "wpn_body", rider.FindNode("ArmR"), {0, -0.35f, 0.05f});

    ModelDef bike;
    bike.name = "ChaseBike001001";
    bike.category = "bikes";
    const int root = AddNode(bike, bike.name, -1, {});
    const int control = AddNode(bike, "control_bike", root, {});
    const int swing = AddNode(bike, "scale", control, {});
    AddNode(bike, "body_core", swing, {0, 0.9f, 0});
    AddNode(bike, "seat", swing, {0, 0.95f, -0.25f});
    AddNode(bike, "energy_hole", swing, {0, 0.7f, -0.6f});
    AddNode(bike, "eff_BarricadeBreak_00", swing, {0, 0.8f, 0.9f});
    const int front = AddNode(bike, "front_tire", swing, {0, 0.35f, 0.7f});
    const int rear = AddNode(bike, "rear_tire", swing, {0, 0.35f, -0.7f});
    bike.nodes[static_cast<size_t>(swing)].mesh = 0;
    bike.nodes[static_cast<size_t>(front)].mesh = 1;
    bike.nodes[static_cast<size_t>(rear)].mesh = 2;
    bike.meshes = {{"ChaseBikeBody", {}}, {"ChaseBikeFront", {}}, {"ChaseBikeRear", {}}};
    MeshBuilder b(bike);
    const int tyre = b.Material("Tyre", {0.08f, 0.08f, 0.08f, 1});
    // The paint and the chrome take the map's reflection ("_ref" materials).
    const int paint = b.Material("Paint_ref", {0.95f, 0.45f, 0.05f, 1});
    const int chrome = b.Material("Chrome_ref", {0.75f, 0.75f, 0.8f, 1});
    b.Box(bike.meshes[0], paint, {0, 0.7f, 0}, {0.3f, 0.35f, 1.1f});
    b.Box(bike.meshes[0], paint, {0, 0.95f, 0.3f}, {0.34f, 0.2f, 0.4f});
    b.Box(bike.meshes[0], chrome, {0, 1.12f, 0.55f}, {0.8f, 0.05f, 0.05f});
    b.Cylinder(bike.meshes[1], tyre, {0, 0, 0}, 0.35f, 0.14f, 0, 12);
    b.Cylinder(bike.meshes[2], tyre, {0, 0, 0}, 0.35f, 0.16f, 0, 12);
    AnimationDef idle{"idle", {}};
    idle.channels.push_back(Translations(swing, {0, 1, 2}, {{0, 0, 0}, {0, 0.02f, 0}, {0, 0, 0}}));
    bike.animations.push_back(idle);
    AnimationDef left{"lean_left", {}};
    left.channels.push_back(Rotations(swing, {0, 0.5f}, {0, 0, 1}, {0, 20}));
    bike.animations.push_back(left);
    AnimationDef right{"lean_right", {}};
    right.channels.push_back(Rotations(swing, {0, 0.5f}, {0, 0, 1}, {0, -20}));
    bike.animations.push_back(right);
    AnimationDef jump{"jump", {}};
    jump.channels.push_back(Translations(control, {0, 0.4f, 0.8f}, {{0, 0, 0}, {0, 0.3f, 0}, {0, 0, 0}}));
    bike.animations.push_back(jump);

    ModelDef sword = Static("ChaseSword001001", "props", ModelFormat::kGltf);
    MeshBuilder w(sword);
    w.Box(sword.meshes[0], w.Material("Blade", {0.85f, 0.9f, 1.0f, 1}), {0, 0, 0.5f}, {0.04f, 0.02f, 0.8f});
    w.Box(sword.meshes[0], w.Material("Grip", {0.3f, 0.1f, 0.05f, 1}), {0, 0, 0}, {0.05f, 0.05f, 0.2f});
    // The high bar the rider slides under: a striped bar across the road's width at 1.1 to 1.5 m, on two posts at the
    // road's edges (the stage's collider spans the same width).
    ModelDef bar = Static("ChaseHighBomb", "props", ModelFormat::kGltf);
    MeshBuilder h(bar);
    const int post = h.Material("Post", {0.25f, 0.25f, 0.28f, 1});
    const int red = h.Material("BarRed", {0.9f, 0.1f, 0.05f, 1});
    const int white = h.Material("BarWhite", {0.95f, 0.95f, 0.95f, 1});
    h.Box(bar.meshes[0], post, {-5.8f, 0.75f, 0}, {0.2f, 1.5f, 0.2f});
    h.Box(bar.meshes[0], post, {5.8f, 0.75f, 0}, {0.2f, 1.5f, 0.2f});
    for (int i = 0; i < 6; ++i)
        h.Box(bar.meshes[0], i % 2 == 0 ? red : white, {-5.0f + 2.0f * float(i), 1.3f, 0}, {2.0f, 0.4f, 0.3f});
    // The course's fences (the gimmick prefabs fence01 .. fence03 of the chase maps), each drawn on the box its
    // hurting collider spans, standing on the road at the model's origin: fence01 the bar across the road's width
    // (12 x 0.6 x 0.4) between two posts as high as its slide zone (2.4 m), fence02 the barricade across the width
    // (12 x 1.2 x 0.4) and fence03 the short one of a lane and a half (4 x 1.2 x 0.4). Red and white bands, dark
    // feet, so that a fence reads as a barrier from far down the road.
    const auto fence = [](const std::string& name, float width, float height, bool posts) {
        ModelDef m = Static(name, "props", ModelFormat::kGltf);
        MeshBuilder f(m);
        const int red = f.Material("FenceRed", {0.9f, 0.12f, 0.06f, 1});
        const int white = f.Material("FenceWhite", {0.96f, 0.96f, 0.96f, 1});
        const int dark = f.Material("FenceFoot", {0.2f, 0.2f, 0.22f, 1});
        const int bands = int(width / 1.0f + 0.5f);
        const float band = width / float(bands);
        for (int i = 0; i < bands; ++i)
            f.Box(m.meshes[0], i % 2 == 0 ? red : white,
                  {-width * 0.5f + band * (float(i) + 0.5f), height * 0.5f + 0.05f, 0}, {band, height - 0.1f, 0.4f});
        f.Box(m.meshes[0], dark, {0, 0.025f, 0}, {width, 0.05f, 0.44f});
        f.Box(m.meshes[0], dark, {0, height - 0.025f, 0}, {width, 0.05f, 0.44f});
        if (posts) {
            for (const float x : {-width * 0.5f + 0.1f, width * 0.5f - 0.1f})
                f.Box(m.meshes[0], dark, {x, 1.2f, 0}, {0.2f, 2.4f, 0.2f});
            f.Box(m.meshes[0], white, {0, 2.3f, 0}, {width, 0.2f, 0.2f});
        }
        return m;
    };
    return {rider, bike, sword, bar, fence("ChaseFence01", 12.0f, 0.6f, true), fence("ChaseFence02", 12.0f, 1.2f, false),
            fence("ChaseFence03", 4.0f, 1.2f, false)};
}

std::vector<ModelDef> AllModels() {
    std::vector<ModelDef> models{Bike("BikeRed", {0.85f, 0.1f, 0.1f, 1}),
                                 Bike("BikeBlue", {0.1f, 0.3f, 0.9f, 1}),
                                 Rider("Rider", {0.9f, 0.9f, 0.9f, 1}, {0.9f, 0.1f, 0.1f, 1}),
                                 EnemyDrone(),
                                 EnemyTank(),
                                 EnemyWalker(),
                                 BossTitan(),
                                 BossSerpent(),
                                 Road("RoadStraight", 0),
                                 Road("RoadCurve", 1),
                                 Road("RoadSlope", 2),
                                 Crate(),
                                 Barrel(),
                                 Sign()};
    for (const RoadPartDef& part : RoadPartDefs())
        models.push_back(RoadPart(part));
    for (ModelDef& bg : RoadBackgrounds())
        models.push_back(std::move(bg));
    for (ModelDef& sky : SkyDomes())
        models.push_back(std::move(sky));
    models.push_back(ChasePanel("ReadyGoPanel", {0.9f, 0.5f, 0.1f, 1}, true));
    models.push_back(ChasePanel("MissionClearPanel", {0.2f, 0.6f, 0.9f, 1}, false));
    models.push_back(ChasePanel("FingerActionPanel01", {0.3f, 0.8f, 0.3f, 1}, false));
    models.push_back(LoadingBike());
    models.push_back(LoadingLines());
    for (ModelDef& duel : DuelModels())
        models.push_back(std::move(duel));
    for (ModelDef& boss : Boss001Models())
        models.push_back(std::move(boss));
    models.push_back(ShockRing());
    for (ModelDef& boss : FlyerModels())
        models.push_back(std::move(boss));
    for (ModelDef& boss : Boss003Models())
        models.push_back(std::move(boss));
    for (ModelDef& boss : Boss004Models())
        models.push_back(std::move(boss));
    for (ModelDef& boss : Boss019Models())
        models.push_back(std::move(boss));
    for (ModelDef& boss : Boss021Models())
        models.push_back(std::move(boss));
    for (ModelDef& boss : TankModels())
        models.push_back(std::move(boss));
    models.push_back(Scorpion());
    for (ModelDef& boss : RobotModels())
        models.push_back(std::move(boss));
    {
        // Boss 022, the sword speaker: a figure in dark violet with a pale mask, on the rider's clips.
        ModelDef swordsman = Rider("Boss022Swordsman", {0.3f, 0.12f, 0.38f, 1}, {0.85f, 0.82f, 0.75f, 1});
        swordsman.category = "bosses";
        models.push_back(swordsman);
    }
    // Boss 023, the thunder caster: a storm-grey winged body with yellow eyes.
    models.push_back(Flyer("Boss023Caster", {0.3f, 0.32f, 0.4f, 1}, {0.55f, 0.6f, 0.75f, 1}, {1, 0.9f, 0.2f, 1}));
    models.push_back(Scorpion("Boss020Scorpion", "tail1", {0.2f, 0.28f, 0.36f, 1}));
    // Boss 017, the storm dragon: a slate body with violet wings and white eyes.
    models.push_back(Flyer("Boss017Dragon", {0.28f, 0.3f, 0.34f, 1}, {0.45f, 0.3f, 0.65f, 1}, {0.95f, 0.95f, 1, 1}));
    // Boss 018, the drone flyer: a gunmetal body with amber wings and cyan eyes.
    models.push_back(Flyer("Boss018Drone", {0.3f, 0.32f, 0.36f, 1}, {0.85f, 0.6f, 0.2f, 1}, {0.3f, 0.95f, 1, 1}));
    // Boss 032, the horned beast: a behemoth's build in storm blue with pale horns.
    models.push_back(Behemoth("Boss032Behemoth", {0.22f, 0.24f, 0.42f, 1}, {0.85f, 0.85f, 0.95f, 1}));
    for (ModelDef& chase : ChaseModels())
        models.push_back(std::move(chase));
    return models;
}

std::vector<GeneratedFile> WriteModel(const ModelDef& model) {
    const std::string stem = model.category + "/" + model.name;
    if (model.format == ModelFormat::kGltf)
        return {{stem + ".gltf", WriteGltf(model)}};
    std::string obj, mtl;
    WriteObj(model, obj, mtl);
    return {{stem + ".obj", obj}, {stem + ".mtl", mtl}};
}

std::vector<GeneratedFile> GenerateAll() {
    std::vector<GeneratedFile> files;
    for (const ModelDef& m : AllModels())
        for (GeneratedFile& f : WriteModel(m))
            files.push_back(std::move(f));
    return files;
}

std::vector<float> SampleChannel(const ChannelDef& channel, float time) {
    const size_t width = channel.path == ChannelPath::kRotation ? 4 : 3;
    const size_t keys = channel.times.size();
    if (keys == 0)
        return std::vector<float>(width, 0.0f);
    size_t hi = 0;
    while (hi < keys && channel.times[hi] < time)
        ++hi;
    if (hi == 0 || hi == keys) {
        const size_t k = hi == 0 ? 0 : keys - 1;
        return {channel.values.begin() + static_cast<long>(k * width),
                channel.values.begin() + static_cast<long>((k + 1) * width)};
    }
    const size_t lo = hi - 1;
    const float t = (time - channel.times[lo]) / (channel.times[hi] - channel.times[lo]);
    std::vector<float> out(width);
    float length = 0;
    for (size_t c = 0; c < width; ++c) {
        out[c] = channel.values[lo * width + c] * (1 - t) + channel.values[hi * width + c] * t;
        length += out[c] * out[c];
    }
    if (width == 4 && length > 0)
        for (float& v : out)
            v /= std::sqrt(length);
    return out;
}

} // namespace modelgen
