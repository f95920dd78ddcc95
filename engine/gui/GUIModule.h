#pragma once

// The immediate-mode GUI module: has engine start-up create the GUI manager and state (the player hook), joins the
// script host (the OnGUI behaviour
// list and the steps around each OnGUI), registers the internal calls and installs the player hooks (input events
// after the fixed steps, the repaint after the cameras). Call once before the engine starts; further calls do
// nothing. CleanupGUIModule undoes it (tests, shut-down).
void InitializeGUIModule();
void CleanupGUIModule();
