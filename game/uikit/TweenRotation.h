#pragma once

// Tweens the local rotation of the tween's object between two sets of Euler angles (degrees). Each angle blends on
// its own, so 0 to 360 is one full turn.

#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/UITweener.h"

class TweenRotation : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenRotation, UITweener)
public:
    TavroEngine::Quaternion value();
    void set_value(const TavroEngine::Quaternion& v);
    TavroEngine::Quaternion rotation() { return value(); }
    void set_rotation(const TavroEngine::Quaternion& v) { set_value(v); }
    Obj<TavroEngine::Transform> cachedTransform();

    static Obj<TweenRotation> Begin(const Obj<TavroEngine::GameObject>& go, float duration,
                                    const TavroEngine::Quaternion& rot);
    void SetStartToCurrentValue() override { from = value().eulerAngles(); }
    void SetEndToCurrentValue() override { to = value().eulerAngles(); }
    void SetCurrentValueToStart() { set_value(TavroEngine::Quaternion::Euler(from)); }
    void SetCurrentValueToEnd() { set_value(TavroEngine::Quaternion::Euler(to)); }

    TavroEngine::Vector3 from;
    TavroEngine::Vector3 to;
    Obj<TavroEngine::Transform> mTrans;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
