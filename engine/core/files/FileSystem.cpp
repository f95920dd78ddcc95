/*
 * Tests, lists, deletes and renames files through POSIX calls. Most functions resolve the path
 * against the base directory at the moment of the call, so an entry returned by a listing can be
 * passed straight back in. DeletePathRecursive takes a path that is already absolute, and
 * RenameFile hands its arguments over unchanged. No state is kept between calls, so an answer
 * holds only for the moment it was taken.
 */
#include "engine/core/files/FileSystem.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/files/File.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"

namespace {
bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// stat follows links, so a link to a file tests as a file, and a dangling link fails like a
// missing path.
bool StatPath(const std::string& path, struct stat& info) {
    return stat(PathToAbsolutePath(path).c_str(), &info) == 0;
}
} // namespace

bool IsFileCreated(const std::string& path) {
    struct stat info;
    return StatPath(path, info) && S_ISREG(info.st_mode);
}

bool IsDirectoryCreated(const std::string& path) {
    struct stat info;
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

bool CreateDirectory(const std::string& path) {
    if (IsFileCreated(path))
        return false;
    // Asked before mkdir, which fails on an existing directory, while that counts as success here.
    if (IsDirectoryCreated(path))
        return true;
    return mkdir(PathToAbsolutePath(path).c_str(), 0755) == 0;
}

bool IsIgnoredDirectoryEntry(const char* name) {
    const size_t length = std::strlen(name);
    if (length == 0 || name[0] == '.')
        return true;
    if (StrICmp(name, "cvs") == 0)
        return true;
    if (name[length - 1] == '~')
        return true;
    // The length test keeps the pointer from starting before the name: "a.TMP" compares its last
    // four characters, "tmp" is never compared.
    return length >= 4 && StrICmp(name + length - 4, ".tmp") == 0;
}

bool ListDirectoryEntries(const std::string& path, std::set<std::string>& entries) {
    DIR* directory = opendir(PathToAbsolutePath(path).c_str());
    if (directory == nullptr)
        return false;
    while (const dirent* entry = readdir(directory)) {
        if (IsDotOrDotDot(entry->d_name) || IsIgnoredDirectoryEntry(entry->d_name))
            continue;
        entries.insert(AppendPathName(path, entry->d_name));
    }
    closedir(directory);
    return true;
}

// Works depth first, because rmdir removes only an empty directory. The first failure ends the
// walk, and what was deleted by then stays deleted.
int DeletePathRecursive(const std::string& absolutePath) {
    struct stat info;
    // lstat: a link is removed itself, never followed out of the tree.
    int result = lstat(absolutePath.c_str(), &info);
    if (result != 0)
        return result;
    if (!S_ISDIR(info.st_mode))
        return unlink(absolutePath.c_str());

    DIR* directory = opendir(absolutePath.c_str());
    if (directory == nullptr)
        return -1;
    // Names are gathered first: removing entries while reading the directory may
    // make readdir skip some.
    std::vector<std::string> children;
    while (const dirent* entry = readdir(directory)) {
        if (!IsDotOrDotDot(entry->d_name))
            children.push_back(AppendPathName(absolutePath, entry->d_name));
    }
    // Closed before the recursion, so a deep tree never holds more than one directory stream open
    // here.
    closedir(directory);
    for (const std::string& child : children) {
        result = DeletePathRecursive(child);
        if (result != 0)
            return result;
    }
    return rmdir(absolutePath.c_str());
}

bool DeleteFileOrDirectory(const std::string& path) {
    if (path.empty()) {
        ErrorString("Refusing to delete an empty path (it would name the base directory)");
        return false;
    }
    return DeletePathRecursive(PathToAbsolutePath(path)) == 0;
}

bool IsFileOrDirectoryInUse(const std::string& path) {
    struct stat info;
    if (!StatPath(path, info))
        return false;
    if (S_ISDIR(info.st_mode)) {
        std::set<std::string> entries;
        ListDirectoryEntries(path, entries);
        // Each entry begins with the path as given, so the recursive call resolves a relative one
        // the same way.
        for (const std::string& entry : entries) {
            if (IsFileOrDirectoryInUse(entry))
                return true;
        }
        return false;
    }
    if (!S_ISREG(info.st_mode))
        return false;

    File file;
    if (!file.Open(path, File::kReadMode, 0))
        return true;
    const int descriptor = file.GetDescriptor();
    bool inUse = true;
    // LOCK_NB makes flock fail at once instead of waiting for the holder. A lock gained here is
    // only a probe and is given back immediately.
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        flock(descriptor, LOCK_UN);
        inUse = false;
    }
    file.Close();
    return inUse;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
