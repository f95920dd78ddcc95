#include "engine/core/utility/ApplicationPlatform.h"

#include <string_view>

#include "engine/core/files/FileSystem.h"
#include "engine/core/files/PathNames.h"

namespace {

ApplicationPlatformHooks s_Hooks;

std::string CallPath(std::string (*entry)()) {
    return entry != nullptr ? entry() : std::string();
}

std::string ExistingFolderOrEmpty(const std::string& folder) {
    if (folder.empty())
        return std::string();
    return CreateDirectoryRecursive(folder) ? folder : std::string();
}

} // namespace

const ApplicationPlatformHooks& GetApplicationPlatformHooks() {
    return s_Hooks;
}

void SetApplicationPlatformHooks(const ApplicationPlatformHooks& hooks) {
    s_Hooks = hooks;
}

std::string GetAppDataPath() {
    return AppendPathName(CallPath(s_Hooks.applicationBundlePath), "Data");
}

std::string GetStreamingAssetsPath() {
    return AppendPathName(GetAppDataPath(), "Raw");
}

int32_t GetPlatformDisplayCount() {
    const ApplicationPlatformHooks& hooks = GetApplicationPlatformHooks();
    const int32_t count = hooks.displayCount != nullptr ? hooks.displayCount() : 1;
    return count > 1 ? count : 1;
}

bool GetPlatformDisplaySize(int32_t index, int32_t* width, int32_t* height) {
    if (s_Hooks.displayAt == nullptr || s_Hooks.displaySurfaceSize == nullptr)
        return false;
    void* display = s_Hooks.displayAt(index);
    if (display == nullptr)
        return false;
    int32_t w = -1, h = -1;
    s_Hooks.displaySurfaceSize(display, &w, &h);
    if (w < 0 || h < 0)
        return false;
    *width = w;
    *height = h;
    return true;
}

void MarkExcludedFromBackup(const std::string& path) {
    if (s_Hooks.setNoBackupFlag != nullptr && !path.empty())
        s_Hooks.setNoBackupFlag(path.c_str());
}

std::string GetPersistentDataPath() {
    return ExistingFolderOrEmpty(CallPath(s_Hooks.documentsPath));
}

std::string GetTemporaryCachePath() {
    return ExistingFolderOrEmpty(CallPath(s_Hooks.cachesPath));
}

namespace {
// A relative path is made under the base directory; one whose ".." parts climb above it would make folders
// outside the tree the engine owns, so it is refused before anything is made.
bool ClimbsOutOfBase(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return false;
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part == "..") {
            if (--depth < 0)
                return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}
} // namespace

bool CreateDirectoryRecursive(const std::string& path) {
    if (path.empty() || ClimbsOutOfBase(path))
        return false;
    const size_t slash = path.rfind('/');
    // The root is the parent of a folder right under it (the text before its only '/' is empty). A bare name's
    // parent is the empty path, which the file functions read as the base directory.
    const std::string parent = slash == std::string::npos ? std::string() : slash == 0 ? "/" : path.substr(0, slash);
    const auto makeHere = [&path] {
        if (IsDirectoryCreated(path))
            return true;
        if (IsFileCreated(path))
            return false;
        return CreateDirectory(path);
    };
    if (IsDirectoryCreated(parent))
        return makeHere();
    if (slash == std::string::npos || parent == path)
        return false;
    return CreateDirectoryRecursive(parent) && makeHere();
}
