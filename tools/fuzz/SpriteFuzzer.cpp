// libFuzzer target: a sprite's stored form read from the input, awakened as after loading (its triangle list is
// checked against its vertices), its bounds and rectangles read, and an outline traced over a texture whose pixels
// come from the rest of the input. Built by scripts/fuzz.sh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteOutline.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_Registered = (RegisterSpriteClasses(), true);
    (void)s_Registered;
    StartFuzzEngine();
    if (size < 2)
        return 0;
    // First byte: how much of the input is the sprite; the rest is pixels.
    const size_t spriteBytes = std::min<size_t>(size - 1, size_t(data[0]) * 8);
    auto* sprite =
        static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    DynamicArray<uint8_t> stream(kMemTempAlloc);
    stream.assign(data + 1, data + 1 + spriteBytes);
    if (ReadObjectFromBuffer(*sprite, stream, 0)) {
        sprite->AwakeFromLoad(kDidLoadFromDisk);
        sprite->CalculateBounds();
        sprite->GetInnerUVs();
        for (uint16_t index : sprite->GetRenderData().indices)
            if (index >= sprite->GetRenderData().vertices.size())
                __builtin_trap();
    }
    DestroySingleObject(sprite);

    const uint8_t* pixelBytes = data + 1 + spriteBytes;
    const size_t pixelCount = (size - 1 - spriteBytes) / 4;
    const int width = int(std::min<size_t>(pixelCount, 24));
    if (width > 0) {
        const int height = int(pixelCount / size_t(width));
        std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height));
        std::memcpy(pixels.data(), pixelBytes, pixels.size() * 4);
        for (int mode : {0, 1}) {
            OutlineTracer tracer;
            GenerateOutlinePaths(tracer, pixels.data(), width, height, (data[0] & 1) ? -1.0f : 0.5f, 127,
                                 (data[0] & 2) != 0, data[0] % 4, 1.0f, mode);
            std::vector<Vector2f> vertices;
            std::vector<int> indices;
            TriangulateOutlinePaths(tracer, vertices, indices);
        }
    }
    return 0;
}
