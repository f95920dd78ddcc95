#include "engine/physics/ClothRenderer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/physics/Cloth.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/RendererTransfer.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/gfx/MaterialPropertyBlock.h"

ClothRenderer::ClothRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererCloth) {}

ClothRenderer::~ClothRenderer() {
    if (m_DrawnMesh != nullptr)
        DestroySingleObject(m_DrawnMesh);
}

void ClothRenderer::Reset() {
    Renderer::Reset();
    m_PauseWhenNotVisible = true;
}

InteractiveCloth* ClothRenderer::GetCloth() const {
    GameObject* go = GetGameObject();
    return go != nullptr ? go->QueryComponent<InteractiveCloth>() : nullptr;
}

void ClothRenderer::SetPauseWhenNotVisible(bool pause) {
    m_PauseWhenNotVisible = pause;
    if (!pause && m_PausedByVisibility) {
        m_PausedByVisibility = false;
        if (InteractiveCloth* cloth = GetCloth())
            cloth->SetRendererPaused(false);
    }
}

void ClothRenderer::RendererBecameVisible() {
    Renderer::RendererBecameVisible();
    if (m_PausedByVisibility) {
        m_PausedByVisibility = false;
        if (InteractiveCloth* cloth = GetCloth())
            cloth->SetRendererPaused(false);
    }
}

void ClothRenderer::RendererBecameInvisible() {
    Renderer::RendererBecameInvisible();
    if (m_PauseWhenNotVisible && !m_PausedByVisibility) {
        if (InteractiveCloth* cloth = GetCloth()) {
            m_PausedByVisibility = true;
            cloth->SetRendererPaused(true);
        }
    }
}

// World-space vertices: identity placement, bounds around the current vertices.
void ClothRenderer::UpdateTransformInfo() {
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetIdentity();
    info.transformType = 0;
    info.invScale = 1.0f;
    InteractiveCloth* cloth = GetCloth();
    const uint32_t count = cloth != nullptr ? cloth->GetRenderVertexCount() : 0;
    const Vector3f* positions = cloth != nullptr ? cloth->GetCurrentPositions() : nullptr;
    if (count == 0 || positions == nullptr) {
        info.worldAABB = info.localAABB = AABB();
        return;
    }
    MinMaxAABB box(positions[0], positions[0]);
    for (uint32_t i = 1; i < count; ++i)
        box.Encapsulate(positions[i]);
    info.worldAABB = info.localAABB = AABB(box);
}

bool ClothRenderer::FillMesh() {
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || cloth->GetKitCloth() == nullptr)
        return false;
    // The mesh is refilled only when the kit has written new results since the last fill (a sleeping or paused
    // cloth is drawn from what the mesh holds).
    const bool newData = cloth->GetCurrentSimulatedVertexCount() != 0;
    if (!newData)
        return m_DrawnMesh != nullptr && m_DrawnMesh->GetVertexCount() != 0;
    cloth->UpdateClothMesh();
    cloth->SetCurrentSimulatedVertexCount(0);
    const uint32_t vertices = cloth->GetRenderVertexCount();
    const uint32_t indices = cloth->GetRenderIndexCount();
    if (vertices == 0 || indices == 0)
        return false;
    if (m_DrawnMesh == nullptr) {
        m_DrawnMesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        if (m_DrawnMesh == nullptr)
            return false;
        m_DrawnMesh->Reset();
        m_DrawnMesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_DrawnMesh->SetHideFlags(kHideAndDontSave);
        m_DrawnMesh->MarkDynamic();
    }
    Mesh& mesh = *m_DrawnMesh;
    // Fewer vertices than before: the old triangles would name vertices past the end, so they go first.
    if (mesh.GetVertexCount() > vertices)
        mesh.Clear(false);
    mesh.SetVertices(cloth->GetCurrentPositions(), vertices);
    mesh.SetNormals(cloth->GetCurrentNormals(), vertices);
    if (cloth->GetUV0().size() >= vertices)
        mesh.SetUv(0, cloth->GetUV0().data(), vertices);
    if (cloth->GetUV1().size() >= vertices)
        mesh.SetUv(1, cloth->GetUV1().data(), vertices);
    // Every vertex has a colour: those the cloth has none for are opaque white.
    std::vector<ColorRGBA32>& colors = cloth->GetColorsForWrite();
    if (colors.size() != vertices)
        colors.resize(vertices, ColorRGBA32(0xFFFFFFFFu));
    mesh.SetColors(colors.data(), vertices);
    if (cloth->GetTangents().size() >= vertices)
        mesh.SetTangents(cloth->GetTangents().data(), vertices);
    const uint16_t* source = cloth->GetCurrentIndices();
    std::vector<uint32_t> triangles(source, source + indices);
    return mesh.SetIndices(triangles.data(), triangles.size(), 0, kMeshTriangles, kIndicesNoBounds);
}

void ClothRenderer::Render(int, const VertexChannelBindings& channels) {
    if (!FillMesh())
        return;
    if (m_CustomProperties != nullptr) {
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    }
    DrawMeshRaw(channels, *m_DrawnMesh, 0);
}

template <class TransferFunction> void ClothRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
    transfer.Align();
}

void RegisterClothRendererTransfer() {
    RegisterObjectTransfer<ClothRenderer>();
}
