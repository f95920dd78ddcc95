#include "engine/script/ScriptBehaviour.h"

#include "engine/render/camera/Camera.h"
#include "engine/render/texture/RenderTexture.h"

#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IAudio.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/script/CollisionArgumentConverters.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptAssetCache.h"
#include "engine/script/ScriptBehaviourDirectCall.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Object.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptTraits.h"

namespace {

ScriptFieldTransferFunctions gFieldTransfer;
ScriptBehaviourListAdder gGUIAdder = nullptr;
ScriptBehaviourGUIPass gGUIPass;
bool gHasGUIPass = false;
ScriptBehaviourListGetter gRenderObjectListGetter = nullptr;

// Start runs from the delayed-call passes of the start of the frame, the fixed steps and the update passes, at once.
constexpr float kStartDelay = -10.0f;
constexpr int32_t kStartMode = kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame;
// The post-load flag that says animation wrote into the script's fields.
constexpr int32_t kDidApplyAnimationPropertiesMode = 0x10;

void DelayedCallStart(Object* object, void*) {
    if (ScriptBehaviour* behaviour = dynamic_object_cast<ScriptBehaviour>(object))
        behaviour->CallStart();
}

bool IsIntegerOrReal(ScriptTypeCode code) {
    return code == ScriptTypeCode::I4 || code == ScriptTypeCode::R4 || code == ScriptTypeCode::R8;
}

// The numeric value of a boxed int, float or double.
bool ReadBoxedNumber(const System::Object* argument, double& value, ScriptTypeCode& code) {
    if (auto* box = dynamic_cast<const System::Boxed<int32_t>*>(argument)) {
        value = double(box->value);
        code = ScriptTypeCode::I4;
        return true;
    }
    if (auto* box = dynamic_cast<const System::Boxed<float>*>(argument)) {
        value = double(box->value);
        code = ScriptTypeCode::R4;
        return true;
    }
    if (auto* box = dynamic_cast<const System::Boxed<double>*>(argument)) {
        value = box->value;
        code = ScriptTypeCode::R8;
        return true;
    }
    return false;
}

// Whether the parameter holds a reference to an object, so that null is a value it can take.
bool IsReferenceParameter(const ScriptType* parameter) {
    return parameter != nullptr && (parameter->code == ScriptTypeCode::Class ||
                                    parameter->code == ScriptTypeCode::Object ||
                                    parameter->code == ScriptTypeCode::String);
}

// The argument as the parameter takes it; false when the parameter's type does not accept it.
bool ConvertArgument(const ScriptType* parameter, const Ref<System::Object>& argument, ScriptValue& out) {
    if (parameter == nullptr)
        return false;
    const ScriptClass* argumentClass = &argument->GetScriptClass();
    const ScriptTypeCode code = parameter->code;
    if (code >= ScriptTypeCode::Boolean && code <= ScriptTypeCode::R8) {
        if (argumentClass == parameter->klass) {
            out = ScriptValue::FromObject(argument);
            return true;
        }
        double number = 0;
        ScriptTypeCode argumentCode = ScriptTypeCode::Void;
        if (!IsIntegerOrReal(code) || !ReadBoxedNumber(argument.Get(), number, argumentCode))
            return false;
        if (code == ScriptTypeCode::I4)
            out = ScriptValue::FromInt32(ScriptFloatToInt32(number));
        else if (code == ScriptTypeCode::R4)
            out = ScriptValue::FromFloat(float(number));
        else
            out = ScriptValue::FromDouble(number);
        return true;
    }
    switch (code) {
    case ScriptTypeCode::String:
        if (argumentClass != GetCommonScriptingClasses().systemString)
            return false;
        break;
    case ScriptTypeCode::Object:
        break;
    case ScriptTypeCode::ValueType:
        if (argumentClass != parameter->klass)
            return false;
        break;
    case ScriptTypeCode::Class:
        if (parameter->klass == nullptr || !ScriptingClassIsSubclassOf(argumentClass, parameter->klass))
            return false;
        break;
    default:
        return false;
    }
    out = ScriptValue::FromObject(argument);
    return true;
}

} // namespace

void SetScriptFieldTransferFunctions(const ScriptFieldTransferFunctions* functions) {
    gFieldTransfer = functions != nullptr ? *functions : ScriptFieldTransferFunctions();
}

const ScriptFieldTransferFunctions& GetScriptFieldTransferFunctions() {
    return gFieldTransfer;
}

ScriptBehaviourListAdder SetScriptBehaviourGUIAdder(ScriptBehaviourListAdder adder) {
    return std::exchange(gGUIAdder, adder);
}

ScriptBehaviourListGetter SetScriptBehaviourRenderObjectListGetter(ScriptBehaviourListGetter getter) {
    return std::exchange(gRenderObjectListGetter, getter);
}

namespace {
// Joins the list after every behaviour of the same or a lower execution order: the list runs in execution order,
// and in join order within one order, as the behaviour managers do.
void JoinInExecutionOrder(ScriptBehaviourList& list, ScriptBehaviourListNode& node, int32_t order) {
    node.RemoveFromList();
    for (ScriptBehaviourListNode* at = list.begin(); at != list.end(); at = at->GetNext())
        if (at->GetData()->GetExecutionOrder() > order) {
            node.InsertBefore(*at);
            return;
        }
    list.push_back(node);
}
} // namespace

// --- Construction --------------------------------------------------------------------------------------------------

ScriptBehaviour::ScriptBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this), m_GUINode(this),
      m_RenderObjectNode(this) {}

ScriptBehaviour::~ScriptBehaviour() {
    // The mixer thread runs the filter's script: its unit leaves the mixer before anything here is freed.
    ReleaseAudioFilter();
    ReleaseScriptInstance();
    StopAllCoroutines();
    LeaveAllLists();
    if (m_GUIIDList != nullptr)
        m_DestroyGUIIDList(m_GUIIDList);
}

void ScriptBehaviour::ReleaseScriptInstance() {
    ClearPassDirectCalls();
    // The instance is detached under the object-registry lock; it stays alive until the end of the frame.
    DetachScriptingObject(this);
    ReleaseScriptCache(m_ScriptCache);
    m_ScriptCache = nullptr;
}

void ScriptBehaviour::LeaveAllLists() {
    ClearPassDirectCalls();
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
}

void ScriptBehaviour::ClearPassDirectCalls() {
    m_RecordedUpdate = RecordedUpdateCall();
    m_RecordedFixedUpdate = RecordedUpdateCall();
    m_RecordedLateUpdate = RecordedUpdateCall();
}

void ScriptBehaviour::ReleaseAudioFilter() {
    if (m_AudioCustomFilter == nullptr)
        return;
    if (IAudio* audio = GetIAudio())
        audio->DestroyAudioCustomFilter(m_AudioCustomFilter);
    m_AudioCustomFilter = nullptr;
}

bool ScriptBehaviour::ReleaseResources() {
    LeaveAllLists();
    ReleaseAudioFilter();
    ReleaseScriptCache(m_ScriptCache);
    m_ScriptCache = nullptr;
    Behaviour::ReleaseResources();
    return true;
}

// --- The script ----------------------------------------------------------------------------------------------------

TavroEngine::Object* ScriptBehaviour::GetInstance() const {
    return static_cast<TavroEngine::Object*>(GetCachedScriptingObject());
}

const ScriptClass* ScriptBehaviour::GetClass() const {
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int32_t ScriptBehaviour::GetScriptType() const {
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotInitialized;
}

bool ScriptBehaviour::IsScriptableObject() const {
    return GetScriptType() == kScriptTypeScriptableObject;
}

const ScriptMethod* ScriptBehaviour::GetMethod(int slot) const {
    return m_ScriptCache != nullptr ? m_ScriptCache->GetMethod(slot) : nullptr;
}

std::string ScriptBehaviour::GetScriptClassName() const {
    const ScriptClass* klass = GetClass();
    return klass != nullptr ? klass->name : std::string();
}

std::string ScriptBehaviour::GetScriptFullClassName() const {
    if (ScriptAsset* script = m_Script.Get())
        return script->GetFullClassName();
    const ScriptClass* klass = GetClass();
    if (klass == nullptr)
        return std::string();
    return klass->namespaceName.empty() ? klass->name : klass->namespaceName + "." + klass->name;
}

const ScriptMethod* ScriptBehaviour::FindMethod(const char* name) const {
    if (GetInstance() == nullptr || name == nullptr)
        return nullptr;
    // The cache holds the same answer (the most derived instance method of the name), found by hashing.
    if (m_ScriptCache != nullptr && !m_ScriptCache->methodTable.empty())
        return m_ScriptCache->FindMethod(name);
    return ScriptingFindMethodInHierarchy(GetClass(), name, -1, kSearchSkipStatic);
}

const ScriptMethod* ScriptBehaviour::FindMethod(std::string_view name, uint64_t hash) const {
    if (GetInstance() == nullptr)
        return nullptr;
    if (m_ScriptCache != nullptr && !m_ScriptCache->methodTable.empty())
        return m_ScriptCache->methodTable.Find(name, hash);
    return ScriptingFindMethodInHierarchy(GetClass(), std::string(name).c_str(), -1, kSearchSkipStatic);
}

int32_t ScriptBehaviour::GetExecutionOrder() const {
    ScriptAsset* script = m_Script.Get();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

const char* ScriptBehaviour::GetName() const {
    if (GameObject* gameObject = GetGameObject())
        return gameObject->GetName();
    return m_Name.c_str();
}

void ScriptBehaviour::SetName(const char* name) {
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

void ScriptBehaviour::ReportMissingClass() {
    if (GameObject::IsWorldPlaying())
        TAVRO_LOG_AT("The referenced script on this Behaviour is missing!", kWarning, GetInstanceID());
}

void ScriptBehaviour::SetScript(const PPtr<ScriptAsset>& script, Ref<System::Object> instance) {
    if (script == m_Script && instance == nullptr) {
        if (GetClass() == nullptr)
            ReportMissingClass();
        return;
    }
    m_Script = script;
    ScriptAsset* asset = script.Get();
    RebuildScriptInstance(asset != nullptr ? asset->GetClass() : nullptr, std::move(instance), asset);
}

void ScriptBehaviour::SetScriptWhileLoadingThreaded(const PPtr<ScriptAsset>& script) {
    if (script == m_Script && m_ScriptCache != nullptr)
        return;
    // The component is being read into a pending record. Resolving through PPtr would take the main thread's way and
    // read the script asset outside the batch (a second object under its instance ID, or one awakened before the
    // batch is integrated); the loading thread's lookup finds it in memory or among the batch's pending objects, or
    // reads it into a pending record of its own (its cache is built on this thread).
    m_Script = script;
    ReleaseScriptInstance();
    ScriptAsset* asset = nullptr;
    if (const int32_t id = script.GetInstanceID(); id != 0) {
        Object* object = Object::IDToPointerThreadSafe(id);
        if (object == nullptr) {
            if (IPersistentManager* manager = GetIPersistentManager())
                object = manager->ReadObject(id);
        }
        asset = dynamic_object_cast<ScriptAsset>(object);
    }
    // The instance is made now so that the script's fields, which follow in the stream, are read into it. Without a
    // usable class the lookup and its reports wait for the main thread's post-load step.
    if (asset == nullptr || asset->GetClass() == nullptr || !IsValidScriptType(asset->GetScriptType())) {
        m_ScriptLookupDeferred = true;
        return;
    }
    m_ScriptLookupDeferred = false;
    BuildScriptInstance(asset->GetClass(), nullptr, asset);
}

void ScriptBehaviour::SetScriptByClass(const ScriptClass* klass, Ref<System::Object> instance) {
    if (klass == nullptr) {
        ReportMissingClass();
        return;
    }
    ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
    if (ScriptAsset* script = manager != nullptr ? manager->FindScriptAssetForClass(klass) : nullptr) {
        const int32_t type = script->GetScriptType();
        if (type != kScriptTypeBehaviour && type != kScriptTypeScriptableObject && type != 2) {
            const std::string text = FormatString(
                "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
                klass->name.c_str());
            TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
        }
        if (script->GetClass() != nullptr) {
            SetScript(PPtr<ScriptAsset>(script), std::move(instance));
            return;
        }
        const std::string text = FormatString(
            "Instance of %s couldn't be created. All script needs to successfully compile first!", klass->name.c_str());
        TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
    }
    RebuildScriptInstance(klass, std::move(instance), nullptr);
}

void ScriptBehaviour::SetScriptFromSource(const ScriptBehaviour& source) {
    if (ScriptAsset* script = source.m_Script.Get()) {
        SetScript(PPtr<ScriptAsset>(script));
        return;
    }
    SetScriptByClass(source.GetClass());
}

void ScriptBehaviour::RebuildScriptInstance(const ScriptClass* klass, Ref<System::Object> instance,
                                            ScriptAsset* script) {
    // Leaving and joining again moves the behaviour to the managers (and execution order) of the new script; a
    // component that was added to its game object before it got its script joins them here.
    const int32_t instanceID = GetInstanceID();
    const bool wasAdded = IsAddedToManager();
    if (wasAdded) {
        RemoveFromManager();
        if (Object::IDToPointer(instanceID) != this)
            return;
    }
    BuildScriptInstance(klass, std::move(instance), script);
    if (wasAdded && IsAddedToManager())
        AddToManager();
}

void ScriptBehaviour::BuildScriptInstance(const ScriptClass* klass, Ref<System::Object> instance, ScriptAsset* script) {
    ReleaseScriptInstance();

    ScriptAssetCache* cache = script != nullptr ? script->GetCache() : nullptr;
    if (cache != nullptr && cache->klass == klass)
        RetainScriptCache(cache);
    else
        cache = BuildScriptAssetCache(klass, this);
    m_ScriptCache = cache;
    if (cache == nullptr || !IsValidScriptType(cache->scriptType)) {
        if (GameObject::IsWorldPlaying()) {
            const std::string warning =
                GetScriptTypeWarning(GetScriptType(), klass != nullptr ? klass->name : std::string());
            TAVRO_LOG_AT(warning.c_str(), kWarning, GetInstanceID());
        }
        return;
    }

    // A given instance is attached as it is; a new one is allocated, attached and only then constructed, so its
    // constructor body already reaches this component. A body that throws is logged and the instance stays.
    const bool construct = instance == nullptr;
    if (construct)
        instance = ScriptingObjectNew(cache->klass);
    Ref<TavroEngine::Object> wrapper = RefAs<TavroEngine::Object>(instance);
    if (wrapper == nullptr || ::AttachScriptingObject(this, wrapper) != wrapper.Get()) {
        if (GameObject::IsWorldPlaying()) {
            const std::string text =
                FormatString("The script behaviour '%s' could not be instantiated!", GetScriptFullClassName().c_str());
            TAVRO_LOG_AT(text.c_str(), kWarning, GetInstanceID());
        }
        return;
    }
    if (construct) {
        std::exception_ptr exception;
        ScriptingObjectInitWithException(wrapper.Get(), &exception);
        if (exception != nullptr)
            LogScriptingException(exception, GetInstanceID(), "");
    }
}

bool ScriptBehaviour::CallMethodIfAvailable(const char* name) {
    if (GetInstance() == nullptr || name == nullptr)
        return false;
    const ScriptMethod* method = ScriptingFindMethodInHierarchy(GetClass(), name, 0, kSearchSkipStatic);
    if (method == nullptr)
        return false;
    CallMethod(method);
    return true;
}

void ScriptBehaviour::ResetAndAwakeNewObject(ScriptBehaviour& behaviour) {
    const int32_t instanceID = behaviour.GetInstanceID();
    behaviour.Reset();
    if (Object::IDToPointer(instanceID) != &behaviour)
        return;
    behaviour.ResetToFit();
    if (Object::IDToPointer(instanceID) != &behaviour)
        return;
    behaviour.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void ScriptBehaviour::ResetToFit() {
    if (GetInstance() != nullptr && !GameObject::IsWorldPlaying())
        CallMethodIfAvailable("Reset");
}

// --- Calls ---------------------------------------------------------------------------------------------------------

bool ScriptBehaviour::IsAlive(const Ref<TavroEngine::Object>& instance) {
    return instance != nullptr && instance->GetCachedPtr() != nullptr;
}

bool ScriptBehaviour::IsGameObjectActiveForScripts() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

bool ScriptBehaviour::CallMethod(const ScriptMethod* method) {
    TavroEngine::Object* instance = GetInstance();
    if (method == nullptr || instance == nullptr || method->GetParameterCount() != 0)
        return false;
    // The direct call needs the instance to be of the class the cache was built for (its methods come from that
    // class and its bases); any other instance goes through the checked call.
    if (CanCallDirect(*instance))
        return CallScriptMethodNoArgs(*method, instance, GetInstanceID());
    ScriptingInvocationNoArgs invocation(method);
    invocation.target = instance;
    invocation.logContext = GetInstanceID();
    invocation.InvokeNoExceptionOut();
    return !invocation.exception;
}

void ScriptBehaviour::CallMethodOrCoroutine(const ScriptMethod* method) {
    InvokeMethodOrCoroutine(method, nullptr);
}

NativeCoroutine* ScriptBehaviour::InvokeMethodOrCoroutine(const ScriptMethod* method,
                                                          const Ref<System::Object>& argument) {
    TavroEngine::Object* const target = GetInstance();
    if (method == nullptr || target == nullptr)
        return nullptr;
    const int parameterCount = method->GetParameterCount();
    // A method `void Name()`: nothing to convert and no coroutine to start. Called straight through its direct
    // entry when the instance is of the cache's class (CallMethod's checks, made once).
    if (parameterCount == 0 && method->directCall != nullptr) {
        if (!method->IsStatic() && CanCallDirect(*target))
            CallScriptMethodDirect(*method, target, GetInstanceID());
        else
            CallMethod(method);
        return nullptr;
    }
    return InvokeWithArgument(method, argument);
}

// Out of line, so that the direct path above saves and restores few registers.
__attribute__((noinline)) NativeCoroutine* ScriptBehaviour::InvokeWithArgument(const ScriptMethod* method,
                                                                               const Ref<System::Object>& argument) {
    Ref<TavroEngine::Object> instance(GetInstance());
    const ScriptValue result = InvokeForResult(method, argument, false);
    if (!result.IsNull() && IsAlive(instance))
        return StartCoroutineFromMethod(method, result);
    return nullptr;
}

ScriptValue ScriptBehaviour::InvokeForResult(const ScriptMethod* method, const Ref<System::Object>& argument,
                                             bool nullForReferenceParameter) {
    if (method == nullptr || GetInstance() == nullptr)
        return ScriptValue();
    const int parameterCount = method->GetParameterCount();
    Ref<TavroEngine::Object> instance(GetInstance());
    ScriptingInvocation invocation(method);
    invocation.target = instance.Get();
    invocation.logContext = GetInstanceID();
    if (parameterCount == 1 && argument == nullptr && nullForReferenceParameter &&
        IsReferenceParameter(method->parameters[0])) {
        invocation.arguments.AddObject(nullptr);
    } else if (parameterCount == 1 && argument != nullptr) {
        ScriptValue converted;
        if (!ConvertArgument(method->parameters[0], argument, converted)) {
            // The script side converts what the engine cannot.
            ScriptingInvocation member(
                GetCommonScriptingClasses().GetMethod("TavroEngine.SetupCoroutine", "InvokeMember"));
            if (member.method == nullptr) {
                const std::string text = FormatString(
                    "Failed to call function %s of class %s\nThe argument of type %s does not convert to the parameter "
                    "of the function.",
                    method->name.c_str(), GetScriptClassName().c_str(), argument->GetScriptClass().fullName.c_str());
                TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
                return ScriptValue();
            }
            member.logContext = GetInstanceID();
            member.arguments.AddObject(instance);
            member.arguments.AddString(ScriptingStringNew(method->name.c_str()));
            member.arguments.AddObject(argument);
            const ScriptValue result = member.InvokeIfArgumentsMatch();
            return member.exception ? ScriptValue() : result;
        }
        invocation.arguments.Add(converted, ScriptingArguments::kObject);
    } else if (parameterCount != 0) {
        // A given argument is dropped for a method without parameters; any other shape is refused here, so the
        // argument list never holds more than the one argument a message carries.
        const std::string text =
            FormatString("Failed to call function %s of class %s\n", method->name.c_str(),
                         GetScriptClassName().c_str()) +
            (argument == nullptr ? FormatString("Calling function %s with no parameters but the function requires %d.",
                                                method->name.c_str(), parameterCount)
                                 : FormatString("Calling function %s with 1 parameter but the function requires %d.",
                                                method->name.c_str(), parameterCount));
        TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
        return ScriptValue();
    }
    std::exception_ptr thrown;
    const ScriptValue result = invocation.Invoke(&thrown);
    return thrown ? ScriptValue() : result;
}

void ScriptBehaviour::CallAwake() {
    m_DidAwake = true;
    const ScriptMethod* awake = GetMethod(kAwakeSlot);
    if (awake == nullptr)
        return;
    Ref<TavroEngine::Object> instance(GetInstance());
    if (!CallMethod(awake) && IsAlive(instance))
        SetEnabled(false);
}

void ScriptBehaviour::CallStart() {
    if (m_DidStart)
        return;
    m_DidStart = true;
    Ref<TavroEngine::Object> instance(GetInstance());
    if (instance == nullptr)
        return;
    if (const ScriptMethod* main = GetMethod(kCoroutineMainSlot)) {
        CallMethodOrCoroutine(main);
        if (!IsAlive(instance))
            return;
    }
    if (const ScriptMethod* start = GetMethod(kCoroutineStartSlot))
        CallMethodOrCoroutine(start);
}

// Inline in each pass's entry point: the passes call it once per behaviour per frame, and at that rate the calls
// themselves cost as much as the checks.
__attribute__((noinline, cold)) bool ScriptBehaviour::CallStartBeforeFirstUpdate(TavroEngine::Object* instance) {
    Ref<TavroEngine::Object> keep(instance);
    CallStart();
    return IsAlive(keep);
}

// Forced inline into each update operation: the pass's virtual call then lands in the body itself.
[[gnu::always_inline]] inline void ScriptBehaviour::CallUpdateMethod(int slot, RecordedUpdateCall* record) {
    TavroEngine::Object* instance = GetInstance();
    if (instance == nullptr)
        return;
    // Once per behaviour: kept out of line, so the per-frame path holds no reference and saves fewer registers.
    if (!m_DidStart && !CallStartBeforeFirstUpdate(instance))
        return;
    const ScriptMethod* method = m_ScriptCache != nullptr ? m_ScriptCache->GetMethod(slot) : nullptr;
    if (method == nullptr)
        return;
    // A behaviour is in its managers exactly while it is enabled and its game object is active (the flag is cleared
    // before it leaves them), so the passes need not read the game object; any other caller still asks it.
    if (!IsAddedToManager() && !IsGameObjectActiveForScripts())
        return;
    if (method->directCall != nullptr && !method->IsStatic() && CanCallDirect(*instance)) {
        // From here on every check above answers the same while the behaviour stays in its managers (leaving clears
        // the record) and the instance and its cache stay (replacing them clears it; Start has run for good), so
        // the next calls may be made from the record.
        if (record != nullptr && IsAddedToManager() && method->resolveDirect != nullptr) {
            const ScriptDirectTarget reached = method->resolveDirect(*method, instance);
            *record = RecordedUpdateCall{reached.code, reached.self, method};
        }
        CallScriptMethodDirect(*method, instance, GetInstanceID());
    } else {
        CallMethod(method);
    }
}

[[gnu::always_inline]] inline void ScriptBehaviour::CallRecorded(const RecordedUpdateCall& record) {
    // Read before the call: the script may destroy this component.
    const int32_t context = GetInstanceID();
    ScriptStackFrameScope frame(record.method);
    try {
        record.function(record.target);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        LogScriptingException(std::current_exception(), context, "");
    }
}

// The checked call, out of line: the recorded one, the per-frame path, then saves only what it needs.
__attribute__((noinline)) void ScriptBehaviour::CallUpdateMethodChecked(int slot, RecordedUpdateCall* record) {
    CallUpdateMethod(slot, record);
}

[[gnu::always_inline]] inline void ScriptBehaviour::RunUpdateMethod(int slot, RecordedUpdateCall& record) {
    if (__builtin_expect(record.function != nullptr, 1))
        CallRecorded(record);
    else
        CallUpdateMethodChecked(slot, &record);
}

void ScriptBehaviour::Update() {
    RunUpdateMethod(kUpdateSlot, m_RecordedUpdate);
}

void ScriptBehaviour::FixedUpdate() {
    RunUpdateMethod(kFixedUpdateSlot, m_RecordedFixedUpdate);
}

void ScriptBehaviour::LateUpdate() {
    RunUpdateMethod(kLateUpdateSlot, m_RecordedLateUpdate);
}

void ScriptBehaviour::CallOnRenderObject() {
    CallUpdateMethod(kRenderObjectSlot, nullptr);
}

const ScriptBehaviourGUIPass* GetScriptBehaviourGUIPass() {
    return gHasGUIPass ? &gGUIPass : nullptr;
}

void SetScriptBehaviourGUIPass(const ScriptBehaviourGUIPass* pass) {
    gGUIPass = pass != nullptr ? *pass : ScriptBehaviourGUIPass();
    gHasGUIPass = pass != nullptr;
}

IDList* ScriptBehaviour::GetIDList() {
    if (m_GUIIDList == nullptr && gHasGUIPass && gGUIPass.createIDList != nullptr) {
        m_GUIIDList = gGUIPass.createIDList();
        m_DestroyGUIIDList = gGUIPass.destroyIDList;
    }
    return m_GUIIDList;
}

bool ScriptBehaviour::DoGUI(int layoutMode, int skinMode) {
    const ScriptMethod* onGUI = GetMethod(kGUISlot);
    Ref<TavroEngine::Object> instance(GetInstance());
    if (instance == nullptr || onGUI == nullptr)
        return false;
    if (!m_DidStart) {
        CallStart();
        if (!IsAlive(instance))
            return false;
    }
    // The GUI state, its clip stack and BeginGUI/EndGUI belong to the immediate-mode GUI module, whose dispatch is
    // the only caller; without the module there is no GUI to run.
    if (!gHasGUIPass)
        return false;
    const int32_t instanceID = GetInstanceID();
    // An exception from the GUI's begin step (BeginGUI is script code) is logged and OnGUI still runs, so the end
    // step balances what the begin step opened.
    try {
        gGUIPass.begin(*this, layoutMode, skinMode);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        LogScriptingException(std::current_exception(), instanceID, "");
        if (!IsAlive(instance))
            return false;
    }
    ScriptingInvocationNoArgs call(onGUI);
    call.target = instance.Get();
    call.logContext = instanceID;
    call.logException = false;
    call.InvokeNoExceptionOut();
    if (!call.exception)
        return gGUIPass.end(*this, layoutMode);
    if (gGUIPass.endFromException(*this, call.exception))
        return gGUIPass.eventUsed();
    LogScriptingException(call.exception, instanceID, "");
    return false;
}

// --- Post-load, enabling, disabling, destruction ---------------------------------------------------------------------

void ScriptBehaviour::AwakeFromLoad(AwakeFromLoadMode mode) {
    if (m_ScriptLookupDeferred) {
        m_ScriptLookupDeferred = false;
        ScriptAsset* asset = m_Script.Get();
        RebuildScriptInstance(asset != nullptr ? asset->GetClass() : nullptr, nullptr, asset);
    }
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr)
        gameObject->UpdateWantedMessages();
    Ref<TavroEngine::Object> instance(GetInstance());
    auto destroyed = [&] { return instance != nullptr && !IsAlive(instance); };

    if (instance != nullptr && (mode & kDidApplyAnimationPropertiesMode) != 0) {
        const ScriptMethod* applied = GetMethod(kDidApplyAnimationPropertiesSlot);
        if (applied != nullptr && IsGameObjectActiveForScripts()) {
            CallMethod(applied);
            if (destroyed())
                return;
        }
    }
    if (GetEnabled() && IsGameObjectActiveForScripts()) {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    if (!m_DidAwake && (IsGameObjectActiveForScripts() || IsScriptableObject())) {
        CallAwake();
        if (destroyed())
            return;
        if (IsScriptableObject()) {
            if (const ScriptMethod* onEnable = GetMethod(kOnEnableSlot)) {
                CallMethod(onEnable);
                if (destroyed())
                    return;
            }
        }
    }
    Behaviour::AwakeFromLoad(mode);
}

sound::DSP* ScriptBehaviour::GetOrCreateAudioCustomFilterDSP(bool create) {
    IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioCustomFilter == nullptr) {
        GameObject* gameObject = GetGameObject();
        if (!create || GetInstance() == nullptr || GetMethod(kAudioFilterReadSlot) == nullptr ||
            gameObject == nullptr || !gameObject->IsActive())
            return nullptr;
        m_AudioCustomFilter = audio->CreateAudioCustomFilter(this);
        if (m_AudioCustomFilter == nullptr)
            return nullptr;
        if (sound::DSP* dsp = audio->GetOrCreateCustomFilterDSP(m_AudioCustomFilter))
            audio->SetDSPBypass(dsp, !GetEnabled());
    }
    return create ? audio->GetOrCreateCustomFilterDSP(m_AudioCustomFilter)
                  : audio->GetCustomFilterDSP(m_AudioCustomFilter);
}

void ScriptBehaviour::AddToManager() {
    Ref<TavroEngine::Object> instance(GetInstance());
    if (instance == nullptr)
        return;
    if (GetMethod(kCoroutineStartSlot) != nullptr || GetMethod(kCoroutineMainSlot) != nullptr)
        CallDelayed(&DelayedCallStart, GetInstanceID(), kStartDelay, nullptr, 0.0f, nullptr, kStartMode);

    const int32_t order = GetExecutionOrder();
    if (GetMethod(kUpdateSlot) != nullptr)
        if (BehaviourManager* manager = GetBehaviourManager())
            manager->AddBehaviour(m_UpdateNode, order);
    if (GetMethod(kFixedUpdateSlot) != nullptr)
        if (FixedBehaviourManager* manager = GetFixedBehaviourManager())
            manager->AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(kLateUpdateSlot) != nullptr)
        if (LateBehaviourManager* manager = GetLateBehaviourManager())
            manager->AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(kRenderObjectSlot) != nullptr && gRenderObjectListGetter != nullptr)
        if (ScriptBehaviourList* list = gRenderObjectListGetter())
            JoinInExecutionOrder(*list, m_RenderObjectNode, order);
    if (GetMethod(kGUISlot) != nullptr && gGUIAdder != nullptr)
        gGUIAdder(m_GUINode);

    if (!m_DidAwake) {
        CallAwake();
        if (!IsAlive(instance) || !GetEnabled())
            return;
    }
    if (const ScriptMethod* onEnable = GetMethod(kOnEnableSlot);
        onEnable != nullptr && IsGameObjectActiveForScripts()) {
        CallMethod(onEnable);
        if (!IsAlive(instance) || !GetEnabled())
            return;
    }
    // A script with OnRenderImage filters its camera's image; the audio filter is made on the first enabling of a
    // script that reads audio, then let through.
    if (const ScriptMethod* renderImage = GetMethod(kRenderImageSlot))
        if (GameObject* gameObject = GetGameObject())
            if (Camera* camera = gameObject->QueryComponent<Camera>())
                camera->AddImageFilter(ImageFilter{this, &ScriptBehaviour::RenderImageFilter,
                                                   renderImage->HasAttribute("TavroEngine.ImageEffectTransformsToLDR"),
                                                   renderImage->HasAttribute("TavroEngine.ImageEffectOpaque")});
    if (IAudio* audio = GetIAudio())
        if (sound::DSP* dsp = GetOrCreateAudioCustomFilterDSP(true))
            audio->SetDSPBypass(dsp, false);
}

bool ScriptBehaviour::CallDisableMessages(const Ref<TavroEngine::Object>& instance) {
    for (int slot : {int(kOnDisableSlot), int(kOnDisableInternalSlot)}) {
        if (const ScriptMethod* method = GetMethod(slot)) {
            CallMethod(method);
            if (!IsAlive(instance))
                return false;
        }
    }
    return true;
}

bool ScriptBehaviour::NotifyDisableForUnload() {
    Ref<TavroEngine::Object> instance(GetInstance());
    if (m_Script.GetInstanceID() == 0 || instance == nullptr)
        return true;
    // Only a script object (ScriptableObject-derived) is told, and it hears both messages whether or not it awoke.
    if (!IsScriptableObject())
        return true;
    return CallDisableMessages(instance);
}

void ScriptBehaviour::RenderImageFilter(Component* component, RenderTexture* source, RenderTexture* destination) {
    auto* behaviour = static_cast<ScriptBehaviour*>(component);
    Ref<TavroEngine::Object> instance(behaviour->GetInstance());
    const ScriptMethod* method = behaviour->GetMethod(kRenderImageSlot);
    if (instance == nullptr || method == nullptr || method->GetParameterCount() != 2)
        return;
    if (!behaviour->m_DidStart) {
        behaviour->CallStart();
        if (!IsAlive(instance))
            return;
    }
    ScriptingInvocation invocation(method);
    invocation.target = instance.Get();
    invocation.logContext = behaviour->GetInstanceID();
    invocation.arguments.AddObject(Ref<System::Object>(GetScriptingWrapper(source)));
    invocation.arguments.AddObject(Ref<System::Object>(GetScriptingWrapper(destination)));
    invocation.InvokeNoExceptionOut();
}

void ScriptBehaviour::RemoveFromManager() {
    LeaveAllLists();
    Ref<TavroEngine::Object> instance(GetInstance());
    if (instance != nullptr) {
        if (GetMethod(kRenderImageSlot) != nullptr)
            if (GameObject* gameObject = GetGameObject())
                if (Camera* camera = gameObject->QueryComponent<Camera>())
                    camera->RemoveImageFilter(this, &ScriptBehaviour::RenderImageFilter);
        if (m_DidAwake && !CallDisableMessages(instance))
            return;
        // Once Start has run there is nothing to cancel that matters: its call has run, or, when Start was called
        // directly, the call left waiting finds the behaviour started (or gone) and does nothing. The cancellation
        // searches every call with a delay, which a list destroying its placeholders by the hundred pays per one.
        if (!m_DidStart && (GetMethod(kCoroutineStartSlot) != nullptr || GetMethod(kCoroutineMainSlot) != nullptr))
            if (DelayedCallManager* manager = FindDelayedCallManager())
                manager->CancelCallDelayed(GetInstanceID(), &DelayedCallStart, nullptr, nullptr);
    }
    // The audio filter is bypassed only after OnDisable, so what the script does there is still heard.
    if (m_AudioCustomFilter != nullptr)
        if (IAudio* audio = GetIAudio())
            if (sound::DSP* dsp = audio->GetCustomFilterDSP(m_AudioCustomFilter))
                audio->SetDSPBypass(dsp, true);
}

void ScriptBehaviour::Deactivate(DeactivateOperation operation) {
    StopAllCoroutines();
    Behaviour::Deactivate(operation);
}

void ScriptBehaviour::WillDestroy() {
    if (m_IsDestroying) {
        TAVRO_LOG_AT("DestroyImmediate should not be called on the same game object when destroying a ScriptBehaviour",
                     kError, GetInstanceID());
        return;
    }
    m_IsDestroying = true;
    Ref<TavroEngine::Object> instance(GetInstance());
    if (instance == nullptr || !m_DidAwake)
        return;
    if (IsScriptableObject() && !CallDisableMessages(instance))
        return;
    if (const ScriptMethod* onDestroy = GetMethod(kDestroySlot))
        CallMethod(onDestroy);
}

uint32_t ScriptBehaviour::GetWantedMessages() {
    if (GetInstance() == nullptr || m_ScriptCache == nullptr)
        return 0;
    auto has = [&](const char* name) { return m_ScriptCache->FindMethod(name) != nullptr; };
    uint32_t wanted = 0;
    if (has("OnCollisionStay"))
        wanted |= 1;
    if (has("OnCollisionEnter") || has("OnCollisionExit"))
        wanted |= 2;
    if (has("OnWillRenderObject"))
        wanted |= 16;
    if (has("OnAnimatorMove"))
        wanted |= 64;
    if (has("OnAnimatorIK"))
        wanted |= 128;
    if (has("OnCollisionEnter2D") || has("OnCollisionExit2D") || has("OnCollisionStay2D"))
        wanted |= 256;
    return wanted;
}

// --- Transfer ------------------------------------------------------------------------------------------------------

template <class TransferFunction> void ScriptBehaviour::TransferScriptInstanceFields(TransferFunction& transfer) {
    // The one place where the script instance's own serialized fields follow the component's.
    System::Object* instance = GetInstance();
    const ScriptClass* klass = GetClass();
    if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        if (instance != nullptr && gFieldTransfer.typeTree != nullptr)
            gFieldTransfer.typeTree(transfer, instance, klass, m_ScriptCache);
    } else if constexpr (TransferFunction::IsRemapPPtrTransfer()) {
        if (instance != nullptr && gFieldTransfer.remap != nullptr)
            gFieldTransfer.remap(transfer, instance, klass, m_ScriptCache);
    } else if constexpr (TransferFunction::IsReading()) {
        if (instance != nullptr && gFieldTransfer.read != nullptr)
            gFieldTransfer.read(transfer, instance, klass, m_ScriptCache);
    } else {
        if (instance != nullptr && gFieldTransfer.write != nullptr)
            gFieldTransfer.write(transfer, instance, klass, m_ScriptCache);
    }
}

template <class TransferFunction> void ScriptBehaviour::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    PPtr<ScriptAsset> script = m_Script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name");
    transfer.Align();
    if constexpr (TransferFunction::IsReading()) {
        if (transfer.IsThreadedSerialization())
            SetScriptWhileLoadingThreaded(script);
        else
            SetScript(script);
    } else if constexpr (TransferFunction::IsRemapPPtrTransfer()) {
        if (transfer.IsWritingBack() && script != m_Script)
            SetScript(script);
    }
    TransferScriptInstanceFields(transfer);
}

void ScriptBehaviour::VirtualTransfer(BinaryWriteTransfer& transfer) {
    Transfer(transfer);
}
void ScriptBehaviour::VirtualTransfer(BinaryReadTransfer& transfer) {
    Transfer(transfer);
}
void ScriptBehaviour::VirtualTransfer(PPtrRemapTransfer& transfer) {
    Transfer(transfer);
}
void ScriptBehaviour::VirtualTransfer(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", GetClassStringStatic(), this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

// --- Engine messages -----------------------------------------------------------------------------------------------

namespace {
CollisionArgumentConverter s_Collision2DConverter = nullptr;
} // namespace

void SetCollisionArgumentConverter(int parameterKind, CollisionArgumentConverter converter) {
    if (parameterKind == kCollision2DParameter)
        s_Collision2DConverter = converter;
}

CollisionArgumentConverter GetCollisionArgumentConverter(int parameterKind) {
    return parameterKind == kCollision2DParameter ? s_Collision2DConverter : nullptr;
}

namespace {

void ForwardMessageToScript(Object* receiver, int32_t messageID, MessageArgument& argument) {
    ScriptBehaviour* behaviour = dynamic_object_cast<ScriptBehaviour>(receiver);
    MessageHandler* handler = GetMessageHandler();
    if (behaviour == nullptr || handler == nullptr)
        return;
    const ScriptMethod* method = behaviour->GetMethod(kFirstMessageSlot + messageID);
    Ref<TavroEngine::Object> instance(behaviour->GetInstance());
    if (method == nullptr || instance == nullptr)
        return;
    const MessageDefinition definition = handler->GetDefinition(messageID);
    if (!behaviour->GetEnabled() && (definition.options & kDontSendToDisabled) != 0)
        return;

    ScriptingInvocation invocation(method);
    invocation.target = instance.Get();
    invocation.logContext = behaviour->GetInstanceID();
    switch (definition.parameterType) {
    case kNoParameter:
        break;
    case kIntParameter:
        invocation.arguments.AddInt(int32_t(uint32_t(argument.value)));
        break;
    case kBoolParameter:
        invocation.arguments.AddBoolean(argument.value != 0);
        break;
    case kFloatParameter: {
        const uint32_t bits = uint32_t(argument.value);
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        invocation.arguments.AddFloat(value);
        break;
    }
    case kScriptObjectParameter: {
        Ref<System::Object> object(reinterpret_cast<System::Object*>(argument.scriptObject));
        if (object != nullptr && method->GetParameterCount() == 1) {
            const ScriptType* parameter = method->parameters[0];
            const ScriptClass* expected = parameter != nullptr ? parameter->klass : nullptr;
            if (expected != nullptr && !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object.Get()), expected)) {
                const std::string text = FormatString(
                    "%s couldn't be called because the expected parameter %s doesn't match %s.", method->name.c_str(),
                    expected->fullName.c_str(), object->GetScriptClass().fullName.c_str());
                ErrorStringObject(text.c_str(), behaviour);
                return;
            }
        }
        invocation.arguments.AddObject(object);
        break;
    }
    case kCollisionParameter: {
        // The record becomes a script object only for a method that takes it, made by the 3D physics module
        // through its interface; without the module the method is not called.
        if (method->GetParameterCount() > 0) {
            IPhysics* physics = GetIPhysics();
            if (physics == nullptr)
                return;
            invocation.arguments.AddObject(physics->ConvertCollisionToScript(argument.GetPointer<const void>()));
        }
        break;
    }
    case kCollision2DParameter: {
        if (method->GetParameterCount() > 0) {
            CollisionArgumentConverter convert = GetCollisionArgumentConverter(definition.parameterType);
            if (convert == nullptr)
                return;
            invocation.arguments.AddObject(convert(argument.GetPointer<const void>()));
        }
        break;
    }
    default:
        invocation.arguments.AddObject(
            Ref<System::Object>(GetScriptingWrapper(reinterpret_cast<Object*>(argument.value))));
        break;
    }
    invocation.TrimArguments();
    std::exception_ptr thrown;
    if (!invocation.Check())
        return;
    const ScriptValue result = invocation.Invoke(&thrown);
    if (!thrown && !result.IsNull() && instance->GetCachedPtr() == behaviour)
        behaviour->StartCoroutineFromMethod(method, result);
}

bool ScriptCanHandleMessage(Object* receiver, int32_t messageID, MessageArgument&) {
    ScriptBehaviour* behaviour = dynamic_object_cast<ScriptBehaviour>(receiver);
    return behaviour != nullptr && behaviour->GetInstance() != nullptr &&
           behaviour->GetMethod(kFirstMessageSlot + messageID) != nullptr;
}

} // namespace

void ScriptBehaviour::InitializeClass() {
    RegisterFallbackMessageHandler(kClassID, &ForwardMessageToScript, &ScriptCanHandleMessage);
    // An additive level's lightmap merge finds the behaviours running the built-in terrain script by their asset.
    LevelIntegrationHooks hooks = GetLevelIntegrationHooks();
    hooks.getBehaviourScriptInstanceID = [](Object& object) -> int32_t {
        const ScriptBehaviour* behaviour = dynamic_object_cast<ScriptBehaviour>(&object);
        return behaviour != nullptr ? behaviour->GetScript().GetInstanceID() : 0;
    };
    SetLevelIntegrationHooks(&hooks);
}

void ScriptBehaviour::CleanupClass() {
    LevelIntegrationHooks hooks = GetLevelIntegrationHooks();
    hooks.getBehaviourScriptInstanceID = nullptr;
    SetLevelIntegrationHooks(&hooks);
}
