#pragma once

// The duel test entrance (scene "DuelEntrance", from the boot's debug entry): a settings page where the duel's
// player character, bike, weapon and boss are picked, and a sub-menu of map and middle background, supporter and
// the asset bundles the chosen duel needs. "DuelTest開始" fills the duel mode's settings, registers the duel's bundles
// and changes to "Duel"; "戻る" goes back to "00entry". Every choice is stored in the preference store and offered
// again. Main thread only, inside GUI passes.

#include "engine/gui/api/GUISkin.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/debug/cDumpSettings.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/model/eMap.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovrin1_Debug {

// A stored list choice corrected into the list: values outside 0 .. last fall back to entry 0.
int32_t ClampedChoice(int32_t stored, int32_t last);

class cDumpDuelSettings : public cDumpSettingsBase {
public:
    static constexpr const char* KEY_CHARACTER = "DuelPlayerCharacter";
    static constexpr const char* KEY_BIKE = "DuelPlayerBike";
    static constexpr const char* KEY_WEAPON = "DuelPlayerWeapon";
    static constexpr const char* KEY_ENEMY = "DuelEnemyUnion";

    cDumpDuelSettings();
    bool IsExit() override { return m_End; }
    void OnGUI() override;
    // The page's own sizes on the shared skin for its pass (changeSkin saves copies of the label, button, text-area
    // and toggle styles first; returnSkin puts them back, once).
    void changeSkin();
    void returnSkin();
    // Leaves the page: the skin back, the choices stored and the chosen boss given to the duel debugger.
    void end();
    int32_t getPlayerCharacter() const { return m_Character.select; }
    int32_t getPlayerBike() const { return m_Bike.select; }
    int32_t getPlayerWeapon() const { return m_Weapon.select; }
    int32_t getEnemy() const { return m_Enemy.select; }
    const std::string& getNextScene() const { return m_NextScene; }
    // The player union of the page's choices; player union 1 when they form none.
    Ref<Tovrin1::Duel::cDuelPrefabUnion> playerUnion() const;
    Ref<Tovrin1::Duel::cDuelPrefabUnion> enemyUnion() const;
    const std::vector<std::string>& characters() const { return m_Character.entries; }
    const std::vector<std::string>& enemies() const { return m_Enemy.entries; }
    // The authoring tool's wheel scrolling (OnGUI calls it there only; a device scrolls by the bars): the first list
    // whose area holds `pointer` (centred layout), in the order enemy, character, bike, weapon, moves by
    // axis x 32, kept between -(length - 64) and 0. Answers whether a list took it.
    bool wheelScroll(const TavroEngine::Vector2& pointer, float axis);
    float scrollOf(int32_t list) const;

    struct List {
        TavroEngine::Rect area;
        int32_t select = 0;
        std::vector<std::string> entries;
        float scroll = 0, length = 0;
    };

private:
    void drawList(List& list, float extra);

    bool m_End = false;
    Ref<TavroEngine::GUIStyle> m_StyleLabel, m_StyleButton, m_StyleTextArea, m_StyleToggle;
    List m_Character, m_Bike, m_Weapon, m_Enemy;
    std::string m_NextScene = "00entry";
};

class cDumpDuelSettingsSub {
public:
    enum class ePhase : int32_t { Map = 0, Support = 1, AssetBundler = 2, Max = 3 };
    static constexpr const char* KEY_MAP = "DuelTestMap";
    static constexpr const char* KEY_MIDDLE_BG = "DuelTestMiddleBg";
    static constexpr const char* KEY_SUPPORT = "DuelTestSupport";

    cDumpDuelSettingsSub();
    void onGUI();
    void changePhase(ePhase next);
    void linkCharacterSetting(cDumpDuelSettings* page) { m_CharacterSetting = page; }
    bool getEnableMiddleBg() const { return m_EnableMiddleBg == 1; }
    Tovrin1::Map::eMap getMap() const { return m_MapID; }
    const Ref<Tovrin1::Duel::cDuelPrefabUnion>& getSupportUnion() const { return m_SupportUnion; }
    const std::vector<std::string>& assetBundleList() const { return m_AssetBundleList; }
    ePhase phase() const { return m_Phase; }

    bool Activation = false;

private:
    cDumpDuelSettings* m_CharacterSetting = nullptr;
    std::vector<std::string> m_AssetBundleList;
    float m_AssetScroll = 0;
    int32_t m_EnableMiddleBg = 1;
    Tovrin1::Map::eMap m_MapID = Tovrin1::Map::eMap(3);
    float m_MapScroll = 0;
    int32_t m_MapSelect = 0;
    std::vector<std::string> m_MapList;
    Ref<Tovrin1::Duel::cDuelPrefabUnion> m_SupportUnion;
    std::vector<std::string> m_SupportList;
    std::vector<int32_t> m_SupportSrcList;
    float m_SupportScroll = 0;
    int32_t m_SupportSelect = 0;
    std::vector<std::string> m_PhaseList{"Map", "Support", "AssetBundler"};
    ePhase m_Phase = ePhase::Map;
};

class mbDuelEntrance : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelEntrance, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void Start() {}
    void OnGUI();
    static void ChangeScene(const std::string& scene);
    // The exit to the "Duel" scene (OnGUI's step 3): the duel's settings from the pages, the chosen map made the
    // current map, the debugger and the bundle list.
    void startDuel();

private:
    std::unique_ptr<cDumpDuelSettings> m_CharacterSetting;
    std::unique_ptr<cDumpDuelSettingsSub> m_SubSetting;
    Obj<TavroEngine::GameObject> m_Debugger;
};

// The duel test scene's behaviour: its flag decides whether the boot scene's debug menu offers "DuelTest".
class mbDuelTestMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelTestMain, TavroEngine::ScriptBehaviour)
public:
    static inline bool isAvailable = false;
};

} // namespace Tovrin1_Debug
