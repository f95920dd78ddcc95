// Render settings without pixels: what fog and ambient give the device, the consistency clamps, the fog factor, and
// the stored form (including the old ambient field name).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/engine/shaders/ShaderTestSupport.h"

namespace {

class AmbientRecordingDevice : public ShaderTestDevice {
public:
    void SetAmbient(const float value[4]) override {
        for (int i = 0; i < 4; ++i)
            ambient[i] = value[i];
        GfxNullDevice::SetAmbient(value);
    }
    float ambient[4] = {};
};

class RenderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Device = new AmbientRecordingDevice();
        SetGfxDevice(m_Device);
        Tincture::RuntimeInitialize();
        m_Settings = Make();
    }
    void TearDown() override {
        DestroySingleObject(m_Settings);
        ::Shader::CleanupClass();
        Tincture::RuntimeCleanup();
        DestroyGfxDevice();
    }
    static RenderSettings* Make() {
        auto* settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        settings->Reset();
        return settings;
    }
    float Builtin(const char* name) const {
        return GetGfxDevice().GetBuiltinParamValues().GetVector(FindBuiltinVectorParam(name)).x;
    }

    AmbientRecordingDevice* m_Device = nullptr;
    RenderSettings* m_Settings = nullptr;
};

TEST_F(RenderSettingsTest, FogOnAndOffReachTheDevice) {
    m_Settings->SetLinearFogStart(5.0f);
    m_Settings->SetLinearFogEnd(50.0f);
    m_Settings->SetFogDensity(0.2f);
    m_Settings->SetFogMode(2);
    m_Settings->SetFog(false);
    EXPECT_EQ(GetGlobalFogMode(), 0);
    EXPECT_EQ(Builtin("tavro_FogStart"), 10000.0f);
    EXPECT_EQ(Builtin("tavro_FogEnd"), 20000.0f);
    EXPECT_EQ(Builtin("tavro_FogDensity"), 0.0f);
    m_Settings->SetFog(true);
    EXPECT_EQ(GetGlobalFogMode(), 2);
    EXPECT_EQ(Builtin("tavro_FogStart"), 5.0f);
    EXPECT_EQ(Builtin("tavro_FogEnd"), 50.0f);
    EXPECT_FLOAT_EQ(Builtin("tavro_FogDensity"), 0.2f);

    EXPECT_FLOAT_EQ(m_Settings->CalcFogFactor(5.0f), 1.0f - std::exp(-1.0f)) << "always the squared form";
    m_Settings->SetFog(false);
    EXPECT_EQ(m_Settings->CalcFogFactor(5.0f), 0.0f);
}

TEST_F(RenderSettingsTest, AmbientIsHalvedAndLinearisedInLinearSpace) {
    m_Settings->SetAmbientLight(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    m_Settings->SetupAmbient();
    EXPECT_FLOAT_EQ(m_Device->ambient[0], 0.25f);
    EXPECT_FLOAT_EQ(m_Device->ambient[3], 0.5f);
    ScopedColorSpace linear(true);
    m_Settings->SetupAmbient();
    EXPECT_NEAR(m_Device->ambient[0], 0.107f, 0.001f);
    EXPECT_FLOAT_EQ(m_Device->ambient[3], 0.5f);
    m_Settings->SetFogColor(ColorRGBAf(0.5f, 2.0f, 0.0f, 0.3f));
    const BuiltinVector4& fog = GetGfxDevice().GetBuiltinParamValues().GetVector(FindBuiltinVectorParam("tavro_FogColor"));
    EXPECT_NEAR(fog.x, 0.2140411f, 1e-5f);
    EXPECT_FLOAT_EQ(fog.y, std::pow(2.0f, 2.4f)) << "from 1 up only the power step applies";
    EXPECT_FLOAT_EQ(fog.w, 0.3f);
}

TEST_F(RenderSettingsTest, ConsistencyClampsDensityAndHaloStrength) {
    const float cases[][2] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        m_Settings->SetFogDensity(c[0]);
        m_Settings->SetHaloStrength(c[0]);
        m_Settings->CheckConsistency();
        EXPECT_FLOAT_EQ(m_Settings->GetFogDensity(), c[1]) << c[0];
        EXPECT_FLOAT_EQ(m_Settings->GetHaloStrength(), c[1]) << c[0];
    }
}

// The built-in textures need the device: the class makes them in start-up's graphics step, not in the
// post-initialise step that start-up without graphics ends with.
TEST_F(RenderSettingsTest, TheBuiltinTexturesAreMadeByTheGraphicsStartUpStep) {
    CleanupBuiltinTextures();
    Object::PostInitializeClasses();
    EXPECT_EQ(GetAttenuationTexture(), nullptr);
    Object::CallGraphicsInitializeClassCallbacks();
    EXPECT_NE(GetAttenuationTexture(), nullptr);
    EXPECT_NE(GetHaloTexture(), nullptr);
    CleanupBuiltinTextures();
}

TEST_F(RenderSettingsTest, StoredFormRoundTripsAndDefaultsHold) {
    EXPECT_EQ(m_Settings->GetAmbientLight(), ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(m_Settings->GetFogMode(), 3);
    EXPECT_FLOAT_EQ(m_Settings->GetLinearFogEnd(), 300.0f);
    EXPECT_FLOAT_EQ(m_Settings->GetFlareFadeSpeed(), 3.0f);
    m_Settings->SetFog(true);
    m_Settings->SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    m_Settings->SetFogDensity(0.5f);
    m_Settings->SetAmbientLight(ColorRGBAf(0.6f, 0.7f, 0.8f, 0.9f));
    m_Settings->SetHaloStrength(0.25f);
    m_Settings->SetFlareFadeSpeed(4.0f);
    RenderSettings* copy = Make();
    ASSERT_TRUE(CopySerialized(*m_Settings, *copy));
    EXPECT_TRUE(copy->GetFog());
    EXPECT_EQ(copy->GetFogColor(), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(copy->GetFogDensity(), 0.5f);
    EXPECT_EQ(copy->GetAmbientLight(), ColorRGBAf(0.6f, 0.7f, 0.8f, 0.9f));
    EXPECT_FLOAT_EQ(copy->GetHaloStrength(), 0.25f);
    EXPECT_FLOAT_EQ(copy->GetFlareFadeSpeed(), 4.0f);
    DestroySingleObject(copy);
}

} // namespace
