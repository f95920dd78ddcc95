#pragma once

// Tweens a camera's orthographic size on the tween's own object; nothing moves without a camera there.

#include "engine/render/api/CameraApi.h"
#include "game/uikit/UITweener.h"

class TweenOrthoSize : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenOrthoSize, UITweener)
public:
    float value();
    void set_value(float v);
    float orthoSize() { return value(); }
    void set_orthoSize(float v) { set_value(v); }
    Obj<TavroEngine::Camera> cachedCamera();

    static Obj<TweenOrthoSize> Begin(const Obj<TavroEngine::GameObject>& go, float duration, float to);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    float from = 1;
    float to = 1;
    Obj<TavroEngine::Camera> mCam;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
