#include "engine/particles/ParticleSystemRendererComponent.h"

#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/TransformType.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/gfx/MaterialPropertyBlock.h"

namespace {

// The particle drawing's view of the graphics device.
class GfxParticleDrawDevice final : public ParticleDrawDevice {
public:
    explicit GfxParticleDrawDevice(GfxDevice& device) : m_Device(device) {}
    DynamicVBO& GetDynamicVBO() override { return m_Device.GetDynamicVBO(); }
    const Matrix4x4f& GetViewMatrix() override {
        m_View = Matrix4x4f(m_Device.GetViewMatrix());
        return m_View;
    }
    void SetViewMatrix(const Matrix4x4f& view) override { m_Device.SetViewMatrix(view.m_Data); }
    void SetWorldMatrix(const Matrix4x4f& world) override { m_Device.SetWorldMatrix(world.m_Data); }
    void AddBatchingStats(int triangles, int vertices, int renderers) override {
        m_Device.AddBatchingStats(triangles, vertices, renderers);
    }
    uint32_t GetSourceChannels(const VertexChannelBindings& channels) override { return channels.sourceMask; }
    void SetMaterialProperties(const MaterialPropertyBlock& block) override {
        m_Device.SetMaterialProperties(block);
    }

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
};

// The camera terms of the camera being rendered; false without one.
bool CurrentParticleCamera(ParticleCamera& out) {
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return false;
    out.viewMatrix = camera->GetWorldToCameraMatrix();
    out.velocity = camera->GetVelocity();
    out.orthographic = camera->GetOrthographic();
    out.nearPlane = camera->GetNear();
    const Vector3f left = camera->ViewportToWorldPoint(Vector3f(0.0f, 0.5f, out.nearPlane));
    const Vector3f right = camera->ViewportToWorldPoint(Vector3f(1.0f, 0.5f, out.nearPlane));
    out.viewportWidthAtNear = Magnitude(right - left);
    return true;
}

// Quads are written in view space: the draw must not add the node's world matrix the render loop has set.
void SetIdentityWorld(GfxDevice& device) {
    const Matrix4x4f identity;
    device.SetWorldMatrix(identity.m_Data);
}

ParticleSystemRenderer* FindParticleRenderer(GameObject& gameObject) {
    return gameObject.QueryComponent<ParticleSystemRenderer>();
}

void OnParticleRendererMeshDelete(Object* receiver, int32_t, MessageArgument& argument) {
    // The mesh says which one goes (by address: its instance ID may already be released); an argument without it
    // empties nothing it cannot name.
    if (argument.parameterType == Mesh::kClassID && argument.value != 0)
        static_cast<ParticleSystemRenderer*>(receiver)->OnMeshDeleted(argument.GetPointer<Mesh>());
}

void InstallParticleRendererLink() {
    ParticleRendererLink& link = GetParticleRendererLink();
    link.findSettings = [](GameObject& gameObject) -> ParticleRendererSettings* {
        ParticleSystemRenderer* renderer = FindParticleRenderer(gameObject);
        return renderer != nullptr ? &renderer->GetSettings() : nullptr;
    };
    link.setLocalBounds = [](GameObject& gameObject, const Vector3f& center, const Vector3f& extents) {
        if (ParticleSystemRenderer* renderer = FindParticleRenderer(gameObject))
            renderer->SetLocalBounds(center, extents);
    };
    link.isInScene = [](GameObject& gameObject) {
        ParticleSystemRenderer* renderer = FindParticleRenderer(gameObject);
        return renderer != nullptr && renderer->IsInScene();
    };
}

} // namespace

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererParticleSystem) {
    for (ListNode<Object>& node : m_MeshUsers)
        node.SetData(this);
}

ParticleSystemRenderer::~ParticleSystemRenderer() {
    DropMeshSubscriptions();
}

void ParticleSystemRenderer::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &OnParticleRendererMeshDelete, Mesh::kClassID);
    InstallParticleRendererLink();
    RenderManager::SetParticleJobSync(&ParticleSystem::SyncJobs);
    // Quad-mode renderers sharing a pass go into one vertex chunk; mesh mode draws renderer by renderer.
    SetRendererRunDraw(
        kRendererParticleSystem,
        [](const BaseRenderer& renderer) {
            return static_cast<const ParticleSystemRenderer&>(renderer).GetSettings().m_RenderMode !=
                   kParticleRenderMesh;
        },
        &ParticleSystemRenderer::RenderMultiple);
}

void ParticleSystemRenderer::CleanupClass() {
    GetParticleRendererLink() = ParticleRendererLink();
    RenderManager::SetParticleJobSync(nullptr);
    SetRendererRunDraw(kRendererParticleSystem, nullptr, nullptr);
}

template <class TransferFunction> void ParticleSystemRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    m_Settings.Transfer(transfer);
}

void ParticleSystemRenderer::Reset() {
    Super::Reset();
    m_Settings.Reset();
}

void ParticleSystemRenderer::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    RebuildMeshCache();
}

void ParticleSystemRenderer::CheckConsistency() {
    Super::CheckConsistency();
    m_Settings.CheckConsistency();
}

void ParticleSystemRenderer::DropMeshSubscriptions() {
    for (ListNode<Object>& node : m_MeshUsers)
        node.RemoveFromList();
    for (SubscribedMesh& subscribed : m_Subscribed)
        subscribed = SubscribedMesh();
}

void ParticleSystemRenderer::RebuildMeshCache() {
    DropMeshSubscriptions();
    m_Settings.RebuildMeshCache();
    // One subscription per distinct cached mesh, so its deletion empties the slots before it is freed.
    int used = 0;
    for (const ParticleRendererSettings::MeshSlot& slot : m_Settings.meshSlots) {
        if (!slot.used)
            continue;
        bool subscribed = false;
        for (const ParticleRendererSettings::MeshSlot& earlier : m_Settings.meshSlots) {
            if (&earlier == &slot)
                break;
            subscribed = subscribed || (earlier.used && earlier.meshInstanceID == slot.meshInstanceID);
        }
        auto* mesh = dynamic_object_cast<Mesh>(Object::IDToPointer(slot.meshInstanceID));
        if (subscribed || mesh == nullptr)
            continue;
        m_Subscribed[used] = SubscribedMesh{mesh, slot.meshInstanceID};
        mesh->AddObjectUser(m_MeshUsers[used++]);
    }
}

void ParticleSystemRenderer::OnMeshDeleted(const Mesh* mesh) {
    for (int i = 0; i < ParticleRendererSettings::kMeshSlots; ++i) {
        if (m_Subscribed[i].mesh != mesh)
            continue;
        m_MeshUsers[i].RemoveFromList();
        m_Settings.OnMeshDeleted(m_Subscribed[i].instanceID);
        m_Subscribed[i] = SubscribedMesh();
    }
}

ParticleSystem* ParticleSystemRenderer::FindSystem() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryComponent<ParticleSystem>() : nullptr;
}

void ParticleSystemRenderer::RendererBecameVisible() {
    Super::RendererBecameVisible();
    if (ParticleSystem* system = FindSystem())
        system->OnBecameVisible();
}

void ParticleSystemRenderer::RendererBecameInvisible() {
    Super::RendererBecameInvisible();
    if (ParticleSystem* system = FindSystem())
        system->OnBecameInvisible();
}

void ParticleSystemRenderer::SetLocalBounds(const Vector3f& center, const Vector3f& extents) {
    m_Settings.localBoundsCenter = center;
    m_Settings.localBoundsExtents = extents;
    SetNeedsUpdate(true);
}

void ParticleSystemRenderer::UpdateLocalAABB() {
    m_TransformInfo.localAABB = AABB(m_Settings.localBoundsCenter, m_Settings.localBoundsExtents);
}

void ParticleSystemRenderer::UpdateTransformInfo() {
    // The particles' bounds follow the transform's rotation and position only: the quads are never scaled.
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = GetTransform().GetLocalToWorldMatrixNoScale();
    info.transformType = kUnitScale;
    info.invScale = 1.0f;
    UpdateLocalAABB();
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
}

void ParticleSystemRenderer::UpdateRenderer() {
    if (FindSystem() != nullptr) {
        m_HasContent = true;
        BoundsChanged();
    } else {
        // No system to hand over bounds: nothing queues this renderer again until one does.
        SetNeedsUpdate(false);
    }
    // A renderer that has never had a system has nothing to be culled for and stays out of the scene; once it had
    // one it keeps its place and its last bounds, as every renderer with content does.
    if (!m_HasContent) {
        RemoveFromScene();
        return;
    }
    Super::UpdateRenderer();
}

void ParticleSystemRenderer::Render(int, const VertexChannelBindings& channels) {
    ParticleSystem::SyncJobs();
    ParticleSystem* system = FindSystem();
    if (system == nullptr)
        return;
    ParticleCamera camera;
    if (!CurrentParticleCamera(camera))
        return;
    GfxDevice& device = GetGfxDevice();
    SetIdentityWorld(device);
    GfxParticleDrawDevice drawDevice(device);
    // Drawn alone (mesh mode, or a run of one), it carries its own property block as a run's first renderer does.
    // The device keeps a block until a draw takes it: one handed over for a system with nothing to draw is taken
    // back, so that it does not reach the next renderer's draw.
    const MaterialPropertyBlock* properties = GetCustomProperties();
    if (properties != nullptr)
        drawDevice.SetMaterialProperties(*properties);
    if (!RenderParticleSystem(*system, m_Settings, &camera, drawDevice, channels) && properties != nullptr)
        device.SetMaterialProperties(MaterialPropertyBlock());
}

void ParticleSystemRenderer::RenderMultiple(const RenderObjectData* const* objects, size_t count,
                                            const VertexChannelBindings& channels) {
    ParticleSystem::SyncJobs();
    ParticleCamera camera;
    if (count == 0 || !CurrentParticleCamera(camera))
        return;
    std::vector<ParticleRenderItem> items(count);
    for (size_t i = 0; i < count; ++i) {
        auto* renderer = static_cast<ParticleSystemRenderer*>(objects[i]->node->renderer);
        items[i].system = renderer->FindSystem();
        items[i].settings = &renderer->m_Settings;
        items[i].properties = renderer->GetCustomProperties();
    }
    GfxDevice& device = GetGfxDevice();
    SetIdentityWorld(device);
    GfxParticleDrawDevice drawDevice(device);
    RenderMultipleParticleSystems(items.data(), count, camera, drawDevice, channels);
}

void RegisterParticleRendererClass() {
    RegisterClassCallbacksFor<ParticleSystemRenderer>(&ParticleSystemRenderer::InitializeClass, nullptr,
                                                      &ParticleSystemRenderer::CleanupClass);
    RegisterObjectTransfer<ParticleSystemRenderer>();
}
