#pragma once

// The cover over one pocket of the paid roulette (the "icon_anonymous" sprite when the atlas is there): ejecting
// lifts it 70 units while it fades out, entering drops it back while it fades in, each over m_EndTime seconds.
// Made on the pocket's unlit pillar. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace Tovrin1::Duel {

class mbChargeRouletteAnonymous : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChargeRouletteAnonymous, TavroEngine::ScriptBehaviour)
public:
    // Null without a pillar.
    static Obj<mbChargeRouletteAnonymous> createObject(const Obj<TavroEngine::GameObject>& parent);
    void setup();
    // Each over a quarter second, from its own beginning.
    void eject();
    void enter();
    void Update();
    // The cover's height and alpha now.
    float height() const { return m_Height; }
    float alpha() const { return m_Alpha; }

    Obj<TavroEngine::GameObject> m_Icon;
    float m_Time = 0, m_EndTime = 0;
    int32_t m_Direction = 0;

private:
    void place(float a);
    float m_Height = 0, m_Alpha = 1;
};

} // namespace Tovrin1::Duel
