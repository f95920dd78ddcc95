#pragma once

// The finishing blow of the player's lethal attack, on "DuelCamera" (Common::TerminateEffect): a white flash, a
// slow motion of 0.1 for 0.03 s of game time (about 0.3 s of real time), the finishing sound, the enemy's
// finishing voice a moment later (the enemy battler's own voice) and the boss's rare-drop panels on the right (the
// chase HUD's rare-drop panels, launched at a layout point under the right anchor). The damage numbers start it on
// the last hit, and launch the panels of a raid's per-hit drops through it. Main thread.

#include "engine/audio/api/Audio.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"

namespace Tovrin1::Chase {
class cRareDropPanel;
}

namespace Tovrin1::Duel {

class mbTerminateEffect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTerminateEffect, TavroEngine::ScriptBehaviour)
public:
    static constexpr float TIME_RATIO = 0.1f;
    // The layout point (right anchor) the rare-drop panels are placed from.
    static constexpr float BASE_X = 725, BASE_Y = 264, BASE_Z = -500;

    void start();
    IEnumerator coroutine();
    IEnumerator playFinishVoice();
    void launchDropItem();
    // Bit 1: a definite drop, bit 2: a roulette drop, from the mission start's rare drops of entry 0; both (3)
    // under the demo debugger, which plays without a mission.
    static int32_t checkBossRareDrop();
    // Slot 0 (definite) and 1 (roulette), -1 for none; a new pair of panels per launched slot.
    void launchRareDropEffect(int32_t first, int32_t second);

    Obj<TavroEngine::AudioClip> m_Se;
    Obj<TavroEngine::AudioClip> m_SeRareDrop;
    // The sequence is running.
    bool m_Running = false;
};

} // namespace Tovrin1::Duel
