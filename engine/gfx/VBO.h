#pragma once

#include <cstdint>

#include "engine/gfx/GfxDeviceTypes.h"

struct VertexChannelBindings;
struct VertexDataRecord;
struct IndexDataRecord;

// A device vertex buffer: the vertex streams and 16-bit indices of one mesh. Every buffer sits in its device's
// buffer list from creation (CreateVBO) to deletion (DeleteVBO), so a context loss can recreate them all.
class VBO {
public:
    VBO() = default;
    virtual ~VBO();
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;

    virtual void UpdateVertexData(const VertexDataRecord& data) = 0;
    virtual void UpdateIndexData(const IndexDataRecord& data) = 0;
    virtual void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    virtual void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                   GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                   uint32_t drawVertexCount) = 0;
    virtual void Recreate() {}
    virtual void MarkBuffersLost() {}

    // The list the buffer is linked into (its device's), null while unlisted.
    void* GetOwnerList() const { return m_List; }

private:
    friend class GfxDevice;
    void* m_List = nullptr;
    VBO* m_Prev = nullptr;
    VBO* m_Next = nullptr;
};
