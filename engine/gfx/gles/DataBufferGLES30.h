#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The GL ES 3 device's GL buffer objects. Vertex, index, skinning and immediate-mode buffers take a DataBufferGLES30
// from the process-wide pool (AcquireDataBuffer) and give it back (ReleaseDataBuffer): a released buffer the GPU may
// still read (used this frame or the last) waits one more frame before it can be handed out again, a free buffer is
// reused for a request of up to half its size, and idle free buffers are deleted every tenth frame, large ones
// sooner. The uniform-buffer set keeps one GL uniform buffer per uniform-block layout, with a CPU copy that draws
// write into and that is uploaded only when a write changed it. The GL context's thread only.

class DataBufferPoolGLES30;

// Binding classes: 0 vertex static, 1 vertex dynamic, 2 transform feedback, 3 index static, 4 index dynamic,
// 5 uniform static, 6 uniform dynamic.
enum { kDataBufferClassCount = 7 };

class DataBufferGLES30 {
public:
    DataBufferGLES30(DataBufferPoolGLES30& pool, uint32_t size, int bindingClass);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // Storage of `size` bytes from `data` (null: unspecified contents); the memory manager's figure for the buffer
    // (GlesBufferMemory.h) becomes `size`. Deleting the buffer removes the figure.
    void Specify(uint32_t size, const void* data);
    void SpecifyEmpty(uint32_t size) { Specify(size, nullptr); }
    void EnsureSize(uint32_t size);
    // Writes `length` bytes at `offset`; a write past the storage is refused.
    void Update(uint32_t offset, uint32_t length, const void* data);
    void* MapRange(uint32_t offset, uint32_t length, uint32_t access);
    void FlushRange(uint32_t offset, uint32_t length);
    void Unmap();
    void MarkWritten();
    void MarkUsed();
    bool IsRecentlyUsed() const;
    // The GL object is gone with its context: the name is dropped without deleting it (and its memory figure with it).
    void ForgetName();

    unsigned GetName() const { return m_Name; }
    uint32_t GetSize() const { return m_Size; }
    int GetBindingClass() const { return m_Class; }
    unsigned GetTarget() const { return m_Target; }
    unsigned GetUsage() const { return m_Usage; }
    bool IsAllocated() const { return m_Allocated; }
    uint32_t GetUsedFrame() const { return m_UsedFrame; }
    uint32_t GetWrittenFrame() const { return m_WrittenFrame; }

private:
    DataBufferPoolGLES30& m_Pool;
    unsigned m_Name = 0;
    uint32_t m_Size;
    int m_Class;
    unsigned m_Target;
    unsigned m_Usage;
    bool m_Allocated = false;
    uint32_t m_SpecifiedFrame = 0;
    uint32_t m_WrittenFrame = 0;
    uint32_t m_UsedFrame = 0;
};

class DataBufferPoolGLES30 {
public:
    DataBufferPoolGLES30() = default;
    ~DataBufferPoolGLES30();
    DataBufferPoolGLES30(const DataBufferPoolGLES30&) = delete;
    DataBufferPoolGLES30& operator=(const DataBufferPoolGLES30&) = delete;

    // A free buffer of the class whose size is at least `size` and below twice it, else a new one (no storage yet).
    // A class outside 0-6 is refused with an error (null).
    DataBufferGLES30* Acquire(uint32_t size, int bindingClass);
    void Release(DataBufferGLES30* buffer);
    // Advances the frame; frees pending buffers no longer in use; every tenth frame deletes idle free buffers.
    void EndFrame();
    // After a context loss: every buffer is freed without deleting its GL object.
    void ForgetAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount(int bindingClass) const { return m_Free[bindingClass].size(); }

private:
    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    std::multimap<uint32_t, DataBufferGLES30*> m_Free[kDataBufferClassCount];
};

DataBufferPoolGLES30& GetDataBufferPoolGLES30();
DataBufferGLES30* AcquireDataBuffer(uint32_t size, int bindingClass);
void ReleaseDataBuffer(DataBufferGLES30* buffer);

// The uniform buffers shared by all programs, one per block identifier and size (key = block | size << 16).
struct UniformBufferSetGLES30 {
    struct Entry {
        std::vector<uint8_t> copy;
        unsigned name = 0;
        int16_t bindingPoint = -1;
        bool dirty = true;
    };
    std::vector<uint32_t> keys;
    std::vector<Entry> entries;
    unsigned boundBuffers[16] = {};

    UniformBufferSetGLES30() = default;
    ~UniformBufferSetGLES30() { Clear(); }
    UniformBufferSetGLES30(const UniformBufferSetGLES30&) = delete;
    UniformBufferSetGLES30& operator=(const UniformBufferSetGLES30&) = delete;

    // Creates the buffer of a block layout once (zeroed copy, dirty, no binding point).
    void Create(int blockID, int size);
    // The buffer's index or -1; a found buffer takes `bindingPoint` when it is not negative.
    int Find(int blockID, int bindingPoint, int size);
    void ResetBindings();
    // Copies `length` bytes at `offset` when they differ from the copy (marking the buffer dirty); a write past the
    // buffer is refused.
    void Write(int index, uint32_t offset, const void* data, uint32_t length);
    // Uploads dirty buffers and binds each buffer that has a binding point where another is bound.
    void Upload();
    void Clear();
};
