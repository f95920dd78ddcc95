/*
 * Moves a cursor through a window of a block source while holding at most one block locked.
 * InitRead locks the first block, reads and skips advance the cursor, SetAbsolutePosition swaps
 * the block when the position leaves it, and End releases it. The position is derived from the
 * cursor and block index, so it has to be taken before an unlock. InitRead does not clear the
 * out-of-bounds flag; once it is set, seeks stop moving and general reads give zeros. Resource
 * images are a separate path that hands out pointers into the active image.
 */
#include "engine/serialize/CachedStreamReader.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "engine/core/log/Log.h"
#include "engine/serialize/CacheReaderBase.h"
#include "engine/serialize/ResourceImage.h"

namespace {
void ReportOutOfBounds(const char* path, uint64_t value, const char* relation, uint64_t bound) {
    char message[1024];
    std::snprintf(message, sizeof(message),
                  "The file '%s' is corrupted! Remove it and launch tavro again!\n[Position out of bounds! %" PRIu64
                  " %s %" PRIu64 "]",
                  path, value, relation, bound);
    DebugStringToFile(message, 0, __FILE__, __LINE__, kCorruptedFileError);
}
} // namespace

// Block index -1 means no block is locked. The equal null pointers leave 0 bytes available, so an
// inline read before InitRead falls through to the checked path.
CachedStreamReader::CachedStreamReader()
    : m_Cursor(nullptr), m_BlockBegin(nullptr), m_BlockEnd(nullptr), m_Source(nullptr), m_BlockIndex(-1),
      m_BlockSize(0), m_LowerBound(0), m_UpperBound(0), m_OutOfBounds(false), m_ActiveImage(nullptr),
      m_Images{nullptr, nullptr, nullptr} {}

const char* CachedStreamReader::GetPathName() const { return m_Source ? m_Source->GetPathName() : "none"; }

void CachedStreamReader::InitRead(CacheReaderBase& source, size_t position, size_t size) {
    // Has to come before m_Source changes, since the block must go back to the source that lent
    // it.
    if (m_BlockIndex >= 0)
        UnlockBlock();
    m_Source = &source;
    m_BlockSize = source.GetCacheSize();
    m_LowerBound = position;
    m_UpperBound = static_cast<uint64_t>(position) + size;
    m_Cursor = m_BlockBegin = m_BlockEnd = nullptr;
    if (m_BlockSize == 0) {
        ErrorString("Cannot read from a stream whose block size is 0");
        m_OutOfBounds = true;
        return;
    }
    LockBlock(position / m_BlockSize, true);
    SetAbsolutePosition(position);
}

void CachedStreamReader::LockBlock(size_t index, bool cutToWindow) {
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    m_Source->LockCacheBlock(index, &begin, &end);
    if (begin == nullptr || end < begin)
        end = begin;
    // Only the first block is cut to the window. A later block keeps the back-end's end: an in-place read never
    // leaves the locked block, and a read that ran past the window is reported by the position check of End.
    if (cutToWindow) {
        // A window of 50 bytes from position 100 ends at 150, so a full 256-byte block 0 is cut to
        // 150 bytes and a read beyond that reaches the bounds check.
        const uint64_t blockStart = static_cast<uint64_t>(index) * m_BlockSize;
        const uint64_t available = static_cast<uint64_t>(end - begin);
        if (m_UpperBound <= blockStart)
            end = begin;
        else if (m_UpperBound - blockStart < available)
            end = begin + (m_UpperBound - blockStart);
    }
    m_BlockIndex = static_cast<int64_t>(index);
    m_BlockBegin = begin;
    m_BlockEnd = end;
}

void CachedStreamReader::UnlockBlock() {
    m_Source->UnlockCacheBlock(static_cast<size_t>(m_BlockIndex));
    m_BlockIndex = -1;
    m_Cursor = m_BlockBegin = m_BlockEnd = nullptr;
}

size_t CachedStreamReader::GetAbsolutePosition() const {
    if (m_BlockIndex < 0)
        return static_cast<size_t>(m_LowerBound);
    // Holds even when ReadLarge has moved the cursor past the block: offset 1024 in block 0 is
    // position 1024.
    return static_cast<size_t>(m_Cursor - m_BlockBegin) + static_cast<size_t>(m_BlockIndex) * m_BlockSize;
}

bool CachedStreamReader::CheckBounds(size_t position, size_t size) {
    if (m_OutOfBounds)
        return false;
    // Ending exactly on the bound is allowed: in the window [100, 150), position 150 with size 0
    // passes, while 148 with size 4 ends at 152 and fails. One failing call may log several
    // messages, later calls none.
    const uint64_t end = static_cast<uint64_t>(position) + size;
    const uint64_t length = m_Source ? m_Source->GetFileLength() : 0;
    const char* path = GetPathName();
    if (end > length) {
        ReportOutOfBounds(path, end, ">", length);
        m_OutOfBounds = true;
    }
    if (end > m_UpperBound) {
        ReportOutOfBounds(path, end, ">", m_UpperBound);
        m_OutOfBounds = true;
    }
    if (position < m_LowerBound) {
        ReportOutOfBounds(path, position, "<", m_LowerBound);
        m_OutOfBounds = true;
    }
    return !m_OutOfBounds;
}

size_t CachedStreamReader::GetRemainingBytes() const {
    if (m_OutOfBounds || m_Source == nullptr)
        return 0;
    const uint64_t position = GetAbsolutePosition();
    const uint64_t limit = std::min<uint64_t>(m_UpperBound, m_Source->GetFileLength());
    return position >= limit ? 0 : static_cast<size_t>(limit - position);
}

bool CachedStreamReader::CheckRemaining(uint64_t size) {
    if (m_OutOfBounds)
        return false;
    if (size <= GetRemainingBytes())
        return true;
    const size_t position = GetAbsolutePosition();
    // Keeps position + size, and the cast to size_t below, from wrapping.
    if (size > SIZE_MAX - position) {
        ReportOutOfBounds(GetPathName(), size, ">", GetRemainingBytes());
        m_OutOfBounds = true;
        return false;
    }
    return CheckBounds(position, static_cast<size_t>(size));
}

void CachedStreamReader::SetAbsolutePosition(size_t position) {
    if (m_Source == nullptr || m_BlockSize == 0 || !CheckBounds(position, 0))
        return;
    const size_t index = position / m_BlockSize;
    if (static_cast<int64_t>(index) != m_BlockIndex) {
        if (m_BlockIndex >= 0)
            UnlockBlock();
        LockBlock(index);
    }
    m_Cursor = m_BlockBegin + (position - index * m_BlockSize);
}

void CachedStreamReader::Read(void* destination, size_t size) {
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t position = GetAbsolutePosition();
    if (!CheckBounds(position, size) || m_Source == nullptr) {
        std::memset(out, 0, size);
        return;
    }
    // A value usually spans at most two blocks; the loop also serves longer ones.
    while (size > 0) {
        // Locks the next block when the last piece used up the current one: 8 bytes at 252 with
        // 256-byte blocks take 4 from block 0 and 4 from block 1.
        SetAbsolutePosition(position);
        const ptrdiff_t available = m_BlockEnd - m_Cursor;
        if (m_OutOfBounds || available <= 0) {
            // The source gave fewer bytes than it claims to hold.
            std::memset(out, 0, size);
            if (!m_OutOfBounds) {
                ReportOutOfBounds(GetPathName(), position, ">", GetAbsolutePosition());
                m_OutOfBounds = true;
            }
            return;
        }
        const size_t piece = std::min(size, static_cast<size_t>(available));
        std::memcpy(out, m_Cursor, piece);
        m_Cursor += piece;
        out += piece;
        position += piece;
        size -= piece;
    }
}

void CachedStreamReader::ReadLarge(void* destination, size_t size) {
    if (m_BlockEnd - m_Cursor >= static_cast<ptrdiff_t>(size)) {
        std::memcpy(destination, m_Cursor, size);
        m_Cursor += size;
        return;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t position = GetAbsolutePosition();
    if (!CheckBounds(position, size) || m_Source == nullptr) {
        std::memset(out, 0, size);
        return;
    }
    // Bytes up to the next block boundary; the outer remainder turns a full block into 0 when the
    // position is already on one. Position 100 and size 1000 with 256-byte blocks split into a
    // head of 156, 768 in whole blocks and a tail of 76.
    const size_t head = std::min(size, (m_BlockSize - position % m_BlockSize) % m_BlockSize);
    if (head > 0) {
        Read(out, head);
        out += head;
        position += head;
        size -= head;
    }
    const size_t wholeBlocks = size / m_BlockSize * m_BlockSize;
    // If the head failed, size stays whole here and the Read at the bottom zeroes everything that
    // is left.
    if (wholeBlocks > 0 && !m_OutOfBounds) {
        m_Source->DirectRead(out, position, wholeBlocks);
        out += wholeBlocks;
        size -= wholeBlocks;
        // The cursor moves past the bulk bytes and the block stays as it is: the cursor now lies beyond the locked
        // block, so the next access takes the general path, which locks the block it needs. An array that ends the
        // object thus never fetches the block after it.
        m_Cursor += wholeBlocks;
    }
    if (size > 0)
        Read(out, size);
}

void CachedStreamReader::Skip(size_t size) {
    // Landing exactly on the block's end does not lock the next block. A longer skip goes through
    // the bounds check, and one that fails leaves the cursor where it was.
    if (m_BlockEnd - m_Cursor >= static_cast<ptrdiff_t>(size)) {
        m_Cursor += size;
        return;
    }
    SetAbsolutePosition(GetAbsolutePosition() + size);
}

void CachedStreamReader::Align4() {
    // Counts from the start of the source, not of the window: position 5 skips 3, position 8 skips
    // 0.
    const size_t padding = (4 - GetAbsolutePosition() % 4) % 4;
    if (padding != 0)
        Skip(padding);
}

size_t CachedStreamReader::End() {
    // Taken first, because after the unlock GetAbsolutePosition would give the lower bound.
    const size_t position = GetAbsolutePosition();
    CheckBounds(position, 0);
    if (m_BlockIndex >= 0 && m_Source != nullptr)
        UnlockBlock();
    m_BlockIndex = -1;
    return position;
}

// Keeps the pointers without owning them; an image already made active stays active until the next
// selection or clear.
void CachedStreamReader::SetResourceImages(ResourceImage* const images[kResourceImageCount]) {
    for (int i = 0; i < kResourceImageCount; ++i)
        m_Images[i] = images[i];
}

void CachedStreamReader::SetActiveResourceImage(ResourceImageGroup group) {
    // A group outside the range selects none, which FetchResourceImageData then reports.
    m_ActiveImage = (group >= 0 && group < kResourceImageCount) ? m_Images[group] : nullptr;
}

const uint8_t* CachedStreamReader::FetchResourceImageData(size_t offset, size_t size) {
    if (m_ActiveImage == nullptr || m_ActiveImage->GetData() == nullptr) {
        std::string message = std::string("Resource image for '") + GetPathName() + "' couldn't be loaded!";
        ErrorString(message.c_str());
        return nullptr;
    }
    const size_t imageSize = m_ActiveImage->GetSize();
    // Subtracting, once the offset is known to fit, avoids the wrap that offset + size could have:
    // 20 bytes at offset 90 of a 100-byte image fail since 20 > 10.
    if (offset > imageSize || size > imageSize - offset) {
        char message[1024];
        std::snprintf(message, sizeof(message),
                      "Resource image for '%s' is too small: %zu bytes at offset %zu of an image of %zu bytes",
                      GetPathName(), size, offset, m_ActiveImage->GetSize());
        ErrorString(message);
        return nullptr;
    }
    return m_ActiveImage->GetData() + offset;
}

void CachedStreamReader::GetStreamedDataInfo(size_t offset, size_t size, StreamedDataInfo& info) const {
    info.offset = static_cast<uint32_t>(offset);
    info.size = static_cast<uint32_t>(size);
    info.path = m_ActiveImage ? m_ActiveImage->GetPath() : std::string();
}
