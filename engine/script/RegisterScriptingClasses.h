#pragma once

// The script host's engine classes (the script asset, the script manager, the script component), added to the
// class list after the core's (RegisterAllClasses) and before the class registry runs its passes.
void RegisterScriptingClasses();
// For a host that adds them after the engine's classes were initialised and the message tables closed (the test
// programs): runs their initialisation and closes the message tables again, so the script component's message
// forwarder takes effect. Their clean-up runs with the engine's.
void InitializeScriptingClassesLate();
