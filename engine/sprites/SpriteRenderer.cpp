#include "engine/sprites/SpriteRenderer.h"

#include <cstring>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/math/TransformType.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BatchGeometry.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/mesh/SkinMesh.h"
#include "engine/render/renderer/RendererTransfer.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRendering.h"

namespace {

// Held by instance ID: engine clean-up may destroy the material before this class's clean-up runs.
int32_t g_DefaultSpriteMaterialID = 0;

// Looked up each time: the name registry is cleared at shutdown (and between tests), and a cached ID would then name
// another property.
int32_t SpriteMainTexID() {
    return Tincture::PropertyNameRegistry::Init("_MainTex");
}
int32_t SpriteMainTexTexelSizeID() {
    return Tincture::PropertyNameRegistry::Init("_MainTex_TexelSize");
}

// "_MainTex" and "_MainTex_TexelSize" from the texture; both 0 without one. Replaced in place, so swapping sprites
// does not grow the block.
void SetSpriteTextureProperties(MaterialPropertyBlock& block, Texture2D* texture) {
    const int32_t textureID = texture != nullptr ? texture->GetTextureID().m_ID : 0;
    float texelSize[4] = {0, 0, 0, 0};
    if (texture != nullptr) {
        texelSize[0] = texture->GetTexelSizeX();
        texelSize[1] = texture->GetTexelSizeY();
        texelSize[2] = float(texture->GetDataWidth());
        texelSize[3] = float(texture->GetDataHeight());
    }
    block.ReplacePropertyTexture(SpriteMainTexID(), 2, textureID);
    block.ReplacePropertyVector(SpriteMainTexTexelSizeID(), texelSize);
}

// Scratch arrays of the batched draws (main thread only), kept from frame to frame for their storage.
struct SpriteBatchScratch {
    std::vector<SpriteBatchEntry> entries;
    std::vector<int> indexCounts;
    std::vector<int> vertexCounts;
    std::vector<SpriteBatchRange> ranges;
    std::vector<SpriteBatchItem> items;
};
SpriteBatchScratch& GetSpriteBatchScratch() {
    static SpriteBatchScratch s_Scratch;
    return s_Scratch;
}

void RenderSpriteEntryAlone(GfxDevice& device, const SpriteBatchEntry& entry, const VertexChannelBindings& channels) {
    device.SetInverseScale(1.0f);
    device.SetWorldMatrixAndType(entry.worldMatrix, entry.transformType);
    entry.renderer->Render(entry.subsetIndex, channels);
}

// Vertices transformed on the CPU would feed texture units that generate coordinates from positions with world
// positions, and a pass that binds no position has nothing to transform: such draws go one by one.
bool DeviceCanBatchSprites(GfxDevice& device, const VertexChannelBindings& channels) {
    return (channels.sourceMask & 1u) != 0 && !device.TexGenQueryAnyA() && !device.TexGenQueryAnyB();
}

// One device batch over entries [0, n), all mirrored or none: the first entry's property block holds for the whole
// batch (the render loop joins only renderers whose blocks hash alike, that is, sprites of one texture).
void RenderSpriteBatch(const SpriteBatchEntry* entries, size_t n, int indexTotal, int vertexTotal,
                       const VertexChannelBindings& channels) {
    GfxDevice& device = GetGfxDevice();
    if (n > 0 && entries[0].renderer->GetCustomProperties() != nullptr) {
        device.SetMaterialProperties(*entries[0].renderer->GetCustomProperties());
    }
    std::vector<SpriteBatchItem>& items = GetSpriteBatchScratch().items;
    items.clear();
    for (size_t k = 0; k < n; ++k) {
        Sprite* sprite = entries[k].renderer->GetSprite().Get();
        if (sprite != nullptr && !sprite->GetRenderData().indices.empty())
            items.push_back({entries[k].worldMatrix, sprite, entries[k].renderer->GetColor()});
    }
    const uint32_t mask = GetSpriteVertexChannels(channels.sourceMask);
    const bool mirrored = n > 0 && (entries[0].transformType & kMirroredScale) != 0;
    if (DrawSpriteBatch(device, items.data(), items.size(), indexTotal, vertexTotal, channels, mask,
                        GetActiveColorSpace(), mirrored))
        return;
    for (size_t k = 0; k < n; ++k)
        RenderSpriteEntryAlone(device, entries[k], channels);
}

} // namespace

SpriteRenderer::SpriteRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererSprite) {
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::InitializeClass() {
    SpriteMainTexID();
    SpriteMainTexTexelSizeID();
    GlobalCallbacks::Get()[GlobalCallbacks::kInitializedEngineGraphics].Register(&LoadDefaultSpriteMaterial);
    RegisterSpriteRendererAnimationBinding();
    SetRendererRunDraw(kRendererSprite, nullptr, &RenderRun);
}

void SpriteRenderer::CleanupClass() {
    SetRendererRunDraw(kRendererSprite, nullptr, nullptr);
    UnregisterSpriteRendererAnimationBinding();
    GlobalCallbacks::Get()[GlobalCallbacks::kInitializedEngineGraphics].Unregister(&LoadDefaultSpriteMaterial);
    g_DefaultSpriteMaterialID = 0;
}

void SpriteRenderer::LoadDefaultSpriteMaterial() {
    BuiltinResourceManager* resources = GetBuiltinResourceManager();
    // The default resource file holds it; a file without it is reported by the lookup and new sprite renderers then
    // start without a material.
    Object* material =
        resources != nullptr ? resources->GetResource(Material::kClassID, "Sprites-Default.mat") : nullptr;
    g_DefaultSpriteMaterialID = material != nullptr ? material->GetInstanceID() : 0;
}

Material* SpriteRenderer::GetDefaultSpriteMaterial() {
    return PPtr<Material>::FromInstanceID(g_DefaultSpriteMaterialID).Get();
}

void SpriteRenderer::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    BoundsChanged();
    UpdatePropertyBlock();
}

void SpriteRenderer::ResetToFit() {
    SetMaterialCount(1);
    SetMaterial(PPtr<Material>(GetDefaultSpriteMaterial()), 0);
}

void SpriteRenderer::SetSprite(PPtr<Sprite> sprite) {
    if (sprite == m_Sprite)
        return;
    m_Sprite = sprite;
    BoundsChanged();
    UpdatePropertyBlock();
}

void SpriteRenderer::UpdatePropertyBlock() {
    Sprite* sprite = m_Sprite.Get();
    if (sprite == nullptr)
        return;
    SetSpriteTextureProperties(GetOrCreatePropertyBlock(), sprite->GetRenderData().texture.Get());
    UpdateCustomPropertiesHash();
}

void SpriteRenderer::GetGeometryCounts(int& indexCount, int& vertexCount) {
    indexCount = vertexCount = 0;
    Sprite* sprite = m_Sprite.Get();
    if (sprite == nullptr || sprite->GetRenderData().indices.empty())
        return;
    indexCount = int(sprite->GetRenderData().indices.size());
    vertexCount = int(sprite->GetRenderData().vertices.size());
}

void SpriteRenderer::GetGeometryData(const SpriteVertex*& vertices, const uint16_t*& indices) {
    vertices = nullptr;
    indices = nullptr;
    Sprite* sprite = m_Sprite.Get();
    if (sprite == nullptr || sprite->GetRenderData().indices.empty())
        return;
    vertices = sprite->GetRenderData().vertices.data();
    indices = sprite->GetRenderData().indices.data();
}

void SpriteRenderer::UpdateLocalAABB() {
    Sprite* sprite = m_Sprite.Get();
    m_TransformInfo.localAABB =
        sprite != nullptr ? sprite->CalculateBounds() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void SpriteRenderer::UpdateTransformInfo() {
    Transform& transform = GetTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty) {
        info.invScale = 1.0f;
        // The whole scale stays in the matrix; the device only normalises normals.
        const int type = transform.CalculateTransformMatrix(info.worldMatrix);
        info.transformType = (type & ~3) | kNonUniformScale;
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    TransformAABBByCorners(info.localAABB, info.worldMatrix, info.worldAABB);
}

void SpriteRenderer::Render(int, const VertexChannelBindings& channels) {
    GfxDevice& device = GetGfxDevice();
    Sprite* sprite = m_Sprite.Get();
    if (sprite == nullptr)
        return;
    int indexCount = 0, vertexCount = 0;
    GetGeometryCounts(indexCount, vertexCount);
    if (indexCount == 0)
        return;
    const uint32_t mask = GetSpriteVertexChannels(channels.sourceMask);
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(mask, vertexCount, indexCount, kPrimitiveTriangles, vertices, indices))
        return;
    const SpriteVertex* spriteVertices = nullptr;
    const uint16_t* spriteIndices = nullptr;
    GetGeometryData(spriteVertices, spriteIndices);
    const ColorRGBA32 color = SpriteDrawColor(m_Color, GetActiveColorSpace());
    // The batch writer with the identity matrix: the chunk gets the layout every batched sprite has, in local space
    // (the render loop set this renderer's world matrix).
    InstallSpriteBatchHook();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (!AppendBatchGeometry(static_cast<uint8_t*>(vertices), static_cast<uint16_t*>(indices), mask, identity,
                             sprite->GetRenderData(), vertexCount, spriteIndices, indexCount, color.GetUInt32(), 0)) {
        vbo.ReleaseChunk(0, 0);
        return;
    }
    vbo.ReleaseChunk(vertexCount, indexCount);
    if (m_CustomProperties != nullptr) {
        device.SetMaterialProperties(*m_CustomProperties);
    }
    vbo.DrawChunk(channels);
}

void SpriteRenderer::RenderRun(const RenderObjectData* const* objects, size_t count,
                               const VertexChannelBindings& channels) {
    if (count == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    std::vector<SpriteBatchEntry>& entries = GetSpriteBatchScratch().entries;
    entries.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const RenderNode& node = *objects[k]->node;
        SpriteBatchEntry& entry = entries[k];
        std::memcpy(entry.worldMatrix, node.worldMatrix.m_Data, sizeof(entry.worldMatrix));
        entry.renderer = static_cast<SpriteRenderer*>(node.renderer);
        entry.subsetIndex = objects[k]->subsetIndex;
        entry.transformType = node.transformType;
    }
    if (count == 1 || !DeviceCanBatchSprites(device, channels)) {
        for (const SpriteBatchEntry& entry : entries)
            RenderSpriteEntryAlone(device, entry, channels);
        return;
    }
    // The device's batching needs the mesh module's and this module's vertex writers.
    InstallMeshDeviceHooks();
    InstallSpriteBatchHook();
    RenderMultipleSprites(entries.data(), count, channels);
}

void SpriteRenderer::RenderMultipleSprites(const SpriteBatchEntry* entries, size_t count,
                                           const VertexChannelBindings& channels) {
    SpriteBatchScratch& scratch = GetSpriteBatchScratch();
    scratch.indexCounts.resize(count);
    scratch.vertexCounts.resize(count);
    for (size_t k = 0; k < count; ++k) {
        SpriteRenderer& renderer = *entries[k].renderer;
        if (renderer.m_Sprite.Get() == nullptr) {
            scratch.indexCounts[k] = -1; // passed over
            scratch.vertexCounts[k] = 0;
            continue;
        }
        renderer.GetGeometryCounts(scratch.indexCounts[k], scratch.vertexCounts[k]);
    }
    // Mirrored and unmirrored sprites cull opposite faces once transformed, so they never share a device batch (the
    // render loop's runs share one transform type; direct callers may mix them).
    size_t begin = 0;
    while (begin < count) {
        const int mirror = entries[begin].transformType & kMirroredScale;
        size_t end = begin + 1;
        while (end < count && (entries[end].transformType & kMirroredScale) == mirror)
            ++end;
        SplitSpriteBatches(scratch.indexCounts.data() + begin, scratch.vertexCounts.data() + begin, end - begin,
                           scratch.ranges);
        for (const SpriteBatchRange& range : scratch.ranges)
            RenderSpriteBatch(entries + begin + range.first, range.count, range.indexTotal, range.vertexTotal,
                              channels);
        begin = end;
    }
}

template <class TransferFunction> void SpriteRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    ColorValue color{m_Color.r, m_Color.g, m_Color.b, m_Color.a};
    transfer.Transfer(color, "m_Color", 0x200000);
    m_Color = ColorRGBAf(color.r, color.g, color.b, color.a);
    transfer.Align();
}

void RegisterSpriteRendererClass() {
    RegisterClassCallbacksFor<SpriteRenderer>(&SpriteRenderer::InitializeClass, nullptr, &SpriteRenderer::CleanupClass);
    RegisterObjectTransfer<SpriteRenderer>();
}
