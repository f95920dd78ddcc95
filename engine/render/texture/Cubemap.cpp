/*
 * Validates, uploads and mip-maps cube and volume textures. A cube map reuses Texture2D's storage
 * with six images, while a volume owns a single block holding its mip levels one after another.
 * For both, pixels are written to the CPU block first and reach the device only through an upload,
 * so rebuilding mipmaps alone changes nothing on screen. A volume gets its block either from
 * InitTexture or, when read from a file, from AcceptReadVolume, after which AwakeFromLoad uploads
 * it. The uploaded flags decide whether an upload is passed to the device as a first one.
 */
#include "engine/render/texture/Cubemap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/Image.h"

namespace {

// A power of two shares no bit with the number below it: 64 & 63 is 0, but 48 & 47 is 32. Zero and
// negative sizes are refused by the first test.
bool IsCubePowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

} // namespace

Cubemap::Cubemap(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(6) {}
Cubemap::~Cubemap() = default;

// Both size checks come before the base call, so a refused size leaves the existing storage as it
// was.
bool Cubemap::InitTexture(int width, int height, int format, int flags, int, intptr_t nativeTexture) {
    if (!IsCubePowerOfTwo(width) || !IsCubePowerOfTwo(height)) {
        TAVRO_LOG_AT("Texture has non-power of two size", kError, GetInstanceID());
        return false;
    }
    if (width != height) {
        TAVRO_LOG_AT("Cubemap faces must be square", kError, GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, 6, nativeTexture);
}

void Cubemap::UploadTexture(bool firstUpload) {
    GfxDevice* device = GetGfxDevicePtr();
    if (!m_Data || !device)
        return;
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != 6)
        AssertString("GetGLWidth() != GetGLHeight() || m_ImageCount != 6");
    // m_CompleteImageSize covers one face, and the device gets both that stride and the total of
    // six. The total is taken before the size may be cleared below.
    const int64_t total = m_CompleteImageSize * 6;
    device->UploadTextureCube(m_TexID, m_Data.get(), int(total), int(m_CompleteImageSize), GetGLWidth(),
                              m_TextureFormat, CountMipmaps(), (firstUpload || !m_TextureUploaded) ? 1u : 0u,
                              GetDeviceColorSpace());
    RegisterTextureID(m_TexID, this);
    // Set on every upload, so a wrap mode chosen earlier does not survive it.
    m_TextureSettings.m_WrapMode = 1;
    ApplySettings();
    m_TextureUploaded = true;
    // A texture that is not readable gives up its CPU copy here. Later calls to UploadTexture and
    // RebuildMipMap then return at once, because m_Data is null.
    if (!m_IsReadable) {
        m_Data.reset();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap() {
    if (!m_Data || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat)) {
        TAVRO_LOG_AT("Rebuilding mipmaps of compressed textures is not supported", kError, GetInstanceID());
        return;
    }
    if (m_ImageCount != 6) {
        TAVRO_LOG_AT("Cubemap must have 6 faces", kError, GetInstanceID());
        return;
    }
    // Each face is reduced by itself, without taking pixels from its neighbours. Faces are square,
    // so the width serves for both sides.
    for (int face = 0; face < 6; ++face)
        CreateMipMap(GetRawImageData(face), m_Width, m_Width, 1, m_TextureFormat);
}

Texture3D::Texture3D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

// The call is qualified because virtual calls in a destructor do not reach derived classes. The
// CPU block is freed afterwards by its unique_ptr.
Texture3D::~Texture3D() {
    Texture3D::ReleaseResources();
}

bool Texture3D::ReleaseResources() {
    UnloadFromGfxDevice(true);
    ReleaseTextureResources();
    return true;
}

void Texture3D::Reset() {
    Super::Reset();
    m_TextureSettings.Reset();
}

int Texture3D::CountMipmaps() const {
    return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, m_Depth) : 1;
}

// Counterpart of AllocateVolumeData; both must use the same memory label.
void Texture3D::VolumeDataFree::operator()(uint8_t* data) const {
    TAVRO_FREE(kMemTexture, data);
}

uint8_t* Texture3D::AllocateVolumeData(size_t bytes) {
    // A volume that does not fit fails its initialisation or load quietly; the caller reports it.
    return static_cast<uint8_t*>(
        MallocInternal(bytes, 32, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
}

// The new block is allocated before the old state is touched, so every failure leaves the previous
// volume intact. On success the pixels hold filler bytes, and the caller must write them and then
// call Apply or UploadTexture.
bool Texture3D::InitTexture(int width, int height, int depth, int format, bool mipMap) {
    if (!IsCubePowerOfTwo(width) || !IsCubePowerOfTwo(height) || !IsCubePowerOfTwo(depth)) {
        TAVRO_LOG_AT("Texture3D has non-power of two size", kError, GetInstanceID());
        return false;
    }
    if (format < 1 || format > 9) {
        TAVRO_LOG_AT("Invalid texture format for Texture3D", kError, GetInstanceID());
        return false;
    }
    if (uint32_t(width) > 1024 || height > 1024 || depth > 1024) {
        TAVRO_LOG_AT("Texture3D has out of range width / height / depth", kError, GetInstanceID());
        return false;
    }
    const int bpp = GetBytesPerPixel(format);
    const int levels = mipMap ? CalculateMipMapCount3D(width, height, depth) : 1;
    // Summed in 64 bits, because 1024 x 1024 x 1024 at 4 bytes is already 4294967296. A 4 x 4 x 16
    // volume at 1 byte per pixel takes 256 bytes for level 0, 32 for level 1 and 4 for level 2,
    // where max keeps the width and height at 1.
    int64_t size = 0;
    for (int l = 0; l < levels; ++l)
        size += int64_t(bpp) * std::max(1, width >> l) * std::max(1, height >> l) * std::max(1, depth >> l);
    // The block is one pixel longer than m_DataSize records; AcceptReadVolume allocates the same
    // extra pixel.
    std::unique_ptr<uint8_t, VolumeDataFree> data(AllocateVolumeData(size_t(size + bpp)));
    if (!data)
        return false;
    std::memset(data.get(), 0xCD, size_t(size + bpp));
    // Deletes the device texture of the old contents and clears m_Uploaded, so the next upload
    // counts as a first one.
    UnloadFromGfxDevice(true);
    m_Width = width, m_Height = height, m_Depth = depth, m_Format = format, m_MipMap = mipMap;
    m_Data = std::move(data);
    m_DataSize = size;
    m_TexelSizeX = 1.0f / float(width);
    m_TexelSizeY = 1.0f / float(height);
    return true;
}

bool Texture3D::UploadTexture(bool firstUpload) {
    GfxDevice* device = GetGfxDevicePtr();
    if (!device || !GetDeviceCaps().supports3DTextures || !m_Data)
        return false;
    device->UploadTexture3D(m_TexID, m_Data.get(), int(m_DataSize), m_Width, m_Height, m_Depth, m_Format,
                            CountMipmaps(), (firstUpload || !m_Uploaded) ? 1u : 0u);
    RegisterTextureID(m_TexID, this);
    ApplySettings();
    m_Uploaded = true;
    return true;
}

// With false, the lower levels are uploaded as they stand, which after InitTexture means filler
// bytes unless the caller wrote them.
void Texture3D::Apply(bool updateMipmaps) {
    if (updateMipmaps)
        RebuildMipMap();
    UploadTexture(false);
}

bool Texture3D::ExtractImage(const ImageReference& destination, int) {
    if (!m_Data)
        return false;
    const ImageReference slice =
        MakeImageReference(m_Width, m_Height, m_Width * GetBytesPerPixel(m_Format), m_Format, m_Data.get());
    destination.BlitImage(slice, kBlitBilinear);
    return true;
}

// Without m_MipMap the block has room for level 0 only, so building further levels would write
// past its end.
void Texture3D::RebuildMipMap() {
    if (!m_MipMap || !m_Data)
        return;
    if (IsCompressedTextureFormat(m_Format)) {
        ErrorString("Rebuilding mipmaps of compressed textures is not supported");
        return;
    }
    CreateMipMap(m_Data.get(), m_Width, m_Height, m_Depth, m_Format);
}

// Keeps the CPU block, so the volume can be uploaded again. The argument is ignored.
void Texture3D::UnloadFromGfxDevice(bool) {
    if (!m_Uploaded)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DeleteTexture(m_TexID);
    m_Uploaded = false;
}

void Texture3D::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    const int m = int(mode);
    if ((m == 0 || m == 4) && !m_Data)
        return;
    UploadTexture(false);
}

bool Texture3D::AcceptReadVolume(uint32_t byteCount) {
    // The header is checked against the block before anything is allocated: a volume whose sides, format or
    // size do not describe its data would be uploaded or mip-mapped past its end.
    m_Data.reset();
    UnloadFromGfxDevice(true);
    const bool sane = m_Format >= 1 && m_Format <= 9 && m_Width >= 0 && m_Width <= 1024 && m_Height >= 0 &&
                      m_Height <= 1024 && m_Depth >= 0 && m_Depth <= 1024;
    // Stays -1 for a header out of range, which can match no byte count. GetBytesPerPixel is
    // called only for formats that passed the check.
    int64_t expected = -1;
    if (sane) {
        const int bpp = GetBytesPerPixel(m_Format);
        const int levels = m_MipMap && m_Width > 0 && m_Height > 0 && m_Depth > 0
                               ? CalculateMipMapCount3D(m_Width, m_Height, m_Depth)
                               : 1;
        expected = 0;
        for (int l = 0; l < levels; ++l)
            expected +=
                int64_t(bpp) * std::max(1, m_Width >> l) * std::max(1, m_Height >> l) * std::max(1, m_Depth >> l);
        // A volume with a zero side must come with no data at all. It passes the comparison below
        // and then returns false without an error being logged.
        if (m_Width == 0 || m_Height == 0 || m_Depth == 0)
            expected = 0;
    }
    // Both the block length and the stored m_DataSize must agree, since uploads later use
    // m_DataSize. A 2 x 2 x 2 volume at 4 bytes per pixel without mipmaps needs exactly 32.
    if (expected < 0 || int64_t(byteCount) != expected || m_DataSize != expected) {
        TAVRO_LOG_AT("Texture3D data does not match its size and format; the pixels are dropped", kError,
                     GetInstanceID());
        m_Width = m_Height = m_Depth = 0;
        m_DataSize = 0;
        return false;
    }
    if (byteCount == 0)
        return false;
    const int bpp = GetBytesPerPixel(m_Format);
    // Left unfilled, because Transfer reads byteCount bytes into it as soon as this returns true.
    m_Data.reset(AllocateVolumeData(size_t(byteCount) + size_t(bpp)));
    if (!m_Data) {
        m_DataSize = 0;
        return false;
    }
    m_TexelSizeX = m_Width > 0 ? 1.0f / float(m_Width) : 1.0f;
    m_TexelSizeY = m_Height > 0 ? 1.0f / float(m_Height) : 1.0f;
    return true;
}
