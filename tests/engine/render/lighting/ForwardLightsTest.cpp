// Forward light selection without pixels: ambient-only blocks, pixel-light budgets and the blend between the last
// pixel light and the first vertex light, lightmapped objects, the spherical-harmonics fold, the vertex-only form,
// and the constants the base pass receives.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/render/Light.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/ForwardLights.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderKeywords.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/LightingContent.h"

namespace {

// Fills an ActiveLights list by hand, runs ComputeForwardObjectLights on one node and reads back
// which lights became pixel lights, vertex lights or spherical-harmonics coefficients. The node is
// a box of half size 0.5 at the origin, and AddPoint puts its lights one unit from it. Compute
// rebuilds the indices and the buffer on each call and returns a reference into m_Buffer, so a
// block has to be read before the next Compute. The block also points at entries of
// m_Lights.lights, so lights are added first. Tests of the constants then pass the block to
// SetupForwardBaseLights and read the device's parameter values.
class ForwardLightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved by value because a test writes maxLights straight into the global caps; TearDown
        // puts the copy back once the device is gone.
        m_SavedCaps = GetDeviceCaps();
        SetGfxDevice(new ShaderTestDevice());
        Tincture::InitializeGlobalProperties();
        m_Node.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
        m_Node.localAABB = m_Node.worldAABB;
    }
    void TearDown() override {
        // Teardown runs against the order of SetUp: scene objects first, then shaders and global
        // properties, and the device after them.
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        DestroyGfxDevice();
        GetDeviceCaps() = m_SavedCaps;
        // Keywords are global state. Without this, VERTEXLIGHT_ON or the directional keyword set
        // by one test would still be on in the next.
        g_ShaderKeywords.Clear();
    }
    // A point light whose importance at the origin is `importance` (render-mode bias included): colour white,
    // intensity chosen against the attenuation at distance 1 with range 10.
    void AddPoint(float importance, int renderMode = kLightRenderAuto, int type = kLightPoint) {
        // Position (1, 0, 0) is at distance 1 from the node's centre, the distance the attenuation
        // below is taken at.
        Light* light = LightingContent::MakeLightObject("Lamp", LightType(type), Vector3f(1, 0, 0));
        m_Objects.push_back(light->GetGameObject());
        light->SetRange(10.0f);
        light->SetRenderMode(renderMode);
        // An important light's score carries an extra 1000, which has to come off before the
        // intensity is worked out: 1000.8 asks for a light whose own contribution is 0.8.
        const float bias = renderMode == kLightRenderImportant ? 1000.0f : 0.0f;
        // Directional lights do not weaken with distance, so their intensity equals the requested
        // importance: AddPoint(2.0f, ...) gives intensity 2.
        const float attenuation = type == kLightDirectional ? 1.0f : light->Attenuate(1.0f);
        light->SetIntensity((importance - bias) / attenuation);
        ActiveLight a;
        a.light = light;
        a.type = type;
        a.renderMode = renderMode;
        a.cullingMask = ~0u;
        a.lightmappingMode = kLightmappingRealtimeOnly;
        m_Lights.lights.push_back(a);
    }
    const ForwardLightsBlock& Compute(int budget, uint32_t flags = 0, const ColorRGBAf& ambient = ColorRGBAf()) {
        m_Indices.clear();
        // The indices follow the order of the AddPoint calls, not importance, so any ranking seen
        // in a block comes from the computation under test.
        for (uint32_t i = 0; i < m_Lights.lights.size(); ++i)
            m_Indices.push_back(i);
        m_Buffer.clear();
        // The result is an offset, not a pointer, and becomes a reference after the call has
        // finished growing the buffer.
        const size_t offset = ComputeForwardObjectLights(m_Buffer, m_Indices.data(), int(m_Indices.size()), m_Lights,
                                                         m_Node, flags, budget, ambient);
        return GetForwardLightsBlock(m_Buffer, offset);
    }
    // Pixel lights come first in the block's light array and vertex lights follow directly. A
    // blended light is stored twice: with three lights and a budget of 2 the array holds L(0),
    // L(1), L(1), L(2).
    std::vector<const Light*> LightsOf(const ForwardLightsBlock& block, bool vertex) {
        std::vector<const Light*> out;
        const int begin = vertex ? block.numPixelLights : 0;
        const int end = vertex ? block.numPixelLights + block.numVertexLights : block.numPixelLights;
        for (int i = begin; i < end; ++i)
            out.push_back(block.GetLights()[i]->light);
        return out;
    }
    // Numbered by the order of the AddPoint calls, which lets expectations name a light without
    // keeping pointers.
    const Light* L(int i) const { return m_Lights.lights[size_t(i)].light; }

    DeviceCaps m_SavedCaps;
    std::vector<GameObject*> m_Objects;
    ActiveLights m_Lights;
    RenderNode m_Node;
    std::vector<uint32_t> m_Indices;
    std::vector<uint8_t> m_Buffer;
};

TEST_F(ForwardLightsTest, WithoutLightsOnlyTheAmbientTermRemains) {
    const ForwardLightsBlock& block = Compute(4, 0, ColorRGBAf(0.2f, 0.4f, 0.6f, 1));
    // The coefficients are interleaved by colour, so 0 to 2 are the constant terms of red, green
    // and blue. The factor 3.5449077 is the inverse of 0.2820948, the constant basis value used in
    // the box-centre test.
    EXPECT_FLOAT_EQ(block.sh[0], 0.2f * 3.5449077f);
    EXPECT_FLOAT_EQ(block.sh[2], 0.6f * 3.5449077f);
    for (int k = 3; k < 27; ++k)
        EXPECT_EQ(block.sh[k], 0.0f) << k;
    EXPECT_EQ(block.mainLight, nullptr);
    EXPECT_EQ(block.numPixelLights + block.numVertexLights, 0);

    // Switched on beforehand so that the check proves the setup turns the keyword off, rather than
    // just leaving it alone.
    g_ShaderKeywords.Enable(ShaderKeyword::Create("VERTEXLIGHT_ON"));
    SetupForwardBaseLights(block);
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(ShaderKeyword::Create("VERTEXLIGHT_ON")));
    // With no main light the colour has to be written as zero; otherwise the value of an object
    // drawn earlier would stay in the device.
    const BuiltinVector4& color = GetGfxDevice().GetBuiltinParamValues().GetVector(FindBuiltinVectorParam("_LightColor0"));
    EXPECT_EQ(color.x + color.y + color.z + color.w, 0.0f);
    // The constant term of the red channel comes back as the ambient itself.
    const BuiltinVector4& shar = GetGfxDevice().GetBuiltinParamValues().GetVector(FindBuiltinVectorParam("tavro_SHAr"));
    EXPECT_NEAR(shar.w, 0.2f, 1e-6f);
}

TEST_F(ForwardLightsTest, AnImportantLightPreventsTheBlend) {
    // The important light and the 0.9 light fill the budget of 2. Fade stays 1 and L(1) is not
    // repeated among the vertex lights, unlike in the next test.
    AddPoint(1000.8f, kLightRenderImportant);
    AddPoint(0.9f);
    AddPoint(0.5f);
    AddPoint(0.2f);
    const ForwardLightsBlock& block = Compute(2);
    EXPECT_EQ(LightsOf(block, false), (std::vector<const Light*>{L(0), L(1)}));
    EXPECT_EQ(LightsOf(block, true), (std::vector<const Light*>{L(2), L(3)}));
    EXPECT_FLOAT_EQ(block.lastPixelLightFade, 1.0f);
}

TEST_F(ForwardLightsTest, TheLastPixelLightBlendsIntoTheFirstVertexLight) {
    AddPoint(0.9f);
    AddPoint(0.5f);
    AddPoint(0.2f);
    // Checked completely before the budget of 2 is tried, because that call overwrites the buffer
    // behind this reference.
    const ForwardLightsBlock& one = Compute(1);
    EXPECT_FLOAT_EQ(one.lastPixelLightFade, 1.0f) << "the budget is reached at position 0: no blend";
    EXPECT_EQ(LightsOf(one, false), (std::vector<const Light*>{L(0)}));

    const ForwardLightsBlock& two = Compute(2);
    EXPECT_EQ(LightsOf(two, false), (std::vector<const Light*>{L(0), L(1)}));
    // The last pixel light's place between the next light and the strongest one: 0.3 / 0.701,
    // about 0.428. The 0.001 keeps the divisor above zero when all importances are equal.
    EXPECT_NEAR(two.lastPixelLightFade, (0.5f - 0.2f) / (0.9f - 0.2f + 0.001f), 1e-5f);
    EXPECT_EQ(LightsOf(two, true), (std::vector<const Light*>{L(1), L(2)})) << "the blended light leads the vertex lights";
}

TEST_F(ForwardLightsTest, AFifthLightGoesIntoTheCoefficientsAndLightmappedObjectsDropTheRest) {
    for (float importance : {0.9f, 0.8f, 0.7f, 0.6f, 0.5f})
        AddPoint(importance);
    // With no pixel budget the four strongest lights take the vertex slots and the 0.5 one is left
    // for the coefficients. Index 9 is the red channel of the fourth coefficient.
    const ForwardLightsBlock& block = Compute(0);
    EXPECT_EQ(block.numPixelLights, 0);
    EXPECT_EQ(block.numVertexLights, 4);
    EXPECT_NE(block.sh[3 * 3], 0.0f) << "the fifth light reached the coefficients";

    // The same five lights on a lightmapped object: the strongest uses the single pixel slot, and
    // the other four reach neither the vertex slots nor the coefficients.
    const ForwardLightsBlock& lightmapped = Compute(1, kForwardLightLightmapped);
    EXPECT_EQ(lightmapped.numPixelLights, 1);
    EXPECT_EQ(lightmapped.numVertexLights, 0);
    for (int k = 3; k < 27; ++k)
        EXPECT_EQ(lightmapped.sh[k], 0.0f) << k;
}

TEST_F(ForwardLightsTest, ALightAtTheBoxCentreAddsOnlyToTheConstantTerms) {
    AddPoint(0.5f);
    Light* light = m_Lights.lights[0].light;
    // Moved after AddPoint, so the intensity stays as computed for distance 1. The light now has
    // no direction from the box centre.
    light->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 0, 0));
    float sh[27] = {};
    AddLightToSH(m_Node, m_Lights.lights[0], sh, 1.0f);
    for (int k = 0; k < 9; ++k) {
        if (k == 0 || k == 6)
            EXPECT_NE(sh[k * 3], 0.0f) << k;
        else
            EXPECT_EQ(sh[k * 3], 0.0f) << k;
    }
    // With a zero direction the basis 0.9461747 * (z * z - 1/3) becomes about -0.3154. Divided by
    // the constant 0.2820948 that gives about -1.118, whatever the light's intensity.
    EXPECT_NEAR(sh[6 * 3] / sh[0], 0.9461747f * (-1.0f / 3.0f) / 0.2820948f, 1e-5f);
}

TEST_F(ForwardLightsTest, VertexOnlyFormListsAtMostEightLights) {
    // Fixed here so that the limit of eight does not depend on the caps of the test device.
    GetDeviceCaps().maxLights = 8;
    // Importances rise from 0.1 to 1.1, so the last light added, L(10), has to come out first.
    for (int i = 0; i < 11; ++i)
        AddPoint(0.1f * float(i + 1));
    const ForwardLightsBlock& block = Compute(4, kForwardLightVertexOnly);
    EXPECT_EQ(block.numVertexLights, 8);
    EXPECT_EQ(block.GetLights()[0]->light, L(10)) << "most important first";
    EXPECT_EQ(block.mainLight, nullptr);

    std::vector<uintptr_t> list;
    SetupVertexLitObjectLights(list, m_Indices.data(), int(m_Indices.size()), m_Lights, m_Node);
    // The first element holds the number of lights and the eight entries follow it, hence nine.
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], 8u);
}

TEST_F(ForwardLightsTest, AMainDirectionalLightAndVertexLightConstants) {
    AddPoint(2.0f, kLightRenderAuto, kLightDirectional);
    AddPoint(0.5f);
    // The flag marks the first entry as the main light, so the directional light is added before
    // the point light. It is picked even with a pixel budget of 0.
    m_Lights.hasMainLight = true;
    const ForwardLightsBlock& block = Compute(0);
    EXPECT_EQ(block.mainLight, &m_Lights.lights[0]);
    ASSERT_EQ(block.numVertexLights, 1);
    SetupForwardBaseLights(block);
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(ShaderKeyword::Create("VERTEXLIGHT_ON")));
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(1)) << "DIRECTIONAL";
    const BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    // The constants hold one value per vertex light slot: x belongs to the first light, placed at
    // x = 1, and y to the second slot, which is unused here.
    EXPECT_FLOAT_EQ(values.GetVector(FindBuiltinVectorParam("tavro_4LightPosX0")).x, 1.0f);
    EXPECT_FLOAT_EQ(values.GetVector(FindBuiltinVectorParam("tavro_4LightAtten0")).x, 0.25f);
    EXPECT_FLOAT_EQ(values.GetVector(FindBuiltinVectorParam("tavro_4LightAtten0")).y, 1.0f) << "empty slot";
    const BuiltinVector4& dir = values.GetVector(FindBuiltinVectorParam("_WorldSpaceLightPos0"));
    // A w of 0 marks the vector as a direction; a position would carry 1.
    EXPECT_FLOAT_EQ(dir.z, -1.0f);
    EXPECT_FLOAT_EQ(dir.w, 0.0f);
}

} // namespace
