#include "Classes/Ads/TavroADBanner.h"

#include <cstdio>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/View.h"

namespace {
int32_t g_InterstitialState = 0;
} // namespace

TavroADBanner::TavroADBanner(ios::View* parent, int32_t layout, int32_t type)
    : m_Parent(parent), m_Layout(layout), m_Type(type), m_Width(type == kMediumRect ? 300.0f : 320.0f),
      m_Height(type == kMediumRect ? 250.0f : 50.0f) {
    layoutBannerImpl();
}

TavroADBanner::~TavroADBanner() = default;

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
        c.x = W / 2;
    }
    if (!showing) {
        c.y = H + h;
    } else if (layout == -1) {
        c.y = user.y;
    } else {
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
    m_ViewHidden = false;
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

void TavroADBanner::orientationWillChange() { m_ViewHidden = true; }

void TavroADBanner::orientationDidChange() {
    if (m_Showing)
        m_ViewHidden = false;
    layoutBannerImpl();
}

bool TavroADBanner::actionShouldBegin(bool willLeaveApplication) {
    if (!willLeaveApplication)
        IosSetPause(true);
    return true;
}

void TavroADBanner::actionDidFinish() {
    IosSetPause(false);
    IosRaiseAdEvent1();
}

void TavroADBanner::didLoad() { IosRaiseAdEvent2(); }

void TavroADBanner::didFailToReceive(const std::string& error) {
    std::printf("ADBannerView error: %s\n", error.c_str());
    m_Showing = false;
    layoutBannerImpl();
}

TavroInterstitialAd::TavroInterstitialAd(bool autoReload) : m_AutoReload(autoReload) { reloadAD(); }

TavroInterstitialAd::~TavroInterstitialAd() = default;

int32_t TavroInterstitialAd::PresentationState() { return g_InterstitialState; }

void TavroInterstitialAd::show() { g_InterstitialState = 1; }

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

void TavroInterstitialAd::didFail(const std::string& error) {
    std::printf("ADInterstitialAd error: %s\n", error.c_str());
    reloadAD();
}

void TavroInterstitialAd::didUnload() { finishAd(); }
void TavroInterstitialAd::actionDidFinish() { finishAd(); }

void TavroInterstitialAd::finishAd() {
    if (m_AutoReload)
        reloadAD();
    else
        unloadAD();
}

void TavroInterstitialAd::unloadAD() {
    // The ad may be the one whose delegate call is running: it is freed after that call has returned.
    if (m_Ad) {
        std::shared_ptr<Ad> old(m_Ad.release());
        ios::RunLoop::Main().Async([old] {});
    }
}

void TavroInterstitialAd::reloadAD() {
    unloadAD();
    m_Ad = std::make_unique<Ad>(Ad{++m_Generation});
}
