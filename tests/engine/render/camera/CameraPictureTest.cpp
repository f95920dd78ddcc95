// Cameras drawing through the render manager on a strict GL ES 2 device (Mesa's software rasteriser, headless) into
// a 64x64 render texture, read back and compared with the expected picture per pixel (tolerance 2 of 255 per
// channel): clear flags and viewports of stacked cameras, unlit cubes culled, sorted, batched and drawn,
// half-transparent cubes drawn back to front, a LOD group's levels switching with the distance, and a trail.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/lod/LODGroup.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/trail/TrailRenderer.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/LightingContent.h"
#include "tests/support/RenderContent.h"

namespace {

constexpr int kPictureSize = 64;

struct Rgba {
    int r, g, b, a;
};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

class CameraPictureTest : public GlesPictureTest {
protected:
    CameraPictureTest() : GlesPictureTest(kPictureSize) {}

    Camera* MakeCamera(const Vector3f& position, uint32_t clearFlags, const ColorRGBAf& background, float depth) {
        Camera* camera = RenderContent::MakeCameraObject("Camera", position);
        m_Objects.push_back(camera->GetGameObject());
        camera->SetClearFlags(clearFlags);
        camera->SetBackgroundColor(background);
        camera->SetDepth(depth);
        camera->SetTargetTexture(m_Target);
        return camera;
    }
    GameObject* MakeCube(const Vector3f& position, Material* material, float half = 0.5f) {
        Mesh* mesh = RenderContent::MakeCubeMesh(half);
        m_Assets.push_back(mesh);
        GameObject* cube = RenderContent::MakeMeshObject("Cube", mesh, material, position);
        m_Objects.push_back(cube);
        return cube;
    }
    Material* MakeMaterial(const ColorValue& color) {
        Material* material = RenderContent::MakeUnlitColorMaterial(color);
        m_Assets.push_back(material);
        return material;
    }
    // Compares every pixel with `expected(x, y)` (y from the bottom); reports the first few mismatches.
    template <class Expected> int CountMismatches(const std::vector<uint8_t>& pixels, Expected expected) {
        int mismatches = 0;
        for (int y = 0; y < kPictureSize; ++y)
            for (int x = 0; x < kPictureSize; ++x) {
                const uint8_t* p = &pixels[(size_t(y) * kPictureSize + size_t(x)) * 4];
                const Rgba e = expected(x, y);
                if (std::abs(p[0] - e.r) > 2 || std::abs(p[1] - e.g) > 2 || std::abs(p[2] - e.b) > 2 ||
                    std::abs(p[3] - e.a) > 2) {
                    if (++mismatches <= 4)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1])
                                      << " " << int(p[2]) << " " << int(p[3]) << ", expected " << e.r << " " << e.g
                                      << " " << e.b << " " << e.a;
                }
            }
        return mismatches;
    }
};

TEST_F(CameraPictureTest, ClearFlagsAndViewportsOfStackedCameras) {
    MakeCamera(Vector3f(0, 0, 0), Camera::kSolidColor, ColorRGBAf(1, 0, 0, 1), 0);
    Camera* corner = MakeCamera(Vector3f(0, 0, 0), Camera::kSolidColor, ColorRGBAf(0, 1, 0, 1), 1);
    corner->SetNormalizedViewportRect(CameraRect{0.5f, 0.5f, 0.5f, 0.5f});
    RenderFrame();
    EXPECT_EQ(CountMismatches(ReadTarget(), [](int x, int y) { return x >= 32 && y >= 32 ? kGreen : kRed; }), 0);

    // Depth only and nothing leave the colour of the camera below.
    for (uint32_t flags : {uint32_t(Camera::kDepthOnly), uint32_t(Camera::kDontClear)}) {
        corner->SetClearFlags(flags);
        RenderFrame();
        EXPECT_EQ(CountMismatches(ReadTarget(), [](int, int) { return kRed; }), 0) << "clear flags " << flags;
    }

    // A viewport hanging over the edge is clipped to the target.
    corner->SetClearFlags(Camera::kSolidColor);
    corner->SetNormalizedViewportRect(CameraRect{0.75f, -0.5f, 0.5f, 0.75f});
    RenderFrame();
    EXPECT_EQ(CountMismatches(ReadTarget(), [](int x, int y) { return x >= 48 && y < 16 ? kGreen : kRed; }), 0);
}

TEST_F(CameraPictureTest, UnlitCubesAreCulledSortedBatchedAndDrawn) {
    Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    Material* blue = MakeMaterial(ColorValue{0, 0, 1, 1});
    Material* green = MakeMaterial(ColorValue{0, 1, 0, 1});
    // Three small blue cubes in a row (one batch) and a green one that lies in front of the middle blue one.
    for (float x : {-1.0f, 0.0f, 1.0f})
        MakeCube(Vector3f(x, -1, 0), blue, 0.25f);
    MakeCube(Vector3f(0, -1, -1), green, 0.125f);
    // One far outside the view: culled.
    MakeCube(Vector3f(50, 0, 0), blue);
    // One disabled: never drawn.
    GameObject* hidden = MakeCube(Vector3f(0, 1, 0), green);
    hidden->QueryComponent<MeshRenderer>()->SetEnabled(false);

    GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
    counters = GfxDeviceStats::Counters();
    RenderFrame();
    EXPECT_EQ(counters.batches, 1) << "the three blue cubes share one pass: one batch";
    EXPECT_EQ(counters.batchedObjects, 3);
    // The orthographic view spans [-2, 2] in x and y over 64 pixels: 16 pixels per unit, the origin at (32, 32).
    const auto expected = [](int x, int y) {
        const float wx = (float(x) + 0.5f) / 16.0f - 2.0f;
        const float wy = (float(y) + 0.5f) / 16.0f - 2.0f;
        if (std::abs(wx) < 0.125f && std::abs(wy + 1.0f) < 0.125f)
            return kGreen;
        for (float cx : {-1.0f, 0.0f, 1.0f})
            if (std::abs(wx - cx) < 0.25f && std::abs(wy + 1.0f) < 0.25f)
                return kBlue;
        return kBlack;
    };
    EXPECT_EQ(CountMismatches(ReadTarget(), expected), 0);

    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(results.renderNodes.size(), 4u) << "the far cube is culled, the disabled one is not in the scene";

    // A point light that reaches only the left cube: every object has its own light set, unlit passes too, so the
    // left cube's differs and it draws apart; the other two still batch.
    Light* lamp = LightingContent::MakeLightObject("Lamp", kLightPoint, Vector3f(-1, -1, -0.5f));
    lamp->SetRange(0.5f);
    m_Objects.push_back(lamp->GetGameObject());
    counters = GfxDeviceStats::Counters();
    RenderFrame();
    EXPECT_EQ(counters.batches, 1);
    EXPECT_EQ(counters.batchedObjects, 2);
    EXPECT_EQ(CountMismatches(ReadTarget(), expected), 0);
}

// A pass whose texture coordinates are generated draws every cube by itself (none batched), and all of them.
TEST_F(CameraPictureTest, APassWithGeneratedTextureCoordinatesDrawsEachObjectAtOnce) {
    Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    Material* generated = Material::CreateMaterialFromShaderText(
        "Shader \"Content/Generated UV\" {\n"
        "  Properties { _MainTex (\"Base\", 2D) = \"white\" { TexGen ObjectLinear } }\n"
        "  SubShader { Pass { SetTexture [_MainTex] { combine texture } } }\n"
        "}\n",
        0);
    m_Assets.push_back(generated);
    for (float x : {-1.0f, 0.0f, 1.0f})
        MakeCube(Vector3f(x, -1, 0), generated, 0.25f);

    GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
    counters = GfxDeviceStats::Counters();
    RenderFrame();
    EXPECT_EQ(counters.batches, 0);
    EXPECT_EQ(counters.batchedObjects, 0);
    const auto expected = [](int x, int y) {
        const float wx = (float(x) + 0.5f) / 16.0f - 2.0f;
        const float wy = (float(y) + 0.5f) / 16.0f - 2.0f;
        for (float cx : {-1.0f, 0.0f, 1.0f})
            if (std::abs(wx - cx) < 0.25f && std::abs(wy + 1.0f) < 0.25f)
                return Rgba{255, 255, 255, 255};
        return kBlack;
    };
    EXPECT_EQ(CountMismatches(ReadTarget(), expected), 0);
}

// Transparent objects draw back to front whatever order they were made in: two half-transparent cubes overlap, the
// nearer one made first. Over black, green (near) over red (far) gives (64, 128, 0); the other order would give
// (128, 64, 0). Tolerance 2 of 255 (the fixture's).
TEST_F(CameraPictureTest, TransparentObjectsDrawBackToFront) {
    Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    const char kBlendedColor[] = "Shader \"Content/Blended Color\" {\n"
                                 "  Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
                                 "  SubShader { Tags { \"Queue\" = \"Transparent\" }\n"
                                 "    Pass { ZWrite Off Blend SrcAlpha OneMinusSrcAlpha Color [_Color] } }\n"
                                 "}\n";
    auto blended = [&](const ColorValue& color) {
        Material* material = Material::CreateMaterialFromShaderText(kBlendedColor, 0);
        material->SetColor(Tincture::PropertyNameRegistry::Init("_Color"), color);
        m_Assets.push_back(material);
        return material;
    };
    MakeCube(Vector3f(0.5f, 0, 0), blended(ColorValue{0, 1, 0, 0.5f}), 1.0f);
    MakeCube(Vector3f(-0.5f, 0, 2), blended(ColorValue{1, 0, 0, 0.5f}), 1.0f);
    RenderFrame();
    // 16 pixels per unit, the origin at (32, 32): green covers x in [-0.5, 1.5], red x in [-1.5, 0.5].
    const auto expected = [](int x, int y) {
        const float wx = (float(x) + 0.5f) / 16.0f - 2.0f;
        const float wy = (float(y) + 0.5f) / 16.0f - 2.0f;
        if (std::abs(wy) >= 1.0f)
            return kBlack;
        const bool green = wx > -0.5f && wx < 1.5f, red = wx > -1.5f && wx < 0.5f;
        // Alpha blends too: 0.5 over 1 gives 0.75, 0.5 over that 0.625.
        if (green && red)
            return Rgba{64, 128, 0, 159};
        if (green)
            return Rgba{0, 128, 0, 191};
        if (red)
            return Rgba{128, 0, 0, 191};
        return kBlack;
    };
    EXPECT_EQ(CountMismatches(ReadTarget(), expected), 0);
}

// A LOD group switches its drawn level with the camera's distance: a red cube for level 0 (relative height 0.3),
// a green one for level 1 (0.05) at the same place, nothing beyond level 1. With the 60 degree view a size-1 group
// is at level 0 up to 2.89 units and at level 1 up to 17.3.
TEST_F(CameraPictureTest, LODGroupsSwitchLevelsWithTheDistance) {
    Camera* camera = MakeCamera(Vector3f(0, 0, -2), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    GameObject* near = MakeCube(Vector3f(0, 0, 0), MakeMaterial(ColorValue{1, 0, 0, 1}), 0.25f);
    GameObject* far = MakeCube(Vector3f(0, 0, 0), MakeMaterial(ColorValue{0, 1, 0, 1}), 0.25f);
    GameObject* groupObject = CreateGameObject("Group", {"Transform", "LODGroup"});
    m_Objects.push_back(groupObject);
    auto* group = groupObject->QueryComponent<LODGroup>();
    LOD levels[2];
    levels[0].screenRelativeHeight = 0.3f;
    levels[0].renderers.push_back(LODRenderer{PPtr<Renderer>(near->QueryComponent<MeshRenderer>())});
    levels[1].screenRelativeHeight = 0.05f;
    levels[1].renderers.push_back(LODRenderer{PPtr<Renderer>(far->QueryComponent<MeshRenderer>())});
    group->SetLODs({levels[0], levels[1]});
    group->AwakeFromLoad(kDefaultAwakeFromLoad);
    const struct {
        float distance;
        Rgba centre;
    } cases[] = {{2.0f, kRed}, {10.0f, kGreen}, {40.0f, kBlack}};
    for (const auto& c : cases) {
        camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 0, -c.distance));
        RenderFrame();
        const std::vector<uint8_t> pixels = ReadTarget();
        const uint8_t* p = &pixels[(size_t(32) * kPictureSize + 32) * 4];
        EXPECT_TRUE(std::abs(p[0] - c.centre.r) <= 2 && std::abs(p[1] - c.centre.g) <= 2 &&
                    std::abs(p[2] - c.centre.b) <= 2)
            << "distance " << c.distance << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
}

// A trail drawn behind an object moved across the view in seven steps: a band 0.5 units high from the first
// position to the last (pixels within one of the band's edges are not judged).
TEST_F(CameraPictureTest, ATrailFollowsItsObject) {
    struct Clock : ITimeManager {
        double GetCurTime() const override { return time; }
        int32_t GetFrameCount() const override { return 0; }
        double time = 0.0;
    } clock;
    ITimeManager* previous = GetITimeManager();
    SetITimeManager(&clock);
    Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    Material* material = Material::CreateMaterialFromShaderText(
        "Shader \"Content/Two-sided Color\" {\n"
        "  Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
        "  SubShader { Pass { Cull Off Color [_Color] } }\n"
        "}\n",
        0);
    material->SetColor(Tincture::PropertyNameRegistry::Init("_Color"), ColorValue{1, 0, 0, 1});
    m_Assets.push_back(material);
    GameObject* object = CreateGameObject("Trail", {"Transform", "TrailRenderer"});
    m_Objects.push_back(object);
    auto* trail = object->QueryComponent<TrailRenderer>();
    trail->SetMaterialCount(1);
    trail->SetMaterial(material, 0);
    trail->SetStartWidth(0.5f);
    trail->SetEndWidth(0.5f);
    trail->SetTime(10.0f);
    for (int step = 0; step <= 6; ++step) {
        clock.time = 0.1 * step;
        object->GetTransform()->SetPosition(Vector3f(-1.5f + 0.5f * float(step), 0, 0));
        RenderFrame();
    }
    SetITimeManager(previous);
    const std::vector<uint8_t> pixels = ReadTarget();
    int judged = 0, mismatches = 0;
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            // 16 pixels per unit, the origin at (32, 32): the band covers x 8 to 56, y 28 to 36.
            const bool nearEdge = std::abs(x - 8) <= 1 || std::abs(x - 56) <= 1 || std::abs(y - 28) <= 1 ||
                                  std::abs(y - 36) <= 1;
            if (nearEdge)
                continue;
            const bool inside = x > 8 && x < 56 && y > 28 && y < 36;
            const uint8_t* p = &pixels[(size_t(y) * kPictureSize + size_t(x)) * 4];
            ++judged;
            mismatches += (p[0] > 250 && p[1] < 5) == inside ? 0 : 1;
        }
    EXPECT_EQ(mismatches, 0) << "of " << judged << " pixels";
}

// Image filters: the callback fills its destination with the test's material (the source is not read) and records
// what it was given.
struct FilterRecord {
    Material* material = nullptr;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
    int calls = 0;
};
FilterRecord g_FinalFilter, g_OpaqueFilter;
std::vector<uint8_t> g_FinalFilterSourcePicture;

void RunFinalFilter(Component*, RenderTexture* source, RenderTexture* destination) {
    g_FinalFilterSourcePicture.assign(size_t(kPictureSize) * kPictureSize * 4, 0);
    RenderTexture::SetActive(nullptr);
    RenderTexture::SetActive(source);
    glReadPixels(0, 0, kPictureSize, kPictureSize, GL_RGBA, GL_UNSIGNED_BYTE, g_FinalFilterSourcePicture.data());
    g_FinalFilter.source = source;
    g_FinalFilter.destination = destination;
    ++g_FinalFilter.calls;
    DrawBlit(nullptr, destination, g_FinalFilter.material, -1, true);
}
void RunOpaqueFilter(Component*, RenderTexture* source, RenderTexture* destination) {
    g_OpaqueFilter.source = source;
    g_OpaqueFilter.destination = destination;
    ++g_OpaqueFilter.calls;
    DrawBlit(nullptr, destination, g_OpaqueFilter.material, -1, true);
}

TEST_F(CameraPictureTest, FinalImageFilterWritesTheCameraTarget) {
    Camera* camera = MakeCamera(Vector3f(0, 0, 0), Camera::kSolidColor, ColorRGBAf(1, 0, 0, 1), 0);
    g_FinalFilter = FilterRecord();
    g_FinalFilter.material = MakeMaterial(ColorValue{0, 1, 0, 1});
    camera->AddImageFilter(ImageFilter{camera, &RunFinalFilter, false, false});
    RenderFrame();
    EXPECT_EQ(g_FinalFilter.calls, 1);
    EXPECT_EQ(g_FinalFilter.destination, m_Target);
    EXPECT_NE(g_FinalFilter.source, nullptr);
    EXPECT_NE(g_FinalFilter.source, m_Target) << "the camera drew into an intermediate texture";
    EXPECT_EQ(CountMismatches(ReadTarget(), [](int, int) { return kGreen; }), 0);

    // Without the filter the camera draws straight into its target again.
    camera->RemoveImageFilter(camera, &RunFinalFilter);
    RenderFrame();
    EXPECT_EQ(g_FinalFilter.calls, 1);
    EXPECT_EQ(CountMismatches(ReadTarget(), [](int, int) { return kRed; }), 0);
}

// A camera that keeps what is below it in the back buffer starts its filters from a copy of that picture; the copy is
// counted with the frame's grabs like every other.
TEST_F(CameraPictureTest, FiltersOverTheBackBufferStartFromACountedGrab) {
    Camera* camera = MakeCamera(Vector3f(0, 0, 0), Camera::kDepthOnly, ColorRGBAf(1, 0, 0, 1), 0);
    camera->SetTargetTexture(nullptr);
    ASSERT_TRUE(camera->GetUsesIntermediateBackBuffer());
    g_FinalFilter = FilterRecord();
    g_FinalFilter.material = MakeMaterial(ColorValue{0, 1, 0, 1});
    camera->AddImageFilter(ImageFilter{camera, &RunFinalFilter, false, false});
    const int32_t grabs = GetGfxDevice().GetFrameStats().GetCounters().grabs;
    Renderer::UpdateAllRenderers();
    GetRenderManager().RenderCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
    EXPECT_EQ(g_FinalFilter.calls, 1);
    EXPECT_GT(GetGfxDevice().GetFrameStats().GetCounters().grabs, grabs);
}

// Buffers given apart from a texture are drawn into (not the back buffer).
TEST_F(CameraPictureTest, ACameraDrawsIntoItsOwnTargetBuffers) {
    Camera* camera = MakeCamera(Vector3f(0, 0, 0), Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1), 0);
    camera->SetTargetTexture(nullptr);
    RenderTexture::SetActive(m_Target);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const RenderSurfaceHandle color = m_Target->GetColorSurfaceHandle();
    camera->SetTargetBuffers(nullptr, 1, &color, m_Target->GetDepthSurfaceHandle(), m_Target);
    Renderer::UpdateAllRenderers();
    GetRenderManager().RenderCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
    EXPECT_EQ(CountMismatches(ReadTarget(), [](int, int) { return kBlue; }), 0);
    camera->SetTargetTexture(nullptr);
}

TEST_F(CameraPictureTest, OpaqueImageFilterRunsBeforeTransparentObjects) {
    Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    Material* red = MakeMaterial(ColorValue{1, 0, 0, 1});
    red->SetCustomRenderQueue(3000);
    MakeCube(Vector3f(0, 0, 0), red, 0.5f);
    g_OpaqueFilter = FilterRecord();
    g_OpaqueFilter.material = MakeMaterial(ColorValue{0, 0, 1, 1});
    g_FinalFilter = FilterRecord();
    g_FinalFilter.material = MakeMaterial(ColorValue{0, 1, 0, 1});
    camera->AddImageFilter(ImageFilter{camera, &RunFinalFilter, false, false});
    camera->AddImageFilter(ImageFilter{camera, &RunOpaqueFilter, false, true});
    RenderFrame();
    EXPECT_EQ(g_OpaqueFilter.calls, 1);
    EXPECT_EQ(g_FinalFilter.calls, 1);
    EXPECT_EQ(g_OpaqueFilter.destination, g_FinalFilter.source) << "the final chain starts where the opaque ended";
    // The final filter's source: the opaque filter's blue, then the transparent cube over it ([-0.5, 0.5]: pixels
    // 24 to 39 at 16 pixels per unit).
    const auto expected = [](int x, int y) { return x >= 24 && x < 40 && y >= 24 && y < 40 ? kRed : kBlue; };
    EXPECT_EQ(CountMismatches(g_FinalFilterSourcePicture, expected), 0);
    EXPECT_EQ(CountMismatches(ReadTarget(), [](int, int) { return kGreen; }), 0);
}

TEST_F(CameraPictureTest, ReplacementShadersDrawByTagOrEverything) {
    Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    Material* tagged = Material::CreateMaterialFromShaderText(
        "Shader \"Content/Tagged\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (1,0,0,1) } } }", 0);
    Material* untagged =
        Material::CreateMaterialFromShaderText("Shader \"Content/Untagged\" { SubShader { Pass { Color (1,0,0,1) } } }", 0);
    m_Assets.push_back(tagged);
    m_Assets.push_back(untagged);
    Material* replacementHolder = Material::CreateMaterialFromShaderText(
        "Shader \"Content/Replacement\" {\n"
        "  SubShader { Tags { \"RenderType\"=\"Transparent\" } Pass { Color (0,0,1,1) } }\n"
        "  SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (0,1,0,1) } }\n"
        "}\n",
        0);
    m_Assets.push_back(replacementHolder);
    ::Shader* replacement = replacementHolder->GetShader();
    ASSERT_NE(replacement, nullptr);
    MakeCube(Vector3f(-1, 0, 0), tagged, 0.5f);
    MakeCube(Vector3f(1, 0, 0), untagged, 0.5f);
    Renderer::UpdateAllRenderers();
    // Left cube covers pixels 8..23, right cube 40..55 (x), both 24..39 (y).
    const auto picture = [](Rgba left, Rgba right) {
        return [=](int x, int y) {
            if (y < 24 || y >= 40)
                return kBlack;
            return x >= 8 && x < 24 ? left : x >= 40 && x < 56 ? right : kBlack;
        };
    };

    // By tag: the tagged cube takes the replacement sub-shader of the same value; the untagged one is not drawn.
    camera->RenderWithShader(Camera::kRenderFlagSetupTarget, replacement, "RenderType");
    EXPECT_EQ(CountMismatches(ReadTarget(), picture(kGreen, kBlack)), 0);

    // The camera's own replacement without a tag: every object with the first sub-shader, in ordinary frames.
    camera->SetReplacementShader(replacement, "");
    RenderFrame();
    EXPECT_EQ(CountMismatches(ReadTarget(), picture(kBlue, kBlue)), 0);
    camera->ResetReplacementShader();
    RenderFrame();
    EXPECT_EQ(CountMismatches(ReadTarget(), picture(kRed, kRed)), 0);
}

// A grab pass copies what the camera has drawn so far; the next pass samples it at the same screen place (eye-linear
// generation through the projection), so the grabbing cube shows the picture behind it, here tinted green. A flipped
// or shifted mapping moves the blue square inside the cube.
TEST_F(CameraPictureTest, GrabPassShowsThePictureBehindTheObject) {
    struct Case {
        const char* grab;
        const char* texture;
    };
    for (const Case& c : {Case{"GrabPass { }", "_GrabTexture"}, Case{"GrabPass { \"_Behind\" }", "_Behind"}}) {
        SCOPED_TRACE(c.grab);
        const std::string text = std::string("Shader \"Content/Grab Tint\" { SubShader { Tags { \"Queue\"=\"Transparent\" }\n") +
                                 c.grab + "\nPass { SetTexture [" + c.texture +
                                 "] { constantColor (0, 1, 0, 1) combine texture + constant } } } }\n";
        Material* grab = Material::CreateMaterialFromShaderText(text, 0);
        ASSERT_NE(grab, nullptr);
        m_Assets.push_back(grab);
        Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(2.0f);
        // 16 pixels per unit, the origin at (32, 32): the blue square covers x and y 8..23, the grabbing cube x 0..31,
        // y 8..39, in front of it.
        MakeCube(Vector3f(-1, -1, 0), MakeMaterial(ColorValue{0, 0, 1, 1}), 0.5f);
        MakeCube(Vector3f(-1, -0.5f, -1), grab, 1.0f);
        RenderFrame();
        const auto expected = [](int x, int y) {
            const bool blue = x >= 8 && x < 24 && y >= 8 && y < 24;
            const bool cube = x < 32 && y >= 8 && y < 40;
            if (cube)
                return blue ? Rgba{0, 255, 255, 255} : kGreen;
            return blue ? kBlue : kBlack;
        };
        EXPECT_EQ(CountMismatches(ReadTarget(), expected), 0);
        EXPECT_EQ(GetRenderTexturePool().GetTakenCount(), 0u) << "the grab texture goes back after the camera";
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        m_Objects.clear();
    }
}

} // namespace

namespace {

TEST_F(CameraPictureTest, SetupRenderWritesTheFrustumPlanesForShaders) {
    // A point ahead of the camera lies inside all six planes; one behind it, or far to a side, outside one.
    Camera* camera = MakeCamera(Vector3f(0, 0, -10), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetupRender(0);
    const BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const int first = FindBuiltinVectorParam("tavro_CameraWorldClipPlanes0");
    const auto inside = [&](const Vector3f& p) {
        for (int i = 0; i < 6; ++i) {
            const BuiltinVector4& plane = values.GetVector(first + i);
            if (plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w < 0)
                return false;
        }
        return true;
    };
    const Vector3f ahead(0, 0, -5), behind(0, 0, -15); // an unturned camera looks along +z
    EXPECT_TRUE(inside(ahead));
    EXPECT_FALSE(inside(behind));
    EXPECT_FALSE(inside(ahead + Vector3f(1000, 0, 0)));
    const BuiltinVector4& left = values.GetVector(first);
    EXPECT_NEAR(left.x * left.x + left.y * left.y + left.z * left.z, 1.0f, 1e-4f) << "normalised";
}

// Shaders see the game clock and the camera through the device's built-ins, with the frame steps kept in
// [0.005, 0.2].
TEST_F(CameraPictureTest, ShaderGlobalsCarryTheTimeAndTheGrey) {
    struct Clock : ITimeManager {
        double GetCurTime() const override { return 10.0; }
        int32_t GetFrameCount() const override { return 0; }
        float GetDeltaTime() const override { return 0.001f; }
        float GetSmoothDeltaTime() const override { return 0.5f; }
    } clock;
    ITimeManager* previous = GetITimeManager();
    SetITimeManager(&clock);
    Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetupShaderGlobals();
    SetITimeManager(previous);
    // Programs read these through the device's built-ins of the same names.
    const BuiltinShaderParamValues& builtins = GetGfxDevice().GetBuiltinParamValues();
    const auto builtin = [&](const char* name) {
        const BuiltinVector4& v = builtins.GetVector(FindBuiltinVectorParam(name));
        return std::vector<float>({v.x, v.y, v.z, v.w});
    };
    const std::vector<float> time = builtin("_Time");
    EXPECT_FLOAT_EQ(time[0], 0.5f);
    EXPECT_FLOAT_EQ(time[1], 10.0f);
    EXPECT_FLOAT_EQ(time[3], 30.0f);
    EXPECT_FLOAT_EQ(builtin("_SinTime")[3], std::sin(10.0f));
    EXPECT_FLOAT_EQ(builtin("_CosTime")[0], std::cos(10.0f / 8.0f));
    EXPECT_NEAR(builtin("_PiTime")[0], std::fmod(10.0f, 3.14159265f), 1e-5f);
    const std::vector<float> step = builtin("tavro_DeltaTime");
    EXPECT_FLOAT_EQ(step[0], 0.005f);
    EXPECT_FLOAT_EQ(step[1], 200.0f);
    EXPECT_FLOAT_EQ(step[2], 0.2f);
    EXPECT_FLOAT_EQ(step[3], 5.0f);
    EXPECT_EQ(builtin("tavro_ColorSpaceGrey"), std::vector<float>(4, 0.5f)); // gamma space
    EXPECT_EQ(builtin("_WorldSpaceCameraPos")[2], -4.0f);
    EXPECT_GT(builtin("_ZBufferParams")[1], 1.0f);
    EXPECT_FLOAT_EQ(builtin("_ProjectionParams")[1], camera->GetProjectionNear());
    EXPECT_GT(builtin("_ScreenParams")[0], 0.0f);
}

} // namespace

namespace {
std::vector<std::string> g_CameraSteps;
void NoteFinalFilterStep(Component*, RenderTexture*, RenderTexture* destination) {
    g_CameraSteps.push_back("filter");
    DrawBlit(nullptr, destination, g_FinalFilter.material, -1, true);
}
} // namespace

// After the scene: "OnRenderObject" scripts, then the end-of-camera filters, then the GUI layer over the filtered
// image; a replacement render (no messages) draws neither scripts nor GUI.
TEST_F(CameraPictureTest, ScriptsThenFiltersThenTheGUILayer) {
    Camera* camera = MakeCamera(Vector3f(0, 0, 0), Camera::kSolidColor, ColorRGBAf(1, 0, 0, 1), 0);
    g_FinalFilter = FilterRecord();
    g_FinalFilter.material = MakeMaterial(ColorValue{0, 1, 0, 1});
    camera->AddImageFilter(ImageFilter{camera, &NoteFinalFilterStep, false, false});
    const Camera::GUILayerHook savedGUI = Camera::GetGUILayerHook();
    Camera::SetGUILayerHook([](Camera&) { g_CameraSteps.push_back("gui"); });
    // One registered "OnRenderObject" script stands in for the script host's: the call notes its step and never
    // looks at the behaviour.
    const RenderManager::RenderObjectCall savedScripts = RenderManager::GetRenderObjectCall();
    RenderManager::SetRenderObjectCall([](ScriptBehaviour&) { g_CameraSteps.push_back("scripts"); });
    ListNode<ScriptBehaviour> script(reinterpret_cast<ScriptBehaviour*>(&g_CameraSteps));
    GetRenderManager().GetOnRenderObjectCallbacks().push_back(script);
    g_CameraSteps.clear();
    RenderFrame();
    EXPECT_EQ(g_CameraSteps, (std::vector<std::string>{"scripts", "filter", "gui"}));

    g_CameraSteps.clear();
    Material* holder = Material::CreateMaterialFromShaderText(
        "Shader \"Content/AnyReplacement\" { SubShader { Pass { Color (0,0,1,1) } } }", 0);
    m_Assets.push_back(holder);
    camera->RenderWithShader(Camera::kRenderFlagSetupTarget, holder->GetShader(), "");
    EXPECT_EQ(g_CameraSteps, (std::vector<std::string>{"filter"}));
    Camera::SetGUILayerHook(savedGUI);
    script.RemoveFromList();
    RenderManager::SetRenderObjectCall(savedScripts);
    camera->RemoveImageFilter(camera, &NoteFinalFilterStep);
}

// A pass whose texture coordinates are generated from object positions draws each object alone: merged into one
// batch, the generation would read the merged (world-space) vertices. The same pass without generation batches.
TEST_F(CameraPictureTest, TexGenPassesDrawEachObjectAlone) {
    Camera* camera = MakeCamera(Vector3f(0, 0, -4), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), 0);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    const struct {
        const char* texGen;
        int batches;
    } rows[] = {{"", 1}, {"TexGen ObjectLinear", 0}};
    for (const auto& row : rows) {
        const std::string text = std::string("Shader \"Content/TexGen") + (row.texGen[0] != 0 ? "On" : "Off") +
                                 "\" { Properties { _MainTex (\"t\", 2D) = \"white\" { " + row.texGen +
                                 " } } SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }";
        Material* material = Material::CreateMaterialFromShaderText(text, 0);
        m_Assets.push_back(material);
        std::vector<GameObject*> cubes;
        for (float x : {-1.0f, 0.0f, 1.0f})
            cubes.push_back(MakeCube(Vector3f(x, -1, 0), material, 0.25f));
        GfxDeviceStats::Counters& counters = GetGfxDevice().GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        RenderFrame();
        EXPECT_EQ(counters.batches, row.batches) << row.texGen;
        for (GameObject* cube : cubes)
            cube->QueryComponent<MeshRenderer>()->SetEnabled(false);
    }
}
