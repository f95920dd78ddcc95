#pragma once

// The older mission select's three list steps, each a component of the controller's object (set `ms`), each
// holding still while the screen fades or a hint is pending and working only while the screen's mode is its own:
// cMissionSelectCategory (the released categories; a tap opens the theme list, or the mission list of a category
// whose single theme has no name), cMissionSelectTheme (a category's released themes with their new or clear
// badges; back to the categories) and cMissionSelectNormal (a theme's released missions with their stamina cost
// and badge; back to the themes, or to the categories when the theme list was skipped). A list of five panels or
// more scrolls in a clipped window of four with a scroll bar beside it (OldSelectList). The
// back steps go through the common back bar, whose callback only marks the step; the step acts once no finger is down.
// A step left without a selection that names its table opens nothing and only fades its list out. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/mission/cMissionInformation.h"
#include "game/mission/oldselect/OldSelectList.h"

#include <memory>
#include <vector>

namespace TavroEngine {
class GameObject;
}
class cMissionSelect;

class cMissionSelectCategory : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectCategory, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t BN0_PANEL = 0;

    void Update();
    // A null table keeps the last one.
    void SetupMissionCategory(const std::vector<std::shared_ptr<cMissionCategoryInformation>>* mci,
                              const Obj<TavroEngine::GameObject>& rootObj, float x, float y);
    const OldSelectList& list() const { return m_List; }

    cMissionSelect* ms = nullptr;
    bool m_Activated = false;
    std::vector<std::shared_ptr<cMissionCategoryInformation>> m_mci;
    int32_t m_SelectedMissionCategory = -1;

private:
    OldSelectList m_List;
};

class cMissionSelectTheme : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectTheme, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t BN0_PANEL = 29;

    void Update();
    void SetupMissionTheme(const std::vector<cMissionThemeInformationPtr>* mti,
                           const Obj<TavroEngine::GameObject>& rootObj, float x, float y);
    void SetTable(std::vector<cMissionThemeInformationPtr> mti, bool active) {
        m_mti = std::move(mti);
        m_Activated = active;
    }
    const OldSelectList& list() const { return m_List; }

    cMissionSelect* ms = nullptr;
    bool m_Activated = false;
    bool m_Back = false;
    std::vector<cMissionThemeInformationPtr> m_mti;
    int32_t m_SelectedMissionTheme = -1;

private:
    OldSelectList m_List;
};

class cMissionSelectNormal : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectNormal, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t BN0_PANEL = 1;

    void Update();
    void SetupMission(const std::vector<cMissionInformationPtr>& mi, const Obj<TavroEngine::GameObject>& rootObj,
                      float x, float y);
    // The controller's mission table becomes copies of the theme's missions (before a launch).
    void SetupMissionTable();
    // While the start panel is up the list stays drawn in its visible window but takes no tap; resuming gives the
    // list its taps back and the screen's mode, and the step reopens its back bar.
    void SuspendPanel();
    void ResumePanel();
    void OnDestroy();
    const OldSelectList& list() const { return m_List; }

    cMissionSelect* ms = nullptr;
    bool m_Activated = false;
    bool m_Back = false;
    bool m_Resume = false;
    std::vector<cMissionInformationPtr> m_mi;
    int32_t m_SelectedMission = -1;

private:
    OldSelectList m_List;
};
