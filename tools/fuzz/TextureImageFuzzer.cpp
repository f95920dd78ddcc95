// libFuzzer target: the texture and image readers. The first byte picks the reader: 0 PNG, 1 JPEG (each into an
// image sized as the file says, within the decoders' limit), 2 a Texture2D's stored form (header, then the pixel
// block it names), 3 compressed-image decoding (format, width and height from the next bytes, the rest as blocks),
// 4 the blitter (formats, sizes and mode from the next bytes, the rest as source pixels).
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/image/ImagePixels.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

class FuzzImageTarget : public ImageDecodeTarget {
public:
    ImageReference Prepare(int width, int height, int format) override {
        // Large images are legal but slow to fill; the fuzzer learns nothing more from them.
        if (int64_t(width) * height > 4096 * 4096)
            return ImageReference();
        image.SetImage(width, height, format, true);
        return image.GetReference();
    }
    Image image;
};

void ReadTexture(const uint8_t* data, size_t size) {
    Object* object = Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault);
    auto* texture = dynamic_cast<Texture2D*>(object);
    if (!texture)
        return;
    DynamicArray<uint8_t> stream(kMemTempAlloc);
    stream.assign(data, data + size);
    MemoryCacheReader cache(stream);
    BinaryReadTransfer transfer(0);
    transfer.GetCachedReader().InitRead(cache, 0, stream.size());
    texture->Transfer(transfer);
    transfer.GetCachedReader().End();
    // Whatever was accepted must be addressable as the header says.
    std::vector<ColorRGBA32> pixels;
    texture->GetPixels32(0, pixels);
    if (texture->HasPixelMemory() && !IsCompressedTextureFormat(texture->GetTextureFormat()))
        texture->RebuildMipMap();
    DestroySingleObject(texture);
}

void DecodeBlocks(const uint8_t* data, size_t size) {
    if (size < 3)
        return;
    const int format = data[0] % 60;
    const int width = data[1] % 64 + 1, height = data[2] % 64 + 1;
    std::vector<uint8_t> out(size_t(width + 4) * (height + 4) * 4);
    DecompressTextureImage(format, width, height, data + 3, int64_t(size - 3), width, height, out.data());
    // A pixel read takes a whole image, as a texture's CPU copy is: the blocks are padded to the size it names.
    const int64_t imageBytes = CalculateImageSize(width, height, format);
    if (imageBytes <= 0)
        return;
    std::vector<uint8_t> image(data + 3, data + size);
    image.resize(std::max<size_t>(image.size(), size_t(imageBytes)));
    GetImagePixel32(image.data(), width, height, format, 0, width - 1, height - 1);
}

void Blit(const uint8_t* data, size_t size) {
    if (size < 6)
        return;
    static const int kFormats[] = {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 17};
    const int sourceFormat = kFormats[data[0] % 11], destFormat = kFormats[data[1] % 11];
    const int sw = data[2] % 32 + 1, sh = data[3] % 32 + 1, dw = data[4] % 32 + 1, dh = data[5] % 32 + 1;
    Image source(sw, sh, sourceFormat);
    const size_t bytes = size_t(source.GetRowBytes()) * sh;
    for (size_t i = 0; i < bytes; ++i)
        source.GetImageData()[i] = i + 6 < size ? data[i + 6] : uint8_t(i);
    Image destination(dw, dh, destFormat);
    destination.GetReference().BlitImage(source.GetReference(), data[0] >> 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    if (size < 1)
        return 0;
    FuzzImageTarget target;
    switch (data[0] % 5) {
    case 0:
        DecodePNG(data + 1, size - 1, target);
        break;
    case 1:
        DecodeJPEG(data + 1, size - 1, target);
        break;
    case 2:
        ReadTexture(data + 1, size - 1);
        break;
    case 3:
        DecodeBlocks(data + 1, size - 1);
        break;
    default:
        Blit(data + 1, size - 1);
        break;
    }
    return 0;
}
