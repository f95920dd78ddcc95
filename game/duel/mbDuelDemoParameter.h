#pragma once

// The least of a participant's demo parameters: the sub-parameter prefab's behaviour that the character loader
// registers in Common (DemoParamPlayer, DemoParamEnemy, DemoParamSupport) and parents to the duel camera. The damage
// splits and the prompt rows per attack level come with the battle demo and the prompts, completed in place. Main
// thread.

#include "engine/script/api/ScriptBehaviour.h"

namespace Tovrin1::Duel {

class mbDuelDemoParameter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelDemoParameter, TavroEngine::ScriptBehaviour)
};

} // namespace Tovrin1::Duel
