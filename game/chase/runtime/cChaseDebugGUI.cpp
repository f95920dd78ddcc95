/*
 * Draws bloom controls and writes what they answer straight back into the camera's FastBloom
 * component on each GUI pass. OnGUISub stores the skin and camera and calls guiFastBloom, which
 * lays out a header row and, when opened, two rows of sliders. The small helpers draw with the
 * skin's style when there is one and otherwise with the GUI's default look. The bloom itself holds
 * the settings; the panel remembers only whether it is open.
 */
#include "game/chase/runtime/cChaseDebugGUI.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/GameObject.h"
#include "game/effects/FastBloom.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

TAVRO_REGISTER_SCRIPT_CLASS(cChaseDebugGUI, "", "Tovrin1.dll") {}

namespace {

using TavroEngine::GUI;
using TavroEngine::Rect;

// Takes the getter as a member pointer so that one null check on the skin serves every style; null
// tells the caller to use the default look.
TavroEngine::GUIStyle* StyleOf(const Obj<TavroEngine::GUISkin>& skin, Ref<TavroEngine::GUIStyle> (TavroEngine::GUISkin::*get)() const) {
    if (skin == nullptr)
        return nullptr;
    return ((*skin).*get)().Get();
}

bool DebugToggle(const Obj<TavroEngine::GUISkin>& skin, Rect r, bool value, const char* text) {
    TavroEngine::GUIStyle* style = StyleOf(skin, &TavroEngine::GUISkin::toggle);
    return style != nullptr ? GUI::Toggle(r, value, TavroEngine::GUIContent::Temp(text).Get(), style)
                            : GUI::Toggle(r, value, System::String(text));
}

bool DebugButton(const Obj<TavroEngine::GUISkin>& skin, Rect r, const char* text) {
    TavroEngine::GUIStyle* style = StyleOf(skin, &TavroEngine::GUISkin::button);
    return style != nullptr ? GUI::Button(r, TavroEngine::GUIContent::Temp(text).Get(), style)
                            : GUI::Button(r, System::String(text));
}

// A caption, a slider and the value; answers the slider's value.
float DebugSlider(const Obj<TavroEngine::GUISkin>& skin, float x, float y, const char* caption, float value,
                  float min, float max, const std::string& shown) {
    GUI::Label(Rect(x, y, 150, 30), System::String(caption));
    TavroEngine::GUIStyle* slider = StyleOf(skin, &TavroEngine::GUISkin::horizontalSlider);
    TavroEngine::GUIStyle* thumb = StyleOf(skin, &TavroEngine::GUISkin::horizontalSliderThumb);
    const Rect r(x, y + 20, 150, 40);
    float v;
    // The explicit slider call needs both the track and the thumb style; with either one absent
    // the plain slider is drawn.
    if (slider != nullptr && thumb != nullptr)
        v = GUI::Slider(r, value, 0, min, max, slider, thumb, true,
                        TavroEngine::GUIUtility::GetControlID(TavroEngine::FocusType::Native, r));
    else
        v = GUI::HorizontalSlider(r, value, min, max);
    GUI::Label(Rect(x + 160, y + 20, 80, 30), System::String(shown.c_str()));
    return v;
}

std::string Number(float v) {
    std::string s = std::to_string(v);
    // Cuts the six decimals of to_string down to two without rounding: 0.759 becomes "0.759000"
    // and then "0.75".
    return s.substr(0, s.find('.') + 3);
}

} // namespace

void cChaseDebugGUI::OnGUISub(const Obj<TavroEngine::GameObject>& camera, const Obj<TavroEngine::GUISkin>& skin) {
    m_GUISkin = skin;
    m_TrueCamera = camera;
    guiFastBloom(150, 150);
}

int32_t cChaseDebugGUI::guiFastBloom(int32_t xi, int32_t yi) {
    if (m_TrueCamera == nullptr)
        return 0;
    const Obj<FastBloom> bloom = m_TrueCamera->GetComponent<FastBloom>();
    if (bloom == nullptr)
        return 0;
    const float x = float(xi), y = float(yi);
    // The toggle is drawn before the enabled test, so a bloom that is switched off can be switched
    // on again from here.
    bloom->set_enabled(DebugToggle(m_GUISkin, Rect(x, y, 250, 30), bloom->enabled(), "FastBloom"));
    if (!bloom->enabled())
        return 50;
    // The reset comes before the sliders are drawn, so they start from the new values in the same
    // pass.
    if (DebugButton(m_GUISkin, Rect(x + 260, y - 5, 100, 30), "reset")) {
        bloom->threshhold = 0.25f;
        bloom->intensity = 0.75f;
        bloom->blurSize = 1.0f;
        bloom->resolution = FastBloom::Resolution::Low;
        bloom->blurIterations = 1;
    }
    m_FastBloomOpen = DebugToggle(m_GUISkin, Rect(x + 400, y, 250, 30), m_FastBloomOpen, "open");
    if (!m_FastBloomOpen)
        return 50;
    bloom->threshhold = DebugSlider(m_GUISkin, x, y + 50, "Threshhold", bloom->threshhold, 0, 1.5f,
                                    Number(bloom->threshhold));
    bloom->intensity =
        DebugSlider(m_GUISkin, x + 240, y + 50, "Intensity", bloom->intensity, 0, 2.5f, Number(bloom->intensity));
    bloom->blurSize =
        DebugSlider(m_GUISkin, x + 480, y + 50, "Blur Size", bloom->blurSize, 0.25f, 5.5f, Number(bloom->blurSize));
    const int32_t resolution = int32_t(bloom->resolution);
    // The cast drops the fraction: 0.9 gives 0, Low, and only the right end of the slider gives 1,
    // High.
    bloom->resolution = FastBloom::Resolution(int32_t(DebugSlider(m_GUISkin, x, y + 110, "Resolution",
                                                                  float(resolution), 0, 1,
                                                                  resolution == 0 ? "Low" : "High")));
    // Whole steps by truncation: a slider at 2.7 sets 2 iterations, and 4 is reached only at the
    // right end.
    bloom->blurIterations = int32_t(DebugSlider(m_GUISkin, x + 240, y + 110, "Blur Iterations",
                                                float(bloom->blurIterations), 1, 4,
                                                std::to_string(bloom->blurIterations)));
    // The second row starts at y + 110 and its sliders end at y + 170, which leaves 10 below them.
    return 180;
}
