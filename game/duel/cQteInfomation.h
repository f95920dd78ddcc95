#pragma once

// The damage-ratio panel of a tap prompt row: "Damage" and a figure such as ×1.25 that slide in from the right edge
// (enter) and out again (eject) over 0.35 s, pulse on every change of the ratio, and hide while the game is paused
// (mbQteInfomation on the root). The prompt controller owns it: built hidden once per duel scene, reset and entered
// at each row's start, ejected at its end, cleaned when the scene closes; the prompts move its ratio. Main thread.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Object.h"

#include <string>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbQteInfomation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbQteInfomation, TavroEngine::ScriptBehaviour)
public:
    void Start() { m_show = true; }
    void Update();

    TavroEngine::Color FontColor = TavroEngine::Color(0.7f, 0.785f, 1.0f, 1.0f);
    bool m_show = false;
};

class cQteInfomation : public System::Object {
    TAVRO_SCRIPT_CLASS(cQteInfomation, System::Object)
public:
    static constexpr const char16_t* RATIO_TEXT = u"\u00d7";
    static constexpr float DMG_TEXT_X = 700, DMG_TEXT_X_OVER = 853, DMG_TEXT_Y = 128;
    static constexpr float RATIO_TEXT_X = 821, RATIO_TEXT_X_OVER = 1109, RATIO_TEXT_Y = 158;
    static constexpr float TURNING_TIME = 0.35f, ENTERING_TIME = 0.35f;
    static inline const TavroEngine::Color DefaultFontColor = TavroEngine::Color(0.7f, 0.785f, 1.0f, 1.0f);

    cQteInfomation();
    void reset();
    void enter();
    void eject();
    void update();
    void clean();
    // Rebuilds the figure ("×" and the ratio with two decimals).
    void updateRaito(float ratio);
    void addRatio(float ratio);
    float getDamageRatio() const { return m_DamageRatio; }
    // The figure's text as last built.
    const std::string& figureText() const { return m_FigureText; }

    float m_EnteringTime = 0;
    bool m_EnterEject = false;
    float m_Time = 0;
    Obj<mbQteInfomation> m_Script;
    Obj<TavroEngine::GameObject> m_2dObj;
    Obj<TavroEngine::GameObject> m_NumberObj;
    Obj<TavroEngine::GameObject> m_TextObj;
    float m_DamageRatio = 1.0f;

private:
    std::string m_FigureText;
};

} // namespace Tovrin1::Duel
