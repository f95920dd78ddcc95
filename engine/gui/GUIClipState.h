#pragma once

#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

class InputEvent;

// One nested clip of the immediate-mode GUI: what is still visible of it (GUI space), how its contents scroll, and
// the point rendering treats as origin.
struct GUIClipEntry {
    Rectf visibleRect;
    Vector2f scrollOffset;
    Vector2f renderOffset;
};

// The clip stack of the GUI state. Every pass pushes a root clip (BeginOnGUI) and removes it (EndOnGUI); groups,
// scroll views and windows push and pop nested clips. Each change re-expresses the current event's mouse position
// in the innermost clip's local coordinates and decides whether the mouse is inside the visible area; during a
// repaint it also loads a projection that maps local coordinates to target pixels and clips drawing to the visible
// rectangle. Main thread only.
class GUIClipState {
public:
    void BeginOnGUI(InputEvent& event);
    void EndOnGUI(InputEvent& event);
    // After an exception in a pass: the stack is emptied, the event keeps its (local) mouse position.
    void EndThroughException() { m_Stack.clear(); }
    void Push(InputEvent& event, const Rectf& screenRect, Vector2f scrollOffset, Vector2f renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }

    // A screen point in the innermost clip's local coordinates; (0, 0) on an empty stack.
    Vector2f ToLocalPoint(Vector2f screenPoint) const;
    // The innermost clip's visible area in its own local coordinates.
    const Rectf& GetVisibleRect() const { return m_LocalVisibleRect; }
    bool IsMouseInside() const { return m_MouseInside; }
    size_t Depth() const { return m_Stack.size(); }
    const GUIClipEntry* Top() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }

    // The render target's size in pixels for repaint projections. Defaults to the screen size of the player hooks.
    using TargetSizeFunction = void (*)(int* width, int* height);
    static void SetTargetSizeFunction(TargetSizeFunction function);
    static void GetTargetSize(int& width, int& height);

private:
    void Apply(InputEvent& event);

    std::vector<GUIClipEntry> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsolutePreviousMousePosition;
    Rectf m_LocalVisibleRect;
    bool m_MouseInside = false;
};
