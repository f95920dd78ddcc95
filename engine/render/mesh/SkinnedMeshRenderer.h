#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/gfx/SkinMeshInfo.h"
#include "engine/render/renderer/Renderer.h"

class Mesh;
class Transform;
class VBO;
class GPUSkinningInfo;
struct SkinBoneMatrixJob;

// The skin matrices of a frame's bone-matrix jobs: one job group with one job per record on the job scheduler's
// workers (inline without a scheduler or a free group). Returns when every job is done.
void RunSkinBoneMatrixJobs(SkinBoneMatrixJob* jobs, size_t count);

// A renderer that draws its mesh deformed every frame by a skeleton and by blend shapes, from a vertex buffer of its
// own. Main thread only.
//
// Bones. The skeleton is a plain array of transforms, one per bind pose of the mesh and in bind-pose order
// (`SetBones`); skin matrix i = root × bone i's local-to-world × bind pose i, where root places the result (the
// inverse of the root bone's translation and rotation; the root bone is `m_RootBone`, or the renderer's own
// transform when that is unset). Whoever poses a character moves those transforms; nothing else is needed. When the
// bone array is empty and the mesh has bind poses, the matrices come from an animator on the game object or a
// parent through the animation module (IAnimation, absent without the module: such renderers are then not
// skinned): the mesh's bone name hashes are bound to skeleton nodes once, and the binding is dropped when the
// animator sends event 3. In the frame's pass, an animator's evaluated pose is turned into skin matrices by bone-matrix
// jobs (RunSkinBoneMatrixJobs) before the skinning jobs run; elsewhere on the main thread.
//
// Frame. `UpdateAllSkinnedMeshes` skins every queued renderer (visible, enabled, active) once per frame before the
// cameras draw; a renderer that becomes visible during culling is skinned at its first draw (`SkinImmediate`).
// Skinning runs the CPU deformation into the renderer's buffer through the device (GfxDevice::SkinMesh), or the
// device's GPU skinning when the player settings allow it and no blend shape is active.
//
// Bounds follow the bones (per-bone boxes of the mesh moved by the bone matrices), kept in the root bone's space.
class SkinnedMeshRenderer : public Renderer {
    TAVRO_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Renderer, 137, false)

    SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();
    // The animation library's blend-shape binding is made as the last step of this class's initialisation and freed
    // by its clean-up; that library sits above this one, so it hands the two steps in before classes initialise.
    static void SetBlendshapeBindingCallbacks(void (*initialize)(), void (*cleanup)());

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    // Mesh.
    Mesh* GetMesh() const;
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh);
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();

    // Bones (see the class comment). Setting them marks the bounds dirty.
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const std::vector<PPtr<Transform>>& bones);
    PPtr<Transform> GetRootBone() const { return m_RootBone; }
    void SetRootBone(PPtr<Transform> root);
    Transform& GetActualRootBone();

    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool value);
    const AABB& GetLocalAABB() const { return m_AABB; }
    void SetLocalAABB(const AABB& box);
    bool IsAABBDirty() const { return m_DirtyAABB; }

    // Bone matrices. Each answers false when it cannot give `count` matrices (see the .cpp).
    bool GetBoneWorldMatrices(Matrix4x4f* out, int count);
    bool CalculateRootRelativeBoneMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count);
    bool CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count);
    bool CalculateBoundsFromBoneMatrices(const Matrix4x4f* matrices, int count, MinMaxAABB& out);
    bool CalculateRootLocalAABB(MinMaxAABB& out);

    // Animator skeleton.
    void BindToAnimator();
    void ClearCachedAnimatorBinding();
    const std::vector<uint16_t>& GetAnimatorBinding() const { return m_AnimatorBinding; }
    Object* GetCachedAnimator() const { return m_CachedAnimator; }

    // Blend-shape weights, one per channel of the mesh; reads past either end answer 0, writes past the channel
    // count are refused with an error.
    float GetBlendShapeWeight(uint32_t index) const;
    void SetBlendShapeWeight(uint32_t index, float value);
    const std::vector<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }
    uint32_t GetBlendShapeChannelCount() const { return m_BlendShapeChannelCount; }
    // The number of weights the skinning applies: up to the last one above 0.0001.
    int GetActiveBlendShapeCount() const;

    // Skinning (the pass and its steps).
    enum SkinFlags : uint32_t {
        kSkinKeepCPUCopy = 2,
        kSkinRootTranslationOnly = 4,
        kSkinAllowGPU = 8,
    };
    static void UpdateAllSkinnedMeshes(int phase, std::vector<SkinnedMeshRenderer*>* output = nullptr);
    // With a job record, the skin matrices of an animator's evaluated pose are left to a bone-matrix job (the record
    // then holds the pose); without one, or when no job applies, they are computed here.
    bool PrepareSkin(uint32_t requestedChannels, uint32_t flags, SkinMeshInfo& info, SkinBoneMatrixJob* job = nullptr);
    bool PrepareVBO(bool doSkin, bool doBlendShapes, bool gpu);
    bool PrepareSkinGPU(uint32_t requestedChannels, uint32_t flags, SkinMeshInfo& info,
                        SkinBoneMatrixJob* job = nullptr);
    void SubmitSkin(SkinMeshInfo& info, bool lastGPU, uint32_t fence, uint32_t flags);
    bool SkinImmediate(uint32_t requestedChannels);
    // Cloth phase: hands the renderer's cloth the pose just skinned into its CPU copy (positions, normals and
    // tangents at their offsets in it).
    void SetClothSkinnedVertices(const SkinMeshInfo& info);
    static void UploadSkinnedVerticesToVBO(const std::vector<SkinnedMeshRenderer*>& renderers);

    void UpdateSkinQueueMembership(bool active);
    bool IsInSkinQueue() const { return m_QueueNode.IsInList(); }
    static size_t GetSkinQueueSize();
    bool IsSkinRequested() const { return m_SkinRequested; }
    bool IsSkinSourceChanged() const { return m_SkinSourceChanged; }
    VBO* GetVBO() const { return m_VBO; }
    const std::vector<uint8_t>& GetCPUSkinBuffer() const { return m_CPUSkinBuffer; }
    uint32_t GetSkinChannels() const { return m_SkinChannels; }
    bool IsVisibleForSkinning() const { return m_VisibleForSkinning; }
    // The skinned cloth driving this renderer (set and cleared by the cloth only).
    void SetCloth(void* cloth) { m_Cloth = cloth; }
    void* GetCloth() const { return m_Cloth; }

    // Message handlers.
    void BecameVisible();
    void BecameInvisible();
    void DidDeleteMesh();
    void DidModifyMesh() { m_SkinSourceChanged = true; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    static void OnAnimatorEvent(void* userData, Object* sender, int eventType);
    bool IsBlendShapeOnly() const;
    enum BoneMatrixSource { kBoneMatricesHere, kBoneMatricesByJob, kBoneMatricesUnavailable };
    BoneMatrixSource PrepareBoneMatrixJob(const Matrix4x4f& rootMatrix, const SkinMeshInfo& info,
                                          SkinBoneMatrixJob* job);
    int GetBonesPerVertex() const;

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    std::vector<uint16_t> m_AnimatorBinding;
    Object* m_CachedAnimator = nullptr;
    uint32_t m_BlendShapeChannelCount = 0;
    std::vector<float> m_BlendShapeWeights;
    AABB m_AABB;
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_VisibleForSkinning = false;
    VBO* m_VBO = nullptr;
    std::vector<uint8_t> m_CPUSkinBuffer;
    uint32_t m_SkinChannels = 0;
    bool m_SkinSourceChanged = false;
    bool m_SkinRequested = false;
    void* m_Cloth = nullptr;
    GPUSkinningInfo* m_GPUSkinningInfo = nullptr;
    ListNode<Object> m_MeshUserNode;
    ListNode<SkinnedMeshRenderer> m_QueueNode;
};

// The skinning settings that live in the player's settings (above this library): bones per vertex of the current
// quality level (1, 2 or 4) and whether the player allows GPU skinning. The player installs them; without them
// skinning uses 4 bones per vertex on the CPU.
struct SkinningSettingsHooks {
    int (*qualityBlendWeights)() = nullptr;
    bool (*gpuSkinningAllowed)() = nullptr;
};
SkinningSettingsHooks& GetSkinningSettingsHooks();

// skin matrix i = base × (a[i] × b[i]), each product summed left to right; `out` may be `a`. Without `b` the
// second factor is the identity.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                    int count);
