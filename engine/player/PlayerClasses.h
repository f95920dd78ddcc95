#pragma once

// The player's own engine classes (time and input managers, the settings managers, the resource manager, preload
// data) and the graphics settings it loads. The core's class list cannot see them, so engine start-up registers them
// right after the core's list, and their transfer bodies after the core's transfers.
void RegisterPlayerClasses();
void RegisterPlayerTransfers();
