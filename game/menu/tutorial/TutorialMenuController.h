#pragma once

// Keeps the tutorial overlays of the menu screens by menu name and shows the one of the screen the menu controller
// has entered: after a screen has entered and UI_Tutorial::isShowTutorial(name) holds, the menu controller calls
// select(name), which has the tutorial load that screen's steps and switches the shown overlay (at most one at a
// time). The two shared overlays (over the common menu and over the common message box) are shown by the tutorial's
// steps as they need them and hidden whenever an overlay is left. One instance on the menu scene. Main thread only.

#include <map>
#include <string>

#include "game/menu/tutorial/TutorialShells.h"
#include "game/data/util/UniqueComponent.h"

class TutorialMenuController : public UniqueComponent<TutorialMenuController> {
    TAVRO_SCRIPT_CLASS(TutorialMenuController, MyScriptBehaviour)
public:
    using ContentsList = System::Collections::Generic::List<Obj<TutorialMenuContents>>;

    Obj<UI_TutorialUICommon> uiCommon;
    Obj<UI_TutorialCommonMenu> commonMenu;
    Ref<ContentsList> menuList;

    void initialize() override;
    // Loads the steps of `name` (also when its overlay is already shown), then leaves the shown overlay and enters
    // the one of `name`. A name without an overlay leaves none shown.
    void select(const std::string& name);
    // Enters the overlay registered under `name`, when there is one.
    void onEnterNextMenu(const std::string& name);
    // The end of a tutorial progress: both shared overlays hidden and the shown overlay left.
    void finish();

    // The overlay shown now, or null.
    Obj<TutorialMenuContents> getCurrentMenu() const;
    Obj<UI_TutorialUICommon> getUICommon() const { return uiCommon; }
    Obj<UI_TutorialCommonMenu> getCommonMenu() const { return commonMenu; }
    // The overlay registered under `name`, or null.
    Obj<TutorialMenuContents> find(const std::string& name) const;
    // Empty while none is shown.
    const std::string& CurrentMenuName() const { return m_currentMenuName; }

private:
    void Awake() { UniqueAwake(); }
    void hideSharedOverlays();

    std::map<std::string, Obj<TutorialMenuContents>, std::less<>> m_menuNode;
    std::string m_currentMenuName;
};
