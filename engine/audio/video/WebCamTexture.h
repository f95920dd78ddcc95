#pragma once

#include <vector>

#include "engine/audio/video/BaseVideoTexture.h"

namespace ios {
class CameraCaptureController;
}
namespace TavroEngine {
struct WebCamDevice;
}

// A texture showing a camera of the device. Play finds the camera by name (empty: the first), opens a capture
// through the platform layer with the requested size and rate, and starts it. Frames arrive on the main thread
// (OnCameraFrame) with the shell sampler's texture, which is registered under the texture's ID. On Metal that is
// what the texture shows, and no pixels are copied unless a script asks. This platform has no native texture cache
// and the GL ES device draws only its own textures, so there (and for a frame without a texture) the next update
// copies the newest frame into the CPU buffer and uploads it into the device texture under the texture's ID (a size
// change makes a new device image). GetImageBuffer hands the same buffer to scripts and copies a frame at most once.
// Main thread only.
class WebCamTexture : public BaseWebCamTexture {
    TAVRO_DECLARE_OBJECT_CLASS(WebCamTexture, BaseWebCamTexture, 158, false)

    // Shared with the platform's capture controller as its user data.
    struct CaptureRecord {
        ios::CameraCaptureController* controller = nullptr;
        // The platform's texture of the newest frame (GL name or Metal texture), 0 when it made none.
        uintptr_t nativeTexture = 0;
        TextureID textureID;
        WebCamTexture* texture = nullptr;
        bool newFrame = false;
        bool imageRead = false;
    };

    WebCamTexture(MemLabelId label, ObjectCreationMode mode);
    ~WebCamTexture() override;

    static const char* GetTypeString() { return "WebCamTexture"; }
    // Only the name is stored.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { NamedObject::Transfer(transfer); }

    // Installs the platform's frame callback (the module's start).
    static void InitializeClass();

    // The cameras as scripts see them: unique names (a repeated name gets " 1", then " 1 2", ...) and the
    // front-facing flag.
    static std::vector<TavroEngine::WebCamDevice> GetDevices();
    // The index of the camera of that name (empty: the first camera); -1 with an error when there is none.
    static int FindDevice(const std::string& name);
    // The platform's frame callback: the frame's native texture is kept in the record and registered under the
    // texture's ID, and the texture takes the frame at its next update.
    static void OnCameraFrame(uintptr_t nativeTexture, CaptureRecord* record);

    bool Play() override;
    void Pause() override;
    void Stop() override;
    void Update() override;
    uint32_t* GetImageBuffer() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override;
    int GetBufferTextureFormat() const override { return kTexFormatBGRA32; }
    bool CanSetReadable(bool readable) const override;
    bool IsCaptureOpen() const { return m_CaptureOpen; }
    ios::CameraCaptureController* GetCaptureController() const {
        return m_Capture != nullptr ? m_Capture->controller : nullptr;
    }

private:
    void OpenCapture();
    // Copies the controller's current frame into the CPU buffer (sized to the frame); false when it cannot.
    bool ReadFrame();
    void UploadFrame();

    bool m_CaptureOpen = false;
    CaptureRecord* m_Capture = nullptr;
    // The size of the device image made for the frames (0 before the first).
    int m_DeviceWidth = 0, m_DeviceHeight = 0;
};
