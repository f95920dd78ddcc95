#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/gui/GUIClipState.h"
#include "engine/player/InputEvent.h"

class GUIWindowState;

// Focus types of control-ID requests: Native and Passive controls never take part in Tab cycling.
enum GUIFocusType : int32_t { kGUIFocusNative = 0, kGUIFocusKeyboard = 1, kGUIFocusPassive = 2 };

// The control IDs one behaviour (or one window function) handed out, matched pass after pass by hint and order,
// plus the Tab-cycling bookmarks of the current KeyDown.
class IDList {
public:
    struct Entry {
        int32_t hint;
        int32_t id;
        bool keyboardFocusable;
    };
    void BeginOnGUI();
    // The ID for a request (hint, focusable) at the current position; new IDs come from `nextID`.
    int32_t Match(int32_t hint, bool focusable, int32_t& nextID);
    size_t Count() const { return m_Entries.size(); }

    int32_t firstKeyboardControl = -1;
    int32_t lastKeyboardControl = -1;
    int32_t previousKeyboardControl = -1;
    int32_t nextKeyboardControl = -1;
    bool hasKeyboardFocusedControl = false;
    int32_t tabSearchState = 1;

private:
    std::vector<Entry> m_Entries;
    size_t m_Position = 0;
};

// What survives between events for the whole process: the counter of control IDs and the hot control.
struct SharedGUIControlState {
    int32_t nextControlID = 1;
    int32_t hotControl = 0;
    int32_t hoverFlag = 1;
};

using GUINamedControls = std::map<std::string, std::pair<int32_t, int32_t>>; // name -> (control ID, window ID)

// The per-event state of the immediate-mode GUI. One instance, re-used for every event; the GUI manager moves the
// parts that must survive between events (keyboard control, focus flag, windows, named controls) in and out around
// each event. Main thread only.
class GUIState {
public:
    GUIState();
    ~GUIState();

    // Makes the script side's master event current (the script layer installs the step), then copies `event` into
    // the current event.
    void SetEvent(const InputEvent& event);
    using MakeEventCurrentFunction = void (*)();
    // Answers the step it replaces.
    static MakeEventCurrentFunction SetMakeEventCurrentFunction(MakeEventCurrentFunction function);
    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }
    // Points the current event at another record (null: the state's own record).
    void SetCurrentEvent(InputEvent* event) { m_CurrentEvent = event != nullptr ? event : &m_OwnEvent; }

    void BeginOnGUI(IDList* ids);
    void EndOnGUI();
    int32_t GetControlID(int32_t hint, int32_t focusType);
    int32_t GetEventType(const InputEvent& event) const;
    int32_t GetTypeForControl(const InputEvent& event, int32_t controlID) const;
    static int32_t CycleKeyboardFocus(const std::vector<IDList*>& lists, bool forward);

    IDList* GetIDList() const { return m_IDList; }
    void SetIDList(IDList* ids) { m_IDList = ids; }
    int32_t GetPassDepth() const { return m_OnGUIDepth; }
    GUIClipState& GetClipState() { return m_Clip; }
    SharedGUIControlState& Shared() { return *m_Shared; }
    int32_t GetHotControl() const { return m_Shared->hotControl; }
    void SetHotControl(int32_t id) { m_Shared->hotControl = id; }

    // Colours and flags of the current pass.
    ColorRGBAf color{1, 1, 1, 1};
    ColorRGBAf backgroundColor{1, 1, 1, 1};
    ColorRGBAf contentColor{1, 1, 1, 1};
    bool enabled = true;
    bool changed = false;
    int32_t depth = 0; // every pass starts it at 1
    bool mouseUsed = false;

    // Moved in and out per event by the GUI manager.
    int32_t keyboardControl = 0;
    bool hasKeyboardFocus = true;
    std::unique_ptr<GUIWindowState> windows;
    std::unique_ptr<GUINamedControls> namedControls;

    // The name the next control ID gets (GUI.SetNextControlName); empty for none.
    std::string nextControlName;
    bool hasNextControlName = false;
    std::u16string mouseTooltip;
    std::u16string keyboardTooltip;
    // The ID of the window whose function runs, or -1.
    int32_t currentWindowID = -1;

private:
    SharedGUIControlState* m_Shared;
    InputEvent m_OwnEvent;
    InputEvent* m_CurrentEvent = &m_OwnEvent;
    IDList* m_IDList = nullptr;
    int32_t m_OnGUIDepth = 0;
    GUIClipState m_Clip;
};

void CreateGUIState();
void DestroyGUIState();
// The GUI state; null outside the module's life.
GUIState* GetGUIStatePtr();
GUIState& GetGUIState();
