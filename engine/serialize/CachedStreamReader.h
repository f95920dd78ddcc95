#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CacheReaderBase;
class ResourceImage;
struct StreamedDataInfo;

// The resource images beside a serialized file, in the order of their extensions "resG", "res", "resS".
enum ResourceImageGroup { kResourceImageGPU = 0, kResourceImage = 1, kStreamingResourceImage = 2, kResourceImageCount };

// Reads a window [lower, upper) of a CacheReaderBase. Small values are copied in place while the locked block
// holds them; everything else takes the general path, which checks the window and the source's length. A read
// outside them delivers zeros and marks the reader out of bounds for good (one group of messages per reader).
class CachedStreamReader {
public:
    CachedStreamReader();

    void InitRead(CacheReaderBase& source, size_t position, size_t size);
    // Releases the locked block and gives the final absolute position, for the caller to compare with the end it
    // expected. The reader must be ended before its source goes away.
    size_t End();

    size_t GetAbsolutePosition() const;
    void SetAbsolutePosition(size_t position);
    // True when [position, position + size) lies inside the window and the source; otherwise logs (once per
    // reader) and marks the reader out of bounds.
    bool CheckBounds(size_t position, size_t size);
    bool IsOutOfBounds() const { return m_OutOfBounds; }
    // Bytes left in the window from the current position (0 once out of bounds).
    size_t GetRemainingBytes() const;
    // Checks that the window still holds `size` bytes from here before a caller allocates for them; a count that
    // does not fit logs and marks the reader out of bounds.
    bool CheckRemaining(uint64_t size);

    template <class T> void Read(T& value) {
        if (m_BlockEnd - m_Cursor >= static_cast<ptrdiff_t>(sizeof(T))) {
            std::memcpy(&value, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        } else {
            Read(&value, sizeof(T));
        }
    }
    void ReadByte(uint8_t* value) { Read(*value); }
    // General path for a value the locked block cannot serve whole.
    void Read(void* destination, size_t size);
    // Bulk read for array and string bodies: whole blocks go straight from the source.
    void ReadLarge(void* destination, size_t size);
    void Skip(size_t size);
    // Moves to the next multiple of 4; nothing is read.
    void Align4();

    CacheReaderBase* GetSource() const { return m_Source; }
    const char* GetPathName() const;

    void SetResourceImages(ResourceImage* const images[kResourceImageCount]);
    // A body names the image its next array comes from; the array transfer clears it.
    void SetActiveResourceImage(ResourceImageGroup group);
    void ClearActiveResourceImage() { m_ActiveImage = nullptr; }
    ResourceImage* GetActiveResourceImage() const { return m_ActiveImage; }
    // Bytes [offset, offset + size) of the active image, or null (logged) when there is none or the range lies
    // outside it.
    const uint8_t* FetchResourceImageData(size_t offset, size_t size);
    void GetStreamedDataInfo(size_t offset, size_t size, StreamedDataInfo& info) const;

private:
    void LockBlock(size_t index, bool cutToWindow = false);
    void UnlockBlock();

    const uint8_t* m_Cursor;
    const uint8_t* m_BlockBegin;
    const uint8_t* m_BlockEnd;
    CacheReaderBase* m_Source;
    int64_t m_BlockIndex;
    size_t m_BlockSize;
    uint64_t m_LowerBound;
    uint64_t m_UpperBound;
    bool m_OutOfBounds;
    ResourceImage* m_ActiveImage;
    ResourceImage* m_Images[kResourceImageCount];
};
