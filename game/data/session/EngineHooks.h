#pragma once

// Connects the data layer to the engine at start-up: preferences go to the engine's player preference store and
// removing the cache database also cleans the engine's download cache. The game's start-up calls this once, before
// the Database is made; tests leave it out and keep their in-memory stand-ins.

namespace GameDataHooks {
void InstallEngineHooks();
} // namespace GameDataHooks
