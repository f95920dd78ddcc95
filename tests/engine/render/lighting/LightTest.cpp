// The light component without pixels: defaults and consistency clamps, setters, derived values (keywords,
// colours, texture matrices, the fixed-function record), membership of the light manager as the light is enabled
// and disabled, and the stored form written and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/Light.h"
#include "engine/render/lighting/LightManager.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderKeywords.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/LightingContent.h"

namespace {

// A test device that keeps a copy of every light record sent to it, so a test can read back what a
// light handed to the device, and in which order.
class RecordingLightDevice : public ShaderTestDevice {
public:
    void SetLight(int light, const GfxVertexLight& data) override {
        lights.push_back({light, data});
        // The record is stored first, then passed to the null device's own handling, so recording
        // adds to that behaviour instead of replacing it.
        GfxNullDevice::SetLight(light, data);
    }
    struct Call {
        int index;
        GfxVertexLight data;
    };
    // Holds one entry per SetLight call, in call order: the tests index it by how many set-ups
    // they have made. A push may move the entries, so a reference into it lasts until the next
    // call.
    std::vector<Call> lights;
};

// Gives each test a fresh recording device and global property set. Lights come from two makers
// with different owners: MakeLight's are destroyed in TearDown, ProduceLoose's by the test itself.
class LightTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Device = new RecordingLightDevice();
        // From here on the installed device is released through DestroyGfxDevice in TearDown;
        // m_Device is kept just to read the recorded calls and must not be deleted.
        SetGfxDevice(m_Device);
        Tincture::InitializeGlobalProperties();
    }
    // Takes things down in the reverse of SetUp: the game objects go while the global properties
    // and the device still exist, and the device goes last.
    void TearDown() override {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        DestroyGfxDevice();
    }
    // Makes a light on a game object of its own, so it has a transform and takes part in the light
    // manager. The object is entered in m_Objects; a test that destroys it early must take it out
    // again.
    Light* MakeLight(LightType type, const Vector3f& position = Vector3f(0, 0, 0),
                     const Quaternionf& rotation = Quaternionf::identity()) {
        Light* light = LightingContent::MakeLightObject("Lamp", type, position, rotation);
        m_Objects.push_back(light->GetGameObject());
        return light;
    }
    // Makes a light without adding it to a game object, for tests of values that need no
    // transform. It is not in m_Objects, so the caller must end with DestroySingleObject.
    static Light* ProduceLoose() {
        auto* light =
            static_cast<Light*>(Object::Produce(Light::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        light->Reset();
        return light;
    }

    RecordingLightDevice* m_Device = nullptr;
    std::vector<GameObject*> m_Objects;
};

TEST_F(LightTest, AResetLightIsAWhitePointLightWithTheStoredDefaults) {
    Light* light = ProduceLoose();
    EXPECT_EQ(light->GetType(), kLightPoint);
    EXPECT_EQ(light->GetColor(), ColorRGBAf(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(light->GetIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(light->GetRange(), 10.0f);
    EXPECT_FLOAT_EQ(light->GetSpotAngle(), 30.0f);
    const ShadowSettings& shadows = light->GetShadowSettings();
    EXPECT_EQ(shadows.m_Type, kShadowNone);
    EXPECT_EQ(shadows.m_Resolution, -1);
    EXPECT_FLOAT_EQ(shadows.m_Bias, 0.05f);
    EXPECT_FLOAT_EQ(shadows.m_Softness, 4.0f);
    EXPECT_FLOAT_EQ(shadows.m_SoftnessFade, 1.0f);
    EXPECT_EQ(light->GetRenderMode(), kLightRenderAuto);
    EXPECT_EQ(light->GetLightmappingMode(), kLightmappingAuto);
    EXPECT_EQ(light->GetCullingMask(), 0xffffffffu);
    // Both values derive from half the 30 degree spot angle: cot(15) = 3.73205 and 1 / cos(15) =
    // 1.03528.
    EXPECT_NEAR(light->GetCotanHalfSpotAngle(), 3.7320507f, 1e-5f);
    EXPECT_NEAR(light->GetInvCosHalfSpotAngle(), 1.0352762f, 1e-6f);
    EXPECT_EQ(light->GetFlareHandle(), -1);
    DestroySingleObject(light);

    // Type and resolution start away from their defaults, so the checks below can pass only if
    // Reset writes them.
    ShadowSettings changed{kShadowSoft, 2, 0.5f, 0.2f, 1.0f, 3.0f};
    changed.Reset();
    EXPECT_EQ(changed.m_Type, kShadowNone);
    EXPECT_EQ(changed.m_Resolution, -1);
    EXPECT_FLOAT_EQ(changed.m_Strength, 1.0f);
    EXPECT_FLOAT_EQ(changed.m_SoftnessFade, 1.0f);
}

// The rows give the ranges: bias 0 to 10, softness 1 to 8, softness fade 0.1 to 5. The first row
// lies below each range and the second above it. NaN must end at the lower bound; since
// comparisons with NaN are false, a clamp of the form "v < low ? low : v" would let it through.
TEST_F(LightTest, ConsistencyClampsShadowSettingsFromFiles) {
    struct Case {
        float bias, softness, softnessFade;
        float wantBias, wantSoftness, wantFade;
    };
    const Case cases[] = {
        {-1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.1f},
        {12.0f, 9.0f, 7.0f, 10.0f, 8.0f, 5.0f},
        {NAN, NAN, NAN, 0.0f, 1.0f, 0.1f},
    };
    for (const Case& c : cases) {
        Light* light = ProduceLoose();
        ShadowSettings shadows = light->GetShadowSettings();
        shadows.m_Bias = c.bias;
        shadows.m_Softness = c.softness;
        shadows.m_SoftnessFade = c.softnessFade;
        light->SetShadowSettings(shadows);
        light->CheckConsistency();
        EXPECT_FLOAT_EQ(light->GetShadowSettings().m_Bias, c.wantBias);
        EXPECT_FLOAT_EQ(light->GetShadowSettings().m_Softness, c.wantSoftness);
        EXPECT_FLOAT_EQ(light->GetShadowSettings().m_SoftnessFade, c.wantFade);
        DestroySingleObject(light);
    }
}

TEST_F(LightTest, SettersClampIntensityRangeAndSpotAngle) {
    Light* light = ProduceLoose();
    light->SetIntensity(9.0f);
    EXPECT_FLOAT_EQ(light->GetIntensity(), 8.0f);
    light->SetIntensity(-1.0f);
    EXPECT_FLOAT_EQ(light->GetIntensity(), 0.0f);
    light->SetRange(-3.0f);
    EXPECT_FLOAT_EQ(light->GetRange(), 0.0f);
    // The limits of 1 and 179 degrees keep the derived half-angle terms finite: at 0 the cotangent
    // of the half angle has no finite value, and at 180 the inverse cosine has none.
    light->SetSpotAngle(0.0f);
    EXPECT_FLOAT_EQ(light->GetSpotAngle(), 1.0f);
    light->SetSpotAngle(200.0f);
    EXPECT_FLOAT_EQ(light->GetSpotAngle(), 179.0f);
    DestroySingleObject(light);
}

TEST_F(LightTest, ValidityAndAttenuation) {
    Light* light = ProduceLoose();
    light->SetType(kLightSpot);
    // A range above zero can still be too small: 0.0005 already makes a spot light invalid to
    // render.
    light->SetRange(0.0005f);
    EXPECT_FALSE(light->IsValidToRender());
    light->SetRange(10.0f);
    EXPECT_TRUE(light->IsValidToRender());
    light->SetType(kLightPoint);
    light->SetRange(0.0f);
    EXPECT_FALSE(light->IsValidToRender());
    // The range is still 0 from the point light case, so this shows that a directional light's
    // validity does not depend on it.
    light->SetType(kLightDirectional);
    EXPECT_TRUE(light->IsValidToRender());

    light->SetRange(10.0f);
    // The argument is a squared distance. The expected values fit 1 / (1 + 25 d² / range²): with
    // range 10 and d² = 4 the term is 25 x 4 / 100 = 1, which gives 1/2; at distance 0 nothing is
    // lost.
    EXPECT_FLOAT_EQ(light->Attenuate(100.0f / 25.0f), 0.5f);
    EXPECT_FLOAT_EQ(light->Attenuate(0.0f), 1.0f);
    DestroySingleObject(light);
}

// Follows one light through type and colour changes and checks the state derived from them. The
// steps build on each other: type, intensity and colour carry over from one block to the next.
TEST_F(LightTest, KeywordsTextureModesAndFinalColour) {
    Light* light = MakeLight(kLightDirectional);
    EXPECT_EQ(light->GetKeywordIndex(), 1); // DIRECTIONAL
    EXPECT_EQ(light->GetTextureMode(), kLightTexNone);
    EXPECT_EQ(light->GetAttenuationTexture(), 0);
    light->SetType(kLightSpot);
    EXPECT_EQ(light->GetKeywordIndex(), 0);
    EXPECT_EQ(light->GetTextureMode(), kLightTexSpot);
    light->SetType(kLightPoint);
    EXPECT_EQ(light->GetKeywordIndex(), 3);
    EXPECT_EQ(light->GetTextureMode(), kLightTexPoint);

    // SetLightKeyword clears the other four light keywords.
    g_ShaderKeywords.Enable(0);
    // Keywords 0 and 4 are switched on beforehand so that the call has something to clear;
    // afterwards just 3, the point light's index, may be on.
    g_ShaderKeywords.Enable(4);
    light->SetLightKeyword();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(g_ShaderKeywords.IsEnabled(k), k == 3) << k;
    // The keyword set is global, so it is emptied here to keep this state out of later tests.
    g_ShaderKeywords.Clear();

    light->SetColor(ColorRGBAf(0.5f, 2.0f, 0.0f, 0.5f));
    light->SetIntensity(2.0f);
    // Final colour is colour times intensity, alpha included and without a clamp at 1: 0.5 x 2 =
    // 1, 2 x 2 = 4, alpha 0.5 x 2 = 1.
    EXPECT_EQ(light->GetFinalColor(), ColorRGBAf(1.0f, 4.0f, 0.0f, 1.0f));
    {
        ScopedColorSpace linear(true);
        // The colour is set again so that the final colour is worked out under the linear setting.
        light->SetColor(ColorRGBAf(0.5f, 2.0f, 0.0f, 0.5f));
        // 0.5 goes through the sRGB curve, ((0.5 + 0.055) / 1.055)^2.4 = 0.21404, and is then
        // multiplied by the intensity of 2.
        EXPECT_NEAR(light->GetFinalColor().r, 2.0f * 0.2140411f, 1e-5f);
        // Above 1 the conversion is a plain power of 2.4 instead of the sRGB curve: 2^2.4 is about
        // 5.278, doubled to about 10.556.
        EXPECT_NEAR(light->GetFinalColor().g, 2.0f * std::pow(2.0f, 2.4f), 1e-4f);
        EXPECT_FLOAT_EQ(light->GetFinalColor().a, 1.0f) << "alpha is never converted";
    }

    // A reset restores the stored defaults only; the derived state follows at the awakening after it.
    light->SetColor(ColorRGBAf(0.5f, 2.0f, 0.0f, 0.5f));
    light->SetType(kLightSpot);
    light->Reset();
    EXPECT_EQ(light->GetType(), kLightPoint);
    EXPECT_EQ(light->GetTextureMode(), kLightTexSpot) << "not derived again by the reset";
    EXPECT_EQ(light->GetFinalColor(), ColorRGBAf(1.0f, 4.0f, 0.0f, 1.0f));
    light->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(light->GetTextureMode(), kLightTexPoint);
    EXPECT_EQ(light->GetFinalColor(), ColorRGBAf(1, 1, 1, 1));
}

TEST_F(LightTest, TextureMatricesPerMode) {
    Light* light = MakeLight(kLightPoint, Vector3f(1, 2, 3));
    light->SetRange(4.0f);
    Matrix4x4f m;
    light->ComputeLightTextureMatrix(light->GetWorldToLocalMatrix(), m);
    // The point is 4 units along x from the light at (1, 2, 3), exactly its range, so it maps to 1
    // on that axis and 0 on the others.
    Vector3f p = m.MultiplyPoint3(Vector3f(5, 2, 3));
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);

    light->SetType(kLightSpot);
    light->SetSpotAngle(90.0f); // cot(45) = 1
    light->ComputeLightTextureMatrix(light->GetWorldToLocalMatrix(), m);
    // A point 4 in front of the light: w' = 2 z / cot, with z scaled by 1 / range.
    const Vector3f ahead(1, 2, 7);
    // Elements 3, 7, 11 and 15 are the bottom row of the column-major matrix, which yields w. The
    // point's local z of 4 over the range of 4 is 1, so w = 2 x 1 / 1 = 2.
    const float w = m.m_Data[3] * ahead.x + m.m_Data[7] * ahead.y + m.m_Data[11] * ahead.z + m.m_Data[15];
    EXPECT_NEAR(w, 2.0f, 1e-5f);

    light->SetType(kLightDirectional);
    Matrix4x4f untouched;
    // A new matrix is the identity, whose first element is 1; zeroing it makes any write by the
    // call visible.
    untouched.SetZero();
    light->ComputeLightTextureMatrix(light->GetWorldToLocalMatrix(), untouched);
    EXPECT_EQ(untouched.m_Data[0], 0.0f) << "mode None writes nothing";
}

TEST_F(LightTest, VertexLightRecordIsRecomputedOnlyWhenStale) {
    // A quarter turn about x takes the forward axis +z to -y, hence the -1 expected in y for both
    // the directional and the spot light.
    const Quaternionf down = AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2.0f);
    Light* light = MakeLight(kLightDirectional, Vector3f(0, 5, 0), down);
    light->SetColor(ColorRGBAf(1, 0.5f, 0.25f, 1));
    light->SetupVertexLight(2, 0.5f);
    ASSERT_EQ(m_Device->lights.size(), 1u);
    // This reference points into the device's vector, so it must not be used after the next
    // SetupVertexLight, which may reallocate the entries.
    const GfxVertexLight& record = m_Device->lights[0].data;
    EXPECT_EQ(m_Device->lights[0].index, 2);
    EXPECT_NEAR(record.position[1], -1.0f, 1e-5f) << "a directional light sends its forward direction";
    EXPECT_EQ(record.position[3], 0.0f) << "with w 0";
    EXPECT_EQ(record.spotDirection[0], 1.0f);
    EXPECT_EQ(record.spotDirection[3], 0.0f);
    EXPECT_EQ(record.spotAngle, -1.0f);
    // The second argument of SetupVertexLight scales the colour: green 0.5 x 0.5 = 0.25, while
    // alpha is left out of the scaling.
    EXPECT_FLOAT_EQ(record.color[1], 0.25f);
    EXPECT_FLOAT_EQ(record.color[3], 1.0f) << "alpha keeps the final colour's";
    EXPECT_TRUE(light->IsVertexLightDataValid());

    // Changing the type marks the record stale, and the next set-up has to build it again: the
    // position slot now holds the light's place (y = 5) instead of a direction.
    light->SetType(kLightPoint);
    EXPECT_FALSE(light->IsVertexLightDataValid());
    light->SetupVertexLight(0, 1.0f);
    EXPECT_FLOAT_EQ(m_Device->lights[1].data.position[1], 5.0f);
    EXPECT_EQ(m_Device->lights[1].data.position[3], 1.0f) << "a positional light's w is 1";

    light->SetType(kLightSpot);
    light->SetupVertexLight(0, 1.0f);
    EXPECT_EQ(m_Device->lights[2].data.position[3], 1.0f);
    EXPECT_NEAR(m_Device->lights[2].data.spotDirection[1], -1.0f, 1e-5f);
    EXPECT_EQ(m_Device->lights[2].data.spotDirection[3], 0.0f) << "the cone's direction has w 0";

    // A fresh record: position (0, 0, 0, 1), direction (0, 0, 1, 1), opaque black, no cone, directional.
    const GfxVertexLight fresh;
    const float expected[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1};
    const float actual[] = {fresh.position[0],      fresh.position[1],      fresh.position[2],      fresh.position[3],
                            fresh.spotDirection[0], fresh.spotDirection[1], fresh.spotDirection[2], fresh.spotDirection[3],
                            fresh.color[0],         fresh.color[1],         fresh.color[2],         fresh.color[3]};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
    EXPECT_EQ(fresh.spotAngle, 0.0f);
    EXPECT_EQ(fresh.type, kLightDirectional);
    // The record's attenuation is 25 / range², here 25 / 100 for the default range of 10, the same
    // factor Attenuate uses.
    EXPECT_FLOAT_EQ(m_Device->lights[1].data.attenuation, 25.0f / 100.0f);

    light->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 7, 0));
    EXPECT_FALSE(light->IsVertexLightDataValid()) << "a transform change marks the record stale";
    EXPECT_FLOAT_EQ(light->GetWorldPosition().y, 7.0f);
}

TEST_F(LightTest, TheManagerHoldsEnabledLightsInJoiningOrder) {
    LightManager& manager = GetLightManager();
    // Counts are compared with this starting value, but the order checks below expect the list to
    // hold this test's lights alone.
    const int before = manager.Count();
    Light* a = MakeLight(kLightPoint);
    Light* b = MakeLight(kLightSpot);
    Light* c = MakeLight(kLightDirectional);
    EXPECT_EQ(manager.Count(), before + 3);
    b->SetEnabled(false);
    std::vector<Light*> order;
    for (Light* l = manager.First(); l != nullptr; l = manager.Next(l))
        order.push_back(l);
    EXPECT_EQ(order, (std::vector<Light*>{a, c}));
    b->SetEnabled(true);
    order.clear();
    for (Light* l = manager.First(); l != nullptr; l = manager.Next(l))
        order.push_back(l);
    EXPECT_EQ(order, (std::vector<Light*>{a, c, b})) << "rejoining appends";

    std::vector<Light*> spots;
    // The last argument is a layer. The default mask has all bits set and so includes layer 0;
    // with the mask 1 << 3 the light covers layer 3 alone and drops out of the same query.
    manager.GetLightsOfType(spots, kLightSpot, 0);
    EXPECT_EQ(spots, (std::vector<Light*>{b}));
    b->SetCullingMask(1u << 3);
    spots.clear();
    manager.GetLightsOfType(spots, kLightSpot, 0);
    EXPECT_TRUE(spots.empty());

    DestroyObjectImmediate(a->GetGameObject());
    // The destroyed object was the first one made, so it is the first entry; left in the list,
    // TearDown would destroy it a second time.
    m_Objects.erase(m_Objects.begin());
    EXPECT_EQ(manager.Count(), before + 2);
}

// The render settings' class clean-up destroys the manager, unlinking every light; the next start makes it anew.
TEST_F(LightTest, DestroyingTheManagerUnlinksItsLights) {
    Light* light = MakeLight(kLightPoint);
    ASSERT_TRUE(light->IsInLightList());
    DestroyLightManager();
    EXPECT_FALSE(light->IsInLightList());
    // The new manager starts empty although the light is still enabled: lights are not collected
    // again when it is created.
    CreateLightManager();
    EXPECT_EQ(GetLightManager().First(), nullptr);
    // Joining happens when a light becomes enabled, so it has to be switched off and on. Switching
    // it off while it is in no list must therefore work too.
    light->SetEnabled(false);
    light->SetEnabled(true);
    EXPECT_EQ(GetLightManager().First(), light) << "it joins the new manager";
}

TEST_F(LightTest, StoredFormRoundTrips) {
    Light* light = ProduceLoose();
    light->SetType(kLightSpot);
    light->SetColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    light->SetIntensity(2.5f);
    light->SetRange(7.0f);
    light->SetSpotAngle(50.0f);
    light->SetRenderMode(kLightRenderImportant);
    light->SetCullingMask(0x55u);
    light->SetLightmappingMode(kLightmappingBakedOnly);
    ShadowSettings shadows;
    shadows.m_Type = kShadowSoft;
    shadows.m_Resolution = 2;
    shadows.m_Strength = 0.75f;
    light->SetShadowSettings(shadows);
    // The whole stored form goes through the binary transfers; a copy read from it has every value.
    Light* copy = ProduceLoose();
    // Every value checked below differs from the reset default the copy starts with (intensity 2.5
    // against 1, range 7 against 10, resolution 2 against -1), so a field left out of the transfer
    // would show up.
    ASSERT_TRUE(CopySerialized(*light, *copy));
    EXPECT_EQ(copy->GetType(), kLightSpot);
    EXPECT_EQ(copy->GetColor(), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(copy->GetIntensity(), 2.5f);
    EXPECT_FLOAT_EQ(copy->GetRange(), 7.0f);
    EXPECT_FLOAT_EQ(copy->GetSpotAngle(), 50.0f);
    EXPECT_EQ(copy->GetRenderMode(), kLightRenderImportant);
    EXPECT_EQ(copy->GetCullingMask(), 0x55u);
    EXPECT_EQ(copy->GetLightmappingMode(), kLightmappingBakedOnly);
    EXPECT_EQ(copy->GetShadowSettings().m_Type, kShadowSoft);
    EXPECT_EQ(copy->GetShadowSettings().m_Resolution, 2);
    EXPECT_FLOAT_EQ(copy->GetShadowSettings().m_Strength, 0.75f);
    DestroySingleObject(light);
    DestroySingleObject(copy);
}

} // namespace
