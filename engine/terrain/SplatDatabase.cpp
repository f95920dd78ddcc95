/*
 * Keeps a terrain's alphamaps usable and blends its splat layers into one low-resolution base map
 * on the CPU. Loading fills gaps in the alphamap list and marks the base map dirty; the
 * recalculation then prepares one sampler per layer, unpacks the alphamaps into a weight table and
 * sums the weighted layers pixel by pixel. Reading the weights can change the stored alphamap
 * resolution, so the blend picks that number up only afterwards. Computing and uploading are
 * separate steps, because the pixels may be made on a loading thread while the texture is
 * registered later.
 */
#include "engine/terrain/SplatDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/memory/AlignedScratch.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/terrain/TerrainData.h"

namespace {

constexpr int kWrapClamp = 1;

// Float to int by truncation; values a 32-bit int cannot hold (inf, NaN, huge tile factors from data) become 0
// instead of being undefined.
int32_t TruncToInt(double value) {
    // The lower bound is one below the smallest int because truncation goes toward zero:
    // -2147483648.5 still becomes -2147483648, which fits.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return 0;
    return int32_t(value);
}

// Clamps first, then rounds to nearest by adding a half: 0.5 gives 127.5 + 0.5 = 128, and 1 gives
// 255.
uint8_t ToByte(float channel) {
    return uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// One splat texture prepared for the base-map walk: 16.16 fixed-point positions wrapped by AND with the masks.
struct SplatSampler {
    std::vector<ColorRGBA32> pixels;
    int32_t width = 1;
    int32_t maskX = 0, maskY = 0;
    int32_t stepX = 0, stepY = 0;
    int32_t offX = 0, offY = 0;
    int32_t posX = 0, posY = 0;
    // Index of the first texel in the current source row, set once per base map row so that the
    // inner loop only adds the column.
    int32_t rowBase = 0;
    bool sRGB = false;

    const ColorRGBA32& Pixel() const {
        // An index past the pixel array falls back to the first pixel, so `pixels` must hold at
        // least one element before the walk starts.
        const size_t index = size_t(uint32_t(rowBase + (posX >> 16)));
        return index < pixels.size() ? pixels[index] : pixels[0];
    }
};

// Calls the class factory directly instead of `Object::Produce`, so the texture has no instance ID
// yet; `UploadBasemap` tests for that and assigns one. Returns null when the class has no record
// or factory.
Texture2D* ConstructUnregisteredTexture() {
    const ClassRecord* record = Object::ClassIDToRTTI(Texture2D::kClassID);
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    auto* texture = static_cast<Texture2D*>(record->factory(kMemTexture, ObjectCreationMode::CreateOnLoadingThread));
    if (texture != nullptr)
        texture->Reset();
    return texture;
}

} // namespace

SplatDatabase::SplatDatabase(TerrainData* owner) : m_TerrainData(owner) {}

SplatDatabase::~SplatDatabase() {
    DestroyBasemap();
}

void SplatDatabase::DestroyBasemap() {
    if (m_BaseMap != nullptr)
        DestroySingleObject(m_BaseMap);
    m_BaseMap = nullptr;
}

// Gate shared by the check after loading, alphamap creation, weight reading and the blend. Only
// `ValidateAfterLoad` reports a failure; the others skip their work quietly.
bool SplatDatabase::ResolutionsUsable() const {
    return m_AlphamapResolution >= 1 && m_AlphamapResolution <= kMaxResolution && m_BaseMapResolution >= 1 &&
           m_BaseMapResolution <= kMaxResolution;
}

bool SplatDatabase::ValidateAfterLoad() {
    if (ResolutionsUsable())
        return true;
    const std::string message = FormatString(
        "Terrain data %s: alphamap resolution %d or base map resolution %d is outside 1..%d; no splat textures are made.",
        m_TerrainData != nullptr ? m_TerrainData->GetName() : "", m_AlphamapResolution, m_BaseMapResolution,
        kMaxResolution);
    ErrorStringObject(message.c_str(), m_TerrainData);
    return false;
}

Texture2D* SplatDatabase::GetAlphaTexture(int index) const {
    if (index < 0 || size_t(index) >= m_AlphaTextures.size())
        return nullptr;
    // Resolved through the reference, which reads an alphamap stored in a file not loaded yet: looked up in memory
    // only, such an alphamap would count as missing at a main-thread load and be replaced by a blank one.
    return m_AlphaTextures[size_t(index)].Get();
}

// Makes up for missing alphamaps and requests a new base map. After a threaded load it returns at
// once and leaves the dirty flag as it is, since that path computes the base map itself.
void SplatDatabase::AwakeFromLoad(int awakeMode) {
    if ((awakeMode & kDidLoadThreaded) != 0)
        return;
    // The alphamaps hold the weight table: more than it may hold (many splats over a large map, read from a few
    // bytes) would make gigabytes of textures whose weights are then refused.
    const size_t texels = ResolutionsUsable() ? size_t(m_AlphamapResolution) * size_t(m_AlphamapResolution) : 0;
    // At 4096 x 4096 there are 16777216 texels, so 16 splats exactly fill the budget and 17 are
    // refused. Unusable resolutions make the product 0 and fall through to the second test, which
    // skips creation too.
    if (m_Splats.size() * texels > kMaxWeightBytes) {
        ErrorStringObject(FormatString("Terrain data %s: %zu splats over a %d x %d alphamap are too many; no "
                                       "alphamaps are made.",
                                       m_TerrainData != nullptr ? m_TerrainData->GetName() : "", m_Splats.size(),
                                       m_AlphamapResolution, m_AlphamapResolution)
                              .c_str(),
                          m_TerrainData);
    } else if (ResolutionsUsable()) {
        // Four splats share an alphamap, rounded up: 5 splats need (5 + 3) / 4 = 2. The list only
        // grows here; surplus alphamaps stay in it.
        const size_t needed = (m_Splats.size() + 3) / 4;
        if (m_AlphaTextures.size() < needed)
            m_AlphaTextures.resize(needed);
        for (size_t i = 0; i < needed; ++i) {
            if (GetAlphaTexture(int(i)) != nullptr)
                continue;
            // A fresh first alphamap gives splat 0 full weight everywhere, and later ones weigh
            // nothing, so a terrain without painted data shows its first layer.
            const ColorRGBAf color = i == 0 ? ColorRGBAf(1, 0, 0, 0) : ColorRGBAf(0, 0, 0, 0);
            Texture2D* texture = CreateAlphamapTexture(color);
            m_AlphaTextures[i] = PPtr<Texture2D>(texture);
        }
    }
    // Set even when the alphamaps were refused; `RecalculateBasemap` clears it again when it
    // refuses the data.
    m_BaseMapDirty = true;
}

// The texture is square at the current alphamap resolution, which callers must have checked. Its
// ARGB32 format matches the byte order that `FillTextureWithColor` writes. Returns null when the
// object cannot be produced.
Texture2D* SplatDatabase::CreateAlphamapTexture(const ColorRGBAf& color) {
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    texture->Resize(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
    texture->SetWrapMode(kWrapClamp);
    FillTextureWithColor(*texture, color);
    texture->SetName(FormatString("SplatAlpha %u", unsigned(m_AlphaTextures.size())).c_str());
    return texture;
}

void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color) {
    ImageReference image = texture.GetImageReference(0, 0);
    if (image.data == nullptr) {
        ErrorString("Unable to retrieve image reference");
        return;
    }
    // Bytes go out in a, r, g, b order, four per texel, so the texture must be in ARGB32 layout;
    // another format would get its channels mixed up.
    const uint8_t texel[4] = {ToByte(color.a), ToByte(color.r), ToByte(color.g), ToByte(color.b)};
    for (int y = 0; y < image.height; ++y) {
        // Rows are found through `rowBytes`, not width x 4, since an image's rows may be padded.
        uint8_t* row = image.data + size_t(y) * size_t(image.rowBytes);
        for (int x = 0; x < image.width; ++x)
            std::memcpy(row + size_t(x) * 4, texel, 4);
    }
    texture.UpdateImageDataDirty();
}

// Runs in two passes: the first settles the resolution, the second copies channels into the
// interleaved table. `out` stays empty on refusal, which the caller has to test for by size.
// Objects are looked up by the thread-safe call because this also runs on the loading thread.
void SplatDatabase::GetSplatWeights(std::vector<uint8_t>& out) {
    out.clear();
    if (!ResolutionsUsable())
        return; // refused (and reported) when the data was checked
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i) {
        auto* texture = dynamic_object_cast<Texture2D>(InstanceIDToObjectThreadSafe(m_AlphaTextures[i].GetInstanceID()));
        if (texture == nullptr) {
            ErrorStringObject(FormatString("splatdatabase alphamap %d is null", int(i)).c_str(), m_TerrainData);
        } else if (texture->GetDataWidth() != m_AlphamapResolution) {
            if (i == 0) {
                WarningStringObject("splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting: "
                                    "please resave the terrain asset.",
                                    m_TerrainData);
                // Alphamap 0 decides: its width replaces the stored resolution, and the alphamaps
                // after it are compared with the new value. Callers must therefore read
                // `m_AlphamapResolution` after this call.
                m_AlphamapResolution = texture->GetDataWidth();
            } else {
                ErrorStringObject(FormatString("splatdatabase alphamap %d texture size doesn't match to other "
                                               "alphamap textures.",
                                               int(i))
                                      .c_str(),
                                  m_TerrainData);
            }
        }
    }
    const int r = m_AlphamapResolution;
    const size_t n = r > 0 ? size_t(r) * size_t(r) : 0;
    const size_t c = m_Splats.size();
    // A resolution taken over from a texture is bounded by the texture, but many layers over a large map would
    // still ask for more than a terrain ever needs: such data is refused.
    if (r > kMaxResolution || c * n > kMaxWeightBytes) {
        ErrorStringObject(FormatString("Terrain data %s: %zu splats over %d x %d alphamap texels are too many; the "
                                       "splat weights are not read.",
                                       m_TerrainData != nullptr ? m_TerrainData->GetName() : "", c, r, r)
                              .c_str(),
                          m_TerrainData);
        return;
    }
    out.assign(c * n, 0);
    // One alphamap's pixels at a time; a small map's stay on the stack.
    AlignedScratch<ColorRGBA32> scratch(n);
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i) {
        auto* texture = dynamic_object_cast<Texture2D>(InstanceIDToObjectThreadSafe(m_AlphaTextures[i].GetInstanceID()));
        const bool fits = texture != nullptr && texture->GetDataWidth() == r && texture->GetDataHeight() == r;
        // An alphamap beyond the ones the splats need writes nothing, so its pixels are not read; it is still
        // reported when it is unusable.
        if (4 * i >= c) {
            if (!fits)
                ErrorStringObject(FormatString("splatdatabase alphamap %d is invalid", int(i)).c_str(), m_TerrainData);
            continue;
        }
        const bool usable = fits && scratch.Data() != nullptr && texture->GetPixels32(0, scratch.Data(), n);
        if (!usable) {
            ErrorStringObject(FormatString("splatdatabase alphamap %d is invalid", int(i)).c_str(), m_TerrainData);
            continue; // its weights stay 0
        }
        // The last alphamap may be partly used: with 6 splats, alphamap 1 supplies min(4, 6 - 4) =
        // 2 channels. The subtraction cannot wrap, because alphamaps with 4 x i >= c were skipped
        // above.
        const size_t channels = std::min<size_t>(4, c - 4 * i);
        for (size_t j = 0; j < n; ++j) {
            const uint8_t bytes[4] = {scratch[j].r, scratch[j].g, scratch[j].b, scratch[j].a};
            // With 6 splats, texel 10 of alphamap 1 fills elements 10 x 6 + 4 = 64 and 65.
            for (size_t k = 0; k < channels; ++k)
                out[j * c + 4 * i + k] = bytes[k];
        }
    }
}

// Refused data clears the dirty flag so the error is not repeated at each culling, whereas a
// texture or image that could not be obtained leaves it set and the work is tried again.
void SplatDatabase::RecalculateBasemap(bool upload) {
    if (!ResolutionsUsable()) {
        m_BaseMapDirty = false; // refused at load: nothing to compute, now or later
        return;
    }
    const int R = m_BaseMapResolution;
    if (m_Splats.size() * size_t(R) * size_t(R) > kMaxWeightBytes) {
        ErrorStringObject(FormatString("Terrain data %s: %zu splats over a %d x %d base map are too many; the base "
                                       "map is not computed.",
                                       m_TerrainData != nullptr ? m_TerrainData->GetName() : "", m_Splats.size(), R, R)
                              .c_str(),
                          m_TerrainData);
        m_BaseMapDirty = false;
        return;
    }
    if (m_BaseMap == nullptr) {
        m_BaseMap = ConstructUnregisteredTexture();
        if (m_BaseMap == nullptr)
            return;
        m_BaseMap->InitTexture(R, R, kTexFormatRGBA32, Texture2D::kMipmapMask, 1);
    } else if (m_BaseMap->GetDataWidth() != R || m_BaseMap->GetDataHeight() != R ||
               m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap()) {
        m_BaseMap->Resize(R, R, kTexFormatRGBA32, true);
    }
    // Fetched after any resize, since resizing can replace the pixel storage.
    uint8_t* image = m_BaseMap->GetRawImageData(0);
    if (image == nullptr)
        return;

    const Vector3f size = m_TerrainData->GetHeightmap().GetSize();
    std::vector<SplatSampler> samplers(m_Splats.size());
    bool anySRGB = false;
    for (size_t s = 0; s < m_Splats.size(); ++s) {
        SplatSampler& sampler = samplers[s];
        const SplatPrototype& splat = m_Splats[s];
        auto* texture = dynamic_object_cast<Texture2D>(InstanceIDToObjectThreadSafe(splat.texture.GetInstanceID()));
        if (texture == nullptr) {
            ErrorStringObject(FormatString("Terrain splat %d is null.", int(s)).c_str(), m_TerrainData);
            // A missing layer blends as plain white through a single pixel; the sampler's default
            // width, masks and steps keep it there.
            sampler.pixels.assign(1, ColorRGBA32(255, 255, 255, 255));
            continue;
        }
        const int w = texture->GetDataWidth(), h = texture->GetDataHeight();
        const float tilesX = size.x / splat.tileSize.x;
        const float tilesZ = size.z / splat.tileSize.y;
        // Base map pixels covered by one tile, at least 1 so the division below has no zero
        // divisor. A 1000-unit terrain with 10-unit tiles has 100 tiles; at R = 512 that is 5.12,
        // truncated to 5.
        const int32_t pxX = std::max(1, TruncToInt(float(R) / tilesX));
        const int32_t pxZ = std::max(1, TruncToInt(float(R) / tilesZ));
        const int64_t ratio = (int64_t(w) * int64_t(h)) / (int64_t(pxX) * int64_t(pxZ));
        // Half the log of the area ratio is the mip level. A 512 x 512 texture over 5 x 5 pixels
        // gives 262144 / 25 = 10485, then about 6.68, so mip 6 with 8 texels a side. A ratio of 0
        // gives minus infinity and selects mip 0.
        const float mipValue = 0.5f * std::log2(float(ratio));
        int mip = mipValue >= 0 ? TruncToInt(mipValue) : 0;
        mip = std::clamp(mip, 0, std::max(0, texture->CountMipmaps() - 1));
        const int granularity = GetTextureFormatSizeGranularity(texture->GetTextureFormat());
        // Small mips are not taken below the format's size granularity, so the sides agree with
        // the pixels a block format yields.
        const int32_t mw = std::max(w >> mip, granularity), mh = std::max(h >> mip, granularity);
        if (!texture->GetPixels32(mip, sampler.pixels) || sampler.pixels.size() < size_t(mw) * size_t(mh)) {
            // Unreadable pixels become zeros of the expected size, so this layer adds nothing to
            // the blend.
            sampler.pixels.assign(size_t(mw) * size_t(mh), ColorRGBA32(0, 0, 0, 0));
            ErrorStringObject("Failed to get pixels of splat texture", m_TerrainData);
        }
        sampler.width = mw;
        sampler.maskX = mw * 65536 - 1;
        sampler.maskY = mh * 65536 - 1;
        // Source texels per base map pixel in 16.16: 100 tiles x 8 texels / 512 = 1.5625, stored
        // as 102400. Infinite results from a zero tile size become 0 in `TruncToInt`.
        sampler.stepX = TruncToInt(tilesX * float(mw) / float(R) * 65536.0f);
        sampler.stepY = TruncToInt(tilesZ * float(mh) / float(R) * 65536.0f);
        sampler.offX = TruncToInt(tilesX * (splat.tileOffset.x / size.x) * float(mw) * 65536.0f);
        sampler.offY = TruncToInt(tilesZ * (splat.tileOffset.y / size.z) * float(mh) * 65536.0f);
        // Starting half a step in samples at pixel centres; the AND also brings a negative offset
        // back into the tile.
        sampler.posY = (sampler.offY + sampler.stepY / 2) & sampler.maskY;
        sampler.sRGB = texture->GetStoredColorSpace() != 0;
        anySRGB = anySRGB || sampler.sRGB;
    }
    // One base map holds every layer, so a single layer stored as sRGB marks the whole result that
    // way.
    m_BaseMap->SetStoredColorSpace(anySRGB ? 1 : 0);

    std::vector<uint8_t> weights;
    GetSplatWeights(weights);
    const int r = m_AlphamapResolution;
    const size_t c = m_Splats.size();
    if (c == 0) {
        // Without layers the base map is opaque white.
        std::memset(image, 255, size_t(R) * size_t(R) * 4);
    } else {
        // An empty or short weight table makes each weight 0, so the base map comes out black
        // instead of reading past the end.
        const bool haveWeights = r > 0 && weights.size() >= size_t(r) * size_t(r) * c;
        // Rounded down, so the alphamap coordinate stays below r across all R pixels. With r = 512
        // and R = 1024 the step is 32768, half a texel, and each weight serves two pixels in a
        // row.
        const int32_t stepA = int32_t((int64_t(r) * 65536) / R);
        int32_t aY = 0;
        for (int y = 0; y < R; ++y) {
            for (SplatSampler& sampler : samplers) {
                sampler.posX = (sampler.offX + sampler.stepX / 2) & sampler.maskX;
                sampler.rowBase = (sampler.posY >> 16) * sampler.width;
            }
            const int32_t ay = aY >> 16;
            int32_t aX = 0;
            for (int x = 0; x < R; ++x) {
                const int32_t ax = aX >> 16;
                uint32_t sum = 0;
                for (size_t s = 0; s < c; ++s) {
                    SplatSampler& sampler = samplers[s];
                    const uint32_t wgt = haveWeights ? weights[(size_t(ay) * size_t(r) + size_t(ax)) * c + s] : 0;
                    const ColorRGBA32& p = sampler.Pixel();
                    // Each product is shifted to at most 255 x 255 >> 8 = 254 and packed as r, g,
                    // b from the low byte up. Layers are added as one integer, which relies on a
                    // texel's weights totalling no more than 255 so that no channel carries into
                    // the next; alpha then stays 0.
                    sum += ((wgt * p.r) >> 8) | (((wgt * p.g) >> 8) << 8) | (((wgt * p.b) >> 8) << 16);
                    sampler.posX = (sampler.posX + sampler.stepX) & sampler.maskX;
                }
                std::memcpy(image + (size_t(y) * size_t(R) + size_t(x)) * 4, &sum, 4);
                aX += stepA;
            }
            for (SplatSampler& sampler : samplers)
                sampler.posY = (sampler.posY + sampler.stepY) & sampler.maskY;
            aY += stepA;
        }
    }
    // The blend writes level 0 only, so the smaller levels must be rebuilt before the upload.
    m_BaseMap->RebuildMipMap();
    if (upload)
        UploadBasemap();
    m_BaseMapDirty = false;
}

// True means that the map was dirty and a recalculation was attempted, not that a base map exists.
bool SplatDatabase::RecalculateBasemapIfDirty() {
    if (!m_BaseMapDirty)
        return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::UploadBasemap() {
    if (m_BaseMap == nullptr)
        return;
    // Registration happens once, on the first upload; later uploads find an ID and only awaken the
    // texture again with its new pixels.
    if (m_BaseMap->GetInstanceID() == 0) {
        Object::AllocateAndAssignInstanceID(m_BaseMap);
        m_BaseMap->SetHideFlags(kHideAndDontSave);
        m_BaseMap->SetWrapMode(kWrapClamp);
    }
    m_BaseMap->AwakeFromLoad(kDefaultAwakeFromLoad);
}
