/*
 * Turns the simulated vertices of the InteractiveCloth on the same game object into a drawable
 * vertex and index buffer. New results are taken by UpdateClothData, reached from a transform
 * update or from a draw, whichever comes first; it refreshes the bounds and marks the buffer
 * stale. Render then decides whether the buffer still serves and, if not, has UpdateVBO rewrite it
 * before drawing. The cloth's current simulated vertex count is the signal between the two sides:
 * nonzero means untaken results, and taking them sets it to 0. Visibility changes feed back into
 * the cloth as one pause and one matching release.
 */
#include "engine/physics/ClothRenderer.h"

#include <cstring>
#include <vector>

#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/VertexData.h"
#include "engine/physics/Cloth.h"
#include "engine/render/renderer/RendererTransfer.h"
#include "engine/serialize/ObjectTransferRegistry.h"

ClothRenderer::ClothRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererCloth) {}

ClothRenderer::~ClothRenderer() {
    // The device may already be gone when the renderer is destroyed; then the pointer is just
    // dropped.
    if (m_VBO != nullptr)
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteVBO(m_VBO);
    m_VBO = nullptr;
}

void ClothRenderer::AwakeFromLoad(AwakeFromLoadMode mode) {
    Renderer::AwakeFromLoad(mode);
    // A renderer awakened again gets a new buffer too; the old one goes back to the device.
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    if (m_VBO != nullptr)
        device->DeleteVBO(m_VBO);
    m_VBO = device->CreateVBO();
    if (m_VBO != nullptr) {
        m_VBO->SetVertexStreamMode(0, 2);
        m_VBO->SetIndicesDynamic(true);
    }
    // With no channel recorded, the next draw that asks for one refills the new buffer.
    m_BufferChannels = 0;
}

// Only the setting is reset. m_PausedByVisibility stays, so a pause already given to the cloth is
// still released later.
void ClothRenderer::Reset() {
    m_PauseWhenNotVisible = true;
}

// Looked up on each call rather than kept, so the result can be null and can change between calls.
InteractiveCloth* ClothRenderer::GetCloth() const {
    GameObject* go = GetGameObject();
    return go != nullptr ? go->QueryComponent<InteractiveCloth>() : nullptr;
}

// The release follows the paused mark alone: a setting switched off while paused still lets the next visibility
// change give the pause back.
void ClothRenderer::RendererBecameVisible() {
    Renderer::RendererBecameVisible();
    if (!m_PausedByVisibility)
        return;
    // The mark is cleared only together with the release; while no cloth is found, the release
    // stays owed.
    if (InteractiveCloth* cloth = GetCloth()) {
        m_PausedByVisibility = false;
        cloth->SetRendererPaused(false);
    }
}

void ClothRenderer::RendererBecameInvisible() {
    Renderer::RendererBecameInvisible();
    // The mark keeps a repeated call from pausing the cloth a second time, which a single release
    // would not undo.
    if (m_PauseWhenNotVisible && !m_PausedByVisibility) {
        if (InteractiveCloth* cloth = GetCloth()) {
            m_PausedByVisibility = true;
            cloth->SetRendererPaused(true);
        }
    }
}

void ClothRenderer::UpdateClothData() {
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr)
        return;
    cloth->UpdateClothMesh();
    cloth->SetCurrentSimulatedVertexCount(0);
    // Around the particles, which lead the render positions (a split render mesh adds its copies after them).
    const Vector3f* positions = cloth->GetCurrentPositions();
    uint32_t count = cloth->GetSimulatedVertexCount();
    // Keeps the loop below inside the render positions. With 100 particles and 120 render
    // vertices, the box covers the first 100.
    if (count > cloth->GetRenderVertexCount())
        count = cloth->GetRenderVertexCount();
    if (count == 0 || positions == nullptr) {
        m_Bounds = AABB();
    } else {
        // Starts from the first particle, not from an empty box at the origin, which would stretch
        // the bounds to the origin.
        MinMaxAABB box(positions[0], positions[0]);
        for (uint32_t i = 1; i < count; ++i)
            box.Encapsulate(positions[i]);
        m_Bounds = AABB(box);
    }
    BoundsChanged();
    m_DataPending = false;
    // The count is 0 by now, so a later draw no longer sees new results; this flag tells it to
    // refill all the same.
    m_BufferStale = true;
}

// World-space vertices: identity placement; the local box is the world box seen from the transform without scale.
void ClothRenderer::UpdateTransformInfo() {
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetIdentity();
    info.transformType = 0;
    info.invScale = 1.0f;
    InteractiveCloth* cloth = GetCloth();
    // Without a cloth UpdateClothData returns early and m_DataPending stays set, so the next
    // transform update tries again.
    if (m_DataPending || (cloth != nullptr && cloth->GetCurrentSimulatedVertexCount() != 0))
        UpdateClothData();
    info.worldAABB = m_Bounds;
    GameObject* go = GetGameObject();
    if (go != nullptr && go->GetTransform() != nullptr)
        TransformAABB(m_Bounds, go->GetTransform()->GetWorldToLocalMatrixNoScale(), info.localAABB);
    else
        info.localAABB = m_Bounds;
}

// Render has already checked that the cloth and m_VBO are not null; neither is checked here.
void ClothRenderer::UpdateVBO(uint32_t requestedChannels) {
    InteractiveCloth* cloth = GetCloth();
    const uint32_t vertices = cloth->GetRenderVertexCount();
    const Vector3f* positions = cloth->GetCurrentPositions();
    const Vector3f* normals = cloth->GetCurrentNormals();
    if (vertices == 0 || positions == nullptr || normals == nullptr)
        return;
    // Every vertex has a colour: those the cloth has none for are opaque white.
    std::vector<ColorRGBA32>& colors = cloth->GetColorsForWrite();
    if (colors.size() != vertices)
        colors.resize(vertices, ColorRGBA32(0xFFFFFFFFu));
    uint32_t available = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelColor);
    // An optional channel counts only when it has exactly one entry per render vertex, since the
    // copy below reads that many.
    if (cloth->GetUV0().size() == vertices)
        available |= 1u << kShaderChannelTexCoord0;
    if (cloth->GetUV1().size() == vertices)
        available |= 1u << kShaderChannelTexCoord1;
    if (cloth->GetTangents().size() == vertices)
        available |= 1u << kShaderChannelTangent;
    const uint32_t chosen = available & requestedChannels;

    // One interleaved stream in channel order.
    VertexDataRecord layout;
    // Each chosen channel starts where the previous one ended: if the first two take 12 bytes
    // each, the third has offset 24. Offsets and stride are stored in a byte, so the sum must stay
    // below 256.
    uint32_t offsets[kShaderChannelCount] = {};
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel) {
        if ((chosen & (1u << channel)) == 0)
            continue;
        VertexChannelDesc& desc = layout.channels[channel];
        desc.stream = 0;
        desc.offset = uint8_t(stride);
        desc.format = uint8_t(GetDefaultVertexChannelFormat(channel));
        desc.dimension = uint8_t(GetDefaultVertexChannelDimension(channel));
        offsets[channel] = stride;
        stride += uint32_t(GetDefaultVertexChannelSize(channel));
    }
    layout.streams[0].channelMask = chosen;
    layout.streams[0].offset = 0;
    layout.streams[0].stride = uint8_t(stride);
    layout.vertexCount = int32_t(vertices);
    layout.dataSize = int32_t(vertices * stride);
    m_VBO->SetVertexStreamMode(0, 1);
    m_VBO->UpdateVertexData(layout);
    IndexDataRecord indices;
    indices.indices = cloth->GetCurrentIndices();
    indices.count = int32_t(cloth->GetRenderIndexCount());

    VertexStreamMapping mapping;
    // A failed map leaves the indices and m_BufferChannels as they were, so they still describe
    // the last fill.
    if (!m_VBO->MapVertexStream(mapping, 0))
        return;
    // Writes no further than the device mapped.
    const uint32_t written = mapping.vertexCount < vertices ? mapping.vertexCount : vertices;
    // Indexed by channel number, so the order must match the shader channel constants. An empty
    // array may give null here, but its channel is never in the chosen mask.
    const void* sources[kShaderChannelCount] = {positions, normals, colors.data(), cloth->GetUV0().data(),
                                                cloth->GetUV1().data(), cloth->GetTangents().data()};
    auto* out = static_cast<uint8_t*>(mapping.data);
    for (uint32_t i = 0; i < written && stride == mapping.stride; ++i) {
        uint8_t* vertex = out + size_t(i) * stride;
        for (int channel = 0; channel < kShaderChannelCount; ++channel) {
            if ((chosen & (1u << channel)) == 0)
                continue;
            // The source arrays are tightly packed, so the channel size is also the step from one
            // vertex to the next.
            const size_t size = size_t(GetDefaultVertexChannelSize(channel));
            std::memcpy(vertex + offsets[channel], static_cast<const uint8_t*>(sources[channel]) + i * size, size);
        }
    }
    m_VBO->UnmapVertexStream(0);
    m_BufferChannels = chosen;
    m_VBO->UpdateIndexData(indices);
}

void ClothRenderer::Render(int, const VertexChannelBindings& channels) {
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || m_VBO == nullptr)
        return;
    // Read before UpdateClothData runs, because that sets the count to 0.
    const bool newData = cloth->GetCurrentSimulatedVertexCount() != 0;
    if (cloth->GetSimulatedVertexCount() == 0 && !newData)
        return;
    const uint32_t requested = channels.sourceMask;
    // The mask test finds requested channels the buffer lacks: holding 0111 and asked for 1011,
    // 1000 is left and forces a refill; asked for 0011, nothing is left. A refill keeps only the
    // channels of this request, so one it drops has to be filled again when next asked for.
    if ((requested & ~m_BufferChannels) != 0 || newData || m_BufferStale || m_VBO->IsVertexBufferLost()) {
        if (newData)
            UpdateClothData();
        // Cleared after UpdateClothData, which sets it; in the other order the next draw would
        // refill again without need.
        m_BufferStale = false;
        UpdateVBO(requested);
    }
    // A buffer never filled (its first map failed) has no indices to draw with.
    if (m_BufferChannels == 0)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    m_VBO->DrawVBO(channels, 0, cloth->GetRenderIndexCount(), kPrimitiveTriangles, 0, cloth->GetRenderVertexCount());
}

// "m_PauseWhenNotVisible" is the last byte; nothing aligns after it.
template <class TransferFunction> void ClothRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}

void RegisterClothRendererTransfer() {
    RegisterObjectTransfer<ClothRenderer>();
}
