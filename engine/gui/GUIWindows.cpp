/*
 * Keeps the list of GUI windows, sends input to one of them and paints them in order. DoWindow
 * only registers a window and its function; the calls come from BeginWindows, before the caller's
 * own controls, and EndWindows, after them. Event type 8 refreshes the list: BeginWindows marks
 * the windows unused, DoWindow marks those registered again, and EndWindows erases the rest and
 * runs the others. Functions registered then are kept for the next event's BeginWindows and
 * released at the end of that event. The list is ordered front to back by depth, which both hit
 * testing and painting rely on.
 */
#include "engine/gui/GUIWindows.h"

#include <algorithm>

namespace {

bool WindowContainsMouse(GUIState& state, GUIWindow& window) {
    // The window's matrix moves a copy's mouse position; the live event stays as the controls see it (the callers
    // restore the clip stack's matrix).
    InputEvent event = state.GetCurrentEvent();
    state.GetClipState().SetMatrix(event, window.matrix);
    const float x = event.mousePositionX, y = event.mousePositionY;
    const Rectf& r = window.rect;
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// The list must exist and be sorted, since the first hit is taken as the front window. The last
// tested window's matrix stays in the clip state.
GUIWindow* FindWindowUnderMouse(GUIState& state) {
    for (auto& window : state.windows->windows)
        if (WindowContainsMouse(state, *window))
            return window.get();
    return nullptr;
}

// OnGUI and the hit tests overwrite the matrix, and OnGUI also replaces the colours and the
// enabled flag. This snapshot lets the caller's controls continue as if no window had run.
struct SavedWindowGUIState {
    Matrix4x4f matrix;
    ColorRGBAf color, backgroundColor, contentColor;
    bool enabled;
    explicit SavedWindowGUIState(GUIState& s)
        : matrix(s.GetClipState().GetMatrix()), color(s.color), backgroundColor(s.backgroundColor),
          contentColor(s.contentColor), enabled(s.enabled) {}
    void Restore(GUIState& s) const {
        // Goes through the live event, so its mouse position is brought back to the caller's space
        // along with the matrix.
        s.GetClipState().SetMatrix(s.GetCurrentEvent(), matrix);
        s.color = color, s.backgroundColor = backgroundColor, s.contentColor = contentColor, s.enabled = enabled;
    }
};

} // namespace

// The list owns each window through its own pointer, so the result survives sorting and growth of
// the list, but not the erasing in EndWindows.
GUIWindow* GUIWindowState::Find(int32_t id) const {
    for (const auto& window : windows)
        if (window->id == id)
            return window.get();
    return nullptr;
}

void GUIWindowState::Sort() {
    std::stable_sort(windows.begin(), windows.end(),
                     [](const std::unique_ptr<GUIWindow>& a, const std::unique_ptr<GUIWindow>& b) {
                         return a->depth < b->depth;
                     });
    // Renumbering from 0 makes a depth of -1 mean the front: if the third of windows 0, 1 and 2 is
    // set to -1, it comes first and the three are 0, 1 and 2 again.
    for (size_t k = 0; k < windows.size(); ++k)
        windows[k]->depth = int32_t(k);
    needsSort = false;
}

void GUIWindowState::ReleaseReferences() {
    for (auto& window : windows)
        window->ReleaseReferences();
}

void GUIWindow::OnGUI(GUIState& state) {
    InputEvent& event = state.GetCurrentEvent();
    // The function runs later than DoWindow, so the colours, enabled flag and matrix of the
    // registration are put back first.
    state.color = color, state.backgroundColor = backgroundColor, state.contentColor = contentColor;
    state.enabled = enabled;
    state.GetClipState().SetMatrix(event, matrix);
    GUIWindowState& list = *state.windows;
    list.currentWindow = this;
    // Tested after the matrix is set, so the mouse position and the rectangle are in the same
    // space.
    const bool inside = event.mousePositionX >= rect.x && event.mousePositionX < rect.x + rect.width &&
                        event.mousePositionY >= rect.y && event.mousePositionY < rect.y + rect.height;
    if (event.type == InputEvent::kRepaint && inside)
        state.mouseUsed = true;
    const bool savedFocus = state.hasKeyboardFocus;
    state.hasKeyboardFocus = id == list.focusedWindowID && savedFocus;
    // The frame is drawn before the clip is pushed, in the coordinates the rectangle is given in.
    // The focused window uses the style's on states rather than its keyboard-focus state.
    if (style != nullptr && event.type == InputEvent::kRepaint)
        style->Draw(state, rect, title, inside, false, id == list.focusedWindowID, false);
    state.GetClipState().Push(event, rect, Vector2f(), Vector2f(), false);
    IDList* savedIDs = state.GetIDList();
    const int32_t savedWindowID = state.currentWindowID;
    // The window counts its control IDs in a list of its own, so controls added outside it do not
    // shift them.
    state.BeginOnGUI(&idList);
    state.currentWindowID = id;
    state.hasKeyboardFocus = id == list.focusedWindowID;
    if (function) {
        // The function (its delegate and copies of what it needs) may re-register this very window.
        auto call = function;
        // The catch lets the clean-up below run in any case; otherwise the pushed clip and the
        // window's ID list would stay in force for the caller.
        try {
            call(*this);
        } catch (...) {
            // An exception ends the window's call; the pass goes on.
        }
    }
    // Undone in reverse order: the ID pass is closed while the window's own list is still current,
    // then the caller's list returns and the clip is popped.
    state.EndOnGUI();
    state.currentWindowID = savedWindowID;
    state.SetIDList(savedIDs);
    state.GetClipState().Pop(event);
    list.currentWindow = nullptr;
    state.hasKeyboardFocus = savedFocus;
}

// Records the window without calling its function, and returns the rectangle in use, which a move
// may have made different from clientRect. The caller is expected to pass that result in again.
Rectf DoWindow(GUIState& state, int32_t id, const Rectf& clientRect, std::function<void(GUIWindow&)> function,
               std::shared_ptr<const void> keepAlive, const GUIContent& title, const GUIStyle* style, bool forceRect) {
    if (!state.windows)
        state.windows = std::make_unique<GUIWindowState>();
    GUIWindowState& list = *state.windows;
    GUIWindow* window = list.Find(id);
    if (window == nullptr) {
        list.windows.push_back(std::make_unique<GUIWindow>());
        window = list.windows.back().get();
        window->id = id;
        list.needsSort = true;
    }
    // A move outlives exactly one registration. If the script passes x 10 after a drag to 40, this
    // call keeps 40 and returns it; a script that ignores the result gets 10 at the next
    // registration.
    if (window->moved)
        window->moved = false;
    else
        window->rect = clientRect;
    window->title = title;
    window->function = std::move(function);
    window->keepAlive = std::move(keepAlive);
    window->style = style;
    // Keeps the entry from being erased by EndWindows on event type 8.
    window->used = true;
    window->enabled = state.enabled;
    window->color = state.color, window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    window->matrix = state.GetClipState().GetMatrix();
    window->forceRect = forceRect;
    return window->rect;
}

void BeginWindows(GUIState& state, bool openClipPass) {
    if (!state.windows)
        return;
    GUIWindowState& list = *state.windows;
    const SavedWindowGUIState saved(state);
    InputEvent& event = state.GetCurrentEvent();
    if (openClipPass)
        state.GetClipState().BeginOnGUI(event);
    // Must come before any hit test, which takes the first window in the list that contains the
    // mouse.
    if (list.needsSort)
        list.Sort();
    GUIWindow* target = nullptr;
    switch (event.type) {
    case 0:
        // Cleared before the search, so a press outside all windows takes the focus away from
        // them.
        list.focusedWindowID = -1;
        target = FindWindowUnderMouse(state);
        if (target != nullptr) {
            // Brings the pressed window to the front at once, before its function runs.
            target->depth = -1;
            list.focusedWindowID = target->id;
            list.Sort();
        }
        break;
    case 1:
    case 2:
    case 3:
        // While a control is hot, these events stay with the focused window even if the pointer
        // has left it; a fast drag would otherwise lose its window.
        target = state.GetHotControl() != 0 ? list.Find(list.focusedWindowID) : FindWindowUnderMouse(state);
        break;
    case 6:
    case 9:
    case 10:
    case 15:
        target = FindWindowUnderMouse(state);
        break;
    case InputEvent::kRepaint:
        // Controls outside the windows are about to be painted, and must not look hovered where a
        // window covers them.
        state.Shared().hoverFlag = FindWindowUnderMouse(state) == nullptr ? 1 : 0;
        break;
    case 8:
        for (auto& window : list.windows)
            window->used = false;
        break;
    default:
        target = list.Find(list.focusedWindowID);
        break;
    }
    // The hit tests left another matrix in the clip state, so it is put back before the window
    // sets its own.
    saved.Restore(state);
    // The target may be a window whose function was released and not registered again.
    if (target != nullptr && target->function)
        target->OnGUI(state);
    saved.Restore(state);
    if (openClipPass)
        state.GetClipState().EndOnGUI(event);
}

void EndWindows(GUIState& state) {
    if (!state.windows)
        return;
    GUIWindowState& list = *state.windows;
    const SavedWindowGUIState saved(state);
    InputEvent& event = state.GetCurrentEvent();
    if (event.type == 8) {
        const size_t before = list.windows.size();
        list.windows.erase(std::remove_if(list.windows.begin(), list.windows.end(),
                                          [](const std::unique_ptr<GUIWindow>& w) { return !w->used; }),
                           list.windows.end());
        if (list.windows.size() != before)
            list.needsSort = true;
        // The focused window may have just been erased; its ID must not pass to a later window
        // that happens to reuse it.
        if (list.Find(list.focusedWindowID) == nullptr)
            list.focusedWindowID = -1;
        if (list.needsSort)
            list.Sort();
        // A window function may register or drop windows: walk a snapshot of the IDs.
        std::vector<int32_t> ids;
        for (auto& window : list.windows)
            ids.push_back(window->id);
        // A window whose references were freed (not registered again in this event) is not called: it would
        // still take a pass and, on Repaint, mark the mouse used over its stale rectangle.
        for (int32_t id : ids)
            if (GUIWindow* window = list.Find(id); window != nullptr && window->function)
                window->OnGUI(state);
    } else if (event.type == InputEvent::kRepaint) {
        GUIWindow* under = FindWindowUnderMouse(state);
        saved.Restore(state);
        std::vector<int32_t> ids;
        for (auto& window : list.windows)
            ids.push_back(window->id);
        // Walks from back to front, so the front window is painted last and lies on top. The
        // decrement in the condition handles an empty list without the unsigned index going below
        // 0.
        for (size_t k = ids.size(); k-- > 0;) {
            GUIWindow* window = list.Find(ids[k]);
            if (window == nullptr || !window->function)
                continue;
            // Only the front window under the pointer may show hover looks, even where several
            // overlap.
            state.Shared().hoverFlag = window == under ? 1 : 0;
            window->OnGUI(state);
        }
        // Whatever is drawn after the windows may show hover again.
        state.Shared().hoverFlag = 1;
    }
    saved.Restore(state);
    // The functions registered on event type 8 must survive until the next event, when
    // BeginWindows calls them before the script has registered anything.
    if (event.type != 8)
        list.ReleaseReferences();
}

GUIWindow* GetFocusedWindow(GUIState& state) {
    return state.windows ? state.windows->Find(state.windows->focusedWindowID) : nullptr;
}

Rectf GetWindowRect(GUIState& state, int32_t id) {
    GUIWindow* window = state.windows ? state.windows->Find(id) : nullptr;
    return window != nullptr ? window->rect : Rectf();
}

void MoveWindow(GUIState& state, int32_t id, const Rectf& rect) {
    GUIWindow* window = state.windows ? state.windows->Find(id) : nullptr;
    // An unchanged rectangle is no move: the next registration takes the script's rectangle again.
    if (window == nullptr || (window->rect.x == rect.x && window->rect.y == rect.y &&
                              window->rect.width == rect.width && window->rect.height == rect.height))
        return;
    // Tells the next DoWindow to keep this rectangle instead of the one the script passes.
    window->moved = true;
    window->rect = rect;
}

void FocusWindow(GUIState& state, int32_t id) {
    if (!state.windows)
        return;
    if (GUIWindow* window = state.windows->Find(id)) {
        window->depth = -1;
        state.windows->focusedWindowID = id;
        // Reorders the list immediately, even from inside a window function; this is one reason
        // EndWindows walks IDs and not the list itself.
        state.windows->Sort();
    }
}

// Works only while a window function is running, since OnGUI sets currentWindow for just that
// time. The drag area is in the window's own coordinates.
void DragWindow(GUIState& state, const Rectf& dragArea) {
    GUIWindow* window = state.windows ? state.windows->currentWindow : nullptr;
    if (window == nullptr)
        return;
    // Hints of their own, so the drag keeps its ID whatever controls the window function adds.
    const int32_t id = state.GetControlID(0x44524147, kGUIFocusPassive);
    InputEvent& event = state.GetCurrentEvent();
    // One set serves all windows, because only the hot control reads it and there is one hot
    // control at a time.
    static float s_DragStartX = 0, s_DragStartY = 0, s_WindowStartX = 0, s_WindowStartY = 0;
    switch (state.GetTypeForControl(event, id)) {
    case 0:
        if (event.mousePositionX >= dragArea.x && event.mousePositionX < dragArea.x + dragArea.width &&
            event.mousePositionY >= dragArea.y && event.mousePositionY < dragArea.y + dragArea.height) {
            // Being hot keeps the following events coming to this window through BeginWindows,
            // even when the pointer runs ahead of it.
            state.SetHotControl(id);
            // Window coordinates move with the window: remember the pointer in the parent's space.
            s_DragStartX = event.mousePositionX + window->rect.x;
            s_DragStartY = event.mousePositionY + window->rect.y;
            s_WindowStartX = window->rect.x, s_WindowStartY = window->rect.y;
            event.type = InputEvent::kUsed;
        }
        break;
    case 3:
        if (state.GetHotControl() == id) {
            // With the window at x 100, a press at 20 stores 120. Moving the pointer to 35 gives
            // 135, so the window goes to 100 + 135 - 120 = 115. At the next event the resting
            // pointer reads 20 in the moved window, which is 135 again, so the window stays still.
            const float px = event.mousePositionX + window->rect.x, py = event.mousePositionY + window->rect.y;
            MoveWindow(state, window->id,
                       Rectf(s_WindowStartX + px - s_DragStartX, s_WindowStartY + py - s_DragStartY,
                             window->rect.width, window->rect.height));
            event.type = InputEvent::kUsed;
        }
        break;
    case 1:
        if (state.GetHotControl() == id) {
            state.SetHotControl(0);
            event.type = InputEvent::kUsed;
        }
        break;
    default:
        break;
    }
}
