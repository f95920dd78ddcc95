/*
 * Keeps the list of windows and the key window, and runs the life of view controllers: becoming a
 * window's root, being presented, being dismissed and being rotated. Showing a window or changing
 * the root of a visible one tells the controller it will appear, corrects a disallowed
 * orientation, then tells it that it did appear. Such corrections and device rotations both end in
 * RotateInterface, which updates screen, windows and views between the will-rotate and did-rotate
 * calls. Presented controllers form a chain linked in both directions, whose end decides the
 * allowed orientations.
 */
#include "platform/ios/Window.h"

#include "platform/ios/RunLoop.h"

#include <algorithm>

#include "platform/ios/Application.h"
#include "platform/ios/Backend.h"
#include "platform/ios/Device.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ViewController.h"

namespace ios {
namespace {

// The windows in order of creation, not owned: each adds itself when made and takes itself out
// when destroyed. `key` is null until a window is made key, and again once that window is gone.
struct WindowList {
    std::vector<Window*> all;
    Window* key = nullptr;
};

WindowList& Windows() {
    static WindowList list;
    return list;
}

// What the key window's root controller (or the controller presented over it) and the application delegate allow
// together.
unsigned AllowedOrientations(ViewController* controller, Window* window) {
    if (controller != nullptr)
        controller = controller->TopmostController();
    unsigned mask = controller != nullptr ? controller->AllowedInterfaceOrientations() : kOrientationMaskAll;
    if (Application* app = Application::Shared())
        mask &= app->SupportedInterfaceOrientations(window);
    // Zero when the controller and the application have no orientation in common; the callers then
    // leave the screen as it is.
    return mask & kOrientationMaskAll;
}

void RotateIfDisallowed(Window* window) {
    ViewController* controller = window->RootViewController();
    Screen* screen = window->GetScreen();
    if (controller == nullptr || screen == nullptr || !screen->IsMain())
        return;
    unsigned mask = AllowedOrientations(controller, window);
    if (mask == 0 || (mask & OrientationMask(screen->Orientation())))
        return;
    // The device orientation is carried over by number, and the range test below drops values that
    // are no interface orientation.
    auto device = static_cast<InterfaceOrientation>(static_cast<int>(Device::Current().Orientation()));
    if (device >= InterfaceOrientation::kPortrait && device <= InterfaceOrientation::kLandscapeLeft &&
        (mask & OrientationMask(device))) {
        RotateInterface(device);
        return;
    }
    // The lowest allowed number wins: with screen and device both at 1 and a mask holding 3 and 4,
    // the device test fails and the screen turns to 3.
    for (int o = 1; o <= 4; ++o) {
        if (mask & OrientationMask(static_cast<InterfaceOrientation>(o))) {
            RotateInterface(static_cast<InterfaceOrientation>(o));
            return;
        }
    }
}

} // namespace

Window::Window(Screen* screen) : View(screen != nullptr ? screen->Bounds() : Rect{}), m_Screen(screen) {
    SetHidden(true);
    Windows().all.push_back(this);
}

Window::~Window() {
    WindowList& list = Windows();
    list.all.erase(std::remove(list.all.begin(), list.all.end(), this), list.all.end());
    if (list.key == this)
        list.key = nullptr;
}

void Window::SetScreen(Screen* screen) {
    m_Screen = screen;
    if (screen != nullptr)
        SetFrame(screen->Bounds());
}

void Window::SetRootViewController(ViewController* controller) {
    if (controller == m_RootViewController)
        return;
    // Read once at the start, so that the disappear and appear calls below go by the same answer.
    // A hidden window swaps its root without these calls; MakeKeyAndVisible makes the appear calls
    // later.
    bool visible = !IsHidden();
    ViewController* old = m_RootViewController;
    if (old != nullptr && visible)
        old->ViewWillDisappear(false);
    // The old view stays in place when the new controller manages the same view.
    if (old != nullptr && old->GetView() != nullptr && old->GetView()->Superview() == this &&
        (controller == nullptr || controller->GetView() != old->GetView()))
        old->GetView()->RemoveFromSuperview();
    m_RootViewController = controller;
    if (old != nullptr && visible)
        old->ViewDidDisappear(false);
    if (controller == nullptr)
        return;
    if (View* view = controller->GetView()) {
        // Adding a view that is already here would move it to the front, over any presented view.
        if (view->Superview() != this)
            AddSubview(view);
        view->SetFrame(Bounds());
    }
    if (visible) {
        controller->ViewWillAppear(false);
        // Rotating between the two calls means the controller has an allowed orientation, if there
        // is one, by the time it did appear.
        RotateIfDisallowed(this);
        controller->ViewDidAppear(false);
    }
}

void Window::MakeKeyAndVisible() {
    bool wasHidden = IsHidden();
    SetHidden(false);
    // Set before the rotation check, because RotateInterface notifies the controllers of the key
    // window.
    Windows().key = this;
    // Calling this on a window already visible only makes it key; its controller does not appear
    // twice.
    if (wasHidden && m_RootViewController != nullptr) {
        m_RootViewController->ViewWillAppear(false);
        RotateIfDisallowed(this);
        m_RootViewController->ViewDidAppear(false);
    }
}

Window* Window::KeyWindow() {
    return Windows().key;
}

const std::vector<Window*>& Window::AllWindows() {
    return Windows().all;
}

void RotateInterface(InterfaceOrientation orientation) {
    Screen* screen = Screen::Main();
    if (screen == nullptr || orientation < InterfaceOrientation::kPortrait ||
        orientation > InterfaceOrientation::kLandscapeLeft)
        return;
    InterfaceOrientation old = screen->Orientation();
    if (old == orientation)
        return;
    Window* key = Window::KeyWindow();
    ViewController* controller = key != nullptr ? key->RootViewController() : nullptr;
    // The root controller and every controller presented over it hear the rotation.
    std::vector<ViewController*> chain;
    // Collected before the calls, since a handler may present or dismiss a controller and change
    // the links being walked.
    for (ViewController* c = controller; c != nullptr; c = c->PresentedViewController())
        chain.push_back(c);
    for (ViewController* c : chain)
        c->WillRotateToInterfaceOrientation(orientation, 0.0);
    screen->SetOrientation(orientation);
    if (Application* app = Application::Shared())
        app->SetStatusBarOrientation(orientation);
    for (Window* window : Window::AllWindows()) {
        if (window->GetScreen() != screen)
            continue;
        // Comes after SetOrientation, so the bounds read here are those of the new orientation. A
        // changed size marks the window for the layout pass below.
        window->SetFrame(screen->Bounds());
        // Only views directly in the window take its full size; a controller view nested deeper is
        // left to its own superview.
        for (ViewController* c = window->RootViewController(); c != nullptr; c = c->PresentedViewController())
            if (View* view = c->GetView(); view != nullptr && view->Superview() == window)
                view->SetFrame(window->Bounds());
    }
    if (Platform::IsStarted())
        Platform::Get().Backend().ScreenSizeChanged();
    // Runs layout now, so that did-rotate handlers find the views already arranged for the new
    // size.
    View::LayoutAllWindows();
    // A controller dismissed by a will-rotate handler hears no more.
    chain.clear();
    for (ViewController* c = controller; c != nullptr; c = c->PresentedViewController())
        chain.push_back(c);
    for (ViewController* c : chain)
        c->DidRotateFromInterfaceOrientation(old);
}

ViewController::~ViewController() {
    *m_Alive = false;
    // Both neighbours in the chain drop their pointer to this controller. If it was presented, its
    // view also leaves the window; a root's view is taken out by SetRootViewController below.
    if (m_Presented != nullptr)
        m_Presented->m_Presenting = nullptr;
    if (m_Presenting != nullptr) {
        m_Presenting->m_Presented = nullptr;
        if (m_View != nullptr)
            m_View->RemoveFromSuperview();
    }
    // The disappear calls this causes reach only the base class versions, because the derived part
    // is already destroyed.
    for (Window* window : Window::AllWindows())
        if (window->RootViewController() == this)
            window->SetRootViewController(nullptr);
}

bool ViewController::PresentViewController(ViewController* controller, bool animated) {
    if (controller == nullptr || controller == this || m_Presented != nullptr || controller->m_Presenting != nullptr)
        return false;
    Window* window = nullptr;
    // Walks up from this controller's view and compares addresses with the known windows, so the
    // view may sit at any depth.
    for (View* v = m_View; v != nullptr && window == nullptr; v = v->Superview())
        for (Window* candidate : Window::AllWindows())
            if (candidate == v)
                window = candidate;
    if (window == nullptr)
        window = Window::KeyWindow();
    // Linked before the appear calls, so a handler asking for the topmost controller already gets
    // the new one.
    m_Presented = controller;
    controller->m_Presenting = this;
    if (View* view = controller->GetView(); view != nullptr && window != nullptr) {
        window->AddSubview(view); // on top of the presenting controller's view
        view->SetFrame(window->Bounds());
    }
    controller->ViewWillAppear(animated);
    controller->ViewDidAppear(animated);
    return true;
}

void ViewController::DismissViewController(bool animated) {
    ViewController* controller = m_Presented;
    if (controller == nullptr)
        return;
    controller->ViewWillDisappear(animated);
    if (View* view = controller->GetView())
        view->RemoveFromSuperview();
    // The links are cut before the delayed did-disappear call, so another controller can be
    // presented straight away.
    m_Presented = nullptr;
    controller->m_Presenting = nullptr;
    // The closure holds the controller as a raw pointer and uses it only if this token still
    // exists and is true; a controller destroyed before that turn is skipped.
    std::weak_ptr<bool> alive = controller->m_Alive;
    RunLoop::Main().Async([controller, alive, animated] {
        if (std::shared_ptr<bool> living = alive.lock(); living != nullptr && *living)
            controller->ViewDidDisappear(animated);
    });
}

ViewController* ViewController::TopmostController() {
    ViewController* top = this;
    while (top->m_Presented != nullptr)
        top = top->m_Presented;
    return top;
}

unsigned ViewController::AllowedInterfaceOrientations() const {
    if (Device::Current().SystemVersionAtLeast("6.0"))
        return SupportedInterfaceOrientations();
    // Builds the mask from four yes-or-no questions: a controller that accepts only 3 and 4 yields
    // just those two bits.
    unsigned mask = 0;
    for (int o = 1; o <= 4; ++o)
        if (ShouldAutorotateToInterfaceOrientation(static_cast<InterfaceOrientation>(o)))
            mask |= OrientationMask(static_cast<InterfaceOrientation>(o));
    return mask;
}

InterfaceOrientation ViewController::GetInterfaceOrientation() const {
    Screen* screen = Screen::Main();
    return screen != nullptr ? screen->Orientation() : InterfaceOrientation::kPortrait;
}

void ViewController::AttemptRotationToDeviceOrientation() {
    Window* key = Window::KeyWindow();
    if (key == nullptr || key->RootViewController() == nullptr)
        return;
    ViewController* controller = key->RootViewController()->TopmostController();
    auto device = static_cast<InterfaceOrientation>(static_cast<int>(Device::Current().Orientation()));
    unsigned mask = AllowedOrientations(controller, key);
    // ShouldAutorotate is asked only for following the device. A controller that declines can
    // still be turned by RotateIfDisallowed when the current orientation is not allowed.
    if (device >= InterfaceOrientation::kPortrait && device <= InterfaceOrientation::kLandscapeLeft &&
        (mask & OrientationMask(device)) && controller->ShouldAutorotate()) {
        RotateInterface(device);
        return;
    }
    RotateIfDisallowed(key);
}

} // namespace ios
