#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/TextureFormats.h"
#include "engine/render/texture/Texture.h"

struct ImageReference;

// A texture whose picture changes every frame. It keeps the picture's size and the (possibly power-of-two padded)
// size of the device texture, an optional CPU copy of the frame that is uploaded into the device texture, and the
// playing and did-update-this-frame flags. Every video texture is in one list, in creation order, through which the
// audio module stops them on quit, updates them once per rendered frame and pauses them on a level switch
// (StopAllVideoTextures and its two siblings below). It has no class ID of its own: it answers Texture's.
// Main thread only.
class BaseVideoTexture : public Texture {
public:
    // The CPU buffer's pixel value before the first frame: bytes FF 00 00 00 (opaque black in ARGB32).
    static constexpr uint32_t kClearPixel = 255;

    BaseVideoTexture(MemLabelId label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    size_t GetMemorySize() const override { return size_t(m_PaddedWidth) * size_t(m_PaddedHeight) * 4; }
    int GetDimension() const override { return kTexDim2D; }
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // Copies the current frame into `image` (converted and scaled); false without a CPU frame.
    bool ExtractImage(const ImageReference& image, int frame = 0) override;

    // Sizes the picture (padding to powers of two without non-power-of-two support, an edge row and column where
    // there is room), makes the CPU buffer when the texture keeps one and creates the device texture. A size whose
    // buffer cannot be counted is refused with an error: no buffer and no device texture.
    void InitVideoMemory(int width, int height);
    void ReleaseVideoMemory();
    virtual uint32_t* GetImageBuffer() { return m_ImageBuffer; }
    // Copies the edge into the padding and uploads the CPU buffer into the device texture.
    void UploadTextureData();

    virtual void Update() = 0;
    virtual bool Play() {
        m_IsPlaying = true;
        return true;
    }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    bool IsPlaying() const { return m_IsPlaying; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    virtual int GetBufferTextureFormat() const { return kTexFormatARGB32; }
    virtual bool CanSetReadable(bool readable) const { return readable; }

    bool DidUpdateThisFrame() const { return m_DidUpdateThisFrame; }
    void SetDidUpdateThisFrame(bool value) { m_DidUpdateThisFrame = value; }
    int GetPaddedWidth() const { return m_PaddedWidth; }
    int GetPaddedHeight() const { return m_PaddedHeight; }
    int GetStride() const { return m_Stride; }
    int GetRows() const { return m_Rows; }
    float GetUVScaleX() const { return uvScale[0]; }
    float GetUVScaleY() const { return uvScale[1]; }

    // Every video texture, in creation order.
    static const std::vector<BaseVideoTexture*>& GetVideoTextures();

protected:
    void CreateGfxTexture(bool upload);
    void UploadInitialTexture(const uint32_t* pixels);
    // Frees the CPU buffer, whichever way it was allocated.
    void FreeImageBuffer();
    // A buffer of `pixels` pixels with `leadingRows` rows of `stride` pixels before the image; false (logged) when
    // the count does not fit.
    bool AllocateImageBuffer(int stride, int rows, int leadingRows);

    uint32_t* m_ImageBuffer = nullptr;
    int m_VideoWidth = 16, m_VideoHeight = 16;
    int m_PaddedWidth = 16, m_PaddedHeight = 16;
    int m_Stride = 0;
    int m_Rows = 0;
    bool m_IsPlaying = false;
    bool m_DidUpdateThisFrame = false;
    bool m_CPUImage = true;

private:
    // Where the buffer's allocation starts (one row before the image for InitVideoMemory's buffer).
    void* m_BufferAllocation = nullptr;
};

// A video texture fed by a camera: the device to open and the capture size and rate asked of it.
class BaseWebCamTexture : public BaseVideoTexture {
public:
    using BaseVideoTexture::BaseVideoTexture;

    void SetDevice(const std::string& name) { m_DeviceName = name; }
    const std::string& GetDevice() const { return m_DeviceName; }
    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }

protected:
    int m_RequestedWidth = 0, m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::string m_DeviceName;
};

// The audio module's walks of the video texture list.
// Quit: every texture stops and drops its device image.
void StopAllVideoTextures();
// Once per rendered frame: clear every did-update flag, then update the playing ones.
void UpdateAllVideoTextures();
// A level switch: every texture pauses.
void PauseAllVideoTextures();
