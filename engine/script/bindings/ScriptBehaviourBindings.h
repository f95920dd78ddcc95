#pragma once

// The native halves of TavroEngine.Behaviour and TavroEngine.ScriptBehaviour (enabled flag, coroutines, GUI
// layout flag). The script runtime start registers them with the script hooks.
void RegisterScriptBehaviourBindings();
