// The mission flow's tests call script API (preferences, the cache) through the script host.
#include "tests/support/ScriptHostTestSetup.h"

namespace {
const bool s_MissionScriptHostStarts = StartScriptHostForTestProgram();
}
