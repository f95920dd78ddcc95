#pragma once

// The game settings ("Menu_Others_GameSetting"): the music, effect and voice volumes (sliders, stored as whole
// percents truncated toward zero and applied to the running sound at once; a sample plays when the finger is
// lifted), the gyro switch and the two push switches. A push switch cannot be turned on while the system forbids
// notifications (its box shows, the switch stays off). Nothing goes to the game server. Main thread only.

#include <cstdint>

#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class AudioClip;
}
class UILabel;
class UISlider;

class UI_Others_GameSetting : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_GameSetting, MenuContents)
public:
    enum class LastChange : int32_t { None = 0, Bgm = 1, Se = 2, Voice = 3 };

    Obj<UISlider> bgmSlider;
    Obj<UISlider> seSlider;
    Obj<UISlider> voiceSlider;
    Obj<UILabel> gyroValue;
    Obj<UILabel> pushValue;
    Obj<UILabel> pushRescueValue;
    Obj<TavroEngine::AudioClip> seClip;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> voiceClips;
    Obj<TavroEngine::GameObject> tutorial;
    LastChange lastChangeType = LastChange::None;
    bool SoundSettingOnce = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void getSetting();
    void setGyroText();
    void setPushNotificationText();
    void setPushRescueText();
    void onClick_BackButton();
    void onClick_GyroSensor();
    void onClick_PushNotification();
    void onClick_PushRescue();
    void onValueChange_Bgm();
    void onValueChange_Se();
    void onValueChange_Voice();

    // A slider's value as the stored percent: truncated toward zero, kept within 0 to 100.
    static int32_t Percent(float sliderValue);

private:
    void Update();
    // Toggles one push switch; refused (box, stays off) while the system forbids notifications.
    void togglePush(bool rescue);
};
