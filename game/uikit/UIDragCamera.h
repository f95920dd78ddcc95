#pragma once

// Sits on collider objects and forwards their press, drag and scroll to a `UIDraggableCamera` (the one set, else the
// nearest among the parents at Awake) while enabled and active. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "game/uikit/UIDraggableCamera.h"

class UIDragCamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDragCamera, TavroEngine::ScriptBehaviour)
public:
    Obj<UIDraggableCamera> draggableCamera;

    void OnPress(bool isPressed);
    void OnDrag(TavroEngine::Vector2 delta);
    void OnScroll(float delta);

protected:
    void Awake();
    bool Forwarding();
};
