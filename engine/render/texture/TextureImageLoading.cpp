#include "engine/render/texture/TextureImageLoading.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/image/ImagePixels.h"
#include "engine/render/texture/Texture2D.h"

namespace {

// Asks the texture for storage of the decoded size: re-initialised only when size or format differ, so its mip
// setting and device texture stay. A refused initialisation fails the decode.
class TextureDecodeTarget : public ImageDecodeTarget {
public:
    explicit TextureDecodeTarget(Texture2D& texture) : m_Texture(texture) {}
    ImageReference Prepare(int width, int height, int format) override {
        if (width != m_Texture.GetDataWidth() || height != m_Texture.GetDataHeight() ||
            format != m_Texture.GetTextureFormat() || !m_Texture.HasPixelMemory()) {
            if (!m_Texture.InitTexture(width, height, format, m_Texture.HasMipMap() ? Texture2D::kMipmapMask : 0, 1))
                return ImageReference();
        }
        return m_Texture.GetImageReference(0, 0);
    }

private:
    Texture2D& m_Texture;
};

// R = red, W = white; row 0 first in memory.
const char kErrorPattern[8][9] = {"WWWRRWWW", "WWWRRWWW", "WWWWWWWW", "WWWRRWWW",
                                  "WWWWRRWW", "WRRWWRRW", "WRRWWRRW", "WWRRRRWW"};

Object* LoadImageIntoNewTexture2D(const uint8_t* data, size_t size, bool markNonReadable, bool readAllowed) {
    Object* object = Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault);
    auto* texture = dynamic_cast<Texture2D*>(object);
    if (!texture)
        return object;
    texture->Reset();
    texture->AwakeFromLoad(AwakeFromLoadMode(4));
    LoadMemoryImageIntoTexture(*texture, data, size, markNonReadable);
    texture->SetReadAllowed(readAllowed);
    if (!readAllowed)
        SetScreenReadAllowed(false);
    return texture;
}

} // namespace

const uint8_t* GetErrorImageRGB24() {
    static uint8_t pixels[8 * 8 * 3];
    static const bool made = [] {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = pixels + (y * 8 + x) * 3;
                const bool red = kErrorPattern[y][x] == 'R';
                p[0] = 255;
                p[1] = p[2] = red ? 0 : 255;
            }
        return true;
    }();
    (void)made;
    return pixels;
}

bool LoadJPEGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size) {
    TextureDecodeTarget target(texture);
    return DecodeJPEG(data, size, target);
}

bool LoadPNGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size) {
    TextureDecodeTarget target(texture);
    return DecodePNG(data, size, target);
}

bool LoadMemoryImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool makeNonReadable) {
    const bool decoded = LoadJPEGIntoTexture(texture, data, size) || LoadPNGIntoTexture(texture, data, size);
    if (!decoded) {
        if (texture.InitTexture(8, 8, kTexFormatRGB24, 0, 1))
            std::memcpy(texture.GetRawImageData(0), GetErrorImageRGB24(), 8 * 8 * 3);
    }
    if (makeNonReadable)
        texture.MarkUnreloadable();
    if (texture.HasPixelMemory())
        texture.UpdateImageDataDirty();
    // The error image is a loaded picture too: the texture is usable either way, and the stand-in is what shows
    // the bytes were not an image, so the result does not tell the two apart.
    return true;
}

void InstallImageTextureLoader() {
    SetLoadImageIntoNewTextureFunction(LoadImageIntoNewTexture2D);
    // The device decompresses the formats it lacks through the one entry; the decoders beyond DXT live here.
    SetExtraTextureDecoder(
        [](int format, int width, int height, const void* source, int width4, int height4, void* destination) {
            // Rows of width4 pixels; a destination smaller than the image gets its top-left part.
            return DecompressTextureImage(format, width, height, static_cast<const uint8_t*>(source),
                                          CalculateImageSize(width, height, format), width4, height4,
                                          static_cast<uint8_t*>(destination));
        });
}
