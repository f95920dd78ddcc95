// Pictures drawn through the graphics script API on a strict GL ES 2 device (Mesa's software rasteriser, headless):
// a mesh built from script arrays, drawn with a material made from shader text and seen by a camera into a render
// texture (made by its constructor or taken from the temporary pool), GL immediate drawing, Graphics.Blit with a
// material and Graphics.DrawMesh. Every picture is read back through Texture2D.ReadPixels, and one is also encoded
// with EncodeToPNG and decoded again with libpng.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/Texture.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"
#include "tests/support/ShippedShaders.h"

namespace TavroEngine::ScriptPictureTests {

using System::String;

constexpr int kSize = 64;

const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);
const Color kBlue(0, 0, 1, 1);

// A script block holding an engine block filled by `fill`: scripts hand over blocks they hold, they make none.
template <class Fill> Ref<MaterialPropertyBlock> BlockHolding(const Fill& fill) {
    auto block = MakeRef<MaterialPropertyBlock>();
    auto* shared = new SharedPropertyBlock();
    fill(shared->block);
    block->m_Ptr = reinterpret_cast<intptr_t>(shared);
    return block;
}

// Full-screen passes ignore the depth buffer, as blit shaders do: nothing has cleared it before them.
const char kOverlayShader[] = "Shader \"Test/Overlay\" {\n"
                              "  Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
                              "  SubShader { Pass { ZTest Always ZWrite Off Cull Off Color [_Color] } }\n"
                              "}\n";

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
           std::abs(a.a - b.a) < 0.02f;
}

std::string Describe(const Color& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

// The game's frame count, stepped by the tests (draws made with Graphics.DrawMesh last one frame).
class FrameClock : public ITimeManager {
public:
    double GetCurTime() const override { return 0.0; }
    int32_t GetFrameCount() const override { return frame; }
    int32_t frame = 1;
};

class ScriptPictureTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        SetGfxDevice(m_Device.release());
        Tincture::InitializeGlobalProperties();
        ::Shader::GetDefault(); // as graphics start-up loads it (the tear-down cleans the shader class up)
        m_ShippedShaders = AddShippedHiddenShaders();
        m_SavedClock = GetITimeManager();
        SetITimeManager(&m_Clock);
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll"});
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
                if (::Object* object = ::Object::IDToPointer(*it))
                    object->IsDerivedFromClass(::GameObject::kClassID)
                        ? DestroyObjectImmediate(static_cast<::GameObject*>(object))
                        : DestroySingleObject(object);
            ::Renderer::UpdateAllRenderers();
            ::RenderTexture::SetActive(nullptr);
            GetRenderTexturePool().Cleanup();
            DestroySingleObject(m_Scripts);
            FlushDeferredScriptReleases();
            // Graphics.Blit's copy material holds device state of this device: it goes with it.
            CleanupBlitMaterial();
            RemoveShippedShaders(m_ShippedShaders);
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            DestroyGfxDevice();
            SetITimeManager(m_SavedClock);
        }
        GlesDeviceTest::TearDown();
    }
    template <class T> T Keep(T handle) {
        m_Objects.push_back(handle.GetInstanceID());
        return handle;
    }

    Obj<Material> MakeMaterial(const Color& color, const char* shader = RenderContent::kUnlitColorShader) {
        Obj<Material> material = Keep(Material::Create(String::FromUTF8(shader)));
        material->SetColor(String(u"_Color"), color);
        return material;
    }
    // A unit square in the x-y plane around the origin, built from script arrays.
    Obj<Mesh> MakeSquare() {
        Obj<Mesh> mesh = Keep(Mesh::Create());
        mesh->set_vertices(MakeRef<System::Array<Vector3>>(std::initializer_list<Vector3>{
            Vector3(-0.5f, -0.5f, 0), Vector3(0.5f, -0.5f, 0), Vector3(-0.5f, 0.5f, 0), Vector3(0.5f, 0.5f, 0)}));
        mesh->set_colors(MakeRef<System::Array<Color>>(std::initializer_list<Color>{kRed, kRed, kRed, kRed}));
        mesh->set_uv(MakeRef<System::Array<Vector2>>(
            std::initializer_list<Vector2>{Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}));
        mesh->set_triangles(MakeRef<System::Array<int32_t>>(std::initializer_list<int32_t>{0, 2, 1, 2, 3, 1}));
        mesh->RecalculateBounds();
        return mesh;
    }
    Obj<Camera> MakeCamera(const Obj<RenderTexture>& target, const Color& background) {
        Obj<GameObject> gameObject = Keep(GameObject::Create(String(u"Camera")));
        Obj<Camera> camera = gameObject->AddComponent<Camera>();
        camera->set_clearFlags(CameraClearFlags::SolidColor);
        camera->set_backgroundColor(background);
        camera->set_orthographic(true);
        camera->set_orthographicSize(1.0f);
        gameObject->transform()->set_position(Vector3(0, 0, -5));
        camera->set_targetTexture(target);
        return camera;
    }
    void RenderFrame() {
        ::Renderer::UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        GetRendererScene().ClearIntermediateRenderers();
        GetRendererScene().EndOfFrameVisibility();
    }
    // The target's pixels, read back through a script texture.
    Obj<Texture2D> ReadBack(const Obj<RenderTexture>& target) {
        RenderTexture::set_active(target);
        Obj<Texture2D> picture = Keep(Texture2D::Create(kSize, kSize, TextureFormat::ARGB32, false));
        picture->ReadPixels(Rect(0, 0, kSize, kSize), 0, 0);
        picture->Apply();
        RenderTexture::set_active(nullptr);
        return picture;
    }
    // Counts the pixels that differ from `expected(x, y)`, reporting the first few.
    template <class Expected> int Mismatches(const Obj<Texture2D>& picture, Expected expected) {
        int count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Color seen = picture->GetPixel(x, y);
                if (!Near(seen, expected(x, y)) && ++count <= 4)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Describe(seen) << ", expected "
                                  << Describe(expected(x, y));
            }
        return count;
    }

    std::vector<int32_t> m_Objects;
    ScriptRuntimeManager* m_Scripts = nullptr;
    FrameClock m_Clock;
    ITimeManager* m_SavedClock = nullptr;
    std::vector<int32_t> m_ShippedShaders;
};

// The ortho camera spans [-1, 1] over 64 pixels: the unit square covers pixels 16 to 47 in both directions.
Color SquareOn(int x, int y, const Color& square, const Color& background) {
    return x >= 16 && x < 48 && y >= 16 && y < 48 ? square : background;
}

TEST_F(ScriptPictureTest, MeshSeenByCameraIntoConstructedAndTemporaryRenderTextures) {
    Obj<Mesh> square = MakeSquare();
    Obj<GameObject> shown = Keep(GameObject::Create(String(u"Square")));
    shown->AddComponent<MeshFilter>()->set_sharedMesh(square);
    Obj<MeshRenderer> renderer = shown->AddComponent<MeshRenderer>();
    renderer->set_sharedMaterial(MakeMaterial(kGreen));

    Obj<RenderTexture> constructed = Keep(RenderTexture::Create(kSize, kSize, 16, RenderTextureFormat::ARGB32));
    ASSERT_TRUE(constructed->Create());
    Obj<RenderTexture> temporary = RenderTexture::GetTemporary(kSize, kSize, 16, RenderTextureFormat::ARGB32);
    ASSERT_TRUE(temporary);
    for (const Obj<RenderTexture>& target : {constructed, temporary}) {
        Obj<Camera> camera = MakeCamera(target, kRed);
        RenderFrame();
        EXPECT_EQ(Mismatches(ReadBack(target), [](int x, int y) { return SquareOn(x, y, kGreen, kRed); }), 0);
        camera->set_enabled(false);
    }

    // A viewport on the right half with a higher depth draws over the first camera there only.
    Obj<Camera> below = MakeCamera(constructed, kRed);
    Obj<Camera> above = MakeCamera(constructed, kBlue);
    above->set_depth(1);
    above->set_rect(Rect(0.5f, 0, 0.5f, 1));
    renderer->set_enabled(false);
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(constructed), [](int x, int) { return x >= 32 ? kBlue : kRed; }), 0);
    RenderTexture::ReleaseTemporary(temporary);

    // On the bottom half instead: GL renders its targets the right way up, so the read-back is not flipped.
    above->set_rect(Rect(0, 0, 1, 0.5f));
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(constructed), [](int, int y) { return y < 32 ? kBlue : kRed; }), 0);
    {
        // Only the formats the device reads back into are accepted.
        LogCapture log;
        RenderTexture::set_active(constructed);
        Keep(Texture2D::Create(kSize, kSize, TextureFormat::RGBA32, false))->ReadPixels(Rect(0, 0, kSize, kSize), 0, 0);
        RenderTexture::set_active(nullptr);
        EXPECT_TRUE(log.Contains("Unsupported image format - the texture needs to be ARGB32 or RGB24")) << log.Text();
    }

    // The short temporary form asks for no depth buffer; a created texture refuses a new size; only textures of the
    // pool can go back to it.
    Obj<RenderTexture> plain = RenderTexture::GetTemporary(32, 32);
    ASSERT_TRUE(plain);
    EXPECT_EQ(ResolveOrNull<::RenderTexture>(plain.Get())->GetDepthFormat(), 0);
    RenderTexture::ReleaseTemporary(plain);
    LogCapture log;
    constructed->set_width(128);
    EXPECT_EQ(constructed->width(), kSize);
    EXPECT_TRUE(log.Contains("Resizing of render texture that is loaded not supported!"));
    auto* native = ResolveOrNull<::RenderTexture>(constructed.Get());
    const bool sRGB = native->GetSRGB();
    RenderTexture::Internal_SetSRGBReadWrite(constructed.Get(), !sRGB);
    EXPECT_EQ(native->GetSRGB(), sRGB);
    EXPECT_TRUE(log.Contains("Changing srgb mode of render texture that is loaded not supported!"));
    RenderTexture::ReleaseTemporary(constructed);
    EXPECT_TRUE(log.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer"));
}

// The PNG written by EncodeToPNG, decoded with libpng, holds the pixels written with SetPixel.
TEST_F(ScriptPictureTest, SetPixelApplyAndEncodeToPNGRoundTrip) {
    Obj<Texture2D> texture = Keep(Texture2D::Create(8, 4, TextureFormat::RGBA32, false));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, Color(x / 7.0f, y / 3.0f, 0.5f, 1.0f));
    texture->Apply();
    Ref<System::Array<uint8_t>> png = texture->EncodeToPNG();
    ASSERT_TRUE(png);
    Ref<System::Array<uint8_t>> again = texture->EncodeToPNG();
    EXPECT_NE(png.Get(), again.Get()); // a new array each call

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png->Data(), size_t(png->Length())));
    image.format = PNG_FORMAT_RGBA;
    ASSERT_EQ(image.width, 8u);
    ASSERT_EQ(image.height, 4u);
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    // PNG rows run top-down; texture rows bottom-up.
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 8; ++x) {
            const int y = 3 - row;
            const uint8_t* p = &pixels[size_t(row * 8 + x) * 4];
            const Color expected = texture->GetPixel(x, y);
            EXPECT_NEAR(p[0], expected.r * 255.0f, 0.6f) << x << "," << y;
            EXPECT_NEAR(p[1], expected.g * 255.0f, 0.6f) << x << "," << y;
            EXPECT_NEAR(p[2], expected.b * 255.0f, 0.6f) << x << "," << y;
            EXPECT_EQ(p[3], 255);
        }
}

TEST_F(ScriptPictureTest, BlitWithMaterialThenGLQuadInOrthoAndDrawMesh) {
    Obj<RenderTexture> target = Keep(RenderTexture::Create(kSize, kSize, 16, RenderTextureFormat::ARGB32));
    ASSERT_TRUE(target->Create());
    Graphics::Blit(nullptr, target, MakeMaterial(kRed, kOverlayShader), -1);
    EXPECT_EQ(Mismatches(ReadBack(target), [](int, int) { return kRed; }), 0);

    // A green quad over the lower left quarter, in the full-screen ortho set-up.
    RenderTexture::set_active(target);
    GL::PushMatrix();
    GL::LoadOrtho();
    Obj<Material> green = MakeMaterial(kGreen, kOverlayShader);
    ASSERT_TRUE(green->SetPass(0));
    GL::Begin(GL::QUADS);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(0, 0.5f, 0);
    GL::Vertex3(0.5f, 0.5f, 0);
    GL::Vertex3(0.5f, 0, 0);
    GL::End();
    GL::PopMatrix();
    EXPECT_EQ(Mismatches(ReadBack(target), [](int x, int y) { return x < 32 && y < 32 ? kGreen : kRed; }), 0);

    {
        LogCapture log;
        Graphics::Blit(nullptr, target, Obj<Material>(), 0);
        EXPECT_TRUE(log.Contains("Graphics.Blit: material is null"));
    }

    // A mesh drawn for this frame only, into the camera that sees its layer.
    Obj<Camera> camera = MakeCamera(target, kBlue);
    Matrix4x4 place;
    place.m00 = place.m11 = place.m22 = place.m33 = 1;
    Obj<Material> meshMaterial = MakeMaterial(kGreen);
    Graphics::DrawMesh(MakeSquare(), place, meshMaterial, 0, nullptr);
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(target), [](int x, int y) { return SquareOn(x, y, kGreen, kBlue); }), 0);

    // The next frame the draw is gone.
    ++m_Clock.frame;
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(target), [](int, int) { return kBlue; }), 0);

    // A property block's colour is used for its draw only (it reaches the draw's program as the block of its one-frame
    // renderer), and the material keeps its own.
    Obj<Material> programMaterial = MakeMaterial(kGreen, RenderContent::kUnlitColorProgramShader);
    if (programMaterial->shader()->isSupported()) {
        ++m_Clock.frame;
        const float red[4] = {kRed.r, kRed.g, kRed.b, kRed.a};
        Ref<MaterialPropertyBlock> block = BlockHolding([&](::MaterialPropertyBlock& native) {
            native.ReplacePropertyVector(Shader::PropertyToID(String(u"_Color")), red);
        });
        Graphics::DrawMesh(MakeSquare(), place, programMaterial, 0, nullptr, 0, block);
        RenderFrame();
        EXPECT_EQ(Mismatches(ReadBack(target), [](int x, int y) { return SquareOn(x, y, kRed, kBlue); }), 0);
        EXPECT_TRUE(Near(programMaterial->color(), kGreen));
        ++m_Clock.frame;
        Graphics::DrawMesh(MakeSquare(), place, programMaterial, 0, nullptr);
        RenderFrame();
        EXPECT_EQ(Mismatches(ReadBack(target), [](int x, int y) { return SquareOn(x, y, kGreen, kBlue); }), 0);
    }

    // A camera that does not see the draw's layer draws nothing of it.
    ++m_Clock.frame;
    camera->set_cullingMask(~1);
    Graphics::DrawMesh(MakeSquare(), place, meshMaterial, 0, nullptr);
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(target), [](int, int) { return kBlue; }), 0);

    // Rendering one camera on request (no replacement shader) clears and draws it at once.
    camera->set_backgroundColor(kRed);
    camera->RenderWithShader(nullptr, String(u""));
    EXPECT_EQ(Mismatches(ReadBack(target), [](int, int) { return kRed; }), 0);
}

// ---- Textures through materials ----

// A fixed-function pass and a GLSL pass that both show _MainTex with its tiling and offset.
const char kTexturedFixedShader[] = "Shader \"Test/TexturedFixed\" {\n"
                                    "  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                                    "  SubShader { Pass { ZTest Always ZWrite Off Cull Off\n"
                                    "    SetTexture [_MainTex] { combine texture } } }\n"
                                    "}\n";
const char kTexturedGlslShader[] = "Shader \"Test/TexturedGlsl\" {\n"
                                   "  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                                   "  SubShader { Pass { ZTest Always ZWrite Off Cull Off\n"
                                   "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
                                   "#ifdef VERTEX\n"
                                   "attribute vec4 _glesVertex;\n"
                                   "attribute vec4 _glesMultiTexCoord0;\n"
                                   "uniform mat4 glstate_matrix_mvp;\n"
                                   "uniform vec4 _MainTex_ST;\n"
                                   "varying mediump vec2 uv;\n"
                                   "void main() {\n"
                                   "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                   "  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n"
                                   "}\n"
                                   "#endif\n"
                                   "#ifdef FRAGMENT\n"
                                   "uniform lowp sampler2D _MainTex;\n"
                                   "varying mediump vec2 uv;\n"
                                   "void main() { gl_FragColor = texture2D(_MainTex, uv); }\n"
                                   "#endif\n"
                                   "\" } }\n"
                                   "  } }\n"
                                   "}\n";

const Color kBlack(0, 0, 0, 1);
const Color kWhite(1, 1, 1, 1);

// The 2x2 checker's texel at texture coordinates (u, v) in [0, 1): red, green along the bottom row, blue, white on
// top.
Color CheckerAt(float u, float v) {
    const bool right = u - std::floor(u) >= 0.5f;
    const bool top = v - std::floor(v) >= 0.5f;
    return top ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

class TexturePictureTest : public ScriptPictureTest {
protected:
    Obj<Texture2D> MakeTexture(std::initializer_list<Color> texels, int width, int height) {
        Obj<Texture2D> texture = Keep(Texture2D::Create(width, height, TextureFormat::RGBA32, false));
        auto texel = texels.begin();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel(x, y, *texel++);
        texture->set_filterMode(FilterMode::Point);
        texture->Apply();
        return texture;
    }
    Obj<Texture2D> MakeChecker() { return MakeTexture({kRed, kGreen, kBlue, kWhite}, 2, 2); }
    Obj<MeshRenderer> MakeSquareRenderer(const Obj<Material>& material, const Vector3& position) {
        Obj<GameObject> shown = Keep(GameObject::Create(String(u"Square")));
        shown->AddComponent<MeshFilter>()->set_sharedMesh(MakeSquare());
        shown->transform()->set_position(position);
        Obj<MeshRenderer> renderer = shown->AddComponent<MeshRenderer>();
        renderer->set_sharedMaterial(material);
        return renderer;
    }
};

// The copy blit takes any texture through the engine's own copy material: a texture's texels fill the target, and a
// render texture drawn this frame is copied while another one is active.
TEST_F(TexturePictureTest, TheCopyBlitDrawsAnyTextureThroughTheCopyMaterial) {
    Obj<Texture2D> checker = MakeChecker();
    Obj<RenderTexture> target = Keep(RenderTexture::Create(kSize, kSize, 16, RenderTextureFormat::ARGB32));
    ASSERT_TRUE(target->Create());
    {
        LogCapture log;
        Graphics::Blit(checker, target);
        EXPECT_FALSE(log.Contains("Graphics.Blit")) << log.Text();
    }
    EXPECT_EQ(Mismatches(ReadBack(target),
                         [](int x, int y) { return CheckerAt((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize); }),
              0);

    Obj<RenderTexture> drawn = Keep(RenderTexture::Create(kSize, kSize, 0, RenderTextureFormat::ARGB32));
    Obj<RenderTexture> other = Keep(RenderTexture::Create(kSize, kSize, 0, RenderTextureFormat::ARGB32));
    ASSERT_TRUE(drawn->Create());
    ASSERT_TRUE(other->Create());
    Graphics::Blit(nullptr, drawn, MakeMaterial(kGreen, kOverlayShader), -1);
    RenderTexture::set_active(other);
    Graphics::Blit(drawn, target);
    EXPECT_EQ(Mismatches(ReadBack(target), [](int, int) { return kGreen; }), 0);
}

// The checker on the unit square (pixels 16 to 47), through both kinds of pass; then tiled and shifted.
TEST_F(TexturePictureTest, MaterialTextureReachesTheScreenWithScaleAndOffset) {
    Obj<Texture2D> checker = MakeChecker();
    Obj<RenderTexture> target = Keep(RenderTexture::Create(kSize, kSize, 16, RenderTextureFormat::ARGB32));
    ASSERT_TRUE(target->Create());
    Obj<Camera> camera = MakeCamera(target, kBlack);
    for (const char* shader : {kTexturedFixedShader, kTexturedGlslShader}) {
        SCOPED_TRACE(shader);
        Obj<Material> material = Keep(Material::Create(String::FromUTF8(shader)));
        if (!material->shader()->isSupported())
            continue; // the GL ES 2 program on the GL ES 3 device
        material->set_mainTexture(checker);
        EXPECT_EQ(material->mainTexture().Get(), checker.Get());
        Obj<MeshRenderer> renderer = MakeSquareRenderer(material, Vector3(0, 0, 0));
        RenderFrame();
        auto square = [](float su, float sv, float ou, float ov) {
            return [=](int x, int y) {
                if (x < 16 || x >= 48 || y < 16 || y >= 48)
                    return kBlack;
                return CheckerAt((float(x - 16) + 0.5f) / 32.0f * su + ou, (float(y - 16) + 0.5f) / 32.0f * sv + ov);
            };
        };
        EXPECT_EQ(Mismatches(ReadBack(target), square(1, 1, 0, 0)), 0);

        material->set_mainTextureScale(Vector2(2, 1));
        material->set_mainTextureOffset(Vector2(0, 0.5f));
        EXPECT_FLOAT_EQ(material->GetTextureOffset(String(u"_MainTex")).y, 0.5f);
        RenderFrame();
        EXPECT_EQ(Mismatches(ReadBack(target), square(2, 1, 0, 0.5f)), 0);
        renderer->set_enabled(false);
    }
}

// A property block's texture replaces the material's for its renderer only; the other renderer of the same material
// keeps the checker.
TEST_F(TexturePictureTest, PropertyBlockTextureOverridesOneRendererOnly) {
    Obj<Material> material = Keep(Material::Create(String::FromUTF8(kTexturedGlslShader)));
    if (!material->shader()->isSupported())
        GTEST_SKIP() << "GL ES 2 programs only";
    material->set_mainTexture(MakeChecker());
    Obj<Texture2D> blue = MakeTexture({kBlue}, 1, 1);
    Obj<MeshRenderer> left = MakeSquareRenderer(material, Vector3(-0.5f, 0, 0));
    Obj<MeshRenderer> right = MakeSquareRenderer(material, Vector3(0.5f, 0, 0));
    ::Texture* native = ResolveOrNull<::Texture>(blue.Get());
    ::Renderer* overridden = ResolveOrNull<::Renderer>(right.Get());
    overridden->GetOrCreatePropertyBlock().ReplacePropertyTexture(Tincture::PropertyNameRegistry::Init("_MainTex"),
                                                                  native->GetDimension(), native->GetTextureID().m_ID);
    overridden->UpdateCustomPropertiesHash();

    Obj<RenderTexture> target = Keep(RenderTexture::Create(kSize, kSize, 16, RenderTextureFormat::ARGB32));
    ASSERT_TRUE(target->Create());
    MakeCamera(target, kBlack);
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(target),
                         [](int x, int y) {
                             if (y < 16 || y >= 48)
                                 return kBlack;
                             if (x >= 32)
                                 return kBlue;
                             return CheckerAt((float(x) + 0.5f) / 32.0f, (float(y - 16) + 0.5f) / 32.0f);
                         }),
              0);
    EXPECT_EQ(material->mainTexture().Get(), material->GetTexture(String(u"_MainTex")).Get());
}

// Graphics.Blit hands its source to the material as _MainTex; a block given to DrawMesh swaps the texture for that
// draw only. A destroyed texture leaves the material with none (its default, white), never a stale device texture.
TEST_F(TexturePictureTest, BlitSamplesTheSourceAndDrawMeshBlockTexturesAreForOneDraw) {
    Obj<Texture2D> checker = MakeChecker();
    Obj<RenderTexture> target = Keep(RenderTexture::Create(kSize, kSize, 16, RenderTextureFormat::ARGB32));
    ASSERT_TRUE(target->Create());
    Obj<Material> material = Keep(Material::Create(String::FromUTF8(kTexturedGlslShader)));
    if (!material->shader()->isSupported())
        GTEST_SKIP() << "GL ES 2 programs only";
    Graphics::Blit(checker, target, material, -1);
    EXPECT_EQ(material->mainTexture().Get(), checker.Get());
    EXPECT_EQ(Mismatches(ReadBack(target),
                         [](int x, int y) { return CheckerAt((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize); }),
              0);

    Obj<Camera> camera = MakeCamera(target, kBlack);
    Matrix4x4 place;
    place.m00 = place.m11 = place.m22 = place.m33 = 1;
    Obj<Texture2D> green = MakeTexture({kGreen}, 1, 1);
    Ref<MaterialPropertyBlock> block = BlockHolding([&](::MaterialPropertyBlock& native) {
        const ::Texture* texture = ResolveOrNull<::Texture>(green.Get());
        native.ReplacePropertyTexture(Shader::PropertyToID(String(u"_MainTex")), texture->GetDimension(),
                                      texture->GetTextureID().m_ID);
    });
    Graphics::DrawMesh(MakeSquare(), place, material, 0, nullptr, 0, block);
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(target), [](int x, int y) { return SquareOn(x, y, kGreen, kBlack); }), 0);
    EXPECT_EQ(material->mainTexture().Get(), checker.Get());

    DestroySingleObject(ResolveOrNull<::Texture>(checker.Get()));
    EXPECT_FALSE(material->mainTexture());
    ++m_Clock.frame;
    Graphics::DrawMesh(MakeSquare(), place, material, 0, nullptr);
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(target), [](int x, int y) { return SquareOn(x, y, kWhite, kBlack); }), 0);

    // Without a texture a property shows the default its shader names.
    ++m_Clock.frame;
    const std::string blackDefault = std::regex_replace(kTexturedGlslShader, std::regex("\"white\""), "\"black\"");
    Graphics::DrawMesh(MakeSquare(), place, Keep(Material::Create(String::FromUTF8(blackDefault.c_str()))), 0, nullptr);
    camera->set_backgroundColor(kBlue);
    RenderFrame();
    EXPECT_EQ(Mismatches(ReadBack(target), [](int x, int y) { return SquareOn(x, y, Color(0, 0, 0, 0), kBlue); }), 0);
}

} // namespace TavroEngine::ScriptPictureTests
