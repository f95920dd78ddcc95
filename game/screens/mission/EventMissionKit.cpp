#include "game/screens/mission/EventMissionKit.h"

#include <cstddef>

int32_t EventMissionRules::ShownIndex(int32_t index, size_t count) {
    if (count == 0)
        return -1;
    return index >= 0 && size_t(index) < count ? index : 0;
}

bool EventMissionRules::ShowsCounters(GameEnum::EventMenuType type) {
    return type == GameEnum::EventMenuType::EventMission_BossDefeat;
}

const char* EventMissionRules::StatusKey(bool isNew, bool isClear) {
    if (isNew)
        return "Label_Menu_Mission_New";
    return isClear ? "Label_Menu_Mission_Clear" : nullptr;
}
