#include "tests/support/ScriptHostTestSetup.h"

namespace RenderApiTestSetup {
// The graphics script classes are tested through the script host.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();
} // namespace RenderApiTestSetup
