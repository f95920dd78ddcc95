#pragma once

#include "platform/runtime/Object.h"

// The collision messages carry a physics module's own contact record; a script method that takes the collision gets
// the script object the module makes from it. The 3D module makes it through IPhysics (ConvertCollisionToScript);
// the 2D module, which has no such interface, installs its converter when its classes initialise (the script host
// knows neither module). Without the module (or the converter) the method is not called.
using CollisionArgumentConverter = Ref<System::Object> (*)(const void* record);

// `parameterKind`: kCollision2DParameter (any other kind is ignored). Null removes the converter.
void SetCollisionArgumentConverter(int parameterKind, CollisionArgumentConverter converter);
CollisionArgumentConverter GetCollisionArgumentConverter(int parameterKind);
