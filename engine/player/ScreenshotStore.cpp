#include "engine/player/ScreenshotStore.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/threads/Thread.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/PlayerLoop.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/texture/Texture.h"

namespace {

// A request is pending while its path is not empty.
struct PendingScreenshot {
    std::string path;
    int superSize = 0;
};

struct StoreJob {
    std::string path;
    Image image;
};

PendingScreenshot s_Pending;
// One thread object for the whole process, reused by every store.
Thread s_ScreenshotThread;

int32_t StoreScreenshot(void* userData) {
    std::unique_ptr<StoreJob> job(static_cast<StoreJob*>(userData));
    const Image& source = job->image;
    Image rgb(source.GetWidth(), source.GetHeight(), kTexFormatRGB24);
    rgb.GetReference().BlitImage(source.GetReference(), kBlitCopy);
    if (!ConvertImageToPNGFile(rgb.GetReference(), job->path)) {
        ErrorString("Failed to store screen shot");
        return 1;
    }
    return 0;
}

bool ReadFrame(GfxDevice& device, const CameraRect& window, Image& image) {
    return device.CaptureScreenshot(int(window.x), int(window.y), image.GetWidth(), image.GetHeight(),
                                    image.GetImageData());
}

struct SavedCamera {
    int32_t instanceID;
    CameraRect viewport;
};

struct SavedTexture {
    int32_t instanceID;
    float mipBias;
};

Camera* CameraByID(int32_t instanceID) {
    return dynamic_cast<Camera*>(Object::IDToPointer(instanceID));
}

// Renders the frame again N x N times, each time with every camera's projection shifted by a fraction of a pixel,
// and interleaves the tiles: the large image's pixel (x, y) comes from tile column x mod N, row y mod N. Mip maps
// are biased sharper and anisotropic filtering raised for the duration, as the larger image wants.
bool CaptureSupersized(GfxDevice& device, const CameraRect& window, int n, Image& large) {
    const int width = large.GetWidth() / n;
    const int height = large.GetHeight() / n;
    Image tile(width, height, kTexFormatRGBA32);

    std::vector<SavedCamera> cameras;
    for (int32_t id : GetRenderManager().GetOnscreenCameraIDs())
        if (Camera* camera = CameraByID(id))
            cameras.push_back({id, camera->GetNormalizedViewportRect()});

    std::vector<SavedTexture> textures;
    std::vector<Object*> loaded;
    Object::FindObjectsOfType(Texture::kClassID, &loaded, false);
    const float mipBiasChange = 1.0f + std::log2(float(n));
    for (Object* object : loaded) {
        auto* texture = static_cast<Texture*>(object);
        textures.push_back({texture->GetInstanceID(), texture->GetSettings().m_MipBias});
        if (texture->HasMipMap()) {
            texture->GetSettings().m_MipBias -= mipBiasChange;
            texture->ApplySettings();
        }
    }
    int anisoMin = 0, anisoMax = 0;
    Texture::GetGlobalAnisoLimits(anisoMin, anisoMax);
    Texture::SetGlobalAnisoLimits(16, 16);

    const PlayerHooks& hooks = GetPlayerHooks();
    const ModuleCallbacks& modules = GetModuleCallbacks();
    bool ok = true;
    for (int row = 0; row < n && ok; ++row) {
        for (int column = 0; column < n && ok; ++column) {
            for (const SavedCamera& saved : cameras) {
                Camera* camera = CameraByID(saved.instanceID);
                if (camera == nullptr)
                    continue;
                camera->ResetProjectionMatrix();
                const CameraRect pixels = camera->GetScreenViewportRect();
                Matrix4x4f projection = camera->GetProjectionMatrix();
                const float ox = (float(column) / float(n) - 0.5f) / (pixels.width * 0.5f);
                const float oy = (float(row) / float(n) - 0.5f) / (pixels.height * 0.5f);
                // Shifting by minus (ox, oy) in device units: the translation of an orthographic projection, the
                // depth column's x and y factors of a perspective one (divided by w = -z, adding shifts by minus).
                if (camera->GetOrthographic()) {
                    projection.Get(0, 3) -= ox;
                    projection.Get(1, 3) -= oy;
                } else {
                    projection.Get(0, 2) += ox;
                    projection.Get(1, 2) += oy;
                }
                camera->SetProjectionMatrix(projection);
            }
            GetRenderManager().RenderCameras();
            // A tile draws the immediate-mode GUI first and the screen-space overlay canvases over it.
            CallPlayerHook(hooks.guiRepaint);
            if (modules.slots[ModuleCallbacks::kCanvasBeforeGUIRepaint] != nullptr)
                modules.slots[ModuleCallbacks::kCanvasBeforeGUIRepaint]();
            ok = ReadFrame(device, window, tile);
            if (!ok)
                break;
            const int bytesPerPixel = 4;
            for (int i = 0; i < height; ++i) {
                const uint8_t* source = tile.GetImageData() + int64_t(i) * tile.GetRowBytes();
                uint8_t* target = large.GetImageData() + int64_t(i * n + row) * large.GetRowBytes();
                for (int j = 0; j < width; ++j)
                    std::memcpy(target + int64_t(j * n + column) * bytesPerPixel, source + j * bytesPerPixel,
                                bytesPerPixel);
            }
        }
    }

    Texture::SetGlobalAnisoLimits(anisoMin, anisoMax);
    for (const SavedTexture& saved : textures) {
        if (auto* texture = dynamic_cast<Texture*>(Object::IDToPointer(saved.instanceID))) {
            texture->GetSettings().m_MipBias = saved.mipBias;
            texture->ApplySettings();
        }
    }
    for (const SavedCamera& saved : cameras) {
        if (Camera* camera = CameraByID(saved.instanceID)) {
            camera->SetNormalizedViewportRect(saved.viewport);
            camera->ResetProjectionMatrix();
        }
    }
    return ok;
}

} // namespace

void RequestScreenshot(const std::string& path, int superSize) {
    s_Pending.path = path;
    s_Pending.superSize = superSize;
}

bool IsScreenshotPending() {
    return !s_Pending.path.empty();
}

void CapturePendingScreenshot() {
    if (s_Pending.path.empty())
        return;
    const std::string path = s_Pending.path;
    const int superSize = s_Pending.superSize;
    s_Pending = PendingScreenshot();

    GfxDevice* device = GetGfxDevicePtr();
    const CameraRect& window = GetRenderManager().GetWindowRect();
    const int width = int(window.width), height = int(window.height);
    auto job = std::make_unique<StoreJob>();
    job->path = path;
    // The largest image side a capture makes: past it a supersize factor is refused rather than allocating without
    // bound (or overflowing the size).
    const int kMaxImageSide = 16384;
    const int factor = superSize < 2 ? 1 : superSize;
    bool captured = false;
    if (device != nullptr && width > 0 && height > 0 && factor <= kMaxImageSide / width &&
        factor <= kMaxImageSide / height) {
        if (superSize < 2) {
            job->image.SetImage(width, height, kTexFormatRGBA32, true);
            captured = ReadFrame(*device, window, job->image);
        } else {
            job->image.SetImage(width * superSize, height * superSize, kTexFormatRGBA32, true);
            captured = CaptureSupersized(*device, window, superSize, job->image);
        }
    }
    if (!captured) {
        ErrorString("Failed to capture screen shot");
        return;
    }
    // At most one store runs: a capture waits for the previous PNG to be written.
    s_ScreenshotThread.WaitForExit(false);
    s_ScreenshotThread.SetName("Screenshot");
    s_ScreenshotThread.Run(&StoreScreenshot, job.release());
}

void StopScreenshotThread() {
    s_ScreenshotThread.WaitForExit(true);
}
