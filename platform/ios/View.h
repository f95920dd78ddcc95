#pragma once

#include <memory>
#include <vector>

#include "platform/ios/Geometry.h"
#include "platform/ios/Layer.h"

namespace ios {

class Window;
class Touch;
class TouchEvent;
using TouchSet = std::vector<Touch*>;

// A rectangle of the view tree. Views do not own each other: whoever creates a view keeps it, and
// a destroyed view leaves its superview and lets go of its subviews.
class View {
public:
    enum AutoresizingMask : unsigned { kFlexibleWidth = 2, kFlexibleHeight = 16 };

    explicit View(const Rect& frame, LayerKind layerKind = LayerKind::kPlain);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Rect Frame() const { return m_Frame; }
    void SetFrame(const Rect& frame);
    Rect Bounds() const { return m_Bounds; }
    void SetBounds(const Rect& bounds);

    // Kept for the controllers that turn a view into an orientation; the stand-in draws nothing with it.
    AffineTransform Transform() const { return m_Transform; }
    void SetTransform(const AffineTransform& transform) { m_Transform = transform; }

    float ContentScaleFactor() const { return m_Layer->ContentsScale(); }
    void SetContentScaleFactor(float scale) { m_Layer->SetContentsScale(scale); }

    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    // Red, green, blue, alpha in 0..1; clear by default.
    const float* BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(float r, float g, float b, float a) {
        m_BackgroundColor[0] = r, m_BackgroundColor[1] = g, m_BackgroundColor[2] = b, m_BackgroundColor[3] = a;
    }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouch = enabled; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    void SetExclusiveTouch(bool exclusive) { m_ExclusiveTouch = exclusive; }
    bool IsUserInteractionEnabled() const { return m_UserInteraction; }
    void SetUserInteractionEnabled(bool enabled) { m_UserInteraction = enabled; }
    unsigned GetAutoresizingMask() const { return m_Autoresizing; }
    void SetAutoresizingMask(unsigned mask) { m_Autoresizing = mask; }
    bool IsAccessibilityElement() const { return m_AccessibilityElement; }
    void SetIsAccessibilityElement(bool element) { m_AccessibilityElement = element; }
    unsigned long long AccessibilityTraits() const { return m_AccessibilityTraits; }
    void SetAccessibilityTraits(unsigned long long traits) { m_AccessibilityTraits = traits; }

    Layer* GetLayer() const { return m_Layer.get(); }
    GLLayer* GetGLLayer() const { return m_Layer->AsGLLayer(); }
    MetalLayer* GetMetalLayer() const { return m_Layer->AsMetalLayer(); }

    View* Superview() const { return m_Superview; }
    const std::vector<View*>& Subviews() const { return m_Subviews; }
    // Adds on top (moving the view from any other superview).
    void AddSubview(View* view);
    void RemoveFromSuperview();
    void BringSubviewToFront(View* view);
    bool IsDescendantOf(const View* view) const;
    // The window the view is in, or null.
    virtual Window* GetWindow();

    // Point conversion between this view and another in the same window (null: the window).
    Point ConvertPointToView(Point point, const View* view) const;
    Point ConvertPointFromView(Point point, const View* view) const;
    Rect ConvertRectFromView(const Rect& rect, const View* view) const;

    void SetNeedsLayout() { m_NeedsLayout = true; }
    bool NeedsLayout() const { return m_NeedsLayout; }
    // Calls LayoutSubviews where a layout is pending, from this view down.
    void LayoutIfNeeded();
    virtual void LayoutSubviews() {}
    // The layout pass of every window (each run-loop turn).
    static void LayoutAllWindows();

    // The deepest visible, interactive view under a point in this view's coordinates, or null.
    View* HitTest(Point point);

    virtual void TouchesBegan(const TouchSet& touches, const TouchEvent& event) { (void)touches, (void)event; }
    virtual void TouchesMoved(const TouchSet& touches, const TouchEvent& event) { (void)touches, (void)event; }
    virtual void TouchesEnded(const TouchSet& touches, const TouchEvent& event) { (void)touches, (void)event; }
    virtual void TouchesCancelled(const TouchSet& touches, const TouchEvent& event) { (void)touches, (void)event; }

    // Point in window coordinates (the window's own view is at the root).
    Point PointToWindow(Point point) const;
    Point PointFromWindow(Point point) const;

    // Animations are not simulated; the switch is kept for callers that turn it on and off.
    static void SetAnimationsEnabled(bool enabled);
    static bool AreAnimationsEnabled();

private:
    void ResizeSubviews(Size oldSize);

    Rect m_Frame;
    Rect m_Bounds;
    AffineTransform m_Transform;
    std::unique_ptr<Layer> m_Layer;
    View* m_Superview = nullptr;
    std::vector<View*> m_Subviews;
    bool m_Hidden = false;
    float m_BackgroundColor[4] = {0, 0, 0, 0};
    bool m_MultipleTouch = false;
    bool m_ExclusiveTouch = false;
    bool m_UserInteraction = true;
    bool m_AccessibilityElement = false;
    bool m_NeedsLayout = true;
    unsigned m_Autoresizing = 0;
    unsigned long long m_AccessibilityTraits = 0;
};

} // namespace ios
