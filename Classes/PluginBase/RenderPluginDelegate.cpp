/*
 * Delivers display and application life-cycle events to render plug-ins that declare, as a bit
 * set, which calls they answer. The free functions at the end look up the controller's current
 * delegate and forward an event if its bit is set. A plain delegate handles the event itself; the
 * array delegate passes it on to those of its elements that answer the same selector. Life-cycle
 * notifications take another path: each delegate subscribes to them when the main display is
 * ready, so mainDisplayInited has to come first.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Classes/TavroAppController.h"
#include "engine/core/log/Log.h"

namespace {

using Sel = RenderDelegateSelector;

// Ties one answer bit to the notification that triggers it and the listener method that handles
// it. A new life-cycle event needs a row here, or mainDisplayInited will not subscribe to it.
struct LifeCycleEntry {
    Sel selector;
    const char* notification;
    void (LifeCycleListener::*method)(const ios::Notification&);
};

const LifeCycleEntry kLifeCycleEntries[] = {
    {Sel::kDidFinishLaunching, "UIApplicationDidFinishLaunchingNotification", &LifeCycleListener::didFinishLaunching},
    {Sel::kDidBecomeActive, "UIApplicationDidBecomeActiveNotification", &LifeCycleListener::didBecomeActive},
    {Sel::kWillResignActive, "UIApplicationWillResignActiveNotification", &LifeCycleListener::willResignActive},
    {Sel::kDidEnterBackground, "UIApplicationDidEnterBackgroundNotification", &LifeCycleListener::didEnterBackground},
    {Sel::kWillEnterForeground, "UIApplicationWillEnterForegroundNotification",
     &LifeCycleListener::willEnterForeground},
    {Sel::kWillTerminate, "UIApplicationWillTerminateNotification", &LifeCycleListener::willTerminate},
};

// Looked up anew for each event, so a delegate that is set or replaced later takes effect at once.
// Null when there is no controller or it has no delegate; the event is then dropped.
RenderPluginDelegate* CurrentRenderDelegate() {
    TavroAppController* controller = TavroAppController::Current();
    return controller != nullptr ? controller->renderDelegate : nullptr;
}

} // namespace

RenderPluginDelegate::RenderPluginDelegate(uint32_t answers)
    : m_Answers(answers | uint32_t(Sel::kMainDisplayInited)) {}

RenderPluginDelegate::~RenderPluginDelegate() {
    // The observers hold a bare this pointer; left registered, they would call into a destroyed
    // object.
    ios::NotificationCenter::Default().RemoveObserversOwnedBy(this);
}

bool RenderPluginDelegate::RespondsTo(RenderDelegateSelector selector) const {
    return (m_Answers & uint32_t(selector)) != 0;
}

// Subscribes only to the life-cycle events whose bits are set. This is the place where the bits
// are read for them, so the observer itself tests nothing when a notification arrives.
void RenderPluginDelegate::mainDisplayInited(TavroDisplaySurfaceBase* surface) {
    mainDisplaySurface = surface;
    for (const LifeCycleEntry& entry : kLifeCycleEntries) {
        if (!RespondsTo(entry.selector))
            continue;
        // Copied into a local so that the lambda can capture the member pointer by value.
        auto method = entry.method;
        ios::NotificationCenter::Default().AddObserver(
            entry.notification, nullptr, [this, method](const ios::Notification& n) { (this->*method)(n); }, this);
    }
}

// A selector left out of this set stops at the free functions below and reaches no element, even
// one that answers it. No life-cycle selector of kLifeCycleEntries is listed: the array does not
// relay those, its elements subscribe for themselves.
RenderPluginArrayDelegate::RenderPluginArrayDelegate()
    : RenderPluginDelegate(uint32_t(Sel::kOnBeforeMainDisplaySurfaceRecreate) |
                           uint32_t(Sel::kOnAfterMainDisplaySurfaceRecreate) | uint32_t(Sel::kOnOrientationChange) |
                           uint32_t(Sel::kOnFrameResolved) | uint32_t(Sel::kOnDidBecomeActive) |
                           uint32_t(Sel::kOnWillResignActive) | uint32_t(Sel::kOnDidReceiveMemoryWarning) |
                           uint32_t(Sel::kOnWillTerminate)) {}

// Elements are called in the order of delegateArray, and each is asked for its own bits, so the
// array may answer a selector that some elements do not.
template <typename Call> void RenderPluginArrayDelegate::callSelectorOnArray(RenderDelegateSelector selector, Call call) {
    for (LifeCycleListener* element : delegateArray) {
        // The list holds plain listeners, so the type is checked at run time. A null element also
        // gives null here; after the assertion the loop goes on with the next one.
        auto* delegate = dynamic_cast<RenderPluginDelegate*>(element);
        if (delegate == nullptr || !delegate->IsRenderDelegate()) {
            AssertString("only render delegates can be added to RenderPluginArrayDelegate");
            continue;
        }
        if (delegate->RespondsTo(selector))
            call(*delegate);
    }
}

void RenderPluginArrayDelegate::mainDisplayInited(TavroDisplaySurfaceBase* surface) {
    // The array first records the surface for itself. The elements then get the same call, in
    // which they store it and subscribe to their notifications.
    RenderPluginDelegate::mainDisplayInited(surface);
    callSelectorOnArray(Sel::kMainDisplayInited, [surface](RenderPluginDelegate& d) { d.mainDisplayInited(surface); });
}

void RenderPluginArrayDelegate::onBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams* params) {
    callSelectorOnArray(Sel::kOnBeforeMainDisplaySurfaceRecreate,
                        [params](RenderPluginDelegate& d) { d.onBeforeMainDisplaySurfaceRecreate(params); });
}
void RenderPluginArrayDelegate::onAfterMainDisplaySurfaceRecreate() {
    callSelectorOnArray(Sel::kOnAfterMainDisplaySurfaceRecreate,
                        [](RenderPluginDelegate& d) { d.onAfterMainDisplaySurfaceRecreate(); });
}
void RenderPluginArrayDelegate::onOrientationChange(int orientation) {
    callSelectorOnArray(Sel::kOnOrientationChange,
                        [orientation](RenderPluginDelegate& d) { d.onOrientationChange(orientation); });
}
void RenderPluginArrayDelegate::onFrameResolved() {
    callSelectorOnArray(Sel::kOnFrameResolved, [](RenderPluginDelegate& d) { d.onFrameResolved(); });
}
void RenderPluginArrayDelegate::onDidBecomeActive() {
    callSelectorOnArray(Sel::kOnDidBecomeActive, [](RenderPluginDelegate& d) { d.onDidBecomeActive(); });
}
void RenderPluginArrayDelegate::onWillResignActive() {
    callSelectorOnArray(Sel::kOnWillResignActive, [](RenderPluginDelegate& d) { d.onWillResignActive(); });
}
void RenderPluginArrayDelegate::onDidReceiveMemoryWarning() {
    callSelectorOnArray(Sel::kOnDidReceiveMemoryWarning,
                        [](RenderPluginDelegate& d) { d.onDidReceiveMemoryWarning(); });
}
void RenderPluginArrayDelegate::onWillTerminate() {
    callSelectorOnArray(Sel::kOnWillTerminate, [](RenderPluginDelegate& d) { d.onWillTerminate(); });
}

// The one forwarder without a RespondsTo test, since the constructor sets this bit for every
// delegate. The others below do nothing when the bit is missing.
void RenderDelegateMainDisplayInited(TavroDisplaySurfaceBase* surface) {
    if (RenderPluginDelegate* d = CurrentRenderDelegate())
        d->mainDisplayInited(surface);
}
void RenderDelegateBeforeMainSurfaceRecreate(const RenderingSurfaceParams* params) {
    if (RenderPluginDelegate* d = CurrentRenderDelegate(); d != nullptr && d->RespondsTo(Sel::kOnBeforeMainDisplaySurfaceRecreate))
        d->onBeforeMainDisplaySurfaceRecreate(params);
}
void RenderDelegateAfterMainSurfaceRecreate() {
    if (RenderPluginDelegate* d = CurrentRenderDelegate(); d != nullptr && d->RespondsTo(Sel::kOnAfterMainDisplaySurfaceRecreate))
        d->onAfterMainDisplaySurfaceRecreate();
}
void RenderDelegateOrientationChange(int orientation) {
    if (RenderPluginDelegate* d = CurrentRenderDelegate(); d != nullptr && d->RespondsTo(Sel::kOnOrientationChange))
        d->onOrientationChange(orientation);
}
void RenderDelegateFrameResolved() {
    if (RenderPluginDelegate* d = CurrentRenderDelegate(); d != nullptr && d->RespondsTo(Sel::kOnFrameResolved))
        d->onFrameResolved();
}
