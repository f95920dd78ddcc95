/*
 * Joins and splits path strings without asking the file system whether anything exists. The base
 * directory is the only state: PathToAbsolutePath puts it in front of relative paths through
 * AppendPathName, so it has to be set before relative paths are resolved.
 */
#include "engine/core/files/PathNames.h"

namespace {
// Created on first use so that nothing allocates during static initialisation, and never destroyed: the
// shut-down that runs from an exit handler clears it, and exit handlers may run after a function-local static's
// destructor (whichever was registered later runs first).
std::string& BaseDirectory() {
    static std::string* directory = new std::string();
    return *directory;
}
} // namespace

void SetBaseDirectory(const std::string& path) {
    BaseDirectory() = path;
}
void ClearBaseDirectory() {
    BaseDirectory().clear();
}
const std::string& GetBaseDirectory() {
    return BaseDirectory();
}

// While the base directory is empty, a relative path comes back unchanged.
std::string PathToAbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    return AppendPathName(BaseDirectory(), path);
}

std::string AppendPathName(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    if (name.empty())
        return directory;
    const bool directorySlash = directory.back() == '/';
    const bool nameSlash = name.front() == '/';
    std::string result;
    result.reserve(directory.size() + name.size() + 1);
    result = directory;
    // "Data/" and "/a.txt" give "Data/a.txt": the copy starts at index 1 to drop the second slash.
    if (directorySlash && nameSlash)
        result.append(name, 1, std::string::npos);
    else if (!directorySlash && !nameSlash)
        result.append(1, '/').append(name);
    else
        result.append(name);
    return result;
}

std::string AppendPathExtension(const std::string& path, const std::string& extension) {
    if (extension.empty())
        return path;
    std::string result;
    result.reserve(path.size() + 1 + extension.size());
    result.append(path).append(1, '.').append(extension);
    return result;
}

std::string GetPathExtension(const std::string& path) {
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping and
    // an empty path skips the loop. A slash met first ends the search: "a.b/c" has no extension.
    for (size_t i = path.size(); i-- > 0;) {
        if (path[i] == '/')
            return std::string();
        if (path[i] == '.')
            return path.substr(i + 1);
    }
    return std::string();
}

// Cuts at the last dot only: "x.tar.gz" becomes "x.tar", and "a.b/c" stays whole.
std::string RemovePathExtension(const std::string& path) {
    for (size_t i = path.size(); i-- > 0;) {
        if (path[i] == '/')
            return path;
        if (path[i] == '.')
            return path.substr(0, i);
    }
    return path;
}

std::string GetLastPathComponent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The slash itself is dropped, so "a/b" gives "a", while "/b" and "b" both give an empty string.
std::string GetPathDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would fall below 0x20, so
        // UTF-8 names would be refused without this cast.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}
