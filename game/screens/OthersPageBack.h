#pragma once

// The way back of the others menu's static pages (the licences, the terms of use and the data backup; the credits
// go their own way): the menu's back, also bound to the header's back button. The names carry a prefix of their own:
// the screens' files share one unity build. Main thread only.

#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"

inline void PagesBack() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

template <class Page> void PagesHeaderBack(Page* page) {
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<Page>(page), [](Page& p) { p.onClick_Back(); }));
        header->setCommonBackActive();
    }
}
