#pragma once

// The menus' boxes on the kit's input fixture: an event camera, the project's localisation table (English), and the
// plain message box built as the common UI carries it (caption, message, a Yes/No group and an OK group, each
// button a collider whose click list names the box's handler). Tap presses and lifts the pointer over a button and
// waits for the click; Back presses the back key, whose handler (the menu controller's, stood in here) answers the
// shown box's default.

#include <string>
#include <vector>

#include "game/menu/widgets/MessageBox.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIButton.h"
#include "tests/game/uikit/UIInputTestSupport.h"

namespace MenuWidgetTests {

class MenuBoxTest : public UIInputTests::UIInputTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Screen pixels of the buttons.
    static constexpr float kYesX = 468, kNoX = 668, kOkX = 568, kButtonY = 260;

    void Tap(float x, float y);
    void Back();
    // A recording handler: every answer lands in `answers`.
    MessageBox::ClickEventHandler Record();

    // A button at screen pixel (x, kButtonY) under `group` whose click list calls `handler` of `target`.
    template <class T>
    Obj<UIButton> MakeButton(const char* name, const Obj<TavroEngine::GameObject>& group, float x, T* target,
                             void (T::*handler)());
    Obj<UIButton> AddButton(const char* name, const Obj<TavroEngine::GameObject>& group, float x);
    Obj<TavroEngine::GameObject> MakeGroup(const char* name, const Obj<TavroEngine::GameObject>& parent);
    // A message box with its labels and buttons under a new root object `name` (the fixture's own is "MessageBox").
    Obj<MessageBox> MakeBox(const char* name);

    Obj<MessageBox> box;
    std::vector<MessageBox::Selected> answers;
};

template <class T>
Obj<UIButton> MenuBoxTest::MakeButton(const char* name, const Obj<TavroEngine::GameObject>& group, float x, T* target,
                                      void (T::*handler)()) {
    Obj<UIButton> button = AddButton(name, group, x);
    EventDelegate::Add(button->onClick, EventDelegate::Callback(target, handler));
    return button;
}

// The project's content/text/Localization.csv.
std::string ProjectLocalization();

} // namespace MenuWidgetTests
