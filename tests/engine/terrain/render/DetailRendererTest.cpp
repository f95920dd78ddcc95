// The detail renderer without a device: the window of patches about the camera, the caches per mode with their
// eviction when collecting, rebuilt meshes equal to the dropped ones, the per-mode shader values of the queued
// draws, the billboard vectors and the missing-shader fallback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/DetailDatabase.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/render/TerrainDetailRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

// Drives the detail renderer over a small flat terrain full of grass and inspects its caches,
// queued draws and materials instead of pixels. SetUp registers minimal shaders, fills every patch
// of the detail database and makes a camera. Tests move the camera with Place, call Render, and
// read the outcome from the renderer's per-mode patch caches or the camera's list of intermediate
// renderers. Draws stay in that list until it is cleared, so a test that counts them after several
// Render calls clears it in between.
class DetailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTerrainModuleStarted();
        // Paired with CleanupGlobalProperties at the end of TearDown, so the shaders live entirely
        // within the lifetime of the global properties.
        Tincture::InitializeGlobalProperties();
        // The order is relied on: m_Shaders[0] is the billboard shader, [1] vertex-lit, [2] waving
        // and [3] the Diffuse fallback, and the missing-shader test picks them by index.
        for (const char* name :
             {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
              "Hidden/TerrainEngine/Details/WavingDoublePass", "Diffuse"})
            AddShader(name);
        // 128 x 128 units, a 4 x 4 grid of 32-unit patches, two grass quads in every cell.
        m_Data =
            terrain_fixtures::MakeTerrainData("details", 2, Vector3f(2, 60, 2), [](int, int) { return int16_t(0); });
        m_Grass = terrain_fixtures::MakeSolidTexture(4, 4, 90, 160, 60, 255);
        DetailDatabase& details = m_Data->GetDetailDatabase();
        DetailPrototype grass;
        grass.prototypeTexture = PPtr<Texture2D>(m_Grass);
        grass.renderMode = kDetailModeWaving;
        details.GetDetailPrototypes() = {grass};
        // Four patches a side with 8 x 8 cells each: a patch is 128 / 4 = 32 units wide and a cell
        // 32 / 8 = 4 units.
        details.SetPatchGrid(4, 8);
        for (DetailPatch& patch : details.GetPatches()) {
            patch.layerIndices = {0};
            // One count per cell, 8 x 8 = 64 in all, each asking for two objects of layer 0.
            patch.numberOfObjects.assign(64, 2);
        }
        // The prototypes were edited in place through a reference, so the database has to be told
        // about the change.
        details.SetDetailPrototypesDirty();
        m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 5, 0));
    }
    void TearDown() override {
        DestroyObjectImmediate(m_Camera->GetGameObject());
        DestroyObjectImmediate(m_Data);
        DestroySingleObject(m_Grass);
        for (::Shader* shader : m_Shaders) {
            // Each shader leaves the script mapper before it is destroyed, so the mapper is not
            // left with a pointer to a dead shader.
            GetScriptMapper().RemoveShader(shader);
            DestroySingleObject(shader);
        }
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
    }
    // The shader declares _Cutoff with a default of 0.5, which lets a test tell a value set by the
    // renderer from one merely inherited.
    void AddShader(const char* name) {
        ::Shader* shader = ::Shader::CreateShaderFromText(std::string("Shader \"") + name +
                                                          "\" { Properties { _MainTex (\"M\", 2D) = \"white\" {} "
                                                          "_Cutoff (\"C\", Float) = 0.5 } SubShader { Pass { } } }");
        GetScriptMapper().AddShader(shader);
        m_Shaders.push_back(shader);
    }
    // A patch can be cached without a mesh when it has nothing to show in this mode; such entries
    // are left out. The result follows the cache's own order, which the check of back() relies on.
    std::vector<std::pair<int, int>> Built(const TerrainDetailRenderer& renderer, int mode) const {
        std::vector<std::pair<int, int>> patches;
        for (const auto& [key, entry] : renderer.GetPatchCache(mode))
            if (entry.mesh != nullptr)
                patches.emplace_back(entry.x, entry.y);
        return patches;
    }
    void Place(const Vector3f& position) { m_Camera->GetGameObject()->GetTransform()->SetPosition(position); }

    std::vector<::Shader*> m_Shaders;
    TerrainData* m_Data = nullptr;
    Texture2D* m_Grass = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(DetailRendererTest, CollectingKeepsTheWindowAboutTheCameraAndRebuildsIdenticalMeshes) {
    TerrainDetailRenderer renderer(PPtr<TerrainData>(m_Data), Vector3f(0, 0, 0), -1);
    // Camera on the terrain's corner with a distance of 10: cx = cy = 0, rx = ry = ceil(4 x 10 / 128) + 1 = 2.
    renderer.Render(m_Camera, 10, 0, 1, true);
    // With a radius of 2 about patch (0, 0) the window runs from -2 to 2 and is cut to 0 to 2 by
    // the grid, giving 3 x 3 = 9 patches, the last being (2, 2).
    EXPECT_EQ(Built(renderer, kDetailModeWaving).size(), 9u);
    EXPECT_EQ(Built(renderer, kDetailModeWaving).back(), std::make_pair(2, 2));
    EXPECT_TRUE(Built(renderer, kDetailModeBillboard).empty()) << "patches of other modes build nothing";
    // The patch has been looked at for this mode too: its entry exists and is marked empty.
    EXPECT_TRUE(renderer.GetPatchCache(kDetailModeBillboard).at(0).empty);
    const Mesh* corner = renderer.GetPatchCache(kDetailModeWaving).at(0).mesh;
    // The positions are copied out because the next Render evicts this patch, after which the
    // corner pointer must not be used.
    std::vector<Vector3f> before(corner->GetVertexCount());
    corner->ExtractVertexArray(before.data());
    EXPECT_EQ(before.size(), 8u * 8u * 2u * 4u) << "two quads in each of the patch's 64 cells";

    // Far beyond the opposite corner: the window shrinks to the last patch; the old patches go.
    m_Camera->GetIntermediateRenderers().Clear();
    Place(Vector3f(500, 5, 500));
    renderer.Render(m_Camera, 10, 0, 1, true);
    // The camera is at 500 / 32, about 15.6 patches along each axis. Even two patches back lies
    // beyond the last index 3, so only (3, 3) remains.
    EXPECT_EQ(Built(renderer, kDetailModeWaving), (std::vector<std::pair<int, int>>{{3, 3}}));
    // The window decides what is built and the distance what is drawn. Patch (3, 3) is built
    // although the terrain ends at 128, 372 units short of the camera on each axis.
    EXPECT_EQ(m_Camera->GetIntermediateRenderers().GetCount(), 0u) << "nothing within 10 units of the camera";

    Place(Vector3f(0, 5, 0));
    // The corner patch was evicted, so its mesh is generated anew. Placement has to be repeatable,
    // or grass would jump whenever the camera returned.
    renderer.Render(m_Camera, 10, 0, 1, true);
    std::vector<Vector3f> after(before.size());
    renderer.GetPatchCache(kDetailModeWaving).at(0).mesh->ExtractVertexArray(after.data());
    EXPECT_EQ(before, after) << "a patch coming back is placed exactly as before";

    // A distance far beyond the grid covers it all.
    renderer.Render(m_Camera, 1e30f, 0, 1, true);
    // The radius computed from 1e30 is far larger than an int can hold, yet the window has to end
    // at the grid: 4 x 4 = 16 patches.
    EXPECT_EQ(Built(renderer, kDetailModeWaving).size(), 16u);
    m_Camera->GetIntermediateRenderers().Clear();

    // Without collecting every non-empty patch of the grid is built and kept.
    renderer.Render(m_Camera, 10, 0, 1, false);
    // With collecting, this camera position and distance would leave 9 patches; the other 7 stay
    // because nothing is evicted.
    EXPECT_EQ(Built(renderer, kDetailModeWaving).size(), 16u);
    renderer.ReloadAllDetails();
    EXPECT_TRUE(renderer.GetPatchCache(kDetailModeWaving).empty());
}

TEST_F(DetailRendererTest, VisiblePatchesAreQueuedWithTheModesShaderValues) {
    // The second prototype is a copy of the grass that differs only in its render mode, so both
    // modes have the same content to draw.
    m_Data->GetDetailDatabase().GetDetailPrototypes().push_back(m_Data->GetDetailDatabase().GetDetailPrototypes()[0]);
    m_Data->GetDetailDatabase().GetDetailPrototypes()[1].renderMode = kDetailModeVertexLit;
    for (DetailPatch& patch : m_Data->GetDetailDatabase().GetPatches()) {
        patch.layerIndices = {0, 1};
        // Two layers of 64 cells need 128 counts, here one object per cell and layer.
        patch.numberOfObjects.assign(128, 1);
    }
    m_Data->GetDetailDatabase().SetDetailPrototypesDirty();
    // Looking along +z from inside the first patch: patches ahead are drawn, none behind.
    Place(Vector3f(16, 5, 16));
    TerrainDetailRenderer renderer(PPtr<TerrainData>(m_Data), Vector3f(0, 0, 0), -1);
    renderer.Render(m_Camera, 40, 3, 1, true);
    RendererList list = m_Camera->GetIntermediateRenderers().GetList();
    // Without at least one draw the loop below would check nothing and still pass.
    ASSERT_GT(list.count, 0);
    const int32_t wave = Tincture::PropertyNameRegistry::Init("_WaveAndDistance");
    const int32_t maxDistance = Tincture::PropertyNameRegistry::Init("_maxDistanceSqr");
    int vertexLit = 0, waving = 0;
    for (int i = 0; i < list.count; ++i) {
        BaseRenderer* draw = list.nodes[i].renderer;
        EXPECT_EQ(draw->GetLayer(), 3);
        ASSERT_NE(draw->GetCustomProperties(), nullptr);
        const float* values = draw->GetCustomProperties()->FindVector(wave);
        ASSERT_NE(values, nullptr);
        // The fourth component carries the squared view distance, 40 x 40 = 1600, the same value
        // as _maxDistanceSqr.
        EXPECT_FLOAT_EQ(values[3], 1600.0f);
        EXPECT_FLOAT_EQ(*draw->GetCustomProperties()->FindFloat(maxDistance), 1600.0f);
        // The renderer has a material per mode, so the material's instance ID tells which mode a
        // draw belongs to.
        const bool lit =
            draw->GetMaterial(0).GetInstanceID() == renderer.GetMaterial(kDetailModeVertexLit)->GetInstanceID();
        (lit ? vertexLit : waving) += 1;
        EXPECT_FLOAT_EQ(values[2], lit ? 0.0f : m_Data->GetDetailDatabase().GetWavingGrassAmount() * 6)
            << "vertex-lit details do not wave";
        // Centre plus extent is the far z edge of the bounds, so the patch the camera stands in,
        // reaching from 0 to 32, counts as ahead.
        EXPECT_GT(list.bounds[i].GetCenter().z + list.bounds[i].GetExtent().z, 16.0f) << "nothing behind the camera";
    }
    // Every patch holds both layers, so each visible patch queues as many draws for one mode as
    // for the other.
    EXPECT_EQ(vertexLit, waving);
    // The shader's own default is 0.5, so 0.375 can only come from the renderer setting it on the
    // material.
    EXPECT_FLOAT_EQ(renderer.GetMaterial(kDetailModeWaving)->GetFloat(Tincture::PropertyNameRegistry::Init("_Cutoff")),
                    0.375f);
}

TEST_F(DetailRendererTest, BillboardVectorsVanishForACameraLookingStraightDown) {
    Transform* transform = m_Camera->GetGameObject()->GetTransform();
    Vector3f right, up;
    TerrainDetailRenderer::ComputeBillboardVectors(*transform, right, up);
    EXPECT_EQ(up, Vector3f(0, 1, 0));
    // The camera's back is (0, 0, -1), and (0, 0, -1) x (0, 1, 0) = (1, 0, 0).
    EXPECT_EQ(right, Vector3f(1, 0, 0)) << "back x up for a camera looking along +z";
    // A quarter turn about x points the view down, leaving no horizontal direction to build the
    // vectors from. A float holds pi / 2 only approximately, so the zero result also covers a view
    // that is merely close to vertical.
    transform->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2));
    TerrainDetailRenderer::ComputeBillboardVectors(*transform, right, up);
    EXPECT_EQ(up, Vector3f(0, 0, 0));
    EXPECT_EQ(right, Vector3f(0, 0, 0));
}

TEST_F(DetailRendererTest, MissingShadersFallBackToDiffuseWithOneError) {
    GetScriptMapper().RemoveShader(m_Shaders[0]);
    GetScriptMapper().RemoveShader(m_Shaders[1]);
    // The capture starts before the renderer is constructed, so it also sees errors logged during
    // construction.
    LogCapture log;
    TerrainDetailRenderer renderer(PPtr<TerrainData>(m_Data), Vector3f(0, 0, 0), -1);
    EXPECT_EQ(renderer.GetMaterial(kDetailModeBillboard)->GetShader(), m_Shaders[3]);
    // The fallback is chosen per mode: the waving shader is still registered, so this mode keeps
    // it.
    EXPECT_EQ(renderer.GetMaterial(kDetailModeWaving)->GetShader(), m_Shaders[2]);
    const std::string text = log.Text();
    const std::string error = "Unable to find shaders used for the terrain engine.";
    EXPECT_NE(text.find(error), std::string::npos);
    // The second search starts one character after the first hit, so finding nothing means that
    // the message occurs exactly once.
    EXPECT_EQ(text.find(error, text.find(error) + 1), std::string::npos) << "logged once";
    // Both shaders are registered again because TearDown removes every entry of m_Shaders from the
    // mapper.
    GetScriptMapper().AddShader(m_Shaders[0]);
    GetScriptMapper().AddShader(m_Shaders[1]);
}

} // namespace
