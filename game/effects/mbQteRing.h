#pragma once

// The least of the prompt ring behaviour carried by the prompt's ring and reaction prefabs: setOfficialMode hands
// the ring's scale to its owner (the tap prompts and guards set it themselves). The ring's own animation comes with
// the GUI effects, completed in place. Main thread.

#include "engine/script/api/ScriptBehaviour.h"

namespace Tovrin1::Duel {

class mbQteRing : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbQteRing, TavroEngine::ScriptBehaviour)
public:
    void setOfficialMode() { m_OfficialMode = true; }
    bool m_OfficialMode = false;
};

} // namespace Tovrin1::Duel
