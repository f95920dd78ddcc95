#pragma once

#include <cstdint>

// How the GL ES 3 device takes each engine texture format: natively (uncompressed or compressed), or through a
// substitute format converted on the CPU; compressed formats the GPU lacks are decompressed to 8-bit RGBA. Each
// fallback prints a warning. The device binds the texture on unit 0 before calling these; they upload into the
// bound texture and return the bytes handed to GL (for the texture's memory record). Reads never pass `dataSize`:
// a chain longer than its data stops with an error at the first level it does not hold.
struct TextureFormatInfoGLES30 {
    int kind = 0; // 0 no row, 1 uncompressed, 2 needs a substitute, 3 compressed
    uint32_t internalFormat = 0;
    uint32_t srgbInternalFormat = 0;
    uint32_t format = 0;
    uint32_t type = 0;
    int substitute = 0;
};

const TextureFormatInfoGLES30& GetTextureFormatInfoGLES30(int format);
const char* GetCompressedFormatFamilyName(int format);

int64_t UploadTexture2DGLES30(const uint8_t* data, int64_t dataSize, int width, int height, int format, int mipCount,
                              int skipMipLevels, int colorSpace);
int64_t UploadTextureCubeGLES30(const uint8_t* data, int64_t dataSize, int64_t faceDataSize, int size, int format,
                                int mipCount, int colorSpace);
void UploadTextureSubData2DGLES30(const uint8_t* data, int64_t dataSize, int mipLevel, int x, int y, int width,
                                  int height, int format);
int64_t UploadTexture3DGLES30(const uint8_t* data, int64_t dataSize, int width, int height, int depth, int format,
                              int mipCount);
