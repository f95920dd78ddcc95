#pragma once

// The duel's phase machine. Created by the duel mode when the scene starts: it closes the special-attack caption
// the chase left open and starts the first phase from the scene reservation (mission start, battle demo with its
// attack record, or the result animations), updates the current phase once per unpaused frame, switches to the
// phase a finished one names (a phase naming its own kind is made afresh), and ends in Finalize (time scale 1,
// 30 frames a second), the duel mode's signal to leave. Main thread.
//
// calcDamage builds Common::CalcData for the reserved attack; the damage is kept in 32 bits, saturated.
//
// In the debug duel scene (Common::Debugger) the machine starts with no phase and plays the demo the debugger has
// selected (changeDemo), each again once it has ended or another was picked.

#include "game/duel/cDuelPhase.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/duel/mbDuelMode.h"

namespace Tovrin1::Duel {

class cSequence : public System::Object {
    TAVRO_SCRIPT_CLASS(cSequence, System::Object)
public:
    cSequence();
    void update();
    void onGUI();
    eSequence getPhase() const { return m_Status; }
    void changePhase(eSequence phase);
    void calcDamage();
    // Debug: the phase of `demo` in place of the running one (nothing when it is the demo already running).
    void changeDemo(eDemo demo);
    // The effect manager reloaded, then the current phase (if any) started and updated once.
    void startPhase();

    eSequence m_Status = eSequence::Initialize;
    Ref<cDuelPhase> m_CurrentPhase;
    eDemo m_DebugDemo = eDemo::Invalid;
};

} // namespace Tovrin1::Duel
