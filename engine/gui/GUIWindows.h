#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/GUIStyle.h"

// GUI windows: registered by script in every pass (GUI.Window), called back by the GUI manager's window steps at
// the right depth (BeginWindows sends input to the window under the mouse or with focus; EndWindows lays them out
// on Layout and paints them back to front on Repaint). Main thread only.
class GUIWindow {
public:
    int32_t id = 0;
    Rectf rect;
    int32_t depth = -1;
    GUIContent title;
    bool used = false;
    bool moved = false;
    bool forceRect = false;
    // What the script registered: the call that runs the window function (the script layer's window delegate with
    // its skin and style), and the frame style; both are replaced by every registration.
    std::function<void(GUIWindow& window)> function;
    std::shared_ptr<const void> keepAlive;
    const GUIStyle* style = nullptr;
    ColorRGBAf color{1, 1, 1, 1}, backgroundColor{1, 1, 1, 1}, contentColor{1, 1, 1, 1};
    Matrix4x4f matrix;
    bool enabled = true;
    IDList idList;

    void OnGUI(GUIState& state);
    void ReleaseReferences() {
        function = nullptr;
        keepAlive.reset();
        style = nullptr;
    }
};

class GUIWindowState {
public:
    std::vector<std::unique_ptr<GUIWindow>> windows;
    int32_t focusedWindowID = -1;
    bool needsSort = false;
    GUIWindow* currentWindow = nullptr;

    GUIWindow* Find(int32_t id) const;
    void Sort();
    void ReleaseReferences();
};

// Registration: answers the rectangle to store back (the one layout or MoveWindow set, exactly once).
Rectf DoWindow(GUIState& state, int32_t id, const Rectf& clientRect, std::function<void(GUIWindow&)> function,
               std::shared_ptr<const void> keepAlive, const GUIContent& title, const GUIStyle* style, bool forceRect);
void BeginWindows(GUIState& state, bool openClipPass);
void EndWindows(GUIState& state);
GUIWindow* GetFocusedWindow(GUIState& state);
Rectf GetWindowRect(GUIState& state, int32_t id);
void MoveWindow(GUIState& state, int32_t id, const Rectf& rect);
void FocusWindow(GUIState& state, int32_t id);
// Drags the window whose function runs by a press inside `dragArea` (window coordinates).
void DragWindow(GUIState& state, const Rectf& dragArea);
