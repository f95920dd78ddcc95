#pragma once

class RenderTexture;

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "platform/runtime/Ref.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class NativeCoroutine;
class PPtrRemapTransfer;
class ScriptAsset;
class ScriptValue;
class TypeTreeTransfer;
struct ScriptAssetCache;
struct ScriptClass;
struct ScriptMethod;
namespace System {
class Object;
namespace Collections {
class IEnumerator;
}
} // namespace System
namespace TavroEngine {
class Coroutine;
class Object;
} // namespace TavroEngine

class ScriptBehaviour;
class AudioCustomFilter;
class IDList;
namespace sound {
class DSP;
}
using ScriptBehaviourListNode = ListNode<ScriptBehaviour>;
using ScriptBehaviourList = List<ScriptBehaviour>;

// Where the fields of a script instance are transferred, after the component's own fields. Script-field
// serialization installs its functions here; until then a script instance's fields are not transferred.
struct ScriptFieldTransferFunctions {
    void (*read)(BinaryReadTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                 ScriptAssetCache* cache) = nullptr;
    void (*write)(BinaryWriteTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                  ScriptAssetCache* cache) = nullptr;
    void (*typeTree)(TypeTreeTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                     ScriptAssetCache* cache) = nullptr;
    void (*remap)(PPtrRemapTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                  ScriptAssetCache* cache) = nullptr;
};
// Copied; null restores "nothing transferred".
void SetScriptFieldTransferFunctions(const ScriptFieldTransferFunctions* functions);
const ScriptFieldTransferFunctions& GetScriptFieldTransferFunctions();

// The lists that the immediate-mode GUI and the render manager keep of behaviours with OnGUI and OnRenderObject.
// Those modules install their hooks (each setter answers the hook it replaces); while a hook is null the behaviour
// simply joins no list. The render-object list is joined in the script's execution order; the GUI list is the GUI
// manager's own (its AddGUIBehaviour appends, so OnGUI behaviours see input and draw in registration order).
// A behaviour unlinks its nodes itself when it leaves the managers.
using ScriptBehaviourListGetter = ScriptBehaviourList* (*)();
using ScriptBehaviourListAdder = void (*)(ScriptBehaviourListNode& node);
ScriptBehaviourListAdder SetScriptBehaviourGUIAdder(ScriptBehaviourListAdder adder);
ScriptBehaviourListGetter SetScriptBehaviourRenderObjectListGetter(ScriptBehaviourListGetter getter);

// The immediate-mode GUI's steps around one behaviour's OnGUI (set by the GUI module; while null, DoGUI calls
// nothing and reports no use). `end` runs after a normal return and answers whether the current event was
// used; `endFromException` runs after an exception and answers whether it was the GUI's exit signal (then the
// pass counts as ended normally and `end`'s answer is not asked: the result is `eventUsed`).
// `createIDList` and `destroyIDList` make and free a behaviour's control-ID list (a type of the GUI module).
struct ScriptBehaviourGUIPass {
    void (*begin)(ScriptBehaviour& behaviour, int layoutMode, int skinMode) = nullptr;
    bool (*end)(ScriptBehaviour& behaviour, int layoutMode) = nullptr;
    bool (*endFromException)(ScriptBehaviour& behaviour, const std::exception_ptr& exception) = nullptr;
    bool (*eventUsed)() = nullptr;
    IDList* (*createIDList)() = nullptr;
    void (*destroyIDList)(IDList* list) = nullptr;
};
// Copied; null removes the steps.
void SetScriptBehaviourGUIPass(const ScriptBehaviourGUIPass* pass);
// The steps in use, or null.
const ScriptBehaviourGUIPass* GetScriptBehaviourGUIPass();

// The component that carries a script: it owns the script instance (a script object of a class derived from
// TavroEngine.ScriptBehaviour, or from TavroEngine.ScriptableObject for script objects without a game object),
// joins the behaviour managers for the messages the script has, and calls the script's messages at their points
// of the frame. The script instance is the component's wrapper: the component holds it through its strong
// handle, and detaching it leaves it alive until the end of the frame, so a script method that destroys its own
// component keeps a valid `this`. Main thread only.
// Aligned to a cache line: everything the update passes read of it (the base classes' fields and the flags and
// script cache after them) then lies in one line instead of straddling two.
class alignas(64) ScriptBehaviour : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(ScriptBehaviour, Behaviour, 114, false)

    ScriptBehaviour(MemLabelId label, ObjectCreationMode mode);
    ~ScriptBehaviour() override;

    bool ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToFit() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsScriptBehaviour() const override { return true; }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    uint32_t GetWantedMessages() override;
    void WillDestroy() override;
    void Deactivate(DeactivateOperation operation) override;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Unloading unused assets is about to remove this behaviour: a script object (ScriptableObject-derived) with a
    // script asset and an instance hears "OnDisable" and "OnDisableINTERNAL" (awoken or not), never "OnDestroy".
    // Answers whether the script instance is still alive; true when nothing was called.
    bool NotifyDisableForUnload();
    // The GUI dispatch's call (layout mode 0: no layout pass, 1: game layout, 2: editor layout): whether the
    // current event was used.
    bool DoGUI(int layoutMode, int skinMode);
    // The GUI's control-ID list of this behaviour: made on the first request, deleted with the behaviour; null
    // while the GUI module is not installed.
    IDList* GetIDList();
    // The render manager's call after the cameras rendered.
    void CallOnRenderObject();

    // --- The script -------------------------------------------------------------------------------------------
    // The script instance, or null.
    TavroEngine::Object* GetInstance() const;
    const ScriptClass* GetClass() const;
    ScriptAssetCache* GetScriptCache() const { return m_ScriptCache; }
    const PPtr<ScriptAsset>& GetScript() const { return m_Script; }
    // The cache's script type; -1 without a cache.
    int32_t GetScriptType() const;
    bool IsScriptableObject() const;
    // The script class's name; "" when unknown.
    std::string GetScriptClassName() const;
    // The script asset's full class name when there is one, else "Namespace.Class" or "Class"; "" when unknown.
    std::string GetScriptFullClassName() const;
    // An instance method of the script class by name, bases searched; null without a script instance.
    const ScriptMethod* FindMethod(const char* name) const;
    // The same for a name the caller hashed once (ScriptMethodNameTable::Hash), as SendMessage's walk over a game
    // object's components does.
    const ScriptMethod* FindMethod(std::string_view name, uint64_t hash) const;
    // The cached method of a slot (ScriptMethodSlot), null without a cache.
    const ScriptMethod* GetMethod(int slot) const;
    // The camera's image-filter callback of a script with OnRenderImage (its source and destination as script
    // render textures).
    static void RenderImageFilter(Component* component, RenderTexture* source, RenderTexture* destination);
    // The script asset's execution order, 0 without one.
    int32_t GetExecutionOrder() const;

    // --- Audio ------------------------------------------------------------------------------------------------
    // The unit through which a script with "OnAudioFilterRead" filters sound (through the audio module). With
    // `create` it is made for such a script on an active game object; null otherwise, or without the module.
    sound::DSP* GetOrCreateAudioCustomFilterDSP(bool create);
    AudioCustomFilter* GetAudioCustomFilter() const { return m_AudioCustomFilter; }

    // Assigns the script (and builds the instance, or takes the given one without running a constructor).
    void SetScript(const PPtr<ScriptAsset>& script, Ref<System::Object> instance = nullptr);
    void SetScriptByClass(const ScriptClass* klass, Ref<System::Object> instance = nullptr);
    // For copies: the source's script asset when it resolves, else its class.
    void SetScriptFromSource(const ScriptBehaviour& source);
    void RebuildScriptInstance(const ScriptClass* klass, Ref<System::Object> instance, ScriptAsset* script);

    // Calls an instance method without parameters by name; false when there is none.
    bool CallMethodIfAvailable(const char* name);
    // Reset, ResetToFit and awakening as made from code, for the creation paths.
    static void ResetAndAwakeNewObject(ScriptBehaviour& behaviour);

    // Calls the method with the optional argument (null: none), converting it to the parameter type; starts a
    // coroutine when the method returns an enumerator (answered; null when none started). Script code may destroy
    // anything, this component included.
    NativeCoroutine* InvokeMethodOrCoroutine(const ScriptMethod* method, const Ref<System::Object>& argument);
    // The call InvokeMethodOrCoroutine makes of a `void Name()` method straight through its direct entry, on the
    // script instance `target` (this component's); false, with nothing called, for a method of another shape or an
    // instance the direct entries do not fit. Inline for SendMessage (ScriptBehaviourDirectCall.h).
    inline bool TryCallMessageDirect(const ScriptMethod& method, TavroEngine::Object& target);
    // Awake, then disabled when it threw.
    void CallAwake();
    // Main and Start, once.
    void CallStart();

    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool value) { m_UseGUILayout = value; }
    bool IsDestroying() const { return m_IsDestroying; }
    bool DidAwake() const { return m_DidAwake; }
    bool DidStart() const { return m_DidStart; }

    // --- Coroutines -------------------------------------------------------------------------------------------
    // Starts a coroutine on the enumerator (method: the method that returned it, or null) and runs its first
    // step; null when it could not start or ended within that step.
    NativeCoroutine* CreateAndStartCoroutine(const System::Collections::IEnumerator& enumerator,
                                             const ScriptMethod* method);
    // Calls the method as InvokeMethodOrCoroutine does but starts no coroutine: the result (null after an exception
    // or a refused call) is the caller's to start. With `nullForReferenceParameter`, a method whose one parameter
    // is of a reference type is called with null when no argument is given, rather than refused.
    ScriptValue InvokeForResult(const ScriptMethod* method, const Ref<System::Object>& argument,
                                bool nullForReferenceParameter);
    // Starts a coroutine when the method's result is an enumerator.
    NativeCoroutine* StartCoroutineFromMethod(const ScriptMethod* method, const ScriptValue& result);
    // The script API's starts: a Coroutine handle, or null.
    Ref<TavroEngine::Coroutine> StartCoroutineManaged(const System::Collections::IEnumerator& enumerator);
    Ref<TavroEngine::Coroutine> StartCoroutineManaged(const char* methodName, const Ref<System::Object>& value);
    void StopCoroutineByName(const char* name);
    void StopCoroutineByEnumerator(const System::Collections::IEnumerator& enumerator);
    void StopCoroutineByRecord(NativeCoroutine* coroutine);
    void StopAllCoroutines();
    List<NativeCoroutine>& GetCoroutines() { return m_Coroutines; }

    static void InitializeClass();
    static void CleanupClass();

private:
    // Whether the script instance still belongs to a live component: the liveness check after every call.
    static bool IsAlive(const Ref<TavroEngine::Object>& instance);
    // "OnDisable" then "OnDisableINTERNAL"; false once a call has left the instance without its component.
    bool CallDisableMessages(const Ref<TavroEngine::Object>& instance);
    // Calls a cached method on the script instance (no arguments, exceptions logged with this component); false
    // when it threw. The coroutine form starts a returned enumerator.
    bool CallMethod(const ScriptMethod* method);
    // Whether the cache's direct calls fit the instance: its class is the one the cache was built for. Checked
    // through the class record once per dynamic type, then by the type alone (ScriptBehaviourDirectCall.h).
    inline bool CanCallDirect(const TavroEngine::Object& instance);
    void CallMethodOrCoroutine(const ScriptMethod* method);
    // What an update operation's script call comes to once its checks have passed: the code and object the
    // method's direct entry reaches on the script instance, and the method (for the script frame). The operation
    // records it the first time it makes that call and makes it straight from the record after that. It is true
    // while the behaviour stays in its managers and keeps its instance and method cache: leaving them or replacing
    // either clears it.
    struct RecordedUpdateCall {
        void (*function)(void* target) = nullptr;
        void* target = nullptr;
        const ScriptMethod* method = nullptr;
    };
    // `record`: where an update operation keeps its recorded call (null for other callers).
    void CallUpdateMethod(int slot, RecordedUpdateCall* record);
    void CallUpdateMethodChecked(int slot, RecordedUpdateCall* record);
    // An update operation: its recorded call, else the checked one.
    void RunUpdateMethod(int slot, RecordedUpdateCall& record);
    // The recorded call as CallScriptMethodDirect makes it (the method's script frame, an exception logged with the
    // component).
    void CallRecorded(const RecordedUpdateCall& record);
    // Clears the three update operations' recorded calls: the instance or its method cache is about to change, or
    // the behaviour leaves its managers.
    void ClearPassDirectCalls();
    // The first update's Start, out of the per-frame path; false when the script instance did not survive it.
    bool CallStartBeforeFirstUpdate(TavroEngine::Object* instance);
    // InvokeMethodOrCoroutine for every method but `void Name()`: argument conversion, coroutine start.
    NativeCoroutine* InvokeWithArgument(const ScriptMethod* method, const Ref<System::Object>& argument);
    void ReportMissingClass();
    // The read of a threaded load: the script asset is found through the loading thread's lookups only.
    void SetScriptWhileLoadingThreaded(const PPtr<ScriptAsset>& script);
    void ReleaseScriptInstance();
    void ReleaseAudioFilter();
    void BuildScriptInstance(const ScriptClass* klass, Ref<System::Object> instance, ScriptAsset* script);
    void LeaveAllLists();
    bool IsGameObjectActiveForScripts() const;
    template <class TransferFunction> void TransferScriptInstanceFields(TransferFunction& transfer);

    // What the update pass reads of every behaviour comes first, next to the base classes' fields (the flags fill
    // the base's tail padding), and the update node with its recorded call next: a call reads two cache lines of
    // the component.
    bool m_DidStart = false;
    bool m_DidAwake = false;
    PPtr<ScriptAsset> m_Script;
    ScriptAssetCache* m_ScriptCache = nullptr;
    BehaviourListNode m_UpdateNode;
    RecordedUpdateCall m_RecordedUpdate;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
    // A threaded read found no usable class; the post-load step looks it up again on the main thread.
    bool m_ScriptLookupDeferred = false;
    BehaviourListNode m_FixedUpdateNode;
    RecordedUpdateCall m_RecordedFixedUpdate;
    BehaviourListNode m_LateUpdateNode;
    RecordedUpdateCall m_RecordedLateUpdate;
    std::string m_Name;
    List<NativeCoroutine> m_Coroutines;
    AudioCustomFilter* m_AudioCustomFilter = nullptr;
    ScriptBehaviourListNode m_GUINode;
    ScriptBehaviourListNode m_RenderObjectNode;
    // Freed by the function that made it, which stays valid after the GUI module is cleaned up.
    IDList* m_GUIIDList = nullptr;
    void (*m_DestroyGUIIDList)(IDList* list) = nullptr;
};
