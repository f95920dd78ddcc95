#pragma once

#include <cstdint>
#include <memory>

#include "engine/gfx/GfxDeviceTypes.h"
#include "platform/metal/MetalStandIn.h"

// A texture ID's record on Metal: the API texture (held) and the sampler settings of its next bind. The last 8
// bytes are the sampler key: equal settings share one sampler state.
struct MetalTextureEntry {
    std::shared_ptr<metal::Texture> texture;
    uint32_t reserved = 0;
    uint8_t filter = 0;     // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrap = 0;       // 0 repeat, 1 clamp
    uint8_t anisotropy = 0; // 0 or 1: none
    uint8_t flags = 0;      // bit 0 has mip maps, bit 1 registered in mode 1
    uint64_t SamplerKey() const;
};

// Entries come from blocks of 255 whose free entries hold, in their first byte, the index of the next free one, so
// registering and deleting textures allocates only when every block is full. The pool is process-wide, made at
// first use and freed at engine clean-up.
class MetalTextureEntryPool {
public:
    static constexpr int kBlockEntries = 255;
    ~MetalTextureEntryPool() { FreeAll(); }
    // A fresh entry (no texture, settings 0).
    MetalTextureEntry* Allocate();
    // Releases the entry's texture and returns it to its block; entries not from this pool are ignored.
    void Free(MetalTextureEntry* entry);
    // Frees every block (entries still in use release their textures).
    void FreeAll();
    int BlockCount() const;

private:
    struct Block {
        alignas(MetalTextureEntry) unsigned char storage[kBlockEntries][sizeof(MetalTextureEntry)];
        Block* next = nullptr;
        uint8_t firstFree = 0;
        uint8_t freeCount = kBlockEntries;
        Block();
        MetalTextureEntry* At(int index) { return reinterpret_cast<MetalTextureEntry*>(storage[index]); }
        int IndexOf(const MetalTextureEntry* entry) const;
    };
    Block* m_First = nullptr;
    Block* m_LastAllocated = nullptr;
    Block* m_LastFreed = nullptr;
};
MetalTextureEntryPool& GetMetalTextureEntryPool();

// Enters a pool entry under its ID in the process-wide texture-ID map (TextureIDMap), as a caller that wrapped a
// native texture (WrapNativeTexture) does; DeleteTexture returns it to the pool. False (nothing entered) when the ID
// holds another device family's record.
bool EnterTextureEntryMetal(TextureID texture, MetalTextureEntry* entry);

// Texture functions other parts of the back end use; those that need the device reach the one that is current.
// An ID with an entry gets only its texture replaced; a new entry has no settings, flags 2 when mode is 1.
void RegisterTextureMetal(TextureID texture, std::shared_ptr<metal::Texture> tex, int mode);
// The texture of an ID (null for unknown IDs).
std::shared_ptr<metal::Texture> GetTextureEntryMetal(TextureID texture);
// Gives the ID the device's shared 4 x 4 placeholder with bilinear, clamped, non-mip-mapped sampling.
void SetTextureWhiteMetal(TextureID texture);
// The device's sampler state of a key, made once per distinct key.
std::shared_ptr<metal::SamplerState> GetSamplerStateMetal(uint64_t key);
// Binds the ID's texture and sampler at (kind, unit, sampler unit) on the current encoder; false for unknown IDs.
bool BindTextureMetal(int kind, int unit, int samplerUnit, TextureID texture);
void DeleteTextureMetal(TextureID texture);
void SetTextureParamsMetal(TextureID texture, int filter, int wrap, int anisoLevel, bool hasMipMap);
