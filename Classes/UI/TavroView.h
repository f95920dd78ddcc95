#pragma once

#include "platform/ios/View.h"

// The layer a rendering view needs for the selected rendering API (a Metal layer for Metal, else a GL layer).
ios::LayerKind TavroRenderingLayerKind();

// A view whose layer the rendering surface draws into.
class TavroRenderingView : public ios::View {
public:
    explicit TavroRenderingView(const ios::Rect& frame) : ios::View(frame, TavroRenderingLayerKind()) {}
};

// The one view the game draws into: reports its pixel size and content orientation to the engine, rebuilds the
// main display's surface when its inputs changed, and hands touches to the engine.
class TavroView : public TavroRenderingView {
public:
    TavroView(const ios::Rect& frame, float scaleFactor);
    explicit TavroView(const ios::Rect& frame) : TavroView(frame, 1.0f) {}
    // A view over the main screen at its native scale.
    static TavroView* CreateFromMainScreen();

    void LayoutSubviews() override;
    void onUpdateSurfaceSize(ios::Size size);
    void willRotateTo(int orientation);
    void didRotate();
    int contentOrientation() const { return m_CurOrientation; }
    void recreateGLESSurfaceIfNeeded();
    void recreateGLESSurface();
    bool needsRecreate() const { return m_RecreateView; }

    void TouchesBegan(const ios::TouchSet& touches, const ios::TouchEvent& event) override;
    void TouchesMoved(const ios::TouchSet& touches, const ios::TouchEvent& event) override;
    void TouchesEnded(const ios::TouchSet& touches, const ios::TouchEvent& event) override;
    void TouchesCancelled(const ios::TouchSet& touches, const ios::TouchEvent& event) override;

private:
    ios::Size m_SurfaceSize;
    int m_CurOrientation = 1;
    bool m_RecreateView = false;
};

// Touches of the game view go to the engine's touch tracking through this hook (installed by touch tracking);
// phase 0 began, 1 moved, 2 ended, 3 cancelled.
using TavroTouchHandler = void (*)(int phase, const ios::TouchSet& touches, const ios::TouchEvent& event);
void SetTavroTouchHandler(TavroTouchHandler handler);
