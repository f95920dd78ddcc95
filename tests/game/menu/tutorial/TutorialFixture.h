#pragma once

// The tutorial's scene, made in code over the kit's input fixture (event camera, scripted touches on a 1136 x 640
// screen): the tutorial, its message box (window and explanation filter answer taps), the finger prefab as a
// built-in resource, the tutorial menu controller with the common-menu and message-box overlays and the overlays of
// "Menu_Home", "Menu_Mission", "Menu_Custom" and "Menu_Mission_SupportSelect", and under the custom overlay the real
// screen's seven buttons, whose taps advance the tutorial as the customisation screen does. Each filter is a
// collider over its button with a widget drawn above it, so a tap lands on the filter while it is active. A fresh
// preference store and a signed-in player whose tutorial record the tests set.

#include <string>
#include <vector>

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/tutorial/TutorialMenuController.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "tests/game/uikit/UIInputTestSupport.h"

class ResourceManager;

namespace TutorialTests {

// A button of the real screen: a tap tells the tutorial the step's button was pressed.
class StepButton : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(StepButton, TavroEngine::ScriptBehaviour)
public:
    void OnClick();
    int32_t clicks = 0;
};

class TutorialTest : public UIInputTests::UIInputTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TutorialData& Record() { return *gv::Instance()->My->Tutorial; }
    gv& Session() { return *gv::Instance(); }
    // The built list as "Type[buttons]" entries joined by ", "; "none" without a progress.
    std::string Signature() const;
    // A tap at the centre of the real button or filter `index` of the custom screen.
    void TapCustomButton(int32_t index);
    void TapMessageWindow();
    void Tap(float worldX, float worldY);
    // Filters of an overlay that cover their buttons now, as "0 1 5" (an inactive overlay covers nothing).
    static std::string Covered(const Obj<TutorialMenuContents>& overlay);

    Obj<UI_Tutorial> tutorial;
    Obj<TutorialMessageBox> box;
    Obj<TutorialMenuController> controller;
    Obj<UI_TutorialCustom> custom;
    Obj<UI_TutorialMission> mission;
    Obj<UI_TutorialHome> home;
    Obj<UI_TutorialMission_SupportSelect> supportSelect;
    std::vector<Obj<StepButton>> customButtons;
    Obj<TavroEngine::GameObject> fingerPrefab;

private:
    template <class T> Obj<T> MakeOverlay(const char* name, int32_t filters, float y);
    ResourceManager* m_Resources = nullptr;
    Obj<TavroEngine::Material> m_Material;
};

} // namespace TutorialTests
