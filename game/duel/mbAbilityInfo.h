#pragma once

// The duel's ability caption plate: a three-piece bar ("demo_skill1" to "demo_skill3" of the chase/duel atlas)
// sized to its text, with the text on it, shown for DISP_TIME after DELAY_TIME and then destroyed with its object.
// Callers that want a still plate (the chase's support view) remove the component. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/String.h"

#include <string>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbAbilityInfo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAbilityInfo, TavroEngine::ScriptBehaviour)
public:
    static constexpr float MARGIN = 64;
    static constexpr float DELAY_TIME = 0.0f, DISP_TIME = 2.25f, FADE_TIME = 0.0825f;
    // A new plate "AbilityInfo" showing `text` centred; without the atlas only the text.
    static Obj<TavroEngine::GameObject> create(const System::String& text);
    void Update();

    float m_Time = 0;
    float m_Delay = 0;
    // The text it shows.
    std::string m_Text;
};

} // namespace Tovrin1::Duel
