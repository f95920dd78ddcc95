#pragma once

// What unloading unused assets learns from the script host: what the runtime's reachability walk finds from the static
// fields, from each behaviour's script instance and from its running coroutines, and, beside it, every engine object
// that a live `Obj<T>` names, wherever the handle lives (a serialized or plain field, a static, a local, a coroutine
// frame, a container, a delegate's capture), because each handle counts itself in the instance-ID table
// (engine/script/Obj.h). A script behaviour in use also keeps its script asset. Installed by `InstallScriptingHooks`.
void InstallScriptLivenessHooks();
