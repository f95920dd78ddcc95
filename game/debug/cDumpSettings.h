#pragma once

// The debug settings menu's pages. A page is made when its button is pressed, drawn in every GUI pass while it is
// open and dropped as soon as IsExit answers true (by default on the first key or pointer press). Snapshot pages
// read their values once, when made: system information and the download cache (its sizes as "<bytes> (<MiB> MB)"
// with the mebibytes truncated first, so the decimal always reads 0). Tool pages change the player's state: the
// preference page (two flags and a button that empties the store) and the item page (weapons, materials, orbium and
// kor granted to the in-memory game model only; a grant past a box's capacity adds what fits and logs the rest).
// Snapshot pages also show the application, the audio output, the render settings and the device settings in two
// columns, the quality levels in one column per level (the level in use yellow) and the files of the
// streaming-assets folder (closed by their own "EXIT" button). Main thread only.

#include "engine/script/api/Vector2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1_Debug {

class cDumpSettingsBase {
public:
    virtual ~cDumpSettingsBase() = default;
    virtual bool IsExit();
    virtual void OnGUI() = 0;
};

// Label and value rows drawn as two columns under a title.
class cDumpTwoColumns : public cDumpSettingsBase {
public:
    using Row = std::array<std::string, 2>;
    const std::vector<Row>& list() const { return m_list; }
    void OnGUI() override;

protected:
    explicit cDumpTwoColumns(std::string title) : m_title(std::move(title)) {}
    void add(std::string label, std::string value) { m_list.push_back({std::move(label), std::move(value)}); }
    std::vector<Row> m_list;

private:
    std::string m_title;
};

class cDumpSystemInfo : public cDumpTwoColumns {
public:
    cDumpSystemInfo();
};

class cDumpApplication : public cDumpTwoColumns {
public:
    cDumpApplication();
};

class cDumpAudioSettings : public cDumpTwoColumns {
public:
    cDumpAudioSettings();
};

// The scene's skybox row shows "None" when the scene has no skybox material.
class cDumpRenderSettings : public cDumpTwoColumns {
public:
    cDumpRenderSettings();
};

class cDumpiPhoneSettings : public cDumpTwoColumns {
public:
    cDumpiPhoneSettings();
};

// One column of labels, then one per quality level, filled by making each level active in turn (the level in use
// before is made active again at the end).
class cDumpQualitySettings : public cDumpSettingsBase {
public:
    cDumpQualitySettings();
    void OnGUI() override;
    const std::vector<std::vector<std::string>>& list() const { return m_list; }
    int32_t m_size = 0;

    void initList(int32_t columns);
    void setList(int32_t column, const std::string& levelName);

private:
    std::vector<std::vector<std::string>> m_list;
};

// The files directly inside the streaming-assets folder, one row each (its index and full path), in a scroll view
// under an "EXIT" button; on Android a single row says the folder cannot be listed. A folder that cannot be read
// lists nothing.
class cDumpStreamingAssets : public cDumpSettingsBase {
public:
    using Row = std::array<std::string, 2>;
    cDumpStreamingAssets();
    bool IsExit() override { return m_exit; }
    void OnGUI() override;
    const std::vector<Row>& list() const { return m_list; }
    bool m_exit = false;
    TavroEngine::Vector2 m_scrollPos;
    // The scroll view's layout width and height.
    static constexpr float m_wid = 853, m_hei = 600;

private:
    std::vector<Row> m_list;
};

class cDumpCaching : public cDumpTwoColumns {
public:
    cDumpCaching();
    static std::string StrOfMemSize(int64_t bytes);
};

// The tool pages enlarge the shared skin's label and button fonts for their own pass only.
class cDumpToolPage : public cDumpSettingsBase {
public:
    bool IsExit() override { return m_End; }
    bool m_End = false;

protected:
    void changeSkin();
    void returnSkin();

private:
    struct Saved;
    std::shared_ptr<Saved> m_saved;
};

class cDumpPlayerPrefsSettings : public cDumpToolPage {
public:
    static constexpr const char* LOGIN_NOTE = "LOGIN_NOTE";
    static constexpr const char* FIRST_LAUNCH = "1stLaunch";
    void OnGUI() override;
    // A flag toggle's change: on stores 0 under the key, off deletes it.
    static void SetFlag(const char* key, bool on);
};

class cDumpItemSettings : public cDumpToolPage {
public:
    static constexpr int32_t WEAPON_COUNT = 63, ORBIUM_COUNT = 124, MATERIAL_EACH = 10;
    static constexpr int64_t KOR_GRANT = 10000;
    static const std::vector<int32_t>& MaterialIds();
    void OnGUI() override;
    // The four grants (what the buttons do); answer how many entries were added.
    static int32_t GrantWeapons();
    static int32_t GrantMaterials();
    static int32_t GrantOrbiums();
    static void GrantKor();
};

// The page of a menu kind (1 system information, 2 device settings, 3 quality levels, 4 application, 5 render
// settings, 6 audio, 7 download cache, 8 streaming assets, 9 preferences, 12 items), or null for a kind without a
// page (10, 11 and the rest).
std::unique_ptr<cDumpSettingsBase> CreateDump(int32_t kind);

} // namespace Tovrin1_Debug
