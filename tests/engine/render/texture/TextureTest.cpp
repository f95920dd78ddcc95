#include "engine/render/texture/Texture2D.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/gfx/TextureIDMap.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/RenderSurfaceGLES.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/Cubemap.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/render/texture/TextureImageLoading.h"
#include "engine/core/files/PathNames.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"
#include "tests/support/TempDirectory.h"

namespace {

// Reads a device texture's level 0 through a framebuffer of the test's own, as RGBA bytes.
std::vector<uint8_t> ReadTextureGL(TextureID id, int width, int height) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureNameGLES(id), 0);
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

class TextureDeviceTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        // The texture code reaches the device through the global, which owns what it holds.
        m_Gles = m_Device.get();
        SetGfxDevice(m_Device.release());
    }
    void TearDown() override {
        for (Object* object : m_Made)
            DestroySingleObject(object);
        m_Made.clear();
        GetRenderTexturePool().Cleanup();
        if (!IsSkipped())
            DestroyGfxDevice();
        GlesDeviceTest::TearDown();
    }
    template <class T> T* Make() {
        auto* object =
            static_cast<T*>(Object::Produce(T::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        object->Reset();
        m_Made.push_back(object);
        return object;
    }

    GfxDeviceGLES* m_Gles = nullptr;
    std::vector<Object*> m_Made;
};

} // namespace

TEST_F(TextureDeviceTest, InitTextureChecksAndGLSizes) {
    Texture2D* texture = Make<Texture2D>();
    EXPECT_EQ(texture->GetDimension(), 0); // not a 2D texture until it has a size
    LogCapture log;
    // Awakened from a file without pixels: the missing memory is reported, not skipped.
    texture->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(log.Contains("No Texture memory available to upload"));
    log.Clear();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_FALSE(log.Contains("No Texture memory available to upload"));
    EXPECT_FALSE(texture->InitTexture(10001, 1, kTexFormatARGB32));
    EXPECT_TRUE(log.Contains("Texture has out of range width / height"));
    EXPECT_FALSE(texture->InitTexture(-1, 1, kTexFormatARGB32));
    EXPECT_FALSE(texture->InitTexture(4, 4, 37));
    EXPECT_TRUE(log.Contains("TextureFormat is invalid!"));
    EXPECT_FALSE(texture->HasPixelMemory());

    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatARGB32, Texture2D::kMipmapMask));
    EXPECT_EQ(texture->GetCompleteImageSize(), 64 + 16 + 4);
    EXPECT_EQ(texture->GetRawImageData(0)[0], 0xCD);
    // A refused re-initialisation keeps the old pixels.
    EXPECT_FALSE(texture->InitTexture(4, 4, 16));
    EXPECT_EQ(texture->GetDataWidth(), 4);
    EXPECT_TRUE(texture->HasPixelMemory());

    const int savedNpot = GetDeviceCaps().npotSupport;
    GetDeviceCaps().npotSupport = 1;
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatARGB32, 0));
    EXPECT_EQ(texture->GetGLWidth(), 100);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, kTexWrapClamp);
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatARGB32, Texture2D::kMipmapMask));
    EXPECT_EQ(texture->GetGLWidth(), 128);
    EXPECT_EQ(texture->GetGLHeight(), 64);
    GetDeviceCaps().npotSupport = 2;
    EXPECT_EQ(GetGLSize(30, false, kTexFormatDXT1), 32);
    GetDeviceCaps().npotSupport = savedNpot;
}

TEST_F(TextureDeviceTest, SetPixelApplyUploadsAndReadsBack) {
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(0, x, y, ColorRGBAf(x / 3.0f, y / 3.0f, 0.5f, 1.0f));
    EXPECT_EQ(texture->GetPixel(0, 3, 0), ColorRGBAf(1, 0, 128 / 255.0f, 1));
    EXPECT_EQ(texture->GetPixel(0, 4, 0), texture->GetPixel(0, 0, 0)); // repeat wrap
    EXPECT_TRUE(texture->SkipInGarbageScan());
    EXPECT_EQ(texture->GetMemorySize(), sizeof(Texture2D)); // without its pixel memory

    LogCapture log;
    // Unreadable but still holding its pixels (not yet uploaded): reads are served.
    texture->SetIsReadable(false);
    EXPECT_EQ(texture->GetPixel(0, 3, 0), ColorRGBAf(1, 0, 128 / 255.0f, 1));
    EXPECT_FALSE(log.Contains("is not readable"));
    texture->SetIsReadable(true);
    texture->SetPixel(1, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("SetPixel called on an undefined image (valid values are 0 - 0"));
    EXPECT_EQ(texture->GetPixel(-1, 0, 0), ColorRGBAf(1, 1, 1, 1));

    ASSERT_FALSE(texture->IsUploaded());
    texture->UpdateImageData(); // uploads as they are
    EXPECT_TRUE(texture->IsUploaded());
    texture->Apply(false, false);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(Texture::FindTextureByID(texture->GetTextureID()), texture);
    const std::vector<uint8_t> gpu = ReadTextureGL(texture->GetTextureID(), 4, 4);
    const std::vector<uint8_t> cpu(texture->GetRawImageData(0), texture->GetRawImageData(0) + 64);
    EXPECT_EQ(gpu, cpu);

    // Made unreadable: the CPU copy goes after the upload, reads are refused with the not-readable text.
    texture->Apply(false, true);
    EXPECT_FALSE(texture->HasPixelMemory());
    log.Clear();
    EXPECT_EQ(texture->GetPixel(0, 0, 0), ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("is not readable"));
    EXPECT_EQ(ReadTextureGL(texture->GetTextureID(), 4, 4), cpu);
}

// Material bindings sample with the texture's mip bias: those linked already are told when it changes, later ones
// take it when they link.
TEST_F(TextureDeviceTest, BindingsFollowTheTexturesMipBias) {
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
    const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
    Tincture::PropertySheet before;
    before.SetTexture(mainTex, texture);
    texture->SetMipMapBias(-0.5f);
    Tincture::PropertySheet after;
    after.SetTexture(mainTex, texture);
    for (Tincture::PropertySheet* sheet : {&before, &after}) {
        TexEnvData data;
        sheet->GetTexEnv(mainTex)->PrepareData(mainTex, -1, sheet, data);
        EXPECT_EQ(data.mipBias, -0.5f);
    }
}

// A texture stored unreadable keeps no CPU copy after its first upload; when the device images are made again
// (a texture reload) it is read from its file once more, and sampler settings changed since survive the read.
TEST_F(TextureDeviceTest, AnUnreadableStoredTextureIsReadAgainFromItsFileToUpload) {
    TempDirectory folder;
    InitializeEngineSerialization();
    SetBaseDirectory(folder.Path());
    InitPersistentManager();
    Texture2D* source = Make<Texture2D>();
    ASSERT_TRUE(source->InitTexture(2, 2, kTexFormatRGBA32, 0));
    std::fill(source->GetRawImageData(0), source->GetRawImageData(0) + 16, uint8_t(200));
    source->SetIsReadable(false);
    ASSERT_TRUE(WriteSerializedFileToDisk("tex.assets", {{source, 1}}, "tex.assets"));
    DestroySingleObject(source);
    m_Made.clear();
    CleanupPersistentManager();
    InitPersistentManager();
    PersistentManager& manager = *GetPersistentManager();
    auto* texture = dynamic_object_cast<Texture2D>(
        manager.ReadAndActivateObject(manager.InstanceIDFromPathAndLocalID("tex.assets", 1)));
    ASSERT_NE(texture, nullptr);
    m_Made.push_back(texture);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_FALSE(texture->HasPixelMemory());

    texture->GetSettings().m_FilterMode = 0;
    texture->UnloadFromGfxDevice(false);
    EXPECT_FALSE(texture->IsUploaded());
    texture->UploadToGfxDevice();
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_FALSE(texture->HasPixelMemory());
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 0);
    EXPECT_EQ(ReadTextureGL(texture->GetTextureID(), 2, 2), std::vector<uint8_t>(16, 200));

    for (Object* object : m_Made)
        DestroySingleObject(object);
    m_Made.clear();
    CleanupPersistentManager();
    ClearBaseDirectory();
}

TEST_F(TextureDeviceTest, NonPowerOfTwoMipMappedTextureGetsScaledAndPaddedImages) {
    const int savedNpot = GetDeviceCaps().npotSupport;
    GetDeviceCaps().npotSupport = 1;
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(3, 2, kTexFormatRGBA32, Texture2D::kMipmapMask));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            texture->SetPixel(0, x, y, ColorRGBAf(1, 0, 0, 1));
    const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
    Tincture::PropertySheet sheet;
    sheet.SetTexture(mainTex, texture);
    texture->Apply(true, false);
    EXPECT_TRUE(texture->IsPaddedCopyUploaded());
    EXPECT_EQ(texture->GetTextureID(), texture->GetPaddedTextureID());
    // A binding made before the padded copy existed samples it once the settings are applied again.
    texture->SetFilterMode(texture->GetSettings().m_FilterMode == 0 ? 1 : 0);
    EXPECT_EQ(sheet.GetTexEnv(mainTex)->GetTextureID(), texture->GetPaddedTextureID());
    // The padded copy repeats the last column and row.
    const std::vector<uint8_t> padded = ReadTextureGL(texture->GetPaddedTextureID(), 4, 2);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(padded[size_t(i) * 4], 255) << i;
    GetDeviceCaps().npotSupport = savedNpot;
}

// Lightmap format 6: the device gets the padded image alone under the texture ID, unscaled.
TEST_F(TextureDeviceTest, LightmapFormatSixUploadsOnlyThePaddedImage) {
    const int savedNpot = GetDeviceCaps().npotSupport;
    GetDeviceCaps().npotSupport = 0;
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(3, 1, kTexFormatRGBA32, 0));
    texture->SetLightmapFormat(6);
    const uint8_t row[12] = {10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255};
    std::memcpy(texture->GetRawImageData(0), row, sizeof(row));
    texture->Apply(false, false);
    EXPECT_FALSE(texture->IsPaddedCopyUploaded());
    EXPECT_NE(texture->GetTextureID(), texture->GetPaddedTextureID());
    const std::vector<uint8_t> pixels = ReadTextureGL(texture->GetTextureID(), 4, 1);
    const uint8_t expected[4] = {10, 20, 30, 30}; // the last column repeats
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixels[size_t(x) * 4], expected[x]) << x;
    // A material's "_TexelSize" holds the device texture's size.
    Tincture::PropertySheet sheet;
    sheet.SetTexture(Tincture::PropertyNameRegistry::Init("_MainTex"), texture);
    const float* texel = sheet.GetVectorRef(Tincture::PropertyNameRegistry::Init("_MainTex_TexelSize"));
    ASSERT_NE(texel, nullptr);
    EXPECT_EQ(texel[2], float(texture->GetGLWidth()));
    EXPECT_EQ(texel[2], 4.0f);
    EXPECT_EQ(texel[3], 1.0f);
    GetDeviceCaps().npotSupport = savedNpot;
}

TEST_F(TextureDeviceTest, GetPixels32DecodesCompressedLevelsAndEncodeTo) {
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(6, 6, kTexFormatETC2_RGB, 0));
    std::memset(texture->GetRawImageData(0), 0, size_t(texture->GetCompleteImageSize()));
    std::vector<ColorRGBA32> pixels;
    ASSERT_TRUE(texture->GetPixels32(0, pixels));
    EXPECT_EQ(pixels.size(), 36u);
    EXPECT_EQ(pixels[35].a, 255);
    // Into caller memory only at the level's own pixel count: a buffer sized for another layout is left alone.
    ColorRGBA32 caller[37];
    caller[0] = ColorRGBA32(1, 2, 3, 4);
    EXPECT_FALSE(texture->GetPixels32(0, caller, 37));
    EXPECT_EQ(caller[0], ColorRGBA32(1, 2, 3, 4));
    ASSERT_TRUE(texture->GetPixels32(0, caller, 36));
    EXPECT_EQ(caller[35], pixels[35]);

    LogCapture log;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(texture->EncodeTo(bytes, 0));
    EXPECT_TRUE(log.Contains("Unsupported texture format"));
    EXPECT_FALSE(texture->Resize(8, 8, kTexFormatDXT5, false));
    EXPECT_TRUE(log.Contains("Can't resize to a compressed texture format"));
    ASSERT_TRUE(texture->Resize(2, 2, kTexFormatARGB32, false));
    texture->SetPixel(0, 0, 0, ColorRGBAf(0, 1, 0, 1));
    ASSERT_TRUE(texture->EncodeTo(bytes, 0));

    // Each decoder takes only its own kind: the PNG bytes are no JPEG and leave the texture as it was.
    Texture2D* single = Make<Texture2D>();
    const int widthBefore = single->GetDataWidth();
    EXPECT_FALSE(LoadJPEGIntoTexture(*single, bytes.data(), bytes.size()));
    EXPECT_EQ(single->GetDataWidth(), widthBefore);
    ASSERT_TRUE(LoadPNGIntoTexture(*single, bytes.data(), bytes.size()));
    EXPECT_EQ(single->GetDataWidth(), 2);
    EXPECT_EQ(single->GetPixel(0, 0, 0), ColorRGBAf(0, 1, 0, 1));

    // Loading the bytes into another texture gives the same pixels; bad bytes give the error image, which still
    // counts as loaded.
    Texture2D* loaded = Make<Texture2D>();
    EXPECT_TRUE(LoadMemoryImageIntoTexture(*loaded, bytes.data(), bytes.size(), false));
    EXPECT_EQ(loaded->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_EQ(loaded->GetPixel(0, 0, 0), ColorRGBAf(0, 1, 0, 1));
    EXPECT_TRUE(loaded->IsUploaded());
    const uint8_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    log.Clear();
    EXPECT_TRUE(LoadMemoryImageIntoTexture(*loaded, junk, sizeof(junk), false));
    EXPECT_EQ(log.Text(), ""); // the stand-in is the visible sign; the load logs nothing
    EXPECT_EQ(loaded->GetDataWidth(), 8);
    EXPECT_EQ(loaded->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(loaded->GetPixel(0, 3, 0), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(loaded->GetPixel(0, 0, 0), ColorRGBAf(1, 1, 1, 1));
}

TEST_F(TextureDeviceTest, RenderTextureIsCreatedClearedAndReadBack) {
    RenderTexture* target = Make<RenderTexture>();
    target->SetWidth(8);
    target->SetHeight(8);
    target->SetDepthFormat(1);
    ASSERT_TRUE(target->Create());
    EXPECT_TRUE(target->IsCreated());
    LogCapture log;
    target->SetWidth(16);
    EXPECT_TRUE(log.Contains("Resizing of render texture that is loaded not supported!"));
    // Created: any anti-aliasing request is refused as such, a bad value too.
    target->SetAntiAliasing(3);
    EXPECT_TRUE(log.Contains("Setting anti-aliasing of already created render texture is not supported!"));
    EXPECT_FALSE(log.Contains("Invalid antiAliasing value"));
    // A request for the value it already holds is refused as well: the created check comes first.
    const struct {
        std::function<void()> set;
        const char* message;
    } sameValue[] = {
        {[&] { target->SetDimension(target->GetDimension()); },
         "Setting dimension of already created render texture is not supported!"},
        {[&] { target->SetMipMap(target->HasMipMap()); },
         "Setting mipmap mode of render texture that is loaded not supported!"},
        {[&] { target->SetAntiAliasing(target->GetAntiAliasing()); },
         "Setting anti-aliasing of already created render texture is not supported!"},
    };
    for (const auto& c : sameValue) {
        log.Clear();
        c.set();
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }

    ASSERT_TRUE(RenderTexture::SetActive(target));
    EXPECT_EQ(RenderTexture::GetActive(), target);
    const float green[4] = {0, 1, 0, 1};
    m_Gles->Clear(kGfxClearColor | kGfxClearDepth, green, 1.0f, 0);
    Texture2D* copy = Make<Texture2D>();
    ASSERT_TRUE(copy->InitTexture(8, 8, kTexFormatARGB32, 0));
    copy->ReadPixels(0, 0, 0, 8, 8, 0, 0, false, false);
    EXPECT_EQ(copy->GetPixel(0, 7, 7), ColorRGBAf(0, 1, 0, 1));
    // A rectangle starting left of the target reads the columns that exist.
    copy->SetPixel(0, 5, 0, ColorRGBAf(0, 0, 0, 0));
    copy->ReadPixels(0, -10, 0, 100, 1, 0, 0, false, false);
    EXPECT_EQ(copy->GetPixel(0, 5, 0), ColorRGBAf(0, 1, 0, 1));
    log.Clear();
    copy->ReadPixels(0, 0, 0, 1, 1, 8, 0, false, false);
    EXPECT_TRUE(log.Contains("Trying to read pixels out of bounds"));

    RenderTexture::SetActive(nullptr);
    // A grab of the frame buffer counts in the device's statistics.
    const int32_t grabsBefore = m_Gles->GetFrameStats().GetCounters().grabs;
    target->GrabPixels(0, 0, 8, 8);
    EXPECT_EQ(m_Gles->GetFrameStats().GetCounters().grabs, grabsBefore + 1);
    // A texture reload (a new texture limit) leaves render textures and their contents alone.
    Texture::ReloadAll(true, true, false);
    EXPECT_TRUE(target->IsCreated());
    target->Release();
    EXPECT_FALSE(target->IsCreated());

    RenderTexture* bad = Make<RenderTexture>();
    bad->SetWidth(0);
    EXPECT_FALSE(bad->Create());
    EXPECT_TRUE(log.Contains("RenderTexture.Create failed: width & height must be larger than 0"));
    bad->SetAntiAliasing(3);
    EXPECT_TRUE(log.Contains("Invalid antiAliasing value (must be 1, 2, 4 or 8)"));
}

// A created render texture accounts for its memory with the device until it is released: colour by format (none for
// a native depth format), cube faces, volume slices, a third for mip maps, the depth buffer, times the samples.
TEST_F(TextureDeviceTest, RenderTextureMemoryIsAccountedWhileCreated) {
    struct Case {
        int width, height, volume, color, depth, dimension;
        bool mip;
        int64_t bytes;
    } cases[] = {{256, 256, 1, kRenderTexFormatARGB32, 2, kTexDim2D, false, 524288},
                 {16, 16, 1, kRenderTexFormatARGBHalf, 0, kTexDimCUBE, false, 16 * 16 * 8 * 6},
                 {16, 16, 4, kRenderTexFormatARGB32, 1, kTexDim3D, false, 16 * 16 * 4 * 4 + 16 * 16 * 2},
                 {16, 16, 1, kRenderTexFormatARGB32, 0, kTexDim2D, true, 1024 + 1024 / 3},
                 {8, 8, 1, 21, 0, kTexDim2D, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RenderTexture::GetRenderTextureMemorySize(c.width, c.height, c.volume, c.color, c.depth, c.dimension,
                                                            c.mip),
                  c.bytes)
            << c.color << " " << c.dimension;
    DeviceCaps& caps = GetDeviceCaps();
    const bool savedNative = caps.hasNativeDepthTexture;
    caps.hasNativeDepthTexture = true;
    EXPECT_EQ(RenderTexture::GetRenderTextureMemorySize(8, 8, 1, kRenderTexFormatDepth, 1, kTexDim2D, false), 128);
    caps.hasNativeDepthTexture = false;
    EXPECT_EQ(RenderTexture::GetRenderTextureMemorySize(8, 8, 1, kRenderTexFormatDepth, 1, kTexDim2D, false), 384);
    caps.hasNativeDepthTexture = savedNative;

    RenderTexture* target = Make<RenderTexture>();
    target->SetWidth(256);
    target->SetHeight(256);
    target->SetAntiAliasing(4);
    EXPECT_EQ(target->GetMemorySize(), 4u * 524288u);
    const int64_t before = GetDeviceRenderTextureMemoryBytes();
    ASSERT_TRUE(target->Create());
    EXPECT_EQ(GetDeviceRenderTextureMemoryBytes() - before, int64_t(target->GetMemorySize()));
    target->Release();
    EXPECT_EQ(GetDeviceRenderTextureMemoryBytes(), before);
}

// Creation follows the device: a power-of-two size it cannot take is halved until it can (any other size is
// refused), mip maps are asked for with the device's mip-map surface flag, and a native depth texture without a
// depth buffer gets a 16-bit one.
TEST_F(TextureDeviceTest, RenderTextureCreationFitsTheDeviceAndAsksForWhatTheTextureWants) {
    DeviceCaps& caps = GetDeviceCaps();
    const DeviceCaps saved = caps;
    caps.maxRenderTextureSize = 64;
    RenderTexture* large = Make<RenderTexture>();
    large->SetWidth(256);
    large->SetHeight(128);
    ASSERT_TRUE(large->Create());
    EXPECT_EQ(large->GetDataWidth(), 64);
    EXPECT_EQ(large->GetDataHeight(), 32);
    EXPECT_FLOAT_EQ(large->GetTexelSizeX(), 1.0f / 64.0f);
    LogCapture log;
    RenderTexture* odd = Make<RenderTexture>();
    odd->SetWidth(100);
    odd->SetHeight(100);
    EXPECT_FALSE(odd->Create());
    EXPECT_TRUE(log.Contains("RenderTexture.Create failed: requested size is too large."));
    caps.maxRenderTextureSize = 3;
    RenderTexture* tiny = Make<RenderTexture>();
    tiny->SetWidth(8);
    tiny->SetHeight(8);
    EXPECT_FALSE(tiny->Create());
    EXPECT_TRUE(log.Contains("RenderTexture.Create failed: maxRenderTextureSize is too small"));
    caps = saved;

    RenderTexture* mipped = Make<RenderTexture>();
    mipped->SetWidth(16);
    mipped->SetHeight(16);
    mipped->SetMipMap(true);
    ASSERT_TRUE(mipped->Create());
    const auto* color = static_cast<const RenderSurfaceGLES*>(mipped->GetColorSurfaceHandle().object);
    EXPECT_EQ(color->flags & 0x82u, 0x82u) << "mip-mapped, regenerated after rendering";

    if (caps.hasNativeDepthTexture && caps.renderTextureFormatSupported[kRenderTexFormatDepth]) {
        RenderTexture* depth = Make<RenderTexture>();
        depth->SetWidth(16);
        depth->SetHeight(16);
        depth->SetColorFormat(kRenderTexFormatDepth);
        depth->SetDepthFormat(0);
        log.Clear();
        ASSERT_TRUE(depth->Create());
        EXPECT_TRUE(log.Contains("Depth|ShadowMap RenderTexture requested without a depth buffer. Changing to a 16 "
                                 "bit depth buffer."));
        EXPECT_EQ(depth->GetDepthFormat(), 1);
    }
    // Half-float targets sample with Point on a device without linear half-float filtering, and keep their filter
    // on one with it.
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear half filtering" : "no linear half filtering");
        caps.hasHalfFloatLinearFilter = linear;
        RenderTexture* half = Make<RenderTexture>();
        half->SetColorFormat(kRenderTexFormatARGBHalf);
        half->GetSettings().m_FilterMode = 1;
        half->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        EXPECT_EQ(half->GetSettings().m_FilterMode, linear ? 1 : 0);
    }
    caps.hasHalfFloatLinearFilter = saved.hasHalfFloatLinearFilter;
}

// The vertical texel size's sign: the GL ES devices keep the GL texture origin and leave it alone; a device without it
// (the null device here, as the Metal device) marks unflipped render textures with a negative size.
TEST_F(TextureDeviceTest, TheVerticalTexelSizeSignFollowsTheDevicesTextureOrigin) {
    RenderTexture* target = Make<RenderTexture>();
    target->SetWidth(8);
    target->SetHeight(4);
    ASSERT_TRUE(target->Create());
    EXPECT_TRUE(target->FixVerticalTexelSizeSign(false));
    EXPECT_FLOAT_EQ(target->GetTexelSizeY(), 0.25f) << "the GL ES device changes nothing";
    target->Release();

}

// The attenuation of a light at x = (distance / range)^2: 1 / (1 + 25x), faded linearly to 0 from x = 0.64000005 to 1.
TEST(LightAttenuationTest, FadesFromItsStartToTheRange) {
    const auto a = [](float x) { return 1.0f / (1.0f + 25.0f * x); };
    const float fadeStart = 0.64000005f;
    const float justBelow = std::nextafter(fadeStart, 0.0f); // 0.64f: still unfaded
    const float inside = std::nextafter(fadeStart, 1.0f);
    struct Case {
        float x, expected;
    } cases[] = {{0.0f, 1.0f},
                 {0.5f, a(0.5f)},
                 {justBelow, a(justBelow)},
                 {inside, a(inside) * ((inside - fadeStart) / -0.35999995f + 1.0f)},
                 {0.82f, a(0.82f) * ((0.82f - fadeStart) / -0.35999995f + 1.0f)},
                 {1.5f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(LightAttenuateNormalized(c.x), c.expected) << c.x;
    EXPECT_NEAR(LightAttenuateNormalized(1.0f), 0.0f, 1e-7f);
    // The device's quadratic factor, 25 / r²: at the range itself 1 / (1 + 25) as the lookup's a(1).
    for (const auto& [range, factor] : {std::pair{5.0f, 1.0f}, {0.5f, 100.0f}, {10.0f, 0.25f}})
        EXPECT_FLOAT_EQ(LightQuadraticAttenuation(range), factor) << range;
}

TEST(RenderTextureTexelSignTest, ADeviceWithoutTheGlOriginMarksUnflippedTargets) {
    SetGfxDevice(CreateNullGfxDevice());
    auto* target = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    target->Reset();
    target->SetWidth(8);
    target->SetHeight(4);
    target->AwakeFromLoad(kDefaultAwakeFromLoad);
    struct Case {
        bool flipped;
        float expected;
        bool answer;
    } steps[] = {{false, -0.25f, false}, {false, -0.25f, true}, {true, 0.25f, false}, {true, 0.25f, false}};
    for (const Case& c : steps) {
        EXPECT_EQ(target->FixVerticalTexelSizeSign(c.flipped), c.answer) << c.flipped;
        EXPECT_FLOAT_EQ(target->GetTexelSizeY(), c.expected) << c.flipped;
    }
    DestroySingleObject(target);
    DestroyGfxDevice();
}

namespace {
// Counts the device calls the texture code makes, by name.
class CountingDevice : public GfxNullDevice {
public:
    explicit CountingDevice(std::map<std::string, int>& counts) : m_Counts(counts) {}
    void OnCall(const char* operation) const override { ++m_Counts[operation]; }

private:
    std::map<std::string, int>& m_Counts;
};
} // namespace

namespace {
// A device that keeps a record of its own for a native texture, as Metal does: WrapNativeTexture makes one.
class WrappingDevice : public CountingDevice {
public:
    explicit WrappingDevice(std::map<std::string, int>& counts) : CountingDevice(counts) {
        m_Renderer = kGfxRendererMetal;
    }
    void* WrapNativeTexture(void* nativeTexture) override {
        GfxNullDevice::WrapNativeTexture(nativeTexture);
        m_Record = nativeTexture;
        return &m_Record;
    }
    void* m_Record = nullptr;
};
} // namespace

// A texture made over a native texture takes the device's record of it from WrapNativeTexture and enters it under
// its ID in the texture-ID map; a device that answers with the native texture itself gets RegisterNativeTexture.
TEST(TextureUsersTest, ANativeTextureEntersTheDevicesWrappedRecordUnderItsID) {
    int native = 0;
    for (const bool wraps : {true, false}) {
        SCOPED_TRACE(wraps);
        std::map<std::string, int> calls;
        WrappingDevice* wrapping = wraps ? new WrappingDevice(calls) : nullptr;
        SetGfxDevice(wraps ? static_cast<GfxDevice*>(wrapping) : new CountingDevice(calls));
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        texture->Reset();
        ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, reinterpret_cast<intptr_t>(&native)));
        const TextureID id = texture->GetTextureID();
        EXPECT_EQ(calls["WrapNativeTexture"], 1);
        if (wraps) {
            EXPECT_EQ(TextureIDMap::Find(id, TextureRecordKind::kMetal), &wrapping->m_Record);
            EXPECT_EQ(wrapping->m_Record, &native);
            EXPECT_EQ(calls["RegisterNativeTexture"], 0);
            TextureIDMap::Remove(id, TextureRecordKind::kMetal);
        } else {
            EXPECT_EQ(TextureIDMap::Find(id, TextureRecordKind::kMetal), nullptr);
            EXPECT_EQ(calls["RegisterNativeTexture"], 1);
        }
        DestroySingleObject(texture);
        DestroyGfxDevice();
    }
}

// The user list of a texture: a reload of every texture empties it (the bindings keep their device texture), and
// giving the resources back detaches the bindings onto their defaults and frees the texture ID on the real device
// (the render thread's, when a threaded client is the main-thread device). The colour-space setter re-applies only
// on a change, and only a 2D texture may allow sides that are not powers of two.
TEST(TextureUsersTest, ReloadClearsReleaseDetachesAndTheRealDeviceGetsTheIDs) {
    std::map<std::string, int> mainCalls, realCalls;
    SetGfxDevice(new CountingDevice(mainCalls));
    CountingDevice real(realCalls);
    SetRealGfxDevice(&real);
    const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
    const TextureID id = texture->GetTextureID();

    const int applied = mainCalls["SetTextureParams"];
    texture->ChangeStoredColorSpace(1);
    EXPECT_EQ(texture->GetStoredColorSpace(), 1);
    EXPECT_EQ(mainCalls["SetTextureParams"], applied + 1);
    texture->ChangeStoredColorSpace(1);
    EXPECT_EQ(mainCalls["SetTextureParams"], applied + 1);

    auto* volume = static_cast<Texture3D*>(
        Object::Produce(Texture3D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    volume->Reset();
    const Texture* asTexture = volume;
    EXPECT_FALSE(asTexture->AllowsNPOTSize());
    asTexture = texture;
    EXPECT_EQ(asTexture->AllowsNPOTSize(), texture->Texture2D::AllowsNPOTSize());
    DestroySingleObject(volume);

    Tincture::PropertySheet before;
    before.SetTexture(mainTex, texture);
    Texture::ReloadAll(true, false, false);
    EXPECT_EQ(texture->GetBindingCount(), 0u);
    EXPECT_EQ(before.GetTexEnv(mainTex)->GetTexture(), nullptr);
    EXPECT_EQ(before.GetTexEnv(mainTex)->GetTextureID(), id);

    Tincture::PropertySheet after;
    after.SetTexture(mainTex, texture);
    const int mainFrees = mainCalls["FreeTextureID"], realFrees = realCalls["FreeTextureID"];
    EXPECT_TRUE(texture->ReleaseResources());
    EXPECT_EQ(texture->GetBindingCount(), 0u);
    EXPECT_EQ(after.GetTexEnv(mainTex)->GetTexture(), nullptr);
    EXPECT_NE(after.GetTexEnv(mainTex)->GetTextureID(), id);
    EXPECT_EQ(realCalls["FreeTextureID"], realFrees + 2); // the texture ID and the padded copy's
    EXPECT_EQ(mainCalls["FreeTextureID"], mainFrees);
    DestroySingleObject(texture);
    SetRealGfxDevice(nullptr);
    DestroyGfxDevice();
}

namespace {
// Keeps what the texture code uploads, per texture ID.
class UploadCapturingDevice : public GfxNullDevice {
public:
    void UploadTexture2D(TextureID texture, int, const uint8_t* data, int dataSize, int width, int height, int format,
                         int, uint32_t, int, int, int) override {
        Upload& upload = uploads[texture.m_ID];
        upload.bytes.assign(data, data + dataSize);
        upload.width = width;
        upload.height = height;
        upload.format = format;
    }
    struct Upload {
        std::vector<uint8_t> bytes;
        int width = 0, height = 0, format = 0;
    };
    std::map<int32_t, Upload> uploads;
};
} // namespace

// The scaled image of a texture whose device size differs fills each device level from the data level nearest its
// size by the highest set bits (as ExtractImage picks it): a 5 x 3 mip-mapped texture on a device that wants
// powers of two with mip maps gets 8 x 4, and its level 1 (4 x 2) comes from data level 0 (5 x 3), not level 1
// (2 x 1). The padded copy takes the same-index level, unscaled.
TEST(TextureUploadTest, ScaledLevelsComeFromTheNearestDataLevel) {
    const int savedNpot = GetDeviceCaps().npotSupport;
    GetDeviceCaps().npotSupport = 1;
    auto* device = new UploadCapturingDevice();
    SetGfxDevice(device);
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(5, 3, kTexFormatRGBA32, Texture2D::kMipmapMask));
    ASSERT_EQ(texture->GetGLWidth(), 8);
    uint8_t* data = texture->GetRawImageData(0);
    const int64_t level1 = texture->GetMipLevelOffset(1);
    for (int64_t i = 0; i < texture->GetCompleteImageSize(); i += 4) {
        const bool top = i < level1;
        const uint8_t pixel[4] = {uint8_t(top ? 255 : 0), uint8_t(top ? 0 : 255), 0, 255};
        std::memcpy(data + i, pixel, 4);
    }
    texture->UploadTexture(true);
    ASSERT_TRUE(texture->IsPaddedCopyUploaded());
    const UploadCapturingDevice::Upload& scaled = device->uploads[texture->Texture::GetTextureID().m_ID];
    const UploadCapturingDevice::Upload& padded = device->uploads[texture->GetPaddedTextureID().m_ID];
    ASSERT_EQ(scaled.width, 8);
    const size_t scaledLevel1 = size_t(CalculateImageSize(8, 4, kTexFormatRGBA32));
    ASSERT_GE(scaled.bytes.size(), scaledLevel1 + 8 * 4);
    for (int pixel = 0; pixel < 8; ++pixel) { // 4 x 2 pixels of level 1
        EXPECT_EQ(scaled.bytes[scaledLevel1 + size_t(pixel) * 4], 255) << pixel;
        EXPECT_EQ(scaled.bytes[scaledLevel1 + size_t(pixel) * 4 + 1], 0) << pixel;
    }
    ASSERT_GE(padded.bytes.size(), scaledLevel1 + 4);
    EXPECT_EQ(padded.bytes[scaledLevel1 + 1], 255); // the padded copy's level 1 is data level 1
    DestroySingleObject(texture);
    DestroyGfxDevice();
    GetDeviceCaps().npotSupport = savedNpot;
}

// Pixel memory is one 32-byte aligned block under the texture label, or under the object's own label when that is
// the texture-cache label (the two labels are served by different allocators).
TEST(TexturePixelMemoryTest, PixelsAreAlignedAndLabelled) {
    MemoryManager& manager = GetMemoryManager();
    ASSERT_TRUE(manager.IsActive());
    for (MemLabelId objectLabel : {kMemTexture, kMemTextureCache, kMemDefault}) {
        SCOPED_TRACE(int(objectLabel));
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, objectLabel, ObjectCreationMode::CreateDefault));
        texture->Reset();
        ASSERT_TRUE(texture->InitTexture(3, 3, kTexFormatRGB24, 0));
        const uint8_t* pixels = texture->GetRawImageData(0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pixels) % 32, 0u);
        const MemLabelId expected = objectLabel == kMemTextureCache ? kMemTextureCache : kMemTexture;
        EXPECT_TRUE(manager.GetAllocator(expected)->Contains(pixels));
        EXPECT_EQ(manager.GetAllocator(kMemTexture)->Contains(pixels), expected == kMemTexture);
        DestroySingleObject(texture);
    }
}

// A compressed level laid out in a larger block image: the nearest level by the highest set bit, moved to the next
// smaller one when it has more blocks than the destination; the rest is zero, as is every image of a format without
// 4 x 4 blocks.
TEST(Texture2DCompressedCopyTest, CopiesTheLevelThatFitsIntoTheBlockRows) {
    const auto make = [] {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        texture->Reset();
        return texture;
    };
    Texture2D* texture = make();
    ASSERT_TRUE(texture->InitTexture(12, 12, kTexFormatDXT1, Texture2D::kMipmapMask));
    ASSERT_EQ(texture->CountDataMipmaps(), 4); // 12, 6, 3, 1: 3 x 3, 2 x 2, 1 and 1 blocks of 8 bytes
    for (int level = 0; level < 4; ++level) {
        const int side = std::max(12 >> level, 1);
        std::memset(texture->GetRawImageData(0) + texture->GetMipLevelOffset(level), level + 1,
                    size_t(CalculateImageSize(side, side, kTexFormatDXT1)));
    }
    struct Case {
        int side, level, blocksCopied; // square destinations; level's blocks per row and rows
    } cases[] = {{16, 0, 3}, {8, 1, 2}, {4, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const int destBlocks = c.side / 4;
        std::vector<uint8_t> out(size_t(destBlocks) * destBlocks * 8, 0xEE);
        ASSERT_TRUE(texture->CopyCompressedMipLevel(out.data(), c.side, c.side, 0));
        for (int row = 0; row < destBlocks; ++row)
            for (int byte = 0; byte < destBlocks * 8; ++byte) {
                const bool copied = row < c.blocksCopied && byte < c.blocksCopied * 8;
                ASSERT_EQ(out[size_t(row) * destBlocks * 8 + byte], copied ? c.level + 1 : 0) << row << " " << byte;
            }
    }
    // ASTC with the 4 x 4 footprint (RGB and RGBA) lays out as 16-byte 4 x 4 blocks: a 4 x 4 image in an 8 x 8 one.
    for (const int format : {int(kTexFormatASTC_First), kTexFormatASTC_First + 6}) {
        SCOPED_TRACE(format);
        Texture2D* astc = make();
        ASSERT_TRUE(astc->InitTexture(4, 4, format, 0));
        std::memset(astc->GetRawImageData(0), 7, 16);
        std::vector<uint8_t> padded(size_t(CalculateImageSize(8, 8, format)), 0xEE);
        ASSERT_EQ(padded.size(), 64u);
        EXPECT_TRUE(astc->CopyCompressedMipLevel(padded.data(), 8, 8, 0));
        EXPECT_EQ(std::count(padded.begin(), padded.begin() + 16, 7), 16);
        EXPECT_EQ(std::count(padded.begin() + 16, padded.end(), 0), 48);
        DestroySingleObject(astc);
    }

    // PVRTC's twiddled blocks cannot be cut into rows: the padded image stays zero.
    Texture2D* pvrtc = make();
    ASSERT_TRUE(pvrtc->InitTexture(8, 8, kTexFormatPVRTC_RGBA4, 0));
    std::vector<uint8_t> out(size_t(CalculateImageSize(16, 16, kTexFormatPVRTC_RGBA4)), 0xEE);
    EXPECT_TRUE(pvrtc->CopyCompressedMipLevel(out.data(), 16, 16, 0));
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), std::ptrdiff_t(out.size()));

    Texture2D* empty = make();
    LogCapture log;
    EXPECT_FALSE(empty->CopyCompressedMipLevel(out.data(), 16, 16, 0));
    EXPECT_TRUE(log.Contains("Texture data can not be accessed"));
    for (Texture2D* t : {texture, pvrtc, empty})
        DestroySingleObject(t);
}

namespace {
// The null device with the target calls kept: the level asked for and the surfaces made active.
class TargetKeepingDevice : public GfxNullDevice {
public:
    void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int mipLevel, int face, uint32_t flags) override {
        GfxNullDevice::SetRenderTargetsWithFlags(count, colors, depth, mipLevel, face, flags);
        m_Color = colors[0];
        m_Depth = depth;
        m_Mip = mipLevel;
    }
    RenderSurfaceHandle GetActiveRenderColorSurface(int) override { return m_Color; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return m_Depth; }
    RenderSurfaceHandle m_Color, m_Depth;
    int m_Mip = -1;
};
} // namespace

// Rendering into a texture inverts the projection on a device that does not flip render targets itself (the null
// device, as the Metal one) unless the texture asks otherwise; the back buffer never does, and gets the window's
// viewport. The level is clamped to the chain the target's size has.
TEST(RenderTextureActiveSurfacesTest, ProjectionInversionViewportAndLevelFollowTheTarget) {
    auto* device = new TargetKeepingDevice;
    SetGfxDevice(device);
    DeviceCaps& caps = GetDeviceCaps();
    const DeviceCaps savedCaps = caps;
    caps.hasRenderToTexture = true;
    RenderManager& manager = GetRenderManager();
    const CameraRect savedWindow = manager.GetWindowRect();
    manager.SetWindowRect(CameraRect{0, 0, 320, 200});
    auto* target = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    target->Reset();
    target->SetWidth(16);
    target->SetHeight(8);
    // The texel size follows the sides as they are set.
    EXPECT_FLOAT_EQ(target->GetTexelSizeX(), 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(target->GetTexelSizeY(), 1.0f / 8.0f);
    RenderSurfaceBase first, second;
    first.width = second.width = 16;
    first.height = second.height = 8;
    RenderSurfaceHandle color(&first);
    EXPECT_TRUE(RenderTexture::SetActiveSurfaces(1, &color, RenderSurfaceHandle(), target, 9));
    EXPECT_EQ(device->m_Mip, 4) << "16 x 8 has five levels";
    EXPECT_TRUE(device->GetInvertProjectionMatrix());
    int viewport[4];
    device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 1);

    RenderSurfaceHandle none;
    EXPECT_TRUE(RenderTexture::SetActiveSurfaces(1, &none, RenderSurfaceHandle(), nullptr, 3));
    EXPECT_EQ(device->m_Mip, 0);
    EXPECT_FALSE(device->GetInvertProjectionMatrix());
    device->GetViewport(viewport);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, 320, 200}));

    target->SetFlipsProjection(false);
    color = RenderSurfaceHandle(&second);
    EXPECT_TRUE(RenderTexture::SetActiveSurfaces(1, &color, RenderSurfaceHandle(), target, 1));
    EXPECT_FALSE(device->GetInvertProjectionMatrix());
    device->GetViewport(viewport);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, 8, 4}));

    // Without render textures the device can only target the back buffer: the surfaces handed are not used.
    caps.hasRenderToTexture = false;
    color = RenderSurfaceHandle(&first);
    EXPECT_TRUE(RenderTexture::SetActiveSurfaces(1, &color, RenderSurfaceHandle(), target, 1));
    EXPECT_EQ(device->m_Color.object, device->GetBackBufferColorSurface().object);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    device->GetViewport(viewport);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, 320, 200}));
    // The back buffer's viewport is the window rectangle whatever it holds, one of no size (no screen yet) too.
    manager.SetWindowRect(CameraRect{0, 0, 0, 0});
    EXPECT_TRUE(RenderTexture::SetActiveSurfaces(1, &none, RenderSurfaceHandle(), nullptr));
    device->GetViewport(viewport);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, 0, 0}));
    caps = savedCaps;
    device->SetActiveRenderTexture(nullptr);
    manager.SetWindowRect(savedWindow);
    // Bound to a global property as the texture itself, placed at scale (1, 1) and offset (0, 0) whatever the entry
    // held before.
    const int32_t property = Tincture::PropertyNameRegistry::Init("_TestGlobalTarget");
    Tincture::GetGlobalProperties().SetTextureScale(property, 3.0f, 3.0f);
    Tincture::GetGlobalProperties().SetTextureOffset(property, 0.5f, 0.5f);
    target->SetGlobalShaderProperty(property);
    const Tincture::TexEnv* bound = Tincture::GetGlobalProperties().GetTexEnv(property);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetTextureID(), target->GetTextureID());
    EXPECT_EQ(bound->GetTexture(), target);
    EXPECT_EQ(std::vector<float>(bound->GetScaleOffset(), bound->GetScaleOffset() + 4),
              (std::vector<float>{1, 1, 0, 0}));
    EXPECT_TRUE(bound->IsRenderTexture()) << "the entry is marked as a render texture's";
    Tincture::GetGlobalProperties().SetTexture(property, nullptr);
    EXPECT_FALSE(bound->IsRenderTexture()) << "another bind clears the mark";
    DestroySingleObject(target);
    DestroyGfxDevice();
}

namespace {
// The null device with the surfaces a render texture asks for kept: texture ID or none, samples, volume depth,
// depth format and flags of each, and what is discarded and the sRGB write.
class SurfaceRecordingDevice : public GfxNullDevice {
public:
    struct Made {
        bool color;
        bool texture;
        int samples, volume, depthFormat;
        uint32_t flags;
    };
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int volume,
                                                 int, int, uint32_t flags) override {
        made.push_back({true, texture.IsValid(), samples, volume, -1, flags});
        return Surface(width, height);
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int,
                                                 int depthFormat, uint32_t flags) override {
        made.push_back({false, texture.IsValid(), samples, 0, depthFormat, flags});
        return Surface(width, height);
    }
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override { surface = RenderSurfaceHandle(); }
    void DiscardContents(RenderSurfaceHandle& surface) override { discarded.push_back(surface.object); }
    void SetSRGBWrite(bool enable) override { srgbWrite = enable; }
    RenderSurfaceHandle GetBackBufferColorSurface() override { return RenderSurfaceHandle(&backColor); }

    RenderSurfaceBase backColor;
    std::vector<Made> made;
    std::vector<RenderSurfaceBase*> discarded;
    bool srgbWrite = false;

private:
    RenderSurfaceHandle Surface(int width, int height) {
        surfaces.emplace_back(std::make_unique<RenderSurfaceBase>());
        surfaces.back()->width = width;
        surfaces.back()->height = height;
        return RenderSurfaceHandle(surfaces.back().get());
    }
    std::vector<std::unique_ptr<RenderSurfaceBase>> surfaces;
};
} // namespace

// Create always asks for both surfaces: a colour target without a depth buffer gets a depth surface the device
// never allocates (flag 64), and creation needs both; native depth gets a colour surface without a texture that is
// never drawn to (flag 64). A multisampled native depth texture keeps its samples and its depth surface no texture;
// only a plain 2D target gets a sampleable depth; mip maps and volumes go by the device.
TEST(RenderTextureSurfacesTest, CreateAsksForBothSurfacesAsTheTextureAndTheDeviceAllow) {
    auto* device = new SurfaceRecordingDevice;
    SetGfxDevice(device);
    DeviceCaps& caps = GetDeviceCaps();
    const DeviceCaps saved = caps;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasMultisample = caps.hasNativeDepthTexture = true;
    caps.hasDepthStencilTexture = true;
    caps.hasMultisampleAutoResolve = true;
    caps.maxRenderTextureSize = 1024;
    caps.npotRenderTextures = 2;
    std::fill(std::begin(caps.renderTextureFormatSupported), std::end(caps.renderTextureFormatSupported), true);
    const auto make = [](int color, int depth, int dimension, int samples) {
        auto* t = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        t->Reset();
        t->SetWidth(16);
        t->SetHeight(16);
        t->SetColorFormat(color);
        t->SetDepthFormat(depth);
        t->SetDimension(dimension);
        t->SetAntiAliasing(samples);
        return t;
    };
    using Made = SurfaceRecordingDevice::Made;
    struct Case {
        const char* what;
        int color, depth, dimension, samples;
        std::vector<Made> made; // colour first, then depth
    };
    const Case cases[] = {
        {"no depth buffer: a never-used depth surface", kRenderTexFormatARGB32, 0, kTexDim2D, 1,
         {{true, true, 1, 1, -1, 0x80}, {false, false, 1, 0, 0, 0x40}}},
        {"plain 2D with depth: sampleable depth", kRenderTexFormatARGB32, 2, kTexDim2D, 1,
         {{true, true, 1, 1, -1, 0x80}, {false, true, 1, 0, 2, 0}}},
        {"cube with depth: no sampleable depth", kRenderTexFormatARGB32, 2, kTexDimCUBE, 1,
         {{true, true, 1, 1, -1, 0x80}, {false, false, 1, 0, 2, 0}}},
        {"multisampled native depth: a never-used colour surface, depth without a texture", kRenderTexFormatDepth, 1,
         kTexDim2D, 4, {{true, false, 4, 1, -1, 0xC0}, {false, false, 4, 0, 1, 0}}},
        {"native depth: a never-used colour surface, the depth surface holds the texture", kRenderTexFormatDepth, 1,
         kTexDim2D, 1, {{true, false, 1, 1, -1, 0xC0}, {false, true, 1, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->made.clear();
        RenderTexture* t = make(c.color, c.depth, c.dimension, c.samples);
        ASSERT_TRUE(t->Create());
        ASSERT_EQ(device->made.size(), c.made.size());
        for (size_t i = 0; i < c.made.size(); ++i) {
            const Made& got = device->made[i];
            const Made& want = c.made[i];
            EXPECT_EQ(std::make_tuple(got.color, got.texture, got.samples, got.volume, got.depthFormat, got.flags),
                      std::make_tuple(want.color, want.texture, want.samples, want.volume, want.depthFormat,
                                      want.flags))
                << i;
        }
        DestroySingleObject(t);
    }
    // A device that cannot sample depth-stencil textures keeps a plain target's depth a surface without a texture.
    caps.hasDepthStencilTexture = false;
    device->made.clear();
    RenderTexture* unsampled = make(kRenderTexFormatARGB32, 2, kTexDim2D, 1);
    ASSERT_TRUE(unsampled->Create());
    ASSERT_EQ(device->made.size(), 2u);
    EXPECT_FALSE(device->made[1].texture);
    EXPECT_FALSE(unsampled->GetDepthTextureID().IsValid());
    DestroySingleObject(unsampled);
    caps.hasDepthStencilTexture = true;

    // A device without mip-mapped render textures stores no mip-map request and counts no third for it.
    caps.hasMipMappedRenderTextures = false;
    RenderTexture* mipped = make(kRenderTexFormatARGB32, 0, kTexDim2D, 1);
    mipped->SetMipMap(true);
    EXPECT_FALSE(mipped->HasMipMap());
    EXPECT_EQ(RenderTexture::GetRenderTextureMemorySize(16, 16, 1, kRenderTexFormatARGB32, 0, kTexDim2D, true), 1024);
    caps.hasMipMappedRenderTextures = true;
    // Volumes need the device's 3D render textures.
    RenderTexture* volume = make(kRenderTexFormatARGB32, 0, kTexDim3D, 1);
    LogCapture log;
    EXPECT_FALSE(volume->Create());
    EXPECT_TRUE(log.Contains("RenderTexture.Create failed: volume texture not supported."));
    caps.supports3DTextures = caps.hasRenderTo3DTexture = true;
    EXPECT_TRUE(volume->Create());

    // Discarding: a texture's colour (with its resolve surface) and/or depth, or the back buffer's; nothing for a
    // texture not created.
    RenderTexture* target = make(kRenderTexFormatARGB32, 2, kTexDim2D, 1);
    target->DiscardContents();
    EXPECT_TRUE(device->discarded.empty());
    ASSERT_TRUE(target->Create());
    // Its sampleable depth keeps one texture ID for the texture's life, found as the texture's while created.
    const TextureID depthID = target->GetDepthTextureID();
    ASSERT_TRUE(depthID.IsValid());
    EXPECT_EQ(Texture::FindTextureByID(depthID), target);
    target->Release();
    EXPECT_EQ(Texture::FindTextureByID(depthID), nullptr);
    EXPECT_FALSE(target->GetDepthTextureID().IsValid()) << "no depth to sample while not created";
    ASSERT_TRUE(target->Create());
    EXPECT_EQ(target->GetDepthTextureID(), depthID);
    RenderTexture::DiscardContentsOf(target, false, true);
    EXPECT_EQ(device->discarded, std::vector<RenderSurfaceBase*>{target->GetDepthSurfaceHandle().object});
    device->discarded.clear();
    RenderTexture::DiscardContentsOf(nullptr, true, false);
    EXPECT_EQ(device->discarded, std::vector<RenderSurfaceBase*>{device->GetBackBufferColorSurface().object});
    device->discarded.clear();
    target->DiscardContents();
    EXPECT_EQ(device->discarded.size(), 2u);

    // sRGB writes: only in linear colour space, to the back buffer and to sRGB textures. Without player settings the
    // colour space is not linear.
    RenderTexture::SetSRGBWriteForActive(nullptr);
    EXPECT_FALSE(device->srgbWrite);

    // A texture joins the registry that device recovery releases when it is awoken, not when it is constructed.
    ASSERT_TRUE(target->IsCreated());
    RenderTexture::ReleaseAll();
    EXPECT_TRUE(target->IsCreated()) << "never awoken: not registered";
    target->AwakeFromLoad(kDefaultAwakeFromLoad);
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(target->IsCreated());

    for (RenderTexture* t : {mipped, volume, target})
        DestroySingleObject(t);
    caps = saved;
    DestroyGfxDevice();
}

namespace {
// The surface-recording device with the surfaces destroyed kept in order.
class DestroyRecordingDevice : public SurfaceRecordingDevice {
public:
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override {
        destroyed.push_back(surface.object);
        SurfaceRecordingDevice::DestroyRenderSurface(surface);
    }
    std::vector<RenderSurfaceBase*> destroyed;
};
} // namespace

// Making a texture ready to render into creates it only when it has no surface, and gives null where it cannot be a
// target. Its levels are the device's: it counts one stored level even mip-mapped. Device recovery releases the
// textures in the order they were awoken, not in any order of their addresses.
TEST(RenderTextureRegistryTest, ReadyOnDemandOneStoredLevelAndReleasedInTheOrderAwoken) {
    auto* device = new DestroyRecordingDevice;
    SetGfxDevice(device);
    DeviceCaps& caps = GetDeviceCaps();
    const DeviceCaps saved = caps;
    caps.hasRenderToTexture = caps.hasMipMappedRenderTextures = true;
    caps.maxRenderTextureSize = 1024;
    caps.npotRenderTextures = 2;
    std::fill(std::begin(caps.renderTextureFormatSupported), std::end(caps.renderTextureFormatSupported), true);
    const auto make = [] {
        auto* t = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        t->Reset();
        t->SetWidth(16);
        t->SetHeight(16);
        return t;
    };
    RenderTexture* first = make();
    RenderTexture* second = make();

    EXPECT_EQ(RenderTexture::IsCreated(nullptr), nullptr);
    EXPECT_EQ(RenderTexture::IsCreated(first), first);
    EXPECT_TRUE(first->IsCreated()) << "created on demand";
    const size_t made = device->made.size();
    EXPECT_EQ(RenderTexture::IsCreated(first), first);
    EXPECT_EQ(device->made.size(), made) << "a created texture is not made again";
    second->SetWidth(0);
    {
        LogCapture log;
        EXPECT_EQ(RenderTexture::IsCreated(second), nullptr) << "its creation fails";
        RenderTexture::SetActive(second);
        EXPECT_EQ(RenderTexture::GetActive(), nullptr) << "the back buffer in its place";
    }
    caps.hasRenderToTexture = false;
    EXPECT_EQ(RenderTexture::IsCreated(first), nullptr) << "no render textures on the device";
    caps.hasRenderToTexture = true;

    second->SetWidth(16);
    second->SetMipMap(true);
    ASSERT_TRUE(second->HasMipMap());
    EXPECT_EQ(second->CountMipmaps(), 1);

    // The one at the higher address is awoken first.
    RenderTexture* early = std::max(first, second);
    RenderTexture* late = std::min(first, second);
    early->AwakeFromLoad(kDefaultAwakeFromLoad);
    late->AwakeFromLoad(kDefaultAwakeFromLoad);
    early->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_TRUE(early->Create() && late->Create());
    const std::vector<RenderSurfaceBase*> order = {
        early->GetColorSurfaceHandle().object, early->GetDepthSurfaceHandle().object,
        late->GetColorSurfaceHandle().object, late->GetDepthSurfaceHandle().object};
    device->destroyed.clear();
    RenderTexture::ReleaseAll();
    EXPECT_EQ(device->destroyed, order) << "awoken again, a texture keeps its place";

    for (RenderTexture* t : {first, second})
        DestroySingleObject(t);
    caps = saved;
    DestroyGfxDevice();
}

// A side below 1 is measured on the current camera's viewport: -n divides it, 0 takes it whole, both sides follow.
TEST_F(TextureDeviceTest, TemporarySidesBelowOneComeFromTheCurrentCamera) {
    RenderManager& manager = GetRenderManager();
    const CameraRect savedWindow = manager.GetWindowRect();
    manager.SetWindowRect(CameraRect{0, 0, 1024, 768});
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
    manager.SetCurrentCamera(camera);
    RenderTexturePool& pool = GetRenderTexturePool();
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{-2, 0, 512, 768}, Case{0, -4, 1024, 192}, Case{-3, 64, 341, 768}}) {
        RenderTexture* texture = pool.GetTemporary(c.width, c.height, 0, kRenderTexFormatARGB32);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetDataWidth(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(texture->GetDataHeight(), c.expectedHeight) << c.width << "x" << c.height;
        pool.ReleaseTemporary(texture);
    }
    EXPECT_EQ(pool.GetTemporary(0, 0, 0, kRenderTexFormatARGB32, 1), nullptr); // never for a cube map
    manager.SetCurrentCamera(nullptr);
    DestroyObjectImmediate(camera->GetGameObject());
    manager.SetWindowRect(savedWindow);
}

TEST_F(TextureDeviceTest, TemporaryPoolReusesAndReleases) {
    RenderTexturePool& pool = GetRenderTexturePool();
    const int before = pool.GetCreatedCount();
    RenderTexture* a = pool.GetTemporary(16, 16, 0, kRenderTexFormatARGB32);
    RenderTexture* b = pool.GetTemporary(16, 16, 0, kRenderTexFormatARGB32);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.GetCreatedCount(), before + 2);
    EXPECT_EQ(std::string(b->GetName()), "TempBuffer " + std::to_string(before + 2));
    EXPECT_EQ(pool.GetTemporary(0, 16, 0, 0), nullptr); // no current camera to measure
    EXPECT_EQ(pool.GetTemporary(16, 16, 0, 0, 1, 0, 3), nullptr);
    EXPECT_EQ(pool.GetTemporary(16, 8, 0, 0, 1), nullptr); // cube maps need square sides
    // The taken set's nodes come from the shared instance-ID set pool.
    EXPECT_GE(GetIntSetNodePool().GetBubbleCount(), 1u);

    pool.ReleaseTemporary(a);
    LogCapture log;
    pool.ReleaseTemporary(a);
    EXPECT_TRUE(log.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    // A matching request reuses the free texture; another size makes a new one.
    EXPECT_EQ(pool.GetTemporary(16, 16, 0, kRenderTexFormatARGB32), a);
    RenderTexture* c = pool.GetTemporary(32, 32, 0, kRenderTexFormatARGB32);
    EXPECT_EQ(pool.GetCreatedCount(), before + 3);
    // An sRGB request goes through the texture's sRGB setter: in gamma space (no player settings) the texture is
    // made without sRGB, and the next such request finds it.
    RenderTexture* srgb = pool.GetTemporary(8, 8, 0, kRenderTexFormatARGB32, 0, 2);
    ASSERT_NE(srgb, nullptr);
    EXPECT_FALSE(srgb->GetSRGB());
    pool.ReleaseTemporary(srgb);
    EXPECT_EQ(pool.GetTemporary(8, 8, 0, kRenderTexFormatARGB32, 0, 2), srgb);
    pool.ReleaseTemporary(srgb);
    EXPECT_EQ(pool.GetCreatedCount(), before + 4);

    const int32_t id = c->GetInstanceID();
    pool.ReleaseTemporary(c);
    for (int i = 0; i < 15; ++i)
        pool.GarbageCollect(15);
    EXPECT_NE(Object::IDToPointer(id), nullptr);
    pool.GarbageCollect(15);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    pool.ReleaseTemporary(a);
    pool.ReleaseTemporary(b);
    pool.GarbageCollect(0);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    EXPECT_EQ(pool.GetTakenCount(), 0u);

    // The engine's clean-up frees the pool's bookkeeping only (the world's tear-down destroys the textures through
    // Cleanup), and a new start-up makes a fresh one: its names count from 1 again.
    RenderTexture* taken = pool.GetTemporary(16, 16, 0, kRenderTexFormatARGB32);
    const int32_t takenID = taken->GetInstanceID();
    DestroyRenderTexturePool();
    EXPECT_EQ(Object::IDToPointer(takenID), taken) << "the texture is not the pool's to destroy here";
    DestroySingleObject(taken);
    CreateRenderTexturePool();
    RenderTexture* fresh = GetRenderTexturePool().GetTemporary(16, 16, 0, kRenderTexFormatARGB32);
    EXPECT_EQ(std::string(fresh->GetName()), "TempBuffer 1");
    GetRenderTexturePool().ReleaseTemporary(fresh);
}

TEST_F(TextureDeviceTest, CubemapAndTexture3DChecks) {
    Cubemap* cube = Make<Cubemap>();
    LogCapture log;
    EXPECT_FALSE(cube->InitTexture(64, 32, kTexFormatRGBA32));
    EXPECT_TRUE(log.Contains("Cubemap faces must be square"));
    EXPECT_FALSE(cube->InitTexture(48, 48, kTexFormatRGBA32));
    EXPECT_TRUE(log.Contains("Texture has non-power of two size"));
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    EXPECT_EQ(cube->GetImageCount(), 6);
    cube->SetIsReadable(false);
    cube->UploadTexture(true);
    EXPECT_TRUE(cube->IsUploaded());
    EXPECT_FALSE(cube->HasPixelMemory());

    Texture3D* volume = Make<Texture3D>();
    EXPECT_FALSE(volume->InitTexture(16, 16, 16, kTexFormatDXT1, false));
    EXPECT_TRUE(log.Contains("Invalid texture format for Texture3D"));
    EXPECT_FALSE(volume->InitTexture(2048, 1, 1, kTexFormatAlpha8, false));
    EXPECT_TRUE(log.Contains("Texture3D has out of range width / height / depth"));
    std::vector<uint8_t> slice(16, 0);
    Texture& asTexture = *volume;
    EXPECT_FALSE(asTexture.ExtractImage(MakeImageReference(4, 4, 4, kTexFormatAlpha8, slice.data())));
    ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatAlpha8, true));
    EXPECT_EQ(volume->CountMipmaps(), 3);
    EXPECT_EQ(volume->GetDataSize(), 64 + 8 + 1);
    EXPECT_EQ(volume->GetMemorySize(), 73u);
    // The first slice is what a caller's image gets.
    for (int i = 0; i < 64; ++i)
        volume->GetImageData()[i] = uint8_t(i);
    ASSERT_TRUE(asTexture.ExtractImage(MakeImageReference(4, 4, 4, kTexFormatAlpha8, slice.data())));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(slice[size_t(i)], i) << i;
    // The render texture's pixels are on the device only.
    RenderTexture* target = Make<RenderTexture>();
    EXPECT_FALSE(static_cast<Texture&>(*target).ExtractImage(MakeImageReference(4, 4, 4, kTexFormatAlpha8, slice.data())));
}

TEST_F(TextureDeviceTest, TexturesReadOnTheLoadingThreadAreUploadedFromTheQueue) {
    Texture2D* first = Make<Texture2D>();
    Texture2D* second = Make<Texture2D>();
    ASSERT_TRUE(first->InitTexture(8, 8, kTexFormatARGB32));
    ASSERT_TRUE(second->InitTexture(8, 8, kTexFormatARGB32));
    // The loading thread queues what it read; nothing is uploaded until the main thread takes the queue.
    std::thread loader([&] {
        first->AfterLoadOnLoadingThread();
        second->AfterLoadOnLoadingThread();
    });
    loader.join();
    EXPECT_EQ(Texture2D::GetQueuedTextureCount(), 2u);
    EXPECT_FALSE(first->IsUploaded());
    // A texture destroyed while queued leaves the queue.
    m_Made.erase(std::find(m_Made.begin(), m_Made.end(), second));
    DestroySingleObject(second);
    EXPECT_EQ(Texture2D::GetQueuedTextureCount(), 1u);
    Texture2D::IntegrateLoadedTextures();
    EXPECT_TRUE(first->IsUploaded());
    EXPECT_EQ(Texture2D::GetQueuedTextureCount(), 0u);
}

TEST_F(TextureDeviceTest, BuiltinTexturesAreMadeOnceAndBound) {
    InitializeBuiltinTextures();
    std::vector<Object*> before;
    Object::FindObjectsOfType(Texture::kClassID, &before, false);
    InitializeBuiltinTextures();
    std::vector<Object*> after;
    Object::FindObjectsOfType(Texture::kClassID, &after, false);
    EXPECT_EQ(before.size(), after.size()) << "a second call makes nothing";

    Texture2D* white = GetWhiteTexture();
    Texture2D* black = GetBlackTexture();
    ASSERT_NE(white, nullptr);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(white->GetHideFlags(), uint32_t(kHideAndDontSave));
    EXPECT_EQ(white->GetRawImageData()[0], 255);
    EXPECT_EQ(black->GetRawImageData()[3], 0) << "black is transparent";
    // Halo falloff: centre full, edge empty, a quarter of the way in (d² = 0.25) 191.
    Texture2D* halo = GetHaloTexture();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->GetRawImageData()[32 * 64 + 32], 255);
    EXPECT_EQ(halo->GetRawImageData()[32 * 64 + 0], 0);
    EXPECT_EQ(halo->GetRawImageData()[32 * 64 + 16], 191);
    EXPECT_EQ(halo->GetSettings().m_WrapMode, int(kTexWrapClamp));
    Texture2D* attenuation = GetAttenuationTexture();
    ASSERT_NE(attenuation, nullptr);
    const int bpp = GetBytesPerPixel(attenuation->GetTextureFormat());
    EXPECT_EQ(attenuation->GetRawImageData()[bpp - 1], 255) << "full at the light";
    EXPECT_EQ(attenuation->GetRawImageData()[1023 * bpp + bpp - 1], 0) << "nothing at the range";
    // The random rotations: the first pixel is the generator's first step from its fixed seed.
    // State (x, y, z, w) = (0, 1, 0x6C078966, 0x714ACB3F): with x = 0 the step's t is 0.
    const uint32_t w = 0x714ACB3Fu ^ (0x714ACB3Fu >> 19);
    const float angle = float(w & 0x7FFFFF) / 8388607.0f * 6.2831855f;
    Texture2D* rotation = GetRandomRotationTexture();
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->GetRawImageData()[0], uint8_t((0.5f + 0.5f * std::cos(angle)) * 255.0f + 0.5f));
    EXPECT_EQ(rotation->GetRawImageData()[2], uint8_t((0.5f + 0.5f * std::sin(angle)) * 255.0f + 0.5f));

    // Bound to the device's slots, with a default texture per dimension.
    const BuiltinShaderParamValues& params = m_Gles->GetBuiltinParamValues();
    EXPECT_EQ(params.GetTexture(0).texture, white->GetTextureID()) << "slot \"white\"";
    const BuiltinVector4& texel = params.GetVector(FindBuiltinVectorParam("white_TexelSize"));
    EXPECT_FLOAT_EQ(texel.x, 1.0f / float(white->GetGLWidth()));
    EXPECT_FLOAT_EQ(texel.z, float(white->GetGLWidth()));
    EXPECT_FLOAT_EQ(texel.w, float(white->GetGLHeight()));
    // The slot's binding follows its texture: a mip bias set on the texture reaches what a lookup of "white" binds.
    white->SetMipMapBias(0.5f);
    const Tincture::PropertySheet sheet;
    const Tincture::TexEnv* whiteBinding =
        sheet.FindTexture(Tincture::PropertyNameRegistry::Init("white"), kTexDim2D, nullptr);
    ASSERT_NE(whiteBinding, nullptr);
    EXPECT_EQ(whiteBinding->GetTextureID(), white->GetTextureID());
    EXPECT_FLOAT_EQ(whiteBinding->GetMipBias(), 0.5f);
    white->SetMipMapBias(0.0f);
    EXPECT_TRUE(GetDefaultTextureIDForDimension(2).IsValid());
    EXPECT_EQ(GetDefaultTextureIDForDimension(5), GetDefaultTextureIDForDimension(2));
    EXPECT_TRUE(GetDefaultTextureIDForDimension(4).IsValid());
    EXPECT_FALSE(GetDefaultTextureIDForDimension(0).IsValid());
    EXPECT_EQ(GetDefaultTextureIDForDimension(3).IsValid(), GetDeviceCaps().supports3DTextures);
    CleanupBuiltinTextures();
    EXPECT_EQ(GetWhiteTexture(), nullptr);
}

namespace {
// Records where the texture asked the device to read from.
class ReadbackRecorder : public GfxNullDevice {
public:
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override {
        reads.push_back({left, bottom, width, height});
        return GfxNullDevice::ReadbackImage(image, left, bottom, width, height, destX, destY);
    }
    std::vector<std::array<int, 4>> reads;
};
} // namespace

// Reading from the screen: the rectangle is in the window's coordinates (moved by its origin), and a read outside a
// frame is reported but still made.
TEST(TextureReadPixelsTest, ScreenReadsAreInWindowCoordinatesAndReportedOutsideAFrame) {
    auto* device = new ReadbackRecorder();
    SetGfxDevice(device);
    const CameraRect savedWindow = GetRenderManager().GetWindowRect();
    GetRenderManager().SetWindowRect(CameraRect{10, 20, 64, 64});
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatARGB32, 0));
    {
        LogCapture log;
        texture->ReadPixels(0, 1, 2, 4, 4, 0, 0, false, false);
        EXPECT_TRUE(log.Contains("ReadPixels was called to read pixels from system frame buffer, while not inside "
                                 "drawing frame."));
    }
    ASSERT_EQ(device->reads.size(), 1u);
    EXPECT_EQ(device->reads[0], (std::array<int, 4>{11, 22, 4, 4}));
    device->BeginFrame();
    LogCapture quiet;
    texture->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_FALSE(quiet.Contains("not inside drawing frame"));
    // Alpha8 is read back on the GL ES and Metal devices only, not on this one.
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatAlpha8, 0));
    texture->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(quiet.Contains("Unsupported image format - the texture needs to be ARGB32 or RGB24"));
    EXPECT_EQ(device->reads.size(), 2u);
    device->EndFrame();
    GetRenderManager().SetWindowRect(savedWindow);
    DestroySingleObject(texture);
    DestroyGfxDevice();
}
