#include "engine/player/BuildSettings.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/settings/RenderQuality.h"

namespace {

// The text after the last '/', without the extension that follows it.
std::string ShortSceneName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    const size_t end = (dot != std::string::npos && dot >= start) ? dot : path.size();
    return path.substr(start, end - start);
}

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

} // namespace

BuildSettings::BuildSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode) {
    // In the body: m_Version is declared after the numeric version, so it is not made yet in the initialiser list.
    m_NumericVersion = GetNumericVersion(m_Version);
}

BuildSettings::~BuildSettings() = default;

void BuildSettings::AwakeFromLoad(AwakeFromLoadMode mode) {
    GlobalGameManager::AwakeFromLoad(mode);
    m_LevelFileNames = levels;
    if (m_LevelFileNames.empty()) {
        // A build always has one level, held in the main data file.
        m_LevelFileNames.push_back("mainData");
        levels.push_back(std::string());
    } else {
        m_LevelFileNames[0] = "mainData";
        for (size_t i = 1; i < m_LevelFileNames.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), "level%d", int(i - 1));
            m_LevelFileNames[i] = name;
        }
    }
    m_NumericVersion = GetNumericVersion(m_Version);
    // The renderers batch small meshes dynamically, use HDR buffers and cast shadows only where the build allows it.
    SetRenderLoopDynamicBatching(enableDynamicBatching);
    RenderBuildFlags flags;
    flags.renderTextures = hasRenderTexture;
    flags.shadows = hasShadows;
    flags.softShadows = hasSoftShadows;
    flags.localLightShadows = hasLocalLightShadows;
    SetRenderBuildFlags(flags);
}

std::string BuildSettings::GetLevelPathName(int32_t index) const {
    if (index < 0 || size_t(index) >= m_LevelFileNames.size())
        return std::string();
    return m_LevelFileNames[size_t(index)];
}

std::string BuildSettings::GetLevelName(int32_t index) const {
    if (index < 0 || size_t(index) >= levels.size())
        return std::string();
    return ShortSceneName(levels[size_t(index)]);
}

int32_t BuildSettings::GetLevelIndex(const std::string& name) const {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (EqualsIgnoringAsciiCase(ShortSceneName(levels[i]), name))
            return int32_t(i);
    }
    return -1;
}

void BuildSettings::SortClassHashes() {
    auto byID = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(runtimeClassHashes.begin(), runtimeClassHashes.end(), byID);
    auto sameID = [](const auto& a, const auto& b) { return a.first == b.first; };
    runtimeClassHashes.erase(std::unique(runtimeClassHashes.begin(), runtimeClassHashes.end(), sameID),
                             runtimeClassHashes.end());
}

uint32_t BuildSettings::GetClassHash(int32_t classID) const {
    // Lower bound over the stored pairs, which the build writes in ascending class-ID order.
    size_t first = 0;
    size_t count = runtimeClassHashes.size();
    while (count > 0) {
        const size_t half = count / 2;
        if (runtimeClassHashes[first + half].first < classID) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    if (first < runtimeClassHashes.size() && runtimeClassHashes[first].first == classID)
        return runtimeClassHashes[first].second;
    return 0;
}

BuildSettings* GetBuildSettings() {
    return dynamic_object_cast<BuildSettings>(GetManagerFromContext(kBuildSettingsSlot));
}

Object* GetBuildSettingsPtr() {
    return GetManagerPtrFromContext(kBuildSettingsSlot);
}
