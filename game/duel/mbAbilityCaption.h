#pragma once

// The ability banner's variant over the duel (root "AbilityCaption"; the shared banner in mbAbilityInfo.h): its text
// on a "demo_skilln" bar at the top of the screen, waiting DELAY_TIME, opening vertically in FADE_TIME, holding and
// closing in the last FADE_TIME of DISP_TIME, then staying flat until its creator removes it. While the game is
// paused it is invisible and its timers stand still. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbAbilityCaption : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAbilityCaption, TavroEngine::ScriptBehaviour)
public:
    static constexpr float DELAY_TIME = 0.125f, DISP_TIME = 3.0f, FADE_TIME = 0.0825f;
    static Obj<TavroEngine::GameObject> create(const System::String& text);
    // The banner's height factor `m_Time` seconds into its display (0..1).
    static float HeightFactor(float time, float dispTime, float fadeTime);

    void Start();
    void Update();

    float m_Time = 0;
    float m_Delay = 0;
};

} // namespace Tovrin1::Duel
