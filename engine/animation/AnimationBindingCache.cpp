/*
 * Resolves animation curve bindings to writable places in scene objects, then reads and writes
 * through them. A bind call picks a route by custom type and class ID: a registered handler, a
 * script field, the game object's active state, or a field of an engine component. The two field
 * routes build a hash-sorted table on first use, then find the binding's attribute in it by binary
 * search. The resulting BoundTarget feeds the get and set functions, whose switch on bindType must
 * match what binding stored. The cache exists between the registered start-up and clean-up
 * callbacks.
 */
#include "engine/animation/AnimationBindingCache.h"

#include <algorithm>
#include <cstring>

#include "engine/animation/AnimationBindingHooks.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/BlendshapePropertyBinding.h"
#include "engine/animation/RendererAnimationBinding.h"
#include "engine/animation/bindings/AnimationBindings.h"
#include "engine/animation/kinetra/Crc32.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/transform/Transform.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"

namespace {

constexpr int32_t kBindingGameObjectClass = 1;
constexpr int32_t kBindingAnimatorClass = 95;
constexpr int32_t kBindingScriptBehaviourClass = 114;
constexpr int32_t kBindingScriptAssetClass = 115;
constexpr int32_t kNotAnimatableFlag = 0x800000;
constexpr int32_t kBindingIntegerIsBoolean = 0x100;

AnimationBindingCache* g_AnimationBindingCache = nullptr;

// Frees the per-script field tables (scripts may have been reloaded).
void ClearBindingScriptTables() {
    if (g_AnimationBindingCache != nullptr)
        g_AnimationBindingCache->ClearScriptTables();
}

const bool s_BindingCacheRegistered = [] {
    RuntimeInitCleanupRegistry::Register(
        0,
        [] {
            // Created before the install calls below, so that GetAnimationBindingCache already
            // returns it while they run.
            g_AnimationBindingCache = new AnimationBindingCache();
            GlobalCallbacks::Get()[GlobalCallbacks::kAnimationListUnused].Register(&ClearBindingScriptTables);
            // The script host's handler and hooks; the other modules register theirs from their own start-up.
            InstallScriptAnimationBindings();
            InstallBlendshapeAnimationBinding();
            InstallRendererAnimationBindings();
        },
        [] {
            delete g_AnimationBindingCache;
            g_AnimationBindingCache = nullptr;
            GlobalCallbacks::Get()[GlobalCallbacks::kAnimationListUnused].Unregister(&ClearBindingScriptTables);
        });
    return true;
}();

} // namespace

// The results double as BoundTarget::BindType values (5 is kFloat, 6 is kBool), because
// AnimatableFieldTable::Bind copies a field's kind straight into bindType. The two sets of numbers
// must change together.
int ClassifyAnimatableType(const TypeTree& node) {
    if ((node.m_MetaFlags & kNotAnimatableFlag) != 0)
        return 0;
    if (node.m_TypeName == "float")
        return 5;
    if (node.m_TypeName == "bool" || (node.m_TypeName == "UInt8" && (node.m_MetaFlags & kBindingIntegerIsBoolean) != 0))
        return 6;
    return 0;
}

namespace {

// Walks the tree depth first. With a null instance, offsets are the type tree's own byte offsets;
// otherwise they are the distance from the instance start to the node's data. A node that is not
// animatable still passes its hash on, so fields nested in it are reached.
void CollectFields(const TypeTree& node, const void* instance, bool (*inside)(Object*, const void*), Object* owner,
                   uint32_t parentState, std::vector<AnimatableField>& out) {
    // The running checksum is carried finished (complemented), so each step continues it.
    uint32_t state = parentState;
    // A zero parent state marks a top-level field, which gets no leading dot. For a field m_Color
    // with a child r, the steps hash "m_Color", "." and "r", which gives the same value as
    // AnimationNameHash("m_Color.r").
    if (parentState != 0)
        state = kinetra::Crc32(state, ".", 1);
    state = kinetra::Crc32(state, node.m_FieldName.c_str(), node.m_FieldName.size());
    const uint32_t nameHash = uint32_t(state);
    const int kind = ClassifyAnimatableType(node);
    if (kind != 0) {
        if (instance == nullptr) {
            if (node.m_ByteOffset != -1)
                out.push_back({nameHash, node.m_ByteOffset, kind, -1});
        } else if (node.m_DataAddress != nullptr && inside != nullptr && inside(owner, node.m_DataAddress)) {
            // The inside test has to pass first, since the difference is an offset only for data
            // within the instance. Data at 0x2018 in an instance at 0x2000 gives 24.
            const intptr_t offset =
                static_cast<const uint8_t*>(node.m_DataAddress) - static_cast<const uint8_t*>(instance);
            out.push_back({nameHash, int32_t(offset), kind, -1});
        }
    }
    for (const TypeTree* child : node.m_Children)
        CollectFields(*child, instance, inside, owner, state, out);
}

// The first component of the binding's class or a derived one. For script behaviours, when the binding's script
// reference resolves to a script asset, the first behaviour of that script's class or a derived one; a reference
// to anything else (or nothing) takes the first behaviour.
Component* FindBindingComponent(const GenericBinding& binding, GameObject& gameObject) {
    if (binding.classID == kBindingScriptBehaviourClass) {
        Object* script = PPtrResolve(binding.script.instanceID);
        if (script != nullptr && Object::IsDerivedFrom(script->GetClassID(), kBindingScriptAssetClass))
            return FindComponentByClassIDOrScript(gameObject, binding.classID, script);
    }
    return gameObject.QueryComponent(binding.classID);
}

} // namespace

uint32_t AnimationNameHash(const char* text) {
    return kinetra::Crc32(0, text, std::strlen(text));
}

void CollectAnimatableFields(const TypeTree& root, const void* instance, bool (*inside)(Object*, const void*),
                             Object* owner, std::vector<AnimatableField>& out) {
    for (const TypeTree* child : root.m_Children)
        CollectFields(*child, instance, inside, owner, 0, out);
    std::sort(out.begin(), out.end(),
              [](const AnimatableField& a, const AnimatableField& b) { return a.nameHash < b.nameHash; });
}

AnimationBindingCache* GetAnimationBindingCache() {
    return g_AnimationBindingCache;
}

AnimatableFieldTable* AnimatableFieldTable::Create(const void* ownerClass, int32_t classID,
                                                   std::vector<AnimatableField> fields) {
    // Bind uses a binary search, so the order must hold whatever the source; the
    // collectScriptFields hook delivers its fields unsorted.
    std::sort(fields.begin(), fields.end(),
              [](const AnimatableField& a, const AnimatableField& b) { return a.nameHash < b.nameHash; });
    // Header and fields share one block, so a single free releases both. Three 16-byte fields take
    // 16 + 48 = 64 bytes.
    void* block =
        TAVRO_MALLOC_ALIGNED(kMemAnimation, sizeof(AnimatableFieldTable) + sizeof(AnimatableField) * fields.size(), 16);
    if (block == nullptr)
        return nullptr;
    auto* table = static_cast<AnimatableFieldTable*>(block);
    table->ownerClass = ownerClass;
    table->classID = classID;
    table->count = uint32_t(fields.size());
    // An empty vector may have a null data pointer, which must not be passed to memcpy even for
    // zero bytes.
    if (!fields.empty())
        std::memcpy(static_cast<void*>(table + 1), fields.data(), sizeof(AnimatableField) * fields.size());
    return table;
}

void AnimatableFieldTable::Destroy(AnimatableFieldTable* table) {
    if (table != nullptr)
        TAVRO_FREE(kMemAnimation, table);
}

AnimationBindingCache::AnimationBindingCache() : m_ActiveStateHash(AnimationNameHash("m_IsActive")) {}

AnimationBindingCache::~AnimationBindingCache() {
    ClearScriptTables();
    for (AnimatableFieldTable*& table : m_ClassTables) {
        AnimatableFieldTable::Destroy(table);
        table = nullptr;
    }
}

// The slot of a custom type holds one handler, and a later registration replaces it. The cache
// keeps the raw pointer and does not delete it, so the handler must outlive its registration.
bool AnimationBindingCache::RegisterBinding(int32_t classID, int32_t customType, IAnimationBinding* binding) {
    if (customType < 0 || customType >= kCustomTypeCount)
        return false;
    m_Registered.push_back({classID, customType});
    m_CustomBindings[customType] = binding;
    return true;
}

void AnimationBindingCache::UnregisterBinding(int32_t classID, int32_t customType, IAnimationBinding* binding) {
    if (customType < 0 || customType >= kCustomTypeCount || m_CustomBindings[customType] != binding)
        return;
    m_CustomBindings[customType] = nullptr;
    const auto entry = std::find(m_Registered.begin(), m_Registered.end(), std::make_pair(classID, customType));
    if (entry != m_Registered.end())
        m_Registered.erase(entry);
}

IAnimationBinding* AnimationBindingCache::GetCustomBinding(int32_t customType) const {
    return customType >= 0 && customType < kCustomTypeCount ? m_CustomBindings[customType] : nullptr;
}

const AnimatableFieldTable* AnimationBindingCache::GetClassTable(int32_t classID) const {
    return classID >= 0 && classID < kClassTableCount ? m_ClassTables[classID] : nullptr;
}

// Script tables are keyed by class address, which a reload can make stale; BindScriptField
// rebuilds them on demand. Targets already bound hold field addresses rather than table pointers,
// so they do not refer to the freed tables.
void AnimationBindingCache::ClearScriptTables() {
    for (AnimatableFieldTable* table : m_ScriptTables)
        AnimatableFieldTable::Destroy(table);
    m_ScriptTables.clear();
}

// The attribute hash selects the field, and isPPtrCurve must agree with the field's kind, so a
// float curve cannot bind to a reference. With base 0x1000 and offset 0x24, targetPtr becomes
// 0x1024. A bound reference returns the field's class ID instead of kBoundBool or kBoundFloat.
int32_t AnimatableFieldTable::Bind(const GenericBinding& binding, Object& target, uintptr_t base,
                                   BoundTarget& bound) const {
    const AnimatableField* fields = Fields();
    const AnimatableField* it = std::lower_bound(fields, fields + count, binding.attribute,
                               [](const AnimatableField& field, uint32_t hash) { return field.nameHash < hash; });
    // The search stops at the first hash not below the wanted one, so equality must be checked as
    // well. Among 10, 20 and 30, looking for 15 lands on 20 and is a miss.
    if (it == fields + count || it->nameHash != binding.attribute) {
        bound.bindType = BoundTarget::kNone;
        return kNotBound;
    }
    const bool reference = binding.isPPtrCurve != 0;
    int32_t result = kNotBound;
    if (!reference && it->kind == 6)
        result = kBoundBool;
    else if (!reference && it->kind == 5)
        result = kBoundFloat;
    else if (reference && it->kind == 9)
        result = it->classID;
    if (result == kNotBound) {
        bound = BoundTarget();
        return kNotBound;
    }
    bound.target = &target;
    bound.targetPtr = base + uintptr_t(intptr_t(it->offset));
    bound.bindType = it->kind;
    return result;
}

// A non-zero custom type wins over the class ID: a script behaviour binding that has one goes to
// its handler, not to the field tables.
int32_t AnimationBindingCache::BindFloatCurve(const GenericBinding& binding, Transform& transform, BoundTarget& bound) {
    if (binding.customType != 0)
        return BindCustom(binding, transform, bound);
    if (binding.classID == kBindingScriptBehaviourClass)
        return BindScriptField(binding, transform, bound);
    // Answered as a float without looking for a component, and bound stays as the caller passed
    // it.
    if (binding.classID == kBindingAnimatorClass)
        return kBoundFloat;
    if (binding.classID == kBindingGameObjectClass) {
        // The active state is the one game object property bound here, and path 0 is refused. No
        // address is stored, because reads and writes go through the GameObject's own methods.
        if (binding.attribute != m_ActiveStateHash || binding.path == 0)
            return kNotBound;
        bound.bindType = BoundTarget::kGameObjectActive;
        bound.targetPtr = 0;
        bound.target = transform.GetGameObject();
        return kBoundBool;
    }
    return BindComponentField(binding, transform, bound);
}

int32_t AnimationBindingCache::BindObjectCurve(const GenericBinding& binding, Transform& transform,
                                               BoundTarget& bound) {
    if (binding.customType != 0)
        return BindCustom(binding, transform, bound);
    if (binding.classID == kBindingScriptBehaviourClass)
        return BindScriptField(binding, transform, bound);
    return kNotBound;
}

int32_t AnimationBindingCache::BindCustom(const GenericBinding& binding, Transform& transform, BoundTarget& bound) {
    GameObject* gameObject = transform.GetGameObject();
    IAnimationBinding* handler = GetCustomBinding(binding.customType);
    Component* component = gameObject != nullptr ? FindBindingComponent(binding, *gameObject) : nullptr;
    if (handler == nullptr || component == nullptr)
        return kNotBound;
    // Filled aside and copied on success, so a refused binding leaves the caller's target
    // unchanged. A custom type of 20 to 24 stored as bindType later sends reads and writes to the
    // handler through their default branches.
    BoundTarget prepared;
    prepared.bindType = binding.customType;
    prepared.customBinding = handler;
    prepared.target = component;
    const int32_t result = handler->Bind(*component, binding, prepared.targetPtr);
    if (result == kNotBound)
        return kNotBound;
    bound = prepared;
    return result;
}

// Needs a behaviour, then its instance, then its script class. If one of them or its hook is
// missing, the target is marked kNone and nothing is bound. One table serves all behaviours of a
// class, since its offsets are relative to the instance.
int32_t AnimationBindingCache::BindScriptField(const GenericBinding& binding, Transform& transform,
                                               BoundTarget& bound) {
    const AnimationBindingHooks& hooks = GetAnimationBindingHooks();
    GameObject* gameObject = transform.GetGameObject();
    Component* behaviour = gameObject != nullptr ? FindBindingComponent(binding, *gameObject) : nullptr;
    void* instance =
        behaviour != nullptr && hooks.getScriptInstance != nullptr ? hooks.getScriptInstance(behaviour) : nullptr;
    const void* scriptClass =
        instance != nullptr && hooks.getScriptClass != nullptr ? hooks.getScriptClass(behaviour) : nullptr;
    if (scriptClass == nullptr) {
        bound.bindType = BoundTarget::kNone;
        return kNotBound;
    }
    AnimatableFieldTable* table = nullptr;
    for (AnimatableFieldTable* candidate : m_ScriptTables)
        if (candidate->ownerClass == scriptClass)
            table = candidate;
    if (table == nullptr) {
        std::vector<AnimatableField> fields;
        if (hooks.collectScriptFields != nullptr) {
            hooks.collectScriptFields(behaviour, fields);
        } else {
            // Without the collecting hook, fields are located by their data addresses in this
            // behaviour, and the inside test drops data stored outside the instance.
            TypeTree tree;
            BuildTypeTreeOfObject(*behaviour, tree, 0);
            CollectAnimatableFields(tree, instance, hooks.isInsideScriptInstance, behaviour, fields);
        }
        table = AnimatableFieldTable::Create(scriptClass, binding.classID, std::move(fields));
        // A table that could not be added to the list would have no owner, so it is freed at once.
        // Destroy also accepts the null left by a failed Create.
        if (table == nullptr || !m_ScriptTables.push_back(table)) {
            AnimatableFieldTable::Destroy(table);
            bound.bindType = BoundTarget::kNone;
            return kNotBound;
        }
    }
    return table->Bind(binding, *behaviour, reinterpret_cast<uintptr_t>(instance), bound);
}

int32_t AnimationBindingCache::BindComponentField(const GenericBinding& binding, Transform& transform,
                                                  BoundTarget& bound) {
    // The table is indexed by the stored class ID: one from damaged data must not reach past it.
    if (binding.classID >= kClassTableCount)
        return kNotBound;
    GameObject* gameObject = transform.GetGameObject();
    Component* component = gameObject != nullptr ? gameObject->QueryComponent(binding.classID) : nullptr;
    if (component == nullptr)
        return kNotBound;
    // A reference to the slot, so the assignment below fills the cache itself. If Create fails,
    // the slot stays null and the next bind tries again.
    AnimatableFieldTable*& table = m_ClassTables[binding.classID];
    if (table == nullptr) {
        TypeTree tree;
        BuildTypeTreeOfObject(*component, tree, 0);
        std::vector<AnimatableField> fields;
        // The null instance selects the type tree's byte offsets, which is why the component's own
        // address is passed to Bind as the base.
        CollectAnimatableFields(tree, nullptr, nullptr, nullptr, fields);
        table = AnimatableFieldTable::Create(nullptr, binding.classID, std::move(fields));
        if (table == nullptr)
            return kNotBound;
    }
    return table->Bind(binding, *component, reinterpret_cast<uintptr_t>(component), bound);
}

float GetBoundFloat(const BoundTarget& target) {
    switch (target.bindType) {
    case BoundTarget::kGameObjectActive:
        return static_cast<GameObject*>(target.target)->IsSelfActive() ? 1.0f : 0.0f;
    case BoundTarget::kBool:
        return *reinterpret_cast<const uint8_t*>(target.targetPtr) != 0 ? 1.0f : 0.0f;
    case BoundTarget::kFloat:
        return *reinterpret_cast<const float*>(target.targetPtr);
    // Custom bindings land here. So does a default BoundTarget, which reads as 0 because it has no
    // handler.
    default:
        return target.customBinding != nullptr ? target.customBinding->GetFloat(target) : 0.0f;
    }
}

// Answers true when a direct write to memory changed the field. SetActive and custom handlers
// carry out the write themselves, so those branches answer false.
bool SetBoundFloat(const BoundTarget& target, float value) {
    // Values within 0.001 of zero count as off: 0.0005 clears a boolean, while -0.5 sets it. NaN
    // fails both comparisons and counts as off.
    const bool on = value > 0.001f || value < -0.001f;
    switch (target.bindType) {
    case BoundTarget::kGameObjectActive:
        static_cast<GameObject*>(target.target)->SetActive(on);
        return false;
    case BoundTarget::kBool: {
        auto* byte = reinterpret_cast<uint8_t*>(target.targetPtr);
        const uint8_t old = *byte;
        *byte = on ? 1 : 0;
        return old != *byte;
    }
    case BoundTarget::kFloat: {
        auto* field = reinterpret_cast<float*>(target.targetPtr);
        const float old = *field;
        *field = value;
        // NaN is unequal even to itself, so writing it reports a change each time, while writing 0
        // over -0 reports none.
        return !(old == value);
    }
    default:
        if (target.customBinding != nullptr)
            target.customBinding->SetFloat(target, value);
        return false;
    }
}

// Script references go through hooks because the field holds a wrapper of the object, not its
// instance ID. Without the hook the answer is 0, the ID for null.
int32_t GetBoundObjectReference(const BoundTarget& target) {
    if (target.bindType == BoundTarget::kScriptObjectReference) {
        auto read = GetAnimationBindingHooks().getScriptReference;
        return read != nullptr ? read(target.target, target.targetPtr) : 0;
    }
    return target.customBinding != nullptr ? target.customBinding->GetObjectReference(target) : 0;
}

bool SetBoundObjectReference(const BoundTarget& target, int32_t instanceID) {
    if (target.bindType == BoundTarget::kScriptObjectReference) {
        auto write = GetAnimationBindingHooks().setScriptReference;
        return write != nullptr && write(target.target, target.targetPtr, instanceID);
    }
    if (target.customBinding != nullptr)
        target.customBinding->SetObjectReference(target, instanceID);
    return false;
}

// SetBoundFloat writes fields in place without calling into their owner; this call gives the owner
// a chance to react.
void NotifyBoundTargetChanged(Object& object) {
    object.AwakeFromLoad(AwakeFromLoadMode(16));
}
