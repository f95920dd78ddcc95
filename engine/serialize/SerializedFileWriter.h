#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Object;

// One object to be stored in a serialized file under a local ID (its path ID in references).
struct SerializedObjectToWrite {
    Object* object = nullptr;
    int32_t localID = 0;
};

// Writes serialized files of the current format (version 9, little-endian, for this build target): header,
// metadata with the engine version, the object table in ascending local ID and the externals, then each object's
// data from its binary-write transfer, every object starting on a 16-byte boundary.
//
// The objects are first tied to (path name, local ID) in the persistent manager, so references between them, and to
// objects of files written or loaded before, are stored as (file ID, path ID); the externals list the other files in
// the order they are first referenced. A reference to an object of no file is written as null (and counted in a
// warning). Local IDs must be positive and unique.
//
// The path name is the name the persistent manager knows the file by (relative to the data folder), the same
// name other files' externals use for it.
bool WriteSerializedFile(const std::string& pathName, const std::vector<SerializedObjectToWrite>& objects,
                         std::vector<uint8_t>& output);
// The same, stored at `diskPath` (relative paths are taken from the base directory) through a temporary file that
// replaces the old one only once it is complete.
bool WriteSerializedFileToDisk(const std::string& pathName, const std::vector<SerializedObjectToWrite>& objects,
                               const std::string& diskPath);
