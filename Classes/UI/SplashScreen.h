#pragma once

// The splash screen: while the engine starts, the shell covers the window with the picture the system showed at
// launch, either the launch interface file ("LaunchScreen") or the launch image that fits the device, its screen
// size, scale and orientation. The application controller shows it when it builds the view hierarchy
// (ShowSplashScreen) and releases it when the game view takes over or the controller goes (HideSplashScreen); the
// first activation reads its controller's orientation. Also here: the orientation helpers the shell's view
// controllers share. Main thread only.
//
// A launch image is a bundle resource "<name>.png"; a missing one gives an image view without an image (nothing is
// drawn, no message). The launch interface file has no file format of its own on this platform: it is the picture
// "LaunchScreen.png" of the bundle, shown by the image view that is the file's first object.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ios/PngFile.h"
#include "platform/ios/View.h"
#include "platform/ios/ViewController.h"

namespace ios {
class Window;
}

// Process-wide, computed by `SplashScreenController::create`.
struct SplashSettings {
    // The Info.plist's "UISupportedInterfaceOrientations".
    bool portrait = true, portraitUpsideDown = false, landscapeRight = false, landscapeLeft = false;
    bool iPad = false;
    float screenWidth = 320, screenHeight = 568, scale = 2; // main screen bounds in points
    int systemMajor = 8;
    // "LaunchScreen" on system 8 or later on a phone.
    bool usesInterfaceFile = false;
    // The splash rotates with the interface on an iPad or a 736-point screen.
    bool FollowsOrientation() const { return iPad || screenWidth == 736 || screenHeight == 736; }
    // The interface file is used and neither portrait orientation is supported.
    bool LandscapeOnlyInterfaceFile() const { return usesInterfaceFile && !portrait && !portraitUpsideDown; }
};

// The settings the last `create` computed.
const SplashSettings& GetSplashSettings();

// The launch image's resource name (without ".png") for a screen orientation 1..4; empty when the interface file
// is used instead.
std::string LaunchImageName(const SplashSettings& settings, int32_t orientation);

// A view showing one picture (or none).
class SplashImageView : public ios::View {
public:
    explicit SplashImageView(std::unique_ptr<ios::PngImage> image);
    const ios::PngImage* image() const { return m_Image.get(); }
    void setImage(std::unique_ptr<ios::PngImage> image) { m_Image = std::move(image); }

private:
    std::unique_ptr<ios::PngImage> m_Image;
};

class SplashScreen : public ios::View {
public:
    explicit SplashScreen(const ios::Rect& frame);
    ~SplashScreen() override;

    // The splash, or null.
    static SplashScreen* Instance();

    // Loads the picture for a screen orientation (the interface file once, or the fitting launch image).
    void updateOrientation(int32_t orientation);
    // The interface-file view, or else the image view, covers the splash.
    void LayoutSubviews() override;
    // Lets go of the image view's picture.
    void unloadImage();
    // Removes and frees both subviews.
    void freeSubviews();

    SplashImageView* imageView() const { return m_ImageView.get(); }
    ios::View* xibView() const { return m_XibView.get(); }
    // The launch image last asked for ("" for none or the interface file).
    const std::string& imageName() const { return m_ImageName; }

private:
    std::unique_ptr<SplashImageView> m_ImageView;
    std::unique_ptr<ios::View> m_XibView;
    std::string m_ImageName;
};

class SplashScreenController : public ios::ViewController {
public:
    SplashScreenController();
    ~SplashScreenController() override;

    // The controller, or null.
    static SplashScreenController* Instance();

    // Builds the splash in the window (computes the settings, shows the picture, orients the splash).
    void create(ios::Window* window);

    void WillRotateToInterfaceOrientation(ios::InterfaceOrientation orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(ios::InterfaceOrientation from) override;
    bool ShouldAutorotate() const override { return true; }
    // 2 portrait, 4 upside down, 8 landscape right, 16 landscape left, from the settings.
    unsigned SupportedInterfaceOrientations() const override;
    // The pre-6.0 rotation query: whether the settings support an interface orientation 1..4.
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const;
    bool ShouldAutorotateToInterfaceOrientation(ios::InterfaceOrientation orientation) const override {
        return ShouldAutorotateToInterfaceOrientation(int(orientation));
    }
    // The game view controllers' status-bar answers.
    bool PrefersStatusBarHidden() const override;
    int PreferredStatusBarStyle() const override;
};

void ShowSplashScreen(ios::Window* window);
void HideSplashScreen();

// Interface orientation 1..4 to screen orientation (1 for anything else), with the orientation's mask.
int32_t InterfaceToScreenOrientation(int32_t interfaceOrientation);
int32_t InterfaceToScreenOrientationAndMask(int32_t interfaceOrientation, uint32_t* mask);

// A rotation of pi for 2, pi/2 for 3, -pi/2 for 4; identity otherwise.
ios::AffineTransform TransformForOrientation(int32_t orientation);
// The inverse of the transform of `from`, then the transform of `to`.
ios::AffineTransform TransformBetweenOrientations(int32_t from, int32_t to);
// Turns a view into a screen orientation relative to its controller's: its transform becomes the rotation and its
// bounds follow (a quarter turn swaps width and height).
void OrientView(const ios::ViewController* controller, ios::View* view, int32_t orientation);
