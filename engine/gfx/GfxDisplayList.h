#pragma once

#include "engine/core/threads/ThreadSharedObject.h"

// A recorded sequence of device commands that can be run again and again, each time with the current values of the
// shader properties it reads. Held by reference count: the recorder, and the render thread while a call is pending.
class GfxDisplayList : public ThreadSharedObject {
public:
    // Runs the list on the main thread's device.
    virtual void Call() = 0;
};
