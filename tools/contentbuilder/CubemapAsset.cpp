// The "cubemap" kind: a small generated environment for reflective materials, the sky over the horizon over the
// ground in a map's colours.
//
//   {"cubemap": {"size": 32, "sky": "#8fc4ffff", "horizon": "#e8e0d0ff", "ground": "#40404aff"}}
//
// The faces are in the device's order (+x, -x, +y, -y, +z, -z). The four side faces run from the sky at their top
// edge through the horizon at their middle to the ground at their bottom edge; the top face is the sky, the bottom
// face the ground. Each face's rows are stored from its top edge down, as the device reads a cube face (its t axis
// points down the sides), so a direction above the horizon samples the sky. Bilinear, clamped, RGBA32, no mip maps.

#include <algorithm>
#include <cstring>

#include "engine/render/texture/Cubemap.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/TextureImport.h"

using ios::JsonValue;

namespace {

constexpr int kMaxCubeSize = 256;

// The colour at `t` from the top edge (0) to the bottom edge (1) of a side face.
void SideColour(const uint8_t sky[4], const uint8_t horizon[4], const uint8_t ground[4], float t, uint8_t out[4]) {
    const uint8_t* a = t < 0.5f ? sky : horizon;
    const uint8_t* b = t < 0.5f ? horizon : ground;
    const float f = t < 0.5f ? t * 2.0f : (t - 0.5f) * 2.0f;
    for (int c = 0; c < 4; ++c)
        out[c] = uint8_t(std::clamp(float(a[c]) + (float(b[c]) - float(a[c])) * f + 0.5f, 0.0f, 255.0f));
}

} // namespace

Object* MakeCubemapAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                         std::vector<Object*>&) {
    if (value.type != JsonValue::Type::kObject) {
        ctx.Fail(path + ": a cubemap is {\"size\", \"sky\", \"horizon\", \"ground\"}");
        return nullptr;
    }
    const JsonValue* sizeValue = value.Find("size");
    if (sizeValue == nullptr || sizeValue->type != JsonValue::Type::kNumber || sizeValue->number < 1 ||
        sizeValue->number > kMaxCubeSize || sizeValue->number != double(int(sizeValue->number)) ||
        (int(sizeValue->number) & (int(sizeValue->number) - 1)) != 0) {
        ctx.Fail(path + ": \"size\" is a power of two from 1 to " + std::to_string(kMaxCubeSize));
        return nullptr;
    }
    uint8_t colours[3][4];
    const char* names[3] = {"sky", "horizon", "ground"};
    for (int i = 0; i < 3; ++i)
        if (!ParseColour(value.Find(names[i]), colours[i])) {
            ctx.Fail(path + ": \"" + names[i] + "\" is a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return nullptr;
        }
    const int size = int(sizeValue->number);
    Cubemap* cube = ctx.Make<Cubemap>(AssetNameOf(path));
    if (cube == nullptr) {
        ctx.Fail(path + ": the class Cubemap is not registered in this program");
        return nullptr;
    }
    if (!cube->InitTexture(size, size, kTexFormatRGBA32, 0, 6)) {
        ctx.Fail(path + ": a cube map of " + std::to_string(size) + " could not be made");
        return nullptr;
    }
    for (int face = 0; face < 6; ++face) {
        uint8_t* pixels = cube->GetRawImageData(face);
        for (int row = 0; row < size; ++row) {
            uint8_t colour[4];
            if (face == 2)
                std::memcpy(colour, colours[0], 4);
            else if (face == 3)
                std::memcpy(colour, colours[2], 4);
            else
                SideColour(colours[0], colours[1], colours[2], (float(row) + 0.5f) / float(size), colour);
            for (int x = 0; x < size; ++x)
                std::memcpy(pixels + (size_t(row) * size_t(size) + size_t(x)) * 4, colour, 4);
        }
    }
    GLTextureSettings& sampler = cube->GetSettings();
    sampler.m_FilterMode = 1;
    sampler.m_WrapMode = 1;
    return cube;
}
