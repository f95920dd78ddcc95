#pragma once

// The engine's binding families: each registers the native halves of one group of script API classes by bare name
// ("TavroEngine.GameObject::SetActive"). The script runtime start registers them all before any script code runs.
void RegisterObjectBindings();
void RegisterComponentBindings();
void RegisterGameObjectBindings();
void RegisterTransformBindings();
void RegisterLightBindings();
void RegisterLensFlareBindings();
void RegisterRenderSettingsBindings();
void RegisterResourcesBindings();
void RegisterApplicationBindings();
void RegisterDebugBindings();
void RegisterTimeBindings();
void RegisterPlayerPrefsBindings();
void RegisterInputBindings();
void RegisterWWWBindings();
void RegisterAsyncOperationBindings();

// Lets script coroutines wait on the engine's asynchronous operations (run with the script hooks).
void InstallAsyncOperationCoroutineFunctions();

void RegisterEngineBindings();
