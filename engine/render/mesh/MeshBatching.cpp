#include "engine/render/mesh/MeshBatching.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/VBO.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinMesh.h"
#include "engine/render/mesh/TransformVertices.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {

const SubMesh& ClampedSubMesh(const Mesh& mesh, int index) {
    // Compared as unsigned: a negative index selects the last sub-mesh too.
    const size_t last = mesh.GetSubMeshCount() - 1;
    return mesh.GetSubMesh(std::min<size_t>(size_t(uint32_t(index)), last));
}

// The device's dynamic batches take their vertices through here. A channel of the mask the mesh does not have is
// left out (its source would point at another channel's bytes).
uint32_t AppendDynamicBatchVertices(void* output, const float matrix[16], const VertexDataRecord& vertices,
                                    uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask) {
    TransformInput inputs[6];
    bool otherStream = false;
    for (int c = 0; c < kShaderChannelCount; ++c) {
        const VertexChannelDesc& channel = vertices.channels[c];
        if ((channelMask & (1u << c)) == 0 || channel.dimension == 0 || vertices.data == nullptr)
            continue;
        const VertexStreamDesc& stream = vertices.streams[channel.stream];
        inputs[c].data = vertices.data + stream.offset + size_t(firstVertex) * stream.stride + channel.offset;
        inputs[c].stride = stream.stride;
        otherStream |= channel.stream != 0;
    }
    TransformVerticesInputs in{inputs[0], inputs[1], inputs[2], inputs[3], inputs[4], inputs[5]};
    TransformVertices(in, static_cast<uint8_t*>(output), matrix, vertexCount, otherStream);
    return vertexCount;
}

} // namespace

void InstallMeshDeviceHooks() {
    MeshDeviceHooks& hooks = GetMeshDeviceHooks();
    hooks.appendDynamicBatchVertices = &AppendDynamicBatchVertices;
    hooks.deformSkinnedMeshJob = &DeformSkinnedMeshJob;
}

void DrawSubMeshVBO(VBO& vbo, const Mesh& mesh, const VertexChannelBindings& channels, int subMeshIndex) {
    if (mesh.GetSubMeshCount() == 0)
        return;
    const SubMesh& sub = ClampedSubMesh(mesh, subMeshIndex);
    vbo.DrawVBO(channels, sub.firstByte, sub.indexCount, GfxPrimitiveType(sub.topology), sub.firstVertex,
                sub.vertexCount);
}

void DrawMeshRaw(const VertexChannelBindings& channels, Mesh& mesh, int subMeshIndex) {
    VBO* vbo = mesh.GetSharedVBO(channels.sourceMask);
    if (vbo != nullptr)
        DrawSubMeshVBO(*vbo, mesh, channels, subMeshIndex);
}

void DrawMeshWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const float matrix[16], int subMeshIndex,
                        int transformType) {
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    float savedView[16], savedWorld[16];
    std::memcpy(savedView, device.GetViewMatrix(), sizeof(savedView));
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));
    // The mesh is drawn as the camera that is rendering sees it.
    if (RenderManager* manager = TryGetRenderManager())
        if (Camera* camera = manager->GetCurrentCamera())
            device.SetViewMatrix(camera->GetWorldToCameraMatrix().m_Data);
    device.SetWorldMatrixAndType(matrix, transformType);
    if (subMeshIndex == -1) {
        for (size_t s = 0; s < mesh.GetSubMeshCount(); ++s)
            DrawMeshRaw(channels, mesh, int(s));
    } else {
        DrawMeshRaw(channels, mesh, subMeshIndex);
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawMeshWithPositionRotation(const VertexChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                                  const Quaternionf& rotation, int subMeshIndex) {
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    DrawMeshWithMatrix(channels, mesh, matrix.m_Data, subMeshIndex, 0);
}

void ClearRenderTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    int viewport[4];
    device.GetViewport(viewport);
    if (!GetDeviceCaps().clearIsViewportLimited &&
        (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != device.GetCurrentTargetWidth() ||
         viewport[3] != device.GetCurrentTargetHeight())) {
        // The device's clear would reach past a partial viewport; the quad stays inside it.
        ClearWithQuad(clearFlags, color);
        return;
    }
    device.Clear(clearFlags, color, depth, stencil);
}

void ClearWithQuad(uint32_t clearFlags, const float color[4]) {
    if (!IsGfxDevice())
        return;
    Shader* shader = Shader::GetClearShader();
    const Tincture::Shader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->activeSubShader < 0 || size_t(parsed->activeSubShader) >= parsed->subShaders.size())
        return;
    const Tincture::SubShader* sub = parsed->subShaders[size_t(parsed->activeSubShader)];
    // One pass per combination of colour, depth and stencil; any other shape is not the clear shader we know.
    if (sub->passes.size() != 8)
        return;
    sub->passes[clearFlags & 7]->ApplyPass(0, Tincture::GetGlobalProperties(), g_ShaderKeywords, shader);
    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    {
        const SavedDeviceMatrices saved;
        // On the far plane of a projection over the viewport: the quad covers exactly the viewport.
        SetupFullScreenOrthoMatrix(-1.0f, 100.0f, false, device);
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateColor(color[0], color[1], color[2], color[3]);
        device.ImmediateVertex(0.0f, 0.0f, -100.0f);
        device.ImmediateVertex(0.0f, 1.0f, -100.0f);
        device.ImmediateVertex(1.0f, 1.0f, -100.0f);
        device.ImmediateVertex(1.0f, 0.0f, -100.0f);
        device.ImmediateEnd();
    }
    device.SetWireframe(wireframe);
}

bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount) {
    return mesh.GetStreamCompression() == 0 && !mesh.GetIndexBuffer().empty() &&
           vertexCount <= kDynamicBatchMaxVertices &&
           vertexCount * uint32_t(std::popcount(channelMask)) <= kDynamicBatchMaxVertexChannels;
}

void BatchRenderMeshes(BatchItem* items, size_t count, const VertexChannelBindings& channels,
                       bool enableDynamicBatching) {
    if (count == 0 || !IsGfxDevice())
        return;
    InstallMeshDeviceHooks();
    GfxDevice& device = GetGfxDevice();
    const uint32_t channelMask = channels.sourceMask;
    // The loops batch only renderers whose property blocks hash alike, so a combined draw takes its first item's
    // block; an item drawn alone takes its own. The device keeps a block for one draw, so one is handed before every
    // draw made here.
    const auto handBlock = [&](const BatchItem& item) {
        if (item.renderer != nullptr) [[likely]]
            if (const MaterialPropertyBlock* block = item.renderer->GetCustomProperties()) [[unlikely]]
                device.SetMaterialProperties(*block);
    };
    auto drawAlone = [&](BatchItem& item) {
        Mesh* mesh = item.mesh;
        VBO* vbo = mesh != nullptr ? mesh->GetSharedVBO(channelMask) : nullptr;
        if (vbo == nullptr || mesh->GetSubMeshCount() == 0)
            return;
        handBlock(item);
        device.SetWorldMatrixAndType(item.matrix, item.transformType);
        DrawSubMeshVBO(*vbo, *mesh, channels, item.subMeshIndex);
    };
    // The inverse scale the caller set: a dynamic batch draws with 1, so items drawn alone after one get it back.
    // The whole object-scale vector is kept, as its LOD fade (z) goes with the scale.
    const BuiltinVector4 objectScale = device.GetBuiltinParamValues().GetInstanceVector();
    bool invScaleChanged = false;
    auto restoreInvScale = [&] {
        if (invScaleChanged) {
            device.SetInverseScale(objectScale.w);
            device.GetBuiltinParamValues().SetInstanceVector(objectScale.x, objectScale.y, objectScale.z,
                                                             objectScale.w);
            invScaleChanged = false;
        }
    };
    size_t head = 0;
    while (head < count) {
        BatchItem& first = items[head];
        Mesh* mesh = first.mesh;
        VBO* vbo = mesh != nullptr ? mesh->GetSharedVBO(channelMask) : nullptr;
        if (vbo == nullptr || mesh->GetSubMeshCount() == 0) {
            ++head;
            continue;
        }
        const uint32_t available = mesh->GetUploadedChannels() & channelMask;
        const SubMesh& sub = ClampedSubMesh(*mesh, first.subMeshIndex);
        if (first.staticBatchID != 0) {
            // Parts of one combined mesh, already in world space: their index ranges are concatenated into the
            // device's static-batch buffer and drawn once from the combined mesh's buffer.
            const bool strip = sub.topology == kMeshTriangleStrip;
            uint32_t indices = sub.indexCount + (strip ? 1 : 0);
            size_t end = head + 1;
            for (; end < count; ++end) {
                const BatchItem& item = items[end];
                if (item.transformType != first.transformType || item.staticBatchID != first.staticBatchID ||
                    item.mesh == nullptr || item.mesh->GetSubMeshCount() == 0)
                    break;
                const SubMesh& itemSub = ClampedSubMesh(*item.mesh, item.subMeshIndex);
                if (itemSub.topology != sub.topology || item.mesh->GetSharedVBO(channelMask) != vbo ||
                    (item.mesh->GetUploadedChannels() & channelMask) != available ||
                    indices + itemSub.indexCount + (strip ? 3 : 0) > kStaticBatchMaxIndices)
                    break;
                indices += itemSub.indexCount + (strip ? 3 : 0);
            }
            if (end - head >= 2 && !mesh->GetIndexBuffer().empty()) {
                IndexDataRecord indexData;
                mesh->GetIndexBufferData(indexData);
                device.BeginStaticBatching(channels, GfxPrimitiveType(sub.topology));
                for (size_t i = head; i < end; ++i) {
                    const SubMesh& itemSub = ClampedSubMesh(*mesh, items[i].subMeshIndex);
                    const SubMeshRecord record{itemSub.firstByte, itemSub.indexCount, itemSub.topology,
                                               itemSub.firstVertex, itemSub.vertexCount};
                    device.StaticBatchMesh(itemSub.firstVertex, itemSub.vertexCount, record, indexData,
                                           int(itemSub.indexCount));
                }
                handBlock(first);
                device.EndStaticBatching(*vbo, first.matrix, first.transformType, mesh->GetUploadedChannels());
                mesh->SetRenderFence(device.InsertCPUFence());
            } else {
                restoreInvScale();
                for (size_t i = head; i < end; ++i)
                    drawAlone(items[i]);
            }
            head = end;
            continue;
        }
        // Strips are joined by the device (the head's count takes one more index, each further strip three); quads
        // become triangles there. A line strip cannot be joined into one draw.
        const uint32_t stripJoin = sub.topology == kMeshTriangleStrip ? 3u : 0u;
        if (!enableDynamicBatching || !CanDynamicBatchMesh(*mesh, channelMask, sub.vertexCount) ||
            sub.indexCount + (stripJoin != 0 ? 1u : 0u) >= kDynamicBatchMaxIndices || sub.topology == kMeshLineStrip) {
            restoreInvScale();
            drawAlone(first);
            ++head;
            continue;
        }
        uint32_t vertices = sub.vertexCount, indices = sub.indexCount + (stripJoin != 0 ? 1u : 0u);
        // The mesh and sub-mesh of the last item that joined the run: a next item drawing the same gets the same
        // answers from them (the scan changes nothing, and the mesh's buffer is already up to date), so only the
        // run's totals are checked for it. Runs of one mesh, the common case, skip the mesh queries per item.
        const Mesh* joinedMesh = mesh;
        int joinedIndex = first.subMeshIndex;
        const SubMesh* joinedSub = &sub;
        size_t end = head + 1;
        for (; end < count; ++end) {
            Mesh* other = items[end].mesh;
            if (items[end].transformType != first.transformType || items[end].staticBatchID != 0)
                break;
            if (other == joinedMesh && items[end].subMeshIndex == joinedIndex) {
                if (vertices + joinedSub->vertexCount >= 65536 ||
                    indices + joinedSub->indexCount + stripJoin > kDynamicBatchMaxIndices)
                    break;
                vertices += joinedSub->vertexCount;
                indices += joinedSub->indexCount + stripJoin;
                continue;
            }
            if (other == nullptr || other->GetSubMeshCount() == 0)
                break;
            const SubMesh& otherSub = ClampedSubMesh(*other, items[end].subMeshIndex);
            if (otherSub.topology != sub.topology || !CanDynamicBatchMesh(*other, channelMask, otherSub.vertexCount) ||
                vertices + otherSub.vertexCount >= 65536 ||
                indices + otherSub.indexCount + stripJoin > kDynamicBatchMaxIndices)
                break;
            VBO* otherVBO = other->GetSharedVBO(channelMask);
            if (otherVBO == nullptr || (other->GetUploadedChannels() & channelMask) != available)
                break;
            vertices += otherSub.vertexCount;
            indices += otherSub.indexCount + stripJoin;
            joinedMesh = other;
            joinedIndex = items[end].subMeshIndex;
            joinedSub = &otherSub;
        }
        if (vertices == 0 || indices == 0) {
            head = end;
            continue;
        }
        const bool tangentsExcluded =
            GetDeviceCaps().noDynamicBatchingWithTangents && (channelMask & (1u << kShaderChannelTangent)) != 0;
        const uint32_t fence = end - head < 2 || tangentsExcluded ? 0u : device.GetNextCPUFence();
        if (end - head < 2 || tangentsExcluded ||
            !device.BeginDynamicBatching(channels, available, vertices, indices, GfxPrimitiveType(sub.topology))) {
            // One by one. An item drawing the mesh the one before drew gets the same buffer (the draws change no
            // mesh, and the first item's was found above), so it is not asked for again.
            restoreInvScale();
            const Mesh* lastMesh = mesh;
            VBO* lastVBO = vbo;
            for (size_t i = head; i < end; ++i) {
                // The matrices are the callers' (the loops' render nodes, met out of memory order): each is fetched
                // a few draws ahead, both ends, as it may straddle two cache lines.
                if (i + 4 < end) {
                    __builtin_prefetch(items[i + 4].matrix);
                    __builtin_prefetch(items[i + 4].matrix + 15);
                }
                Mesh* itemMesh = items[i].mesh;
                VBO* itemVBO = lastVBO;
                if (itemMesh != lastMesh) {
                    // As drawAlone: no buffer or no sub-mesh draws nothing.
                    itemVBO = itemMesh != nullptr ? itemMesh->GetSharedVBO(channelMask) : nullptr;
                    if (itemVBO == nullptr || itemMesh->GetSubMeshCount() == 0)
                        continue;
                    lastMesh = itemMesh;
                    lastVBO = itemVBO;
                }
                handBlock(items[i]);
                device.SetWorldMatrixAndType(items[i].matrix, items[i].transformType);
                DrawSubMeshVBO(*itemVBO, *itemMesh, channels, items[i].subMeshIndex);
            }
            head = end;
            continue;
        }
        for (size_t i = head; i < end; ++i) {
            Mesh& itemMesh = *items[i].mesh;
            const SubMesh& itemSub = ClampedSubMesh(itemMesh, items[i].subMeshIndex);
            VertexDataRecord vertexData;
            itemMesh.GetVertexBufferData(available, vertexData);
            IndexDataRecord indexData;
            itemMesh.GetIndexBufferData(indexData);
            itemMesh.SetRenderFence(fence);
            SubMeshRecord record{itemSub.firstByte, itemSub.indexCount, itemSub.topology, itemSub.firstVertex,
                                 itemSub.vertexCount};
            device.DynamicBatchMesh(items[i].matrix, vertexData, itemSub.firstVertex, itemSub.vertexCount, record,
                                    indexData, int(itemSub.indexCount));
        }
        int type = items[end - 1].transformType;
        // The batched vertices carry the scale, so their normals need renormalising.
        if ((type & 1) != 0)
            type = (type & ~3) | 2;
        device.SetInverseScale(1.0f);
        invScaleChanged = true;
        handBlock(first);
        device.EndDynamicBatching(type);
        device.InsertCPUFence();
        head = end;
    }
}
