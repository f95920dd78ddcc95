#pragma once

// The 2D layer's services for the system layer below it: InstallGui3DServices fills every empty slot of the
// system layer's service table (game/sys/cSysServices.h) that this layer serves, keeping filled ones (a test's
// fake). Linking this layer adds it to the system layer's installation, so the game manager's wake-up runs it;
// test programs that drive the system layer's parts without the game manager call it themselves. Main thread only.

namespace Tovrin1::Gui3D {

void InstallGui3DServices();

} // namespace Tovrin1::Gui3D
