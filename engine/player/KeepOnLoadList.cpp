/*
 * Holds the IDs in a function-local static, built on first use; the getter returns the live list.
 */
#include "engine/player/KeepOnLoadList.h"

namespace {

std::vector<int32_t>& KeptIDs() {
    static std::vector<int32_t> list;
    return list;
}

} // namespace

void AddToKeepOnLoadList(int32_t instanceID) {
    KeptIDs().push_back(instanceID);
}

const std::vector<int32_t>& GetKeepOnLoadList() {
    return KeptIDs();
}

void ClearKeepOnLoadList() {
    KeptIDs().clear();
}
