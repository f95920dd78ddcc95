#pragma once

// The debug settings scene ("DebugSetting", loaded by the boot scene's debug entry): an immediate-mode GUI of a top
// menu and pages through which a developer edits the debug settings store, the device classification and the
// screen resolution, leaves for the boot scene or the title, clears the caches and opens every mission. Every
// control is a row of one table (Controls): its page, label, kind, the store key it writes (none for the device
// classification and the game-server choice, which are not persisted) and its getter and setter, so the GUI and
// the table test walk the same rows. Controls show working copies loaded once in Awake, so changes made elsewhere
// while the scene runs are not shown; a copy takes the store's value after each edit, so a choice the store refuses
// (the game-server grid's "LOC") is not shown as selected. Main thread only.

#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/debug/cDumpSettings.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TavroEngine {
class GUISkin;
}

class mbDebugSettingMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDebugSettingMain, TavroEngine::ScriptBehaviour)
public:
    enum class eStat : int32_t {
        TOP_MENU = 0,
        SYSTEM_INFO,
        IPHONE_SETTINGS,
        QUALITY_SETTINGS,
        APPLICATION,
        RENDER_SETTINGS,
        AUDIO_SETTINGS,
        CACHING,
        STREAMING_ASSETS,
        PLAYER_PREFS,
        CHASE_DEBUG,
        DUEL_DEBUG,
        ITEM,
        SYSINFO,
        DEBUGSETTING,
        RESOLUTION
    };

    struct Control {
        enum class eKind { TOGGLE, GRID, FLOAT, INT };
        eStat page;
        int32_t column; // 1-based column of its page
        const char* label;
        eKind kind;
        const char* key;                  // the preference key written, or null
        std::vector<const char*> choices; // a grid's labels
        int32_t gridColumns;
        float height;
        float min, max; // a number input's range
        std::function<float()> get;
        std::function<void(float)> set;
    };
    static const std::vector<Control>& Controls();
    // A number input's text after an edit: parsed with the current value as the fallback, clamped.
    static float ParseFloat(const std::string& text, float current, float min, float max);
    static int32_t ParseInt(const std::string& text, int32_t current, int32_t min, int32_t max);

    static constexpr float BUTTON_HEIGHT = 80;
    static constexpr const char* DATE_TIME_RESOURCE = "Debug/DateTime";

    void Awake();
    void OnGUI();
    eStat stat() const { return m_stat; }
    const Tovrin1_Debug::cDumpSettingsBase* dumpSettings() const { return m_dumpSettings.get(); }
    // Opens the dump page of `stat` (nothing for a kind without a page) until the page asks to exit.
    void openDump(eStat stat);
    // The value the control of Controls() row `row` shows.
    float shown(size_t row) const;
    // An edit of row `row` in the GUI: the store's setter, then the copy takes what the store kept.
    void apply(size_t row, float value);
    // The way to the title from here: the game manager's start-up runs first (the title needs what it loads), with
    // the common UI camera in its start-up depth, and the title is entered once the manager reports ready.
    static IEnumerator LogoCautionSeq();

    Obj<TavroEngine::GUISkin> m_skin;

private:
    void topMenu();
    void page(eStat page, const char* back);
    void resolution();
    void control(const Control& c);
    void changeRes(float mul);
    void dumpButton(const char* label, eStat stat, float width);
    static IEnumerator DumpSettingsSeq(Obj<mbDebugSettingMain> self);

    eStat m_stat = eStat::TOP_MENU;
    std::unique_ptr<Tovrin1_Debug::cDumpSettingsBase> m_dumpSettings;
    std::string m_dateTime;
    // The working copies the controls show, one per Controls() row.
    std::vector<float> m_work;
    // The screen's supported resolutions, fetched on the resolution page's first pass.
    std::vector<TavroEngine::Resolution> m_res;
    bool m_resFetched = false;
};

// Test scenes' behaviours: the boot scene's debug menu offers a test scene's button only while its flag is set,
// and nothing sets one in this build.
class mbChaseTestMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseTestMain, TavroEngine::ScriptBehaviour)
public:
    static inline bool isAvailable = false;
};
class mbCommonTestMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonTestMain, TavroEngine::ScriptBehaviour)
public:
    static inline bool isAvailable = false;
};
class mbSysTestMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSysTestMain, TavroEngine::ScriptBehaviour)
public:
    static inline bool isAvailable = false;
};
namespace Tovrin1_Debug {
class mbQTEtest : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbQTEtest, TavroEngine::ScriptBehaviour)
public:
    static inline bool isAvailable = false;
};
} // namespace Tovrin1_Debug
