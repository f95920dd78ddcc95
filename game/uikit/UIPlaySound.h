#pragma once

// Plays `audioClip` through the kit's sound helper on the chosen event: hover and press triggers play once per
// change of state; nothing while the behaviour is off or the object's button is disabled; `Play()` always plays.
// Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {
class AudioClip;
}

class UIPlaySound : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIPlaySound, TavroEngine::ScriptBehaviour)
public:
    enum class Trigger : int32_t {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        Custom = 5
    };

    Obj<TavroEngine::AudioClip> audioClip;
    Trigger trigger = Trigger::OnClick;
    float volume = 1;
    float pitch = 1;

    bool canPlay();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnSelect(bool isSelected);
    void Play();

    bool mIsOver = false;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIPlaySound::Trigger)
