#pragma once

// Tweens the volume of the audio source on the tween's object and switches the source off while it is at 0.01 or
// below. Without a source the tween reports it and switches itself off.

#include "engine/audio/api/Audio.h"
#include "game/uikit/UITweener.h"

class TweenVolume : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenVolume, UITweener)
public:
    // The source, looked up again on each use while it is missing.
    Obj<TavroEngine::AudioSource> audioSource();
    float value();
    void set_value(float v);
    float volume() { return value(); }
    void set_volume(float v) { set_value(v); }

    // Unlike the other tweens, a duration of 0 or less leaves the volume the restart applied with the previous
    // `from` and `to`.
    static Obj<TweenVolume> Begin(const Obj<TavroEngine::GameObject>& go, float duration, float targetVolume);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    float from = 1;
    float to = 1;
    Obj<TavroEngine::AudioSource> mSource;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
