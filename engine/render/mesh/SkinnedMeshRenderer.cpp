/*
 * Turns a mesh, its bones and its blend-shape weights into skinned vertices in a buffer that
 * Render draws. Visible, enabled renderers on active game objects wait in one shared queue, which
 * UpdateAllSkinnedMeshes walks in two phases: phase 0 for renderers with a cloth while the world
 * plays, the other phase for the rest. Each renderer fills a SkinMeshInfo record, the bone-matrix
 * jobs run to completion, and the records then go to the device between BeginSkinning and
 * EndSkinning. Bone matrices come from the bone transforms or, when the bone list is empty, from a
 * bound animator. Render skins on the spot when the buffer is missing, lost or out of date.
 */
#include "engine/render/mesh/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/hooks/IAnimation.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/VBO.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/mesh/SkinMesh.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/gfx/MaterialPropertyBlock.h"

namespace {

constexpr int32_t kAnimatorClassID = 95;
constexpr int kAnimatorReleasedSkeletonEvent = 3;
constexpr int kObjectDestroyedEvent = 2;
// The same threshold as in ApplyBlendShapes, so a weight that counts as active here also has an
// effect there.
constexpr float kActiveBlendShapeWeight = 0.0001f;

// The queue links nodes that live inside the renderers, so a renderer has to unlink itself before
// it goes away; the destructor does so.
List<SkinnedMeshRenderer>& SkinQueue() {
    static List<SkinnedMeshRenderer> queue;
    return queue;
}

// Bone matrices of up to 31 bones live on the stack, more on the heap; 16-byte aligned either way.
class BoneMatrixScratch {
public:
    explicit BoneMatrixScratch(int count) {
        if (count > kOnStack)
            m_Heap.resize(size_t(count));
    }
    // The pointer is good only while the scratch object lives. For a count of 0 it is still a
    // valid address, on the stack.
    Matrix4x4f* Get() { return m_Heap.empty() ? m_Stack : m_Heap.data(); }

private:
    static constexpr int kOnStack = 31;
    alignas(16) Matrix4x4f m_Stack[kOnStack];
    std::vector<Matrix4x4f> m_Heap;
};

// The casts in these four handlers hold because InitializeClass registers them under this class's
// ID.
void OnSkinnedVisible(Object* receiver, int32_t, MessageArgument&) {
    static_cast<SkinnedMeshRenderer*>(receiver)->BecameVisible();
}
void OnSkinnedInvisible(Object* receiver, int32_t, MessageArgument&) {
    static_cast<SkinnedMeshRenderer*>(receiver)->BecameInvisible();
}
void OnSkinnedMeshDelete(Object* receiver, int32_t, MessageArgument&) {
    static_cast<SkinnedMeshRenderer*>(receiver)->DidDeleteMesh();
}
void OnSkinnedMeshModified(Object* receiver, int32_t, MessageArgument&) {
    static_cast<SkinnedMeshRenderer*>(receiver)->DidModifyMesh();
}

// Four bones per vertex when no quality hook is installed.
int DefaultBonesPerVertex() {
    const SkinningSettingsHooks& hooks = GetSkinningSettingsHooks();
    return hooks.qualityBlendWeights != nullptr ? hooks.qualityBlendWeights() : 4;
}

bool IsActiveGameObject(const Component& component) {
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

// One bone-matrix job handed to a worker.
struct SkinBoneMatrixTask {
    // Function and record travel together because a job receives a single pointer.
    IAnimation::CalculateSkinMatricesTask function;
    SkinBoneMatrixJob* job;
};

// The task is read on the worker, so it must stay in place until the job has run.
int32_t RunSkinBoneMatrixTask(void* userData) {
    const SkinBoneMatrixTask& task = *static_cast<const SkinBoneMatrixTask*>(userData);
    task.function(task.job);
    return 0;
}

} // namespace

// One group of as many jobs as records, each record a job of its own on the workers; the skinning jobs read the
// results, so this returns when the group is done. Without a scheduler or a free group the jobs run here.
void RunSkinBoneMatrixJobs(SkinBoneMatrixJob* jobs, size_t count) {
    IAnimation* animation = GetIAnimation();
    IAnimation::CalculateSkinMatricesTask function =
        animation != nullptr ? animation->GetCalculateSkinMatricesTask() : nullptr;
    // Returns with the outputs unwritten. PrepareBoneMatrixJob hands out a job only after it has
    // seen that the module provides this function.
    if (function == nullptr || count == 0)
        return;
    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler != nullptr ? scheduler->BeginGroup(int(count)) : -1;
    if (group < 0) {
        for (size_t i = 0; i < count; ++i)
            function(&jobs[i]);
        return;
    }
    // Sized once before the loop: workers hold the addresses of the elements, so the vector must
    // neither grow nor die before WaitForGroup returns.
    std::vector<SkinBoneMatrixTask> tasks(count);
    for (size_t i = 0; i < count; ++i) {
        tasks[i] = SkinBoneMatrixTask{function, &jobs[i]};
        // A job the scheduler refuses runs on this thread, so its matrices are still written.
        if (!scheduler->SubmitJob(group, &RunSkinBoneMatrixTask, &tasks[i], nullptr))
            RunSkinBoneMatrixTask(&tasks[i]);
    }
    scheduler->WaitForGroup(group);
}

SkinningSettingsHooks& GetSkinningSettingsHooks() {
    static SkinningSettingsHooks hooks;
    return hooks;
}

// Multiplies a[i] by b[i], then base by the result; a null b leaves that factor out. The product
// goes through t, so out may be the same array as a, which is how CalculateSkinMatrices calls it.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                    int count) {
    for (int i = 0; i < count; ++i) {
        Matrix4x4f t;
        if (b != nullptr)
            MultiplyMatrix4x4(a[i], b[i], t);
        else
            t = a[i];
        MultiplyMatrix4x4(base, t, out[i]);
    }
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererSkinnedMesh), m_MeshUserNode(this), m_QueueNode(this) {}

// The animator binding goes first, because the animator's event entry holds this object's address.
// When the device is already gone, the buffer pointers are just dropped.
SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    ClearCachedAnimatorBinding();
    if (m_GPUSkinningInfo != nullptr || m_VBO != nullptr) {
        if (GfxDevice* device = GetGfxDevicePtr()) {
            if (m_GPUSkinningInfo != nullptr)
                device->DeleteGPUSkinningInfo(m_GPUSkinningInfo);
            if (m_VBO != nullptr)
                device->DeleteVBO(m_VBO);
        }
        m_GPUSkinningInfo = nullptr;
        m_VBO = nullptr;
    }
    m_MeshUserNode.RemoveFromList();
    m_QueueNode.RemoveFromList();
}

namespace {
void (*s_InitializeBlendshapeBinding)() = nullptr;
void (*s_CleanupBlendshapeBinding)() = nullptr;
} // namespace

// The initialise callback has to be set before InitializeClass runs, since it is called only
// there. Either pointer may be null.
void SkinnedMeshRenderer::SetBlendshapeBindingCallbacks(void (*initialize)(), void (*cleanup)()) {
    s_InitializeBlendshapeBinding = initialize;
    s_CleanupBlendshapeBinding = cleanup;
}

void SkinnedMeshRenderer::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnBecameVisible, &OnSkinnedVisible, kNoParameter);
    RegisterMessageHandler(kClassID, kOnBecameInvisible, &OnSkinnedInvisible, kNoParameter);
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &OnSkinnedMeshDelete, kNoParameter);
    RegisterMessageHandler(kClassID, kOnDidModifyMesh, &OnSkinnedMeshModified, kNoParameter);
    RegisterFieldRename("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldRename("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    if (s_InitializeBlendshapeBinding != nullptr)
        s_InitializeBlendshapeBinding();
}

void SkinnedMeshRenderer::CleanupClass() {
    if (s_CleanupBlendshapeBinding != nullptr)
        s_CleanupBlendshapeBinding();
    SkinQueue().clear();
}

void SkinnedMeshRenderer::Reset() {
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB();
}

// Order matters: UpdateCachedMesh sets the channel count by which the weights are sized at the
// end. The GPU skinning record is made once and kept over later loads.
void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode) {
    if (m_GPUSkinningInfo == nullptr)
        if (GfxDevice* device = GetGfxDevicePtr())
            m_GPUSkinningInfo = device->CreateGPUSkinningInfo();
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
    UpdateSkinQueueMembership(IsActiveGameObject(*this));
    TransformChanged();
    // Loaded weights are kept, missing ones become 0 and surplus ones are dropped: 2 stored
    // weights on a mesh with 5 channels gain three zeros.
    m_BlendShapeWeights.resize(m_BlendShapeChannelCount, 0.0f);
}

// Passes false outright instead of asking the game object, so the renderer leaves the queue
// whatever state the object reports at this point.
void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation) {
    Super::Deactivate(operation);
    UpdateSkinQueueMembership(false);
    ClearCachedAnimatorBinding();
}

// Mesh.

Mesh* SkinnedMeshRenderer::GetMesh() const {
    return m_Mesh.Get();
}

void SkinnedMeshRenderer::SetMesh(PPtr<Mesh> mesh) {
    m_Mesh = mesh;
    m_DirtyAABB = true;
    UpdateCachedMesh();
}

// Compares the resolved mesh with the cached one. A different mesh marks the skin source, the
// bounds and the transform as changed; the same mesh still gets its channel count read again and
// its animator binding dropped, as both depend on what the mesh contains.
void SkinnedMeshRenderer::UpdateCachedMesh() {
    Mesh* mesh = m_Mesh.Get();
    if (mesh != m_CachedMesh) {
        m_SkinSourceChanged = true;
        m_CachedMesh = mesh;
        BoundsChanged();
        m_TransformDirty = true;
        // One node can sit in one list only, so it leaves the old mesh's users before it joins the
        // new one's.
        m_MeshUserNode.RemoveFromList();
        if (mesh == nullptr) {
            m_BlendShapeChannelCount = 0;
            ClearCachedAnimatorBinding();
            return;
        }
        mesh->AddObjectUser(m_MeshUserNode);
    }
    m_BlendShapeChannelCount = m_CachedMesh != nullptr ? uint32_t(m_CachedMesh->m_Shapes.channels.size()) : 0;
    ClearCachedAnimatorBinding();
}

// Forgets the pointer only. Render and PrepareSkin check it and stop early until UpdateCachedMesh
// finds a mesh again.
void SkinnedMeshRenderer::DidDeleteMesh() {
    m_CachedMesh = nullptr;
    m_BlendShapeChannelCount = 0;
}

// Bones.

void SkinnedMeshRenderer::SetBones(const std::vector<PPtr<Transform>>& bones) {
    // An empty list is meaningful: for a mesh with bind poses it makes the animator the source of
    // the matrices.
    m_Bones = bones;
    m_DirtyAABB = true;
    BoundsChanged();
    m_TransformDirty = true;
}

// The stored box is relative to the root bone, so a new root makes it invalid.
void SkinnedMeshRenderer::SetRootBone(PPtr<Transform> root) {
    m_RootBone = root;
    m_DirtyAABB = true;
    BoundsChanged();
    m_TransformDirty = true;
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool value) {
    m_UpdateWhenOffscreen = value;
    m_TransformDirty = true;
}

// Clearing the dirty flag protects the given box: UpdateTransformInfo recomputes m_AABB only while
// the flag is set, which a new mesh, bone list or root bone does.
void SkinnedMeshRenderer::SetLocalAABB(const AABB& box) {
    m_AABB = box;
    m_DirtyAABB = false;
    BoundsChanged();
}

// Without a root bone the renderer's own transform takes that role, so callers need no null check.
Transform& SkinnedMeshRenderer::GetActualRootBone() {
    if (Transform* root = m_RootBone.Get())
        return *root;
    return GetTransform();
}

// Fills count world matrices, from the animator when there is no bone list and otherwise from the
// transforms. A false result means out must not be used.
bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* out, int count) {
    if (m_Bones.empty() && m_CachedMesh != nullptr && !m_CachedMesh->GetBindPoses().empty()) {
        // Binding is put off until the matrices are first needed, and tried again on later calls
        // for as long as it stays empty.
        if (m_AnimatorBinding.empty())
            BindToAnimator();
        IAnimation* animation = GetIAnimation();
        if (m_AnimatorBinding.empty() || m_CachedAnimator == nullptr || animation == nullptr)
            return false;
        // The binding has one entry per bone name hash, which BindToAnimator checked against the bind poses.
        if (count > int(m_AnimatorBinding.size()))
            return false;
        return animation->CalculateSkinMatrices(*m_CachedAnimator, m_AnimatorBinding.data(), count, out);
    }
    // Also turns down a count of 0, so a mesh without bind poses gets false here.
    if (count <= 0 || size_t(count) > m_Bones.size())
        return false;
    // One live bone is enough for success. With three bones of which the second is missing, that
    // one gets the identity matrix and the call still returns true.
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (Transform* bone = m_Bones[size_t(i)].Get()) {
            out[i] = bone->GetLocalToWorldMatrix();
            any = true;
        } else {
            out[i].SetIdentity();
        }
    }
    return any;
}

// Works in place: out first receives the world matrices, then each is multiplied by root.
bool SkinnedMeshRenderer::CalculateRootRelativeBoneMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count) {
    if (!GetBoneWorldMatrices(out, count))
        return false;
    for (int i = 0; i < count; ++i)
        out[i] = root * out[i];
    return true;
}

// Each result is root * bone world * bind pose, which takes a vertex from mesh space through its
// bone into the space root leads to. The cached mesh is read without a check, so the caller must
// have one.
bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count) {
    if (!GetBoneWorldMatrices(out, count))
        return false;
    const std::vector<Matrix4x4f>& bindPoses = m_CachedMesh->GetBindPoses();
    // The bind poses are read for every bone: fewer of them than bones would be read past their end.
    const Matrix4x4f* b = bindPoses.size() >= size_t(count) ? bindPoses.data() : nullptr;
    MultiplyMatrixArrayWithBase4x4(root, out, b, out, count);
    return true;
}

// Moves each bone's own box by its matrix and merges them, so the result lies in whatever space
// the matrices lead to: world for UpdateTransformInfo, root for CalculateRootLocalAABB. It returns
// true even when no bone added a box, so callers test IsValid as well.
bool SkinnedMeshRenderer::CalculateBoundsFromBoneMatrices(const Matrix4x4f* matrices, int count, MinMaxAABB& out) {
    // With 20 matrices the highest bone index may be 19; an index of 20 would name a bone without
    // one.
    if (m_CachedMesh == nullptr || m_CachedMesh->GetMaxBoneIndex() >= count)
        return false;
    const std::vector<MinMaxBox>& bounds = m_CachedMesh->GetBonesBounds();
    if (bounds.size() < size_t(count))
        return false;
    out.Init();
    for (int i = 0; i < count; ++i) {
        const MinMaxAABB box(bounds[size_t(i)].min, bounds[size_t(i)].max);
        // A bone with an empty box has no extent to move and must not stretch the result.
        if (box.IsEmpty())
            continue;
        AABB moved;
        TransformAABB(AABB(box), matrices[i], moved);
        out.Encapsulate(moved.GetMin());
        out.Encapsulate(moved.GetMax());
    }
    return true;
}

// Uses the root's inverse with its scale, unlike the matrix PrepareSkin skins with.
// UpdateTransformInfo multiplies by the full root matrix again, which puts the scale back.
bool SkinnedMeshRenderer::CalculateRootLocalAABB(MinMaxAABB& out) {
    const int count = m_CachedMesh != nullptr ? int(m_CachedMesh->GetBindPoses().size()) : 0;
    BoneMatrixScratch scratch(count);
    Transform& root = GetActualRootBone();
    if (!CalculateRootRelativeBoneMatrices(root.GetWorldToLocalMatrix(), scratch.Get(), count))
        return false;
    return CalculateBoundsFromBoneMatrices(scratch.Get(), count, out);
}

// Animator.

void SkinnedMeshRenderer::OnAnimatorEvent(void* userData, Object*, int eventType) {
    // Event 2 (the animator is being destroyed) drops the binding too: the renderer would otherwise keep a pointer
    // to a freed animator and use it at the next skin or when it goes away.
    if (eventType == kAnimatorReleasedSkeletonEvent || eventType == kObjectDestroyedEvent)
        static_cast<SkinnedMeshRenderer*>(userData)->ClearCachedAnimatorBinding();
}

// Finds the animator on the object or its parents and maps each bone name hash to an index in the
// animator's skeleton. Any earlier binding is dropped first, so the event is not registered twice.
void SkinnedMeshRenderer::BindToAnimator() {
    ClearCachedAnimatorBinding();
    if (m_CachedMesh == nullptr)
        return;
    // The binding is later indexed by bind pose, so the mesh needs exactly one hash for each.
    if (m_CachedMesh->GetBindPoses().size() != m_CachedMesh->m_BoneNameHashes.size()) {
        ErrorStringObject("Bones do not match bindpose.", m_CachedMesh);
        return;
    }
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    Component* animator = GetComponentInParents(*gameObject, kAnimatorClassID);
    IAnimation* animation = GetIAnimation();
    if (animator == nullptr || animation == nullptr)
        return;
    m_CachedAnimator = animator;
    const std::vector<uint32_t>& hashes = m_CachedMesh->m_BoneNameHashes;
    m_AnimatorBinding.resize(hashes.size());
    // On failure the binding stays empty while the animator remains cached.
    // ClearCachedAnimatorBinding tests the animator, not the binding, so the event added below is
    // still removed later.
    if (!animation->PathHashesToIndices(*animator, hashes.data(), int(hashes.size()), m_AnimatorBinding.data()))
        m_AnimatorBinding.clear();
    animator->AddEvent(&OnAnimatorEvent, this);
}

// A null animator means that no event is registered, so there is nothing to undo. RemoveEvent gets
// the same function and user pointer that AddEvent was given.
void SkinnedMeshRenderer::ClearCachedAnimatorBinding() {
    if (m_CachedAnimator == nullptr)
        return;
    m_CachedAnimator->RemoveEvent(&OnAnimatorEvent, this);
    m_AnimatorBinding.clear();
    m_CachedAnimator = nullptr;
}

// Blend shapes.

float SkinnedMeshRenderer::GetBlendShapeWeight(uint32_t index) const {
    // Both limits are needed: the stored weights can be fewer than the mesh's channels before the
    // first write, or more after a change to a mesh with fewer.
    if (index < m_BlendShapeWeights.size() && index < m_BlendShapeChannelCount)
        return m_BlendShapeWeights[index];
    return 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float value) {
    if (index >= m_BlendShapeChannelCount) {
        ErrorString(
            FormatString("Array index (%d) is out of bounds (size=%d)", int(index), int(m_BlendShapeWeights.size()))
                .c_str());
        return;
    }
    // Grows to the full channel count at once, with zeros for the channels not set yet.
    if (index >= m_BlendShapeWeights.size())
        m_BlendShapeWeights.resize(m_BlendShapeChannelCount, 0.0f);
    m_BlendShapeWeights[index] = value;
}

// Returns the highest active index plus one, not the number of active weights: {0, 30, 0, 5, 0}
// gives 4. PrepareSkin copies that many weights from the front, so inactive ones in between keep
// their places.
int SkinnedMeshRenderer::GetActiveBlendShapeCount() const {
    const size_t m = std::min<size_t>(m_BlendShapeWeights.size(), m_BlendShapeChannelCount);
    int active = 0;
    for (size_t i = 0; i < m; ++i)
        if (m_BlendShapeWeights[i] > kActiveBlendShapeWeight)
            active = int(i) + 1;
    return active;
}

// Life cycle and bounds.

bool SkinnedMeshRenderer::IsBlendShapeOnly() const {
    // False without a mesh, which lets UpdateTransformInfo read the mesh straight away when this
    // is true.
    return m_CachedMesh != nullptr && m_CachedMesh->GetSkin().empty();
}

int SkinnedMeshRenderer::GetBonesPerVertex() const {
    // A quality of 0 means that the global setting decides.
    return m_Quality != 0 ? m_Quality : DefaultBonesPerVertex();
}

// Can be called at any time with the same state: the node is added only when absent and removed
// only when present, so a renderer is in the queue at most once.
void SkinnedMeshRenderer::UpdateSkinQueueMembership(bool active) {
    const bool wanted = m_VisibleForSkinning && m_Enabled && active;
    if (wanted && !m_QueueNode.IsInList())
        SkinQueue().push_back(m_QueueNode);
    else if (!wanted && m_QueueNode.IsInList())
        m_QueueNode.RemoveFromList();
}

size_t SkinnedMeshRenderer::GetSkinQueueSize() {
    size_t n = 0;
    const List<SkinnedMeshRenderer>& queue = SkinQueue();
    for (const ListNode<SkinnedMeshRenderer>* node = queue.begin(); node != queue.end(); node = node->GetNext())
        ++n;
    return n;
}

void SkinnedMeshRenderer::UpdateRenderer() {
    const bool active = IsActiveGameObject(*this);
    if (m_Enabled && active && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)) {
        // Bones move without telling the renderer: stay on the update list so the bounds follow every frame.
        SetNeedsUpdate(true);
        TransformChanged();
    }
    // The enabled flag is part of the queue condition, so membership is worked out again on each
    // update.
    UpdateSkinQueueMembership(active);
    Super::UpdateRenderer();
}

void SkinnedMeshRenderer::BecameVisible() {
    m_VisibleForSkinning = true;
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        m_TransformDirty = true;
    UpdateSkinQueueMembership(IsActiveGameObject(*this));
    // While invisible the renderer was not in the queue and its vertices may show an old pose.
    // Render skins on the spot if no update has done so first; PrepareSkin clears the flag.
    m_SkinRequested = true;
}

void SkinnedMeshRenderer::BecameInvisible() {
    m_VisibleForSkinning = false;
    UpdateSkinQueueMembership(IsActiveGameObject(*this));
}

// Sets the matrix and the bounds that match the space of the skinned vertices. Bone skinning
// already includes the root's scale in the vertices, so the world matrix then holds position and
// rotation only.
void SkinnedMeshRenderer::UpdateTransformInfo() {
    Transform& root = GetActualRootBone();
    Vector3f position;
    Quaternionf rotation;
    const TransformType rootType = root.GetPositionAndRotationWithType(position, rotation);
    TransformInfo& info = m_TransformInfo;
    const bool blendShapeOnly = IsBlendShapeOnly();
    // Blend shapes alone leave the vertices in mesh space, so a scaled root needs its full matrix.
    // A uniform scale of 2 gives an invScale of 0.5.
    if (blendShapeOnly && rootType != kUnitScale) {
        info.worldMatrix = root.GetLocalToWorldMatrix();
        float uniformScale = 1.0f;
        info.transformType = ComputeTransformType(info.worldMatrix, uniformScale, 1e-5f);
        info.invScale = 1.0f / uniformScale;
    } else {
        info.worldMatrix.SetTR(position, rotation);
        // Scale is out of the matrix, so only the mirrored part of the root's type is kept.
        info.transformType = rootType & kMirroredScale;
        info.invScale = 1.0f;
    }
    // Blended normals come out unnormalised: the device normalises them.
    if (GetBonesPerVertex() != 1)
        info.transformType |= kNonUniformScale;

    // Takes fresh bounds from the current pose and leaves m_AABB alone. If the matrices or the
    // bone boxes are not available, the stored box below serves instead.
    if (m_UpdateWhenOffscreen && !blendShapeOnly && m_CachedMesh != nullptr) {
        const int count = int(m_CachedMesh->GetBindPoses().size());
        BoneMatrixScratch scratch(count);
        MinMaxAABB box;
        if (GetBoneWorldMatrices(scratch.Get(), count) && CalculateBoundsFromBoneMatrices(scratch.Get(), count, box) &&
            box.IsValid()) {
            info.worldAABB = AABB(box);
            // The box was built in world space, so the local one is found by undoing position and
            // rotation.
            InverseTransformAABBByPositionRotation(info.worldAABB, position, rotation, info.localAABB);
            return;
        }
    }
    if (m_DirtyAABB) {
        MinMaxAABB box;
        if (blendShapeOnly) {
            m_AABB = m_CachedMesh->GetLocalAABB();
            m_DirtyAABB = false;
        } else if (CalculateRootLocalAABB(box) && box.IsValid()) {
            m_AABB = AABB(box);
            m_DirtyAABB = false;
        } else {
            // The dirty flag stays set, so the box is tried again at the next update.
            m_AABB = AABB();
        }
    }
    // Without scale, position and rotation are the whole root transform, and the stored box is
    // already the local one.
    if (rootType == kUnitScale) {
        info.localAABB = m_AABB;
        TransformAABBByPositionRotation(m_AABB, position, rotation, info.worldAABB);
    } else {
        Matrix4x4f full;
        root.CalculateTransformMatrix(full);
        TransformAABB(m_AABB, full, info.worldAABB);
        Matrix4x4f tr;
        tr.SetTR(position, rotation);
        Matrix4x4f inverse;
        InvertAffineMatrix(tr, inverse);
        // Cancels position and rotation and leaves the scale. For an unrotated root at x = 5 with
        // scale 2, a point at 1 goes to 7 in the world and to 2 in local space.
        TransformAABB(m_AABB, inverse * full, info.localAABB);
    }
}

// Drawing.

void SkinnedMeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels) {
    if (m_CachedMesh == nullptr)
        return;
    if (m_CachedMesh->GetSkin().empty() && m_CachedMesh->m_Shapes.channels.empty()) {
        TAVRO_LOG_AT("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.", kError,
                     GetInstanceID());
        return;
    }
    uint32_t wanted = channels.sourceMask;
    // The cloth is handed the normals too, so they are asked for even when the shader does not
    // read them.
    if (m_Cloth != nullptr)
        wanted |= kVertexChannelNormal;
    // Normally the frame's skin pass has already filled the buffer. This covers a renderer that
    // became visible since, a changed mesh, and a buffer that is missing or lost.
    if (m_SkinRequested || m_SkinSourceChanged || m_VBO == nullptr || m_VBO->IsVertexBufferLost())
        if (!SkinImmediate(wanted))
            return;
    if (m_VBO == nullptr)
        return;
    if (m_CustomProperties != nullptr) {
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    }
    DrawSubMeshVBO(*m_VBO, *m_CachedMesh, channels, subsetIndex);
}

// Skinning.

bool SkinnedMeshRenderer::PrepareVBO(bool doSkin, bool doBlendShapes, bool gpu) {
    // Makes sure m_VBO exists, is of the kind the chosen path needs, and holds the mesh's data.
    // The channels come from m_SkinChannels, so that must be set first.
    if (!doSkin && !doBlendShapes)
        return false;
    GfxDevice& device = GetGfxDevice();
    bool created = false;
    auto create = [&](bool forCPU) {
        m_VBO = device.CreateVBO();
        if (m_VBO != nullptr && forCPU) {
            // A non-zero mode on stream 0 is also how the code below tells a buffer for CPU writes
            // from one for GPU skinning.
            m_VBO->SetVertexStreamMode(0, 2);
            m_VBO->SetIndicesDynamic(false);
        }
        created = m_VBO != nullptr;
    };
    if (doBlendShapes) {
        gpu = false;
        // The existing buffer is kept whatever its kind. Only a GPU-skinning buffer whose static first stream this
        // device cannot map (GL ES 2 without buffer mapping, the threaded client's copy) is replaced by one made
        // for CPU writes: the blend shapes would never show in it.
        if (m_VBO != nullptr && m_VBO->GetVertexStreamMode(0) == 0 && !m_VBO->CanMapVertexStream(0)) {
            device.DeleteVBO(m_VBO);
            m_VBO = nullptr;
            // Clearing the destination makes PrepareSkinGPU send the source data again when the
            // GPU path returns.
            if (m_GPUSkinningInfo != nullptr)
                m_GPUSkinningInfo->SetDestVBO(nullptr);
        }
        if (m_VBO == nullptr)
            create(true);
    } else {
        if (m_VBO != nullptr) {
            const bool isCPU = m_VBO->GetVertexStreamMode(0) != 0;
            // True when the buffer is of the wrong kind: a CPU buffer while the GPU is to skin, or
            // a GPU buffer while it is not.
            if (isCPU == gpu) {
                device.DeleteVBO(m_VBO);
                m_VBO = nullptr;
                if (m_GPUSkinningInfo != nullptr)
                    m_GPUSkinningInfo->SetDestVBO(nullptr);
            }
        }
        if (m_VBO == nullptr)
            create(!gpu);
    }
    if (m_VBO == nullptr)
        return false;
    if (gpu) {
        // The changed flag is left set on this path, because PrepareSkinGPU still has to send the
        // source vertices and clears it afterwards. The CPU path has no such step and clears it
        // here.
        if (created || m_SkinSourceChanged)
            m_CachedMesh->UploadToVBO(m_SkinChannels, *m_VBO);
    } else if (created || m_SkinSourceChanged || m_VBO->IsVertexBufferLost()) {
        m_CachedMesh->UploadToVBO(m_SkinChannels, *m_VBO);
        m_SkinSourceChanged = false;
    }
    return true;
}

// Decides what the frame needs, readies the buffer and fills the record. After true the record
// owns its block until SubmitSkin; after false it owns nothing, as failures past Allocate release
// it.
bool SkinnedMeshRenderer::PrepareSkin(uint32_t requestedChannels, uint32_t flags, SkinMeshInfo& info,
                                      SkinBoneMatrixJob* job) {
    m_SkinRequested = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;
    const int active = GetActiveBlendShapeCount();
    const int boneCount = int(mesh->GetBindPoses().size());
    bool doSkin = false;
    bool doBlendShapes = false;
    if (boneCount == 0) {
        // Holds even with all weights at 0: the deform then copies the source vertices, and the
        // buffer still gets its contents.
        doBlendShapes = m_BlendShapeChannelCount != 0;
    } else {
        // The skinning loops use bone indices unchecked, so an index of 20 with 20 bind poses has
        // to be stopped here.
        if (mesh->GetMaxBoneIndex() >= boneCount) {
            TAVRO_LOG_AT("Bone influences do not match bones.", kError, GetInstanceID());
            return false;
        }
        if (!mesh->GetSkin().empty()) {
            doSkin = true;
            // With no active weight the shapes are left out, which keeps the GPU path open for
            // this mesh.
            doBlendShapes = active > 0;
        } else {
            doBlendShapes = m_BlendShapeChannelCount != 0;
        }
    }
    const SkinningSettingsHooks& settings = GetSkinningSettingsHooks();
    const bool gpuAllowed = settings.gpuSkinningAllowed != nullptr && settings.gpuSkinningAllowed();
    // A cloth needs vertices the CPU can reach, and blend shapes are applied on the CPU, so either
    // one rules the GPU out.
    const bool gpu = m_Cloth == nullptr && m_GPUSkinningInfo != nullptr && gpuAllowed && (flags & kSkinAllowGPU) &&
                     doSkin && !doBlendShapes;

    mesh->EnsureChannels(requestedChannels);
    m_SkinChannels = mesh->GetAvailableChannels();
    if (!PrepareVBO(doSkin, doBlendShapes, gpu))
        return false;

    // The record always counts the bind poses; without skinning its matrices stay unset (cachedPose null below).
    info.boneCount = boneCount;
    info.blendshapeCount = active;
    info.vertexCount = int(mesh->GetVertexCount());
    info.skinOnGPU = gpu;
    // The block is sized from boneCount and blendshapeCount, so both are set above.
    info.Allocate();
    auto fail = [&info] {
        info.Release();
        return false;
    };

    if (doSkin) {
        info.bonesPerVertex = GetBonesPerVertex();
        info.compactSkin = mesh->GetSkinInfluences(info.bonesPerVertex);
        // A count other than 1, 2 or 4 has no influence records and the kernels skin nothing with it. Null records
        // for a valid count, or on the GPU path (the device would read them), leave the renderer out of the frame.
        const bool validCount = info.bonesPerVertex == 1 || info.bonesPerVertex == 2 || info.bonesPerVertex == 4;
        if (info.compactSkin == nullptr && (validCount || gpu))
            return fail();
        Transform& root = GetActualRootBone();
        Matrix4x4f rootMatrix;
        // Only the root's position is taken away, so the vertices keep the world's axes: a root at
        // (5, 0, 0) gives a translation of (-5, 0, 0) whatever its rotation.
        if (flags & kSkinRootTranslationOnly)
            rootMatrix.SetTranslate(-root.GetPosition());
        else
            rootMatrix = root.GetWorldToLocalMatrixNoScale();
        const BoneMatrixSource source = PrepareBoneMatrixJob(rootMatrix, info, job);
        // When a job takes over, the matrices are not written yet; they are ready only after
        // RunSkinBoneMatrixJobs.
        if (source == kBoneMatricesUnavailable ||
            (source == kBoneMatricesHere && !CalculateSkinMatrices(rootMatrix, info.cachedPose, boneCount)))
            return fail();
    } else {
        // The null pointer tells DeformSkinnedMesh that there are no matrices. The memory is not
        // lost, as allocatedBuffer still holds the block.
        info.cachedPose = nullptr;
        info.compactSkin = nullptr;
    }
    if (doBlendShapes) {
        if (info.blendshapeCount > 0)
            std::memcpy(info.blendshapeWeights, m_BlendShapeWeights.data(), size_t(info.blendshapeCount) * 4);
        // Borrowed from the mesh, like the vertices and influences, so the mesh must stay
        // unchanged until the skinning is done.
        info.blendshapes = &mesh->m_Shapes;
    }

    const VertexData& vertexData = mesh->GetVertexData();
    const StreamInfo& stream = vertexData.GetStream(0);
    info.inVertices = vertexData.GetDataPtr() + stream.offset;
    info.inStride = info.outStride = int(stream.stride);
    if (stream.channelMask & ~uint32_t(kVertexChannelPosition | kVertexChannelNormal | kVertexChannelTangent))
        ErrorString(
            FormatString("Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                         stream.channelMask)
                .c_str());
    // The GPU path takes its layout from the stream's channel mask and stride, so the offsets
    // below are not needed.
    if (gpu)
        return true;
    const ChannelInfo& normal = vertexData.GetChannel(kShaderChannelNormal);
    const ChannelInfo& tangent = vertexData.GetChannel(kShaderChannelTangent);
    // Only channels in stream 0 can be skinned, because the loops find them by an offset inside
    // that stream's vertex.
    info.skinNormals = normal.dimension != 0 && normal.stream == 0;
    info.normalOffset = normal.offset;
    info.skinTangents = tangent.dimension != 0 && tangent.stream == 0;
    info.tangentOffset = tangent.offset;
    if (flags & kSkinKeepCPUCopy) {
        // The copy belongs to the renderer and outlives the record. A later resize may move it, so
        // outVertices is good for this pass only.
        m_CPUSkinBuffer.resize(size_t(info.outStride) * size_t(info.vertexCount));
        info.outVertices = m_CPUSkinBuffer.data();
    }
    return true;
}

// Tells the caller who makes the matrices: a job, the caller itself, or nobody when no animator
// could be bound. The job's fields are filled only in the first case.
SkinnedMeshRenderer::BoneMatrixSource SkinnedMeshRenderer::PrepareBoneMatrixJob(const Matrix4x4f& rootMatrix,
                                                                               const SkinMeshInfo& info,
                                                                               SkinBoneMatrixJob* job) {
    // Only an animator's skeleton with a pose of this frame, and a module that evaluates it on workers; everything
    // else is computed on the main thread by the caller.
    if (job == nullptr || !m_Bones.empty() || m_CachedMesh->GetBindPoses().empty())
        return kBoneMatricesHere;
    if (m_AnimatorBinding.empty())
        BindToAnimator();
    if (m_AnimatorBinding.empty() || m_CachedAnimator == nullptr)
        return kBoneMatricesUnavailable;
    IAnimation* animation = GetIAnimation();
    if (animation == nullptr || animation->GetCalculateSkinMatricesTask() == nullptr ||
        int(m_AnimatorBinding.size()) < info.boneCount)
        return kBoneMatricesHere;
    const kinetra::SkeletonPose* pose = animation->GetGlobalSpaceSkeletonPose(*m_CachedAnimator);
    if (pose == nullptr)
        return kBoneMatricesHere;
    // A non-null pose is also the sign by which UpdateAllSkinnedMeshes sees that the slot is
    // taken.
    job->pose = pose;
    // The job borrows the binding, the bind poses and the record's matrix block, so none of them
    // may change or be freed before it has run.
    job->binding = m_AnimatorBinding.data();
    job->rootMatrix = rootMatrix;
    job->boneCount = info.boneCount;
    job->bindPoses = m_CachedMesh->GetBindPoses().data();
    job->output = info.cachedPose;
    return kBoneMatricesByJob;
}

// Adds the device's side to PrepareSkin. A record that is skinned on the CPU passes through
// unchanged.
bool SkinnedMeshRenderer::PrepareSkinGPU(uint32_t requestedChannels, uint32_t flags, SkinMeshInfo& info,
                                         SkinBoneMatrixJob* job) {
    if (!PrepareSkin(requestedChannels, flags, info, job))
        return false;
    if (!info.skinOnGPU)
        return true;
    GPUSkinningInfo& gpu = *m_GPUSkinningInfo;
    // The source vertices and influences stay with the device, so they are sent again only for a
    // new destination buffer or changed mesh data. On other frames just the bone poses go over, in
    // SubmitSkin.
    if (gpu.GetDestVBO() == nullptr || m_SkinSourceChanged) {
        const StreamInfo& stream = m_CachedMesh->GetVertexData().GetStream(0);
        gpu.SetVertexCount(info.vertexCount);
        gpu.SetChannelMask(stream.channelMask);
        gpu.SetStride(int(stream.stride));
        gpu.SetDestVBO(m_VBO);
        gpu.SetBonesPerVertex(info.bonesPerVertex);
        GetGfxDevice().UpdateSkinSourceData(&gpu, info.inVertices, m_CachedMesh->GetSkinInfluences(info.bonesPerVertex),
                                            m_SkinSourceChanged);
    }
    info.gpuSkinningInfo = m_GPUSkinningInfo;
    m_SkinSourceChanged = false;
    return true;
}

// Hands a prepared record over; either way the caller has no block left to free. Any bone-matrix
// job for the record must have finished.
void SkinnedMeshRenderer::SubmitSkin(SkinMeshInfo& info, bool lastGPU, uint32_t fence, uint32_t flags) {
    GfxDevice& device = GetGfxDevice();
    if (info.skinOnGPU) {
        device.UpdateSkinBonePoses(info.gpuSkinningInfo, info.boneCount, info.cachedPose);
        // The poses live in this block, so it is released only after the device has been given
        // them.
        info.Release();
        device.SkinOnGPU(info.gpuSkinningInfo, lastGPU);
        int32_t* counters = device.GetFrameStats().GetWritableCounters().skinning;
        // The first counter counts skinned meshes, the next three each add up their vertices.
        counters[0] += 1;
        for (int i = 1; i < 4; ++i)
            counters[i] += int32_t(info.vertexCount);
        return;
    }
    // The deform reads the mesh's own arrays after this call has returned, so the mesh is marked
    // with the fence that closes the batch.
    m_CachedMesh->SetRenderFence(fence);
    // The device deforms on a worker, into the buffer's first stream or, with a CPU copy kept, into the copy the
    // record points at, and frees the record's block at EndSkinning (or at once when it cannot map the buffer): the
    // block is the device's from here on.
    device.SkinMesh(info, (flags & kSkinKeepCPUCopy) ? nullptr : m_VBO);
    // Cleared so that this side cannot free or read the device's block. outVertices stays, as
    // SetClothSkinnedVertices needs it next.
    info.allocatedBuffer = nullptr;
    info.cachedPose = nullptr;
    info.blendshapeWeights = nullptr;
}

void SkinnedMeshRenderer::SetClothSkinnedVertices(const SkinMeshInfo& info) {
    // The cloth simulates from the skinned pose and writes its result into the same copy.
    IPhysics* physics = GetIPhysics();
    if (m_Cloth == nullptr || physics == nullptr || info.outVertices == nullptr)
        return;
    uint8_t* vertices = static_cast<uint8_t*>(info.outVertices);
    // A channel that is not skinned is passed as null; the others start at their offset in the
    // first vertex and share one stride.
    physics->SetUpSkinnedBuffers(m_Cloth, vertices, info.skinNormals ? vertices + info.normalOffset : nullptr,
                                 info.skinTangents ? vertices + info.tangentOffset : nullptr, info.outStride);
}

// Skins this one renderer outside the queue pass. With flags of 0 it runs on the CPU, straight
// into the vertex buffer and with the full root matrix.
bool SkinnedMeshRenderer::SkinImmediate(uint32_t requestedChannels) {
    GfxDevice& device = GetGfxDevice();
    InstallMeshDeviceHooks();
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(1);
    SkinMeshInfo info;
    const bool prepared = PrepareSkinGPU(requestedChannels, 0, info);
    // A failed record holds nothing to submit, but the device's begin and end calls and the fence
    // still have to pair up.
    if (prepared)
        SubmitSkin(info, false, fence, 0);
    device.EndSkinning();
    device.InsertCPUFence();
    return prepared;
}

// Prepares the renderers of one phase, runs their bone-matrix jobs, submits them as one batch, and
// gives the ones that were skinned to output.
void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(int phase, std::vector<SkinnedMeshRenderer*>* output) {
    // The cloth phase keeps CPU copies (root translation only while playing) for the renderers with a cloth.
    const bool playing = GameObject::IsWorldPlaying();
    const uint32_t flags = phase == 1
                               ? uint32_t(kSkinAllowGPU)
                               : uint32_t(kSkinKeepCPUCopy) | (playing ? uint32_t(kSkinRootTranslationOnly) : 0u);
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<SkinMeshInfo> infos;
    std::vector<SkinBoneMatrixJob> boneJobs;
    const List<SkinnedMeshRenderer>& queue = SkinQueue();
    for (const ListNode<SkinnedMeshRenderer>* node = queue.begin(); node != queue.end(); node = node->GetNext()) {
        SkinnedMeshRenderer* renderer = node->GetData();
        const bool clothPhase = renderer->m_Cloth != nullptr && playing;
        // A cloth renderer in a playing world belongs to phase 0 and the rest to phase 1. When the
        // world is not playing, cloth renderers go through phase 1 too.
        if (clothPhase != (phase == 0))
            continue;
        renderers.push_back(renderer);
    }
    if (renderers.empty()) {
        if (output != nullptr)
            output->clear();
        return;
    }
    InstallMeshDeviceHooks();
    // Both arrays get their full size before the loop, because lastGPU and the record references
    // point into them.
    infos.resize(renderers.size());
    boneJobs.resize(renderers.size());
    size_t k = 0;
    size_t j = 0; // bone-matrix jobs; a record without a pose is reused by the next renderer
    SkinMeshInfo* lastGPU = nullptr;
    for (SkinnedMeshRenderer* renderer : renderers) {
        // A renderer that fails does not advance k, so its record is used by the next one: if the
        // second of three fails, records 0 and 1 belong to the first and third.
        SkinMeshInfo& info = infos[k];
        info.Init();
        boneJobs[j].pose = nullptr;
        if (!renderer->PrepareSkinGPU(renderer->m_SkinChannels, flags, info, &boneJobs[j]))
            continue;
        // k never runs ahead of the loop, so this cannot overwrite an entry that is still to be
        // visited.
        renderers[k] = renderer;
        if (boneJobs[j].pose != nullptr)
            ++j;
        if (info.skinOnGPU)
            lastGPU = &info;
        ++k;
    }
    renderers.resize(k);
    // Both skinning paths read the matrices, so the jobs have to finish before the first
    // SubmitSkin.
    RunSkinBoneMatrixJobs(boneJobs.data(), j);
    GfxDevice& device = GetGfxDevice();
    if (k > 0) {
        const uint32_t fence = device.GetNextCPUFence();
        device.BeginSkinning(int(k));
        // The address comparison is true for one record at most, the last one the GPU skins;
        // without any, lastGPU is null and matches none.
        for (size_t i = 0; i < k; ++i)
            renderers[i]->SubmitSkin(infos[i], &infos[i] == lastGPU, fence, flags);
        device.EndSkinning();
        device.InsertCPUFence();
    }
    // Phase 0 keeps CPU copies, and it is these that the cloth is pointed at.
    if (phase == 0)
        for (size_t i = 0; i < k; ++i)
            renderers[i]->SetClothSkinnedVertices(infos[i]);
    if (output != nullptr)
        *output = renderers;
}

// Carries the CPU copies over to the vertex buffers, so it belongs after the cloth has written its
// result. Renderers without a copy or a buffer are passed over.
void SkinnedMeshRenderer::UploadSkinnedVerticesToVBO(const std::vector<SkinnedMeshRenderer*>& renderers) {
    for (SkinnedMeshRenderer* renderer : renderers) {
        if (renderer->m_CPUSkinBuffer.empty() || renderer->m_VBO == nullptr)
            continue;
        VertexStreamMapping mapping;
        if (!renderer->m_VBO->MapVertexStream(mapping, 0))
            continue;
        // Takes the smaller of both sizes, so neither side is overrun: a copy of 100 vertices of
        // 24 bytes going into room for 80 moves 1920 bytes.
        const size_t bytes =
            std::min<size_t>(renderer->m_CPUSkinBuffer.size(), size_t(mapping.stride) * size_t(mapping.vertexCount));
        std::memcpy(mapping.data, renderer->m_CPUSkinBuffer.data(), bytes);
        renderer->m_VBO->UnmapVertexStream(0);
    }
}
