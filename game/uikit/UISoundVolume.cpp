/*
 * Loads the stored volume into the slider in Awake, then subscribes OnChange to write later values
 * back.
 */
#include "game/uikit/UISoundVolume.h"

#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UISlider.h"
#include "platform/runtime/ScriptClassBuilder.h"

void UISoundVolume::Awake() {
    mSlider = GetComponent<UISlider>();
    if (mSlider == nullptr) {
        TavroEngine::Debug::LogError("UISoundVolume needs a UISlider on the same game object",
                                     Obj<TavroEngine::Object>(this));
        return;
    }
    mSlider->set_value(LoomTools::soundVolume());
    // Subscribed after set_value, so OnChange is not yet attached while the starting volume is
    // applied.
    EventDelegate::Add(mSlider->onChange, EventDelegate::Callback(this, &UISoundVolume::OnChange));
}

void UISoundVolume::OnChange() {
    // Reads the static current bar instead of mSlider; when it is null the volume stays unchanged.
    if (UIProgressBar::current != nullptr)
        LoomTools::set_soundVolume(UIProgressBar::current->value());
}

TAVRO_REGISTER_SCRIPT_CLASS(UISoundVolume, "", "Tovrin1.dll") {}
