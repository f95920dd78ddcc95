/*
 * Resolves the mesh to draw, works out its local bounds and bakes a non-uniform scale into a
 * private copy when one is needed. The transform and mesh-change handlers only set flags
 * (m_CheckScale, m_MeshDirty, m_TransformDirty) and mark the bounds dirty. The next
 * GetMeshForRendering reads the first two and keeps, refills or drops the copy, while the base
 * class reads the third when it refreshes the transform record. A new mesh reference takes effect
 * in UpdateCachedMesh, so both loading and SetSharedMesh end there.
 */
#include "engine/render/renderer/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/transform/TransformChangeMask.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/gfx/MaterialPropertyBlock.h"

// The scaled copy together with the scale matrix it was built from; comparing that matrix with the
// current one tells whether the copy still fits. The renderer owns the mesh, and FreeScaledMesh
// destroys it before the record.
struct MeshRenderer::ScaledMeshRecord {
    Matrix4x4f matrix;
    Mesh* mesh = nullptr;
};

namespace {

void OnMeshRendererTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<MeshRenderer*>(receiver)->OnTransformChangedMask(argument.GetInt());
}
void OnMeshRendererMeshBounds(Object* receiver, int32_t, MessageArgument&) {
    static_cast<MeshRenderer*>(receiver)->OnMeshBoundsChanged();
}
void OnMeshRendererMeshDelete(Object* receiver, int32_t, MessageArgument&) {
    static_cast<MeshRenderer*>(receiver)->OnMeshDeleted();
}
void OnMeshRendererMeshChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<MeshRenderer*>(receiver)->OnMeshChanged();
}

// Compares element by element with a small tolerance, so rounding noise in a recomputed scale does
// not rebuild the copy: 2.0 against 2.000001 counts as equal, 2.0 against 2.001 does not.
bool MatricesClose(const Matrix4x4f& a, const Matrix4x4f& b) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m_Data[i] - b.m_Data[i]) >= 0.00001f)
            return false;
    return true;
}

} // namespace

MeshRenderer::MeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererMesh), m_MeshUserNode(this) {}

MeshRenderer::~MeshRenderer() {
    m_MeshUserNode.RemoveFromList();
    FreeScaledMesh();
}

void MeshRenderer::InitializeClass() {
    // The renderer's own transform handler is replaced by one that also notes scale changes.
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnMeshRendererTransformChanged, kIntParameter);
    RegisterMessageHandler(kClassID, kOnDidModifyMeshBounds, &OnMeshRendererMeshBounds, kNoParameter);
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &OnMeshRendererMeshDelete, kNoParameter);
    RegisterMessageHandler(kClassID, kOnDidModifyMesh, &OnMeshRendererMeshChanged, kNoParameter);
}

void MeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(DeactivateOperation operation) {
    Super::Deactivate(operation);
    FreeScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int index, int value) {
    Super::SetSubsetIndex(index, value);
    FreeScaledMesh();
}

void MeshRenderer::OnTransformChangedMask(int mask) {
    // A move or rotation leaves the scaled copy usable, so only the scale bit asks for a new
    // check; transform and bounds are dirtied either way.
    if (mask & kChangedScale)
        m_CheckScale = true;
    TransformChanged();
}

void MeshRenderer::OnMeshBoundsChanged() {
    // Under a non-uniform scale the stored world matrix has had its scale taken out, so the full
    // matrix must be computed again before a new local box can be turned into a world box.
    m_TransformDirty = true;
    BoundsChanged();
}

void MeshRenderer::OnMeshChanged() {
    // These two flags work together: without m_CheckScale the next draw would return the old copy
    // unchecked, and without m_MeshDirty an equal scale would keep it.
    m_MeshDirty = true;
    m_CheckScale = true;
    m_TransformDirty = true;
    BoundsChanged();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh) {
    m_MeshReference = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh() {
    Mesh* mesh = m_MeshReference.Get();
    if (mesh == m_CachedMesh)
        return;
    // The static-batch mapping belonged to the old mesh; a first mesh keeps the loaded indices.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_CheckScale = true;
    m_MeshDirty = true;
    m_CachedMesh = mesh;
    m_TransformDirty = true;
    BoundsChanged();
    // The node leaves the old mesh's user list before it joins the new one's; with a null mesh it
    // stays unlinked.
    m_MeshUserNode.RemoveFromList();
    if (mesh != nullptr)
        mesh->AddObjectUser(m_MeshUserNode);
}

const SubMesh* MeshRenderer::GetSubMesh(const Mesh& mesh, int index) {
    const size_t count = mesh.GetSubMeshCount();
    if (count == 0)
        return nullptr;
    // With 4 sub-meshes, index 2 stays 2, while 7 and -1 both become 3.
    const size_t clamped = index < 0 || size_t(index) >= count ? count - 1 : size_t(index);
    return &mesh.GetSubMesh(clamped);
}

void MeshRenderer::UpdateLocalAABB() {
    AABB& local = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr) {
        local = AABB();
        return;
    }
    if (m_SubsetIndices.empty()) {
        local = m_CachedMesh->GetLocalAABB();
        return;
    }
    // Sub-set indices come from files: each is clamped to the mesh's sub-meshes before its bounds are read.
    const float inf = std::numeric_limits<float>::infinity();
    // Starting inverted lets the first box replace both corners; if no sub-mesh contributes, lo
    // stays above hi and the default box is used below.
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    const int slots = std::max(1, GetMaterialCount());
    if (slots == 1) {
        // One slot takes its sub-mesh's box as it is: a min/max round trip would move it in the last bit.
        const SubMesh* subMesh = GetSubMesh(*m_CachedMesh, GetSubsetIndex(0));
        local = subMesh != nullptr ? subMesh->localAABB : AABB();
        return;
    }
    for (int slot = 0; slot < slots; ++slot) {
        const SubMesh* subMesh = GetSubMesh(*m_CachedMesh, GetSubsetIndex(slot));
        if (subMesh == nullptr)
            break;
        lo = Min(lo, subMesh->localAABB.GetMin());
        hi = Max(hi, subMesh->localAABB.GetMax());
    }
    if (lo.x > hi.x)
        local = AABB();
    else
        local.FromMinMax(lo, hi);
}

Mesh* MeshRenderer::GetScaledMeshCopy() const {
    return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : nullptr;
}

void MeshRenderer::FreeScaledMesh() {
    if (m_ScaledMesh != nullptr) {
        DestroySingleObject(m_ScaledMesh->mesh);
        delete m_ScaledMesh;
        m_ScaledMesh = nullptr;
    }
    m_CheckScale = false;
}

Mesh* MeshRenderer::GetMeshForRendering() {
    if (m_CachedMesh == nullptr)
        return nullptr;
    if (!m_CheckScale || IsStaticBatched())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : m_CachedMesh;
    // Cleared before the work, so later draws return early until a scale or mesh change sets it
    // again.
    m_CheckScale = false;
    Matrix4x4f world, scaleOnly;
    float uniformScale = 1.0f;
    const TransformType type = GetTransform().CalculateTransformMatrixSplitScale(world, scaleOnly, uniformScale);
    // An unreadable or empty mesh is drawn as it is, even under a non-uniform scale.
    if ((type & kNonUniformScale) == 0 || !m_CachedMesh->GetIsReadable() || m_CachedMesh->GetVertexCount() == 0) {
        FreeScaledMesh();
        m_MeshDirty = false;
        return m_CachedMesh;
    }
    // A scale that changed and came back to (2, 1, 1) before this check still finds its copy
    // valid; a dirty mesh rebuilds it regardless.
    if (m_ScaledMesh != nullptr && MatricesClose(m_ScaledMesh->matrix, scaleOnly) && !m_MeshDirty)
        return m_ScaledMesh->mesh;
    // The copy object is made once and kept; later scale or mesh changes only refill it through
    // CopyTransformed.
    if (m_ScaledMesh == nullptr) {
        auto* copy = static_cast<Mesh*>(
            Object::Produce(Mesh::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        if (copy == nullptr)
            return m_CachedMesh;
        copy->Reset();
        copy->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        copy->SetHideFlags(kHideAndDontSave);
        m_ScaledMesh = new ScaledMeshRecord();
        m_ScaledMesh->mesh = copy;
    }
    m_MeshDirty = false;
    m_ScaledMesh->matrix = scaleOnly;
    m_ScaledMesh->mesh->CopyTransformed(*m_CachedMesh, scaleOnly);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels) {
    Mesh* mesh = GetMeshForRendering();
    if (mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr) {
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    }
    DrawMeshRaw(channels, *mesh, subsetIndex);
}

int32_t MeshRenderer::GetStaticBatchMeshID() const {
    return !m_SubsetIndices.empty() && m_CachedMesh != nullptr ? m_CachedMesh->GetInstanceID() : 0;
}

int32_t MeshRenderer::GetMeshID() const {
    return m_CachedMesh != nullptr ? m_CachedMesh->GetInternalMeshID() : 0;
}
