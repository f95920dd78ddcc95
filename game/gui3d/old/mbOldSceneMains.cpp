#include "game/gui3d/old/mbOldSceneMains.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Application.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/sys/cBgm.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cSe.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGuiScrollBar.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace Tovrin1::Common;
using namespace Tovrin1::Sys;

void mbHomeTopMain::Start() {
    if (s_fromPause) {
        s_fromPause = false;
        cBgm::Stop();
        cSe::StopAll();
        CallService(SysServices().hpGaugeRemove);
        cCommonScreen::Remove();
    }
    cBgm::Play(eBgmId::BGM_MENU_001);
    cCommonScreen::set_caption(eCaption::HOME);
    cCommonScreen::set_message("");
    cCommonScreen::Open();
    cCommonBack::Remove();
    cCommonMenu::SetCallback([](eCaption) { return true; });
    cScreen::FadeIn();
    Ref<cScrollBarParameter> param = MakeRef<cScrollBarParameter>();
    param->touch_layout = eLayout::LEFT;
    param->touch_area = TavroEngine::Rect(0, 0, 2000, 1000);
    param->visual_pos = TavroEngine::Vector3(-100, 0, -100);
    param->scroll_min = 0;
    param->scroll_max = 128;
    m_ScrollBar = mbGuiScrollBar::create(param);
}

bool mbHomeTopMain::callback(eCaption) {
    return true;
}

void mbHomeTopMain::OnGUI() {
    if (cScreen::IsFade() || !cCommonScreen::IsReady() || m_ScrollBar == nullptr)
        return;
    using TavroEngine::GUI;
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    // The skin's button style copied, at font size 32.
    Ref<TavroEngine::GUIStyle> style = MakeRef<TavroEngine::GUIStyle>(skin != nullptr ? skin->button().Get() : nullptr);
    style->set_fontSize(32);
    const TavroEngine::Rect rect(0, m_ScrollBar->ScrollPoint() - ENTRY_BUTTON_HEIGHT,
                                 float(TavroEngine::Screen::width()), ENTRY_BUTTON_HEIGHT);
    if (GUI::Button(rect, TavroEngine::GUIContent::Temp("00entry").Get(), style.Get())) {
        cBgm::Stop();
        cSe::StopAll();
        cSe::PlayOneShot(eSeId::DECIDE);
        cCommonScreen::Remove();
        TavroEngine::Application::LoadLevel(System::String::FromUTF8(ENTRY_LEVEL));
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbHomeTopMain, "", "Tovrin1.dll") {
    klass.Field<&mbHomeTopMain::m_ScrollBar>();
}
