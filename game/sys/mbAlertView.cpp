#include "game/sys/mbAlertView.h"

#include "engine/core/log/Log.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {
constexpr float kVirtualWidth = 568.0f;
constexpr float kVirtualHeight = 433.0f;
} // namespace

void mbAlertView::Awake() {
    m_buttons.clear();
    m_rect = TavroEngine::Rect(57.0f, 166.0f, 454.0f, 10.0f);
    calcGuiMatrix();
}

void mbAlertView::calcGuiMatrix() {
    const float screenWidth = float(TavroEngine::Screen::width());
    const float scale = float(TavroEngine::Screen::height()) / kVirtualHeight;
    m_guiMatrix = TavroEngine::Matrix4x4();
    m_guiMatrix.m00 = scale;
    m_guiMatrix.m11 = scale;
    m_guiMatrix.m22 = 1.0f;
    m_guiMatrix.m33 = 1.0f;
    m_guiMatrix.m03 = (screenWidth - kVirtualWidth * scale) / 2.0f;
}

void mbAlertView::OnGUI() {
    logShown();
    TavroEngine::GUI::set_matrix(m_guiMatrix);
    TavroEngine::GUI::set_depth(-200);
    // The rectangle the window gives back is not kept: each frame lays the window out again from m_rect.
    // Bound to this view, so a window drawn after the view is destroyed or freed is skipped.
    const TavroEngine::GUI::WindowFunction window(this, [](mbAlertView& self, int32_t id) { self.Window(id); });
    TavroEngine::GUILayout::Window(0, m_rect, window, m_title, {TavroEngine::GUILayout::ExpandHeight(true)});
}

void mbAlertView::Window(int32_t) {
    TavroEngine::GUILayout::BeginVertical();
    TavroEngine::GUILayout::Label(m_message);
    TavroEngine::GUILayout::BeginHorizontal();
    // A copy: the callback may change the list (a receiver that reuses the alert).
    const std::vector<System::String> captions = m_buttons;
    for (size_t i = 0; i < captions.size(); ++i) {
        if (TavroEngine::GUILayout::Button(captions[i])) {
            callback(int32_t(i));
            TavroEngine::Object::Destroy(gameObject());
        }
    }
    TavroEngine::GUILayout::EndHorizontal();
    TavroEngine::GUILayout::EndVertical();
}

void mbAlertView::logShown() {
    if (m_logged)
        return;
    m_logged = true;
    // The log tells what the player is shown, once per alert, as the native alerts do.
    std::string line = "Alert: \"" + m_title.ToUTF8() + "\" \"" + m_message.ToUTF8() + "\" buttons:";
    for (size_t i = 0; i < m_buttons.size(); ++i)
        line += " [" + std::to_string(i) + "] \"" + m_buttons[i].ToUTF8() + "\"";
    LogString(line.c_str());
}

void mbAlertView::callback(int32_t index) {
    LogString(("Alert: \"" + m_title.ToUTF8() + "\" answered with button " + std::to_string(index)).c_str());
    Obj<TavroEngine::GameObject> receiver = TavroEngine::GameObject::Find(m_objectForButtonCB);
    if (!receiver)
        return;
    receiver->SendMessage(m_methodForButtonCB, System::Int32::ToString(index));
}

void mbAlertView::AddButton(System::String caption) {
    m_buttons.push_back(std::move(caption));
}

void mbAlertView::ClearButton() {
    m_buttons.clear();
}

void mbAlertView::SetCallback(System::String objectName, System::String methodName) {
    m_objectForButtonCB = std::move(objectName);
    m_methodForButtonCB = std::move(methodName);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAlertView, "", "Tovrin1.dll") {}
