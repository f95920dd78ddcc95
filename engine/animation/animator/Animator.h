#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/MuscleClip.h"
#include "engine/animation/UserList.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/base/PPtr.h"

class AnimationClip;
class Avatar;
struct ClipSetBindings;
struct MessageArgument;
class RuntimeAnimatorController;
class Transform;
namespace kinetra {
struct AvatarConstant;
struct ControllerConstant;
struct AnimationSet;
struct AnimationSetMemory;
struct ControllerMemory;
struct ControllerWorkspace;
struct AvatarMemory;
struct AvatarInput;
struct AvatarWorkspace;
struct AvatarOutput;
struct SkeletonPose;
struct Skeleton;
struct HumanGoal;
} // namespace kinetra

// The records one binding of an animator is made of: the avatar's evaluation records (its constant, or an empty one
// of the animator's own without an avatar), the controller's (attached to them), the values they evaluate and where
// those land in the scene. An animator keeps two: the playing set the passes run, and the sampling set of a one-clip
// sample (SampleClip).
struct AnimatorBindings {
    const kinetra::AvatarConstant* m_AvatarConstant = nullptr;
    kinetra::AvatarInput* m_AvatarInput = nullptr;
    kinetra::AvatarOutput* m_AvatarOutput = nullptr;
    kinetra::AvatarMemory* m_AvatarMemory = nullptr;       // holds the controller memory once the controller binds
    kinetra::AvatarWorkspace* m_AvatarWorkspace = nullptr; // holds the controller workspace likewise
    const kinetra::ControllerConstant* m_ControllerConstant = nullptr;
    kinetra::AnimationSetMemory* m_AnimationSetMemory = nullptr;
    // Where the values land: the clip set's transforms, floats and object references under the avatar root (with
    // the values the evaluation runs over, their constant and defaults, the avatar's node slots and per-layer root
    // motion); and the avatar skeleton's transforms, its human nodes with a hierarchy or the stripped hierarchy's
    // exposed transforms without.
    struct AnimatorTargetBindings* m_ClipBindings = nullptr;
    struct SkeletonTransformBindings* m_TransformBindings = nullptr;
    const kinetra::AnimationSet* m_AnimationSet = nullptr;
    bool m_OwnsAvatarConstant = false; // the avatar constant is the empty one built for this set
    // Human avatars whose description holds every bone the body needs: the muscle-space pose is retargeted onto
    // the human skeleton, then written to its transforms. Decided once at binding; the per-frame steps test it.
    bool m_Human = false;

    // The controller's records, reached through the avatar's that hold them (null until the controller binds).
    kinetra::ControllerMemory* ControllerMemory() const;
    kinetra::ControllerWorkspace* ControllerWorkspace() const;
    // The values the evaluation runs over (the clip bindings' value bindings), null without clip bindings.
    struct EvaluationConstant* Evaluation() const;
};

// Plays a controller on the transform hierarchy of its game object, optionally through an avatar. Binding is lazy:
// IsBound builds the per-animator records (parameters, state machine memories, clip memories, the generic values
// bound to transforms) from the avatar and the controller; a change of either (or of a clip the controller uses)
// only clears them and the next pass rebinds. The AnimatorManager runs the passes from the player loop: the move
// pass (state machines, layers, root motion applied to the transform or handed to a script's "OnAnimatorMove")
// and the write pass (animated values into the transforms). Scripts steer it through the control operations below
// (parameters, GotoState, state queries, layer weights, speed). Main thread; evaluation is per animator and touches
// only its own records.
class Animator : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Animator, Behaviour, 95, false)

public:
    enum UpdateMode { kNormal = 0, kAnimatePhysics = 1, kUnscaledTime = 2 };
    enum CullingMode { kAlwaysAnimate = 0, kBasedOnRenderers = 1 };
    // Parameter access results.
    enum ParameterStatus { kParameterDone = 0, kParameterWrongType = 1, kParameterMissing = 2, kNotBound = 3,
                           kParameterDrivenByCurve = 4 };

    struct StateInfo {
        int32_t m_Name = 0;
        int32_t m_Path = 0;
        float m_NormalizedTime = 0;
        float m_Length = 0;
        int32_t m_Tag = 0;
        int32_t m_Loop = 0;
    };
    struct ClipInfo {
        int32_t m_ClipInstanceID = 0;
        float m_Weight = 0;
    };

    Animator(MemLabelId label, ObjectCreationMode mode);
    ~Animator() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Reset() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Binding.
    bool IsBound();
    void Rebind();
    void ClearBindings();
    Avatar* GetAvatar() const;
    void SetAvatar(Avatar* avatar);
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    // Where the avatar's skeleton and the clip paths bind: the transform of the hierarchy (the game object's own
    // included) that best matches the avatar skeleton, else the game object's own transform.
    Transform* GetAvatarRoot() const;
    void SetController(RuntimeAnimatorController* controller);
    // A binding set's avatar part (the avatar's constant, or an empty one without an avatar; its evaluation
    // records; a human's skeleton nodes and transforms; the game object's world transform as the avatar's) and its
    // controller part (the clip set's targets under the avatar root, whose values it evaluates, and the
    // controller's records attached to the avatar's). Both build in the allocator given.
    void BindAvatar(AnimatorBindings& set, const kinetra::AvatarConstant* constant, kinetra::memory::Allocator& a);
    void BindController(AnimatorBindings& set, const kinetra::ControllerConstant& constant,
                        const ClipSetBindings& clips, kinetra::memory::Allocator& a);
    // The reverse of BindAvatar and BindController, in the allocator they built in; the set is left empty.
    static void ReleaseBindings(AnimatorBindings& set, kinetra::memory::Allocator& a);
    // Empties the sampling set: its bindings stop watching, its arena is released (the next sample rebuilds it).
    void ClearSamplingBindings();
    // Poses the hierarchy as a generic or human clip describes it at time, through a one-clip controller bound in
    // the sampling set and the same writers as the write pass (the animator's own transform included; without a
    // hierarchy the exposed transforms at the skeleton pose the sample gives). False for
    // another kind of clip, and for a clip without compiled curves (a human avatar is then put in its default
    // pose): the caller samples the clip's own curves.
    bool SampleClip(AnimationClip& clip, float time);

    // Passes (the manager calls them; Update runs both for one animator).
    void MovePass(float deltaTime);
    // The move pass in three steps, so that the manager can evaluate many animators on worker threads: BeginMove
    // (main thread: binds, reads the transform; false when there is nothing to evaluate), EvaluateMove (any thread:
    // the controller evaluation and the frame's root motion, touching only this animator's records), EndMove (main
    // thread: events, then root motion or "OnAnimatorMove").
    bool BeginMove(float deltaTime);
    void EvaluateMove();
    void EndMove();
    // EndMove in its two steps: the manager fires every animator's clip events before any root motion applies.
    void EndMoveEvents();
    void EndMoveRootMotion();
    // "OnTransformChanged" (the change mask): while bound, the changed parts of the world transform become the
    // avatar's place.
    virtual void TransformChanged(int changeMask);
    uint32_t GetWantedMessages() override;
    // The write pass of this one animator (the manager's driver over a list of one, no worker threads).
    void WritePass(float deltaTime);
    // The write pass in steps, so that the manager can run the write-backs of many animators on worker threads
    // (WriteAnimators): BeginWrite (main thread: false when there is nothing to write; asks for the write-back,
    // and for a human avatar the IK), then for a human avatar EvaluateRetarget, EvaluateIK and EvaluateWriteBack,
    // and per layer IKLayerPass (main thread: "OnAnimatorIK" for a layer with the IK pass, which asks for the IK
    // and the write-back again, else for neither) followed by EvaluateIK and EvaluateWriteBack; then
    // EvaluateWriteBack for every animator (it runs only when asked), and EndWrite (main thread: the transforms'
    // changes sent, a stripped hierarchy's exposed transforms placed, the properties written). The Evaluate steps
    // touch only this animator's records and bound transforms (the write-back stores with the deferred setters: no
    // notification, no script) and do nothing once the animator was unbound.
    bool BeginWrite();
    bool IsWritePending() const;
    uint32_t GetWriteLayerCount() const; // a human avatar's layer count, else 0
    bool WritesHumanPose() const { return IsWritePending() && m_Playing.m_Human; }
    // Some game object above this animator's has an animator too (found by BeginWrite).
    bool IsWriteNested() const { return m_WriteNested; }
    void EvaluateRetarget();
    void EvaluateIK();
    void EvaluateWriteBack();
    void IKLayerPass(uint32_t layer);
    void EndWrite(float deltaTime);
    // Behaviour's Update() stays callable beside the timed one.
    using Behaviour::Update;
    void Update(float deltaTime);

    // Parameters by ID (the CRC-32 of the name, StringToHash).
    int SetFloatID(int32_t id, float value);
    int GetFloatID(int32_t id, float& value);
    int SetBoolID(int32_t id, bool value);
    int GetBoolID(int32_t id, bool& value);
    int SetIntegerID(int32_t id, int32_t value);
    int GetIntegerID(int32_t id, int32_t& value);
    void GotoState(int layer, int32_t stateID, float normalizedTime, float transitionDuration = 0,
                   float transitionTime = 0);
    bool GetAnimatorStateInfo(int layer, bool current, StateInfo& info);
    std::vector<ClipInfo> GetAnimationClipState(int layer, bool current);
    bool IsInTransition(int layer);
    std::string GetLayerName(int layer);
    int GetLayerCount();
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);
    bool ValidateLayerIndex(int layer);
    // IK goals in world space (0 left foot, 1 right foot, 2 left hand, 3 right hand); another index logs "Invalid
    // Goal Index". Written into the bound human pose: the next IK of the write pass of a human avatar bends the limb
    // to the goal position by the position weight and turns its end bone to the goal rotation by the rotation
    // weight, then clears both weights. Set them from "OnAnimatorIK": the next move pass's layers replace the goal
    // positions. Without a bound human pose (unbound, or no human) goals are ignored.
    void SetIKPosition(int goal, const Vector3f& position);
    void SetIKPositionWeight(int goal, float weight);
    void SetIKRotationWeight(int goal, float weight);

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    int GetCullingMode() const { return m_CullingMode; }
    // Culling by renderers: the animator writes its pose only while one of the renderers of its hierarchy is
    // visible (none at all: never); it keeps evaluating either way.
    void SetCullingMode(int mode);
    bool IsVisible() const { return m_Visible; }
    // The culling result. An animator that comes into view while the world plays (and the frame's delta time is not
    // 0) writes its pose at once, moving first when it has never moved since it was bound.
    void SetVisible(bool visible);
    void InitializeVisibilityCulling();
    static void InitializeClass();
    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode);
    // Without a transform hierarchy (a stripped model) the values (and for a human avatar the human pose) pose the
    // avatar skeleton, and the avatar root's direct children follow their nodes; changing it rebinds.
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool value) {
        m_HasTransformHierarchy = value;
        ClearBindings();
    }
    // Transform channels every clip holds at one constant equal to the pose at binding are not written while this
    // is set (the default); changing it rebinds.
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    void SetAllowConstantClipSamplingOptimization(bool allow) {
        m_AllowConstantClipSamplingOptimization = allow;
        ClearBindings();
    }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    // World-space root motion of the last move pass.
    const float* GetDeltaPosition() const { return m_DeltaPosition; }
    const float* GetDeltaRotation() const { return m_DeltaRotation; }

    // The skinned-mesh seam: the bound avatar constant and the avatar skeleton's world-space pose after the last
    // write pass (null until a pass has produced one).
    const kinetra::AvatarConstant* GetAvatarConstant();
    const kinetra::SkeletonPose* GetSkeletonPoseOutput() const;
    // The playing set's avatar memory (null while unbound): its first-evaluation flag says whether the animator has
    // been written in a frame with time since it was bound.
    const kinetra::AvatarMemory* GetAvatarMemory() const { return m_Playing.m_AvatarMemory; }
    // Its avatar output (null while unbound): the values and poses the passes leave for the writers.
    const kinetra::AvatarOutput* GetAvatarOutput() const { return m_Playing.m_AvatarOutput; }

    // The animator's place in the manager's list of that kind (physics or normal), -1 when not in it.
    int32_t GetManagerListIndex(bool physics) const { return physics ? m_PhysicsListIndex : m_NormalListIndex; }
    bool IsInManager() const { return m_NormalListIndex >= 0 || m_PhysicsListIndex >= 0; }
    // A controller reference is stored, whether or not its object exists.
    bool HasControllerReference() const { return m_Controller.GetInstanceID() != 0; }
    // In the manager exactly while it has a controller reference and the behaviour is added (enabled, active).
    void UpdateInManagerState();

private:
    static void OnAssetModified(Object* receiver, int, MessageArgument& argument);
    static void RendererEvent(void* user, Object* renderer, int eventType);
    static void OnDidAddComponent(Object* receiver, int, MessageArgument& argument);
    static void OnTransformChanged(Object* receiver, int, MessageArgument& argument);
    void ClearRenderers();
    bool AnyRendererVisible() const;
    Transform* OwnTransform() const;
    // Without a hierarchy the values pose the avatar skeleton: whether they do for a set, the local pose that
    // takes (made in the set's allocator, left null when they do not), its rebuild into the output's global pose,
    // and a sample's skeleton pose into the set's transform bindings (either variant).
    bool PosesFromValues(const AnimatorBindings& set) const;
    void BindPoseFromValues(AnimatorBindings& set, kinetra::memory::Allocator& a, kinetra::SkeletonPose*& local);
    static void RebuildSkeletonPose(AnimatorBindings& set, kinetra::SkeletonPose& local);
    void WriteSampledSkeleton(AnimatorBindings& set, kinetra::memory::Allocator& a);
    void ApplyRootMotion();
    void RetargetHumanPose();
    void HumanIKPass();
    void HumanToSkeletonPose(AnimatorBindings& set);
    void WriteHumanSkeleton(AnimatorBindings& set);
    kinetra::HumanGoal* GoalOf(int goal); // null (logged for an index above 3) when there is none to write
    void FireClipEvents();

    friend class AnimatorManager;
    int32_t m_NormalListIndex = -1;
    int32_t m_PhysicsListIndex = -1;
    bool m_Visible = false;
    int32_t m_CullingMode = kAlwaysAnimate;
    int32_t m_UpdateMode = kNormal;
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    bool m_ApplyRootMotion = true;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;
    float m_Speed = 1.0f;
    float m_DeltaPosition[3] = {0, 0, 0};
    float m_DeltaRotation[4] = {0, 0, 0, 1};

    // The playing binding set, each record its own block on the Animation label, made and released one by one;
    // the sampling set (SampleClip), in an arena of its own released as a whole.
    kinetra::memory::KinetraAllocator m_BindingAllocator{kMemAnimation};
    // Linked into the bound avatar's and controller's users lists while bound.
    UserListNode m_AvatarLink{this};
    UserListNode m_ControllerLink{this};
    RuntimeAnimatorController* m_BoundController = nullptr;
    AnimatorBindings m_Playing;
    kinetra::memory::ChainedAllocator m_SamplingAllocator{262144};
    AnimatorBindings m_Sampling;
    kinetra::SkeletonPose* m_LocalPose = nullptr; // stripped: the avatar skeleton's local pose behind the output's
    uint32_t m_BindingGeneration = 0;               // counts ClearBindings calls
    std::vector<class Renderer*> m_Renderers;
    bool m_RootMotion = false;
    uint32_t m_MoveGeneration = 0;
    bool m_MovePending = false;
    // The write pass in hand (BeginWrite to EndWrite): the binding it began on and the animator's own transform
    // (left to the move pass), taken on the main thread.
    bool m_WritePending = false;
    uint32_t m_WriteGeneration = 0;
    Transform* m_WriteExcluded = nullptr;
    bool m_WriteNested = false;
};
