#pragma once

// The immediate-mode GUI module: creates the GUI manager and state, joins the script host (the OnGUI behaviour
// list and the steps around each OnGUI), registers the internal calls and installs the player hooks (input events
// after the fixed steps, the repaint after the cameras). Call once before the engine starts; further calls do
// nothing. CleanupGUIModule undoes it (tests, shut-down).
void InitializeGUIModule();
void CleanupGUIModule();
