// The image effects' plans without a device: mobile HDR's reduction levels and bloom level, the glow's passes and
// ping-pong buffers, the motion blur's amount and extra-blur steps, and the Direct3D projection adjustment.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "game/effects/FastBloom.h"
#include "game/effects/ImageEffects.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using TavroEngine::Matrix4x4;

using ImageEffectsPlanTest = ChaseStageTest;

TEST_F(ImageEffectsPlanTest, MobileHdrHalvesDownToOneTexelAndKeepsItsBloomLevel) {
    const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(u"camera");
    // The object stays inactive so that the effect is not enabled; MakePlan is called directly and
    // works from the size and the fields.
    o->SetActive(false);
    const Obj<MobileHDR> hdr = o->AddComponent<MobileHDR>();
    MobileHDR::Plan plan = hdr->MakePlan(1136, 640);
    ASSERT_GE(plan.levels.size(), 4u);
    EXPECT_EQ(plan.levels[0], std::make_pair(568, 320));
    EXPECT_EQ(plan.levels[1], std::make_pair(284, 160));
    EXPECT_EQ(plan.levels[2], std::make_pair(142, 80));
    // The index counts from zero, so 2 is the third reduction, 142 x 80.
    EXPECT_EQ(plan.bloomLevel, 2) << "level 3";
    EXPECT_EQ(plan.levels.back(), std::make_pair(1, 1)) << "the luminance texture";
    // Halving rounds down: the width goes 568, 284, 142, 71, 35, 17, 8, 4, 2, 1, which is ten
    // entries. The height is at 1 one step earlier and is held there, so no level has a zero side.
    EXPECT_EQ(plan.levels.size(), 10u) << "568 halves to 1 in nine steps (320 reaches 1 first and stays)";

    // Without adaptation no average luminance is needed, so the chain ends at index 2 and has
    // three levels.
    hdr->luminanceAdaptationStrength = 0;
    plan = hdr->MakePlan(1136, 640);
    EXPECT_EQ(plan.levels.size(), 3u) << "stops at the bloom level, which is also the luminance texture";
    // Adaptation is switched on again so that the full ten-level chain is built. A sampling of 40
    // is then out of range even for the longest chain, and the plan reports -1 instead of clamping
    // to the last level.
    hdr->luminanceAdaptationStrength = 1;
    hdr->blurSampling = 40;
    EXPECT_EQ(hdr->MakePlan(1136, 640).bloomLevel, -1) << "beyond the last level: no bloom level";
}

// The glow's own passes, recorded: the glow source drawn into B (the replacement render, or the frame itself for
// the alpha glow), the blur ping-ponging B to A and back, the composite of the frame into the destination; "_Glow"
// is the buffer the last blur step drew into. The simple modes are one pass.
TEST_F(ImageEffectsPlanTest, TheGlowPingPongsAndEndsInTheRightBuffer) {
    using TavroEngine::RenderTexture;
    using TavroEngine::Texture;
    // Holds references to both ends of a blit, so that the buffers can be compared by identity
    // after calculateGlow has returned.
    struct Pass {
        Obj<Texture> from;
        Obj<RenderTexture> to;
        int32_t pass;
    };
    const Obj<RenderTexture> source = RenderTexture::GetTemporary(8, 8, 0, TavroEngine::RenderTextureFormat::ARGB32);
    const Obj<RenderTexture> destination =
        RenderTexture::GetTemporary(8, 8, 0, TavroEngine::RenderTextureFormat::ARGB32);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(destination, nullptr);
    std::vector<Pass> passes;
    // The hook records the glow's passes, so their order and buffers can be checked without
    // looking at any pixels. It is static and captures `passes` by reference, so it must be
    // cleared before the vector goes out of scope.
    GlowEffect::GlowBlit = [&](const Obj<Texture>& from, const Obj<RenderTexture>& to, int32_t pass) {
        passes.push_back({from, to, pass});
    };
    const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(u"camera");
    // Kept inactive so that no camera callback runs the effect; calculateGlow is called by hand
    // with known textures.
    o->SetActive(false);
    const Obj<GlowEffect> glow = o->AddComponent<GlowEffect>();
    glow->downsampleSize = 8;
    // The smallest shader that declares "_Glow", so that the texture set by the composite can be
    // read back from the material.
    glow->glowMaterial = TavroEngine::Material::Create(System::String::FromUTF8(
        "Shader \"Test/Glow\" { Properties { _Glow (\"Glow\", 2D) = \"white\" {} } SubShader { Pass { } } }"));
    const System::String glowName(u"_Glow");
    for (const GlowMode mode : {GlowMode::Glow, GlowMode::AlphaGlow}) {
        // The counts cover both endings: with 1 and 5 iterations the last step lands in B, with 2
        // and 4 it lands in A.
        for (const int32_t iterations : {1, 2, 4, 5}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", " << iterations << " iterations");
            passes.clear();
            glow->glowMode = mode;
            glow->blurIterations = iterations;
            glow->calculateGlow(source, destination);
            // One pass fills B, iterations - 1 blur steps follow and one composite closes. For 4
            // iterations that is 1 + 3 + 1 = 5.
            ASSERT_EQ(passes.size(), size_t(iterations + 1));
            const Obj<RenderTexture> bufferB = passes[0].to;
            EXPECT_EQ(passes[0].pass, mode == GlowMode::AlphaGlow ? 2 : 1);
            if (mode == GlowMode::AlphaGlow)
                EXPECT_EQ(passes[0].from, Obj<Texture>(source)) << "the frame itself is the glow's source";
            else
                EXPECT_NE(passes[0].from, Obj<Texture>(source)) << "the replacement render is";
            for (int32_t i = 1; i < iterations; ++i) {
                EXPECT_EQ(passes[size_t(i)].pass, 1);
                EXPECT_EQ(passes[size_t(i)].from, Obj<Texture>(passes[size_t(i - 1)].to)) << "step " << i;
                // Step 0 filled B, so the odd steps write A and the even ones B. A step thus has
                // no texture as both its source and its destination.
                EXPECT_EQ(passes[size_t(i)].to == bufferB, i % 2 == 0) << "B, A, B, ... step " << i;
            }
            const Pass& composite = passes.back();
            EXPECT_EQ(composite.from, Obj<Texture>(source));
            EXPECT_EQ(composite.to, destination);
            EXPECT_EQ(composite.pass, 0);
            // The last step before the composite has index iterations - 1; for 5 iterations that
            // is step 4, in B.
            EXPECT_EQ(glow->glowMaterial->GetTexture(glowName), Obj<Texture>(passes[size_t(iterations - 1)].to))
                << "\"_Glow\" is the last blur step's buffer";
        }
    }
    // blurIterations is still 5 from the loop above, so the single recorded pass also shows that
    // these modes ignore it.
    for (const GlowMode mode : {GlowMode::SimpleGlow, GlowMode::SimpleAlphaGlow}) {
        passes.clear();
        glow->glowMode = mode;
        glow->calculateGlow(source, destination);
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(passes[0].from, Obj<Texture>(source));
        EXPECT_EQ(passes[0].to, destination);
        EXPECT_EQ(passes[0].pass, mode == GlowMode::SimpleGlow ? 3 : 4);
    }
    GlowEffect::GlowBlit = nullptr;
    RenderTexture::ReleaseTemporary(source);
    RenderTexture::ReleaseTemporary(destination);
}

TEST_F(ImageEffectsPlanTest, MotionBlurAmountsAndExtraBlurSteps) {
    // The amount is first limited to at most 1. Full passes on the share of the new frame, 1 - 0.7
    // = 0.3, while the other modes listed pass the kept share itself. So 1.5 becomes 0 for Full
    // and 1 for PerObject.
    const struct {
        MotionBlurType mode;
        float amount, shader;
    } table[] = {{MotionBlurType::Full, 0.7f, 0.3f},
                 {MotionBlurType::Alpha, 0.7f, 0.7f},
                 {MotionBlurType::Full, 1.5f, 0.0f},
                 {MotionBlurType::PerObject, 1.5f, 1.0f}};
    for (const auto& row : table)
        EXPECT_NEAR(MotionBlur2::ShaderAmount(row.mode, row.amount), row.shader, 1e-6f);
    // Starts as true so that the false expected after zero steps proves that the function writes
    // its result even when the list is empty.
    bool copyBack = true;
    EXPECT_TRUE(MotionBlur2::ExtraBlurSteps(0, copyBack).empty());
    EXPECT_FALSE(copyBack);
    // An entry of true draws into the blur buffer and false draws back into the accumulation. An
    // odd count therefore ends in the blur buffer and needs a copy back, an even one does not.
    EXPECT_EQ(MotionBlur2::ExtraBlurSteps(1, copyBack), (std::vector<bool>{true}));
    EXPECT_TRUE(copyBack) << "the result lies in the blur buffer: copied back";
    EXPECT_EQ(MotionBlur2::ExtraBlurSteps(2, copyBack), (std::vector<bool>{true, false}));
    EXPECT_FALSE(copyBack) << "already in the accumulation";
}

TEST_F(ImageEffectsPlanTest, TheDirect3DProjectionFlipsRowOneAndRemapsDepth) {
    // The view is the identity, so the result is the adjusted projection alone. The entries 3 and
    // 1 in column 2 make the contributions of rows two and three distinguishable.
    Matrix4x4 p = Matrix4x4::identity();
    p(2, 2) = 3;
    p(3, 2) = 1;
    const Matrix4x4 gl = CameraInfo::ViewProjection(p, Matrix4x4::identity(), false);
    EXPECT_FLOAT_EQ(gl(1, 1), 1.0f);
    const Matrix4x4 d3d = CameraInfo::ViewProjection(p, Matrix4x4::identity(), true);
    EXPECT_FLOAT_EQ(d3d(1, 1), -1.0f);
    // Row two becomes half of itself plus half of row three, which maps a depth range of -w to w
    // onto 0 to w. Here that gives 1.5 + 0.5 = 2, and in the last column 0 + 0.5 = 0.5.
    EXPECT_FLOAT_EQ(d3d(2, 2), 0.5f * 3 + 0.5f * 1);
    EXPECT_FLOAT_EQ(d3d(2, 3), 0.5f * 0 + 0.5f * 1);
}

} // namespace ChaseStageTests

namespace ChaseStageTests {

TEST_F(ImageEffectsPlanTest, AMotionBlurObjectIsToldOnlyWhileEnabled) {
    // The count is shared by all motion blur objects, so the checks are made relative to its value
    // at the start.
    const size_t before = MotionBlur2::SubscriberCount();
    const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(u"mover");
    const Obj<MotionBlurObject> m = o->AddComponent<MotionBlurObject>();
    EXPECT_TRUE(m->Subscribed());
    EXPECT_EQ(MotionBlur2::SubscriberCount(), before + 1);
    m->set_enabled(false);
    EXPECT_EQ(MotionBlur2::SubscriberCount(), before);
    m->set_enabled(true);
    EXPECT_EQ(MotionBlur2::SubscriberCount(), before + 1) << "subscribed again";
    // The component is still enabled here, so destroying its object has to end the subscription by
    // itself.
    TavroEngine::Object::DestroyImmediate(o);
    EXPECT_EQ(MotionBlur2::SubscriberCount(), before);
}

// The bloom switch reaches every FastBloom of the hierarchy's active objects.
TEST_F(ImageEffectsPlanTest, TheBloomSwitchReachesTheHierarchysEffects) {
    FastBloom::InstallSysLinks();
    const Obj<TavroEngine::GameObject> stage = TavroEngine::GameObject::Create(u"StageCameras");
    const Obj<TavroEngine::GameObject> front = TavroEngine::GameObject::Create(u"Front");
    const Obj<TavroEngine::GameObject> off = TavroEngine::GameObject::Create(u"Off");
    front->transform()->SetParent(stage->transform());
    off->transform()->SetParent(stage->transform());
    const Obj<FastBloom> own = stage->AddComponent<FastBloom>();
    const Obj<FastBloom> child = front->AddComponent<FastBloom>();
    const Obj<FastBloom> hidden = off->AddComponent<FastBloom>();
    // Switched off after its bloom was added, so the effect exists with its own enabled flag still
    // set.
    off->SetActive(false);

    // The setting is global. It is put back to ORDINARY straight after the call, before any check,
    // so that the rest of the test does not run with bloom switched off.
    Tovrin1_Debug::cDebugSetting::set_fastBloomIs(Tovrin1_Debug::eFastBloomIs::OFF);
    Tovrin1::Sys::cMisc::enableFastBloom(stage);
    Tovrin1_Debug::cDebugSetting::set_fastBloomIs(Tovrin1_Debug::eFastBloomIs::ORDINARY);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(child->enabled());
    // enabled() reports the component's own flag, not whether its object is active, so it stays
    // true under the inactive object.
    EXPECT_TRUE(hidden->enabled()) << "an inactive object's effect is left alone";
    // Both counted effects were disabled just above, so ApplyShader goes by the activity of the
    // object and not by the effect's own flag.
    EXPECT_EQ(FastBloom::ApplyShader(stage, nullptr), 2) << "the effects of the active objects are counted";

    TavroEngine::Object::DestroyImmediate(stage);
}

// A bloom works through its camera's image hook: adding one to an object without a camera brings one.
TEST_F(ImageEffectsPlanTest, ABloomBringsItsCamera) {
    // The object starts without a camera, so the one found below must have come with the bloom.
    const Obj<TavroEngine::GameObject> bare = TavroEngine::GameObject::Create(u"Bare");
    ASSERT_NE(bare->AddComponent<FastBloom>(), nullptr);
    EXPECT_NE(bare->GetComponent<TavroEngine::Camera>(), nullptr);
    TavroEngine::Object::DestroyImmediate(bare);
}

} // namespace ChaseStageTests
