#include "engine/gfx/threaded/ThreadedVBO.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/ThreadedVBOCommands.h"

ThreadedVBO::ThreadedVBO(GfxDeviceClient& client) : m_Client(client), m_RealBufferCell(new RealBufferCell(nullptr)) {
    // A worker in another process cannot follow the cell's address: it keeps its own cell under this handle.
    if (m_Client.IsClientProcess())
        m_Handle = m_Client.NewProcessHandle();
    if (m_Client.IsThreaded()) {
        CommandWriter& out = m_Client.MainCommands();
        out.WriteCommand(kGfxCmd_CreateVBO);
        out.WriteUnit(Unit());
        m_Client.Submit();
    } else {
        m_RealBuffer = m_Client.RealDevice().CreateVBO();
        m_RealBufferCell->store(m_RealBuffer, std::memory_order_release);
    }
}

ThreadedVBO::~ThreadedVBO() {
    if (m_Client.IsThreaded()) {
        // The worker deletes the real buffer and frees the cell, after every command that still names it.
        CommandWriter& out = m_Client.MainCommands();
        out.WriteCommand(kGfxCmd_DeleteVBO);
        out.WriteUnit(Unit());
        // Not submitted: it waits in the stream for the next command that is.
        if (m_Handle != 0)
            delete m_RealBufferCell;
    } else {
        m_Client.RealDevice().DeleteVBO(m_RealBuffer);
        delete m_RealBufferCell;
    }
    m_RealBufferCell = nullptr;
    m_RealBuffer = nullptr;
}

uint64_t ThreadedVBO::Unit() const {
    return m_Handle != 0 ? m_Handle : uint64_t(reinterpret_cast<uintptr_t>(m_RealBufferCell));
}

bool ThreadedVBO::Serializing() const {
    return m_Client.IsSerializing();
}

VBO* ThreadedVBO::GetRealBuffer() const {
    return m_RealBuffer != nullptr ? m_RealBuffer : m_RealBufferCell->load(std::memory_order_acquire);
}

void ThreadedVBO::UpdateVertexData(const VertexDataRecord& data) {
    if (Serializing()) {
        CommandWriter& out = m_Client.Commands();
        out.WriteCommand(kGfxCmd_VBOUpdateVertexData);
        out.WriteUnit(Unit());
        out.WriteUnit(data);
        // The bytes follow only when there are some, as many as the record's size says; a record without them
        // waits for the next command that hands the stream over.
        if (data.data != nullptr)
            out.WritePayload(data.data, uint32_t(std::max(data.dataSize, 0)));
        if (m_SkipVertexCopy)
            UnbufferVertexData();
        else
            BufferDynamicVertexData(data);
    } else if (VBO* real = GetRealBuffer()) {
        real->UpdateVertexData(data);
    }
    m_VertexDataLost = false;
}

void ThreadedVBO::UpdateIndexData(const IndexDataRecord& data) {
    if (Serializing()) {
        CommandWriter& out = m_Client.Commands();
        out.WriteCommand(kGfxCmd_VBOUpdateIndexData);
        out.WriteUnit(Unit());
        // A null index pointer with a count sends no indices and a count of 0, never a count without data.
        const int32_t count = data.indices != nullptr ? std::max(data.count, 0) : 0;
        out.WriteUnit(count);
        out.WriteUnit(data.extra);
        // Twice the count of bytes follow, none without indices.
        out.WritePayload(data.indices, uint32_t(count) * 2);
    } else if (VBO* real = GetRealBuffer()) {
        real->UpdateIndexData(data);
    }
    m_IndexDataLost = false;
}

void ThreadedVBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                          GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) {
    // The client's side of the draw (the active surfaces are drawn into, changed built-ins travel first); the real
    // buffer prepares the draw state on the device it draws with.
    m_Client.PrepareDrawState(0);
    if (!Serializing()) {
        if (VBO* real = GetRealBuffer())
            real->DrawVBO(channels, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
        return;
    }
    CommandWriter& out = m_Client.Commands();
    out.WriteCommand(kGfxCmd_VBODraw);
    out.WriteUnit(VBODrawRecord{Unit(), channels, firstIndexByte, indexCount, int32_t(topology),
                                firstVertex, vertexCount});
    m_Client.Submit();
}

void ThreadedVBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                    GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                    uint32_t drawVertexCount) {
    m_Client.PrepareDrawState(0);
    if (!Serializing()) {
        if (VBO* real = GetRealBuffer())
            real->DrawCustomIndexed(channels, indices, indexCount, topology, vertexRangeBegin, vertexRangeEnd,
                                    drawVertexCount);
        return;
    }
    if (indices == nullptr)
        indexCount = 0;
    CommandWriter& out = m_Client.Commands();
    out.WriteCommand(kGfxCmd_VBODrawCustomIndexed);
    out.WriteUnit(VBODrawCustomRecord{Unit(), channels, indexCount, int32_t(topology),
                                      vertexRangeBegin, vertexRangeEnd, drawVertexCount});
    // Always a streamed block, which hands the stream over chunk by chunk: no submit of its own.
    out.WriteStreamed(indices, indexCount * 2);
}

void ThreadedVBO::Recreate() {
    if (!Serializing()) {
        if (VBO* real = GetRealBuffer())
            real->Recreate();
        return;
    }
    CommandWriter& out = m_Client.Commands();
    out.WriteCommand(kGfxCmd_VBORecreate);
    out.WriteUnit(Unit());
}

bool ThreadedVBO::CanMapVertexStream(int stream) const {
    if (Serializing())
        return BufferedVBO::CanMapVertexStream(stream);
    const VBO* real = GetRealBuffer();
    return real != nullptr && real->CanMapVertexStream(stream);
}

bool ThreadedVBO::MapVertexStream(VertexStreamMapping& mapping, int stream) {
    if (stream < 0 || stream >= 4)
        return false;
    if (Serializing())
        return BufferedVBO::MapVertexStream(mapping, stream) && m_StreamMapped[stream] != 0;
    VBO* real = GetRealBuffer();
    const bool mapped = real != nullptr && real->MapVertexStream(mapping, stream);
    m_StreamMapped[stream] = mapped ? 1 : 0;
    return mapped;
}

void ThreadedVBO::UnmapVertexStream(int stream) {
    if (stream < 0 || stream >= 4)
        return;
    if (Serializing()) {
        BufferedVBO::UnmapVertexStream(stream);
        const uint8_t* bytes = GetStreamPointer(stream);
        const uint32_t count = bytes != nullptr ? uint32_t(m_BufferedStreams[stream].stride) * m_VertexCount : 0;
        CommandWriter& out = m_Client.Commands();
        out.WriteCommand(kGfxCmd_VBOUnmapVertexStream);
        out.WriteUnit(VBOStreamRecord{Unit(), stream, int32_t(count)});
        out.WriteStreamed(bytes, count);
    } else if (VBO* real = GetRealBuffer()) {
        real->UnmapVertexStream(stream);
    }
    m_StreamMapped[stream] = 0;
}

bool ThreadedVBO::IsVertexBufferLost() const {
    return m_RealBuffer != nullptr ? m_RealBuffer->IsVertexBufferLost() : m_VertexDataLost;
}

bool ThreadedVBO::IsIndexBufferLost() const {
    return m_RealBuffer != nullptr ? m_RealBuffer->IsIndexBufferLost() : m_IndexDataLost;
}

void ThreadedVBO::SetVertexStreamMode(int stream, int mode) {
    if (stream < 0 || stream >= 4 || m_StreamModes[stream] == mode)
        return;
    VBO::SetVertexStreamMode(stream, mode);
    if (Serializing()) {
        CommandWriter& out = m_Client.Commands();
        out.WriteCommand(kGfxCmd_VBOSetStreamMode);
        out.WriteUnit(VBOStreamRecord{Unit(), stream, mode});
    } else if (VBO* real = GetRealBuffer()) {
        real->SetVertexStreamMode(stream, mode);
    }
}

void ThreadedVBO::SetIndicesDynamic(bool dynamic) {
    if (m_IndicesDynamic == dynamic)
        return;
    m_IndicesDynamic = dynamic;
    if (Serializing()) {
        CommandWriter& out = m_Client.Commands();
        out.WriteCommand(kGfxCmd_VBOSetIndicesDynamic);
        out.WriteUnit(VBOIndexModeRecord{Unit(), int32_t(dynamic ? 1 : 0)});
    } else if (VBO* real = GetRealBuffer()) {
        real->SetIndicesDynamic(dynamic);
    }
}

int ThreadedVBO::GetRuntimeMemorySize() const {
    // The worker may be writing the cell: the answer is what the main thread can see, 0 until the buffer exists.
    const VBO* real = GetRealBuffer();
    return real != nullptr ? real->GetRuntimeMemorySize() : 0;
}

void ThreadedVBO::EmptyVBOHook() {
    if (!Serializing()) {
        if (VBO* real = GetRealBuffer())
            real->EmptyVBOHook();
        return;
    }
    CommandWriter& out = m_Client.Commands();
    out.WriteCommand(kGfxCmd_VBOEmptyHook);
    out.WriteUnit(Unit());
}

void ThreadedVBO::MarkDynamicStreamsLost() {
    for (int s = 0; s < 4; ++s)
        if (m_StreamModes[s] == 2)
            m_VertexDataLost = true;
}

bool ThreadedDynamicVBO::GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int renderMode,
                                  void*& outVertices, void*& outIndices) {
    // A chunk the real buffer could never take is refused here, so the caller does not count on its draw.
    if (!m_Client.RealGivesChunks()) {
        outVertices = outIndices = nullptr;
        return false;
    }
    m_ChunkLocked = true;
    m_ChunkRenderMode = renderMode;
    m_ChunkChannelMask = channelMask;
    const uint32_t stride = GetDefaultVertexStride(channelMask);
    m_ChunkStride = stride;
    m_ChunkVertexCount = std::max(vertexCount, 0);
    m_ChunkIndexCount = std::max(indexCount, 0);
    m_VertexScratch.resize(size_t(m_ChunkVertexCount) * stride);
    m_IndexScratch.resize(size_t(m_ChunkIndexCount));
    outVertices = m_VertexScratch.data();
    outIndices = m_ChunkIndexCount > 0 ? m_IndexScratch.data() : nullptr;
    return true;
}

void ThreadedDynamicVBO::ReleaseChunk(int actualVertices, int actualIndices) {
    m_ChunkLocked = false;
    // Counts beyond the reservation are cut to it: the scratch memory holds no more.
    actualVertices = std::clamp(actualVertices, 0, m_ChunkVertexCount);
    actualIndices = std::clamp(actualIndices, 0, m_ChunkIndexCount);
    if (actualVertices == 0) {
        m_HasChunk = false;
        return;
    }
    if (m_ChunkIndexCount != 0 && actualIndices == 0) {
        m_HasChunk = false;
        return;
    }
    m_HasChunk = true;
    CommandWriter& out = m_Client.Commands();
    out.WriteCommand(kGfxCmd_DynamicVBOChunk);
    out.WriteUnit(
        DynamicChunkRecord{m_ChunkChannelMask, m_ChunkStride, actualVertices, actualIndices, m_ChunkRenderMode});
    out.WriteStreamed(m_VertexScratch.data(), uint32_t(actualVertices) * m_ChunkStride);
    if (actualIndices != 0)
        out.WriteStreamed(m_IndexScratch.data(), uint32_t(actualIndices) * 2);
    m_Client.Submit();
}

void ThreadedDynamicVBO::DrawChunk(const VertexChannelBindings& channels) {
    if (!m_HasChunk)
        return;
    m_Client.PrepareDrawState(0);
    CommandWriter& out = m_Client.Commands();
    out.WriteCommand(kGfxCmd_DynamicVBODrawChunk);
    out.WriteUnit(channels);
    m_Client.Submit();
}
