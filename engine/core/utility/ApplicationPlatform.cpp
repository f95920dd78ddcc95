#include "engine/core/utility/ApplicationPlatform.h"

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

bool CreateDirectoryRecursive(const std::string& path) {
    if (path.empty())
        return false;
    if (IsDirectoryCreated(path))
        return true;
    // Every prefix ending before a '/' is made in turn; an empty prefix (the root of an absolute path) is skipped.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        if (!parent.empty() && parent.back() != '/' && !IsDirectoryCreated(parent) && !CreateDirectory(parent))
            return false;
    }
    return CreateDirectory(path) && IsDirectoryCreated(path);
}
