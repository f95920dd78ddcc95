/*
 * Packs a byte stream into the fixed-size blocks of a sink, holding one locked block at a time.
 * InitWrite has to come first, since it binds the sink and locks block 0; writes then advance the
 * cursor, and CompleteWriting unlocks the last block and sets the length. Between writes the
 * cursor never rests on a block's end, so the fast paths ask for strictly more room than they
 * need. Once a block is refused, the pointers are null and further bytes are only counted.
 */
#include "engine/serialize/CachedStreamWriter.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/serialize/CacheWriterBase.h"

CachedStreamWriter::CachedStreamWriter()
    : m_Cursor(nullptr), m_BlockBegin(nullptr), m_BlockEnd(nullptr), m_BlockIndex(-1), m_Sink(nullptr),
      m_BlockSize(0), m_DroppedBytes(0), m_Failed(false) {}

void CachedStreamWriter::InitWrite(CacheWriterBase& sink) {
    m_Sink = &sink;
    m_BlockSize = sink.GetCacheSize();
    m_DroppedBytes = 0;
    m_Failed = false;
    m_BlockIndex = -1;
    if (m_BlockSize == 0) {
        ErrorString("Cannot write to a stream whose block size is 0");
        m_Failed = true;
        return;
    }
    MoveToBlock(0);
}

void CachedStreamWriter::MoveToBlock(size_t index) {
    if (m_BlockIndex >= 0)
        m_Sink->UnlockCacheBlock(static_cast<size_t>(m_BlockIndex));
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    m_Sink->LockCacheBlock(index, &begin, &end);
    // A block of another size is refused as well, because GetPosition multiplies the block index
    // by m_BlockSize.
    if (begin == nullptr || end - begin != static_cast<ptrdiff_t>(m_BlockSize)) {
        if (!m_Failed)
            ErrorString("Writing serialized data failed: the stream could not provide a block");
        m_Failed = true;
        m_BlockIndex = -1;
        m_Cursor = m_BlockBegin = m_BlockEnd = nullptr;
        return;
    }
    m_BlockIndex = static_cast<int64_t>(index);
    m_Cursor = m_BlockBegin = begin;
    m_BlockEnd = end;
}

size_t CachedStreamWriter::GetPosition() const {
    if (m_BlockIndex < 0)
        return m_DroppedBytes;
    // With 1024-byte blocks, a cursor 10 bytes into block 2 gives 10 + 2 * 1024 = 2058.
    return static_cast<size_t>(m_Cursor - m_BlockBegin) + static_cast<size_t>(m_BlockIndex) * m_BlockSize;
}

void CachedStreamWriter::Write(const void* source, size_t size) {
    const uint8_t* in = static_cast<const uint8_t*>(source);
    while (size > 0) {
        if (m_BlockIndex < 0) {
            // Failed: keep counting so the caller's size check sees the mismatch too.
            m_DroppedBytes += size;
            return;
        }
        // With 8-byte blocks and the cursor at offset 6, a 5-byte write copies 2 bytes, moves on
        // and copies the other 3 into the next block.
        const size_t room = static_cast<size_t>(m_BlockEnd - m_Cursor);
        const size_t piece = std::min(size, room);
        std::memcpy(m_Cursor, in, piece);
        m_Cursor += piece;
        in += piece;
        size -= piece;
        // A write that ends exactly on the edge already holds the next block.
        if (m_Cursor == m_BlockEnd) {
            // Taken before the move, since a failed move clears the pointers the position is
            // computed from.
            const size_t position = GetPosition();
            MoveToBlock(static_cast<size_t>(m_BlockIndex) + 1);
            if (m_BlockIndex < 0)
                m_DroppedBytes = position;
        }
    }
}

void CachedStreamWriter::WriteLarge(const void* source, size_t size) {
    if (m_BlockEnd - m_Cursor > static_cast<ptrdiff_t>(size)) {
        std::memcpy(m_Cursor, source, size);
        m_Cursor += size;
        return;
    }
    Write(source, size);
}

void CachedStreamWriter::Align4() {
    static const uint8_t kZeros[4] = {0, 0, 0, 0};
    // Position 6 needs 2 bytes; position 8 gives 4 % 4 = 0, which is what the outer modulo is for.
    const size_t padding = (4 - GetPosition() % 4) % 4;
    if (padding != 0)
        Write(kZeros, padding);
}

bool CachedStreamWriter::CompleteWriting() {
    if (m_Sink == nullptr)
        return false;
    const size_t position = GetPosition();
    if (m_BlockIndex >= 0)
        m_Sink->UnlockCacheBlock(static_cast<size_t>(m_BlockIndex));
    m_BlockIndex = -1;
    m_Cursor = m_BlockBegin = m_BlockEnd = nullptr;
    // Keeps the final position available from GetPosition once no block is held.
    m_DroppedBytes = position;
    const bool lengthSet = m_Sink->SetLength(position);
    return lengthSet && !m_Failed;
}

void CachedStreamWriter::Fail(const char* message) {
    if (!m_Failed)
        ErrorString(message);
    m_Failed = true;
}
