// Render textures on the GL ES 3 device: an anti-aliased texture renders into a multisampled surface and reaches its
// texture through the resolve surface when rendering leaves it (and through grabs), and a cube render texture keeps
// one picture per face; pixels are read back from the textures themselves.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/GfxDeviceGLES30.h"
#include "engine/gfx/gles/FramebufferCacheGLES30.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"

namespace {

class RenderTextureGles3Test : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        SetGfxDevice(m_Device.release());
    }
    void TearDown() override {
        if (!IsSkipped()) {
            RenderTexture::SetActive(nullptr);
            for (RenderTexture* texture : m_Textures)
                DestroySingleObject(texture);
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }
    RenderTexture* Make(int size, int antiAliasing, int dimension = kTexDim2D) {
        auto* texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        texture->Reset();
        texture->SetWidth(size);
        texture->SetHeight(size);
        texture->SetDimension(dimension);
        texture->SetAntiAliasing(antiAliasing);
        m_Textures.push_back(texture);
        return texture;
    }
    static std::vector<uint8_t> ReadTexture(const RenderTexture& texture, GLenum target = GL_TEXTURE_2D) {
        return ReadGles3Texture(GetTextureNameGLES(texture.GetTextureID()), texture.GetDataWidth(), target);
    }
    // A white triangle over the lower-left half of the bound target, drawn with raw GL (the device is told).
    static void DrawDiagonalTriangle() {
        const float white[4] = {1, 1, 1, 1};
        DrawFlatGles3({-1, -1, 1, -1, -1, 1}, 0.0f, white, false);
        GetGfxDevice().InvalidateState();
    }
    static int CountPartial(const std::vector<uint8_t>& pixels) {
        int partial = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            partial += pixels[i] > 20 && pixels[i] < 235;
        return partial;
    }

    std::vector<RenderTexture*> m_Textures;
};

} // namespace

TEST_F(RenderTextureGles3Test, AnAntiAliasedTextureIsResolvedWhenRenderingLeavesIt) {
    ASSERT_GE(GetDeviceCaps().maxSamples, 4);
    RenderTexture* texture = Make(16, 4);
    ASSERT_TRUE(texture->Create());
    const RenderSurfaceHandle color = texture->GetColorSurfaceHandle();
    const RenderSurfaceHandle resolve = texture->GetResolveSurfaceHandle();
    ASSERT_TRUE(resolve.IsValid()) << "no implicit resolve on GL ES 3";
    EXPECT_EQ(color.object->samples, 4);
    EXPECT_FALSE(color.object->textureID.IsValid()) << "the multisampled surface cannot be the texture";
    EXPECT_EQ(resolve.object->textureID, texture->GetTextureID());
    EXPECT_EQ(resolve.object->samples, 1);
    EXPECT_EQ(texture->GetTextureSurfaceHandle(), resolve);

    RenderTexture::SetActive(texture);
    const float black[4] = {0, 0, 0, 1};
    GetGfxDevice().Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    DrawDiagonalTriangle();
    // A grab from the multisampled target lands in the other texture's resolve surface.
    RenderTexture* grabbed = Make(16, 4);
    grabbed->GrabPixels(0, 0, 16, 16);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const std::vector<uint8_t> pixels = ReadTexture(*texture);
    EXPECT_EQ(pixels[0], 255) << "inside the triangle";
    EXPECT_EQ(pixels[size_t(16 * 16 * 4 - 4)], 0) << "outside it";
    EXPECT_GT(CountPartial(pixels), 4) << "the edge carries the samples' coverage";
    EXPECT_EQ(ReadTexture(*grabbed), pixels);

    // The same picture without anti-aliasing has a hard edge: the partial pixels above come from the samples.
    RenderTexture* plain = Make(16, 1);
    ASSERT_TRUE(plain->Create());
    EXPECT_FALSE(plain->GetResolveSurfaceHandle().IsValid());
    RenderTexture::SetActive(plain);
    GetGfxDevice().Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    DrawDiagonalTriangle();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(CountPartial(ReadTexture(*plain)), 0);

    const GLuint name = GetTextureNameGLES(texture->GetTextureID());
    texture->Release();
    EXPECT_FALSE(glIsTexture(name)) << "the resolve surface frees the texture";
}

// A blit while an anti-aliased texture is active resolves it first, even when the blit goes into that texture: its
// texture then holds what was drawn before the blit.
TEST_F(RenderTextureGles3Test, ABlitOverAnAntiAliasedTargetResolvesItFirst) {
    ASSERT_GE(GetDeviceCaps().maxSamples, 4);
    Tincture::InitializeGlobalProperties();
    Material* nothing = Material::CreateMaterialFromShaderText(
        "Shader \"Content/WritesNothing\" { SubShader { Pass { ColorMask 0 ZTest Always } } }", 0);
    ASSERT_NE(nothing, nullptr);
    RenderTexture* texture = Make(16, 4);
    ASSERT_TRUE(texture->Create());
    GetGfxDevice().BeginFrame();
    RenderTexture::SetActive(texture);
    const float black[4] = {0, 0, 0, 1};
    GetGfxDevice().Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    DrawDiagonalTriangle();
    DrawBlit(nullptr, texture, nothing, -1, false);
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    EXPECT_EQ(ReadTexture(*texture)[0], 255) << "the triangle reached the texture before the blit";
    GetGfxDevice().EndFrame();
    RenderTexture::SetActive(nullptr);
    DestroySingleObject(nothing);
    ::Shader::CleanupClass();
    Tincture::CleanupGlobalProperties();
}

TEST_F(RenderTextureGles3Test, ACubeTextureKeepsOnePicturePerFace) {
    RenderTexture* cube = Make(8, 1, kTexDimCUBE);
    ASSERT_TRUE(cube->Create());
    auto& cache = static_cast<GfxDeviceGLES30&>(GetGfxDevice()).GetFramebufferCacheForTest();
    const size_t before = cache.GetFramebufferCount();
    for (int face = 0; face < 6; ++face) {
        RenderTexture::SetActive(cube, 0, face);
        const float color[4] = {float(face) * 50.0f / 255.0f, 1.0f, 0.0f, 1.0f};
        GetGfxDevice().Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
    }
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(cache.GetFramebufferCount(), before + 6);
    for (int face = 0; face < 6; ++face) {
        const std::vector<uint8_t> pixels = ReadTexture(*cube, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face));
        EXPECT_EQ(pixels[0], face * 50) << face;
        EXPECT_EQ(pixels[1], 255) << face;
    }
    cube->Release();
    EXPECT_EQ(cache.GetFramebufferCount(), before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
