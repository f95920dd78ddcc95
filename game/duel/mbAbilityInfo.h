#pragma once

// The least of the duel's ability caption panel: create(text) makes the caption object "mbAbilityInfo" that shows
// the text for DISP_TIME and destroys itself (the panel's look comes with the duel's buttons and panels, completed
// in place). Main thread.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <string>

namespace Tovrin1::Duel {

class mbAbilityInfo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAbilityInfo, TavroEngine::ScriptBehaviour)
public:
    static constexpr float DELAY_TIME = 0.0f, DISP_TIME = 2.25f, FADE_TIME = 0.0825f;
    static Obj<TavroEngine::GameObject> create(const System::String& text);
    void Update();

    float m_Time = 0;
    float m_Delay = 0;
    std::string m_Text;
};

} // namespace Tovrin1::Duel
