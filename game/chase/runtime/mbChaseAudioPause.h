#pragma once

// Silences a stage's sounds while the game is paused. The stage frame calls PauseSeAll on the map root when the
// pause begins and ResumeSeAll when it ends (the paused message box of the course prompts does the same around
// its freeze). PauseSeAll puts one mbChaseAudioPause on every object below the root whose audio source is playing
// or set to loop; that component saves the volumes of its object's own sources and mutes the playing or looping
// ones. ResumeSeAll destroys the components, whose OnDestroy gives the saved volumes back. A change of the effect
// volume setting during the pause replaces the saved volumes with the sources' current ones.
// The static m_Paused makes both calls idempotent: a second pause adds nothing, a resume without a pause does
// nothing. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class GameObject;
}

class mbChaseAudioPause : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseAudioPause, TavroEngine::ScriptBehaviour)

public:
    static void PauseSeAll(const Obj<TavroEngine::GameObject>& rootObj);
    static void ResumeSeAll(const Obj<TavroEngine::GameObject>& rootObj);

    // Saved volumes of the object's own audio sources, in order; null until Start found at least one. A saved
    // field, so a copy of an object made during the pause keeps the volumes to give back, not the muted ones.
    Ref<System::Array<float>> m_volume;
    float seVol = 0;
    static inline bool m_Paused = false;

    void Start();
    void Update();
    void OnDestroy();
};
