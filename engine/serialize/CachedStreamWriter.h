#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CacheWriterBase;

// Writes bytes into a CacheWriterBase block by block. Small values go in place while the locked block has room;
// the general path moves to the next block. A sink that cannot give a block makes the writer fail: the bytes are
// dropped and CompleteWriting reports false.
class CachedStreamWriter {
public:
    CachedStreamWriter();

    void InitWrite(CacheWriterBase& sink);
    // Releases the block and fixes the sink's length to the bytes written; false when anything failed.
    bool CompleteWriting();

    template <class T> void Write(const T& value) {
        if (m_BlockEnd - m_Cursor > static_cast<ptrdiff_t>(sizeof(T))) {
            std::memcpy(m_Cursor, &value, sizeof(T));
            m_Cursor += sizeof(T);
        } else {
            Write(&value, sizeof(T));
        }
    }
    void WriteByte(uint8_t value) { Write(value); }
    void Write(const void* source, size_t size);
    void WriteLarge(const void* source, size_t size);
    // Zero bytes up to the next multiple of 4.
    void Align4();

    size_t GetPosition() const;
    bool HasFailed() const { return m_Failed; }
    // Marks the output unusable (a value that the format cannot hold); CompleteWriting then reports false.
    void Fail(const char* message);
    CacheWriterBase* GetSink() const { return m_Sink; }

private:
    void MoveToBlock(size_t index);

    uint8_t* m_Cursor;
    uint8_t* m_BlockBegin;
    uint8_t* m_BlockEnd;
    int64_t m_BlockIndex;
    CacheWriterBase* m_Sink;
    size_t m_BlockSize;
    size_t m_DroppedBytes;
    bool m_Failed;
};
