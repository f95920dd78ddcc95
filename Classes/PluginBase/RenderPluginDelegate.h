#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ios/NotificationCenter.h"

struct TavroDisplaySurfaceBase;
struct RenderingSurfaceParams;

// What a native rendering plug-in can follow: the main display's surface and the application's life cycle. The app
// controller holds one delegate (`renderDelegate`, set by a subclass in `shouldAttachRenderDelegate`; this game sets
// none, so the shell's calls find nothing). Every method is optional except `mainDisplayInited`; a delegate says
// which ones it answers through `RespondsTo`, and the shell calls only those. Main thread.
enum class RenderDelegateSelector : uint32_t {
    kDidFinishLaunching = 1u << 0,
    kDidBecomeActive = 1u << 1,
    kWillResignActive = 1u << 2,
    kDidEnterBackground = 1u << 3,
    kWillEnterForeground = 1u << 4,
    kWillTerminate = 1u << 5,
    kMainDisplayInited = 1u << 6,
    kOnBeforeMainDisplaySurfaceRecreate = 1u << 7,
    kOnAfterMainDisplaySurfaceRecreate = 1u << 8,
    kOnOrientationChange = 1u << 9,
    kOnFrameResolved = 1u << 10,
    kOnDidBecomeActive = 1u << 11,
    kOnWillResignActive = 1u << 12,
    kOnDidReceiveMemoryWarning = 1u << 13,
    kOnWillTerminate = 1u << 14,
};

class LifeCycleListener {
public:
    virtual ~LifeCycleListener() = default;
    virtual bool RespondsTo(RenderDelegateSelector selector) const = 0;
    virtual void didFinishLaunching(const ios::Notification&) {}
    virtual void didBecomeActive(const ios::Notification&) {}
    virtual void willResignActive(const ios::Notification&) {}
    virtual void didEnterBackground(const ios::Notification&) {}
    virtual void willEnterForeground(const ios::Notification&) {}
    virtual void willTerminate(const ios::Notification&) {}
};

// The base delegate: keeps the main display's surface and, once it is known, observes the life-cycle notifications
// for the methods it answers, in the protocol's order. Subclasses list what they answer in the constructor.
class RenderPluginDelegate : public LifeCycleListener {
public:
    explicit RenderPluginDelegate(uint32_t answers = 0);
    ~RenderPluginDelegate() override;
    RenderPluginDelegate(const RenderPluginDelegate&) = delete;
    RenderPluginDelegate& operator=(const RenderPluginDelegate&) = delete;

    bool RespondsTo(RenderDelegateSelector selector) const override;
    // True for render delegates; the array delegate refuses anything else.
    virtual bool IsRenderDelegate() const { return true; }

    virtual void mainDisplayInited(TavroDisplaySurfaceBase* surface);
    virtual void onBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams*) {}
    virtual void onAfterMainDisplaySurfaceRecreate() {}
    virtual void onOrientationChange(int) {}
    virtual void onFrameResolved() {}
    virtual void onDidBecomeActive() {}
    virtual void onWillResignActive() {}
    virtual void onDidReceiveMemoryWarning() {}
    virtual void onWillTerminate() {}

    TavroDisplaySurfaceBase* mainDisplaySurface = nullptr;

protected:
    uint32_t m_Answers;
};

// Fans every call out to several delegates, in order; elements that do not answer a call are skipped.
class RenderPluginArrayDelegate : public RenderPluginDelegate {
public:
    RenderPluginArrayDelegate();
    // Not owned; the caller keeps the elements alive while they are in the array.
    std::vector<LifeCycleListener*> delegateArray;

    void mainDisplayInited(TavroDisplaySurfaceBase* surface) override;
    void onBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams* params) override;
    void onAfterMainDisplaySurfaceRecreate() override;
    void onOrientationChange(int orientation) override;
    void onFrameResolved() override;
    void onDidBecomeActive() override;
    void onWillResignActive() override;
    void onDidReceiveMemoryWarning() override;
    void onWillTerminate() override;

private:
    template <typename Call> void callSelectorOnArray(RenderDelegateSelector selector, Call call);
};

// The shell's calls: each reaches the app controller's delegate only when it answers the call.
void RenderDelegateMainDisplayInited(TavroDisplaySurfaceBase* surface);
void RenderDelegateBeforeMainSurfaceRecreate(const RenderingSurfaceParams* params);
void RenderDelegateAfterMainSurfaceRecreate();
void RenderDelegateOrientationChange(int orientation);
void RenderDelegateFrameResolved();
