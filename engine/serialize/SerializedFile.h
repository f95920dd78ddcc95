#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/utility/BlockArray.h"
#include "engine/serialize/CachedStreamReader.h"

class CacheReaderBase;
class Object;
class ResourceImage;
class TypeTree;

// One object of a serialized file. `start` already includes the data offset: it counts from the header's first
// byte. Widened to 64 bits in memory so that no sum of file values can wrap.
struct ObjectEntry {
    int32_t localID = 0;
    int64_t start = 0;
    int32_t size = 0;
    int32_t typeCode = 0;
    int16_t classID = 0;
    int16_t destroyed = 0;
};

// A file that a serialized file refers to. Entries read from format versions below 5 have type 0 and a zero GUID.
struct ExternalReference {
    std::string path;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
};

// One opened serialized file: its object table and externals, read from the header and metadata, and the reader
// its objects are filled from. Owned by the persistent manager, which calls every operation under its lock.
//
// Everything read from the file is treated as untrusted: sizes and counts are checked against the bytes that
// remain before anything is allocated, positions are added in 64 bits, and an object table that is out of order,
// overlapping or outside the file refuses the file.
class SerializedFile {
public:
    // The externals table grows in blocks of 1024 entries, so entries keep their addresses.
    using ExternalsTable = BlockArray<ExternalReference, 1024>;

    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Opens a file on disk through a block cache. `images` are the resource images beside it (any may be null);
    // the file hands them to every object read but does not own them. False when the header or metadata is
    // refused.
    bool InitializeRead(const std::string& path, ResourceImage* const images[kResourceImageCount], size_t cacheSize,
                        size_t cacheCount, uint32_t options, uint32_t readOffset);
    // Opens a file held in the caller's memory blocks (block size kSerializedFileMemoryBlockSize); the blocks must
    // outlive the file. The serialized file starts at `readOffset` within the `length` bytes.
    bool InitializeMemoryBlocks(const std::string& path, uint8_t* const* blocks, size_t length, uint32_t readOffset,
                                uint32_t options);

    // Reads header and metadata and fills both tables; false on any refusal.
    bool ReadHeader();
    bool ReadMetadataLittleEndian(uint32_t version, uint64_t dataOffset, const uint8_t* metadata, size_t length,
                                  uint64_t dataLimit);
    bool ReadMetadataBigEndian(uint32_t version, uint64_t dataOffset, const uint8_t* metadata, size_t length,
                               uint64_t dataLimit);

    // Produces (or, when *object is set, refills) the object of a local ID from its data. Threaded reads leave the
    // new object out of the instance-ID map. Nothing happens for an absent or destroyed entry.
    void ReadObject(int32_t localID, int32_t instanceID, bool threaded, bool persistent, TypeTree** typeTree,
                    bool* typeTreeChanged, Object** object);

    bool IsAvailable(int32_t localID) const;
    // The entry's class ID; 0 when the entry does not exist (callers ask IsAvailable first).
    int32_t GetClassID(int32_t localID) const;
    // Appends, in table order, every live entry whose class can be produced.
    void ListLoadableLocalIDs(std::vector<int32_t>& localIDs) const;
    int32_t GetHighestLocalID() const;
    // Marks the entry destroyed (true), or inserts a destroyed entry for an absent ID (false). Sets the dirty flag.
    bool MarkDestroyed(int32_t localID);
    void AppendExternal(const ExternalReference& reference);

    const std::vector<ObjectEntry>& GetObjectTable() const { return m_Objects; }
    // Entries keep their addresses while the table grows.
    const ExternalsTable& GetExternals() const { return m_Externals; }
    const ObjectEntry* FindEntry(int32_t localID) const;

    uint32_t GetOptions() const { return m_Options; }
    uint32_t GetReadOffset() const { return m_ReadOffset; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    bool IsBigEndian() const { return m_BigEndian; }
    bool IsDirty() const { return m_Dirty; }
    bool IsLoadedFromMemory() const { return m_LoadedFromMemory; }
    bool IsExternal() const { return m_External; }
    void SetExternal(bool external) { m_External = external; }
    CacheReaderBase* GetCacheReader() const { return m_Reader; }
    // The path the file was opened under (a memory stream's name for files read from memory), for the file's other
    // messages.
    const char* GetPathName() const;
    // The cache reader's name for the file (its absolute path, or "none" for memory blocks).
    const char* ReaderPathName() const;

private:
    void Initialize(const std::string& path, CacheReaderBase* reader, ResourceImage* const images[kResourceImageCount], uint32_t options,
                    uint32_t readOffset);
    template <bool kSwap> bool ReadMetadata(uint32_t version, uint64_t dataOffset, const uint8_t* metadata,
                                            size_t length, uint64_t dataLimit);
    std::vector<ObjectEntry>::const_iterator LowerBound(int32_t localID) const;

    std::string m_PathName;
    uint32_t m_ReadOffset;
    std::vector<ObjectEntry> m_Objects;
    bool m_BigEndian;
    bool m_Dirty;
    bool m_LoadedFromMemory;
    bool m_External;
    uint32_t m_Options;
    int32_t m_TargetPlatform;
    ExternalsTable m_Externals;
    CacheReaderBase* m_Reader;
    ResourceImage* m_ResourceImages[kResourceImageCount];
};
