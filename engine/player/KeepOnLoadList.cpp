#include "engine/player/KeepOnLoadList.h"

namespace {

std::vector<int32_t>& List() {
    static std::vector<int32_t> list;
    return list;
}

} // namespace

void AddToKeepOnLoadList(int32_t instanceID) {
    List().push_back(instanceID);
}

const std::vector<int32_t>& GetKeepOnLoadList() {
    return List();
}

void ClearKeepOnLoadList() {
    List().clear();
}
