#pragma once

// The finishing blow of the player's lethal attack, on "DuelCamera" (Common::TerminateEffect): a white flash, a
// slow motion of 0.1 for 0.03 s of game time (about 0.3 s of real time), the finishing sound, the enemy's
// finishing voice a moment later and the boss's rare-drop panels on the right. The damage numbers start it on the
// last hit. The panels are recorded (m_Panels) for the chase HUD's rare-drop panels, which show them once they
// land. Main thread.

#include "engine/audio/api/Audio.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/IEnumerator.h"

#include <vector>

namespace Tovrin1::Duel {

class mbTerminateEffect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTerminateEffect, TavroEngine::ScriptBehaviour)
public:
    static constexpr float TIME_RATIO = 0.1f;
    // One rare-drop panel asked for: panel prefab number, slot, layout position (right anchor), start delay.
    struct Panel {
        int32_t prefab;
        int32_t slot;
        TavroEngine::Vector3 position;
        float delay;
    };

    void start();
    IEnumerator coroutine();
    IEnumerator playFinishVoice();
    void launchDropItem();
    // Bit 1: a definite drop, bit 2: a roulette drop, from the mission start's rare drops of entry 0.
    static int32_t checkBossRareDrop();
    void launchRareDropEffect(int32_t first, int32_t second);

    Obj<TavroEngine::AudioClip> m_Se;
    Obj<TavroEngine::AudioClip> m_SeRareDrop;
    std::vector<Panel> m_Panels;
    // The sequence is running; finishing voices played.
    bool m_Running = false;
    int32_t m_Voices = 0;
};

} // namespace Tovrin1::Duel
