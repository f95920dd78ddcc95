#pragma once

// Tweens the local scale of the tween's object (a plain blend, so a curve beyond 0..1 overshoots). With
// `updateTable` the nearest table above the object lays its rows out again after each step.

#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/UITweener.h"

class TweenScale : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenScale, UITweener)
public:
    TavroEngine::Vector3 value();
    void set_value(const TavroEngine::Vector3& v);
    TavroEngine::Vector3 scale() { return value(); }
    void set_scale(const TavroEngine::Vector3& v) { set_value(v); }
    Obj<TavroEngine::Transform> cachedTransform();

    static Obj<TweenScale> Begin(const Obj<TavroEngine::GameObject>& go, float duration,
                                 const TavroEngine::Vector3& scale);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    TavroEngine::Vector3 from = TavroEngine::Vector3(1, 1, 1);
    TavroEngine::Vector3 to = TavroEngine::Vector3(1, 1, 1);
    bool updateTable = false;
    Obj<TavroEngine::Transform> mTrans;
    Obj<UITable> mTable;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
