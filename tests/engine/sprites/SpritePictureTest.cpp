// Sprites drawn by a camera into a 64x64 render texture and read back (a tinted sprite, a textured one, single and
// batched draws): on the strict GL ES 2 context here, and on GL ES 3 in engine_sprites_es3_tests (the device fixture
// of the program decides).
#include <gtest/gtest.h>

#include "engine/sprites/SpriteRenderer.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <vector>

#include "engine/core/object/AddComponent.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ModuleInterfaces.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/SpriteRendering.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/mesh/SkinMesh.h"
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
        Tincture::RuntimeInitialize();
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
            Tincture::RuntimeCleanup();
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
    static const char kTexturedSpriteShader[] =
        "Shader \"Test/Textured Sprite\" {\n"
        "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
        "  SubShader { Pass {\n"
        "    Cull Off ZTest Always ZWrite Off\n"
        "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
        "    SetTexture [_MainTex] { combine texture * primary }\n"
        "  } }\n"
        "}\n";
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
    GetRendererScene().EndOfFrameVisibility();

    RenderTexture::SetActive(m_Target);
    uint8_t pixel[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_LE(pixel[0], 2);
    EXPECT_LE(pixel[1], 2);
    EXPECT_GE(pixel[2], 253);
}

// Two tinted sprites drawn one by one through the render loop, then as one device batch (transformed on the CPU,
// one draw) with the same camera matrices: the same pixels.
TEST_F(SpritePictureTest, SpritesDrawnSinglyAndBatchedGiveTheSamePixels) {
    Camera* camera = MakePictureCamera();
    Material* material = Material::CreateMaterialFromShaderText(kTintedSpriteShader, 0);
    m_Assets.push_back(material);

    struct Placed {
        float half;
        Vector3f position;
        float angle;
        ColorRGBAf color;
    } placed[] = {{0.5f, Vector3f(0.75f, 0.25f, 0), 0.0f, ColorRGBAf(1, 0, 1, 1)},
                  {0.3f, Vector3f(-0.9f, -0.6f, 0), 0.6f, ColorRGBAf(0, 1, 0.5f, 1)}};
    std::vector<SpriteRenderer*> renderers;
    std::vector<Sprite*> sprites;
    std::vector<Matrix4x4f> matrices;
    std::vector<SpriteBatchItem> items;
    int indexTotal = 0, vertexTotal = 0;
    for (const Placed& p : placed) {
        Sprite* sprite = MakeSquareSprite(nullptr, p.half);
        m_Assets.push_back(sprite);
        GameObject* gameObject = CreateGameObject("Sprite", {"Transform", "SpriteRenderer"});
        m_Objects.push_back(gameObject);
        gameObject->GetTransform()->SetPosition(p.position);
        gameObject->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), p.angle));
        auto* renderer = gameObject->QueryComponent<SpriteRenderer>();
        renderer->SetMaterial(material, 0);
        renderer->SetSprite(sprite);
        renderer->SetColor(p.color);
        renderers.push_back(renderer);
        sprites.push_back(sprite);
        matrices.push_back(gameObject->GetTransform()->GetLocalToWorldMatrix());
        indexTotal += int(sprite->GetRenderData().indices.size());
        vertexTotal += int(sprite->GetRenderData().vertices.size());
    }
    for (size_t k = 0; k < renderers.size(); ++k)
        items.push_back({matrices[k].GetPtr(), sprites[k], placed[k].color});

    auto read = [&] {
        RenderTexture::SetActive(m_Target);
        std::vector<uint8_t> pixels(size_t(kSpritePictureSize) * kSpritePictureSize * 4);
        glReadPixels(0, 0, kSpritePictureSize, kSpritePictureSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    Renderer::UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    GetRendererScene().EndOfFrameVisibility();
    const std::vector<uint8_t> single = read();

    // The batch needs the mesh module's and the sprite module's vertex writers behind the device.
    const MeshDeviceHooks savedHooks = GetMeshDeviceHooks();
    InstallMeshDeviceHooks();
    InstallSpriteBatchHook();
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(m_Target);
    device.SetViewport(0, 0, kSpritePictureSize, kSpritePictureSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    device.SetProjectionMatrix(camera->GetProjectionMatrix());
    device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    const VertexChannelBindings* channels = material->SetPass(0);
    ASSERT_NE(channels, nullptr);
    DrawSpriteBatch(device, items.data(), items.size(), indexTotal, vertexTotal, *channels,
                    GetSpriteVertexChannels(channels->sourceMask), GetActiveColorSpace());
    const std::vector<uint8_t> batched = read();
    GetMeshDeviceHooks() = savedHooks;

    int lit = 0, differing = 0;
    for (size_t i = 0; i < single.size(); i += 4) {
        lit += single[i + 1] > 128 || single[i] > 128 ? 1 : 0;
        bool same = true;
        for (int c = 0; c < 4; ++c)
            same = same && std::abs(int(single[i + size_t(c)]) - int(batched[i + size_t(c)])) <= 2;
        if (!same && ++differing <= 4)
            ADD_FAILURE() << "pixel " << i / 4 % kSpritePictureSize << ", " << i / 4 / kSpritePictureSize
                          << ": single " << int(single[i]) << " " << int(single[i + 1]) << " " << int(single[i + 2])
                          << ", batched " << int(batched[i]) << " " << int(batched[i + 1]) << " "
                          << int(batched[i + 2]);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 200) << "both sprites were drawn";
}

} // namespace
