/*
 * Keeps the engine's drawing size in step with the game view and rebuilds the main display's
 * surface when the two differ. A layout reports the new pixel size at once but only marks the
 * surface as outdated; the rebuild follows in didRotate or recreateGLESSurfaceIfNeeded, and
 * recreateGLESSurface clears the mark. A rotation therefore runs as willRotateTo, layout,
 * didRotate, with the orientation stored first so that the layout's report carries it. Touches
 * take a separate path, through one process-wide handler.
 */
#include "Classes/UI/TavroView.h"

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/Screen.h"

namespace {

// Null until SetTavroTouchHandler is called; touches that arrive while it is null are dropped.
TavroTouchHandler s_TouchHandler = nullptr;

void HandTouches(int phase, const ios::TouchSet& touches, const ios::TouchEvent& event) {
    if (s_TouchHandler != nullptr)
        s_TouchHandler(phase, touches, event);
}

// The interaction trait: the view takes touches directly, as a game surface does.
constexpr unsigned long long kAllowsDirectInteraction = 1ull << 13;

} // namespace

// The base view asks for this once, while it is constructed, so a view gets the layer kind of the
// API selected at that moment.
ios::LayerKind TavroRenderingLayerKind() {
    switch (TavroSelectedRenderingAPI()) {
    case apiOpenGLES2:
    case apiOpenGLES3: return ios::LayerKind::kGLES;
    case apiMetal: return ios::LayerKind::kMetal;
    default: return ios::LayerKind::kPlain; // no API chosen: nothing to render into
    }
}

void SetTavroTouchHandler(TavroTouchHandler handler) {
    s_TouchHandler = handler;
}

TavroView::TavroView(const ios::Rect& frame, float scaleFactor) : TavroRenderingView(frame) {
    SetMultipleTouchEnabled(true);
    SetExclusiveTouch(true);
    SetContentScaleFactor(scaleFactor);
    SetIsAccessibilityElement(true);
    SetAccessibilityTraits(kAllowsDirectInteraction);
    // Must come after the scale factor is set, because the pixel size is multiplied by it. It also
    // fills m_SurfaceSize, so a first layout at the same size does not mark the surface for a
    // rebuild.
    onUpdateSurfaceSize(frame.size);
    // The drawable's texture is read back (screenshots, the scale to the screen), not only drawn into.
    if (ios::MetalLayer* layer = GetMetalLayer())
        layer->SetFramebufferOnly(false);
}

// The caller owns the returned view. Without a main screen it covers 320 by 480 points at scale 1.
TavroView* TavroView::CreateFromMainScreen() {
    ios::Screen* screen = ios::Screen::Main();
    if (screen == nullptr)
        return new TavroView(ios::MakeRect(0, 0, 320, 480), 1.0f);
    return new TavroView(screen->Bounds(), screen->NativeScale());
}

void TavroView::LayoutSubviews() {
    const ios::Size size = Bounds().size;
    // Compared before onUpdateSurfaceSize overwrites m_SurfaceSize; afterwards the sizes would
    // match and a resize would go unnoticed. The mark is not taken back here, so a second layout
    // at an unchanged size still leaves the rebuild pending.
    if (size.width != m_SurfaceSize.width || size.height != m_SurfaceSize.height)
        m_RecreateView = true;
    onUpdateSurfaceSize(size);
    TavroRenderingView::LayoutSubviews();
}

void TavroView::onUpdateSurfaceSize(ios::Size size) {
    m_SurfaceSize = size;
    // Points become pixels with any fraction cut off: 375 by 667 points at scale 2 give 750 by
    // 1334.
    const unsigned width = unsigned(size.width * ContentScaleFactor());
    const unsigned height = unsigned(size.height * ContentScaleFactor());
    // An orientation outside 1 to 4 is reported as 1, while m_CurOrientation keeps the value it
    // was given.
    IosSetSystemSize(width, height, m_CurOrientation >= 1 && m_CurOrientation <= 4 ? m_CurOrientation : 1);
    if (ios::MetalLayer* layer = GetMetalLayer())
        layer->SetDrawableSize(int(width), int(height));
}

void TavroView::willRotateTo(int orientation) {
    // Stored before anyone is told, so a delegate or observer that asks contentOrientation() gets
    // the new value. The engine learns it with the next onUpdateSurfaceSize.
    m_CurOrientation = orientation;
    // Every change of the content orientation reaches the render delegate, a system rotation's as much as a forced one.
    RenderDelegateOrientationChange(orientation);
    ios::NotificationCenter::Default().Post("kTavroViewWillRotate", this);
}

void TavroView::didRotate() {
    if (m_RecreateView) {
        recreateGLESSurface();
        // With graphics ready, recreateGLESSurface has already stepped one frame under
        // suppressPresent. That flag is false again by now, so this second step runs without it.
        if (GetTavroShellState().playerStarted && !IosIsPaused()) {
            if (TavroAppController* controller = TavroAppController::Current())
                controller->frameStep(false);
        }
    }
    ios::NotificationCenter::Default().Post("kTavroViewDidRotate", this);
}

void TavroView::recreateGLESSurfaceIfNeeded() {
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    TavroDisplaySurfaceBase* surface = main != nullptr ? main->surface() : nullptr;
    if (surface == nullptr) {
        recreateGLESSurface();
        return;
    }
    unsigned renderW = 0, renderH = 0, systemW = 0, systemH = 0;
    IosGetRenderingSize(&renderW, &renderH);
    IosGetSystemSize(&systemW, &systemH);
    // One difference is enough for a rebuild. The sample count matters only where multisampling
    // exists, and a pending mark forces the rebuild even when every value agrees.
    const bool same = (surface->use32bitColor != 0) == IosUse32BitDisplayBuffer() &&
                      (surface->use24bitDepth != 0) == IosUse24BitDepthBuffer() && surface->targetW == renderW &&
                      surface->targetH == renderH && surface->systemW == systemW && surface->systemH == systemH &&
                      (!g_HasMultisample || surface->msaaSamples == IosAntiAliasingSamples(0)) && !m_RecreateView;
    if (!same)
        recreateGLESSurface();
}

void TavroView::recreateGLESSurface() {
    TavroShellState& state = GetTavroShellState();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    if (state.graphicsReady && main != nullptr) {
        RenderingSurfaceParams params;
        params.samples = IosAntiAliasingSamples(0);
        unsigned renderW = 0, renderH = 0;
        IosGetRenderingSize(&renderW, &renderH);
        params.renderW = int(renderW);
        params.renderH = int(renderH);
        params.use32bitColor = IosUse32BitDisplayBuffer();
        params.use24bitDepth = IosUse24BitDepthBuffer();
        params.useCVTextureCache = false;
        // The delegate gets the parameters by address before the display uses them, so a change
        // made through that pointer goes into the new surface.
        RenderDelegateBeforeMainSurfaceRecreate(&params);
        main->recreateSurface(params);
        if (TavroDisplaySurfaceBase* surface = main->surface())
            IosAfterSurfaceRecreated(surface->engineColorBuffer, surface->engineDepthBuffer);
        // Only once the engine draws into the new buffers, so a delegate finds them in use.
        RenderDelegateAfterMainSurfaceRecreate();
        if (state.playerStarted) {
            state.suppressPresent = true;
            if (!IosIsPaused()) {
                if (TavroAppController* controller = TavroAppController::Current())
                    controller->frameStep(false);
            }
            state.suppressPresent = false;
        }
    }
    // Cleared even when graphics were not ready and nothing was rebuilt;
    // recreateGLESSurfaceIfNeeded still compares the sizes and formats by itself.
    m_RecreateView = false;
}

void TavroView::TouchesBegan(const ios::TouchSet& touches, const ios::TouchEvent& event) {
    HandTouches(0, touches, event);
}

void TavroView::TouchesMoved(const ios::TouchSet& touches, const ios::TouchEvent& event) {
    HandTouches(1, touches, event);
}

void TavroView::TouchesEnded(const ios::TouchSet& touches, const ios::TouchEvent& event) {
    HandTouches(2, touches, event);
}

void TavroView::TouchesCancelled(const ios::TouchSet& touches, const ios::TouchEvent& event) {
    HandTouches(3, touches, event);
}
