#pragma once

// Tweens a camera's field of view (degrees) on the tween's own object; nothing moves without a camera there.

#include "engine/render/api/CameraApi.h"
#include "game/uikit/UITweener.h"

class TweenFOV : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenFOV, UITweener)
public:
    float value();
    void set_value(float v);
    float fov() { return value(); }
    void set_fov(float v) { set_value(v); }
    Obj<TavroEngine::Camera> cachedCamera();

    static Obj<TweenFOV> Begin(const Obj<TavroEngine::GameObject>& go, float duration, float to);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    float from = 45;
    float to = 45;
    Obj<TavroEngine::Camera> mCam;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
