/*
 * These tests drive a webcam texture over a null graphics device that records every upload, so
 * size, format and pixels can be compared without a GPU. A test lists fake cameras, calls Play,
 * hands frames to the capture controller and runs the audio module's UpdateVideoTextures, which
 * moves the newest frame to the device. Some tests skip the camera and size or upload the
 * texture's buffer directly. The camera list, the capture hooks, the device and its
 * non-power-of-two capability are global, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/api/Audio.h"
#include "engine/audio/video/WebCamTexture.h"
#include "engine/core/object/hooks/IAudio.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/render/image/Image.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "platform/ios/CameraCapture.h"
#include "tests/support/LogCapture.h"

namespace {

// Keeps what reaches the device texture: every full upload (size, format, pixels) and every sub-image upload.
class VideoUploadRecorder : public GfxNullDevice {
public:
    // Pixels are held as 32-bit words, copied at the time of the call. The whole flag tells an
    // upload that defines the device image from one that only rewrites part of it.
    struct Upload {
        int width, height, format;
        std::vector<uint32_t> pixels;
        bool whole;
    };
    std::vector<Upload> uploads;
    // The caller's pointer exactly as passed, kept only to compare addresses. It may dangle once
    // the upload returns, so read the copied pixels instead.
    const uint8_t* lastData = nullptr;

    // Changes only which renderer the device reports. Call it before Play, because the placeholder
    // shown on Metal is uploaded while the capture opens.
    void UseMetal() { m_Renderer = kGfxRendererMetal; }
    int CountWhole() const {
        int n = 0;
        for (const Upload& u : uploads)
            n += u.whole ? 1 : 0;
        return n;
    }

    void UploadTexture2D(TextureID, int, const uint8_t* data, int dataSize, int width, int height, int format, int,
                         uint32_t, int, int, int) override {
        Keep(data, dataSize, width, height, format, true);
    }
    void UploadTextureSubData2D(TextureID, const uint8_t* data, int dataSize, int, int, int, int width, int height,
                                int format, int) override {
        Keep(data, dataSize, width, height, format, false);
    }
    // The handle is noted and then passed on, so the base still does its own registration.
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) override {
        lastNative = nativeTexture;
        GfxNullDevice::RegisterNativeTexture(texture, nativeTexture);
    }
    intptr_t lastNative = 0;

private:
    void Keep(const uint8_t* data, int dataSize, int width, int height, int format, bool whole) {
        // The vector is sized in words but the copy below counts bytes, so dataSize has to be a
        // multiple of four. A 4 x 2 BGRA32 image gives 32 bytes and 8 words.
        Upload upload{width, height, format, std::vector<uint32_t>(size_t(dataSize) / 4), whole};
        // An upload without data may come with a null pointer, which must not reach memcpy. It is
        // still recorded, with no pixels.
        if (dataSize > 0)
            std::memcpy(upload.pixels.data(), data, size_t(dataSize));
        uploads.push_back(std::move(upload));
        lastData = data;
    }
};

class VideoTextureTest : public ::testing::Test {
protected:
    // The camera list starts empty so that no test depends on cameras another one left behind. The
    // capability value is saved here because tests overwrite it in place.
    void SetUp() override {
        device = new VideoUploadRecorder();
        SetGfxDevice(device);
        savedNpot = GetDeviceCaps().npotSupport;
        ios::SetCaptureDevices({});
    }
    // Textures go first, while the device and hooks they were used with are still installed. The
    // recorder is replaced last, and the device pointer must not be used after that.
    void TearDown() override {
        for (WebCamTexture* texture : textures)
            DestroySingleObject(texture);
        ios::SetCaptureDevices({});
        ios::SetCameraCaptureShellHooks({});
        GetDeviceCaps().npotSupport = savedNpot;
        SetGfxDevice(CreateNullGfxDevice());
    }
    // An empty device name selects the first camera listed. The texture is noted for TearDown to
    // destroy, so a test that destroys one itself must first take it off the list.
    WebCamTexture* NewWebCam(const char* deviceName = "") {
        auto* texture = dynamic_object_cast<WebCamTexture>(
            Object::Produce(WebCamTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        EXPECT_NE(texture, nullptr);
        texture->SetDevice(deviceName);
        textures.push_back(texture);
        return texture;
    }
    // The base's buffer (the webcam's own accessor answers only for an open capture).
    static uint32_t* CpuBuffer(WebCamTexture& texture) { return texture.BaseVideoTexture::GetImageBuffer(); }
    // Fills a whole frame of the camera's size with one pixel value. Without Metal the frame waits
    // in the controller until the next UpdateVideoTextures.
    static void Frame(WebCamTexture& texture, uint32_t pixel) {
        ios::DeliverCameraFrame(texture.GetCaptureController(), pixel);
    }

    VideoUploadRecorder* device = nullptr;
    int savedNpot = 0;
    std::vector<WebCamTexture*> textures;
};

TEST_F(VideoTextureTest, VideoMemoryIsPaddedWithAnEdgeRowAndColumn) {
    // Without non-power-of-two support the device texture grows to the next powers of two and the
    // buffer gains one edge pixel on each padded axis. For 100 x 50 that is a 128 x 64 texture, a
    // buffer of 101 x 51 and a scale of 100 / 128 = 50 / 64 = 0.78125. For 3 x 5 the scales are 3
    // / 4 and 5 / 8.
    struct Case {
        int npot, width, height;
        int paddedWidth, paddedHeight, stride, rows;
        float uvX, uvY;
        bool bufferUploadedDirectly;
    } cases[] = {
        {0, 100, 50, 128, 64, 101, 51, 0.78125f, 0.78125f, false},
        {0, 64, 64, 64, 64, 64, 64, 1.0f, 1.0f, true},
        {1, 100, 50, 100, 50, 100, 50, 1.0f, 1.0f, true},
        {0, 3, 5, 4, 8, 4, 6, 0.75f, 0.625f, false},
    };
    for (const Case& c : cases) {
        GetDeviceCaps().npotSupport = c.npot;
        WebCamTexture* texture = NewWebCam();
        // A material showing the picture samples only its part of the padded texture.
        const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
        Tincture::PropertySheet sheet;
        // The texture is bound before its video memory exists, so the scale has to reach a sheet
        // that already holds it.
        sheet.SetTexture(mainTex, texture);
        device->uploads.clear();
        texture->InitVideoMemory(c.width, c.height);
        const float* st = sheet.GetVectorRef(Tincture::PropertyNameRegistry::Init("_MainTex_ST"));
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st[0], c.uvX);
        EXPECT_EQ(st[1], c.uvY);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " npot " << c.npot);
        EXPECT_EQ(texture->GetPaddedWidth(), c.paddedWidth);
        EXPECT_EQ(texture->GetPaddedHeight(), c.paddedHeight);
        EXPECT_EQ(texture->GetStride(), c.stride);
        EXPECT_EQ(texture->GetRows(), c.rows);
        EXPECT_EQ(texture->GetUVScaleX(), c.uvX);
        EXPECT_EQ(texture->GetUVScaleY(), c.uvY);
        // The size counts the padded device texture at four bytes a pixel, not the smaller buffer:
        // 128 x 64 gives 32768 bytes.
        EXPECT_EQ(texture->GetMemorySize(), size_t(c.paddedWidth) * c.paddedHeight * 4);
        EXPECT_TRUE(texture->DidUpdateThisFrame());
        ASSERT_EQ(device->uploads.size(), 1u);
        const auto& upload = device->uploads[0];
        EXPECT_EQ(upload.width, c.paddedWidth);
        EXPECT_EQ(upload.height, c.paddedHeight);
        // The buffer itself can be uploaded only if it has the shape of the device texture. The 3
        // x 5 case matches in width, 4 and 4, but has 6 rows against 8, so its upload comes from
        // other memory.
        EXPECT_EQ(device->lastData == reinterpret_cast<const uint8_t*>(CpuBuffer(*texture)),
                  c.bufferUploadedDirectly);
        // Opaque black (ARGB32's alpha byte first) until the first frame.
        for (uint32_t pixel : upload.pixels)
            ASSERT_EQ(pixel, 255u);
        ASSERT_NE(CpuBuffer(*texture), nullptr);
        // The last word lies in the extra edge row and column where there is padding, index 101 *
        // 51 - 1 = 5150 for the first case, so this checks that the clear covers them too.
        EXPECT_EQ(CpuBuffer(*texture)[size_t(c.stride) * c.rows - 1], 255u);
    }
}

TEST_F(VideoTextureTest, SizesWhoseBufferCannotBeCountedAreRefused) {
    // Each row breaks the count in a different place. INT_MAX leaves no room for any addition,
    // 65536 x 16384 is 2^30 pixels and so 2^32 bytes, and 70000 x 70000 is 4.9 billion pixels,
    // past 32 bits before bytes are counted.
    struct Case {
        int npot, width, height;
        const char* message;
    } cases[] = {
        {1, 1, INT_MAX, "integer overflow in addition"},
        {1, 65536, 16384, "integer overflow in multiplication"},
        {1, 70000, 70000, "integer overflow in multiplication"},
    };
    for (const Case& c : cases) {
        GetDeviceCaps().npotSupport = c.npot;
        WebCamTexture* texture = NewWebCam();
        device->uploads.clear();
        LogCapture log;
        texture->InitVideoMemory(c.width, c.height);
        EXPECT_TRUE(log.Contains(c.message)) << c.width << "x" << c.height;
        // A refused size leaves neither a buffer nor an upload, so callers have to expect a null
        // buffer after InitVideoMemory.
        EXPECT_EQ(CpuBuffer(*texture), nullptr);
        EXPECT_TRUE(device->uploads.empty());
    }
}

TEST_F(VideoTextureTest, UploadsRepeatThePictureEdgeIntoThePadding) {
    GetDeviceCaps().npotSupport = 0;
    WebCamTexture* texture = NewWebCam();
    texture->InitVideoMemory(3, 3); // device 4 x 4, buffer 4 x 4 with the edge row and column
    // The buffer's rows are 4 pixels apart although the picture is 3 wide. Only the picture is
    // written below, and the edge is left for the upload to fill.
    uint32_t* pixels = CpuBuffer(*texture);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            pixels[y * 4 + x] = uint32_t(10 * y + x);
    device->uploads.clear();
    texture->UploadTextureData();
    ASSERT_EQ(device->uploads.size(), 1u);
    // Each row repeats its last pixel, 0 1 2 2, and the fourth row repeats the third. Filtering at
    // the picture's border then blends with the same colour instead of the black the memory was
    // cleared to.
    const std::vector<uint32_t> expected = {0, 1, 2, 2, 10, 11, 12, 12, 20, 21, 22, 22, 20, 21, 22, 22};
    EXPECT_EQ(device->uploads[0].pixels, expected);
    // InitVideoMemory has already defined the device image, so later uploads of the same size only
    // replace its contents.
    EXPECT_FALSE(device->uploads[0].whole);

    // The CPU picture reads back through the blitter, without the padding.
    std::vector<uint32_t> out(9, 0);
    // The target rows are 12 bytes, three pixels of four bytes, while the source rows are 16, so a
    // copy that ignored the two strides would pull in the edge pixels.
    ImageReference image(3, 3, 12, texture->GetBufferTextureFormat(), reinterpret_cast<uint8_t*>(out.data()));
    ASSERT_TRUE(texture->ExtractImage(image));
    EXPECT_EQ(out, (std::vector<uint32_t>{0, 1, 2, 10, 11, 12, 20, 21, 22}));
}

TEST_F(VideoTextureTest, CamerasAreListedUnderUniqueNamesAndFoundByThem) {
    ios::SetCaptureDevices({{"X", false}, {"X", true}, {"X", false}, {"Y", true}});
    const std::vector<TavroEngine::WebCamDevice> devices = WebCamTexture::GetDevices();
    ASSERT_EQ(devices.size(), 4u);
    // A name already taken gets a number added to it as it then stands. The third X would be X 1,
    // which the second camera holds, so it ends as X 1 2.
    const char* names[] = {"X", "X 1", "X 1 2", "Y"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(devices[i].name().ToUTF8(), names[i]);
    EXPECT_FALSE(devices[0].isFrontFacing());
    EXPECT_TRUE(devices[1].isFrontFacing());
    EXPECT_EQ(WebCamTexture::FindDevice("X 1"), 1);
    // An empty name means the first camera. With no cameras at all it fails with a message of its
    // own, as checked below.
    EXPECT_EQ(WebCamTexture::FindDevice(""), 0);

    LogCapture log;
    EXPECT_EQ(WebCamTexture::FindDevice("Z"), -1);
    EXPECT_TRUE(log.Contains("Cannot find webcam device Z."));
    ios::SetCaptureDevices({});
    EXPECT_EQ(WebCamTexture::FindDevice(""), -1);
    EXPECT_TRUE(log.Contains("No available webcams are found. Either there is no webcam connected, or they are all "
                             "in use by other applications (like Skype)."));
}

TEST_F(VideoTextureTest, PlayingAMissingCameraLogsAndStillReportsPlaying) {
    ios::SetCaptureDevices({{"Back", false}});
    WebCamTexture* texture = NewWebCam("Front");
    LogCapture log;
    // Play answers true and the texture counts as playing even though no camera was opened. Code
    // that needs a real capture has to ask IsCaptureOpen, and has to accept a null image buffer
    // and an angle of 0.
    EXPECT_TRUE(texture->Play());
    EXPECT_TRUE(log.Contains("Cannot find webcam device Front."));
    EXPECT_FALSE(texture->IsCaptureOpen());
    EXPECT_TRUE(texture->IsPlaying());
    EXPECT_EQ(texture->GetImageBuffer(), nullptr);
    EXPECT_EQ(texture->GetVideoRotationAngle(), 0);
}

TEST_F(VideoTextureTest, CameraFramesReachTheDeviceTextureThroughTheModule) {
    ios::SetCaptureDevices({{"Cam", false, 4, 2, true}});
    ios::CameraCaptureShellHooks hooks;
    hooks.currentOrientation = [] { return 1; }; // portrait: a back camera turns by 90
    ios::SetCameraCaptureShellHooks(hooks);
    WebCamTexture* texture = NewWebCam();
    IAudio* audio = GetIAudio();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(texture->Play());
    ASSERT_TRUE(texture->IsCaptureOpen());
    EXPECT_EQ(texture->GetVideoRotationAngle(), 90);
    // The flip is the sampled frame's: none before the first frame.
    EXPECT_FALSE(texture->IsVideoVerticallyMirrored());

    audio->UpdateVideoTextures();
    EXPECT_FALSE(texture->DidUpdateThisFrame()); // no frame yet
    // Away from Metal, opening the capture uploads nothing either, so the list has been empty
    // since Play.
    EXPECT_TRUE(device->uploads.empty());

    // Two frames between updates: one upload, of the newest.
    Frame(*texture, 0xFF0000FFu);
    Frame(*texture, 0x11223344u);
    audio->UpdateVideoTextures();
    EXPECT_TRUE(texture->DidUpdateThisFrame());
    ASSERT_EQ(device->uploads.size(), 1u);
    // The first frame defines the device image, since nothing was uploaded before its size was
    // known.
    EXPECT_TRUE(device->uploads[0].whole);
    EXPECT_EQ(device->uploads[0].width, 4);
    EXPECT_EQ(device->uploads[0].height, 2);
    EXPECT_EQ(device->uploads[0].format, int(kTexFormatBGRA32));
    EXPECT_EQ(device->uploads[0].pixels, std::vector<uint32_t>(8, 0x11223344u));
    EXPECT_EQ(texture->GetDataWidth(), 4);
    // The device texture's ID has to lead back to this object, since lookups by ID are how a
    // texture is found from its device side.
    EXPECT_EQ(Texture::FindTextureByID(texture->GetTextureID()), texture);
    EXPECT_TRUE(texture->IsVideoVerticallyMirrored()); // the camera's rows run bottom-up

    // The frame is copied once: a held capture takes no new frames.
    texture->Pause();
    EXPECT_FALSE(texture->IsPlaying());
    Frame(*texture, 0x55555555u);
    ASSERT_NE(texture->GetImageBuffer(), nullptr);
    // Index 7 is the last of the 4 x 2 pixels. It still holds the frame sampled before the pause,
    // so the frame delivered meanwhile was not taken.
    EXPECT_EQ(texture->GetImageBuffer()[7], 0x11223344u);

    // Running again, a frame of the same size updates the device image in place; a frame-less pass clears the flag.
    texture->Play();
    Frame(*texture, 0x66666666u);
    audio->UpdateVideoTextures();
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_FALSE(device->uploads[1].whole);
    EXPECT_EQ(device->uploads[1].pixels, std::vector<uint32_t>(8, 0x66666666u));
    audio->UpdateVideoTextures();
    EXPECT_FALSE(texture->DidUpdateThisFrame());

    // Pausing keeps the capture open and only stops playback. Stopping closes the capture, after
    // which the webcam's accessor has no buffer to give.
    audio->PauseVideoTextures();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_TRUE(texture->IsCaptureOpen());
    audio->StopVideoTextures();
    EXPECT_FALSE(texture->IsCaptureOpen());
    EXPECT_EQ(texture->GetImageBuffer(), nullptr);
}

TEST_F(VideoTextureTest, MetalShowsAPlaceholderUntilTheFirstFrame) {
    ios::SetCaptureDevices({{"Cam", false, 2, 2}});
    device->UseMetal();
    WebCamTexture* texture = NewWebCam();
    texture->Play();
    ASSERT_EQ(device->uploads.size(), 1u);
    // The placeholder is 4 x 4 whatever the camera delivers, here 2 x 2, so its size says nothing
    // about the picture.
    EXPECT_EQ(device->uploads[0].width, 4);
    EXPECT_EQ(device->uploads[0].height, 4);
    EXPECT_EQ(device->uploads[0].format, int(kTexFormatBGRA32));
    GetIAudio()->UpdateVideoTextures();
    // Showing the placeholder does not count as an update, so scripts do not take it for a camera
    // frame.
    EXPECT_FALSE(texture->DidUpdateThisFrame());
}

// On Metal a frame's own texture is what the webcam texture shows: its update copies and uploads no pixels, and a
// script's read copies the frame once.
TEST_F(VideoTextureTest, OnMetalAFrameIsShownByItsOwnTextureWithoutACopy) {
    ios::SetCaptureDevices({{"Cam", false, 2, 2}});
    ios::CameraCaptureShellHooks hooks;
    // A static can be used in the hook without being captured. Only its address matters, as a
    // non-null sampler handle.
    static int sampler = 0;
    hooks.videoSamplingInitialize = [] { return static_cast<void*>(&sampler); };
    hooks.videoSamplingSample = [](void*, std::shared_ptr<const ios::VideoSample>, int*, int*) {
        // A made-up native handle. The null device never looks behind it, so the test only follows
        // the value to the registration.
        return uintptr_t(0x5000);
    };
    hooks.videoSamplingUninitialize = [](void*) {};
    ios::SetCameraCaptureShellHooks(hooks);
    device->UseMetal();
    WebCamTexture* texture = NewWebCam();
    ASSERT_TRUE(texture->Play());
    ASSERT_TRUE(texture->IsCaptureOpen());
    // Play has already uploaded the placeholder, so later checks compare with this count rather
    // than with zero.
    const size_t placeholder = device->uploads.size();
    Frame(*texture, 0x22446688u);
    // The native texture is registered as the frame is delivered, before the module's update pass
    // runs.
    EXPECT_EQ(device->lastNative, intptr_t(0x5000));
    GetIAudio()->UpdateVideoTextures();
    EXPECT_TRUE(texture->DidUpdateThisFrame());
    EXPECT_EQ(device->uploads.size(), placeholder);
    // This has to be checked before GetImageBuffer is called, because that call is what makes the
    // copy.
    EXPECT_EQ(CpuBuffer(*texture), nullptr); // nothing was copied
    uint32_t* pixels = texture->GetImageBuffer();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[3], 0x22446688u);
    // The second read returns the same memory, so repeated reads of one frame do not copy it
    // again.
    EXPECT_EQ(texture->GetImageBuffer(), pixels);
    EXPECT_EQ(device->uploads.size(), placeholder);
}

TEST_F(VideoTextureTest, ReadableStateChangesFollowThePlayingStateAndTheTextureCache) {
    ios::SetCaptureDevices({{"Cam", false, 2, 2}});
    WebCamTexture* texture = NewWebCam();
    LogCapture log;
    EXPECT_TRUE(texture->CanSetReadable(true));
    EXPECT_FALSE(texture->CanSetReadable(false)); // this platform has no texture cache
    EXPECT_TRUE(log.Contains("Can't change readable state because CVOpenGLESTextureCache is not supported."));
    texture->Play();
    // Even the value accepted a moment ago is refused once the texture plays, so the readable
    // state has to be chosen before Play.
    EXPECT_FALSE(texture->CanSetReadable(true));
    EXPECT_TRUE(log.Contains("Can't change readable state while already playing."));
}

TEST_F(VideoTextureTest, TheWebCamTextureIsATextureOfItsOwnClassAndLeavesTheListWhenDestroyed) {
    WebCamTexture* texture = NewWebCam();
    // The number is written out instead of using kClassID, so renumbering the class fails here.
    EXPECT_EQ(texture->GetClassID(), 158);
    EXPECT_TRUE(Object::IsDerivedFrom(158, Texture::kClassID));
    EXPECT_STREQ(Object::ClassIDToString(158), "WebCamTexture");
    const size_t before = BaseVideoTexture::GetVideoTextures().size();
    // Taken off the fixture's list first, or TearDown would destroy it a second time.
    textures.pop_back();
    DestroySingleObject(texture);
    EXPECT_EQ(BaseVideoTexture::GetVideoTextures().size(), before - 1);
}

} // namespace
