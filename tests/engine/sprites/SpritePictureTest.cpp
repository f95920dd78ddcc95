// Sprites drawn by a camera into a 64x64 render texture and read back (a tinted sprite, a textured one, single and
// batched draws): on the strict GL ES 2 context here, and on GL ES 3 in engine_sprites_es3_tests (the device fixture
// of the program decides).
#include <gtest/gtest.h>

#include "engine/sprites/SpriteRenderer.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/mesh/SkinMesh.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/SpriteRendering.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/RenderContent.h"

#include "tests/engine/sprites/SpriteTestSupport.h"

namespace {

const bool s_SpritePictureModuleInstalled = (InitializeSpriteModule(), true);

using namespace spritetest;

constexpr int kSpritePictureSize = 64;

class SpritePictureTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        SetGfxDevice(m_Device.release());
        Tincture::InitializeGlobalProperties();
        m_Target = ProduceForTest<RenderTexture>();
        m_Target->SetWidth(kSpritePictureSize);
        m_Target->SetHeight(kSpritePictureSize);
        m_Target->SetDepthFormat(2);
        ASSERT_TRUE(m_Target->Create());
    }
    void TearDown() override {
        if (!IsSkipped()) {
            for (GameObject* gameObject : m_Objects)
                DestroyObjectImmediate(gameObject);
            Renderer::UpdateAllRenderers();
            for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
                DestroySingleObject(*it);
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Target);
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }

    // A camera 4 units before the origin, orthographic over [-2, 2] in x and y (16 pixels per unit, the origin at
    // (32, 32)), drawing into the picture over black.
    Camera* MakePictureCamera() {
        Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -4));
        m_Objects.push_back(camera->GetGameObject());
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(2.0f);
        camera->SetTargetTexture(m_Target);
        return camera;
    }

    RenderTexture* m_Target = nullptr;
    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

// The sprite's texture times the vertex colour.
const char kTexturedSpriteShader[] =
    "Shader \"Test/Textured Sprite\" {\n"
    "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    "  SubShader { Pass {\n"
    "    Cull Off ZTest Always ZWrite Off\n"
    "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "    SetTexture [_MainTex] { combine texture * primary }\n"
    "  } }\n"
    "}\n";

// The sprite shader of the test: the vertex colour (the renderer's tint), no culling or depth test.
const char kTintedSpriteShader[] =
    "Shader \"Test/Tinted Sprite\" {\n"
    "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    "  SubShader { Pass {\n"
    "    Cull Off ZTest Always ZWrite Off\n"
    "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "    SetTexture [_MainTex] { combine primary }\n"
    "  } }\n"
    "}\n";

TEST_F(SpritePictureTest, TintedSpriteIsCulledAndDrawnWhereItsTransformPutsIt) {
    MakePictureCamera();

    Sprite* sprite = MakeSquareSprite(nullptr, 0.5f);
    m_Assets.push_back(sprite);
    Material* material = Material::CreateMaterialFromShaderText(kTintedSpriteShader, 0);
    m_Assets.push_back(material);

    GameObject* gameObject = CreateGameObject("Sprite", {"Transform", "SpriteRenderer"});
    m_Objects.push_back(gameObject);
    gameObject->GetTransform()->SetPosition(Vector3f(1, 0, 0));
    auto* renderer = gameObject->QueryComponent<SpriteRenderer>();
    renderer->SetMaterial(material, 0);
    renderer->SetSprite(sprite);
    renderer->SetColor(ColorRGBAf(1, 0, 1, 1));
    // One without a sprite draws nothing and does not disturb the other.
    GameObject* empty = CreateGameObject("Empty", {"Transform", "SpriteRenderer"});
    m_Objects.push_back(empty);
    empty->QueryComponent<SpriteRenderer>()->SetMaterial(material, 0);

    Renderer::UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();

    RenderTexture::SetActive(m_Target);
    std::vector<uint8_t> pixels(size_t(kSpritePictureSize) * kSpritePictureSize * 4);
    glReadPixels(0, 0, kSpritePictureSize, kSpritePictureSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // 16 pixels per unit, the origin at (32, 32): the unit square around (1, 0) covers x 40-55 and y 24-39.
    int mismatches = 0;
    for (int y = 0; y < kSpritePictureSize; ++y)
        for (int x = 0; x < kSpritePictureSize; ++x) {
            const bool inside = x >= 40 && x < 56 && y >= 24 && y < 40;
            const int expected[4] = {inside ? 255 : 0, 0, inside ? 255 : 0, 255};
            const uint8_t* p = &pixels[(size_t(y) * kSpritePictureSize + size_t(x)) * 4];
            bool same = true;
            for (int c = 0; c < 4; ++c)
                same = same && std::abs(p[c] - expected[c]) <= 2;
            if (!same && ++mismatches <= 4)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]) << " "
                              << int(p[2]) << " " << int(p[3]);
        }
    EXPECT_EQ(mismatches, 0);
}

// The sprite's texture reaches the fixed-function stage through the renderer's property block: a cyan texture
// under a magenta tint shows blue, where the shader's white default would show magenta.
TEST_F(SpritePictureTest, SpriteTextureIsSampledThroughTheRenderersBlock) {
    MakePictureCamera();

    auto* texture = ProduceForTest<Texture2D>();
    m_Assets.push_back(texture);
    ASSERT_TRUE(texture->InitTexture(1, 1, kTexFormatRGBA32));
    texture->SetPixel(0, 0, 0, ColorRGBAf(0, 1, 1, 1));
    texture->Apply(false, false);
    Sprite* sprite = MakeSquareSprite(texture, 0.5f);
    m_Assets.push_back(sprite);
    Material* material = Material::CreateMaterialFromShaderText(kTexturedSpriteShader, 0);
    m_Assets.push_back(material);

    GameObject* gameObject = CreateGameObject("Sprite", {"Transform", "SpriteRenderer"});
    m_Objects.push_back(gameObject);
    auto* renderer = gameObject->QueryComponent<SpriteRenderer>();
    renderer->SetMaterial(material, 0);
    renderer->SetSprite(sprite);
    renderer->SetColor(ColorRGBAf(1, 0, 1, 1));

    Renderer::UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();

    RenderTexture::SetActive(m_Target);
    uint8_t pixel[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_LE(pixel[0], 2);
    EXPECT_LE(pixel[1], 2);
    EXPECT_GE(pixel[2], 253);
}

// A 1x1 texture of one colour.
Texture2D* MakeColourTexture(const ColorRGBAf& colour) {
    auto* texture = ProduceForTest<Texture2D>();
    texture->InitTexture(1, 1, kTexFormatRGBA32);
    texture->SetPixel(0, 0, 0, colour);
    texture->Apply(false, false);
    return texture;
}

// Sprites through the render loop, once with the loop's sprite batching taken out (each renderer draws alone) and
// once with it: the same pixels, and the draw calls the device counted.
class SpriteBatchPictureTest : public SpritePictureTest {
protected:
    struct Frame {
        std::vector<uint8_t> pixels;
        int draws = 0;
    };
    void SetUp() override {
        SpritePictureTest::SetUp();
        if (IsSkipped())
            return;
        m_Camera = MakePictureCamera();
        m_Material = Material::CreateMaterialFromShaderText(kTexturedSpriteShader, 0);
        m_Assets.push_back(m_Material);
    }
    void TearDown() override {
        SetRendererRunDraw(kRendererSprite, nullptr, &SpriteRenderer::RenderRun);
        SpritePictureTest::TearDown();
    }
    SpriteRenderer* AddSprite(Texture2D* texture, float half, const Vector3f& position, float angle,
                              const ColorRGBAf& tint, int16_t sortingOrder) {
        Sprite* sprite = MakeSquareSprite(texture, half);
        m_Assets.push_back(sprite);
        GameObject* gameObject = CreateGameObject("Sprite", {"Transform", "SpriteRenderer"});
        m_Objects.push_back(gameObject);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), angle));
        auto* renderer = gameObject->QueryComponent<SpriteRenderer>();
        renderer->SetMaterial(m_Material, 0);
        renderer->SetSprite(sprite);
        renderer->SetColor(tint);
        renderer->SetSortingOrder(sortingOrder);
        return renderer;
    }
    Frame Render(bool batched) {
        SetRendererRunDraw(kRendererSprite, nullptr, batched ? &SpriteRenderer::RenderRun : nullptr);
        GfxDevice& device = GetGfxDevice();
        const int before = device.GetFrameStats().GetCounters().drawCalls;
        Renderer::UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        GetRendererScene().ClearIntermediateRenderers();
        GetRendererScene().EndOfFrameVisibility();
        Frame frame;
        frame.draws = device.GetFrameStats().GetCounters().drawCalls - before;
        RenderTexture::SetActive(m_Target);
        frame.pixels.resize(size_t(kSpritePictureSize) * kSpritePictureSize * 4);
        glReadPixels(0, 0, kSpritePictureSize, kSpritePictureSize, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
        return frame;
    }
    // Every channel of every pixel within 2; returns how many pixels show something.
    static int ExpectSamePixels(const Frame& single, const Frame& batched) {
        int lit = 0, differing = 0;
        for (size_t i = 0; i < single.pixels.size(); i += 4) {
            lit += single.pixels[i] + single.pixels[i + 1] + single.pixels[i + 2] > 96 ? 1 : 0;
            bool same = true;
            for (size_t c = 0; c < 4; ++c)
                same = same && std::abs(int(single.pixels[i + c]) - int(batched.pixels[i + c])) <= 2;
            if (!same && ++differing <= 4)
                ADD_FAILURE() << "pixel " << i / 4 % kSpritePictureSize << ", " << i / 4 / kSpritePictureSize
                              << ": single " << int(single.pixels[i]) << " " << int(single.pixels[i + 1]) << " "
                              << int(single.pixels[i + 2]) << ", batched " << int(batched.pixels[i]) << " "
                              << int(batched.pixels[i + 1]) << " " << int(batched.pixels[i + 2]);
        }
        EXPECT_EQ(differing, 0);
        return lit;
    }

    Material* m_Material = nullptr;
    Camera* m_Camera = nullptr;
};

// Twelve overlapping sprites of one texture, turned, scaled and tinted differently: one draw call instead of twelve.
TEST_F(SpriteBatchPictureTest, SpritesSharingATextureDrawInOneCallWithTheSamePixels) {
    Texture2D* texture = MakeColourTexture(ColorRGBAf(1, 1, 0.5f, 1));
    m_Assets.push_back(texture);
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 0.52f;
        AddSprite(texture, 0.2f + 0.03f * float(i % 4), Vector3f(1.3f * std::cos(a), 1.1f * std::sin(a), 0), a,
                  ColorRGBAf(0.3f + 0.06f * float(i), 1.0f - 0.07f * float(i), float(i % 3) * 0.4f, 1), 0);
    }
    const Frame single = Render(false);
    const Frame batched = Render(true);
    EXPECT_EQ(single.draws, 12);
    EXPECT_EQ(batched.draws, 1);
    EXPECT_GT(ExpectSamePixels(single, batched), 400) << "the sprites were drawn";
}

// A vertex-lit camera hands its sprites to the batch renderer as well: one call, the pixels of the single draws;
// a mesh between them in the sorting order breaks the run into two.
TEST_F(SpriteBatchPictureTest, AVertexLitCameraBatchesSpritesToo) {
    m_Camera->SetRenderingPath(0);
    Texture2D* texture = MakeColourTexture(ColorRGBAf(0.5f, 1, 1, 1));
    m_Assets.push_back(texture);
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 0.78f;
        renderers.push_back(AddSprite(texture, 0.25f, Vector3f(1.2f * std::cos(a), 1.2f * std::sin(a), 0), a,
                                      ColorRGBAf(1, 0.4f + 0.07f * float(i), 0.2f * float(i % 4), 1), int16_t(i)));
    }
    const Frame single = Render(false);
    const Frame batched = Render(true);
    EXPECT_EQ(single.draws, 8);
    EXPECT_EQ(batched.draws, 1);
    EXPECT_GT(ExpectSamePixels(single, batched), 300) << "the sprites were drawn";

    // A sprite of another texture in the middle of the sorting order splits the run around it.
    Texture2D* other = MakeColourTexture(ColorRGBAf(1, 0.2f, 0.2f, 1));
    m_Assets.push_back(other);
    AddSprite(other, 0.3f, Vector3f(0, 0, 0), 0.0f, ColorRGBAf(1, 1, 1, 1), 3);
    renderers[3]->SetSortingOrder(2);
    const Frame singleSplit = Render(false);
    const Frame batchedSplit = Render(true);
    EXPECT_EQ(singleSplit.draws, 9);
    EXPECT_EQ(batchedSplit.draws, 3);
    ExpectSamePixels(singleSplit, batchedSplit);
}

// Under a vertex-lit camera an object drawing two passes flushes before each of them: its passes never join a batch,
// so two-pass sprites draw one call per pass even with the run drawing.
TEST_F(SpriteBatchPictureTest, VertexLitObjectsWithTwoPassesDoNotBatch) {
    static const char kTwoPassShader[] =
        "Shader \"Test/Two Pass Sprite\" {\n"
        "  SubShader {\n"
        "    Pass { Cull Off ZTest Always ZWrite Off BindChannels { Bind \"vertex\", vertex Bind \"color\", color }\n"
        "           SetTexture [_MainTex] { combine primary } }\n"
        "    Pass { Cull Off ZTest Always ZWrite Off Blend One One\n"
        "           BindChannels { Bind \"vertex\", vertex Bind \"color\", color }\n"
        "           SetTexture [_MainTex] { combine primary } }\n"
        "  }\n"
        "}\n";
    m_Camera->SetRenderingPath(0);
    m_Material = Material::CreateMaterialFromShaderText(kTwoPassShader, 0);
    m_Assets.push_back(m_Material);
    for (int i = 0; i < 3; ++i)
        AddSprite(nullptr, 0.3f, Vector3f(-1.0f + float(i), 0, 0), 0.0f, ColorRGBAf(0.4f, 0.2f, 0.1f, 1), 0);
    const Frame single = Render(false);
    const Frame batched = Render(true);
    EXPECT_EQ(single.draws, 6);
    EXPECT_EQ(batched.draws, 6);
    EXPECT_GT(ExpectSamePixels(single, batched), 100);
}

// Mirrored sprites under a pass that culls back faces: their triangles turn around in world space, and the batch
// keeps the mirror so the same faces are culled as when each draws alone.
TEST_F(SpriteBatchPictureTest, MirroredSpritesCullTheSameFacesBatched) {
    static const char kCulledSpriteShader[] = "Shader \"Test/Culled Sprite\" {\n"
                                              "  SubShader { Pass {\n"
                                              "    Cull Back ZTest Always ZWrite Off\n"
                                              "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color }\n"
                                              "    SetTexture [_MainTex] { combine primary }\n"
                                              "  } }\n"
                                              "}\n";
    m_Material = Material::CreateMaterialFromShaderText(kCulledSpriteShader, 0);
    m_Assets.push_back(m_Material);
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer* renderer = AddSprite(nullptr, 0.4f, Vector3f(-1.2f + 0.8f * float(i), 0.5f * float(i % 2), 0),
                                             0.1f * float(i), ColorRGBAf(1, 0.5f, 0.25f * float(i), 1), 0);
        renderer->GetGameObject()->GetTransform()->SetLocalScale(Vector3f(-1.0f - 0.2f * float(i), 1, 1));
    }
    const Frame single = Render(false);
    const Frame batched = Render(true);
    EXPECT_EQ(batched.draws, 1);
    ExpectSamePixels(single, batched);
}

// A batch holds one texture and runs in sorting order: sprites of two textures break it wherever the order switches
// texture; sorted by texture they draw in one call per texture.
TEST_F(SpriteBatchPictureTest, AnotherTextureInTheSortingOrderBreaksTheBatch) {
    Texture2D* red = MakeColourTexture(ColorRGBAf(1, 0.2f, 0.2f, 1));
    Texture2D* blue = MakeColourTexture(ColorRGBAf(0.2f, 0.3f, 1, 1));
    m_Assets.push_back(red);
    m_Assets.push_back(blue);
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 6; ++i)
        renderers.push_back(AddSprite(i % 2 == 0 ? red : blue, 0.45f,
                                      Vector3f(-1.2f + 0.47f * float(i), 0.3f * float(i % 3) - 0.3f, 0),
                                      0.2f * float(i), ColorRGBAf(1, 1, 1, 1), 0));
    struct Case {
        const char* name;
        int16_t orders[6];
        int batchedDraws;
    } cases[] = {
        {"alternating", {0, 1, 2, 3, 4, 5}, 6},
        {"grouped", {0, 1, 0, 1, 0, 1}, 2},
        {"two blue ones together", {0, 1, 2, 3, 4, 3}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->SetSortingOrder(c.orders[i]);
        const Frame single = Render(false);
        const Frame batched = Render(true);
        EXPECT_EQ(single.draws, 6);
        EXPECT_EQ(batched.draws, c.batchedDraws);
        EXPECT_GT(ExpectSamePixels(single, batched), 400);
    }
}

} // namespace
