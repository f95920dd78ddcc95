/*
 * Gives skinned meshes the bone matrices of an Animator's skeleton through the IAnimation hook.
 * PathHashesToIndices turns bone path hashes into node indices, and CalculateSkinMatrices uses
 * such indices to pick nodes from the animator's pose, or from a default pose when nothing has
 * been evaluated yet. GetCalculateSkinMatricesTask hands out a free function that does similar
 * work from a prepared job record. The methods that take an Object accept only an Animator and
 * answer null or false for anything else. One shared instance is created, published and destroyed
 * by the install and release functions.
 */
#include "engine/animation/animator/KinetraAnimation.h"

#include <string>

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"

namespace {

KinetraAnimation* g_KinetraAnimation = nullptr;

Animator* AsAnimator(Object& object) {
    return object.IsDerivedFromClass(Animator::kClassID) ? static_cast<Animator*>(&object) : nullptr;
}

// The quaternion is normalised first because a rotation matrix built from a non-unit quaternion is
// not a pure rotation. Only the x, y and z parts of the translation and scale are used.
void WriteMatrix(const kinetra::xform& x, Matrix4x4f& matrix) {
    const kinetra::float4 q = kinetra::Normalize4(x.q);
    Quaternionf rotation;
    rotation.x = q.x;
    rotation.y = q.y;
    rotation.z = q.z;
    rotation.w = q.w;
    matrix.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), rotation, Vector3f(x.s.x, x.s.y, x.s.z));
}

// A bone-matrix job on a worker: it reads only the pose, the binding and the bind poses, and writes only its output.
int32_t EvaluateSkinBoneMatrixJob(void* userData) {
    const SkinBoneMatrixJob& job = *static_cast<const SkinBoneMatrixJob*>(userData);
    // With no pose, no output or no bones the job ends here and leaves the output untouched.
    if (job.pose == nullptr || job.output == nullptr || job.boneCount <= 0)
        return 0;
    for (int32_t i = 0; i < job.boneCount; ++i) {
        // A node the pose does not have (a binding made for another avatar) leaves its bone at the origin.
        if (job.binding[i] < job.pose->m_Count)
            WriteMatrix((*job.pose)[job.binding[i]], job.output[i]);
        else
            job.output[i].SetIdentity();
    }
    // The output array is both an input and the destination, so the node matrices written above
    // are replaced in place by the versions combined with the root matrix and bind poses. The loop
    // must therefore have filled all boneCount entries first.
    MultiplyMatrixArrayWithBase4x4(job.rootMatrix, job.output, job.bindPoses, job.output, job.boneCount);
    return 0;
}

} // namespace

// The task is a plain function pointer that carries no object state; what it needs arrives through
// the job's user data.
IAnimation::CalculateSkinMatricesTask KinetraAnimation::GetCalculateSkinMatricesTask() {
    return &EvaluateSkinBoneMatrixJob;
}

const kinetra::SkeletonPose* KinetraAnimation::GetGlobalSpaceSkeletonPose(Object& object) {
    Animator* animator = AsAnimator(object);
    return animator != nullptr ? animator->GetSkeletonPoseOutput() : nullptr;
}

bool KinetraAnimation::CalculateSkinMatrices(Object& object, const uint16_t* boneIndices, int32_t boneCount,
                                             Matrix4x4f* matrices) {
    Animator* animator = AsAnimator(object);
    if (animator == nullptr) return false;
    // An evaluated pose is used directly. The results are the nodes' own matrices, with no bind
    // pose applied, unlike in the job. An index at or beyond m_Count leaves its entry in matrices
    // as the caller passed it.
    if (const kinetra::SkeletonPose* pose = animator->GetSkeletonPoseOutput()) {
        for (int32_t i = 0; i < boneCount; ++i)
            if (boneIndices[i] < pose->m_Count) WriteMatrix((*pose)[boneIndices[i]], matrices[i]);
        return true;
    }
    // Not evaluated yet: the avatar's default pose, placed at the game object.
    const kinetra::AvatarConstant* avatar = animator->GetAvatarConstant();
    // The animator may not hold a constant of its own yet, so the one in the assigned avatar asset
    // serves instead.
    if (avatar == nullptr && animator->GetAvatar() != nullptr) avatar = animator->GetAvatar()->GetAsset();
    const kinetra::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr || skeleton->m_Count == 0) return false;
    // The pose lives only for this call: temporary memory, not a heap block per call (a renderer asks every frame).
    kinetra::memory::KinetraAllocator scratch(kMemTempAlloc);
    kinetra::SkeletonPose* local = kinetra::CreateSkeletonPose(*skeleton, scratch);
    kinetra::SkeletonPose* global = kinetra::CreateSkeletonPose(*skeleton, scratch);
    // An avatar without a default pose leaves the local pose as CreateSkeletonPose made it.
    if (const kinetra::SkeletonPose* defaults = avatar->m_DefaultPose.Get()) kinetra::CopySkeletonPose(*defaults, *local);
    GameObject* gameObject = animator->GetGameObject();
    // Node 0 gets the object's world position, rotation and scale in place of its default values,
    // so the conversion below carries the placement down to the other nodes. This has to happen
    // before that conversion.
    if (Transform* root = gameObject != nullptr ? gameObject->GetTransform() : nullptr) {
        const Vector3f p = root->GetPosition();
        const Quaternionf q = root->GetRotation();
        (*local)[0].t = kinetra::float4{p.x, p.y, p.z, 0};
        (*local)[0].q = kinetra::float4{q.x, q.y, q.z, q.w};
        const Vector3f scale = root->GetWorldScaleLossy();
        (*local)[0].s = kinetra::float4{scale.x, scale.y, scale.z, 1};
    }
    kinetra::SkeletonPoseLocalToGlobal(*skeleton, *local, *global);
    for (int32_t i = 0; i < boneCount; ++i)
        if (boneIndices[i] < global->m_Count) WriteMatrix((*global)[boneIndices[i]], matrices[i]);
    // Both poses go back to the allocator they came from, the later one first.
    kinetra::DestroySkeletonPose(global, scratch);
    kinetra::DestroySkeletonPose(local, scratch);
    return true;
}

bool KinetraAnimation::PathHashesToIndices(Object& object, const uint32_t* boneIDs, int32_t boneCount,
                                           uint16_t* indices) {
    Animator* animator = AsAnimator(object);
    // An animator that keeps its transform hierarchy poses the bones' own transforms.
    if (animator == nullptr || animator->GetHasTransformHierarchy()) return false;
    const kinetra::AvatarConstant* avatar = animator->GetAvatarConstant();
    const kinetra::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr) return false;
    for (int32_t i = 0; i < boneCount; ++i) {
        // A negative result means the skeleton has no node with that hash. The index is stored
        // before this is checked, so after a false return the array is partly filled; a result of
        // -1, for example, is stored as 65535. Callers may use the indices only when the method
        // returns true.
        const int32_t node = kinetra::SkeletonFindNode(*skeleton, boneIDs[i]);
        indices[i] = static_cast<uint16_t>(node);
        if (node < 0) {
            Avatar* asset = animator->GetAvatar();
            const std::string message = std::string("The input bones do not match the skeleton of the Avatar(") +
                                        (asset != nullptr ? asset->GetName() : "") +
                                        ").\nPlease check if the Avatar is generated in optimized mode, or if the "
                                        "Avatar is valid for the attached SkinnedMeshRenderer.";
            TAVRO_LOG_AT(message.c_str(), kError, asset != nullptr ? asset->GetInstanceID() : 0);
            return false;
        }
    }
    return true;
}

void InstallKinetraAnimation() {
    // A second call keeps the existing instance, so repeated installs neither leak nor replace it.
    if (g_KinetraAnimation != nullptr) return;
    g_KinetraAnimation = new KinetraAnimation();
    SetIAnimation(g_KinetraAnimation);
}

void ReleaseKinetraAnimation() {
    // The hook is cleared only if it still points at this instance, so another implementation set
    // in the meantime stays in place. Clearing comes before the delete, which keeps the hook from
    // pointing at freed memory.
    if (GetIAnimation() == g_KinetraAnimation) SetIAnimation(nullptr);
    delete g_KinetraAnimation;
    g_KinetraAnimation = nullptr;
}
