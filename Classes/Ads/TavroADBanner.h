#pragma once

// The ad banner laid over the game view and the full-screen interstitial ad. There is no ad network here: the ads
// record what they show (centre, size, visibility), and their delegate events come from code or from the input
// script's "ad" events. Both pause the player while the user interacts with an ad and report loads and clicks as
// deferred events (IosRaiseAdEvent1-3) that the player loop delivers in the next frame. Main thread only.
//
// Layout code: -1 manual (the user centre); otherwise bits 0-1 the vertical place (0 top, 1 bottom, 2 centre;
// centre only for the rectangle type 1) and bits 2-3 the horizontal place (0 left, 1 right, 2 centre; rectangle
// only, the standard banner is always centred). The unused value 3 of either field places the banner at the
// centre of that axis, so every code has a defined place.

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/UI/TavroViewController.h"

namespace ios {
class View;
class ViewController;
}

struct AdPoint {
    float x = 0, y = 0;
};

class TavroADBanner {
public:
    enum Type : int32_t { kBanner = 0, kMediumRect = 1 };

    // The banner view is made with the parent's bounds and laid over it; `parent` may be null (then the bounds
    // given with SetParentSize are used). It hides while the game view rotates and is registered with the touch
    // tracking so that touches on it are measured in the engine view.
    TavroADBanner(ios::View* parent, int32_t layout, int32_t type = kBanner);
    ~TavroADBanner();
    TavroADBanner(const TavroADBanner&) = delete;
    TavroADBanner& operator=(const TavroADBanner&) = delete;

    ios::View* view() const { return m_View.get(); }

    void layoutBanner(int32_t layout);
    void positionForUserLayout(AdPoint center);
    void showBanner(bool show);
    bool adVisible() const { return m_Showing; }
    AdPoint center() const { return m_Center; }
    // The banner's size as the ad network would give it (320x50 banner, 300x250 rectangle).
    void SetBannerSize(float width, float height);
    void SetParentSize(float width, float height);
    void orientationWillChange();
    void orientationDidChange();
    // The banner keeps its place through a rotation; only the layout follows the new bounds.
    void orientBannerImpl(int orientation) { (void)orientation; }
    bool viewHidden() const;

    // Banner delegate.
    bool actionShouldBegin(bool willLeaveApplication);
    void actionDidFinish();
    void didLoad();
    void didFailToReceive(const std::string& error);

    // The centre a layout gives (also for tests).
    static AdPoint LayoutCenter(int32_t layout, int32_t type, bool showing, AdPoint user, float parentWidth,
                                float parentHeight, float width, float height);

private:
    void layoutBannerImpl();

    ios::View* m_Parent;
    std::unique_ptr<ios::View> m_View;
    int32_t m_Layout, m_Type;
    bool m_Showing = false;
    AdPoint m_User, m_Center;
    float m_ParentWidth = 0, m_ParentHeight = 0, m_Width, m_Height;
};

class TavroInterstitialAd : public MainViewControllerListener {
public:
    // Follows the game view's notifications for the steps it has ("kTavroMainViewWillAppear" and
    // "kTavroMainViewDidDisappear") until destroyed; `controller` is the one the ad is presented from.
    TavroInterstitialAd(ios::ViewController* controller, bool autoReload);
    ~TavroInterstitialAd();
    TavroInterstitialAd(const TavroInterstitialAd&) = delete;
    TavroInterstitialAd& operator=(const TavroInterstitialAd&) = delete;

    void show();
    // The controller the ad was last presented from (null before the first show).
    ios::ViewController* presentingController() const { return m_PresentedFrom; }
    // The game view's appear and disappear notifications.
    void viewDidDisappear(const ios::Notification&) override { mainViewDidDisappear(); }
    void viewWillAppear(const ios::Notification&) override { mainViewWillAppear(); }
    void mainViewDidDisappear();
    void mainViewWillAppear();
    static int32_t PresentationState(); // 0 idle, 1 presented, 2 game view hidden by the ad

    // Interstitial delegate.
    void didLoad();
    void didFail(const std::string& error);
    void didUnload();
    void actionDidFinish();
    bool actionShouldBegin() { return true; }

    // Ads made so far (each reload makes a new one) and whether one is loaded.
    int adGeneration() const { return m_Generation; }
    bool hasAd() const { return m_Ad != nullptr; }

    void unloadAD();
    void reloadAD();

private:
    struct Ad {
        int generation;
    };
    void finishAd();
    std::unique_ptr<Ad> m_Ad;
    ios::ViewController* m_Controller;
    ios::ViewController* m_PresentedFrom = nullptr;
    bool m_AutoReload;
    int m_Generation = 0;
};
