#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"

class GfxDeviceGLES;

// A rotation of GL buffers of one target (array or element array) for data written once per draw: each commit
// writes the next buffer, so the GPU may still read the previous ones. Writes go to a CPU staging buffer and are
// uploaded at commit (glBufferSubData when the buffer is large enough). In map mode the ring is one buffer
// re-specified at every write: mapped with glMapBufferOES and written in place where the driver maps buffers
// (unmapped at commit), else written through the staging buffer and specified from it at commit.
class GlesBufferRing {
public:
    GlesBufferRing(unsigned target, int count, uint32_t size, bool mapMode);
    ~GlesBufferRing();
    GlesBufferRing(const GlesBufferRing&) = delete;
    GlesBufferRing& operator=(const GlesBufferRing&) = delete;

    // Room for `bytes` bytes; the staging buffer grows (rounded up to 8) when smaller.
    void* Begin(uint32_t bytes);
    // Uploads `bytes` (0: the count given to Begin, never more) into the next buffer, which becomes current.
    void Commit(uint32_t bytes);
    unsigned GetCurrent() const { return m_Current < 0 ? 0 : m_Names[size_t(m_Current)]; }
    uint32_t GetNextSize() const { return m_Sizes[size_t(m_Next)]; }
    // After a context loss: the old names are gone with it; new ones are made.
    void Recreate();
    void DeleteNames();

private:
    void CreateNames();

    unsigned m_Target;
    std::vector<unsigned> m_Names;
    std::vector<uint32_t> m_Sizes;
    std::vector<uint8_t> m_Staging;
    uint32_t m_InitialSize;
    uint32_t m_Pending = 0;
    int m_Next = 0;
    int m_Current = -1;
    bool m_MapMode;
    bool m_Mapped = false; // the write begun is in the mapped buffer
};

// The GL ES 2 device's one dynamic vertex buffer: geometry built on the CPU each frame is written into a chunk and
// drawn from it. With client arrays for dynamic data (PowerVR, Adreno, Mali) chunks live in two CPU blocks drawn as
// client memory; otherwise in rings of GL buffers, small and large. Quads draw through one shared index buffer of
// two triangles per quad. It also lends temporary buffer space to the mesh buffers and immediate mode.
class DynamicGLES2VBO : public DynamicVBO {
public:
    explicit DynamicGLES2VBO(GfxDeviceGLES& device);
    ~DynamicGLES2VBO() override;

    // Render modes: 0 indexed triangles, 1 triangle strip, 2 quads, 3 indexed strip, 4 indexed lines, 5 indexed
    // points, 6 indexed triangles. A chunk holds at most `maxVertices` vertices (8 when 0) and `maxIndices` indices.
    bool GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, int renderMode, void*& outVertices,
                  void*& outIndices) override;
    // Counts beyond what GetChunk reserved are cut to the reservation (nothing past it is uploaded or drawn).
    void ReleaseChunk(int vertices, int indices) override;
    void DrawChunk(const VertexChannelBindings& channels) override;
    void Recreate() override;
    // Drops the GL buffers (their names are gone with a lost context) without deleting them.
    void ForgetGLBuffers();

    // Temporary space for `bytes` bytes of `target` data: the chunk's CPU index or vertex block, grown to the count
    // (client memory), unless `force` or the device does not draw dynamic data from client memory; else a ring's
    // buffer. Taking a CPU block ends the last chunk (nothing left to draw). EndTempBuffer returns the GL name
    // written (0 for client memory).
    void* BeginTempBuffer(unsigned target, uint32_t bytes, bool force);
    unsigned EndTempBuffer(uint32_t bytes, bool force);

    // The byte offsets of the chunk's channels (in client memory: their addresses).
    const uintptr_t* GetChannelOffsets() const { return m_ChannelOffsets; }
    bool UsesClientMemory() const { return m_CpuVertices != nullptr; }

private:
    GlesBufferRing* ChooseRing(GlesBufferRing* small, GlesBufferRing* large, uint32_t bytes) const;
    uint8_t* GrowBlock(uint8_t*& block, uint32_t& capacity, uint32_t bytes);
    unsigned QuadIndexBuffer();

    GfxDeviceGLES& m_Device;
    GlesBufferRing* m_SmallVertices = nullptr;
    GlesBufferRing* m_LargeVertices = nullptr;
    GlesBufferRing* m_SmallIndices = nullptr;
    GlesBufferRing* m_LargeIndices = nullptr;
    GlesBufferRing* m_VertexRing = nullptr;
    GlesBufferRing* m_IndexRing = nullptr;
    GlesBufferRing* m_TempRing = nullptr;
    uint8_t* m_CpuVertices = nullptr;
    uint32_t m_CpuVertexCapacity = 0;
    uint8_t* m_CpuIndices = nullptr;
    uint32_t m_CpuIndexCapacity = 0;
    unsigned m_QuadIndexBuffer = 0;
    int m_ReservedVertices = 0;
    int m_ReservedIndices = 0;
    uintptr_t m_ChannelOffsets[6] = {};
};
