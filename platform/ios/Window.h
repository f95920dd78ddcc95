#pragma once

#include <vector>

#include "platform/ios/Screen.h"
#include "platform/ios/View.h"

namespace ios {

class ViewController;

// A window on a screen: the root of a view tree, with the root view controller. Windows start
// hidden; the key window receives the touches of its screen.
class Window : public View {
public:
    explicit Window(Screen* screen);
    ~Window() override;

    Window* GetWindow() override { return this; }

    Screen* GetScreen() const { return m_Screen; }
    // Null takes the window off every screen.
    void SetScreen(Screen* screen);

    ViewController* RootViewController() const { return m_RootViewController; }
    // Puts the controller's view into the window, filling it, and rotates the interface when the
    // controller does not allow the current orientation.
    void SetRootViewController(ViewController* controller);

    void MakeKeyAndVisible();
    bool IsKeyWindow() const { return KeyWindow() == this; }

    static Window* KeyWindow();
    static const std::vector<Window*>& AllWindows();

private:
    Screen* m_Screen;
    ViewController* m_RootViewController = nullptr;
};

// Rotates the main screen's interface: the root controller is told before and after, the screen's
// bounds and the windows on it follow, and the back end resizes its window.
void RotateInterface(InterfaceOrientation orientation);

} // namespace ios
