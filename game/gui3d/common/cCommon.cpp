/*
 * Rebuilds the shared generators from two matching lists, Remove and _setup, which name the same
 * ten classes in the same order, so a new generator belongs in both.
 */
#include "game/gui3d/common/cCommon.h"

#include "engine/script/api/GameObject.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"

namespace Tovrin1::Common {

void cCommon::Setup() {
    // cCommonButton::Setup returns at once while an instance exists, so the old one must be
    // dropped first.
    Remove();
    _setup();
    // It stays true after a later Remove.
    s_isDone = true;
}

void cCommon::Remove() {
    Sys::cTextObj::Remove();
    cCommonString::Remove();
    cCommonWindow::Remove();
    cCommonDialog::Remove();
    cCommonButton::Remove();
    cCommonWindow2::Remove();
    cCommonWindow3::Remove();
    cCommonWindow4::Remove();
    cCommonWindow5::Remove();
    cCommonLine::Remove();
}

void cCommon::_setup() {
    Sys::cTextObj::Setup();
    cCommonString::Setup();
    cCommonWindow::Setup();
    cCommonDialog::Setup();
    cCommonButton::Setup();
    cCommonWindow2::Setup();
    cCommonWindow3::Setup();
    cCommonWindow4::Setup();
    cCommonWindow5::Setup();
    cCommonLine::Setup();
}

} // namespace Tovrin1::Common
