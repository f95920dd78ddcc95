#pragma once

// The script host's engine classes (the script asset and the script manager), added to the class list after the
// core's (RegisterAllClasses) and before the class registry runs its passes.
void RegisterScriptingClasses();
