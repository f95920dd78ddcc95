#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>

#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferBase.h"

// A pointer stored as the distance from itself to its target, so a block of such structures can be used in place
// wherever it is copied. The running engine's form is 8 bytes: the distance, then a word the writer leaves zero.
template <typename T> class OffsetPtr {
public:
    bool IsNull() const { return m_Offset == 0; }
    T* Get() { return m_Offset == 0 ? nullptr : reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(this) + m_Offset); }
    const T* Get() const {
        return m_Offset == 0 ? nullptr : reinterpret_cast<const T*>(reinterpret_cast<const uint8_t*>(this) + m_Offset);
    }
    T* operator->() { return Get(); }
    T& operator[](size_t index) { return Get()[index]; }
    int32_t GetOffset() const { return m_Offset; }

private:
    int32_t m_Offset = 0;
    int32_t m_Reserved = 0;
};

// Writes a tree of plain structures linked by offset pointers into one contiguous blob laid out for a target:
// its offset-pointer width (4 bytes, 8 for the wide targets 19, 22, 24 and 25, 8 for no target) and byte order
// (swapped with transfer flag 0x200). Every structure becomes an element of the blob; a pointee lands at the
// blob's end, rounded up to its alignment, after the whole element that holds its pointer.
//
// Bodies drive it value by value (WriteValue, TransferStruct, TransferOffsetPtr, TransferOffsetPtrArray); the
// element sizes given to Push are the target layout's, computed by the caller.
class BlobWrite : public TransferBase {
public:
    // Where an offset pointer was written and where its pointee goes; 0xFFFFF three times for a null pointer.
    struct OffsetPtrRecord {
        size_t pointerPosition = kNullRecord;
        size_t targetPosition = kNullRecord;
        size_t sizeBefore = kNullRecord;
    };
    static constexpr size_t kNullRecord = 0xFFFFF;

    BlobWrite(DynamicArray<uint8_t>& blob, int32_t flags, int32_t targetPlatform);

    // Starts an element: at the blob's end rounded up to `alignment` (a power of two), `size` zero bytes.
    void Push(size_t size, const void* source, size_t alignment);
    void Pop();
    // Writes an offset pointer at the current position; its pointee is the next element pushed.
    void BeginOffsetPtr(bool nonNull, OffsetPtrRecord* record, size_t alignment);
    // With reduce copies on, replaces the pointee just written by an identical earlier run of the blob.
    void ReduceCopy(const OffsetPtrRecord& record, size_t alignment);
    void AlignHook() {}

    bool HasNoTargetPlatform() const { return m_TargetPlatform == kBuildTargetRunningSystem; }
    bool HasWideOffsets() const { return m_WideOffsets; }
    bool IsSwapping() const { return m_Swap; }
    void SetReduceCopies(bool reduce) { m_ReduceCopies = reduce; }
    bool IsPushPending() const { return m_PushPending; }
    // Bytes an offset pointer takes in the target layout.
    size_t GetOffsetPtrSize() const { return m_WideOffsets || HasNoTargetPlatform() ? 8 : 4; }
    // Absolute write position (offset + position of the innermost element).
    size_t GetPosition() const;
    size_t GetFrameDepth() const { return m_Frames.size(); }

    // One scalar (steps: push when pending, align, write in the target byte order, pop what was pushed).
    template <class T> void WriteValue(const T& value, size_t alignment = sizeof(T)) {
        const bool pushed = PushIfPending(sizeof(T), &value, alignment);
        AlignTo(alignment);
        WriteBytes(&value, sizeof(T), m_Swap);
        if (pushed)
            Pop();
    }
    // One structure with a `void Transfer(BlobWrite&)` body; `size` is its size in the target layout.
    template <class T> void TransferStruct(T& data, size_t size, size_t alignment) {
        const bool pushed = PushIfPending(size, &data, alignment);
        AlignTo(alignment);
        data.Transfer(*this);
        if (pushed)
            Pop();
    }
    // An offset pointer to one structure (`pointee` may be null).
    // A pointer is a value like any other: when it is itself a pointee (or the root) it starts its own element, so it
    // lands where the pointer to it points.
    template <class T> void TransferOffsetPtr(T* pointee, size_t size, size_t alignment) {
        const bool pushed = PushIfPending(GetOffsetPtrSize(), pointee, 4);
        AlignTo(4);
        OffsetPtrRecord record;
        BeginOffsetPtr(pointee != nullptr, &record, alignment);
        if (pointee != nullptr)
            TransferStruct(*pointee, size, alignment);
        ReduceCopy(record, alignment);
        if (pushed)
            Pop();
    }
    // An offset pointer to `count` scalars stored one after another.
    template <class T> void TransferOffsetPtrArray(const T* values, size_t count, size_t alignment = sizeof(T)) {
        const bool pointerPushed = PushIfPending(GetOffsetPtrSize(), values, 4);
        AlignTo(4);
        OffsetPtrRecord record;
        const bool nonNull = values != nullptr && count > 0;
        BeginOffsetPtr(nonNull, &record, alignment);
        if (nonNull) {
            const bool pushed = PushIfPending(count * sizeof(T), values, alignment);
            for (size_t i = 0; i < count; ++i)
                WriteValue(values[i], alignment);
            if (pushed)
                Pop();
        }
        ReduceCopy(record, alignment);
        if (pointerPushed)
            Pop();
    }

    // Moves the position of the innermost element to the next multiple of `alignment` of the absolute position.
    void AlignTo(size_t alignment);

private:
    struct Frame {
        size_t offset;
        size_t position;
        const void* source;
        size_t size;
    };

    bool PushIfPending(size_t size, const void* source, size_t alignment);
    void WriteBytes(const void* data, size_t size, bool swap);
    void WriteOffsetAt(size_t at, int64_t distance);

    DynamicArray<uint8_t>& m_Blob;
    int32_t m_TargetPlatform;
    bool m_PushPending;
    bool m_ReduceCopies;
    bool m_WideOffsets;
    bool m_Swap;
    std::deque<Frame> m_Frames;
};

// Writes a whole tree rooted at `root` (size in the running engine's layout, alignment 16) and copies it into a
// block of exactly its size, 16-byte aligned, under `label`. The caller frees the block under that label. Null
// (and size 0) when nothing could be written.
template <class T> void* WriteBlobTree(T& root, size_t rootSize, MemLabelId label, size_t* blobSize) {
    DynamicArray<uint8_t> blob(label);
    BlobWrite writer(blob, kNoTransferFlags, kBuildTargetRunningSystem);
    writer.TransferStruct(root, rootSize, 16);
    *blobSize = blob.size();
    if (blob.empty())
        return nullptr;
    void* block = TAVRO_MALLOC_ALIGNED(label, blob.size(), 16);
    if (block == nullptr) {
        *blobSize = 0;
        return nullptr;
    }
    std::memcpy(block, blob.data(), blob.size());
    return block;
}
