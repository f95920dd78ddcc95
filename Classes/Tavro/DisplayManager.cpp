/*
 * Keeps one connection per attached screen and drives its view and rendering surface through GL ES
 * or Metal, branching on the selected or stored API. A surface comes up in stages: createView
 * supplies the view, initRendering ties a surface record to the view's layer, and recreateSurface
 * builds the buffers and later rebuilds what changed. Frame start, teardown and present walk the
 * connections that have a surface, and a requested resolution takes effect at the end of present.
 * Screen notifications add and remove connections. The main display is a borrowed pointer into the
 * same map, so it must be cleared before its entry goes.
 */
#include "Classes/Tavro/DisplayManager.h"

#include <cmath>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/TavroView.h"
#include "engine/core/log/Log.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Window.h"
#include "platform/metal/MetalStandIn.h"

namespace {
// Owned here: made by Initialize or by the first Instance call, deleted by Destroy.
DisplayManager* s_Instance = nullptr;
} // namespace

DisplayConnection::DisplayConnection(ios::Screen* screen) : m_Screen(screen) {
    // The mode is switched before its size is read below, so the first screen size is that of the
    // preferred mode. Once a view exists, updateScreenSize replaces it with the view's size.
    if (m_Screen->HasPreferredMode())
        m_Screen->UsePreferredMode();
    m_Screen->SetOverscanCompensation(2);
    m_ScreenSize = m_Screen->CurrentModeSize();
}

DisplayConnection::~DisplayConnection() {
    // The surface goes first because it refers to the view's layer. The main screen's view is not
    // deleted here, since only m_OwnedView belongs to the connection.
    releaseSurface();
    m_OwnedView.reset();
    m_Window.reset();
}

void DisplayConnection::releaseSurface() {
    if (m_Surface != nullptr && m_Surface->api != apiMetal) {
        TavroDisplaySurfaceGLES* gles = surfaceGLES();
        ReleaseSystemSurfaceGLES(gles);
        ReleaseTargetSurfaceGLES(gles);
        ReleaseDepthBufferGLES(gles);
        ReleaseEngineBuffersGLES(gles);
        gles->layer = nullptr;
    } else if (m_Surface != nullptr) {
        TavroDisplaySurfaceMTL* mtl = surfaceMTL();
        // The frame is ended before the buffers it draws into are released.
        EndDisplayFrameMTL(mtl);
        ReleaseSystemSurfaceMTL(mtl);
        ReleaseTargetSurfaceMTL(mtl);
        ReleaseDepthBufferMTL(mtl);
        ReleaseEngineBuffersMTL(mtl);
        mtl->layer = nullptr;
    }
    m_Surface.reset();
    m_CommandQueue.reset();
}

// The typed views of the surface assert the API they name: callers branch on `api` first.
TavroDisplaySurfaceGLES* DisplayConnection::surfaceGLES() const {
    if (m_Surface == nullptr)
        return nullptr;
    // A missing surface gives null silently, while a surface of the other API also logs an error.
    // Code that does not know the API therefore has to test it before calling.
    if (m_Surface->api == apiMetal) {
        ErrorString("_surface->api != apiMetal");
        return nullptr;
    }
    return static_cast<TavroDisplaySurfaceGLES*>(m_Surface.get());
}

TavroDisplaySurfaceMTL* DisplayConnection::surfaceMTL() const {
    if (m_Surface == nullptr)
        return nullptr;
    if (m_Surface->api != apiMetal) {
        ErrorString("_surface->api == apiMetal");
        return nullptr;
    }
    return static_cast<TavroDisplaySurfaceMTL*>(m_Surface.get());
}

void DisplayConnection::createView(bool rendering, bool showRightAway) {
    // A view is made once; later calls change nothing, not even the window's visibility.
    if (m_View != nullptr)
        return;
    m_Window = std::make_unique<ios::Window>(m_Screen);
    if (m_Screen->IsMain()) {
        TavroAppController* controller = TavroAppController::Current();
        m_View = controller != nullptr ? controller->initTavroView() : nullptr;
        // The cast of a null view is null too, so a missing controller ends in the same error as a
        // view of the wrong class.
        if (dynamic_cast<TavroView*>(m_View) == nullptr) {
            ErrorString("You MUST use TavroView subclass as tavro view");
            return;
        }
    } else {
        m_OwnedView = rendering ? std::make_unique<TavroRenderingView>(m_Screen->Bounds())
                                : std::make_unique<ios::View>(m_Screen->Bounds());
        m_View = m_OwnedView.get();
    }
    // Both this factor and the pixel size computed next come from the screen's native scale, so
    // view and surface agree on the resolution.
    m_View->SetContentScaleFactor(m_Screen->NativeScale());
    updateScreenSize();
    if (showRightAway) {
        m_Window->AddSubview(m_View);
        m_Window->MakeKeyAndVisible();
    }
}

void DisplayConnection::shouldShowWindow(bool show) {
    if (m_Window == nullptr)
        return;
    m_Window->SetHidden(!show);
    // Hiding also takes the window off its screen; showing puts it back on the connection's own
    // screen.
    m_Window->SetScreen(show ? m_Screen : nullptr);
}

void DisplayConnection::updateScreenSize() {
    if (m_View == nullptr)
        return;
    // Layer bounds times native scale give pixels: 320 x 568 at scale 2 becomes 640 x 1136.
    // Without a view the earlier size stays.
    const ios::Size bounds = m_View->GetLayer()->BoundsSize();
    const float scale = m_Screen->NativeScale();
    m_ScreenSize = ios::Size{bounds.width * scale, bounds.height * scale};
}

void DisplayConnection::initRendering() {
    // Safe to repeat: an existing surface is kept. Without a view there is no layer to draw to, so
    // no surface is made and callers must expect null.
    if (m_Surface != nullptr || m_View == nullptr)
        return;
    if (TavroSelectedRenderingAPI() == apiMetal) {
        auto surface = std::make_unique<TavroDisplaySurfaceMTL>();
        surface->layer = m_View->GetMetalLayer();
        surface->device = TavroMetalDevice();
        // Without a device the queue stays null, and IosStartGraphics refuses to start Metal
        // without a queue.
        if (surface->device != nullptr)
            m_CommandQueue = surface->device->newCommandQueue();
        surface->commandQueue = m_CommandQueue;
        m_Surface = std::move(surface);
        return;
    }
    auto surface = std::make_unique<TavroDisplaySurfaceGLES>();
    surface->layer = m_View->GetGLLayer();
    // Each GL ES surface gets its own context made from the main one. Textures and renderbuffers
    // are shared between them, framebuffer objects are not.
    surface->context = MakeRenderingContext(TavroMainGLContext());
    // Stored explicitly because GL ES 2 and 3 use the same surface type.
    surface->api = TavroSelectedRenderingAPI();
    m_Surface = std::move(surface);
}

void DisplayConnection::recreateSurface(const RenderingSurfaceParams& params) {
    initRendering();
    updateScreenSize();
    TavroDisplaySurfaceBase* surface = m_Surface.get();
    if (surface == nullptr)
        return;
    const unsigned screenW = unsigned(m_ScreenSize.width);
    const unsigned screenH = unsigned(m_ScreenSize.height);
    // All comparisons read the values of the last build, so they must come before the assignments
    // further down overwrite them.
    const bool sizeChanged = surface->systemW != screenW || surface->systemH != screenH;
    const bool samplesChanged = g_HasMultisample && surface->msaaSamples != params.samples;
    const int w = params.renderW, h = params.renderH;

    // A render size below 1 means the full screen size. With a 640 wide system and a 320 wide
    // target, asking for -1 finds 320 != 640 and rebuilds; asking for 320 again leaves the width
    // alone.
    bool rebuildTarget =
        sizeChanged || (w >= 1 && unsigned(w) != surface->targetW) || (h >= 1 && unsigned(h) != surface->targetH) ||
        (w < 1 && surface->targetW != surface->systemW) || (h < 1 && surface->targetH != surface->systemH);
    // Depth must match the target's size, so it follows every size change. Otherwise a new sample
    // count rebuilds both, the texture cache setting only the target, and the depth format only
    // the depth buffer.
    bool rebuildDepth = rebuildTarget;
    if (!rebuildTarget) {
        rebuildTarget = samplesChanged || (surface->useCVTextureCache != 0) != params.useCVTextureCache;
        rebuildDepth = samplesChanged || (surface->use24bitDepth != 0) != params.use24bitDepth;
    }

    // The build functions receive nothing but the surface, so the new settings have to be stored
    // before any of them runs.
    surface->useCVTextureCache = params.useCVTextureCache;
    surface->use32bitColor = params.use32bitColor;
    surface->use24bitDepth = params.use24bitDepth;
    surface->systemW = screenW;
    surface->systemH = screenH;
    surface->targetW = w >= 1 ? unsigned(w) : surface->systemW;
    surface->targetH = h >= 1 ? unsigned(h) : surface->systemH;
    // Without multisample support the count is held at 0, matching samplesChanged, which then
    // ignores the requested count.
    surface->msaaSamples = g_HasMultisample ? params.samples : 0;

    if (surface->api == apiMetal) {
        TavroDisplaySurfaceMTL* mtl = surfaceMTL();
        // The drawable's texture is held only inside a frame, so outside one the system surface is always rebuilt
        // (which only configures the layer).
        const bool rebuildSystem = sizeChanged || !mtl->systemColorRB;
        if (rebuildSystem)
            BuildSystemSurfaceMTL(mtl);
        if (rebuildTarget)
            BuildTargetSurfaceMTL(mtl);
        if (rebuildDepth)
            BuildDepthBufferMTL(mtl);
        // The engine's buffers follow the system and target surfaces, so they are built last and
        // only when one of those was.
        if (rebuildSystem || rebuildTarget)
            BuildEngineBuffersMTL(mtl);
        return;
    }
    TavroDisplaySurfaceGLES* gles = surfaceGLES();
    // A framebuffer name of 0 means it has not been built, even if the size is unchanged.
    const bool rebuildSystem = sizeChanged || gles->systemFB == 0;
    if (rebuildSystem)
        BuildSystemSurfaceGLES(gles);
    if (rebuildTarget)
        BuildTargetSurfaceGLES(gles);
    // A rebuilt system framebuffer lost its depth attachment when it carried the depth buffer.
    if (rebuildDepth || (rebuildSystem && gles->depthRB == 0))
        BuildDepthBufferGLES(gles);
    if (rebuildSystem || rebuildTarget)
        BuildEngineBuffersGLES(gles);
}

void DisplayConnection::present() {
    if (m_Surface == nullptr)
        return;
    if (m_Surface->api == apiMetal) {
        TavroDisplaySurfaceMTL* mtl = surfaceMTL();
        PreparePresentMTL(mtl); // tells the render delegate itself, after the scale to the screen
        PresentSurfaceMTL(mtl);
    } else {
        PreparePresentGLES(surfaceGLES()); // tells the render delegate itself, before the scale to the screen
        PresentSurfaceGLES(surfaceGLES());
    }
    // A requested resolution waits until the frame has been presented, so the buffers holding that
    // frame are not replaced before it is shown.
    if (m_NeedRecreateSurface) {
        RenderingSurfaceParams params;
        // Only the size changes: the remaining settings are carried over from the current surface.
        params.samples = m_Surface->msaaSamples;
        params.renderW = int(m_RequestedRenderingSize.width);
        params.renderH = int(m_RequestedRenderingSize.height);
        params.use32bitColor = m_Surface->use32bitColor != 0;
        params.use24bitDepth = m_Surface->use24bitDepth != 0;
        params.useCVTextureCache = m_Surface->cvTextureCache != nullptr;
        recreateSurface(params);
        m_NeedRecreateSurface = false;
        // Records the size really in use: after a request of -1 on a 640 x 1136 screen this holds
        // 640 x 1136.
        m_RequestedRenderingSize = ios::Size{float(m_Surface->targetW), float(m_Surface->targetH)};
    }
}

void DisplayConnection::requestRenderingResolution(float width, float height) {
    // Nothing is rebuilt yet, and the last request before a present wins. Sizes are cut to whole
    // pixels there, so 0.5 becomes 0 and selects the full screen size.
    m_RequestedRenderingSize = ios::Size{width, height};
    m_NeedRecreateSurface = true;
}

DisplayManager& DisplayManager::Initialize() {
    if (s_Instance != nullptr) {
        ErrorString("[DisplayManager Initialize] called after creating handler");
        return *s_Instance;
    }
    s_Instance = new DisplayManager();
    return *s_Instance;
}

DisplayManager& DisplayManager::Instance() {
    // The pointer is set only after the constructor returns, so nothing run from the constructor
    // may call Instance: it would find null and start constructing another manager.
    if (s_Instance == nullptr)
        s_Instance = new DisplayManager();
    return *s_Instance;
}

void DisplayManager::Destroy() {
    delete s_Instance;
    s_Instance = nullptr;
}

DisplayManager::DisplayManager() {
    ios::NotificationCenter& center = ios::NotificationCenter::Default();
    // The handlers capture this manager, so both observer handles are kept for removal in the
    // destructor.
    m_ConnectObserver =
        center.AddObserver(ios::kScreenDidConnectNotification, nullptr, [this](const ios::Notification& note) {
            screenDidConnect(static_cast<ios::Screen*>(const_cast<void*>(note.object)));
        });
    m_DisconnectObserver =
        center.AddObserver(ios::kScreenDidDisconnectNotification, nullptr, [this](const ios::Notification& note) {
            screenDidDisconnect(static_cast<ios::Screen*>(const_cast<void*>(note.object)));
        });
    for (ios::Screen* screen : ios::Screen::Screens())
        registerScreen(screen);
    // Covers a screen list that comes back empty while a main screen exists.
    if (m_Connections.empty() && ios::Screen::Main() != nullptr)
        registerScreen(ios::Screen::Main());
    // Looked up after registration; null when the main screen has no connection.
    m_MainDisplay = display(ios::Screen::Main());
}

DisplayManager::~DisplayManager() {
    // Observers go first, so no screen notification can reach a manager whose connections are
    // being destroyed.
    ios::NotificationCenter::Default().RemoveObserver(m_ConnectObserver);
    ios::NotificationCenter::Default().RemoveObserver(m_DisconnectObserver);
    m_MainDisplay = nullptr;
    m_Connections.clear();
}

void DisplayManager::registerScreen(ios::Screen* screen) {
    // Refusing null keeps it out of the map's keys, so display(nullptr) answers null.
    if (screen != nullptr)
        m_Connections[screen] = std::make_unique<DisplayConnection>(screen);
}

DisplayConnection* DisplayManager::display(ios::Screen* screen) const {
    auto found = m_Connections.find(screen);
    return found != m_Connections.end() ? found->second.get() : nullptr;
}

// Brings a screen up on demand: view first, then surface and buffers. The returned connection can
// still lack a surface, for instance when its view could not be made.
DisplayConnection* DisplayManager::ensureRendering(ios::Screen* screen) {
    DisplayConnection* connection = display(screen);
    // No rendering API yet: there is no main context or device to build a surface for.
    if (connection == nullptr || TavroSelectedRenderingAPI() == apiNone)
        return connection;
    if (connection->view() == nullptr)
        connection->createView(true);
    TavroDisplaySurfaceBase* surface = connection->surface();
    // On Metal a layer is enough, since the drawable is taken per frame; on GL ES the system
    // framebuffer must have been built.
    const bool presentable =
        surface != nullptr && (surface->api == apiMetal ? connection->surfaceMTL()->layer != nullptr
                                                        : connection->surfaceGLES()->systemFB != 0);
    if (presentable)
        return connection;
    RenderingSurfaceParams params;
    // Starts without multisampling and at full screen size; the colour and depth formats come from
    // the player settings.
    params.samples = 0;
    params.renderW = -1;
    params.renderH = -1;
    params.use32bitColor = IosUse32BitDisplayBuffer();
    params.use24bitDepth = IosUse24BitDepthBuffer();
    params.useCVTextureCache = false;
    connection->recreateSurface(params);
    // Building another screen's surface bound its own context and framebuffer: the main display's frame resumes.
    if (TavroSelectedRenderingAPI() != apiMetal)
        MakeContextCurrent(TavroMainGLContext());
    if (m_MainDisplay != nullptr && m_MainDisplay->surface() != nullptr) {
        if (m_MainDisplay->surface()->api == apiMetal)
            StartDisplayFrameMTL(m_MainDisplay->surfaceMTL());
        else
            StartDisplayFrameGLES(m_MainDisplay->surfaceGLES());
    }
    return connection;
}

void DisplayManager::updateDisplayListInTavro() {
    // This counts connections through Instance, so it must not be reached from the constructor.
    IosUpdateDisplayList();
}

void DisplayManager::prepareFrameRendering() {
    if (TavroSelectedRenderingAPI() == apiMetal)
        PrepareFrameRenderingMTL();
    else
        PrepareFrameRenderingGLES();
}

void DisplayManager::startFrameRendering() {
    enumerateDisplaysWithBlock([](DisplayConnection& connection) {
        // The enumeration skips connections without a surface, which is why the surface is used
        // here unchecked.
        if (connection.surface()->api == apiMetal)
            StartDisplayFrameMTL(connection.surfaceMTL());
        else
            StartDisplayFrameGLES(connection.surfaceGLES());
    });
}

void DisplayManager::teardownRendering() {
    // Every display's frame is ended before the teardown step shared by all displays.
    enumerateDisplaysWithBlock([](DisplayConnection& connection) {
        if (connection.surface()->api == apiMetal)
            EndDisplayFrameMTL(connection.surfaceMTL());
        else
            EndDisplayFrameGLES(connection.surfaceGLES());
    });
    if (TavroSelectedRenderingAPI() == apiMetal)
        TeardownFrameRenderingMTL();
    else
        TeardownFrameRenderingGLES();
}

void DisplayManager::present() {
    enumerateDisplaysWithBlock([](DisplayConnection& connection) { connection.present(); });
}

void DisplayManager::screenDidConnect(ios::Screen* screen) {
    registerScreen(screen);
    // Sent after registration so that the reported count includes the new screen.
    updateDisplayListInTavro();
}

void DisplayManager::screenDidDisconnect(ios::Screen* screen) {
    auto found = m_Connections.find(screen);
    if (found != m_Connections.end()) {
        // Cameras still drawing into this display are detached while its buffers exist. That call
        // also waits for the GPU, so the buffers are no longer in use when the entry is erased.
        if (TavroDisplaySurfaceBase* surface = found->second->surface())
            IosDetachDisplayCameras(surface->engineColorBuffer, surface->engineDepthBuffer);
        // The connection is freed with its entry: its surface buffers, view and window go with it.
        if (m_MainDisplay == found->second.get())
            m_MainDisplay = nullptr;
        m_Connections.erase(found);
    }
    // Runs after the erase, so the count leaves this screen out, and also for a screen that had no
    // connection.
    updateDisplayListInTavro();
}

ios::GLContext* TavroMainDisplayGLContext() {
    // Asking does not make a display manager (a frame sampler asks before any display exists).
    DisplayConnection* main = s_Instance != nullptr ? s_Instance->mainDisplay() : nullptr;
    TavroDisplaySurfaceBase* base = main != nullptr ? main->surface() : nullptr;
    // The API is tested first because surfaceGLES would log an error on Metal. The context
    // returned below stays owned by the surface, so callers must not keep it past the surface's
    // release.
    TavroDisplaySurfaceGLES* surface = base != nullptr && base->api != apiMetal ? main->surfaceGLES() : nullptr;
    return surface != nullptr ? surface->context.get() : nullptr;
}
