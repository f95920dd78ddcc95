#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/terrain/TerrainTypes.h"

class TerrainData;
class Texture2D;

// The texturing part of a terrain data asset: the splat layers, the alphamaps that weigh them (alphamap i holds
// splats 4i..4i+3 in r, g, b, a) and the base map, a low-resolution blend of all layers for distant terrain.
//
// Order of calls (TerrainData drives them): a read on the loading thread computes the base map there
// (`RecalculateBasemap(false)`) and the main thread only uploads it; any other load creates missing alphamaps
// (`AwakeFromLoad`), marks the base map dirty and recomputes it at once; the terrain manager's culling calls
// `RecalculateBasemapIfDirty` before a terrain's renderers run.
//
// Resolutions read from data are checked: outside 1..kMaxResolution they are refused with an error and no base
// map or alphamap is made. Fewer alphamaps than the splats need weigh the missing splats 0.
class SplatDatabase {
public:
    static constexpr int kMaxResolution = 4096;
    // Largest weight table read from the alphamaps (splats x texels): 256 MiB.
    static constexpr size_t kMaxWeightBytes = size_t(256) << 20;

    explicit SplatDatabase(TerrainData* owner);
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    void AwakeFromLoad(int awakeMode);
    void RecalculateBasemap(bool upload);
    bool RecalculateBasemapIfDirty();
    void UploadBasemap();
    // Writes c weights per alphamap texel (interleaved: texel j's weights start at j x c).
    void GetSplatWeights(std::vector<uint8_t>& out);
    Texture2D* CreateAlphamapTexture(const ColorRGBAf& color);
    // Null for an index outside the list or a reference that does not resolve.
    Texture2D* GetAlphaTexture(int index) const;
    Texture2D* GetBasemap() const { return m_BaseMap; }
    bool IsBasemapDirty() const { return m_BaseMapDirty; }

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    void SetAlphamapResolution(int resolution) { m_AlphamapResolution = resolution; }
    void SetBaseMapResolution(int resolution) { m_BaseMapResolution = resolution; }
    // False (logged) when a stored resolution is out of range; such a database makes no textures.
    bool ValidateAfterLoad();

    static const char* GetTypeString() { return "SplatDatabase"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Splats, "m_Splats");
        transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
        transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
        transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    }

private:
    bool ResolutionsUsable() const;
    void DestroyBasemap();

    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    Texture2D* m_BaseMap = nullptr;
    TerrainData* m_TerrainData;
    int32_t m_AlphamapResolution = 512;
    int32_t m_BaseMapResolution = 512;
    bool m_BaseMapDirty = true;
};

// Writes one colour into every texel of the texture's first image, then rebuilds its mip levels and uploads it.
void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color);
