#pragma once

// The marker above the ring's stop position: a sprite of the chase-duel atlas ("stoppoint", or "cursor_osusume" for
// a rare arrow, which sways downwards) that fades in on open() and out on close() in a quarter second, and sways up
// and back every m_Cycle seconds while no fade runs. The owner places the marker's object; the marker moves only its
// sprite. Without the atlas there is no sprite and only the fade's alpha is kept. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace Tovrin1::Duel {

class mbRouletteStopMarker : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRouletteStopMarker, TavroEngine::ScriptBehaviour)
public:
    static constexpr float FADE_TIME = 0.25f;

    static Obj<mbRouletteStopMarker> createObj();
    static Obj<mbRouletteStopMarker> createRareArrow();
    void initialize(const std::string& atlas_name);
    void open();
    void close();
    void Update();
    // The sway's height after `swayTime` seconds.
    float swayOffset(float swayTime) const;

    Obj<TavroEngine::GameObject> m_Cursor;
    float m_Cycle = 0.5f;
    float m_Range = 20.0f;
    bool m_Reverse = false;
    float m_SwayTime = 0;
    float m_OpenCloseTime = 0;
    float m_OpenCloseEnd = 0;
    bool m_IsOpen = false;
    // The colour's alpha the marker shows now.
    float m_Alpha = 0;

private:
    void setAlpha(float a);
};

} // namespace Tovrin1::Duel
