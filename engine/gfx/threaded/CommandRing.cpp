#include <chrono>
#include <cstdlib>
#include <limits>
#include <new>

#include "engine/core/log/Log.h"
#include "engine/gfx/threaded/CommandStream.h"

namespace {

constexpr size_t kControlBytes = (sizeof(CommandRingControl) + 63u) & ~size_t(63);

} // namespace

CommandRing::CommandRing(size_t bytes) {
    const size_t capacity = std::max<size_t>(bytes, 64) & ~size_t(3);
    m_Owned = static_cast<uint8_t*>(std::calloc(1, kControlBytes + capacity));
    if (m_Owned == nullptr)
        throw std::bad_alloc();
    Attach(m_Owned, kControlBytes + capacity);
}

CommandRing::CommandRing(void* external, size_t bytes) {
    Attach(static_cast<uint8_t*>(external), bytes);
}

CommandRing::~CommandRing() {
    if (m_Owned != nullptr) {
        m_Control->~CommandRingControl();
        std::free(m_Owned);
    }
}

void CommandRing::Attach(uint8_t* memory, size_t bytes) {
    // The control words of a zero-filled block are already a valid empty ring; constructing them changes nothing.
    m_Control = reinterpret_cast<CommandRingControl*>(memory);
    m_Data = memory + kControlBytes;
    m_Capacity = bytes > kControlBytes ? (bytes - kControlBytes) & ~size_t(3) : 0;
}

uint64_t CommandRing::Place(uint64_t position, size_t size, bool raw) const {
    uint64_t start = raw ? position : (position + 3u) & ~uint64_t(3);
    const uint64_t offset = start % m_Capacity;
    if (offset + size > m_Capacity)
        start += m_Capacity - offset;
    return start;
}

bool CommandRing::WaitForSpace(uint64_t end) {
    std::atomic<uint64_t>& released = m_Control->released;
    uint64_t seen = released.load();
    if (end - seen <= m_Capacity || ReaderGone())
        return false;
    const auto begin = std::chrono::steady_clock::now();
    for (;;) {
        m_Control->writerWaiting.store(1);
        const uint32_t count = m_Control->releaseCount.load();
        seen = released.load();
        if (end - seen <= m_Capacity || ReaderGone())
            break;
        m_Control->releaseCount.wait(count);
    }
    m_Control->writerWaiting.store(0);
    m_WriterWaitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return true;
}

void CommandRing::Publish(uint64_t position) {
    m_Control->published.store(position);
    if (m_Control->readerWaiting.load() != 0) {
        m_Control->publishCount.fetch_add(1);
        m_Control->publishCount.notify_all();
    }
}

void CommandRing::WaitReleased(uint64_t position) {
    std::atomic<uint64_t>& released = m_Control->released;
    for (;;) {
        m_Control->writerWaiting.store(1);
        const uint32_t count = m_Control->releaseCount.load();
        if (released.load() >= position || ReaderGone())
            break;
        m_Control->releaseCount.wait(count);
    }
    m_Control->writerWaiting.store(0);
}

double CommandRing::TakeWriterWaitSeconds() {
    const double seconds = m_WriterWaitSeconds;
    m_WriterWaitSeconds = 0.0;
    return seconds;
}

void CommandRing::WaitForData(uint64_t end) {
    std::atomic<uint64_t>& published = m_Control->published;
    if (published.load(std::memory_order_acquire) >= end)
        return;
    for (;;) {
        m_Control->readerWaiting.store(1);
        const uint32_t count = m_Control->publishCount.load();
        if (published.load() >= end)
            break;
        m_Control->publishCount.wait(count);
    }
    m_Control->readerWaiting.store(0);
}

void CommandRing::Release(uint64_t position) {
    if (ReaderGone())
        return;
    m_Control->released.store(position);
    if (m_Control->writerWaiting.load() != 0) {
        m_Control->releaseCount.fetch_add(1);
        m_Control->releaseCount.notify_all();
    }
}

void CommandRing::CloseReader() {
    m_Control->readerGone.store(1);
    // A waiting writer sleeps until the released position changes.
    m_Control->released.store(std::numeric_limits<uint64_t>::max());
    m_Control->releaseCount.fetch_add(1);
    m_Control->releaseCount.notify_all();
}

void* CommandWriter::ReserveInRing(size_t size, bool raw) {
    if (size > m_Ring->Capacity()) {
        // Only chunked writes carry units this large; a reservation cannot, and the reader would lose step.
        ErrorString("CommandWriter: a unit larger than the command ring was refused");
        m_Bytes.resize(size);
        return m_Bytes.data();
    }
    const uint64_t start = m_Ring->Place(m_RingPos, size, raw);
    const uint64_t end = start + size;
    if (end - m_Ring->Released() > m_Ring->Capacity()) {
        // Everything reserved so far is filled: the reader may go on while this waits for room.
        m_Ring->Publish(m_RingPos);
        m_Ring->WaitForSpace(end);
    }
    m_RingPos = end;
    return m_Ring->Data() + start % m_Ring->Capacity();
}

size_t CommandWriter::WriteBytes(const void* data, size_t size) {
    if (m_Ring != nullptr && m_Ring->IsChunked(size)) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t done = 0; done < size; done += CommandRing::kChunkBytes) {
            const size_t chunk = std::min(CommandRing::kChunkBytes, size - done);
            std::memcpy(ReserveInRing(chunk, false), bytes + done, chunk);
            const uint32_t marker = CommandRing::kChunkMarker;
            std::memcpy(ReserveInRing(sizeof(marker), false), &marker, sizeof(marker));
            m_Ring->Publish(m_RingPos);
        }
        return 0;
    }
    void* p = ReserveUnit(size);
    if (size != 0)
        std::memcpy(p, data, size);
    return m_Ring != nullptr ? 0 : size_t(static_cast<uint8_t*>(p) - m_Bytes.data());
}

const uint8_t* CommandReader::ReadInRing(size_t size, bool raw, bool chunkable) {
    const size_t capacity = m_Ring->Capacity();
    if (raw || !chunkable || !m_Ring->IsChunked(size)) {
        if (size > capacity) {
            m_LostStep = m_Failed = true;
            return nullptr;
        }
        const uint64_t start = m_Ring->Place(m_RingPos, size, raw);
        m_Ring->WaitForData(start + size);
        m_RingPos = start + size;
        return m_Ring->Data() + start % capacity;
    }
    if (m_ScratchUsed == m_Scratch.size())
        m_Scratch.emplace_back();
    std::vector<uint8_t>& into = m_Scratch[m_ScratchUsed++];
    into.resize(size);
    for (size_t done = 0; done < size; done += CommandRing::kChunkBytes) {
        const size_t chunk = std::min(CommandRing::kChunkBytes, size - done);
        uint64_t start = m_Ring->Place(m_RingPos, chunk);
        m_Ring->WaitForData(start + chunk);
        std::memcpy(into.data() + done, m_Ring->Data() + start % capacity, chunk);
        start = m_Ring->Place(start + chunk, sizeof(uint32_t));
        m_Ring->WaitForData(start + sizeof(uint32_t));
        uint32_t marker = 0;
        std::memcpy(&marker, m_Ring->Data() + start % capacity, sizeof(marker));
        m_RingPos = start + sizeof(uint32_t);
        if (marker != CommandRing::kChunkMarker) {
            m_LostStep = m_Failed = true;
            return nullptr;
        }
        // The writer may be waiting for this room to write the next chunk. The marker stays held until the
        // command has run, so a writer waiting for the reader to be idle does not return early.
        m_Ring->Release(start);
    }
    return into.data();
}
