/*
 * Keeps the tree of views: geometry, parent links, layout and the search for the view under a
 * point. Each view holds raw pointers up to its superview and down to its subviews, and the
 * methods that add, remove or destroy a view change both ends together. A size change resizes
 * flexible subviews at once but only marks layout as pending; LayoutIfNeeded runs it later. Point
 * conversion goes through the root's coordinates.
 */
#include "platform/ios/View.h"

#include <algorithm>

#include "platform/ios/Touch.h"
#include "platform/ios/Window.h"

namespace ios {
namespace {
bool s_AnimationsEnabled = true;
} // namespace

View::View(const Rect& frame, LayerKind layerKind)
    : m_Frame(frame), m_Bounds(MakeRect(0.0f, 0.0f, frame.size.width, frame.size.height)) {
    if (layerKind == LayerKind::kGLES)
        m_Layer = std::make_unique<GLLayer>(this);
    else if (layerKind == LayerKind::kMetal)
        m_Layer = std::make_unique<MetalLayer>(this);
    else
        m_Layer = std::make_unique<Layer>(this);
}

View::~View() {
    // A touch in progress must not keep pointing at a dead view.
    ForgetTouchesOfView(this);
    RemoveFromSuperview();
    // The subviews outlive this view, so their parent pointers are cleared; otherwise their own
    // removal would reach into freed memory.
    for (View* subview : m_Subviews)
        subview->m_Superview = nullptr;
    m_Subviews.clear();
}

void View::SetFrame(const Rect& frame) {
    Size oldSize = m_Bounds.size;
    m_Frame = frame;
    m_Bounds.size = frame.size;
    // A pure move leaves layout and subviews alone; only a new size touches them.
    if (!(oldSize == frame.size)) {
        m_NeedsLayout = true;
        ResizeSubviews(oldSize);
    }
}

void View::SetBounds(const Rect& bounds) {
    Size oldSize = m_Bounds.size;
    // The frame keeps its centre, as the bounds grow or shrink around it.
    float centerX = m_Frame.origin.x + m_Frame.size.width * 0.5f;
    float centerY = m_Frame.origin.y + m_Frame.size.height * 0.5f;
    m_Bounds = bounds;
    // A frame at (10, 10) of 100 x 100 given 50 x 50 bounds keeps its centre (60, 60) and becomes
    // (35, 35) of 50 x 50.
    m_Frame = MakeRect(centerX - bounds.size.width * 0.5f, centerY - bounds.size.height * 0.5f, bounds.size.width,
                       bounds.size.height);
    if (!(oldSize == bounds.size)) {
        m_NeedsLayout = true;
        ResizeSubviews(oldSize);
    }
}

// Adds the whole size difference to each flexible dimension and leaves origins as they are: a
// parent going from 100 to 120 wide makes an 80 wide flexible subview 100. SetFrame carries the
// change further down.
void View::ResizeSubviews(Size oldSize) {
    float dw = m_Bounds.size.width - oldSize.width;
    float dh = m_Bounds.size.height - oldSize.height;
    for (View* subview : m_Subviews) {
        Rect frame = subview->Frame();
        if (subview->m_Autoresizing & kFlexibleWidth)
            frame.size.width += dw;
        if (subview->m_Autoresizing & kFlexibleHeight)
            frame.size.height += dh;
        if (!(frame == subview->Frame()))
            subview->SetFrame(frame);
    }
}

void View::AddSubview(View* view) {
    // Refusing an ancestor keeps the tree free of cycles, on which the upward walks would not end.
    if (view == nullptr || view == this || IsDescendantOf(view))
        return;
    // A view already in this one is taken out first too, so adding it again moves it to the front
    // without a duplicate.
    view->RemoveFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(view);
    view->m_NeedsLayout = true;
}

void View::RemoveFromSuperview() {
    if (m_Superview == nullptr)
        return;
    auto& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
}

void View::BringSubviewToFront(View* view) {
    auto it = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (it == m_Subviews.end())
        return;
    m_Subviews.erase(it);
    m_Subviews.push_back(view);
}

bool View::IsDescendantOf(const View* view) const {
    for (const View* v = this; v != nullptr; v = v->m_Superview)
        if (v == view)
            return true;
    return false;
}

Window* View::GetWindow() {
    View* root = this;
    while (root->m_Superview != nullptr)
        root = root->m_Superview;
    // The call is virtual, so a root that is a window can answer for itself; a plain root ends
    // here with null.
    return root == this ? nullptr : root->GetWindow();
}

Point View::PointToWindow(Point point) const {
    // Stops before the root, whose own frame does not count. With a frame at (10, 20) inside a
    // parent framed at (100, 50) with bounds origin (0, 30), point (1, 1) becomes (11, 21), then
    // (111, 41).
    for (const View* v = this; v != nullptr && v->m_Superview != nullptr; v = v->m_Superview) {
        point.x += v->m_Frame.origin.x - v->m_Bounds.origin.x;
        point.y += v->m_Frame.origin.y - v->m_Bounds.origin.y;
    }
    return point;
}

Point View::PointFromWindow(Point point) const {
    // The conversion only shifts points, so subtracting the converted origin reverses it.
    Point origin = PointToWindow(Point{});
    return Point{point.x - origin.x, point.y - origin.y};
}

Point View::ConvertPointToView(Point point, const View* view) const {
    Point inWindow = PointToWindow(point);
    return view != nullptr ? view->PointFromWindow(inWindow) : inWindow;
}

Point View::ConvertPointFromView(Point point, const View* view) const {
    Point inWindow = view != nullptr ? view->PointToWindow(point) : point;
    return PointFromWindow(inWindow);
}

Rect View::ConvertRectFromView(const Rect& rect, const View* view) const {
    Point origin = ConvertPointFromView(rect.origin, view);
    return Rect{origin, rect.size};
}

void View::LayoutIfNeeded() {
    if (m_NeedsLayout) {
        // Cleared before the call, so a layout requested inside LayoutSubviews stays pending for
        // the next pass.
        m_NeedsLayout = false;
        LayoutSubviews();
    }
    // Copy: a layout may add or remove subviews.
    std::vector<View*> subviews = m_Subviews;
    for (View* subview : subviews)
        if (std::find(m_Subviews.begin(), m_Subviews.end(), subview) != m_Subviews.end())
            subview->LayoutIfNeeded();
}

void View::LayoutAllWindows() {
    for (Window* window : Window::AllWindows())
        window->LayoutIfNeeded();
}

View* View::HitTest(Point point) {
    if (m_Hidden || !m_UserInteraction || !m_Bounds.Contains(point))
        return nullptr;
    // The last subview is on top, so the search runs backwards. Parts of a subview outside this
    // view's bounds are not hit, as the bounds test comes first.
    for (auto it = m_Subviews.rbegin(); it != m_Subviews.rend(); ++it) {
        View* subview = *it;
        Point inSubview{point.x - subview->m_Frame.origin.x + subview->m_Bounds.origin.x,
                        point.y - subview->m_Frame.origin.y + subview->m_Bounds.origin.y};
        if (View* hit = subview->HitTest(inSubview))
            return hit;
    }
    return this;
}

void View::SetAnimationsEnabled(bool enabled) {
    s_AnimationsEnabled = enabled;
}

bool View::AreAnimationsEnabled() {
    return s_AnimationsEnabled;
}

} // namespace ios
