// A terrain drawn through the camera on the strict GL ES 2 device: a flat 65 x 65 terrain seen from above by an
// orthographic camera close to one corner, so patches of several levels are drawn side by side with stitched edges.
// Every pixel over the terrain must show the pass colour: a crack between patches would let the background through.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/render/QuadTreeTerrainRenderer.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/RenderContent.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

constexpr int kTerrainPictureSize = 64;

class TerrainPatchPictureTest : public GlesPictureTest {
protected:
    TerrainPatchPictureTest() : GlesPictureTest(kTerrainPictureSize) {}
    void SetUp() override {
        GlesPictureTest::SetUp();
        if (!IsSkipped())
            EnsureTerrainModuleStarted();
    }
    void TearDown() override {
        if (DeviceInstalled()) {
            if (m_Camera != nullptr)
                DestroyObjectImmediate(m_Camera->GetGameObject());
            if (m_Data != nullptr)
                DestroyObjectImmediate(m_Data);
            if (m_Material != nullptr)
                DestroySingleObject(m_Material);
        }
        GlesPictureTest::TearDown();
    }

    Camera* m_Camera = nullptr;
    TerrainData* m_Data = nullptr;
    Material* m_Material = nullptr;
};

TEST_F(TerrainPatchPictureTest, PatchesOfSeveralLevelsLeaveNoCracks) {
    // 65 x 65 samples one unit apart, a gentle ripple so the corner near the camera needs finer patches.
    m_Data = terrain_fixtures::MakeTerrainData(
        "picture", 2, Vector3f(1, 64, 1), [](int x, int z) { return int16_t(2000 + ((x * 7 + z * 13) % 17) * 40); });
    m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(32, 50, 32));
    m_Camera->GetGameObject()->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.1415927f / 2));
    m_Camera->SetOrthographic(true);
    m_Camera->SetOrthographicSize(30.0f);
    m_Camera->SetClearFlags(Camera::kSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    m_Camera->SetTargetTexture(m_Target);
    m_Material = RenderContent::MakeUnlitColorMaterial(ColorValue{0, 1, 0, 1});

    QuadTreeTerrainRenderer renderer(PPtr<TerrainData>(m_Data), Vector3f(0, 0, 0), -1);
    // Level choice from a point near one corner: fine there, coarse away from it. Every patch lies within the
    // base-map distance, so each is drawn with the splat pass made from the template (its shader, its colour).
    std::set<int> levels;
    for (float pixelError : {2.0f, 8.0f, 32.0f, 128.0f}) {
        renderer.ComputeLODsAt(Vector3f(2, 5, 2), 60, 0.3f, 480, 0, pixelError, 1000);
        renderer.EnforceNeighborConstraints();
        levels.clear();
        for (const QuadTreeTerrainRenderer::QuadTreeNode& node : renderer.GetNodes())
            if (node.visibility == 2)
                levels.insert(node.level);
        if (levels.size() > 2)
            break;
    }
    renderer.Render(m_Camera, 0, false, m_Material);
    ASSERT_GT(levels.size(), 1u) << "the picture must join patches of different levels";

    EXPECT_GT(m_Camera->GetIntermediateRenderers().GetCount(), 0u);
    RenderFrame();

    const std::vector<uint8_t> pixels = ReadTarget();
    // The view spans 60 x 60 units over 64 pixels around (32, 32): every pixel lies over the 64 x 64 terrain.
    int background = 0;
    for (size_t p = 0; p < pixels.size(); p += 4)
        if (std::abs(pixels[p + 1] - 255) > 2 || pixels[p] > 2)
            ++background;
    EXPECT_EQ(background, 0) << "pixels not covered by the terrain's patches";
}

} // namespace

namespace {

TEST_F(TerrainPatchPictureTest, BuffersOfHiddenPatchesAreRecycledAndUnloadingRebuildsThem) {
    m_Data = terrain_fixtures::MakeTerrainData("buffers", 1, Vector3f(1, 64, 1), [](int, int) { return int16_t(0); });
    m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(16, 50, 16));
    m_Camera->GetGameObject()->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.1415927f / 2));
    m_Camera->SetTargetTexture(m_Target);
    m_Material = RenderContent::MakeUnlitColorMaterial(ColorValue{0, 1, 0, 1});
    QuadTreeTerrainRenderer renderer(PPtr<TerrainData>(m_Data), Vector3f(0, 0, 0), -1);
    const auto frame = [&](const Vector3f& from, int maxLOD) {
        renderer.ComputeLODsAt(from, 60, 0.3f, 480, maxLOD, 5, 1000);
        renderer.EnforceNeighborConstraints();
        renderer.Render(m_Camera, 0, false, m_Material);
        RenderFrame();
    };
    const auto buffers = [&] {
        int count = 0;
        for (const QuadTreeTerrainRenderer::QuadTreeNode& node : renderer.GetNodes())
            count += node.vbo != nullptr ? 1 : 0;
        return count;
    };
    // Camera inside: the four finest patches, each with its own buffer.
    frame(Vector3f(16, 0, 16), -1);
    EXPECT_EQ(buffers(), 4);
    EXPECT_EQ(renderer.GetFreeVBOCount(), 0u);
    // Only the root: the four go to the free list and the root takes one of them back.
    frame(Vector3f(16, 0, 16), 1);
    EXPECT_EQ(buffers(), 1);
    EXPECT_EQ(renderer.GetFreeVBOCount(), 3u);
    const QuadTreeTerrainRenderer::QuadTreeNode& root = renderer.GetNodes().back();
    EXPECT_EQ(root.vertexCount, 289);
    EXPECT_EQ(root.edgeMask, 15);
    // Unloading deletes every buffer; the next frame takes a new one and rebuilds vertices and indices.
    renderer.UnloadVBOFromGfxDevice();
    EXPECT_EQ(buffers(), 0);
    EXPECT_EQ(renderer.GetFreeVBOCount(), 0u);
    frame(Vector3f(16, 0, 16), 1);
    EXPECT_EQ(buffers(), 1);
    EXPECT_EQ(
        root.flags & (QuadTreeTerrainRenderer::kNodeRebuildVertices | QuadTreeTerrainRenderer::kNodeRebuildIndices), 0);
    EXPECT_GT(root.indexCount, 0);
}

TEST_F(TerrainPatchPictureTest, NearPatchesDrawTheSplatPassAndFarPatchesTheBaseMap) {
    // One green splat over the whole terrain: its base map is green. The splat pass shader draws red.
    // The ripple of the first test, so that patches by the camera's corner are finer than the rest.
    m_Data = terrain_fixtures::MakeTerrainData(
        "basemap", 2, Vector3f(1, 64, 1), [](int x, int z) { return int16_t(2000 + ((x * 7 + z * 13) % 17) * 40); });
    Texture2D* greenTexture = terrain_fixtures::MakeSolidTexture(8, 8, 0, 255, 0, 255);
    Texture2D* weights = terrain_fixtures::MakeSolidTexture(16, 16, 255, 0, 0, 0);
    SplatDatabase& splats = m_Data->GetSplatDatabase();
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(32);
    SplatPrototype splat;
    splat.texture = PPtr<Texture2D>(greenTexture);
    splats.GetSplatPrototypes() = {splat};
    splats.GetAlphaTextures() = {PPtr<Texture2D>(weights)};
    splats.RecalculateBasemap(true);
    ASSERT_NE(splats.GetBasemap(), nullptr);
    const std::string pass = "Properties { _Color (\"C\", Color) = (1, 0, 0, 1) _Control (\"C\", 2D) = \"red\" {} "
                             "_Splat0 (\"S\", 2D) = \"white\" {} _MainTex (\"M\", 2D) = \"white\" {} } "
                             "SubShader { Tags { \"SplatCount\" = \"4\" } Pass { Color [_Color] } } }";
    std::vector<::Shader*> shaders;
    for (const std::string& text :
         {"Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass\" { " + pass,
          "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\" { " + pass,
          std::string("Shader \"Diffuse\" { Properties { _MainTex (\"M\", 2D) = \"white\" {} } "
                      "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }")}) {
        shaders.push_back(::Shader::CreateShaderFromText(text));
        GetScriptMapper().AddShader(shaders.back());
    }
    m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(32, 50, 32));
    m_Camera->GetGameObject()->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.1415927f / 2));
    m_Camera->SetOrthographic(true);
    m_Camera->SetOrthographicSize(30.0f);
    m_Camera->SetClearFlags(Camera::kSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    m_Camera->SetTargetTexture(m_Target);
    {
        QuadTreeTerrainRenderer renderer(PPtr<TerrainData>(m_Data), Vector3f(0, 0, 0), -1);
        // Seen from near one corner with a base-map distance of 20: patches by that corner are near.
        renderer.ComputeLODsAt(Vector3f(2, 5, 2), 60, 0.3f, 480, 0, 8, 20);
        renderer.EnforceNeighborConstraints();
        renderer.Render(m_Camera, 0, false, nullptr);
        RenderFrame();
    }
    const std::vector<uint8_t> pixels = ReadTarget();
    int red = 0, green = 0, other = 0;
    for (size_t p = 0; p < pixels.size(); p += 4) {
        const bool r = pixels[p] > 250 && pixels[p + 1]<5, g = pixels[p + 1]> 250 && pixels[p] < 5;
        (r ? red : g ? green : other) += 1;
    }
    EXPECT_GT(red, 0) << "near patches: the splat pass";
    EXPECT_GT(green, red) << "far patches: the base map, the splat's colour";
    EXPECT_EQ(other, 0);
    for (::Shader* shader : shaders) {
        GetScriptMapper().RemoveShader(shader);
        DestroySingleObject(shader);
    }
    DestroySingleObject(greenTexture);
    DestroySingleObject(weights);
}

} // namespace
