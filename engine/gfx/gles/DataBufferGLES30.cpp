/*
 * Manages GL buffer objects for geometry through a frame-counted pool, and uniform buffers through
 * a separate set with CPU copies. A pooled buffer is created with a name only and gets storage on
 * its first specify, update or map. Callers mark a buffer used when the GPU reads it; release and
 * the end-of-frame pass compare that stamp with the pool's frame to decide when it may be reused
 * or deleted. Uniform writes land in the copy, and a later upload sends the changed buffers and
 * refreshes the binding points.
 */
#include "engine/gfx/gles/DataBufferGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/GlesBufferMemory.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"

namespace {

struct BindingClassGL {
    GLenum target;
    GLenum usage;
};
// Indexed by binding class, so the order must follow classes 0 to 6.
const BindingClassGL kBindingClasses[kDataBufferClassCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},         {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY}, {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW}, {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

using MapBufferRangeFn = void* (*)(GLenum, GLintptr, GLsizeiptr, GLbitfield);
using FlushMappedBufferRangeFn = void (*)(GLenum, GLintptr, GLsizeiptr);
using UnmapBufferFn = GLboolean (*)(GLenum);
using BindBufferBaseFn = void (*)(GLenum, GLuint, GLuint);

// Reads the slot from the active table at each call. The result is null when no table is active or
// the slot is empty, so callers test it before use.
template <class Fn> Fn EntryPoint(void* GlesEntryPoints::*slot) {
    const GlesEntryPoints* e = GetActiveGlesEntryPoints();
    return e != nullptr ? reinterpret_cast<Fn>(e->*slot) : nullptr;
}

} // namespace

DataBufferGLES30::DataBufferGLES30(DataBufferPoolGLES30& pool, uint32_t size, int bindingClass)
    : m_Pool(pool), m_Size(size), m_Class(bindingClass) {
    if (bindingClass >= 0 && bindingClass < kDataBufferClassCount) {
        m_Target = kBindingClasses[bindingClass].target;
        m_Usage = kBindingClasses[bindingClass].usage;
    } else {
        char message[64];
        std::snprintf(message, sizeof(message), "ERROR: Invalid DataBufferGLES30 binding: %d", bindingClass);
        ErrorString(message);
        std::snprintf(message, sizeof(message), "ERROR: Invalid DataBufferGLES30 usage: %d", bindingClass);
        ErrorString(message);
        // An invalid class still leaves the object with a usable target and usage, so the later GL
        // calls have defined arguments.
        m_Target = GL_COPY_WRITE_BUFFER;
        m_Usage = GL_DYNAMIC_DRAW;
    }
    glGenBuffers(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30() {
    // ForgetName leaves the name at 0, which makes this destructor skip GL entirely after a
    // context loss.
    if (m_Name != 0) {
        UnregisterGlesBufferMemory(m_Name);
        DeleteGlesBuffers(1, &m_Name);
    }
}

void DataBufferGLES30::ForgetName() {
    // The memory figure is keyed by the name, so it must go before the name is cleared.
    UnregisterGlesBufferMemory(m_Name);
    m_Name = 0;
}

void DataBufferGLES30::Specify(uint32_t size, const void* data) {
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindBuffer(m_Target, m_Name);
    // This replaces the whole storage, so earlier contents are lost even when the size stays the
    // same.
    gl.BufferData(m_Target, GLsizeiptr(size), data, m_Usage);
    gl.BindBuffer(m_Target, 0);
    m_Size = size;
    m_Allocated = true;
    m_SpecifiedFrame = m_Pool.GetFrame();
    RegisterGlesBufferMemory(m_Name, size);
}

// Growing discards the contents, and a buffer that is already large enough is never shrunk.
void DataBufferGLES30::EnsureSize(uint32_t size) {
    if (!m_Allocated || m_Size < size)
        SpecifyEmpty(size);
}

void DataBufferGLES30::Update(uint32_t offset, uint32_t length, const void* data) {
    if (!m_Allocated) {
        // A first write that covers the whole buffer allocates and fills it in one call. With a
        // size of 1024, writing 256 bytes at 256 instead allocates 1024 empty bytes first and then
        // writes the part.
        if (offset == 0 && length == m_Size) {
            Specify(length, data);
            return;
        }
        SpecifyEmpty(m_Size);
    }
    // The sum is taken in 64 bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32
    // bits and pass the test.
    if (uint64_t(offset) + length > m_Size) {
        ErrorString("DataBufferGLES30: a write past the buffer's storage is refused");
        return;
    }
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindBuffer(m_Target, m_Name);
    const auto map = EntryPoint<MapBufferRangeFn>(&GlesEntryPoints::MapBufferRange);
    const auto unmap = EntryPoint<UnmapBufferFn>(&GlesEntryPoints::UnmapBuffer);
    if (GetDeviceCaps().avoidBufferSubData && map != nullptr && unmap != nullptr) {
        void* p = map(m_Target, GLintptr(offset), GLsizeiptr(length),
                      GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (p != nullptr) {
            std::memcpy(p, data, length);
            unmap(m_Target);
        }
    } else {
        gl.BufferSubData(m_Target, GLintptr(offset), GLsizeiptr(length), data);
    }
    gl.BindBuffer(m_Target, 0);
    MarkWritten();
}

void* DataBufferGLES30::MapRange(uint32_t offset, uint32_t length, uint32_t access) {
    if (!m_Allocated)
        SpecifyEmpty(m_Size);
    const auto map = EntryPoint<MapBufferRangeFn>(&GlesEntryPoints::MapBufferRange);
    if (map == nullptr || uint64_t(offset) + length > m_Size)
        return nullptr;
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindBuffer(m_Target, m_Name);
    void* p = map(m_Target, GLintptr(offset), GLsizeiptr(length), access);
    // A mapping belongs to the buffer object, not to the target, so the pointer outlives this
    // unbinding. FlushRange and Unmap bind the buffer again because GL finds the mapping through
    // the target.
    gl.BindBuffer(m_Target, 0);
    return p;
}

void DataBufferGLES30::FlushRange(uint32_t offset, uint32_t length) {
    const auto flush = EntryPoint<FlushMappedBufferRangeFn>(&GlesEntryPoints::FlushMappedBufferRange);
    if (flush == nullptr)
        return;
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindBuffer(m_Target, m_Name);
    flush(m_Target, GLintptr(offset), GLsizeiptr(length));
    gl.BindBuffer(m_Target, 0);
}

void DataBufferGLES30::Unmap() {
    const auto unmap = EntryPoint<UnmapBufferFn>(&GlesEntryPoints::UnmapBuffer);
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindBuffer(m_Target, m_Name);
    if (unmap != nullptr)
        unmap(m_Target);
    gl.BindBuffer(m_Target, 0);
    MarkWritten();
}

void DataBufferGLES30::MarkWritten() {
    m_WrittenFrame = m_Pool.GetFrame();
}

void DataBufferGLES30::MarkUsed() {
    m_UsedFrame = m_Pool.GetFrame();
}

bool DataBufferGLES30::IsRecentlyUsed() const {
    // A buffer used in frame 7 is recent in frames 7 and 8 and no longer in 9. Unsigned
    // subtraction keeps this right when the counter wraps. The stamp starts at 0, so a buffer
    // never marked counts as used in frame 0.
    return m_Pool.GetFrame() - m_UsedFrame < 2u;
}

// Deletes only the buffers the pool holds; those handed out belong to their callers.
DataBufferPoolGLES30::~DataBufferPoolGLES30() {
    for (DataBufferGLES30* buffer : m_Pending)
        delete buffer;
    for (auto& list : m_Free)
        for (auto& entry : list)
            delete entry.second;
}

DataBufferGLES30* DataBufferPoolGLES30::Acquire(uint32_t size, int bindingClass) {
    if (bindingClass < 0 || bindingClass >= kDataBufferClassCount) {
        // The buffer would have no free list to return to: refused after the report a buffer of that class gives.
        DataBufferGLES30 refused(*this, size, bindingClass);
        return nullptr;
    }
    std::multimap<uint32_t, DataBufferGLES30*>& list = m_Free[bindingClass];
    // Finds the smallest free buffer that fits. A request for 1000 bytes accepts sizes 1000 to
    // 1999 and rejects 2000, which limits wasted storage. The returned buffer keeps its own larger
    // size.
    auto found = list.lower_bound(size);
    if (found != list.end() && uint64_t(found->first) < 2ull * size) {
        DataBufferGLES30* buffer = found->second;
        list.erase(found);
        return buffer;
    }
    return new DataBufferGLES30(*this, size, bindingClass);
}

// Ownership passes back to the pool, so a buffer may be released only once per acquire. The free
// list is keyed by the size at this moment, which Specify may have changed since the buffer was
// acquired.
void DataBufferPoolGLES30::Release(DataBufferGLES30* buffer) {
    if (buffer == nullptr)
        return;
    if (buffer->IsRecentlyUsed())
        m_Pending.push_back(buffer);
    else
        m_Free[buffer->GetBindingClass()].emplace(buffer->GetSize(), buffer);
}

void DataBufferPoolGLES30::EndFrame() {
    ++m_Frame;
    for (size_t i = 0; i < m_Pending.size();) {
        DataBufferGLES30* buffer = m_Pending[i];
        // The exact opposite of IsRecentlyUsed, tested after the frame has advanced: a buffer used
        // in frame 7 becomes free when the counter reaches 9.
        if (m_Frame - buffer->GetUsedFrame() > 1u) {
            m_Free[buffer->GetBindingClass()].emplace(buffer->GetSize(), buffer);
            // The last entry fills the gap, so the index stays put to test the moved one. Pending
            // order doesn't matter.
            m_Pending[i] = m_Pending.back();
            m_Pending.pop_back();
        } else {
            ++i;
        }
    }
    if (m_Frame % 10 != 0)
        return;
    for (auto& list : m_Free) {
        for (auto it = list.begin(); it != list.end();) {
            DataBufferGLES30* buffer = it->second;
            const float idle = float(m_Frame - buffer->GetUsedFrame());
            // Size counts as extra idle time, capped at 50 frames. A tiny buffer goes after about
            // 59 idle frames, one of 60000 bytes after about 49, and one of 300000 bytes or more
            // after about 9. As the check runs every tenth frame, deletion waits for the next such
            // frame.
            if (idle + std::min(float(buffer->GetSize()) * 0.00016666666f, 50.0f) >= 59.0f) {
                delete buffer;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Reaches pending and free buffers only. One still held by a caller keeps its name until the
// holder calls ForgetName. The frame counter runs on, so existing stamps stay comparable.
void DataBufferPoolGLES30::ForgetAll() {
    for (DataBufferGLES30* buffer : m_Pending) {
        buffer->ForgetName();
        delete buffer;
    }
    m_Pending.clear();
    for (auto& list : m_Free) {
        for (auto& entry : list) {
            entry.second->ForgetName();
            delete entry.second;
        }
        list.clear();
    }
}

DataBufferPoolGLES30& GetDataBufferPoolGLES30() {
    // Never destroyed: its buffers are GL objects of a context that may be gone by exit.
    static DataBufferPoolGLES30* pool = new DataBufferPoolGLES30();
    return *pool;
}

DataBufferGLES30* AcquireDataBuffer(uint32_t size, int bindingClass) {
    return GetDataBufferPoolGLES30().Acquire(size, bindingClass);
}

void ReleaseDataBuffer(DataBufferGLES30* buffer) {
    GetDataBufferPoolGLES30().Release(buffer);
}

void UniformBufferSetGLES30::Create(int blockID, int size) {
    // The size must fit the upper 16 bits of the key. Block 3 with 256 bytes gives 0x01000003, so
    // the block ID has to fit the lower 16 bits.
    if (size <= 0 || size > 0xFFFF)
        return;
    const uint32_t key = uint32_t(blockID) | uint32_t(size) << 16;
    if (std::find(keys.begin(), keys.end(), key) != keys.end())
        return;
    Entry entry;
    entry.copy.assign(size_t(size), 0);
    glGenBuffers(1, &entry.name);
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindBuffer(GL_UNIFORM_BUFFER, entry.name);
    // Only reserves storage; the entry starts dirty, so the first Upload sends the zeroed copy.
    gl.BufferData(GL_UNIFORM_BUFFER, GLsizeiptr(size), nullptr, GL_DYNAMIC_DRAW);
    RegisterGlesBufferMemory(entry.name, size_t(size), kGlesUniformBufferMemoryTag);
    // Keys and entries run in parallel: position i in one describes position i in the other. Both
    // are only appended to until Clear, so an index from Find stays valid until then.
    keys.push_back(key);
    entries.push_back(std::move(entry));
}

int UniformBufferSetGLES30::Find(int blockID, int bindingPoint, int size) {
    const uint32_t key = uint32_t(blockID) | uint32_t(size) << 16;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != key)
            continue;
        if (bindingPoint >= 0)
            entries[i].bindingPoint = int16_t(bindingPoint);
        return int(i);
    }
    return -1;
}

// Leaves boundBuffers alone, since GL's bindings haven't changed. A buffer that gets the same
// point back needs no new bind.
void UniformBufferSetGLES30::ResetBindings() {
    for (Entry& entry : entries)
        entry.bindingPoint = -1;
}

void UniformBufferSetGLES30::Write(int index, uint32_t offset, const void* data, uint32_t length) {
    if (index < 0 || size_t(index) >= entries.size())
        return;
    Entry& entry = entries[size_t(index)];
    if (uint64_t(offset) + length > entry.copy.size())
        return;
    uint8_t* at = entry.copy.data() + offset;
    // Rewriting equal bytes leaves the entry's dirty flag as it was, which saves an upload.
    if (std::memcmp(at, data, length) == 0)
        return;
    std::memcpy(at, data, length);
    entry.dirty = true;
}

void UniformBufferSetGLES30::Upload() {
    GlesFunctions& gl = GetGlesFunctions();
    const auto bindBase = EntryPoint<BindBufferBaseFn>(&GlesEntryPoints::BindBufferBase);
    for (Entry& entry : entries) {
        if (entry.dirty) {
            gl.BindBuffer(GL_UNIFORM_BUFFER, entry.name);
            // Sends the whole copy even if one byte changed.
            gl.BufferData(GL_UNIFORM_BUFFER, GLsizeiptr(entry.copy.size()), entry.copy.data(), GL_DYNAMIC_DRAW);
        }
        // The cache skips binds GL already has, and holds only while these points are bound
        // through here. If buffers 5 and 6 both ask for point 2, each Upload binds 5 and then 6,
        // and the later entry wins.
        if (entry.bindingPoint >= 0 && entry.bindingPoint < 16 && boundBuffers[entry.bindingPoint] != entry.name) {
            if (bindBase != nullptr)
                bindBase(GL_UNIFORM_BUFFER, GLuint(entry.bindingPoint), entry.name);
            boundBuffers[entry.bindingPoint] = entry.name;
        }
        entry.dirty = false;
    }
}

void UniformBufferSetGLES30::Clear() {
    // GL may hand out a deleted name again. A stale cache entry would then match the new buffer
    // and skip its bind.
    std::fill(std::begin(boundBuffers), std::end(boundBuffers), 0u);
    for (Entry& entry : entries) {
        if (entry.name != 0) {
            UnregisterGlesBufferMemory(entry.name, kGlesUniformBufferMemoryTag);
            DeleteGlesBuffers(1, &entry.name);
        }
    }
    entries.clear();
    keys.clear();
}
