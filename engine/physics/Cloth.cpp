/*
 * Runs deformable cloth on the physics kit: a mesh is merged into simulation vertices, cooked and
 * handed to the kit, which then writes positions, normals, indices and their counts straight into
 * the component's own arrays. The base class holds the shared settings, pausing and mesh
 * bookkeeping, while InteractiveCloth builds the kit cloth and adds pressure, tearing and
 * attachments to colliders. Setters clamp a value, store it, note whether a wake-up is due and
 * forward it to a live cloth, so they also work before one exists. FixedUpdate applies the
 * accelerations and the pending wake-up, and UpdateClothMesh turns the kit's output into
 * renderable arrays. Create must clean up first, then set up the mesh data and only then fill the
 * descriptor, because the descriptor points into those arrays.
 */
#include "engine/physics/Cloth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rand.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/VertexData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCooking.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/mesh/Mesh.h"
#include "platform/physics/PhysicsKit.h"

namespace {

// The kit's wake counter, as every wake-up here passes it.
constexpr float kWakeCounter = 0.39999998f;

// One generator serves every cloth, so the numbers a cloth gets depend on how many others draw
// before it.
Rand& ClothRandom() {
    static Rand s_Random(1);
    return s_Random;
}

// Runs on each level load, so the random accelerations start from the same sequence every time.
void ReseedClothRandom() {
    ClothRandom().SetSeed(1);
}

// The range checks of the setters: the message names the bound, the bound is used.
float AtLeastZero(float value) {
    if (value < 0) {
        ErrorString("value must be greater than or equal to 0");
        return 0;
    }
    return value;
}
float GreaterThanZero(float value) {
    // Written as a negated test so that NaN, which compares false with everything, is rejected
    // along with zero and negatives.
    if (!(value > 0)) {
        ErrorString("value must be greater than 0");
        return 0;
    }
    return value;
}
float AtMostOne(float value) {
    if (value > 1) {
        ErrorString("value must be smaller than or equal to 1");
        return 1;
    }
    return value;
}

// Copies one vertex channel out of the interleaved data. An absent channel leaves the output
// empty, and the callers read emptiness as "the mesh has no such channel". T must match the stored
// element's size, since the bytes are copied as they are.
template <class T> void ReadChannel(const Mesh& mesh, int channel, std::vector<T>& out) {
    StrideIterator<uint8_t> it = mesh.GetVertexData().MakeChannelIterator(ShaderChannel(channel));
    out.clear();
    if (!it)
        return;
    out.resize(mesh.GetVertexCount());
    for (uint32_t v = 0; v < mesh.GetVertexCount(); ++v)
        std::memcpy(&out[v], &it[v], sizeof(T));
}

} // namespace

namespace Tavro {

Cloth::Cloth(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_FixedUpdateNode(this) {}

Cloth::~Cloth() {
    m_FixedUpdateNode.RemoveFromList();
    Cleanup();
}

// Safe to call again: the callback is in the list once.
void Cloth::InitializeClass() {
    GlobalCallbacks::Get()[GlobalCallbacks::kDidLoadLevel].Unregister(&ReseedClothRandom);
    GlobalCallbacks::Get()[GlobalCallbacks::kDidLoadLevel].Register(&ReseedClothRandom);
}

void Cloth::CleanupClass() {
    GlobalCallbacks::Get()[GlobalCallbacks::kDidLoadLevel].Unregister(&ReseedClothRandom);
}

Rand& Cloth::GetClothRandom() {
    return ClothRandom();
}

// Only the fields change here; a live kit cloth sees the defaults once AwakeFromLoad passes them
// through the setters.
void Cloth::Reset() {
    Behaviour::Reset();
    m_BendingStiffness = 0;
    m_StretchingStiffness = 1;
    m_Damping = 0;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f(0, 0, 0);
    m_RandomAcceleration = Vector3f(0, 0, 0);
}

void Cloth::AwakeFromLoad(AwakeFromLoadMode mode) {
    // The fields may have been overwritten by loading, so they go through their own setters again,
    // which clamps them and updates the kit. Comparing a field with itself raises no wake-up
    // unless clamping changed it or it is NaN.
    if (m_KitCloth != nullptr) {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        // The accelerations need no push to the kit, as FixedUpdate sends them at every step; here
        // a NaN component merely requests a wake-up.
        auto notNumber = [](const Vector3f& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); };
        if (notNumber(m_ExternalAcceleration) || notNumber(m_RandomAcceleration))
            m_WakePending = true;
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    // Counted from loading on: a cloth loaded disabled starts with one reason to sleep. The renderer's reason is
    // its own and outlives the awake (a deactivation and activation between its two calls must not lose it).
    if (mode != kDefaultAwakeFromLoad || m_KitCloth == nullptr)
        m_PauseCount = (GetEnabled() ? 0 : 1) + m_RendererPauses;
    Behaviour::AwakeFromLoad(mode);
    GameObject* go = GetGameObject();
    // An inactive object keeps no kit cloth. An active one keeps the cloth it has and wakes it at
    // the next step, or builds one if there is none.
    if (go == nullptr || !go->IsActive())
        Cleanup();
    else if (m_KitCloth != nullptr)
        m_WakePending = true;
    else
        Create();
    // Comes after creation because PauseCloth acts only on a live cloth; a cloth built while
    // disabled or paused by the renderer would otherwise start simulating.
    if (!GetEnabled() || m_PauseCount != 0)
        PauseCloth();
}

// The kit cloth is dropped but the pause counts stay, so a later activation builds a new cloth
// from the mesh and still honours them.
void Cloth::Deactivate(DeactivateOperation operation) {
    Behaviour::Deactivate(operation);
    Cleanup();
}

// Being disabled is one reason to sleep in m_PauseCount. The early return keeps a repeated call
// from counting twice, and the count moves even without a kit cloth so that a later creation finds
// it right. Disabled and paused by the renderer gives 2; enabling brings it to 1, and the cloth
// still sleeps.
void Cloth::SetEnabled(bool enabled) {
    if (enabled == GetEnabled())
        return;
    Behaviour::SetEnabled(enabled);
    m_PauseCount += enabled ? -1 : 1;
    if (m_KitCloth == nullptr)
        return;
    if (m_PauseCount != 0)
        PauseCloth();
    else
        ResumeCloth();
}

// Repeated calls are not filtered as in SetEnabled, so each call with true must be matched by one
// with false, or the cloth stays asleep or wakes too early. The second counter lets AwakeFromLoad
// rebuild the total.
void Cloth::SetRendererPaused(bool paused) {
    m_PauseCount += paused ? 1 : -1;
    m_RendererPauses += paused ? 1 : -1;
    if (m_KitCloth == nullptr)
        return;
    if (m_PauseCount != 0)
        PauseCloth();
    else
        ResumeCloth();
}

void Cloth::AddToManager() {
    if (FixedBehaviourManager* manager = GetFixedBehaviourManager())
        manager->AddBehaviour(m_FixedUpdateNode, -1);
}

void Cloth::RemoveFromManager() {
    m_FixedUpdateNode.RemoveFromList();
}

void Cloth::FixedUpdate() {
    if (m_KitCloth == nullptr)
        return;
    Rand& random = ClothRandom();
    // A braced list is evaluated left to right, so x, y and z take their numbers in a fixed order;
    // function arguments would not promise that. Three numbers are drawn even when the random
    // acceleration is zero, so changing that setting does not shift the sequence for other cloths.
    const float u[3] = {random.GetFloat(), random.GetFloat(), random.GetFloat()};
    const Vector3f& r = m_RandomAcceleration;
    // The blend runs from hi at t = 0 towards lo at t = 1. With r.x = 2 and a draw of 0.25 it
    // gives -2 * 0.25 + 0.75 * 2 = 1.
    auto range = [](float lo, float hi, float t) { return lo * t + (1 - t) * hi; };
    const Vector3f a =
        m_ExternalAcceleration + Vector3f(range(-r.x, r.x, u[0]), range(-r.y, r.y, u[1]), range(-r.z, r.z, u[2]));
    m_KitCloth->setExternalAcceleration(ToKit(a));
    if (m_WakePending && !m_Paused)
        m_KitCloth->wakeUp(kWakeCounter);
    // Cleared even while paused: ResumeCloth wakes the cloth by itself, so the request need not be
    // kept.
    m_WakePending = false;
}

// m_Paused records that this method put the cloth to sleep. A cloth that had already come to rest
// by itself does not set it, so ResumeCloth will not wake that cloth needlessly.
void Cloth::PauseCloth() {
    if (m_KitCloth != nullptr && !m_KitCloth->isSleeping()) {
        m_Paused = true;
        m_KitCloth->putToSleep();
    }
}

void Cloth::ResumeCloth() {
    if (!m_Paused)
        return;
    m_Paused = false;
    if (m_KitCloth != nullptr)
        m_KitCloth->wakeUp(kWakeCounter);
}

void Cloth::Cleanup() {
    if (m_KitCloth != nullptr) {
        // The mesh can be reached only through the cloth, so its pointer is fetched before the
        // cloth is released. The mesh itself goes last, as the cloth uses it until then.
        physkit::ClothMesh* mesh = m_KitCloth->getClothMesh();
        if (m_KitScene != nullptr)
            m_KitScene->releaseCloth(m_KitCloth);
        physkit::ReleaseClothMesh(mesh);
        m_KitCloth = nullptr;
    }
    // The arrays keep their contents, only the counts drop. SetupMeshData includes
    // m_NumVerticesFromKit in its capacity, so without this a new cloth would be sized after its
    // torn predecessor.
    m_NumVertices = m_NumVerticesFromKit = m_RenderVertexCount = 0;
    m_NumIndices = m_NumIndicesFromKit = m_RenderIndexCount = 0;
}

// Reads the current flags and changes only the given bits, leaving the rest alone. The argument
// may combine several bits, as InteractiveCloth does when pausing.
void Cloth::SetKitFlag(uint32_t flag, bool on) {
    if (m_KitCloth == nullptr)
        return;
    const uint32_t flags = m_KitCloth->getFlags();
    m_KitCloth->setFlags(on ? flags | flag : flags & ~flag);
}

void Cloth::SetBendingStiffness(float value) {
    value = AtMostOne(AtLeastZero(value));
    // The old request is kept by the "or": a second call with an unchanged value must not cancel a
    // wake-up that FixedUpdate has not yet served.
    m_WakePending = m_WakePending || value != m_BendingStiffness;
    m_BendingStiffness = value;
    if (m_KitCloth == nullptr)
        return;
    // Zero switches the bending flag off instead of being sent as a coefficient. Setting 1.5 logs
    // an error and sends 1; setting 0 leaves the kit's last coefficient in place but unused.
    // Damping works the same way.
    if (value > 0)
        m_KitCloth->setBendingStiffness(value);
    SetKitFlag(physkit::kClothBending, value > 0);
}

void Cloth::SetStretchingStiffness(float value) {
    value = AtMostOne(GreaterThanZero(value));
    m_WakePending = m_WakePending || value != m_StretchingStiffness;
    m_StretchingStiffness = value;
    if (m_KitCloth != nullptr)
        m_KitCloth->setStretchingStiffness(value);
}

void Cloth::SetDamping(float value) {
    value = AtMostOne(AtLeastZero(value));
    m_WakePending = m_WakePending || value != m_Damping;
    m_Damping = value;
    if (m_KitCloth == nullptr)
        return;
    if (value > 0)
        m_KitCloth->setDampingCoefficient(value);
    SetKitFlag(physkit::kClothDamping, value > 0);
}

void Cloth::SetThickness(float value) {
    value = GreaterThanZero(value);
    m_WakePending = m_WakePending || value != m_Thickness;
    m_Thickness = value;
    if (m_KitCloth != nullptr) {
        // One setting drives both thicknesses, matching what SetupClothDesc does at creation.
        m_KitCloth->setThickness(value);
        m_KitCloth->setSelfCollisionThickness(value);
    }
}

void Cloth::SetUseGravity(bool value) {
    m_WakePending = m_WakePending || value != m_UseGravity;
    m_UseGravity = value;
    SetKitFlag(physkit::kClothGravity, value);
}

void Cloth::SetSelfCollision(bool value) {
    m_WakePending = m_WakePending || value != m_SelfCollision;
    m_SelfCollision = value;
    SetKitFlag(physkit::kClothSelfCollision, value);
}

// Nothing goes to the kit here; the new value takes effect at the next FixedUpdate, which adds the
// random share to it.
void Cloth::SetExternalAcceleration(const Vector3f& value) {
    m_WakePending = m_WakePending || !(value == m_ExternalAcceleration);
    m_ExternalAcceleration = value;
}

void Cloth::SetRandomAcceleration(const Vector3f& value) {
    m_WakePending = m_WakePending || !(value == m_RandomAcceleration);
    m_RandomAcceleration = value;
}

// The three getters pick the same set of arrays, so positions, normals and indices belong
// together. The pointers go into vectors that SetupMeshData and UpdateClothMesh may reallocate, so
// fetch them again after either.
const Vector3f* Cloth::GetCurrentPositions() const {
    return IsRenderMeshSplit() ? m_RenderPositions.data() : m_Positions.data();
}
const Vector3f* Cloth::GetCurrentNormals() const {
    return IsRenderMeshSplit() ? m_RenderNormals.data() : m_Normals.data();
}
const uint16_t* Cloth::GetCurrentIndices() const {
    return IsRenderMeshSplit() ? m_RenderIndices.data() : m_Indices.data();
}

// Fills two sets of arrays. The simulation set has one vertex per distinct position, so that seams
// hold together; the render set keeps the mesh's own vertices where their attributes differ.
// m_VertexMap leads from a source vertex to its merged one. Returns false, with the counts
// untouched, when there is no mesh or merging fails.
bool Cloth::SetupMeshData(bool transformToWorld, bool simulationOnly, int capacityFactor) {
    Mesh* mesh = m_Mesh;
    std::vector<Vector3f> merged;
    std::vector<uint16_t> indices;
    if (mesh == nullptr || !ExtractMergedMeshData(*mesh, merged, indices, m_VertexMap))
        return false;
    const uint32_t sourceCount = mesh->GetVertexCount();
    const uint32_t v = uint32_t(merged.size());
    const uint32_t i = uint32_t(indices.size());
    m_NumVertices = m_MergedVertexCount = v;
    m_SourceVertexCount = sourceCount;
    m_NumIndices = i;
    // Factor 2 reserves room for as many new vertices and indices as the cloth starts with, which
    // tearing needs; factor 1 reserves none.
    const uint32_t factor = uint32_t(std::clamp(capacityFactor, 1, 2));

    std::vector<Vector2f> uv0, uv1;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector4f> tangents;
    std::vector<Vector3f> normals;
    ReadChannel(*mesh, kShaderChannelTexCoord0, uv0);
    ReadChannel(*mesh, kShaderChannelTexCoord1, uv1);
    ReadChannel(*mesh, kShaderChannelTangent, tangents);
    ReadChannel(*mesh, kShaderChannelNormal, normals);
    if ((mesh->GetAvailableChannels() & (1u << kShaderChannelColor)) != 0) {
        std::vector<ColorRGBAf> floats(sourceCount);
        mesh->ExtractColorArray(floats.data());
        colors.resize(sourceCount);
        for (uint32_t s = 0; s < sourceCount; ++s)
            colors[s] = ToColorRGBA32(floats[s]);
    }

    // A merged vertex that differs from the vertex it replaces in a texture coordinate or a colour keeps the render
    // mesh split: every source vertex is compared with the first vertex of its position.
    bool split = false;
    if (!simulationOnly) {
        // Holds, for each merged vertex, the first source vertex seen there. A cube with 24
        // vertices merges to 8; if the three at a corner have different texture coordinates, the
        // mesh stays split. Differing normals or tangents do not cause a split.
        std::vector<uint32_t> firstOf(v, UINT32_MAX);
        for (uint32_t s = 0; s < sourceCount; ++s) {
            uint32_t& first = firstOf[m_VertexMap[s]];
            if (first == UINT32_MAX) {
                first = s;
                continue;
            }
            const bool differs = (!uv0.empty() && !(uv0[s] == uv0[first])) ||
                                 (!uv1.empty() && !(uv1[s] == uv1[first])) ||
                                 (!colors.empty() && !(colors[s] == colors[first]));
            split = split || differs;
        }
        // Without a split the merged mesh is drawn directly, so the map is not needed; later code
        // reads an empty map as "same index".
        if (!split)
            m_VertexMap.clear();
    }
    m_RenderMeshSplit = split;

    // These sizes become the kit's write limits in SetupClothDesc. With 100 merged vertices and
    // factor 2 there is room for 200.
    const uint32_t capacity = std::max({v, m_NumVerticesFromKit, factor * v});
    m_Positions.assign(capacity, Vector3f(0, 0, 0));
    std::copy(merged.begin(), merged.end(), m_Positions.begin());
    m_Normals.assign(capacity, Vector3f(0, 0, 0));
    m_Indices.assign(size_t(factor) * i, 0);
    std::copy(indices.begin(), indices.end(), m_Indices.begin());
    // An empty parent array also tells SetupClothDesc not to ask the kit for parent indices.
    if (factor < 2)
        m_ParentIndices.clear();
    else
        m_ParentIndices.assign(capacity, 0);
    m_NumParentIndices = 0;

    uint32_t renderCapacity = capacity;
    if (simulationOnly || !split) {
        m_RenderPositions.clear();
        m_RenderNormals.clear();
        m_RenderIndices.clear();
        m_RenderVertexCount = v;
        m_RenderIndexCount = i;
    } else {
        std::vector<uint32_t> triangles;
        mesh->GetTriangles(triangles);
        m_RenderIndices.assign(triangles.begin(), triangles.end());
        // Tearing appends to this list in UpdateClothMesh; the reserve spares it reallocations.
        m_RenderIndices.reserve(triangles.size() + (factor - 1) * i);
        // Only merged vertices can tear, so the extra room counts those and not the source
        // vertices: 24 source and 8 merged vertices with factor 2 give 24 + 8 = 32.
        renderCapacity = sourceCount + (factor - 1) * v;
        m_RenderPositions.assign(renderCapacity, Vector3f(0, 0, 0));
        m_RenderNormals.assign(renderCapacity, Vector3f(0, 0, 0));
        m_RenderVertexCount = sourceCount;
        m_RenderIndexCount = uint32_t(triangles.size());
    }

    if (!normals.empty()) {
        if (split || simulationOnly) {
            // Several source vertices may share a merged one; the last of them decides its
            // starting normal.
            for (uint32_t s = 0; s < sourceCount; ++s)
                m_Normals[m_VertexMap.empty() ? s : m_VertexMap[s]] = normals[s];
        } else {
            std::copy_n(normals.begin(), std::min<size_t>(v, normals.size()), m_Normals.begin());
        }
    } else {
        // Only a warning: set-up goes on with zero normals and still succeeds.
        TAVRO_LOG_AT("Cloth simulation requires normals!", kWarning, GetInstanceID());
    }

    auto fill = [&](auto& target, const auto& channel) {
        target.clear();
        // An absent channel stays empty, which UpdateClothMesh later checks before it grows or
        // copies one.
        if (channel.empty())
            return;
        target.assign(renderCapacity, typename std::decay_t<decltype(target)>::value_type());
        std::copy_n(channel.begin(), std::min<size_t>(m_RenderVertexCount, channel.size()), target.begin());
    };
    if (!simulationOnly) {
        fill(m_UV0, uv0);
        fill(m_UV1, uv1);
        fill(m_Colors, colors);
        fill(m_Tangents, tangents);
    }

    if (transformToWorld) {
        // The caller needs a game object with a Transform for this branch. Positions take the full
        // matrix, while normals use the one without scale so that scaling does not stretch them.
        Transform& transform = *GetGameObject()->QueryComponent<Transform>();
        const Matrix4x4f world = transform.GetLocalToWorldMatrix();
        const Matrix4x4f turn = transform.GetLocalToWorldMatrixNoScale();
        for (uint32_t p = 0; p < v; ++p)
            m_Positions[p] = world.MultiplyPoint3(m_Positions[p]);
        if (!normals.empty())
            for (uint32_t p = 0; p < v; ++p)
                m_Normals[p] = turn.MultiplyVector3(m_Normals[p]);
        for (uint32_t p = 0; p < std::min<size_t>(v, m_Tangents.size()); ++p) {
            Vector3f t = turn.MultiplyVector3(Vector3f(m_Tangents[p].x, m_Tangents[p].y, m_Tangents[p].z));
            // A tangent that is almost zero becomes exactly zero, avoiding a division by a tiny
            // length. The w component is no part of the direction and passes through unchanged.
            const float length = Magnitude(t);
            t = length < 1e-5f ? Vector3f(0, 0, 0) : t / length;
            m_Tangents[p] = Vector4f(t.x, t.y, t.z, m_Tangents[p].w);
        }
    }
    // From here the kit updates these two counts through pointers. They start equal to the
    // component's own counts, so any later excess means that the cloth has torn.
    m_NumVerticesFromKit = v;
    m_NumIndicesFromKit = i;
    return true;
}

// Cooks the first m_NumVertices positions, so SetupMeshData must have run. A failure is logged and
// returns null. The mesh belongs to the cloth's owner: Cleanup releases it with the cloth, and
// Create does so when no cloth results.
physkit::ClothMesh* Cloth::CookClothMesh(bool tearable) {
    MemoryStream stream(nullptr, 0);
    std::vector<physkit::Vec3> points(m_NumVertices);
    for (uint32_t p = 0; p < m_NumVertices; ++p)
        points[p] = ToKit(m_Positions[p]);
    physkit::ClothMesh* mesh = nullptr;
    if (physkit::CookClothMesh(points.data(), m_NumVertices, m_Indices.data(), m_NumIndices, tearable, stream))
        mesh = physkit::CreateClothMesh(stream);
    if (mesh == nullptr)
        TAVRO_LOG_AT("Failed cooking cloth", kError, GetInstanceID());
    return mesh;
}

// The descriptor gets raw pointers to this component's vectors and counters, and the kit writes
// through them while the cloth lives. Those vectors must therefore not be reallocated before
// Cleanup has released the cloth.
void Cloth::SetupClothDesc(physkit::ClothDesc& desc, bool tearable) {
    physkit::ClothMeshData& data = desc.meshData;
    // Relies on Vector3f and the kit's Vec3 having the same memory layout.
    data.positions = reinterpret_cast<physkit::Vec3*>(m_Positions.data());
    data.normals = reinterpret_cast<physkit::Vec3*>(m_Normals.data());
    data.maxVertices = uint32_t(m_Positions.size());
    data.vertexCount = &m_NumVerticesFromKit;
    data.indices = m_Indices.data();
    data.maxIndices = uint32_t(m_Indices.size());
    data.indexCount = &m_NumIndicesFromKit;
    if (!m_ParentIndices.empty()) {
        data.parentIndices = m_ParentIndices.data();
        data.maxParentIndices = uint32_t(m_ParentIndices.size());
        data.parentIndexCount = &m_NumParentIndices;
    }
    desc.collisionGroup = int(GetGameObject()->GetLayer());
    desc.clothMesh = CookClothMesh(tearable);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    auto flag = [&](uint32_t bit, bool on) { desc.flags = on ? desc.flags | bit : desc.flags & ~bit; };
    flag(physkit::kClothBending, m_BendingStiffness > 0);
    flag(physkit::kClothDamping, m_Damping > 0);
    flag(physkit::kClothGravity, m_UseGravity);
    flag(physkit::kClothSelfCollision, m_SelfCollision);
}

// Compares the kit's counts with the component's own to find what tearing added since the last
// call, then refreshes the render arrays. Calling it again without new tearing adds nothing.
void Cloth::UpdateClothMesh() {
    const bool split = IsRenderMeshSplit();
    const uint32_t k = m_NumVerticesFromKit;
    if (k > m_NumVertices) {
        // Torn vertices: each takes the attributes of the vertex it came from.
        const uint32_t n = k - m_NumVertices;
        // New render vertices go behind the existing ones. With 24 source and 8 merged vertices
        // and a kit count of 10, two are new: split, they take render slots 24 and 25 and map to
        // simulated vertices 8 and 9; unsplit, they stay at 8 and 9.
        const uint32_t base = split ? uint32_t(m_VertexMap.size()) : m_NumVertices;
        if (split)
            for (uint32_t j = 0; j < n; ++j)
                m_VertexMap.push_back(uint16_t(m_NumVertices + j));
        auto grow = [](auto& channel, size_t size) {
            if (!channel.empty() && channel.size() < size)
                channel.resize(size);
        };
        grow(m_UV0, base + n);
        grow(m_UV1, base + n);
        grow(m_Colors, base + n);
        grow(m_Tangents, base + n);
        for (uint32_t j = 0; j < n; ++j) {
            const uint32_t simulated = m_NumVertices + j;
            const uint32_t parent = simulated < m_ParentIndices.size() ? m_ParentIndices[simulated] : 0;
            auto copy = [&](auto& channel) {
                if (!channel.empty() && parent < channel.size())
                    channel[base + j] = channel[parent];
            };
            copy(m_UV0);
            copy(m_UV1);
            copy(m_Colors);
            copy(m_Tangents);
        }
        // Catching up with the kit marks these vertices as handled, so the next call does not
        // append them again.
        m_NumVertices = k;
        m_RenderVertexCount += n;
    }
    if (split) {
        m_RenderPositions.resize(std::max(m_RenderPositions.size(), m_VertexMap.size()));
        m_RenderNormals.resize(m_RenderPositions.size());
        for (size_t r = 0; r < m_VertexMap.size(); ++r) {
            // Each render vertex copies its simulated vertex, so all copies along a seam move as
            // one and no gap opens.
            const uint16_t s = m_VertexMap[r];
            if (s < m_Positions.size()) {
                m_RenderPositions[r] = m_Positions[s];
                m_RenderNormals[r] = m_Normals[s];
            }
        }
        // Torn vertices sit after the source vertices in render order, in the order the kit made them.
        for (uint32_t index = m_NumIndices; index < m_NumIndicesFromKit && index < m_Indices.size(); ++index) {
            uint32_t value = m_Indices[index];
            // Shifts a torn vertex from simulation to render numbering: with 8 merged and 24
            // source vertices, index 9 becomes 24 + (9 - 8) = 25, the slot its map entry was given
            // above.
            if (value >= m_MergedVertexCount)
                value = m_SourceVertexCount + (value - m_MergedVertexCount);
            m_RenderIndices.push_back(uint16_t(value));
        }
        if (m_NumIndicesFromKit > m_NumIndices) {
            // The difference must be added before m_NumIndices catches up, or it would be zero.
            m_RenderIndexCount += m_NumIndicesFromKit - m_NumIndices;
            m_NumIndices = m_NumIndicesFromKit;
        }
    } else {
        // Unsplit, the kit's own index array is what gets drawn, so only the counts need to
        // follow.
        m_NumIndices = m_RenderIndexCount = m_NumIndicesFromKit;
    }
}

} // namespace Tavro

// ------------------------------------------------------------------------------------------------ InteractiveCloth

InteractiveCloth::InteractiveCloth(MemLabelId label, ObjectCreationMode mode)
    : Tavro::Cloth(label, mode), m_InteractiveFixedUpdateNode(this) {}

InteractiveCloth::~InteractiveCloth() {
    m_InteractiveFixedUpdateNode.RemoveFromList();
}

void InteractiveCloth::Reset() {
    Tavro::Cloth::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0;
    m_CollisionResponse = 0;
    m_TearFactor = 0;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
}

void InteractiveCloth::AwakeFromLoad(AwakeFromLoadMode mode) {
    // A changed mesh calls for a new cloth before the settings are applied. The tear factor and
    // density come last, as each may rebuild the cloth once more. If no cloth survives, the base
    // awake tries again on an active object.
    if (m_KitCloth != nullptr) {
        if (m_Mesh.GetInstanceID() != m_CreatedMesh)
            Create();
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Tavro::Cloth::AwakeFromLoad(mode);
}

// Registers this class's node in place of the base one: FixedUpdate here already calls the base
// step, and with both nodes listed that step would run twice.
void InteractiveCloth::AddToManager() {
    if (FixedBehaviourManager* manager = GetFixedBehaviourManager())
        manager->AddBehaviour(m_InteractiveFixedUpdateNode, -1);
}

void InteractiveCloth::RemoveFromManager() {
    m_InteractiveFixedUpdateNode.RemoveFromList();
}

// Recognises tearing by the kit's vertex count exceeding the one last taken over. Pressure goes
// off, and m_Torn keeps SetPressure from turning it back on until Create starts a whole cloth.
void InteractiveCloth::NoteTearing() {
    if (m_KitCloth != nullptr && m_NumVerticesFromKit > m_NumVertices) {
        m_Torn = true;
        SetKitFlag(physkit::kClothPressure, false);
    }
}

void InteractiveCloth::FixedUpdate() {
    Tavro::Cloth::FixedUpdate();
    NoteTearing();
}

void InteractiveCloth::UpdateClothMesh() {
    // Must come first: the base call brings the two vertex counts level, after which the tearing
    // could no longer be seen.
    NoteTearing();
    Tavro::Cloth::UpdateClothMesh();
}

// Besides sleeping, a paused cloth is made static and taken out of collision. The flags are set
// even if the cloth was already asleep, and ResumeCloth clears them in every case.
void InteractiveCloth::PauseCloth() {
    Tavro::Cloth::PauseCloth();
    SetKitFlag(physkit::kClothStatic | physkit::kClothDisableCollision, true);
}

void InteractiveCloth::ResumeCloth() {
    Tavro::Cloth::ResumeCloth();
    SetKitFlag(physkit::kClothStatic | physkit::kClothDisableCollision, false);
}

void InteractiveCloth::Create() {
    // The old cloth has to go before SetupMeshData reassigns the arrays it writes into.
    Cleanup();
    m_CreatedMesh = m_Mesh.GetInstanceID();
    if (m_Mesh.IsNull())
        return;
    m_Torn = false;
    // Vertices are placed in world space, and the double capacity is requested only when the cloth
    // can tear.
    if (!SetupMeshData(true, false, m_TearFactor > 0 ? 2 : 1))
        return;
    physkit::ClothDesc desc;
    SetupClothDesc(desc, true);
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    // The stored factor counts from zero, where zero means no tearing, and the kit's is one
    // higher: 0.5 is sent as 1.5. SetTearFactor uses the same offset.
    if (m_TearFactor > 0)
        desc.tearFactor = m_TearFactor + 1;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    if (m_Pressure > 0)
        desc.flags |= physkit::kClothPressure;
    if (m_CollisionResponse > 0)
        desc.flags |= physkit::kClothCollisionTwoWay;
    if (m_TearFactor > 0)
        desc.flags |= physkit::kClothTearable;
    m_KitScene = GetPhysicsScene();
    m_KitCloth = m_KitScene != nullptr && desc.clothMesh != nullptr ? m_KitScene->createCloth(desc) : nullptr;
    if (m_KitCloth == nullptr) {
        // No cloth holds the cooked mesh, so Cleanup could never reach it and it has to be
        // released here.
        physkit::ReleaseClothMesh(desc.clothMesh);
        return;
    }
    // Attachments belong to the kit cloth and vanish with it, so each rebuild makes them again
    // from the stored list.
    for (const ClothAttachment& attachment : m_AttachedColliders)
        AttachToCollider(attachment.m_Collider, attachment.m_Tearable, attachment.m_TwoWayInteraction);
}

// Attaches to the current kit cloth only and does not add to m_AttachedColliders, so an attachment
// missing from that list is lost at the next Create. Returns false without a collider, a cloth or
// a shape.
bool InteractiveCloth::AttachToCollider(Collider* collider, bool tearable, bool twoWay) {
    if (collider == nullptr || m_KitCloth == nullptr)
        return false;
    // The collider may not have built its shape yet when the cloth is created, so an active and
    // enabled one is asked to do so now.
    if (collider->GetShape() == nullptr) {
        GameObject* go = collider->GetGameObject();
        if (go != nullptr && go->IsActive() && collider->GetEnabled())
            collider->CreateShapeIfNeeded();
    }
    physkit::Shape* shape = collider->GetShape();
    if (shape == nullptr)
        return false;
    const uint32_t flags =
        (twoWay ? physkit::kClothAttachmentTwoWay : 0u) | (tearable ? physkit::kClothAttachmentTearable : 0u);
    m_KitCloth->attachToShape(shape, flags);
    m_WakePending = true;
    return true;
}

void InteractiveCloth::SetFriction(float value) {
    value = AtMostOne(AtLeastZero(value));
    m_WakePending = m_WakePending || value != m_Friction;
    m_Friction = value;
    if (m_KitCloth != nullptr)
        m_KitCloth->setFriction(value);
}

void InteractiveCloth::SetDensity(float value) {
    value = GreaterThanZero(value);
    m_WakePending = m_WakePending || value != m_Density;
    m_Density = value;
    // A new density takes a rebuild, which also returns the cloth to its mesh shape and mends
    // tears. Comparing with the kit's value avoids this when nothing changed.
    if (m_KitCloth != nullptr && m_KitCloth->getDensity() != value)
        Create();
}

void InteractiveCloth::SetPressure(float value) {
    value = AtLeastZero(value);
    m_WakePending = m_WakePending || value != m_Pressure;
    m_Pressure = value;
    if (m_KitCloth == nullptr)
        return;
    // On a torn cloth the value is still stored, and the next Create applies it.
    if (value > 0 && !m_Torn) {
        m_KitCloth->setPressure(value);
        SetKitFlag(physkit::kClothPressure, true);
    } else {
        SetKitFlag(physkit::kClothPressure, false);
    }
}

void InteractiveCloth::SetCollisionResponse(float value) {
    value = AtLeastZero(value);
    m_WakePending = m_WakePending || value != m_CollisionResponse;
    m_CollisionResponse = value;
    if (m_KitCloth == nullptr)
        return;
    if (value > 0)
        m_KitCloth->setCollisionResponseCoefficient(value);
    SetKitFlag(physkit::kClothCollisionTwoWay, value > 0);
}

void InteractiveCloth::SetTearFactor(float value) {
    value = AtLeastZero(value);
    m_WakePending = m_WakePending || value != m_TearFactor;
    m_TearFactor = value;
    if (m_KitCloth == nullptr)
        return;
    const bool tearable = (m_KitCloth->getFlags() & physkit::kClothTearable) != 0;
    // Crossing zero either way needs a rebuild, because the flag and the spare array capacity are
    // fixed at creation. Going from 0 to 0.5 rebuilds; from 0.5 to 0.8 just sends 1.8.
    if (tearable != (value > 0))
        Create();
    else if (value > 0)
        m_KitCloth->setTearFactor(value + 1);
}

void InteractiveCloth::SetAttachmentTearFactor(float value) {
    value = AtLeastZero(value);
    m_WakePending = m_WakePending || value != m_AttachmentTearFactor;
    m_AttachmentTearFactor = value;
    if (m_KitCloth != nullptr && value > 0)
        m_KitCloth->setAttachmentTearFactor(value + 1);
}

void InteractiveCloth::SetAttachmentResponse(float value) {
    // Kept within 0 to 1: a value of 1.2 logs an error and 1 is stored and sent.
    value = AtMostOne(AtLeastZero(value));
    m_WakePending = m_WakePending || value != m_AttachmentResponse;
    m_AttachmentResponse = value;
    if (m_KitCloth != nullptr)
        m_KitCloth->setAttachmentResponseCoefficient(value);
}
