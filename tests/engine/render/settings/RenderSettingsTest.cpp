// Render settings without pixels: what fog and ambient give the device, the consistency clamps, the fog factor, and
// the stored form (including the old ambient field name).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/Material.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/RenderContent.h"

namespace {

// Keeps every chunk of the dynamic buffer that is drawn: its vertices as floats, and the device's view then.
class RecordingDynamicVBO : public DynamicVBO {
public:
    // Hands out zeroed memory sized from the vertex layout: four vertices of five floats (20 bytes
    // each) give 4 * 20 / 4 = 20 floats. No index memory is provided, so this recorder suits
    // non-indexed drawing. The pointer holds until the next call, which refills the same vector.
    bool GetChunk(uint32_t channelMask, int vertexCount, int, int renderMode, void*& vertices,
                  void*& indices) override {
        m_ChunkChannelMask = channelMask;
        m_ChunkRenderMode = renderMode;
        m_Buffer.assign(size_t(vertexCount) * GetDefaultVertexStride(channelMask) / sizeof(float), 0.0f);
        vertices = m_Buffer.data();
        indices = nullptr;
        return true;
    }
    // Nothing to release: the vector keeps the vertices, which DrawChunk still has to copy.
    void ReleaseChunk(int, int) override {}
    void DrawChunk(const VertexChannelBindings&) override {
        // A copy is needed because the next GetChunk overwrites the buffer. One view is stored per
        // draw, so drawn[i] and views[i] belong together.
        drawn.push_back(m_Buffer);
        Matrix4x4f view;
        // The view is taken at the moment of the draw, since the device's matrix may be changed
        // afterwards.
        std::memcpy(view.m_Data, GetGfxDevice().GetViewMatrix(), sizeof view.m_Data);
        views.push_back(view);
    }
    std::vector<std::vector<float>> drawn;
    std::vector<Matrix4x4f> views;

private:
    std::vector<float> m_Buffer;
};

// A test device that returns the recording buffer for dynamic geometry and keeps the last ambient
// colour it was given, while still passing that colour on to the null device.
class AmbientRecordingDevice : public ShaderTestDevice {
public:
    DynamicVBO& GetDynamicVBO() override { return dynamic; }
    RecordingDynamicVBO dynamic;
    void SetAmbient(const float value[4]) override {
        for (int i = 0; i < 4; ++i)
            ambient[i] = value[i];
        GfxNullDevice::SetAmbient(value);
    }
    float ambient[4] = {};
};

class RenderSettingsTest : public ::testing::Test {
protected:
    // The device is installed first because the global properties and the settings are created
    // while it is current. m_Device is kept to read the recordings; the fixture doesn't delete it
    // but leaves the device to DestroyGfxDevice.
    void SetUp() override {
        m_Device = new AmbientRecordingDevice();
        SetGfxDevice(m_Device);
        Tincture::InitializeGlobalProperties();
        m_Settings = Make();
    }
    // Undoes SetUp backwards: the settings go first and the device last, so it is still there
    // while the others are cleaned up.
    void TearDown() override {
        DestroySingleObject(m_Settings);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        DestroyGfxDevice();
    }
    // Returns settings with their Reset defaults. The caller owns them and must call
    // DestroySingleObject.
    static RenderSettings* Make() {
        auto* settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        settings->Reset();
        return settings;
    }
    // Reads a scalar parameter, which is held in the x component of a vector.
    float Builtin(const char* name) const {
        return GetGfxDevice().GetBuiltinParamValues().GetVector(FindBuiltinVectorParam(name)).x;
    }

    AmbientRecordingDevice* m_Device = nullptr;
    RenderSettings* m_Settings = nullptr;
};

// The render module's start-up puts the names the settings and the pre-pass lights bind into the property-name
// registry before any shader or material asks for them.
TEST(RenderStartUpTest, RegistersTheSettingsAndLightPropertyNames) {
    // Emptying the registry first means that the names found below were put there by the two calls
    // that follow.
    Tincture::PropertyNameRegistry::Cleanup();
    RegisterRenderSettingsPropertyIDs();
    InitPrePassLightProperties();
    for (const char* name : {"_LightTextureB0", "_HaloFalloff", "_LightPos", "_LightDir", "_LightColor",
                             "_LightTexture0", "_LightBuffer", "_LightAsQuad", "_ShadowMapTexture"})
        EXPECT_NE(Tincture::PropertyNameRegistry::FindByNameHash(Tincture::PropertyNameRegistry::NameHash(name)), -1)
            << name;
    // Asking the registry for a name it already holds must give back the same ID, so the cached ID
    // and the registry agree.
    EXPECT_EQ(PrePassLightBufferPropertyID(), Tincture::PropertyNameRegistry::Init("_LightBuffer"));
    EXPECT_EQ(PrePassHDRKeyword(), ShaderKeyword::Create("HDR_LIGHT_PREPASS_ON"));
}

TEST_F(RenderSettingsTest, FogOnAndOffReachTheDevice) {
    m_Settings->SetLinearFogStart(5.0f);
    m_Settings->SetLinearFogEnd(50.0f);
    m_Settings->SetFogDensity(0.2f);
    m_Settings->SetFogMode(2);
    m_Settings->SetFog(false);
    // Switching fog off doesn't just set mode 0. It also sends values that give no fog at ordinary
    // distances: a linear range starting at 10000 and a density of 0.
    EXPECT_EQ(GetGlobalFogMode(), 0);
    EXPECT_EQ(Builtin("tavro_FogStart"), 10000.0f);
    EXPECT_EQ(Builtin("tavro_FogEnd"), 20000.0f);
    EXPECT_EQ(Builtin("tavro_FogDensity"), 0.0f);
    m_Settings->SetFog(true);
    // Nothing was set again in between, so the settings kept their own mode, range and density
    // while the device held the "off" values.
    EXPECT_EQ(GetGlobalFogMode(), 2);
    EXPECT_EQ(Builtin("tavro_FogStart"), 5.0f);
    EXPECT_EQ(Builtin("tavro_FogEnd"), 50.0f);
    EXPECT_FLOAT_EQ(Builtin("tavro_FogDensity"), 0.2f);

    // Density 0.2 times distance 5 is 1, so the factor is 1 - e^-1, about 0.632. The linear range
    // of 5 to 50 would give 0 at this distance. A factor of 0 means no fog, which is also the
    // result once fog is off.
    EXPECT_FLOAT_EQ(m_Settings->CalcFogFactor(5.0f), 1.0f - std::exp(-1.0f)) << "always the squared form";
    m_Settings->SetFog(false);
    EXPECT_EQ(m_Settings->CalcFogFactor(5.0f), 0.0f);
}

TEST_F(RenderSettingsTest, AmbientIsHalvedAndLinearisedInLinearSpace) {
    m_Settings->SetAmbientLight(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    m_Settings->SetupAmbient();
    // Gamma space: the colour 0.5 becomes 0.25, and alpha is halved too, from 1 to 0.5.
    EXPECT_FLOAT_EQ(m_Device->ambient[0], 0.25f);
    EXPECT_FLOAT_EQ(m_Device->ambient[3], 0.5f);
    // Stays in force to the end of the test, so the fog colour below is converted as well.
    ScopedColorSpace linear(true);
    m_Settings->SetupAmbient();
    // The order matters: 0.5 is linearised to about 0.214 and then halved to 0.107. Halving first
    // would give about 0.051.
    EXPECT_NEAR(m_Device->ambient[0], 0.107f, 0.001f);
    EXPECT_FLOAT_EQ(m_Device->ambient[3], 0.5f);
    m_Settings->SetFogColor(ColorRGBAf(0.5f, 2.0f, 0.0f, 0.3f));
    const BuiltinVector4& fog = GetGfxDevice().GetBuiltinParamValues().GetVector(FindBuiltinVectorParam("tavro_FogColor"));
    // ((0.5 + 0.055) / 1.055)^2.4 is about 0.214. Fog is converted like ambient but not halved,
    // and its alpha of 0.3 passes through unchanged.
    EXPECT_NEAR(fog.x, 0.2140411f, 1e-5f);
    EXPECT_FLOAT_EQ(fog.y, std::pow(2.0f, 2.4f)) << "from 1 up only the power step applies";
    EXPECT_FLOAT_EQ(fog.w, 0.3f);
}

TEST_F(RenderSettingsTest, ConsistencyClampsDensityAndHaloStrength) {
    // Pairs of input and expected result. NaN must end as 0: comparisons with NaN are false, so a
    // clamp with its tests written another way round could let it through.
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
    // Starting without the textures makes the null check below meaningful: the post-initialise
    // step must not have created them.
    CleanupBuiltinTextures();
    Object::PostInitializeClasses();
    EXPECT_EQ(GetAttenuationTexture(), nullptr);
    Object::CallGraphicsInitializeClassCallbacks();
    EXPECT_NE(GetAttenuationTexture(), nullptr);
    EXPECT_NE(GetHaloTexture(), nullptr);
    // Done here because TearDown destroys the device, which the textures need.
    CleanupBuiltinTextures();
}

// A six-sided skybox draws face i from the dynamic buffer with pass i: four (x, y, z, u, v) corners each, seen
// through the caller's view (an eye's may differ from the camera's own); the matrices and their frustum-plane
// constants come back afterwards.
TEST_F(RenderSettingsTest, SixSidedSkyboxDrawsEachFaceFromTheDynamicBufferInTheCallersView) {
    OwnedObject<::Shader> shader = NewShader();
    // Six empty passes, since face i is drawn with pass i.
    shader->SetText("Shader \"Sky\" { SubShader { Pass { } Pass { } Pass { } Pass { } Pass { } Pass { } } }");
    Material* material = Material::CreateMaterial(shader.get(), 0);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view, projection;
    // The camera sits at the origin, so this shift of 0.25 tells the caller's view apart from the
    // camera's own.
    view.SetTranslate(Vector3f(0.25f, 0, 0));
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view.m_Data);
    device.SetWorldMatrix(Matrix4x4f().m_Data);
    DrawSkybox(material, *camera);

    RecordingDynamicVBO& dynamic = m_Device->dynamic;
    ASSERT_EQ(dynamic.drawn.size(), 6u);
    // Five floats per corner. This is the x = 1 face: u runs from 0 at z = 1 to 1 at z = -1, and v
    // is 1 at the top (y = 1) and 0 at the bottom.
    const std::vector<float> face2 = {1, 1, 1, 0, 1, 1, 1, -1, 1, 1, 1, -1, -1, 1, 0, 1, -1, 1, 0, 0};
    EXPECT_EQ(dynamic.drawn[2], face2);
    for (const Matrix4x4f& seen : dynamic.views)
        EXPECT_EQ(std::memcmp(seen.m_Data, view.m_Data, sizeof view.m_Data), 0);
    EXPECT_EQ(std::memcmp(device.GetProjectionMatrix(), projection.m_Data, sizeof projection.m_Data), 0);
    // The clip-plane constants derive from projection and view together, so restoring the matrices
    // isn't enough. Plane 4 is worked out again from the caller's matrices and must match the
    // constant the device holds after the draw.
    Plane planes[6];
    ExtractProjectionPlanes(projection * view, planes);
    const auto& near = device.GetBuiltinParamValues().GetVector(FindBuiltinVectorParam("tavro_CameraWorldClipPlanes4"));
    EXPECT_NEAR(near.w, planes[4].distance, 1e-4f);
    EXPECT_NEAR(near.z, planes[4].normal.z, 1e-4f);

    // The camera goes with its game object. The material is a raw pointer and is destroyed by
    // hand, before the shader it uses is released at scope end.
    DestroyObjectImmediate(camera->GetGameObject());
    DestroySingleObject(material);
}

TEST_F(RenderSettingsTest, StoredFormRoundTripsAndDefaultsHold) {
    // Defaults are read before anything is changed, so these are the values Reset leaves.
    EXPECT_EQ(m_Settings->GetAmbientLight(), ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(m_Settings->GetFogMode(), 3);
    EXPECT_FLOAT_EQ(m_Settings->GetLinearFogEnd(), 300.0f);
    EXPECT_FLOAT_EQ(m_Settings->GetFlareFadeSpeed(), 3.0f);
    // The new values must differ from the defaults, as a copy already starts with those. A fade
    // speed of 4 against the default 3, for example, shows that the field was really carried over.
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
    // The fixture destroys just m_Settings, so the second object has to be destroyed here.
    DestroySingleObject(copy);
}

} // namespace
