#include "engine/serialize/SerializedFileWriter.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

#include "engine/core/files/File.h"
#include "engine/core/files/FileSystem.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/SerializedFileFormat.h"
#include "engine/serialize/TransferUtility.h"

namespace {

void AppendUInt32(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}
void AppendUInt16(std::vector<uint8_t>& out, uint16_t value) {
    uint8_t bytes[2];
    std::memcpy(bytes, &value, 2);
    out.insert(out.end(), bytes, bytes + 2);
}
void AppendText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}
void StoreBigEndian32(uint8_t* at, uint32_t value) {
    at[0] = uint8_t(value >> 24);
    at[1] = uint8_t(value >> 16);
    at[2] = uint8_t(value >> 8);
    at[3] = uint8_t(value);
}
uint64_t AlignUp(uint64_t value, uint64_t alignment) { return (value + alignment - 1) / alignment * alignment; }

void WriteError(const std::string& pathName, const char* what) {
    const std::string text = FormatString("Cannot write serialized file '%s': %s", pathName.c_str(), what);
    ErrorString(text.c_str());
}

} // namespace

bool WriteSerializedFile(const std::string& pathName, const std::vector<SerializedObjectToWrite>& objects,
                         std::vector<uint8_t>& output) {
    output.clear();
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr) {
        WriteError(pathName, "there is no persistent manager");
        return false;
    }
    std::vector<SerializedObjectToWrite> sorted(objects);
    std::sort(sorted.begin(), sorted.end(),
              [](const SerializedObjectToWrite& a, const SerializedObjectToWrite& b) { return a.localID < b.localID; });
    std::set<const Object*> seen;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].object == nullptr || sorted[i].object->GetInstanceID() == 0) {
            WriteError(pathName, "an object to write is missing");
            return false;
        }
        if (sorted[i].localID <= 0) {
            WriteError(pathName, "local IDs must be positive");
            return false;
        }
        if (i > 0 && sorted[i].localID == sorted[i - 1].localID) {
            WriteError(pathName, "two objects share a local ID");
            return false;
        }
        if (!seen.insert(sorted[i].object).second) {
            WriteError(pathName, "an object is listed twice");
            return false;
        }
    }

    // Every object is tied to its place first, so that references between them resolve whatever the order.
    for (const SerializedObjectToWrite& entry : sorted)
        manager->MakeObjectPersistent(entry.object->GetInstanceID(), pathName, entry.localID);

    std::vector<DynamicArray<uint8_t>> data(sorted.size(), DynamicArray<uint8_t>(kMemSerialization));
    std::vector<ExternalReference> externals;
    int unmapped = 0;
    bool written = true;
    manager->BeginWrite(pathName);
    for (size_t i = 0; i < sorted.size() && written; ++i)
        written = WriteObjectToBuffer(*sorted[i].object, data[i], kReadWriteFromSerializedFile);
    manager->EndWrite(externals, &unmapped);
    if (!written) {
        WriteError(pathName, "an object's data could not be written");
        return false;
    }
    if (unmapped > 0) {
        const std::string text = FormatString("Serialized file '%s': %d references name objects that belong to no "
                                              "file; they are written as null",
                                              pathName.c_str(), unmapped);
        WarningString(text.c_str());
    }

    std::vector<uint8_t> metadata;
    AppendText(metadata, kSerializedFileEngineVersion);
    AppendUInt32(metadata, uint32_t(kSerializedFileTargetPlatform));
    AppendUInt32(metadata, 0); // no type trees
    AppendUInt32(metadata, 0); // 4-byte local IDs
    AppendUInt32(metadata, uint32_t(sorted.size()));
    uint64_t dataEnd = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const uint64_t start = AlignUp(dataEnd, kSerializedFileObjectAlignment);
        const uint64_t size = data[i].size();
        if (start + size > uint64_t(INT32_MAX)) {
            WriteError(pathName, "the objects' data exceeds the format's 2 GB");
            return false;
        }
        const int32_t classID = sorted[i].object->GetClassID();
        AppendUInt32(metadata, uint32_t(sorted[i].localID));
        AppendUInt32(metadata, uint32_t(start));
        AppendUInt32(metadata, uint32_t(size));
        AppendUInt32(metadata, uint32_t(classID));
        AppendUInt16(metadata, uint16_t(classID));
        AppendUInt16(metadata, 0);
        dataEnd = start + size;
    }
    AppendUInt32(metadata, uint32_t(externals.size()));
    for (const ExternalReference& external : externals) {
        AppendText(metadata, std::string());
        for (uint32_t word : external.guid)
            AppendUInt32(metadata, word);
        AppendUInt32(metadata, uint32_t(external.type));
        AppendText(metadata, external.path);
    }
    AppendText(metadata, std::string());

    const uint64_t dataOffset = AlignUp(kSerializedFileHeaderSize + metadata.size(), kSerializedFileObjectAlignment);
    const uint64_t fileSize = dataOffset + dataEnd;
    if (fileSize > uint64_t(UINT32_MAX)) {
        WriteError(pathName, "the file exceeds the format's 4 GB");
        return false;
    }

    output.assign(size_t(fileSize), 0);
    StoreBigEndian32(&output[0], uint32_t(metadata.size()));
    StoreBigEndian32(&output[4], uint32_t(fileSize));
    StoreBigEndian32(&output[8], kCurrentSerializedFileVersion);
    StoreBigEndian32(&output[12], uint32_t(dataOffset));
    output[16] = 0; // little-endian
    std::memcpy(&output[kSerializedFileHeaderSize], metadata.data(), metadata.size());
    uint64_t position = 0;
    for (const DynamicArray<uint8_t>& bytes : data) {
        position = AlignUp(position, kSerializedFileObjectAlignment);
        if (!bytes.empty())
            std::memcpy(&output[size_t(dataOffset + position)], bytes.data(), bytes.size());
        position += bytes.size();
    }
    return true;
}

bool WriteSerializedFileToDisk(const std::string& pathName, const std::vector<SerializedObjectToWrite>& objects,
                               const std::string& diskPath) {
    std::vector<uint8_t> bytes;
    if (!WriteSerializedFile(pathName, objects, bytes))
        return false;
    const std::string finalPath = PathToAbsolutePath(diskPath);
    const std::string temporaryPath = finalPath + ".part";
    if (!WriteBytesToFile(bytes.data(), bytes.size(), temporaryPath)) {
        DeleteFileOrDirectory(temporaryPath);
        return false;
    }
    if (!RenameFile(temporaryPath, finalPath)) {
        WriteError(pathName, "the finished file could not be moved into place");
        DeleteFileOrDirectory(temporaryPath);
        return false;
    }
    return true;
}
