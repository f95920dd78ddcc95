#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/memory/StaticNodePool.h"

#include "engine/gui/GUIState.h"
#include "engine/player/InputEvent.h"
#include "engine/script/ScriptBehaviour.h"

class GUIWindowState;

// The spine of the immediate-mode GUI. Script behaviours with OnGUI join its behaviour list, in registration order,
// when they enter the engine's managers (the script host hands them to AddGUIBehaviour); once per frame the player loop hands it the queued input
// events (ProcessInputEvents, after the fixed steps) and once per rendered frame a repaint (Repaint, after the
// cameras). For each event it runs the layout pass of the automatic-layout behaviours, then the behaviours in
// depth order with the windows at their turn, cycles keyboard focus on Tab, and removes the input events a control
// used from the queue. Main thread only; one instance (InitGUIManager / CleanupGUIManager).
class GUIManager {
public:
    GUIManager();
    ~GUIManager();

    ScriptBehaviourList& GetBehaviourList() { return m_Behaviours; }
    // Appends the behaviour (a second registration moves it to the end): behaviours receive input and are drawn in
    // registration order at equal depth, whatever their scripts' execution order.
    void AddGUIBehaviour(ScriptBehaviourListNode& node) {
        node.RemoveFromList();
        m_Behaviours.push_back(node);
    }

    void ProcessInputEvents();
    void Repaint();
    // Sends one event (input: from the queue; else a repaint). On return `event` carries the type it ended with.
    void DoGUIEvent(InputEvent& event, bool isInputEvent);
    bool GetMouseUsed() const { return m_MouseUsed; }
    const InputEvent& GetLastInputEvent() const { return m_LastInputEvent; }

private:
    struct SortedGUIObject {
        int32_t depth;
        int32_t instanceID;
    };
    struct SortedGUIObjectPoolTag {};
    // Rebuilt by every event: its nodes come from a fixed-block pool and go back to it when the list is emptied,
    // so the per-event rebuild does not touch the general heap.
    using SortedList = std::list<SortedGUIObject, StaticNodePoolAllocator<SortedGUIObject, SortedGUIObjectPoolTag>>;
    // The behaviour of a sorted node when it is still alive and registered; a behaviour destroyed by another's
    // OnGUI during the event is skipped.
    ScriptBehaviour* Resolve(int32_t instanceID) const;
    bool RunPass(int32_t instanceID, int layoutMode);
    size_t CountBehaviours() const;
    void LoadGlobalState(GUIState& state);
    void StoreGlobalState(GUIState& state);

    ScriptBehaviourList m_Behaviours;
    SortedList m_Sorted;
    bool m_MouseUsed = false;
    InputEvent m_LastInputEvent;
    // What survives between events while the GUI state is re-used for each one.
    int32_t m_KeyboardControl = 0;
    bool m_HasKeyboardFocus = true;
    std::unique_ptr<GUIWindowState> m_Windows;
    std::unique_ptr<GUINamedControls> m_NamedControls;
};

void InitGUIManager();
void CleanupGUIManager();
GUIManager* GetGUIManagerPtr();
GUIManager& GetGUIManager();
