#pragma once

// Moves `target` with the finger, scaled per local axis by `scale` (`dragMovement`), coasting with momentum after
// the release and taking scroll-wheel impulses; with `restrictWithinPanel` the content (`contentRect`, else the
// target's widgets) is kept inside the clipping area of the panel above the target, at once or by a spring back
// after the release. The first drag event of a press only arms the tracking, so the target never jumps to the
// finger. One touch at a time. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"

namespace TavroEngine {
class Transform;
}
class UIPanel;
class UIRect;

class UIDragObject : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDragObject, TavroEngine::ScriptBehaviour)
public:
    enum class DragEffect : int32_t { None = 0, Momentum = 1, MomentumAndSpring = 2 };

    Obj<TavroEngine::Transform> target;
    TavroEngine::Vector3 scrollMomentum = TavroEngine::Vector3(0, 0, 0);
    bool restrictWithinPanel = false;
    Obj<UIRect> contentRect;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    float momentumAmount = 35;
    TavroEngine::Vector3 scale = TavroEngine::Vector3(1, 1, 0);
    // Older form of `scrollMomentum`, converted on enable.
    float scrollWheelFactor = 0;

    TavroEngine::Vector3 dragMovement() const { return scale; }
    void set_dragMovement(const TavroEngine::Vector3& value) { scale = value; }

    void CancelMovement();
    void CancelSpring();

    void OnPress(bool pressed);
    void OnDrag(TavroEngine::Vector2 delta);
    void OnScroll(float delta);

protected:
    void OnEnable();
    void OnDisable() { mStarted = false; }
    void LateUpdate();
    void FindPanel();
    void UpdateBounds();
    void Move(const TavroEngine::Vector3& worldDelta);

public:
    TavroEngine::Plane mPlane;
    TavroEngine::Vector3 mTargetPos;
    TavroEngine::Vector3 mLastPos;
    Obj<UIPanel> mPanel;
    TavroEngine::Vector3 mMomentum = TavroEngine::Vector3(0, 0, 0);
    TavroEngine::Vector3 mScroll = TavroEngine::Vector3(0, 0, 0);
    TavroEngine::Bounds mBounds;
    int32_t mTouchID = 0;
    bool mStarted = false;
    bool mPressed = false;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIDragObject::DragEffect)
