#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Classes/Tavro/GlesHelper.h"
#include "Classes/Tavro/MetalHelper.h"
#include "platform/ios/Geometry.h"

namespace ios {
class Screen;
class View;
class Window;
} // namespace ios

// What a surface is rebuilt with.
struct RenderingSurfaceParams {
    int samples = 0;
    int renderW = -1;
    int renderH = -1;
    bool use32bitColor = true;
    bool use24bitDepth = true;
    bool useCVTextureCache = false;
};

// One screen's window, view and (once rendering starts on it) rendering surface.
class DisplayConnection {
public:
    explicit DisplayConnection(ios::Screen* screen);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    void createView(bool rendering) { createView(rendering, true); }
    void createView(bool rendering, bool showRightAway);
    void shouldShowWindow(bool show);
    void updateScreenSize();
    void initRendering();
    // Rebuilds what the parameters changed; the game view tells the render delegate around the main display's.
    void recreateSurface(const RenderingSurfaceParams& params);
    void present();
    void requestRenderingResolution(float width, float height);

    ios::Screen* screen() const { return m_Screen; }
    ios::Window* window() const { return m_Window.get(); }
    ios::View* view() const { return m_View; }
    ios::Size screenSize() const { return m_ScreenSize; }
    TavroDisplaySurfaceBase* surface() const { return m_Surface.get(); }
    // Null when there is no surface or it is not of that API.
    TavroDisplaySurfaceGLES* surfaceGLES() const;
    TavroDisplaySurfaceMTL* surfaceMTL() const;
    bool needRecreateSurface() const { return m_NeedRecreateSurface; }

private:
    void releaseSurface();
    bool m_NeedRecreateSurface = false;
    ios::Size m_RequestedRenderingSize{-1.0f, -1.0f};
    ios::Screen* m_Screen;
    std::unique_ptr<ios::Window> m_Window;
    ios::View* m_View = nullptr; // the main screen's is the game view, owned by the application controller
    std::unique_ptr<ios::View> m_OwnedView;
    ios::Size m_ScreenSize;
    std::unique_ptr<TavroDisplaySurfaceBase> m_Surface;
    // Metal: the connection's command queue over the process-wide device.
    std::shared_ptr<metal::CommandQueue> m_CommandQueue;
};

// The connections of all attached screens; follows screens being connected and disconnected and runs the
// per-frame rendering bracket over every connection that has a surface.
class DisplayManager {
public:
    // Creates the instance; a second call fails its check and keeps the first.
    static DisplayManager& Initialize();
    static DisplayManager& Instance();
    // Forgets the instance (application shut-down, tests).
    static void Destroy();

    DisplayConnection* mainDisplay() const { return m_MainDisplay; }
    int displayCount() const { return int(m_Connections.size()); }
    DisplayConnection* display(ios::Screen* screen) const;
    bool displayAvailable(ios::Screen* screen) const { return display(screen) != nullptr; }
    // The screen's connection made ready for rendering: a display is set up by its first query (size, buffers,
    // resolution request), not by activating it. Null for a screen without a connection; before graphics started
    // the connection is returned without a surface.
    DisplayConnection* ensureRendering(ios::Screen* screen);
    void updateDisplayListInTavro();
    template <typename Block> void enumerateDisplaysWithBlock(Block block) {
        for (auto& entry : m_Connections) {
            if (entry.second->surface() != nullptr)
                block(*entry.second);
        }
    }
    void prepareFrameRendering();
    void startFrameRendering();
    void teardownRendering();
    void present();

    ~DisplayManager();

private:
    DisplayManager();
    void registerScreen(ios::Screen* screen);
    void screenDidConnect(ios::Screen* screen);
    void screenDidDisconnect(ios::Screen* screen);

    std::map<ios::Screen*, std::unique_ptr<DisplayConnection>> m_Connections;
    DisplayConnection* m_MainDisplay = nullptr;
    uint64_t m_ConnectObserver = 0;
    uint64_t m_DisconnectObserver = 0;
};

// The rendering context of the main display's GL ES surface; null without a main display or before its surface
// is made, and on Metal.
ios::GLContext* TavroMainDisplayGLContext();
