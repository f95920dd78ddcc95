// What the forward and vertex-lit loops ask of the target they draw into: sRGB writing only in a linear colour space
// and only into an sRGB target, off again after each queue; a queue that does not clear the camera tells the device
// to skip the resolve of what it draws over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/gfx/GfxDeviceGLES20.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/shaders/Material.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/render/Light.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/GrabPass.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/camera/RenderManager.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/LightingContent.h"
#include "tests/support/RenderContent.h"

namespace {

// A GL ES 2 device that keeps, in order, the sRGB switches, the skipped resolves and the clears it is asked for.
class TargetRecordingDevice : public GfxDeviceGLES20 {
public:
    void SetSRGBWrite(bool enable) override { events.push_back(enable ? "srgb on" : "srgb off"); }
    void IgnoreNextResolve() override { events.push_back("skip resolve"); }
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override {
        events.push_back("clear");
        GfxDeviceGLES20::Clear(clearFlags, color, depth, stencil);
    }
    void SetWorldMatrix(const float matrix[16]) override {
        NoteWorld(matrix);
        GfxDeviceGLES20::SetWorldMatrix(matrix);
    }
    void SetWorldMatrixAndType(const float matrix[16], int transformType) override {
        NoteWorld(matrix);
        GfxDeviceGLES20::SetWorldMatrixAndType(matrix, transformType);
    }
    void SetLight(int light, const GfxVertexLight& data) override {
        events.push_back(worldIsIdentity ? "light, identity world" : "light, object world");
        GfxDeviceGLES20::SetLight(light, data);
    }
    void NoteWorld(const float matrix[16]) {
        worldIsIdentity = true;
        for (int i = 0; i < 16; ++i)
            worldIsIdentity = worldIsIdentity && matrix[i] == ((i % 5 == 0) ? 1.0f : 0.0f);
    }
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) override {
        if (flags == 0 && keepFlags == uint32_t(-4))
            events.push_back(surface.object == nullptr ? "discard none"
                             : surface.object->colorSurface ? "discard colour"
                                                            : "discard depth");
        GfxDeviceGLES20::SetSurfaceFlags(surface, flags, keepFlags);
    }
    void SetAmbient(const float color[4]) override {
        events.push_back("ambient");
        GfxDeviceGLES20::SetAmbient(color);
    }
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override {
        events.push_back("blend");
        GfxDeviceGLES20::SetBlendState(state, alphaRef);
    }
    bool worldIsIdentity = true;
    int CountOf(const char* event) const {
        int count = 0;
        for (const std::string& e : events)
            count += e == event ? 1 : 0;
        return count;
    }
    std::vector<std::string> events;
};

class LoopTargetWritingTest : public GlesPictureTest {
protected:
    LoopTargetWritingTest() : GlesPictureTest(0) {}
    void SetUp() override {
        GlesPictureTest::SetUp();
        if (IsSkipped())
            return;
        DestroyGfxDevice();
        m_Recorder = new TargetRecordingDevice();
        SetGfxDevice(m_Recorder);
        Mesh* mesh = RenderContent::MakeCubeMesh(0.5f);
        Material* material = RenderContent::MakeUnlitColorMaterial(ColorValue{1, 0, 0, 1});
        m_Assets.push_back(mesh);
        m_Assets.push_back(material);
        m_Objects.push_back(RenderContent::MakeMeshObject("Cube", mesh, material, Vector3f(0, 0, 0)));
    }
    // One frame of a camera at -4 on z into a new 16x16 target (sRGB or not), drawing with the given path.
    std::vector<std::string> DrawFrame(bool srgbTarget, int renderingPath) {
        RenderTexture::SetActive(nullptr);
        if (m_Target != nullptr)
            DestroySingleObject(m_Target);
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        m_Target->Reset();
        m_Target->SetWidth(16);
        m_Target->SetHeight(16);
        m_Target->SetDepthFormat(2);
        m_Target->SetSRGB(srgbTarget);
        EXPECT_TRUE(m_Target->Create());
        if (m_Camera == nullptr) {
            m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -4));
            m_Objects.push_back(m_Camera->GetGameObject());
        }
        m_Camera->SetTargetTexture(m_Target);
        m_Camera->SetRenderingPath(renderingPath);
        m_Recorder->events.clear();
        RenderFrame();
        return m_Recorder->events;
    }

    TargetRecordingDevice* m_Recorder = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(LoopTargetWritingTest, SRGBWritingFollowsTheColourSpaceAndTheTarget) {
    struct Case {
        bool linear, srgbTarget;
        int path;
        bool writesSRGB;
    };
    const Case cases[] = {
        {false, true, 1, false}, {true, false, 1, false}, {true, true, 1, true},
        {false, true, 0, false}, {true, false, 0, false}, {true, true, 0, true},
    };
    for (const Case& c : cases) {
        ScopedColorSpace space(c.linear);
        const std::vector<std::string> events = DrawFrame(c.srgbTarget, c.path);
        const std::string what = std::string(c.linear ? "linear" : "gamma") + (c.srgbTarget ? ", sRGB target" : "") +
                                 ", path " + std::to_string(c.path);
        // Opaque and transparent queues each switch it on for their draws when the target takes sRGB; the skybox
        // between them writes sRGB whenever the colour space is linear, whatever the target.
        EXPECT_EQ(m_Recorder->CountOf("srgb on"), (c.writesSRGB ? 2 : 0) + (c.linear ? 1 : 0)) << what;
        ASSERT_FALSE(events.empty()) << what;
        EXPECT_EQ(events.back(), "srgb off") << what << ": left on after the frame";
    }
}

// The pre-pass's final pass writes sRGB on the same terms. Its target is the camera's own here: without filter
// targets the camera draws straight into it.
TEST_F(LoopTargetWritingTest, ThePrePassFinalPassWritesSRGBOnlyIntoAnSRGBTarget) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the test device draws no pre-pass";
    SetImageFilterTargetsDisabledForTests(true);
    ScopedColorSpace space(true);
    std::vector<std::string> events = DrawFrame(false, 2);
    // Only the skybox writes sRGB, whatever the target.
    EXPECT_EQ(m_Recorder->CountOf("srgb on"), 1);
    events = DrawFrame(true, 2);
    // Final pass, the forward fallback of the cube, the skybox and the transparent queue.
    EXPECT_EQ(m_Recorder->CountOf("srgb on"), 4);
    EXPECT_EQ(events.back(), "srgb off");
    SetImageFilterTargetsDisabledForTests(false);
    // The pre-pass's lighting material and volume meshes are made for the device; they go with it.
    CleanupPrePassResources();
}

// Once the final pass has read the light buffer, the device may drop both of its surfaces (the colour one, and the
// depth one, none here: the light buffer is made without depth).
TEST_F(LoopTargetWritingTest, ThePrePassLetsTheDeviceDiscardBothLightBufferSurfaces) {
    if (!DeviceSupportsPrePassLighting())
        GTEST_SKIP() << "the test device draws no pre-pass";
    DrawFrame(false, 2);
    EXPECT_EQ(m_Recorder->CountOf("discard colour"), 1);
    EXPECT_EQ(m_Recorder->CountOf("discard depth") + m_Recorder->CountOf("discard none"), 1);
    CleanupPrePassResources();
}

TEST_F(LoopTargetWritingTest, OnlyTheQueueThatDoesNotClearSkipsTheResolve) {
    const std::vector<std::string> events = DrawFrame(false, 1);
    std::vector<std::string> order;
    for (const std::string& e : events)
        if (e == "clear" || e == "skip resolve")
            order.push_back(e);
    // The opaque queue clears the camera; the transparent queue draws over it.
    EXPECT_EQ(order, (std::vector<std::string>{"clear", "skip resolve"}));
}

// Fixed-function lights are set with the identity world matrix, not the one the previous draw left: in the forward
// loop (a vertex-lit pass in a forward camera) and in the vertex-lit loop.
TEST_F(LoopTargetWritingTest, VertexLightsAreSetWithTheIdentityWorldMatrix) {
    Material* lit = Material::CreateMaterialFromShaderText(
        "Shader \"Test/Vertex Lit\" { SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } Lighting On "
        "Material { Diffuse (1, 1, 1, 1) } } } }",
        0);
    ASSERT_NE(lit, nullptr);
    m_Assets.push_back(lit);
    Mesh* mesh = RenderContent::MakeCubeMesh(0.25f);
    m_Assets.push_back(mesh);
    // Two objects away from the origin, with different materials: the second's lights follow the first's draw.
    Material* other = Material::CreateMaterialFromShaderText(
        "Shader \"Test/Vertex Lit 2\" { SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } Lighting On "
        "Material { Diffuse (1, 0, 1, 1) } } } }",
        0);
    m_Assets.push_back(other);
    m_Objects.push_back(RenderContent::MakeMeshObject("Left", mesh, lit, Vector3f(-1, 0, 1)));
    m_Objects.push_back(RenderContent::MakeMeshObject("Right", mesh, other, Vector3f(1, 0, 1)));
    Light* lamp = LightingContent::MakeLightObject("Lamp", kLightPoint, Vector3f(0, 1, -1));
    lamp->SetRange(20.0f);
    m_Objects.push_back(lamp->GetGameObject());
    for (int path : {1, 0}) {
        const std::vector<std::string> events = DrawFrame(false, path);
        EXPECT_GE(m_Recorder->CountOf("light, identity world"), 2) << "path " << path;
        EXPECT_EQ(m_Recorder->CountOf("light, object world"), 0) << "path " << path;
    }
}

// A vertex-lit lightmapped pass drawn in a forward camera reads its lightmap through the texture matrix, as in the
// vertex-lit loop.
TEST_F(LoopTargetWritingTest, AVertexLitLightmapPassInAForwardCameraGetsTheLightmapMatrix) {
    Material* lit = Material::CreateMaterialFromShaderText(
        "Shader \"Test/Vertex LM\" { SubShader { Pass { Tags { \"LightMode\" = \"VertexLM\" } "
        "Color (1, 1, 1, 1) } } }",
        0);
    ASSERT_NE(lit, nullptr);
    m_Assets.push_back(lit);
    auto* lightmap = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    lightmap->Reset();
    m_Assets.push_back(lightmap);
    auto* settings = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    std::vector<LightmapData> entries(1);
    entries[0].m_Lightmap.SetInstanceID(lightmap->GetInstanceID());
    settings->SetLightmaps(entries);
    SetManagerPtrInContext(kLightmapSettingsSlot, settings);
    Mesh* mesh = RenderContent::MakeCubeMesh(0.25f);
    m_Assets.push_back(mesh);
    GameObject* object = RenderContent::MakeMeshObject("Baked", mesh, lit, Vector3f(0, 0, 1));
    m_Objects.push_back(object);
    auto* renderer = object->QueryComponent<MeshRenderer>();
    renderer->SetLightmapIndexInt(0);
    const float tiling[4] = {0.5f, 0.25f, 0.125f, 0.75f};
    renderer->SetLightmapTilingOffset(tiling);
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const int matrix = FindBuiltinMatrixParam("tavro_LightmapMatrix");
    values.SetMatrix(matrix, Matrix4x4f());
    // The matrix's scale (elements 0, 5) and offset (12, 13) after a frame.
    const auto expectMatrix = [&](const float (&expected)[4], const char* what) {
        DrawFrame(false, 1);
        const Matrix4x4f& m = values.GetMatrix(matrix);
        const int elements[4] = {0, 5, 12, 13};
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(m.m_Data[elements[i]], expected[i]) << what << ", element " << elements[i];
    };
    expectMatrix(tiling, "the renderer's tiling");
    // Statically batched, the tiling is in the combined mesh's UVs already: (1, 1, 0, 0).
    renderer->SetSubsetIndex(0, 0);
    ASSERT_NE(renderer->GetStaticBatchKey(), 0);
    const float identity[4] = {1, 1, 0, 0};
    expectMatrix(identity, "statically batched");
    // A property block does not make it less batched: the combined mesh still carries the tiling.
    renderer->GetOrCreatePropertyBlock();
    expectMatrix(identity, "statically batched with a property block");
    SetManagerPtrInContext(kLightmapSettingsSlot, nullptr);
    DestroySingleObject(settings);
}

// Equal draw states join: a statically batched object drawing two passes reuses the pass set for the previous
// object of its batch, while another renderer drawing several passes flushes the batch but reuses the pass too.
TEST_F(LoopTargetWritingTest, EqualStatesReuseThePassAndSeveralPassesFlushOnlyOutsideStaticBatches) {
    Material* twoPass = Material::CreateMaterialFromShaderText(
        "Shader \"Test/Two Passes\" { SubShader { Pass { Color (1, 0, 0, 1) } "
        "Pass { Blend One One Color (0, 0, 1, 1) } } }",
        0);
    ASSERT_NE(twoPass, nullptr);
    m_Assets.push_back(twoPass);
    Mesh* mesh = RenderContent::MakeCubeMesh(0.25f);
    m_Assets.push_back(mesh);
    std::vector<MeshRenderer*> renderers;
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        GameObject* object = RenderContent::MakeMeshObject("Batched", mesh, twoPass, Vector3f(x, 0, 1));
        m_Objects.push_back(object);
        renderers.push_back(object->QueryComponent<MeshRenderer>());
    }
    for (bool staticBatched : {false, true}) {
        for (MeshRenderer* renderer : renderers)
            if (staticBatched)
                renderer->SetSubsetIndex(0, 0);
        m_Recorder->GetFrameStats().ResetFrameCounters();
        DrawFrame(false, 1);
        const GfxDeviceStats::Counters& counters = m_Recorder->GetFrameStats().GetCounters();
        const char* what = staticBatched ? "statically batched" : "not batched";
        // Each of the two passes is set once (one more blend state is the frame's own).
        EXPECT_EQ(m_Recorder->CountOf("blend"), 3) << what;
        // Outside a static batch every object draws alone; in one, each pass draws the three objects in one batch.
        EXPECT_EQ(counters.drawCalls, staticBatched ? 3 : 7) << what;
        EXPECT_EQ(counters.batches, staticBatched ? 2 : 0) << what;
    }
}

// A draw that joins the previous one's state still sets its own ambient (and scale, fade and renderer properties).
TEST_F(LoopTargetWritingTest, EveryForwardDrawSetsTheAmbientAlsoWhenItJoinsTheState) {
    Mesh* mesh = static_cast<Mesh*>(m_Assets[0]);
    Material* material = static_cast<Material*>(m_Assets[1]);
    for (float x : {-1.0f, 1.0f})
        m_Objects.push_back(RenderContent::MakeMeshObject("Joining", mesh, material, Vector3f(x, 0, 0)));
    auto* settings = static_cast<RenderSettings*>(
        Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    settings->Reset();
    SetManagerPtrInContext(kRenderSettingsSlot, settings);
    m_Assets.push_back(settings);
    DrawFrame(false, 1);
    SetManagerPtrInContext(kRenderSettingsSlot, nullptr);
    EXPECT_EQ(m_Recorder->CountOf("ambient"), 3);
}

// The forward loop leaves the scissor as it found it, whatever a draw in its queue did to it.
TEST_F(LoopTargetWritingTest, TheForwardLoopRestoresTheScissorItFound) {
    const int queue = 2000;
    struct ScissoringRenderable : Renderable {
        void RenderRenderable(const CullResults&) override { GetGfxDevice().SetScissorRect(1, 2, 3, 4); }
    } renderable;
    GetRenderManager().AddRenderable(&renderable, queue);
    DrawFrame(false, 1);
    GetRenderManager().RemoveRenderable(&renderable);
    EXPECT_FALSE(GetGfxDevice().IsScissorEnabled());
}

// The frame's grab-pass textures go back to the pool with the loop's temporaries.
TEST_F(LoopTargetWritingTest, TheLoopsTemporariesAndGrabTexturesGoBackTogether) {
    struct RecordingHost : Tincture::GrabPassHost {
        bool GetCurrentCamera(Tincture::GrabCamera& out) override {
            out.width = out.height = 16;
            return true;
        }
        int32_t TakeTexture(int, int, bool) override { return 7; }
        void ReturnTexture(int32_t texture) override { returned.push_back(texture); }
        void GrabInto(int32_t, const int[4]) override {}
        Tincture::TexEnvTexture* GetTexture(int32_t) override { return nullptr; }
        std::vector<int32_t> returned;
    } host;
    Tincture::GrabPassHost* const installed = Tincture::GetGrabPassHost();
    Tincture::SetGrabPassHost(&host);
    Tincture::ApplyGrabPass(-1, true);
    Camera* camera = RenderContent::MakeCameraObject("Grabbing", Vector3f(0, 0, -4));
    m_Objects.push_back(camera->GetGameObject());
    RenderLoop loop(*camera);
    loop.ReleaseTempRenderTextures();
    Tincture::SetGrabPassHost(installed);
    EXPECT_EQ(host.returned, std::vector<int32_t>{7});
}

} // namespace
