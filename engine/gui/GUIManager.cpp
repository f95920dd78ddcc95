#include "engine/gui/GUIManager.h"

#include <algorithm>

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/managers/UserAuthorizationState.h"
#include "engine/gui/GUIWindows.h"
#include "engine/player/InputEventQueue.h"
#include "engine/player/InputManager.h"

namespace {
GUIManager* gGUIManager = nullptr;

void AddGUIBehaviourToManager(ScriptBehaviourListNode& node) {
    if (gGUIManager != nullptr)
        gGUIManager->AddGUIBehaviour(node);
}
} // namespace

GUIManager::GUIManager() = default;

GUIManager::~GUIManager() {
    m_Behaviours.clear();
}

ScriptBehaviour* GUIManager::Resolve(int32_t instanceID) const {
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(Object::IDToPointer(instanceID));
    if (behaviour == nullptr || behaviour->IsDestroying())
        return nullptr;
    return behaviour;
}

bool GUIManager::RunPass(int32_t instanceID, int layoutMode) {
    ScriptBehaviour* behaviour = Resolve(instanceID);
    if (behaviour == nullptr)
        return false;
    return behaviour->DoGUI(layoutMode, 0);
}

size_t GUIManager::CountBehaviours() const {
    size_t count = 0;
    for (ScriptBehaviourListNode* node = m_Behaviours.begin(); node != m_Behaviours.end(); node = node->GetNext())
        ++count;
    return count;
}

void GUIManager::LoadGlobalState(GUIState& state) {
    state.keyboardControl = m_KeyboardControl;
    state.hasKeyboardFocus = m_HasKeyboardFocus;
    state.windows = std::move(m_Windows);
    state.namedControls = std::move(m_NamedControls);
}

void GUIManager::StoreGlobalState(GUIState& state) {
    m_KeyboardControl = state.keyboardControl;
    m_HasKeyboardFocus = state.hasKeyboardFocus;
    m_Windows = std::move(state.windows);
    m_NamedControls = std::move(state.namedControls);
}

void GUIManager::ProcessInputEvents() {
    InputEventQueue* queue = GetInputEventQueue();
    if (queue == nullptr)
        return;
    if (queue->Count() > 0)
        m_LastInputEvent = queue->At(queue->Count() - 1);
    std::vector<size_t> used;
    for (size_t k = 0; k < queue->Count(); ++k) {
        InputEvent copy = queue->At(k);
        if (copy.type == InputEvent::kMouseMove)
            continue;
        DoGUIEvent(copy, true);
        if (copy.type == InputEvent::kUsed)
            used.push_back(k);
    }
    for (size_t k = used.size(); k-- > 0;)
        queue->RemoveAt(used[k]);
}

void GUIManager::Repaint() {
    // Raised again by a text field that still holds the keyboard during this repaint.
    if (InputManager* input = GetInputManagerPtr())
        input->guiTextInput = false;
    InputEvent repaint = m_LastInputEvent;
    repaint.type = InputEvent::kRepaint;
    DoGUIEvent(repaint, false);
}

void GUIManager::DoGUIEvent(InputEvent& event, bool isInputEvent) {
    GUIState& state = GetGUIState();
    state.SetEvent(event);
    LoadGlobalState(state);
    InputEvent& current = state.GetCurrentEvent();

    // While an authorisation request is pending its dialog is the only receiver.
    int32_t exclusive = 0;
    if (Component* dialog = GetUserAuthorizationManager().GetAuthorizationDialogBehaviour())
        exclusive = dialog->GetInstanceID();
    if (m_Behaviours.empty() && exclusive == 0) {
        m_MouseUsed = false;
        StoreGlobalState(state);
        return;
    }
    const int32_t type = current.type;
    int tabDirection = 0;
    if (type == 4 && (current.character == 9 || current.character == 25))
        tabDirection = (current.modifiers & 1) != 0 ? -1 : 1;

    // The call list; behaviours without automatic layout run at once, before all others.
    std::vector<int32_t> calls;
    bool eventUsed = false;
    if (exclusive != 0) {
        calls.push_back(exclusive);
    } else {
        calls.reserve(CountBehaviours());
        // The whole list waits on a temporary head and each behaviour goes back to the end of the real list just
        // before it is visited: one that an earlier OnGUI disables has left the waiting list and is not visited,
        // one that re-registers has moved to the real list and is skipped, and nothing is allocated.
        ScriptBehaviourList waiting;
        waiting.append(m_Behaviours);
        struct PutBack {
            ScriptBehaviourList& real;
            ScriptBehaviourList& waiting;
            ~PutBack() { real.append(waiting); }
        } putBack{m_Behaviours, waiting};
        while (ScriptBehaviourListNode* node = waiting.front()) {
            m_Behaviours.push_back(*node);
            ScriptBehaviour* behaviour = node->GetData();
            if (behaviour == nullptr || behaviour->IsDestroying())
                continue;
            if (behaviour->GetUseGUILayout())
                calls.push_back(behaviour->GetInstanceID());
            else if (!eventUsed)
                eventUsed = behaviour->DoGUI(0, 0);
        }
    }

    m_Sorted.clear();
    if (!calls.empty()) {
        current.type = 8;
        BeginWindows(state, true);
        for (int32_t id : calls) {
            RunPass(id, 1);
            m_Sorted.push_back(SortedGUIObject{state.depth, id});
        }
        state.GetClipState().BeginOnGUI(current);
        EndWindows(state);
        state.GetClipState().EndOnGUI(current);
        // std::list's sort is stable: equal depths keep registration order.
        m_Sorted.sort([](const SortedGUIObject& a, const SortedGUIObject& b) { return a.depth < b.depth; });
        current.type = type;
    }

    if (isInputEvent) {
        state.mouseUsed = m_MouseUsed;
        if (!eventUsed && !m_Sorted.empty()) {
            bool windowsDone = false;
            auto trigger = std::find_if(m_Sorted.begin(), m_Sorted.end(),
                                        [](const SortedGUIObject& node) { return node.depth > 0; });
            if (trigger == m_Sorted.end())
                trigger = std::prev(m_Sorted.end());
            // The windows' turn wraps the trigger node's pass: that node still runs (seeing the event Used when
            // the target window took it) and EndWindows follows it; the walk stops after the node that used it.
            for (auto it = m_Sorted.begin(); it != m_Sorted.end() && !eventUsed; ++it) {
                const bool windowsTurn = it == trigger && !windowsDone;
                if (windowsTurn) {
                    windowsDone = true;
                    BeginWindows(state, true);
                }
                eventUsed = RunPass(it->instanceID, 1);
                if (windowsTurn) {
                    state.GetClipState().BeginOnGUI(current);
                    EndWindows(state);
                    state.GetClipState().EndOnGUI(current);
                }
                eventUsed = eventUsed || current.type == InputEvent::kUsed;
            }
        }
        if (type == 0 && !eventUsed)
            state.keyboardControl = 0;
        if (type == 0 || type == 1)
            state.mouseUsed = state.mouseUsed || eventUsed;
    } else {
        state.mouseUsed = false;
        m_MouseUsed = false;
        BeginWindows(state, true);
        bool windowsDrawn = false;
        for (auto it = m_Sorted.rbegin(); it != m_Sorted.rend(); ++it) {
            RunPass(it->instanceID, 1);
            // The windows go right after the last node drawn or before the first node of depth 0 or less.
            const auto successor = std::next(it);
            if (!windowsDrawn && (successor == m_Sorted.rend() || successor->depth < 1)) {
                windowsDrawn = true;
                state.GetClipState().BeginOnGUI(current);
                EndWindows(state);
                state.GetClipState().EndOnGUI(current);
            }
        }
    }

    if (tabDirection != 0 && !eventUsed && !m_Sorted.empty()) {
        std::vector<IDList*> lists;
        if (GUIWindow* focused = GetFocusedWindow(state))
            lists.push_back(&focused->idList);
        else
            for (const SortedGUIObject& node : m_Sorted)
                if (ScriptBehaviour* behaviour = Resolve(node.instanceID))
                    if (IDList* ids = behaviour->GetIDList())
                        lists.push_back(ids);
        state.keyboardControl = GUIState::CycleKeyboardFocus(lists, tabDirection > 0);
    }

    StoreGlobalState(state);
    if (m_Windows)
        m_Windows->ReleaseReferences();
    m_MouseUsed = state.mouseUsed;
    event.type = current.type;
}

void InitGUIManager() {
    if (gGUIManager != nullptr)
        return;
    gGUIManager = new GUIManager();
    CreateGUIState();
    SetScriptBehaviourGUIAdder(&AddGUIBehaviourToManager);
}

void CleanupGUIManager() {
    SetScriptBehaviourGUIAdder(nullptr);
    DestroyGUIState();
    delete gGUIManager;
    gGUIManager = nullptr;
}

GUIManager* GetGUIManagerPtr() {
    return gGUIManager;
}

GUIManager& GetGUIManager() {
    InitGUIManager();
    return *gGUIManager;
}
