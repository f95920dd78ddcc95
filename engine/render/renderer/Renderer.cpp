/*
 * Keeps a component's place in the renderer scene in step with its enabled and visible flags, its
 * game object's activity, its bounds and its LOD group. Changes that may bring a renderer in put
 * its node on a shared update list; UpdateAllRenderers drains that list through UpdateRenderer,
 * which adds the scene record and refreshes it. m_SceneHandle links the two sides and is -1 while
 * the renderer is out of the scene. Sub-set indices follow the number of material slots, and an
 * empty index list means not statically batched.
 */
#include "engine/render/renderer/Renderer.h"

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/lod/LODGroup.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"

namespace {

List<Renderer>& RendererUpdateList() {
    static List<Renderer> list;
    return list;
}

// By instance ID: engine clean-up may destroy the hidden object before the class clean-up runs.
int32_t g_SharedDefaultTransformObject = 0;

// The wanted-message bit a component sets when it takes "OnWillRenderObject".
constexpr uint32_t kWantsWillRenderObject = 16;

void OnRendererTransformChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<Renderer*>(receiver)->TransformChanged();
}

void OnRendererLayersChanged(Object* receiver, int32_t, MessageArgument&) {
    auto* renderer = static_cast<Renderer*>(receiver);
    if (renderer->IsInScene())
        GetRendererScene().GetNode(renderer->GetSceneHandle()).layer = renderer->GetLayer();
}

} // namespace

Transform* GetSharedDefaultTransform() {
    auto* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(g_SharedDefaultTransformObject));
    if (gameObject == nullptr) {
        gameObject = CreateGameObjectWithHideFlags("SharedDefaultTransform", true, kHideAndDontSave, {"Transform"});
        g_SharedDefaultTransformObject = gameObject != nullptr ? gameObject->GetInstanceID() : 0;
    }
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

Renderer::Renderer(MemLabelId label, ObjectCreationMode mode, RendererType type)
    : Component(label, mode), BaseRenderer(type), m_UpdateNode(this) {}

Renderer::~Renderer() {
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveRenderer(*this);
    // Destroyed without being deactivated first (a direct DestroySingleObject): the scene must not keep a pointer
    // to it. No notification: the object is going.
    if (m_SceneHandle != -1)
        GetRendererScene().RemoveRenderer(m_SceneHandle);
    delete m_CustomProperties;
    m_CustomProperties = nullptr;
    m_UpdateNode.RemoveFromList();
}

namespace {
Renderer::ClassHook s_RegisterAnimationBindings = nullptr;
Renderer::ClassHook s_UnregisterAnimationBindings = nullptr;
} // namespace

// Both have to be set before InitializeClass runs: it reads the register hook once and does not
// call one handed in later.
void Renderer::SetAnimationBindingHooks(ClassHook registerBindings, ClassHook unregisterBindings) {
    s_RegisterAnimationBindings = registerBindings;
    s_UnregisterAnimationBindings = unregisterBindings;
}

void Renderer::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnRendererTransformChanged, kIntParameter);
    RegisterMessageHandler(kClassID, kOnLayersChanged, &OnRendererLayersChanged, kNoParameter);
    // The hidden identity transform that places statically batched renderers without a root exists from the start
    // (GetSharedDefaultTransform makes it again should it be destroyed).
    GetSharedDefaultTransform();
    if (s_RegisterAnimationBindings != nullptr)
        s_RegisterAnimationBindings();
}

void Renderer::CleanupClass() {
    if (Object* gameObject = Object::IDToPointer(g_SharedDefaultTransformObject))
        DestroyObjectImmediate(gameObject);
    g_SharedDefaultTransformObject = 0;
    RendererUpdateList().clear();
    if (s_UnregisterAnimationBindings != nullptr)
        s_UnregisterAnimationBindings();
}

void Renderer::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // Objects integrated from the loading thread reach the scene through the update list alone.
    if ((mode & kDidLoadFromDisk) == 0)
        SetVisible(m_Visible);
    GameObject* gameObject = GetGameObject();
    // Queued by activity alone: a disabled or hidden renderer is queued too, and UpdateRenderer
    // leaves it out. One already in the scene is queued as well, so its record picks up the loaded
    // values.
    SetNeedsUpdate(gameObject != nullptr && gameObject->IsActive());
    RebuildSortKey();
}

void Renderer::CheckConsistency() {
    Super::CheckConsistency();
    SetSubsetIndices();
}

void Renderer::ResetToFit() {
    SetMaterialCount(1);
}

void Renderer::Deactivate(DeactivateOperation) {
    RemoveFromScene();
    m_UpdateNode.RemoveFromList();
}

// The scene record keeps the wish as a flag: a mask of 24 contains bit 16 and gives 1, a mask of 8
// gives 0.
void Renderer::WantedMessagesChanged(uint32_t mask) {
    if (IsInScene())
        GetRendererScene().GetNode(m_SceneHandle).needsCullCallback = (mask & kWantsWillRenderObject) ? 1 : 0;
}

void Renderer::RendererBecameVisible() {
    BaseRenderer::RendererBecameVisible();
    InvokeEvent(0);
    if (GameObject* gameObject = GetGameObject()) {
        MessageArgument argument;
        gameObject->SendMessageAny(kOnBecameVisible, argument);
    }
}

void Renderer::RendererBecameInvisible() {
    BaseRenderer::RendererBecameInvisible();
    if (GameObject* gameObject = GetGameObject()) {
        MessageArgument argument;
        gameObject->SendMessageAny(kOnBecameInvisible, argument);
    }
    InvokeEvent(1);
}

int Renderer::GetLayer() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

bool Renderer::ShouldBeInScene() const {
    GameObject* gameObject = GetGameObject();
    return m_Enabled && m_Visible && gameObject != nullptr && gameObject->IsActive();
}

void Renderer::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    // Passing the stored flag back re-evaluates scene membership with the new enabled state.
    SetVisible(m_Visible);
}

void Renderer::SetVisible(bool visible) {
    m_Visible = visible;
    const bool wanted = ShouldBeInScene();
    const bool present = m_SceneHandle != -1;
    // The comparison is with actual membership, not with the old flag. A renderer that was queued
    // and then hidden before the pass returns here and stays queued; UpdateRenderer tests
    // ShouldBeInScene again and keeps it out.
    if (wanted == present)
        return;
    if (wanted) {
        SetNeedsUpdate(true);
        return;
    }
    RemoveFromScene();
    m_UpdateNode.RemoveFromList();
    InvokeEvent(1);
}

void Renderer::SetNeedsUpdate(bool needsUpdate) {
    // Being in a list is itself the queued flag, so a renderer is never queued twice.
    if (needsUpdate == m_UpdateNode.IsInList())
        return;
    if (needsUpdate)
        RendererUpdateList().push_back(m_UpdateNode);
    else
        m_UpdateNode.RemoveFromList();
}

void Renderer::UpdateAllRenderers() {
    // The renderers queued when the pass starts. One that queues itself again while it updates (a trail does, every
    // frame) waits for the next pass: walking the live list, two such renderers would each be queued again behind
    // the other and the walk would never reach its end.
    List<Renderer> pending;
    pending.append(RendererUpdateList());
    while (!pending.empty()) {
        ListNode<Renderer>* node = pending.front();
        // Unlinked before the update, or SetNeedsUpdate would find the node still in a list and
        // drop a request to run again next pass. Taking the front afresh each time also lets an
        // update unlink other pending renderers.
        node->RemoveFromList();
        node->GetData()->UpdateRenderer();
    }
}

void Renderer::RemoveFromScene() {
    if (m_SceneHandle == -1)
        return;
    // Read before the removal. The handle is likewise cleared before the notification, so handlers
    // see the renderer as out of the scene and a nested call returns at once.
    const bool wasVisible = m_IsVisibleInScene;
    GetRendererScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::UpdateRenderer() {
    if (!ShouldBeInScene()) {
        RemoveFromScene();
        return;
    }
    RendererScene& scene = GetRendererScene();
    if (m_SceneHandle == -1) {
        m_SceneHandle = scene.AddRenderer(*this);
        if (m_SceneHandle == -1)
            return;
    }
    scene.SetBounds(m_SceneHandle, GetWorldAABB());
    SceneNode& node = scene.GetNode(m_SceneHandle);
    node.dirtyBounds = 0;
    GameObject* gameObject = GetGameObject();
    node.needsCullCallback = (gameObject->GetSupportedMessages() & kWantsWillRenderObject) ? 1 : 0;
    node.layer = GetLayer();
    // Cleared first so that a renderer no longer in a LOD group does not keep the index and mask
    // of its old one.
    node.lodGroupIndex = 0;
    node.lodIndexMask = 0;
    if (m_LODGroup != nullptr) {
        int32_t index = 0;
        uint32_t mask = 0;
        m_LODGroup->GetLODIndexAndMask(*this, index, mask);
        node.lodGroupIndex = index;
        node.lodIndexMask = int32_t(mask);
    }
}

void Renderer::BoundsChanged() {
    m_BoundsDirty = true;
    // Out of the scene the flag alone is enough, since UpdateRenderer writes the bounds on entry.
    if (m_SceneHandle != -1)
        GetRendererScene().SetDirtyBounds(m_SceneHandle);
}

void Renderer::TransformChanged() {
    m_TransformDirty = true;
    BoundsChanged();
}

Transform& Renderer::GetTransform() {
    if (IsStaticBatched()) {
        if (Transform* root = m_StaticBatchRoot.Get())
            return *root;
        if (Transform* shared = GetSharedDefaultTransform())
            return *shared;
    }
    return *GetGameObject()->GetTransform();
}

void Renderer::UpdateTransformInfo() {
    Transform& transform = GetTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty) {
        info.invScale = 1.0f;
        info.transformType = transform.CalculateTransformMatrix(info.worldMatrix);
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    // This pairs the unscaled local box with the full matrix, so it comes before the split below
    // takes the scale out of the matrix.
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
    if (info.transformType != kUnitScale) {
        Matrix4x4f scaleOnly;
        float uniformScale = 1.0f;
        info.transformType = transform.CalculateTransformMatrixSplitScale(info.worldMatrix, scaleOnly, uniformScale);
        // A uniform scale of 2 stores 0.5.
        info.invScale = 1.0f / uniformScale;
        // The local box is fetched afresh before the scale goes in, because an earlier pass may
        // have left it scaled. A half-width of 1 under scale (2, 1, 1) becomes 2; scaling the
        // stored box again would give 4.
        if (info.transformType & kNonUniformScale) {
            // The subclass draws geometry that already carries the scale.
            UpdateLocalAABB();
            TransformAABB(info.localAABB, scaleOnly, info.localAABB);
        }
    }
}

void Renderer::SetSubsetIndex(int index, int value) {
    // The first call fills in the identity mapping, which also makes the renderer count as
    // statically batched. With 3 materials, SetSubsetIndex(1, 5) builds {0, 1, 2} and turns it
    // into {0, 5, 2}; an index outside the list changes no entry.
    if (m_SubsetIndices.empty())
        for (size_t i = 0; i < m_Materials.size(); ++i)
            m_SubsetIndices.push_back(uint32_t(i));
    if (index >= 0 && size_t(index) < m_SubsetIndices.size())
        m_SubsetIndices[size_t(index)] = uint32_t(value);
    BoundsChanged();
}

void Renderer::SetSubsetIndices() {
    // An empty list stays empty, so this never starts static batching. Otherwise added slots map
    // to themselves: {4, 7} with 3 materials becomes {4, 7, 2}, and with 1 material {4}.
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = uint32_t(i);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices() {
    // Swapping with a temporary releases the storage too, which clear() need not do; the empty
    // list ends static batching.
    std::vector<uint32_t>().swap(m_SubsetIndices);
    BoundsChanged();
}

void Renderer::SetMaterialCount(int count) {
    if (count < 0 || size_t(count) == m_Materials.size())
        return;
    m_Materials.resize(size_t(count));
    m_Materials.shrink_to_fit();
    SetSubsetIndices();
    BoundsChanged();
}

Material* Renderer::GetMaterialForWriting(int index, bool allowOutsidePlayMode) {
    if (index < 0)
        return nullptr;
    Material* current = index < GetMaterialCount() ? m_Materials[size_t(index)].Get() : nullptr;
    // An empty slot gets a copy of the default Diffuse material.
    Material* instance = Material::GetInstantiatedMaterial(current, GetInstanceID(), allowOutsidePlayMode);
    // With no instance, or one the slot already holds, the slot list is neither grown nor
    // rewritten.
    if (instance == nullptr || instance == current)
        return instance;
    // Asking for slot 2 of a one-slot renderer grows the list to 3 and leaves slot 1 empty.
    if (GetMaterialCount() < index + 1)
        SetMaterialCount(index + 1);
    m_Materials[size_t(index)] = instance;
    return instance;
}

MaterialPropertyBlock& Renderer::GetOrCreatePropertyBlock() {
    if (m_CustomProperties == nullptr)
        m_CustomProperties = new MaterialPropertyBlock();
    return *m_CustomProperties;
}

void Renderer::SetSortingOrder(int16_t order) {
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    // Order 1 in layer 2 gives the key 0x00010002: the order fills the upper half, the layer the
    // lower.
    RebuildSortKey();
}

Vector3f Renderer::GetLightProbeInterpolationPosition(const Vector3f& defaultPosition) const {
    if (Transform* anchor = m_LightProbeAnchor.Get())
        return anchor->GetPosition();
    return defaultPosition;
}

uint32_t Renderer::GetSortingLayerUserID() const {
    return m_SortingLayer == 0 ? 0 : SortingLayerValueToUserID(m_SortingLayer);
}

// Appends without clearing `out`, a parent before its children. A game object without a renderer
// still has its children searched.
void CollectHierarchyRenderers(Transform& root, std::vector<Renderer*>& out) {
    if (GameObject* gameObject = root.GetGameObject())
        if (Renderer* renderer = gameObject->QueryComponent<Renderer>())
            out.push_back(renderer);
    for (int i = 0; i < root.GetChildrenCount(); ++i)
        if (Transform* child = root.GetChild(i))
            CollectHierarchyRenderers(*child, out);
}

bool GetRendererBoundsOfGameObject(GameObject& gameObject, AABB& out) {
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer != nullptr && gameObject.IsActive() && renderer->GetEnabled()) {
        out = renderer->GetWorldAABB();
        return true;
    }
    // A hidden renderer's world box is stale: the mesh's own box is what is known.
    return GetMeshFilterBoundsOrZero(gameObject, out);
}

bool GetMeshFilterBoundsOrZero(GameObject& gameObject, AABB& out) {
    // Falls through to the zero box both without a filter and when its mesh reference resolves to
    // null, so `out` is written in either case.
    if (MeshFilter* filter = gameObject.QueryComponent<MeshFilter>())
        if (Mesh* mesh = filter->GetSharedMesh()) {
            out = mesh->GetLocalAABB();
            return true;
        }
    out = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}
