#pragma once

// Puts the shell's device services in place before the engine starts: the phone's screen manager, the preference
// store, the screen and preference entries of the player, and the sensor start and per-frame hand-over. Safe to call
// again (a restart replaces the screen manager).
void InstallDeviceServices();
// Takes them out again (shut-down); the screen manager is released.
void RemoveDeviceServices();
