#pragma once

// The ability banners: a text (font size 32) on a three-piece bar of the chase/duel atlas 64 units wider than the
// text, the bar a quarter taller than its sprites, that waits DELAY_TIME, opens vertically in FADE_TIME, holds and
// closes in the last FADE_TIME of DISP_TIME, then stays flat until its creator removes it.
// - mbAbilityInfo (root "AbilityInfo", "demo_skill1".."demo_skill3", at the centre layout's (426, 512, -100)): the
//   chase HUD's support skill and the timed-prompt barrier's ability. Callers that want a still plate (the chase's
//   support view) remove the component.
// - mbAbilityCaption (mbAbilityCaption.h): the variant over the duel.
// Without the atlas a banner is its text alone. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

// What the two banners share.
namespace ability_banner {
// The root `name` with the text and its bar (sprites `left`, `centre`, `right`), placed at (x, y, z) of the centre
// layout.
Obj<TavroEngine::GameObject> Create(const System::String& text, const char* left, const char* centre,
                                    const char* right, const char16_t* name, float x, float y, float z);
// The banner's height factor `time` seconds into its display (0..1).
float HeightFactor(float time, float dispTime, float fadeTime);
// One frame of a banner: the delay, then the height by the display time, then the layout scale.
void Step(TavroEngine::ScriptBehaviour& banner, float& delay, float& time, float delayTime, float dispTime,
          float fadeTime);
} // namespace ability_banner

class mbAbilityInfo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAbilityInfo, TavroEngine::ScriptBehaviour)
public:
    static constexpr float DELAY_TIME = 0.0f, DISP_TIME = 2.25f, FADE_TIME = 0.0825f;
    static Obj<TavroEngine::GameObject> create(const System::String& text);

    void Start();
    void Update();

    float m_Time = 0;
    float m_Delay = 0;
};

} // namespace Tovrin1::Duel
