// Textures and samplers of the Metal device.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/TextureIDMap.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalTextures.h"
#include "engine/gfx/image/Blitter.h"

namespace {

// One engine format and how it is stored. When hasSRGB is set, the value pixelFormat + 1 is used
// for the sRGB variant, so the two must stay adjacent. An uploadFormat that differs from
// engineFormat means the pixels are converted before upload.
struct MetalFormatRow {
    int engineFormat;
    uint32_t pixelFormat;
    bool hasSRGB;
    int uploadFormat;
};
// Searched from the top, first match wins, so an engine format should have one row. Formats 2, 3,
// 5 and 8 have no layout of their own here: 2 is uploaded as 13, the others as 4.
constexpr MetalFormatRow kMetalFormats[] = {
    {1, 1, false, 1},    {2, 42, false, 13},   {13, 42, false, 13},  {3, 70, true, 4},     {5, 70, true, 4},
    {8, 70, true, 4},    {4, 70, true, 4},     {6, 125, false, 6},   {7, 40, false, 7},    {9, 20, false, 9},
    {14, 80, true, 14},  {17, 115, false, 17}, {30, 160, true, 30},  {31, 164, true, 31},  {32, 162, true, 32},
    {33, 166, true, 33}, {41, 170, false, 41}, {42, 172, false, 42}, {43, 174, false, 43}, {44, 176, false, 44},
    {45, 180, true, 45}, {46, 182, true, 46},  {47, 178, true, 47},
};

// Format 3 with colorSpace 1 finds {3, 70, true, 4}: uploadFormat becomes 4 and the result is 70 +
// 1 = 71. Format 7 has no sRGB variant and gives 40 in either colour space.
uint32_t GetMetalPixelFormat(int format, int colorSpace, int& uploadFormat) {
    for (const MetalFormatRow& row : kMetalFormats)
        if (row.engineFormat == format) {
            uploadFormat = row.uploadFormat;
            return row.pixelFormat + (row.hasSRGB && colorSpace == 1 ? 1 : 0);
        }
    // A format without a row yields 0 and keeps its own layout, so the level upload does no
    // conversion.
    uploadFormat = format;
    return 0;
}

// Uploads one level into (level, slice, z) in the upload format, converting the caller's pixels when it differs.
bool UploadTextureLevelMetal(const uint8_t* data, int format, int width, int height, metal::Texture& texture,
                             int uploadFormat, int level, int slice, int z) {
    // Declared outside the conversion branch because data may point into it until replaceRegion
    // has run.
    std::vector<uint8_t> converted;
    if (uploadFormat != format) {
        const int rowBytes = GetRowBytes(width, uploadFormat);
        // The zero fill is what gets uploaded when no conversion is possible; the level is then
        // blank rather than filled with uninitialised memory.
        converted.assign(size_t(rowBytes) * size_t(height), 0);
        // The cast only satisfies ImageReference's parameter type: src serves as the source of the
        // blit, and the caller's pixels are not the target.
        ImageReference src(width, height, GetRowBytes(width, format), format, const_cast<uint8_t*>(data));
        ImageReference dst(width, height, rowBytes, uploadFormat, converted.data());
        if (IsPixelAddressableFormat(format) && IsPixelAddressableFormat(uploadFormat))
            dst.BlitImage(src, kBlitCopy);
        else
            ErrorString("Metal: texture format conversion not available; level uploaded blank");
        data = converted.data();
    }
    // Row and image bytes of the level in the upload format (one row of blocks for a block format); PVRTC levels
    // take 0 for both.
    const bool pvrtc = uploadFormat >= 30 && uploadFormat <= 33;
    const bool blocks = IsCompressedTextureFormat(uploadFormat);
    const int rowBytes = pvrtc    ? 0
                         : blocks ? int(CalculateImageSize(width, 1, uploadFormat))
                                  : GetRowBytes(width, uploadFormat);
    const int imageBytes = pvrtc    ? 0
                           : blocks ? int(CalculateImageSize(width, height, uploadFormat))
                                    : rowBytes * height;
    return texture.replaceRegion(metal::Region{{0, 0, z}, {width, height, 1}}, level, slice, data, rowBytes,
                                 imageBytes);
}

// The memory tracker's record of a texture is keyed by its texture ID, as the GL ES devices key theirs.
const void* TextureMemoryKeyMetal(TextureID texture) {
    // The pointer is just a number made from the ID and must not be dereferenced. Going through
    // uint32_t keeps a negative ID from being sign-extended on 64-bit targets.
    return reinterpret_cast<const void*>(uintptr_t(uint32_t(texture.m_ID)));
}

// A new texture's figure: one image's bytes times `images`, a third more with mip maps.
void RecordTextureMemoryMetal(TextureID texture, int64_t imageBytes, int images, int levels) {
    // An estimate, not a sum over the real levels: one image of 262144 bytes with mip maps counts
    // as 262144 * 1.33, truncated to 348651.
    const int64_t memory = int64_t(double(imageBytes * images) * (levels > 1 ? 1.33 : 1.0));
    const void* key = TextureMemoryKeyMetal(texture);
    // The old record goes first, so a texture that gets new storage under the same ID is counted
    // once, with its new size.
    UnregisterAllocation(key);
    RegisterAllocation(key, size_t(std::max<int64_t>(memory, 0)), key, __FILE__, __LINE__);
}

// Length of a full mip chain down to 1, counted on the larger side: 16 gives 5 (16, 8, 4, 2, 1), 4
// gives 3 and 1 gives 1.
int LevelCountFor(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size >>= 1)
        ++levels;
    return levels;
}

} // namespace

// --- Entries and the texture-ID map --------------------------------------------------------------------------------
uint64_t MetalTextureEntry::SamplerKey() const {
    // The key is the eight bytes that start at reserved and end with flags. Moving or resizing a
    // field in that range breaks this check, and GetSamplerState depends on the same layout to
    // read the key back.
    static_assert(offsetof(MetalTextureEntry, flags) - offsetof(MetalTextureEntry, reserved) == 7);
    uint64_t key = 0;
    // Entries with equal bytes here share one cached sampler. Flags are part of the key, so two
    // textures that differ just in flags get separate cache entries.
    std::memcpy(&key, &reserved, 8);
    return key;
}

// The free list lives inside the unused slots: the first byte of a free slot is the index of the
// next one. The last slot links to kBlockEntries, which is no valid slot and ends the list. Links
// are one byte wide, so kBlockEntries may not exceed 255.
MetalTextureEntryPool::Block::Block() {
    for (int i = 0; i < kBlockEntries; ++i)
        storage[i][0] = uint8_t(i + 1);
}

// Doubles as the ownership test: a pointer outside this block's storage gives -1. A pointer into
// the middle of a slot rounds down to that slot's index.
int MetalTextureEntryPool::Block::IndexOf(const MetalTextureEntry* entry) const {
    const auto* p = reinterpret_cast<const unsigned char*>(entry);
    if (p < storage[0] || p >= storage[0] + sizeof(storage))
        return -1;
    return int((p - storage[0]) / sizeof(MetalTextureEntry));
}

// Tries the block that served the previous call, then the first block with room, and adds a block
// only when all are full. Entries never move, so their addresses stay valid until they are freed.
MetalTextureEntry* MetalTextureEntryPool::Allocate() {
    Block* block = m_LastAllocated != nullptr && m_LastAllocated->freeCount > 0 ? m_LastAllocated : nullptr;
    for (Block* b = m_First; block == nullptr && b != nullptr; b = b->next)
        if (b->freeCount > 0)
            block = b;
    if (block == nullptr) {
        block = new Block();
        // Walking to the null link appends the block at the end and also covers the empty pool,
        // where the tail is m_First itself.
        Block** tail = &m_First;
        while (*tail != nullptr)
            tail = &(*tail)->next;
        *tail = block;
    }
    m_LastAllocated = block;
    const int index = block->firstFree;
    // The link has to be read before the entry is constructed, because construction reuses the
    // byte that holds it.
    block->firstFree = block->storage[index][0];
    --block->freeCount;
    return new (block->storage[index]) MetalTextureEntry();
}

// Null and pointers that belong to no block are ignored. An entry may be freed once only: a second
// call would destroy it again and link the slot to itself or into the list twice. Emptied blocks
// are kept for reuse.
void MetalTextureEntryPool::Free(MetalTextureEntry* entry) {
    if (entry == nullptr)
        return;
    Block* block = m_LastFreed != nullptr && m_LastFreed->IndexOf(entry) >= 0 ? m_LastFreed : nullptr;
    for (Block* b = m_First; block == nullptr && b != nullptr; b = b->next)
        if (b->IndexOf(entry) >= 0)
            block = b;
    if (block == nullptr)
        return;
    const int index = block->IndexOf(entry);
    // The destructor, which drops the entry's texture reference, must run before the link is
    // written over the slot's first byte. With firstFree at 2, freeing slot 5 stores 2 in slot 5
    // and makes firstFree 5, so this block hands out slot 5 next.
    entry->~MetalTextureEntry();
    block->storage[index][0] = block->firstFree;
    block->firstFree = uint8_t(index);
    ++block->freeCount;
    m_LastFreed = block;
}

// Destroys the entries still in use before their block goes, so that their texture references are
// released. The storage is raw bytes, and deleting the block alone would not run their
// destructors.
void MetalTextureEntryPool::FreeAll() {
    while (m_First != nullptr) {
        Block* block = m_First;
        bool free[kBlockEntries] = {};
        // A slot does not say whether it is in use, so the free ones are found by following the
        // list for freeCount steps. The index check also stops at the end marker.
        for (int i = block->firstFree, n = 0; n < block->freeCount && i < kBlockEntries; i = block->storage[i][0], ++n)
            free[i] = true;
        for (int i = 0; i < kBlockEntries; ++i)
            if (!free[i])
                block->At(i)->~MetalTextureEntry();
        m_First = block->next;
        delete block;
    }
    // Both shortcuts point into deleted blocks now; left set, the next Allocate or Free would read
    // freed memory.
    m_LastAllocated = m_LastFreed = nullptr;
}

int MetalTextureEntryPool::BlockCount() const {
    int count = 0;
    for (const Block* b = m_First; b != nullptr; b = b->next)
        ++count;
    return count;
}

namespace {
MetalTextureEntryPool* g_TextureEntryPool = nullptr;

// Engine clean-up frees the entries with their blocks, taking them out of the texture-ID map first; code without an
// engine start (tests, tools) gets them on first use.
void FreeTextureEntriesMetal() {
    for (int32_t id : TextureIDMap::IDs(TextureRecordKind::kMetal))
        TextureIDMap::Remove(TextureID(id), TextureRecordKind::kMetal);
    delete g_TextureEntryPool;
    // With the pointer cleared, a later GetMetalTextureEntryPool makes a new pool instead of
    // returning the deleted one.
    g_TextureEntryPool = nullptr;
}
const bool g_TextureEntriesRegistered = RuntimeInitCleanupRegistry::Register(0, nullptr, &FreeTextureEntriesMetal);

// The cast relies on records of kind kMetal being MetalTextureEntry objects, which is the type
// EnterTextureEntryMetal accepts. Null when the ID has no such record.
MetalTextureEntry* FindTextureEntryMetal(TextureID texture) {
    return static_cast<MetalTextureEntry*>(TextureIDMap::Find(texture, TextureRecordKind::kMetal));
}

// The ID's entry, made (empty) when it has none: an upload fills its texture. Null when the ID holds a record of
// another device family (reported by the map).
MetalTextureEntry* EntryForUploadMetal(TextureID texture) {
    if (MetalTextureEntry* entry = FindTextureEntryMetal(texture))
        return entry;
    MetalTextureEntry* entry = GetMetalTextureEntryPool().Allocate();
    // If the map refuses the ID, nothing else refers to the entry, so it goes back to the pool
    // here.
    if (!EnterTextureEntryMetal(texture, entry)) {
        GetMetalTextureEntryPool().Free(entry);
        return nullptr;
    }
    return entry;
}
} // namespace

MetalTextureEntryPool& GetMetalTextureEntryPool() {
    (void)g_TextureEntriesRegistered;
    if (g_TextureEntryPool == nullptr)
        g_TextureEntryPool = new MetalTextureEntryPool();
    return *g_TextureEntryPool;
}

// The entry should come from the pool: DeleteTextureMetal later passes it to the pool's Free,
// which ignores pointers it does not own.
bool EnterTextureEntryMetal(TextureID texture, MetalTextureEntry* entry) {
    return TextureIDMap::Set(texture, TextureRecordKind::kMetal, entry);
}

// The caller gets a share of the texture, which therefore outlives a later deletion of the entry.
// Null both for an unknown ID and for an entry that has no texture yet.
std::shared_ptr<metal::Texture> GetTextureEntryMetal(TextureID texture) {
    const MetalTextureEntry* entry = FindTextureEntryMetal(texture);
    return entry != nullptr ? entry->texture : nullptr;
}

// Points the ID at an existing texture. The mode counts only when the entry is created here, where
// mode 1 sets flags to 2; an existing entry keeps its flags and sampler settings. Unlike the
// uploads, this adds no record to the memory tracker.
void RegisterTextureMetal(TextureID texture, std::shared_ptr<metal::Texture> tex, int mode) {
    MetalTextureEntry* entry = FindTextureEntryMetal(texture);
    if (entry == nullptr) {
        entry = EntryForUploadMetal(texture);
        if (entry == nullptr)
            return;
        entry->flags = mode == 1 ? 2 : 0;
    }
    entry->texture = std::move(tex);
    // A unit that held the ID holds the old texture: the next bind must send the new one.
    if (GfxDeviceMetal* device = GetMetalFrameState().device)
        device->ForgetBoundTexture(texture);
}

// The record leaves the map before the entry is freed, so no lookup can return a dead pointer. The
// bound units are cleared even when there was no entry; otherwise a new texture under the same ID
// would be taken as already bound.
void DeleteTextureMetal(TextureID texture) {
    if (auto* entry = static_cast<MetalTextureEntry*>(TextureIDMap::Remove(texture, TextureRecordKind::kMetal))) {
        UnregisterAllocation(TextureMemoryKeyMetal(texture));
        GetMetalTextureEntryPool().Free(entry);
    }
    if (GfxDeviceMetal* device = GetMetalFrameState().device)
        device->ForgetBoundTexture(texture);
}

void SetTextureParamsMetal(TextureID texture, int filter, int wrap, int anisoLevel, bool hasMipMap) {
    MetalTextureEntry* e = FindTextureEntryMetal(texture);
    if (e == nullptr)
        return;
    e->filter = uint8_t(std::clamp(filter, 0, 2));
    e->wrap = uint8_t(std::clamp(wrap, 0, 1));
    e->anisotropy = uint8_t(std::clamp(anisoLevel, 0, 255));
    // Replaces bit 0 alone and keeps the others, such as the value 2 set by RegisterTextureMetal:
    // flags 2 with mip maps becomes 3, and without them stays 2.
    e->flags = uint8_t((e->flags & ~1u) | (hasMipMap ? 1u : 0u));
}

// The white texture is shared by the IDs that use it, so only the entry's reference and sampler
// settings change here. Without a current device the call does nothing.
void SetTextureWhiteMetal(TextureID texture) {
    GfxDeviceMetal* device = GetMetalFrameState().device;
    if (device == nullptr)
        return;
    RegisterTextureMetal(texture, device->WhiteTexture(), 0);
    MetalTextureEntry* entry = FindTextureEntryMetal(texture);
    entry->filter = 1;
    entry->wrap = 1;
    entry->anisotropy = 1;
    entry->flags = 0;
}

std::shared_ptr<metal::SamplerState> GetSamplerStateMetal(uint64_t key) {
    GfxDeviceMetal* device = GetMetalFrameState().device;
    return device != nullptr ? device->GetSamplerState(key) : nullptr;
}

// Returns true only once an encoder was there to take the texture. SetTexture relies on this to
// decide whether the unit may be marked as holding the ID.
bool BindTextureMetal(int kind, int unit, int samplerUnit, TextureID texture) {
    const MetalTextureEntry* e = FindTextureEntryMetal(texture);
    if (e == nullptr)
        return false;
    std::shared_ptr<metal::SamplerState> sampler = GetSamplerStateMetal(e->SamplerKey());
    // A texture set before the first draw of a pass starts the pass: bound to no encoder, it would count as bound
    // and never reach the pass's draws.
    EnsureRenderPassMetal();
    // Fetched after EnsureRenderPassMetal, since starting a pass can change the encoder. It can
    // still be null, and the bind then reports failure so that it is tried again.
    metal::RenderCommandEncoder* encoder = GetMetalFrameState().encoder.get();
    if (encoder == nullptr)
        return false;
    if (kind == kShaderFragment) {
        encoder->setFragmentTexture(e->texture, unit);
        encoder->setFragmentSamplerState(sampler, samplerUnit);
    } else if (kind == kShaderVertex) {
        encoder->setVertexTexture(e->texture, unit);
        encoder->setVertexSamplerState(sampler, samplerUnit);
    }
    return true;
}

// --- Device operations ---------------------------------------------------------------------------------------------
bool MetalUsePlaceholderTexture(GfxDevice* device, TextureID texture) {
    // The cast gives null for a null device or one of another kind, and the caller learns from
    // false that nothing was done.
    auto* metal = dynamic_cast<GfxDeviceMetal*>(device);
    if (metal == nullptr)
        return false;
    metal->SetTextureWhite(texture);
    return true;
}

void GfxDeviceMetal::SetTextureWhite(TextureID texture) {
    SetTextureWhiteMetal(texture);
}

// Created on first use and then kept by the device. If creation fails the handle stays null and
// the next call tries again.
const std::shared_ptr<metal::Texture>& GfxDeviceMetal::WhiteTexture() {
    if (!m_WhiteTexture) {
        metal::TextureDescriptor desc;
        desc.pixelFormat = metal::kPixelFormatBGRA8Unorm;
        desc.width = desc.height = 4;
        m_WhiteTexture = m_MetalDevice.newTextureWithDescriptor(desc);
        // 4 x 4 pixels at 4 bytes each make 64 bytes, 16 to a row. With every byte at 0xFF the
        // channel order does not matter.
        std::vector<uint8_t> white(64, 0xFF);
        if (m_WhiteTexture)
            m_WhiteTexture->replaceRegion(metal::Region{{0, 0, 0}, {4, 4, 1}}, 0, white.data(), 16);
    }
    return m_WhiteTexture;
}

// Resets each unit that holds the ID to -1, for every shader type, so that SetTexture's check for
// an unchanged ID fails and the texture is sent again. Needed whenever an ID gets a different
// texture object.
void GfxDeviceMetal::ForgetBoundTexture(TextureID texture) {
    for (auto& kind : m_ActiveTextures)
        std::replace(kind, kind + 32, texture.m_ID, -1);
}

std::shared_ptr<metal::SamplerState> GfxDeviceMetal::GetSamplerState(uint64_t key) {
    auto found = m_SamplerCache.find(key);
    if (found != m_SamplerCache.end())
        return found->second;
    // A scratch entry turns the key back into fields, the reverse of SamplerKey. It is used just
    // for its settings and never enters the pool or the map.
    MetalTextureEntry e;
    std::memcpy(&e.reserved, &key, 8);
    metal::SamplerDescriptor desc;
    // Filter 0 gives 0 for minification and magnification, while 1 and 2 both give 1. They differ
    // in the mip filter below, where 2 gives 2 and the rest give 1.
    desc.minFilter = desc.magFilter = e.filter == 0 ? 0 : 1;
    desc.mipFilter = e.filter == 2 ? 2 : 1;
    // Zero leaves the descriptor's default in place. Larger values are capped at 16, the most that
    // Metal accepts, although the entry can hold up to 255.
    if (e.anisotropy != 0)
        desc.maxAnisotropy = uint32_t(std::min<int>(e.anisotropy, 16));
    desc.sAddressMode = desc.tAddressMode = desc.rAddressMode = e.wrap == 0 ? 2 : 0;
    desc.label = "Sampler_flt" + std::to_string(e.filter) + "_wrap" + std::to_string(e.wrap);
    std::shared_ptr<metal::SamplerState> state = m_MetalDevice.newSamplerStateWithDescriptor(desc);
    m_SamplerCache.emplace(key, state);
    return state;
}

void GfxDeviceMetal::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, int, float) {
    // These bounds protect the indexing of m_ActiveTextures below, whose rows hold 32 units.
    if (shaderType < 0 || shaderType >= kShaderTypeCount || unit < 0 || unit >= 32)
        return;
    if (m_ActiveTextures[shaderType][unit] == texture.m_ID)
        return;
    // The unit is marked only after a successful bind. Marking it on failure would make the next
    // call with this ID return early, and the texture would never reach the encoder.
    if (BindTextureMetal(shaderType, unit, samplerUnit, texture))
        m_ActiveTextures[shaderType][unit] = texture.m_ID;
}

void GfxDeviceMetal::SetTextureParams(TextureID texture, int, int filter, int wrap, int anisoLevel, bool hasMipMap,
                                      int) {
    SetTextureParamsMetal(texture, filter, wrap, anisoLevel, hasMipMap);
}

void GfxDeviceMetal::SetTextureLabel(TextureID texture, const char* label) {
    const MetalTextureEntry* e = FindTextureEntryMetal(texture);
    if (e != nullptr && e->texture && label != nullptr)
        e->texture->setLabel(label);
}

void* GfxDeviceMetal::WrapNativeTexture(void* nativeTexture) {
    // A new entry outside the map: the caller enters it under its texture ID (GetTextureIDMapMetal).
    MetalTextureEntry* entry = GetMetalTextureEntryPool().Allocate();
    // Copies the shared handle, so the entry co-owns the texture and the caller may drop its own
    // handle. A null argument leaves the entry without a texture.
    if (nativeTexture != nullptr)
        entry->texture = *static_cast<std::shared_ptr<metal::Texture>*>(nativeTexture);
    return entry;
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) {
    AttachNativeTexture(texture, nativeTexture);
}

int GfxDeviceMetal::AttachNativeTexture(TextureID texture, intptr_t nativeTexture) {
    // A native texture is passed as a pointer to the stand-in's shared texture handle.
    if (nativeTexture == 0)
        return 0;
    RegisterTextureMetal(texture, *reinterpret_cast<std::shared_ptr<metal::Texture>*>(nativeTexture), 0);
    return 1;
}

// Returns the texture object's address without a share of ownership, so it is valid only while
// something else holds the texture. It is not the pointer to a shared handle that
// AttachNativeTexture expects and cannot be passed back there.
intptr_t GfxDeviceMetal::GetNativeTexturePointer(TextureID texture) {
    const MetalTextureEntry* e = FindTextureEntryMetal(texture);
    return e != nullptr ? reinterpret_cast<intptr_t>(e->texture.get()) : 0;
}

void GfxDeviceMetal::DeleteTexture(TextureID texture) {
    DeleteTextureMetal(texture);
}

// Same path as deletion: the entry gives up its reference, and a native texture lives on as long
// as its owner still holds a handle.
void GfxDeviceMetal::UnregisterNativeTexture(TextureID texture) {
    DeleteTextureMetal(texture);
}

// Expects the levels back to back in data, largest first, in the caller's format. The size of data
// is not known here, so callers must pass no more levels than it holds; UploadTexture2D counts
// them beforehand.
void GfxDeviceMetal::UploadTexture2DMetal(TextureID texture, const uint8_t* data, int width, int height, int format,
                                          int levels, int colorSpace) {
    if (width <= 0 || height <= 0 || levels <= 0)
        return;
    int uploadFormat = format;
    const uint32_t pixelFormat = GetMetalPixelFormat(format, colorSpace, uploadFormat);
    MetalTextureEntry* found = EntryForUploadMetal(texture);
    if (found == nullptr)
        return;
    MetalTextureEntry& entry = *found;
    // A texture re-uploaded with another size, format or level count gets new storage: writing into the old
    // texture would run past it or mix formats.
    const bool reuse = entry.texture && entry.texture->width() == width && entry.texture->height() == height &&
                       entry.texture->pixelFormat() == pixelFormat && entry.texture->mipmapLevelCount() == levels &&
                       entry.texture->textureType() == metal::kTextureType2D;
    // With matching storage the texture object stays the same, so neither the memory record nor
    // the bound units need a change.
    if (!reuse) {
        metal::TextureDescriptor desc;
        desc.textureType = metal::kTextureType2D;
        desc.pixelFormat = pixelFormat;
        desc.width = width;
        desc.height = height;
        desc.mipmapLevelCount = levels;
        entry.texture = m_MetalDevice.newTextureWithDescriptor(desc);
        // Measured in the upload format, which is what the texture stores; it can differ in size
        // from the caller's pixels.
        RecordTextureMemoryMetal(texture, CalculateImageSize(width, height, uploadFormat), 1, levels);
        ForgetBoundTexture(texture);
    }
    if (!entry.texture)
        return;
    for (int level = 0; level < levels; ++level) {
        UploadTextureLevelMetal(data, format, width, height, *entry.texture, uploadFormat, level, 0, 0);
        // Steps by the size in the caller's format, even when the level was converted, because
        // data walks through the caller's buffer.
        data += CalculateImageSize(width, height, format);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

void GfxDeviceMetal::UploadTexture2D(TextureID texture, int, const uint8_t* data, int dataSize, int width, int height,
                                     int format, int mipCount, uint32_t, int skipMipLevels, int, int colorSpace) {
    if (data == nullptr || width <= 0 || height <= 0)
        return;
    const int last = std::max(mipCount, 1) - 1;
    int skip = 0;
    // Drops the requested top levels as long as both sides stay at 8 or more. For 64 x 16 and
    // skipMipLevels 3, level 1 is 32 x 8 and qualifies, level 2 is 16 x 4 and does not, so skip
    // ends at 1.
    for (int s = 1; s <= std::min(skipMipLevels, last); ++s)
        if ((width >> s) >= 8 && (height >> s) >= 8)
            skip = s;
    const int maxSize = GetDeviceCaps().maxTextureSize;
    // The device limit comes before the 8-pixel rule: more levels are dropped until the image fits
    // or only the last one is left.
    while (skip < last && (std::max(width >> skip, 1) > maxSize || std::max(height >> skip, 1) > maxSize))
        ++skip;
    int64_t offset = 0;
    for (int s = 0; s < skip; ++s)
        offset += CalculateImageSize(std::max(1, width >> s), std::max(1, height >> s), format);
    const int w = std::max(1, width >> skip), h = std::max(1, height >> skip);
    // Reached when even the last level is too large, for instance an oversized texture without mip
    // maps. A single-pixel texture then takes its place.
    if (w > maxSize || h > maxSize) {
        static const uint8_t kPlaceholder[4] = {0xFF, 0x80, 0x80, 0xFF};
        UploadTexture2DMetal(texture, kPlaceholder, 1, 1, kTexFormatARGB32, 1, colorSpace);
        return;
    }
    // The levels the caller's data holds: an upload never reads past it.
    int levels = 0;
    // Starts at the offset because the skipped levels take up room in the data too. With no skip,
    // an 8 x 8 image at 4 bytes per pixel needs 256, then 320, then 336 bytes; a dataSize of 320
    // therefore yields 2 levels.
    int64_t need = offset;
    for (int s = skip; s <= last; ++s) {
        need += CalculateImageSize(std::max(1, width >> s), std::max(1, height >> s), format);
        if (need > dataSize)
            break;
        ++levels;
    }
    if (levels == 0) {
        ErrorString("Metal: texture data is smaller than its first level; upload skipped");
        return;
    }
    UploadTexture2DMetal(texture, data + offset, w, h, format, levels, colorSpace);
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                            int y, int width, int height, int format, int) {
    const MetalTextureEntry* entry = FindTextureEntryMetal(texture);
    if (entry == nullptr || !entry->texture || data == nullptr)
        return;
    // The pixels go to the texture as they are, without the conversion of the full uploads, so
    // they must already be in the layout the texture stores.
    const int rowBytes = GetRowBytes(width, format);
    // Multiplied in 64 bits so that a large rectangle cannot overflow and slip past the check.
    if (int64_t(rowBytes) * height > dataSize) {
        ErrorString("Metal: sub-image data is smaller than its rectangle; upload skipped");
        return;
    }
    entry->texture->replaceRegion(metal::Region{{x, y, 0}, {width, height, 1}}, mipLevel, data, rowBytes);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                       int format, int mipCount, uint32_t, int colorSpace) {
    if (data == nullptr || size <= 0 || int64_t(faceDataSize) * 6 > dataSize)
        return;
    // Levels below the format's size granularity are dropped: 16 for every PVRTC format, 4 for the block formats.
    const int granularity = (format >= 30 && format <= 33) ? 16 : IsCompressedTextureFormat(format) ? 4 : 1;
    const int smallLevels = LevelCountFor(granularity, granularity);
    // A 64-pixel chain of 7 levels keeps 7 - 3 + 1 = 5 in a block format (64 down to 4) and 3 in
    // PVRTC (64 down to 16). With granularity 1 smallLevels is 1 and the count is unchanged; at
    // least one level is kept.
    const int levels = mipCount < smallLevels ? 1 : mipCount - smallLevels + 1;
    int uploadFormat = format;
    const uint32_t pixelFormat = GetMetalPixelFormat(format, colorSpace, uploadFormat);
    MetalTextureEntry* found = EntryForUploadMetal(texture);
    if (found == nullptr)
        return;
    MetalTextureEntry& entry = *found;
    if (!entry.texture || entry.texture->textureType() != metal::kTextureTypeCube || entry.texture->width() != size ||
        entry.texture->pixelFormat() != pixelFormat || entry.texture->mipmapLevelCount() != levels) {
        metal::TextureDescriptor desc;
        desc.textureType = metal::kTextureTypeCube;
        desc.pixelFormat = pixelFormat;
        desc.width = desc.height = size;
        desc.mipmapLevelCount = levels;
        entry.texture = m_MetalDevice.newTextureWithDescriptor(desc);
        RecordTextureMemoryMetal(texture, CalculateImageSize(size, size, uploadFormat), 6, levels);
    }
    if (!entry.texture)
        return;
    for (int face = 0; face < 6; ++face) {
        // Faces are found by faceDataSize, not by adding up the uploaded levels, because the
        // dropped small levels still occupy space in each face's data.
        const uint8_t* level = data + int64_t(face) * faceDataSize;
        int s = size;
        for (int l = 0; l < levels; ++l) {
            const int64_t bytes = CalculateImageSize(s, s, format);
            // Ends this face when its data runs short, so a level is never filled with bytes of
            // the next face. The remaining faces are still uploaded.
            if (level + bytes > data + int64_t(face + 1) * faceDataSize)
                break;
            UploadTextureLevelMetal(level, format, s, s, *entry.texture, uploadFormat, l, face, 0);
            level += bytes;
            s = std::max(1, s / 2);
        }
    }
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                     int depth, int format, int mipCount, uint32_t) {
    if (data == nullptr || width <= 0 || height <= 0 || depth <= 0)
        return;
    int uploadFormat = format;
    // The colour space is fixed at 0, so a 3D texture never gets the sRGB variant.
    const uint32_t pixelFormat = GetMetalPixelFormat(format, 0, uploadFormat);
    const int levels = std::max(1, mipCount);
    MetalTextureEntry* found = EntryForUploadMetal(texture);
    if (found == nullptr)
        return;
    MetalTextureEntry& entry = *found;
    if (!entry.texture || entry.texture->textureType() != metal::kTextureType3D || entry.texture->width() != width ||
        entry.texture->height() != height || entry.texture->depth() != depth ||
        entry.texture->pixelFormat() != pixelFormat || entry.texture->mipmapLevelCount() != levels) {
        metal::TextureDescriptor desc;
        desc.textureType = metal::kTextureType3D;
        desc.pixelFormat = pixelFormat;
        desc.width = width;
        desc.height = height;
        desc.depth = depth;
        desc.mipmapLevelCount = levels;
        entry.texture = m_MetalDevice.newTextureWithDescriptor(desc);
        RecordTextureMemoryMetal(texture, CalculateImageSize(width, height, uploadFormat), depth, levels);
    }
    if (!entry.texture)
        return;
    const uint8_t* p = data;
    const uint8_t* end = data + dataSize;
    // The data holds all slices of one level before the next level starts, and depth halves along
    // with the sides: 8 x 8 x 4 is read as four 8 x 8 slices, then two of 4 x 4, then one of 2 x
    // 2.
    for (int l = 0; l < levels; ++l) {
        const int64_t bytes = CalculateImageSize(width, height, format);
        for (int z = 0; z < depth; ++z) {
            // Leaves the whole upload, not just this level, since everything that follows lies
            // beyond the end of the data too.
            if (p + bytes > end)
                return;
            UploadTextureLevelMetal(p, format, width, height, *entry.texture, uploadFormat, l, 0, z);
            p += bytes;
        }
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        depth = std::max(1, depth / 2);
    }
}
