#pragma once

#include "platform/runtime/Object.h"

// The collision messages carry a physics module's own contact record; a script method that takes the collision gets
// the script object the module makes from it. The 3D and 2D physics modules install their converters when their
// classes initialise (the script host knows neither module); without one the method is not called.
using CollisionArgumentConverter = Ref<System::Object> (*)(const void* record);

// `parameterKind`: kCollisionParameter or kCollision2DParameter. Null removes the converter.
void SetCollisionArgumentConverter(int parameterKind, CollisionArgumentConverter converter);
CollisionArgumentConverter GetCollisionArgumentConverter(int parameterKind);
