#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/render/texture/Texture.h"

// A texture with pixels on the CPU side: made by InitTexture (scripts, decoders, cube maps) or read from a file.
// One pixel block holds m_ImageCount images, each with its mip chain. Upload decides the device image's size
// (power-of-two rules, block alignment): when it differs from the data size, a scaled image goes to the texture ID
// and a padded copy to a second ID. Without m_IsReadable the CPU copy is dropped after upload. Main thread only.
struct Rectf;

// Pixel memory of a texture: one 32-byte aligned block, given back under the label it was taken with.
struct TexturePixelsDeleter {
    MemLabelId label = kMemTexture;
    void operator()(uint8_t* pixels) const;
};
using TexturePixels = std::unique_ptr<uint8_t[], TexturePixelsDeleter>;

class Texture2D : public Texture {
    TAVRO_DECLARE_OBJECT_CLASS(Texture2D, Texture, 28, false)

    Texture2D(MemLabelId label, ObjectCreationMode mode);
    ~Texture2D() override;

    // InitTexture flags.
    enum { kMipmapMask = 1, kKeepPreviousMemory = 4, kUploadFlag2 = 8 };
    static constexpr int kMaxTextureSide = 10000;

    // False (logged) for sizes outside 0 to 10000, invalid formats, sizes that do not fit, or a failed allocation;
    // the texture then keeps its previous pixels. The new pixels are 0xCD. With a native texture (a GPU texture
    // made outside the engine) the texture uses that one: it is registered with the device under the texture's
    // ID and the texture keeps no pixel memory (nothing to upload).
    virtual bool InitTexture(int width, int height, int format, int flags = 0, int imageCount = 1,
                             intptr_t nativeTexture = 0);
    virtual void UploadTexture(bool firstUpload);
    virtual void RebuildMipMap();
    virtual void UpdateImageDataDirty() {
        RebuildMipMap();
        UploadTexture(false);
    }
    // Uploads the pixels as they are (their mip maps kept).
    virtual void UpdateImageData() { UploadTexture(false); }
    // The object itself; its pixel memory is not counted here.
    size_t GetMemorySize() const override { return sizeof(*this); }
    // The script's apply.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    int GetDimension() const override { return m_TextureDimension; }
    TextureID GetTextureID() const override { return m_UnscaledTextureUploaded ? m_UnscaledTexID : m_TexID; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    // The fields those two answer for a texture of exactly this class, for an asker that reads the size while it
    // knows the texture alive (a resize writes them in place, so each read is the answer then).
    const int32_t* GetDataWidthAddress() const { return &m_Width; }
    const int32_t* GetDataHeightAddress() const { return &m_Height; }
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    // Mip levels of the data size.
    int CountDataMipmaps() const;
    // The data level nearest a destination size: by the highest set bit of each side, the larger difference, within
    // the data's levels (0 without mip maps).
    int MipLevelForSize(int width, int height) const;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;
    bool AllowsNPOTSize() const override;
    bool ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // Upload queue of textures read on the loading thread: the loading thread queues each texture it has read
    // (AfterLoadOnLoadingThread); the main thread uploads the queue before it integrates the loaded objects
    // (IntegrateLoadedTextures, driven by the loading queue's main-thread step). A batch of more than 512 KiB keeps
    // the queue locked while it uploads, holding the loading thread back. A texture destroyed while queued leaves
    // the queue.
    void AfterLoadOnLoadingThread() override;
    static void IntegrateLoadedTextures();
    static size_t GetQueuedTextureCount();

    int GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int64_t GetCompleteImageSize() const { return m_CompleteImageSize; }
    uint8_t* GetRawImageData(int imageIndex = 0);
    bool HasPixelMemory() const { return m_Data != nullptr; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    void SetReadAllowed(bool allowed) { m_ReadAllowed = allowed; }
    bool GetReadAllowed() const { return m_ReadAllowed; }
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsPaddedCopyUploaded() const { return m_UnscaledTextureUploaded; }
    TextureID GetPaddedTextureID() const { return m_UnscaledTexID; }
    void MarkUnreloadable() {
        m_IsReadable = false;
        m_MadeUnreadable = true;
    }

    // A view of one mip level of one image (uncompressed formats only; no pixels otherwise).
    ImageReference GetImageReference(int imageIndex = 0, int mipLevel = 0);
    int64_t GetMipLevelOffset(int mipLevel) const;

    // Pixel access (level 0); failures are logged and leave the texture unchanged; failed reads give white.
    bool CheckReadAllowedAndWarn() const;
    void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color);
    ColorRGBAf GetPixel(int imageIndex, int x, int y) const;
    ColorRGBAf GetPixelBilinear(int imageIndex, float u, float v) const;
    // RGBA32 pixels of a mip level; compressed levels are decoded at their size raised to the format's
    // granularity. False when nothing could be read.
    bool GetPixels32(int mipLevel, std::vector<ColorRGBA32>& out);
    // The same into caller memory of `count` pixels, which must be the level's pixel count exactly (a read sized
    // for another layout would be misread): false, with `out` untouched, when it is not.
    bool GetPixels32(int mipLevel, ColorRGBA32* out, size_t count);
    // Copies image `imageIndex` into `destination` from the mip level nearest its size: scaled bilinearly to fill it,
    // or (scale false) copied into its top-left corner with the last column and row repeated into the rest.
    // Compressed levels are decoded first. False (logged) without pixel memory or when decoding fails.
    bool ExtractImage(const ImageReference& destination, int imageIndex = 0) override {
        return ExtractImageInternal(destination, true, imageIndex);
    }
    bool ExtractImageInternal(const ImageReference& destination, bool scale, int imageIndex);
    // Lays the compressed level of image `imageIndex` nearest (width, height) out in the block rows of a larger
    // width x height block image at `destination` (the next smaller level when the nearest has more blocks), the
    // rest zero. Formats without 4 x 4 blocks give an all-zero image. False (logged) without pixel memory.
    bool CopyCompressedMipLevel(uint8_t* destination, int width, int height, int imageIndex) const;
    // Encodes image 0 as PNG (kind 0) or JPEG (kind 1).
    bool EncodeTo(std::vector<uint8_t>& buffer, int kind, int quality = 75);
    bool Resize(int width, int height, int format, bool hasMipMap);
    // Copies a rectangle of the active render target into level 0 at (destX, destY).
    void ReadPixels(int imageIndex, int x, int y, int width, int height, int destX, int destY, bool flip,
                    bool rebuildMipMaps);

    // Packs `textures` (nulls and repeats allowed) into `atlas` and gives each entry its normalised rectangle
    // (a null entry (0, 0, 0, 0)); defined with the atlas layout in engine/render/atlas/AtlasPacking.cpp.
    static bool PackTextures(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* rects,
                             int padding, bool upload, bool makeUnreadable);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

protected:
    void UpdatePowerOfTwo();
    void FreePixelMemory();
    void ComputeGLSize();
    // A pixel block of `bytes` (0xCD filled) under the texture label, or the object's own label when that is the
    // texture-cache label; null when it cannot be had.
    TexturePixels AllocatePixelMemory(int64_t bytes) const;

    TexturePixels m_Data;
    intptr_t m_NativeTexture = 0; // the GPU texture made outside the engine that this texture uses, or 0
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_TextureFormat = kTexFormatARGB32;
    int64_t m_CompleteImageSize = 0;
    TextureID m_UnscaledTexID;
    int32_t m_ImageCount = 0;
    int32_t m_TextureDimension = 0; // 2 once initialised or read
    int32_t m_GLWidth = 0;
    int32_t m_GLHeight = 0;
    int32_t m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_TextureUploaded = false;
    bool m_UnscaledTextureUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_MadeUnreadable = false;

private:
    // Checks a header read from a file against the pixel block it names; false leaves the texture empty.
    bool AcceptReadImageData(uint32_t byteCount);
};

// The texture's device size for one side: rounded up to the format's block size, then to a power of two unless
// the device takes non-power-of-two sizes (for mip-mapped textures only with full support).
int GetGLSize(int size, bool hasMipMap, int format);

template <class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    int32_t completeImageSize = int32_t(m_CompleteImageSize);
    transfer.Transfer(m_Width, "m_Width", 16);
    transfer.Transfer(m_Height, "m_Height", 16);
    transfer.Transfer(completeImageSize, "m_CompleteImageSize", 16);
    transfer.Transfer(m_TextureFormat, "m_TextureFormat", 1);
    transfer.Transfer(m_MipMap, "m_MipMap", 16);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", 16);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", 16);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", 1);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    uint32_t byteCount = 0;
    if constexpr (TransferFunction::IsWriting())
        byteCount = m_Data ? uint32_t(m_CompleteImageSize * m_ImageCount) : 0;
    transfer.TransferTypeless(&byteCount, "image data");
    if constexpr (TransferFunction::IsReading()) {
        m_CompleteImageSize = completeImageSize;
        if (AcceptReadImageData(byteCount)) {
            transfer.TransferTypelessData(byteCount, m_Data.get());
            return;
        }
        transfer.TransferTypelessData(byteCount, nullptr); // skipped: the header does not describe it
        return;
    }
    transfer.TransferTypelessData(byteCount, m_Data.get());
}
