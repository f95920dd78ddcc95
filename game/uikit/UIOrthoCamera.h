#pragma once

// Keeps the orthographic camera on its object at half the height of its viewport in screen pixels, times the
// transform's lossy y scale: with a scale of 1, one world unit is one screen pixel. Not meant to be used together
// with a `UIRoot` (the root disables it). Main thread only: Start, then Update every frame.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine {
class Camera;
class Transform;
} // namespace TavroEngine

class UIOrthoCamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIOrthoCamera, TavroEngine::ScriptBehaviour)

private:
    void Start();
    void Update();

    Obj<TavroEngine::Camera> mCam;
    Obj<TavroEngine::Transform> mTrans;
};
