#pragma once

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

    // Rotates to the device's orientation when the key window's root controller allows it; when it
    // does not allow the current orientation either, to the first orientation it allows.
    static void AttemptRotationToDeviceOrientation();

private:
    View* m_View = nullptr;
};

} // namespace ios
