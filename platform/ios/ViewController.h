#pragma once

#include <memory>

#include "platform/ios/Screen.h"

namespace ios {

class View;

// Manages one view and answers the rotation and status-bar questions for it.
class ViewController {
public:
    ViewController() = default;
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    View* GetView() const { return m_View; }
    void SetView(View* view) { m_View = view; }

    virtual unsigned SupportedInterfaceOrientations() const { return kOrientationMaskAll; }
    virtual bool ShouldAutorotate() const { return true; }
    // The rotation question of systems before 6.0, asked there for each orientation in place of the two above:
    // whether the interface may turn to `orientation`. By default whether the supported orientations hold it.
    virtual bool ShouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
        return (SupportedInterfaceOrientations() & OrientationMask(orientation)) != 0;
    }
    // What the system lets this controller turn to: the supported orientations, or before 6.0 the orientations the
    // question above allows.
    unsigned AllowedInterfaceOrientations() const;
    virtual bool PrefersStatusBarHidden() const { return false; }
    virtual int PreferredStatusBarStyle() const { return 0; }

    virtual void ViewWillAppear(bool animated) { (void)animated; }
    virtual void ViewDidAppear(bool animated) { (void)animated; }
    virtual void ViewWillDisappear(bool animated) { (void)animated; }
    virtual void ViewDidDisappear(bool animated) { (void)animated; }
    virtual void WillRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
        (void)orientation, (void)duration;
    }
    virtual void DidRotateFromInterfaceOrientation(InterfaceOrientation from) { (void)from; }

    // The interface orientation of the main screen.
    InterfaceOrientation GetInterfaceOrientation() const;

    // Presents `controller` full screen over this one: its view (when it has one) goes on top of this controller's
    // window (the key window when this one's view is in none) at the window's size, and it appears at once (this
    // platform does not animate). While presented it answers the rotation questions and hears the rotations.
    // Refused (false) while this controller presents another or when `controller` is null, this one or presented
    // already. The caller keeps owning the controller, and must keep it until its view has disappeared.
    bool PresentViewController(ViewController* controller, bool animated);
    // Takes the presented controller down: it will disappear now, its view leaves the window, and it has
    // disappeared in a later run-loop turn (when it still exists). Nothing happens when none is presented.
    void DismissViewController(bool animated);
    ViewController* PresentedViewController() const { return m_Presented; }
    ViewController* PresentingViewController() const { return m_Presenting; }
    // The controller that answers for this one's screen: the end of its chain of presented controllers.
    ViewController* TopmostController();

    // Rotates to the device's orientation when the key window's root controller allows it; when it
    // does not allow the current orientation either, to the first orientation it allows.
    static void AttemptRotationToDeviceOrientation();

private:
    View* m_View = nullptr;
    ViewController* m_Presented = nullptr;
    ViewController* m_Presenting = nullptr;
    // Cleared when the controller goes, so that a later turn's did-disappear does not reach a freed controller.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace ios
