/*
 * Places a banner over the game view and steps an interstitial ad through its presentation. The
 * banner's setters store a value and call layoutBannerImpl, which hands the whole state to
 * LayoutCenter and sets the frame from the answer, so they may come in any order. The interstitial
 * pauses the player when the game view disappears after show, and resumes it when that view
 * appears again. The state behind this is one file-wide value shared by all interstitials.
 */
#include "Classes/Ads/TavroADBanner.h"

#include <cstdio>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/View.h"

namespace {
int32_t g_InterstitialState = 0;

// After an ad's full-screen action the interface may have turned under it: the engine takes the orientation the
// root controller now has.
void UpdateOrientationFromRootController() {
    if (TavroAppController* app = TavroAppController::Current(); app != nullptr)
        app->updateOrientationFromController(app->rootViewController());
}
} // namespace

TavroADBanner::TavroADBanner(ios::View* parent, int32_t layout, int32_t type)
    : m_Parent(parent), m_Layout(layout), m_Type(type), m_Width(type == kMediumRect ? 300.0f : 320.0f),
      m_Height(type == kMediumRect ? 250.0f : 50.0f) {
    m_View = std::make_unique<ios::View>(parent != nullptr ? parent->Bounds() : ios::Rect{});
    if (ios::Screen* screen = ios::Screen::Main(); screen != nullptr)
        m_View->SetContentScaleFactor(screen->Scale());
    m_View->SetAutoresizingMask(ios::View::kFlexibleWidth | ios::View::kFlexibleHeight);
    if (parent != nullptr)
        parent->AddSubview(m_View.get());
    // m_Showing is still false here, so this first layout puts the banner below the parent, where
    // it stays until showBanner(true).
    layoutBannerImpl();
    ios::NotificationCenter& center = ios::NotificationCenter::Default();
    center.AddObserver("kTavroViewWillRotate", nullptr, [this](const ios::Notification&) { orientationWillChange(); },
                       this);
    center.AddObserver("kTavroViewDidRotate", nullptr, [this](const ios::Notification&) { orientationDidChange(); },
                       this);
    IosSetTouchView(m_View.get(), kViewTouchesRemeasured);
}

TavroADBanner::~TavroADBanner() {
    // The observers capture this, so they are removed while the object is still whole. The two
    // calls below still need m_View.
    ios::NotificationCenter::Default().RemoveObserversOwnedBy(this);
    IosRemoveTouchView(m_View.get());
    m_View->RemoveFromSuperview();
}

bool TavroADBanner::viewHidden() const { return m_View->IsHidden(); }

// With a 320x480 parent and a shown 300x250 rectangle, layout 9 (binary 1001) has horizontal field
// 2 and vertical field 1: x = 160, y = 480 - 125 = 355. Layout -1 is tested before the fields are
// cut out, because its bits would read as 3 in both.
AdPoint TavroADBanner::LayoutCenter(int32_t layout, int32_t type, bool showing, AdPoint user, float W, float H,
                                    float w, float h) {
    AdPoint c;
    if (type == kMediumRect) {
        if (layout == -1) {
            c.x = user.x;
        } else {
            switch ((layout >> 2) & 3) {
            case 0: c.x = w / 2; break;
            case 1: c.x = W - w / 2; break;
            default: c.x = W / 2; break; // 2 centre; 3 has no meaning and is centred too
            }
        }
    } else {
        // A standard banner ignores user.x even with layout -1.
        c.x = W / 2;
    }
    if (!showing) {
        // Below the parent's lower edge: for height 480 and a 50 point banner the centre is 530
        // and the top edge 505.
        c.y = H + h;
    } else if (layout == -1) {
        c.y = user.y;
    } else {
        // The standard banner keeps bit 0 only, so code 2 counts as top and 3 as bottom; only the
        // rectangle reaches the default case.
        const int32_t mask = type == kMediumRect ? 3 : 1;
        switch (layout & mask) {
        case 0: c.y = h / 2; break;
        case 1: c.y = H - h / 2; break;
        default: c.y = H / 2; break; // 2 centre; 3 centred too
        }
    }
    return c;
}

void TavroADBanner::layoutBannerImpl() {
    float W = m_ParentWidth, H = m_ParentHeight;
    if (m_Parent != nullptr) {
        W = float(m_Parent->Bounds().size.width);
        H = float(m_Parent->Bounds().size.height);
    }
    m_Center = LayoutCenter(m_Layout, m_Type, m_Showing, m_User, W, H, m_Width, m_Height);
    // The stand-in banner's fitting size is its ad size (m_Width x m_Height).
    m_View->SetFrame(ios::MakeRect(m_Center.x - m_Width / 2, m_Center.y - m_Height / 2, m_Width, m_Height));
    if (m_Parent != nullptr)
        m_Parent->SetNeedsLayout();
}

void TavroADBanner::layoutBanner(int32_t layout) {
    m_Layout = layout;
    layoutBannerImpl();
}

void TavroADBanner::positionForUserLayout(AdPoint center) {
    m_User = center;
    layoutBannerImpl();
}

void TavroADBanner::showBanner(bool show) {
    // The hidden flag belongs to rotation. A banner that is not showing is moved out of the parent
    // by the layout, so the flag is cleared for show == false too.
    m_View->SetHidden(false);
    m_Showing = show;
    layoutBannerImpl();
}

void TavroADBanner::SetBannerSize(float width, float height) {
    m_Width = width;
    m_Height = height;
    layoutBannerImpl();
}

void TavroADBanner::SetParentSize(float width, float height) {
    m_ParentWidth = width;
    m_ParentHeight = height;
    layoutBannerImpl();
}

void TavroADBanner::orientationWillChange() { m_View->SetHidden(true); }

void TavroADBanner::orientationDidChange() {
    // A banner that is not showing keeps the hidden flag set by orientationWillChange until the
    // next showBanner.
    if (m_Showing)
        m_View->SetHidden(false);
    layoutBannerImpl();
}

bool TavroADBanner::actionShouldBegin(bool willLeaveApplication) {
    if (!willLeaveApplication)
        IosSetPause(true);
    return true;
}

void TavroADBanner::actionDidFinish() {
    UpdateOrientationFromRootController();
    IosSetPause(false);
    IosRaiseAdEvent1();
}

void TavroADBanner::didLoad() { IosRaiseAdEvent2(); }

void TavroADBanner::didFailToReceive(const std::string& error) {
    std::printf("ADBannerView error: %s\n", error.c_str());
    // A later didLoad only raises its event; showBanner(true) is needed to bring the banner back.
    m_Showing = false;
    layoutBannerImpl();
}

TavroInterstitialAd::TavroInterstitialAd(ios::ViewController* controller, bool autoReload)
    : MainViewControllerListener(kViewWillAppear | kViewDidDisappear), m_Controller(controller),
      m_AutoReload(autoReload) {
    AddMainViewControllerListener(this);
    reloadAD();
}

TavroInterstitialAd::~TavroInterstitialAd() { RemoveMainViewControllerListener(this); }

int32_t TavroInterstitialAd::PresentationState() { return g_InterstitialState; }

void TavroInterstitialAd::show() {
    g_InterstitialState = 1;
    m_PresentedFrom = m_Controller;
}

void TavroInterstitialAd::mainViewDidDisappear() {
    if (g_InterstitialState == 1) {
        IosSetPause(true);
        g_InterstitialState = 2;
    }
}

void TavroInterstitialAd::mainViewWillAppear() {
    if (g_InterstitialState == 2) {
        IosSetPause(false);
        g_InterstitialState = 0;
    }
}

void TavroInterstitialAd::didLoad() { IosRaiseAdEvent3(); }

// Makes a new ad whatever m_AutoReload says; that flag matters only in finishAd.
void TavroInterstitialAd::didFail(const std::string& error) {
    std::printf("ADInterstitialAd error: %s\n", error.c_str());
    reloadAD();
}

void TavroInterstitialAd::didUnload() { finishAd(); }
void TavroInterstitialAd::actionDidFinish() { finishAd(); }

void TavroInterstitialAd::finishAd() {
    UpdateOrientationFromRootController();
    if (m_AutoReload)
        reloadAD();
    else
        unloadAD();
}

void TavroInterstitialAd::unloadAD() {
    // The ad may be the one whose delegate call is running: it is freed after that call has returned.
    if (m_Ad) {
        // The shared pointer lets the lambda be copied while it owns the ad. m_Ad is already null
        // here, so hasAd() turns false at once, before the ad is freed.
        std::shared_ptr<Ad> old(m_Ad.release());
        ios::RunLoop::Main().Async([old] {});
    }
}

void TavroInterstitialAd::reloadAD() {
    // Without this call the assignment below would delete the old ad on the spot, possibly inside
    // its own delegate call.
    unloadAD();
    m_Ad = std::make_unique<Ad>(Ad{++m_Generation});
}
