/*
 * Holds the state a GUI event runs on and gives controls IDs that stay the same from pass to pass.
 * A pass runs from BeginOnGUI through the GetControlID requests to EndOnGUI, on the event SetEvent
 * stored. During a KeyDown, GetControlID also leaves bookmarks in the ID list, which
 * CycleKeyboardFocus reads afterwards to move the focus. The ID counter and the hot control live
 * in a shared object that outlasts the GUIState.
 */
#include "engine/gui/GUIState.h"

#include "engine/gui/GUIWindows.h"

namespace {
GUIState* gGUIState = nullptr;
SharedGUIControlState* gSharedGUIControlState = nullptr;
} // namespace

// Rewinds the list but keeps its entries, since Match finds the earlier IDs in them. A bookmark of
// -1 means no such control. tabSearchState is 1 until the focused control is met, 2 right after
// it, and 3 once its successor is recorded.
void IDList::BeginOnGUI() {
    m_Position = 0;
    firstKeyboardControl = lastKeyboardControl = previousKeyboardControl = nextKeyboardControl = -1;
    hasKeyboardFocusedControl = false;
    tabSearchState = 1;
}

// Searches only forward from the last match. With hints A, B, C holding IDs 1, 2, 3, the requests
// A, C give 1, 3; a following B finds nothing behind C and is appended with a new ID. Appending
// moves the position to the end, so later requests in that pass get new IDs too.
int32_t IDList::Match(int32_t hint, bool focusable, int32_t& nextID) {
    for (size_t k = m_Position; k < m_Entries.size(); ++k) {
        if (m_Entries[k].hint == hint) {
            m_Position = k + 1;
            return m_Entries[k].id;
        }
    }
    m_Entries.push_back(Entry{hint, nextID++, focusable});
    m_Position = m_Entries.size();
    return m_Entries.back().id;
}

GUIState::GUIState() {
    if (gSharedGUIControlState == nullptr)
        gSharedGUIControlState = new SharedGUIControlState();
    m_Shared = gSharedGUIControlState;
}

// Defined here because the header only forward-declares GUIWindowState, and destroying the
// unique_ptr needs the complete type.
GUIState::~GUIState() = default;

namespace {
GUIState::MakeEventCurrentFunction gMakeEventCurrent = nullptr;
} // namespace

GUIState::MakeEventCurrentFunction GUIState::SetMakeEventCurrentFunction(MakeEventCurrentFunction function) {
    const MakeEventCurrentFunction previous = gMakeEventCurrent;
    gMakeEventCurrent = function;
    return previous;
}

void GUIState::SetEvent(const InputEvent& event) {
    // The script side's master event becomes current first: its record is then the one the event is copied into.
    if (gMakeEventCurrent != nullptr)
        gMakeEventCurrent();
    *m_CurrentEvent = event;
}

void GUIState::BeginOnGUI(IDList* ids) {
    m_IDList = ids;
    color = backgroundColor = contentColor = ColorRGBAf{1, 1, 1, 1};
    enabled = true;
    changed = false;
    depth = 1;
    if (ids != nullptr)
        ids->BeginOnGUI();
    ++m_OnGUIDepth;
}

void GUIState::EndOnGUI() {
    hasNextControlName = false;
    nextControlName.clear();
    mouseTooltip.clear();
    keyboardTooltip.clear();
    // The list is dropped, not put back to an earlier one; a caller that still needs a list must
    // set it again.
    m_IDList = nullptr;
    --m_OnGUIDepth;
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType) {
    // With no list to match against, each request takes a fresh ID, and a pending control name
    // stays pending.
    if (m_IDList == nullptr)
        return m_Shared->nextControlID++;
    int32_t id = -1;
    const InputEvent& event = *m_CurrentEvent;
    const bool focusable = focusType == kGUIFocusKeyboard || focusType > kGUIFocusPassive;
    // A used event yields -1 and leaves the list position alone.
    if (event.type != InputEvent::kUsed) {
        id = m_IDList->Match(hint, focusable, m_Shared->nextControlID);
        // With focusable IDs 5, 6, 7 and keyboard control 6: 5 becomes first and previous, 6 sets
        // state 2, 7 becomes next and last. If 5 had the focus, previous would stay -1.
        if (event.type == 4 && enabled && focusable) {
            IDList& l = *m_IDList;
            if (l.tabSearchState == 2) {
                l.nextKeyboardControl = id;
                l.tabSearchState = 3;
            } else if (l.tabSearchState == 1) {
                if (l.firstKeyboardControl == -1)
                    l.firstKeyboardControl = id;
                if (id == keyboardControl) {
                    l.tabSearchState = 2;
                    l.hasKeyboardFocusedControl = true;
                } else {
                    l.previousKeyboardControl = id;
                }
            }
            l.lastKeyboardControl = id;
        }
    }
    // A passive request leaves the name for the next request that is not passive.
    if (focusType != kGUIFocusPassive && hasNextControlName) {
        if (!namedControls)
            namedControls = std::make_unique<GUINamedControls>();
        (*namedControls)[nextControlName] = {id, currentWindowID};
        hasNextControlName = false;
        nextControlName.clear();
    }
    return id;
}

int32_t GUIState::GetEventType(const InputEvent& event) const {
    const int32_t t = event.type;
    if (m_Clip.IsMouseInside())
        return t;
    if (t == 0 || t == 1 || t == 9 || t == 10)
        return InputEvent::kIgnore;
    return t;
}

// While a control is hot, it still gets types 0 to 6 with the mouse outside the clip. With hot
// control 7 and type 3 outside, control 7 sees 3 and control 8 sees kIgnore; types 4 to 6 also
// reach the keyboard control.
int32_t GUIState::GetTypeForControl(const InputEvent& event, int32_t controlID) const {
    const int32_t t = event.type;
    const int32_t hot = m_Shared->hotControl;
    if (hot == 0)
        return GetEventType(event);
    if (t == 4 || t == 5 || t == 6) {
        if (m_Clip.IsMouseInside() || controlID == hot || controlID == keyboardControl)
            return t;
        return InputEvent::kIgnore;
    }
    if (t >= 0 && t <= 3) {
        if (m_Clip.IsMouseInside() || controlID == hot)
            return t;
        return InputEvent::kIgnore;
    }
    return t;
}

int32_t GUIState::CycleKeyboardFocus(const std::vector<IDList*>& lists, bool forward) {
    const int n = int(lists.size());
    if (n == 0)
        return 0;
    int focused = -1;
    for (int k = 0; k < n; ++k)
        if (lists[size_t(k)]->hasKeyboardFocusedControl) {
            focused = k;
            break;
        }
    if (forward) {
        if (focused >= 0 && lists[size_t(focused)]->nextKeyboardControl != -1)
            return lists[size_t(focused)]->nextKeyboardControl;
        // Starts after the focused list and wraps round to it last, so a single list goes from its
        // last control back to its first.
        const int start = focused >= 0 ? (focused + 1) % n : 0;
        for (int step = 0; step < n; ++step) {
            const IDList* l = lists[size_t((start + step) % n)];
            if (l->firstKeyboardControl != -1)
                return l->firstKeyboardControl;
        }
        return 0;
    }
    if (focused >= 0 && lists[size_t(focused)]->previousKeyboardControl != -1)
        return lists[size_t(focused)]->previousKeyboardControl;
    // Adding n keeps the index from going negative: with three lists and focus in list 0, the
    // order is 2, 1, 0.
    const int start = focused >= 0 ? (focused - 1 + n) % n : n - 1;
    for (int step = 0; step < n; ++step) {
        const IDList* l = lists[size_t((start - step + n) % n)];
        if (l->lastKeyboardControl != -1)
            return l->lastKeyboardControl;
    }
    return 0;
}

void CreateGUIState() {
    if (gGUIState == nullptr)
        gGUIState = new GUIState();
}

void DestroyGUIState() {
    delete gGUIState;
    gGUIState = nullptr;
}

GUIState* GetGUIStatePtr() {
    return gGUIState;
}

// Creates the state on demand, even after DestroyGUIState; GetGUIStatePtr tests for it without
// creating one.
GUIState& GetGUIState() {
    CreateGUIState();
    return *gGUIState;
}
