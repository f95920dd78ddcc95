#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/serialize/PersistentManager.h"

// The persistent manager that knows files by path name. Paths are keyed lower-cased (ASCII letters only), so
// Library/X and library/x are one file; the spelling registered first is kept.
class PathNamePersistentManager : public PersistentManager {
public:
    explicit PathNamePersistentManager(int cacheBlockCount) : PersistentManager(cacheBlockCount) {}

    int32_t InsertPathName(const std::string& path, bool create) override;
    std::string PathIDToPathName(int32_t fileIndex) override;

private:
    std::map<std::string, int32_t> m_PathToIndex;
    std::vector<std::string> m_IndexToPath;
};
