/*
 * Hands out dense file indices for path names and turns an index back into the spelling first
 * registered.
 */
#include "engine/serialize/PathNamePersistentManager.h"

#include "engine/core/utility/StringUtilities.h"

int32_t PathNamePersistentManager::InsertPathName(const std::string& path, bool create) {
    const std::string key = ToLower(path);
    auto found = m_PathToIndex.find(key);
    if (found != m_PathToIndex.end())
        return found->second;
    if (!create)
        return -1;
    const int32_t index = int32_t(m_IndexToPath.size());
    m_PathToIndex.emplace(key, index);
    m_IndexToPath.push_back(path);
    // Grows the base class's per-file tables in step, so the index returned here is valid in them
    // too.
    AddStreamSlot();
    return index;
}

std::string PathNamePersistentManager::PathIDToPathName(int32_t fileIndex) {
    if (fileIndex < 0 || size_t(fileIndex) >= m_IndexToPath.size())
        return std::string();
    return m_IndexToPath[size_t(fileIndex)];
}
