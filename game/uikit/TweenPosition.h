#pragma once

// Tweens the position of the tween's object: the local one, or the world one with `worldSpace`. An anchored rect
// (widget or panel) in local space is moved by whole units with its anchors carried along, so its anchoring stays
// in step; anything else is placed directly. `to` is read at every step.

#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/UIRect.h"
#include "game/uikit/UITweener.h"

class TweenPosition : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenPosition, UITweener)
public:
    TavroEngine::Vector3 value();
    void set_value(const TavroEngine::Vector3& v);
    TavroEngine::Vector3 position() { return value(); }
    void set_position(const TavroEngine::Vector3& v) { set_value(v); }
    Obj<TavroEngine::Transform> cachedTransform();

    static Obj<TweenPosition> Begin(const Obj<TavroEngine::GameObject>& go, float duration,
                                    const TavroEngine::Vector3& pos);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    TavroEngine::Vector3 from;
    TavroEngine::Vector3 to;
    bool worldSpace = false;
    Obj<TavroEngine::Transform> mTrans;
    Obj<UIRect> mRect;

protected:
    void Awake();
    void OnUpdate(float factor, bool isFinished) override;
};
