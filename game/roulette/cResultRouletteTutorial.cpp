// The reward roulette's tutorial pages (the prologue mission's forced tutorial): a window with the caption
// "UI_label_tutorial" over the dimmed roulette, one localised page after another, each until a tap.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/Common.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/Layers.h"
#include "game/sys/cFade.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;


IEnumerator cResultRoulette::showTutorial(std::string prifix) {
    Obj<GameObject> window =
        genResultWindows(System::String(u"tutorial_window"), TavroEngine::Rect(-600, -128, 1200, 256), false);
    const Obj<GameObject> caption_bar = createResultBoard(Localization::Get(System::String(u"UI_label_tutorial")));
    caption_bar->transform()->SetParent(window->transform(), false);
    caption_bar->transform()->set_localPosition(Vector3(0, 122, -1));
    Custom::Utility::set2D(window, Sys::eLayout::CENTER, Vector3(426.5f, 320, -900), Vector3(0, 0, 0), m_Parent);
    m_TutorialWindow = window;
    // Only taps from the window's opening on turn its pages: one latched before (the duel result's last tap, a tap
    // that hurried the gauge) would skip the first page unread.
    Common::clearClickDown();
    mbRouletteManager::playSe("se_ui_window_open");
    showFadePlane(true);
    for (float t = 0; t < 0.25f;) {
        t = std::min(t + Time::deltaTime(), 0.25f);
        window->transform()->set_localScale(Vector3(1, t / 0.25f, 1));
        co_yield nullptr;
    }
    Sys::cTextObjParam param;
    param.fontSize = 32;
    Sys::cTextObj gen(param);
    // The page's text object waits, empty, in the window; each page rewrites it.
    const Obj<GameObject> text_obj = gen.GenerateObj(System::String(u""), Sys::eOriginIs::LEFT_TOP);
    if (text_obj != nullptr) {
        Custom::Utility::set2D(text_obj, Sys::eLayout::CENTER, Vector3(100, 288, -950), Vector3(1, 1, 1), window);
        Sys::cMisc::SetLayerRecursively(text_obj, Sys::eLayer::GUI3D);
    }
    for (int32_t i = 0;; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", int(i));
        const System::String key = System::String::FromUTF8(prifix + number);
        // The pages run until the first number the table lacks (asked without a missing-key report).
        if (!Localization::Exists(key))
            break;
        const System::String value = Localization::Get(key);
        if (value == key)
            break;
        if (i > 0)
            mbRouletteManager::playSe("se_ui_tap_general");
        if (text_obj != nullptr)
            gen.ChangeText(text_obj, value, Sys::eOriginIs::LEFT_TOP);
        m_TutorialPage = value.ToUTF8();
        // A page turns when the tap ends, not when the finger goes down. The first page takes a release of the frame
        // it appears in; a later page appears in the frame of the release that turned the one before, which it must
        // not take again (one tap would run through every page), so it waits from the next frame.
        if (i > 0)
            co_yield nullptr;
        while (!Common::anywhereClick())
            co_yield nullptr;
    }
    m_TutorialPage.clear();
    mbRouletteManager::playSe("se_ui_window_close");
    for (float t = 0; t < 0.25f;) {
        t = std::min(t + Time::deltaTime(), 0.25f);
        window->transform()->set_localScale(Vector3(1, 1 - t / 0.25f, 1));
        co_yield nullptr;
    }
    Sys::cMisc::DestroyObj(window);
    m_TutorialWindow = nullptr;
    showFadePlane(false);
}

} // namespace Tovrin1::Duel
