/*
 * Takes the demo debugger from its own object into Common::Debugger, then runs the parameter setup
 * and after it the 2D layer's common setup, all within one wake-up.
 */
#include "game/duel/mbDuelDebugAwake.h"

#include "engine/script/api/GameObject.h"
#include "game/duel/Common.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/gui3d/common/cCommon.h"
#include "game/sys/cStartupBundles.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelDebugAwake, "Tovrin1.Duel", "Tovrin1.dll") {}

void mbDuelDebugAwake::Awake() {
    Common::Debugger = gameObject()->GetComponent<mbDuelDemoDebugger>();
    Tovrin1::Sys::cParam::Setup();
    Tovrin1::Common::cCommon::Setup();
}

} // namespace Tovrin1::Duel
