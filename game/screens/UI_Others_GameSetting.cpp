/*
 * Shows the stored settings on entry and writes each change straight back to GameSetting, so there
 * is no separate save step. The slider handlers store the volume, apply it to the running sound
 * and note in lastChangeType which slider moved; Update turns that note into one sample when the
 * press ends. The switches flip the stored value first and then redraw their label from it, so a
 * label can't differ from the setting.
 */
#include "game/screens/UI_Others_GameSetting.h"

#include <cmath>

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Input.h"
#include "game/data/session/GameSetting.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/sys/PushNotification.h"
#include "game/sys/cBgm.h"
#include "game/sys/cSe.h"
#include "game/sys/cVoice.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_GameSetting, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_GameSetting::bgmSlider, &UI_Others_GameSetting::seSlider,
                 &UI_Others_GameSetting::voiceSlider, &UI_Others_GameSetting::gyroValue,
                 &UI_Others_GameSetting::pushValue, &UI_Others_GameSetting::pushRescueValue,
                 &UI_Others_GameSetting::seClip, &UI_Others_GameSetting::voiceClips>();
    klass.Method<&UI_Others_GameSetting::onClick_BackButton>();
    klass.Method<&UI_Others_GameSetting::onClick_GyroSensor>();
    klass.Method<&UI_Others_GameSetting::onClick_PushNotification>();
    klass.Method<&UI_Others_GameSetting::onClick_PushRescue>();
    klass.Method<&UI_Others_GameSetting::onValueChange_Bgm>();
    klass.Method<&UI_Others_GameSetting::onValueChange_Se>();
    klass.Method<&UI_Others_GameSetting::onValueChange_Voice>();
}

namespace {
void SettingLabel(const Obj<UILabel>& label, const char16_t* key) {
    if (label != nullptr)
        label->set_text(Localization::Get(key));
}
// A missing slider reads as 0, which means silence.
float SliderValue(const Obj<UISlider>& slider) {
    return slider != nullptr ? slider->value() : 0.f;
}
} // namespace

int32_t UI_Others_GameSetting::Percent(float sliderValue) {
    // For example 0.756 gives 75, 1.2 gives 100 and -0.1 gives 0. The limits are tested on the
    // float, before the cast, because casting a float beyond the int32_t range is undefined.
    const float p = std::trunc(sliderValue * 100.0f);
    return p <= 0.f ? 0 : p >= 100.f ? 100 : int32_t(p);
}

void UI_Others_GameSetting::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Others_GameSetting>(this), [](UI_Others_GameSetting& s) { s.onClick_BackButton(); }));
        header->setCommonBackActive();
    }
    getSetting();
    // getSetting has just moved the sliders, which can run the onValueChange handlers. The note is
    // cleared here, and SoundSettingOnce makes the first Update clear it again for changes
    // reported later.
    lastChangeType = LastChange::None;
    SoundSettingOnce = true;
    // The reference is kept so that onLeave can show the same object again; if none is found, both
    // steps are skipped.
    tutorial = TavroEngine::GameObject::Find(String(u"/UI_Tutorial"));
    if (tutorial != nullptr)
        tutorial->SetActive(false);
    startFadeIn();
}

void UI_Others_GameSetting::onLeave(CompleteEventHandler handler) {
    if (tutorial != nullptr)
        tutorial->SetActive(true);
    MenuContents::onLeave(std::move(handler));
}

void UI_Others_GameSetting::getSetting() {
    // Comes before the texts are set: if the player has forbidden notifications in the system
    // since the last visit, the stored switch goes off and its label must show that.
    if (!GameSetting::PushNotificationOsSetting())
        GameSetting::set_PushNotification(false);
    // Percent's way back: a stored 75 puts the slider at 0.75.
    if (bgmSlider != nullptr)
        bgmSlider->set_value(float(GameSetting::BgmVolume()) / 100.0f);
    if (seSlider != nullptr)
        seSlider->set_value(float(GameSetting::SeVolume()) / 100.0f);
    if (voiceSlider != nullptr)
        voiceSlider->set_value(float(GameSetting::VoiceVolume()) / 100.0f);
    setGyroText();
    setPushNotificationText();
    setPushRescueText();
}

void UI_Others_GameSetting::setGyroText() {
    SettingLabel(gyroValue, GameSetting::GyroSensor() ? u"Label_Menu_Others_GameSetting_GyroSensorOn"
                                                      : u"Label_Menu_Others_GameSetting_GyroSensorOff");
}

void UI_Others_GameSetting::setPushNotificationText() {
    SettingLabel(pushValue, GameSetting::PushNotification() ? u"Label_Menu_Others_GameSetting_PushNotificationOn"
                                                            : u"Label_Menu_Others_GameSetting_PushNotificationOff");
}

void UI_Others_GameSetting::setPushRescueText() {
    // The rescue switch shares its on and off texts with the general push switch, so a change to
    // those keys shows on both.
    SettingLabel(pushRescueValue, GameSetting::PushRescue() ? u"Label_Menu_Others_GameSetting_PushNotificationOn"
                                                            : u"Label_Menu_Others_GameSetting_PushNotificationOff");
}

void UI_Others_GameSetting::onClick_BackButton() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Others_GameSetting::onClick_GyroSensor() {
    Logger::info("Click => GyroSensorON");
    GameSetting::set_GyroSensor(!GameSetting::GyroSensor());
    setGyroText();
}

void UI_Others_GameSetting::togglePush(bool rescue) {
    Logger::info("Click => PushNotificationON");
    // The new state is stored at once and taken back below if the system refuses it. Switching off
    // is never refused: now is false then, so the call goes on to setConfig.
    const bool now = !(rescue ? GameSetting::PushRescue() : GameSetting::PushNotification());
    rescue ? GameSetting::set_PushRescue(now) : GameSetting::set_PushNotification(now);
    if (!GameSetting::PushNotificationOsSetting() && now) {
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(Localization::Get(u"Caption_Menu_Other_GameSetting_iOS_PushOn"),
                      Localization::Get(u"Message_Menu_Other_GameSetting_iOS_PushOn"), MessageBox::Kind::Ok, nullptr,
                      MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"),
                      String(u"Label_MessageBox_No"));
        // Runs whether or not a box could be shown, so a refused switch never stays on.
        rescue ? GameSetting::set_PushRescue(false) : GameSetting::set_PushNotification(false);
    } else if (Obj<Tovrin1::Sys::PushNotification> push = Tovrin1::Sys::PushNotification::Instance()) {
        // Both switches go out together, read back from GameSetting; this works only because the
        // new value was stored above.
        push->setConfig(GameSetting::PushNotification(), GameSetting::PushRescue());
    }
    rescue ? setPushRescueText() : setPushNotificationText();
}

void UI_Others_GameSetting::onClick_PushNotification() {
    togglePush(false);
}

void UI_Others_GameSetting::onClick_PushRescue() {
    togglePush(true);
}

void UI_Others_GameSetting::onValueChange_Bgm() {
    Logger::info("Change => BgmSliderValue");
    const float v = SliderValue(bgmSlider);
    // The setting keeps whole percents while the sound gets the exact slider value: at 0.756 the
    // music plays at 0.756 and 75 is stored. The effect and voice sliders work alike.
    GameSetting::set_BgmVolume(Percent(v));
    Tovrin1::Sys::cBgm::set_volume(v);
    lastChangeType = LastChange::Bgm;
}

void UI_Others_GameSetting::onValueChange_Se() {
    Logger::info("Change => SeSliderValue");
    const float v = SliderValue(seSlider);
    GameSetting::set_SeVolume(Percent(v));
    Tovrin1::Sys::cSe::set_volume(v);
    lastChangeType = LastChange::Se;
}

void UI_Others_GameSetting::onValueChange_Voice() {
    Logger::info("Change => VoiceSliderValue");
    const float v = SliderValue(voiceSlider);
    GameSetting::set_VoiceVolume(Percent(v));
    Tovrin1::Sys::cVoice::set_volume(v);
    lastChangeType = LastChange::Voice;
}

void UI_Others_GameSetting::Update() {
    if (SoundSettingOnce) {
        // The changes that filling the sliders raised play no sample.
        lastChangeType = LastChange::None;
        SoundSettingOnce = false;
    }
    // A drag can run the handlers many times, but they just overwrite lastChangeType, so one
    // sample plays at the release and not one per step.
    if (!TavroEngine::Input::GetMouseButtonUp(0))
        return;
    if (lastChangeType == LastChange::Voice) {
        const int32_t n = voiceClips != nullptr ? int32_t(voiceClips->Length()) : 0;
        // Both bounds are valid indexes: with 3 clips the call gets 0 and 2.
        if (n > 0) // no sample without a clip
            Tovrin1::Sys::cVoice::Play((*voiceClips)[LoomTools::RandomRange(0, n - 1)]);
    } else if (lastChangeType == LastChange::Bgm || lastChangeType == LastChange::Se) {
        // Music and effect changes share this one clip.
        Tovrin1::Sys::cSe::PlayOneShot(seClip);
    }
    // Without this, the next release anywhere on the screen would play the sample again.
    lastChangeType = LastChange::None;
}
