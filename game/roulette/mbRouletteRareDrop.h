#pragma once

// The rare-drop box of the reward roulette: a closed chest with its count ("x03") that pops in when the roulette
// starts (its height grows to 1.5 and settles to 1), then opens and fades out when the rare drops fly into their
// pockets (1.5 s open, 0.5 s fade), after which isEnd(). Its chest sprites come from the chase-duel atlas when it is
// there. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/IEnumerator.h"

#include <string>

namespace Tovrin1::Duel {

class mbRouletteRareDrop : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRouletteRareDrop, TavroEngine::ScriptBehaviour)
public:
    static Obj<mbRouletteRareDrop> createObject(int32_t number, const Obj<TavroEngine::GameObject>& parent);
    void setup();
    // "x" and the count in two digits.
    static std::string countText(int32_t number);
    IEnumerator coroutineMain();
    IEnumerator coroutineSecond();
    // The pop-in (start) or the opening and fade (end) as coroutines on the box; destory() removes the box.
    void start() { StartCoroutine(coroutineMain()); }
    void end() { StartCoroutine(coroutineSecond()); }
    void destory();
    IEnumerator move(TavroEngine::Vector3 start, TavroEngine::Vector3 end, float time);
    bool isEnd() const { return m_End; }

    TavroEngine::Vector3 m_StartPoint{-292.8f, 274.8f, -900.0f};
    int32_t m_Number = 0;
    Obj<TavroEngine::GameObject> m_CloseBox, m_OpenBox;
    std::string m_Label;
    float m_Alpha = 1;
    bool m_End = false;
};

} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {

// Plays the legacy animation of the set's rare-drop flash object ("RareDropBonusItem") once when the rare drops fly
// in; m_End is set once it has played (at once without an animation). The roulette adds it to that object and
// destroys the object after the fly-in.
class mbRouletteRareDropFlash : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRouletteRareDropFlash, TavroEngine::ScriptBehaviour)
public:
    void start();
    IEnumerator coroutineMain();
    bool isEnd() const { return m_End; }
    void destory();

    // Kept with their defaults; the flash's look is its animation's.
    TavroEngine::Vector3 m_StartPoint{-1.25f, 1.0f, 1.4f};
    TavroEngine::Vector3 m_TopPoint{0, 1.0f, 1.2f};
    bool m_End = false;
};

} // namespace Tovrin1::Duel
