#pragma once

// A participant's demo parameters: the sub-parameter prefab's behaviour that the character loader registers in
// Common (DemoParamPlayer, DemoParamEnemy, DemoParamSupport) and parents to the duel camera, with the damage
// splits and the prompt rows per attack level (levels 1, 2, 3 and the large attack). Main thread.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/cDamageNumber.h"
#include "game/duel/cQuickTimeAction.h"
#include "platform/runtime/Array.h"

namespace Tovrin1::Duel {

class mbDuelDemoParameter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelDemoParameter, TavroEngine::ScriptBehaviour)
public:
    using Row = Ref<System::Array<Ref<cQtePlayData>>>;
    Row QTE_LV1, QTE_LV2, QTE_LV3, QTE_Large;
    cDamageNumber::Split MR_LV_1, MR_LV_2, MR_LV_3, MR_Large;
};

} // namespace Tovrin1::Duel
