#pragma once

class Object;

// Destroys an object after a delay in game seconds: the delayed-call manager holds the call, and when it comes due
// (after a fixed-update step, or after the update or late-update pass) the object, if it still exists, goes
// through DestroyObjectImmediate with all its checks. A delay of 0 or below is due at once but never runs inside
// the scheduling call. Scheduling tests nothing; null schedules a call that finds no object. Main thread only.
void DestroyObjectDelayed(Object* object, float delay);
