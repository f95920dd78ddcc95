// What the builder's media draw like, on a real GL ES 2 device into a render target read back: a sprite of a packed
// atlas through the sprite renderer, and a label in each font kind through the engine's text meshes. The expected
// pictures come from the built data itself (the sprite's source colours, the glyph sheets' texels), so a rectangle
// that points at the wrong texels, a flipped row order or a misplaced glyph shows as a difference. A model's
// reflective materials sample a built cube map: the sky above the surface, the ground below it.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/Cubemap.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "engine/text/FontShader.h"
#include "engine/text/FontTypes.h"
#include "engine/text/TextMeshGenerator.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/RenderContent.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"
#include "tools/contentbuilder/FontBuilder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 128, kHeight = 64;

const char kSpriteShader[] = "Shader \"Test/Atlas Sprite\" {\n"
                             "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
                             "  SubShader { Pass {\n"
                             "    Cull Off ZTest Always ZWrite Off\n"
                             "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", "
                             "texcoord }\n"
                             "    SetTexture [_MainTex] { combine texture * primary }\n"
                             "  } }\n"
                             "}\n";

} // namespace

class MediaPictureTest : public MediaBuildFixture {
protected:
    struct DeviceFixture : GlesDeviceTest {
        void TestBody() override {}
        using GlesDeviceTest::m_Device;
        using GlesDeviceTest::SetUp;
        using GlesDeviceTest::TearDown;
    };

    void SetUp() override {
        MediaBuildFixture::SetUp();
        m_Gles.SetUp();
        if (m_Gles.m_Device == nullptr)
            GTEST_SKIP() << "no surfaceless EGL";
        SetGfxDevice(m_Gles.m_Device.release());
        m_OwnDevice = true;
        Tincture::InitializeGlobalProperties();
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        m_Target->Reset();
        m_Target->SetWidth(kWidth);
        m_Target->SetHeight(kHeight);
        m_Target->SetDepthFormat(2);
        ASSERT_TRUE(m_Target->Create());
    }
    void TearDown() override {
        if (m_OwnDevice) {
            for (GameObject* gameObject : m_Objects)
                DestroyObjectImmediate(gameObject);
            Renderer::UpdateAllRenderers();
            for (Object* asset : m_Assets)
                DestroySingleObject(asset);
            CloseBundle();
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Target);
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            DestroyGfxDevice();
        }
        m_Gles.TearDown();
        MediaBuildFixture::TearDown();
    }

    // Pixels of the target, row 0 at the bottom.
    std::vector<uint8_t> ReadBack() {
        RenderTexture::SetActive(m_Target);
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    void ClearTarget() {
        RenderTexture::SetActive(m_Target);
        GetGfxDevice().SetViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The label drawn as a GUI text draws it, pixel for pixel: its top-left corner at (x, y) from the target's
    // top-left, in yellow.
    void DrawLabel(::Font& font, const char* text, float x, float y) {
        ClearTarget();
        Material* material = Material::CreateMaterialFromShaderText(kBuiltinFontShaderSource, 0);
        ASSERT_NE(material, nullptr);
        m_Assets.push_back(material);
        material->SetTexture(Tincture::PropertyNameRegistry::Init("_MainTex"), font.GetTexture());
        TextMeshGenerator& layout = TextMeshGenerator::Get(UTF16String(text), &font, 0, 0, 0.0f, 4.0f, 1.0f, false,
                                                           true, ColorRGBA32(255, 255, 0, 255), 0, 0);
        const float w = layout.GetBounds().width, h = layout.GetBounds().height;
        const Vector2f offset = TextMeshGenerator::GetTextOrigin(layout, Rectf(0.0f, 0.0f, -w, 2.0f * h));
        GfxDevice& device = GetGfxDevice();
        Matrix4x4f projection, view, step;
        projection.SetOrtho(0.0f, float(kWidth), 0.0f, float(kHeight), -1.0f, 100.0f);
        view.SetTranslate(Vector3f(x, float(kHeight) - y, 0.0f));
        view *= step.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
        view *= step.SetTranslate(Vector3f(offset.x, -offset.y, 0.0f));
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view.GetPtr());
        const Matrix4x4f identity;
        device.SetWorldMatrix(identity.GetPtr());
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
            if (const VertexChannelBindings* channels = material->SetPass(pass))
                TextMeshGenerator::Render(layout, *channels);
    }

    // Checks a drawn label against its font's glyph sheet: as many lit pixels as the label's glyphs have inked
    // texels (each texel drawn once, at its own size), all of them yellow and inside the target's upper half.
    void CheckLabel(const std::string& path, const char* text) {
        SCOPED_TRACE(path);
        auto* font = dynamic_object_cast<::Font>(Load(path).front());
        auto* data = LoadOne<TextAsset>(path);
        auto* sheet = LoadOne<Texture2D>(path);
        ASSERT_TRUE(font && data && sheet);
        const std::string& bytes = data->GetScript();
        GameFontData game;
        ASSERT_TRUE(ReadGameFontData(std::vector<uint8_t>(bytes.begin(), bytes.end()), game));
        int inked = 0;
        for (const char* c = text; *c; ++c)
            for (const GameFontGlyph& g : game.glyphs)
                if (g.code == *c)
                    for (int y = 0; y < g.height; ++y)
                        for (int x = 0; x < g.width; ++x)
                            inked += sheet->GetPixel(0, g.u + x, game.sheetHeight - 1 - (g.v + y)).a >= 0.5f;
        DrawLabel(*font, text, 4, 4);
        const std::vector<uint8_t> pixels = ReadBack();
        int lit = 0, stray = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
                if (p[0] >= 128) {
                    ++lit;
                    stray += p[2] > 8 || std::abs(int(p[0]) - int(p[1])) > 8 || y < kHeight / 2;
                }
            }
        EXPECT_GT(inked, 20);
        // Texels at exactly half coverage may round either way once blended.
        EXPECT_NEAR(lit, inked, std::max(2, inked / 50));
        EXPECT_EQ(stray, 0);
    }

    DeviceFixture m_Gles;
    bool m_OwnDevice = false;
    RenderTexture* m_Target = nullptr;
    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

TEST_F(MediaPictureTest, AnAtlasSpriteAndALabelInEachFontKind) {
    WriteSource("font/pixel.json", ReadFileBytes(fs::path(TAVRO_SOURCE_DIR) / "content/font/font24_x.json"));
    const bool ttf = fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    std::string assets = R"([
      {"path": "Assets/UI/Picture.prefab", "atlas": {"pixelsToUnits": 1, "filter": "Point", "sprites": [
        {"name": "big", "image": {"size": [40, 30], "color": "#808080ff"}},
        {"name": "card", "image": {"size": [16, 12], "color": "#ff0000ff", "frame": "#0000ffff"}, "pivot": [0, 0]},
        {"name": "small", "image": {"size": [6, 6], "color": "#00ff00ff"}}]}},
      {"path": "Font/pixel", "bitmapFont": {"pixelFont": "font/pixel.json"}})";
    if (ttf)
        assets += R"(, {"path": "Font/sans", "ttfFont": {"systemFont": "DejaVuSans.ttf", "size": 16}})";
    assets += "]";
    std::string error;
    ASSERT_TRUE(BuildMedia(assets, error)) << error;

    // The sprite "card" with its pivot at its bottom-left corner, put at pixel (8, 6) of an orthographic camera of
    // one unit per pixel (64 x 32 units around the origin).
    Sprite* card = nullptr;
    for (Object* o : Load("Assets/UI/Picture.prefab"))
        if (auto* s = dynamic_object_cast<Sprite>(o); s && std::string(s->GetName()) == "card")
            card = s;
    ASSERT_NE(card, nullptr);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -4));
    m_Objects.push_back(camera->GetGameObject());
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kHeight / 2.0f);
    camera->SetTargetTexture(m_Target);
    Material* material = Material::CreateMaterialFromShaderText(kSpriteShader, 0);
    m_Assets.push_back(material);
    GameObject* go = CreateGameObject("Card", {"Transform", "SpriteRenderer"});
    m_Objects.push_back(go);
    go->GetTransform()->SetPosition(Vector3f(8 - kWidth / 2.0f, 6 - kHeight / 2.0f, 0));
    auto* renderer = go->QueryComponent<SpriteRenderer>();
    renderer->SetMaterial(material, 0);
    renderer->SetSprite(card);
    renderer->SetColor(ColorRGBAf(1, 1, 1, 1));
    Renderer::UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
    const std::vector<uint8_t> pixels = ReadBack();
    int mismatches = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 8 && x < 24 && y >= 6 && y < 18;
            const bool frame = inside && (x == 8 || x == 23 || y == 6 || y == 17);
            const int expected[3] = {inside && !frame ? 255 : 0, 0, frame ? 255 : 0};
            const uint8_t* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
            bool same = true;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(p[c] - expected[c]) <= 2;
            if (!same && ++mismatches <= 4)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]) << " "
                              << int(p[2]);
        }
    EXPECT_EQ(mismatches, 0) << "the card's texels, frame and fill, exactly where it stands; nothing of its neighbours";

    CheckLabel("Font/pixel", "TAVRO 42");
    if (!ttf)
        GTEST_SKIP() << "fonts-dejavu-core is not installed: the FreeType kind is not drawn";
    CheckLabel("Font/sans", "Tavro 42");
}

// The chase bike's model (its paint and chrome are "_ref" materials) and the sword's (none): the reflective ones are
// made on the reflective shader, the others on the model's, and a model without them carries no reflective shader.
// Drawn on a real device, a surface whose normal leans up shows the cube map's sky and one leaning down its ground;
// without a cube map (the engine's grey default) the reflective shader draws as the plain one.
TEST_F(MediaPictureTest, ReflectiveMaterialsShowTheCubeMapsSkyAboveAndGroundBelow) {
    // The engine's default textures, as the player makes them once its device exists: a cube property with nothing
    // assigned draws the grey default cube.
    InitializeBuiltinTextures();
    struct Builtins {
        ~Builtins() { CleanupBuiltinTextures(); }
    } builtins;
    const fs::path root(TAVRO_SOURCE_DIR);
    for (const char* file : {"models/bikes/ChaseBike001001.gltf", "models/props/ChaseSword001001.gltf",
                             "shaders/Tavro_VertexColorLit.shader", "shaders/Tavro_VertexColorReflective.shader"})
        WriteSource(file, ReadFileBytes(root / "content" / file));
    std::string error;
    ASSERT_TRUE(BuildMedia(R"([
      {"path": "Assets/Env.cubemap", "cubemap": {"size": 4, "sky": "#ff0000ff", "horizon": "#808080ff",
                                                "ground": "#0000ffff"}},
      {"path": "Assets/Bike.prefab", "model": {"file": "models/bikes/ChaseBike001001.gltf"}},
      {"path": "Assets/Sword.prefab", "model": {"file": "models/props/ChaseSword001001.gltf"}}])",
                           error))
        << error;
    // The materials and shaders the renderers under a prefab draw with.
    const auto drawnWith = [this](const std::string& path) {
        std::vector<Material*> materials;
        std::vector<Transform*> open{LoadOne<GameObject>(path)->GetTransform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            for (int i = 0; i < t->GetChildrenCount(); ++i)
                open.push_back(t->GetChild(i));
            if (auto* r = t->GetGameObject()->QueryComponent<Renderer>())
                for (int m = 0; m < r->GetMaterialCount(); ++m)
                    if (Material* material = r->GetMaterial(m))
                        materials.push_back(material);
        }
        return materials;
    };
    Material* paint = nullptr;
    Material* tyre = nullptr;
    for (Material* m : drawnWith("Assets/Bike.prefab")) {
        const std::string name = m->GetName(), shader = m->GetShader() ? m->GetShader()->GetName() : "";
        EXPECT_EQ(shader, name.ends_with("_ref") ? "Tavro/Vertex Color Reflective" : "Tavro/Vertex Color Lit") << name;
        if (name == "Paint_ref")
            paint = m;
        else if (name == "Tyre")
            tyre = m;
    }
    ASSERT_TRUE(paint && tyre);
    for (Material* m : drawnWith("Assets/Sword.prefab"))
        EXPECT_STREQ(m->GetShader()->GetName(), "Tavro/Vertex Color Lit") << "no reflective material in the sword";
    auto* cube = LoadOne<Cubemap>("Assets/Env.cubemap");
    ASSERT_NE(cube, nullptr);

    // Two quads facing the camera in mid grey: the left one's normals lean 45 degrees up, the right one's down, so
    // the view reflects straight up and straight down. Both windings, so neither is culled.
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Assets.push_back(mesh);
    const float n = 0.70710678f;
    std::vector<Vector3f> positions, normals;
    std::vector<ColorRGBA32> colours;
    std::vector<uint32_t> triangles;
    for (const float side : {-1.0f, 1.0f}) {
        const uint32_t base = uint32_t(positions.size());
        const float x0 = side < 0 ? -1.6f : 0.2f, x1 = side < 0 ? -0.2f : 1.6f;
        for (const Vector3f& p :
             {Vector3f(x0, -0.7f, 0), Vector3f(x1, -0.7f, 0), Vector3f(x1, 0.7f, 0), Vector3f(x0, 0.7f, 0)}) {
            positions.push_back(p);
            normals.push_back(Vector3f(0, side < 0 ? n : -n, -n));
            colours.push_back(ColorRGBA32(128, 128, 128, 255));
        }
        for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
            triangles.push_back(base + i);
    }
    mesh->SetVertices(positions.data(), positions.size());
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetColors(colours.data(), colours.size());
    mesh->SetTriangles(triangles.data(), triangles.size(), 0);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -5));
    m_Objects.push_back(camera->GetGameObject());
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera->SetTargetTexture(m_Target);
    GameObject* quads = RenderContent::MakeMeshObject("Quads", mesh, tyre, Vector3f(0, 0, 0));
    m_Objects.push_back(quads);
    // The middle pixel of each quad (the camera looks along +z; 60 degrees of view, twice as wide as high).
    const auto draw = [&](Material* material) {
        quads->QueryComponent<MeshRenderer>()->SetMaterial(material, 0);
        Renderer::UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        GetRendererScene().ClearIntermediateRenderers();
        GetRendererScene().EndOfFrameVisibility();
        const std::vector<uint8_t> pixels = ReadBack();
        std::array<std::array<int, 3>, 2> at{};
        for (int q = 0; q < 2; ++q)
            for (int c = 0; c < 3; ++c)
                at[size_t(q)][size_t(c)] =
                    pixels[(size_t(kHeight / 2) * kWidth + size_t(q == 0 ? 54 : 73)) * 4 + size_t(c)];
        return at;
    };
    const auto plain = draw(tyre);
    const auto grey = draw(paint);
    for (int q = 0; q < 2; ++q) {
        EXPECT_GT(plain[size_t(q)][0], 20) << "the quad is drawn";
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(grey[size_t(q)][size_t(c)], plain[size_t(q)][size_t(c)], 2) << "quad " << q << " channel " << c;
    }
    const int cubeID = Tincture::PropertyNameRegistry::Init("_Cube");
    paint->SetTexture(cubeID, cube);
    const auto mirrored = draw(paint);
    EXPECT_GT(mirrored[0][0], plain[0][0] + 50) << "the sky (red) above";
    EXPECT_LT(mirrored[0][2], plain[0][2] - 20);
    EXPECT_GT(mirrored[1][2], plain[1][2] + 50) << "the ground (blue) below";
    EXPECT_LT(mirrored[1][0], plain[1][0] - 20);
}
