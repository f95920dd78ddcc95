// The bloom's frame plan: buffer sizes by resolution, the blur passes by type, the spread growing per iteration.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "game/effects/FastBloom.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using FastBloomTest = ChaseStageTest;

TEST_F(FastBloomTest, BuffersAreAQuarterOrAHalfOfTheFrame) {
    const Obj<FastBloom> bloom = TavroEngine::GameObject::Create(u"camera")->AddComponent<FastBloom>();
    // Sizes are rounded down, not to the nearest: 1023 / 4 = 255.75 gives 255, and 767 / 2 = 383.5
    // gives 383. The odd frame sizes are there to catch a change in rounding.
    const struct {
        int32_t w, h;
        FastBloom::Resolution res;
        int32_t bw, bh;
    } table[] = {{1136, 640, FastBloom::Resolution::Low, 284, 160},
                 {1136, 640, FastBloom::Resolution::High, 568, 320},
                 {1024, 768, FastBloom::Resolution::Low, 256, 192},
                 {1023, 767, FastBloom::Resolution::Low, 255, 191},
                 {1023, 767, FastBloom::Resolution::High, 511, 383}};
    for (const auto& row : table) {
        bloom->resolution = row.res;
        const FastBloom::Plan plan = bloom->MakePlan(row.w, row.h);
        EXPECT_EQ(plan.width, row.bw) << row.w;
        EXPECT_EQ(plan.height, row.bh) << row.h;
    }
}

TEST_F(FastBloomTest, OneDownSampleThenTwoBlursAnIterationWithTheTypesPasses) {
    const Obj<FastBloom> bloom = TavroEngine::GameObject::Create(u"camera")->AddComponent<FastBloom>();
    bloom->blurSize = 2.0f;
    // Only blurSize is set, so this plan also pins the defaults: one iteration, passes 2 and 3,
    // and low resolution, which turns the spread of 2.0 into 1.0.
    FastBloom::Plan plan = bloom->MakePlan(100, 100);
    ASSERT_EQ(plan.blits.size(), 3u);
    EXPECT_EQ(plan.blits[0].pass, 1);
    EXPECT_EQ(plan.blits[1].pass, 2);
    EXPECT_EQ(plan.blits[2].pass, 3);
    EXPECT_FLOAT_EQ(plan.blits[1].spread, 1.0f) << "low resolution halves the spread";

    bloom->blurIterations = 4;
    bloom->blurType = FastBloom::BlurType::Sgx;
    bloom->resolution = FastBloom::Resolution::High;
    plan = bloom->MakePlan(100, 100);
    // One down-sample plus 4 iterations of 2 blurs makes 9.
    ASSERT_EQ(plan.blits.size(), 9u) << "eight blur blits";
    for (size_t i = 1; i < plan.blits.size(); ++i) {
        EXPECT_EQ(plan.blits[i].pass, i % 2 == 1 ? 4 : 5);
        // Index 0 is the down-sample, so blurs pair up from 1. Integer division gives both blurs
        // of a pair the same spread: 2.0 for blits 1 and 2, 3.0 for 3 and 4, up to 5.0 for 7 and
        // 8.
        EXPECT_FLOAT_EQ(plan.blits[i].spread, 2.0f + float((i - 1) / 2)) << "one more per iteration";
    }
}

TEST_F(FastBloomTest, AMissingShaderSwitchesTheEffectOff) {
    const Obj<FastBloom> bloom = TavroEngine::GameObject::Create(u"camera")->AddComponent<FastBloom>();
    // No shader was assigned. This line also runs the resource check, so it has to come before the
    // look at enabled(). Material() is evaluated here only if the check succeeds.
    EXPECT_FALSE(bloom->CheckResources() && bloom->Material() != nullptr);
    EXPECT_FALSE(bloom->enabled());
    EXPECT_EQ(bloom->Material(), nullptr);
}

} // namespace ChaseStageTests
