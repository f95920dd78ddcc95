/*
 * Builds the loading window from coloured planes and a text object, and shows progress by scaling
 * one of the planes. Create returns an inactive display that has no window yet. build makes the
 * window at the first Open, and Close keeps it, so opening again in the same mode only reactivates
 * it.
 */
#include "game/sys/mbNowLoading.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/Layers.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"

#include <algorithm>
#include <cmath>

using Tovrin1::Sys::cObjUtil;
using Tovrin1::Sys::cMisc;
using Tovrin1::Sys::eOriginIs;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

Obj<mbNowLoading> mbNowLoading::Create() {
    Obj<GameObject> obj = GameObject::Create(System::String(u"NowLoadingDisplay"));
    obj->transform()->set_position(Vector3(0, 0, Tovrin1::Sys::eGUI3Dz::NOW_LOADING));
    // Without a layout instance the object keeps the scale it was created with.
    if (Tovrin1::Sys::cLayout::instance() != nullptr)
        Tovrin1::Sys::cLayout::SetScale(obj->transform());
    Obj<mbNowLoading> display = obj->AddComponent<mbNowLoading>();
    obj->SetActive(false);
    return display;
}

void mbNowLoading::build(bool wp) {
    cMisc::DestroyObj(m_window);
    // The old fill belonged to the window just destroyed. Cleared here, it stays null in the plain
    // mode, and SetProgress then only stores the value.
    m_barFill = nullptr;
    m_withProgress = wp;
    m_window = cObjUtil::GenerateColorPlane(WINDOW_WIDTH, wp ? WINDOW_HEIGHT_PROGRESS : WINDOW_HEIGHT,
                                            Color(0, 0, 0, 0.75f), eOriginIs::CENTER);
    m_window->set_name(System::String(u"NowLoadingWindow"));
    cMisc::SetChild(m_window, 0, 0, 0, gameObject());
    Tovrin1::Sys::cTextObjParam labelParam;
    labelParam.align = BitmapFont::Align::CENTER;
    Tovrin1::Sys::cTextObj label(labelParam);
    if (Obj<GameObject> text = label.GenerateObj(System::String(u"Now Loading..."), eOriginIs::CENTER))
        cMisc::SetChild(text, 0, wp ? -LABEL_Y_PROGRESS : 0, -1, m_window);
    if (!wp)
        return;
    // The grey track lies at depth -1 and the white fill at -2, which puts the fill in front.
    Obj<GameObject> back =
        cObjUtil::GenerateColorPlane(BAR_WIDTH, BAR_HEIGHT, Color(0.3f, 0.3f, 0.3f, 1), eOriginIs::CENTER);
    cMisc::SetChild(back, 0, -BAR_Y, -1, m_window);
    // The origin is the left edge, placed at x -150, so scaling makes the bar grow to the right:
    // at 0.5 it reaches from -150 to 0.
    m_barFill = cObjUtil::GenerateColorPlane(BAR_WIDTH, BAR_HEIGHT, Color(1, 1, 1, 1), eOriginIs::LEFT_MIDDLE);
    m_barFill->set_name(System::String(u"NowLoadingBar"));
    cMisc::SetChild(m_barFill, -BAR_WIDTH / 2, -BAR_Y, -2, m_window);
}

void mbNowLoading::Open(bool wp) {
    gameObject()->SetActive(true);
    if (m_window == nullptr || m_withProgress != wp)
        build(wp);
    if (wp)
        SetProgress(0);
}

void mbNowLoading::Close() { gameObject()->SetActive(false); }

void mbNowLoading::SetProgress(float p) {
    // Not a number has to be caught first, because std::clamp would return it unchanged.
    m_progress = std::isnan(p) ? 0 : std::clamp(p, 0.0f, 1.0f);
    if (m_barFill != nullptr)
        m_barFill->transform()->set_localScale(Vector3(m_progress, 1, 1));
}

TAVRO_REGISTER_SCRIPT_CLASS(mbNowLoading, "", "Tovrin1.dll") {}
