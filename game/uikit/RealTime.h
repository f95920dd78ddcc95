#pragma once

// The UI kit's clock: seconds since start-up and the time between frames, both independent of the engine's time
// scale, so tweens, springs, scroll momentum, sprite animations and input timing keep moving while the game is
// paused at a time scale of 0. The one instance lives on a hidden object "_RealTime" kept across level loads and
// made on the first read; its Update takes the engine's real time since start-up once per frame. The frame time is
// clamped to 0..1 second: a long stall counts as one second, a clock that went backwards as none. Until its first
// Update has run, `deltaTime` is 0 and `time` the moment of creation. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

class RealTime : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(RealTime, TavroEngine::ScriptBehaviour)
public:
    static float time();
    static float deltaTime();
    // Makes the instance (normally done by the first read).
    static void Spawn();

    float mRealTime = 0;
    float mRealDelta = 0;

private:
    void Update();
    static Obj<RealTime>& Instance();
};
