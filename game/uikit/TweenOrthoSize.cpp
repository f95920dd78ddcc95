/*
 * Drives a camera's orthographic size from the tween factor; Begin reads the present size as the
 * start and writes go through the kept camera.
 */
#include "game/uikit/TweenOrthoSize.h"

#include "platform/runtime/ScriptClassBuilder.h"

// Asks again while no camera has been found, so one added later is picked up.
Obj<TavroEngine::Camera> TweenOrthoSize::cachedCamera() {
    if (mCam == nullptr)
        mCam = GetComponent<TavroEngine::Camera>();
    return mCam;
}

float TweenOrthoSize::value() {
    Obj<TavroEngine::Camera> cam = cachedCamera();
    return cam != nullptr ? cam->orthographicSize() : 0.0f;
}

void TweenOrthoSize::set_value(float v) {
    if (Obj<TavroEngine::Camera> cam = cachedCamera(); cam != nullptr)
        cam->set_orthographicSize(v);
}

void TweenOrthoSize::OnUpdate(float factor, bool) {
    // Unclamped blend: from 2 to 4, a factor of 1.5 gives 5.
    set_value(from * (1.0f - factor) + to * factor);
}

Obj<TweenOrthoSize> TweenOrthoSize::Begin(const Obj<TavroEngine::GameObject>& go, float duration, float to) {
    Obj<TweenOrthoSize> comp = UITweener::Begin<TweenOrthoSize>(go, duration);
    comp->from = comp->value();
    comp->to = to;
    // Without a positive duration the end is sampled straight away and the tween switched off.
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenOrthoSize, "", "Tovrin1.dll") {
    klass.Fields<&TweenOrthoSize::from, &TweenOrthoSize::to>();
}
