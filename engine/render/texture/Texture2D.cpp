/*
 * Keeps a 2D texture's pixels on the CPU and brings them to the device, resizing them when the
 * device cannot take their size. InitTexture or AcceptReadImageData sets up the description and
 * the pixel block, the pixel methods work on that block, and UploadTexture sends it. Where the
 * size does not fit, the main ID gets a scaled image and a second ID gets an unscaled, padded
 * copy. A texture that is not readable loses its CPU pixels after the upload, so a later reload
 * goes back to its file. Textures read on the loading thread wait in a locked queue until
 * IntegrateLoadedTextures uploads them.
 */
#include "engine/render/texture/Texture2D.h"

#include <algorithm>
#include <utility>
#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/gfx/TextureIDMap.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/image/ImagePixels.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/serialize/PersistentManager.h"

namespace {

bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// 100 becomes 128, 128 stays as it is, and 0 or a negative size becomes 1.
int NextPowerOfTwo(int v) {
    return v <= 1 ? 1 : int(std::bit_ceil(uint32_t(v)));
}

// What the pixel getters return when there is nothing to read.
const ColorRGBAf kTexWhite(1, 1, 1, 1);

// A pixel block of `bytes` (0xCD filled) under `label`, or null when it cannot be had (quietly: the callers fail
// with their own result).
TexturePixels AllocatePixels(MemLabelId label, int64_t bytes) {
    // Sizes are computed in 64 bits, so a negative or too large one is caught here, before the
    // cast to size_t could turn it into a wrong but plausible number.
    if (bytes < 0 || uint64_t(bytes) > std::numeric_limits<size_t>::max() / 2)
        return nullptr;
    auto* memory = static_cast<uint8_t*>(MallocInternal(size_t(bytes), 32, label,
                                                        kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    TexturePixels block(memory, TexturePixelsDeleter{label});
    if (block)
        std::memset(block.get(), 0xCD, size_t(bytes));
    return block;
}

} // namespace

// Memory must be freed under the label it was allocated with, which is why the deleter carries the
// label along with the block.
void TexturePixelsDeleter::operator()(uint8_t* pixels) const {
    TAVRO_FREE(label, pixels);
}

// Textures made under the cache label keep their pixels under it too; other textures use the
// general texture label.
TexturePixels Texture2D::AllocatePixelMemory(int64_t bytes) const {
    return AllocatePixels(GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture, bytes);
}

// Rounds up to whole blocks first and then, where other sizes are not allowed, to a power of two.
// With 4-wide blocks, 10 becomes 12, and then 16 on a device that needs powers of two.
int GetGLSize(int size, bool hasMipMap, int format) {
    const int block = GetTextureFormatBlockSize(format);
    size = (size + block - 1) / block * block;
    if (IsNPOTTextureAllowed(hasMipMap))
        return size;
    return NextPowerOfTwo(size);
}

// The second ID is for the padded copy. It is taken here even though many textures never upload
// one, and ReleaseResources gives it back.
Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {
    if (GfxDevice* device = GetGfxDevicePtr())
        m_UnscaledTexID = device->CreateTextureID();
}

namespace {

// Holds plain pointers from the loading thread to the main thread. The destructor takes its
// texture out again, so every access to the list has to hold the mutex.
struct LoadedTextureQueue {
    std::mutex mutex;
    std::vector<Texture2D*> pending;
};

LoadedTextureQueue& GetLoadedTextureQueue() {
    static LoadedTextureQueue queue;
    return queue;
}

// In bytes: 512 KiB of pixel data for one batch.
constexpr int64_t kUploadBatchHoldsQueue = 0x80000;

} // namespace

void Texture2D::AfterLoadOnLoadingThread() {
    {
        // The inner scope frees the lock before the sleep below. Sleeping with it held would keep
        // the main thread out of the queue.
        LoadedTextureQueue& queue = GetLoadedTextureQueue();
        std::lock_guard<std::mutex> lock(queue.mutex);
        queue.pending.push_back(this);
    }
    // Gives the main thread a chance at the queue between textures.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Swapping the list out takes the whole batch in one step. A batch of up to 512 KiB is uploaded
// with the lock released, while a larger one keeps it, so the loading thread waits at its next
// push and cannot run further ahead. The mutex is not recursive, so nothing reached from
// UploadTexture may touch the queue.
void Texture2D::IntegrateLoadedTextures() {
    LoadedTextureQueue& queue = GetLoadedTextureQueue();
    std::unique_lock<std::mutex> lock(queue.mutex);
    std::vector<Texture2D*> batch;
    batch.swap(queue.pending);
    int64_t total = 0;
    for (Texture2D* texture : batch)
        total += texture->m_CompleteImageSize;
    if (batch.empty() || total <= kUploadBatchHoldsQueue)
        lock.unlock();
    // Textures without pixels are passed over here, which avoids the error UploadTexture would log
    // for them.
    for (Texture2D* texture : batch)
        if (texture->m_Data)
            texture->UploadTexture(false);
}

size_t Texture2D::GetQueuedTextureCount() {
    LoadedTextureQueue& queue = GetLoadedTextureQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    return queue.pending.size();
}

Texture2D::~Texture2D() {
    {
        // A texture read on the loading thread may be destroyed before the main thread uploaded it.
        LoadedTextureQueue& queue = GetLoadedTextureQueue();
        std::lock_guard<std::mutex> lock(queue.mutex);
        queue.pending.erase(std::remove(queue.pending.begin(), queue.pending.end(), this), queue.pending.end());
    }
    FreePixelMemory();
    // The class is named because the call must stop at this level during destruction. The base
    // destructor releases again afterwards and finds the ID already set to none.
    Texture2D::ReleaseResources();
}

void Texture2D::Reset() {
    Super::Reset();
    m_TextureSettings.Reset();
}

// The device images are deleted through their IDs, so they have to go before the IDs are given
// back. The unload is forced, since this texture will not need its image again.
bool Texture2D::ReleaseResources() {
    Texture2D::UnloadFromGfxDevice(true);
    GiveBackTextureID(m_UnscaledTexID);
    ReleaseTextureResources();
    return true;
}

void Texture2D::FreePixelMemory() {
    m_Data.reset();
}

// The images lie one behind another, each m_CompleteImageSize bytes long with its whole mip chain:
// at 1000 bytes each, image 2 starts at byte 2000. The index is widened first so that the product
// cannot overflow an int.
uint8_t* Texture2D::GetRawImageData(int imageIndex) {
    if (!m_Data || imageIndex < 0 || imageIndex >= m_ImageCount)
        return nullptr;
    return m_Data.get() + int64_t(imageIndex) * m_CompleteImageSize;
}

// Counts levels of the device size, which may be larger than the data size and so have more
// levels. Use CountDataMipmaps for anything that indexes m_Data.
int Texture2D::CountMipmaps() const {
    return m_MipMap ? CalculateMipMapCount3D(m_GLWidth, m_GLHeight, 1) : 1;
}

int Texture2D::CountDataMipmaps() const {
    return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) : 1;
}

// Support level 2 takes any size, level 1 only textures without mip maps, and level 0 none.
bool Texture2D::AllowsNPOTSize() const {
    const int level = GetDeviceCaps().npotSupport;
    if (level == 0)
        return false;
    return level == 2 || !m_MipMap;
}

// With support level 1, such a texture must be clamped, so the stored wrap mode is overwritten
// here. It does not return to repeat by itself if the size changes later.
void Texture2D::UpdatePowerOfTwo() {
    m_PowerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (!m_PowerOfTwo && !m_MipMap && GetDeviceCaps().npotSupport == 1)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

// Needs the size, format and mip flag to be set already. The texel size is 1 / 128 for a 128-wide
// device image and falls back to 1 for a zero side. UploadTexture replaces it with the data's own
// when the pixels fit unchanged.
void Texture2D::ComputeGLSize() {
    m_GLWidth = GetGLSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = GetGLSize(m_Height, m_MipMap, m_TextureFormat);
    m_TexelSizeX = m_GLWidth > 0 ? 1.0f / float(m_GLWidth) : 1.0f;
    m_TexelSizeY = m_GLHeight > 0 ? 1.0f / float(m_GLHeight) : 1.0f;
}

// The checks and the allocation come before the first change to the object, so a call that returns
// false leaves the old texture as it was. A native texture gets no pixel block, and nothing is
// uploaded from here.
bool Texture2D::InitTexture(int width, int height, int format, int flags, int imageCount, intptr_t nativeTexture) {
    // The unsigned cast catches a negative width with one comparison: -1 turns into 4294967295,
    // far above the limit.
    if (uint32_t(width) > uint32_t(kMaxTextureSide) || height < 0 || height > kMaxTextureSide) {
        TAVRO_LOG_AT("Texture has out of range width / height", kError, GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format)) {
        TAVRO_LOG_AT("TextureFormat is invalid!", kError, GetInstanceID());
        return false;
    }
    if (imageCount < 1)
        return false;
    const bool mipMap = (flags & kMipmapMask) != 0;
    const int64_t imageSize =
        mipMap ? CalculateMipMapChainSize(width, height, format) : CalculateImageSize(width, height, format);
    const int64_t total = imageSize * imageCount;
    // The device takes sizes as 32-bit values.
    if (total + GetBytesPerPixel(format) > std::numeric_limits<int32_t>::max())
        return false;
    TexturePixels block;
    if (nativeTexture == 0) {
        // One pixel more than the images need is allocated behind the last one. The fresh block
        // holds the fill pattern, not black, until pixels are written.
        block = AllocatePixelMemory(total + GetBytesPerPixel(format));
        if (!block)
            return false;
    }
    // With kKeepPreviousMemory the device images stay and the old block lives a little longer:
    // moving the new block into m_Data below frees it.
    if ((flags & kKeepPreviousMemory) == 0) {
        FreePixelMemory();
        UnloadFromGfxDevice(true);
    }
    // Registered after the old device textures went, so that their unloading cannot take the new entry along.
    m_NativeTexture = nativeTexture;
    if (nativeTexture != 0) {
        if (GfxDevice* device = GetGfxDevicePtr()) {
            // A device that keeps a record of its own for a native texture (Metal's pool entry) hands it out of
            // WrapNativeTexture, and it is entered here under the texture's ID in the process-wide texture-ID map;
            // a device that answers with the native texture itself (the GL ES devices, a threaded client) takes it
            // through RegisterNativeTexture.
            void* native = reinterpret_cast<void*>(nativeTexture);
            void* record = device->WrapNativeTexture(native);
            if (record != nullptr && record != native && device->GetRenderer() == kGfxRendererMetal)
                TextureIDMap::Set(m_TexID, TextureRecordKind::kMetal, record);
            else
                device->RegisterNativeTexture(m_TexID, nativeTexture);
        }
    }
    m_TextureDimension = 2;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_Data = std::move(block);
    m_Width = width;
    m_Height = height;
    m_MipMap = mipMap;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    // Both calls derive their values from the fields set just above, so they have to stay after
    // them.
    UpdatePowerOfTwo();
    ComputeGLSize();
    return true;
}

// The bytes of the larger levels before this one, counted from the start of an image, so level 0
// is at 0.
int64_t Texture2D::GetMipLevelOffset(int mipLevel) const {
    return CalculateMipLevelsSize(m_Width, m_Height, m_TextureFormat, mipLevel);
}

// Sides halve per level but do not drop below 1: an 8 x 2 image is 2 x 1 at level 2. An empty
// reference, with null data, answers a bad image or level, and callers test for that.
ImageReference Texture2D::GetImageReference(int imageIndex, int mipLevel) {
    uint8_t* image = GetRawImageData(imageIndex);
    if (!image || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return ImageReference();
    const int w = std::max(m_Width >> mipLevel, 1), h = std::max(m_Height >> mipLevel, 1);
    return MakeImageReference(w, h, GetRowBytes(w, m_TextureFormat), m_TextureFormat,
                              image + GetMipLevelOffset(mipLevel));
}

// Sends the pixels under one or two texture IDs, then applies the sampler settings. If the size
// fits, the device reads m_Data directly; otherwise new images are built for the device size. An
// early return leaves the CPU pixels in place, so the upload can be tried again.
void Texture2D::UploadTexture(bool firstUpload) {
    GfxDevice* device = GetGfxDevicePtr();
    if (!m_Data) {
        TAVRO_LOG_AT("No Texture memory available to upload", kError, GetInstanceID());
        return;
    }
    if (m_Width == 0 || m_Height == 0 || !device)
        return;
    if (m_TextureDimension == 1)
        m_TextureDimension = 2;
    const int block = GetTextureFormatBlockSize(m_TextureFormat);
    const bool compressed = IsCompressedTextureFormat(m_TextureFormat);
    // Whole blocks are needed on both sides, and a size the device accepts. A 6 x 6 image in 4 x 4
    // blocks fails the first test, and 100 x 100 fails the second where only powers of two are
    // supported.
    const bool ownPixelsFit =
        m_Width % block == 0 && m_Height % block == 0 && (m_PowerOfTwo || AllowsNPOTSize());
    const int levels = CountMipmaps();
    const int dataLevels = CountDataMipmaps();
    const bool paddedOnly = m_LightmapFormat == 6;

    // The images the device gets: the texture's own pixels, or (when the device size differs) a scaled image for
    // the texture ID and a padded copy for the second ID.
    TexturePixels scaled, padded;
    int scaledFormat = m_TextureFormat;
    int64_t scaledSize = m_CompleteImageSize * m_ImageCount, paddedSize = scaledSize;
    const uint8_t* scaledData = m_Data.get();
    const uint8_t* paddedData = m_Data.get();
    if (ownPixelsFit) {
        m_TexelSizeX = 1.0f / float(m_Width);
        m_TexelSizeY = 1.0f / float(m_Height);
    } else {
        // Lightmap format 6 wants the padded image alone: it is uploaded under the texture ID and its users scale
        // their coordinates by data size / device size (the blit does), so nothing is resampled.
        scaledFormat = compressed && !paddedOnly ? kTexFormatRGBA32 : m_TextureFormat;
        // The two images can differ in bytes although their sides are equal: a compressed texture
        // is scaled as RGBA32, because blocks cannot be resampled, while the padded copy keeps the
        // texture's format.
        const int64_t scaledImage = m_MipMap ? CalculateMipMapChainSize(m_GLWidth, m_GLHeight, scaledFormat)
                                             : CalculateImageSize(m_GLWidth, m_GLHeight, scaledFormat);
        const int64_t paddedImage = m_MipMap ? CalculateMipMapChainSize(m_GLWidth, m_GLHeight, m_TextureFormat)
                                             : CalculateImageSize(m_GLWidth, m_GLHeight, m_TextureFormat);
        scaledSize = scaledImage * m_ImageCount;
        paddedSize = paddedImage * m_ImageCount;
        // Both totals, including the 16 spare bytes allocated with each, have to fit the int that
        // is passed to the device.
        if (scaledSize + 16 > std::numeric_limits<int32_t>::max() || paddedSize + 16 > std::numeric_limits<int32_t>::max())
            return;
        if (!paddedOnly)
            scaled = AllocatePixelMemory(scaledSize + 16);
        padded = AllocatePixelMemory(paddedSize + 16);
        if ((!scaled && !paddedOnly) || !padded)
            return;
        for (int image = 0; image < m_ImageCount; ++image) {
            // Runs over the device's levels, not the data's. If the device has 4 levels and the
            // data 3, device level 3 is padded from data level 2.
            for (int level = 0; level < levels; ++level) {
                const int gw = std::max(m_GLWidth >> level, 1), gh = std::max(m_GLHeight >> level, 1);
                // Levels the data does not have repeat its smallest one.
                const int dl = std::min(level, dataLevels - 1);
                const int dw = std::max(m_Width >> dl, 1), dh = std::max(m_Height >> dl, 1);
                const uint8_t* source = m_Data.get() + image * m_CompleteImageSize + GetMipLevelOffset(dl);
                uint8_t* scaledLevel = paddedOnly ? nullptr
                                                  : scaled.get() + image * scaledImage +
                                                        CalculateMipLevelsSize(m_GLWidth, m_GLHeight, scaledFormat,
                                                                               level);
                uint8_t* paddedLevel = padded.get() + image * paddedImage +
                                       CalculateMipLevelsSize(m_GLWidth, m_GLHeight, m_TextureFormat, level);
                // For a padded-only upload this view has a null pointer and is not used.
                const ImageReference scaledView =
                    MakeImageReference(gw, gh, GetRowBytes(gw, scaledFormat), scaledFormat, scaledLevel);
                // The scaled level is resampled from the data level nearest its size (decoded first when
                // compressed), as ExtractImage picks it; the padded copy below keeps the same-index level, since
                // a level picked by size would be cropped into the smaller device level.
                if (!paddedOnly)
                    ExtractImageInternal(scaledView, true, image);
                if (compressed) {
                    // The device level's block rows from the data level nearest its size, the rest zero.
                    CopyCompressedMipLevel(paddedLevel, gw, gh, image);
                } else {
                    const ImageReference sourceView =
                        MakeImageReference(dw, dh, GetRowBytes(dw, m_TextureFormat), m_TextureFormat,
                                           const_cast<uint8_t*>(source));
                    const ImageReference paddedView =
                        MakeImageReference(gw, gh, GetRowBytes(gw, m_TextureFormat), m_TextureFormat, paddedLevel);
                    // A 100 x 60 level in a 128 x 64 one fills the corner, and PadImageEdges gets
                    // 100 x 60 as the part already filled. The minimum covers a data level larger
                    // than the device level.
                    paddedView.BlitImage(sourceView, kBlitCopy);
                    PadImageEdges(paddedView, std::min(dw, gw), std::min(dh, gh));
                }
            }
        }
        scaledData = scaled.get();
        paddedData = padded.get();
        // The padded image takes the place of the scaled one under the main ID. No second upload
        // follows in this case.
        if (paddedOnly) {
            scaledData = padded.get();
            scaledSize = paddedSize;
            paddedData = m_Data.get();
        }
    }

    // At least the smallest level remains: a limit of 2 skips nothing for a texture with one level
    // and one level for a texture with two.
    const int skip = std::min(GetMasterTextureLimit(), levels - 1);
    // Bit 0 is set when the caller says so or when this ID holds no image yet, so the same call
    // serves first uploads and updates.
    uint32_t uploadFlags = (firstUpload || !m_TextureUploaded) ? 1u : 0u;
    if (m_InitFlags & kUploadFlag2)
        uploadFlags |= 2u;
    device->UploadTexture2D(m_TexID, m_TextureDimension, scaledData, int(scaledSize), ownPixelsFit ? m_Width : m_GLWidth,
                            ownPixelsFit ? m_Height : m_GLHeight, scaledFormat, levels, uploadFlags, skip,
                            m_LightmapFormat, GetDeviceColorSpace());
    // After this FindTextureByID leads from the device ID back to this texture. The second ID is
    // entered below in the same way.
    RegisterTextureID(m_TexID, this);
    m_TextureSettings.Apply(m_TexID, m_TextureDimension, m_MipMap, GetDeviceColorSpace());
    m_TextureUploaded = true;
    // The second ID shows the pixels without resampling, in the texture's own format. For 100 x 60
    // data on a 128 x 64 device image, the main ID has it stretched over the whole image and this
    // one has it in the corner.
    if (!ownPixelsFit && !paddedOnly && (m_Width != m_GLWidth || m_Height != m_GLHeight)) {
        uint32_t paddedFlags = (firstUpload || !m_UnscaledTextureUploaded) ? 1u : 0u;
        if (m_InitFlags & kUploadFlag2)
            paddedFlags |= 2u;
        device->UploadTexture2D(m_UnscaledTexID, m_TextureDimension, paddedData, int(paddedSize), m_GLWidth,
                                m_GLHeight, m_TextureFormat, levels, paddedFlags, skip, m_LightmapFormat,
                                GetDeviceColorSpace());
        m_UnscaledTextureUploaded = true;
        RegisterTextureID(m_UnscaledTexID, this);
        m_TextureSettings.Apply(m_UnscaledTexID, m_TextureDimension, m_MipMap, GetDeviceColorSpace());
    }
    // Must stay last, because scaledData and paddedData may point into m_Data. Afterwards the
    // texture has no CPU pixels, and UploadToGfxDevice has to read it from disk.
    if (!m_IsReadable) {
        FreePixelMemory();
        m_CompleteImageSize = 0;
    }
}

// A texture with m_MadeUnreadable set keeps its device image unless forced, because
// UploadToGfxDevice returns early for it and would not bring the image back. The two tests have to
// stay in step.
void Texture2D::UnloadFromGfxDevice(bool forceUnloadAll) {
    if (m_MadeUnreadable && !forceUnloadAll)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    if (m_TextureUploaded) {
        if (device)
            device->DeleteTexture(m_TexID);
        // Cleared even without a device, so that the next upload counts as a first one.
        m_TextureUploaded = false;
    }
    if (m_UnscaledTextureUploaded) {
        if (device)
            device->DeleteTexture(m_UnscaledTexID);
        m_UnscaledTextureUploaded = false;
    }
}

void Texture2D::UploadToGfxDevice() {
    // A texture over a native GPU texture has no pixels of its own: the device has the texture already.
    if (m_MadeUnreadable || (m_NativeTexture != 0 && !m_Data))
        return;
    // A readable texture without pixels also goes this way: UploadTexture then reports the missing
    // data, and the file is not read.
    if (m_Data || m_IsReadable) {
        UploadTexture(true);
        return;
    }
    // The CPU copy went after the first upload: the texture is read again from its file, whose awakening uploads
    // it. The sampler settings may have changed since it was loaded, so they outlive the read.
    const GLTextureSettings settings = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(*this);
    m_TextureSettings = settings;
    // The read awakens the texture with the settings from the file, so the restored ones have to
    // be sent to the device again.
    ApplySettings();
}

void Texture2D::ApplySettings() {
    // Material bindings sample with the texture's own mip bias.
    NotifyMipBias(m_TextureSettings.m_MipBias);
    const int colorSpace = GetDeviceColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), colorSpace);
    // The second ID gets settings only once it has an image; its first upload applies them itself.
    if (m_UnscaledTextureUploaded)
        m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), HasMipMap(), colorSpace);
    UpdateTexEnvTextureIDs();
}

// In modes 0 and 4, missing pixels are normal and end the call quietly. A mode with bit 1 set
// leaves an image already on the device alone.
void Texture2D::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    const int m = int(mode);
    if ((m == 0 || m == 4) && !m_Data)
        return;
    if ((m & 2) && m_TextureUploaded)
        return;
    // A texture read without pixels reports it ("No Texture memory available to upload") rather than stay blank
    // silently.
    UploadTexture(false);
}

// The order counts: the upload decides by m_IsReadable whether to keep the pixels, so marking
// comes first, and the mip levels have to be rebuilt before they are sent. Compressed textures
// skip the rebuild without the error RebuildMipMap would log.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    if (makeNoLongerReadable)
        MarkUnreloadable();
    if (!IsCompressedTextureFormat(m_TextureFormat) && updateMipmaps)
        RebuildMipMap();
    UploadTexture(false);
}

// Recomputes the smaller levels of each image from its level 0, overwriting whatever was stored in
// them. The device sees the result at the next upload.
void Texture2D::RebuildMipMap() {
    if (!m_Data || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat)) {
        TAVRO_LOG_AT("Rebuilding mipmaps of compressed textures is not supported", kError, GetInstanceID());
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMap(GetRawImageData(image), m_Width, m_Height, 1, m_TextureFormat);
}

// True means that a block is ready for the caller to read byteCount bytes into. False covers bad
// headers and failed allocation, but also a valid texture stored without pixels, which keeps its
// size.
bool Texture2D::AcceptReadImageData(uint32_t byteCount) {
    // Everything the header says is checked against the block before anything is allocated or indexed.
    FreePixelMemory();
    UnloadFromGfxDevice(true);
    const bool sane = IsValidTextureFormat(m_TextureFormat) && m_Width >= 0 && m_Width <= kMaxTextureSide &&
                      m_Height >= 0 && m_Height <= kMaxTextureSide && m_ImageCount >= 0 && m_ImageCount <= 6;
    int64_t expected = -1;
    if (sane) {
        // The size is computed from the header and compared with both stored numbers. A 4 x 4
        // RGBA32 texture without mip maps has 64 bytes per image, so with six images
        // m_CompleteImageSize must be 64 and byteCount 384.
        const int64_t image = m_MipMap ? CalculateMipMapChainSize(m_Width, m_Height, m_TextureFormat)
                                       : CalculateImageSize(m_Width, m_Height, m_TextureFormat);
        expected = image * m_ImageCount;
        if (m_CompleteImageSize != image && byteCount != 0)
            expected = -1;
    }
    if (expected < 0 || (byteCount != 0 && int64_t(byteCount) != expected)) {
        TAVRO_LOG_AT("Texture data does not match its size and format; the pixels are dropped", kError,
                     GetInstanceID());
        // Zeroing the sizes and the image count makes later pixel access fail its range checks,
        // and an upload has nothing to send.
        m_Width = m_Height = 0;
        m_ImageCount = 0;
        m_CompleteImageSize = 0;
        ComputeGLSize();
        return false;
    }
    if (byteCount == 0) {
        m_CompleteImageSize = 0;
    } else {
        m_Data = AllocatePixelMemory(int64_t(byteCount) + GetBytesPerPixel(m_TextureFormat));
        if (!m_Data)
            return false;
    }
    ComputeGLSize();
    UpdatePowerOfTwo();
    return m_Data != nullptr;
}

// ---- pixel access ----

bool Texture2D::CheckReadAllowedAndWarn() const {
    // Pixels still held (an unreadable texture before its upload) can be read; the flag only names what is missing.
    if (m_Data)
        return true;
    if (m_IsReadable)
        ErrorString(FormatString("Texture '%s' has no data", GetName()).c_str());
    else
        ErrorString(FormatString("Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
                                 "You can make the texture readable in the Texture Import Settings.",
                                 GetName())
                        .c_str());
    return false;
}

// Writes to level 0 in CPU memory only. The change reaches the smaller levels and the device when
// Apply is called, so many pixels can be set for one upload. The wrap mode is passed along to deal
// with coordinates outside the image.
void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color) {
    if (!CheckReadAllowedAndWarn())
        return;
    if (imageIndex < 0 || imageIndex >= m_ImageCount) {
        ErrorString(FormatString("SetPixel called on an undefined image (valid values are 0 - %d", m_ImageCount - 1)
                        .c_str());
        return;
    }
    const ImageReference view = GetImageReference(imageIndex, 0);
    if (!view.data) {
        ErrorString(IsCompressedTextureFormat(m_TextureFormat)
                        ? "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"
                        : "Unable to retrieve image reference");
        return;
    }
    SetImagePixel(view, x, y, m_TextureSettings.m_WrapMode, color);
}

// Reads level 0 straight from the stored image, without a view, and answers every failure with an
// error message and white.
ColorRGBAf Texture2D::GetPixel(int imageIndex, int x, int y) const {
    if (!CheckReadAllowedAndWarn())
        return kTexWhite;
    if (imageIndex < 0 || imageIndex >= m_ImageCount) {
        ErrorString(FormatString("GetPixel called on an undefined image (valid values are 0 - %d", m_ImageCount - 1)
                        .c_str());
        return kTexWhite;
    }
    const uint8_t* image = m_Data.get() + int64_t(imageIndex) * m_CompleteImageSize;
    return ColorRGBAf(
        GetImagePixel32(image, m_Width, m_Height, m_TextureFormat, m_TextureSettings.m_WrapMode, x, y));
}

ColorRGBAf Texture2D::GetPixelBilinear(int imageIndex, float u, float v) const {
    if (!CheckReadAllowedAndWarn())
        return kTexWhite;
    if (imageIndex < 0 || imageIndex >= m_ImageCount) {
        ErrorString(FormatString("GetPixelBilinear called on an undefined image (valid values are 0 - %d",
                                 m_ImageCount - 1)
                        .c_str());
        return kTexWhite;
    }
    const uint8_t* image = m_Data.get() + int64_t(imageIndex) * m_CompleteImageSize;
    return GetImagePixelBilinear(image, m_Width, m_Height, m_TextureFormat, m_TextureSettings.m_WrapMode, u, v);
}

// Sizes the buffer to the exact count the overload below demands. For a compressed format with
// granularity 4, a 2 x 2 level gives 16 entries, not 4. The caller's vector changes only on
// success.
bool Texture2D::GetPixels32(int mipLevel, std::vector<ColorRGBA32>& out) {
    if (!m_Data || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    const int w = std::max(m_Width >> mipLevel, 1), h = std::max(m_Height >> mipLevel, 1);
    const int g = IsCompressedTextureFormat(m_TextureFormat) ? GetTextureFormatSizeGranularity(m_TextureFormat) : 1;
    std::vector<ColorRGBA32> pixels(size_t(std::max(w, g)) * size_t(std::max(h, g)));
    if (!GetPixels32(mipLevel, pixels.data(), pixels.size()))
        return false;
    out = std::move(pixels);
    return true;
}

// Reads image 0. The count must match exactly, so a buffer that is too large is refused like one
// that is too small.
bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* out, size_t count) {
    if (!m_Data || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    const int w = std::max(m_Width >> mipLevel, 1), h = std::max(m_Height >> mipLevel, 1);
    if (!IsCompressedTextureFormat(m_TextureFormat)) {
        if (count != size_t(w) * size_t(h))
            return false;
        const ImageReference view = GetImageReference(0, mipLevel);
        if (!view.data)
            return false;
        // Any part of a pixel that the blit does not write then holds the default colour instead
        // of what was in the caller's buffer.
        std::fill(out, out + count, ColorRGBA32());
        (MakeImageReference(w, h, w * 4, kTexFormatRGBA32, out)).BlitImage(view, kBlitCopy);
        return true;
    }
    const int g = GetTextureFormatSizeGranularity(m_TextureFormat);
    const int gw = std::max(w, g), gh = std::max(h, g);
    if (count != size_t(gw) * size_t(gh))
        return false;
    // Decoding needs whole blocks, but the caller gets the smaller size. With granularity 4, a
    // 10-wide level is decoded into rows of 12, and the row copy below takes the first 10 pixels
    // of each.
    const int rw = (gw + g - 1) / g * g, rh = (gh + g - 1) / g * g;
    std::vector<ColorRGBA32> decoded(size_t(rw) * rh);
    const uint8_t* level = m_Data.get() + GetMipLevelOffset(mipLevel);
    // The bytes from this level to the end of the image, given to the decoder as the length of its
    // input.
    const int64_t available = m_CompleteImageSize - GetMipLevelOffset(mipLevel);
    if (!DecompressTextureImage(m_TextureFormat, w, h, level, available, rw, rh,
                                reinterpret_cast<uint8_t*>(decoded.data())))
        return false;
    for (int y = 0; y < gh; ++y)
        std::memcpy(&out[size_t(y) * gw], &decoded[size_t(y) * rw], size_t(gw) * 4);
    return true;
}

namespace {

// Blits a level view into a destination: scaled to fill it, or copied to its corner and edge-padded.
void BlitLevelInto(const ImageReference& destination, const ImageReference& level, bool scale) {
    if (scale) {
        destination.BlitImage(level, kBlitBilinear);
        return;
    }
    destination.BlitImage(level, kBlitCopy);
    PadImageEdges(destination, std::min(level.width, destination.width), std::min(level.height, destination.height));
}

} // namespace

// For a 256 x 256 texture, a 64 x 64 destination gives 9 - 7 = 2, the 64-wide level, and 100 x 100
// gives level 2 as well, since 64 and 100 have the same highest bit.
int Texture2D::MipLevelForSize(int width, int height) const {
    if (!m_MipMap)
        return 0;
    // The level whose size is nearest the destination's, by the highest set bit of each side.
    const int dx = std::bit_width(unsigned(m_Width)) - std::bit_width(unsigned(std::max(width, 1)));
    const int dy = std::bit_width(unsigned(m_Height)) - std::bit_width(unsigned(std::max(height, 1)));
    // The side that shrinks more decides, so 256 x 256 into 256 x 64 uses level 2. A destination
    // larger than the texture gives negative differences and ends at level 0.
    return std::min(std::max({dx, dy, 0}), CountDataMipmaps() - 1);
}

// Fills a destination level with whole compressed blocks, without decoding. False means there was
// no source image; true can also mean that the level was left zero because its layout or size did
// not allow a copy.
bool Texture2D::CopyCompressedMipLevel(uint8_t* destination, int width, int height, int imageIndex) const {
    if (!m_Data || imageIndex < 0 || imageIndex >= m_ImageCount) {
        ErrorString("Texture data can not be accessed");
        return false;
    }
    const int64_t destinationBytes = CalculateImageSize(width, height, m_TextureFormat);
    // Cleared before the early returns below, so the destination is defined on each path that
    // returns true.
    std::memset(destination, 0, size_t(std::max<int64_t>(destinationBytes, 0)));
    // Only 4 x 4 blocks can be laid out by block rows (ASTC's 4 x 4 footprint, 48 and 54, too: 16-byte blocks); the
    // other compressed layouts (PVRTC's twiddled blocks, ASTC's larger footprints) stay zero rather than be cut apart.
    const bool astc4x4 = m_TextureFormat == kTexFormatASTC_First || m_TextureFormat == kTexFormatASTC_First + 6;
    if (GetTextureFormatBlockSize(m_TextureFormat) != 4 && !astc4x4)
        return true;
    // The nearest level can have more blocks than the destination (a 12-wide level for an 8-wide one): the next
    // smaller level that fits is taken, so no block row runs past the destination's.
    const auto blocks = [](int side) { return (std::max(side, 1) + 3) / 4; };
    const int last = CountDataMipmaps() - 1;
    int level = MipLevelForSize(width, height);
    // For a 12-wide texture and an 8-wide destination, level 0 is chosen first, but its 3 blocks
    // do not fit into 2. Level 1 is 6 wide, needs 2 blocks, and is taken.
    while (level < last &&
           (blocks(m_Width >> level) > blocks(width) || blocks(m_Height >> level) > blocks(height)))
        ++level;
    const int sw = std::max(m_Width >> level, 1), sh = std::max(m_Height >> level, 1);
    // Reached when even the last level has too many blocks, for example in a texture without mip
    // maps.
    if (blocks(sw) > blocks(width) || blocks(sh) > blocks(height))
        return true;
    const uint8_t* source = m_Data.get() + imageIndex * m_CompleteImageSize + GetMipLevelOffset(level);
    PadCompressedImageBlocks(m_TextureFormat, source, sw, sh, destination, width, height, true);
    return true;
}

// Picks the level nearest the destination's size, so a scaled blit does not have to shrink far.
// Uncompressed levels are blitted directly, and compressed ones are decoded to RGBA32 first.
// UploadTexture uses this for its scaled levels.
bool Texture2D::ExtractImageInternal(const ImageReference& destination, bool scale, int imageIndex) {
    if (!m_Data || imageIndex < 0 || imageIndex >= m_ImageCount) {
        ErrorString("Texture is not accessible.");
        return false;
    }
    if (destination.data == nullptr || destination.width <= 0 || destination.height <= 0)
        return false;
    const int level = MipLevelForSize(destination.width, destination.height);
    const int w = std::max(m_Width >> level, 1), h = std::max(m_Height >> level, 1);
    if (!IsCompressedTextureFormat(m_TextureFormat)) {
        const ImageReference view = GetImageReference(imageIndex, level);
        if (view.data == nullptr)
            return false;
        BlitLevelInto(destination, view, scale);
        return true;
    }
    const int g = GetTextureFormatSizeGranularity(m_TextureFormat);
    // Rounds each side up to whole blocks for the decoder: with granularity 4, 5 becomes 8 and 2
    // becomes 4.
    const int ew = (std::max(w, g) + g - 1) / g * g, eh = (std::max(h, g) + g - 1) / g * g;
    Image decoded(ew, eh, kTexFormatRGBA32);
    if (decoded.GetImageData() == nullptr)
        return false;
    const int64_t offset = imageIndex * m_CompleteImageSize + GetMipLevelOffset(level);
    const int64_t available = m_CompleteImageSize - GetMipLevelOffset(level);
    if (!DecompressTextureImage(m_TextureFormat, w, h, m_Data.get() + offset, available, ew, eh,
                                decoded.GetImageData()))
        return false;
    // Clipped back to the real level size, so the extra pixels from the rounding are not blended
    // into the result.
    BlitLevelInto(destination, decoded.GetReference().ClipImage(0, 0, w, h), scale);
    return true;
}

// Encodes level 0 of image 0 and appends it, so what the buffer already holds is kept, and on
// failure it is not touched. Kind 0 is PNG; any other value is JPG, the one kind that uses the
// quality.
bool Texture2D::EncodeTo(std::vector<uint8_t>& buffer, int kind, int quality) {
    if (IsCompressedTextureFormat(m_TextureFormat)) {
        ErrorString("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8");
        return false;
    }
    const ImageReference view = GetImageReference(0, 0);
    if (!view.data) {
        ErrorString("Unable to retrieve image reference");
        return false;
    }
    DynamicArray<uint8_t> encoded;
    const bool ok =
        kind == 0 ? ConvertImageToPNGBuffer(view, encoded) : ConvertImageToJPGBuffer(view, encoded, quality);
    if (ok)
        buffer.insert(buffer.end(), encoded.begin(), encoded.end());
    else
        ErrorString(FormatString("Failed to encode to %s", kind == 0 ? "PNG" : "JPG").c_str());
    return ok;
}

// The old pixels are dropped, not scaled: the texture starts over with one image of fill bytes.
// Since InitTexture also removes the device images, Apply is needed before it can be sampled
// again.
bool Texture2D::Resize(int width, int height, int format, bool hasMipMap) {
    if (!m_IsReadable) {
        ErrorString("Texture is not readable.");
        return false;
    }
    if (IsCompressedTextureFormat(format)) {
        TAVRO_LOG_AT("Can't resize to a compressed texture format", kError, GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, hasMipMap ? kMipmapMask : 0, 1);
}

// Copies a rectangle from the active render target, or from the screen when there is none, into
// level 0 on the CPU. Bad destinations and formats are reported, while a rectangle reaching too
// far is cut to size. The device texture stays as it is until Apply.
void Texture2D::ReadPixels(int imageIndex, int x, int y, int width, int height, int destX, int destY, bool flip,
                           bool rebuildMipMaps) {
    if (destX < 0 || destY < 0 || destX >= m_Width || destY >= m_Height) {
        ErrorString("Trying to read pixels out of bounds");
        return;
    }
    if (width < 0 || height < 0) {
        ErrorString("Negative read pixels rectangle width|height");
        return;
    }
    const bool fromScreen = RenderTexture::GetActive() == nullptr;
    if (GfxDevice* device = GetGfxDevicePtr(); device != nullptr && !device->IsInsideFrame() && fromScreen)
        ErrorString("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.");
    if (imageIndex < 0 || imageIndex >= m_ImageCount) {
        ErrorString(FormatString("ReadPixels called on undefined image %d (valid values are 0 - %d", imageIndex,
                                 m_ImageCount - 1)
                        .c_str());
        return;
    }
    // Alpha8 reads back only where the device's read-back gives a single-channel copy (GL ES 2, GL ES 3, Metal).
    const int renderer = GetGfxDevicePtr() != nullptr ? GetGfxDevicePtr()->GetRenderer() : kGfxRendererNull;
    const bool alpha8Readable = renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES30 ||
                                renderer == kGfxRendererMetal;
    if (m_TextureFormat != kTexFormatRGB24 && m_TextureFormat != kTexFormatARGB32 &&
        !(m_TextureFormat == kTexFormatAlpha8 && alpha8Readable)) {
        ErrorString("Unsupported image format - the texture needs to be ARGB32 or RGB24");
        return;
    }
    ImageReference view = GetImageReference(imageIndex, 0);
    GfxDevice* device = GetGfxDevicePtr();
    if (!view.data || !device) {
        ErrorString("Unable to retrieve image reference");
        return;
    }
    // From the screen the rectangle is in the window's coordinates.
    if (fromScreen) {
        const CameraRect& window = GetRenderManager().GetWindowRect();
        x += int(window.x);
        y += int(window.y);
    }
    // An x of -10 with width 100 becomes x 0 with width 90. This comes after the window offset,
    // since that can move the rectangle back inside.
    ClipNegativeOrigin(x, y, width, height);
    // Keeps the write inside the texture: at destX 16 in a 64-wide texture, at most 48 columns are
    // read. If nothing is left, the call ends without an error.
    width = std::min(width, m_Width - destX);
    height = std::min(height, m_Height - destY);
    if (width <= 0 || height <= 0)
        return;
    device->ReadbackImage(view, x, y, width, height, destX, destY);
    // Flips only the rectangle just read; the pixels around it keep their rows.
    if (flip)
        view.ClipImage(destX, destY, width, height).FlipImageY();
    if (rebuildMipMaps && m_MipMap)
        RebuildMipMap();
}
