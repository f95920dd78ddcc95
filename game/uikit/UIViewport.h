#pragma once

// Fits the viewport of the camera on its object between two scene markers seen by `sourceCamera` (the main camera
// when unset): `topLeft` and `bottomRight` give the normalised viewport rectangle, and the orthographic size follows
// the rectangle's height (`fullSize` for the full screen height). Main thread only: Start, then LateUpdate.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine {
class Camera;
class Transform;
} // namespace TavroEngine

class UIViewport : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIViewport, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Camera> sourceCamera;
    Obj<TavroEngine::Transform> topLeft;
    Obj<TavroEngine::Transform> bottomRight;
    float fullSize = 1;

private:
    void Start();
    void LateUpdate();

    Obj<TavroEngine::Camera> mCam;
};
