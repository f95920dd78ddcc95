/*
 * Reads and writes the player's options straight through the preference store, so a change is
 * visible to the next read without any object to refresh. Flags share one pair of helpers that map
 * them to integers, and each getter supplies the default for a key not yet stored. Auto-play also
 * depends on gv: its usable switch gates reading, the raid start date forms part of the raid key,
 * and the player's record decides whether a raid may offer it. Key texts are the storage format,
 * so changing one abandons the values saved under it.
 */
#include "game/data/session/GameSetting.h"

#include "engine/core/utility/ApplicationPlatform.h"
#include "game/data/model/Mission.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "platform/runtime/Exception.h"

namespace {

constexpr int32_t kSystemLanguageJapanese = 22;

bool ReadSettingFlag(const char* key, bool fallback) {
    // The fallback travels as 1 or 0 and passes the same comparison; a stored value other than 1
    // reads false even when the fallback is true.
    return Preferences::GetInt(key, fallback ? 1 : 0) == 1;
}
void WriteSettingFlag(const std::string& key, bool value) {
    Preferences::SetInt(key, value ? 1 : 0);
}

gv& SettingGlobals() {
    gv* g = gv::Instance();
    if (!g)
        throw System::NullReferenceException();
    return *g;
}

// Raid missions share one key per raid period, so switching one on switches on the others of that
// period. Other missions are keyed by id; those without an id would share the bare "auto_play_".
std::string AutoPlayKey(const Tovrin1::Model::Mission* mission) {
    if (!mission)
        throw System::NullReferenceException();
    if (mission->Category == GameEnum::MissionCategory::Raid)
        return "auto_play_raid_" + SettingGlobals().RaidStartDate.ToString().ToUTF8();
    return "auto_play_" + mission->Id.value_or(std::string());
}

} // namespace

const GameSetting::ExplanationMenuClass GameSetting::ExplanationMenu;
const GameSetting::AutoPlayClass GameSetting::AutoPlay;

const char* GameSetting::MenuName(Menu menu) {
    // The order must follow Menu. The names are also the endings of stored preference keys, so
    // renaming one loses that menu's saved flag.
    static const char* const names[] = {"Home", "Roulette", "Custom", "Mission", "Address", "Shop", "Others"};
    int32_t i = int32_t(menu);
    return i >= 0 && i < 7 ? names[i] : "";
}

bool GameSetting::ExplanationMenuClass::get(Menu menu) const {
    // An absent flag reads true, so a menu whose explanation is still due needs false stored
    // explicitly.
    return ReadSettingFlag((std::string("tutorial_explanation_") + MenuName(menu)).c_str(), true);
}

void GameSetting::ExplanationMenuClass::set(Menu menu, bool shown) const {
    WriteSettingFlag(std::string("tutorial_explanation_") + MenuName(menu), shown);
}

bool GameSetting::AutoPlayClass::get(const Tovrin1::Model::Mission* mission) const {
    // Checked before the key is built, so while auto-play is unusable even a null mission answers
    // false instead of throwing.
    if (!SettingGlobals().IsUsableAutoPlay)
        return false;
    return ReadSettingFlag(AutoPlayKey(mission).c_str(), false);
}

void GameSetting::AutoPlayClass::set(const Tovrin1::Model::Mission* mission, bool on) const {
    // Stored whether or not auto-play is usable at the moment; the choice shows up in get once it
    // is.
    WriteSettingFlag(AutoPlayKey(mission), on);
    gv& g = SettingGlobals();
    // The guard makes the flag go one way: switching a mission off later cannot clear it.
    if (!g.AutoPlayUsedEvenOnce)
        g.AutoPlayUsedEvenOnce = on;
}

int32_t GameSetting::BgmVolume() {
    // Full volume until one is stored. The volume setters store the number as passed, so keeping
    // it in range is up to the caller.
    return Preferences::GetInt("bgm_volume", 100);
}
void GameSetting::set_BgmVolume(int32_t value) {
    Preferences::SetInt("bgm_volume", value);
}
int32_t GameSetting::SeVolume() {
    return Preferences::GetInt("se_volume", 100);
}
void GameSetting::set_SeVolume(int32_t value) {
    Preferences::SetInt("se_volume", value);
}
int32_t GameSetting::VoiceVolume() {
    return Preferences::GetInt("voice_volume", 100);
}
void GameSetting::set_VoiceVolume(int32_t value) {
    Preferences::SetInt("voice_volume", value);
}
bool GameSetting::GyroSensor() {
    return ReadSettingFlag("gyro_sensor", false);
}
void GameSetting::set_GyroSensor(bool value) {
    WriteSettingFlag("gyro_sensor", value);
}
bool GameSetting::PushNotification() {
    return ReadSettingFlag("push_notification", true);
}
void GameSetting::set_PushNotification(bool value) {
    WriteSettingFlag("push_notification", value);
}
bool GameSetting::PushRescue() {
    // The fallback is worked out on each call: with neither key stored the result is true, and
    // with push_notification stored as 0 it is false.
    return ReadSettingFlag("push_rescue", PushNotification());
}
void GameSetting::set_PushRescue(bool value) {
    WriteSettingFlag("push_rescue", value);
}
bool GameSetting::PushNotificationOsSetting() {
    return ReadSettingFlag("push_notification_os_setting", false);
}
void GameSetting::set_PushNotificationOsSetting(bool value) {
    WriteSettingFlag("push_notification_os_setting", value);
}

std::string GameSetting::LocalizationLanguage() {
    // The hook may be unset, in which case the default is English. The default is not saved, so it
    // keeps following the device language until a language is stored.
    auto language = GetApplicationPlatformHooks().systemLanguage;
    bool japanese = language && language() == kSystemLanguageJapanese;
    return Preferences::GetString("language", japanese ? GameConfig::Localization_Japanese_String
                                                       : GameConfig::Localization_English_String);
}
void GameSetting::set_LocalizationLanguage(const std::string& value) {
    Preferences::SetString("language", value);
}
std::string GameSetting::ServerTimeAll() {
    return Preferences::GetString("server_time_all", std::string());
}
void GameSetting::set_ServerTimeAll(const std::string& value) {
    Preferences::SetString("server_time_all", value);
}

bool GameSetting::IsAutoPlayEnabled(const Tovrin1::Model::Mission* mission) {
    gv& g = SettingGlobals();
    // Comes before the null check, so a null mission is an error only while auto-play is usable.
    if (!g.IsUsableAutoPlay)
        return false;
    if (!mission)
        throw System::NullReferenceException();
    if (mission->Category != GameEnum::MissionCategory::Raid)
        return mission->ClearCount > 0;
    if (!g.My)
        throw System::NullReferenceException();
    // Raids go by the player's total of raid kills, not by the clear count of the mission passed
    // in, so one kill opens auto-play for raid missions in general.
    return g.My->RaidKillCount > 0;
}
