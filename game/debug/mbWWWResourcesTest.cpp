/*
 * Requests a fixed list of icons in Awake and from then on polls: every OnGUI pass asks the
 * download service for each texture by name and draws either the image or a placeholder. No load
 * state is kept here, so the delete and reload buttons act on the service alone, and the grid,
 * drawn before them, follows on a later pass.
 */
#include "game/debug/mbWWWResourcesTest.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/player/ServerSettings.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cWWW.h"
#include "game/sys/cWWWResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GUI;
using TavroEngine::Rect;

namespace Tovrin1_Debug {

std::string mbWWWResourcesTest::BaseUrl() {
    const std::string& server = GetServerSettings().assetServerUrls[size_t(eServerIs::DEV)];
    return server.empty() ? std::string() : server + Tovrin1::Sys::cWWW::SUBDIR;
}

Rect mbWWWResourcesTest::CellRect(int32_t i) {
    // Icon 9 falls in column 2 of row 1, at x 246 and y 140.
    return Rect(float(i % 7 * 120 + 6), float(i / 7 * 120 + 20), 120, 120);
}

void mbWWWResourcesTest::Awake() {
    m_Resources = MakeRef<Tovrin1::Sys::cWWWResources>(BaseUrl(), 4);
    m_Resources->loadTextureList(&IconList);
}

void mbWWWResourcesTest::OnGUI() {
    Tovrin1::Sys::cLayout::GUILayoutCenter();
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    for (int32_t i = 0; i < int32_t(IconList.size()); ++i) {
        const Obj<TavroEngine::Object> texture = m_Resources->getTexture(IconList[size_t(i)]);
        // A missing skin also ends in the placeholder, since its label style is needed to draw the
        // image.
        if (texture != nullptr && skin != nullptr) {
            TavroEngine::GUIContent content;
            content.set_image(texture);
            GUI::Label(CellRect(i), &content, skin->label().Get());
        } else {
            GUI::Label(CellRect(i), System::String(u"not loaded"));
        }
    }
    // "00Entry" as the boot scene is named: the names of scenes are case-sensitive here.
    if (GUI::Button(Rect(0, 576, 128, 64), System::String(u"00entry"))) {
        // The return after it keeps the buttons below from being handled once the scene change is
        // requested.
        Tovrin1::Sys::cSceneManager::ChangeScene("00Entry", true, false);
        return;
    }
    if (GUI::Button(Rect(160, 576, 128, 64), System::String(u"delete")))
        m_Resources->releaseAll();
    if (GUI::Button(Rect(320, 576, 128, 64), System::String(u"reload")))
        m_Resources->loadTextureList(&IconList);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbWWWResourcesTest, "Tovrin1_Debug", "Tovrin1.dll") {}

} // namespace Tovrin1_Debug
