#pragma once

// The roulette's 3D set: the behaviour the roulette model adds to the set's root ("Eff_Roulette_ALL", or
// "Eff_Roulette_ALL_itudemo" for the paid roulette) and scans once by object name (depth first, inactive objects
// included). It switches the set for the roulette's sequences: the turntable (its pillars keep their own
// orientation), the lit and unlit pillars and the pipes between them, the stop button, neon and searchlights, the
// paid roulette's spotlight beams and prize effects. Every operation skips an object the set does not have (the
// set's content is still partial). Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <array>

namespace TavroEngine {
class Camera;
}
class Eff_MaterialColor;

namespace Tovrin1::Duel {

class mbRouletteStage : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRouletteStage, TavroEngine::ScriptBehaviour)
public:
    using Objects10 = std::array<Obj<TavroEngine::GameObject>, 10>;

    void scan();
    void switchNeon(bool flag);
    // 0: no beam; 1: one beam; any other value: three beams. The spotlight itself shows for a level above 0.
    void switchSpotLight(int32_t level);
    void setSpotLightAngle(float angle);
    // The red prize effect: flash and level 1, level 3 from rarity 1, level 6 from rarity 2.
    void startGetEffect(int32_t rarity);
    void stopGetEffect();
    // The table's world turn about the vertical axis, as the engine reports it (0 to 360).
    float getTableTurn();
    void setTableTurn(float rot_y);
    void unselectAll();
    // Pocket `index` and its two pipes (the one before it is (index + 9) mod 10) lit; nothing outside 0 to 9.
    void selectSaucer(int32_t index);
    // The stop button's animator: "Start" lights it; off stops its playback and sets "ForceEnd"; "Stop" starts the
    // blink that ends in the state "End"; the restart clears "ForceEnd", "Start" and "Stop". A button without an
    // animator ignores them all and counts as stopped.
    void setStopButtonReStart();
    void setStoptButtonActive(bool flag);
    void startStopButtonBlink();
    // True once the stop button's animation has reached "End" on layer 0, and at once for a button without one.
    bool isButtonStop();
    // A copy of the selection light on pocket `index`, gone `time` + 5 seconds later; nothing outside 0 to 9.
    void createSelectLight(int32_t index, float time);
    // The lit pillar of pocket `index` (an index-range error outside 0 to 9).
    Obj<TavroEngine::GameObject> getOnSaucer(int32_t index);
    static void SetEnableRenderSingle(const Obj<TavroEngine::GameObject>& obj, bool flag);

    bool m_ChargeMode = false;
    Obj<TavroEngine::Camera> m_Camera;
    Obj<TavroEngine::GameObject> m_StopButtonOn, m_StopButtonOff, m_StartButtonDummy;
    Objects10 m_OnSaucers, m_OffSaucers, m_OnPipes, m_OffPipes;
    Obj<TavroEngine::GameObject> m_TurnTable, m_RareDropFlash, m_BonusCursor, m_BonusFlash;
    // The selection light's template, the gauge's rank burst and fill glow, and the gauge's wisp template (the
    // last under the scene's "mbRouletteManager"); all kept inactive until used.
    Obj<TavroEngine::GameObject> m_CursorEffect, m_GaugeBreak, m_GaugeFlash, m_WispEffect;
    Obj<TavroEngine::GameObject> m_GetEffectRed_Top, m_GetEffectYellow_Top;
    Obj<TavroEngine::GameObject> m_GetEffectRed_Flash, m_GetEffectRed_LV1, m_GetEffectRed_LV3, m_GetEffectRed_LV6;
    Obj<TavroEngine::GameObject> m_GetEffectYellow_Flash, m_GetEffectYellow_LV1, m_GetEffectYellow_LV3,
        m_GetEffectYellow_LV6;
    Obj<TavroEngine::GameObject> m_ChargeSpotLight, m_ChargeSpotLightEffect;
    Obj<TavroEngine::GameObject> m_ChargeSpotLightEffect00, m_ChargeSpotLightEffect01, m_ChargeSpotLightEffect02;
    // The paid roulette's directional light and the backdrop's colour (the spin dims the set through them).
    Obj<TavroEngine::GameObject> m_DirectionalLight;
    Obj<Eff_MaterialColor> m_BG_Color;
};

} // namespace Tovrin1::Duel
