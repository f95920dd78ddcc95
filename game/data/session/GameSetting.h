#pragma once

// The player's options (volumes, gyro steering, push switches, language, the last server time), the per-menu flags
// that record which menu explanation was shown and the per-mission auto-play flags. Everything lives in the
// preference store under fixed keys and is read afresh on every access; nothing is cached. Main thread only.
//
// Flags are stored as the integers 1 and 0 and read true exactly when the stored integer is 1.

#include <cstdint>
#include <string>

namespace Tovrin1::Model {
class Mission;
}

class GameSetting {
public:
    enum class Menu : int32_t { Home = 0, Roulette, Custom, Mission, Address, Shop, Others };
    static const char* MenuName(Menu menu);

    // "tutorial_explanation_<member name>": true (absent too) once the menu's explanation has been shown.
    class ExplanationMenuClass {
    public:
        bool get(Menu menu) const;
        void set(Menu menu, bool shown) const;
    };
    // "auto_play_<mission id>", or "auto_play_raid_<raid start date text>" for a raid mission, so a new raid period
    // starts with auto-play off. Reading answers false while auto-play is not usable (gv::IsUsableAutoPlay);
    // switching it on once sets gv::AutoPlayUsedEvenOnce for good. A null mission is a NullReferenceException.
    class AutoPlayClass {
    public:
        bool get(const Tovrin1::Model::Mission* mission) const;
        void set(const Tovrin1::Model::Mission* mission, bool on) const;
    };
    static const ExplanationMenuClass ExplanationMenu;
    static const AutoPlayClass AutoPlay;

    static int32_t BgmVolume();
    static void set_BgmVolume(int32_t value);
    static int32_t SeVolume();
    static void set_SeVolume(int32_t value);
    static int32_t VoiceVolume();
    static void set_VoiceVolume(int32_t value);
    static bool GyroSensor();
    static void set_GyroSensor(bool value);
    static bool PushNotification();
    static void set_PushNotification(bool value);
    // Follows PushNotification until the rescue switch itself is stored.
    static bool PushRescue();
    static void set_PushRescue(bool value);
    static bool PushNotificationOsSetting();
    static void set_PushNotificationOsSetting(bool value);
    // Default: "Japanese" on a device set to Japanese, else "English".
    static std::string LocalizationLanguage();
    static void set_LocalizationLanguage(const std::string& value);
    static std::string ServerTimeAll();
    static void set_ServerTimeAll(const std::string& value);

    // Whether auto-play may be offered: usable at all, and the mission cleared once (a raid: a raid boss killed).
    static bool IsAutoPlayEnabled(const Tovrin1::Model::Mission* mission);
};
