/*
 * Drives the legacy animation component with a clock the tests set by hand and checks the
 * resulting pose of one child transform, mostly its local x. The base fixture builds a root with a
 * child named arm, puts the component on the root, and makes clips whose x is a straight line over
 * time, so an expected pose can be worked out from time and weight. Most tests add clips, start
 * states by playing them or by setting time and weight, then step or sample and read the arm back.
 * The first tests exercise time wrapping and fading without any scene, and a derived fixture adds
 * a playing world in which renderer visibility decides whether the component stays in the manager.
 */
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <limits>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/object/hooks/IAnimationStateNetworkProvider.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

using namespace animfixtures;

// Game time as the test sets it, so that states enabled during an update start from that update's time.
class SteppedClock : public ITimeManager {
public:
    double GetCurTime() const override { return now; }
    int32_t GetFrameCount() const override { return 0; }
    // Public so that tests can move it apart from the time given to an update, which shows which
    // of the two a state takes its time from.
    double now = 0.0;
};

// The clock has to be installed before a state is enabled, because enabling reads the game time.
// Tests that make clips through MoveClip leave their destruction to TearDown.
class LegacyAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The installed clock is a member of this fixture and dies with it, so the previous one is
        // kept here and put back in TearDown; otherwise the global pointer would outlive its
        // object.
        previousClock = GetITimeManager();
        SetITimeManager(&clock);
        root = MakeTestGameObject("root");
        arm = MakeTestGameObject("arm");
        arm->GetTransform()->SetParent(root->GetTransform(), false);
        animation = static_cast<Animation*>(AddTestComponent(*root, Animation::kClassID));
    }
    void TearDown() override {
        SetITimeManager(previousClock);
        // The component goes before the clips, so its states are gone by the time the clips they
        // refer to are destroyed. The arm needs no call of its own because it is parented under
        // the root.
        DestroyObjectImmediate(root);
        for (AnimationClip* clip : clips)
            DestroySingleObject(clip);
    }
    // A clip moving "arm" along x from `from` to `to` over `length` seconds (linear keys).
    AnimationClip* MoveClip(const char* name, float from, float to, float length = 1.0f, int wrapMode = 0) {
        AnimationClip* clip = NewClip(name);
        clip->m_WrapMode = wrapMode;
        AnimationCurveVec3 curve;
        // Both keys use the chord's slope as in and out tangent, which turns the Hermite segment
        // into a straight line. From 0 to 2 over 2 seconds gives slope 1, so x equals the time in
        // seconds. The length must not be zero, as it divides here.
        const float slope = (to - from) / length;
        curve.m_Curve.push_back(KeyframeTpl<Vector3f>(0, Vector3f(from, 0, 0), Vector3f(slope, 0, 0), Vector3f(slope, 0, 0)));
        curve.m_Curve.push_back(
            KeyframeTpl<Vector3f>(length, Vector3f(to, 0, 0), Vector3f(slope, 0, 0), Vector3f(slope, 0, 0)));
        AddPositionCurve(*clip, "arm", curve);
        clip->ClipWasModified(false);
        // The list hands the clip to TearDown, so a test must not destroy a clip it got from here;
        // it would be destroyed twice.
        clips.push_back(clip);
        return clip;
    }
    float ArmX() const { return arm->GetTransform()->GetLocalPosition().x; }
    // Keeps the game clock and the update time equal, the clock being set first because states
    // enabled inside the update read it. It bypasses the manager and drives the fixture's own
    // component, so a test with another component calls that one's update directly.
    void Step(double time) {
        clock.now = time;
        animation->UpdateAnimation(time);
    }

    SteppedClock clock;
    ITimeManager* previousClock = nullptr;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    Animation* animation = nullptr;
    std::vector<AnimationClip*> clips;
};

TEST(AnimationStateTimeTest, WrapTimeMapsEveryModeAndKeepsZeroRangesFinite) {
    struct Case {
        float t, start, end;
        int mode;
        float expected;
    };
    // Mode 2 loops (1.25 gives 0.25, and -0.25 gives 0.75), mode 4 runs back and forth (1.25 gives
    // 0.75, 2.25 is forward again at 0.25), modes 1 and 8 are shown holding an end of the range,
    // and mode 0 leaves 1.5 alone. The last row has start equal to end: a modulo by that zero
    // length would not be finite, so the start is expected.
    const Case cases[] = {
        {0.5f, 0, 1, 2, 0.5f},  {1.25f, 0, 1, 2, 0.25f}, {-0.25f, 0, 1, 2, 0.75f}, {1.25f, 0, 1, 4, 0.75f},
        {2.25f, 0, 1, 4, 0.25f}, {1.5f, 0, 1, 1, 1.0f},  {-1.0f, 0, 1, 8, 0.0f},   {1.5f, 0, 1, 0, 1.5f},
        {3.0f, 1, 1, 2, 1.0f},  {3.0f, 1, 1, 4, 1.0f},  {3.0f, 1, 1, 1, 1.0f},
    };
    for (const Case& c : cases) {
        const float wrapped = WrapTime(c.t, c.start, c.end, c.mode);
        EXPECT_TRUE(std::isfinite(wrapped));
        EXPECT_FLOAT_EQ(wrapped, c.expected) << c.t << " mode " << c.mode;
    }
}

TEST(AnimationStateTimeTest, FadesKeepTheFasterSpeedTowardOneTarget) {
    AnimationState state;
    // A state can be set up without a clip, which is enough for weights and fades.
    state.Init("s", nullptr, 0.0, AnimationState::kLoop, false);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetSpeed(), 1.0f);
    EXPECT_EQ(state.GetEventIndex(), -1);
    EXPECT_EQ(state.GetStopTime(), std::numeric_limits<float>::infinity());
    // The weight starts at 0, so reaching 1 in 0.5 s needs a speed of 2 per second. The next
    // request has the same target but would need only 0.5 per second, and the faster speed stays.
    state.SetupFade(1.0f, 0.5f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 2.0f);
    state.SetupFade(1.0f, 2.0f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 2.0f);
    state.SetWeight(0.5f);
    // A new target replaces the old speed even though it is slower: from 0.5 down to 0 in 2 s is
    // -0.25 per second. The sign carries the direction.
    state.SetupFade(0.0f, 2.0f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), -0.25f);
    state.SetupFade(0.5f, 1.0f, false); // toward the current weight: done at the next step
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 100000.0f);

    state.SetEnabled(true);
    state.SetTime(0.3f);
    // Read before the fade, because the stop puts the time back to 0 and keeps this value as the
    // stopped time.
    const float wrapped = state.GetWrappedTime();
    // With the last argument true, reaching weight 0 also stops the state. The fade needs 0.1 s
    // and the update advances 0.2 s, so the weight has to end at exactly 0 and not run below it.
    state.SetupFade(0.0f, 0.1f, true);
    EXPECT_TRUE(state.UpdateFading(0.2f, false));
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetTime(), 0.0f);
    EXPECT_EQ(state.GetStoppedTime(), wrapped);
}

// The event hook is a plain function pointer that cannot capture anything, so the record is a
// global, and the test clears it before use. The three events have distinct times, which is why
// the time alone identifies them.
std::vector<float> g_LegacyFired;
bool RecordLegacyEvent(AnimationEvent& event, AnimationState*, Component*) {
    g_LegacyFired.push_back(event.time);
    return true;
}

TEST_F(LegacyAnimationTest, ALoopFiresTheEventsItWrapsOver) {
    AnimationClip* clip = MoveClip("loop", 0, 1, 1.0f, AnimationState::kLoop);
    clip->m_Events = {MakeEvent(0.0f, "A"), MakeEvent(0.5f, "B"), MakeEvent(0.95f, "C")};
    clip->ClipWasModified(false);
    AnimationState state;
    state.Init("loop", clip, 0.0, AnimationState::kLoop, false);
    state.SetEnabled(true);
    const FireAnimationEventFunction installed = GetFireAnimationEventFunction();
    SetFireAnimationEventFunction(&RecordLegacyEvent);
    g_LegacyFired.clear();
    state.UpdateTime(0.9, nullptr); // 0 to 0.9: fires B at 0.5 (and A at 0 is behind the start)
    // Drops what the first update fired, so that the comparison sees the wrapping update alone.
    g_LegacyFired.clear();
    state.UpdateTime(1.1, nullptr);
    // The hook is global, so it is put back before the expectations and later tests find the one
    // they had.
    SetFireAnimationEventFunction(installed);
    // From 0.9 to 1.1 the loop passes C at 0.95, wraps at 1, and passes A at 0, in that order. It
    // stops at 0.1, short of B.
    EXPECT_EQ(g_LegacyFired, (std::vector<float>{0.95f, 0.0f}));
    EXPECT_NEAR(state.GetWrappedTime(), 0.1f, 1e-5f);
    // The index names the next event to fire, B, which is second in time order.
    EXPECT_EQ(state.GetEventIndex(), 1);
}

TEST_F(LegacyAnimationTest, ARebuildMarksTheWrittenTransformsAndListsTheTopmost) {
    GameObject* hand = MakeTestGameObject("hand");
    hand->GetTransform()->SetParent(arm->GetTransform(), false);
    GameObject* other = MakeTestGameObject("other");
    other->GetTransform()->SetParent(root->GetTransform(), false);
    other->GetTransform()->SetTemporaryMark(true); // left over from an earlier pass: cleared by the rebuild
    AnimationClip* clip = MoveClip("a", 0, 2);
    AddPositionCurve(*clip, "arm/hand", clip->m_PositionCurves[0].curve);
    clip->ClipWasModified(false);
    animation->AddClip(clip, "a");
    animation->GetState("a")->SetEnabled(true);
    animation->GetState("a")->SetWeight(1.0f);
    animation->Sample();
    EXPECT_TRUE(arm->GetTransform()->GetTemporaryMark());
    EXPECT_TRUE(hand->GetTransform()->GetTemporaryMark());
    EXPECT_FALSE(other->GetTransform()->GetTemporaryMark());
    EXPECT_FALSE(root->GetTransform()->GetTemporaryMark());
    // The hand is written as well, but it lies below the arm, so listing the arm covers it.
    ASSERT_EQ(animation->GetAffectedTransforms().size(), 1u);
    EXPECT_EQ(animation->GetAffectedTransforms()[0], arm->GetTransform());
    // A rebuild binds the slots again but leaves the state masks the last blend computed.
    ASSERT_EQ(animation->GetBoundCurves().size(), 2u);
    const uint32_t mask = animation->GetBoundCurves()[0].stateMask;
    EXPECT_NE(mask, 0u);
    animation->RebuildBoundCurves();
    EXPECT_EQ(animation->GetBoundCurves()[0].stateMask, mask);
    EXPECT_EQ(animation->GetBoundCurves()[0].target, arm->GetTransform());
}

// A state's mixing transforms (empty: every transform) decide which transform curves the rebuild gives it.
TEST_F(LegacyAnimationTest, MixingTransformsFilterTheStatesTransformCurves) {
    animation->AddClip(MoveClip("a", 0, 2), "a");
    AnimationState* state = animation->GetState("a");
    EXPECT_TRUE(state->ShouldMixTransform(*arm->GetTransform()));
    struct Case {
        GameObject* listed;
        bool withDescendants;
        bool moves;
    };
    // The root alone does not cover the arm, the root with its descendants does, and the arm
    // listed by itself does.
    const Case cases[] = {{root, false, false}, {root, true, true}, {arm, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listed->GetName() << " " << c.withDescendants);
        state->GetMixingTransforms().clear();
        state->GetMixingTransforms()[PPtr<Transform>(c.listed->GetTransform())] = c.withDescendants;
        // The map was edited through a reference and the filter takes effect when the curves are
        // bound, so the rebuild comes between the edit and the sample.
        animation->RebuildBoundCurves();
        // A marker outside the clip's range of 0 to 2: at time 0.5 the clip would write 1, so
        // finding -1 afterwards means that nothing was written.
        arm->GetTransform()->SetLocalPosition(Vector3f(-1, 0, 0));
        state->SetEnabled(true);
        state->SetWeight(1.0f);
        state->SetTime(0.5f);
        animation->Sample();
        EXPECT_EQ(ArmX() != -1.0f, c.moves);
    }
}

// Without a game object there is nothing to bind: the states keep the curve tables they have.
TEST_F(LegacyAnimationTest, ARebuildWithoutAGameObjectLeavesTheStatesCurves) {
    auto* loose = static_cast<Animation*>(
        Object::Produce(Animation::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    loose->AddClip(MoveClip("a", 0, 2), "a");
    AnimationState* state = loose->GetState("a");
    ASSERT_NE(state, nullptr);
    // Gives the state a table whose address can be compared; a rebuild that cleared or replaced it
    // would change the pointer.
    state->AllocateCurves(2);
    const void* const* curves = state->GetCurves();
    loose->RebuildBoundCurves();
    EXPECT_EQ(state->GetCurves(), curves);
    DestroySingleObject(loose);
}

TEST_F(LegacyAnimationTest, BlendedWeightsAreNormalisedAndRotationsSignCorrected) {
    AnimationClip* a = MoveClip("a", 0, 2);
    AnimationClip* b = MoveClip("b", 10, 6);
    animation->AddClip(a, "a");
    animation->AddClip(b, "b");
    AnimationState* sa = animation->GetState("a");
    AnimationState* sb = animation->GetState("b");
    ASSERT_NE(sa, nullptr);
    ASSERT_NE(sb, nullptr);
    struct Case {
        float weightA, weightB, time, expectedA; // expectedA: share of state a
    };
    // The weights are divided by their sum, so 0.3 and 0.1 become 0.75 and 0.25. At time 0.4 clip
    // a gives 0.8 and clip b gives 8.4, and the blend is 0.6 + 2.1 = 2.7. In the second case b is
    // stopped, so a counts in full although its weight is 0.5.
    const Case cases[] = {{0.3f, 0.1f, 0.4f, 0.75f}, {0.5f, 0.0f, 0.25f, 1.0f}, {0.2f, 0.2f, 0.8f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weightA << " " << c.weightB);
        for (AnimationState* state : {sa, sb}) {
            state->SetEnabled(true);
            state->SetTime(c.time);
        }
        sa->SetWeight(c.weightA);
        sb->SetWeight(c.weightB);
        if (c.weightB == 0.0f)
            sb->Stop();
        animation->Sample();
        const auto& keyA = a->m_PositionCurves[0].curve;
        const auto& keyB = b->m_PositionCurves[0].curve;
        // The expected value is computed from the clip's own keys with the same Hermite function,
        // so the check is about how the samples are weighted and not about the curve.
        const float sampleA = HermiteValue(Keyframe(0, keyA.GetKey(0).value.x, keyA.GetKey(0).inSlope.x, keyA.GetKey(0).outSlope.x),
                                           Keyframe(1, keyA.GetKey(1).value.x, keyA.GetKey(1).inSlope.x, keyA.GetKey(1).outSlope.x),
                                           c.time);
        const float sampleB = HermiteValue(Keyframe(0, keyB.GetKey(0).value.x, keyB.GetKey(0).inSlope.x, keyB.GetKey(0).outSlope.x),
                                           Keyframe(1, keyB.GetKey(1).value.x, keyB.GetKey(1).inSlope.x, keyB.GetKey(1).outSlope.x),
                                           c.time);
        EXPECT_NEAR(ArmX(), c.expectedA * sampleA + (1 - c.expectedA) * sampleB, 1e-4f);
    }

    // Two equal weights sampling q and -q give q, not a zero rotation.
    AnimationClip* q = NewClip("q");
    AnimationClip* minusQ = NewClip("minusQ");
    // These clips do not come from MoveClip, so they are handed to TearDown by hand.
    clips.push_back(q);
    clips.push_back(minusQ);
    const Quaternionf rotation(0, 0.6f, 0, 0.8f);
    AddRotationCurve(*q, "arm", MakeQuatCurve({{0, rotation}, {1, rotation}}));
    AddRotationCurve(*minusQ, "arm",
                     MakeQuatCurve({{0, Quaternionf(0, -0.6f, 0, -0.8f)}, {1, Quaternionf(0, -0.6f, 0, -0.8f)}}));
    animation->AddClip(q, "q");
    animation->AddClip(minusQ, "minusQ");
    animation->Stop();
    for (const char* name : {"q", "minusQ"}) {
        AnimationState* state = animation->GetState(name);
        state->SetEnabled(true);
        state->SetWeight(0.5f);
    }
    animation->Sample();
    const Quaternionf result = arm->GetTransform()->GetLocalRotation();
    // q and -q are the same rotation, so either sign is accepted. The product below then requires
    // y and w to share a sign, which rules out a different rotation of the same magnitudes. Summed
    // without sign correction, half of q and half of -q would cancel to zero.
    EXPECT_NEAR(std::fabs(result.y), 0.6f, 1e-5f);
    EXPECT_NEAR(std::fabs(result.w), 0.8f, 1e-5f);
    EXPECT_GT(result.y * result.w, 0.0f);
}

TEST_F(LegacyAnimationTest, PlayCrossFadeAndQueueFollowTheirTimes) {
    animation->AddClip(MoveClip("walk", 0, 2, 2.0f, AnimationState::kOnce), "walk");
    animation->AddClip(MoveClip("jump", 5, 5, 1.0f, AnimationState::kOnce), "jump");
    {
        LogCapture log;
        // A name without a state is reported in the log, while the call still answers true.
        EXPECT_TRUE(animation->Play("run"));
        EXPECT_TRUE(log.Contains("The animation state run could not be played because it couldn't be found!\n"
                                 "Please attach an animation clip with the name 'run'"));
    }
    ASSERT_TRUE(animation->Play("walk"));
    EXPECT_TRUE(animation->IsPlaying("walk"));
    Step(0.5);
    EXPECT_NEAR(ArmX(), 0.5f, 1e-5f);

    // The clone is due once the walk has no more time left than the fade takes. The walk ends at
    // 2.0 and the fade is 0.3 s, so it can start from 1.7 on, between the next two steps.
    AnimationState* clone = animation->QueueCrossFade("jump", 0.3f, Animation::kCompleteOthers, Animation::kStopSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "jump - Queued Clone");
    EXPECT_EQ(animation->GetStateCount(), 3);
    Step(1.6); // walk has 0.4 s left: still waiting
    EXPECT_FALSE(clone->IsEnabled());
    Step(1.75); // 0.25 s left: the clone starts and fades in over 0.3 s
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_TRUE(animation->IsPlaying("jump"));
    AnimationState* walk = animation->GetState("walk");
    EXPECT_TRUE(walk->IsFading());

    // The walk fades out and stops; the clone plays to its end and is deleted in the update where it stops.
    Step(2.2);
    EXPECT_FALSE(walk->IsEnabled());
    // The clone started at 1.75 with a one second clip, so it ends at 2.75 and this update deletes
    // it. The clone pointer must not be used from here on.
    Step(3.0);
    EXPECT_NEAR(ArmX(), 5.0f, 1e-3f); // the walk's last sample, at weight 0.0001, hardly moves it
    EXPECT_EQ(animation->GetStateCount(), 2);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(LegacyAnimationTest, PlayInQueueModeWaitsForTheStatesAhead) {
    animation->AddClip(MoveClip("walk", 0, 2, 2.0f, AnimationState::kOnce), "walk");
    animation->AddClip(MoveClip("jump", 5, 5, 1.0f, AnimationState::kOnce), "jump");
    animation->Play("walk");
    Step(0.5);
    EXPECT_TRUE(animation->Play("jump", Animation::kQueuePlay));
    ASSERT_EQ(animation->GetStateCount(), 3);
    AnimationState* walk = animation->GetState("walk");
    AnimationState* clone = animation->GetState("jump - Queued Clone");
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsEnabled()); // queued, not started: the walk plays on
    EXPECT_TRUE(walk->IsEnabled());
    Step(1.5);
    EXPECT_FALSE(clone->IsEnabled());
    EXPECT_NEAR(ArmX(), 1.5f, 1e-5f);
    Step(2.1); // the walk ends; the clone starts in that update, without a fade
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_EQ(clone->GetWeight(), 1.0f);

    // The state form queues the same way.
    animation->Stop();
    animation->Play("walk");
    animation->Play(*animation->GetState("jump"), Animation::kQueuePlay);
    // Fetched by position because the clone's name is built from its source state, so a lookup by
    // name could not tell it from an earlier clone of the same state.
    AnimationState* second = animation->GetStateAtIndex(animation->GetStateCount() - 1);
    EXPECT_TRUE(second->IsClone());
    EXPECT_FALSE(second->IsEnabled());
}

// Only play mode 4 itself waits for every layer; another mode that has the all-layers bit waits for its own layer.
TEST_F(LegacyAnimationTest, AQueuedEntryWaitsForAllLayersOnlyInPlayModeFour) {
    // The second value keeps the all-layers bit and adds another, so it separates a test for
    // equality from a test for the bit.
    for (const int playMode : {int(Animation::kStopAll), int(Animation::kStopAll) | 2}) {
        SCOPED_TRACE(playMode);
        // A fresh object for each mode, so that no state or queued entry carries over from one to
        // the other.
        GameObject* owner = MakeTestGameObject("owner");
        auto* component = static_cast<Animation*>(AddTestComponent(*owner, Animation::kClassID));
        component->AddClip(MoveClip("spin", 0, 1, 1.0f, AnimationState::kLoop), "spin");
        component->AddClip(MoveClip("jump", 5, 5, 1.0f, AnimationState::kOnce), "jump");
        component->GetState("spin")->SetLayer(1);
        component->Play("spin");
        component->UpdateAnimation(0.1);
        // With a fade of 0 the clone is due only when the states it waits for have no time left,
        // which a looping state never reaches.
        AnimationState* clone = component->QueueCrossFade("jump", 0.0f, Animation::kCompleteOthers, playMode);
        ASSERT_NE(clone, nullptr);
        component->UpdateAnimation(0.2);
        // Behind a looping state on layer 1: mode 4 waits on; the other starts, its layer 0 having nothing left.
        EXPECT_EQ(clone->IsEnabled(), playMode != int(Animation::kStopAll));
        DestroyObjectImmediate(owner);
    }
}

// The blend stores its result whatever the current value: a change far below any visible one is written too.
TEST_F(LegacyAnimationTest, TheBlendStoresItsResultEvenWhenItBarelyDiffers) {
    animation->AddClip(MoveClip("hold", 1, 1), "hold");
    animation->Play("hold");
    arm->GetTransform()->SetLocalPosition(Vector3f(1.000004f, 0, 0));
    Step(0.5);
    // Compared exactly: a write skipped because the difference is tiny would leave 1.000004 in
    // place.
    EXPECT_EQ(ArmX(), 1.0f);
}

// Once bound, a blend step of states cross-fading over two layers allocates nothing.
TEST_F(LegacyAnimationTest, ABlendStepAllocatesNothing) {
    animation->AddClip(MoveClip("walk", 0, 2, 2.0f, AnimationState::kLoop), "walk");
    animation->AddClip(MoveClip("run", 0, 4, 2.0f, AnimationState::kLoop), "run");
    animation->GetState("run")->SetLayer(1);
    animation->Play("walk");
    animation->CrossFade("run", 10.0f, Animation::kStopSameLayer);
    // The first steps bind the curves and do other one-time work, which may allocate; counting
    // begins after them.
    Step(0.1);
    Step(0.2);
    const float before = ArmX();
    const uint64_t allocations = GetThreadHeapAllocationCount();
    Step(0.3);
    EXPECT_EQ(GetThreadHeapAllocationCount() - allocations, 0u);
    // Shows that the counted step really blended and did not reach zero allocations by doing
    // nothing.
    EXPECT_NE(ArmX(), before);
}

// Culling by renderers while the world plays: the first renderer of each game object of the hierarchy decides.
class LegacyAnimationCullingTest : public LegacyAnimationTest {
protected:
    void SetUp() override {
        LegacyAnimationTest::SetUp();
        // The flag is static and would stay set for the tests that follow, so TearDown clears it.
        // It is set before the clip is played, which in a playing world puts the component in the
        // manager.
        GameObject::SetWorldPlaying(true);
        animation->AddClip(MoveClip("walk", 0, 1, 1.0f, AnimationState::kLoop), "walk");
        animation->Play("walk");
    }
    void TearDown() override {
        GameObject::SetWorldPlaying(false);
        LegacyAnimationTest::TearDown();
    }
    bool InManager() { return animation->GetManagerNode().IsInList(); }
};

TEST_F(LegacyAnimationCullingTest, TheHierarchysRenderersDecideWhetherTheComponentAnimates) {
    auto* renderer = AddTestComponent<MeshRenderer>(*arm);
    ASSERT_TRUE(InManager());
    animation->SetCullingType(Animation::kBasedOnRenderers);
    EXPECT_EQ(animation->GetCullingRenderers(), (std::vector<Renderer*>{renderer}));
    EXPECT_FALSE(InManager()); // nothing seen yet

    // The clock moves while the component is out of the manager, and no update is called here. The
    // 0.25 found below therefore comes from the catch-up when the renderer becomes visible.
    clock.now = 0.25;
    renderer->RendererBecameVisible(); // joins the manager and is brought up to date at once
    EXPECT_TRUE(animation->IsVisible());
    EXPECT_TRUE(InManager());
    EXPECT_NEAR(ArmX(), 0.25f, 1e-5f);

    renderer->RendererBecameInvisible();
    EXPECT_FALSE(InManager());
    renderer->RendererBecameVisible();
    EXPECT_TRUE(InManager());

    DestroyObjectImmediate(renderer); // leaves the list; nothing else is visible
    EXPECT_TRUE(animation->GetCullingRenderers().empty());
    EXPECT_FALSE(InManager());

    animation->SetCullingType(Animation::kAlwaysAnimate);
    EXPECT_TRUE(InManager());
}

TEST_F(LegacyAnimationCullingTest, WithoutRenderersACulledComponentNeverAnimates) {
    animation->SetCullingType(3); // user bounds count as renderers
    EXPECT_EQ(animation->GetCullingType(), Animation::kBasedOnRenderers);
    EXPECT_FALSE(InManager());
    // Asking directly does not get round the culling: with no renderer in the hierarchy, nothing
    // can count as visible.
    animation->AddToManager();
    EXPECT_FALSE(InManager());
}

TEST_F(LegacyAnimationCullingTest, AVisibleRendererKeepsAComponentCulledBeforeItsStatesExistAnimating) {
    auto* renderer = AddTestComponent<MeshRenderer>(*arm);
    // The renderer turns visible before the second component exists, so that component gets no
    // notice of the change and has to read the renderer's present state when it starts watching.
    renderer->RendererBecameVisible();
    Animation* other = static_cast<Animation*>(AddTestComponent(*arm, Animation::kClassID));
    other->SetCullingType(Animation::kBasedOnRenderers); // no states yet: nothing to watch
    EXPECT_TRUE(other->GetCullingRenderers().empty());
    other->AddClip(MoveClip("lift", 0, 1), "lift");
    EXPECT_EQ(other->GetStateCount(), 1); // the first build watches the renderers and finds one visible
    EXPECT_EQ(other->GetCullingRenderers().size(), 1u);
    EXPECT_TRUE(other->GetManagerNode().IsInList());
}

TEST_F(LegacyAnimationTest, TheStateNetworkProviderReadsAndWritesStates) {
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr);
    animation->AddClip(MoveClip("a", 0, 1, 2.0f, AnimationState::kLoop), "a");
    animation->AddClip(MoveClip("b", 0, 1, 2.0f, AnimationState::kLoop), "b");
    ASSERT_EQ(provider->GetAnimationStateCount(*animation), 2);
    // A record holds enabled, weight and time, and its position in the array is the index of the
    // state. 1.25 lies inside the two second clip, and no update runs before it is read back.
    const AnimationStateNetworkRecord in[2] = {{1, 0.5f, 1.25f}, {0, 0.0f, 0.0f}};
    provider->SetAnimationStates(*animation, in, 2);
    AnimationState* a = animation->GetStateAtIndex(0);
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_EQ(a->GetWeight(), 0.5f);
    EXPECT_EQ(a->GetTime(), 1.25f);
    AnimationStateNetworkRecord out[2];
    provider->GetAnimationStates(*animation, out, 2);
    EXPECT_EQ(out[0].enabled, 1);
    EXPECT_EQ(out[0].weight, 0.5f);
    EXPECT_EQ(out[0].time, 1.25f);
    EXPECT_EQ(out[1].enabled, 0);
}

// The last sample enables the state as any enabling does (from the game clock's time, here apart from the step's
// time as in a fixed step), and the update in which it stops allocates nothing.
TEST_F(LegacyAnimationTest, AOnceStateIsSampledAtItsEndInTheUpdateItStops) {
    animation->AddClip(MoveClip("once", 0, 3, 1.0f, AnimationState::kOnce), "once");
    animation->Play("once");
    Step(0.5);
    clock.now = 7.0;
    const uint64_t allocations = GetThreadHeapAllocationCount();
    // The state ends at 1.0, inside this step from 0.5 to 1.5, so the pose must come from the end
    // of the clip, x = 3, and not from the previous sample at 1.5.
    animation->UpdateAnimation(1.5);
    EXPECT_EQ(GetThreadHeapAllocationCount() - allocations, 0u);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(ArmX(), 3.0f, 1e-5f);
    // The time is the clock's 7.0 and not the update's 1.5, which is how the last sample's
    // enabling shows.
    EXPECT_EQ(animation->GetState("once")->GetLastGlobalTime(), 7.0);
}

// More states stopping in one update than the stack list holds: each still gets its last sample.
TEST_F(LegacyAnimationTest, ManyStatesStoppingTogetherAreAllSampledAtTheirEnd) {
    AnimationClip* clip = MoveClip("once", 0, 3, 1.0f, AnimationState::kOnce);
    // One clip serves 600 states under different names, each with its own time and weight. With
    // equal weights each contributes one 600th, so the blend equals a single sample apart from
    // rounding.
    for (int i = 0; i < 600; ++i)
        animation->AddClip(clip, ("once" + std::to_string(i)).c_str());
    for (int i = 0; i < 600; ++i) {
        AnimationState* state = animation->GetState(("once" + std::to_string(i)).c_str());
        state->SetEnabled(true);
        state->SetWeight(1.0f);
    }
    Step(0.5);
    Step(1.5);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(ArmX(), 3.0f, 1e-3f); // 600 equal samples summed in floats (1.5 without the last samples)
}

TEST_F(LegacyAnimationTest, TheManagerKeepsOrderAndDropsComponentsThatLeave) {
    AnimationManager* manager = GetAnimationManager();
    ASSERT_NE(manager, nullptr);
    animation->AddClip(MoveClip("walk", 0, 1), "walk");
    animation->Play("walk");
    animation->AddToManager();
    ASSERT_TRUE(animation->GetManagerNode().IsInList());
    // The flag selects the list: false steps the frame list and true the fixed one.
    manager->UpdateList(false, 0.5);
    EXPECT_NEAR(ArmX(), 0.5f, 1e-5f);
    animation->RemoveFromManager();
    manager->UpdateList(false, 0.75);
    // At 0.75 the clip would give 0.75; the unchanged 0.5 shows that the component was no longer
    // stepped.
    EXPECT_NEAR(ArmX(), 0.5f, 1e-5f);
}

TEST_F(LegacyAnimationTest, AnimatePhysicsStepsInTheFixedListAndRewindAndStopHoldThePose) {
    AnimationManager* manager = GetAnimationManager();
    ASSERT_NE(manager, nullptr);
    animation->AddClip(MoveClip("walk", 0, 1, 1.0f, AnimationState::kLoop), "walk");
    animation->SetAnimatePhysics(true);
    animation->Play("walk");
    animation->AddToManager();
    EXPECT_FALSE(manager->GetFixedList().empty());
    clock.now = 0.5;
    manager->UpdateList(false, 0.5); // the frame list does not hold it
    EXPECT_NEAR(ArmX(), 0.0f, 1e-5f);
    manager->UpdateList(true, 0.5);
    EXPECT_NEAR(ArmX(), 0.5f, 1e-5f);

    // The rewind at 0.5 makes that moment time 0, so the update at 0.75 finds the state at 0.25.
    animation->Rewind(); // back to the start; time runs on from there
    clock.now = 0.75;
    manager->UpdateList(true, 0.75);
    EXPECT_NEAR(ArmX(), 0.25f, 1e-5f);

    animation->Stop(); // nothing plays and the pose stays where it was
    EXPECT_FALSE(animation->IsPlaying());
    clock.now = 1.0;
    manager->UpdateList(true, 1.0);
    EXPECT_NEAR(ArmX(), 0.25f, 1e-5f);
    // The manager outlives the test, so the component leaves it here and the fixed list is checked
    // to be empty again.
    animation->RemoveFromManager();
    EXPECT_TRUE(manager->GetFixedList().empty());
}

TEST_F(LegacyAnimationTest, DestroyingAClipDetachesItsStates) {
    // Not added to the fixture's list, because the test destroys the clip itself and TearDown
    // would destroy it a second time.
    AnimationClip* clip = NewClip("gone");
    AddPositionCurve(*clip, "arm", MakeVec3Curve({{0, Vector3f(0, 0, 0)}, {1, Vector3f(1, 0, 0)}}));
    animation->AddClip(clip, "gone");
    AnimationState* state = animation->GetState("gone");
    ASSERT_EQ(state->GetClip(), clip);
    DestroySingleObject(clip);
    EXPECT_EQ(state->GetClip(), nullptr);
    EXPECT_FALSE(state->HasEvents());
    animation->Play("gone");
    Step(0.5); // a state without clip is not blended
    EXPECT_EQ(ArmX(), 0.0f);
}

} // namespace
