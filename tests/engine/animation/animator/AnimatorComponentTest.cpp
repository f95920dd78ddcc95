#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/animator/SampleAnimation.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/AvatarEvaluation.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/animation/kinetra/HumanBody.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/hooks/IAnimation.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/AnimatorFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

const uint32_t kSpeedParam = AnimationNameHash("Speed");
const uint32_t kJumpParam = AnimationNameHash("Jump");
const uint32_t kRunPath = AnimationNameHash("Base Layer.Run");

// A clip placing "arm" at a fixed local position; with motion, the root moves forward (z) 2 m per second.
AnimationClip* ArmClip(const char* name, float x, bool motion) {
    AnimationClip* clip = animfixtures::NewClip(name);
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    memory::Allocator& a = clip->GetClipAllocator();
    ClipMuscleConstant* source = motion ? MakeClip(a, {{0}, {2}}, 1, {x, 0, 0, 0, 0, 0, 0, 0, 1}, 1, true)
                                        : MakeClip(a, {}, 0, {x, 0, 0}, 1, true);
    muscle->m_Clip.Set(source->m_Clip.Get());
    clip->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    muscle->m_StopTime = 1;
    muscle->m_LoopTime = true;
    if (motion) {
        // Curves: dense T.z first, then constants arm x, y, z, T.x, T.y, Q.x, Q.y, Q.z, Q.w.
        const int32_t motionCurves[7] = {4, 5, 0, 6, 7, 8, 9};
        for (int k = 0; k < 7; ++k) muscle->m_IndexArray[k] = motionCurves[k];
        muscle->m_MotionStopX.t = F4(0, 0, 2, 0);
    }
    GenericBinding arm;
    arm.path = AnimationNameHash("arm");
    arm.attribute = 1;
    arm.classID = 4;
    // The binding order is the curve order after the motion curve: the dense store comes first.
    if (motion) {
        GenericBinding skip; // the dense motion curve, bound to nothing here
        skip.path = AnimationNameHash("nothing");
        skip.attribute = 77;
        skip.classID = 114;
        clip->m_ClipBindingConstant.genericBindings.push_back(skip);
    }
    clip->m_ClipBindingConstant.genericBindings.push_back(arm);
    return clip;
}

class AnimatorComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTestGameObject("body");
        arm = MakeTestGameObject("arm");
        arm->GetTransform()->SetParent(root->GetTransform(), false);
        idle = ArmClip("Idle", 1.0f, false);
        run = ArmClip("Run", 3.0f, true);

        controller = Produce<AnimatorController>("locomotion");
        memory::Allocator& a = controller->GetAllocator();
        auto* params = Parameters(a, {{kSpeedParam, kFloatType}, {kJumpParam, kTriggerType}});
        const BlendTreeConstant* idleTree = CreateSingleClipBlendTree(AnimationNameHash("Idle"), a);
        const BlendTreeConstant* runTree = CreateSingleClipBlendTree(AnimationNameHash("Run"), a);
        const TransitionConstant* toRun[] = {
            Transition(a, {Condition(a, kConditionGreater, kSpeedParam, 0.5f)}, 1, 0.0f)};
        const StateConstant* states[] = {
            CreateStateConstant(toRun, 1, 1, false, false, 0, &idleTree, 1, AnimationNameHash("Idle"),
                                AnimationNameHash("Base Layer.Idle"), 0, true, a),
            CreateStateConstant(nullptr, 0, 1, false, false, 0, &runTree, 1, AnimationNameHash("Run"), kRunPath, 0,
                                true, a)};
        auto* constant = New<ControllerConstant>(a);
        auto* layer = New<LayerConstant>(a);
        layer->m_StateMachineIndex = 0;
        layer->m_Binding = 5;
        FillRefs(a, constant->m_LayerArray, std::vector<LayerConstant*>{layer});
        FillRefs(a, constant->m_StateMachineArray,
                 std::vector<StateMachineConstant*>{CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, a)});
        constant->m_Values.Set(params);
        constant->m_DefaultValues.Set(CreateValueArray(*params, a));
        AssignLeafIndexOffsets(*constant);
        controller->SetAsset(constant, 0);
        controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)});
        controller->GetTOS()[5] = "Base Layer";

        // A one-node generic avatar whose root carries root motion.
        avatar = Produce<Avatar>("body");
        memory::Allocator& b = avatar->GetAllocator();
        auto* body = New<AvatarConstant>(b);
        Skeleton* skeleton = CreateSkeleton(1, 0, b);
        body->m_AvatarSkeleton.Set(skeleton);
        body->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, b));
        body->m_RootMotionBoneIndex = 0;
        avatar->SetAsset(body, 0);

        animator = static_cast<Animator*>(AddTestComponent(*root, Animator::kClassID));
        animator->SetAvatar(avatar);
        animator->SetController(controller);
    }
    void TearDown() override {
        DestroyObjectImmediate(root);
        for (Object* object : {static_cast<Object*>(controller), static_cast<Object*>(avatar),
                               static_cast<Object*>(idle), static_cast<Object*>(run)})
            DestroySingleObject(object);
    }
    template <class T> T* Produce(const char* name) {
        auto* object =
            static_cast<T*>(Object::Produce(T::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        object->SetName(name);
        return object;
    }
    float ArmX() const { return arm->GetTransform()->GetLocalPosition().x; }
    // Another body with an arm, its animator playing the same avatar and controller.
    Animator* AddBody(GameObject*& body) const {
        body = MakeTestGameObject("body");
        GameObject* limb = MakeTestGameObject("arm");
        limb->GetTransform()->SetParent(body->GetTransform(), false);
        auto* extra = static_cast<Animator*>(AddTestComponent(*body, Animator::kClassID));
        extra->SetAvatar(avatar);
        extra->SetController(controller);
        return extra;
    }
    float RootZ() const { return root->GetTransform()->GetPosition().z; }

    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    AnimationClip* idle = nullptr;
    AnimationClip* run = nullptr;
    AnimatorController* controller = nullptr;
    Avatar* avatar = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorComponentTest, AParameterSwitchesStatesAndRootMotionMovesTheTransform) {
    animator->Update(0.5f);
    ASSERT_TRUE(animator->IsBound());
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    EXPECT_NEAR(RootZ(), 0.0f, 1e-5f); // the idle clip has no motion curves

    EXPECT_EQ(animator->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f), Animator::kParameterDone);
    animator->Update(0.25f); // the transition has no length: Run plays from this step on
    EXPECT_NEAR(ArmX(), 3.0f, 1e-5f);
    Animator::StateInfo info;
    ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(info.m_Path, static_cast<int32_t>(kRunPath));
    const float z0 = RootZ();
    animator->Update(0.25f);
    animator->Update(0.25f);
    EXPECT_NEAR(RootZ() - z0, 1.0f, 1e-4f); // 2 m/s for half a second
    EXPECT_NEAR(animator->GetDeltaPosition()[2], 0.5f, 1e-4f);

    // Root motion turned off: the transform stays, the delta is still reported.
    animator->SetApplyRootMotion(false);
    const float z1 = RootZ();
    animator->Update(0.25f);
    EXPECT_NEAR(RootZ(), z1, 1e-6f);
    EXPECT_NEAR(animator->GetDeltaPosition()[2], 0.5f, 1e-4f);
}

// Root motion continues from where the object is, also after a move nobody was told of: the physics puts an
// interpolated body back at its simulated pose this way before the first fixed step, ahead of a fixed-step
// animator's move pass.
TEST_F(AnimatorComponentTest, RootMotionContinuesFromAnUntoldMove) {
    EXPECT_EQ(animator->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f), Animator::kParameterDone);
    animator->Update(0.25f);
    animator->Update(0.25f);
    const float z0 = RootZ();
    ASSERT_GT(z0, 0.1f);
    root->GetTransform()->SetPositionAndRotationWithoutNotification(Vector3f(10, 0, 0), Quaternionf(0, 0, 0, 1));
    animator->Update(0.25f);
    const Vector3f at = root->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 10.0f, 1e-5f) << "the motion pulled the object back to its stale place";
    EXPECT_NEAR(at.z, 0.5f, 1e-4f);
}

// The written pose reaches the world: the world matrix of a child of the written arm (what a renderer draws from,
// cached once read) follows the arm.
TEST_F(AnimatorComponentTest, TheWrittenPoseMovesTheWorldPlacesBelowIt) {
    animator->SetApplyRootMotion(false);
    GameObject* hand = MakeTestGameObject("hand");
    hand->GetTransform()->SetParent(arm->GetTransform(), false);
    hand->GetTransform()->SetLocalPosition(Vector3f(0, 1, 0));
    animator->Update(0.5f);
    EXPECT_NEAR(hand->GetTransform()->GetLocalToWorldMatrix().GetPosition().x, 1.0f, 1e-5f);
    animator->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f);
    animator->Update(0.25f);
    EXPECT_NEAR(hand->GetTransform()->GetLocalToWorldMatrix().GetPosition().x, 3.0f, 1e-5f);
}

TEST_F(AnimatorComponentTest, ParameterAccessReportsItsStatus) {
    float f = 7;
    bool b = true;
    int32_t i = 7;
    EXPECT_EQ(animator->GetFloatID(static_cast<int32_t>(kSpeedParam), f), Animator::kParameterDone);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(animator->SetFloatID(12345, 1.0f), Animator::kParameterMissing);
    EXPECT_EQ(animator->SetBoolID(static_cast<int32_t>(kSpeedParam), true), Animator::kParameterWrongType);
    EXPECT_EQ(animator->SetIntegerID(static_cast<int32_t>(kJumpParam), 3), Animator::kParameterWrongType);
    EXPECT_EQ(animator->GetIntegerID(static_cast<int32_t>(kJumpParam), i), Animator::kParameterWrongType);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(animator->SetBoolID(static_cast<int32_t>(kJumpParam), true), Animator::kParameterDone); // a trigger
    EXPECT_EQ(animator->GetBoolID(static_cast<int32_t>(kJumpParam), b), Animator::kParameterDone);
    EXPECT_TRUE(b);
    EXPECT_EQ(animator->GetLayerName(0), "Base Layer");

    LogCapture log;
    animator->GotoState(-1, 999, 0.0f);
    EXPECT_TRUE(log.Contains("Animator.GotoState: State could not be found"));
    EXPECT_TRUE(log.Contains("Invalid Layer Index"));
    log.Clear();
    animator->GotoState(-1, static_cast<int32_t>(kRunPath), 0.5f);
    animator->Update(0.1f);
    Animator::StateInfo info;
    ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_EQ(info.m_Path, static_cast<int32_t>(kRunPath));
    EXPECT_NEAR(ArmX(), 3.0f, 1e-5f);
    EXPECT_TRUE(log.Text().empty());
}

TEST_F(AnimatorComponentTest, ChangingTheControllerClearsTheBindingAndTheNextPassRebinds) {
    animator->SetHasTransformHierarchy(false); // so that the binding has a skeleton pose to show
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsBound());
    // The animator's listeners hear of the clearing while the binding still stands.
    struct Heard {
        std::vector<int> events;
        bool boundWhenHeard = false;
    } heard;
    const ObjectEventCallback listen = [](void* user, Object* object, int type) {
        auto* h = static_cast<Heard*>(user);
        h->events.push_back(type);
        h->boundWhenHeard = static_cast<Animator*>(object)->GetSkeletonPoseOutput() != nullptr;
    };
    animator->AddEvent(listen, &heard);
    controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)}); // users are told
    animator->RemoveEvent(listen, &heard);
    EXPECT_EQ(heard.events, std::vector<int>{kAnimatorClearEvent});
    EXPECT_TRUE(heard.boundWhenHeard);
    EXPECT_EQ(animator->GetSkeletonPoseOutput(), nullptr);
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsBound());
    EXPECT_NE(animator->GetSkeletonPoseOutput(), nullptr);

    // Without a controller nothing binds and every call answers its default.
    animator->SetController(nullptr);
    float f = 1;
    EXPECT_EQ(animator->GetFloatID(static_cast<int32_t>(kSpeedParam), f), Animator::kNotBound);
    EXPECT_EQ(f, 0.0f);
    animator->Update(0.1f);
}

// The controller binding makes the controller memory, the animation set memory, the controller workspace, the
// output's values and the goto-state requests in that order. Unbinding releases the animation set memory, then the
// generic binding records, then the controller workspace and the avatar records; everything the binding made is
// freed.
TEST_F(AnimatorComponentTest, UnbindingReleasesTheGenericBindingsRightAfterTheSetMemory) {
    struct Recording : memory::Allocator {
        memory::KinetraAllocator heap;
        std::vector<void*> made;
        std::vector<void*> freed;
        void* Allocate(size_t size, size_t alignment) override {
            made.push_back(heap.Allocate(size, alignment));
            return made.back();
        }
        void Deallocate(void* p) override {
            if (p != nullptr)
                freed.push_back(p);
            heap.Deallocate(p);
        }
    } recording;
    AnimatorBindings set;
    animator->BindAvatar(set, avatar->GetAsset(), recording);
    animator->BindController(set, *controller->GetAsset(), *controller->GetClipSetBindings(), recording);
    const void* made[] = {set.ControllerMemory(), set.m_AnimationSetMemory, set.ControllerWorkspace(),
                          set.m_AvatarOutput->m_Values, set.m_AvatarInput->m_GotoStateRequests};
    auto madeAt = [&](const void* p) {
        return std::find(recording.made.begin(), recording.made.end(), p) - recording.made.begin();
    };
    for (size_t i = 0; i < std::size(made); ++i) {
        ASSERT_NE(made[i], nullptr) << i;
        if (i > 0) {
            EXPECT_LT(madeAt(made[i - 1]), madeAt(made[i])) << i;
        }
    }
    const void* order[] = {set.m_AnimationSetMemory, set.m_ClipBindings, set.ControllerWorkspace(), set.m_AvatarOutput,
                           set.m_AvatarMemory};
    for (const void* p : order)
        ASSERT_NE(p, nullptr);
    Animator::ReleaseBindings(set, recording);
    EXPECT_EQ(recording.heap.GetLiveCount(), 0);
    auto at = [&](const void* p) {
        return std::find(recording.freed.begin(), recording.freed.end(), p) - recording.freed.begin();
    };
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(at(order[i - 1]), at(order[i])) << i;
}

TEST_F(AnimatorComponentTest, TheWritePassRebindsAnAnimatorClearedAfterItsMovePass) {
    animator->SetHasTransformHierarchy(false); // so that the binding has a skeleton pose to show
    animator->MovePass(0.1f);
    controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)}); // clears the binding
    ASSERT_EQ(animator->GetSkeletonPoseOutput(), nullptr);
    animator->WritePass(0.1f);
    EXPECT_NE(animator->GetSkeletonPoseOutput(), nullptr);
}

// A write that no move pass preceded (the binding was cleared between the two, here by a new clip list) writes the
// values the binding starts from: the pose the hierarchy had when it was bound, not zeros.
TEST_F(AnimatorComponentTest, AWriteBeforeAnyMoveKeepsTheBoundPose) {
    animator->Update(0.1f); // the idle clip puts the arm at x 1
    arm->GetTransform()->SetLocalRotation(Quaternionf(0, 0.6f, 0, 0.8f));
    controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)}); // clears the binding
    animator->WritePass(0.1f);
    ASSERT_TRUE(animator->IsBound());
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    EXPECT_NEAR(arm->GetTransform()->GetLocalRotation().y, 0.6f, 1e-5f);
    EXPECT_NEAR(arm->GetTransform()->GetLocalRotation().w, 0.8f, 1e-5f);
}

TEST_F(AnimatorComponentTest, CulledByRenderersWithoutAnyItStillEvaluatesButWritesNothing) {
    animator->SetCullingMode(Animator::kBasedOnRenderers);
    animator->Update(0.1f);
    EXPECT_FALSE(animator->IsVisible());
    EXPECT_EQ(ArmX(), 0.0f);
    Animator::StateInfo info;
    ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, info));
    EXPECT_NEAR(info.m_NormalizedTime, 0.1f, 1e-5f); // the state machine ran
    animator->SetCullingMode(Animator::kAlwaysAnimate);
    animator->Update(0.1f);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
}

// The clips playing in a layer are reported as the controller's clips at the leaves' clip indices: the clip a leaf
// plays, or, when no clip of its name is compiled, the first clip of that name (which plays nothing).
TEST_F(AnimatorComponentTest, TheClipStateNamesTheControllersClipOfEachLeaf) {
    AnimationClip* blank = animfixtures::NewClip("Idle"); // no compiled curves
    struct Case {
        std::vector<AnimationClip*> clips;
        AnimationClip* reported;
    };
    for (const Case& c : {Case{{blank, run}, blank}, Case{{blank, idle, run}, idle}}) {
        std::vector<PPtr<AnimationClip>> references;
        for (AnimationClip* clip : c.clips) references.push_back(PPtr<AnimationClip>(clip));
        controller->SetAnimationClips(references);
        animator->Update(0.1f);
        const std::vector<Animator::ClipInfo> playing = animator->GetAnimationClipState(0, true);
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_EQ(playing[0].m_ClipInstanceID, c.reported->GetInstanceID());
        EXPECT_EQ(playing[0].m_Weight, 1.0f);
        EXPECT_TRUE(animator->GetAnimationClipState(0, false).empty());
    }
    DestroySingleObject(blank);
}

// A leaf whose blend-tree node gives a clip index plays the controller's clip at that index, even when an earlier
// clip has the same name (a leaf without one plays the first compiled clip of its name).
TEST_F(AnimatorComponentTest, ALeafPlaysTheClipAtItsClipIndex) {
    AnimationClip* fast = ArmClip("Run", 5.0f, false);
    const ControllerConstant& constant = *controller->GetAsset();
    const StateConstant& runState = *constant.m_StateMachineArray[0].Get()->m_StateConstantArray[1].Get();
    auto& leaf = const_cast<BlendTreeNodeConstant&>(
        *runState.m_BlendTreeConstantArray[0].Get()->m_NodeArray[0].Get());
    struct Case {
        uint32_t clipIndex;
        float armX;
        AnimationClip* reported;
    };
    for (const Case& c : {Case{kNoClip, 3.0f, run}, Case{2, 5.0f, fast}}) {
        leaf.m_ClipIndex = c.clipIndex;
        controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run), PPtr<AnimationClip>(fast)});
        animator->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f);
        animator->Update(0.1f); // into Run
        animator->Update(0.1f);
        EXPECT_NEAR(ArmX(), c.armX, 1e-5f);
        const std::vector<Animator::ClipInfo> playing = animator->GetAnimationClipState(0, true);
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_EQ(playing[0].m_ClipInstanceID, c.reported->GetInstanceID());
    }
    leaf.m_ClipIndex = kNoClip;
    DestroySingleObject(fast);
}

// Waking a controller builds its clip set when it has none and leaves the animators playing it bound.
TEST_F(AnimatorComponentTest, WakingTheControllerKeepsItsAnimatorsBound) {
    ASSERT_TRUE(animator->IsBound());
    static int cleared = 0;
    cleared = 0;
    animator->AddEvent(+[](void*, Object*, int type) { cleared += type == kAnimatorClearEvent; }, nullptr);
    const ClipSetBindings* set = controller->GetClipSetBindings();
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(controller->GetClipSetBindings(), set);
    // Without a set (a new clip list dropped it and its clip links), waking builds one and links the clips.
    controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)});
    ASSERT_EQ(controller->GetClipLinks().GetEntryCount(), 0u);
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(controller->GetClipLinks().GetEntryCount(), 2u);
}

// An avatar read again reads into the constant it holds: its records stay where its animators found them (arrays
// take new storage), and its animators are told only when it wakes. A read that is refused tells them before the
// arena they point into is freed.
TEST_F(AnimatorComponentTest, AnAvatarReadAgainKeepsItsConstantUntilItWakes) {
    ASSERT_TRUE(animator->IsBound());
    static int cleared = 0;
    cleared = 0;
    animator->AddEvent(+[](void*, Object*, int type) { cleared += type == kAnimatorClearEvent; }, nullptr);
    const AvatarConstant* constant = avatar->GetAsset();
    const Skeleton* skeleton = constant->m_AvatarSkeleton.Get();
    const Node* nodes = skeleton->m_Node.Get();
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*avatar, bytes, 0));

    ASSERT_TRUE(ReadObjectFromBuffer(*avatar, bytes, 0));
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(avatar->GetUsers().GetEntryCount(), 1u);
    ASSERT_EQ(avatar->GetAsset(), constant);
    EXPECT_EQ(constant->m_AvatarSkeleton.Get(), skeleton);
    EXPECT_NE(skeleton->m_Node.Get(), nodes);
    EXPECT_EQ(skeleton->m_Count, 1u);
    EXPECT_EQ(constant->m_RootMotionBoneIndex, 0);
    avatar->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(avatar->GetUsers().GetEntryCount(), 0u);

    ASSERT_TRUE(animator->IsBound());
    cleared = 0;
    DynamicArray<uint8_t> shortBytes;
    shortBytes.assign(bytes.begin(), bytes.begin() + bytes.size() / 2);
    {
        LogCapture log;
        ReadObjectFromBuffer(*avatar, shortBytes, 0);
        EXPECT_TRUE(log.Contains("Avatar 'body' refused: the data ends early"));
    }
    EXPECT_EQ(avatar->GetAsset(), nullptr);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(avatar->GetUsers().GetEntryCount(), 0u);
}

// The clip bindings follow the hierarchy flag alone: without a hierarchy (and here without an avatar skeleton to
// stand for one) the arm's curves write no transform, with it they do.
TEST_F(AnimatorComponentTest, WithoutAHierarchyTheClipsWriteNoTransformEvenWithoutASkeleton) {
    for (const bool hierarchy : {false, true}) {
        SCOPED_TRACE(hierarchy);
        arm->GetTransform()->SetLocalPosition(Vector3f(7, 0, 0));
        animator->SetAvatar(nullptr);
        animator->SetHasTransformHierarchy(hierarchy);
        animator->Rebind();
        animator->Update(0.1f);
        ASSERT_TRUE(animator->IsBound());
        EXPECT_NEAR(ArmX(), hierarchy ? 1.0f : 7.0f, 1e-5f);
    }
}

// Update runs both passes with no unscaled time: an unscaled-time animator in play does not advance by the delta
// given; outside play, and in the other modes, it does. The write pass has the given delta in every case, so the
// first evaluation ends.
// Without a hierarchy the write-back job poses the avatar skeleton from the values, its root node at the avatar's
// place; the end of the pass only places the exposed transforms.
TEST_F(AnimatorComponentTest, WithoutAHierarchyTheWriteBackPosesTheSkeletonAtTheAvatarsPlace) {
    animator->SetHasTransformHierarchy(false);
    root->GetTransform()->SetPosition(Vector3f(1, 2, 3));
    root->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    animator->MovePass(0.1f);
    ASSERT_TRUE(animator->BeginWrite());
    EXPECT_EQ(animator->GetSkeletonPoseOutput(), nullptr);
    animator->EvaluateWriteBack();
    const SkeletonPose* pose = animator->GetSkeletonPoseOutput();
    ASSERT_NE(pose, nullptr);
    const xform& place = animator->GetAvatarMemory()->m_AvatarX;
    EXPECT_EQ((*pose)[0].t.y, 2.0f);
    EXPECT_EQ((*pose)[0].s.x, 2.0f);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ((&(*pose)[0].t.x)[k], (&place.t.x)[k]) << k;
        EXPECT_EQ((&(*pose)[0].q.x)[k], (&place.q.x)[k]) << k;
        EXPECT_EQ((&(*pose)[0].s.x)[k], (&place.s.x)[k]) << k;
    }
    animator->EndWrite(0.1f);
    EXPECT_EQ(animator->GetSkeletonPoseOutput(), pose);
}

TEST_F(AnimatorComponentTest, UpdateGivesAnUnscaledTimeAnimatorNoTimeInPlay) {
    struct Case {
        int mode;
        bool playing;
        float advance;
    };
    for (const Case& c : {Case{Animator::kUnscaledTime, true, 0.0f}, Case{Animator::kUnscaledTime, false, 0.5f},
                          Case{Animator::kNormal, true, 0.5f}}) {
        SCOPED_TRACE(c.mode * 10 + c.playing);
        GameObject::SetWorldPlaying(c.playing);
        animator->SetUpdateMode(c.mode);
        animator->ClearBindings();
        animator->Update(0.25f);
        ASSERT_NE(animator->GetAvatarMemory(), nullptr);
        EXPECT_FALSE(animator->GetAvatarMemory()->m_FirstEval);
        Animator::StateInfo start;
        ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, start));
        animator->Update(0.5f);
        Animator::StateInfo info;
        ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, info));
        EXPECT_NEAR(info.m_NormalizedTime - start.m_NormalizedTime, c.advance, 1e-5f);
    }
    GameObject::SetWorldPlaying(false);
}

// Without a controller the animator stays unbound, but its avatar part, once built, is kept: asking for the avatar
// constant again does not clear and rebuild it.
TEST_F(AnimatorComponentTest, WithoutAControllerTheAvatarPartIsBuiltOnce) {
    animator->SetController(nullptr);
    int clears = 0;
    auto count = [](void* user, Object*, int eventType) {
        if (eventType == kAnimatorClearEvent) ++*static_cast<int*>(user);
    };
    animator->AddEvent(count, &clears);
    const AvatarConstant* first = animator->GetAvatarConstant();
    EXPECT_EQ(first, avatar->GetAsset());
    const int built = clears;
    EXPECT_EQ(animator->GetAvatarConstant(), first);
    EXPECT_EQ(animator->GetAvatarConstant(), first);
    EXPECT_EQ(clears, built);
    EXPECT_FALSE(animator->IsBound());
    animator->RemoveEvent(count, &clears);
}

// The manager keeps each list as an array, every animator knowing its place: removing the middle of three moves
// the third into its place.
TEST_F(AnimatorComponentTest, RemovingAnAnimatorMovesTheLastOfItsListIntoItsPlace) {
    AnimatorManager* manager = GetAnimatorManager();
    ASSERT_NE(manager, nullptr);
    GameObject* second = nullptr;
    GameObject* third = nullptr;
    Animator* middle = AddBody(second);
    Animator* last = AddBody(third);
    const std::vector<Animator*>& list = manager->GetList(false);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], middle);
    EXPECT_EQ(last->GetManagerListIndex(false), 2);
    middle->SetEnabled(false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], last);
    EXPECT_EQ(last->GetManagerListIndex(false), 1);
    EXPECT_EQ(middle->GetManagerListIndex(false), -1);
    EXPECT_EQ(animator->GetManagerListIndex(false), 0);
    DestroyObjectImmediate(second);
    DestroyObjectImmediate(third);
    EXPECT_EQ(list.size(), 1u);
}

// In the manager while enabled, active and with a controller reference (a reference to a missing object counts),
// in the list of its update mode; waking a loaded animator moves it to the list its mode names.
TEST_F(AnimatorComponentTest, ManagerMembershipFollowsTheAnimatorsState) {
    AnimatorManager* manager = GetAnimatorManager();
    ASSERT_NE(manager, nullptr);
    auto in = [&](bool physics) { return animator->GetManagerListIndex(physics) >= 0; };
    ASSERT_TRUE(in(false));
    animator->SetEnabled(false);
    animator->AddToManager(); // a disabled animator is not taken
    EXPECT_FALSE(in(false));
    animator->SetEnabled(true);
    EXPECT_TRUE(in(false));

    root->Deactivate(kNormalDeactivate);
    animator->AddToManager(); // nor one of an inactive object
    EXPECT_FALSE(in(false));
    root->Activate();
    EXPECT_TRUE(in(false));

    animator->SetController(nullptr);
    EXPECT_FALSE(in(false));
    animator->AddToManager(); // nor one without a controller
    EXPECT_FALSE(in(false));
    // A reference whose object is gone: in the manager, never bound, never evaluated.
    AnimatorController* gone = Produce<AnimatorController>("gone");
    animator->SetController(gone);
    DestroySingleObject(gone);
    EXPECT_TRUE(in(false));
    EXPECT_FALSE(animator->IsBound());
    manager->Update(false, 0.1f);
    EXPECT_EQ(ArmX(), 0.0f);
    animator->SetController(controller);

    animator->SetUpdateMode(Animator::kUnscaledTime);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(in(false));
    animator->SetUpdateMode(Animator::kAnimatePhysics);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(in(false));
    EXPECT_TRUE(in(true));
    EXPECT_EQ(manager->GetList(true).size(), 1u);
    EXPECT_EQ(manager->GetList(false).size(), 0u);
}

// Waking and a new controller bind at once: the next pass finds the animator bound and has nothing to rebuild.
TEST_F(AnimatorComponentTest, WakingAndANewControllerBindAtOnce) {
    int clears = 0;
    auto count = [](void* user, Object*, int eventType) {
        if (eventType == kAnimatorClearEvent) ++*static_cast<int*>(user);
    };
    animator->AddEvent(count, &clears);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    const int awake = clears;
    EXPECT_TRUE(animator->IsBound());
    EXPECT_EQ(clears, awake) << "bound when woken";

    AnimatorController* other = Produce<AnimatorController>("other");
    ASSERT_TRUE(other->SetAsset(const_cast<ControllerConstant*>(controller->GetAsset()), 0));
    other->SetAnimationClips(controller->GetAnimationClips());
    animator->SetController(other);
    const int set = clears;
    EXPECT_TRUE(animator->IsBound());
    EXPECT_EQ(clears, set) << "bound when the controller was set";
    animator->SetController(controller);
    animator->RemoveEvent(count, &clears);
    DestroySingleObject(other);
}

// A frame of 0.1 s as the time manager reports it.
class FrameClock : public ITimeManager {
public:
    double GetCurTime() const override { return 0.0; }
    int32_t GetFrameCount() const override { return 0; }
    float GetDeltaTime() const override { return 0.1f; }
};

TEST_F(AnimatorComponentTest, ACulledAnimatorComingIntoViewWritesItsPoseAtOnce) {
    FrameClock clock;
    ITimeManager* previous = GetITimeManager();
    SetITimeManager(&clock);
    GameObject::SetWorldPlaying(true);
    animator->SetCullingMode(Animator::kBasedOnRenderers);
    ASSERT_TRUE(GetAnimatorManager() != nullptr);
    GetAnimatorManager()->Update(false, 0.1f);
    EXPECT_EQ(ArmX(), 0.0f) << "culled: nothing written";

    // A renderer added to the animator's object joins the culling; when it is seen, the pose is written in that
    // same frame, without another move.
    Renderer* renderer = static_cast<Renderer*>(AddTestComponent(*root, MeshRenderer::kClassID));
    Animator::StateInfo before;
    ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, before));
    renderer->InvokeEvent(kRendererBecameVisibleEvent);
    EXPECT_TRUE(animator->IsVisible());
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    // It has not written since it was bound (its first evaluation is still pending): it moves by the frame first.
    Animator::StateInfo after;
    ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, after));
    EXPECT_NEAR(after.m_NormalizedTime, before.m_NormalizedTime + 0.1f, 1e-5f);

    // Out of view again, then seen: written in a frame of time since, it only writes.
    renderer->InvokeEvent(1);
    EXPECT_FALSE(animator->IsVisible());
    renderer->InvokeEvent(kRendererBecameVisibleEvent);
    EXPECT_TRUE(animator->IsVisible());
    Animator::StateInfo again;
    ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, again));
    EXPECT_EQ(again.m_NormalizedTime, after.m_NormalizedTime);
    // Destroyed while seen: the animator is culled again.
    DestroyObjectImmediate(renderer);
    EXPECT_FALSE(animator->IsVisible());
    GameObject::SetWorldPlaying(false);
    SetITimeManager(previous);
}

// Renderers tell only when their visibility changes: collecting them again (a new culling mode, a rebind) keeps
// what they last told; only a hierarchy without any renderer is culled at once.
TEST_F(AnimatorComponentTest, RecollectingTheRenderersKeepsTheVisibleFlag) {
    Renderer* renderer = static_cast<Renderer*>(AddTestComponent(*root, MeshRenderer::kClassID));
    animator->InitializeVisibilityCulling();
    ASSERT_TRUE(animator->IsVisible()); // always animate
    animator->SetCullingMode(Animator::kBasedOnRenderers);
    EXPECT_TRUE(animator->IsVisible()) << "no renderer has reported yet";
    renderer->InvokeEvent(1);
    EXPECT_FALSE(animator->IsVisible());
    renderer->InvokeEvent(kRendererBecameVisibleEvent);
    ASSERT_TRUE(animator->IsVisible());
    // A rebind (here after a change of the controller asset) does not collect them again.
    animator->ClearBindings();
    ASSERT_TRUE(animator->IsBound());
    EXPECT_TRUE(animator->IsVisible());
    animator->Update(0.1f);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f) << "written while seen";
    DestroyObjectImmediate(renderer);
    EXPECT_FALSE(animator->IsVisible());
}

// An unscaled-time animator coming into view in play writes its pose at once but moves by the unscaled time the
// immediate pass has (none), not by the frame's scaled delta.
TEST_F(AnimatorComponentTest, AnUnscaledTimeAnimatorComingIntoViewMovesByNoTime) {
    FrameClock clock;
    ITimeManager* previous = GetITimeManager();
    SetITimeManager(&clock);
    GameObject::SetWorldPlaying(true);
    animator->SetUpdateMode(Animator::kUnscaledTime);
    animator->SetCullingMode(Animator::kBasedOnRenderers);
    Renderer* renderer = static_cast<Renderer*>(AddTestComponent(*root, MeshRenderer::kClassID));
    ASSERT_FALSE(animator->IsVisible());
    ASSERT_TRUE(animator->IsBound());
    Animator::StateInfo before;
    ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, before));
    renderer->InvokeEvent(kRendererBecameVisibleEvent);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    Animator::StateInfo after;
    ASSERT_TRUE(animator->GetAnimatorStateInfo(0, true, after));
    EXPECT_EQ(after.m_NormalizedTime, before.m_NormalizedTime);
    GameObject::SetWorldPlaying(false);
    SetITimeManager(previous);
}

// Setting a controller on an inactive object leaves its (already cleared) binding alone: listeners hear nothing.
TEST_F(AnimatorComponentTest, ANewControllerOnAnInactiveObjectTellsNoListener) {
    static int cleared = 0;
    cleared = 0;
    animator->AddEvent(+[](void*, Object*, int type) { cleared += type == kAnimatorClearEvent; }, nullptr);
    root->Deactivate(kNormalDeactivate);
    const int afterDeactivation = cleared;
    animator->SetController(nullptr);
    EXPECT_EQ(cleared, afterDeactivation);
    root->Activate();
    animator->SetController(controller);
    EXPECT_TRUE(animator->IsBound());
}

TEST_F(AnimatorComponentTest, TheLoopsFramePassesRunOnlyWhileTimeMoves) {
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    ASSERT_NE(callbacks.slots[ModuleCallbacks::kAnimatorFirstPass], nullptr);
    const auto frame = [&callbacks] {
        callbacks.slots[ModuleCallbacks::kAnimatorFirstPass]();
        callbacks.slots[ModuleCallbacks::kAnimatorSecondPass]();
    };
    Object* previous = GetManagerPtrFromContext(kTimeManagerSlot);
    for (bool playing : {false, true}) {
        // Outside play a new clock gives frames of no length; in play its nominal step.
        GameObject::SetWorldPlaying(playing);
        auto* time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        SetManagerPtrInContext(kTimeManagerSlot, time);
        frame();
        EXPECT_EQ(ArmX(), playing ? 1.0f : 0.0f) << (playing ? "in play" : "no delta time: nothing runs");
        SetManagerPtrInContext(kTimeManagerSlot, previous);
        DestroySingleObject(time);
    }
    GameObject::SetWorldPlaying(false);
}

TEST_F(AnimatorComponentTest, TheManagerEvaluatesAnimatorsAsJobsOnWorkers) {
    // Eight more bodies playing the same controller; half of them asked to run.
    std::vector<GameObject*> bodies;
    std::vector<Animator*> animators{animator};
    for (int i = 0; i < 8; ++i) {
        GameObject* body = nullptr;
        Animator* extra = AddBody(body);
        bodies.push_back(body);
        animators.push_back(extra);
    }
    AnimatorManager* manager = GetAnimatorManager();
    ASSERT_NE(manager, nullptr);
    JobScheduler scheduler(2, 4);
    manager->SetJobScheduler(&scheduler);
    manager->Update(false, 0.25f);
    for (size_t i = 0; i < animators.size(); i += 2)
        animators[i]->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f);
    manager->Update(false, 0.25f);
    manager->Update(false, 0.5f);
    manager->SetJobScheduler(nullptr);
    for (size_t i = 0; i < animators.size(); ++i) {
        SCOPED_TRACE(i);
        Transform* body = animators[i]->GetGameObject()->GetTransform();
        const bool running = i % 2 == 0;
        EXPECT_NEAR(body->GetChild(0)->GetLocalPosition().x, running ? 3.0f : 1.0f, 1e-5f);
        EXPECT_NEAR(body->GetPosition().z, running ? 1.5f : 0.0f, 1e-4f); // 2 m/s over the last 0.75 s
    }
    for (GameObject* body : bodies) DestroyObjectImmediate(body);
}

// The write pass stores every animator's transforms (the write-back, a job per animator) before any of them is told
// of its changes on the main thread: when the first animator's arm hears of its move, the second's arm has moved.
TEST_F(AnimatorComponentTest, EveryWriteBackRunsBeforeTheChangesAreSent) {
    GameObject* body = nullptr;
    AddBody(body);
    Transform* limb = body->GetTransform()->GetChild(0);
    auto* listener = AddTestComponent<TestRecorder>(*arm);
    std::vector<float> secondArmX;
    listener->onTransformChanged = [&](TestRecorder&, int32_t) {
        secondArmX.push_back(limb->GetLocalPosition().x);
    };
    AnimatorManager* manager = GetAnimatorManager();
    ASSERT_NE(manager, nullptr);
    JobScheduler scheduler(2, 4);
    manager->SetJobScheduler(&scheduler);
    manager->Update(false, 0.25f);
    manager->SetJobScheduler(nullptr);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    ASSERT_FALSE(secondArmX.empty());
    EXPECT_NEAR(secondArmX.back(), 1.0f, 1e-5f); // the last message: the write pass's (the move pass's come first)
    DestroyObjectImmediate(listener); // it records every message
    // A warm frame of both passes allocates nothing (the pass's lists are kept).
    manager->SetJobScheduler(&scheduler);
    manager->Update(false, 0.25f);
    const uint64_t before = GetThreadHeapAllocationCount();
    manager->Update(false, 0.25f);
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);
    manager->SetJobScheduler(nullptr);
    DestroyObjectImmediate(body);
}

// A human's bones are written from the avatar skeleton's local pose: the human nodes from the human pose, the other
// bound nodes (here "rig", above the human's first bone) at the avatar's skeleton pose; node 0 is never written.
// The human's first bone is placed under the world transform of the human root's node ("b0", below "rig"), so the
// body stands where its pose puts it however far "rig" lifts that node.
TEST_F(AnimatorComponentTest, AHumansBoundNodesAreWrittenFromTheAvatarSkeletonsLocalPose) {
    auto hipsWorld = [&](float rigHeight) -> Vector3f {
        SmallHumanoid humanoid;
        const Skeleton& humanSkeleton = *humanoid.skeleton;
        const uint32_t humanCount = humanSkeleton.m_Count;
        // The avatar skeleton: the animator's object, "rig", then the human's nodes "b0" .. below "rig".
        memory::Allocator& b = avatar->GetAllocator();
        Skeleton* skeleton = CreateSkeleton(humanCount + 2, 0, b);
        SkeletonPose* pose = CreateSkeletonPose(*skeleton, b);
        GameObject* body = MakeTestGameObject("human");
        std::vector<GameObject*> nodes{body, MakeTestGameObject("rig")};
        std::vector<std::string> paths{"", "rig"};
        nodes[1]->GetTransform()->SetParent(body->GetTransform(), false);
        skeleton->m_Node.Get()[0].m_ParentId = -1;
        skeleton->m_Node.Get()[1].m_ParentId = 0;
        (*pose)[1].t = F4(0, rigHeight, 0, 0);
        Avatar* human = Produce<Avatar>("human");
        auto* map = static_cast<int32_t*>(human->GetAllocator().Allocate(sizeof(int32_t) * humanCount, 4));
        for (uint32_t h = 0; h < humanCount; ++h) {
            const int32_t parent = humanSkeleton.m_Node.Get()[h].m_ParentId;
            const uint32_t above = parent < 0 ? 1 : uint32_t(parent) + 2;
            const std::string name = "b" + std::to_string(h);
            nodes.push_back(MakeTestGameObject(name.c_str()));
            nodes.back()->GetTransform()->SetParent(nodes[above]->GetTransform(), false);
            paths.push_back(paths[above] + "/" + name);
            skeleton->m_Node.Get()[h + 2].m_ParentId = int32_t(above);
            (*pose)[h + 2] = (*humanoid.defaultPose)[h];
            map[h] = int32_t(h + 2);
        }
        for (uint32_t n = 0; n < skeleton->m_Count; ++n)
            skeleton->m_ID.Get()[n] = AnimationNameHash(paths[n].c_str());
        auto* constant = New<AvatarConstant>(human->GetAllocator());
        constant->m_AvatarSkeleton.Set(skeleton);
        constant->m_AvatarSkeletonPose.Set(pose);
        constant->m_DefaultPose.Set(pose);
        constant->m_Human.Set(&humanoid.human);
        constant->m_HumanSkeletonIndexArray.m_Count = humanCount;
        constant->m_HumanSkeletonIndexArray.m_Data.Set(map);
        human->SetAsset(constant, 0);
        auto* player = static_cast<Animator*>(AddTestComponent(*body, Animator::kClassID));
        player->SetApplyRootMotion(false);
        player->SetAvatar(human);
        player->SetController(controller);
        EXPECT_TRUE(player->IsBound());
        // Moved after the binding: the write pass puts "rig" back at the skeleton pose and leaves the root alone.
        body->GetTransform()->SetLocalPosition(Vector3f(3, 0, 0));
        nodes[1]->GetTransform()->SetLocalPosition(Vector3f(7, 7, 7));
        nodes[3]->GetTransform()->SetLocalPosition(Vector3f(7, 7, 7)); // the hips (human node 1)
        player->Update(0.1f);
        EXPECT_EQ(body->GetTransform()->GetLocalPosition().x, 3.0f);
        const Vector3f rig = nodes[1]->GetTransform()->GetLocalPosition();
        EXPECT_NEAR(rig.x, 0.0f, 1e-5f); // under the body's world transform and back
        EXPECT_NEAR(rig.y, rigHeight, 1e-5f);
        EXPECT_NE(nodes[3]->GetTransform()->GetLocalPosition().x, 7.0f); // the human pose
        const Vector3f hips = nodes[3]->GetTransform()->GetPosition();
        DestroyObjectImmediate(body);
        DestroySingleObject(human);
        return hips;
    };
    const Vector3f lifted = hipsWorld(5.0f), level = hipsWorld(0.0f);
    EXPECT_LT(Magnitude(lifted - level), 1e-4f) << lifted.y << " " << level.y;
}

// An object-reference (bound type 3) or float (1) property of the arm's transform, reached through a custom
// binding: it records what it got.
struct RecordingObjectBinding : IAnimationBinding {
    explicit RecordingObjectBinding(int32_t type = 3) : boundType(type) {}
    int32_t boundType;
    mutable int32_t value = -7;
    mutable float floatValue = -7;
    mutable int sets = 0;
    float GetFloat(const BoundTarget&) const override { return floatValue; }
    void SetFloat(const BoundTarget&, float v) const override { floatValue = v; }
    void SetObjectReference(const BoundTarget&, int32_t id) const override {
        value = id;
        ++sets;
    }
    int32_t GetObjectReference(const BoundTarget&) const override { return value; }
    bool MakeBinding(const char*, bool, GenericBinding&) const override { return false; }
    int32_t Bind(Object&, const GenericBinding&, uintptr_t&) const override { return boundType; }
};

TEST_F(AnimatorComponentTest, ObjectReferenceCurvesPickFromTheClipsObjectList) {
    RecordingObjectBinding binding;
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_TRUE(cache->RegisterBinding(4, 21, &binding));
    struct Case {
        float curveValue;
        int32_t expected;
    };
    // Entry 1 of the list; a value past the list (or not a number) keeps the bound object's own reference.
    for (const Case& c : {Case{1.0f, 222}, Case{5.0f, -7}, Case{std::numeric_limits<float>::quiet_NaN(), -7}}) {
        SCOPED_TRACE(c.curveValue);
        binding.value = -7;
        AnimationClip* clip = idle;
        ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
        muscle->m_Clip.Set(MakeClip(clip->GetClipAllocator(), {}, 0, {1, 0, 0, c.curveValue}, 1, true)->m_Clip.Get());
        clip->m_MuscleClipSize = MuscleClipByteSize(*muscle);
        GenericBinding object;
        object.path = AnimationNameHash("arm");
        object.attribute = 77;
        object.classID = 4;
        object.customType = 21;
        object.isPPtrCurve = 1;
        clip->m_ClipBindingConstant.genericBindings.resize(1);
        clip->m_ClipBindingConstant.genericBindings.push_back(object);
        clip->m_ClipBindingConstant.pptrCurveMapping.clear();
        for (int32_t id : {111, 222}) {
            ObjectRef reference;
            reference.instanceID = id;
            clip->m_ClipBindingConstant.pptrCurveMapping.push_back(reference);
        }
        controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)});
        animator->Update(0.1f);
        EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
        EXPECT_EQ(binding.value, c.expected);
    }
    cache->RegisterBinding(4, 21, nullptr);
}

TEST_F(AnimatorComponentTest, ADestroyedBoundTransformIsNoLongerWritten) {
    animator->Update(0.1f);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    DestroyObjectImmediate(arm);
    arm = nullptr;
    animator->Update(0.1f); // writes nothing to the freed transform
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsBound());
}

TEST_F(AnimatorComponentTest, AConstantChannelAtItsRestValueIsNotWritten) {
    // Only "Idle" plays: the arm's position is the constant (1, 0, 0) in every clip the controller has.
    controller->SetAnimationClips({PPtr<AnimationClip>(idle)});
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        arm->GetTransform()->SetLocalPosition(Vector3f(1, 0, 0)); // the rest pose holds the constant
        animator->SetAllowConstantClipSamplingOptimization(allow);
        animator->Update(0.1f);
        ASSERT_TRUE(animator->IsBound());
        arm->GetTransform()->SetLocalPosition(Vector3f(7, 0, 0)); // a script moves it after binding
        animator->Update(0.1f);
        EXPECT_NEAR(ArmX(), allow ? 7.0f : 1.0f, 1e-5f);
    }
    // A constant that differs from the rest pose is written.
    arm->GetTransform()->SetLocalPosition(Vector3f(0, 0, 0));
    animator->SetAllowConstantClipSamplingOptimization(true);
    animator->Update(0.1f);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
}

// Idle animates a float first and then holds the arm at the constant (5, 6, 7): the constant lies after the clip's
// last animated curve. An animator that writes it samples every curve, so the arm plays the stored constant; one
// that writes no constant samples the animated curve only.
TEST_F(AnimatorComponentTest, AConstantAfterTheLastAnimatedCurvePlaysItsStoredValueWhenWritten) {
    ClipMuscleConstant* muscle = idle->GetOrCreateMuscleClip();
    muscle->m_Clip.Set(MakeClip(idle->GetClipAllocator(), {}, 0, {0.5f, 5, 6, 7}, 1, true)->m_Clip.Get());
    idle->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    GenericBinding animated; // a float of a component the arm lacks: bound to nothing, always animated
    animated.path = AnimationNameHash("arm");
    animated.attribute = 77;
    animated.classID = 114;
    auto& bindings = idle->m_ClipBindingConstant.genericBindings;
    bindings.insert(bindings.begin(), animated);
    controller->SetAnimationClips({PPtr<AnimationClip>(idle)});
    struct Case {
        const char* what;
        bool hierarchy, allow;
        Vector3f rest;
        uint32_t sampled;
        float armX; // after a script moved the arm to x = 9 (NaN: not checked)
    };
    const float unchecked = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a constant apart from the rest pose", true, true, Vector3f(0, 0, 0), 4, 5},
        {"every constant at the rest pose", true, true, Vector3f(5, 6, 7), 1, 9},
        {"the optimisation off", true, false, Vector3f(5, 6, 7), 4, 5},
        {"stripped, no constant on a skeleton node", false, true, Vector3f(0, 0, 0), 1, unchecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animator->SetHasTransformHierarchy(c.hierarchy);
        animator->SetAllowConstantClipSamplingOptimization(c.allow);
        arm->GetTransform()->SetLocalPosition(c.rest);
        {
            memory::KinetraAllocator heap;
            AnimatorBindings set;
            animator->BindAvatar(set, avatar->GetAsset(), heap);
            animator->BindController(set, *controller->GetAsset(), *controller->GetClipSetBindings(), heap);
            ASSERT_NE(set.m_AnimationSetMemory, nullptr);
            const ClipMemory& sampling = *set.m_AnimationSetMemory->m_ClipMemories[0];
            EXPECT_EQ(sampling.m_CacheCount + sampling.m_ConstantCount, c.sampled);
            Animator::ReleaseBindings(set, heap);
            EXPECT_EQ(heap.GetLiveCount(), 0);
        }
        animator->Update(0.1f);
        ASSERT_TRUE(animator->IsBound());
        arm->GetTransform()->SetLocalPosition(Vector3f(9, 0, 0));
        animator->Update(0.1f);
        if (std::isnan(c.armX)) continue;
        const Vector3f p = arm->GetTransform()->GetLocalPosition();
        EXPECT_NEAR(p.x, c.armX, 1e-5f);
        if (c.armX == 5) {
            EXPECT_NEAR(p.y, 6.0f, 1e-5f);
            EXPECT_NEAR(p.z, 7.0f, 1e-5f);
        }
    }
}

TEST_F(AnimatorComponentTest, CurvesOnTheAnimatorsOwnTransformGiveWayToRootMotion) {
    // Idle also places the body itself at (5, 6, 7).
    ClipMuscleConstant* muscle = idle->GetOrCreateMuscleClip();
    muscle->m_Clip.Set(MakeClip(idle->GetClipAllocator(), {}, 0, {1, 0, 0, 5, 6, 7}, 1, true)->m_Clip.Get());
    idle->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    GenericBinding own;
    own.path = 0;
    own.attribute = 1;
    own.classID = 4;
    idle->m_ClipBindingConstant.genericBindings.push_back(own);
    controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)});
    animator->Update(0.1f); // root motion (the avatar's root node) owns the body: idle has no motion
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    EXPECT_NEAR(root->GetTransform()->GetPosition().x, 0.0f, 1e-5f);
    animator->SetAvatar(nullptr); // no root motion: the curves place the body
    animator->Update(0.1f);
    const Vector3f p = root->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 6.0f, 1e-5f);
    EXPECT_NEAR(p.z, 7.0f, 1e-5f);
}

TEST_F(AnimatorComponentTest, AGenericRootMotionNodeMovesTheBodyAndStaysInPlace) {
    // Run now moves the arm along z with the motion (dense: T.z, arm x, y, z; constants: T.x, T.y, Q).
    ClipMuscleConstant* muscle = run->GetOrCreateMuscleClip();
    muscle->m_Clip.Set(
        MakeClip(run->GetClipAllocator(), {{0, 3, 0, 0}, {2, 3, 0, 2}}, 1, {0, 0, 0, 0, 0, 1}, 1, true)->m_Clip.Get());
    run->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    const int32_t motionCurves[7] = {4, 5, 0, 6, 7, 8, 9};
    for (int k = 0; k < 7; ++k) muscle->m_IndexArray[k] = motionCurves[k];
    controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)});
    // An avatar whose arm carries root motion, through the root-motion chain body -> arm.
    Avatar* armAvatar = Produce<Avatar>("arm");
    memory::Allocator& b = armAvatar->GetAllocator();
    auto* constant = New<AvatarConstant>(b);
    Skeleton* skeleton = CreateSkeleton(2, 0, b);
    Skeleton* chain = CreateSkeleton(2, 0, b);
    for (Skeleton* s : {skeleton, chain}) {
        s->m_Node.Get()[1].m_ParentId = 0;
        s->m_ID.Get()[1] = AnimationNameHash("arm");
    }
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, b));
    constant->m_RootMotionBoneIndex = 1;
    constant->m_RootMotionSkeleton.Set(chain);
    FillArray<int32_t>(b, constant->m_RootMotionSkeletonIndexArray, {0, 1});
    armAvatar->SetAsset(constant, 0);
    animator->SetAvatar(armAvatar);
    root->GetTransform()->SetLocalScale(Vector3f(2, 2, 2)); // the body travels by its scale

    animator->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f);
    animator->Update(0.25f);
    const float z0 = RootZ();
    for (int frame = 0; frame < 2; ++frame) {
        animator->Update(0.25f);
        // The arm's travel is the body's: the arm keeps its place under the body.
        const Vector3f p = arm->GetTransform()->GetLocalPosition();
        EXPECT_NEAR(p.x, 3.0f, 1e-4f);
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(RootZ() - z0, 2.0f, 1e-4f);

    // The root node carrying root motion (the fixture's avatar): the arm travels under the moving body as well.
    animator->SetAvatar(avatar);
    animator->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f);
    animator->Update(0.25f);
    animator->Update(0.25f);
    EXPECT_GT(std::fabs(arm->GetTransform()->GetLocalPosition().z), 0.1f);
    DestroySingleObject(armAvatar);
}

std::vector<std::string> g_FiredEvents;

TEST_F(AnimatorComponentTest, ClipEventsFireAsTheirTimesArePassed) {
    AnimationEvent step;
    step.time = 0.5f;
    step.functionName = "Step";
    run->m_Events.push_back(step);
    controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)}); // rebind with the events
    const FireAnimationEventFunction previous = GetFireAnimationEventFunction();
    SetFireAnimationEventFunction(+[](AnimationEvent& event, AnimationState*, Component* receiver) {
        g_FiredEvents.push_back(event.functionName + (receiver != nullptr ? " to animator" : ""));
        return true;
    });
    g_FiredEvents.clear();
    animator->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f);
    animator->Update(0.25f); // Run starts at 0
    animator->Update(0.2f);
    EXPECT_TRUE(g_FiredEvents.empty());
    animator->Update(0.4f); // 0.2 -> 0.6 passes 0.5 s of the looping clip
    EXPECT_EQ(g_FiredEvents, std::vector<std::string>{"Step to animator"});
    animator->Update(0.5f); // 0.6 -> 0.1 across the loop: nothing
    EXPECT_EQ(g_FiredEvents.size(), 1u);
    animator->Update(0.5f); // 0.1 -> 0.6 passes it again
    EXPECT_EQ(g_FiredEvents.size(), 2u);
    SetFireAnimationEventFunction(previous);
}

// The events are read from the controller's clips as they fire: an event added to a clip that is already playing
// fires without a rebind.
TEST_F(AnimatorComponentTest, AnEventAddedToAPlayingClipFires) {
    const FireAnimationEventFunction previous = GetFireAnimationEventFunction();
    SetFireAnimationEventFunction(+[](AnimationEvent& event, AnimationState*, Component*) {
        g_FiredEvents.push_back(event.functionName);
        return true;
    });
    g_FiredEvents.clear();
    animator->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f);
    animator->Update(0.25f); // Run starts at 0
    ASSERT_TRUE(animator->IsBound());
    AnimationEvent step;
    step.time = 0.5f;
    step.functionName = "Step";
    run->m_Events.push_back(step);
    animator->Update(0.4f); // 0 -> 0.4
    animator->Update(0.2f); // 0.4 -> 0.6 passes 0.5 s
    EXPECT_EQ(g_FiredEvents, std::vector<std::string>{"Step"});
    SetFireAnimationEventFunction(previous);
    run->m_Events.clear();
}

// The manager fires every animator's clip events before any root motion of the frame applies, and the motion was
// taken before the events: a handler that moves its object (an outside move) is where the object stays.
TEST_F(AnimatorComponentTest, ClipEventsOfEveryAnimatorRunBeforeAnyRootMotion) {
    AnimationEvent step;
    step.time = 0.5f;
    step.functionName = "Step";
    run->m_Events.push_back(step);
    controller->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)});
    GameObject* other = nullptr;
    Animator* second = AddBody(other);
    static std::vector<float> seen; // per event: the first body's z when it fired
    static Transform* first = nullptr;
    static Transform* teleported = nullptr;
    seen.clear();
    first = root->GetTransform();
    teleported = nullptr;
    const FireAnimationEventFunction previous = GetFireAnimationEventFunction();
    SetFireAnimationEventFunction(+[](AnimationEvent&, AnimationState*, Component* receiver) {
        seen.push_back(first->GetPosition().z);
        if (teleported != nullptr && receiver != nullptr && receiver->GetGameObject()->GetTransform() == teleported)
            teleported->SetPosition(Vector3f(0, 0, 100));
        return true;
    });
    for (Animator* a : {animator, second}) {
        a->SetFloatID(static_cast<int32_t>(kSpeedParam), 1.0f);
        a->Update(0.25f); // Run starts at 0
        a->Update(0.2f);
    }
    const float z0 = RootZ();
    GetAnimatorManager()->Update(false, 0.4f); // 0.2 -> 0.6 passes the event in both
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], z0);
    EXPECT_EQ(seen[1], z0) << "the second animator's event ran after the first one's root motion";
    EXPECT_NEAR(RootZ() - z0, 0.8f, 1e-4f);

    // The second body's handler puts it elsewhere: the frame's motion was already taken, and it stays there.
    teleported = other->GetTransform();
    GetAnimatorManager()->Update(false, 0.95f); // 0.6 -> 0.55 of the next loop passes the event again
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(other->GetTransform()->GetPosition().z, 100.0f, 1e-4f);
    teleported = nullptr;
    GetAnimatorManager()->Update(false, 0.25f);
    EXPECT_NEAR(other->GetTransform()->GetPosition().z, 100.5f, 1e-4f) << "root motion goes on from the new place";
    SetFireAnimationEventFunction(previous);
    DestroyObjectImmediate(other);
}

// A state played backwards (speed -1) runs its clip from the end down: its events fire as that falling clip time
// passes them, each once, and never for a step that passes none.
TEST_F(AnimatorComponentTest, ClipEventsOfAStatePlayedBackwardsFireOnceAsTheFallingTimePassesThem) {
    AnimationEvent step;
    step.time = 0.5f;
    step.functionName = "Step";
    run->m_Events.push_back(step);
    AnimatorController* backwards = Produce<AnimatorController>("backwards");
    memory::Allocator& a = backwards->GetAllocator();
    const BlendTreeConstant* runTree = CreateSingleClipBlendTree(AnimationNameHash("Run"), a);
    const StateConstant* states[] = {CreateStateConstant(nullptr, 0, -1, false, false, 0, &runTree, 1,
                                                         AnimationNameHash("Run"), kRunPath, 0, true, a)};
    auto* constant = New<ControllerConstant>(a);
    auto* layer = New<LayerConstant>(a);
    layer->m_StateMachineIndex = 0;
    FillRefs(a, constant->m_LayerArray, std::vector<LayerConstant*>{layer});
    FillRefs(a, constant->m_StateMachineArray,
             std::vector<StateMachineConstant*>{CreateStateMachineConstant(states, 1, 0, nullptr, 0, 1, a)});
    auto* params = Parameters(a, {});
    constant->m_Values.Set(params);
    constant->m_DefaultValues.Set(CreateValueArray(*params, a));
    AssignLeafIndexOffsets(*constant);
    backwards->SetAsset(constant, 0);
    backwards->SetAnimationClips({PPtr<AnimationClip>(idle), PPtr<AnimationClip>(run)});
    animator->SetApplyRootMotion(false);
    animator->SetController(backwards);

    const FireAnimationEventFunction previous = GetFireAnimationEventFunction();
    SetFireAnimationEventFunction(+[](AnimationEvent& event, AnimationState*, Component*) {
        g_FiredEvents.push_back(event.functionName);
        return true;
    });
    g_FiredEvents.clear();
    animator->Update(0.0f); // clip time 1
    animator->Update(0.2f); // 1 -> 0.8
    EXPECT_TRUE(g_FiredEvents.empty());
    animator->Update(0.4f); // 0.8 -> 0.4 passes 0.5
    EXPECT_EQ(g_FiredEvents, std::vector<std::string>{"Step"});
    animator->Update(0.1f); // 0.4 -> 0.3: the event lies behind
    EXPECT_EQ(g_FiredEvents.size(), 1u);
    SetFireAnimationEventFunction(previous);
    animator->SetController(controller);
    DestroySingleObject(backwards);
}

TEST_F(AnimatorComponentTest, SamplingAClipPosesTheHierarchy) {
    // Through the animator: the compiled curves of a generic clip.
    run->m_AnimationType = AnimationClip::kGeneric;
    SampleAnimation(*root, *run, 0.5f, 0);
    EXPECT_NEAR(ArmX(), 3.0f, 1e-5f);

    // Without an animator: the clip's own curves at the wrapped time; single-key curves and unknown paths are
    // skipped, a zero rotation becomes the identity.
    GameObject* plain = MakeTestGameObject("plain");
    GameObject* hand = MakeTestGameObject("hand");
    hand->GetTransform()->SetParent(plain->GetTransform(), false);
    TestRecorder* heard = AddTestComponent<TestRecorder>(*hand);
    AnimationClip* clip = animfixtures::NewClip("wave");
    animfixtures::AddPositionCurve(*clip, "hand",
                                   animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(2, 0, 0)}}));
    animfixtures::AddPositionCurve(*clip, "missing",
                                   animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(2, 0, 0)}}));
    animfixtures::AddPositionCurve(*clip, "", animfixtures::MakeVec3Curve({{0.0f, Vector3f(7, 7, 7)}}));
    Quaternionf zero;
    zero.w = 0;
    animfixtures::AddRotationCurve(*clip, "hand", animfixtures::MakeQuatCurve({{0.0f, zero}, {1.0f, zero}}));
    clip->ClipWasModified(false);
    heard->transformChangedMasks.clear();
    SampleAnimation(*plain, *clip, 2.5f, 2); // looping: 0.5 s
    // Each sampled value reaches the transform as a loaded one does, through its post-load hook: every change bit.
    const int32_t loaded = kChangedPosition | kChangedRotation | kChangedScale | kChangedInternally;
    EXPECT_EQ(heard->transformChangedMasks, (std::vector<int32_t>{loaded, loaded}));
    EXPECT_NEAR(hand->GetTransform()->GetLocalPosition().x, 1.0f, 1e-4f);
    EXPECT_EQ(plain->GetTransform()->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(hand->GetTransform()->GetLocalRotation().w, 1.0f);
    DestroyObjectImmediate(plain);
    DestroySingleObject(clip);
}

// Sampling through the animator runs the clip through a one-clip controller and the write pass's writers: the
// transforms, the animator's own among them, and the float properties; a legacy clip is left to its own curves.
TEST_F(AnimatorComponentTest, SamplingThroughTheAnimatorWritesTransformsAndPropertiesOfGenericClipsOnly) {
    RecordingObjectBinding binding(1);
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_TRUE(cache->RegisterBinding(4, 23, &binding));
    AnimationClip* clip = animfixtures::NewClip("Pose");
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    muscle->m_Clip.Set(MakeClip(clip->GetClipAllocator(), {}, 0, {3, 0, 0, 0.75f, 5, 0, 0}, 1, true)->m_Clip.Get());
    clip->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    muscle->m_StopTime = 1;
    GenericBinding level;
    level.path = AnimationNameHash("arm");
    level.attribute = 78;
    level.classID = 4;
    level.customType = 23;
    for (const GenericBinding& b : {Channel(AnimationNameHash("arm"), 1), level, Channel(0, 1)})
        clip->m_ClipBindingConstant.genericBindings.push_back(b);

    struct Case {
        int32_t type;
        bool throughAnimator;
    };
    for (const Case& c : {Case{AnimationClip::kLegacy, false}, Case{AnimationClip::kGeneric, true},
                          Case{AnimationClip::kHumanoid, true}}) {
        SCOPED_TRACE(c.type);
        clip->m_AnimationType = c.type;
        arm->GetTransform()->SetLocalPosition(Vector3f(0, 0, 0));
        root->GetTransform()->SetLocalPosition(Vector3f(0, 0, 0));
        binding.floatValue = -7;
        SampleAnimation(*root, *clip, 0.5f, 0);
        EXPECT_NEAR(ArmX(), c.throughAnimator ? 3.0f : 0.0f, 1e-5f);
        EXPECT_NEAR(root->GetTransform()->GetLocalPosition().x, c.throughAnimator ? 5.0f : 0.0f, 1e-5f);
        EXPECT_EQ(binding.floatValue, c.throughAnimator ? 0.75f : -7.0f);
    }
    // The playing binding is not the sample's: the animator plays its controller as before.
    animator->Update(0.1f);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    cache->RegisterBinding(4, 23, nullptr);
    DestroySingleObject(clip);
}

// Without a hierarchy a sample poses the avatar skeleton from the clip's values and places the exposed transforms
// at their nodes, as the write pass does: "arm", a direct child standing for its node, goes to the clip's place.
TEST_F(AnimatorComponentTest, SamplingAGenericClipWithoutAHierarchyPlacesTheExposedTransforms) {
    Avatar* rig = Produce<Avatar>("rig");
    memory::Allocator& b = rig->GetAllocator();
    auto* body = New<AvatarConstant>(b);
    Skeleton* skeleton = CreateSkeleton(2, 0, b);
    skeleton->m_Node.Get()[1].m_ParentId = 0;
    skeleton->m_ID.Get()[0] = AnimationNameHash("");
    skeleton->m_ID.Get()[1] = AnimationNameHash("arm");
    body->m_AvatarSkeleton.Set(skeleton);
    SkeletonPose* rest = CreateSkeletonPose(*skeleton, b);
    (*rest)[1].t = F4(0, 5, 0, 0);
    body->m_DefaultPose.Set(rest);
    body->m_AvatarSkeletonPose.Set(rest);
    auto* names = static_cast<uint32_t*>(b.Allocate(2 * sizeof(uint32_t), 4)); // what a stripped model is found by
    names[0] = AnimationNameHash("body");
    names[1] = AnimationNameHash("arm");
    body->m_SkeletonNameIDArray.m_Count = 2;
    body->m_SkeletonNameIDArray.m_Data.Set(names);
    rig->SetAsset(body, 0);
    animator->SetHasTransformHierarchy(false);
    animator->SetAvatar(rig);
    root->GetTransform()->SetPosition(Vector3f(10, 0, 0));
    idle->m_AnimationType = AnimationClip::kGeneric;
    SampleAnimation(*root, *idle, 0.5f, 0); // the arm's node at x 1 (y and z 0) under the body
    const Vector3f placed = arm->GetTransform()->GetPosition();
    EXPECT_NEAR(placed.x, 11.0f, 1e-5f);
    EXPECT_NEAR(placed.y, 0.0f, 1e-5f);
    animator->SetAvatar(nullptr);
    DestroySingleObject(rig);
}

TEST_F(AnimatorComponentTest, SkinnedMeshesGetTheSkeletonPoseAndItsMatrices) {
    // A three-node skeleton: the body and its arm, found by path, and a tail the hierarchy lacks (it keeps its
    // default pose under the body).
    Avatar* skinned = Produce<Avatar>("skinned");
    memory::Allocator& b = skinned->GetAllocator();
    auto* body = New<AvatarConstant>(b);
    Skeleton* skeleton = CreateSkeleton(3, 0, b);
    skeleton->m_Node.Get()[1].m_ParentId = 0;
    skeleton->m_Node.Get()[2].m_ParentId = 0;
    skeleton->m_ID.Get()[0] = AnimationNameHash("");
    skeleton->m_ID.Get()[1] = AnimationNameHash("arm");
    skeleton->m_ID.Get()[2] = AnimationNameHash("tail");
    body->m_AvatarSkeleton.Set(skeleton);
    SkeletonPose* defaults = CreateSkeletonPose(*skeleton, b);
    (*defaults)[1].t = F4(0, 5, 0, 0);
    (*defaults)[2].t = F4(0, 0, 3, 0);
    (*defaults)[2].s = F4(2, 2, 2, 1);
    body->m_DefaultPose.Set(defaults);
    body->m_AvatarSkeletonPose.Set(defaults); // what an optimised animator's unanimated nodes keep
    skinned->SetAsset(body, 0);
    animator->SetHasTransformHierarchy(false); // a generic avatar has a skeleton pose only when optimised
    animator->SetAvatar(skinned);
    root->GetTransform()->SetPosition(Vector3f(10, 0, 0));

    IAnimation* animation = GetIAnimation();
    ASSERT_NE(animation, nullptr);
    const uint16_t bones[] = {1};
    Matrix4x4f matrix;
    // Before any pass: the default pose at the game object, made in temporary memory (no heap block per call: a
    // renderer asks for it every frame until the animator evaluates).
    ASSERT_TRUE(animation->CalculateSkinMatrices(*animator, bones, 1, &matrix));
    const uint64_t heapBefore = GetThreadHeapAllocationCount();
    ASSERT_TRUE(animation->CalculateSkinMatrices(*animator, bones, 1, &matrix));
    EXPECT_EQ(GetThreadHeapAllocationCount() - heapBefore, 0u);
    EXPECT_NEAR(matrix.GetPosition().x, 10.0f, 1e-5f);
    EXPECT_NEAR(matrix.GetPosition().y, 5.0f, 1e-5f);
    root->GetTransform()->SetLocalScale(Vector3f(2, 2, 2)); // the body's world scale too
    ASSERT_TRUE(animation->CalculateSkinMatrices(*animator, bones, 1, &matrix));
    EXPECT_NEAR(matrix.GetPosition().y, 10.0f, 1e-5f);
    root->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));

    for (int pass = 0; pass < 2; ++pass) { // the tail's pose is the binding's in every pass
        animator->Update(0.1f); // the idle clip puts the arm at x 1
        ASSERT_NE(animation->GetGlobalSpaceSkeletonPose(*animator), nullptr);
        ASSERT_TRUE(animation->CalculateSkinMatrices(*animator, bones, 1, &matrix));
        EXPECT_NEAR(matrix.GetPosition().x, 11.0f, 1e-5f);
        EXPECT_NEAR(matrix.GetPosition().y, 0.0f, 1e-5f);
        const xform& tail = (*animation->GetGlobalSpaceSkeletonPose(*animator))[2];
        EXPECT_NEAR(tail.t.x, 10.0f, 1e-5f);
        EXPECT_NEAR(tail.t.z, 3.0f, 1e-5f);
        EXPECT_NEAR(tail.s.y, 2.0f, 1e-5f);
    }

    // The bone-matrix job of the skinning pass gives root x node matrix x bind pose from the same pose; a node the
    // pose lacks leaves its bone at the root.
    IAnimation::CalculateSkinMatricesTask job = animation->GetCalculateSkinMatricesTask();
    ASSERT_NE(job, nullptr);
    const uint16_t jobBones[] = {1, 7};
    Matrix4x4f bindPoses[2];
    bindPoses[0].SetTranslate(Vector3f(0, 0, 2));
    Matrix4x4f output[2];
    SkinBoneMatrixJob record;
    record.pose = animation->GetGlobalSpaceSkeletonPose(*animator);
    record.binding = jobBones;
    record.rootMatrix.SetTranslate(Vector3f(-10, 0, 0));
    record.boneCount = 2;
    record.bindPoses = bindPoses;
    record.output = output;
    job(&record);
    EXPECT_NEAR(output[0].GetPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(output[0].GetPosition().z, 2.0f, 1e-5f);
    EXPECT_NEAR(output[1].GetPosition().x, -10.0f, 1e-5f);

    const uint32_t ids[] = {AnimationNameHash("arm"), AnimationNameHash("leg")};
    uint16_t indices[2] = {};
    LogCapture log;
    EXPECT_FALSE(animation->PathHashesToIndices(*animator, ids, 2, indices));
    EXPECT_EQ(indices[0], 1);
    EXPECT_TRUE(log.Contains("The input bones do not match the skeleton of the Avatar(skinned)"));
    // With its transform hierarchy the bones are the transforms: no indices, nothing written, no message.
    animator->SetHasTransformHierarchy(true);
    LogCapture quiet;
    uint16_t untouched[1] = {77};
    EXPECT_FALSE(animation->PathHashesToIndices(*animator, ids, 1, untouched));
    EXPECT_EQ(untouched[0], 77);
    EXPECT_TRUE(quiet.Text().empty());
    animator->SetAvatar(nullptr);
    DestroySingleObject(skinned);
}

} // namespace

namespace {

using namespace kinetra;
using namespace animatorfixtures;

// A humanoid hierarchy under "body", its avatar (the human skeleton is the avatar skeleton) and a clip holding two
// muscles: the left upper leg forward and the left knee bent, 0.5 rad each. Stripped, only "body" and an exposed
// "LeftFoot" directly under it remain.
struct HumanoidRig {
    struct Row {
        const char* name;
        int parent;
        float x, y, z;
        int bone;
    };
    std::vector<GameObject*> objects;
    Avatar* avatar = nullptr;
    AnimatorController* controller = nullptr;
    AnimationClip* clip = nullptr;
    Animator* animator = nullptr;

    explicit HumanoidRig(bool stripped) {
        const Row rows[] = {{"body", -1, 0, 0, 0, -1},          {"Hips", 0, 0, 1, 0, kHips},
                            {"LeftUpperLeg", 1, -0.1f, 0, 0, kLeftUpperLeg}, {"LeftLowerLeg", 2, 0, -0.45f, 0, kLeftLowerLeg},
                            {"LeftFoot", 3, 0, -0.45f, 0, kLeftFoot},       {"RightUpperLeg", 1, 0.1f, 0, 0, kRightUpperLeg},
                            {"RightLowerLeg", 5, 0, -0.45f, 0, kRightLowerLeg}, {"RightFoot", 6, 0, -0.45f, 0, kRightFoot},
                            {"Spine", 1, 0, 0.1f, 0, kSpine},               {"Chest", 8, 0, 0.2f, 0, kChest},
                            {"LeftUpperArm", 9, -0.2f, 0.2f, 0, kLeftUpperArm}, {"LeftLowerArm", 10, -0.3f, 0, 0, kLeftLowerArm},
                            {"LeftHand", 11, -0.25f, 0, 0, kLeftHand},      {"RightUpperArm", 9, 0.2f, 0.2f, 0, kRightUpperArm},
                            {"RightLowerArm", 13, 0.3f, 0, 0, kRightLowerArm}, {"RightHand", 14, 0.25f, 0, 0, kRightHand},
                            {"Head", 9, 0, 0.3f, 0, kHead}};
        const uint32_t n = sizeof(rows) / sizeof(rows[0]);
        std::vector<std::string> paths;
        for (uint32_t i = 0; i < n; ++i)
            paths.push_back(rows[i].parent <= 0 ? (i == 0 ? std::string() : std::string(rows[i].name))
                                                : paths[rows[i].parent] + "/" + rows[i].name);
        if (stripped) {
            objects.push_back(MakeTestGameObject("body"));
            objects.push_back(MakeTestGameObject("LeftFoot"));
            objects[1]->GetTransform()->SetParent(objects[0]->GetTransform(), false);
        } else {
            for (uint32_t i = 0; i < n; ++i) {
                objects.push_back(MakeTestGameObject(rows[i].name));
                Transform* t = objects.back()->GetTransform();
                if (rows[i].parent >= 0) t->SetParent(objects[rows[i].parent]->GetTransform(), false);
                t->SetLocalPosition(Vector3f(rows[i].x, rows[i].y, rows[i].z));
            }
        }

        avatar = static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        memory::Allocator& a = avatar->GetAllocator();
        auto* body = New<AvatarConstant>(a);
        Skeleton* skeleton = CreateSkeleton(n, n, a);
        SkeletonPose* pose = CreateSkeletonPose(*skeleton, a);
        auto* human = New<Human>(a);
        InitHuman(*human);
        auto* names = static_cast<uint32_t*>(a.Allocate(sizeof(uint32_t) * n, 4));
        for (uint32_t i = 0; i < n; ++i) {
            names[i] = AnimationNameHash(rows[i].name);
            skeleton->m_Node.Get()[i].m_ParentId = rows[i].parent;
            skeleton->m_ID.Get()[i] = AnimationNameHash(paths[i].c_str());
            (*pose)[i].t = F4(rows[i].x, rows[i].y, rows[i].z, 0);
            if (rows[i].bone > 0) {
                skeleton->m_Node.Get()[i].m_AxesId = int32_t(i);
                skeleton->m_AxesArray[i].m_Limit.m_Min = F4(-1, -1, -1, 0);
                skeleton->m_AxesArray[i].m_Limit.m_Max = F4(1, 1, 1, 0);
                skeleton->m_AxesArray[i].m_Type = 1;
                skeleton->m_AxesArray[i].m_Length = 0.0f;
            }
            if (rows[i].bone >= 0) human->m_HumanBoneIndex[rows[i].bone] = int32_t(i);
        }
        // The bones here twist about x, across the limbs: twist sharing would swing the feet about.
        human->m_ArmTwist = human->m_ForeArmTwist = human->m_UpperLegTwist = human->m_LegTwist = 1.0f;
        human->m_Skeleton.Set(skeleton);
        human->m_SkeletonPose.Set(pose);
        body->m_AvatarSkeleton.Set(skeleton);
        body->m_AvatarSkeletonPose.Set(pose);
        body->m_DefaultPose.Set(pose);
        body->m_SkeletonNameIDArray.m_Count = n;
        body->m_SkeletonNameIDArray.m_Data.Set(names);
        // The human skeleton is the avatar skeleton: each human node is the avatar node of the same index.
        auto* humanNodes = static_cast<int32_t*>(a.Allocate(sizeof(int32_t) * n, 4));
        for (uint32_t i = 0; i < n; ++i) humanNodes[i] = int32_t(i);
        body->m_HumanSkeletonIndexArray.m_Count = n;
        body->m_HumanSkeletonIndexArray.m_Data.Set(humanNodes);
        body->m_Human.Set(human);
        avatar->SetAsset(body, 0);

        clip = animfixtures::NewClip("Stance");
        ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
        muscle->m_Clip.Set(MakeClip(clip->GetClipAllocator(), {}, 0, {0.5f, 0.5f}, 1, true)->m_Clip.Get());
        clip->m_MuscleClipSize = MuscleClipByteSize(*muscle);
        muscle->m_StopTime = 1;
        muscle->m_LoopTime = true;
        muscle->m_IndexArray[42 + 18] = 0; // Left Upper Leg Front-Back
        muscle->m_IndexArray[42 + 21] = 1; // Left Lower Leg Stretch

        controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        controller->SetName("humanoid");
        ControllerConstant* constant = LayeredController(controller->GetAllocator(), {{AnimationNameHash("Stance"), 0, 1}},
                                                         Parameters(controller->GetAllocator(), {}));
        constant->m_LayerArray[0].Get()->m_BodyMask = FullHumanPoseMask();
        controller->SetAsset(constant, 0);
        controller->SetAnimationClips({PPtr<AnimationClip>(clip)});

        animator = static_cast<Animator*>(AddTestComponent(*objects[0], Animator::kClassID));
        animator->SetHasTransformHierarchy(!stripped);
        animator->SetAvatar(avatar);
        animator->SetController(controller);
    }
    ~HumanoidRig() {
        DestroyObjectImmediate(objects[0]);
        DestroySingleObject(controller);
        DestroySingleObject(avatar);
        DestroySingleObject(clip);
    }
};

TEST(HumanoidAnimatorTest, MusclesPoseTheBonesAndAFootGoalIsReached) {
    HumanoidRig rig(false);
    ASSERT_TRUE(rig.avatar->IsHuman());
    Animator* animator = rig.animator;
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsBound());
    // Keeping its hierarchy, its bones are the transforms: no skeleton pose is posed for skinned meshes to read.
    EXPECT_EQ(animator->GetSkeletonPoseOutput(), nullptr);

    const Quaternionf upperLeg = rig.objects[2]->GetTransform()->GetLocalRotation();
    EXPECT_NEAR(upperLeg.z, std::sin(0.25f), 2e-3f);
    EXPECT_NEAR(upperLeg.w, std::cos(0.25f), 2e-3f);
    EXPECT_NEAR(upperLeg.x, 0.0f, 1e-5f);

    // A reachable goal near the foot, set from the IK callback: the foot ends on it.
    const Vector3f foot = rig.objects[4]->GetTransform()->GetPosition();
    const Vector3f goal(foot.x + 0.05f, foot.y + 0.15f, foot.z + 0.1f);
    auto* recorder = static_cast<TestRecorder*>(AddTestComponent(*rig.objects[0], TestRecorder::kClassID));
    recorder->onAnimatorIK = [&](TestRecorder&, int32_t) {
        animator->SetIKPosition(0, goal);
        animator->SetIKPositionWeight(0, 1.0f);
    };
    animator->Update(0.1f);
    const Vector3f reached = rig.objects[4]->GetTransform()->GetPosition();
    EXPECT_NEAR(reached.x, goal.x, 1e-3f);
    EXPECT_NEAR(reached.y, goal.y, 1e-3f);
    EXPECT_NEAR(reached.z, goal.z, 1e-3f);
}

// The IK job leaves the solved body in the output skeleton pose (the avatar skeleton's local pose); the write-back
// writes that pose into the bones as it stands.
TEST(HumanoidAnimatorTest, TheIKJobPosesTheSkeletonAndTheWriteBackWritesIt) {
    HumanoidRig rig(false);
    Animator* animator = rig.animator;
    animator->MovePass(0.1f);
    ASSERT_TRUE(animator->BeginWrite());
    animator->EvaluateRetarget();
    const SkeletonPose& pose = *animator->GetAvatarOutput()->m_SkeletonPose;
    EXPECT_NEAR(pose[2].q.z, 0.0f, 1e-6f) << "nothing has posed the skeleton yet";
    animator->EvaluateIK();
    EXPECT_NEAR(pose[2].q.z, std::sin(0.25f), 2e-3f); // the upper leg, 0.5 rad forward
    const float4 knee = pose[3].q;
    animator->EvaluateWriteBack();
    animator->EndWrite(0.1f);
    const Quaternionf written = rig.objects[3]->GetTransform()->GetLocalRotation();
    EXPECT_NEAR(written.x, knee.x, 1e-6f);
    EXPECT_NEAR(written.y, knee.y, 1e-6f);
    EXPECT_NEAR(written.z, knee.z, 1e-6f);
    EXPECT_NEAR(written.w, knee.w, 1e-6f);
    EXPECT_GT(std::fabs(knee.z), 0.1f);
}

// Goals are written into the human pose: a goal position holds for the frame it was set in, and the next move
// pass's layers replace it, so a weight set alone in a later frame pulls the limb to the animated goal.
TEST(HumanoidAnimatorTest, AGoalPositionLastsUntilTheNextMovePass) {
    auto weightOnly = [](HumanoidRig& rig) {
        auto* recorder = static_cast<TestRecorder*>(AddTestComponent(*rig.objects[0], TestRecorder::kClassID));
        recorder->onAnimatorIK = [&rig](TestRecorder&, int32_t) { rig.animator->SetIKPositionWeight(0, 1.0f); };
        return recorder;
    };
    Vector3f animated;
    {
        HumanoidRig reference(false);
        weightOnly(reference);
        reference.animator->Update(0.1f);
        reference.animator->Update(0.1f);
        animated = reference.objects[4]->GetTransform()->GetPosition();
    }
    HumanoidRig rig(false);
    rig.animator->Update(0.1f);
    const Vector3f foot = rig.objects[4]->GetTransform()->GetPosition();
    const Vector3f goal(foot.x + 0.05f, foot.y + 0.15f, foot.z + 0.1f);
    TestRecorder* recorder = weightOnly(rig);
    recorder->onAnimatorIK = [&](TestRecorder&, int32_t) {
        rig.animator->SetIKPosition(0, goal);
        rig.animator->SetIKPositionWeight(0, 1.0f);
    };
    rig.animator->Update(0.1f);
    EXPECT_LT(Magnitude(rig.objects[4]->GetTransform()->GetPosition() - goal), 1e-3f);
    recorder->onAnimatorIK = [&](TestRecorder&, int32_t) { rig.animator->SetIKPositionWeight(0, 1.0f); };
    rig.animator->Update(0.1f);
    EXPECT_LT(Magnitude(rig.objects[4]->GetTransform()->GetPosition() - animated), 1e-4f);
}

// Goals belong to the binding of a human: ones asked while the animator is unbound, or of a binding cleared since,
// are not solved by a later one.
TEST(HumanoidAnimatorTest, GoalsAskedOfAnUnboundAnimatorAreNotKept) {
    HumanoidRig rig(false);
    Animator* animator = rig.animator;
    animator->Update(0.1f);
    const Vector3f foot = rig.objects[4]->GetTransform()->GetPosition();
    const Vector3f goal(foot.x + 0.05f, foot.y + 0.15f, foot.z + 0.1f);
    for (bool askedWhileBound : {true, false}) {
        SCOPED_TRACE(askedWhileBound);
        if (!askedWhileBound) animator->ClearBindings();
        animator->SetIKPosition(0, goal);
        animator->SetIKPositionWeight(0, 1.0f);
        if (askedWhileBound) animator->ClearBindings();
        animator->Update(0.1f);
        ASSERT_TRUE(animator->IsBound());
        const Vector3f after = rig.objects[4]->GetTransform()->GetPosition();
        EXPECT_NEAR(after.y, foot.y, 1e-4f);
        EXPECT_NEAR(after.z, foot.z, 1e-4f);
    }
}

// The pose is solved and written once after retargeting and again after each IK layer's callback: the first
// callback sees this frame's pose in the transforms, and the second sees the goal the first one set reached.
// Sampling a human clip on the animator retargets its muscles onto the bones; a human clip without compiled curves
// puts the body in its default human pose and leaves the rest to the clip's own curves.
TEST(HumanoidAnimatorTest, SamplingAHumanClipPosesTheBonesAndOneWithoutCurvesStandsInTheDefaultPose) {
    HumanoidRig rig(false);
    rig.clip->m_AnimationType = AnimationClip::kHumanoid;
    Transform& upperLeg = *rig.objects[2]->GetTransform();
    SampleAnimation(*rig.objects[0], *rig.clip, 0.5f, 0);
    EXPECT_NEAR(upperLeg.GetLocalRotation().z, std::sin(0.25f), 2e-3f);
    EXPECT_NEAR(upperLeg.GetLocalRotation().w, std::cos(0.25f), 2e-3f);

    AnimationClip* bare = animfixtures::NewClip("Bare");
    bare->m_AnimationType = AnimationClip::kHumanoid;
    EXPECT_FALSE(rig.animator->SampleClip(*bare, 0.5f));
    EXPECT_NEAR(upperLeg.GetLocalRotation().z, 0.0f, 2e-3f);
    EXPECT_NEAR(std::fabs(upperLeg.GetLocalRotation().w), 1.0f, 2e-3f);
    DestroySingleObject(bare);
}

// Sampling a human clip (and one without compiled curves, the default pose) on a stripped model places its exposed
// foot where sampling the full hierarchy puts the foot.
TEST(HumanoidAnimatorTest, SamplingAHumanClipWithoutAHierarchyPlacesTheExposedBones) {
    for (const bool compiled : {true, false}) {
        SCOPED_TRACE(compiled);
        auto sample = [compiled](HumanoidRig& rig) {
            rig.objects[0]->GetTransform()->SetPosition(Vector3f(3, 0, -2));
            AnimationClip* bare = animfixtures::NewClip("Bare");
            AnimationClip* clip = compiled ? rig.clip : bare;
            clip->m_AnimationType = AnimationClip::kHumanoid;
            SampleAnimation(*rig.objects[0], *clip, 0.5f, 0);
            DestroySingleObject(bare);
        };
        HumanoidRig full(false);
        sample(full);
        const Vector3f expected = full.objects[4]->GetTransform()->GetPosition();
        HumanoidRig stripped(true);
        stripped.objects[1]->GetTransform()->SetPosition(Vector3f(50, 50, 50)); // far from any pose
        sample(stripped);
        const Vector3f foot = stripped.objects[1]->GetTransform()->GetPosition();
        EXPECT_NEAR(foot.x, expected.x, 1e-4f);
        EXPECT_NEAR(foot.y, expected.y, 1e-4f);
        EXPECT_NEAR(foot.z, expected.z, 1e-4f);
    }
}

TEST(HumanoidAnimatorTest, EachIKLayerIsSolvedAndWrittenBeforeTheNextLayersCallback) {
    Vector3f posed;
    {
        HumanoidRig reference(false);
        reference.animator->Update(0.1f);
        posed = reference.objects[4]->GetTransform()->GetPosition();
    }
    HumanoidRig rig(false);
    AnimatorController* twoLayers = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    memory::Allocator& a = twoLayers->GetAllocator();
    const uint32_t stance = AnimationNameHash("Stance");
    ControllerConstant* constant = LayeredController(a, {{stance, 0, 1}, {stance, 0, 1}}, Parameters(a, {}));
    for (uint32_t l = 0; l < 2; ++l)
        constant->m_LayerArray[l].Get()->m_BodyMask = FullHumanPoseMask();
    twoLayers->SetAsset(constant, 0);
    twoLayers->SetAnimationClips({PPtr<AnimationClip>(rig.clip)});
    rig.animator->SetController(twoLayers);

    Transform* foot = rig.objects[4]->GetTransform();
    Animator* animator = rig.animator;
    std::vector<int32_t> layers;
    Vector3f seen[2], goal;
    auto* recorder = static_cast<TestRecorder*>(AddTestComponent(*rig.objects[0], TestRecorder::kClassID));
    recorder->onAnimatorIK = [&](TestRecorder&, int32_t layer) {
        layers.push_back(layer);
        if (layer < 0 || layer > 1)
            return;
        seen[layer] = foot->GetPosition();
        if (layer == 0) {
            goal = seen[0] + Vector3f(0.05f, 0.15f, 0.1f);
            animator->SetIKPosition(0, goal);
            animator->SetIKPositionWeight(0, 1.0f);
        }
    };
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsBound());
    ASSERT_EQ(layers, (std::vector<int32_t>{0, 1}));
    EXPECT_LT(Magnitude(seen[0] - posed), 1e-4f) << "the first callback sees the pose of this frame";
    EXPECT_LT(Magnitude(seen[1] - goal), 1e-3f) << "the second sees the first layer's goal reached";
    EXPECT_LT(Magnitude(foot->GetPosition() - goal), 1e-3f);
    animator->SetController(rig.controller);
    DestroySingleObject(twoLayers);
}

// A script's IK goal is a world position: a scaled, turned and moved character's foot ends on it all the same.
TEST(HumanoidAnimatorTest, AScaledCharactersFootReachesAWorldGoal) {
    HumanoidRig rig(false);
    Transform* body = rig.objects[0]->GetTransform();
    body->SetLocalScale(Vector3f(2, 2, 2));
    body->SetPosition(Vector3f(3, 0, -2));
    body->SetRotation(Quaternionf(0, 0.38268343f, 0, 0.92387953f));
    Animator* animator = rig.animator;
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsBound());
    const Vector3f foot = rig.objects[4]->GetTransform()->GetPosition();
    const Vector3f goal(foot.x + 0.1f, foot.y + 0.3f, foot.z + 0.2f);
    // Set from "OnAnimatorIK": the layers of the move pass replace a goal set before it.
    auto* recorder = static_cast<TestRecorder*>(AddTestComponent(*rig.objects[0], TestRecorder::kClassID));
    recorder->onAnimatorIK = [&](TestRecorder&, int32_t) {
        animator->SetIKPosition(0, goal);
        animator->SetIKPositionWeight(0, 1.0f);
    };
    animator->Update(0.1f);
    const Vector3f reached = rig.objects[4]->GetTransform()->GetPosition();
    EXPECT_LT(Magnitude(reached - goal), 2e-3f) << reached.x << " " << reached.y << " " << reached.z;
}

TEST(HumanoidAnimatorTest, AStrippedHumanPlacesItsExposedBonesWhereTheHierarchyWouldHaveThem) {
    Vector3f expected;
    {
        HumanoidRig full(false);
        full.objects[0]->GetTransform()->SetPosition(Vector3f(3, 0, -2));
        full.animator->Update(0.1f);
        expected = full.objects[4]->GetTransform()->GetPosition();
    }
    HumanoidRig stripped(true);
    stripped.objects[0]->GetTransform()->SetPosition(Vector3f(3, 0, -2));
    stripped.animator->Update(0.1f);
    ASSERT_TRUE(stripped.animator->IsBound());
    const Vector3f foot = stripped.objects[1]->GetTransform()->GetPosition();
    EXPECT_NEAR(foot.x, expected.x, 1e-4f);
    EXPECT_NEAR(foot.y, expected.y, 1e-4f);
    EXPECT_NEAR(foot.z, expected.z, 1e-4f);
    // The bent leg has moved the foot off its rest place (3 - 0.1, 0.1, -2).
    EXPECT_GT(Magnitude(foot - Vector3f(2.9f, 0.1f, -2.0f)), 0.05f);
}

} // namespace

namespace {

TEST(HumanoidAnimatorTest, AHumanLackingBonesTheBodyNeedsIsPlayedAsGenericWithAWarning) {
    HumanoidRig rig(false);
    auto* human = const_cast<Human*>(rig.avatar->GetAsset()->m_Human.Get());
    human->m_HumanBoneIndex[kLeftFoot] = -1;
    rig.avatar->NotifyUsers(); // the avatar changed: its animators drop what they bound
    LogCapture log;
    rig.animator->Update(0.1f);
    ASSERT_TRUE(rig.animator->IsBound());
    EXPECT_TRUE(log.Contains("played as generic"));
    // The muscle curves pose nothing: the upper leg keeps its rest rotation.
    const Quaternionf upperLeg = rig.objects[2]->GetTransform()->GetLocalRotation();
    EXPECT_NEAR(upperLeg.w, 1.0f, 1e-6f);
    EXPECT_NEAR(upperLeg.z, 0.0f, 1e-6f);
}

} // namespace
