/*
 * Turns pixel data, described by the engine's texture format numbers, into GL ES 3 uploads for 2D,
 * cube and 3D textures and for rectangles of 2D ones. A table built on first use gives a format
 * number its row, whose kind picks the route: handed over directly, converted to a substitute
 * format, or compressed, which is decoded to RGBA where the device caps lack the format. Whole 2D
 * and cube uploads share one level loop; sub-images and 3D textures read the same rows but make
 * their own GL calls. No texture is bound here, so the caller must have bound the right one on the
 * current GL context.
 */
#include "engine/gfx/gles/TextureUploadGLES30.h"

#include <GLES3/gl3.h>
// The extension enums (compressed families, BGRA) come from the GL ES 2 extension header.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/image/Blitter.h"

namespace {

using FormatRowES3 = TextureFormatInfoGLES30;

// Kind 1 is uploaded as it is, kind 2 goes through the format named last in its row, kind 3 is
// block compressed. Rows are stored without a bounds check and the highest number written is 59,
// so kTextureFormatCount must stay above that.
std::vector<FormatRowES3> BuildFormatTable() {
    std::vector<FormatRowES3> t(DeviceCaps::kTextureFormatCount);
    auto plain = [&t](int f, GLenum internal, GLenum srgb, GLenum format, GLenum type) {
        t[size_t(f)] = FormatRowES3{1, internal, srgb, format, type, 0};
    };
    // Format and type stay 0 because glCompressedTexImage2D takes neither; the internal format
    // alone describes the blocks.
    auto compressed = [&t](int f, GLenum internal, GLenum srgb) {
        t[size_t(f)] = FormatRowES3{3, internal, srgb, 0, 0, 0};
    };
    plain(1, GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE);
    plain(2, GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    plain(3, GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE);
    plain(4, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE);
    // The substitute must itself be a kind 1 row: the upload code looks it up once and passes its
    // format and type straight to GL, without following a second substitution.
    t[5] = FormatRowES3{2, 0, 0, 0, 0, kTexFormatRGBA32};
    // The pixels are 32-bit floats: GL ES 3 takes them into a half-float texture with the float type.
    plain(6, GL_RGBA16F, 0, GL_RGBA, GL_FLOAT);
    plain(7, GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    t[8] = FormatRowES3{2, 0, 0, 0, 0, kTexFormatRGB24};
    plain(9, GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
    compressed(10, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT);
    compressed(11, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT);
    compressed(12, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT);
    plain(13, GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    // BGRA32 has no GL ES 3 row of its own: its pixels are converted to RGBA32.
    t[14] = FormatRowES3{2, 0, 0, 0, 0, kTexFormatRGBA32};
    compressed(30, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0);
    compressed(31, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0);
    compressed(32, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0);
    compressed(33, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0);
    compressed(34, GL_COMPRESSED_RGB8_ETC2, 0); // ETC1 data is valid ETC2
    compressed(35, GL_ATC_RGB_AMD, 0);
    compressed(36, GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, 0);
    // The BGRA extension wants the same enum as internal format and as pixel format, unlike the
    // sized rows above.
    plain(37, GL_BGRA_EXT, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE);
    compressed(41, GL_COMPRESSED_R11_EAC, 0);
    compressed(42, GL_COMPRESSED_SIGNED_R11_EAC, 0);
    compressed(43, GL_COMPRESSED_RG11_EAC, 0);
    compressed(44, GL_COMPRESSED_SIGNED_RG11_EAC, 0);
    compressed(45, GL_COMPRESSED_RGB8_ETC2, 0);
    compressed(46, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 0);
    compressed(47, GL_COMPRESSED_RGBA8_ETC2_EAC, 0);
    const GLenum astc[6] = {GL_COMPRESSED_RGBA_ASTC_4x4_KHR,   GL_COMPRESSED_RGBA_ASTC_5x5_KHR,
                            GL_COMPRESSED_RGBA_ASTC_6x6_KHR,   GL_COMPRESSED_RGBA_ASTC_8x8_KHR,
                            GL_COMPRESSED_RGBA_ASTC_10x10_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR};
    // Two runs of six numbers share the block sizes in order: 48 and 54 are both 4x4, 53 and 59
    // both 12x12.
    for (int i = 0; i < 12; ++i)
        compressed(48 + i, astc[i % 6], 0);
    return t;
}

// A row with no sRGB form stays linear whatever the colour space: RGB565 (7) keeps GL_RGB565 in
// colour space 1, while format 3 changes from GL_RGB8 to GL_SRGB8.
bool UsesSRGB(const FormatRowES3& row, int colorSpace) {
    return (colorSpace == 1 || colorSpace == 2) && row.srgbInternalFormat != 0;
}

// The range test comes first because the number indexes the caps array directly.
bool CompressedSupported(int format) {
    return format >= 0 && format < DeviceCaps::kTextureFormatCount && GetDeviceCaps().textureFormatSupported[format];
}

// kDecompressed is not a kind of its own in the table: it is a kind 3 row on a device whose caps
// lack that format.
enum class UploadPathES3 { kUncompressed, kCompressed, kConverted, kDecompressed, kNone };

// The path of a whole-image upload, with its warning.
UploadPathES3 ChoosePath(int format) {
    // Callers choose the path once, before any level or face, so a cube with full mip chains
    // prints its warning a single time. The unsupported test has to precede the plain kind 3 test,
    // or the compressed data would go to a driver that does not take it.
    const FormatRowES3& row = GetTextureFormatInfoGLES30(format);
    if (row.kind == 3 && !CompressedSupported(format)) {
        PrintfConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                      GetCompressedFormatFamilyName(format));
        return UploadPathES3::kDecompressed;
    }
    if (row.kind == 3)
        return UploadPathES3::kCompressed;
    if (row.kind == 2) {
        PrintfConsole("WARNING: no native support for texture format %d, converting to %d!\n", format, row.substitute);
        return UploadPathES3::kConverted;
    }
    if (row.kind == 1)
        return UploadPathES3::kUncompressed;
    // Reached for format numbers outside the table and for rows whose kind is not 1 to 3; the
    // level loop then uploads nothing.
    char message[64];
    std::snprintf(message, sizeof(message), "Format not supported: %d!", format);
    ErrorString(message);
    return UploadPathES3::kNone;
}

// Uploads `levels` levels of a w x h image starting at `data` into `target`; returns the bytes handed to GL, or -1
// when the data ends before a level.
int64_t UploadLevels(GLenum target, UploadPathES3 path, int format, int colorSpace, const uint8_t* data,
                     int64_t dataSize, int width, int height, int levels) {
    const FormatRowES3& row = GetTextureFormatInfoGLES30(format);
    const bool srgb = UsesSRGB(row, colorSpace);
    std::vector<uint8_t> scratch;
    int64_t offset = 0, total = 0;
    for (int level = 0; level < levels; ++level) {
        // Each side halves on its own and stops at 1, so an 8x2 image runs 8x2, 4x1, 2x1, 1x1.
        const int w = std::max(1, width >> level), h = std::max(1, height >> level);
        const int64_t size = CalculateImageSize(w, h, format);
        // Levels lie back to back, so once one does not fit, no later one can be located either.
        // Levels uploaded before it stay in GL and their bytes are the result.
        if (size <= 0 || offset + size > dataSize) {
            ErrorString("Texture upload: the pixel data is shorter than its mip levels; the rest is not uploaded");
            return total;
        }
        const uint8_t* pixels = data + offset;
        // Advances by the size in the source format, whatever the path below makes of the pixels.
        offset += size;
        switch (path) {
        case UploadPathES3::kCompressed:
            glCompressedTexImage2D(target, level, srgb ? row.srgbInternalFormat : row.internalFormat, w, h, 0,
                                   GLsizei(size), pixels);
            total += size;
            break;
        case UploadPathES3::kUncompressed:
            glTexImage2D(target, level, GLint(srgb ? row.srgbInternalFormat : row.internalFormat), w, h, 0, row.format,
                         row.type, pixels);
            total += size;
            break;
        case UploadPathES3::kConverted: {
            const FormatRowES3& sub = GetTextureFormatInfoGLES30(row.substitute);
            // A kind 2 row carries no sRGB format, so the substitute's row has to decide.
            const bool subSRGB = UsesSRGB(sub, colorSpace);
            // Sized anew to exactly this level, since the total below adds the scratch size rather
            // than the source size.
            scratch.assign(size_t(CalculateImageSize(w, h, row.substitute)), 0);
            ImageReference src(w, h, GetRowBytes(w, format), format, const_cast<uint8_t*>(pixels));
            ImageReference dst(w, h, GetRowBytes(w, row.substitute), row.substitute, scratch.data());
            dst.BlitImage(src, kBlitCopy);
            glTexImage2D(target, level, GLint(subSRGB ? sub.srgbInternalFormat : sub.internalFormat), w, h, 0,
                         sub.format, sub.type, scratch.data());
            total += int64_t(scratch.size());
            break;
        }
        case UploadPathES3::kDecompressed: {
            // Block decoders work in 4x4 units, so the buffer is rounded up to whole blocks: a 5x3
            // level gets 8x4 pixels, 128 bytes. Level 0 is the largest, so its buffer serves the
            // smaller levels without growing. The total counts this rounded size.
            const int w4 = (w + 3) & ~3, h4 = (h + 3) & ~3;
            if (scratch.size() < size_t(w4) * h4 * 4)
                scratch.assign(size_t(w4) * h4 * 4, 0);
            // Uploaded as w x h pixels: decoded into rows of w.
            if (!DecompressNativeTextureFormat(format, w, h, pixels, w, h, scratch.data())) {
                char message[64];
                std::snprintf(message, sizeof(message), "Decompressing level %d failed!", level);
                ErrorString(message);
            }
            // sRGB only for a format that has an sRGB form natively, so a decompressed picture reads as the same
            // picture uploaded natively would.
            glTexImage2D(target, level, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         scratch.data());
            total += int64_t(w4) * h4 * 4;
            break;
        }
        case UploadPathES3::kNone:
            return total;
        }
    }
    return total;
}

} // namespace

// The table is built on the first call and not changed afterwards, so the returned reference stays
// valid and callers may hold two rows at once. A negative or too large number gives the empty row
// instead of reading outside the table.
const TextureFormatInfoGLES30& GetTextureFormatInfoGLES30(int format) {
    static const std::vector<FormatRowES3> table = BuildFormatTable();
    static const FormatRowES3 none;
    return format >= 0 && size_t(format) < table.size() ? table[size_t(format)] : none;
}

// The name only serves the warning texts here. Format 34 is called ETC1 after its data, though it
// is uploaded with the ETC2 enum; numbers outside these ranges, the ASTC ones included, give
// UNKNOWN.
const char* GetCompressedFormatFamilyName(int format) {
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format == 34)
        return "ETC1";
    if (format == 35 || format == 36)
        return "ATC";
    if (format >= 45 && format <= 47)
        return "ETC2";
    if (format >= 41 && format <= 44)
        return "EAC";
    return "UNKNOWN";
}

int64_t UploadTexture2DGLES30(const uint8_t* data, int64_t dataSize, int width, int height, int format, int mipCount,
                              int skipMipLevels, int colorSpace) {
    // Rows are packed without padding. With GL's default alignment of 4, a 3 pixel wide RGB row of
    // 9 bytes would be read as 12 and the picture would shear. The setting is context state and
    // stays at 1 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (data == nullptr || width <= 0 || height <= 0 || mipCount < 1)
        return 0;
    // At least one level is kept: with 3 levels, a request to skip 5 skips 2 and uploads the
    // smallest. The mipCount test above also keeps the upper bound from falling below 0.
    const int skip = std::clamp(skipMipLevels, 0, mipCount - 1);
    int64_t offset = 0;
    // Steps over the larger levels, measured in the source format. The first level kept becomes GL
    // level 0: a 256x256 image with one level skipped is uploaded as a 128x128 texture.
    for (int level = 0; level < skip; ++level)
        offset += CalculateImageSize(std::max(1, width >> level), std::max(1, height >> level), format);
    // Keeps the start pointer within the data; the level loop then sees 0 bytes left and reports
    // the shortage.
    if (offset > dataSize)
        offset = dataSize;
    const UploadPathES3 path = ChoosePath(format);
    const int levels = mipCount - skip;
    const int64_t bytes = UploadLevels(GL_TEXTURE_2D, path, format, colorSpace, data + offset, dataSize - offset,
                                       std::max(1, width >> skip), std::max(1, height >> skip), levels);
    // The default maximum level is 1000, and a chain ending before 1x1 would then be incomplete
    // and unusable with mipmapped filtering. For 5 levels with 2 skipped, GL holds levels 0 to 2
    // and the maximum is 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    return bytes;
}

// The data is six blocks, faceDataSize bytes apart, each holding one face's whole mip chain. They
// follow the order of GL's consecutive face enums: +X, -X, +Y, -Y, +Z, -Z.
int64_t UploadTextureCubeGLES30(const uint8_t* data, int64_t dataSize, int64_t faceDataSize, int size, int format,
                                int mipCount, int colorSpace) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (data == nullptr || size <= 0 || mipCount < 1 || faceDataSize < 0)
        return 0;
    const UploadPathES3 path = ChoosePath(format);
    int64_t total = 0;
    for (int face = 0; face < 6; ++face) {
        const int64_t start = int64_t(face) * faceDataSize;
        // Faces starting past the end are left out: with 500 bytes and 100 per face, face 5 would
        // start at 500 and the loop stops after five.
        if (start >= dataSize)
            break;
        // A face never reads into the next one.
        const int64_t available = std::min(faceDataSize, dataSize - start);
        // Every face counts: the record holds all six, not only the last.
        total += UploadLevels(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), path, format, colorSpace, data + start,
                              available, size, size, mipCount);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    return total;
}

// Replaces a rectangle in a level that already has storage. mipLevel counts GL's levels, so after
// an upload that skipped 2 levels, the image's own level 2 is level 0 here. The offsets go to GL
// unchanged, and for compressed blocks GL expects them on block boundaries.
void UploadTextureSubData2DGLES30(const uint8_t* data, int64_t dataSize, int mipLevel, int x, int y, int width,
                                  int height, int format) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int64_t size = CalculateImageSize(width, height, format);
    if (data == nullptr || width <= 0 || height <= 0 || size <= 0 || size > dataSize) {
        ErrorString("Texture upload: the sub-image data is shorter than its rectangle; nothing is uploaded");
        return;
    }
    // The routes must mirror those of the whole-image upload: a texture stored decoded or
    // converted there only accepts pixels in that same form here.
    const FormatRowES3& row = GetTextureFormatInfoGLES30(format);
    if (row.kind == 3 && CompressedSupported(format)) {
        glCompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.internalFormat, GLsizei(size),
                                  data);
    } else if (row.kind == 3) {
        PrintfConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                      GetCompressedFormatFamilyName(format));
        const int w4 = (width + 3) & ~3, h4 = (height + 3) & ~3;
        std::vector<uint8_t> scratch(size_t(w4) * h4 * 4, 0);
        if (!DecompressNativeTextureFormat(format, width, height, data, width, height, scratch.data()))
            ErrorString("Decompressing texture data failed!");
        // RGBA bytes suit GL_RGBA8 and GL_SRGB8_ALPHA8 storage alike, so the colour space need not
        // be known for this route.
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    } else if (row.kind == 2) {
        PrintfConsole("WARNING: no native support for texture format %d, converting to %d!\n", format, row.substitute);
        const FormatRowES3& sub = GetTextureFormatInfoGLES30(row.substitute);
        std::vector<uint8_t> scratch(size_t(CalculateImageSize(width, height, row.substitute)), 0);
        ImageReference src(width, height, GetRowBytes(width, format), format, const_cast<uint8_t*>(data));
        ImageReference dst(width, height, GetRowBytes(width, row.substitute), row.substitute, scratch.data());
        dst.BlitImage(src, kBlitCopy);
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, sub.format, sub.type, scratch.data());
    } else if (row.kind == 1) {
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.format, row.type, data);
    }
}

// Data holds each level's slices one after another, then the next level. There is no colour space
// parameter: the linear internal format is always used.
int64_t UploadTexture3DGLES30(const uint8_t* data, int64_t dataSize, int width, int height, int depth, int format,
                              int mipCount) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const FormatRowES3& row = GetTextureFormatInfoGLES30(format);
    if (row.kind == 3) {
        ErrorString("Compressed 3D textures are not supported!");
        return 0;
    }
    if (data == nullptr || width <= 0 || height <= 0 || depth <= 0 || mipCount < 1 || row.kind == 0)
        return 0;
    const bool convert = row.kind == 2;
    if (convert)
        PrintfConsole("WARNING: no native support for texture format %d, converting to %d!\n", format, row.substitute);
    // From here on, `up` and upFormat describe what GL receives, while `format` keeps describing
    // the source data.
    const FormatRowES3& up = convert ? GetTextureFormatInfoGLES30(row.substitute) : row;
    const int upFormat = convert ? row.substitute : format;
    int64_t offset = 0, total = 0;
    std::vector<uint8_t> scratch;
    for (int level = 0; level < mipCount; ++level) {
        // Depth halves along with the sides: 16x16x4 is followed by 8x8x2, 4x4x1 and 2x2x1.
        const int w = std::max(1, width >> level), h = std::max(1, height >> level), d = std::max(1, depth >> level);
        const int64_t slice = CalculateImageSize(w, h, format);
        // The check covers all slices of the level, so a level is uploaded whole or not at all.
        if (slice <= 0 || offset + slice * d > dataSize) {
            ErrorString("Texture upload: the pixel data is shorter than its mip levels; the rest is not uploaded");
            break;
        }
        const uint8_t* pixels = data + offset;
        if (convert) {
            const int64_t outSlice = CalculateImageSize(w, h, upFormat);
            scratch.assign(size_t(outSlice * d), 0);
            // The blitter works on 2D images, so each slice is converted by itself; source and
            // result step by their own slice sizes.
            for (int z = 0; z < d; ++z) {
                ImageReference src(w, h, GetRowBytes(w, format), format, const_cast<uint8_t*>(pixels + slice * z));
                ImageReference dst(w, h, GetRowBytes(w, upFormat), upFormat, scratch.data() + outSlice * z);
                dst.BlitImage(src, kBlitCopy);
            }
            pixels = scratch.data();
            total += outSlice * d;
        } else {
            total += slice * d;
        }
        glTexImage3D(GL_TEXTURE_3D, level, GLint(up.internalFormat), w, h, d, 0, up.format, up.type, pixels);
        // Uses the source slice size even after a conversion, because `pixels` may by now point
        // into the scratch buffer while the next level is still found in `data`.
        offset += slice * d;
    }
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    return total;
}
