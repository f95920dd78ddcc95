/*
 * Passes a byte stream from one writer to one reader through a fixed view of data, a growable
 * block or a ring. GetWritePointer and GetReadPointer advance their side's own position and enter
 * the overflow handlers only when a request passes that side's cached limit. In a ring the
 * handlers wrap to the start and sleep until the other side has published enough progress.
 * WriteSubmitData and ReadReleaseData do that publishing, so a side that stops calling them can
 * leave the other asleep.
 */
#include "engine/core/threads/ThreadedStreamBuffer.h"

#include <cstdio>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/threads/Mutex.h"
#include "engine/core/threads/Semaphore.h"
#include "engine/core/utility/SystemInfo.h"

namespace {
// The published position and lap are the only fields one side reads of the other's record.
uint32_t LoadShared(uint32_t& field) {
    // atomic_ref gives sequentially consistent access to a plain integer, so the record itself
    // stays a simple struct that can also be laid over caller memory.
    return std::atomic_ref<uint32_t>(field).load();
}
void StoreShared(uint32_t& field, uint32_t value) {
    std::atomic_ref<uint32_t>(field).store(value);
}

// Rounds up to a multiple of the alignment: 13 with 8 gives (13 + 7) / 8 * 8 = 16. The sum is 64
// bits wide so that a position near 4 GiB does not wrap. An alignment of 0 would divide by zero,
// which is why the public methods turn 0 into 1 first.
uint64_t AlignUp(uint64_t value, uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

void ReportRequestTooLarge(uint64_t request, uint32_t bufferSize) {
    char text[160];
    std::snprintf(text, sizeof(text),
                  "ThreadedStreamBuffer: a request of %llu bytes does not fit in the ring buffer of %u bytes",
                  static_cast<unsigned long long>(request), bufferSize);
    ErrorString(text);
}
} // namespace

ThreadedStreamBuffer::ThreadedStreamBuffer()
    : m_Mode(kModeReadOnly), m_Buffer(nullptr), m_BufferSize(0), m_GrowStep(kDefaultGrowStep), m_OwnsBuffer(false),
      m_Reader(&m_States[0]), m_Writer(&m_States[1]), m_States{}, m_Mutex(nullptr), m_ReadSemaphore(nullptr),
      m_WriteSemaphore(nullptr), m_WriterLapEnd(0), m_ReaderWaiting(0), m_WriterWaiting(0), m_ReaderWaitTime(0.0),
      m_WriterWaitTime(0.0) {}

ThreadedStreamBuffer::~ThreadedStreamBuffer() {
    Destroy();
}

// The records may lie in this object or in caller memory. Both are reset here, and the creating
// method must then set the limit of the side that can move at once: the writer's for an empty
// buffer, the reader's for existing data.
void ThreadedStreamBuffer::InitializeStates(BufferState* reader, BufferState* writer) {
    m_Reader = reader;
    m_Writer = writer;
    m_WriterLapEnd = 0;
    *m_Reader = BufferState{};
    *m_Writer = BufferState{};
}

void ThreadedStreamBuffer::CreateSynchronization() {
    // Both ring modes wrap under the mutex and block on the semaphores, whoever owns the buffer memory. They are
    // plain new-expressions, so they count under the new/delete label, not under the buffer's.
    m_Mutex = new Mutex();
    m_ReadSemaphore = new Semaphore();
    m_WriteSemaphore = new Semaphore();
}

// Deleting null does nothing, so this also serves the modes that never made these objects. The
// pointers are cleared because Destroy can run repeatedly and Publish takes a null mutex to mean
// that there is no ring.
void ThreadedStreamBuffer::DestroySynchronization() {
    delete m_Mutex;
    delete m_ReadSemaphore;
    delete m_WriteSemaphore;
    m_Mutex = nullptr;
    m_ReadSemaphore = nullptr;
    m_WriteSemaphore = nullptr;
}

void ThreadedStreamBuffer::Create(Mode mode, uint32_t size) {
    Destroy();
    m_Mode = mode;
    InitializeStates(&m_States[0], &m_States[1]);
    if (size != 0) {
        m_Buffer = static_cast<char*>(MallocInternal(size, 16, kMemUtility, 0, __FILE__, __LINE__));
        // A failed allocation leaves a buffer of size 0. A growable one then gets its memory at
        // the first write, as it does when created with size 0; a ring refuses requests as too
        // large.
        if (m_Buffer == nullptr)
            size = 0;
        m_OwnsBuffer = m_Buffer != nullptr;
    }
    m_BufferSize = size;
    m_Writer->limit = size;
    if (IsRing())
        CreateSynchronization();
}

bool ThreadedStreamBuffer::CreateFromMemory(Mode mode, uint32_t size, void* memory) {
    Destroy();
    const uint32_t recordBytes = 2 * sizeof(BufferState);
    // A growable buffer would reallocate memory it was given.
    if (mode == kModeGrowable) {
        ErrorString("ThreadedStreamBuffer: a growable buffer cannot be placed in caller memory");
        return false;
    }
    if (memory == nullptr || size < recordBytes || reinterpret_cast<uintptr_t>(memory) % alignof(BufferState) != 0) {
        ErrorString("ThreadedStreamBuffer: the memory given is too small or misaligned");
        return false;
    }
    m_Mode = mode;
    // The memory holds the reader's record, the writer's record and then the data, so the ring is
    // smaller than the given size by the two records.
    BufferState* records = static_cast<BufferState*>(memory);
    InitializeStates(&records[0], &records[1]);
    m_Buffer = static_cast<char*>(memory) + recordBytes;
    m_BufferSize = size - recordBytes;
    m_OwnsBuffer = false;
    m_Writer->limit = m_BufferSize;
    if (IsRing())
        CreateSynchronization();
    return true;
}

void ThreadedStreamBuffer::CreateReadOnly(const void* data, uint32_t size) {
    Destroy();
    m_Mode = kModeReadOnly;
    InitializeStates(&m_States[0], &m_States[1]);
    // The const is cast away only to fit the shared field; HandleWriteOverflow refuses writes in
    // this mode. The data is not copied and must outlive its use here.
    m_Buffer = static_cast<char*>(const_cast<void*>(data));
    m_BufferSize = data != nullptr ? size : 0;
    m_OwnsBuffer = false;
    m_Reader->limit = m_BufferSize;
}

// Brings the object back to an empty read-only state, which is why each creating method calls it
// first. Neither side may still be using the buffer, since the mutex and semaphores are deleted.
void ThreadedStreamBuffer::Destroy() {
    // Only memory allocated here is freed: a view's data and a ring in caller memory belong to the caller.
    if (m_OwnsBuffer)
        FreeAllocInternal(m_Buffer, kMemUtility);
    DestroySynchronization();
    m_States[0] = BufferState{};
    m_States[1] = BufferState{};
    m_Reader = &m_States[0];
    m_Writer = &m_States[1];
    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_BufferSize = 0;
    m_GrowStep = kDefaultGrowStep;
    m_OwnsBuffer = false;
    m_WriterLapEnd = 0;
    m_ReaderWaiting.store(0);
    m_WriterWaiting.store(0);
    m_ReaderWaitTime = 0.0;
    m_WriterWaitTime = 0.0;
}

// Rewinds both sides but keeps the memory, its size and the synchronization objects. The records
// are overwritten without the lock, so reader and writer must both be idle.
void ThreadedStreamBuffer::Reset() {
    m_WriterLapEnd = 0;
    *m_Reader = BufferState{};
    *m_Writer = BufferState{};
    if (m_Mode == kModeReadOnly)
        m_Reader->limit = m_BufferSize;
    else
        m_Writer->limit = m_BufferSize;
}

uint32_t ThreadedStreamBuffer::GetCurrentSize() const {
    // For a growable buffer this is the bytes written, alignment padding included; otherwise it is
    // the capacity or the length of the view.
    return m_Mode == kModeGrowable ? m_Writer->position : m_BufferSize;
}

void* ThreadedStreamBuffer::GetWritePointer(uint32_t size, uint32_t alignment) {
    if (alignment == 0)
        alignment = 1;
    // From position 10, 8 bytes aligned to 4 take 12 to 20. If the limit covers 20, no lock is
    // touched. Otherwise the handler gets start and end by reference, because a wrap moves them to
    // 0 and 8. In a growable buffer a later write may reallocate, so the returned pointer holds
    // only until then.
    uint64_t start = AlignUp(m_Writer->position, alignment);
    uint64_t end = start + size;
    if (end > m_Writer->limit && !HandleWriteOverflow(start, end))
        return nullptr;
    m_Writer->position = uint32_t(end);
    return m_Buffer + start;
}

const void* ThreadedStreamBuffer::GetReadPointer(uint32_t size, uint32_t alignment) {
    if (alignment == 0)
        alignment = 1;
    // In a ring the returned bytes stay intact until ReadReleaseData publishes a position past
    // them; after that the writer may reuse the space.
    uint64_t start = AlignUp(m_Reader->position, alignment);
    uint64_t end = start + size;
    if (end > m_Reader->limit && !HandleReadOverflow(start, end))
        return nullptr;
    m_Reader->position = uint32_t(end);
    return m_Buffer + start;
}

void ThreadedStreamBuffer::Publish(BufferState& state) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // Within a lap one atomic store is enough and the lock is skipped. The overflow handlers load
    // position and lap while holding the mutex, so a lap change published under it cannot be seen
    // half done.
    if (state.publishedLap == state.lap || m_Mutex == nullptr) {
        StoreShared(state.publishedPosition, state.position);
    } else {
        // The other side must see the new lap and its position together.
        Mutex::AutoLock lock(*m_Mutex);
        StoreShared(state.publishedPosition, state.position);
        StoreShared(state.publishedLap, state.lap);
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

// The exchange from 1 to 0 claims the reader's registered wait, so that when both threads try to
// wake it only one signals. With no wait registered the semaphore is not touched, which matters in
// growable mode, where it is null.
void ThreadedStreamBuffer::WakeReader() {
    int32_t waiting = 1;
    if (m_ReaderWaiting.compare_exchange_strong(waiting, 0))
        m_ReadSemaphore->Signal();
}

void ThreadedStreamBuffer::WakeWriter() {
    int32_t waiting = 1;
    if (m_WriterWaiting.compare_exchange_strong(waiting, 0))
        m_WriteSemaphore->Signal();
}

void ThreadedStreamBuffer::WriteSubmitData() {
    // Publishing must come first: a reader woken earlier could look before the new position is
    // there and go back to sleep.
    Publish(*m_Writer);
    WakeReader();
}

void ThreadedStreamBuffer::ReadReleaseData() {
    Publish(*m_Reader);
    WakeWriter();
}

bool ThreadedStreamBuffer::HandleWriteOverflow(uint64_t& start, uint64_t& end) {
    if (m_Mode == kModeReadOnly) {
        ErrorString("ThreadedStreamBuffer: cannot write to a read-only buffer");
        return false;
    }
    if (m_Mode == kModeGrowable) {
        const uint64_t request = end - start;
        // With a size of 60, a grow step of 16 and a request for 24 bytes this gives 84. If
        // alignment moved the start to 64, the end is 88 and the check below raises the size to
        // that.
        uint64_t newSize = uint64_t(m_BufferSize) + (request > m_GrowStep ? request : m_GrowStep);
        // Alignment padding can put end past size + request: grow at least to end.
        if (newSize < end)
            newSize = end;
        if (newSize > UINT32_MAX) {
            ErrorString("ThreadedStreamBuffer: a growable buffer cannot grow past 4 GiB");
            return false;
        }
        void* grown = ReallocInternal(m_Buffer, size_t(newSize), 16, kMemUtility, 0, __FILE__, __LINE__);
        // The buffer, size and limit are still the old ones here, so what was written before stays
        // readable.
        if (grown == nullptr)
            return false;
        m_Buffer = static_cast<char*>(grown);
        m_OwnsBuffer = true;
        m_BufferSize = uint32_t(newSize);
        m_Writer->limit = m_BufferSize;
        return true;
    }
    if (end - start > m_BufferSize) {
        // Waiting could never make room for it.
        ReportRequestTooLarge(end - start, m_BufferSize);
        return false;
    }

    BufferState& writer = *m_Writer;
    BufferState& reader = *m_Reader;
    m_Mutex->Lock();
    // A request is never split across the end. In a ring of 100, 20 bytes at 90 would end at 110,
    // so they go to 0 to 20 of the next lap and the last 10 bytes stay unused. The reader finds
    // the same wrap only by computing it from its own requests, so it must ask for the same sizes
    // and alignments in the same order.
    if (end > m_BufferSize) {
        end -= start;
        start = 0;
        m_WriterLapEnd = writer.position;
        writer.position = 0;
        ++writer.lap;
    }
    for (;;) {
        const uint32_t readerPosition = LoadShared(reader.publishedPosition);
        const uint32_t readerLap = LoadShared(reader.publishedLap);
        // On the same lap the writer is ahead of the reader, and everything up to the buffer's end
        // is free. One lap ahead, it may go only as far as the reader has released: with the
        // reader at 40, a request ending at 60 waits. Further ahead, nothing may be written yet.
        if (readerLap == writer.lap)
            writer.limit = m_BufferSize;
        else if (readerLap + 1 == writer.lap)
            // A reader that has released the whole previous lap holds nothing: the ring is empty, even though the
            // reader has not wrapped yet. Stopping at its position would wait forever for a request longer than it.
            writer.limit = readerPosition >= m_WriterLapEnd ? m_BufferSize : readerPosition;
        else
            writer.limit = 0;
        if (writer.limit >= end)
            break;

        // The wait is registered before the published values are checked again. Either the reader
        // sees the registration and signals, or this thread sees the reader's progress and signals
        // itself; in the other order a release between the two steps could be lost and the writer
        // would sleep on.
        m_WriterWaiting.fetch_add(1);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Mutex->Unlock();
        // A release that came in since the read above would otherwise be missed: let the wait fall through.
        if (LoadShared(reader.publishedPosition) != readerPosition || LoadShared(reader.publishedLap) != readerLap)
            WakeWriter();
        // Lets a reader that is asleep check again before this side goes to sleep too.
        WakeReader();
        const double waitStart = GetTimeSinceStartup();
        m_WriteSemaphore->WaitForSignal();
        m_WriterWaitTime += GetTimeSinceStartup() - waitStart;
        // A wake-up is only a hint: the loop reloads the reader's progress and may wait again. The
        // wrap above stays outside the loop so that it happens once per request.
        m_Mutex->Lock();
    }
    m_Mutex->Unlock();
    return true;
}

bool ThreadedStreamBuffer::HandleReadOverflow(uint64_t& start, uint64_t& end) {
    if (m_Mode == kModeReadOnly) {
        ErrorString("ThreadedStreamBuffer: read past the end of the data");
        return false;
    }
    if (m_Mode == kModeGrowable) {
        // One thread: only what it has written already can be read.
        m_Reader->limit = m_Writer->position;
        if (end <= m_Reader->limit)
            return true;
        ErrorString("ThreadedStreamBuffer: read past the end of the data");
        return false;
    }
    if (end - start > m_BufferSize) {
        ReportRequestTooLarge(end - start, m_BufferSize);
        return false;
    }

    BufferState& reader = *m_Reader;
    BufferState& writer = *m_Writer;
    m_Mutex->Lock();
    // Mirrors the writer's wrap, so both sides skip the same unused tail.
    if (end > m_BufferSize) {
        end -= start;
        start = 0;
        reader.position = 0;
        ++reader.lap;
    }
    for (;;) {
        const uint32_t writerPosition = LoadShared(writer.publishedPosition);
        const uint32_t writerLap = LoadShared(writer.publishedLap);
        // On the same lap the reader may go up to what was submitted. With the writer one lap
        // ahead, the rest of the old lap is complete, and matching requests make the reader wrap
        // where the writer did. A reader that wrapped first gets 0 and waits until the writer
        // submits something on the new lap.
        if (writerLap == reader.lap)
            reader.limit = writerPosition;
        else if (writerLap == reader.lap + 1)
            reader.limit = m_BufferSize;
        else
            reader.limit = 0;
        if (reader.limit >= end)
            break;

        // The same register, recheck and sleep sequence as in HandleWriteOverflow, with the roles
        // exchanged.
        m_ReaderWaiting.fetch_add(1);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Mutex->Unlock();
        if (LoadShared(writer.publishedPosition) != writerPosition || LoadShared(writer.publishedLap) != writerLap)
            WakeReader();
        WakeWriter();
        const double waitStart = GetTimeSinceStartup();
        m_ReadSemaphore->WaitForSignal();
        m_ReaderWaitTime += GetTimeSinceStartup() - waitStart;
        m_Mutex->Lock();
    }
    m_Mutex->Unlock();
    return true;
}

// Writes a 4-byte length, then each chunk padded with zeros to the alignment and followed by a
// marker. Ten bytes in chunks of 4, aligned to 4, become pieces of 4, 4 and 2, the last with 2
// zero bytes. On failure the chunks already submitted stay in the stream.
bool ThreadedStreamBuffer::WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize) {
    if (chunkSize == 0 || (data == nullptr && size != 0)) {
        ErrorString("ThreadedStreamBuffer: streaming needs data and a chunk size");
        return false;
    }
    if (alignment == 0)
        alignment = 1;
    if (!WriteValueType<uint32_t>(size, 4))
        return false;
    const char* source = static_cast<const char*>(data);
    // A 32-bit offset could wrap for sizes near 4 GiB and the loop would not end.
    for (uint64_t offset = 0; offset < size; offset += chunkSize) {
        const uint32_t piece = uint32_t(size - offset < chunkSize ? size - offset : chunkSize);
        const uint64_t padded = AlignUp(piece, alignment);
        char* target = static_cast<char*>(GetWritePointer(uint32_t(padded), alignment));
        if (target == nullptr)
            return false;
        std::memcpy(target, source + offset, piece);
        std::memset(target + piece, 0, size_t(padded - piece));
        if (!WriteValueType<uint32_t>(kStreamingChunkMarker, 4))
            return false;
        // Submitting each chunk lets the reader free space meanwhile, so the data may be larger
        // than the ring as long as each padded chunk fits.
        WriteSubmitData();
    }
    // Needed when size is 0: the loop has not run, and the length word would stay unpublished.
    WriteSubmitData();
    return true;
}

// The counterpart of WriteStreamingData. The length word and markers are stepped over and the
// arguments alone drive the loop, so size, alignment and chunk size must equal the writer's. A
// null destination consumes the data without copying it.
bool ThreadedStreamBuffer::ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize) {
    if (chunkSize == 0) {
        ErrorString("ThreadedStreamBuffer: streaming needs data and a chunk size");
        return false;
    }
    if (alignment == 0)
        alignment = 1;
    if (GetReadPointer(4, 4) == nullptr)
        return false;
    char* target = static_cast<char*>(destination);
    for (uint64_t offset = 0; offset < size; offset += chunkSize) {
        const uint32_t piece = uint32_t(size - offset < chunkSize ? size - offset : chunkSize);
        const void* source = GetReadPointer(uint32_t(AlignUp(piece, alignment)), alignment);
        if (source == nullptr)
            return false;
        if (target != nullptr)
            std::memcpy(target + offset, source, piece);
        if (GetReadPointer(4, 4) == nullptr)
            return false;
        // Released only after the copy, since the writer may overwrite the chunk from here on.
        ReadReleaseData();
    }
    return true;
}
