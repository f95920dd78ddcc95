// Billboards, stretched and mesh particles drawn by a camera through the forward loop into a 64x64 render texture and
// read back: on the strict GL ES 2 context here, and on GL ES 3 in engine_particles_es3_tests (the device fixture of
// the program decides).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRendererComponent.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/RenderContent.h"
#include "tests/support/TestComponents.h"

#include "tests/engine/particles/ParticleRendererTestSupport.h"

namespace {

using namespace particletest;

// Each test simulates seeded particle systems for one second, draws them with an orthographic
// camera and compares the pixels read back with rectangles worked out from the live particle
// positions. The fixture holds the render target and two lists, game objects and assets, which its
// tear-down destroys in that order. A test sets up its renderers, calls RenderPicture and then
// ExpectGreenExactlyIn, which reads whatever the target holds at that moment. The picture size is
// tied to the camera and the checker: 64 pixels over 4 world units make the 16 pixels per unit
// that the checker writes out as a constant.
constexpr int kPictureSize = 64;

class ParticleRendererPictureTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        // A skip raised in the base set-up returns only from that function, so it has to be looked
        // for here before the device is touched.
        if (IsSkipped())
            return;
        // Ownership passes from the fixture's pointer to the global device, so tear-down ends it
        // through DestroyGfxDevice.
        SetGfxDevice(m_Device.release());
        // The property globals come up before the default shader and go down after the shader
        // class, so they outlive every shader of the test.
        Tincture::InitializeGlobalProperties();
        ::Shader::GetDefault(); // as graphics start-up loads it (the tear-down cleans the shader class up)
        PrepareParticleRenderer();
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        m_Target->Reset();
        // Size and depth format have to be set before Create, which makes the surface from them.
        // If Create fails, the fatal assertion keeps the test body from running.
        m_Target->SetWidth(kPictureSize);
        m_Target->SetHeight(kPictureSize);
        m_Target->SetDepthFormat(2);
        ASSERT_TRUE(m_Target->Create());
    }
    void TearDown() override {
        if (!IsSkipped()) {
            // Particle jobs must be finished before the systems they work on are destroyed.
            ParticleSystem::SyncJobs();
            // Game objects go before the assets, because their renderers still refer to the
            // materials and meshes. An effect that a test destroys itself is not in this list, so
            // nothing is destroyed twice.
            for (GameObject* gameObject : m_Objects)
                DestroyTestHierarchy(gameObject);
            Renderer::UpdateAllRenderers();
            for (Object* object : m_Assets)
                DestroySingleObject(object);
            // ReadPicture leaves the target active, so it is unbound before it is destroyed.
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Target);
            ParticleSystemRenderer::CleanupClass();
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            // The device goes after the textures, meshes and shaders that were made on it.
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }
    // Reads through GL directly from the bound target. Rows come bottom first, so row 0 is the one
    // next to world y = -2, as the checker assumes. A row is 64 x 4 = 256 bytes, a multiple of
    // GL's default pack alignment of 4, so the rows follow each other without gaps.
    std::vector<uint8_t> ReadPicture() {
        RenderTexture::SetActive(m_Target);
        std::vector<uint8_t> pixels(size_t(kPictureSize) * kPictureSize * 4);
        glReadPixels(0, 0, kPictureSize, kPictureSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // A camera 4 units before the origin, orthographic over [-2, 2] in x and y: 16 pixels per unit, the origin at
    // (32, 32), drawing into the picture.
    Camera* MakePictureCamera() {
        Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -4));
        m_Objects.push_back(camera->GetGameObject());
        // Every render starts from opaque black, the colour expected outside the rectangles. Tests
        // that render more than once rely on this to lose the earlier picture.
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera->SetOrthographic(true);
        // The orthographic size is half the visible height, so 2 shows 4 units; the square target
        // makes the width the same.
        camera->SetOrthographicSize(2.0f);
        // Having a target texture is what makes RenderOffscreenCameras draw this camera.
        camera->SetTargetTexture(m_Target);
        return camera;
    }
    // World rectangles (x, y, width, height) in the picture: green exactly inside their union, black elsewhere.
    // Pixels whose centre lies within a pixel of an edge may go either way and are not checked.
    void ExpectGreenExactlyIn(const std::vector<Rectf>& rects) {
        const std::vector<uint8_t> pixels = ReadPicture();
        const float pixel = 1.0f / 16.0f;
        int checked = 0, mismatches = 0, greenPixels = 0;
        for (int y = 0; y < kPictureSize; ++y)
            for (int x = 0; x < kPictureSize; ++x) {
                // World position of the pixel's centre: x = 0 gives 0.5 / 16 - 2 = -1.96875 and x
                // = 32 gives 0.03125.
                const float wx = (float(x) + 0.5f) * pixel - 2.0f;
                const float wy = (float(y) + 0.5f) * pixel - 2.0f;
                bool inside = false, nearEdge = false;
                for (const Rectf& r : rects) {
                    const bool in = wx > r.x && wx < r.x + r.width && wy > r.y && wy < r.y + r.height;
                    // The rectangle grown by a pixel minus the rectangle shrunk by a pixel is the
                    // unchecked band. With a left edge at 0, the centres at -0.03125 and 0.03125
                    // (x = 31 and 32) fall in the band, and x = 33 at 0.09375 is the first one
                    // checked inside.
                    const bool grown = wx > r.x - pixel && wx < r.x + r.width + pixel && wy > r.y - pixel &&
                                       wy < r.y + r.height + pixel;
                    const bool shrunk = wx > r.x + pixel && wx < r.x + r.width - pixel && wy > r.y + pixel &&
                                        wy < r.y + r.height - pixel;
                    inside = inside || in;
                    // One edge is enough to skip a pixel, even when another rectangle covers it
                    // fully. Overlapping particles therefore cost checked pixels but cannot cause
                    // a false mismatch.
                    nearEdge = nearEdge || (grown && !shrunk);
                }
                if (nearEdge)
                    continue;
                ++checked;
                const uint8_t* p = &pixels[(size_t(y) * kPictureSize + size_t(x)) * 4];
                const int wantGreen = inside ? 255 : 0;
                // Counts the pixels that ought to be green, not those that are; together with zero
                // mismatches it shows that this many really were.
                greenPixels += inside ? 1 : 0;
                // Allows 2 steps of 255 for rounding in each colour channel. Alpha is not
                // compared.
                if (p[0] > 2 || std::abs(p[1] - wantGreen) > 2 || p[2] > 2) {
                    // Only the first four bad pixels are printed; the rest still add to the count
                    // tested below.
                    if (++mismatches <= 4)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1])
                                      << " " << int(p[2]) << ", expected green " << wantGreen;
                }
            }
        EXPECT_EQ(mismatches, 0);
        // A lone 0.5 unit square is 8 pixels wide and keeps at most 6 x 6 = 36 checked pixels, so
        // one visible particle of that size is not enough.
        EXPECT_GT(greenPixels, 50) << "the particles were drawn";
        // At least 1366 of the 4096 pixels must have been compared, so that a crowd of edges
        // cannot empty the test of meaning.
        EXPECT_GT(checked, kPictureSize * kPictureSize / 3);
    }
    // Runs the steps of a frame in their order. The pending renderer updates come first, since
    // they bring new particle renderers and their bounds into the scene that the cameras then
    // draw. The last two calls close the frame, so that a test can call this again for another
    // one.
    void RenderPicture() {
        Renderer::UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        GetRendererScene().ClearIntermediateRenderers();
        GetRendererScene().EndOfFrameVisibility();
    }

    RenderTexture* m_Target = nullptr;
    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

// Emits still, unrotated particles from a fixed seed in a flat box facing the camera (world space).
void EmitStillBillboards(ParticleSystem& system, const Vector3f& centre) {
    system.GetGameObject()->GetTransform()->SetPosition(centre);
    // Keeps the particle positions in world space, so the tests can compare them with world
    // rectangles without applying the transform.
    system.GetSettings().moveWithTransform = false;
    system.m_Shape.type = kShapeBox;
    system.m_Shape.boxX = 1.5f;
    system.m_Shape.boxY = 3.0f;
    system.m_Shape.boxZ = 0.0f;
    // Eight a second over the one simulated second gives about eight particles, above the four
    // that the tests require. With a lifetime of 5 s none of them has died by then.
    system.m_Emission.rate = MinMaxCurve(8.0f);
    system.m_Initial.startSpeed = MinMaxCurve(0.0f);
    // Without rotation the quads stay parallel to the axes, which the expected rectangles depend
    // on.
    system.m_Initial.startRotation = MinMaxCurve(0.0f);
    system.m_Initial.startLifetime = MinMaxCurve(5.0f);
    // The tests repeat this size as a literal 0.5, or 0.25 for half of it; change them together.
    system.m_Initial.startSize = MinMaxCurve(0.5f);
    // The particles are made here, so modules that affect emission or motion must be configured
    // before this function is called. Renderer settings may follow later.
    system.Simulate(1.0f, true);
}

TEST_F(ParticleRendererPictureTest, SeededBillboardsOfTwoSystemsAreDrawnInOneChunkWhereTheParticlesAre) {
    MakePictureCamera();
    Material* green = RenderContent::MakeUnlitColorMaterial(ColorValue{0, 1, 0, 1});
    m_Assets.push_back(green);

    std::vector<Vector3f> centres;
    // Different seeds give the two systems different layouts, and the offsets put them on opposite
    // sides of the picture.
    for (const auto& [seed, x] : {std::pair{4321u, -0.9f}, std::pair{987u, 0.9f}}) {
        ParticleEffect effect = MakeEffect("effect", seed);
        m_Objects.push_back(effect.gameObject);
        EmitStillBillboards(*effect.system, Vector3f(x, 0, 0));
        effect.renderer->SetMaterialCount(1);
        // Both renderers get the same material object; the single batch expected below depends on
        // it.
        effect.renderer->SetMaterial(green, 0);
        // The expected squares have the full size of 0.5, so the size limit must not cut in.
        effect.renderer->GetSettings().m_MaxParticleSize = 1.0f;
        const ParticleArrays& ps = effect.system->GetParticles();
        ASSERT_GE(ps.Count(), 4u);
        // Only the first Count() entries are taken. They are copied so that both systems' centres
        // end up in one list.
        centres.insert(centres.end(), ps.position.begin(), ps.position.begin() + long(ps.Count()));
    }
    const float half = 0.25f;

    GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
    // Cleared right before the render, so the numbers below belong to this picture alone.
    counters = GfxDeviceStats::Counters();
    RenderPicture();
    EXPECT_EQ(counters.batches, 1) << "both renderers share one pass: one chunk";
    EXPECT_EQ(counters.batchedObjects, 2);
    std::vector<Rectf> squares;
    for (const Vector3f& c : centres)
        squares.push_back(Rectf(c.x - half, c.y - half, 2 * half, 2 * half));
    ExpectGreenExactlyIn(squares);
}

// Stretched particles trail behind their velocity (length scale × size, one size wide); mesh particles are their
// mesh scaled by the size (a unit cube seen face on: the same squares as billboards).
TEST_F(ParticleRendererPictureTest, StretchedAndMeshParticlesCoverTheirShapes) {
    MakePictureCamera();
    Material* green = RenderContent::MakeUnlitColorMaterial(ColorValue{0, 1, 0, 1});
    // The argument is half the edge. The unit cube scaled by the particle size 0.5 shows a face
    // 0.5 wide.
    Mesh* cube = RenderContent::MakeCubeMesh(0.5f);
    m_Assets = {green, cube};
    for (int mode : {int(kParticleRenderStretch), int(kParticleRenderMesh)}) {
        SCOPED_TRACE(mode);
        ParticleEffect effect = MakeEffect("effect", 2024u);
        // Only the stretched particles need a velocity, to give their tails a direction. Moving at
        // 1 along +x, they trail toward -x. This is set before the simulation, so the positions
        // already include the motion.
        effect.system->m_Velocity->enabled = mode == kParticleRenderStretch;
        effect.system->m_Velocity->inWorldSpace = true;
        effect.system->m_Velocity->x = MinMaxCurve(1.0f);
        effect.system->m_Velocity->y = MinMaxCurve(0.0f);
        effect.system->m_Velocity->z = MinMaxCurve(0.0f);
        EmitStillBillboards(*effect.system, Vector3f(-0.5f, 0, 0));
        ParticleRendererSettings& settings = effect.renderer->GetSettings();
        effect.renderer->SetMaterialCount(1);
        effect.renderer->SetMaterial(green, 0);
        settings.m_MaxParticleSize = 1.0f;
        settings.m_RenderMode = mode;
        settings.m_LengthScale = 1.5f;
        // With a velocity scale of 0 the speed adds nothing to the length, leaving 1.5 x 0.5 =
        // 0.75.
        settings.m_VelocityScale = 0.0f;
        settings.m_Mesh[0] = cube;
        // The mesh fields were written directly, so the renderer is woken to rebuild its mesh
        // slots from them.
        effect.renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
        const ParticleArrays& ps = effect.system->GetParticles();
        ASSERT_GE(ps.Count(), 4u);
        const float size = 0.5f, half = 0.25f;
        std::vector<Rectf> shapes;
        for (size_t i = 0; i < ps.Count(); ++i) {
            const Vector3f& p = ps.position[i];
            // The particle is the head, at the right end: one at (0.2, 0) covers x from -0.55 to
            // 0.2 and y from -0.25 to 0.25.
            if (mode == kParticleRenderStretch)
                shapes.push_back(Rectf(p.x - 1.5f * size, p.y - half, 1.5f * size, 2 * half));
            else
                shapes.push_back(Rectf(p.x - half, p.y - half, size, size));
        }
        RenderPicture();
        ExpectGreenExactlyIn(shapes);
        // The next mode draws into the same picture, so this effect must be gone before then.
        DestroyTestHierarchy(effect.gameObject);
    }
}

// A renderer drawn alone (a run of one billboard renderer, or mesh mode) carries its own property block, as the first
// renderer of a run does: the block's green wins over the material's red in the program.
TEST_F(ParticleRendererPictureTest, ARendererDrawnAloneCarriesItsPropertyBlock) {
    Material* red = Material::CreateMaterialFromShaderText(RenderContent::kUnlitColorProgramShader, 0);
    const int32_t colorID = Tincture::PropertyNameRegistry::Init("_Color");
    // If the block were lost, the squares would come out red and fail in both the red and the
    // green channel.
    red->SetColor(colorID, ColorValue{1, 0, 0, 1});
    Mesh* cube = RenderContent::MakeCubeMesh(0.5f);
    m_Assets = {red, cube};
    if (red->GetShader() == nullptr || !red->GetShader()->IsSupported())
        GTEST_SKIP() << "GL ES 2 programs only";
    MakePictureCamera();
    const float green[4] = {0, 1, 0, 1};
    for (int mode : {int(kParticleRenderBillboard), int(kParticleRenderMesh)}) {
        SCOPED_TRACE(mode);
        ParticleEffect effect = MakeEffect("effect", 2024u);
        EmitStillBillboards(*effect.system, Vector3f(0, 0, 0));
        ParticleRendererSettings& settings = effect.renderer->GetSettings();
        effect.renderer->SetMaterialCount(1);
        effect.renderer->SetMaterial(red, 0);
        effect.renderer->GetOrCreatePropertyBlock().AddPropertyColor(colorID, green);
        // The block was edited in place through the reference, so the hash that stands for its
        // contents is brought up to date by hand.
        effect.renderer->UpdateCustomPropertiesHash();
        settings.m_MaxParticleSize = 1.0f;
        settings.m_RenderMode = mode;
        settings.m_Mesh[0] = cube;
        effect.renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
        const ParticleArrays& ps = effect.system->GetParticles();
        ASSERT_GE(ps.Count(), 4u);
        std::vector<Rectf> squares;
        for (size_t i = 0; i < ps.Count(); ++i)
            squares.push_back(Rectf(ps.position[i].x - 0.25f, ps.position[i].y - 0.25f, 0.5f, 0.5f));
        RenderPicture();
        ExpectGreenExactlyIn(squares);
        DestroyTestHierarchy(effect.gameObject);
    }
}

// Stretched particles at rest under a moving camera (camera velocity scale 1) trail toward the camera's motion: the
// camera measures its velocity between two renders, 0.1 units along +x in a frame of 0.1 s.
TEST_F(ParticleRendererPictureTest, StretchedParticlesAtRestTrailAlongTheCamerasMotion) {
    // The camera moves 0.1 units in this fixed 0.1 s, which makes its velocity 1 unit per second
    // along +x.
    struct Clock : ITimeManager {
        double GetCurTime() const override { return 0.0; }
        int32_t GetFrameCount() const override { return 0; }
        float GetDeltaTime() const override { return 0.1f; }
    } clock;
    Camera* camera = MakePictureCamera();
    Material* green = RenderContent::MakeUnlitColorMaterial(ColorValue{0, 1, 0, 1});
    m_Assets = {green};
    ParticleEffect effect = MakeEffect("effect", 2024u);
    EmitStillBillboards(*effect.system, Vector3f(-0.5f, 0, 0));
    ParticleRendererSettings& settings = effect.renderer->GetSettings();
    effect.renderer->SetMaterialCount(1);
    effect.renderer->SetMaterial(green, 0);
    settings.m_MaxParticleSize = 1.0f;
    settings.m_RenderMode = kParticleRenderStretch;
    // Seen from the camera, a resting particle moves at -1 along x, and its tail lies behind that
    // motion, toward +x.
    settings.m_CameraVelocityScale = 1.0f;
    settings.m_VelocityScale = 0.0f;
    settings.m_LengthScale = 1.5f;
    const ParticleArrays& ps = effect.system->GetParticles();
    ASSERT_GE(ps.Count(), 4u);

    // The global manager points at a local object until it is restored below. No ASSERT may stand
    // in between, because its early return would leave the pointer dangling.
    ITimeManager* previous = GetITimeManager();
    SetITimeManager(&clock);
    // The first render only gives the camera a position to measure from; its picture is cleared by
    // the second. The camera must end at x = 0, where the checker's mapping from pixels to world
    // holds.
    camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(-0.1f, 0, -4));
    RenderPicture();
    camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 0, -4));
    RenderPicture();
    SetITimeManager(previous);

    // Head at the particle, tail length scale x size (0.75) further along +x, one size high.
    const float size = 0.5f, half = 0.25f;
    std::vector<Rectf> shapes;
    for (size_t i = 0; i < ps.Count(); ++i)
        shapes.push_back(Rectf(ps.position[i].x, ps.position[i].y - half, 1.5f * size, 2 * half));
    ExpectGreenExactlyIn(shapes);
    DestroyTestHierarchy(effect.gameObject);
}

} // namespace
