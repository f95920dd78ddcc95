#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ios/ViewController.h"

class TavroView;

namespace ios {
struct Notification;
}

// Follows the main view's appear and disappear notifications for the methods it answers; the listener says which
// ones in its constructor, as a mask of `Answers`.
class MainViewControllerListener {
public:
    enum Answers : unsigned {
        kViewDidDisappear = 1u << 0,
        kViewWillDisappear = 1u << 1,
        kViewDidAppear = 1u << 2,
        kViewWillAppear = 1u << 3,
    };
    explicit MainViewControllerListener(unsigned answers) : m_Answers(answers) {}
    virtual ~MainViewControllerListener() = default;
    bool answers(Answers method) const { return (m_Answers & method) != 0; }
    virtual void viewDidDisappear(const ios::Notification&) {}
    virtual void viewWillDisappear(const ios::Notification&) {}
    virtual void viewDidAppear(const ios::Notification&) {}
    virtual void viewWillAppear(const ios::Notification&) {}

private:
    friend void AddMainViewControllerListener(MainViewControllerListener* listener);
    friend void RemoveMainViewControllerListener(MainViewControllerListener* listener);
    unsigned m_Answers;
    std::vector<uint64_t> m_Registrations; // the notification center's tokens, to take off exactly these
};

// Registers the listener with the default notification center (any object) for each main-view notification whose
// method it answers; the removal takes it off all four.
void AddMainViewControllerListener(MainViewControllerListener* listener);
void RemoveMainViewControllerListener(MainViewControllerListener* listener);

// The status-bar answers every shell controller gives, read once from the Info.plist: "UIStatusBarHidden" (hidden
// unless it says otherwise) and "UIStatusBarStyle" (1 for the black styles, else 0).
bool TavroStatusBarHidden();
int TavroStatusBarStyle();

// Root controllers of the game view: the auto-rotating one answers the orientations the scripts allow, the fixed
// ones a single orientation.
class TavroViewControllerBase : public ios::ViewController {
public:
    void assignTavroView(TavroView* view) { m_TavroView = view; }
    TavroView* tavroView() const { return m_TavroView; }

    bool PrefersStatusBarHidden() const override;
    int PreferredStatusBarStyle() const override;
    void WillRotateToInterfaceOrientation(ios::InterfaceOrientation orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(ios::InterfaceOrientation from) override;
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidDisappear(bool animated) override;

private:
    TavroView* m_TavroView = nullptr;
};

// The auto-rotating controllers' answer: with the request 5 the orientations the scripts allow, with a request 1..4
// that orientation, otherwise portrait.
unsigned TavroRequestedOrientationMask();

class TavroDefaultViewController : public TavroViewControllerBase {
public:
    unsigned SupportedInterfaceOrientations() const override;
    bool ShouldAutorotate() const override { return true; }
    // The answer systems before 6.0 ask for: whether the interface may turn to `orientation`.
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const;
    bool ShouldAutorotateToInterfaceOrientation(ios::InterfaceOrientation orientation) const override {
        return ShouldAutorotateToInterfaceOrientation(int(orientation));
    }
};

// Allows exactly one engine orientation (1 portrait, 2 upside down, 3 landscape left, 4 landscape right).
class TavroFixedOrientationViewController : public TavroViewControllerBase {
public:
    explicit TavroFixedOrientationViewController(int orientation) : m_Orientation(orientation) {}
    unsigned SupportedInterfaceOrientations() const override;
    int orientation() const { return m_Orientation; }

private:
    int m_Orientation;
};

// The four fixed root controllers the shell chooses from by the requested orientation.
class TavroPortraitOnlyViewController : public TavroFixedOrientationViewController {
public:
    TavroPortraitOnlyViewController() : TavroFixedOrientationViewController(1) {}
};
class TavroPortraitUpsideDownOnlyViewController : public TavroFixedOrientationViewController {
public:
    TavroPortraitUpsideDownOnlyViewController() : TavroFixedOrientationViewController(2) {}
};
class TavroLandscapeLeftOnlyViewController : public TavroFixedOrientationViewController {
public:
    TavroLandscapeLeftOnlyViewController() : TavroFixedOrientationViewController(3) {}
};
class TavroLandscapeRightOnlyViewController : public TavroFixedOrientationViewController {
public:
    TavroLandscapeRightOnlyViewController() : TavroFixedOrientationViewController(4) {}
};

// The fixed controller for an engine orientation 1..4; null for anything else.
std::unique_ptr<TavroFixedOrientationViewController> CreateTavroViewControllerForOrientation(int orientation);
