/*
 * Answers the system's questions about rotation and status bar for the game's root controllers,
 * and passes their view events on. A turn comes in as two calls that belong together: the first
 * prepares the game view and keyboard, the second lays out, rebuilds and restores. Appear and
 * disappear events become notifications, which listeners receive through observers registered per
 * method. Orientations occur in three forms, the interface's number, the engine's number 1 to 4
 * and the mask of supported orientations, and are converted where they cross over.
 */
#include "Classes/UI/TavroViewController.h"

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/Keyboard/KeyboardDelegate.h"
#include "Classes/UI/TavroView.h"
#include "platform/ios/Device.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/View.h"

namespace {

// The sender is the application's current root controller, not necessarily the one whose view
// changed, and is null without an application controller.
void PostMainViewNotification(const char* name) {
    TavroAppController* controller = TavroAppController::Current();
    ios::NotificationCenter::Default().Post(name, controller != nullptr ? controller->rootViewController() : nullptr);
}

} // namespace

// The observers keep the bare listener pointer and the listener's destructor does not take them
// off, so remove a listener before it is destroyed. Adding one twice stores a second set of
// registrations, which a single removal also clears.
void AddMainViewControllerListener(MainViewControllerListener* listener) {
    if (listener == nullptr)
        return;
    using Listener = MainViewControllerListener;
    struct Entry {
        const char* name;
        Listener::Answers method;
        void (Listener::*call)(const ios::Notification&);
    };
    static const Entry kEntries[] = {
        {"kTavroMainViewDidDisappear", Listener::kViewDidDisappear, &Listener::viewDidDisappear},
        {"kTavroMainViewWillDisappear", Listener::kViewWillDisappear, &Listener::viewWillDisappear},
        {"kTavroMainViewDidAppear", Listener::kViewDidAppear, &Listener::viewDidAppear},
        {"kTavroMainViewWillAppear", Listener::kViewWillAppear, &Listener::viewWillAppear},
    };
    ios::NotificationCenter& center = ios::NotificationCenter::Default();
    for (const Entry& entry : kEntries) {
        if (listener->answers(entry.method)) {
            // The member pointer is copied into the closure together with the listener. Calling
            // through it is still a virtual call, so a derived listener's override runs.
            auto call = entry.call;
            listener->m_Registrations.push_back(center.AddObserver(
                entry.name, nullptr, [listener, call](const ios::Notification& n) { (listener->*call)(n); }));
        }
    }
}

void RemoveMainViewControllerListener(MainViewControllerListener* listener) {
    if (listener == nullptr)
        return;
    // Works from the stored tokens rather than the answer mask, and empties the list, so a second
    // removal does nothing and the listener can be added again.
    for (uint64_t token : listener->m_Registrations)
        ios::NotificationCenter::Default().RemoveObserver(token);
    listener->m_Registrations.clear();
}

bool TavroStatusBarHidden() {
    // Read once from the bundle's info; hidden unless it says otherwise.
    static const bool s_Hidden = ios::Bundle::Main().InfoBool("UIStatusBarHidden").value_or(true);
    return s_Hidden;
}

int TavroStatusBarStyle() {
    static const int s_Style = [] {
        const std::string style = ios::Bundle::Main().InfoString("UIStatusBarStyle").value_or("");
        return style == "UIStatusBarStyleBlackOpaque" || style == "UIStatusBarStyleBlackTranslucent" ? 1 : 0;
    }();
    return s_Style;
}

bool TavroViewControllerBase::PrefersStatusBarHidden() const {
    return TavroStatusBarHidden();
}

int TavroViewControllerBase::PreferredStatusBarStyle() const {
    return TavroStatusBarStyle();
}

void TavroViewControllerBase::WillRotateToInterfaceOrientation(ios::InterfaceOrientation orientation, double) {
    // This setting lasts for the turn only; DidRotateFromInterfaceOrientation switches animations
    // back on whatever was chosen here.
    ios::View::SetAnimationsEnabled(IosUseAnimatedRotation());
    if (m_TavroView != nullptr)
        m_TavroView->willRotateTo(InterfaceOrientationToEngine(int(orientation)));
    // The text editor goes down for the turn and comes back once the view has its new size.
    KeyboardDelegate::StartReorientation();
}

void TavroViewControllerBase::DidRotateFromInterfaceOrientation(ios::InterfaceOrientation) {
    // The layout has to come before didRotate: it is what notices a new size and marks the
    // surface, and didRotate rebuilds only a marked one. In the other order the surface would keep
    // its old size after the turn.
    if (GetView() != nullptr)
        GetView()->LayoutSubviews();
    if (m_TavroView != nullptr)
        m_TavroView->didRotate();
    ios::View::SetAnimationsEnabled(true);
    KeyboardDelegate::FinishReorientation();
}

void TavroViewControllerBase::ViewWillAppear(bool) {
    PostMainViewNotification("kTavroMainViewWillAppear");
}

void TavroViewControllerBase::ViewDidAppear(bool) {
    PostMainViewNotification("kTavroMainViewDidAppear");
}

void TavroViewControllerBase::ViewWillDisappear(bool) {
    PostMainViewNotification("kTavroMainViewWillDisappear");
}

void TavroViewControllerBase::ViewDidDisappear(bool) {
    PostMainViewNotification("kTavroMainViewDidDisappear");
}

unsigned TavroDefaultViewController::SupportedInterfaceOrientations() const {
    return TavroRequestedOrientationMask();
}

unsigned TavroRequestedOrientationMask() {
    const int request = IosRequestedOrientation();
    // Request 5 means auto-rotation. Each engine orientation n is tested with bit n - 1, so
    // orientation 3 asks about the value 4, and the allowed ones are gathered in the system's mask
    // form. If none is allowed the result is 0, not the portrait fallback below.
    if (request == 5) {
        unsigned mask = 0;
        for (int orientation = 1; orientation <= 4; ++orientation) {
            if (IosAutorotationAllowed(1 << (orientation - 1)))
                mask |= EngineOrientationToMask(orientation);
        }
        return mask;
    }
    if (request >= 1 && request <= 4)
        return EngineOrientationToMask(request);
    // Reached for a request outside 1 to 5, such as 0; bit 1 of the mask is portrait.
    return 2;
}

// Compares in engine numbers, unlike the mask above, so the interface orientation is converted
// first. With request 3, only an interface orientation that converts to 3 is accepted.
bool TavroDefaultViewController::ShouldAutorotateToInterfaceOrientation(int orientation) const {
    const int engineOrientation = InterfaceOrientationToEngine(orientation);
    if (IosRequestedOrientation() == 5)
        return IosAutorotationAllowed(1 << (engineOrientation - 1));
    return engineOrientation == IosRequestedOrientation();
}

// The orientation is fixed at construction, so later changes to the requested orientation do not
// alter this answer.
unsigned TavroFixedOrientationViewController::SupportedInterfaceOrientations() const {
    return EngineOrientationToMask(m_Orientation);
}

// The auto-rotating request 5 also gives null here; TavroDefaultViewController is the class that
// handles it, so a caller must check the result before using it.
std::unique_ptr<TavroFixedOrientationViewController> CreateTavroViewControllerForOrientation(int orientation) {
    switch (orientation) {
    case 1: return std::make_unique<TavroPortraitOnlyViewController>();
    case 2: return std::make_unique<TavroPortraitUpsideDownOnlyViewController>();
    case 3: return std::make_unique<TavroLandscapeLeftOnlyViewController>();
    case 4: return std::make_unique<TavroLandscapeRightOnlyViewController>();
    default: return nullptr;
    }
}
