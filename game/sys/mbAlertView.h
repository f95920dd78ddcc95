#pragma once

// A script-side alert window drawn with the immediate-mode GUI: a title, a message and a row of buttons, laid out on
// a 568-wide virtual screen of height 433 that is scaled to the screen height and centred. Pressing button i sends
// i (as decimal text) to the named receiver object and method, then destroys the alert's game object. Main thread.

#include <string>
#include <vector>

#include "engine/gui/api/GUISkin.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"

class mbAlertView : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAlertView, TavroEngine::ScriptBehaviour)
public:
    System::String title() const { return m_title; }
    void set_title(System::String value) { m_title = std::move(value); }
    System::String message() const { return m_message; }
    void set_message(System::String value) { m_message = std::move(value); }

    void AddButton(System::String caption);
    void ClearButton();
    void SetCallback(System::String objectName, System::String methodName);
    // Sends `index` to the receiver when an object of that name exists.
    void callback(int32_t index);
    // The scale to the screen height and the horizontal centring.
    void calcGuiMatrix();

    const TavroEngine::Matrix4x4& guiMatrix() const { return m_guiMatrix; }
    const TavroEngine::Rect& rect() const { return m_rect; }
    const std::vector<System::String>& buttons() const { return m_buttons; }

    void Awake();
    void OnGUI();
    void Window(int32_t id);
    // Logs the title, message and buttons the first time the alert is drawn.
    void logShown();

private:
    TavroEngine::Matrix4x4 m_guiMatrix;
    Obj<TavroEngine::GUISkin> m_guiSkin;
    TavroEngine::Rect m_rect;
    System::String m_title;
    System::String m_message;
    System::String m_objectForButtonCB;
    System::String m_methodForButtonCB;
    std::vector<System::String> m_buttons;
    bool m_logged = false;
};
