// Cloth over Bullet's soft bodies: one soft body per kit cloth, living in its scene's soft-rigid world so it drapes
// over the scene's shapes and pulls the bodies it is pinned to.
//
// Cooked format (host byte order): the tag "CLTH", a 32-bit version (1), point count, index count, the tearable
// flag (32-bit), the points (3 floats each), the indices (16-bit each). Creation checks every count against the
// bytes left and every index against the points before it allocates.
//
// Node i of the soft body is vertex i of the mesh data, so the buffers the kit writes keep the mesh's order; torn
// vertices are appended after the mesh's own. Tearing splits a vertex of an over-stretched link: the faces on one
// side of the link keep the vertex, the others take a copy, which opens a crack along the link. Room for new vertices
// is what the caller's buffers leave; without room a link stays whole.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletSoftBody/btSoftBody.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>

#include "platform/physics/PhysicsKitInternal.h"

namespace physkit {

class ClothMesh {
public:
    std::vector<float> points;
    std::vector<uint16_t> indices;
    bool tearable = false;
};

struct Cloth::Impl {
    std::unique_ptr<btSoftBody> body;
    btSoftBody::Material* bending = nullptr;
    ObjectTag tag;
    // The mesh vertex each node came from (itself for the mesh's own).
    std::vector<uint16_t> parents;
    // Vertices held by a shape without pulling it (one-way, or a shape with no body to pull): they take no part in
    // the solve and follow the shape's actor before each step.
    struct Pin {
        int node;
        const Actor* actor;
        btVector3 local;
        btScalar inverseMass;
    };
    std::vector<Pin> pins;
    // A skinned cloth's constraints (empty for other cloths) and each node's own inverse mass, given back when a
    // vertex held on its pose is let go again.
    std::vector<btVector3> constrainPositions, constrainNormals;
    std::vector<ClothConstrainCoefficients> coefficients;
    uint32_t coefficientSets = 0;
    std::vector<btScalar> freeInverseMass;
    bool inWorld = false;
    bool sleeping = false;

    // A sleeping or static cloth leaves the world: nothing moves it and nothing meets it until it wakes.
    void SetInWorld(Scene& scene, bool in) {
        if (in == inWorld)
            return;
        btSoftRigidDynamicsWorld& world = *scene.impl()->world;
        if (in)
            world.addSoftBody(body.get());
        else
            world.removeSoftBody(body.get());
        inWorld = in;
    }
};

namespace {

constexpr uint32_t kClothTag = 0x48544C43; // "CLTH"
constexpr uint32_t kClothVersion = 1;
// Indices are 16-bit: a cloth holds at most this many vertices, torn ones included.
constexpr uint32_t kMaxClothPoints = 65535;
constexpr uint32_t kMaxClothIndices = 3u << 20;
constexpr float kWorldUnitMass = 1e-4f;

std::atomic<int> gLiveClothMeshes{0};

float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

int NodeIndex(const btSoftBody& body, const btSoftBody::Node* node) {
    return int(node - &body.m_nodes[0]);
}

// Signed distance from a point to a convex shape placed at `where`; false for shapes that are not convex.
bool DistanceToShape(const btCollisionShape& shape, const btTransform& where, const btVector3& point,
                     btScalar& distance) {
    if (!shape.isConvex())
        return false;
    btGjkEpaSolver2::sResults results;
    distance = btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(&shape), where, results);
    return true;
}

// Splits node `a` off along the link to `b`: faces on the far side of the plane through the link (spanned by the
// link and the vertex normal) take a copy of `a`. False when the link is on no two-sided fan or there is no room.
bool SplitNode(Cloth::Impl& impl, int a, int b, uint32_t maxVertices) {
    btSoftBody& body = *impl.body;
    if (uint32_t(body.m_nodes.size()) >= maxVertices || body.m_nodes[a].m_battach)
        return false;
    const btVector3 pa = body.m_nodes[a].m_x;
    const btVector3 side = body.m_nodes[a].m_n.cross(body.m_nodes[b].m_x - pa);
    if (side.length2() < 1e-12f)
        return false;
    std::vector<int> moved;
    int kept = 0;
    for (int f = 0; f < body.m_faces.size(); ++f) {
        const btSoftBody::Face& face = body.m_faces[f];
        int slot = -1;
        for (int k = 0; k < 3; ++k)
            if (NodeIndex(body, face.m_n[k]) == a)
                slot = k;
        if (slot < 0)
            continue;
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3;
        if (side.dot(centre - pa) < 0)
            moved.push_back(f);
        else
            ++kept;
    }
    if (moved.empty() || kept == 0)
        return false;
    // The mass is shared between the two halves; the node array has room, so no pointer moves.
    btSoftBody::Node& original = body.m_nodes[a];
    const btScalar mass = original.m_im > 0 ? 1 / original.m_im : 0;
    body.appendNode(original.m_x, mass * 0.5f);
    const int copy = body.m_nodes.size() - 1;
    btSoftBody::Node& twin = body.m_nodes[copy];
    btSoftBody::Node& source = body.m_nodes[a];
    twin.m_v = source.m_v;
    twin.m_q = source.m_q;
    twin.m_n = source.m_n;
    source.m_im = mass > 0 ? 2 / mass : 0;
    // Nodes reached through a moved face, and through a kept one.
    std::set<int> movedNeighbours, keptNeighbours;
    for (int f = 0; f < body.m_faces.size(); ++f) {
        btSoftBody::Face& face = body.m_faces[f];
        const bool isMoved = std::find(moved.begin(), moved.end(), f) != moved.end();
        bool touches = false;
        for (int k = 0; k < 3; ++k)
            touches = touches || NodeIndex(body, face.m_n[k]) == a;
        if (!touches)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int n = NodeIndex(body, face.m_n[k]);
            if (n == a) {
                if (isMoved)
                    face.m_n[k] = &body.m_nodes[copy];
                continue;
            }
            (isMoved ? movedNeighbours : keptNeighbours).insert(n);
        }
    }
    const int linkCount = body.m_links.size();
    for (int l = 0; l < linkCount; ++l) {
        btSoftBody::Link& link = body.m_links[l];
        const int n0 = NodeIndex(body, link.m_n[0]);
        const int n1 = NodeIndex(body, link.m_n[1]);
        if (n0 != a && n1 != a)
            continue;
        const int other = n0 == a ? n1 : n0;
        const bool onMoved = movedNeighbours.count(other) != 0;
        const bool onKept = keptNeighbours.count(other) != 0;
        if (onMoved && !onKept) {
            link.m_n[n0 == a ? 0 : 1] = &body.m_nodes[copy];
        } else if (onMoved && onKept) {
            const btScalar rest = link.m_rl;
            body.appendLink(copy, other, link.m_material);
            body.m_links[body.m_links.size() - 1].m_rl = rest;
        }
    }
    impl.parents.push_back(impl.parents[size_t(a)]);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------- Meshes

bool CookClothMesh(const Vec3* points, uint32_t pointCount, const uint16_t* indices, uint32_t indexCount, bool tearable,
                   Stream& out) {
    if (points == nullptr || pointCount == 0 || pointCount > kMaxClothPoints) {
        ReportKitError("CookClothMesh: a cloth needs 1 to %u points", kMaxClothPoints);
        return false;
    }
    if (indices == nullptr || indexCount == 0 || indexCount % 3 != 0 || indexCount > kMaxClothIndices) {
        ReportKitError("CookClothMesh: the index count %u is no whole number of triangles", indexCount);
        return false;
    }
    for (uint32_t i = 0; i < pointCount; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z)) {
            ReportKitError("CookClothMesh: point %u is not finite", i);
            return false;
        }
    }
    for (uint32_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= pointCount) {
            ReportKitError("CookClothMesh: index %u names point %u of %u", i, indices[i], pointCount);
            return false;
        }
    }
    out.storeDword(kClothTag).storeDword(kClothVersion).storeDword(pointCount).storeDword(indexCount);
    out.storeDword(tearable ? 1 : 0);
    for (uint32_t i = 0; i < pointCount; ++i)
        out.storeFloat(points[i].x).storeFloat(points[i].y).storeFloat(points[i].z);
    for (uint32_t i = 0; i < indexCount; ++i)
        out.storeWord(indices[i]);
    return true;
}

ClothMesh* CreateClothMesh(Stream& stream) {
    if (stream.bytesLeft() < 20 || stream.readDword() != kClothTag || stream.readDword() != kClothVersion) {
        ReportKitError("The stream does not hold a cooked cloth mesh");
        return nullptr;
    }
    const uint32_t pointCount = stream.readDword();
    const uint32_t indexCount = stream.readDword();
    const uint32_t tearable = stream.readDword();
    bool valid = pointCount != 0 && pointCount <= kMaxClothPoints && indexCount != 0 && indexCount % 3 == 0 &&
                 indexCount <= kMaxClothIndices && tearable <= 1 &&
                 stream.bytesLeft() >= uint64_t(pointCount) * 12 + uint64_t(indexCount) * 2;
    auto mesh = std::make_unique<ClothMesh>();
    if (valid) {
        mesh->points.resize(size_t(pointCount) * 3);
        stream.readBuffer(mesh->points.data(), pointCount * 12);
        mesh->indices.resize(indexCount);
        stream.readBuffer(mesh->indices.data(), indexCount * 2);
        for (float v : mesh->points)
            valid = valid && std::isfinite(v);
        for (uint16_t index : mesh->indices)
            valid = valid && index < pointCount;
    }
    if (!valid) {
        ReportKitError("The cooked cloth mesh is damaged");
        return nullptr;
    }
    mesh->tearable = tearable != 0;
    ++gLiveClothMeshes;
    return mesh.release();
}

void ReleaseClothMesh(ClothMesh* mesh) {
    if (mesh == nullptr)
        return;
    --gLiveClothMeshes;
    delete mesh;
}

uint32_t GetPointCount(const ClothMesh& mesh) {
    return uint32_t(mesh.points.size() / 3);
}

bool IsTearable(const ClothMesh& mesh) {
    return mesh.tearable;
}

int GetLiveClothMeshCount() {
    return gLiveClothMeshes.load();
}

// ---------------------------------------------------------------------------------------------------------- Cloth

Cloth::Cloth(Scene& scene, const ClothDesc& desc) : m_Scene(&scene), m_Desc(desc), m_Impl(std::make_unique<Impl>()) {
    Impl& impl = *m_Impl;
    const ClothMesh& mesh = *desc.clothMesh;
    btSoftRigidDynamicsWorld& world = *scene.impl()->world;
    impl.body = std::make_unique<btSoftBody>(&world.getWorldInfo());
    btSoftBody& body = *impl.body;
    // The empty soft body has no material yet; nodes, links and faces take the first one.
    btSoftBody::Material* cloth = body.appendMaterial();
    cloth->m_kLST = cloth->m_kAST = cloth->m_kVST = 1;
    cloth->m_flags = btSoftBody::fMaterial::Default;
    const uint32_t points = GetPointCount(mesh);
    // Room for every vertex the buffers can take, so that tearing never moves the nodes the links point at.
    body.m_nodes.reserve(int(std::max(points, std::min(desc.meshData.maxVertices, kMaxClothPoints))));
    const btTransform pose = ToBt(desc.globalPose);
    for (uint32_t i = 0; i < points; ++i) {
        const btVector3 local(mesh.points[i * 3], mesh.points[i * 3 + 1], mesh.points[i * 3 + 2]);
        body.appendNode(pose * local, 1);
        impl.parents.push_back(uint16_t(i));
    }
    std::set<std::pair<int, int>> edges;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int n[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        for (int k = 0; k < 3; ++k) {
            const int a = std::min(n[k], n[(k + 1) % 3]);
            const int b = std::max(n[k], n[(k + 1) % 3]);
            if (a != b && edges.insert({a, b}).second)
                body.appendLink(a, b);
        }
        body.appendFace(n[0], n[1], n[2]);
    }
    impl.bending = body.appendMaterial();
    impl.bending->m_kLST = desc.bendingStiffness;
    body.generateBendingConstraints(2, impl.bending);
    // Area-weighted mass from the density (a cloth of no area still gets a little).
    btScalar area = 0;
    for (int f = 0; f < body.m_faces.size(); ++f) {
        const btSoftBody::Face& face = body.m_faces[f];
        area += (face.m_n[1]->m_x - face.m_n[0]->m_x).cross(face.m_n[2]->m_x - face.m_n[0]->m_x).length() * 0.5f;
    }
    body.setTotalMass(std::max(kWorldUnitMass, area * std::max(desc.density, 0.0f)), true);
    body.m_cfg.piterations = int(std::clamp<uint32_t>(desc.solverIterations, 1, 64));
    body.m_cfg.kDF = Clamp01(desc.friction);
    impl.tag.cloth = this;
    body.setUserPointer(&impl.tag);
    ApplySettings();
    impl.sleeping = desc.wakeUpCounter <= 0;
    impl.SetInWorld(scene, !impl.sleeping && (desc.flags & kClothStatic) == 0);
    WriteMeshData();
}

Cloth::~Cloth() {
    if (m_Impl->inWorld)
        m_Scene->impl()->world->removeSoftBody(m_Impl->body.get());
}

// The descriptor's values and flags onto the soft body.
void Cloth::ApplySettings() {
    btSoftBody& body = *m_Impl->body;
    const uint32_t flags = m_Desc.flags;
    body.m_materials[0]->m_kLST = std::max(0.01f, Clamp01(m_Desc.stretchingStiffness));
    m_Impl->bending->m_kLST = (flags & kClothBending) != 0 ? Clamp01(m_Desc.bendingStiffness) : 0.0f;
    body.m_cfg.kDP = (flags & kClothDamping) != 0 ? Clamp01(m_Desc.dampingCoefficient) : 0.0f;
    // Pressure pushes on an enclosed volume; an open sheet has none, and Bullet would divide by it.
    const bool encloses = std::fabs(body.getVolume()) > 1e-6f;
    body.m_cfg.kPR =
        (flags & kClothPressure) != 0 && encloses && std::isfinite(m_Desc.pressure) ? m_Desc.pressure : 0.0f;
    body.m_cfg.kCHR = (flags & kClothCollisionTwoWay) != 0 ? Clamp01(m_Desc.collisionResponseCoefficient) : 1.0f;
    body.m_cfg.kAHR = Clamp01(m_Desc.attachmentResponseCoefficient);
    body.m_cfg.collisions =
        btSoftBody::fCollision::SDF_RS | ((flags & kClothSelfCollision) != 0 ? int(btSoftBody::fCollision::VF_SS) : 0);
    body.getCollisionShape()->setMargin(std::max(0.001f, m_Desc.thickness));
    body.updateLinkConstants();
}

void Cloth::setFlags(uint32_t flags) {
    const uint32_t changed = flags ^ m_Desc.flags;
    m_Desc.flags = flags;
    ApplySettings();
    // Pairs the broad phase already holds must go when collision is switched off (and be found again when on).
    if ((changed & kClothDisableCollision) != 0 && m_Impl->inWorld) {
        btSoftRigidDynamicsWorld& world = *m_Scene->impl()->world;
        if (btBroadphaseProxy* proxy = m_Impl->body->getBroadphaseHandle())
            world.getPairCache()->cleanProxyFromPairs(proxy, world.getDispatcher());
    }
    if ((changed & kClothStatic) != 0)
        m_Impl->SetInWorld(*m_Scene, (flags & kClothStatic) == 0 && !m_Impl->sleeping);
}

void Cloth::setBendingStiffness(float value) {
    m_Desc.bendingStiffness = value;
    ApplySettings();
}
void Cloth::setStretchingStiffness(float value) {
    m_Desc.stretchingStiffness = value;
    ApplySettings();
}
void Cloth::setDampingCoefficient(float value) {
    m_Desc.dampingCoefficient = value;
    ApplySettings();
}
void Cloth::setThickness(float value) {
    m_Desc.thickness = value;
    ApplySettings();
}
void Cloth::setFriction(float value) {
    m_Desc.friction = value;
    m_Impl->body->m_cfg.kDF = Clamp01(value);
}
void Cloth::setPressure(float value) {
    m_Desc.pressure = value;
    ApplySettings();
}
void Cloth::setCollisionResponseCoefficient(float value) {
    m_Desc.collisionResponseCoefficient = value;
    ApplySettings();
}
void Cloth::setAttachmentResponseCoefficient(float value) {
    m_Desc.attachmentResponseCoefficient = value;
    ApplySettings();
}

bool Cloth::attachToShape(Shape* shape, uint32_t attachmentFlags) {
    if (shape == nullptr || shape->isTrigger() || shape->impl()->shape == nullptr)
        return false;
    shape->getActor().getScene().placeDeferredPoses();
    const btCollisionShape& bulletShape = *shape->impl()->shape;
    const btTransform where = ShapeWorldTransform(*shape) * shape->impl()->offset;
    btRigidBody* rigid = &shape->getActor().impl()->body;
    btSoftBody& body = *m_Impl->body;
    const bool twoWay = (attachmentFlags & kClothAttachmentTwoWay) != 0 && shape->getActor().isDynamic();
    const btScalar reach = std::max(0.001f, m_Desc.thickness);
    int attached = 0;
    for (int i = 0; i < body.m_nodes.size(); ++i) {
        btScalar distance = 0;
        if (!DistanceToShape(bulletShape, where, body.m_nodes[i].m_x, distance))
            return false;
        btSoftBody::Node& node = body.m_nodes[i];
        if (distance > reach || node.m_battach)
            continue;
        if (twoWay) {
            body.appendAnchor(i, rigid, true, 1.0f);
        } else {
            m_Impl->pins.push_back({i, &shape->getActor(), rigid->getWorldTransform().inverse() * node.m_x, node.m_im});
            node.m_im = 0;
            node.m_battach = 1;
        }
        ++attached;
    }
    if (attached > 0)
        wakeUp(m_Desc.wakeUpCounter);
    return attached > 0;
}

int Cloth::getAttachedVertexCount() const {
    return m_Impl->body->m_anchors.size() + int(m_Impl->pins.size());
}

// Soft bodies here never fall asleep by themselves, so the wake counter only says "awake".
void Cloth::wakeUp(float) {
    m_Impl->sleeping = false;
    m_Impl->SetInWorld(*m_Scene, (m_Desc.flags & kClothStatic) == 0);
}

void Cloth::putToSleep() {
    m_Impl->sleeping = true;
    m_Impl->SetInWorld(*m_Scene, false);
    for (int i = 0; i < m_Impl->body->m_nodes.size(); ++i)
        m_Impl->body->m_nodes[i].m_v.setZero();
}

bool Cloth::isSleeping() const {
    return m_Impl->sleeping || (m_Desc.flags & kClothStatic) != 0;
}

uint32_t Cloth::getVertexCount() const {
    return uint32_t(m_Impl->body->m_nodes.size());
}

Vec3 Cloth::getPosition(uint32_t vertex) const {
    if (vertex >= getVertexCount())
        return {};
    return FromBt(m_Impl->body->m_nodes[int(vertex)].m_x);
}

void Cloth::setPositions(const Vec3* positions, uint32_t count) {
    btSoftBody& body = *m_Impl->body;
    if (positions == nullptr)
        return;
    for (uint32_t i = 0; i < std::min(count, uint32_t(body.m_nodes.size())); ++i) {
        btSoftBody::Node& node = body.m_nodes[int(i)];
        node.m_x = node.m_q = ToBt(positions[i]);
        node.m_v.setZero();
    }
    WriteMeshData();
}

void Cloth::setConstrainPositions(const Vec3* positions, uint32_t count) {
    std::vector<btVector3>& target = m_Impl->constrainPositions;
    target.resize(positions != nullptr ? count : 0);
    for (uint32_t i = 0; i < target.size(); ++i)
        target[i] = ToBt(positions[i]);
}

void Cloth::setConstrainNormals(const Vec3* normals, uint32_t count) {
    std::vector<btVector3>& target = m_Impl->constrainNormals;
    target.resize(normals != nullptr ? count : 0);
    for (uint32_t i = 0; i < target.size(); ++i)
        target[i] = ToBt(normals[i]);
}

const std::vector<ClothConstrainCoefficients>& Cloth::getConstrainCoefficients() const {
    return m_Impl->coefficients;
}

uint32_t Cloth::getConstrainCoefficientsSetCount() const {
    return m_Impl->coefficientSets;
}

void Cloth::setConstrainCoefficients(const ClothConstrainCoefficients* coefficients, uint32_t count) {
    Impl& impl = *m_Impl;
    impl.coefficients.assign(coefficients, coefficients != nullptr ? coefficients + count : coefficients);
    ++impl.coefficientSets;
    if (impl.freeInverseMass.empty()) {
        for (int i = 0; i < impl.body->m_nodes.size(); ++i)
            impl.freeInverseMass.push_back(impl.body->m_nodes[i].m_im);
    }
}

void Cloth::WriteMeshData() {
    const ClothMeshData& data = m_Desc.meshData;
    btSoftBody& body = *m_Impl->body;
    body.updateNormals();
    const uint32_t vertices = std::min(uint32_t(body.m_nodes.size()), data.maxVertices);
    for (uint32_t i = 0; i < vertices; ++i) {
        const btSoftBody::Node& node = body.m_nodes[int(i)];
        if (data.positions != nullptr)
            data.positions[i] = FromBt(node.m_x);
        if (data.normals != nullptr)
            data.normals[i] = FromBt(node.m_n);
    }
    if (data.vertexCount != nullptr)
        *data.vertexCount = vertices;
    uint32_t indices = 0;
    if (data.indices != nullptr) {
        for (int f = 0; f < body.m_faces.size() && indices + 3 <= data.maxIndices; ++f) {
            for (int k = 0; k < 3; ++k)
                data.indices[indices++] = uint16_t(NodeIndex(body, body.m_faces[f].m_n[k]));
        }
    }
    if (data.indexCount != nullptr)
        *data.indexCount = indices;
    if (data.parentIndices != nullptr) {
        const uint32_t parents = std::min(uint32_t(m_Impl->parents.size()), data.maxParentIndices);
        std::copy_n(m_Impl->parents.begin(), parents, data.parentIndices);
        if (data.parentIndexCount != nullptr)
            *data.parentIndexCount = parents;
    }
}

// ---------------------------------------------------------------------------------------------------------- Scene

Cloth* Scene::createCloth(const ClothDesc& desc) {
    placeDeferredPoses();
    if (desc.clothMesh == nullptr) {
        ReportKitError("createCloth: no cloth mesh");
        return nullptr;
    }
    const uint32_t points = GetPointCount(*desc.clothMesh);
    const ClothMeshData& data = desc.meshData;
    if (data.positions == nullptr || data.maxVertices < points ||
        (data.indices != nullptr && data.maxIndices < desc.clothMesh->indices.size())) {
        ReportKitError("createCloth: the mesh data cannot hold the cloth's %u vertices and %zu indices", points,
                       desc.clothMesh->indices.size());
        return nullptr;
    }
    if (!IsFinite(desc.globalPose)) {
        ReportKitError("createCloth: the pose is not finite");
        return nullptr;
    }
    m_Cloths.push_back(std::make_unique<Cloth>(*this, desc));
    m_Impl->aabbDirty = true;
    return m_Cloths.back().get();
}

void Scene::releaseCloth(Cloth* cloth) {
    auto it = std::find_if(m_Cloths.begin(), m_Cloths.end(), [&](auto& c) { return c.get() == cloth; });
    if (it == m_Cloths.end())
        return;
    m_Cloths.erase(it);
    m_Impl->aabbDirty = true;
}

bool ClothPairAllowed(const ObjectTag* tag0, const ObjectTag* tag1) {
    const bool firstIsCloth = tag0 != nullptr && tag0->cloth != nullptr;
    const ObjectTag* clothTag = firstIsCloth ? tag0 : tag1;
    const ObjectTag* other = firstIsCloth ? tag1 : tag0;
    const Cloth& cloth = *clothTag->cloth;
    if ((cloth.getFlags() & (kClothDisableCollision | kClothStatic)) != 0)
        return false;
    // Cloth meets solid shapes only: no other cloth, trigger or untagged object.
    if (other == nullptr || other->cloth != nullptr || other->trigger != nullptr || other->actor == nullptr)
        return false;
    const Actor& actor = *other->actor;
    for (int i = 0; i < actor.getShapeCount(); ++i) {
        const Shape& shape = *actor.getShape(i);
        if (!shape.isTrigger() && cloth.getScene().getGroupCollisionFlag(cloth.getGroup(), shape.getGroup()))
            return true;
    }
    return false;
}

void ForgetClothAnchors(Scene& scene, const Actor& actor) {
    const btRigidBody* body = &actor.impl()->body;
    for (auto& cloth : scene.m_Cloths) {
        btSoftBody& soft = *cloth->impl()->body;
        for (int i = soft.m_anchors.size(); i-- > 0;) {
            if (soft.m_anchors[i].m_body != body)
                continue;
            soft.m_anchors[i].m_node->m_battach = 0;
            soft.m_anchors.removeAtIndex(i);
        }
        auto& pins = cloth->impl()->pins;
        for (size_t i = pins.size(); i-- > 0;) {
            if (pins[i].actor != &actor)
                continue;
            btSoftBody::Node& node = soft.m_nodes[pins[i].node];
            node.m_im = pins[i].inverseMass;
            node.m_battach = 0;
            pins.erase(pins.begin() + std::ptrdiff_t(i));
        }
    }
}

namespace {

size_t ConstrainedCount(const Cloth::Impl& impl) {
    return std::min({impl.constrainPositions.size(), impl.coefficients.size(), impl.freeInverseMass.size(),
                     size_t(impl.body->m_nodes.size())});
}

// Before the step: vertices with no freedom sit on their pose and take no part in the solve.
void HoldConstrainedVertices(Cloth::Impl& impl) {
    btSoftBody& body = *impl.body;
    const size_t count = ConstrainedCount(impl);
    for (size_t i = 0; i < count; ++i) {
        btSoftBody::Node& node = body.m_nodes[int(i)];
        if (impl.coefficients[i].maxDistance > 0 || !std::isfinite(impl.coefficients[i].maxDistance)) {
            node.m_im = impl.freeInverseMass[i];
            continue;
        }
        node.m_q = node.m_x;
        node.m_x = impl.constrainPositions[i];
        node.m_v.setZero();
        node.m_im = 0;
    }
}

// The offset `away` from the pose brought within the vertex's allowed region. Without a bias (or without a normal)
// that is the sphere of the maximum distance; a bias in [-1, 1] squeezes the sphere along the pose's normal: below 0
// the extent along the normal shrinks (a disc at -1), above 0 the extent across it (a line along the normal at 1),
// so the region never reaches past the maximum distance. Points outside are pulled in towards the pose.
btVector3 WithinDistance(const btVector3& away, const ClothConstrainCoefficients& c, const btVector3* normal) {
    const btScalar bias = std::isfinite(c.maxDistanceBias) ? std::clamp<btScalar>(c.maxDistanceBias, -1, 1) : 0;
    const btScalar length = normal != nullptr ? normal->length() : 0;
    if (bias == 0 || !(length > 1e-6f) || !std::isfinite(length)) {
        const btScalar distance = away.length();
        return distance > c.maxDistance ? away * (c.maxDistance / distance) : away;
    }
    const btVector3 n = *normal / length;
    const btScalar along = c.maxDistance * (1 + std::min<btScalar>(bias, 0));
    const btScalar across = c.maxDistance * (1 - std::max<btScalar>(bias, 0));
    btScalar a = away.dot(n);
    btVector3 t = away - n * a;
    if (!(along > 0))
        a = 0;
    if (!(across > 0))
        t.setZero();
    const btScalar ra = along > 0 ? a / along : 0;
    const btScalar rt = across > 0 ? t.length() / across : 0;
    const btScalar reach = std::sqrt(ra * ra + rt * rt);
    const btScalar scale = reach > 1 ? 1 / reach : 1;
    return (n * a + t) * scale;
}

// After the step: every other constrained vertex is brought back within its distance of the pose (losing the
// velocity that carried it out) and out of its collision sphere.
void ApplyDistanceConstraints(Cloth::Impl& impl) {
    btSoftBody& body = *impl.body;
    const size_t count = ConstrainedCount(impl);
    const bool normals = impl.constrainNormals.size() >= count;
    for (size_t i = 0; i < count; ++i) {
        const ClothConstrainCoefficients& c = impl.coefficients[i];
        if (!(c.maxDistance > 0) || !std::isfinite(c.maxDistance))
            continue;
        btSoftBody::Node& node = body.m_nodes[int(i)];
        const btVector3& pose = impl.constrainPositions[i];
        const btVector3 limited = pose + WithinDistance(node.m_x - pose, c, normals ? &impl.constrainNormals[i] : nullptr);
        btVector3 back = node.m_x - limited;
        const btScalar moved = back.length();
        if (moved > 0) {
            back /= moved;
            node.m_x = limited;
            node.m_v -= back * std::max<btScalar>(0, node.m_v.dot(back));
        }
        if (normals && c.collisionSphereDistance > 0 && c.collisionSphereRadius > 0 &&
            std::isfinite(c.collisionSphereDistance) && std::isfinite(c.collisionSphereRadius)) {
            const btVector3 centre = pose - impl.constrainNormals[i] * c.collisionSphereDistance;
            btVector3 out = node.m_x - centre;
            const btScalar reach = out.length();
            if (reach < c.collisionSphereRadius && reach > 1e-6f)
                node.m_x = centre + out * (c.collisionSphereRadius / reach);
        }
    }
}

} // namespace

void PrepareClothStep(Scene& scene, float dt) {
    const btVector3 gravity = ToBt(scene.getGravity());
    for (auto& cloth : scene.m_Cloths) {
        btSoftBody& body = *cloth->impl()->body;
        if (!cloth->impl()->inWorld)
            continue;
        HoldConstrainedVertices(*cloth->impl());
        for (const Cloth::Impl::Pin& pin : cloth->impl()->pins) {
            btSoftBody::Node& node = body.m_nodes[pin.node];
            const btVector3 to = pin.actor->impl()->body.getWorldTransform() * pin.local;
            node.m_v.setZero();
            node.m_q = node.m_x;
            node.m_x = to;
        }
        // Bullet adds the world's gravity to every soft body; a cloth without gravity takes it back.
        btVector3 acceleration = ToBt(cloth->getExternalAcceleration());
        if ((cloth->getFlags() & kClothGravity) == 0)
            acceleration -= gravity;
        if (acceleration.fuzzyZero())
            continue;
        body.addVelocity(acceleration * dt);
    }
}

void FinishClothStep(Scene& scene, float) {
    for (auto& cloth : scene.m_Cloths) {
        Cloth::Impl& impl = *cloth->impl();
        btSoftBody& body = *impl.body;
        const ClothDesc& desc = cloth->m_Desc;
        const bool tearable = (desc.flags & kClothTearable) != 0 && desc.clothMesh->tearable;
        if (tearable && impl.inWorld) {
            const uint32_t room = std::min(
                {desc.meshData.maxVertices, kMaxClothPoints,
                 desc.meshData.parentIndices != nullptr ? desc.meshData.maxParentIndices : desc.meshData.maxVertices});
            const btScalar limit = std::max(1.0f, desc.tearFactor);
            // Collected first: a split changes the links.
            std::vector<std::pair<int, int>> torn;
            for (int l = 0; l < body.m_links.size(); ++l) {
                const btSoftBody::Link& link = body.m_links[l];
                if (link.m_material == impl.bending || link.m_rl <= 0)
                    continue;
                const btScalar length = (link.m_n[0]->m_x - link.m_n[1]->m_x).length();
                if (length > limit * link.m_rl)
                    torn.push_back({NodeIndex(body, link.m_n[0]), NodeIndex(body, link.m_n[1])});
            }
            bool split = false;
            for (const auto& [a, b] : torn)
                split = SplitNode(impl, a, b, room) || SplitNode(impl, b, a, room) || split;
            if (split)
                body.updateLinkConstants();
        }
        if (impl.inWorld)
            ApplyDistanceConstraints(impl);
        cloth->WriteMeshData();
    }
}

} // namespace physkit
