// The vertex-lit loop: the forward loop without pixel lights and shadows. Each object gets its most important lights
// (at most eight) as fixed-function device lights and draws the passes of its shader's vertex-lit sub-shader. An
// object has a lightmap when its index names one of the scene's lightmaps whose first texture exists.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/LightCulling.h"
#include "engine/render/lighting/ForwardLights.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/loop/BatchCollector.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/loop/PassItemOrder.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {

// The light modes this loop draws; ShouldRenderVertexLitPass refuses a pass with another value.
enum VertexLitMode { kVLModeAlways = 0, kVLModeVertex = 1, kVLModeVertexLM = 2, kVLModeVertexLMRGBM = 3 };
// These flags sit above the pass index, which takes the low eight bits of passWord.
constexpr uint32_t kVLFirstPassBit = 1u << 16;
constexpr uint32_t kVLSeveralPassesBit = 1u << 17;

int32_t VertexLitInstanceID(const Object* object) {
    // A null object sorts as ID 0, so items without a material can still be compared.
    return object != nullptr ? object->GetInstanceID() : 0;
}

// First pass, lightmap, static batch (ascending), material slot, material, pass.
int CompareVertexLitDrawState(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    const RenderObjectData& a = *ia.object;
    const RenderObjectData& b = *ib.object;
    // Puts objects' first passes ahead of their later ones, whatever lightmap or material they
    // use.
    if ((ia.passWord & kVLFirstPassBit) != (ib.passWord & kVLFirstPassBit))
        return (ia.passWord & kVLFirstPassBit) != 0 ? -1 : 1;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex ? -1 : 1;
    if (a.staticBatchKey != b.staticBatchKey)
        return a.staticBatchKey < b.staticBatchKey ? -1 : 1;
    // The two keys are equal by now, so testing one covers both. The slot separates objects that
    // are not statically batched; inside a static batch it is ignored.
    if (a.staticBatchKey == 0 && a.materialIndex != b.materialIndex)
        return a.materialIndex < b.materialIndex ? -1 : 1;
    if (VertexLitInstanceID(a.material) != VertexLitInstanceID(b.material))
        return VertexLitInstanceID(a.material) < VertexLitInstanceID(b.material) ? -1 : 1;
    if ((ia.passWord & 0xffu) != (ib.passWord & 0xffu))
        return (ia.passWord & 0xffu) < (ib.passWord & 0xffu) ? -1 : 1;
    return 0;
}

// The settings one batch of draws has in common. RenderVertexLit builds one per item and compares
// it with the previous one to decide whether the item can join the pending batch. The defaults
// mean that nothing is set yet.
struct VertexLitDrawState {
    int rendererType = -1;
    int transformType = -1;
    float invScale = -1.0f;
    float lodFade = -1.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int pass = -1;
    // Points at a count followed by that many light pointers, inside the shared lightLists array,
    // which must not grow while a state refers to it.
    const uintptr_t* lights = nullptr;
    int lightmapIndex = -1;
    float lightmapScaleOffset[4] = {0, 0, 0, 0};
    uint32_t propertiesHash = 0;

    bool Equals(const VertexLitDrawState& o) const {
        // A default state has no lights and so equals nothing, not even another default state.
        // Comparing the counts first keeps the loop below inside both lists.
        if (lights == nullptr || o.lights == nullptr || lights[0] != o.lights[0])
            return false;
        for (uintptr_t i = 1; i <= lights[0]; ++i)
            if (lights[i] != o.lights[i])
                return false;
        // Scale and fade are compared with a tolerance, the rest exactly. Fades of 0.50 and 0.55
        // differ by 0.05 and can share a batch; 0.50 and 0.60 cannot.
        return rendererType == o.rendererType && transformType == o.transformType && material == o.material &&
               shader == o.shader && subShader == o.subShader && pass == o.pass &&
               std::fabs(invScale - o.invScale) <= 0.000001f && std::fabs(lodFade - o.lodFade) <= 0.0625f &&
               lightmapIndex == o.lightmapIndex && propertiesHash == o.propertiesHash &&
               std::equal(lightmapScaleOffset, lightmapScaleOffset + 4, o.lightmapScaleOffset);
    }
};

} // namespace

bool ShouldRenderVertexLitPass(uint32_t optionsMask, uint32_t requiredOptions, int lightMode, bool hasLightmap,
                               bool rgbmLightmaps) {
    // A pass is refused if it needs an option the mask lacks: required 1 with mask 0 leaves 1 & ~0
    // = 1, while with mask 1 nothing is left and the light mode decides.
    if ((requiredOptions & ~optionsMask) != 0)
        return false;
    // The three modes after the first exclude one another, so an object matches one of them,
    // depending on its lightmap and the lightmap encoding in use.
    switch (lightMode) {
    case kVLModeAlways:
        return true;
    case kVLModeVertex:
        return !hasLightmap;
    case kVLModeVertexLM:
        return hasLightmap && !rgbmLightmaps;
    case kVLModeVertexLMRGBM:
        return hasLightmap && rgbmLightmaps;
    default:
        return false;
    }
}

bool UsesRGBMLightmaps() {
    const DeviceCaps& caps = GetDeviceCaps();
    // The capability flag is not enough by itself: at least three texture units are needed too.
    return caps.maxTextureUnits > 2 && caps.hasRGBMLightmaps;
}

bool CompareOpaqueVertexLit(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    // The shared opaque ordering takes the state comparison as a template argument; the
    // transparent one below takes the same comparison.
    return ComparePassItemsOpaque<&CompareVertexLitDrawState>(ia, ib);
}

bool CompareTransparentVertexLit(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    return ComparePassItemsTransparent<&CompareVertexLitDrawState>(ia, ib);
}

// Works in three stages: collect the passes to draw and each object's lights, sort the items, then
// draw them, joining neighbours of equal state into batches and fitting in the manager's
// renderables by queue. Items hold pointers into `queue`, so it must not change during the call.
void RenderVertexLit(RenderLoop& loop, const std::vector<RenderObjectData>& queue, bool opaque, bool clearCamera) {
    const CullResults* results = loop.GetCullResults();
    const uint32_t optionsMask = GetRenderQuality().softVegetation ? 1u : 0u;
    static const ActiveLights kNoVertexLights;
    const ActiveLights& activeLights = results != nullptr ? results->activeLights : kNoVertexLights;
    const bool haveObjectLights = results != nullptr && results->objectLights.listed;

    // The lists of all objects lie back to back here. The first stage keeps offsets because growth
    // can move the storage; pointers are taken once the last list has been added.
    std::vector<uintptr_t> lightLists;
    lightLists.reserve(queue.size() * 2);
    std::vector<size_t> listOffsets(queue.size(), 0);
    // Stays -1 for an object skipped in the first stage, whose renderer facts are then not read.
    std::vector<int> subShaders(queue.size(), -1);
    const LightmapSet lightmaps = GetCurrentLightmapSet();
    std::vector<ForwardPassItem> items;
    items.reserve(queue.size());
    for (size_t index = 0; index < queue.size(); ++index) {
        const RenderObjectData& object = queue[index];
        const Tincture::Shader* parsed = object.shader != nullptr ? object.shader->GetParsedForm() : nullptr;
        if (parsed == nullptr)
            continue;
        // An index past the settings' lightmaps, or one whose first texture is gone, counts as no lightmap.
        const bool hasLightmap =
            object.lightmapIndex < lightmaps.count && lightmaps.entries[object.lightmapIndex].main != 0;
        // An entry of -1 leaves the choice open, and the shader then offers one sub-shader for
        // objects without a lightmap and one for those with it.
        int subShader = object.subShaderIndex;
        if (subShader == -1)
            subShader = parsed->chosenSubShader[hasLightmap ? 1 : 0];
        if (subShader < 0 || size_t(subShader) >= parsed->subShaders.size())
            continue;
        subShaders[index] = subShader;
        listOffsets[index] = lightLists.size();
        const uint32_t* indices = nullptr;
        int count = 0;
        if (haveObjectLights) {
            // The subtraction turns the node pointer into its index, so the node must be an
            // element of this result's renderNodes.
            const ObjectLightList list =
                GetObjectLights(*results, size_t(object.node - results->renderNodes.data()));
            indices = list.indices;
            count = list.count;
        }
        // Also called for an object without listed lights, since the drawing stage reads a count
        // at the object's offset.
        SetupVertexLitObjectLights(lightLists, indices, count, activeLights, *object.node);

        const Tincture::SubShader& sub = *parsed->subShaders[size_t(subShader)];
        const bool rgbm = UsesRGBMLightmaps();
        // Stops at 2 because what matters is whether the object draws one pass or several. The
        // test is the same as in the loop below, so the flag agrees with the items made there.
        int drawn = 0;
        for (Tincture::Pass* pass : sub.passes)
            if (ShouldRenderVertexLitPass(optionsMask, pass->GetLightModeAndOptions() & 0xffffu, pass->GetLightMode(),
                                          hasLightmap, rgbm) &&
                ++drawn == 2)
                break;
        bool first = true;
        // The limit of 256 keeps the index within the low byte of passWord, clear of the flag
        // bits.
        for (size_t p = 0; p < sub.passes.size() && p < 256; ++p) {
            const Tincture::Pass& pass = *sub.passes[p];
            if (!ShouldRenderVertexLitPass(optionsMask, pass.GetLightModeAndOptions() & 0xffffu, pass.GetLightMode(),
                                           hasLightmap, rgbm))
                continue;
            ForwardPassItem item;
            item.object = &object;
            item.objectIndex = int(index);
            item.subShaderIndex = subShader;
            // An object that draws passes 0 and 2 gets 0x30000 for the first (both flags, index 0)
            // and 0x20002 for the second.
            item.passWord = uint32_t(p) | (first ? kVLFirstPassBit : 0u) | (drawn >= 2 ? kVLSeveralPassesBit : 0u);
            first = false;
            items.push_back(item);
        }
    }
    std::sort(items.begin(), items.end(), opaque ? &CompareOpaqueVertexLit : &CompareTransparentVertexLit);

    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(loop.GetViewMatrix().m_Data);
    device.SetSRGBWrite(CameraWritesSRGB(loop.GetCamera()));
    if (clearCamera)
        loop.GetCamera().Clear();

    RenderManager& manager = GetRenderManager();
    const auto& renderables = manager.GetRenderables();
    // The iterator is shared by the calls below and moves forward only, so a renderable is drawn
    // at most once.
    auto nextRenderable = renderables.lower_bound(loop.m_QueueBegin);
    auto drawRenderablesUpTo = [&](int queueLimit, bool inclusive) {
        while (nextRenderable != renderables.end() && nextRenderable->first < loop.m_QueueEnd &&
               (inclusive ? nextRenderable->first <= queueLimit : nextRenderable->first < queueLimit)) {
            // Without cull results the renderable is passed over, and the iterator still advances.
            if (results != nullptr)
                nextRenderable->second->RenderRenderable(*results);
            ++nextRenderable;
        }
    };

    RenderSettings* settings = GetRenderSettingsPtr();
    // Renderer facts read once per object, in queue order.
    std::vector<ForwardObjectFacts>& facts = loop.m_ObjectFactScratch;
    facts.assign(queue.size(), ForwardObjectFacts());
    for (size_t index = 0; index < queue.size(); ++index)
        if (subShaders[index] >= 0)
            facts[index] = GetForwardObjectFacts(*queue[index].node->renderer);
    BatchCollector batcher(loop.m_MeshBatchScratch);
    VertexLitDrawState previous;
    bool passSet = false;
    const VertexChannelBindings* passChannels = nullptr;
    int highestQueue = loop.m_QueueBegin;
    for (const ForwardPassItem& item : items) {
        const RenderObjectData& object = *item.object;
        // On reaching a higher queue, the pending batch is drawn first, then the renderables up to
        // and including that queue. A renderable in queue 2450 thus comes before the objects of
        // queue 2450 and after those of lower queues.
        if (object.queue > highestQueue) {
            batcher.Flush();
            drawRenderablesUpTo(object.queue, true);
            highestQueue = object.queue;
        }
        BaseRenderer& renderer = *object.node->renderer;
        const ForwardObjectFacts& fact = facts[size_t(item.objectIndex)];
        const bool staticBatched = renderer.GetStaticBatchKey() != 0;
        VertexLitDrawState state;
        state.rendererType = fact.rendererType;
        state.transformType = object.node->transformType;
        state.invScale = object.node->invScale;
        state.lodFade = object.node->lodFade;
        state.material = object.material;
        state.shader = object.shader;
        state.subShader = item.subShaderIndex;
        state.pass = int(item.passWord & 0xffu);
        state.lights = lightLists.data() + listOffsets[size_t(item.objectIndex)];
        state.lightmapIndex = object.lightmapIndex;
        static const float kIdentityScaleOffset[4] = {1, 1, 0, 0};
        // Statically batched objects get scale 1 and offset 0 instead of their own values, so
        // differing lightmap tiling does not split their batch.
        const float* scaleOffset = staticBatched ? kIdentityScaleOffset : renderer.GetLightmapTilingOffset();
        std::copy(scaleOffset, scaleOffset + 4, state.lightmapScaleOffset);
        state.propertiesHash = fact.propertiesHash;
        // An object drawing several passes starts a new state at each (its passes never join one batch), unless
        // it is statically batched.
        const bool newState =
            !passSet || (!staticBatched && (item.passWord & kVLSeveralPassesBit) != 0) || !state.Equals(previous);
        if (newState) {
            // The pending draws belong to the previous state, so they must go out before the
            // lights, lightmap and pass below are replaced.
            batcher.Flush();
            previous = state;
        }
        if (settings != nullptr)
            settings->SetupAmbient();
        SetObjectScaleAndLODFade(GetGfxDevice(), object.node->lodFade, object.node->invScale);
        renderer.ApplyCustomProperties(*object.material, object.shader, item.subShaderIndex);
        if (newState) {
            // Lights are set in world space: not under the world matrix the previous draw left.
            GetGfxDevice().SetWorldMatrix(Matrix4x4f().m_Data);
            SetupLightmaps(lightmaps, object.lightmapIndex, state.lightmapScaleOffset, true);
            // The list stores its count and then the light pointers as integers, hence the cast
            // from the second element on.
            const uintptr_t count = state.lights[0];
            SetupFixedFunctionLights(int(count), reinterpret_cast<const ActiveLight* const*>(state.lights + 1));
            const VertexChannelBindings* channels =
                object.material->SetPassWithShader(object.shader, state.pass, item.subShaderIndex);
            passSet = channels != nullptr;
            passChannels = channels;
            // The item is dropped. With passSet false the next item starts a new state and sets
            // its pass up afresh, instead of joining a batch that has no channels.
            if (!passSet) {
                previous = VertexLitDrawState();
                continue;
            }
        }
        // An item that joins the batch reuses the channels of the last pass set up. They are not
        // null here, since a failed set-up leaves the loop body above.
        batcher.Add(renderer, object, fact, *passChannels);
    }
    // The last batch is still pending when the loop ends, and it has to be drawn before sRGB
    // writing is turned off.
    batcher.Flush();
    device.SetSRGBWrite(false);
    // Also resets the world matrix the last object left, before the remaining renderables draw.
    device.SetViewMatrix(loop.GetViewMatrix().m_Data);
    // Draws what is left, including renderables in queues no object reached. One exactly at
    // m_QueueEnd is outside this loop's range.
    drawRenderablesUpTo(loop.m_QueueEnd, false);
}
