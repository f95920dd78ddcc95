#pragma once

// Tweens the tween's object from one transform's place to another's: world position and local scale blend plainly,
// the world rotation by spherical interpolation. Without `from` it starts from where the object was at its first
// step; without `to` nothing moves. With `parentWhenFinished` the object is put under `to` when it arrives.

#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/UITweener.h"

class TweenTransform : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenTransform, UITweener)
public:
    static Obj<TweenTransform> Begin(const Obj<TavroEngine::GameObject>& go, float duration,
                                     const Obj<TavroEngine::Transform>& to);
    static Obj<TweenTransform> Begin(const Obj<TavroEngine::GameObject>& go, float duration,
                                     const Obj<TavroEngine::Transform>& from, const Obj<TavroEngine::Transform>& to);

    Obj<TavroEngine::Transform> from;
    Obj<TavroEngine::Transform> to;
    bool parentWhenFinished = false;
    Obj<TavroEngine::Transform> mTrans;
    TavroEngine::Vector3 mPos;
    TavroEngine::Quaternion mRot;
    TavroEngine::Vector3 mScale;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
