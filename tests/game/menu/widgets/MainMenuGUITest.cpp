// The main-menu scene behaviour in the immediate-mode GUI passes: its empty 1 x 1 button sits off screen at
// (-100, 0), so a press there is taken by it and a press anywhere on the screen is left to the others.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "tests/engine/gui/GUITestSupport.h"

namespace MainMenuGUITests {
namespace {

class MainMenuGUITest : public GUITests::GUITest {};

TEST_F(MainMenuGUITest, TheOffScreenButtonTakesOnlyAPressOnItself) {
    using GUITests::kDown;
    using GUITests::kUp;
    const Obj<TavroEngine::GameObject> menu = TavroEngine::GameObject::Create("UI_MainMenu");
    menu->AddComponent<UI_MainMenu>();
    Repaint();
    EXPECT_EQ(Send(kDown, -99.5f, 0.5f), 0u) << "the button takes the press on its cell";
    EXPECT_EQ(Send(kUp, -99.5f, 0.5f), 0u);
    EXPECT_EQ(Send(kDown, 100, 100), 1u) << "a press on the screen stays queued";
    EXPECT_EQ(Send(kUp, 100, 100), 1u);
    TavroEngine::Object::DestroyImmediate(menu);
}

} // namespace
} // namespace MainMenuGUITests
