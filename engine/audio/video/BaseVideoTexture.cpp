/*
 * Keeps the CPU frame and the device texture behind a moving picture, and a list of all such
 * textures for module-wide walks. InitVideoMemory fixes the sizes, allocates the buffer and
 * creates the device texture; afterwards a subclass writes pixels into the buffer and
 * UploadTextureData sends them on. Picture size, stride and padded size can all differ, and
 * indexing into the buffer goes by stride. A null image buffer means there is no CPU frame.
 */
#include "engine/audio/video/BaseVideoTexture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/render/image/Image.h"

namespace {

// Built on first use, so it exists for a texture constructed during static initialisation. The
// pointers do not own the textures; constructor and destructor keep the list current.
std::vector<BaseVideoTexture*>& VideoTextureList() {
    static std::vector<BaseVideoTexture*> list;
    return list;
}

// Rounds up to a power of two when the device lacks full support for other sizes: 640 becomes
// 1024, 480 becomes 512, and 512 stays.
int VideoPaddedSide(int side) {
    if (GetDeviceCaps().npotSupport != 0 || side <= 0)
        return side;
    int padded = 1;
    // The second condition ends the doubling at 2^30, since one more step would overflow an int. A
    // side above that is returned unpadded.
    while (padded < side && padded <= INT_MAX / 2)
        padded *= 2;
    return padded < side ? side : padded;
}

// Below this many pixels the temporary upload block lives on the stack.
constexpr int kVideoStackPixels = 500;

} // namespace

BaseVideoTexture::BaseVideoTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {
    VideoTextureList().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture() {
    ReleaseVideoMemory();
    auto& list = VideoTextureList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (m_TexID.IsValid())
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteTexture(m_TexID);
}

// This is the live list: creating or destroying a video texture while iterating over it
// invalidates the iterators.
const std::vector<BaseVideoTexture*>& BaseVideoTexture::GetVideoTextures() {
    return VideoTextureList();
}

bool BaseVideoTexture::AllocateImageBuffer(int stride, int rows, int leadingRows) {
    // Tested by subtraction because rows + leadingRows could itself overflow.
    if (stride < 0 || rows < 0 || rows > INT_MAX - leadingRows) {
        ErrorString("integer overflow in addition");
        return false;
    }
    // The limit of 2^30 pixels keeps the later multiplication by 4 bytes within 32 bits. A refused
    // size returns before the old buffer is freed; a failed allocation comes after, and leaves no
    // buffer.
    const uint64_t total = uint64_t(uint32_t(stride)) * uint64_t(uint32_t(rows + leadingRows));
    if (total > UINT32_MAX || total >= (uint64_t(1) << 30)) {
        ErrorString("integer overflow in multiplication");
        return false;
    }
    FreeImageBuffer();
    // At least one pixel is allocated, so an empty picture still gets a non-null buffer.
    void* memory = TAVRO_MALLOC_ALIGNED(GetMemoryLabel(), size_t(std::max<uint64_t>(total, 1)) * 4, 16);
    if (memory == nullptr)
        return false;
    m_BufferAllocation = memory;
    // With leading rows this points inside the allocation, so only m_BufferAllocation may be
    // passed to the free call.
    m_ImageBuffer = static_cast<uint32_t*>(memory) + size_t(stride) * size_t(leadingRows);
    return true;
}

void BaseVideoTexture::FreeImageBuffer() {
    if (m_BufferAllocation != nullptr)
        TAVRO_FREE(GetMemoryLabel(), m_BufferAllocation);
    m_BufferAllocation = nullptr;
    m_ImageBuffer = nullptr;
}

// Where padding is needed, 640x480 gives a padded size of 1024x512, a stride of 641 and 481 rows.
// The size fields are already changed when an allocation or size check fails.
void BaseVideoTexture::InitVideoMemory(int width, int height) {
    m_VideoWidth = width;
    m_VideoHeight = height;
    m_PaddedWidth = VideoPaddedSide(width);
    m_PaddedHeight = VideoPaddedSide(height);
    // The extra column and row, where the padding leaves room, repeat the picture's edge so filtering at the
    // border does not pull in the padding.
    m_Stride = m_PaddedWidth > width ? width + 1 : width;
    m_Rows = m_PaddedHeight > height ? height + 1 : height;
    if (m_CPUImage) {
        if (!AllocateImageBuffer(m_Stride, m_Rows, 1))
            return;
        std::fill(m_ImageBuffer, m_ImageBuffer + size_t(m_Stride) * size_t(m_Rows), kClearPixel);
    }
    // The device takes the padded image's byte count as an int.
    if (int64_t(m_PaddedWidth) * int64_t(m_PaddedHeight) * 4 > INT_MAX) {
        ErrorString("integer overflow in multiplication");
        FreeImageBuffer();
        return;
    }
    CreateGfxTexture(false);
}

void BaseVideoTexture::ReleaseVideoMemory() {
    FreeImageBuffer();
}

// The pixels must cover the whole padded image, not just stride by rows. The old device texture is
// deleted first because the new one may differ in size.
void BaseVideoTexture::UploadInitialTexture(const uint32_t* pixels) {
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    device->DeleteTexture(m_TexID);
    device->UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(pixels),
                            m_PaddedWidth * m_PaddedHeight * 4, m_PaddedWidth, m_PaddedHeight,
                            GetBufferTextureFormat(), 1, 1, 0, 0, GetDeviceColorSpace());
    RegisterTextureID(m_TexID, this);
}

// For 640x480 padded to 1024x512 the UV scale is 0.625 by 0.9375. Sampler settings and scale are
// also applied when the texture keeps no CPU image.
void BaseVideoTexture::CreateGfxTexture(bool upload) {
    if (m_CPUImage) {
        const int64_t padded = int64_t(m_PaddedWidth) * m_PaddedHeight;
        // Equal counts mean the buffer already has the padded layout, as when 1023x511 plus its
        // edge fills 1024x512. Otherwise a cleared block of the full size creates the texture, and
        // the smaller buffer can be uploaded into it.
        if (padded == int64_t(m_Stride) * m_Rows) {
            UploadInitialTexture(m_ImageBuffer);
        } else {
            uint32_t stackBlock[kVideoStackPixels];
            std::vector<uint32_t> heapBlock;
            uint32_t* block = stackBlock;
            // 16x16 is 256 pixels and fits the stack block; 32x16 is 512 and goes to the heap.
            if (padded >= kVideoStackPixels) {
                heapBlock.resize(size_t(padded));
                block = heapBlock.data();
            }
            std::fill(block, block + padded, kClearPixel);
            UploadInitialTexture(block);
            if (upload)
                UploadTextureData();
        }
        m_DidUpdateThisFrame = true;
    }
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetTextureParams(m_TexID, kTexDim2D, 1, 1, 1, false, GetDeviceColorSpace());
    // Only the picture's part of the padded texture is sampled: the materials that show it learn the scale. A
    // picture of no pixels has nothing to scale.
    NotifyUVScale(m_PaddedWidth > 0 ? float(m_VideoWidth) / float(m_PaddedWidth) : 1.0f,
                  m_PaddedHeight > 0 ? float(m_VideoHeight) / float(m_PaddedHeight) : 1.0f);
}

void BaseVideoTexture::UploadTextureData() {
    if (m_ImageBuffer == nullptr) {
        // With no buffer, a texture that keeps no CPU image counts as updated, while one that
        // should have a buffer does not.
        m_DidUpdateThisFrame = !m_CPUImage;
        return;
    }
    if (m_Rows > m_VideoHeight && m_Rows >= 2 && m_VideoHeight >= 1)
        std::memcpy(m_ImageBuffer + size_t(m_VideoHeight) * m_Stride,
                    m_ImageBuffer + size_t(m_VideoHeight - 1) * m_Stride, size_t(m_Stride) * 4);
    // The loop includes the extra row copied above, so at 640x480 the corner (640, 480) ends up
    // equal to the picture's last pixel (639, 479).
    if (m_Stride > m_VideoWidth && m_Stride > 1 && m_VideoWidth >= 1)
        for (int y = 0; y < m_Rows; ++y)
            m_ImageBuffer[size_t(y) * m_Stride + m_VideoWidth] = m_ImageBuffer[size_t(y) * m_Stride + m_VideoWidth - 1];
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTextureSubData2D(m_TexID, reinterpret_cast<const uint8_t*>(m_ImageBuffer),
                                       m_Stride * m_Rows * 4, 0, 0, 0, m_Stride, m_Rows, GetBufferTextureFormat(),
                                       GetDeviceColorSpace());
    m_DidUpdateThisFrame = true;
}

// The width is the picture's but the row step is the stride's, which skips the edge column: 640
// pixels with a stride of 641 step 2564 bytes. The frame argument is ignored.
bool BaseVideoTexture::ExtractImage(const ImageReference& image, int) {
    if (m_ImageBuffer == nullptr)
        return false;
    ImageReference source;
    source.format = GetBufferTextureFormat();
    source.width = m_VideoWidth;
    source.height = m_VideoHeight;
    source.rowBytes = m_Stride * 4;
    source.data = reinterpret_cast<uint8_t*>(m_ImageBuffer);
    image.BlitImage(source, 0);
    return true;
}

void StopAllVideoTextures() {
    // Walking a copy lets a call add textures without invalidating the loop. The unload and upload
    // calls do nothing unless a subclass overrides them.
    for (BaseVideoTexture* texture : std::vector<BaseVideoTexture*>(VideoTextureList())) {
        texture->Stop();
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
}

// Each flag is cleared just before its own texture's Update, so a flag set there lasts until the
// next walk. A texture that is not playing reads false after its turn.
void UpdateAllVideoTextures() {
    for (BaseVideoTexture* texture : std::vector<BaseVideoTexture*>(VideoTextureList())) {
        texture->SetDidUpdateThisFrame(false);
        if (texture->IsPlaying())
            texture->Update();
    }
}

void PauseAllVideoTextures() {
    for (BaseVideoTexture* texture : std::vector<BaseVideoTexture*>(VideoTextureList()))
        texture->Pause();
}
