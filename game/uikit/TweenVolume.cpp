/*
 * Fades an audio source's volume and pauses the source's work when it is nearly silent. Reads and
 * writes pass through audioSource, which finds the component on first use, so a missing one yields
 * volume 0 and ignored writes.
 */
#include "game/uikit/TweenVolume.h"

#include "engine/script/api/Debug.h"
#include "platform/runtime/ScriptClassBuilder.h"

Obj<TavroEngine::AudioSource> TweenVolume::audioSource() {
    if (mSource == nullptr) {
        mSource = GetComponent<TavroEngine::AudioSource>();
        // A failed lookup is not remembered: each later call searches, logs and disables again
        // until a source exists.
        if (mSource == nullptr) {
            TavroEngine::Debug::LogError(System::String(u"TweenVolume needs an AudioSource to work with"),
                                         Obj<TavroEngine::Object>(this));
            set_enabled(false);
        }
    }
    return mSource;
}

float TweenVolume::value() {
    Obj<TavroEngine::AudioSource> source = audioSource();
    return source != nullptr ? source->volume() : 0.0f;
}

void TweenVolume::set_value(float v) {
    if (Obj<TavroEngine::AudioSource> source = audioSource(); source != nullptr)
        source->set_volume(v);
}

void TweenVolume::OnUpdate(float factor, bool) {
    set_value(from * (1.0f - factor) + to * factor);
    // Tests the cached field, since set_value has just done the lookup; calling audioSource here
    // would log a missing source twice per step.
    if (mSource != nullptr)
        mSource->set_enabled(mSource->volume() > 0.01f);
}

Obj<TweenVolume> TweenVolume::Begin(const Obj<TavroEngine::GameObject>& go, float duration, float targetVolume) {
    Obj<TweenVolume> comp = UITweener::Begin<TweenVolume>(go, duration);
    comp->from = comp->value();
    comp->to = targetVolume;
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenVolume, "", "Tovrin1.dll") {
    klass.Fields<&TweenVolume::from, &TweenVolume::to>();
}
