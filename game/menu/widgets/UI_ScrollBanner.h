#pragma once

// The least of the paged banner scroller's page indicator: setInitPageNum takes the page count (at most the number
// of page dots the prefab carries, when it carries any), shows that many dots and marks the first page. The automatic
// page advance is the scroller's own issue, completed in place. Main thread only.

#include <cstdint>

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/Array.h"

class UI_ScrollBanner : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ScrollBanner, MyScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> pageDots;
    int32_t PageNow = 0;
    int32_t PageNum = 0;

    void setInitPageNum(int32_t pageNum);
};
