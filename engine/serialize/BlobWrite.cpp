/*
 * Lays elements out in one growing byte array and keeps a stack of the open ones. A pending flag,
 * set by the constructor for the root and by BeginOffsetPtr for a pointee, tells the next value
 * written to open its own element; Push clears it. Values then land at the innermost element's
 * position, and Pop returns to the element that was being filled before.
 */
#include "engine/serialize/BlobWrite.h"

#include <algorithm>

#include "engine/core/log/Log.h"

namespace {
// Adds the low bits of -value, the distance to the next multiple; alignment must be a power of
// two. 5 with 4 gives 5 + 3 = 8, and 8 stays 8.
size_t RoundUp(size_t value, size_t alignment) { return value + ((alignment - 1) & (0 - value)); }

bool IsWideOffsetTarget(int32_t targetPlatform) {
    return targetPlatform == 19 || targetPlatform == 22 || targetPlatform == 24 || targetPlatform == 25;
}
} // namespace

BlobWrite::BlobWrite(DynamicArray<uint8_t>& blob, int32_t flags, int32_t targetPlatform)
    : TransferBase(flags), m_Blob(blob), m_TargetPlatform(targetPlatform), m_PushPending(true),
      m_ReduceCopies(false), m_WideOffsets(IsWideOffsetTarget(targetPlatform)),
      m_Swap((flags & kSwapEndianess) != 0) {}

size_t BlobWrite::GetPosition() const {
    return m_Frames.empty() ? m_Blob.size() : m_Frames.back().offset + m_Frames.back().position;
}

void BlobWrite::Push(size_t size, const void* source, size_t alignment) {
    const size_t offset = RoundUp(m_Blob.size(), alignment);
    // Exactly the new end, no geometric growth; the array's storage is 16-byte aligned.
    if (m_Blob.capacity() < offset + size)
        m_Blob.reserve(offset + size);
    // The element's full size is claimed at once, so a pointee pushed while its body runs lands
    // behind it and not inside.
    m_Blob.resize(offset + size, 0);
    m_Frames.push_back(Frame{offset, 0, source, size});
    m_PushPending = false;
}

void BlobWrite::Pop() {
    if (m_Frames.empty()) {
        ErrorString("BlobWrite: an element was completed that was never started");
        return;
    }
    m_Frames.pop_back();
}

bool BlobWrite::PushIfPending(size_t size, const void* source, size_t alignment) {
    if (!m_PushPending)
        return false;
    Push(size, source, alignment);
    return true;
}

void BlobWrite::AlignTo(size_t alignment) {
    if (m_Frames.empty())
        return;
    Frame& frame = m_Frames.back();
    // Alignment counts from the blob's start: offset 4 with position 4 is already a multiple of 8,
    // so no padding is added.
    const size_t absolute = frame.offset + frame.position;
    frame.position += RoundUp(absolute, alignment) - absolute;
    AlignHook();
}

void BlobWrite::WriteBytes(const void* data, size_t size, bool swap) {
    if (m_Frames.empty()) {
        ErrorString("BlobWrite: a value was written outside any element");
        return;
    }
    Frame& frame = m_Frames.back();
    const size_t at = frame.offset + frame.position;
    // A size pass that undercounted must not make the writer run past the blob.
    if (at + size > m_Blob.size())
        m_Blob.resize(at + size, 0);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        m_Blob[at + i] = swap ? bytes[size - 1 - i] : bytes[i];
    frame.position += size;
}

void BlobWrite::WriteOffsetAt(size_t at, int64_t distance) {
    uint8_t field[8] = {};
    const size_t width = m_WideOffsets ? 8 : 4;
    if (width == 8)
        std::memcpy(field, &distance, 8);
    else {
        const int32_t narrow = int32_t(distance);
        std::memcpy(field, &narrow, 4);
    }
    if (m_Swap)
        std::reverse(field, field + width);
    if (at + width > m_Blob.size())
        m_Blob.resize(at + width, 0);
    std::memcpy(&m_Blob[at], field, width);
}

void BlobWrite::BeginOffsetPtr(bool nonNull, OffsetPtrRecord* record, size_t alignment) {
    m_PushPending = nonNull;
    // Foretells where Push will place the pointee, so both must get the same alignment and nothing
    // may grow the blob in between: size 24, alignment 16 and a pointer at 8 give target 32 and
    // distance 24.
    const size_t target = RoundUp(m_Blob.size(), alignment);
    const size_t at = GetPosition();
    WriteOffsetAt(at, nonNull ? int64_t(target) - int64_t(at) : 0);
    if (record != nullptr) {
        if (nonNull)
            *record = OffsetPtrRecord{at, target, m_Blob.size()};
        else
            *record = OffsetPtrRecord{};
    }
    if (!m_Frames.empty())
        m_Frames.back().position += (m_WideOffsets ? 8 : 4) + (HasNoTargetPlatform() ? 4 : 0);
}

void BlobWrite::ReduceCopy(const OffsetPtrRecord& record, size_t alignment) {
    if (!m_ReduceCopies || record.targetPosition == 0 || record.targetPosition == kNullRecord)
        return;
    if (record.targetPosition > m_Blob.size())
        return;
    const size_t length = m_Blob.size() - record.targetPosition;
    // Compares only runs that lie wholly in the blob as it was before the pointee, at multiples of
    // the alignment.
    for (size_t candidate = 0; candidate + length <= record.sizeBefore; candidate += alignment) {
        if (std::memcmp(&m_Blob[candidate], &m_Blob[record.targetPosition], length) == 0) {
            WriteOffsetAt(record.pointerPosition, int64_t(candidate) - int64_t(record.pointerPosition));
            // Drops the duplicate together with the padding before it, which is why the pointee
            // must still be the last thing in the blob.
            m_Blob.resize(record.sizeBefore);
            return;
        }
    }
}
