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
      m_LocalBounds(localBounds), m_MaterialID(materialID), m_Layer(layer), m_SubMesh(subMesh),
      m_SortingOrder(sortingOrder) {
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    if (mesh != nullptr)
        mesh->AddIntermediateUser(m_MeshUserNode);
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
    m_TransformInfo.invScale = 1.0f;
    m_TransformInfo.transformType = 0;
    m_TransformDirty = m_BoundsDirty = false;
}

void IntermediateRenderers::Add(MeshIntermediateRenderer* renderer) {
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer->GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
}

void IntermediateRenderers::Clear() {
    for (SceneNode& node : m_Nodes)
        delete node.renderer;
    m_Nodes.clear();
    m_Bounds.clear();
}

RendererList IntermediateRenderers::GetList() {
    return RendererList{m_Bounds.data(), m_Nodes.data(), int(m_Nodes.size())};
}

IntermediateRenderers& GetSceneIntermediateRenderers() {
    static IntermediateRenderers s_Renderers;
    return s_Renderers;
}

MeshIntermediateRenderer* DrawMeshWithMatrix(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material, int layer,
                                             bool castShadows, bool receiveShadows, int subMesh, Camera* camera) {
    const AABB bounds = mesh != nullptr ? mesh->GetLocalAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    auto* renderer = new MeshIntermediateRenderer(matrix, mesh, bounds, material.GetInstanceID(), layer, castShadows,
                                                  receiveShadows, subMesh, 0);
    (camera != nullptr ? camera->GetIntermediateRenderers() : GetSceneIntermediateRenderers()).Add(renderer);
    return renderer;
}
