/*
 * Starts the older home, friend and gacha scenes and handles input in the first two. Each scene's
 * start sets the caption and message, opens the common screen and begins the fade-in. Drawing and
 * list updates wait until the fade has ended and the common screen is ready. In the friend menu a
 * tap goes from the scrolling list through its callback to onTap, which looks the index up in
 * ENTRIES and either changes the scene or opens the web page. The home scene also reads a static
 * flag, set before it starts, that makes it clear away sound and screen first.
 */
#include "game/gui3d/old/mbOldSceneMains.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Application.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/gui3d/old/cScrollSelect.h"
#include "game/sys/cBgm.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGuiScrollBar.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace Tovrin1::Common;
using namespace Tovrin1::Sys;

void mbHomeTopMain::Start() {
    if (s_fromPause) {
        // Reset at once, so one fromPause(true) causes one clean-up and a later ordinary entry
        // skips it.
        s_fromPause = false;
        cBgm::Stop();
        cSe::StopAll();
        CallService(SysServices().hpGaugeRemove);
        // Must stay ahead of the set_caption and Open calls below: run after them, it would take
        // away the screen this scene has just opened.
        cCommonScreen::Remove();
    }
    cBgm::Play(eBgmId::BGM_MENU_001);
    cCommonScreen::set_caption(eCaption::HOME);
    cCommonScreen::set_message("");
    cCommonScreen::Open();
    cCommonBack::Remove();
    // The resident bar may outlive this scene: without the home top the selection goes through, as it would here.
    cCommonMenu::SetCallback([self = Obj<mbHomeTopMain>(this)](eCaption cap) {
        return self == nullptr || self->callback(cap);
    });
    cScreen::FadeIn();
    Ref<cScrollBarParameter> param = MakeRef<cScrollBarParameter>();
    param->touch_layout = eLayout::LEFT;
    param->touch_area = TavroEngine::Rect(0, 0, 2000, 1000);
    param->visual_pos = TavroEngine::Vector3(-100, 0, -100);
    // The range matches ENTRY_BUTTON_HEIGHT, so a full scroll moves the button's top from 0 - 128
    // = -128, wholly above the screen, to 128 - 128 = 0. Change the two together.
    param->scroll_min = 0;
    param->scroll_max = 128;
    m_ScrollBar = mbGuiScrollBar::create(param);
    // The duel's 2D textures (icon sheets, panels) are not used on the older home top: free them here.
    CallService(SysServices().duel2dReleaseAll);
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
    Ref<TavroEngine::GUIStyle> style = skin != nullptr ? MakeRef<TavroEngine::GUIStyle>(skin->button().Get())
                                       : MakeRef<TavroEngine::GUIStyle>();
    // Set on the copy, so other users of the skin's button keep their font size.
    style->set_fontSize(32);
    // At scroll point 40 the top is at 40 - 128 = -88, which leaves the lower 40 pixels in view.
    const TavroEngine::Rect rect(0, m_ScrollBar->ScrollPoint() - ENTRY_BUTTON_HEIGHT,
                                 float(TavroEngine::Screen::width()), ENTRY_BUTTON_HEIGHT);
    if (GUI::Button(rect, TavroEngine::GUIContent::Temp("00entry").Get(), style.Get())) {
        cBgm::Stop();
        cSe::StopAll();
        // Played after StopAll, which would otherwise cut the decide sound short.
        cSe::PlayOneShot(eSeId::DECIDE);
        cCommonScreen::Remove();
        TavroEngine::Application::LoadLevel(System::String::FromUTF8(ENTRY_LEVEL));
    }
}

void mbFriendTopMain::Start() {
    cCommonScreen::set_caption(eCaption::FRIEND);
    cCommonScreen::set_message("フレンドメニュー");
    cCommonScreen::Open();
    cScreen::FadeIn();
    setup();
}

void mbFriendTopMain::setup() {
    // onTap takes the list's index as an index into ENTRIES, so the texts must be added in that
    // order.
    std::vector<std::string> menu;
    for (const Entry& e : ENTRIES)
        menu.emplace_back(e.text);
    m_select = std::make_shared<cScrollSelect>(
        std::move(menu), [this](int32_t idx) { onTap(idx); }, eLayout::RIGHT, TavroEngine::Rect(400, 130, 400, 380));
    m_select->createView();
    m_select->set_Activation(true);
}

void mbFriendTopMain::Update() {
    if (cScreen::IsFade() || !cCommonScreen::IsReady())
        return;
    if (m_select != nullptr)
        m_select->update();
}

std::string mbFriendTopMain::SceneOf(int32_t idx) {
    if (idx < 0 || size_t(idx) >= ENTRIES.size())
        return {};
    const char* scene = ENTRIES[size_t(idx)].scene;
    // A std::string must not be built from a null pointer, so the board's null scene becomes an
    // empty string: index 0 gives "FriendList", index 4 gives "".
    return scene != nullptr ? scene : std::string();
}

// An empty scene name means either the board or an index outside the list. The range test in the
// second branch tells them apart: index 4 opens the page, index 6 does nothing.
void mbFriendTopMain::onTap(int32_t idx) {
    const std::string scene = SceneOf(idx);
    if (!scene.empty()) {
        PrintfConsole("mbFriendTopMain: entry %d to %s\n", idx, scene.c_str());
        cSceneManager::ChangeScene(scene, true, false);
    } else if (idx >= 0 && size_t(idx) < ENTRIES.size()) {
        PrintfConsole("mbFriendTopMain: entry %d opens %s\n", idx, BOARD_URL);
        TavroEngine::Application::OpenURL(System::String::FromUTF8(BOARD_URL));
    }
}

void FriendSubScreenStart(const char* message) {
    cCommonScreen::set_caption(eCaption::FRIEND);
    cCommonScreen::set_message(message);
    cCommonScreen::Open(eCommonScreenFlag::NO_CHARA_MODEL | eCommonScreenFlag::NO_COMMON_MENU);
    cCommonBack::Open("FriendTop", true);
    cScreen::FadeIn();
}

// Unlike the menu's own onTap, an empty name has no second branch here, so index 4 does nothing.
void mbFriendAcceptMain::onTap(int32_t idx) {
    const std::string scene = mbFriendTopMain::SceneOf(idx);
    if (!scene.empty())
        cSceneManager::ChangeScene(scene, true, false);
}

void mbGachaTopMain::Start() {
    cCommonScreen::set_caption(eCaption::GACHA);
    cCommonScreen::set_message(MESSAGE);
    cCommonScreen::Open();
    cScreen::FadeIn();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbHomeTopMain, "", "Tovrin1.dll") {
    klass.Field<&mbHomeTopMain::m_ScrollBar>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbFriendTopMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbFriendListMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbFriendSearchMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbFriendAcceptMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbFriendRequestMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbFriendInviteMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbGachaTopMain, "", "Tovrin1.dll") {}
