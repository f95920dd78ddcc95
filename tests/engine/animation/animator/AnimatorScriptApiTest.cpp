/*
 * Drives the animator through the script-facing classes and checks the results there and on the
 * native objects behind them. The fixture starts a script runtime and builds a two-state
 * controller for the parameter and state test. The root motion and IK tests build their own
 * controller and avatar and update the native animator directly, while small script classes record
 * the callbacks they get. The last tests check name hashes, error texts and the records that are
 * converted to native form and back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/animator/bindings/AnimatorBindings.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/bindings/BindingSupport.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/AnimatorFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace AnimatorMoveTest {

// Takes root motion over from the animator: counts the moves it is given.
class Mover : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Mover, TavroEngine::ScriptBehaviour)

    void OnAnimatorMove() { ++moves; }
    int moves = 0;
};

TAVRO_REGISTER_SCRIPT_CLASS(Mover, "AnimatorMoveTest", "AnimatorTest.dll") {}

// Records the layers its IK callback is called for.
class IKListener : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(IKListener, TavroEngine::ScriptBehaviour)

    void OnAnimatorIK(int32_t layer) { layers.push_back(layer); }
    std::vector<int32_t> layers;
};

TAVRO_REGISTER_SCRIPT_CLASS(IKListener, "AnimatorMoveTest", "AnimatorTest.dll") {}

} // namespace AnimatorMoveTest

// Inside the script API's namespace, so its class names win over the engine's.
namespace TavroEngine {
namespace {

const bool s_AnimatorScriptHostStarts = StartScriptHostForTestProgram();

// Owns a script runtime manager and a controller with states Idle and Run, built anew for each
// test. Speed above 0.5 leads from Idle to Run, and the trigger Jump leads back.
class AnimatorScriptApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_AnimatorScriptHostStarts);
        scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // AnimatorTest.dll is the assembly that the two script classes above are registered under,
        // so the names have to agree.
        scripts->SetAssemblyNames({"TavroEngine.dll", "AnimatorTest.dll"});
        LogCapture quiet;
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);

        using namespace animatorfixtures;
        controller = static_cast<::AnimatorController*>(
            ::Object::Produce(::AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        kinetra::memory::Allocator& a = controller->GetAllocator();
        const uint32_t speed = AnimationNameHash("Speed"), jump = AnimationNameHash("Jump");
        auto* params = Parameters(a, {{speed, kinetra::kFloatType}, {jump, kinetra::kTriggerType}});
        // The IDs 1 and 2 name clips that are never assigned to this controller, so the states can
        // run and be queried, but the clip reported for them is null.
        const kinetra::BlendTreeConstant* idle = kinetra::CreateSingleClipBlendTree(1, a);
        const kinetra::BlendTreeConstant* run = kinetra::CreateSingleClipBlendTree(2, a);
        // The last two arguments are the destination state's index and the transition's length. A
        // length of 0 lets the switch finish within the update that starts it, so the tests need
        // one update per state change.
        const kinetra::TransitionConstant* toRun[] = {
            Transition(a, {Condition(a, kinetra::kConditionGreater, speed, 0.5f)}, 1, 0.0f)};
        const kinetra::TransitionConstant* toIdle[] = {
            Transition(a, {Condition(a, kinetra::kConditionBoolTrue, jump, 0)}, 0, 0.0f)};
        // Positions in this array are the indices that the transitions name: 0 is Idle, 1 is Run.
        // Each state carries a hash of its short name and one of its full path, which is why the
        // tests can ask for either Idle or Base.Run.
        const kinetra::StateConstant* states[] = {
            kinetra::CreateStateConstant(toRun, 1, 1, false, false, 0, &idle, 1, AnimationNameHash("Idle"),
                                         AnimationNameHash("Base.Idle"), 0, true, a),
            kinetra::CreateStateConstant(toIdle, 1, 1, false, false, 0, &run, 1, AnimationNameHash("Run"),
                                         AnimationNameHash("Base.Run"), 0, true, a)};
        auto* constant = New<kinetra::ControllerConstant>(a);
        auto* layer = New<kinetra::LayerConstant>(a);
        layer->m_StateMachineIndex = 0;
        layer->m_Binding = 9;
        FillRefs(a, constant->m_LayerArray, std::vector<kinetra::LayerConstant*>{layer});
        FillRefs(a, constant->m_StateMachineArray,
                 std::vector<kinetra::StateMachineConstant*>{
                     kinetra::CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, a)});
        constant->m_Values.Set(params);
        constant->m_DefaultValues.Set(kinetra::CreateValueArray(*params, a));
        // Works on the finished layers and state machines, so it follows the two FillRefs calls
        // and comes before the constant is handed over.
        kinetra::AssignLeafIndexOffsets(*constant);
        controller->SetAsset(constant, 0);
        controller->GetTOS()[9] = "Base";
    }
    // The controller goes before the script manager, and the flush runs last so that it can pick
    // up releases which either destruction put off.
    void TearDown() override {
        DestroySingleObject(controller);
        DestroySingleObject(scripts);
        FlushDeferredScriptReleases();
    }
    ScriptRuntimeManager* scripts = nullptr;
    ::AnimatorController* controller = nullptr;
};

TEST_F(AnimatorScriptApiTest, ScriptsDriveParametersAndReadStates) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"runner"));
    Obj<Animator> animator = gameObject->AddComponent<Animator>();
    ASSERT_TRUE(animator);
    Obj<RuntimeAnimatorController> wrapper(WrapperAs<RuntimeAnimatorController>(controller));
    ASSERT_TRUE(wrapper);
    animator->set_runtimeAnimatorController(wrapper);
    EXPECT_EQ(animator->runtimeAnimatorController(), wrapper);

    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(System::String(u"Idle")));
    animator->SetFloat(System::String(u"Speed"), 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(System::String(u"Speed")), 2.0f);
    animator->Update(0.1f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(System::String(u"Base.Run")));
    EXPECT_TRUE(info.loop());
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).m_Path, 0); // no transition running

    // A trigger set by name is consumed by the transition it fires.
    animator->SetFloat(System::String(u"Speed"), 0.0f);
    // Speed was lowered first because Idle's own condition, 2.0 > 0.5, would otherwise hold again
    // as soon as Idle is current.
    animator->SetTrigger(System::String(u"Jump"));
    EXPECT_TRUE(animator->GetBool(System::String(u"Jump")));
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(System::String(u"Idle")));
    EXPECT_FALSE(animator->GetBool(System::String(u"Jump")));

    // Play by name, then misses that stay silent or are reported as the engine reports them.
    animator->Play(System::String(u"Run"));
    // Speed is 0 and Jump is used up, so no transition can lead to Run here; only the Play request
    // explains the state seen next.
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(System::String(u"Run")));
    EXPECT_EQ(ScriptingStringToUTF8(animator->GetLayerName(0)), "Base");
    // Created here so that the emptiness check below covers just the three mismatched calls: an
    // unknown name, an integer written to a float, and a float read from a trigger.
    LogCapture log;
    animator->SetFloat(System::String(u"Nothing"), 1.0f);
    animator->SetInteger(System::String(u"Speed"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat(System::String(u"Jump")), 0.0f);
    EXPECT_TRUE(log.Text().empty());
    EXPECT_EQ(ScriptingStringToUTF8(animator->GetLayerName(3)), "");
    EXPECT_TRUE(log.Contains("Invalid Layer Index"));
    animator->SetIKPositionWeight(static_cast<AvatarIKGoal>(4), 1.0f);
    EXPECT_TRUE(log.Contains("Invalid Goal Index"));
    animator->set_speed(0.5f);
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
    animator->Update(0.1f); // the step that served Play still reported Idle fading out at weight 0
    Ref<System::Array<AnimationInfo>> clips = animator->GetCurrentAnimationClipState(0);
    ASSERT_EQ(clips->Length(), 1);
    EXPECT_EQ((*clips)[0].clip(), nullptr); // the controller has no clips
    EXPECT_FLOAT_EQ((*clips)[0].weight(), 1.0f);

    // The remaining entry points reach their native halves.
    animator->SetBool(System::String(u"Jump"), true);
    animator->ResetTrigger(System::String(u"Jump"));
    EXPECT_FALSE(animator->GetBool(System::String(u"Jump")));
    // These calls carry no expectation of their own: it is enough that they return.
    animator->SetIKPosition(AvatarIKGoal::LeftHand, Vector3(1, 2, 3));
    animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, 1.0f);
    animator->set_cullingMode(AnimatorCullingMode::BasedOnRenderers);
    animator->StopPlayback();
    animator->set_runtimeAnimatorController(nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
}

// Compares the same 0.25 s step three times: without the script, with it while root motion is not
// applied, and with it while root motion is applied. At 2 m per second each step is worth 0.5 m.
TEST_F(AnimatorScriptApiTest, AScriptTakingOnAnimatorMoveTakesTheRootMotion) {
    using namespace animatorfixtures;
    // A walk moving 2 m per second along x through its motion curves, on an avatar whose root carries root motion.
    ::AnimationClip* walk = animfixtures::NewClip("Walk");
    kinetra::ClipMuscleConstant* muscle = walk->GetOrCreateMuscleClip();
    // One dense curve running from 0 to 2 in a second, followed by six constants: y, z and the
    // rotation 0, 0, 0, 1. The data comes from the walk clip's own allocator because the clip
    // keeps the pointer.
    muscle->m_Clip.Set(MakeClip(walk->GetClipAllocator(), {{0}, {2}}, 1, {0, 0, 0, 0, 0, 1}, 1, true)->m_Clip.Get());
    walk->m_MuscleClipSize = kinetra::MuscleClipByteSize(*muscle);
    muscle->m_StopTime = 1;
    muscle->m_LoopTime = true;
    // The seven motion curves, three for the position and four for the rotation, are read from
    // curves 0 to 6 in order.
    for (int k = 0; k < 7; ++k)
        muscle->m_IndexArray[k] = k;
    muscle->m_MotionStopX.t = F4(2, 0, 0, 0);
    auto* walker = static_cast<::AnimatorController*>(
        ::Object::Produce(::AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    kinetra::memory::Allocator& a = walker->GetAllocator();
    // The row holds the clip ID, the blending mode (0 for override) and the layer weight. The ID
    // is the hash of the clip's name, which ties the layer to the clip assigned next.
    walker->SetAsset(LayeredController(a, {{AnimationNameHash("Walk"), 0, 1}}, Parameters(a, {})), 0);
    walker->SetAnimationClips({PPtr<::AnimationClip>(walk)});
    auto* avatar = static_cast<::Avatar*>(
        ::Object::Produce(::Avatar::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    kinetra::memory::Allocator& b = avatar->GetAllocator();
    auto* body = New<kinetra::AvatarConstant>(b);
    kinetra::Skeleton* skeleton = kinetra::CreateSkeleton(1, 0, b);
    body->m_AvatarSkeleton.Set(skeleton);
    body->m_AvatarSkeletonPose.Set(kinetra::CreateSkeletonPose(*skeleton, b));
    body->m_RootMotionBoneIndex = 0;
    avatar->SetAsset(body, 0);

    Obj<GameObject> gameObject = GameObject::Create(System::String(u"walker"));
    // Inside this namespace Animator is the script class, and ::Animator is the native object that
    // GetCachedPtr returns for it. The test drives the native one to reach the avatar and the
    // delta.
    auto* native = static_cast<::Animator*>(gameObject->AddComponent<Animator>()->GetCachedPtr());
    native->SetAvatar(avatar);
    native->SetController(walker);
    ::Transform* transform = static_cast<::GameObject*>(gameObject->GetCachedPtr())->GetTransform();
    native->Update(0.25f);
    EXPECT_NEAR(transform->GetPosition().x, 0.5f, 1e-4f); // built-in root motion moved the body

    // The script takes the motion, even with root motion not applied: the body stays, the delta is reported.
    Obj<AnimatorMoveTest::Mover> mover = gameObject->AddComponent<AnimatorMoveTest::Mover>();
    ASSERT_TRUE(mover);
    native->SetApplyRootMotion(false);
    native->Update(0.25f);
    EXPECT_EQ(mover->moves, 1);
    EXPECT_NEAR(transform->GetPosition().x, 0.5f, 1e-4f);
    // The delta is this step's motion alone, 0.25 s times 2 m per second, and not the distance
    // since the start, which would be 1 m.
    EXPECT_NEAR(native->GetDeltaPosition()[0], 0.5f, 1e-4f);
    // Had the animator still applied the motion, the body would end this step at 1.0; it stays at
    // 0.5 because the script has taken over.
    native->SetApplyRootMotion(true);
    native->Update(0.25f);
    EXPECT_EQ(mover->moves, 2);
    EXPECT_NEAR(transform->GetPosition().x, 0.5f, 1e-4f);

    DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
    for (::Object* object :
         {static_cast<::Object*>(walker), static_cast<::Object*>(avatar), static_cast<::Object*>(walk)})
        DestroySingleObject(object);
}

TEST_F(AnimatorScriptApiTest, OnAnimatorIKIsCalledOncePerLayerWithTheIKPass) {
    using namespace animatorfixtures;
    // Lives on the stack and is only pointed to by the avatar's constant, so it must outlast the
    // avatar, which is destroyed before the test returns.
    SmallHumanoid humanoid;
    auto* avatar = static_cast<::Avatar*>(
        ::Object::Produce(::Avatar::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    auto* body = New<kinetra::AvatarConstant>(avatar->GetAllocator());
    body->m_AvatarSkeleton.Set(humanoid.skeleton);
    body->m_AvatarSkeletonPose.Set(humanoid.defaultPose);
    body->m_DefaultPose.Set(humanoid.defaultPose);
    body->m_Human.Set(&humanoid.human);
    avatar->SetAsset(body, 0);
    // Three layers; only the second has the IK pass.
    auto* layered = static_cast<::AnimatorController*>(
        ::Object::Produce(::AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    kinetra::memory::Allocator& a = layered->GetAllocator();
    kinetra::ControllerConstant* constant = LayeredController(a, {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}}, Parameters(a, {}));
    // The middle layer's flag is left as it was created, so the test depends on that layer
    // starting with the IK pass on. The flags are changed before SetAsset hands the constant over.
    constant->m_LayerArray[0].Get()->m_IKPass = false;
    constant->m_LayerArray[2].Get()->m_IKPass = false;
    layered->SetAsset(constant, 0);

    Obj<GameObject> gameObject = GameObject::Create(System::String(u"climber"));
    auto* native = static_cast<::Animator*>(gameObject->AddComponent<Animator>()->GetCachedPtr());
    Obj<AnimatorMoveTest::IKListener> listener = gameObject->AddComponent<AnimatorMoveTest::IKListener>();
    native->SetAvatar(avatar);
    native->SetController(layered);
    native->Update(0.1f);
    ASSERT_TRUE(native->IsBound());
    // Layer indices start at 0, so 1 is the second layer. A call for each layer would record 0, 1,
    // 2.
    EXPECT_EQ(listener->layers, std::vector<int32_t>{1});

    DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
    DestroySingleObject(layered);
    DestroySingleObject(avatar);
}

TEST_F(AnimatorScriptApiTest, NamesHashUpToTheirFirstNulAndErrorsFormatAsReported) {
    // The script side has signed hashes: the cast keeps the 32 bits, and a hash with the top bit
    // set comes out negative.
    EXPECT_EQ(Animator::StringToHash(System::String(u"Speed")), static_cast<int32_t>(AnimationNameHash("Speed")));
    // Seven UTF-16 units: five letters, a NUL and an x. The length is passed explicitly, since a
    // constructor looking for the end would stop at the NUL and the x would never be tested.
    const char16_t withNul[] = {u'S', u'p', u'e', u'e', u'd', 0, u'x'};
    EXPECT_EQ(Animator::StringToHash(System::String(withNul, 7)), Animator::StringToHash(System::String(u"Speed")));
    EXPECT_EQ(Animator::StringToHash(System::String()), 0);
    EXPECT_EQ(FormatAnimatorParameterError(1, "Speed"), "Parameter type 'Speed' does not match.");
    EXPECT_EQ(FormatAnimatorParameterError(2, "Speed"), "Parameter 'Speed' does not exist.");
    EXPECT_EQ(FormatAnimatorParameterError(4, "Speed"), "Parameter 'Speed' is controlled by a curve.");
    EXPECT_EQ(FormatAnimatorParameterError(3, "Speed"), "");
}

// The transition and humanoid records: name checks by hash, the records found by name, and strings that cross to
// native code as UTF-8 and come back whole.
TEST_F(AnimatorScriptApiTest, TransitionAndHumanoidRecords) {
    AnimatorTransitionInfo transition;
    transition.m_Name = Animator::StringToHash(System::String(u"Base.Run -> Base.Jump"));
    transition.m_UserName = Animator::StringToHash(System::String(u"ToJump"));
    transition.m_NormalizedTime = 0.25f;
    EXPECT_TRUE(transition.IsName(System::String(u"Base.Run -> Base.Jump")));
    EXPECT_FALSE(transition.IsName(System::String(u"ToJump")));
    EXPECT_TRUE(transition.IsUserName(System::String(u"ToJump")));
    EXPECT_EQ(transition.nameHash(), transition.m_Name);
    EXPECT_EQ(transition.userNameHash(), transition.m_UserName);
    EXPECT_FLOAT_EQ(transition.normalizedTime(), 0.25f);

    for (const char* name : {"AnimatorTransitionInfo", "HumanBone", "HumanLimit", "SkeletonBone"})
        EXPECT_NE(GetScriptClassRegistry().FindInAnyAssembly("TavroEngine", name), nullptr) << name;

    HumanBone bone;
    // The non-ASCII letter makes the conversion visible: one UTF-16 unit becomes the two bytes C3
    // BC.
    bone.set_boneName(System::String(u"hüfte"));
    bone.set_humanName(System::String(u"Hips"));
    bone.limit.m_Min = Vector3(-10, -20, -30);
    bone.limit.m_AxisLength = 0.4f;
    bone.limit.m_UseDefaultValues = 1;
    const NativeHumanBone native = ToNative(bone);
    // The literal is split because a hex escape takes in every following hex digit, so the f of
    // fte would be read as part of \xbc.
    EXPECT_EQ(native.boneName, "h\xc3\xbc"
                               "fte");
    const HumanBone back = FromNative(native);
    EXPECT_EQ(back.boneName().ToUTF8(), bone.boneName().ToUTF8());
    EXPECT_EQ(back.humanName().ToUTF8(), "Hips");
    EXPECT_FLOAT_EQ(back.limit.m_Min.z, -30.0f);
    EXPECT_EQ(back.limit.m_UseDefaultValues, 1);

    SkeletonBone skeleton;
    skeleton.position = Vector3(1, 2, 3);
    skeleton.transformModified = 1;
    const SkeletonBone skeletonBack = FromNative(ToNative(skeleton));
    EXPECT_TRUE(skeletonBack.name.ToUTF8().empty()) << "a null name crosses as empty text";
    EXPECT_FLOAT_EQ(skeletonBack.position.y, 2.0f);
    EXPECT_EQ(skeletonBack.transformModified, 1);
}

} // namespace
} // namespace TavroEngine
