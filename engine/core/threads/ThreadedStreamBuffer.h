#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

class Mutex;
class Semaphore;

// Carries a stream of bytes from one writer thread to one reader thread. As a ring buffer each side works on its
// own position without locking and synchronises only when it reaches the limit the other side has published.
// The same class also serves as a growable single-thread buffer and as a read-only view of existing data.
//
// Each value is reserved at the side's position rounded up to its alignment; the reader must reserve the same
// sizes and alignments in the same order as the writer, which is what makes both sides wrap at the same place.
// The writer makes data visible with WriteSubmitData; the reader hands room back with ReadReleaseData.
class ThreadedStreamBuffer {
public:
    enum Mode : int32_t {
        kModeThreaded = 0,         // ring buffer between two threads
        kModeReadOnly = 1,         // view of memory it does not own; also the empty state
        kModeGrowable = 2,         // growable buffer for one thread
        kModeThreadedInMemory = 3, // ring buffer placed in memory given by the caller
    };

    // One side's position record. In caller memory (CreateFromMemory) the reader's record comes first.
    struct BufferState {
        uint32_t position;          // offset of the next byte to read or write
        uint32_t limit;             // how far this side may go without synchronising
        uint32_t lap;               // number of times this side wrapped
        uint32_t publishedPosition; // read by the other side
        uint32_t publishedLap;      // changed together with the position, under the mutex
    };

    static constexpr uint32_t kDefaultGrowStep = 8192;
    static constexpr uint32_t kStreamingChunkMarker = 1234;

    ThreadedStreamBuffer();
    ~ThreadedStreamBuffer();
    ThreadedStreamBuffer(const ThreadedStreamBuffer&) = delete;
    ThreadedStreamBuffer& operator=(const ThreadedStreamBuffer&) = delete;

    // A buffer of its own of the given size (none for 0). Ring modes also create their lock and semaphores.
    void Create(Mode mode, uint32_t size);
    // Places the reader's record, then the writer's, at the start of memory, and the buffer in the rest. Only the
    // ring modes can live in caller memory; false (with an error) for another mode or memory too small or
    // misaligned for the records. The memory must outlive the buffer and is never freed here.
    bool CreateFromMemory(Mode mode, uint32_t size, void* memory);
    // A read-only view of size bytes of data.
    void CreateReadOnly(const void* data, uint32_t size);
    // Frees what this buffer allocated and returns it to the empty state; it can be created again.
    void Destroy();
    // Both sides back to the start of the buffer.
    void Reset();

    Mode GetMode() const { return m_Mode; }
    char* GetBufferPtr() const { return m_Buffer; }
    uint32_t GetBufferSize() const { return m_BufferSize; }
    // Bytes written for a growable buffer, otherwise the buffer size.
    uint32_t GetCurrentSize() const;
    void SetGrowStep(uint32_t step) { m_GrowStep = step != 0 ? step : kDefaultGrowStep; }

    // Writer side. Reserves size bytes at the next multiple of alignment and returns them, waiting for the reader
    // to release room when needed; null (with an error) when the request can never be met.
    void* GetWritePointer(uint32_t size, uint32_t alignment);
    template <typename T> bool WriteValueType(const T& value, uint32_t alignment = alignof(T)) {
        void* target = GetWritePointer(uint32_t(sizeof(T)), alignment);
        if (target == nullptr)
            return false;
        std::memcpy(target, &value, sizeof(T));
        return true;
    }
    // Publishes everything written so far to the reader.
    void WriteSubmitData();
    // A size word, then the data in pieces of at most chunkSize bytes (each padded to alignment and followed by a
    // marker word), submitting after each piece so that the reader can start before the whole block is written.
    bool WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Reader side, the mirror of the writer's: waits for the writer when the data is not there yet.
    const void* GetReadPointer(uint32_t size, uint32_t alignment);
    // The value read, or a value-initialised one when the read failed.
    template <typename T> T ReadValueType(uint32_t alignment = alignof(T)) {
        T value{};
        const void* source = GetReadPointer(uint32_t(sizeof(T)), alignment);
        if (source != nullptr)
            std::memcpy(&value, source, sizeof(T));
        return value;
    }
    // Hands the room of everything read so far back to the writer.
    void ReadReleaseData();
    // Consumes what WriteStreamingData wrote with the same size, alignment and chunk size; a null destination
    // skips the data but still releases it.
    bool ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Seconds each side has spent blocked on the other.
    double GetReadWaitTime() const { return m_ReaderWaitTime; }
    double GetWriteWaitTime() const { return m_WriterWaitTime; }

private:
    bool IsRing() const { return m_Mode == kModeThreaded || m_Mode == kModeThreadedInMemory; }
    void InitializeStates(BufferState* reader, BufferState* writer);
    void CreateSynchronization();
    void DestroySynchronization();
    // Makes room for [start, end) or fails; start and end may move to the start of the buffer (wrap).
    bool HandleWriteOverflow(uint64_t& start, uint64_t& end);
    bool HandleReadOverflow(uint64_t& start, uint64_t& end);
    void Publish(BufferState& state);
    void WakeReader();
    void WakeWriter();

    Mode m_Mode;
    char* m_Buffer;
    uint32_t m_BufferSize;
    uint32_t m_GrowStep;
    bool m_OwnsBuffer;
    BufferState* m_Reader;
    BufferState* m_Writer;
    BufferState m_States[2];
    Mutex* m_Mutex;
    Semaphore* m_ReadSemaphore;
    Semaphore* m_WriteSemaphore;
    uint32_t m_WriterLapEnd; // where the writer's previous lap ended; private to the writer
    std::atomic<int32_t> m_ReaderWaiting;
    std::atomic<int32_t> m_WriterWaiting;
    double m_ReaderWaitTime;
    double m_WriterWaitTime;
};
