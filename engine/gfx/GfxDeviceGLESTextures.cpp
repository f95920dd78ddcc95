// Texture operations of the GL ES device: the texture-name map, binding through the unit cache, sampler
// parameters, texture transforms, uploads with their software fall-backs, and deletion.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/TextureIDMap.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/TextureUploadGLES30.h"
#include "engine/gfx/image/Blitter.h"

namespace {

// Limits the wait for the GPU to one per frame: FinishBeforeReupload sets it and
// ClearTextureReuploadFinishMarkGLES resets it. It lives at file level, so all devices in the
// process share it.
bool g_FinishedThisFrame = false;

// The GL ES record of a texture in the process-wide texture-ID map.
struct TextureEntry {
    GLuint name = 0;
    // Bytes last reported for this texture, kept so that the device-wide total can be moved by a
    // difference.
    int64_t memory = 0;
};
void FreeTextureEntry(void* record) {
    delete static_cast<TextureEntry*>(record);
}
// The cast holds because the records filed under kGLES are the TextureEntry objects that
// TextureEntryOf makes. Null means that the ID has no such record.
TextureEntry* FindTextureEntry(TextureID texture) {
    return static_cast<TextureEntry*>(TextureIDMap::Find(texture, TextureRecordKind::kGLES));
}
// The ID's record, made (empty) when it has none.
TextureEntry& TextureEntryOf(TextureID texture) {
    if (TextureEntry* entry = FindTextureEntry(texture))
        return *entry;
    auto* entry = new TextureEntry();
    if (!TextureIDMap::Set(texture, TextureRecordKind::kGLES, entry, &FreeTextureEntry)) {
        // The ID is another family's: a record of its own that nothing keeps, so that nothing of it is written.
        static TextureEntry unkept;
        delete entry;
        // Reset on each use because the object is static: a name or byte count written through an
        // earlier reference would otherwise look like this ID's own.
        unkept = TextureEntry();
        return unkept;
    }
    return *entry;
}

// The memory manager's record of a texture's memory is keyed by its texture ID.
const void* TextureMemoryKey(TextureID texture) {
    // Going through uint32_t keeps the upper half of a 64-bit key zero whatever the sign of the
    // ID. The result is an identity to look up, not an address to read.
    return reinterpret_cast<const void*>(uintptr_t(uint32_t(texture.m_ID)));
}

// A full upload replaces the texture's figure (with the memory manager too); the device-wide total follows every
// change.
void SetTextureMemory(TextureID texture, int64_t bytes) {
    TextureEntry& entry = TextureEntryOf(texture);
    // Only the difference is added, so this has to run before the old figure is overwritten: a
    // texture going from 4000 to 1000 bytes moves the total by -3000.
    AddDeviceTextureMemoryBytes(bytes - entry.memory);
    entry.memory = bytes;
    const void* key = TextureMemoryKey(texture);
    UnregisterAllocation(key);
    // The clamp matters because a negative int64_t converted to size_t would become a huge
    // allocation.
    RegisterAllocation(key, size_t(std::max<int64_t>(bytes, 0)), key, __FILE__, __LINE__);
}

// An upload begins by taking the texture's old figure out; one that ends in an error leaves it out (no record, not
// a 0-byte one).
void UnregisterTextureMemory(TextureID texture) {
    TextureEntry& entry = TextureEntryOf(texture);
    AddDeviceTextureMemoryBytes(-entry.memory);
    // With the old figure at zero, the SetTextureMemory call that ends a successful upload adds
    // the full new size and does not subtract the old one twice.
    entry.memory = 0;
    UnregisterAllocation(TextureMemoryKey(texture));
}

// Drops the record and its bytes but leaves the GL texture alone; deleting the name is up to the
// caller. The record taken out of the map is owned, and freed, here.
void ForgetTextureEntry(TextureID texture) {
    auto* entry = static_cast<TextureEntry*>(TextureIDMap::Remove(texture, TextureRecordKind::kGLES));
    if (entry == nullptr)
        return;
    AddDeviceTextureMemoryBytes(-entry->memory);
    UnregisterAllocation(TextureMemoryKey(texture));
    delete entry;
}

// GPUs that must finish their work before a texture they may still read is uploaded again: once per frame, before
// the first re-upload (GL ES 2 only).
void FinishBeforeReupload(TextureID texture) {
    // A texture without a name has never been uploaded, so the GPU cannot be reading it. Such a
    // first upload neither waits nor uses up the frame's one finish.
    if (GetDeviceCaps().finishBeforeTextureReupload && !g_FinishedThisFrame && GetTextureNameGLES(texture) != 0) {
        GetGlesFunctions().Finish();
        g_FinishedThisFrame = true;
    }
}

// The GL target of a texture dimension: 2D and cube on both devices, 3D on GL ES 3 only; 0 for none.
GLenum TextureTargetOf(int dimension, int api) {
    switch (dimension) {
    case kTexDim2D:
        return GL_TEXTURE_2D;
    case kTexDimCUBE:
        return GL_TEXTURE_CUBE_MAP;
    case kTexDim3D:
        // The GL ES 2 headers have no GL_TEXTURE_3D; the OES constant has the same value as the GL
        // ES 3 one.
        return api >= 3 ? GLenum(GL_TEXTURE_3D_OES) : 0;
    default:
        return 0;
    }
}


// Infinity stands for "leave the unit's bias as it is". The binds made for uploads and parameters
// pass it, so they do not disturb the mipBias set by a real draw binding.
constexpr float kNoBias = std::numeric_limits<float>::infinity();

// How one engine format goes to GL ES 2. The linear and srgb columns are GL formats, type is the
// pixel type (kNone for compressed data, which takes none), and fallback is the engine format to
// convert to when this one cannot be uploaded, 0 meaning RGBA32.
struct UploadFormatRow {
    GLint linear, srgb, type, fallback;
};
// Negative, so that the "greater than 0" tests treat it as absent in the same way as a 0.
constexpr GLint kNone = -1;

// Where linear and srgb are equal, as for format 1, an sRGB upload uses the same GL format as a
// linear one and gets no sRGB decoding from the GPU.
UploadFormatRow UploadFormatOf(int format) {
    switch (format) {
    case 1:
        return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
    case 2:
        return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case 3:
        return {GL_RGB, GL_SRGB_EXT, GL_UNSIGNED_BYTE, 0};
    case 4:
        return {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE, 0};
    case 5:
        // No GL format of its own, so these pixels are always converted: ChooseUploadFormat picks
        // format 4 and PrepareLevel blits into it.
        return {kNone, kNone, kNone, 4};
    case 6:
        return {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_HALF_FLOAT_OES, 4};
    case 7:
        return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    case 8:
        return {kNone, kNone, kNone, 3};
    case 9:
        return {kNone, kNone, kNone, 1};
    case 10:
        return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0x8C4C, kNone, 0};
    case 11:
        return {0x83F2, 0x8C4E, kNone, 0};
    case 12:
        return {0x83F3, 0x8C4F, kNone, 0};
    case 13:
        return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case 14:
        return {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0};
    case 30:
        // With no sRGB variant in the row, an sRGB upload of this format through UploadTexture2D
        // ends in the "Format not supported" error.
        return {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, kNone, kNone, 0};
    case 31:
        return {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, kNone, kNone, 0};
    case 32:
        return {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, kNone, kNone, 0};
    case 33:
        return {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, kNone, kNone, 0};
    case 34:
        return {GL_ETC1_RGB8_OES, kNone, kNone, 0};
    case 35:
        return {GL_ATC_RGB_AMD, kNone, kNone, 0};
    case 36:
        return {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, kNone, kNone, 0};
    default:
        // These formats and the unknown ones come out the same in ChooseUploadFormat: neither -1
        // nor 0 passes its test on linear, and fallback 0 leads to RGBA32.
        if (format >= 15 && format <= 29)
            return {kNone, kNone, kNone, 0};
        return {0, 0, 0, 0};
    }
}

bool IsSRGB(int colorSpace) {
    return colorSpace == 1 || colorSpace == 2;
}

// The outcome of ChooseUploadFormat. Here format is what GL receives, not what the caller
// supplied, and compressed and decompress are never both true: choosing to decompress clears
// compressed.
struct UploadFormat {
    int format;
    bool compressed;
    bool decompress;
};

// Keeps the format if it has a GL format and the device supports it, otherwise picks the fallback.
// Format 8 becomes 3 by its row; format 34 without device support becomes RGBA32 with decompress
// set. Uploads call this once for the whole texture, so a warning appears once per upload and not
// per level.
UploadFormat ChooseUploadFormat(int format) {
    UploadFormat result{format, IsCompressedTextureFormat(format), false};
    // The range is tested before the array is indexed, so an unknown format counts as unsupported.
    const bool supported =
        format >= 0 && format < DeviceCaps::kTextureFormatCount && GetDeviceCaps().textureFormatSupported[format];
    if (UploadFormatOf(format).linear > 0 && supported)
        return result;
    const int fallback = UploadFormatOf(format).fallback;
    result.format = fallback <= 0 ? kTexFormatRGBA32 : fallback;
    if (result.compressed) {
        result.compressed = false;
        result.decompress = true;
        if (format >= 30 && format <= 33)
            PrintfConsole("WARNING: PVRTC texture format is not supported, decompressing texture\n");
        else if (format >= 10 && format <= 12)
            PrintfConsole("WARNING: DXT texture format is not supported, decompressing texture\n");
        else if (format == 34)
            PrintfConsole("WARNING: ETC texture format is not supported, decompressing texture\n");
        else if (format == 35 || format == 36)
            PrintfConsole("WARNING: ATC texture format is not supported, decompressing texture\n");
    }
    return result;
}

void ReportFormatNotSupported(int format) {
    char message[64];
    std::snprintf(message, sizeof(message), "Format not supported: %u!", unsigned(format));
    ErrorString(message);
}

// Prepares one level's pixels for GL in `scratch` when they need decompression or conversion; returns the
// pointer to upload. The decompression's result is not looked at: a format the decoder does not know leaves the
// level as the zero-filled scratch (never uninitialised memory).
const uint8_t* PrepareLevel(const UploadFormat& upload, int format, int w, int h, const uint8_t* level,
                            std::vector<uint8_t>& scratch, bool swapDxt) {
    if (upload.decompress) {
        // At least one 4 x 4 block is allocated, so a 2 x 1 level still gets a 16-pixel buffer
        // although only its 2 pixels are uploaded.
        const int w4 = std::max(w, 4), h4 = std::max(h, 4);
        scratch.assign(size_t(CalculateImageSize(w4, h4, upload.format)), 0);
        // The level is uploaded as w x h pixels: decoded into rows of w.
        DecompressNativeTextureFormat(format, w, h, level, w, h, scratch.data());
        // The decoder writes RGBA for every DXT format, so DXT3 and DXT5 pixels are not byte-reversed here.
        (void)swapDxt;
        // Points into scratch and is good only until the next call with the same vector. GL copies
        // the pixels during the upload call, so one scratch can serve a whole mip chain.
        return scratch.data();
    }
    if (format != upload.format) {
        scratch.assign(size_t(CalculateImageSize(w, h, upload.format)), 0);
        // The const_cast is there because ImageReference takes a writable pointer; this image is
        // used only as the source of the blit.
        ImageReference source(w, h, GetRowBytes(w, format), format, const_cast<uint8_t*>(level));
        ImageReference destination(w, h, GetRowBytes(w, upload.format), upload.format, scratch.data());
        destination.BlitImage(source, kBlitCopy);
        return scratch.data();
    }
    // Nothing to change: GL reads straight from the caller's data, without a copy.
    return level;
}

void ReportDataTooShort() {
    ErrorString("Texture upload: the pixel data is shorter than its mip levels; the rest is not uploaded");
}

} // namespace

// A pure lookup that makes no record. GL never hands out 0 as a texture name, so 0 can mean
// "none".
unsigned GetTextureNameGLES(TextureID texture) {
    const TextureEntry* entry = FindTextureEntry(texture);
    return entry == nullptr ? 0 : entry->name;
}

unsigned GetOrCreateTextureNameGLES(TextureID texture) {
    TextureEntry& entry = TextureEntryOf(texture);
    // The name is tested, not the record's existence, because UnregisterTextureMemory may already
    // have made a record with no name.
    if (entry.name == 0)
        glGenTextures(1, &entry.name);
    return entry.name;
}

// Points the ID at another GL texture. The old record goes first, taking its bytes out of the
// total, and the new one starts at 0 bytes; the old GL texture is not deleted. A name of 0 only
// forgets.
void SetTextureNameGLES(TextureID texture, unsigned name) {
    ForgetTextureEntry(texture);
    if (name != 0)
        TextureEntryOf(texture) = TextureEntry{name, 0};
}

int64_t GetTextureMemoryGLES(TextureID texture) {
    const TextureEntry* entry = FindTextureEntry(texture);
    return entry == nullptr ? 0 : entry->memory;
}

// Re-arms the wait in FinishBeforeReupload, which after its first Finish does nothing more until
// this is called.
void ClearTextureReuploadFinishMarkGLES() {
    g_FinishedThisFrame = false;
}

// Binds a texture to a unit and records it, leaving out GL calls that the cache shows to be
// needless. A cached texture counts only for units below unitsInUse; from there on, the bind is
// always issued.
void GfxDeviceGLES::SetTexture(ShaderType, int unit, int, TextureID texture, int dimension, float bias) {
    if (unit < 0 || unit >= kGlesTextureUnitCount)
        return;
    CachedState& s = *m_State;
    const GLuint name = GetTextureNameGLES(texture);
    GlesTextureUnit& u = s.textureUnits[unit];
    if (m_Api >= 3) {
        // GL ES 3: a texture without a name, or of a dimension without a GL target (1D, or 0 and 5), changes
        // nothing (recording a texture GL never bound would let a later bind of it be skipped); 3D textures bind.
        const GLenum target = TextureTargetOf(dimension, m_Api);
        if (target == 0 || name == 0 || (unit < s.unitsInUse && u.texture == name))
            return;
        // glBindTexture acts on the active unit, so the switch has to come before it.
        if (unit != s.activeTextureUnit) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            s.activeTextureUnit = unit;
        }
        glBindTexture(target, name);
        if (bias != kNoBias)
            u.mipBias = bias;
    } else {
        // The unit becomes active even if the bind is then skipped. The GL ES 2 uploads rely on
        // this: their glTexImage2D calls go to whatever the active unit holds.
        if (unit != s.activeTextureUnit) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            s.activeTextureUnit = unit;
        }
        if (unit < s.unitsInUse && u.texture == name)
            return;
        if (dimension == kTexDimCUBE)
            glBindTexture(GL_TEXTURE_CUBE_MAP, name);
        else if (dimension == kTexDim2D)
            glBindTexture(GL_TEXTURE_2D, name);
    }
    // Turns an index into a count: binding unit 3 makes it at least 4. It never shrinks here.
    s.unitsInUse = std::max(s.unitsInUse, unit + 1);
    u.texture = name;
    u.dimension = dimension;
    // Moves a unit from the unset value -1 to mode 0 while keeping a mode that SetTextureTransform
    // has chosen.
    if (u.texGen == -1)
        u.texGen = 0;
    // Clears the unit's bit and then sets it from the flag. For unit 2 with needsPosition true,
    // bit value 4 is removed and put back, and the other units' bits stay as they were.
    s.texGenPositionMask = (s.texGenPositionMask & ~(1u << unit)) | (uint32_t(u.needsPosition) << unit);
    s.texGenNormalMask = (s.texGenNormalMask & ~(1u << unit)) | (uint32_t(u.needsNormal) << unit);
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                     bool hasMipMap, int) {
    // The name must exist before the bind: with name 0, SetTexture binds nothing on GL ES 3 and
    // binds texture 0 on GL ES 2, so the parameters would miss this texture.
    GetOrCreateTextureNameGLES(texture);
    SetTexture(kShaderFragment, 0, 0, texture, dimension, kNoBias);
    // A dimension without a GL target has no parameters to set (a GL error otherwise); GL ES 2 still unbinds below.
    const GLenum target = TextureTargetOf(dimension, m_Api);
    if (target != 0)
        ApplyTextureParamsGLES(target, filter, wrap, anisoLevel, hasMipMap);
    // GL ES 2 leaves unit 0 without a 2D texture; GL ES 3 leaves the texture bound.
    if (m_Api < 3)
        SetTexture(kShaderFragment, 0, 0, TextureID(), kTexDim2D, kNoBias);
}

void GfxDeviceGLES::ApplyTextureParamsGLES(unsigned target, int filter, int wrap, int anisoLevel, bool hasMipMap) {
    const DeviceCaps& caps = GetDeviceCaps();
    if (caps.hasAnisoFilter)
        glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisoLevel, caps.maxAnisotropy));
    // Only 1 clamps; every other wrap value repeats.
    const GLint glWrap = wrap == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, glWrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, glWrap);
    if (filter == 2 && !hasMipMap)
        filter = 1;
    const GLint mag = filter == 0 ? GL_NEAREST : GL_LINEAR;
    const GLint mipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    // A texture without mips must not get a mipmap filter, or GL treats it as incomplete and does
    // not sample its pixels. Filter 2 gives GL_LINEAR_MIPMAP_LINEAR with mips and GL_LINEAR
    // without; the clamp keeps an unknown filter value inside the table.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMipMap ? mipFilters[std::clamp(filter, 0, 2)] : mag);
}

// Stores the unit's texture-coordinate generation and matrix in the cached state without a GL
// call. The matrix argument is read only when identity is false.
void GfxDeviceGLES::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) {
    if (unit < 0 || unit >= kGlesTextureUnitCount)
        return;
    CachedState& s = *m_State;
    GlesTextureUnit& u = s.textureUnits[unit];
    u.texGen = texGen;
    u.needsPosition = texGen == 2 || texGen == 3;
    u.needsNormal = texGen == 1 || texGen == 4 || texGen == 5;
    u.matrix = identity ? Matrix4x4f() : Matrix4x4f(matrix);
    u.identity = identity;
    // Elements 3, 7, 11 and 15 of a column-major matrix produce the fourth coordinate. With 0, 0,
    // 0, 1 it stays 1 for ordinary coordinates and no divide is needed; any other values make the
    // lookup projective.
    u.projected = dimension == kTexDim2D && !identity &&
                  (matrix[3] != 0.0f || matrix[7] != 0.0f || matrix[11] != 0.0f || matrix[15] != 1.0f);
    s.texGenPositionMask = (s.texGenPositionMask & ~(1u << unit)) | (uint32_t(u.needsPosition) << unit);
    s.texGenNormalMask = (s.texGenNormalMask & ~(1u << unit)) | (uint32_t(u.needsNormal) << unit);
}

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                                    int height, int format, int mipCount, uint32_t, int skipMipLevels, int,
                                    int colorSpace) {
    const DeviceCaps& caps = GetDeviceCaps();
    // Has to run before a name is created below, because an existing name is what marks this as a
    // re-upload.
    if (m_Api < 3)
        FinishBeforeReupload(texture);
    if (dimension != kTexDim2D) {
        char message[64];
        std::snprintf(message, sizeof(message), "Incorrect texture dimension! (dimension = %d)", dimension);
        ErrorString(message);
        return;
    }
    if (m_Api >= 3) {
        BindForUploadGLES(texture, kTexDim2D);
        // The GL ES 3 uploader works on the texture just bound, and the byte count it returns
        // becomes the texture's memory figure.
        SetTextureMemory(texture, UploadTexture2DGLES30(data, dataSize, width, height, format, mipCount, skipMipLevels,
                                                        colorSpace));
        return;
    }
    const UploadFormat upload = ChooseUploadFormat(format);
    UnregisterTextureMemory(texture);
    GetOrCreateTextureNameGLES(texture);
    SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, kNoBias);
    // The rows are tightly packed. With GL's default alignment of 4, a 3-pixel RGB row of 9 bytes
    // would be read as 12 and each following row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // At most mipCount - 1 levels are skipped, so the smallest is still considered: 5 levels with
    // a skip of 9 give 4. The outer max keeps the result at 0 when mipCount is 0.
    const int skip = std::max(0, std::min(mipCount - 1, skipMipLevels));
    if (caps.hasMipMaxLevel)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, mipCount - 1);
    if (mipCount < 1 || width <= 0 || height <= 0) {
        SetTextureMemory(texture, 0); // an upload of nothing: a texture of 0 bytes
        return;
    }

    std::vector<uint8_t> scratch;
    int64_t offset = 0, total = 0;
    int dropped = 0;
    int w = width, h = height;
    const bool srgb = IsSRGB(colorSpace);
    // Each side halves on its own and stops at 1: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
    for (int m = 0; m < mipCount; ++m, w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        // Measured in the source format, because offset walks the caller's data. Skipped and
        // oversized levels advance it too; otherwise the next level would be read from the wrong
        // place.
        const int64_t levelSize = CalculateImageSize(w, h, format);
        if (levelSize <= 0) {
            ReportFormatNotSupported(unsigned(format));
            return;
        }
        total += levelSize;
        const uint8_t* level = data + offset;
        offset += levelSize;
        if (m < skip)
            continue;
        if (w > caps.maxTextureSize || h > caps.maxTextureSize) {
            ++dropped;
            continue;
        }
        // Never read past the caller's pixels: a chain longer than its data stops at the first short level.
        if (data == nullptr || offset > dataSize) {
            ReportDataTooShort();
            return;
        }
        // GL levels have to start at 0, so the levels left out are subtracted. With a 4096
        // texture, a skip of 1 and a limit of 1024, level 1 (2048) is dropped and level 2 (1024)
        // becomes 2 - 1 - 1 = 0.
        const GLint glLevel = m - skip - dropped;
        const uint8_t* pixels = PrepareLevel(upload, format, w, h, level, scratch, true);
        const UploadFormatRow row = UploadFormatOf(upload.format);
        if (upload.compressed) {
            const GLint internal = srgb ? row.srgb : row.linear;
            if (internal <= 0) {
                ReportFormatNotSupported(unsigned(upload.format));
                return;
            }
            glCompressedTexImage2D(GL_TEXTURE_2D, glLevel, GLenum(internal), w, h, 0,
                                   GLsizei(CalculateImageSize(w, h, upload.format)), pixels);
        } else {
            const GLint glFormat = srgb ? row.srgb : row.linear;
            if (glFormat <= 0) {
                ReportFormatNotSupported(unsigned(upload.format));
                return;
            }
            // Internal and data format are the same except for BGRA32, which is stored as GL_RGBA
            // while its data is still described as GL_BGRA_EXT.
            const GLint internal = upload.format == kTexFormatBGRA32 ? GL_RGBA : glFormat;
            glTexImage2D(GL_TEXTURE_2D, glLevel, internal, w, h, 0, GLenum(glFormat), GLenum(row.type), pixels);
        }
    }
    // Reached only when the loop has run through the whole chain. The figure is in source-format
    // bytes, even where the pixels were converted on the way.
    SetTextureMemory(texture, total);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                           int y, int width, int height, int format, int colorSpace) {
    if (m_Api >= 3) {
        if (GetTextureNameGLES(texture) == 0)
            return;
        // keepMemory is true because replacing a rectangle does not change the texture's size; the
        // figure from the full upload stays.
        BindForUploadGLES(texture, kTexDim2D, true);
        UploadTextureSubData2DGLES30(data, dataSize, mipLevel, x, y, width, height, format);
        return;
    }
    FinishBeforeReupload(texture);
    const UploadFormat upload = ChooseUploadFormat(format);
    // Partial updates work only on an existing texture and on pixels that GL takes uncompressed.
    // Anything else returns without a message.
    if (GetTextureNameGLES(texture) == 0 || upload.compressed || upload.decompress || width <= 0 || height <= 0)
        return;
    // The whole rectangle is checked before the first GL call, so short data leaves the texture
    // unchanged.
    if (data == nullptr || CalculateImageSize(width, height, format) > dataSize) {
        ReportDataTooShort();
        return;
    }
    SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, kNoBias);
    glActiveTexture(GL_TEXTURE0);
    m_State->activeTextureUnit = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch;
    const uint8_t* pixels = PrepareLevel(upload, format, width, height, data, scratch, false);
    const UploadFormatRow row = UploadFormatOf(upload.format);
    // GL ES 2 expects the format the level was created with, so format and colorSpace have to
    // agree with the earlier full upload.
    glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(IsSRGB(colorSpace) ? row.srgb : row.linear),
                    GLenum(row.type), pixels);
}

// Uploads six faces, each with its own mip chain. Unlike UploadTexture2D it neither skips nor
// drops levels, so mip m is always GL level m.
void GfxDeviceGLES::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                      int format, int mipCount, uint32_t, int colorSpace) {
    if (m_Api >= 3) {
        BindForUploadGLES(texture, kTexDimCUBE);
        SetTextureMemory(texture,
                         UploadTextureCubeGLES30(data, dataSize, faceDataSize, size, format, mipCount, colorSpace));
        return;
    }
    FinishBeforeReupload(texture);
    const UploadFormat upload = ChooseUploadFormat(format);
    UnregisterTextureMemory(texture);
    GetOrCreateTextureNameGLES(texture);
    SetTexture(kShaderFragment, 0, 0, texture, kTexDimCUBE, kNoBias);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (size <= 0 || mipCount < 1) {
        SetTextureMemory(texture, 0);
        return;
    }
    std::vector<uint8_t> scratch;
    const UploadFormatRow row = UploadFormatOf(upload.format);
    const bool srgb = IsSRGB(colorSpace);
    int64_t total = 0;
    for (int face = 0; face < 6; ++face) {
        // Each face starts at its own multiple of faceDataSize, not where the last one ended, so
        // padding after a face's mips does no harm: with 100 bytes per face, face 2 starts at 200.
        int64_t offset = int64_t(face) * faceDataSize;
        int s = size;
        for (int m = 0; m < mipCount; ++m, s = std::max(1, s / 2)) {
            const int64_t levelSize = CalculateImageSize(s, s, format);
            if (levelSize <= 0 || data == nullptr || offset + levelSize > dataSize) {
                ReportDataTooShort();
                return;
            }
            const uint8_t* pixels = PrepareLevel(upload, format, s, s, data + offset, scratch, false);
            offset += levelSize;
            total += levelSize;
            // The six face targets are consecutive in GL, in the order +X, -X, +Y, -Y, +Z, -Z, and
            // the data must hold the faces in that order.
            const GLenum target = GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
            const GLint glFormat = srgb ? row.srgb : row.linear;
            if (upload.compressed)
                glCompressedTexImage2D(target, m, GLenum(glFormat), s, s, 0,
                                       GLsizei(CalculateImageSize(s, s, upload.format)), pixels);
            else
                glTexImage2D(target, m, upload.format == kTexFormatBGRA32 ? GL_RGBA : glFormat, s, s, 0,
                             GLenum(glFormat), GLenum(row.type), pixels);
        }
    }
    SetTextureMemory(texture, total);
}

void GfxDeviceGLES::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                    int depth, int format, int mipCount, uint32_t) {
    // Returns before anything is bound or unregistered, so the texture and its memory figure stay
    // as they were.
    if (m_Api < 3) {
        ErrorString("3D textures are not supported by OpenGLES!");
        return;
    }
    BindForUploadGLES(texture, kTexDim3D);
    SetTextureMemory(texture, UploadTexture3DGLES30(data, dataSize, width, height, depth, format, mipCount));
}

// The common start of the GL ES 3 uploads: takes out the old memory figure unless keepMemory is
// set, makes sure a name exists and binds it to unit 0.
void GfxDeviceGLES::BindForUploadGLES(TextureID texture, int dimension, bool keepMemory) {
    if (!keepMemory)
        UnregisterTextureMemory(texture);
    GetOrCreateTextureNameGLES(texture);
    SetTexture(kShaderFragment, 0, 0, texture, dimension, kNoBias);
    // Binding skips a texture that unit 0 already holds, so the unit is made active here in any case.
    glActiveTexture(GL_TEXTURE0);
    // Goes together with the direct glActiveTexture call; with a stale value here, SetTexture
    // could skip a unit switch that is needed.
    m_State->activeTextureUnit = 0;
}

void GfxDeviceGLES::DeleteTexture(TextureID texture) {
    ForgetNativeTexture(texture);
    const TextureEntry* found = FindTextureEntry(texture);
    if (found == nullptr || found->name == 0)
        return;
    // Copied out because the loop below still compares against it after the GL texture is gone.
    const GLuint name = found->name;
    UnregisterAllocation(TextureMemoryKey(texture));
    glDeleteTextures(1, &name);
    if (m_Api >= 3 && GetDeviceCaps().isMaliEmulator) {
        // The emulator needs one more name generated after a deletion; it is never used.
        GLuint unused = 0;
        GetGlesFunctions().GenTextures(1, &unused);
    }
    const int units = std::min(GetDeviceCaps().maxTextureUnits, int(kGlesTextureUnitCount));
    // GL may give a deleted name to a new texture. If a unit still listed it, SetTexture would
    // take the new texture for already bound and skip the bind.
    for (int unit = 0; unit < units; ++unit)
        if (m_State->textureUnits[unit].texture == name)
            m_State->textureUnits[unit] = GlesTextureUnit();
    // Comes last, since the record holds the byte count that has to leave the device-wide total.
    ForgetTextureEntry(texture);
}

intptr_t GfxDeviceGLES::GetNativeTexturePointer(TextureID texture) {
    // The GL name itself, cast to an integer and not an address; 0 if the texture has none.
    return intptr_t(GetTextureNameGLES(texture));
}

