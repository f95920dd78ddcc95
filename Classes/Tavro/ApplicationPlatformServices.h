#pragma once

// Puts the shell's answers behind the engine's application questions (ApplicationPlatform.h): the bundle,
// Documents and Caches folders, the language, reachability, opening URLs and the displays' rendering surfaces.
void InstallApplicationPlatformServices();
void RemoveApplicationPlatformServices();
