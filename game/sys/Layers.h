#pragma once

// The numbers by which the game sorts what it draws and what collides: engine layer numbers (eLayer, defaults
// replaced at start-up from the engine's layer names), camera depths, z positions on the 2D layer (more negative is
// nearer to the 2D camera) and immediate-mode GUI depths. Main thread only.

#include <cstdint>
#include <string>

namespace Tovrin1::Sys {

class eLayer {
public:
    static inline int32_t Default = 0;
    static inline int32_t TransparentFX = 1;
    static inline int32_t IgnoreRaycast = 2;
    static inline int32_t Water = 4;
    static inline int32_t hit_map = 8;
    static inline int32_t hit_item = 9;
    static inline int32_t hit_enemy = 10;
    static inline int32_t hit_fence = 11;
    static inline int32_t hit_player = 12;
    static inline int32_t hit_player_wep = 13;
    static inline int32_t hit_boss = 14;
    static inline int32_t mdl_player = 15;
    static inline int32_t mdl_enemy = 16;
    static inline int32_t hit2d_wall = 17;
    static inline int32_t hit2d_0 = 18;
    static inline int32_t hit2d_1 = 19;
    static inline int32_t hit_scan = 20;
    static inline int32_t UI = 21;
    static inline int32_t CommonUI = 22;
    static inline int32_t Specular_map = 23;
    static inline int32_t hit_cool = 24;
    static inline int32_t mdl_support = 25;
    static inline int32_t EffectUnderGUI = 28;
    static inline int32_t GUI_Divide = 29;
    static inline int32_t GUI3D = 30;
    static inline int32_t AboveGUI3D = 31;

    // Reads the engine's name of every layer 0..31 and presets the named ones.
    static void Init();
    // Sets the static of a known layer name to `index`; other names are logged only.
    static void preset(const std::string& name, int32_t index);
};

struct eCameraDepth {
    static constexpr float DEFAULT = 0, COMMON_BG = 60, COMMON_MODEL2 = 70, GUI3D_DIVIDE_BACK = 80, GUI3D = 90,
                           GUI3D_DIVIDE_FRONT = 100, FADE = 110, UI_COMMON = 120, NOW_LOADING = 130,
                           COMMON_MODEL_BG = 60, COMMON_MODEL_CH = 70, WEAPON_MODEL = 70;
};

struct eGUI3Dz {
    static constexpr float BACK = 0, DEFAULT = -100, FRONT = -1000, FADE_3D = 0, COMMON = -200, NOW_LOADING = -100,
                           CHASE_UI = -100, PEAKBURST_PANEL = -100, SPEED_METER_PANEL = -100,
                           ORBIUM_SELECT_PANEL = -100, TREASURE_PANEL = -100, BOSS_GAUGE_PANEL = -200,
                           BOSS_ACTION_PANEL = -220, HURRY_UP = -245, TOUCH_EFFECT = -950, TARGET_MARK = -100,
                           ENEMY_DAMAGE = -101, CHASE_COMBO = -201, TUTORIAL_FINGER = -110, MISSION_GOAL = -230,
                           READY_GO = -230, MISSION_CLEAR = -290, CHASE_WHITEOUT = -300, HP_GAUGE_PANEL = -100,
                           MESSAGE_PANEL = -400, SKIP_ICON = -900, PAUSE_ICON = -900, PAUSE_MENU = -850,
                           HTML_CLOSE = -949, FADE_SCREEN = -999;
    // The 2D camera's z position and clip planes.
    static constexpr float CameraZ = -1002, CameraNear = 1, CameraFar = 1003;
};

struct eGUIDepth {
    static constexpr int32_t DEFAULT = 0, FADE = -100, ALERT = -200;
};

} // namespace Tovrin1::Sys
