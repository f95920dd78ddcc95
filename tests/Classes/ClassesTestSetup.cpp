#include "tests/support/ScriptHostTestSetup.h"

namespace ClassesTestSetup {
// The shell hands answers to script classes (the social platform): the script host runs as in the player.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();
} // namespace ClassesTestSetup
