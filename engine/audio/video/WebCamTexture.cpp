#include "engine/audio/video/WebCamTexture.h"

#include <cmath>
#include <string>

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/ios/CameraCapture.h"

namespace {

// The rate asked of the capture, truncated; a rate no int can hold asks for the camera's own choice.
int RequestedRate(float fps) {
    return fps >= 0.0f && fps < 2147483520.0f ? int(fps) : 0;
}

bool IsMetalDevice(GfxDevice* device) {
    return device != nullptr && device->GetRenderer() == kGfxRendererMetal;
}

struct DeviceListBuilder {
    std::vector<TavroEngine::WebCamDevice> devices;

    static void Add(void* user, const char* name, bool frontFacing) {
        auto& devices = static_cast<DeviceListBuilder*>(user)->devices;
        System::String unique = System::String::FromUTF8(name != nullptr ? name : "");
        // The suffixes accumulate: three cameras named X are listed as X, X 1 and X 1 2.
        for (int a = 0;; ++a) {
            if (a > 0)
                unique = unique + System::String::FromUTF8(" " + std::to_string(a));
            bool taken = false;
            for (const TavroEngine::WebCamDevice& device : devices)
                taken = taken || device.m_Name == unique;
            if (!taken)
                break;
        }
        TavroEngine::WebCamDevice device;
        device.m_Name = unique;
        device.m_Flags = frontFacing ? 1 : 0;
        devices.push_back(device);
    }
};

} // namespace

WebCamTexture::WebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture() {
    Stop();
}

void WebCamTexture::InitializeClass() {
    ios::SetCameraFrameCallback([](uintptr_t texture, void* userData) {
        WebCamTexture::OnCameraFrame(texture, static_cast<WebCamTexture::CaptureRecord*>(userData));
    });
}

std::vector<TavroEngine::WebCamDevice> WebCamTexture::GetDevices() {
    DeviceListBuilder builder;
    ios::TavroCameraCaptureEnumerateDevices(&builder, &DeviceListBuilder::Add);
    return std::move(builder.devices);
}

int WebCamTexture::FindDevice(const std::string& name) {
    const std::vector<TavroEngine::WebCamDevice> devices = GetDevices();
    if (!name.empty()) {
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].m_Name.ToUTF8() == name)
                return int(i);
        ErrorString(("Cannot find webcam device " + name + ".").c_str());
        return -1;
    }
    if (devices.empty()) {
        ErrorString("No available webcams are found. Either there is no webcam connected, or they are all in use by "
                    "other applications (like Skype).");
        return -1;
    }
    return 0;
}

void WebCamTexture::OnCameraFrame(uintptr_t nativeTexture, CaptureRecord* record) {
    if (record == nullptr)
        return;
    record->nativeTexture = nativeTexture;
    GfxDevice* device = GetGfxDevicePtr();
    if (nativeTexture != 0 && device != nullptr)
        device->RegisterNativeTexture(record->textureID, intptr_t(nativeTexture));
    record->newFrame = true;
    record->imageRead = false;
}

void WebCamTexture::OpenCapture() {
    // The texture is fed by the capture's frames, not by a buffer of its own made up front.
    m_CPUImage = false;
    const int index = FindDevice(m_DeviceName);
    if (index < 0)
        return;
    auto* record = new CaptureRecord();
    record->textureID = m_TexID;
    record->texture = this;
    record->controller =
        ios::TavroCameraCaptureInit(index, m_RequestedWidth, m_RequestedHeight, RequestedRate(m_RequestedFPS), record);
    if (record->controller == nullptr) {
        // The record is freed here too: nothing else holds it once the capture failed to open.
        delete record;
        Stop();
        return;
    }
    m_Capture = record;
    m_CaptureOpen = true;
    m_DeviceWidth = m_DeviceHeight = 0;
    // Metal has nothing bound under the ID until the first frame: the device's shared placeholder stands in (a
    // small black image of the webcam's own where the Metal device sits behind another device).
    GfxDevice* device = GetGfxDevicePtr();
    if (IsMetalDevice(device) && MetalUsePlaceholderTexture(device, m_TexID)) {
        RegisterTextureID(m_TexID, this);
    } else if (IsMetalDevice(device)) {
        const uint32_t placeholder[16] = {};
        device->UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(placeholder),
                                int(sizeof(placeholder)), 4, 4, kTexFormatBGRA32, 1, 1, 0, 0, 0);
        RegisterTextureID(m_TexID, this);
    }
}

bool WebCamTexture::Play() {
    if (m_CaptureOpen) {
        ios::TavroCameraCaptureStart(m_Capture->controller);
    } else {
        OpenCapture();
        if (m_CaptureOpen)
            ios::TavroCameraCaptureStart(m_Capture->controller);
    }
    m_IsPlaying = true;
    return true;
}

void WebCamTexture::Pause() {
    if (m_CaptureOpen)
        ios::TavroCameraCapturePause(m_Capture->controller);
    m_IsPlaying = false;
}

void WebCamTexture::Stop() {
    if (m_CaptureOpen) {
        ios::TavroCameraCaptureStop(m_Capture->controller);
        // The sampler's textures went with the capture: the ID no longer refers to one of them.
        GfxDevice* device = GetGfxDevicePtr();
        if (m_Capture->nativeTexture != 0 && device != nullptr)
            device->RegisterNativeTexture(m_TexID, 0);
        delete m_Capture;
        m_Capture = nullptr;
        m_CaptureOpen = false;
        FreeImageBuffer();
    }
    m_IsPlaying = false;
}

uint32_t* WebCamTexture::GetImageBuffer() {
    if (m_Capture == nullptr)
        return nullptr;
    if (m_Capture->imageRead)
        return m_ImageBuffer;
    if (!ReadFrame())
        return nullptr;
    return m_ImageBuffer;
}

bool WebCamTexture::ReadFrame() {
    int width = 0, height = 0;
    ios::TavroCameraCaptureFrameSize(m_Capture->controller, &width, &height);
    m_VideoWidth = width;
    m_VideoHeight = height;
    if (m_ImageBuffer == nullptr || m_PaddedWidth != width || m_PaddedHeight != height) {
        // Sized as InitVideoMemory sizes its buffer: a frame whose pixels cannot be counted is refused.
        if (!AllocateImageBuffer(width, height, 0))
            return false;
        m_Stride = m_PaddedWidth = width;
        m_Rows = m_PaddedHeight = height;
    }
    if (!ios::TavroCameraCaptureReadToMemory(m_Capture->controller, m_ImageBuffer, m_PaddedWidth, m_PaddedHeight))
        return false;
    m_Capture->imageRead = true;
    return true;
}

void WebCamTexture::UploadFrame() {
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || m_ImageBuffer == nullptr)
        return;
    const int bytes = m_Stride * m_Rows * 4;
    if (m_DeviceWidth != m_Stride || m_DeviceHeight != m_Rows) {
        // A new frame size makes a new device image; the sampler is set for it once.
        device->DeleteTexture(m_TexID);
        device->UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(m_ImageBuffer), bytes, m_Stride,
                                m_Rows, kTexFormatBGRA32, 1, 1, 0, 0, 0);
        RegisterTextureID(m_TexID, this);
        device->SetTextureParams(m_TexID, kTexDim2D, 1, 1, 1, false, 0);
        m_DeviceWidth = m_Stride;
        m_DeviceHeight = m_Rows;
    } else {
        device->UploadTextureSubData2D(m_TexID, reinterpret_cast<const uint8_t*>(m_ImageBuffer), bytes, 0, 0, 0,
                                       m_Stride, m_Rows, kTexFormatBGRA32, 0);
    }
}

void WebCamTexture::Update() {
    if (!m_CaptureOpen || !m_Capture->newFrame)
        return;
    int width = 0, height = 0;
    ios::TavroCameraCaptureFrameSize(m_Capture->controller, &width, &height);
    m_VideoWidth = width;
    m_VideoHeight = height;
    if (m_Stride == 0 || m_Rows == 0) {
        m_Stride = m_PaddedWidth = width;
        m_Rows = m_PaddedHeight = height;
    }
    // On Metal the frame's own texture, registered under the texture's ID when it arrived, is what the texture
    // shows: no pixels are copied unless a script asks for them. The GL ES device draws only its own textures (this
    // platform has no texture cache), so there, and for a frame that came without a texture, the newest frame
    // reaches the device as pixels, copied once.
    const bool nativeFrame = IsMetalDevice(GetGfxDevicePtr()) && m_Capture->nativeTexture != 0;
    if (!nativeFrame && GetImageBuffer() != nullptr)
        UploadFrame();
    m_DidUpdateThisFrame = true;
    m_Capture->newFrame = false;
}

int WebCamTexture::GetVideoRotationAngle() const {
    return m_Capture != nullptr ? ios::TavroCameraCaptureVideoRotationDeg(m_Capture->controller) : 0;
}

bool WebCamTexture::IsVideoVerticallyMirrored() const {
    return m_Capture != nullptr && ios::TavroCameraCaptureIsFlipped(m_Capture->controller);
}

bool WebCamTexture::CanSetReadable(bool readable) const {
    if (m_IsPlaying) {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    if (readable || ios::IsTextureCacheAvailable())
        return true;
    WarningString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}
