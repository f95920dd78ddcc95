/*
 * Drives a cloth that follows the vertices of the skinned mesh renderer on its game object. Each
 * frame the renderer hands over its skinned buffer, SetUpSkinnedBuffers copies it into the
 * particle arrays and gives the kit the constraint targets, and after the cloth step
 * ReadBackSkinnedBuffers writes the particles back into that same buffer. LateUpdate turns the
 * root bone's motion into an acceleration and advances the constraint fade. The buffer pointers
 * and the inverse root rotation tie the two buffer calls together, so the hand-over has to come
 * before the read-back. Create and SetEnabled set or drop the renderer's link to the cloth.
 */
#include "engine/physics/SkinnedCloth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rand.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "platform/physics/PhysicsKit.h"

namespace Tavro {

static_assert(sizeof(ClothConstrainCoefficients) == sizeof(physkit::ClothConstrainCoefficients),
              "the stored record is handed to the kit as it is");

SkinnedCloth::SkinnedCloth(MemLabelId label, ObjectCreationMode mode) : Cloth(label, mode), m_LateUpdateNode(this) {}

SkinnedCloth::~SkinnedCloth() {
    m_LateUpdateNode.RemoveFromList();
    // The renderer must not keep a link to a cloth that is gone (it would hand its vertices to freed memory). Found
    // by its instance ID: with the hierarchy destroyed the game object may be gone already.
    if (auto* renderer = dynamic_object_cast<SkinnedMeshRenderer>(Object::IDToPointer(m_LinkedRenderer))) {
        // Only this cloth's own link is cut; the renderer may have been given another cloth since.
        if (renderer->GetCloth() == this)
            renderer->SetCloth(nullptr);
    }
}

void SkinnedCloth::Reset() {
    Cloth::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

SkinnedMeshRenderer* SkinnedCloth::GetRenderer() const {
    GameObject* go = GetGameObject();
    return go != nullptr ? go->QueryComponent<SkinnedMeshRenderer>() : nullptr;
}

// Sets both ends of the link: the renderer's pointer to the cloth, and the instance ID by which
// the destructor finds the renderer again. Without a renderer neither end changes.
void SkinnedCloth::SetRendererLink(bool linked) {
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer == nullptr)
        return;
    renderer->SetCloth(linked ? this : nullptr);
    m_LinkedRenderer = linked ? renderer->GetInstanceID() : 0;
}

Vector3f SkinnedCloth::GetRootPosition() const {
    SkinnedMeshRenderer* renderer = GetRenderer();
    return renderer != nullptr ? renderer->GetActualRootBone().GetPosition() : Vector3f(0, 0, 0);
}

void SkinnedCloth::AddToManager() {
    if (LateBehaviourManager* manager = GetLateBehaviourManager())
        manager->AddBehaviour(m_LateUpdateNode, -1);
}

void SkinnedCloth::RemoveFromManager() {
    m_LateUpdateNode.RemoveFromList();
}

void SkinnedCloth::Cleanup() {
    Cloth::Cleanup();
    SetRendererLink(false);
}

// Builds everything anew. Cleanup comes first and drops the link, so leaving early for want of a
// mesh ends with the renderer unlinked.
void SkinnedCloth::Create() {
    Cleanup();
    SkinnedMeshRenderer* renderer = GetRenderer();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return;
    // The root's history starts at its present position and at rest, so the next LateUpdate does
    // not take the whole distance from an old position for one frame's motion.
    m_PreviousRootPosition = GetRootPosition();
    m_PreviousRootVelocity = Vector3f(0, 0, 0);
    SetRendererLink(true);
    m_Mesh = mesh;
    // A mesh that yields no particle data goes on to the cooking all the same, which reports its failure; without a
    // cooked mesh no kit cloth is asked for.
    SetupMeshData(false, true, 1);
    physkit::ClothDesc desc;
    SetupClothDesc(desc, false);
    desc.flags |= physkit::kClothDisableCollision;
    m_KitScene = GetLeastLoadedClothScene();
    m_KitCloth = m_KitScene != nullptr && desc.clothMesh != nullptr ? m_KitScene->createCloth(desc) : nullptr;
    // With no kit cloth to use the cooked mesh, it is released here.
    if (m_KitCloth == nullptr)
        physkit::ReleaseClothMesh(desc.clothMesh);
    ApplyConstraintCoefficients();
    // Pointers from before the rebuild are dropped, so a read-back does nothing until the next
    // hand-over sets them.
    m_SkinnedPositions = m_SkinnedNormals = m_SkinnedTangents = nullptr;
    m_SkinnedStride = 0;
}

void SkinnedCloth::ApplyConstraintCoefficients() {
    // Runs even without a kit cloth, so the array matches the particle count: added entries take
    // the record's defaults (a maxDistance of 0.05), surplus ones are cut from the end.
    m_Coefficients.resize(m_NumVertices);
    if (m_KitCloth == nullptr)
        return;
    // At full weight the array goes as it is; during a fade a scaled copy for this call only.
    const auto send = [this](const std::vector<ClothConstrainCoefficients>& coefficients) {
        m_KitCloth->setConstrainCoefficients(
            reinterpret_cast<const physkit::ClothConstrainCoefficients*>(coefficients.data()),
            uint32_t(coefficients.size()));
    };
    if (m_FadeWeight == 1) {
        send(m_Coefficients);
        return;
    }
    // Only maxDistance is scaled, and only in the copy: at weight 0.5 a stored 0.05 goes out as
    // 0.025. Scaling the member itself would shrink it again on every frame of the fade.
    std::vector<ClothConstrainCoefficients> faded = m_Coefficients;
    for (ClothConstrainCoefficients& c : faded)
        c.maxDistance *= m_FadeWeight;
    send(faded);
}

void SkinnedCloth::SetUpSkinnedBuffers(void* positions, void* normals, void* tangents, int stride) {
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer == nullptr || positions == nullptr)
        return;
    Mesh* mesh = renderer->GetMesh();
    // A different mesh or vertex count makes the vertex map useless for this buffer. The rebuild
    // must come before the copying below, and before the buffer pointers are stored, since Create
    // clears them.
    if (mesh == nullptr || mesh->GetInstanceID() != m_Mesh.GetInstanceID() || mesh->GetVertexCount() != m_VertexMap.size())
        Create();
    QuaternionToMatrix3x3(Conjugate(renderer->GetActualRootBone().GetRotation()), m_InverseRootRotation);
    auto* p = static_cast<uint8_t*>(positions);
    auto* n = static_cast<uint8_t*>(normals);
    // The map leads from mesh vertex to particle. Where several vertices share a particle, the
    // last one copied gives its position and normal.
    for (size_t i = 0; i < m_VertexMap.size(); ++i) {
        const uint16_t particle = m_VertexMap[i];
        if (particle >= m_Positions.size())
            continue;
        std::memcpy(&m_Positions[particle], p + i * size_t(stride), sizeof(Vector3f));
        if (n != nullptr)
            std::memcpy(&m_Normals[particle], n + i * size_t(stride), sizeof(Vector3f));
    }
    if (m_KitCloth != nullptr) {
        const auto* kitPositions = reinterpret_cast<const physkit::Vec3*>(m_Positions.data());
        // The first hand-over puts the particles themselves on the skinned pose. Later ones move
        // only the constraint targets, which leaves the particles' simulated positions alone.
        if (m_FirstUpdate) {
            m_FirstUpdate = false;
            m_KitCloth->setPositions(kitPositions, m_NumVertices);
        }
        m_KitCloth->setConstrainPositions(kitPositions, m_NumVertices);
        if (n != nullptr)
            m_KitCloth->setConstrainNormals(reinterpret_cast<const physkit::Vec3*>(m_Normals.data()), m_NumVertices);
    }
    m_SkinnedPositions = p;
    m_SkinnedNormals = n;
    m_SkinnedTangents = static_cast<uint8_t*>(tangents);
    m_SkinnedStride = stride;
}

void SkinnedCloth::ReadBackSkinnedBuffers() {
    if (m_SkinnedPositions == nullptr)
        return;
    const Matrix3x3f& turn = m_InverseRootRotation;
    // Each particle is turned once, before the copy, because several vertices may read the same
    // one. The turn is done in place; the null check above stops a second call for the same buffer
    // from turning them twice.
    for (uint32_t i = 0; i < m_NumVertices && i < m_Positions.size(); ++i) {
        m_Positions[i] = turn.MultiplyVector3(m_Positions[i]);
        m_Normals[i] = turn.MultiplyVector3(m_Normals[i]);
    }
    const size_t stride = size_t(m_SkinnedStride);
    for (size_t i = 0; i < m_VertexMap.size(); ++i) {
        const uint16_t particle = m_VertexMap[i];
        if (particle >= m_Positions.size())
            continue;
        std::memcpy(m_SkinnedPositions + i * stride, &m_Positions[particle], sizeof(Vector3f));
        if (m_SkinnedNormals != nullptr)
            std::memcpy(m_SkinnedNormals + i * stride, &m_Normals[particle], sizeof(Vector3f));
        // Tangents are not simulated: the renderer's own are turned in the buffer. Just three
        // floats are rewritten, so whatever follows them in the vertex stays.
        if (m_SkinnedTangents != nullptr) {
            Vector3f tangent;
            std::memcpy(&tangent, m_SkinnedTangents + i * stride, sizeof(Vector3f));
            tangent = turn.MultiplyVector3(tangent);
            std::memcpy(m_SkinnedTangents + i * stride, &tangent, sizeof(Vector3f));
        }
    }
    // The buffer is the renderer's, good for this frame only: a later frame that does not hand one over (the
    // renderer unseen, resized or gone) must not be written into.
    m_SkinnedPositions = m_SkinnedNormals = m_SkinnedTangents = nullptr;
}

void SkinnedCloth::LateUpdate() {
    TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (m_KitCloth != nullptr) {
        Rand& random = GetClothRandom();
        const float u[3] = {random.GetFloat(), random.GetFloat(), random.GetFloat()};
        const Vector3f& r = m_RandomAcceleration;
        // Each axis gets its own draw: 0 gives +r, 0.5 gives nothing and 1 gives -r.
        const Vector3f base =
            m_ExternalAcceleration + Vector3f(r.x * (1 - 2 * u[0]), r.y * (1 - 2 * u[1]), r.z * (1 - 2 * u[2]));
        const Vector3f root = GetRootPosition();
        // A frame of almost no time would make the division explode, so the root's displacement is
        // then used unscaled.
        const float k = dt > 0.00001f ? 1.0f / dt : 1.0f;
        const Vector3f v = (root - m_PreviousRootPosition) * k;
        const Vector3f a = (v - m_PreviousRootVelocity) * k;
        m_PreviousRootPosition = root;
        m_PreviousRootVelocity = v;
        // The drag part grows with the square of the speed. With the default scales, a root at
        // rest that moves 0.04 along x in 0.02 s has v = 2 and a = 100, so x loses 2 * (0.5 * 2) +
        // 100 = 102.
        const Vector3f acceleration =
            base - v * (m_WorldVelocityScale * Magnitude(v)) - a * m_WorldAccelerationScale;
        m_KitCloth->setExternalAcceleration(ToKit(acceleration));
    }
    if (m_FadeWeight == m_TargetWeight)
        return;
    // A zero fade time jumps straight to the target, which also avoids dividing by it.
    if (m_FadeTime == 0) {
        m_FadeWeight = m_TargetWeight;
    } else {
        // At dt 0.02 and a fade time of 0.1 the weight moves 0.2 a frame, about five frames in
        // all. The clamp lands exactly on the target, which the equality tests here and in
        // ApplyConstraintCoefficients depend on.
        const float step = dt / m_FadeTime;
        m_FadeWeight = m_FadeWeight < m_TargetWeight ? std::min(m_TargetWeight, m_FadeWeight + step)
                                                     : std::max(m_TargetWeight, m_FadeWeight - step);
    }
    ApplyConstraintCoefficients();
}

void SkinnedCloth::SetEnabled(bool enabled) {
    if (enabled == GetEnabled())
        return;
    Cloth::SetEnabled(enabled);
    // The fade starts again on every enable; only the renderer's link and its root bone need a renderer.
    const bool hasRenderer = GetRenderer() != nullptr;
    if (!enabled) {
        if (hasRenderer)
            SetRendererLink(false);
        return;
    }
    m_FadeWeight = 0;
    m_TargetWeight = 1;
    m_FadeTime = 0.1f;
    // The next hand-over then places the particles on the current skinned pose instead of going on
    // from where they were when disabled.
    m_FirstUpdate = true;
    if (!hasRenderer)
        return;
    SetRendererLink(true);
    // Ground covered while disabled must not count as velocity in the next LateUpdate.
    m_PreviousRootPosition = GetRootPosition();
    m_PreviousRootVelocity = Vector3f(0, 0, 0);
}

} // namespace Tavro
