#pragma once

// The older mission select drawn on the 2D layer (scene "MissionSelect"): the controller's shared state, kept in
// class-wide fields across visits (the chosen category, theme and mission, the category table, the copy of the
// chosen theme's missions while one is played, the pending hint), its start-up (clear merge, release rules, the four
// step components and the first list, title banner, touch probe, overlay), the hint's coroutine, its frame work
// (banner slide, 1/30-second tick, overlay fade; all held while a hint is pending) and its building
// operations: atlas sprites and planes on the plane mesh, bitmap texts, panel colliders, the touch probe and layer
// switching for clipped lists. The atlases' rectangle tables are literal. Main thread only.

#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/mission/cMissionInformation.h"
#include "game/sys/cLayout.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
class Texture;
class Texture2D;
} // namespace TavroEngine

enum class eMissionSelectMode : int32_t {
    SELECT_MISSION_CATEGORY = 0,
    SELECT_MISSION_THEME = 1,
    SELECT_MISSION = 2,
    START_MISSION = 3,
    EXEC_MISSION = 4,
};

class cMissionSelect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelect, TavroEngine::ScriptBehaviour)
public:
    using eOriginIs = Tovrin1::Sys::eOriginIs;
    using eLayout = Tovrin1::Sys::eLayout;
    using Rects = std::vector<TavroEngine::Rect>;

    // The screen's literal numbers. Those that no step reads keep their values for the layouts that name them.
    static constexpr float BASE_POS_X = 480, BASE_POS_Y = 200;
    static constexpr float MISSION_PANEL_NUM = 4;
    static constexpr int32_t MOUSE_HISTORY_NUM = 2;
    static constexpr int32_t MISSION_INFO_NUM = 4, MISSION_INFO_DISP_NUM = 3;
    static constexpr int32_t FADE_DEPTH = -201;
    static constexpr int32_t MISSION_START_DEPTH = -230;
    static constexpr float BACK_BUTTON_DEPTH = -300;
    static constexpr int32_t DECK_ORBIUM_NUM = 28;
    static constexpr float MINUS_WIDTH = 80;
    // The raw x travel between two recorded touches that makes a release a swipe.
    static constexpr float SWIPE_MIN = 0.7f;
    static constexpr float FADE_SPEED1 = 4;
    static constexpr float SELECT_POS_X = 400, SELECT_POS_Y = 50;
    static constexpr float SELECT_WIDTH = 300, SELECT_HEIGHT = 90, SELECT_GAP = 10;
    static constexpr float BACK_POS_MX = 100, BACK_POS_MY = 100;
    static constexpr float BACK_WIDTH = 80, BACK_HEIGHT = 80;
    static constexpr int32_t PROBE_LAYER = 19, PANEL_LAYER = 17;

    // The shared state (class-wide: a later visit finds it as the last one left it).
    static inline int32_t m_SelectCategoryId = 0;
    static inline int32_t m_SelectThemeId = 0;
    static inline int32_t m_SelectId = 0;
    static inline std::vector<cMissionInformationPtr> m_MissionTable;
    static inline int32_t s_UserTestMessage = 0;
    // The category table: the built-in mission table's own (its flag changes are the table's).
    static std::vector<std::shared_ptr<cMissionCategoryInformation>>& m_MissionCategory();

    // The atlases' rectangle tables (literal).
    static Rects Rect_enemy_ic01();
    static Rects Rect_boss_st();
    static Rects Rect_msn_bn000();
    static Rects Rect_msn_orbe();
    static Rects Rect_msn_title001();
    static Rects Rect_msn_title_t001();
    static Rects Rect_deck();
    static TavroEngine::Rect Rect_msn_bn001() { return TavroEngine::Rect(0, 0, 368, 144); }

    // The generated textures, each filled into `tex`: a white square, a white square with clear corners; the round
    // dot (side at least 2).
    static void MakeTexture0(Obj<TavroEngine::Texture2D>& tex, int32_t size);
    static void MakeTexture1(Obj<TavroEngine::Texture2D>& tex, int32_t size);
    static Obj<TavroEngine::Texture2D> MakeDot(int32_t& size);

    void Awake();
    void Start();
    void Update();
    // Draws nothing (and returns at once while the screen fades).
    void OnGUI();
    // The pending hint: shown one second after the start-up, closed by the first key or touch two seconds later.
    IEnumerator UserTestMessageSeq();
    // The resident back bar forgets a step's callback when the screen goes (it would keep the bar from leaving).
    void OnDestroy();
    // Merges the copy of the played theme into the table; a choice that does not index the table merges nothing.
    void CheckMissionClear();
    void StartRect();
    void LoadTexture();

    // One mesh of idx.size() atlas pieces (sizes from the rectangles, mirrored ones positive, when `s` is empty).
    // Pieces whose arrays are short or whose index is outside the table are refused with an argument error.
    Obj<TavroEngine::GameObject> MakeSprite(const Obj<TavroEngine::Texture>& tex, const Rects& r,
                                            const std::vector<int32_t>& idx,
                                            const std::vector<TavroEngine::Vector3>& ofs,
                                            std::vector<TavroEngine::Vector2> s, const std::vector<eOriginIs>& origin,
                                            TavroEngine::Vector3 pos, eLayout layout, TavroEngine::Color col,
                                            bool doScale, bool addComponent);
    Obj<TavroEngine::GameObject> MakePlane(const Obj<TavroEngine::Texture>& tex, TavroEngine::Vector3 pos,
                                           TavroEngine::Vector2 size, eLayout layout, eOriginIs origin,
                                           TavroEngine::Color color, bool scale);
    // The plane of the generated white texture.
    Obj<TavroEngine::GameObject> MakePlane(TavroEngine::Vector3 pos, TavroEngine::Vector2 size, eLayout layout,
                                           eOriginIs origin, TavroEngine::Color color, bool scale);
    Obj<TavroEngine::GameObject> AddText(const Obj<TavroEngine::GameObject>& obj, const std::string& message,
                                         TavroEngine::Vector3 pos, eLayout layout, eOriginIs origin, float fontSize,
                                         bool doScale);
    // One line of two texts: `mesL` from the rectangle's left edge, `mesR` ending at its right one, both placed in
    // the centre layout whatever `layout` says.
    void AddText2(const Obj<TavroEngine::GameObject>& obj, const std::string& mesL, const std::string& mesR,
                  TavroEngine::Vector3 pos, TavroEngine::Rect r, eLayout layout, float fontSize, bool doScale);
    // Switches off the 2D boxes of the objects and their children and forgets their panels' touch.
    static void ClearCollider2D(const std::vector<Obj<TavroEngine::GameObject>>& objs);
    static TavroEngine::Rect GetRect(float x, float y, TavroEngine::Rect r) {
        return TavroEngine::Rect(x + r.x(), y + r.y(), r.width(), r.height());
    }
    // The screen's pixels of the zone (all of it without one) read into a new RGB texture at (destX, destY).
    static Obj<TavroEngine::Texture> Capture();
    static Obj<TavroEngine::Texture> Capture(TavroEngine::Rect captureZone, int32_t destX, int32_t destY);
    // A "WALL" child on the panel layer with a box of the mesh bounds less the insets (left, right, top, bottom),
    // a kinematic body and a panel collider; without a mesh the child stays bare. Fewer than four insets are
    // refused with an argument error.
    Obj<TavroEngine::GameObject> AddCollider(const Obj<TavroEngine::GameObject>& obj, const std::vector<float>& trim,
                                             int32_t id1, int32_t id2);
    // mode 1: GUI3D to GUI_Divide; any other: back.
    static void ChangeLayer(const std::vector<Obj<TavroEngine::GameObject>>& objs, int32_t mode);
    void MouseObjSetup();

    // Layout and timing numbers, with the controller's frame state between them in the screen's field order. The
    // start panel's builders read the panel numbers from here; those that no builder reads keep their values.
    float PANEL_FADE_SPEED = 6, PANEL_IN_POSX = 800, PANEL_IN_SPEED = 3000, HALF_VS_WIDTH = 426.5f,
          HALF_VS_HEIGHT = 320, SCREEN_BIG_NUM = 2000, FADE_OUT1 = 0.8f, FADE_OUT2 = 0;
    float m_LapTime = 0;
    int32_t m_TimeAdd = 0;
    TavroEngine::Rect m_PANEL1_0 = TavroEngine::Rect(0, 0, 320, 120);
    int32_t m_PANEL1_FONT1 = 14;
    int32_t m_PANEL1_X1 = 10, m_PANEL1_Y1 = 5;
    int32_t m_PANEL1_H1 = 30, m_PANEL1_FONT2 = 14, m_PANEL1_X2 = 10, m_PANEL1_Y2 = 15, m_PANEL1_H2 = 30;
    int32_t m_PANEL1_FONT3 = 24, m_PANEL1_X3 = 10, m_PANEL1_Y3 = 10;
    int32_t m_PANEL2_FONT0 = 20, m_PANEL2_FONT2 = 20;
    int32_t m_PANEL2_FONT3 = 16;
    int32_t m_PANEL2_FONT4 = 16;
    TavroEngine::Rect m_PANEL2_0 = TavroEngine::Rect(420, 50, 220, 110);
    TavroEngine::Rect m_PANEL2_1 = TavroEngine::Rect(40, 26, 180, 20);
    TavroEngine::Rect m_PANEL2_2 = TavroEngine::Rect(50, 24, 185, 24), m_PANEL2_3 = TavroEngine::Rect(50, 24, 185, 24);
    TavroEngine::Rect m_PANEL2_4A = TavroEngine::Rect(50, 80, 185, 24),
                      m_PANEL2_4B = TavroEngine::Rect(50, 80, 185, 24),
                      m_PANEL2_4C = TavroEngine::Rect(50, 80, 185, 24);
    TavroEngine::Rect m_PANEL2_7 = TavroEngine::Rect(40, 26, 180, 20), m_PANEL2_8 = TavroEngine::Rect(40, 26, 180, 20);
    TavroEngine::Vector2 m_PANEL2_5L = TavroEngine::Vector2(16, 16);
    int32_t m_PANEL2_5LFONT = 16;
    int32_t m_PANEL2_5X = 16, m_PANEL2_5Y = 16, m_PANEL2_5W = 16;
    int32_t m_PANEL2_5SW = 16, m_PANEL2_5SH = 16;
    TavroEngine::Vector2 m_PANEL2_6L = TavroEngine::Vector2(16, 16);
    int32_t m_PANEL2_6LFONT = 16;
    int32_t m_PANEL2_6X = 100, m_PANEL2_6Y = 16;
    TavroEngine::Rect m_REVOLVER_R = TavroEngine::Rect(0, 0, 300, 40);
    int32_t m_REVOLVER_FONT = 20, m_REVOLVER_Y = -2;
    TavroEngine::Vector2 m_PANEL3_ARROW_L = TavroEngine::Vector2(-280, 10),
                         m_PANEL3_ARROW_R = TavroEngine::Vector2(280, 10);
    TavroEngine::Vector2 m_PANEL3_R2 = TavroEngine::Vector2(426, 420);
    TavroEngine::Vector2 m_PANEL3_R2_1 = TavroEngine::Vector2(-200, 50), m_PANEL3_R2_2 = TavroEngine::Vector2(-200, 15),
                         m_PANEL3_R2_3 = TavroEngine::Vector2(-200, -5),
                         m_PANEL3_R2_4 = TavroEngine::Vector2(-200, -25);
    TavroEngine::Vector2 m_PANEL3_R2_5 = TavroEngine::Vector2(-200, 40), m_PANEL3_R2_6 = TavroEngine::Vector2(-200, 40);
    TavroEngine::Vector2 m_PANEL3_R2_7 = TavroEngine::Vector2(200, 40);
    float m_PANEL3_R2_7W = 20;
    // Columns, rows, position, gaps and icon size of an orbium grid.
    int32_t m_ORBIUM_X_NUM = 7, m_ORBIUM_Y_NUM = 4;
    float m_ORBIUM_X = 450, m_ORBIUM_Y = 260;
    float m_ORBIUM_GAP_X = 12, m_ORBIUM_GAP_Y = 12;
    float m_ORBIUM_ICON_X_SIZE = 24, m_ORBIUM_ICON_Y_SIZE = 24;
    TavroEngine::Rect m_PANEL4 = TavroEngine::Rect(120, 400, 300, 40);
    int32_t m_PANEL4_FONT = 24;
    eMissionSelectMode m_Select = eMissionSelectMode::SELECT_MISSION_CATEGORY;
    float m_FadeColor1 = 0, m_FadeColor2 = 0;
    float m_XOfs = 500;
    int32_t m_OrbiumTextureSize = 16;
    float m_PanelCount = 0;
    float m_ORBINE_ICON_W = 16, m_ORBINE_ICON_H = 16;
    bool m_StartRootMoved = false;
    // The touch history (MOUSE_HISTORY_NUM zero vectors after Start) and its flags; the steps keep their own.
    std::vector<TavroEngine::Vector3> m_LastInput;
    bool m_LastDown = false, m_SwipeTrigger = false;
    TavroEngine::Vector2 m_SwipeDirection;
    std::string m_MissionName;

    Obj<TavroEngine::Texture2D> m_PlaneTexture, m_PanelTexture, m_FadeTexture, m_OrbiumTexture;
    Obj<TavroEngine::Texture2D> m_Tex_enemy_ic01, m_Tex_boss_st, m_Tex_deck, m_Tex_msn_bn000, m_Tex_msn_bn001,
        m_Tex_msn_orbe, m_Tex_msn_title001, m_Tex_msn_title_t001;
    Rects m_Rect_enemy_ic01, m_Rect_boss_st, m_Rect_msn_bn000, m_Rect_msn_orbe, m_Rect_msn_title001,
        m_Rect_msn_title_t001, m_Rect_deck;
    // A single rectangle of the second banner atlas, which no piece of the screen draws.
    TavroEngine::Rect m_Rect_msn_bn001;
    Obj<TavroEngine::GameObject> m_obj, m_MouseObj, m_PanelRoot, m_StartRoot, m_ModeTitleObj, m_FadeObj;
    static inline Obj<TavroEngine::Texture> m_MissionTex02;
};
