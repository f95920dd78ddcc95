/*
 * Drives a camera's field of view from the tween factor, with Begin taking the current view as the
 * start.
 */
#include "game/uikit/TweenFOV.h"

#include "platform/runtime/ScriptClassBuilder.h"

// A missing camera is looked for again at the next use; until one exists, value() gives 0.
Obj<TavroEngine::Camera> TweenFOV::cachedCamera() {
    if (mCam == nullptr)
        mCam = GetComponent<TavroEngine::Camera>();
    return mCam;
}

float TweenFOV::value() {
    Obj<TavroEngine::Camera> cam = cachedCamera();
    return cam != nullptr ? cam->fieldOfView() : 0.0f;
}

void TweenFOV::set_value(float v) {
    if (Obj<TavroEngine::Camera> cam = cachedCamera(); cam != nullptr)
        cam->set_fieldOfView(v);
}

void TweenFOV::OnUpdate(float factor, bool) {
    // The factor is not clamped here: from 40 to 60, a factor of 1.1 gives 62.
    set_value(from * (1.0f - factor) + to * factor);
}

Obj<TweenFOV> TweenFOV::Begin(const Obj<TavroEngine::GameObject>& go, float duration, float to) {
    Obj<TweenFOV> comp = UITweener::Begin<TweenFOV>(go, duration);
    comp->from = comp->value();
    comp->to = to;
    // A duration that is not above 0 jumps to factor 1 and stops.
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenFOV, "", "Tovrin1.dll") {
    klass.Fields<&TweenFOV::from, &TweenFOV::to>();
}
