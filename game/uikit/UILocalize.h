#pragma once

// Keeps the label (or sprite) on its game object in the current language: on Start, on every enable after the
// first, and whenever the localisation table broadcasts "OnLocalize", it writes Localization::Get(key) into the
// label's text (or the sprite's name, made pixel-perfect). An empty key takes the label's text at the first
// localisation and keeps it. A missing translation is the key itself. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/String.h"

class UILocalize : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UILocalize, TavroEngine::ScriptBehaviour)
public:
    System::String key;
    bool mStarted = false;

    // Writes a translated value into the widget; an empty value changes nothing.
    void set_value(const System::String& value);

    void OnLocalize();

private:
    void OnEnable();
    void Start();
};
