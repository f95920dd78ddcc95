#pragma once

// Binds the slider on the same game object to the kit's interface sound volume (LoomTools::soundVolume): the slider
// starts at the volume, and every announced change of the slider writes its stepped value back. Placed only next
// to a UISlider; without one it logs an error and does nothing. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

class UISlider;

class UISoundVolume : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UISoundVolume, TavroEngine::ScriptBehaviour)
public:
    Obj<UISlider> mSlider;

    void Awake();

private:
    void OnChange();
};
