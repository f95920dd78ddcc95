#pragma once

// Sits on the parent of a scroll view's items: whenever a drag (or a bar drag) ends it springs the scroll view so
// that the item nearest the view's centre, allowing for the throw, sits in the centre. With `nextPageThreshold` a
// release after a drag of more than that many pixels that did not leave the centred item moves one item on
// (right or up: the previous item; left or down: the next). It takes over the scroll view's and its bars'
// `onDragFinished` (replacing what was there). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/SpringPanel.h"
#include "platform/runtime/Delegate.h"

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine
class UIScrollView;

class UICenterOnChild : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UICenterOnChild, TavroEngine::ScriptBehaviour)
public:
    using OnCenterCallback = System::Delegate<void(Obj<TavroEngine::GameObject>)>;

    float springStrength = 8;
    float nextPageThreshold = 0;
    SpringPanel::OnFinished onFinished;
    OnCenterCallback onCenter;

    Obj<TavroEngine::GameObject> centeredObject() const { return mCenteredObject; }

    void Recenter();
    void CenterOn(const Obj<TavroEngine::Transform>& target);

protected:
    void OnEnable() { Recenter(); }
    void OnValidate();
    void OnDragFinished();
    void CenterOn(const Obj<TavroEngine::Transform>& target, const TavroEngine::Vector3& panelCenter);

public:
    Obj<UIScrollView> mScrollView;
    Obj<TavroEngine::GameObject> mCenteredObject;
};
