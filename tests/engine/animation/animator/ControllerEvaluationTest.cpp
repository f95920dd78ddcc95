#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

constexpr uint32_t kBonePath = 77;

TEST(ControllerEvaluationTest, LayersMixByWeightOverrideAndAdditive) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const CurveBinding position{kBonePath, 1, kPositionType};
    // Base (1, 0, 0); override layer (0, 2, 0) at weight 0.25; additive layer moving z from 0 to 4 over a second.
    ClipMuscleConstant* base = MakeClip(arena, {}, 0, {1, 0, 0}, 1);
    ClipMuscleConstant* over = MakeClip(arena, {}, 0, {0, 2, 0}, 1);
    ClipMuscleConstant* add = MakeClip(arena, {{0, 0, 0}, {0, 0, 4}}, 1, {}, 1);
    auto* params = Parameters(arena, {});
    ControllerConstant* controller =
        LayeredController(arena, {{1, 0, 1}, {2, 0, 0.25f}, {3, 1, 1}}, params);
    ASSERT_EQ(ValidateControllerConstant(*controller), nullptr);
    {
        ControllerRun run(heap, *controller,
                          {{1, base, &position, 1}, {2, over, &position, 1}, {3, add, &position, 1}});
        run.output->m_Defaults->m_PositionValues.Get()[0] = F4(9, 9, 9, 0);
        run.Step(0.5f);
        float4 p = run.output->m_Values->m_PositionValues.Get()[0];
        EXPECT_NEAR(p.x, 0.75f, 1e-5f);
        EXPECT_NEAR(p.y, 0.5f, 1e-5f);
        EXPECT_NEAR(p.z, 2.0f, 1e-5f);

        // A layer at weight 0 leaves the base alone; the additive layer still adds.
        run.memory->m_LayerWeights[1] = 0.0f;
        run.memory->m_LayerWeights[2] = 0.5f;
        run.Step(0.25f); // additive clip at 0.75 s: z 3, half of it
        p = run.output->m_Values->m_PositionValues.Get()[0];
        EXPECT_NEAR(p.x, 1.0f, 1e-5f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 1.5f, 1e-5f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ControllerEvaluationTest, RootMotionIntegratesAcrossTheLoop) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    // Motion T.x goes 0 -> 2 over one second (dense curve 0); T.y, T.z and the rotation are constants.
    ClipMuscleConstant* walk = MakeClip(arena, {{0}, {2}}, 1, {0, 0, 0, 0, 0, 1}, 1, true);
    for (int k = 0; k < 7; ++k) walk->m_IndexArray[k] = k;
    walk->m_MotionStopX.t = F4(2, 0, 0, 0);
    auto* params = Parameters(arena, {});
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, params);
    ControllerRun run(heap, *controller, {{1, walk, nullptr, 0}});
    xform avatar;
    avatar.q = QuatAxisAngle(F4(0, 1, 0, 0), 1.5707963f); // facing +x turned to -z: motion follows the body
    for (int frame = 0; frame < 6; ++frame) {
        run.Step(0.25f, true);
        IntegrateRootMotion(avatar, run.output->m_Motion, 1.0f);
    }
    // 1.5 s of a 2 m/s walk, across the loop boundary at 1 s.
    EXPECT_NEAR(avatar.t.x, 0.0f, 1e-4f);
    EXPECT_NEAR(avatar.t.z, -3.0f, 1e-4f);
}

TEST(ControllerEvaluationTest, BadConstantsAreRefused) {
    memory::ChainedAllocator arena(16384);
    auto* params = Parameters(arena, {{5, kFloatType}});
    struct Case {
        const char* name;
        void (*damage)(ControllerConstant&);
    };
    const Case cases[] = {
        {"layer state machine out of range",
         [](ControllerConstant& c) { c.m_LayerArray[0].Get()->m_StateMachineIndex = 9; }},
        {"default state out of range",
         [](ControllerConstant& c) { c.m_StateMachineArray[0].Get()->m_DefaultState = 3; }},
        {"motion sets disagree", [](ControllerConstant& c) { c.m_StateMachineArray[0].Get()->m_MotionSetCount = 2; }},
        {"parameter index", [](ControllerConstant& c) { c.m_Values.Get()->m_ValueArray[0].m_Index = 4; }},
        {"blend tree index",
         [](ControllerConstant& c) {
             c.m_StateMachineArray[0].Get()->m_StateConstantArray[0].Get()->m_BlendTreeConstantIndexArray[0] = 5;
         }},
        {"blend tree child before parent",
         [](ControllerConstant& c) {
             StateConstant* s = c.m_StateMachineArray[0].Get()->m_StateConstantArray[0].Get();
             BlendTreeNodeConstant* root = s->m_BlendTreeConstantArray[0].Get()->m_NodeArray[0].Get();
             root->m_ChildIndices.m_Count = 1;
             static uint32_t self = 0;
             root->m_ChildIndices.m_Data.Set(&self);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, CopyValueArrayConstantPrefix(*params, 1, arena));
        ASSERT_EQ(ValidateControllerConstant(*controller), nullptr);
        c.damage(*controller);
        EXPECT_NE(ValidateControllerConstant(*controller), nullptr);
    }
}

} // namespace
