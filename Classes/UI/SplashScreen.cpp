/*
 * Covers the window with a launch picture until it is hidden. Showing creates a controller, which
 * first computes the shared settings from the Info.plist, the device and the screen, then builds
 * the splash view, picks a picture by name and turns the view if it is fixed. Later rotations
 * either swap the picture or turn the fixed view back, depending on those settings. Hiding deletes
 * the view and the controller, but the settings stay readable. The orientation helpers at the end
 * do the number and matrix work.
 */
#include "Classes/UI/SplashScreen.h"

#include <algorithm>
#include <filesystem>
#include <numbers>

#include "Classes/Tavro/PlatformServices.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/TavroViewController.h"
#include "platform/ios/Device.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Window.h"

namespace {

// The launch interface file's name, in the Info.plist and in the bundle.
constexpr const char* kLaunchInterfaceFile = "LaunchScreen";

// Filled by create, which may then clear some orientations; the controller's answers about
// rotation and the picture's name both come from it.
SplashSettings s_Settings;
SplashScreen* s_Splash = nullptr;
SplashScreenController* s_Controller = nullptr;

// The phone idiom; anything else (an iPad) lets the splash follow the interface.
constexpr int kPhoneIdiom = 0;
// The UIKit mask bits for flexible width (2) and flexible height (16).
constexpr unsigned kFlexibleWidthAndHeight = 18;

bool SupportsOrientation(const ios::JsonValue* list, const char* name) {
    // A missing or malformed list supports nothing, so all four orientation flags end up false.
    if (list == nullptr || list->type != ios::JsonValue::Type::kArray)
        return false;
    return std::any_of(list->array.begin(), list->array.end(), [name](const ios::JsonValue& entry) {
        return entry.type == ios::JsonValue::Type::kString && entry.string == name;
    });
}

ios::Rect MainScreenBounds() {
    const ios::Screen* screen = ios::Screen::Main();
    return screen != nullptr ? screen->Bounds() : ios::Rect{};
}

float MainScreenScale() {
    const ios::Screen* screen = ios::Screen::Main();
    return screen != nullptr ? screen->Scale() : 1.0f;
}

// Only three steps are told apart: 8 stands for 8.0 and everything later, 6 for everything before
// 7.0.
int SystemMajor() {
    return TavroSystemAtLeast(TavroSystemVersion::k80)   ? 8
           : TavroSystemAtLeast(TavroSystemVersion::k70) ? 7
                                                         : 6;
}

SplashSettings ComputeSettings() {
    SplashSettings s;
    const ios::JsonValue* list = ios::Bundle::Main().InfoValue("UISupportedInterfaceOrientations");
    s.portrait = SupportsOrientation(list, "UIInterfaceOrientationPortrait");
    s.portraitUpsideDown = SupportsOrientation(list, "UIInterfaceOrientationPortraitUpsideDown");
    s.landscapeRight = SupportsOrientation(list, "UIInterfaceOrientationLandscapeRight");
    s.landscapeLeft = SupportsOrientation(list, "UIInterfaceOrientationLandscapeLeft");
    const bool phone = ios::Device::Current().UserInterfaceIdiom() == kPhoneIdiom;
    s.iPad = !phone;
    const ios::Rect bounds = MainScreenBounds();
    s.screenWidth = bounds.size.width;
    s.screenHeight = bounds.size.height;
    s.scale = MainScreenScale();
    s.systemMajor = SystemMajor();
    const char* storyboard = GetLaunchStoryboardName();
    // All the conditions must hold: system 8.0 or later, the expected launch file name, and a
    // phone. The null test comes before the std::string is built, since building one from null is
    // undefined.
    s.usesInterfaceFile =
        TavroSystemAtLeast(TavroSystemVersion::k80) && storyboard != nullptr &&
        std::string(storyboard) == kLaunchInterfaceFile && phone;
    return s;
}

// The bundle's "<name>.png"; none when it is missing (nothing is drawn, and nothing is said).
std::unique_ptr<ios::PngImage> LoadBundleImage(const std::string& name) {
    const std::string path = GetApplicationBundlePath() + "/" + name + ".png";
    std::error_code error;
    // The error_code form reports a bad path as "no file" instead of throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    auto image = std::make_unique<ios::PngImage>();
    if (!ios::ReadPngRGBA(path, *image))
        return nullptr;
    return image;
}

} // namespace

const SplashSettings& GetSplashSettings() {
    return s_Settings;
}

// Builds the picture's name without ".png" from version, orientation, size and scale. A fixed
// phone splash of 375x667 at scale 2 on system 8 gives "LaunchImage-800-667h@2x"; an iPad in
// supported landscape at scale 2, following the interface, gives
// "LaunchImage-700-Landscape@2x~ipad". With an interface file the name is empty, as that picture
// is loaded separately.
std::string LaunchImageName(const SplashSettings& s, int32_t orientation) {
    if (s.usesInterfaceFile)
        return std::string();
    std::string orientationPart;
    if (s.FollowsOrientation()) {
        const bool p = s.portrait || s.portraitUpsideDown;
        const bool l = s.landscapeLeft || s.landscapeRight;
        // The current direction counts only if the app supports it. Otherwise portrait wins when
        // supported: orientation 3 in a portrait-only app still gives "-Portrait".
        if ((orientation == 1 || orientation == 2) && p)
            orientationPart = "-Portrait";
        else if ((orientation == 3 || orientation == 4) && l)
            orientationPart = "-Landscape";
        else
            orientationPart = p ? "-Portrait" : "-Landscape";
    }
    if (s.iPad) {
        const float scale = std::min(2.0f, s.scale);
        return std::string("LaunchImage") + (s.systemMajor >= 7 ? "-700" : "") + orientationPart +
               (scale > 1 ? "@2x" : "") + "~ipad";
    }
    const float scale = std::min(3.0f, s.scale);
    std::string scalePart = scale > 2 ? "@3x" : scale > 1 ? "@2x" : "";
    std::string version = s.systemMajor >= 7 ? "-700" : "";
    std::string size;
    const float w = s.screenWidth, h = s.screenHeight;
    // Either side may match, because the screen's bounds can be reported turned. Sizes not listed
    // here get no size part: 320x480 at scale 2 on system 7 gives "LaunchImage-700@2x".
    if (w == 568 || h == 568) {
        size = "-568h";
    } else if (w == 667 || h == 667) {
        version = "-800";
        size = "-667h";
        // This size is named "@2x" even on a screen of scale 3.
        if (s.scale > 2)
            scalePart = "@2x";
    } else if (w == 736 || h == 736) {
        version = "-800";
        size = "-736h";
    }
    return "LaunchImage" + version + orientationPart + size + scalePart;
}

// --- SplashScreen ----------------------------------------------------------------------------------------------------

SplashImageView::SplashImageView(std::unique_ptr<ios::PngImage> image)
    : ios::View(image != nullptr ? ios::MakeRect(0, 0, float(image->width), float(image->height)) : ios::Rect{}),
      m_Image(std::move(image)) {}

SplashScreen::SplashScreen(const ios::Rect& frame) : ios::View(frame) {}

SplashScreen::~SplashScreen() {
    // Does nothing if HideSplashScreen has already freed them, as the pointers are null by then.
    freeSubviews();
    if (s_Splash == this)
        s_Splash = nullptr;
}

SplashScreen* SplashScreen::Instance() {
    return s_Splash;
}

// Chooses what the splash shows. With an interface file the picture is loaded once and later calls
// return early; otherwise each call loads the picture for the given orientation and reuses the
// image view. A picture that can't be loaded leaves the view empty.
void SplashScreen::updateOrientation(int32_t orientation) {
    if (s_Settings.usesInterfaceFile) {
        if (m_XibView != nullptr)
            return;
        // The interface file "LaunchScreen" of this platform's bundle is one picture, "LaunchScreen.png": its first
        // (and only) object is an image view of it, which covers the splash. A bundle without it shows an image view
        // without an image, as a missing launch image does.
        m_XibView = std::make_unique<SplashImageView>(LoadBundleImage(kLaunchInterfaceFile));
        m_XibView->SetFrame(Bounds());
        AddSubview(m_XibView.get());
        SetNeedsLayout();
        return;
    }
    m_ImageName = LaunchImageName(s_Settings, orientation);
    std::unique_ptr<ios::PngImage> image = LoadBundleImage(m_ImageName);
    if (m_ImageView != nullptr) {
        unloadImage();
        m_ImageView->setImage(std::move(image));
    } else {
        m_ImageView = std::make_unique<SplashImageView>(std::move(image));
        AddSubview(m_ImageView.get());
    }
    // A new image view has the size of its picture in pixels; the layout pass stretches it to the
    // splash.
    SetNeedsLayout();
}

void SplashScreen::LayoutSubviews() {
    const ios::Rect bounds = Bounds();
    if (m_XibView != nullptr)
        m_XibView->SetFrame(bounds);
    else if (m_ImageView != nullptr)
        m_ImageView->SetFrame(bounds);
}

// Lets go of the pixels but keeps the image view for the next picture.
void SplashScreen::unloadImage() {
    if (m_ImageView != nullptr && m_ImageView->image() != nullptr)
        m_ImageView->setImage(nullptr);
}

void SplashScreen::freeSubviews() {
    if (m_ImageView != nullptr) {
        // Out of the view tree before the reset, so the splash does not keep a pointer to a freed
        // child.
        m_ImageView->RemoveFromSuperview();
        unloadImage();
        m_ImageView.reset();
    }
    if (m_XibView != nullptr) {
        m_XibView->RemoveFromSuperview();
        m_XibView.reset();
    }
}

// --- SplashScreenController ------------------------------------------------------------------------------------------

SplashScreenController::SplashScreenController() = default;

SplashScreenController::~SplashScreenController() {
    if (s_Controller == this)
        s_Controller = nullptr;
}

SplashScreenController* SplashScreenController::Instance() {
    return s_Controller;
}

void SplashScreenController::create(ios::Window* window) {
    // Comes first: the steps below and updateOrientation read these settings.
    s_Settings = ComputeSettings();
    SplashSettings& s = s_Settings;

    auto* splash = new SplashScreen(MainScreenBounds());
    splash->SetContentScaleFactor(MainScreenScale());
    if (s.FollowsOrientation()) {
        splash->SetAutoresizingMask(kFlexibleWidthAndHeight);
    } else if (s.portrait || s.portraitUpsideDown) {
        // A fixed splash prefers portrait. If portrait and both landscape directions were listed,
        // the supported mask shrinks from 26 to 2.
        s.landscapeLeft = false;
        s.landscapeRight = false;
    }
    if (s.usesInterfaceFile && s.landscapeRight)
        s.landscapeLeft = false;

    // Set before the window gets the controller, because the rotation callbacks look the splash up
    // here.
    s_Splash = splash;
    SetView(splash);
    if (window != nullptr) {
        window->AddSubview(splash);
        window->SetRootViewController(this);
        window->BringSubviewToFront(splash);
    }

    splash->updateOrientation(InterfaceToScreenOrientation(int32_t(GetInterfaceOrientation())));
    // A splash that does not follow the interface is turned to a set direction: 3 for a
    // landscape-only interface file, otherwise 1.
    if (!s.FollowsOrientation())
        OrientView(this, splash, s.LandscapeOnlyInterfaceFile() ? 3 : 1);
    // Lays out now, so the picture covers the splash without waiting for a later layout pass.
    splash->LayoutIfNeeded();
}

void SplashScreenController::WillRotateToInterfaceOrientation(ios::InterfaceOrientation orientation, double) {
    // Swaps the picture before the turn, so the new one is in place while the interface rotates.
    if (s_Splash != nullptr && s_Settings.FollowsOrientation())
        s_Splash->updateOrientation(InterfaceToScreenOrientation(int32_t(orientation)));
}

void SplashScreenController::DidRotateFromInterfaceOrientation(ios::InterfaceOrientation) {
    // The interface has turned under a fixed splash, so the view is turned again to keep its
    // picture in the same direction.
    if (s_Splash != nullptr && !s_Settings.FollowsOrientation())
        OrientView(this, s_Splash, s_Settings.LandscapeOnlyInterfaceFile() ? 3 : 1);
}

unsigned SplashScreenController::SupportedInterfaceOrientations() const {
    // Each bit is 1 shifted by the orientation's number: 1 gives 2, 2 gives 4, 3 gives 8 and 4
    // gives 16. ShouldAutorotateToInterfaceOrientation has to agree with it.
    return (s_Settings.portrait ? 2u : 0u) | (s_Settings.portraitUpsideDown ? 4u : 0u) |
           (s_Settings.landscapeRight ? 8u : 0u) | (s_Settings.landscapeLeft ? 16u : 0u);
}

bool SplashScreenController::ShouldAutorotateToInterfaceOrientation(int orientation) const {
    switch (orientation) {
    case 1: return s_Settings.portrait;
    case 2: return s_Settings.portraitUpsideDown;
    case 3: return s_Settings.landscapeRight;
    case 4: return s_Settings.landscapeLeft;
    default: return false;
    }
}

bool SplashScreenController::PrefersStatusBarHidden() const {
    return TavroStatusBarHidden();
}

int SplashScreenController::PreferredStatusBarStyle() const {
    return TavroStatusBarStyle();
}

void ShowSplashScreen(ios::Window* window) {
    // A second call while a splash is up changes nothing.
    if (s_Controller != nullptr)
        return;
    s_Controller = new SplashScreenController();
    s_Controller->create(window);
}

void HideSplashScreen() {
    // The view and the controller are tested separately, so a repeated call does nothing.
    if (s_Splash != nullptr) {
        SplashScreen* splash = s_Splash;
        splash->RemoveFromSuperview();
        splash->freeSubviews();
        delete splash;
        s_Splash = nullptr;
    }
    if (s_Controller != nullptr) {
        SplashScreenController* controller = s_Controller;
        controller->SetView(nullptr);
        delete controller;
        s_Controller = nullptr;
    }
}

// --- Orientation helpers ---------------------------------------------------------------------------------------------

int32_t InterfaceToScreenOrientation(int32_t interfaceOrientation) {
    // Values outside 1 to 4, such as 0 for unknown, count as portrait.
    return interfaceOrientation >= 1 && interfaceOrientation <= 4 ? interfaceOrientation : 1;
}

int32_t InterfaceToScreenOrientationAndMask(int32_t interfaceOrientation, uint32_t* mask) {
    const int32_t o = InterfaceToScreenOrientation(interfaceOrientation);
    // The bits here start at 1 for orientation 1, unlike the controller's mask: 3 gives 4. An
    // unknown value gives 1, which matches the portrait it is mapped to.
    if (mask != nullptr)
        *mask = (interfaceOrientation >= 1 && interfaceOrientation <= 4) ? (1u << (o - 1)) : 1u;
    return o;
}

ios::AffineTransform TransformForOrientation(int32_t orientation) {
    switch (orientation) {
    case 2: return ios::MakeRotation(std::numbers::pi_v<float>);
    case 3: return ios::MakeRotation(std::numbers::pi_v<float> / 2);
    case 4: return ios::MakeRotation(-std::numbers::pi_v<float> / 2);
    // Portrait and unknown values get the identity.
    default: return ios::AffineTransform{};
    }
}

ios::AffineTransform TransformBetweenOrientations(int32_t from, int32_t to) {
    // Undoes the first rotation, then applies the second: from 3 to 1 is a quarter turn back, and
    // equal orientations cancel out.
    return ios::Concat(ios::Invert(TransformForOrientation(from)), TransformForOrientation(to));
}

void OrientView(const ios::ViewController* controller, ios::View* view, int32_t orientation) {
    if (controller == nullptr || view == nullptr)
        return;
    const int32_t current = InterfaceToScreenOrientation(int32_t(controller->GetInterfaceOrientation()));
    // From system 8 the window's coordinates turn with the interface, so only the difference to
    // the current orientation is needed; earlier ones stay in portrait and need the full rotation.
    const ios::AffineTransform t = TavroSystemAtLeast(TavroSystemVersion::k80)
                                       ? TransformBetweenOrientations(current, orientation)
                                       : TransformForOrientation(orientation);
    // The change from the view's present transform to the new one. If the view is already turned
    // that way it is the identity, so a repeated call does not swap the sides again.
    const ios::AffineTransform m = ios::Concat(ios::Invert(view->Transform()), t);
    view->SetTransform(t);
    const ios::Rect old = view->Bounds();
    const float w = old.size.width, h = old.size.height;
    // Sizes the view through that change: a quarter turn makes 320x480 into 480x320, and the
    // absolute values drop the sign of the turn.
    view->SetBounds(ios::MakeRect(0, 0, std::fabs(w * m.a + h * m.c), std::fabs(w * m.b + h * m.d)));
}
