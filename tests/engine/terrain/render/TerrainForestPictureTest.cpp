// Trees and grass drawn through the camera on the strict GL ES 2 device, read back from the target texture. The
// shaders are written here in the engine's shader form: a solid colour for tree meshes, another for the tree's
// imposter picture, a billboard shader that opens each billboard quad from its second texture coordinates and
// samples the imposter texture, and a solid grass shader. A near tree shows as its mesh, a far tree as a billboard
// whose pixels come from the imposter texture; grass shows only within the detail distance.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/DetailDatabase.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/TreeDatabase.h"
#include "engine/terrain/render/TerrainDetailRenderer.h"
#include "engine/terrain/render/TerrainTreeRenderer.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/terrain/render/TreeImposterTexture.h"
#include "engine/terrain/render/TreePrototypeBuilder.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/RenderContent.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

constexpr int kForestPictureSize = 64;

// One pass painting `colour`; `tags` go into the pass.
std::string SolidPass(const char* colour, const char* tags = "") {
    return std::string("Pass { ") + tags +
           " Cull Off Lighting Off\nProgram \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
           "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
           "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() { gl_FragColor = " +
           colour + "; }\n#endif\n\" } } }";
}

std::string SolidShaderOfPasses(const char* name, const std::string& passes, const char* extra) {
    return std::string("Shader \"") + name +
           "\" {\nProperties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\nSubShader { " + passes + " }\n" + extra +
           "}\n";
}

std::string SolidShader(const char* name, const char* colour, const char* extra) {
    return SolidShaderOfPasses(name, SolidPass(colour), extra);
}

// Opens the quad sideways along the imposter camera's right vector and upwards by the second texture coordinates,
// and samples the prototype's strip of the imposter texture; texels the imposter left clear (alpha 0) are dropped.
// Per-draw values reach a pass only for the properties its state names, so the pass names the camera vector.
const char kBillboardShader[] =
    "Shader \"Hidden/TerrainEngine/BillboardTree\" {\nProperties { _MainTex (\"Imposters\", 2D) = \"white\" {}\n"
    "_TreeBillboardCameraRight (\"Right\", Vector) = (0, 0, 0, 0) }\n"
    "SubShader { Pass { Cull Off Lighting Off Color [_TreeBillboardCameraRight]\nProgram \"vp\" { SubProgram \"gles \" "
    "{ \"!!GLES\n"
    "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
    "attribute vec4 _glesMultiTexCoord1;\nuniform mat4 glstate_matrix_mvp;\n"
    "uniform vec4 _TreeBillboardCameraRight;\nvarying mediump vec2 uv;\n"
    "void main() {\n  vec4 p = _glesVertex;\n"
    "  p.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + vec3(0.0, _glesMultiTexCoord1.y, 0.0);\n"
    "  gl_Position = glstate_matrix_mvp * p;\n"
    "  uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);\n}\n#endif\n"
    "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nvarying mediump vec2 uv;\n"
    "void main() {\n  lowp vec4 c = texture2D(_MainTex, uv);\n  if (c.a < 0.5) discard;\n"
    "  gl_FragColor = c;\n}\n#endif\n\" } } } }\n}\n";

class TerrainForestPictureTest : public GlesPictureTest {
protected:
    TerrainForestPictureTest() : GlesPictureTest(kForestPictureSize) {}
    void SetUp() override {
        GlesPictureTest::SetUp();
        if (IsSkipped())
            return;
        EnsureTerrainModuleStarted();
        TreeDatabase::SetPrototypeBuilder(&BuildTreePrototype);
        AddShader(SolidShader("Test/Tree Imposter", "vec4(0.0, 0.0, 1.0, 1.0)", ""));
        AddShader(SolidShader("Test/Tree", "_Color", "Dependency \"BillboardShader\" = \"Test/Tree Imposter\"\n"));
        AddShader(kBillboardShader);
        for (const char* name :
             {"Hidden/TerrainEngine/Details/WavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
              "Hidden/TerrainEngine/Details/BillboardWavingDoublePass"})
            AddShader(SolidShader(name, "vec4(0.0, 1.0, 0.0, 1.0)", ""));
        // A flat 64 x 64 terrain.
        m_Data =
            terrain_fixtures::MakeTerrainData("forest", 0, Vector3f(4, 100, 4), [](int, int) { return int16_t(0); });
        m_Camera = RenderContent::MakeCameraObject("Camera", Vector3f(32, 1, 0));
        m_Camera->SetClearFlags(Camera::kSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        m_Camera->SetTargetTexture(m_Target);
        // The shader form has GL ES programs for the GL ES 2 device only; elsewhere there is nothing to draw with.
        if (!m_ProgramsSupported)
            GTEST_SKIP() << "the shaders' GL ES programs do not run on this device";
    }
    void TearDown() override {
        if (DeviceInstalled()) {
            SetCameraCollectRenderersHook(nullptr);
            if (m_Camera != nullptr)
                DestroyObjectImmediate(m_Camera->GetGameObject());
            if (m_Data != nullptr)
                DestroyObjectImmediate(m_Data);
            if (m_Prefab != nullptr)
                DestroyObjectImmediate(m_Prefab);
            for (Object* object : m_Owned)
                DestroySingleObject(object);
            for (::Shader* shader : m_Shaders) {
                GetScriptMapper().RemoveShader(shader);
                DestroySingleObject(shader);
            }
            terrain_fixtures::InstallTreePrototypeStandIn();
        }
        GlesPictureTest::TearDown();
    }
    void AddShader(const std::string& text) {
        ::Shader* shader = ::Shader::CreateShaderFromText(text);
        GetScriptMapper().AddShader(shader);
        m_Shaders.push_back(shader);
        m_ProgramsSupported = m_ProgramsSupported && shader->IsSupported();
    }
    // Pixels of the picture's left and right halves of the given colour (r, g, b near 255 or 0).
    std::pair<int, int> Count(bool r, bool g, bool b) {
        const std::vector<uint8_t> pixels = ReadTarget();
        const auto near = [](uint8_t value, bool on) { return on ? value > 200 : value < 55; };
        std::pair<int, int> counts{0, 0};
        for (int y = 0; y < kForestPictureSize; ++y)
            for (int x = 0; x < kForestPictureSize; ++x) {
                const uint8_t* p = &pixels[size_t(y * kForestPictureSize + x) * 4];
                if (near(p[0], r) && near(p[1], g) && near(p[2], b))
                    (x < kForestPictureSize / 2 ? counts.first : counts.second) += 1;
            }
        return counts;
    }

    Camera* m_Camera = nullptr;
    TerrainData* m_Data = nullptr;
    GameObject* m_Prefab = nullptr;
    std::vector<Object*> m_Owned;
    std::vector<::Shader*> m_Shaders;
    bool m_ProgramsSupported = true;
};

TerrainTreeRenderer* gPictureTrees = nullptr;

TEST_F(TerrainForestPictureTest, NearTreesAreMeshesAndFarTreesBillboardsFromTheImposterTexture) {
    Mesh* cube = RenderContent::MakeCubeMesh(1.0f);
    cube->SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    Material* bark = Material::CreateMaterial(GetScriptMapper().FindShader("Test/Tree"), 0);
    bark->SetColor(Tincture::PropertyNameRegistry::Init("_Color"), ColorValue{1, 0, 0, 1});
    m_Owned = {cube, bark};
    m_Prefab = RenderContent::MakeMeshObject("Tree", cube, bark, Vector3f(0, 0, 0));
    TreeDatabase& trees = m_Data->GetTreeDatabase();
    TreePrototype prototype;
    prototype.prefab = PPtr<GameObject>(m_Prefab);
    trees.GetTreePrototypes() = {prototype};
    trees.RefreshPrototypes();
    // A near tree left of the view (z 9.6) and a far one right of it (z 57.6), both lifted onto the ground.
    for (const Vector3f& spot : {Vector3f(0.45f, 0.01f, 0.15f), Vector3f(0.62f, 0.01f, 0.9f)}) {
        TreeInstance tree;
        tree.position = spot;
        tree.widthScale = tree.heightScale = 2;
        tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        trees.GetInstances().push_back(tree);
    }
    TerrainTreeRenderer renderer(trees, Vector3f(0, 0, 0), -1);
    ASSERT_TRUE(renderer.GetImposter()->IsEnabled()) << "the GL ES device renders to textures";
    gPictureTrees = &renderer;
    SetCameraCollectRenderersHook([](Camera&, std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) {
        gPictureTrees->CollectTreeRenderers(&nodes, &bounds);
    });
    renderer.Render(m_Camera, 20, 500, 5, 0);
    EXPECT_EQ(renderer.GetMeshTrees(), std::vector<int>{0});
    ASSERT_NE(renderer.GetBillboardMesh(), nullptr) << "the far tree is a single billboard";
    EXPECT_EQ(renderer.GetBillboardMesh()->GetVertexCount(), 4u);
    EXPECT_NE(renderer.GetImposter()->GetLastPitch(), std::numeric_limits<float>::infinity());
    {
        // The imposter texture holds the tree's picture (blue) in its strip, clear elsewhere.
        RenderTexture::SetActive(renderer.GetImposter()->GetTexture());
        const int width = renderer.GetImposter()->GetTexture()->GetDataWidth();
        std::vector<uint8_t> pixels(size_t(width) * 256 * 4);
        glReadPixels(0, 0, width, 256, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int blueTexels = 0;
        for (size_t p = 0; p < pixels.size(); p += 4)
            blueTexels += pixels[p + 2] > 200 && pixels[p] < 55 && pixels[p + 3] > 200 ? 1 : 0;
        EXPECT_GT(blueTexels, width * 256 / 4);
    }
    RenderFrame();
    const auto red = Count(true, false, false);
    const auto blue = Count(false, false, true);
    EXPECT_GT(red.first, 20) << "the near tree's mesh, left";
    EXPECT_EQ(red.second, 0);
    EXPECT_GT(blue.second, 0) << "the far tree's billboard shows its imposter picture, right";
    EXPECT_EQ(blue.first, 0);

    // Trees beyond the tree distance are not drawn at all.
    renderer.Render(m_Camera, 5, 8, 5, 0);
    RenderFrame();
    EXPECT_EQ(Count(true, false, false), std::make_pair(0, 0));
    EXPECT_EQ(Count(false, false, true), std::make_pair(0, 0));
    gPictureTrees = nullptr;
}

// The imposter draws only the passes the quality level lets run: a second, soft-vegetation pass (red) stays out
// of the imposter texture while soft vegetation is off, so the texture shows the first pass (blue).
TEST_F(TerrainForestPictureTest, ImpostersDrawOnlyThePassesTheQualityLevelAllows) {
    AddShader(SolidShaderOfPasses("Test/Tree Imposter Soft",
                                  SolidPass("vec4(0.0, 0.0, 1.0, 1.0)") +
                                      SolidPass("vec4(1.0, 0.0, 0.0, 1.0)", "Tags { \"RequireOptions\" = \"SoftVegetation\" }"),
                                  ""));
    AddShader(SolidShader("Test/Tree Soft", "_Color", "Dependency \"BillboardShader\" = \"Test/Tree Imposter Soft\"\n"));
    const RenderQualityValues kept = GetRenderQuality();
    RenderQualityValues quality = kept;
    quality.softVegetation = false;
    SetRenderQuality(quality);
    Mesh* cube = RenderContent::MakeCubeMesh(1.0f);
    Material* bark = Material::CreateMaterial(GetScriptMapper().FindShader("Test/Tree Soft"), 0);
    m_Owned = {cube, bark};
    m_Prefab = RenderContent::MakeMeshObject("Tree", cube, bark, Vector3f(0, 0, 0));
    TreeDatabase& trees = m_Data->GetTreeDatabase();
    TreePrototype prototype;
    prototype.prefab = PPtr<GameObject>(m_Prefab);
    trees.GetTreePrototypes() = {prototype};
    trees.RefreshPrototypes();
    TreeImposterTexture imposter(trees);
    ASSERT_TRUE(imposter.IsEnabled());
    imposter.UpdateImposters(*m_Camera);
    RenderTexture::SetActive(imposter.GetTexture());
    const int width = imposter.GetTexture()->GetDataWidth();
    std::vector<uint8_t> pixels(size_t(width) * 256 * 4);
    glReadPixels(0, 0, width, 256, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    RenderTexture::SetActive(nullptr);
    SetRenderQuality(kept);
    int blueTexels = 0, redTexels = 0;
    for (size_t p = 0; p < pixels.size(); p += 4) {
        blueTexels += pixels[p + 2] > 200 && pixels[p] < 55 ? 1 : 0;
        redTexels += pixels[p] > 200 && pixels[p + 2] < 55 ? 1 : 0;
    }
    EXPECT_GT(blueTexels, width * 256 / 4);
    EXPECT_EQ(redTexels, 0);
}

TEST_F(TerrainForestPictureTest, LongBillboardListsAreSplitBeforeTheMeshLimit) {
    // 17,000 trees on a ring of radius 56 about the camera, just beyond the end of the cross-fade band (55.95), on a
    // 2000 x 2000 terrain: every leaf's bounds reach into the band, so every tree is an individual billboard, more
    // than one mesh of 65,000 vertices holds.
    DestroyObjectImmediate(m_Data);
    m_Data = terrain_fixtures::MakeTerrainData("ring", 0, Vector3f(125, 100, 125), [](int, int) { return int16_t(0); });
    Mesh* cube = RenderContent::MakeCubeMesh(0.1f);
    Material* bark = Material::CreateMaterial(GetScriptMapper().FindShader("Test/Tree"), 0);
    m_Owned = {cube, bark};
    m_Prefab = RenderContent::MakeMeshObject("Tree", cube, bark, Vector3f(0, 0, 0));
    TreeDatabase& trees = m_Data->GetTreeDatabase();
    TreePrototype prototype;
    prototype.prefab = PPtr<GameObject>(m_Prefab);
    trees.GetTreePrototypes() = {prototype};
    trees.RefreshPrototypes();
    constexpr int kRingTrees = 17000;
    for (int i = 0; i < kRingTrees; ++i) {
        const float angle = 2 * 3.14159265f * float(i) / kRingTrees;
        TreeInstance tree;
        tree.position = Vector3f((1000 + 56 * std::cos(angle)) / 2000, 0, (1000 + 56 * std::sin(angle)) / 2000);
        tree.widthScale = tree.heightScale = 1;
        tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        trees.GetInstances().push_back(tree);
    }
    TerrainTreeRenderer renderer(trees, Vector3f(0, 0, 0), -1);
    // Looking straight down with an orthographic view that holds the whole ring.
    Transform* transform = m_Camera->GetGameObject()->GetTransform();
    transform->SetPosition(Vector3f(1000, 50, 1000));
    transform->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2));
    m_Camera->SetOrthographic(true);
    m_Camera->SetOrthographicSize(70);
    renderer.Render(m_Camera, 50, 5000, 5.95f, 0);
    EXPECT_TRUE(renderer.GetVisibleCells().empty()) << "no leaf lies wholly beyond the band";
    ASSERT_NE(renderer.GetBillboardMesh(), nullptr);
    EXPECT_EQ(renderer.GetBillboardMesh()->GetVertexCount(), 65000u);
    ASSERT_EQ(renderer.GetExtraBillboardMeshes().size(), 1u);
    EXPECT_EQ(renderer.GetExtraBillboardMeshes()[0]->GetVertexCount(), 4u * (kRingTrees - 16250));
    std::vector<uint32_t> triangles;
    renderer.GetBillboardMesh()->GetTriangles(triangles, 0);
    EXPECT_EQ(triangles.size(), 6u * 16250);
    EXPECT_EQ(*std::max_element(triangles.begin(), triangles.end()), 64999u);
    m_Camera->GetIntermediateRenderers().Clear();
}

TEST_F(TerrainForestPictureTest, ImpostersAreRenderedAgainOnlyWhenTheCameraTurnsATenthOfADegree) {
    Mesh* cube = RenderContent::MakeCubeMesh(1.0f);
    Material* bark = Material::CreateMaterial(GetScriptMapper().FindShader("Test/Tree"), 0);
    m_Owned = {cube, bark};
    m_Prefab = RenderContent::MakeMeshObject("Tree", cube, bark, Vector3f(0, 0, 0));
    TreeDatabase& trees = m_Data->GetTreeDatabase();
    TreePrototype prototype;
    prototype.prefab = PPtr<GameObject>(m_Prefab);
    trees.GetTreePrototypes() = {prototype};
    trees.RefreshPrototypes();
    TreeImposterTexture imposter(trees);
    ASSERT_TRUE(imposter.IsEnabled());
    EXPECT_EQ(imposter.GetTexture()->GetDataWidth(), 256) << "one prototype of aspect 0.95: 244 texels, nearer 256";
    // Every render of the imposter camera is a render on request, so the on-demand hook (the canvas UI's update)
    // runs before each: once for the clear and once for the prototype's strip.
    static std::vector<Camera*> s_OnDemandRenders;
    s_OnDemandRenders.clear();
    Camera::SetOnDemandRenderHook([](Camera& camera) { s_OnDemandRenders.push_back(&camera); });
    Transform* transform = m_Camera->GetGameObject()->GetTransform();
    const float degree = 3.14159265f / 180;
    const auto turn = [&](float pitch, float yaw, float roll) {
        transform->SetRotation(EulerToQuaternion(Vector3f(pitch * degree, yaw * degree, roll * degree)));
        const float before = imposter.GetLastYaw() + imposter.GetLastPitch();
        const size_t renders = s_OnDemandRenders.size();
        EXPECT_FALSE(imposter.UpdateImposters(*m_Camera)) << "the texture is kept";
        const bool rendered = imposter.GetLastYaw() + imposter.GetLastPitch() != before;
        EXPECT_EQ(s_OnDemandRenders.size() - renders, rendered ? 2u : 0u);
        return rendered;
    };
    EXPECT_TRUE(turn(20, 30, 0)) << "the first update renders";
    ASSERT_EQ(s_OnDemandRenders.size(), 2u);
    EXPECT_NE(s_OnDemandRenders[0], m_Camera) << "the imposter's own camera renders, not the viewer";
    EXPECT_EQ(s_OnDemandRenders[0], s_OnDemandRenders[1]);
    EXPECT_FALSE(turn(20, 30.05f, 0));
    EXPECT_FALSE(turn(20.05f, 30, 0));
    EXPECT_FALSE(turn(20, 30, 40)) << "rolling never renders";
    EXPECT_TRUE(turn(20, 30.2f, 0));
    EXPECT_TRUE(turn(20.2f, 30.2f, 0));
    Camera::SetOnDemandRenderHook(nullptr);
}

TEST_F(TerrainForestPictureTest, GrassShowsOnlyWithinTheDetailDistance) {
    Texture2D* grass = terrain_fixtures::MakeSolidTexture(4, 4, 90, 160, 60, 255);
    m_Owned = {grass};
    DetailDatabase& details = m_Data->GetDetailDatabase();
    DetailPrototype prototype;
    prototype.prototypeTexture = PPtr<Texture2D>(grass);
    prototype.renderMode = kDetailModeWaving;
    details.GetDetailPrototypes() = {prototype};
    details.SetPatchGrid(4, 8);
    for (DetailPatch& patch : details.GetPatches()) {
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(64, 3);
    }
    details.SetDetailPrototypesDirty();
    m_Camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(32, 1.5f, -10));
    TerrainDetailRenderer renderer(PPtr<TerrainData>(m_Data), Vector3f(0, 0, 0), -1);
    renderer.Render(m_Camera, 5, 0, 1, true);
    RenderFrame();
    const auto none = Count(false, true, false);
    EXPECT_EQ(none.first + none.second, 0) << "the nearest grass is 10 units away";
    renderer.Render(m_Camera, 60, 0, 1, true);
    RenderFrame();
    const auto near = Count(false, true, false);
    EXPECT_GT(near.first + near.second, 100);
}

} // namespace
