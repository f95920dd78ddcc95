#pragma once

// Puts the shell's answers behind the engine's application questions (ApplicationPlatform.h): the bundle,
// Documents and Caches folders, the language, reachability, opening URLs and the displays' rendering surfaces; and
// keeps the script side's display list: rebuilt when the shell's screens change, its handlers run by the player
// loop's platform-events pass of the next frame.
void InstallApplicationPlatformServices();
void RemoveApplicationPlatformServices();
