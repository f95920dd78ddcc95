#include "engine/render/renderer/IntermediateRenderer.h"

#include "engine/core/object/base/PPtr.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/MaterialPropertyBlockData.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/MaterialPropertyBlock.h"

MeshIntermediateRenderer::MeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                   int32_t materialID, int layer, bool castShadows,
                                                   bool receiveShadows, int subMesh, uint16_t sortingOrder)
    : BaseRenderer(kRendererIntermediate), m_Matrix(matrix), m_MeshUserNode(this), m_Mesh(mesh),
      m_LocalBounds(localBounds), m_MaterialID(materialID),
      // Culling shifts 1 by the layer: a layer outside 0..31 goes to layer 0.
      m_Layer(layer >= 0 && layer < 32 ? layer : 0),
      // A sub-mesh the mesh does not have draws its first one.
      m_SubMesh(mesh != nullptr && (subMesh < 0 || size_t(subMesh) >= mesh->GetSubMeshCount()) ? 0 : subMesh),
      m_SortingOrder(sortingOrder) {
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    if (mesh != nullptr)
        mesh->AddIntermediateUser(m_MeshUserNode);
    UpdateTransformInfo();
    RendererBecameVisible();
}

void MeshIntermediateRenderer::OnMeshDestroyed() {
    m_Mesh = nullptr;
    m_MeshUserNode.RemoveFromList();
}

MeshIntermediateRenderer::~MeshIntermediateRenderer() {
    delete m_OwnProperties;
}

PPtr<Material> MeshIntermediateRenderer::GetMaterial(int) const {
    return PPtr<Material>::FromInstanceID(m_MaterialID);
}

void MeshIntermediateRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (m_OwnProperties == nullptr)
        m_OwnProperties = new MaterialPropertyBlock();
    *m_OwnProperties = block;
    m_CustomProperties = m_OwnProperties;
    UpdateCustomPropertiesHash();
}

void MeshIntermediateRenderer::Render(int subsetIndex, const VertexChannelBindings& channels) {
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || subsetIndex < 0 || size_t(subsetIndex) >= mesh->GetSubMeshCount())
        return;
    // The block given with the submission (matrices included) reaches the device for every pass drawn.
    if (m_CustomProperties != nullptr) {
        MaterialPropertyBlockData data;
        m_CustomProperties->ToDeviceData(data);
        GetGfxDevice().SetMaterialProperties(data);
    }
    DrawMeshRaw(channels, *mesh, subsetIndex);
}

void MeshIntermediateRenderer::UpdateTransformInfo() {
    m_TransformInfo.worldMatrix = m_Matrix;
    m_TransformInfo.localAABB = m_LocalBounds;
    TransformAABB(m_LocalBounds, m_Matrix, m_TransformInfo.worldAABB);
    // A scaled mesh is drawn with the normalisation its scale needs.
    float scale = 1.0f;
    m_TransformInfo.transformType = ComputeTransformType(m_Matrix, scale, 1e-5f);
    m_TransformInfo.invScale = scale != 0.0f ? 1.0f / scale : 1.0f;
    m_TransformDirty = m_BoundsDirty = false;
}

void IntermediateRenderers::Add(MeshIntermediateRenderer* renderer) {
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer->GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
}

void IntermediateRenderers::Clear(size_t first) {
    if (first >= m_Nodes.size())
        return;
    for (size_t i = first; i < m_Nodes.size(); ++i)
        delete m_Nodes[i].renderer;
    m_Nodes.resize(first);
    m_Bounds.resize(first);
}

RendererList IntermediateRenderers::GetList() {
    return RendererList{m_Bounds.data(), m_Nodes.data(), int(m_Nodes.size())};
}

IntermediateRenderers& GetSceneIntermediateRenderers() {
    return GetRendererScene().GetIntermediateRenderers();
}

MeshIntermediateRenderer* DrawMeshWithMatrix(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material, int layer,
                                             bool castShadows, bool receiveShadows, int subMesh, Camera* camera) {
    const AABB bounds = mesh != nullptr ? mesh->GetLocalAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return DrawMeshWithDistanceSortingOrder(matrix, mesh, 0, bounds, material, layer, castShadows, receiveShadows,
                                            subMesh, camera);
}

MeshIntermediateRenderer* DrawMeshWithDistanceSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, uint16_t sortingOrder,
                                                           const AABB& localBounds, PPtr<Material> material, int layer,
                                                           bool castShadows, bool receiveShadows, int subMesh,
                                                           Camera* camera) {
    auto* renderer = new MeshIntermediateRenderer(matrix, mesh, localBounds, material.GetInstanceID(), layer,
                                                  castShadows, receiveShadows, subMesh, sortingOrder);
    (camera != nullptr ? camera->GetIntermediateRenderers() : GetSceneIntermediateRenderers()).Add(renderer);
    return renderer;
}
