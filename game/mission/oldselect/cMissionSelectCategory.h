#pragma once

// The older mission select's three list steps, each a component of the controller's object (set `ms`), each
// holding still while the screen fades or a hint is pending and running its select coroutine only while the
// screen's mode is its own: cMissionSelectCategory (the released categories; a tap opens the theme list, or the
// mission list of a category whose single theme has no name), cMissionSelectTheme (a category's released themes with
// their new or clear badges; back to the categories) and cMissionSelectNormal (a theme's released missions with their
// stamina cost and badge; back to the themes, or to the categories when the theme list was skipped). Each coroutine
// slides its list in, tracks a held touch once every 1/30-second tick, snaps a scrolled list to a whole panel and
// hands over to the next step while its own list fades under "EndObject"; the steps all three share are in
// OldSelectList. A tap is read in OnGUI from the panels' colliders. A list of five panels or more scrolls in a
// clipped window of four with a scroll bar beside it. The back steps go through the common back bar, whose callback
// only marks the step; the coroutine acts once the touch is released. A step left without a selection that names its
// table opens nothing and only fades its list out. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/mission/cMissionInformation.h"
#include "game/sys/cDivideCamera.h"
#include "game/sys/mbGuiScrollBar.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
}
class cMissionSelect;

class cMissionSelectCategory : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectCategory, TavroEngine::ScriptBehaviour)
public:
    using Panels = std::vector<Obj<TavroEngine::GameObject>>;
    static constexpr int32_t BN0_PANEL = 0, BN0_LIMITED_MISSION = 8, MISSION_PANEL_NUM = 4, MOUSE_HISTORY_NUM = 2;
    static constexpr float BASE_POS_X = 480, BASE_POS_Y = 200;

    void Awake() {}
    void Start();
    void Update();
    void OnGUI();
    void OnDestroy();
    // A null table keeps the last one.
    void SetupMissionCategory(const std::vector<std::shared_ptr<cMissionCategoryInformation>>* mci,
                              const Obj<TavroEngine::GameObject>& rootObj, float x, float y);
    void SetTable(std::vector<std::shared_ptr<cMissionCategoryInformation>> mci) { m_mci = std::move(mci); }
    IEnumerator ExecMissionCategory();
    bool Activated() const { return m_Activated; }
    void set_Activated(bool value) { m_Activated = value; }

    // What the shared list steps read (OldSelectList).
    static constexpr int32_t MODE = 0;
    Panels& panels() { return m_MissionCategoryObj; }
    int32_t selected() const { return m_SelectedMissionCategory; }
    bool backPressed() const { return false; }
    int32_t& topNum() { return m_TopNum; }
    float halfWidth() const;
    float halfHeight() const;
    float bigNum() const;
    void selectedAt(int32_t id, int32_t /*id2*/) { m_SelectedMissionCategory = id; }

    cMissionSelect* ms = nullptr;
    bool m_Activated = false;
    Ref<Tovrin1::Sys::cDivideCamera> m_DivCamera;
    float m_XOfs = 100000;
    std::array<TavroEngine::Vector3, MOUSE_HISTORY_NUM> m_LastInput{};
    bool m_LastDown = false;
    bool m_SwipeTrigger = false;
    TavroEngine::Vector2 m_SwipeDirection;
    Obj<Tovrin1::Sys::mbGuiScrollBar> m_ScrollBar;
    float m_ScrollBarRange = 0;
    bool m_ScrollBarSwiped = false;
    Panels m_MissionCategoryObj;
    Obj<TavroEngine::GameObject> m_EndObj;
    std::vector<std::shared_ptr<cMissionCategoryInformation>> m_mci;
    bool m_ExecMissionCategory = false;
    int32_t m_SelectedMissionCategory = -1;

private:
    static void ClearCollider2D(const Panels& objs);
    void PrepareDestroyPanel();
    void DestroyPanel();
    int32_t m_TopNum = 0; // the select coroutine's first visible panel
};

class cMissionSelectTheme : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectTheme, TavroEngine::ScriptBehaviour)
public:
    using Panels = std::vector<Obj<TavroEngine::GameObject>>;
    static constexpr int32_t BN0_PANEL = 29, BN0_NEW = 27, BN0_CLEAR = 28, MISSION_PANEL_NUM = 4, MOUSE_HISTORY_NUM = 2;
    static constexpr float BASE_POS_X = 480, BASE_POS_Y = 200;
    // This step's own layout numbers (the controller's defaults).
    static constexpr float HALF_VS_WIDTH = 426.5f, HALF_VS_HEIGHT = 320, SCREEN_BIG_NUM = 2000;

    void Awake() {}
    void Start();
    void Update();
    void OnGUI();
    void OnDestroy();
    void SetupMissionTheme(const std::vector<cMissionThemeInformationPtr>* mti,
                           const Obj<TavroEngine::GameObject>& rootObj, float x, float y);
    void SetTable(std::vector<cMissionThemeInformationPtr> mti, bool active) {
        m_mti = std::move(mti);
        m_Activated = active;
    }
    IEnumerator ExecMissionTheme();
    bool Activated() const { return m_Activated; }
    void set_Activated(bool value) { m_Activated = value; }

    static constexpr int32_t MODE = 1;
    Panels& panels() { return m_MissionThemeObj; }
    int32_t selected() const { return m_SelectedMissionTheme; }
    bool backPressed() const { return m_Back; }
    int32_t& topNum() { return m_TopNum; }
    float halfWidth() const { return HALF_VS_WIDTH; }
    float halfHeight() const { return HALF_VS_HEIGHT; }
    float bigNum() const { return SCREEN_BIG_NUM; }
    void selectedAt(int32_t id, int32_t /*id2*/) { m_SelectedMissionTheme = id; }

    cMissionSelect* ms = nullptr;
    bool m_Activated = false;
    Ref<Tovrin1::Sys::cDivideCamera> m_DivCamera;
    float m_XOfs = 500;
    std::array<TavroEngine::Vector3, MOUSE_HISTORY_NUM> m_LastInput{};
    bool m_LastDown = false;
    bool m_SwipeTrigger = false;
    TavroEngine::Vector2 m_SwipeDirection;
    Obj<Tovrin1::Sys::mbGuiScrollBar> m_ScrollBar;
    float m_ScrollBarRange = 0;
    bool m_ScrollBarSwiped = false;
    bool m_Back = false;
    Panels m_MissionThemeObj;
    Obj<TavroEngine::GameObject> m_EndObj;
    std::vector<cMissionThemeInformationPtr> m_mti;
    bool m_ExecMissionTheme = false;
    int32_t m_SelectedMissionTheme = -1;

    // The back bar's callback: marks the back step while this list is the screen's; keeps the bar.
    bool BackToHome(const std::string& scene, bool fade);

private:
    static void ClearCollider2D(const Panels& objs);
    void PrepareDestroyPanel();
    void DestroyPanel();
    int32_t m_TopNum = 0;
};

class cMissionSelectNormal : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectNormal, TavroEngine::ScriptBehaviour)
public:
    using Panels = std::vector<Obj<TavroEngine::GameObject>>;
    static constexpr int32_t BN0_PANEL = 1, BN0_ST = 9, BN0_NEW = 27, BN0_CLEAR = 28, MISSION_PANEL_NUM = 4,
                             MOUSE_HISTORY_NUM = 2;
    static constexpr float BASE_POS_X = 480, BASE_POS_Y = 200;

    void Awake() {}
    void Start();
    void Update();
    void OnGUI();
    void OnDestroy();
    void SetupMission(const std::vector<cMissionInformationPtr>& mi, const Obj<TavroEngine::GameObject>& rootObj,
                      float x, float y);
    // The controller's mission table becomes copies of the theme's missions (before a launch).
    void SetupMissionTable();
    // While the start panel is up the list stays drawn in its visible window but takes no tap; resuming gives every
    // panel its collider back and the screen its mode, and the restarted coroutine reopens the back bar.
    void SuspendPanel();
    void ResumePanel();
    void PrepareDestroyPanel();
    void DestroyPanel();
    // Switches off the 2D boxes of the objects and their children and forgets the objects' own panel touch.
    static void ClearCollider2D(const Panels& objs);
    bool BackToHome(const std::string& scene, bool fade);
    IEnumerator ExecSelectMission();
    bool Activated() const { return m_Activated; }
    void set_Activated(bool value) { m_Activated = value; }

    static constexpr int32_t MODE = 2;
    Panels& panels() { return m_MissionObj; }
    int32_t selected() const { return m_SelectedMission; }
    bool backPressed() const { return m_Back; }
    int32_t& topNum() { return m_topNum; }
    float halfWidth() const;
    float halfHeight() const;
    float bigNum() const;
    void selectedAt(int32_t id, int32_t id2);

    cMissionSelect* ms = nullptr;
    bool m_Activated = false;
    bool m_Resume = false;
    Ref<Tovrin1::Sys::cDivideCamera> m_DivCamera;
    float m_XOfs = 500;
    int32_t m_topNum = 0;
    std::array<TavroEngine::Vector3, MOUSE_HISTORY_NUM> m_LastInput{};
    bool m_LastDown = false;
    bool m_SwipeTrigger = false;
    TavroEngine::Vector2 m_SwipeDirection;
    Obj<Tovrin1::Sys::mbGuiScrollBar> m_ScrollBar;
    float m_ScrollBarRange = 0;
    bool m_ScrollBarSwiped = false;
    bool m_Back = false;
    Panels m_MissionObj;
    Obj<TavroEngine::GameObject> m_EndObj;
    std::vector<cMissionInformationPtr> m_mi;
    bool m_ExecSelectMission = false;
    int32_t m_SelectedMission = -1;
};
