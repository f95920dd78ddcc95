#pragma once

// The script host for the test programs that test script code: its engine classes join the class registry and
// the script runtime starts (internal calls, strong handles, the core's script hooks), as the player does after
// the core is up. The core's own tests run without a script host, so this is not part of the common test
// environment: a test program that needs it calls StartScriptHostForTestProgram() from a static initialiser,
// which starts the host once the engine test environment is set up and shuts it down before that is torn down.
void EnsureScriptHostStarted();
bool StartScriptHostForTestProgram();

class ScriptRuntimeManager;
// A script runtime manager of the engine's and the game's assemblies, awoken with its log kept quiet, and (with
// `install`) made the context's manager, so engine objects get their script wrappers through it. The caller
// destroys it.
ScriptRuntimeManager* StartTestScriptRuntime(bool install);
