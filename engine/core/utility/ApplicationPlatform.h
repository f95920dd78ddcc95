#pragma once

#include <cstdint>
#include <string>

// What the engine asks the platform layer about the application: its folders, the device language, the network,
// opening URLs and the rendering surfaces of the attached screens. The host shell installs the entries at start-up;
// an entry left null answers "nothing there" (empty folder, unknown language, not reachable, no surface) and a
// request to it does nothing. Main thread only.
struct ApplicationPlatformHooks {
    std::string (*applicationBundlePath)() = nullptr;
    std::string (*documentsPath)() = nullptr;
    std::string (*cachesPath)() = nullptr;
    // The user's library folder: the download cache lives under it.
    std::string (*libraryPath)() = nullptr;
    // Marks a file or folder so that device backups skip it (cache folders and cached downloads); 0 on success.
    int (*setNoBackupFlag)(const char* path) = nullptr;
    // A script `SystemLanguage` value; 40 (Unknown) without the entry.
    int32_t (*systemLanguage)() = nullptr;
    // 0 not reachable, 1 through the carrier's data network, 2 through a local area network.
    int32_t (*internetReachability)() = nullptr;
    void (*openURL)(const char* url) = nullptr;

    // Displays are named by the platform's screen object. The size of the screen's rendering surface in pixels
    // (the connection and surface are made when missing); its colour and depth buffer handles (each written only
    // when its pointer is not null); a new rendering size for it.
    void (*displaySurfaceSize)(void* display, int32_t* width, int32_t* height) = nullptr;
    void (*displaySurfaceBuffers)(void* display, void** color, void** depth) = nullptr;
    void (*setDisplayRenderingResolution)(void* display, int32_t width, int32_t height) = nullptr;
    // The number of displays the platform's display manager has, and the screen object of display i in the order
    // scripts list them (0 the main screen; null when there is no such display).
    int32_t (*displayCount)() = nullptr;
    void* (*displayAt)(int32_t index) = nullptr;

    // Installed only by the authoring tool, never by the player: whether the host is the authoring tool, and the
    // project asset at a project path ("Assets/..."), as an instance ID (0: none there).
    bool (*isEditorHost)() = nullptr;
    int32_t (*projectAssetAtPath)(const char* path) = nullptr;
};

const ApplicationPlatformHooks& GetApplicationPlatformHooks();
// Replaces every entry; a default-constructed record removes them all.
void SetApplicationPlatformHooks(const ApplicationPlatformHooks& hooks);

inline constexpr int32_t kSystemLanguageUnknownValue = 40;

// The displays a camera may target: the platform's count, and at least the main screen (also without the platform,
// or before its display manager has listed the screens).
int32_t GetPlatformDisplayCount();
// The rendering-surface size in pixels of display i; false (sizes untouched) when the platform has no such display
// or cannot tell its size.
bool GetPlatformDisplaySize(int32_t index, int32_t* width, int32_t* height);

// Keeps device backups off a cache file through the platform; without the platform nothing is marked. A refused
// mark costs only backup space, so callers carry on either way.
void MarkExcludedFromBackup(const std::string& path);

// The application's folders as the script API reports them.
// The bundle folder joined with "Data".
std::string GetAppDataPath();
// The data folder joined with "Raw".
std::string GetStreamingAssetsPath();
// The Documents (Caches) folder, made to exist; empty text when the platform gives none or it cannot be made.
std::string GetPersistentDataPath();
std::string GetTemporaryCachePath();

// Creates the folder with its missing parents (0755 each); true when it exists afterwards. False when a file is in
// the way or a parent cannot be made.
bool CreateDirectoryRecursive(const std::string& path);
