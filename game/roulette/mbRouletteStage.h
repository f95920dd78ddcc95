#pragma once

// The roulette's 3D set: the behaviour the roulette model adds to the set's root ("Eff_Roulette_ALL", or
// "Eff_Roulette_ALL_itudemo" for the paid roulette) and scans once. This is its least form: the turntable, the
// stop button and the neon switches the spin needs; the pillars, pipes, searchlight effects and prize effects of
// the set are left for the set's own content. Every operation skips an object the set does not have. Main thread.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace Tovrin1::Duel {

class mbRouletteStage : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRouletteStage, TavroEngine::ScriptBehaviour)
public:
    void scan();
    void switchNeon(bool flag);
    // The table's world turn about the vertical axis, as the engine reports it (0 to 360).
    float getTableTurn();
    void setTableTurn(float rot_y);
    void unselectAll() {}
    void selectSaucer(int32_t) {}
    void setStoptButtonActive(bool flag);
    void startStopButtonBlink();
    // True once the stop button's animation has ended, and at once for a button without one.
    bool isButtonStop();

    bool m_ChargeMode = false;
    Obj<TavroEngine::GameObject> m_StopButtonOn;
    Obj<TavroEngine::GameObject> m_TurnTable;
    bool m_ButtonActive = false;
    bool m_ButtonBlink = false;
};

} // namespace Tovrin1::Duel
