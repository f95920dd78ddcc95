#pragma once

// Moves the camera it sits on with drags and the scroll wheel (against the finger, so the content follows it),
// coasts with momentum and keeps its view inside the bounds of the widgets under `rootForBounds`, at once or with a
// spring. Without `rootForBounds` it logs an error at start and switches off. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/UIDragObject.h"

namespace TavroEngine {
class Camera;
class Transform;
} // namespace TavroEngine
class UIRoot;

class UIDraggableCamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDraggableCamera, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Transform> rootForBounds;
    TavroEngine::Vector2 scale = TavroEngine::Vector2(1, 1);
    float scrollWheelFactor = 0;
    UIDragObject::DragEffect dragEffect = UIDragObject::DragEffect::MomentumAndSpring;
    bool smoothDragStart = true;
    float momentumAmount = 35;

    TavroEngine::Vector2 currentMomentum() const { return mMomentum; }
    void set_currentMomentum(const TavroEngine::Vector2& value) { mMomentum = value; }

    void Press(bool pressed);
    void Drag(TavroEngine::Vector2 delta);
    void Scroll(float delta);
    bool ConstrainToBounds(bool immediate);

protected:
    void Start();
    void Update();
    TavroEngine::Vector3 CalculateConstrainOffset();

public:
    Obj<TavroEngine::Camera> mCam;
    Obj<TavroEngine::Transform> mTrans;
    bool mPressed = false;
    TavroEngine::Vector2 mMomentum = TavroEngine::Vector2(0, 0);
    TavroEngine::Bounds mBounds;
    float mScroll = 0;
    Obj<UIRoot> mRoot;
    bool mDragStarted = false;
};
