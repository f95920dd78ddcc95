#include "game/menu/widgets/UI_ScrollBanner.h"

#include <algorithm>

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_ScrollBanner, "", "Tovrin1.dll") {
    klass.Fields<&UI_ScrollBanner::pageDots>();
}

void UI_ScrollBanner::setInitPageNum(int32_t pageNum) {
    const int32_t dots = pageDots != nullptr ? pageDots->Length() : -1;
    PageNum = std::max(0, dots >= 0 ? std::min(pageNum, dots) : pageNum);
    PageNow = 0;
    for (int32_t i = 0; i < std::max(dots, 0); ++i)
        if (Obj<TavroEngine::GameObject> dot = (*pageDots)[i]; dot != nullptr)
            dot->SetActive(i < PageNum);
}
