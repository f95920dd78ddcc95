// The image effects' plans without a device: mobile HDR's reduction levels and bloom level, the glow's ping-pong
// buffers, the motion blur's amount and extra-blur steps, and the Direct3D projection adjustment.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/effects/ImageEffects.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using TavroEngine::Matrix4x4;

using ImageEffectsPlanTest = ChaseStageTest;

TEST_F(ImageEffectsPlanTest, MobileHdrHalvesDownToOneTexelAndKeepsItsBloomLevel) {
    const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(u"camera");
    o->SetActive(false);
    const Obj<MobileHDR> hdr = o->AddComponent<MobileHDR>();
    MobileHDR::Plan plan = hdr->MakePlan(1136, 640);
    ASSERT_GE(plan.levels.size(), 4u);
    EXPECT_EQ(plan.levels[0], std::make_pair(568, 320));
    EXPECT_EQ(plan.levels[1], std::make_pair(284, 160));
    EXPECT_EQ(plan.levels[2], std::make_pair(142, 80));
    EXPECT_EQ(plan.bloomLevel, 2) << "level 3";
    EXPECT_EQ(plan.levels.back(), std::make_pair(1, 1)) << "the luminance texture";
    EXPECT_EQ(plan.levels.size(), 10u) << "568 halves to 1 in nine steps (320 reaches 1 first and stays)";

    hdr->luminanceAdaptationStrength = 0;
    plan = hdr->MakePlan(1136, 640);
    EXPECT_EQ(plan.levels.size(), 3u) << "stops at the bloom level, which is also the luminance texture";
    hdr->luminanceAdaptationStrength = 1;
    hdr->blurSampling = 40;
    EXPECT_EQ(hdr->MakePlan(1136, 640).bloomLevel, -1) << "beyond the last level: no bloom level";
}

TEST_F(ImageEffectsPlanTest, TheGlowPingPongsAndEndsInTheRightBuffer) {
    EXPECT_EQ(GlowEffect::BlurTargets(1), (std::vector<int32_t>{1}));
    EXPECT_EQ(GlowEffect::GlowBuffer(1), 1) << "B";
    EXPECT_EQ(GlowEffect::BlurTargets(4), (std::vector<int32_t>{1, 0, 1, 0}));
    EXPECT_EQ(GlowEffect::GlowBuffer(4), 0) << "A";
}

TEST_F(ImageEffectsPlanTest, MotionBlurAmountsAndExtraBlurSteps) {
    const struct {
        MotionBlurType mode;
        float amount, shader;
    } table[] = {{MotionBlurType::Full, 0.7f, 0.3f},
                 {MotionBlurType::Alpha, 0.7f, 0.7f},
                 {MotionBlurType::Full, 1.5f, 0.0f},
                 {MotionBlurType::PerObject, 1.5f, 1.0f}};
    for (const auto& row : table)
        EXPECT_NEAR(MotionBlur2::ShaderAmount(row.mode, row.amount), row.shader, 1e-6f);
    bool copyBack = true;
    EXPECT_TRUE(MotionBlur2::ExtraBlurSteps(0, copyBack).empty());
    EXPECT_FALSE(copyBack);
    EXPECT_EQ(MotionBlur2::ExtraBlurSteps(1, copyBack), (std::vector<bool>{true}));
    EXPECT_TRUE(copyBack) << "the result lies in the blur buffer: copied back";
    EXPECT_EQ(MotionBlur2::ExtraBlurSteps(2, copyBack), (std::vector<bool>{true, false}));
    EXPECT_FALSE(copyBack) << "already in the accumulation";
}

TEST_F(ImageEffectsPlanTest, TheDirect3DProjectionFlipsRowOneAndRemapsDepth) {
    Matrix4x4 p = Matrix4x4::identity();
    p(2, 2) = 3;
    p(3, 2) = 1;
    const Matrix4x4 gl = CameraInfo::ViewProjection(p, Matrix4x4::identity(), false);
    EXPECT_FLOAT_EQ(gl(1, 1), 1.0f);
    const Matrix4x4 d3d = CameraInfo::ViewProjection(p, Matrix4x4::identity(), true);
    EXPECT_FLOAT_EQ(d3d(1, 1), -1.0f);
    EXPECT_FLOAT_EQ(d3d(2, 2), 0.5f * 3 + 0.5f * 1);
    EXPECT_FLOAT_EQ(d3d(2, 3), 0.5f * 0 + 0.5f * 1);
}

} // namespace ChaseStageTests

namespace ChaseStageTests {

TEST_F(ImageEffectsPlanTest, AMotionBlurObjectIsToldOnlyWhileEnabled) {
    const size_t before = MotionBlur2::SubscriberCount();
    const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(u"mover");
    const Obj<MotionBlurObject> m = o->AddComponent<MotionBlurObject>();
    EXPECT_TRUE(m->Subscribed());
    EXPECT_EQ(MotionBlur2::SubscriberCount(), before + 1);
    m->set_enabled(false);
    EXPECT_EQ(MotionBlur2::SubscriberCount(), before);
    m->set_enabled(true);
    EXPECT_EQ(MotionBlur2::SubscriberCount(), before + 1) << "subscribed again";
    TavroEngine::Object::DestroyImmediate(o);
    EXPECT_EQ(MotionBlur2::SubscriberCount(), before);
}

} // namespace ChaseStageTests
