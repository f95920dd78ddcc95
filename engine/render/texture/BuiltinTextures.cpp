/*
 * Builds the default and lookup textures pixel by pixel on the CPU, uploads them and records them
 * in one function-local static set. Named textures are kept as instance IDs and looked up again on
 * use, so one destroyed elsewhere reads as null instead of leaving a stale pointer; the
 * per-dimension defaults are kept as device IDs. Initialisation has to run first, ends by binding
 * the slots, and does nothing when repeated until cleanup has reset the set. Binding can be
 * repeated alone, since it only reads the stored IDs.
 */
#include "engine/render/texture/BuiltinTextures.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/render/texture/Cubemap.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/PropertySheet.h"

namespace {

struct BuiltinTextureSet {
    bool initialized = false;
    int32_t bump = 0, white = 0, black = 0, randomRotation = 0, red = 0, grey = 0, greyRamp = 0, halo = 0,
            attenuation = 0, ditherMask = 0;
    TextureID byDimension[6];
};

BuiltinTextureSet& Builtins() {
    static BuiltinTextureSet set;
    return set;
}

// The random-rotation generator: xorshift-128 from seed 0, private to this module and advanced only by the fill.
struct RotationRandom {
    uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;
    uint32_t Next() {
        // On the first draw x is 0, so t is 0 and w becomes 0x714ACB3F ^ 0xE29 = 0x714AC516. A
        // changed shift or start value changes the whole random-rotation texture.
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

// Clamps first, because a float outside the byte range has no defined conversion to uint8_t.
// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) {
    if (v < 0.0f)
        return 0;
    if (v > 1.0f)
        return 255;
    return uint8_t(v * 255.0f + 0.5f);
}

// The object is reset and awoken before it has any pixels, so the caller still has to initialise
// its storage, write it and upload it.
template <class T> T* MakeHidden() {
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (object == nullptr)
        return nullptr;
    object->Reset();
    object->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    object->SetHideFlags(kHideAndDontSave);
    return object;
}

// The fill writes one pixel through its pointer and must stay within the format's bytes per pixel,
// as nothing here checks it.
template <class Fill> Texture2D* CreateBuiltinTexture2D(int width, int height, int format, bool mipMaps, Fill fill) {
    Texture2D* texture = MakeHidden<Texture2D>();
    if (texture == nullptr)
        return nullptr;
    // A texture whose storage could not be set up is still returned, so that its ID is recorded
    // and cleanup can find it.
    if (!texture->InitTexture(width, height, format, mipMaps ? Texture2D::kMipmapMask : 0, 1))
        return texture;
    texture->GetSettings().m_Aniso = 0;
    const int bpp = GetBytesPerPixel(format);
    uint8_t* pixels = texture->GetRawImageData();
    // Rows are packed: with 4 bytes per pixel in a 4 x 4 image, pixel (3, 1) starts at (1 * 4 + 3)
    // * 4 = 28. The row-by-row order also decides which random draw each rotation pixel gets.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fill(pixels + (size_t(y) * size_t(width) + size_t(x)) * size_t(bpp), x, y, width, height);
    if (mipMaps)
        texture->UpdateImageDataDirty();
    else
        texture->UploadTexture(false);
    return texture;
}

void SetClamp(Texture* texture) {
    if (texture == nullptr)
        return;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->ApplySettings();
}

// Writes four bytes, so it fits only formats with 4 bytes per pixel. The colour is captured by
// value because the lambda outlives this call.
auto SolidColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return [=](uint8_t* p, int, int, int, int) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    };
}

int32_t IDOf(const Object* object) {
    return object != nullptr ? object->GetInstanceID() : 0;
}

// ID 0 means no texture. The checked cast also gives null for an object that is not a Texture2D,
// such as the 3D dither mask.
Texture2D* Resolve(int32_t id) {
    return id != 0 ? dynamic_object_cast<Texture2D>(Object::IDToPointer(id)) : nullptr;
}

// Through the slot's binding, so the slot follows its texture (UV scale, mip bias) as a material's binding does, and
// the texel size and device size go into the built-in vector "<name>_TexelSize".
void BindSlot(const char* name, Texture* texture) {
    int slot = -1;
    for (int i = 0; i < kBuiltinTextureCount; ++i)
        if (std::strcmp(GetBuiltinTextureName(i), name) == 0)
            slot = i;
    Tincture::TexEnv* binding = Tincture::GetBuiltinTextureBinding(slot);
    if (binding == nullptr)
        return;
    // A null texture still resets the slot, with dimension kTexDimNone. The binding is filled
    // before it is published; for "white" the vector looked up is "white_TexelSize".
    binding->InitDefault(texture != nullptr ? texture->GetDimension() : int(kTexDimNone));
    binding->SetTextureFromObject(texture, nullptr, FindBuiltinVectorParam((std::string(name) + "_TexelSize").c_str()));
    Tincture::PublishBuiltinTexture(slot);
}

} // namespace

// Falls off with the squared distance from pixel (width / 2, height / 2). In a 64 x 64 image (32,
// 32) gives 255, (16, 32) gives 0.75 * 255 + 0.5 = 191, and (0, 32) gives 0. Both sides must be at
// least 2, because the halved size is the divisor.
uint8_t HaloFalloffValue(int x, int y, int width, int height) {
    const float dx = (float(x) - float(width / 2)) / float(width / 2);
    const float dy = (float(y) - float(height / 2)) / float(height / 2);
    const float d2 = dx * dx + dy * dy;
    return d2 > 1.0f ? 0 : uint8_t((1.0f - d2) * 255.0f + 0.5f);
}

// Here t is squared distance over squared range, which makes 25 * t equal to
// LightQuadraticAttenuation(range) times the squared distance. From 0.64 on, a linear factor
// brings the curve down to 0 at t = 1: at t = 0.82 it is 0.5, giving about 0.0465 * 0.5 = 0.023.
float LightAttenuateNormalized(float t) {
    // These exact floats make the lookup texture (and the forward light set-up) match the light shaders' own fade.
    constexpr float kFadeStart = 0.64000005f;
    constexpr float kFadeLength = -0.35999995f;
    const float a = 1.0f / (1.0f + 25.0f * t);
    if (t < kFadeStart)
        return a;
    if (t > 1.0f)
        return 0.0f;
    return a * ((t - kFadeStart) / kFadeLength + 1.0f);
}

void InitializeBuiltinTextures() {
    BuiltinTextureSet& set = Builtins();
    if (set.initialized)
        return;
    // Set before anything is created, so a texture that fails is not retried by a later call; only
    // cleanup clears the flag.
    set.initialized = true;
    const DeviceCaps& caps = GetDeviceCaps();

    set.bump = IDOf(CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, false, SolidColor(127, 127, 255, 127)));
    set.white = IDOf(CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, false, SolidColor(255, 255, 255, 255)));
    set.black = IDOf(CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, false, SolidColor(0, 0, 0, 0)));
    RotationRandom random;
    // The generator is captured by reference so that its state advances from pixel to pixel.
    set.randomRotation =
        IDOf(CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, false, [&random](uint8_t* p, int, int, int, int) {
            // The low 23 bits divided by their maximum give 0 to 1 inclusive, hence an angle from
            // 0 to a full turn. The channels hold cos, -sin, sin and cos, moved from -1 .. 1 to 0
            // .. 255; angle 0 is stored as 255, 128, 128, 255.
            const float angle = float(random.Next() & 0x7FFFFF) / 8388607.0f * 6.2831855f;
            const float c = std::cos(angle), s = std::sin(angle);
            p[0] = p[3] = ToByte(0.5f + 0.5f * c);
            p[1] = ToByte(0.5f - 0.5f * s);
            p[2] = ToByte(0.5f + 0.5f * s);
        }));
    set.red = IDOf(CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, true, SolidColor(255, 0, 0, 0)));
    set.grey = IDOf(CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, false, SolidColor(127, 127, 127, 127)));
    // The width of 256 lets x serve directly as the byte value; a wider ramp would wrap back to 0.
    // Clamping then keeps the bright end from being filtered with the dark one.
    Texture2D* ramp = CreateBuiltinTexture2D(256, 2, kTexFormatRGBA32, false, [](uint8_t* p, int x, int, int, int) {
        p[0] = p[1] = p[2] = p[3] = uint8_t(x);
    });
    SetClamp(ramp);
    set.greyRamp = IDOf(ramp);
    Texture2D* halo =
        CreateBuiltinTexture2D(64, 64, kTexFormatAlpha8, false,
                               [](uint8_t* p, int x, int y, int w, int h) { p[0] = HaloFalloffValue(x, y, w, h); });
    SetClamp(halo);
    set.halo = IDOf(halo);
    // The lookup uses 16 bits per texel where the device supports that format and 8 bits
    // otherwise; the fill must write the matching size.
    const bool sixteenBit = caps.textureFormatSupported[kTexFormatAlphaLum16];
    Texture2D* attenuation = CreateBuiltinTexture2D(1024, 1, sixteenBit ? kTexFormatAlphaLum16 : kTexFormatAlpha8,
                                                    false, [sixteenBit](uint8_t* p, int x, int, int w, int) {
                                                        // Dividing by the width means the last texel is
                                                        // sampled at 1023 / 1024, not 1. It stores 7 in 16
                                                        // bits and 0 in 8 bits. Clamping matters because a
                                                        // wrapped coordinate would return to full brightness
                                                        // at x = 0.
                                                        const float a = LightAttenuateNormalized(float(x) / float(w));
                                                        if (sixteenBit) {
                                                            const uint16_t v = uint16_t(a * 65535.0f + 0.5f);
                                                            std::memcpy(p, &v, 2);
                                                        } else {
                                                            p[0] = uint8_t(a * 255.0f + 0.5f);
                                                        }
                                                    });
    SetClamp(attenuation);
    set.attenuation = IDOf(attenuation);

    // One mid-grey texture serves both index 2 and index 5. Its instance ID is not recorded, so
    // cleanup recognises it by device ID.
    Texture2D* default2D = CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, false, SolidColor(128, 128, 128, 128));
    if (default2D != nullptr)
        set.byDimension[2] = set.byDimension[5] = default2D->GetTextureID();
    if (caps.supports3DTextures) {
        if (Texture3D* volume = MakeHidden<Texture3D>();
            volume != nullptr && volume->InitTexture(1, 1, 1, kTexFormatRGBA32, false)) {
            // Four bytes are the whole 1 x 1 x 1 volume. InitTexture leaves filler bytes, so they
            // must be written before Apply.
            std::memset(volume->GetImageData(), 128, 4);
            volume->Apply(false);
            set.byDimension[3] = volume->GetTextureID();
        }
    }
    if (Cubemap* cube = MakeHidden<Cubemap>(); cube != nullptr && cube->InitTexture(1, 1, kTexFormatRGBA32, 0, 6)) {
        for (int face = 0; face < 6; ++face)
            std::memset(cube->GetRawImageData(face), 128, 4);
        cube->UploadTexture(false);
        SetClamp(cube);
        set.byDimension[4] = cube->GetTextureID();
    }
    if (caps.supports3DTextures) {
        if (Texture3D* dither = MakeHidden<Texture3D>();
            dither != nullptr && dither->InitTexture(4, 4, 16, kTexFormatAlpha8, false)) {
            dither->GetSettings().m_Aniso = 0;
            dither->GetSettings().m_FilterMode = 0;
            dither->ApplySettings();
            static const int kPattern[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
            uint8_t* data = dither->GetImageData();
            // Slice i lights the texels whose pattern value is below i, and slice 15 - i is its
            // inverse. Slices 0 to 7 therefore have 0 to 7 lit texels and slices 8 to 15 have 9 to
            // 16; slice 3 lights the values 0, 1 and 2, and slice 12 the other 13 texels.
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 16; ++j) {
                    data[i * 16 + j] = kPattern[j] < i ? 255 : 0;
                    data[(15 - i) * 16 + j] = kPattern[j] < i ? 0 : 255;
                }
            dither->Apply(false);
            set.ditherMask = IDOf(dither);
        }
    }
    RegisterBuiltinTextures();
}

// Creates nothing and can be called again to rebind the slots; a texture destroyed since then is
// bound as null. The halo and attenuation lookups get no slot here and are reached through their
// getters.
void RegisterBuiltinTextures() {
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    const BuiltinTextureSet& set = Builtins();
    Texture2D* black = Resolve(set.black);
    Texture2D* grey = Resolve(set.grey);
    Texture2D* ramp = Resolve(set.greyRamp);
    BindSlot("white", Resolve(set.white));
    BindSlot("black", black);
    BindSlot("red", Resolve(set.red));
    BindSlot("gray", grey);
    BindSlot("grey", grey);
    BindSlot("grayscaleRamp", ramp);
    BindSlot("greyscaleRamp", ramp);
    BindSlot("bump", Resolve(set.bump));
    BindSlot("lightmap", black);
    BindSlot("tavro_Lightmap", black);
    BindSlot("tavro_LightmapInd", black);
    BindSlot("tavro_LightmapThird", black);
    // The mask is a Texture3D, for which Resolve would return null, so it is cast to the base
    // Texture.
    BindSlot("_DitherMaskLOD",
             set.ditherMask != 0 ? dynamic_object_cast<Texture>(Object::IDToPointer(set.ditherMask)) : nullptr);
    BindSlot("tavro_RandomRotation16", Resolve(set.randomRotation));
}

void CleanupBuiltinTextures() {
    BuiltinTextureSet& set = Builtins();
    // The per-dimension defaults are kept by device ID only: they are found among the hidden textures by it.
    std::vector<Object*> textures;
    // Candidates are gathered into a vector first, so destroying one does not disturb the search.
    Object::FindObjectsOfType(Texture::kClassID, &textures, false);
    for (Object* object : textures) {
        auto* texture = static_cast<Texture*>(object);
        const int32_t id = texture->GetInstanceID();
        bool builtin = id == set.bump || id == set.white || id == set.black || id == set.randomRotation ||
                       id == set.red || id == set.grey || id == set.greyRamp || id == set.halo ||
                       id == set.attenuation || id == set.ditherMask;
        // Unfilled entries have device ID 0 and must be skipped, or they would match textures
        // whose own device ID is 0.
        for (const TextureID& byDimension : set.byDimension)
            builtin = builtin || (byDimension.m_ID != 0 && texture->GetTextureID().m_ID == byDimension.m_ID);
        if (builtin)
            DestroySingleObject(texture);
    }
    // Reset only after the loop, which still needs the old IDs; this also clears the initialized
    // flag.
    set = BuiltinTextureSet();
}

Texture2D* GetWhiteTexture() {
    return Resolve(Builtins().white);
}
Texture2D* GetBlackTexture() {
    return Resolve(Builtins().black);
}
Texture2D* GetAttenuationTexture() {
    return Resolve(Builtins().attenuation);
}
Texture2D* GetHaloTexture() {
    return Resolve(Builtins().halo);
}
Texture2D* GetRandomRotationTexture() {
    return Resolve(Builtins().randomRotation);
}
TextureID GetBlackTextureID() {
    Texture2D* black = GetBlackTexture();
    return black != nullptr ? black->GetTextureID() : TextureID();
}
// Indices 0 and 1 are never filled, so they return a default-constructed ID, just as an index out
// of range does.
TextureID GetDefaultTextureIDForDimension(int dimension) {
    return dimension >= 0 && dimension < 6 ? Builtins().byDimension[dimension] : TextureID();
}
