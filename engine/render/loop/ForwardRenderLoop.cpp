// The forward loop: each object gets its light set (main directional light, pixel lights, vertex lights and the
// spherical-harmonics rest, ForwardLights.h); base passes draw with the main light and the vertex and ambient
// lighting, additive passes once per pixel light, vertex-lit sub-shaders their "VERTEX"/"VERTEXLM" passes with
// fixed-function lights. For opaque queues, each shadowed light gets its shadow map before the queue is drawn
// (ForwardShadows.h) and its receivers' passes sample it.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lighting/ForwardLights.h"
#include "engine/render/lighting/LightCulling.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/loop/BatchCollector.h"
#include "engine/render/loop/ForwardShadows.h"
#include "engine/render/loop/PassItemOrder.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"

bool g_RenderLoopDynamicBatching = true;
RendererRunEntry g_RendererRuns[kRendererRunTypes];

namespace {

enum ForwardLightMode {
    kModeAlways = 0,
    kModeVertex = 1,
    kModeVertexLM = 2,
    kModeVertexLMRGBM = 3,
    kModeForwardBase = 4,
    kModeForwardAdd = 5
};
constexpr uint32_t kFirstPassBit = 1u << 24;
constexpr uint32_t kSeveralPassesBit = 1u << 25;

int32_t InstanceIDOf(const Object* object) {
    return object != nullptr ? object->GetInstanceID() : 0;
}

} // namespace

// Whether a pass of the given light mode draws: the required options must be in the mask (bit 0 soft vegetation);
// vertex-lit objects draw by the vertex-lit loop's rule ("VERTEX" unlit, "VERTEXLM" or "VERTEXLMRGBM" lightmapped by
// the RGBM state, "ALWAYS"), other objects "ALWAYS", "FORWARDBASE" and, with pixel lights, "FORWARDADD".
bool ShouldRenderPass(uint32_t optionsMask, uint32_t requiredOptions, int lightMode, bool lightmapped,
                      bool rgbmLightmaps, bool vertexLit, bool hasAdditionalLights) {
    if (vertexLit)
        return ShouldRenderVertexLitPass(optionsMask, requiredOptions, lightMode, lightmapped, rgbmLightmaps);
    if ((requiredOptions & ~optionsMask) != 0)
        return false;
    return lightMode == kModeAlways || lightMode == kModeForwardBase ||
           (lightMode == kModeForwardAdd && hasAdditionalLights);
}

namespace {

bool SameLightSet(const ForwardLightsBlock* a, const ForwardLightsBlock* b) {
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    if (a->mainLight != b->mainLight || a->numPixelLights != b->numPixelLights ||
        a->numVertexLights != b->numVertexLights ||
        std::fabs(a->lastPixelLightFade - b->lastPixelLightFade) > 0.000001f ||
        std::fabs(a->lastVertexLightFade - b->lastVertexLightFade) > 0.000001f)
        return false;
    for (int k = 0; k < 27; ++k)
        if (a->sh[k] != b->sh[k])
            return false;
    const int n = a->numPixelLights + a->numVertexLights;
    for (int i = 0; i < n; ++i)
        if (a->GetLights()[i] != b->GetLights()[i])
            return false;
    return true;
}

// Whether two draws set the same pass state: renderer type, transform type, inverse scale, LOD fade (within 0.0625),
// material, shader, sub-shader, light mode, pass, lightmap with its scale and offset, property hash, shadow
// receiving and light set. A batch draws with one object's LOD fade and lightmap tiling. Compared straight from the
// draw records, which do not change while the queue is drawn.
// A statically batched renderer's lightmap tiling is already in its combined mesh's UVs: it draws with (1, 1, 0, 0).
const float* DrawLightmapScaleOffset(const ForwardDrawRecord& d) {
    static const float kIdentityScaleOffset[4] = {1, 1, 0, 0};
    return d.object->staticBatchKey != 0 ? kIdentityScaleOffset : d.renderer->GetLightmapTilingOffset();
}

bool SameDrawState(const ForwardDrawRecord& a, const ForwardDrawRecord& b, const std::vector<uint8_t>& lightSets,
                   bool anyShadows) {
    const auto receiver = [anyShadows](const ForwardDrawRecord& d) {
        return anyShadows && d.receiver != 0 && d.facts.receivesShadows;
    };
    return a.material == b.material && a.facts.rendererType == b.facts.rendererType && a.shader == b.shader &&
           a.transformType == b.transformType && (a.passWord & 0xffffu) == (b.passWord & 0xffffu) &&
           a.subShaderIndex == b.subShaderIndex && a.lightmapIndex == b.lightmapIndex &&
           std::fabs(a.invScale - b.invScale) <= 0.000001f &&
           std::fabs(a.object->node->lodFade - b.object->node->lodFade) <= 0.0625f &&
           std::equal(DrawLightmapScaleOffset(a), DrawLightmapScaleOffset(a) + 4, DrawLightmapScaleOffset(b)) &&
           a.facts.propertiesHash == b.facts.propertiesHash &&
           receiver(a) == receiver(b) &&
           SameLightSet(&GetForwardLightsBlock(lightSets, a.lightSetOffset),
                        &GetForwardLightsBlock(lightSets, b.lightSetOffset));
}

} // namespace

void SetRenderLoopDynamicBatching(bool enabled) {
    g_RenderLoopDynamicBatching = enabled;
}

bool GetRenderLoopDynamicBatching() {
    return g_RenderLoopDynamicBatching;
}

void SetRendererRunDraw(int rendererType, RendererRunAccepts accepts, RendererRunDraw draw) {
    if (rendererType < 0 || rendererType >= kRendererRunTypes)
        return;
    g_RendererRuns[rendererType] = RendererRunEntry{draw != nullptr ? accepts : nullptr, draw};
}

namespace {
// The draw-state part of both orders: first passes first, then lightmap, static batch, material slot, shader,
// material and pass, so that draws sharing state sit together. Negative, zero or positive like a comparison.
int CompareDrawState(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    const RenderObjectData& a = *ia.object;
    const RenderObjectData& b = *ib.object;
    if ((ia.passWord & kFirstPassBit) != (ib.passWord & kFirstPassBit))
        return (ia.passWord & kFirstPassBit) != 0 ? -1 : 1;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex ? -1 : 1;
    if (a.staticBatchKey != b.staticBatchKey)
        return a.staticBatchKey > b.staticBatchKey ? -1 : 1;
    if (a.staticBatchKey == 0 && a.materialIndex != b.materialIndex)
        return a.materialIndex < b.materialIndex ? -1 : 1;
    if (InstanceIDOf(a.shader) != InstanceIDOf(b.shader))
        return InstanceIDOf(a.shader) < InstanceIDOf(b.shader) ? -1 : 1;
    if (InstanceIDOf(a.material) != InstanceIDOf(b.material))
        return InstanceIDOf(a.material) < InstanceIDOf(b.material) ? -1 : 1;
    if ((ia.passWord & 0xffu) != (ib.passWord & 0xffu))
        return (ia.passWord & 0xffu) < (ib.passWord & 0xffu) ? -1 : 1;
    return 0;
}
} // namespace

bool CompareOpaqueForward(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    return ComparePassItemsOpaque<&CompareDrawState>(ia, ib);
}

bool CompareTransparentForward(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    return ComparePassItemsTransparent<&CompareDrawState>(ia, ib);
}

namespace {

uint64_t BiasedKey(int32_t value) {
    return uint64_t(uint32_t(value) ^ 0x80000000u);
}

// Inline at both callers: returned through memory, the record's fields were stored one by one and read back in
// wider words by the key hash and the group look-up (a store-forwarding stall per item).
[[gnu::always_inline]] inline ForwardSortRecord MakeForwardSortRecord(const ForwardPassItem& item, int index) {
    const RenderObjectData& o = *item.object;
    ForwardSortRecord r;
    r.head = uint64_t(uint16_t(SortingLayerHalf(o.sortingKey) ^ 0x8000)) << 32 |
             uint64_t(uint16_t(SortingOrderHalf(o.sortingKey) ^ 0x8000)) << 16 | uint64_t(uint16_t(o.queue ^ 0x8000));
    // Larger static-batch keys come first: store the complement of the biased key.
    const uint64_t staticDescending = 0xffffffffu - BiasedKey(o.staticBatchKey);
    // The lightmap index is a renderer byte: 15 bits are plenty.
    r.drawState = uint64_t((item.passWord & kFirstPassBit) != 0 ? 0 : 1) << 63 |
                  uint64_t(o.lightmapIndex & 0x7fffu) << 48 | staticDescending << 16 |
                  uint64_t(o.staticBatchKey == 0 ? o.materialIndex : 0);
    r.assets = BiasedKey(InstanceIDOf(o.shader)) << 32 | BiasedKey(InstanceIDOf(o.material));
    r.distance = o.distance;
    r.pass = uint16_t(item.passWord & 0xffu);
    r.sortingOrderExtra = o.sortingOrderExtra;
    r.objectIndex = item.objectIndex;
    r.item = index;
    return r;
}

inline bool TransparentRecordLess(const ForwardSortRecord& a, const ForwardSortRecord& b) {
    if (a.head != b.head)
        return a.head < b.head;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    if (a.sortingOrderExtra != b.sortingOrderExtra)
        return a.sortingOrderExtra < b.sortingOrderExtra;
    if (a.drawState != b.drawState)
        return a.drawState < b.drawState;
    if (a.assets != b.assets)
        return a.assets < b.assets;
    if (a.pass != b.pass)
        return a.pass < b.pass;
    return a.objectIndex < b.objectIndex;
}

bool SameLeadingKeys(const ForwardSortRecord& r, const LeadingKeyGroup& g) {
    return r.head == g.head && r.drawState == g.drawState && r.assets == g.assets && r.pass == g.pass;
}

template <typename Keys> uint64_t HashLeadingKeys(const Keys& r) {
    uint64_t h = r.head * 0x9e3779b97f4a7c15ull;
    h = (h ^ (h >> 29) ^ r.drawState) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 31) ^ r.assets) * 0x94d049bb133111ebull;
    h = (h ^ (h >> 27) ^ r.pass) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 32);
}

// Larger distances give smaller keys (nearest first); -0 counts as 0, as the comparison has it.
uint32_t DescendingDistanceKey(float distance) {
    if (distance == 0.0f)
        distance = 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &distance, sizeof(bits));
    const uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return ~ascending;
}

// Writes each item's place in the opaque order. Each item's leading keys are looked up among the distinct
// combinations seen so far (few: the materials and passes in view), the combinations are ranked, the entries are
// distributed into one run per rank (counting sort, stable) and each run is sorted by distance, sorting-order extra
// and object index: the same order as one sort by rank first, in shorter sorts and without a record per item.
void SortOpaqueItems(const std::vector<ForwardPassItem>& items, std::vector<uint32_t>& positions,
                     ForwardSortScratch& scratch) {
    std::vector<int32_t>& slots = scratch.slots;
    std::vector<LeadingKeyGroup>& groups = scratch.groups;
    // Per item only its group and distance key (8 bytes); the tie keys are read from the items if they are needed.
    std::vector<uint64_t>& primaries = scratch.primaries;
    std::vector<OpaqueRankedEntry>& runs = scratch.runs;
    // The hash slots are sized by the groups, not the items: the groups are few (the materials and passes in view),
    // and a table for every item was 16 KiB filled per frame. It doubles when half full.
    size_t capacity = 64;
    slots.assign(capacity, -1);
    groups.clear();
    const size_t count = items.size();
    if (primaries.size() < count)
        primaries.resize(count);
    bool extrasDiffer = false;
    const uint16_t firstExtra = items.empty() ? 0 : items[0].object->sortingOrderExtra;
    // The group last found for a material and pass, by a short hash of the two: items of one material and pass
    // mostly share their leading keys, so a check of that group's keys usually stands in for the full hash and probe.
    int32_t recent[16];
    std::fill(std::begin(recent), std::end(recent), -1);
    for (size_t i = 0; i < count; ++i) {
        const ForwardSortRecord r = MakeForwardSortRecord(items[i], int(i));
        extrasDiffer = extrasDiffer || r.sortingOrderExtra != firstExtra;
        const size_t hint = (uint32_t(r.assets) ^ uint32_t(r.pass) << 20) * 0x9e3779b1u >> 28;
        int32_t group = recent[hint];
        if (group < 0 || !SameLeadingKeys(r, groups[size_t(group)])) {
            size_t slot = size_t(HashLeadingKeys(r)) & (capacity - 1);
            while (slots[slot] >= 0 && !SameLeadingKeys(r, groups[size_t(slots[slot])]))
                slot = (slot + 1) & (capacity - 1);
            if (slots[slot] < 0) {
                slots[slot] = int32_t(groups.size());
                groups.push_back(LeadingKeyGroup{r.head, r.drawState, r.assets, r.pass, 0});
            }
            group = slots[slot];
            recent[hint] = group;
            if (groups.size() * 2 > capacity) {
                capacity *= 2;
                slots.assign(capacity, -1);
                for (size_t g = 0; g < groups.size(); ++g) {
                    size_t free = size_t(HashLeadingKeys(groups[g])) & (capacity - 1);
                    while (slots[free] >= 0)
                        free = (free + 1) & (capacity - 1);
                    slots[free] = int32_t(g);
                }
            }
        }
        // The group index stands where the rank goes until the groups are ranked.
        primaries[i] = uint64_t(uint32_t(group)) << 32 | DescendingDistanceKey(r.distance);
    }
    // Rank the distinct combinations in the comparison's order.
    std::vector<uint32_t>& order = scratch.order;
    order.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g)
        order[g] = uint32_t(g);
    std::sort(order.begin(), order.end(), [&groups](uint32_t x, uint32_t y) {
        const LeadingKeyGroup& a = groups[x];
        const LeadingKeyGroup& b = groups[y];
        if (a.head != b.head)
            return a.head < b.head;
        if (a.drawState != b.drawState)
            return a.drawState < b.drawState;
        if (a.assets != b.assets)
            return a.assets < b.assets;
        return a.pass < b.pass;
    });
    for (size_t rank = 0; rank < order.size(); ++rank)
        groups[order[rank]].rank = uint32_t(rank);
    // One run per rank: starts[rank] is where its entries begin.
    std::vector<uint32_t>& starts = scratch.starts;
    starts.assign(groups.size() + 1, 0);
    for (size_t i = 0; i < count; ++i)
        ++starts[groups[size_t(primaries[i] >> 32)].rank + 1];
    for (size_t rank = 1; rank < starts.size(); ++rank)
        starts[rank] += starts[rank - 1];
    std::vector<uint32_t>& next = scratch.next;
    next.assign(starts.begin(), starts.end() - 1);
    if (!extrasDiffer) {
        // One sorting-order extra for all: within a run the order is by distance, then by object index. Items are
        // listed in object order and a run holds at most one item of an object (the pass is a leading key), so the
        // item index orders as the object index does, and each run sorts plain 64-bit keys: the distance key above
        // the item index.
        std::vector<uint64_t>& keys = scratch.keys;
        keys.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t rank = groups[size_t(primaries[i] >> 32)].rank;
            keys[next[rank]++] = (primaries[i] & 0xffffffffu) << 32 | uint32_t(i);
        }
        for (size_t rank = 0; rank + 1 < starts.size(); ++rank)
            std::sort(keys.begin() + starts[rank], keys.begin() + starts[rank + 1]);
        positions.resize(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            positions[size_t(uint32_t(keys[i]))] = uint32_t(i);
        return;
    }
    runs.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t rank = groups[size_t(primaries[i] >> 32)].rank;
        const ForwardPassItem& item = items[i];
        OpaqueRankedEntry& placed = runs[next[rank]++];
        placed.primary = uint64_t(rank) << 32 | (primaries[i] & 0xffffffffu);
        placed.secondary =
            uint64_t(uint16_t(~item.object->sortingOrderExtra)) << 32 | uint32_t(item.objectIndex ^ 0x80000000);
        placed.record = uint32_t(i);
    }
    for (size_t rank = 0; rank + 1 < starts.size(); ++rank)
        std::sort(runs.begin() + starts[rank], runs.begin() + starts[rank + 1],
                  [](const OpaqueRankedEntry& a, const OpaqueRankedEntry& b) {
                      return a.primary != b.primary ? a.primary < b.primary : a.secondary < b.secondary;
                  });
    positions.resize(runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        positions[runs[i].record] = uint32_t(i);
}

} // namespace

void ForwardPassItemPositions(const std::vector<ForwardPassItem>& items, bool opaque,
                              std::vector<uint32_t>& positions, ForwardSortScratch& scratch) {
    // Scratch kept between frames by the caller (the loop); the comparisons are passed as
    // function objects so that the sort inlines them instead of calling through a pointer. Nothing to sort leaves
    // the scratch as it is: emptied by the (usually empty) transparent queue, each array would be filled with zeros
    // again as it grows back in the next frame.
    if (items.empty())
        return;
    if (opaque) {
        SortOpaqueItems(items, positions, scratch);
        return;
    }
    std::vector<ForwardSortRecord>& records = scratch.records;
    records.clear();
    records.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        records.push_back(MakeForwardSortRecord(items[i], int(i)));
    std::sort(records.begin(), records.end(),
              [](const ForwardSortRecord& a, const ForwardSortRecord& b) { return TransparentRecordLess(a, b); });
    positions.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        positions[size_t(records[i].item)] = uint32_t(i);
}

void SortForwardPassItems(std::vector<ForwardPassItem>& items, bool opaque) {
    ForwardSortScratch scratch;
    std::vector<uint32_t> positions;
    std::vector<ForwardPassItem> sorted;
    ForwardPassItemPositions(items, opaque, positions, scratch);
    sorted.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        sorted[positions[i]] = items[i];
    items.swap(sorted);
}

namespace {

// The frame's pass items, written through a count into the loop's array, which is kept at least that long (grown
// here, cut to the count at the end): std::vector's emplace_back, with its growth path, was not inlined and made a
// call per item.
struct PassItemSink {
    std::vector<ForwardPassItem>& items;
    size_t count = 0;
    ForwardPassItem& Append() {
        if (count == items.size()) [[unlikely]]
            Grow();
        return items[count++];
    }
    [[gnu::noinline]] void Grow() { items.resize(items.size() * 2 + 16); }
};

// The pass items of one object in pass order: the first drawn pass carries the first-pass bit, and every pass of an
// object that draws two or more carries the several-passes bit. Inline at both callers: for the usual one pass, the
// call's entry and exit cost as much as the listing.
[[gnu::always_inline]] inline void AppendForwardPassItems(PassItemSink& items, const RenderObjectData& object,
                                                          size_t index, int subShader, const Tincture::SubShader& sub,
                                                          uint32_t optionsMask, bool lightmapped, bool vertexLit,
                                                          bool additional) {
    // One walk over the passes: the several-passes bit goes on once a second pass is listed. A drawn pass past the
    // 256th still counts towards it, as it is not listed.
    const size_t firstItem = items.count;
    int drawn = 0;
    for (size_t p = 0; p < sub.passes.size(); ++p) {
        const Tincture::Pass& pass = *sub.passes[p];
        if (!ShouldRenderPass(optionsMask, pass.GetLightModeAndOptions() & 0xffffu, pass.GetLightMode(), lightmapped,
                              UsesRGBMLightmaps(), vertexLit, additional))
            continue;
        ++drawn;
        if (p >= 256) {
            if (drawn >= 2)
                break;
            continue;
        }
        // Written in place, every field, as the mesh batch items are (BatchCollector::Add).
        ForwardPassItem& item = items.Append();
        item.object = &object;
        item.passWord = uint32_t(p) | (uint32_t(pass.GetLightMode() & 0xff) << 8) | (drawn == 1 ? kFirstPassBit : 0u);
        item.objectIndex = int(index);
        item.subShaderIndex = subShader;
    }
    if (drawn >= 2)
        for (size_t i = firstItem; i < items.count; ++i)
            items.items[i].passWord |= kSeveralPassesBit;
}

} // namespace

bool CameraWritesSRGB(const Camera& camera) {
    if (GetActiveColorSpace() != kLinearColorSpace)
        return false;
    const RenderTexture* target = camera.GetCurrentTargetTexture();
    return target == nullptr || target->GetSRGB();
}

void RenderForward(RenderLoop& loop, const std::vector<RenderObjectData>& queue, bool opaque, bool leftover,
                   bool clearCamera, RenderTexture* prePassMainShadows) {
    const CullResults* results = loop.GetCullResults();
    const RenderQualityValues& quality = GetRenderQuality();
    const uint32_t optionsMask = quality.softVegetation ? 1u : 0u;
    RenderSettings* settings = GetRenderSettingsPtr();
    ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLight() : ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    if (GetActiveColorSpace() == kLinearColorSpace) {
        ambient.r = GammaToLinearChannel(ambient.r);
        ambient.g = GammaToLinearChannel(ambient.g);
        ambient.b = GammaToLinearChannel(ambient.b);
    }
    static const ActiveLights kNoLights;
    const ActiveLights& activeLights = results != nullptr ? results->activeLights : kNoLights;
    const bool haveObjectLights = results != nullptr && results->objectLights.listed;
    // Light-probe-lit objects keep an Auto-baked main light as their main light only under dual lightmaps.
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const bool dualLightmaps = lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == 1;

    // Shadows: opaque queues only, when the build, the device and the quality level allow them.
    const RenderBuildFlags& build = GetRenderBuildFlags();
    const bool shadowsOn = opaque && results != nullptr && build.shadows && SupportsShadows() && quality.shadows != 0 &&
                           quality.shadowDistance > 0.0f;
    const ActiveLight* mainShadowLight = nullptr;
    MinMaxAABB mainShadowBounds;
    std::vector<ShadowLightData> shadowLights;
    std::vector<uint8_t>& receivers = loop.m_ReceiverScratch;
    receivers.assign(queue.size(), 0);
    std::vector<ForwardShadowReceiver>& receiverList = loop.m_ShadowReceiverScratch;
    receiverList.clear();

    // Preparation: choose each object's sub-shader, build its light set and list the passes it draws.
    // The loop's scratch arrays keep their storage between frames (a fresh quarter-megabyte per frame was mostly
    // page faults).
    std::vector<uint8_t>& lightSets = loop.m_LightSetScratch;
    lightSets.clear();
    lightSets.reserve(queue.size() * 140);
    // Grown only, as the facts below: an offset is read only for an object with pass items, and those are written.
    std::vector<size_t>& lightSetOffsets = loop.m_OffsetScratch;
    if (lightSetOffsets.size() < queue.size())
        lightSetOffsets.resize(queue.size());
    std::vector<ForwardPassItem>& items = loop.m_PassItemScratch;
    // Cut to the last frame's count at its end, so this grows by the difference only.
    if (items.size() < queue.size())
        items.resize(queue.size());
    PassItemSink itemSink{items};
    // Grown only: shrunk for an empty queue, the next frame's growth would write every fact twice. Only the facts of
    // objects with pass items are read, and those are written below.
    std::vector<ForwardObjectFacts>& facts = loop.m_ObjectFactScratch;
    if (facts.size() < queue.size())
        facts.resize(queue.size());
    // Sizes and addresses in locals (none of these arrays grows in the loop): through the vectors they were read again
    // for every object, as the items' stores might have changed them.
    const size_t objectCount = queue.size();
    const RenderObjectData* const objects = queue.data();
    ForwardObjectFacts* const factData = facts.data();
    size_t* const offsetData = lightSetOffsets.data();
    size_t previousLightSet = SIZE_MAX;
    for (size_t index = 0; index < objectCount; ++index) {
        const RenderObjectData& object = objects[index];
        const Tincture::Shader* parsed = object.shader != nullptr ? object.shader->GetParsedForm() : nullptr;
        if (parsed == nullptr)
            continue;
        factData[index] = GetForwardObjectFacts(*object.node->renderer);
        const bool lightmapped = object.lightmapIndex < 254;
        int subShader = object.subShaderIndex;
        bool vertexLit = false;
        if (subShader == -1) {
            subShader = parsed->chosenSubShader[2];
            if (subShader == -1) {
                subShader = parsed->chosenSubShader[lightmapped ? 1 : 0];
                vertexLit = true;
            }
        }
        if (subShader < 0 || size_t(subShader) >= parsed->subShaders.size())
            continue;
        const Tincture::SubShader& sub = *parsed->subShaders[size_t(subShader)];

        // Every object gets its own light set, also one whose passes read no lights ("ALWAYS" only): its lights
        // still make it a shadow receiver and grow the receiver bounds of the lights that shadow it.
        const uint32_t* indices = nullptr;
        int indexCount = 0;
        if (haveObjectLights && results != nullptr) {
            const ObjectLightList list = GetObjectLights(*results, size_t(object.node - results->renderNodes.data()));
            indices = list.indices;
            indexCount = list.count;
        }
        uint32_t flags = 0;
        if (lightmapped)
            flags |= kForwardLightLightmapped;
        if (dualLightmaps)
            flags |= kForwardLightDualLightmaps;
        if (vertexLit)
            flags |= kForwardLightVertexOnly;
        // Vertex-lit objects take their lights through the vertex-only selection, which draws no additive passes
        // whatever the flag says; the flag reports the sub-shader alone.
        if (!vertexLit && !sub.hasForwardAddPass)
            flags |= kForwardLightNoAddPasses;
        previousLightSet = ShareEqualForwardLightsBlock(
            lightSets, previousLightSet,
            ComputeForwardObjectLights(lightSets, indices, indexCount, activeLights, *object.node, flags,
                                       quality.pixelLightCount, ambient));
        offsetData[index] = previousLightSet;
        const ForwardLightsBlock& block = GetForwardLightsBlock(lightSets, offsetData[index]);
        const bool additional = block.numPixelLights >= 1;
        if (shadowsOn && IsWithinShadowRange(results->shadowCullData, object.node->worldAABB)) {
            receivers[index] = 1;
            receiverList.push_back(ForwardShadowReceiver{&object, subShader});
            const AABB& box = object.node->worldAABB;
            if (factData[index].receivesShadows) {
                const ActiveLight* main = block.mainLight;
                if (main != nullptr && main->light->GetShadows() != kShadowNone) {
                    if (mainShadowLight == nullptr)
                        mainShadowLight = main;
                    if (main == mainShadowLight) {
                        mainShadowBounds.Encapsulate(box.GetMin());
                        mainShadowBounds.Encapsulate(box.GetMax());
                    }
                }
                // Additional lights shadow only receivers whose additive pass can sample a shadow.
                for (int j = 0; j < block.numPixelLights && sub.forwardAddReceivesShadows; ++j) {
                    const ActiveLight* light = block.GetLights()[j];
                    if (light->light->GetShadows() == kShadowNone)
                        continue;
                    auto found = std::find_if(shadowLights.begin(), shadowLights.end(),
                                              [&](const ShadowLightData& d) { return d.light == light; });
                    if (found == shadowLights.end()) {
                        if (light->type != kLightDirectional) {
                            // Point and spot lights cast only where the build has their shadows.
                            if (!build.localLightShadows)
                                continue;
                            // A light wholly beyond the shadow distance casts nothing here.
                            const float viewZ =
                                -loop.GetViewMatrix().MultiplyPoint3(light->light->GetWorldPosition()).z;
                            if (viewZ - light->light->GetRange() > results->shadowCullData.shadowDistance)
                                continue;
                        }
                        shadowLights.push_back(ShadowLightData());
                        shadowLights.back().light = light;
                        found = shadowLights.end() - 1;
                    }
                    found->receiverBounds.Encapsulate(box.GetMin());
                    found->receiverBounds.Encapsulate(box.GetMax());
                }
            }
        }

        AppendForwardPassItems(itemSink, object, index, subShader, sub, optionsMask, lightmapped, vertexLit,
                               additional);
    }
    items.resize(itemSink.count);
    // The draw records at their sorted places, written in queue order.
    std::vector<uint32_t>& positions = loop.m_DrawPositionScratch;
    ForwardPassItemPositions(items, opaque, positions, loop.m_SortScratch);
    // Grown only, as the facts are: every record below the item count is written here.
    std::vector<ForwardDrawRecord>& draws = loop.m_DrawScratch;
    if (draws.size() < items.size())
        draws.resize(items.size());
    const size_t drawCount = items.size();
    {
        // The arrays' addresses in locals: the records' pointer stores might alias the vectors' own, so read through
        // the vectors every array was found again for every record.
        const ForwardPassItem* const itemData = items.data();
        const uint32_t* const placeOf = positions.data();
        ForwardDrawRecord* const records = draws.data();
        const ForwardObjectFacts* const factData = facts.data();
        const size_t* const offsetData = lightSetOffsets.data();
        const uint8_t* const receiverData = receivers.data();
        for (size_t i = 0; i < drawCount; ++i) {
            const ForwardPassItem& item = itemData[i];
            const RenderObjectData& object = *item.object;
            const RenderNode& node = *object.node;
            const size_t objectIndex = size_t(item.objectIndex);
            ForwardDrawRecord& draw = records[placeOf[i]];
            draw.worldMatrix = node.worldMatrix.m_Data;
            draw.object = &object;
            draw.renderer = node.renderer;
            draw.material = object.material;
            draw.shader = object.shader;
            draw.facts = factData[objectIndex];
            draw.lightSetOffset = offsetData[objectIndex];
            draw.invScale = node.invScale;
            draw.transformType = node.transformType;
            draw.passWord = item.passWord;
            draw.subShaderIndex = item.subShaderIndex;
            draw.objectIndex = item.objectIndex;
            draw.queue = object.queue;
            draw.subsetIndex = object.subsetIndex;
            draw.lightmapIndex = object.lightmapIndex;
            draw.receiver = receiverData[objectIndex];
        }
    }

    GfxDevice& device = GetGfxDevice();
    const bool softAllowed = AreSoftShadowsAllowed();
    // With dual lightmaps in the forward path the main light's shadows fade into the baked ones (its shadow data
    // loses its fade terms); other lights never do.
    const bool mainDualLightmaps = lightmapSettings != nullptr && lightmapSettings->UseDualLightmapsInForward();
    ShadowLightData mainShadow;
    if (mainShadowLight != nullptr || !shadowLights.empty()) {
        ShadowCullData shadowData = results->shadowCullData;
        const Vector3f grow(0.01f, 0.01f, 0.01f);
        if (mainShadowLight != nullptr) {
            mainShadow.light = mainShadowLight;
            if (prePassMainShadows != nullptr && GetDeviceCollectsScreenSpaceShadows()) {
                mainShadow.texture = prePassMainShadows;
            } else {
                mainShadow.receiverBounds =
                    MinMaxAABB(mainShadowBounds.m_Min - grow, mainShadowBounds.m_Max + grow);
                RenderForwardShadowMap(loop, mainShadow, shadowData, softAllowed, mainDualLightmaps, clearCamera,
                                       receiverList);
            }
        }
        for (ShadowLightData& record : shadowLights) {
            record.receiverBounds = MinMaxAABB(record.receiverBounds.m_Min - grow, record.receiverBounds.m_Max + grow);
            RenderForwardShadowMap(loop, record, shadowData, softAllowed, false, clearCamera, receiverList);
        }
        loop.GetCamera().SetupRender(Camera::kRenderFlagSetupTarget);
        SetNoShadowKeywords();
    }
    // A main shadow light counts even when its map could not be made: receivers then still draw apart from
    // non-receivers, as they do when it exists.
    const bool anyShadows = mainShadow.light != nullptr || !shadowLights.empty();
    const bool scissorWasEnabled = device.IsScissorEnabled();
    int savedScissor[4] = {0, 0, 0, 0};
    device.GetScissorRect(savedScissor);
    int cameraViewport[4];
    RectRoundToInt(loop.GetCamera().GetScreenViewportRect(false), cameraViewport);
    SetNoShadowKeywords();
    device.SetViewMatrix(loop.GetViewMatrix().m_Data);
    device.SetSRGBWrite(CameraWritesSRGB(loop.GetCamera()));
    if (clearCamera)
        loop.GetCamera().Clear();
    else
        device.IgnoreNextResolve(); // the queue draws over what the target holds: nothing to resolve first

    RenderManager& manager = GetRenderManager();
    const auto& renderables = manager.GetRenderables();
    auto nextRenderable = renderables.lower_bound(loop.m_QueueBegin);
    auto drawRenderablesUpTo = [&](int queueLimit, bool inclusive) {
        while (nextRenderable != renderables.end() && nextRenderable->first < loop.m_QueueEnd &&
               (inclusive ? nextRenderable->first <= queueLimit : nextRenderable->first < queueLimit)) {
            if (results != nullptr)
                nextRenderable->second->RenderRenderable(*results);
            ++nextRenderable;
        }
    };

    static const float kNoSH[27] = {};
    BatchCollector batcher(loop.m_MeshBatchScratch);
    // The draw whose pass state the device has (null for none), and that pass's channel assignment.
    const ForwardDrawRecord* previous = nullptr;
    bool passSet = false;
    const VertexChannelBindings* passChannels = nullptr;
    int highestQueue = loop.m_QueueBegin;
    const ForwardDrawRecord* const drawRecords = draws.data();
    for (size_t k = 0; k < drawCount; ++k) {
        const ForwardDrawRecord& draw = drawRecords[k];
        if (draw.queue > highestQueue) {
            batcher.Flush();
            drawRenderablesUpTo(draw.queue, true);
            highestQueue = draw.queue;
        }
        BaseRenderer& renderer = *draw.renderer;
        const ForwardLightsBlock& lightSet = GetForwardLightsBlock(lightSets, draw.lightSetOffset);
        const ForwardObjectFacts& fact = draw.facts;
        const int lightMode = int((draw.passWord >> 8) & 0xffu);
        const int pass = int(draw.passWord & 0xffu);
        const bool shadowReceiver = anyShadows && draw.receiver != 0 && fact.receivesShadows;

        if (lightMode == kModeForwardAdd) {
            // One draw per pixel light, additively; never batched.
            batcher.Flush();
            previous = nullptr;
            passSet = false;
            if (settings != nullptr)
                settings->SetupAmbient();
            SetObjectScaleAndLODFade(device, draw.object->node->lodFade, draw.invScale);
            renderer.ApplyCustomProperties(*draw.material, draw.shader, draw.subShaderIndex);
            for (int j = 0; j < lightSet.numPixelLights; ++j) {
                const float fade = j == lightSet.numPixelLights - 1 ? lightSet.lastPixelLightFade : 1.0f;
                const ActiveLight& pixelLight = *lightSet.GetLights()[j];
                SetupForwardAddLight(pixelLight, fade);
                const bool scissored = pixelLight.type != kLightDirectional;
                if (scissored)
                    SetLightScissorRect(device, pixelLight.screenRect, cameraViewport, false);
                bool shadowed = false;
                if (shadowReceiver && pixelLight.light->GetShadows() != kShadowNone) {
                    for (const ShadowLightData& record : shadowLights)
                        if (record.light == &pixelLight && record.texture != nullptr) {
                            SetupShadowReceiverParams(loop.GetCamera(), *pixelLight.light, record.texture,
                                                      record.matrix, false);
                            SetShadowKeywords(pixelLight.type, pixelLight.light->GetShadows(),
                                              pixelLight.type == kLightDirectional, softAllowed);
                            shadowed = true;
                        }
                }
                const VertexChannelBindings* channels =
                    draw.material->SetPassWithShader(draw.shader, pass, draw.subShaderIndex);
                if (channels != nullptr) {
                    SetupObjectMatrix(draw.object->node->worldMatrix, draw.transformType);
                    renderer.Render(draw.subsetIndex, *channels);
                }
                if (shadowed)
                    SetNoShadowKeywords();
                if (scissored)
                    RestoreScissorRect(scissorWasEnabled, savedScissor);
            }
            continue;
        }

        // An equal draw state reuses the pass set for the previous draw. Outside a static batch the draw still
        // starts a batch of its own in a leftover queue, when the object draws several passes, or when the main
        // light has a shadow texture and the renderer casts shadows.
        const bool joins = passSet && previous != nullptr && SameDrawState(draw, *previous, lightSets, anyShadows);
        if (joins && draw.object->staticBatchKey == 0 &&
            (leftover || (draw.passWord & kSeveralPassesBit) != 0 ||
             (mainShadow.texture != nullptr && renderer.GetCastShadows())))
            batcher.Flush();
        if (!joins) {
            batcher.Flush();
            previous = &draw;
        }
        // Every draw sets its own ambient, scale and fade and its renderer's properties, a joining one too.
        if (settings != nullptr)
            settings->SetupAmbient();
        SetObjectScaleAndLODFade(device, draw.object->node->lodFade, draw.invScale);
        renderer.ApplyCustomProperties(*draw.material, draw.shader, draw.subShaderIndex);
        if (!joins) {
            const bool vertexMode = lightMode == kModeVertex || lightMode == kModeVertexLM || lightMode == kModeVertexLMRGBM;
            // Lights are set in world space: not under the world matrix the previous draw left.
            if (vertexMode || lightMode == kModeForwardBase)
                device.SetWorldMatrix(Matrix4x4f().m_Data);
            // Vertex-lit passes read the lightmap through the texture matrix, as in the vertex-lit loop.
            SetupLightmaps(GetCurrentLightmapSet(), draw.lightmapIndex, DrawLightmapScaleOffset(draw), vertexMode);
            switch (lightMode) {
            case kModeVertex:
            case kModeVertexLM:
            case kModeVertexLMRGBM:
                SetupFixedFunctionLights(lightSet.numVertexLights, lightSet.GetLights() + lightSet.numPixelLights);
                break;
            case kModeForwardBase:
                SetupForwardBaseLights(lightSet);
                if (shadowReceiver && lightSet.mainLight != nullptr && lightSet.mainLight == mainShadow.light &&
                    mainShadow.texture != nullptr) {
                    const Light& light = *mainShadow.light->light;
                    SetupShadowReceiverParams(loop.GetCamera(), light, mainShadow.texture, mainShadow.matrix,
                                              mainDualLightmaps);
                    // A directional light's receivers take the screen variant whether or not the device
                    // collects: where it does not, that variant samples the map itself (natively where it can).
                    SetShadowKeywords(light.GetType(), light.GetShadows(), true, softAllowed);
                }
                break;
            case kModeAlways:
                device.DisableLights(0);
                SetSHConstants(kNoSH);
                break;
            default:
                break;
            }
            const VertexChannelBindings* channels =
                draw.material->SetPassWithShader(draw.shader, pass, draw.subShaderIndex);
            passSet = channels != nullptr;
            passChannels = channels;
            if (lightMode == kModeForwardBase)
                SetNoShadowKeywords();
            if (!passSet) {
                previous = nullptr;
                continue;
            }
        }
        batcher.Add(renderer, *draw.object, fact, *passChannels, draw.worldMatrix, draw.transformType, draw.invScale,
                    draw.subsetIndex);
    }
    batcher.Flush();
    SetNoShadowKeywords();
    RestoreScissorRect(scissorWasEnabled, savedScissor);
    RenderTexturePool& pool = GetRenderTexturePool();
    if (mainShadow.texture != nullptr && mainShadow.texture != prePassMainShadows)
        pool.ReleaseTemporary(mainShadow.texture);
    for (ShadowLightData& record : shadowLights)
        if (record.texture != nullptr)
            pool.ReleaseTemporary(record.texture);
    drawRenderablesUpTo(loop.m_QueueEnd, false);
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.GetViewMatrix().m_Data);
}
