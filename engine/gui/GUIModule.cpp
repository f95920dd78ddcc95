/*
 * Connects the immediate-mode GUI to the player loop and the script host through function
 * pointers. InitializeGUIModule fills the player hooks and the table of steps run around a
 * behaviour's OnGUI, and CleanupGUIModule empties them again before it tears down caches, manager
 * and drawing. A behaviour pass opens with BeginBehaviourPass and closes with one of two end
 * steps, depending on whether an exception cut it short. These steps share the one GUIState, whose
 * current event also tells whether a control used the input.
 */
#include "engine/gui/GUIModule.h"

#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/gui/GUIDrawing.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/api/Event.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/SendMouseEvents.h"
#include "engine/gui/bindings/GUIBindings.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// Reset by CleanupGUIModule, so the module can be installed again; the two registration flags
// below keep their value for the life of the process.
bool gGUIModuleInstalled = false;
bool gGUIClassesRegistered = false;

// The mouse messages of the frame; render-texture cameras are skipped. Script exceptions are logged, as any call
// into script code.
void SendMouseEventsForFrame(int guiUsedMouse) {
    // Exceptions end here, so a throwing mouse handler does not unwind into the caller of the
    // hook.
    try {
        TavroEngine::SendMouseEvents::DoSendMouseEvents(guiUsedMouse, 1);
    } catch (...) {
        LogScriptingException(std::current_exception(), 0, "");
    }
}
bool gGUIBindingsAdded = false;

// GUIUtility's begin and end steps are the well-known table's entries (skipped when missing); the step after an
// exception is found by its class and method names, once.
void BeginBehaviourPass(ScriptBehaviour& behaviour, int layoutMode, int skinMode) {
    GUIState& state = GetGUIState();
    const int32_t instanceID = behaviour.GetInstanceID();
    // Clip state and ID list are set up before the script call, so script code in the begin step
    // already works on the state of this pass.
    state.GetClipState().BeginOnGUI(state.GetCurrentEvent());
    state.BeginOnGUI(behaviour.GetIDList());
    if (const ScriptMethod* beginGUI = GetCommonScriptingClasses().guiUtilityBeginGUI) {
        ScriptingInvocation call(beginGUI);
        // The script method takes skin mode, instance ID and layout mode in that order, which
        // differs from the parameter order of this function.
        call.arguments.AddInt(skinMode);
        call.arguments.AddInt(instanceID);
        call.arguments.AddInt(layoutMode);
        // The exception is passed on below; logging it here too would report it twice.
        call.logException = false;
        std::exception_ptr thrown;
        call.Invoke(&thrown);
        // The behaviour's pass logs it with the behaviour as context and still runs OnGUI.
        if (thrown)
            std::rethrow_exception(thrown);
    }
}

// The behaviour may be gone by now (its OnGUI destroyed it): only the GUI state is touched.
bool EndBehaviourPass(ScriptBehaviour&, int layoutMode) {
    GUIState& state = GetGUIState();
    // The script's end step runs while the ID list is still set. GUIState::EndOnGUI drops the
    // list, and control IDs requested after that would be fresh ones that match nothing.
    if (const ScriptMethod* endGUI = GetCommonScriptingClasses().guiUtilityEndGUI) {
        ScriptingInvocation call(endGUI);
        call.arguments.AddInt(layoutMode);
        call.InvokeNoExceptionOut();
    }
    state.EndOnGUI();
    state.GetClipState().EndOnGUI(state.GetCurrentEvent());
    // Read last, so an event used during the script's end step counts as well.
    return state.GetCurrentEvent().type == InputEvent::kUsed;
}

// Closes a pass that an exception cut short. The normal script end step is not run, but
// GUIState::EndOnGUI still is, which keeps the pass depth in balance with BeginBehaviourPass. The
// answer is the script side's verdict on the exception, or false when its method was not found.
bool EndBehaviourPassFromException(ScriptBehaviour&, const std::exception_ptr& exception) {
    using EndGUIFromException = bool(const std::exception_ptr&);
    static EndGUIFromException* s_EndGUIFromException = nullptr;
    // The pointer is kept between calls; while it is null, the next exception repeats the lookup.
    if (s_EndGUIFromException == nullptr)
        s_EndGUIFromException = ScriptMethodNativeFunction<EndGUIFromException>(FindScriptingMethodByClassName(
            TavroEngine::kEngineAssembly, "TavroEngine", "GUIUtility", "EndGUIFromException", 0));
    GUIState& state = GetGUIState();
    const bool exitSignal = s_EndGUIFromException != nullptr && s_EndGUIFromException(exception);
    state.GetClipState().EndThroughException();
    state.EndOnGUI();
    return exitSignal;
}

bool CurrentEventUsed() {
    return GetGUIState().GetCurrentEvent().type == InputEvent::kUsed;
}

// With no manager the hook does nothing, so it may be called before one is created or after it is
// destroyed. GUIUsedMouse answers false in that case.
void ProcessGUIInput() {
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->ProcessInputEvents();
}

bool GUIUsedMouse() {
    GUIManager* manager = GetGUIManagerPtr();
    return manager != nullptr && manager->GetMouseUsed();
}

void RepaintGUI() {
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->Repaint();
}

void MakeMasterEventCurrent() {
    TavroEngine::Event::Internal_MakeMasterEventCurrent();
}

} // namespace

void InitializeGUIModule() {
    if (gGUIModuleInstalled)
        return;
    gGUIModuleInstalled = true;
    // Tested apart from the installed flag because clean-up does not withdraw the registrations:
    // installing a second time must not add them again.
    if (!gGUIBindingsAdded) {
        gGUIBindingsAdded = true;
        AddInternalCallRegistration(&RegisterGUIBindings);
    }
    if (!gGUIClassesRegistered) {
        gGUIClassesRegistered = true;
        AddModuleClassRegistration(&RegisterGUIClasses);
    }
    InstallGUILayerCameraHook();
    GUIState::SetMakeEventCurrentFunction(&MakeMasterEventCurrent);
    // Only the table's address is handed over, so static storage keeps it valid after this
    // function returns.
    static const ScriptBehaviourGUIPass s_Pass{&BeginBehaviourPass,
                                               &EndBehaviourPass,
                                               &EndBehaviourPassFromException,
                                               &CurrentEventUsed,
                                               [] { return new IDList(); },
                                               [](IDList* list) { delete list; }};
    SetScriptBehaviourGUIPass(&s_Pass);
    PlayerHooks& hooks = GetPlayerHooks();
    // Each hook set from here on needs its null assignment in CleanupGUIModule, or the player
    // would keep a pointer into the GUI after clean-up.
    hooks.guiProcessInput = &ProcessGUIInput;
    hooks.guiUsedMouse = &GUIUsedMouse;
    hooks.guiRepaint = &RepaintGUI;
    hooks.createGUIManager = &InitGUIManager;
    hooks.destroyGUIManager = &CleanupGUIManager;
    // Null is the built-in "Arial.ttf".
    hooks.setDefaultFont = [] { ::GUIStyle::SetDefaultFont(nullptr); };
    hooks.sendMouseEvents = &SendMouseEventsForFrame;
}

void CleanupGUIModule() {
    if (!gGUIModuleInstalled)
        return;
    gGUIModuleInstalled = false;
    PlayerHooks& hooks = GetPlayerHooks();
    // The hooks go first, so the player can no longer enter the GUI through them while the rest is
    // taken down.
    hooks.guiProcessInput = nullptr;
    hooks.guiUsedMouse = nullptr;
    hooks.guiRepaint = nullptr;
    hooks.createGUIManager = nullptr;
    hooks.destroyGUIManager = nullptr;
    hooks.setDefaultFont = nullptr;
    hooks.sendMouseEvents = nullptr;
    TavroEngine::SendMouseEvents::Reset();
    SetScriptBehaviourGUIPass(nullptr);
    // Without this function GUIState::SetEvent skips the step and writes into whichever event
    // record is current.
    GUIState::SetMakeEventCurrentFunction(nullptr);
    TavroEngine::GUILayoutUtility::ClearCaches();
    TavroEngine::GUISkin::CleanupBuiltinSkin();
    // The destroy hook is already null at this point, so the manager is removed by a direct call.
    CleanupGUIManager();
    CleanupGUIDrawing();
}
