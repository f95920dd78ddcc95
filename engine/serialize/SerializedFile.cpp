#include "engine/serialize/SerializedFile.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/FileCacherRead.h"
#include "engine/serialize/MemoryCacherReadBlocks.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/SerializedFileFormat.h"

namespace {

constexpr uint32_t kClassIDScriptBehaviour = 114;
constexpr uint32_t kAllHideFlags = 0xF;

uint32_t ReadBigEndian32(const uint8_t* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

void ReportCorrupted(const char* message) { DebugStringToFile(message, 0, __FILE__, __LINE__, kError); }

// Reads the fields of a metadata block in the file's byte order. Every read checks the bytes that remain; a read
// past the end fails and leaves the cursor failed for good, so one check at the end of a group suffices.
template <bool kSwap> class MetadataCursor {
public:
    MetadataCursor(const uint8_t* data, size_t length) : m_Cursor(data), m_End(data + length), m_Failed(false) {}

    bool Failed() const { return m_Failed; }
    size_t Remaining() const { return m_Failed ? 0 : size_t(m_End - m_Cursor); }

    int32_t ReadInt32() { return int32_t(ReadUInt32()); }
    uint32_t ReadUInt32() {
        uint32_t value = 0;
        if (Take(&value, 4) && kSwap)
            value = __builtin_bswap32(value);
        return value;
    }
    uint16_t ReadUInt16() {
        uint16_t value = 0;
        if (Take(&value, 2) && kSwap)
            value = __builtin_bswap16(value);
        return value;
    }
    // The low 32 bits of an 8-byte value: the first four bytes of a little-endian file, the last four of a
    // big-endian one.
    int32_t ReadWideLow32() {
        uint8_t bytes[8] = {};
        if (!Take(bytes, 8))
            return 0;
        uint32_t value = 0;
        std::memcpy(&value, kSwap ? bytes + 4 : bytes, 4);
        return int32_t(kSwap ? __builtin_bswap32(value) : value);
    }
    // A zero-ended text; one without its zero ends at the block's end.
    std::string ReadText() {
        if (m_Failed)
            return std::string();
        if (m_Cursor >= m_End) {
            m_Failed = true;
            return std::string();
        }
        const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(m_Cursor, 0, size_t(m_End - m_Cursor)));
        const uint8_t* textEnd = zero != nullptr ? zero : m_End;
        std::string text(reinterpret_cast<const char*>(m_Cursor), size_t(textEnd - m_Cursor));
        m_Cursor = zero != nullptr ? zero + 1 : m_End;
        return text;
    }

private:
    bool Take(void* destination, size_t size) {
        if (m_Failed || size_t(m_End - m_Cursor) < size) {
            m_Failed = true;
            return false;
        }
        std::memcpy(destination, m_Cursor, size);
        m_Cursor += size;
        return true;
    }

    const uint8_t* m_Cursor;
    const uint8_t* m_End;
    bool m_Failed;
};

bool EntryLess(const ObjectEntry& entry, int32_t localID) { return entry.localID < localID; }

} // namespace

SerializedFile::SerializedFile()
    : m_ReadOffset(0), m_BigEndian(false), m_Dirty(false), m_LoadedFromMemory(false), m_External(false),
      m_Options(0), m_TargetPlatform(kBuildTargetRunningSystem), m_Reader(nullptr),
      m_ResourceImages{nullptr, nullptr, nullptr} {}

SerializedFile::~SerializedFile() {
    if (m_Reader != nullptr)
        TAVRO_DELETE(m_Reader, kMemFile);
}

// The corrupted-file and version messages name the file as its cache reader does: the absolute path of a file on
// disk, "none" for memory blocks.
const char* SerializedFile::ReaderPathName() const { return m_Reader != nullptr ? m_Reader->GetPathName() : "none"; }

const char* SerializedFile::GetPathName() const {
    if (!m_PathName.empty())
        return m_PathName.c_str();
    return m_Reader != nullptr ? m_Reader->GetPathName() : "none";
}

void SerializedFile::Initialize(const std::string& path, CacheReaderBase* reader, ResourceImage* const images[kResourceImageCount],
                                uint32_t options, uint32_t readOffset) {
    if (m_Reader != nullptr)
        TAVRO_DELETE(m_Reader, kMemFile);
    m_Reader = reader;
    m_PathName = path;
    m_ReadOffset = readOffset;
    m_Options = options | kSerializedFileOptionAlways;
    m_BigEndian = (m_Options & kSerializedFileOptionBigEndian) != 0;
    for (int i = 0; i < kResourceImageCount; ++i)
        m_ResourceImages[i] = images != nullptr ? images[i] : nullptr;
}

bool SerializedFile::InitializeRead(const std::string& path, ResourceImage* const images[kResourceImageCount],
                                    size_t cacheSize, size_t cacheCount, uint32_t options, uint32_t readOffset) {
    Initialize(path, TAVRO_NEW(FileCacherRead, kMemFile)(path, cacheSize, cacheCount), images, options, readOffset);
    return ReadHeader();
}

bool SerializedFile::InitializeMemoryBlocks(const std::string& path, uint8_t* const* blocks, size_t length,
                                            uint32_t readOffset, uint32_t options) {
    Initialize(path, TAVRO_NEW(MemoryCacherReadBlocks, kMemFile)(blocks, length, kSerializedFileMemoryBlockSize), nullptr,
               options, readOffset);
    m_LoadedFromMemory = true;
    return ReadHeader();
}

bool SerializedFile::ReadHeader() {
    if (m_Reader == nullptr)
        return false;
    const uint64_t streamLength = m_Reader->GetFileLength();
    if (streamLength < kSerializedFileHeaderSize || uint64_t(m_ReadOffset) + kSerializedFileHeaderSize > streamLength)
        return false;

    uint8_t header[kSerializedFileHeaderSize] = {};
    ReadFromCacheReader(*m_Reader, header, m_ReadOffset, kSerializedFileHeaderSize);
    const uint32_t metadataSize = ReadBigEndian32(header);
    const uint64_t fileSize = ReadBigEndian32(header + 4);
    const uint32_t version = ReadBigEndian32(header + 8);
    const uint64_t headerDataOffset = ReadBigEndian32(header + 12);

    if (metadataSize == 0xFFFFFFFFu || version == 1 || version > kCurrentSerializedFileVersion)
        return false;

    uint8_t endianness = 0;
    uint64_t readPosition = 0;
    uint64_t metadataLength = 0;
    uint64_t dataLimit = 0;
    uint64_t dataOffset = 0;
    if (version >= 9) {
        if (uint64_t(m_ReadOffset) + fileSize > streamLength || headerDataOffset > fileSize)
            return false;
        // The metadata must lie inside the file: its size is checked before a buffer is made for it, and a block
        // that cannot be there is a corrupted file.
        if (uint64_t(kSerializedFileHeaderSize) + metadataSize > fileSize) {
            const std::string text = FormatString("Failed to read file '%s' because it is corrupted.", ReaderPathName());
            ReportCorrupted(text.c_str());
            return false;
        }
        endianness = header[16];
        readPosition = kSerializedFileHeaderSize;
        metadataLength = metadataSize;
        dataLimit = fileSize;
        dataOffset = headerDataOffset;
    } else {
        if (metadataSize == 0 || uint64_t(m_ReadOffset) + fileSize > streamLength || metadataSize > fileSize)
            return false;
        ReadFromCacheReader(*m_Reader, &endianness, size_t(m_ReadOffset + fileSize - metadataSize), 1);
        readPosition = fileSize - metadataSize + 1;
        metadataLength = metadataSize - 1;
        dataLimit = fileSize - metadataSize;
        dataOffset = 0;
    }
    if (endianness > 1)
        return false;
    m_BigEndian = endianness != 0;

    bool result = false;
    uint8_t* metadata = nullptr;
    if (metadataLength > 0) {
        metadata = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(kMemFile, size_t(metadataLength)));
        if (metadata == nullptr) {
            ErrorString("Serialized file: not enough memory for the metadata block");
            return false;
        }
        std::memset(metadata, 0, size_t(metadataLength));
        ReadFromCacheReader(*m_Reader, metadata, size_t(m_ReadOffset + readPosition), size_t(metadataLength));
    }
    static const uint8_t kEmpty = 0;
    const uint8_t* block = metadata != nullptr ? metadata : &kEmpty;
    if (m_BigEndian)
        result = ReadMetadataBigEndian(version, dataOffset, block, size_t(metadataLength), dataLimit);
    else
        result = ReadMetadataLittleEndian(version, dataOffset, block, size_t(metadataLength), dataLimit);
    if (!result) {
        const std::string text = FormatString("Failed to read file '%s' because it is corrupted.", ReaderPathName());
        ReportCorrupted(text.c_str());
    }
    TAVRO_FREE(kMemFile, metadata);
    return result;
}

bool SerializedFile::ReadMetadataLittleEndian(uint32_t version, uint64_t dataOffset, const uint8_t* metadata,
                                              size_t length, uint64_t dataLimit) {
    return ReadMetadata<false>(version, dataOffset, metadata, length, dataLimit);
}

bool SerializedFile::ReadMetadataBigEndian(uint32_t version, uint64_t dataOffset, const uint8_t* metadata,
                                           size_t length, uint64_t dataLimit) {
    return ReadMetadata<true>(version, dataOffset, metadata, length, dataLimit);
}

template <bool kSwap>
bool SerializedFile::ReadMetadata(uint32_t version, uint64_t dataOffset, const uint8_t* metadata, size_t length,
                                  uint64_t dataLimit) {
    MetadataCursor<kSwap> cursor(metadata, length);
    const char* path = GetPathName();

    std::string engineVersion;
    if (version >= 7)
        engineVersion = cursor.ReadText();
    if (version >= 8) {
        m_TargetPlatform = cursor.ReadInt32();
        if (cursor.Failed())
            return false;
        if (m_TargetPlatform != kSerializedFileTargetPlatform) {
            const std::string text = FormatString(
                "The file can not be loaded because it was created for another build target that is not compatible "
                "with this platform.\nPlease make sure to build asset bundles using the build target platform that it "
                "is used by.\nFile's Build target is: %d\n",
                m_TargetPlatform);
            ReportCorrupted(text.c_str());
            return false;
        }
    }

    // This target reads no type trees: the flag is reported and the next field is read from the very next bytes.
    // Whatever follows is checked like any other metadata, so a file laid out with trees fails those checks.
    const int32_t typeTreeFlag = cursor.ReadInt32();
    if (cursor.Failed())
        return false;
    if (typeTreeFlag != 0)
        ErrorString("Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");

    const int32_t wideIDs = version >= 7 ? cursor.ReadInt32() : 0;
    const size_t entrySize = wideIDs != 0 ? 24 : 20;
    const int32_t objectCount = cursor.ReadInt32();
    if (cursor.Failed())
        return false;
    if (objectCount < 0 || uint64_t(objectCount) * entrySize > cursor.Remaining())
        return false; // the corrupted-file message follows

    m_Objects.clear();
    m_Objects.reserve(size_t(objectCount));
    for (int32_t i = 0; i < objectCount; ++i) {
        ObjectEntry entry;
        entry.localID = wideIDs != 0 ? cursor.ReadWideLow32() : cursor.ReadInt32();
        const int32_t start = cursor.ReadInt32();
        entry.size = cursor.ReadInt32();
        entry.typeCode = cursor.ReadInt32();
        entry.classID = int16_t(cursor.ReadUInt16());
        entry.destroyed = int16_t(cursor.ReadUInt16());
        if (cursor.Failed())
            return false;
        if (entry.typeCode == kObsoleteClassID1012)
            entry.typeCode = kReplacementClassID1011;
        if (entry.classID == kObsoleteClassID1012)
            entry.classID = kReplacementClassID1011;
        entry.start = int64_t(start) + int64_t(dataOffset);
        // An entry whose data leaves the file is refused with the corrupted-file message alone.
        if (entry.start < 0 || entry.size < 0 || uint64_t(entry.start) + uint64_t(entry.size) > dataLimit)
            return false;
        // Lookups are binary searches over the table as stored, so the order is checked, not assumed.
        if (!m_Objects.empty() && entry.localID <= m_Objects.back().localID) {
            const std::string text = FormatString(
                "Serialized file '%s': the object table is not in ascending order of local ID (%d follows %d)", path,
                entry.localID, m_Objects.back().localID);
            ReportCorrupted(text.c_str());
            return false;
        }
        m_Objects.push_back(entry);
    }

    if (typeTreeFlag == 0 && !m_Objects.empty() && (m_Options & kSerializedFileOptionBuiltinResources) == 0) {
        const size_t lineFeed = engineVersion.find('\n');
        const bool matches = lineFeed != std::string::npos ? engineVersion.compare(lineFeed + 1, std::string::npos, "1") == 0
                                                           : engineVersion == kSerializedFileEngineVersion;
        if (!matches) {
            const std::string text = FormatString(
                "Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.", ReaderPathName(),
                kSerializedFileEngineVersion, engineVersion.c_str());
            ReportCorrupted(text.c_str());
            return false;
        }
    }

    const int32_t externalsCount = cursor.ReadInt32();
    if (cursor.Failed())
        return false;
    // The smallest entry of each layout: an empty path (its zero byte), plus GUID and type from version 5, plus a
    // leading empty text from version 6.
    const size_t minimumEntry = version >= 6 ? 22 : version == 5 ? 21 : 1;
    if (externalsCount < 0 || uint64_t(externalsCount) * minimumEntry > cursor.Remaining())
        return false; // the corrupted-file message follows
    m_Externals.clear();
    m_Externals.resize(size_t(externalsCount));
    for (ExternalReference& external : m_Externals) {
        if (version >= 6)
            cursor.ReadText();
        if (version >= 5) {
            for (uint32_t& word : external.guid)
                word = cursor.ReadUInt32();
            external.type = cursor.ReadInt32();
        }
        external.path = cursor.ReadText();
        if (cursor.Failed())
            return false;
    }
    if (version >= 5)
        cursor.ReadText();
    return true;
}

std::vector<ObjectEntry>::const_iterator SerializedFile::LowerBound(int32_t localID) const {
    return std::lower_bound(m_Objects.begin(), m_Objects.end(), localID, EntryLess);
}

const ObjectEntry* SerializedFile::FindEntry(int32_t localID) const {
    auto found = LowerBound(localID);
    return found != m_Objects.end() && found->localID == localID ? &*found : nullptr;
}

void SerializedFile::ReadObject(int32_t localID, int32_t instanceID, bool threaded, bool persistent, TypeTree**,
                                bool* typeTreeChanged, Object** objectPointer) {
    const ObjectEntry* entry = FindEntry(localID);
    if (entry == nullptr || entry->destroyed != 0 || objectPointer == nullptr)
        return;

    Object* object = *objectPointer;
    if (object == nullptr) {
        object = Object::Produce(entry->classID, instanceID, kMemBaseObject,
                                 threaded ? ObjectCreationMode::CreateOnLoadingThread
                                          : ObjectCreationMode::CreateDefault);
        if (object == nullptr) {
            const std::string text = "Could not produce class with ID " + IntToString(entry->classID);
            ErrorString(text.c_str());
            return;
        }
        *objectPointer = object;
    } else if (object->GetClassID() != entry->classID) {
        // Reading one class's bytes into another would misread every field.
        const std::string text = FormatString(
            "Cannot read object %d of '%s' into a %s: the file stores a %s", localID, GetPathName(),
            object->GetClassName(), Object::ClassIDToString(entry->classID));
        ErrorString(text.c_str());
        return;
    }
    object->SetIsPersistent(persistent);

    if (!m_BigEndian) {
        int32_t flags = int32_t(m_Options) | kReadWriteFromSerializedFile;
        if (threaded)
            flags |= kThreadedSerialization;
        BinaryReadTransfer transfer(flags);
        CachedStreamReader& reader = transfer.GetCachedReader();
        const size_t windowStart = size_t(uint64_t(m_ReadOffset) + uint64_t(entry->start));
        reader.InitRead(*m_Reader, windowStart, size_t(entry->size));
        reader.SetResourceImages(m_ResourceImages);
        TransferObject(*object, transfer);
        const size_t consumed = reader.End() - windowStart;
        if (consumed != size_t(entry->size)) {
            std::string text;
            if (entry->classID == kClassIDScriptBehaviour) {
                text = FormatString("A script behaviour has a different serialization layout when loading. (Read %d "
                                    "bytes but expected %d bytes)\nDid you #ifdef TAVRO_EDITOR a section of your "
                                    "serialized properties in any of your scripts?",
                                    int32_t(consumed), entry->size);
            } else {
                text = FormatString("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected "
                                    "%d bytes)",
                                    Object::ClassIDToString(entry->classID), int32_t(consumed), entry->size);
            }
            ErrorString(text.c_str());
        }
        if (typeTreeChanged != nullptr)
            *typeTreeChanged = false;
    }
    // The bits are set in the flag word itself (Object's own body, not an override): a game object's override would
    // pass them to its components and so load them here, inside this read and under the manager's lock.
    if ((m_Options & kSerializedFileOptionBuiltinResources) != 0)
        object->Object::SetHideFlags(object->GetHideFlags() | kAllHideFlags);
}

bool SerializedFile::IsAvailable(int32_t localID) const {
    const ObjectEntry* entry = FindEntry(localID);
    return entry != nullptr && entry->destroyed == 0;
}

int32_t SerializedFile::GetClassID(int32_t localID) const {
    const ObjectEntry* entry = FindEntry(localID);
    return entry != nullptr ? int32_t(entry->classID) : 0;
}

void SerializedFile::ListLoadableLocalIDs(std::vector<int32_t>& localIDs) const {
    localIDs.reserve(localIDs.size() + m_Objects.size());
    for (const ObjectEntry& entry : m_Objects) {
        if (entry.destroyed != 0)
            continue;
        const ClassRecord* record = Object::ClassIDToRTTI(entry.classID);
        if (record != nullptr && record->factory != nullptr)
            localIDs.push_back(entry.localID);
    }
}

int32_t SerializedFile::GetHighestLocalID() const { return m_Objects.empty() ? 0 : m_Objects.back().localID; }

bool SerializedFile::MarkDestroyed(int32_t localID) {
    m_Dirty = true;
    auto found = LowerBound(localID);
    if (found != m_Objects.end() && found->localID == localID) {
        m_Objects[size_t(found - m_Objects.begin())].destroyed = 1;
        return true;
    }
    ObjectEntry entry;
    entry.localID = localID;
    entry.destroyed = 1;
    m_Objects.insert(m_Objects.begin() + (found - m_Objects.begin()), entry);
    return false;
}

void SerializedFile::AppendExternal(const ExternalReference& reference) { m_Externals.push_back(reference); }
