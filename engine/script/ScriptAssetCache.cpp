/*
 * Builds, shares and frees the per-class tables of script methods that the engine calls by name. A
 * request turns the class into a text key and looks it up in one process-wide registry; on a miss
 * the cache is built outside the lock, then published under it. Building classifies the class,
 * collects its methods by name, and fills the fixed slots and the message slots with those whose
 * signature passes. A rejected method is logged or skipped and leaves its slot null, but can still
 * be found by name. The registry owns one reference, so a registered cache whose count falls to 1
 * has no users left.
 */
#include "engine/script/ScriptAssetCache.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/HashFunctions.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptFieldCommand.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClass.h"

namespace {

// Indexed by ScriptMethodSlot, so the order must match that enum. "Start" and "Main" appear twice:
// slots 4 and 5 refuse a method that returns an enumerator, slots 10 and 11 accept it. An entry
// missing at the end would be a null pointer, which cannot be turned into the name FindMethod
// takes.
const char* const kSlotNames[kFirstMessageSlot] = {
    "Update",
    "LateUpdate",
    "FixedUpdate",
    "Awake",
    "Start",
    "Main",
    "OnRenderObject",
    "OnEnable",
    "OnDisable",
    "OnDisableINTERNAL",
    "Start",
    "Main",
    "OnRenderImage",
    "OnDrawGizmos",
    "OnGUI",
    "OnValidate",
    "OnSerializeNetworkView",
    "OnNetworkInstantiate",
    "OnDestroy",
    "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
};

struct CacheRegistry {
    std::mutex mutex;
    // A multimap, since two different keys may have the same 32-bit hash. The map does not delete
    // its caches; whoever removes an entry does.
    std::unordered_multimap<uint32_t, ScriptAssetCache*> caches;
};

CacheRegistry& GetCacheRegistry() {
    // Never deleted, so a cache released during static destruction still finds a live map and
    // mutex.
    static CacheRegistry* registry = new CacheRegistry();
    return *registry;
}

// The caller must hold the registry's mutex. No reference is added, so a caller that keeps the
// result must add one before unlocking.
ScriptAssetCache* FindLocked(CacheRegistry& registry, uint32_t keyHash, std::string_view key) {
    auto range = registry.caches.equal_range(keyHash);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->key == key)
            return it->second;
    return nullptr;
}

void DestroyCache(ScriptAssetCache* cache) {
    delete cache;
}

void LogCacheError(const std::string& message, const Object* logContext) {
    DebugStringToFile(message.c_str(), 0, __FILE__, __LINE__, kScriptClassCacheLog,
                      logContext != nullptr ? logContext->GetInstanceID() : 0);
}

// The index is not checked and must be below the parameter count. A parameter without a type
// answers null.
const ScriptClass* ParameterClass(const ScriptMethod* method, int index) {
    const ScriptType* type = method->parameters[size_t(index)];
    return type != nullptr ? type->klass : nullptr;
}

bool ReturnsEnumerator(const ScriptMethod* method, const CommonScriptingClasses& common) {
    const ScriptClass* returned = ScriptingClassFromType(ScriptingMethodGetReturnType(method));
    // Exact comparison: a method declared to return some other class that implements the
    // enumerator interface does not count.
    return returned != nullptr && returned == common.iEnumerator;
}

// The message slot test: 0 or 1 parameter, and the one parameter must take what the message passes.
// The message is read from the handler by its ID: its name, its parameter type, and its definition's script
// parameter class.
bool CheckMessageMethod(const ScriptMethod* method, const MessageHandler& handler, int32_t messageID,
                        const ScriptClass* scriptClass, const Object* logContext,
                        const CommonScriptingClasses& common) {
    const std::string header = std::string("Script error: ") + handler.GetMessageName(messageID) + "\n";
    const int count = method->GetParameterCount();
    if (count >= 2) {
        LogCacheError(header + "The message must have 0 or 1 parameters.\nThe message will be ignored.", logContext);
        return false;
    }
    // A method without parameters fits any message, even one that carries a value.
    if (count == 0)
        return true;
    const int32_t kind = handler.GetMessageParameterType(messageID);
    if (kind == kNoParameter) {
        LogCacheError(header + "The message may not have any parameters.\nThe message will be ignored.", logContext);
        return false;
    }
    const ScriptClass* parameter = ParameterClass(method, 0);
    const char* const scriptParameterClass = handler.GetDefinition(messageID).scriptParameterClass;
    std::string typeName = scriptParameterClass != nullptr ? scriptParameterClass : "";
    // The class named by the message's definition is tried first, then the general object class,
    // and only then the rules of the message's kind.
    if (scriptParameterClass != nullptr && parameter == ScriptingFindEngineClass(scriptParameterClass, true))
        return true;
    if (parameter != nullptr && parameter == common.systemObject)
        return true;
    if (kind == kCollision2DParameter) {
        if (parameter != nullptr && parameter == common.collision2D)
            return true;
        typeName = "Collision2D";
    } else if (kind == kCollisionParameter) {
        if (parameter != nullptr && parameter == common.collision)
            return true;
        typeName = "Collision";
    } else if (kind >= 0 && kind <= Object::GetClassCount()) {
        // Here the kind is the class ID of the object the message passes. The method may ask for
        // that class or one of its bases, but not for a more derived class, which the passed
        // object might not be.
        const int32_t parameterID = ScriptingClassToClassID(parameter);
        if (parameterID >= 0 && Object::IsDerivedFrom(kind, parameterID))
            return true;
        typeName = Object::ClassIDToString(kind);
    } else if (kind == kScriptObjectParameter) {
        // The kind does not say which class is passed, so a parameter of whatever type is
        // accepted.
        return true;
    } else if (parameter != nullptr && ((parameter == common.boolean && kind == kBoolParameter) ||
                                        (parameter == common.int32 && kind == kIntParameter) ||
                                        (parameter == common.single && kind == kFloatParameter))) {
        return true;
    }
    (void)scriptClass;
    LogCacheError(header + "This message parameter has to be of type: " + typeName + "\nThe message will be ignored.",
                  logContext);
    return false;
}

} // namespace

void ScriptMethodNameTable::Insert(const ScriptMethod* method) {
    // Growing at half full guarantees an empty slot, which is what ends the probe loops here and
    // in Find. An empty table starts with 16 slots; those hold 8 names, and the ninth gives (8 +
    // 1) * 2 = 18 > 16, so the table doubles to 32 first.
    if ((m_Count + 1) * 2 > m_Slots.size())
        Grow();
    const uint64_t hash = Hash(method->name);
    // The size is a power of two, so masking with size - 1 replaces a modulo and wraps the probe
    // back to slot 0.
    const size_t mask = m_Slots.size() - 1;
    for (size_t index = size_t(hash) & mask;; index = (index + 1) & mask) {
        Slot& slot = m_Slots[index];
        if (slot.method == nullptr) {
            slot = {hash, method, method->name.c_str(), method->name.size()};
            ++m_Count;
            return;
        }
        if (slot.hash == hash && slot.method->name == method->name)
            return;
    }
}

void ScriptMethodNameTable::Grow() {
    std::vector<Slot> old = std::move(m_Slots);
    m_Slots.assign(old.empty() ? 16 : old.size() * 2, Slot());
    // Insert counts the entries again from zero. It cannot call Grow again from here: 8 entries
    // moved into 32 slots reach at most 8 * 2 = 16.
    m_Count = 0;
    for (const Slot& slot : old) {
        if (slot.method != nullptr)
            Insert(slot.method);
    }
}

const ScriptMethod* ScriptAssetCache::FindMethod(std::string_view name) const {
    return methodTable.Find(name);
}

std::string ScriptCacheKey(const ScriptClass* klass) {
    // Real keys contain two colons, as in "Game::Timer" for a class without a namespace, so this
    // text cannot equal one of them.
    if (klass == nullptr)
        return "ClassNotFound";
    return klass->assemblyName + ":" + klass->namespaceName + ":" + klass->name;
}

// `expected` must hold at least `count` classes. The parameter count has to match exactly; types
// are then checked from left to right, and the first misfit logs the whole expected list and
// rejects the method.
bool CheckMethodSignature(const ScriptMethod* method, const ScriptClass* const* expected, int count,
                          const ScriptClass* scriptClass, const Object* logContext) {
    const std::string className = scriptClass != nullptr ? scriptClass->name : "";
    if (method->GetParameterCount() != count) {
        char buffer[1024];
        std::snprintf(buffer, sizeof(buffer),
                      "Script error (%s): %s.\n%sThe function must have exactly %i parameters.\n%s", className.c_str(),
                      method->name.c_str(), "", count, "The function will be ignored.");
        LogCacheError(buffer, logContext);
        return false;
    }
    const ScriptClass* systemObject = GetCommonScriptingClasses().systemObject;
    for (int i = 0; i < count; ++i) {
        const ScriptClass* parameter = ParameterClass(method, i);
        // The parameter may be the expected class, a base of it or the general object class, since
        // each of these can take the value that is passed. A parameter of unknown class fails.
        const bool passes =
            parameter != nullptr && (parameter == systemObject || ScriptingClassIsSubclassOf(expected[i], parameter));
        if (passes)
            continue;
        std::string names;
        for (int k = 0; k < count; ++k) {
            if (k != 0)
                names += " and ";
            names += expected[k] != nullptr ? expected[k]->name : "(unknown)";
        }
        LogCacheError("Script error(" + className + "): " + method->name + ".\n" +
                          "The function parameters have to be of type: " + names + ".\nThe function will be ignored.",
                      logContext);
        return false;
    }
    return true;
}

namespace {

// A new cache (count 1) with the class's methods checked.
ScriptAssetCache* MakeScriptAssetCache(const ScriptClass* klass, const Object* logContext, const std::string& key,
                                       uint32_t keyHash) {
    auto* cache = new ScriptAssetCache();
    cache->klass = klass;
    cache->keyHash = keyHash;
    cache->key = key;
    // No method slots are filled, so GetMethod answers null for every slot of the missing-class
    // cache.
    if (klass == nullptr) {
        cache->scriptType = kScriptTypeClassMissing;
        return cache;
    }
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    // The order decides the type: an abstract class derived from ScriptBehaviour is reported as
    // abstract. Abstract and generic classes still get their methods collected below; only the
    // not-derived case returns early with empty tables.
    if (klass->IsAbstract())
        cache->scriptType = kScriptTypeAbstract;
    else if (klass->isGenericDefinition)
        cache->scriptType = kScriptTypeGeneric;
    else if (ScriptingClassIsSubclassOf(klass, common.scriptBehaviour))
        cache->scriptType = kScriptTypeBehaviour;
    else if (ScriptingClassIsSubclassOf(klass, common.scriptableObject))
        cache->scriptType = kScriptTypeScriptableObject;
    else {
        cache->scriptType = kScriptTypeNotDerived;
        return cache;
    }

    std::vector<const ScriptMethod*> collected;
    CollectScriptingMethods(klass, kSearchSkipStatic, collected);
    for (const ScriptMethod* method : collected)
        cache->methodTable.Insert(method); // the first (most derived) of a name stays

    MessageHandler* handler = GetMessageHandler();
    const int messageCount = handler != nullptr ? handler->GetMessageCount() : 0;
    // Sized by the messages known at this moment, and message 5 lands in slot 21 + 5 = 26. Without
    // a handler only the fixed slots exist, and GetMethod answers null past the end.
    cache->methods.assign(size_t(kFirstMessageSlot + messageCount), nullptr);

    for (int slot = 0; slot < kFirstMessageSlot; ++slot) {
        const ScriptMethod* method = cache->FindMethod(kSlotNames[slot]);
        if (method == nullptr)
            continue;
        bool accepted = false;
        switch (slot) {
        case kRenderImageSlot: {
            const ScriptClass* expected[] = {common.renderTexture, common.renderTexture};
            accepted = CheckMethodSignature(method, expected, 2, klass, logContext);
            break;
        }
        case kSerializeNetworkViewSlot: {
            const ScriptClass* expected[] = {common.bitStream, common.networkMessageInfo};
            // The second parameter is optional: a one-parameter method is checked against the bit
            // stream alone. Other counts are checked against two, so a method with none or three
            // is rejected.
            accepted =
                CheckMethodSignature(method, expected, method->GetParameterCount() == 1 ? 1 : 2, klass, logContext);
            break;
        }
        case kNetworkInstantiateSlot: {
            const ScriptClass* expected[] = {common.networkMessageInfo};
            accepted = CheckMethodSignature(method, expected, 1, klass, logContext);
            break;
        }
        case kAudioFilterReadSlot: {
            const ScriptClass* expected[] = {common.floatSingleArray, common.int32};
            accepted = CheckMethodSignature(method, expected, 2, klass, logContext);
            break;
        }
        default:
            if (method->GetParameterCount() != 0) {
                LogCacheError("Script error (" + klass->name + "): " + method->name + "() can not take parameters.",
                              logContext);
            } else if (ReturnsEnumerator(method, common)) {
                // For a Start that returns an enumerator, slot 4 stays empty without a log entry
                // because slot 10 takes the same method. An Update that returns one has no such
                // second slot and is logged.
                if (slot == kCoroutineStartSlot || slot == kCoroutineMainSlot)
                    accepted = true;
                else if (slot != kStartSlot && slot != kMainSlot)
                    LogCacheError("Script error (" + klass->name + "): " + method->name + "() can not be a coroutine.",
                                  logContext);
            } else {
                accepted = true;
            }
            break;
        }
        if (accepted)
            cache->methods[size_t(slot)] = method;
    }

    // Script methods are matched to the messages offered to scripts by name.
    for (int i = 0; i < messageCount; ++i) {
        const char* name = handler->GetMessageName(i);
        // A skipped message keeps its null slot, so a slot can still be computed from the message
        // ID alone.
        if ((handler->GetDefinition(i).options & kSendToScripts) == 0 || name == nullptr || *name == '\0')
            continue;
        const ScriptMethod* method = cache->FindMethod(name);
        if (method != nullptr && CheckMessageMethod(method, *handler, i, klass, logContext, common))
            cache->methods[size_t(kFirstMessageSlot + i)] = method;
    }
    return cache;
}

} // namespace

// The log context matters only when a cache is really built. An asset that finds its class
// registered gets the shared cache and no repeated errors.
ScriptAssetCache* BuildScriptAssetCache(const ScriptClass* klass, const Object* logContext) {
    const std::string key = ScriptCacheKey(klass);
    const uint32_t keyHash = MurmurHash2A(key.data(), key.size(), kMurmurSeedScriptClassCache);
    CacheRegistry& registry = GetCacheRegistry();
    {
        // Taking the caller's reference under the lock, so a concurrent last release cannot free it meanwhile.
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (ScriptAssetCache* existing = FindLocked(registry, keyHash, key)) {
            existing->refCount.fetch_add(1, std::memory_order_relaxed);
            return existing;
        }
    }
    // Built without the lock, so other threads can use the registry during the method checks. The
    // price is that two threads may build the same class at once, hence the second lookup below.
    ScriptAssetCache* cache = MakeScriptAssetCache(klass, logContext, key, keyHash);
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (ScriptAssetCache* present = FindLocked(registry, keyHash, key)) {
        // Another thread built the same class meanwhile: its cache is the shared one.
        present->refCount.fetch_add(1, std::memory_order_relaxed);
        // Never published, so no other thread can hold it and it can be destroyed whatever its
        // count.
        DestroyCache(cache);
        return present;
    }
    // The first reference is the registry's, the second the caller's.
    registry.caches.emplace(keyHash, cache);
    // The count goes from 1, set by the constructor, to 2.
    cache->refCount.fetch_add(1, std::memory_order_relaxed);
    return cache;
}

// The caller must already hold a reference or otherwise know the cache is alive: no lock is taken,
// so this cannot rescue a cache whose last holder is releasing it.
void RetainScriptCache(ScriptAssetCache* cache) {
    if (cache != nullptr)
        cache->refCount.fetch_add(1, std::memory_order_relaxed);
}

void ReleaseScriptCache(ScriptAssetCache* cache) {
    if (cache == nullptr)
        return;
    bool destroy = false;
    {
        CacheRegistry& registry = GetCacheRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        // Counting down under the registry's lock stops BuildScriptAssetCache from handing the
        // cache out between the count reaching 1 and the entry's removal. With two assets sharing
        // a class the count is 3: the first release leaves 2 and does nothing more, the second
        // leaves 1 and ends the cache.
        const int32_t remaining = cache->refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (remaining == 0) {
            // Reached by a cache that was never registered, whose holders own all the references.
            destroy = true;
        } else if (remaining == 1) {
            // Only the registry holds it now: the registry lets it go.
            auto range = registry.caches.equal_range(cache->keyHash);
            for (auto it = range.first; it != range.second; ++it) {
                // Compared by pointer, not by key. An unregistered cache can also drop to 1; it is
                // not found here and stays alive for its remaining holder.
                if (it->second == cache) {
                    registry.caches.erase(it);
                    cache->refCount.store(0, std::memory_order_relaxed);
                    destroy = true;
                    break;
                }
            }
        }
    }
    // Deleted after the lock is gone, so freeing the field commands does not hold up other
    // threads. The entry is already removed, so no lookup can reach the cache.
    if (destroy)
        DestroyCache(cache);
}

// Adds no reference: the pointer stays good only while another holder keeps the cache alive.
ScriptAssetCache* FindScriptCache(uint32_t keyHash, std::string_view key) {
    CacheRegistry& registry = GetCacheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return FindLocked(registry, keyHash, key);
}

ScriptAssetCache* RegisterScriptCache(ScriptAssetCache* cache) {
    if (cache == nullptr)
        return nullptr;
    CacheRegistry& registry = GetCacheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // The caller's references are left alone: the passed cache is not released when another one is
    // answered, and the answered one gains no reference for the caller.
    if (ScriptAssetCache* present = FindLocked(registry, cache->keyHash, cache->key))
        return present;
    cache->refCount.fetch_add(1, std::memory_order_relaxed);
    registry.caches.emplace(cache->keyHash, cache);
    return cache;
}

void DropIdleScriptCache(ScriptAssetCache* cache) {
    if (cache == nullptr)
        return;
    bool destroy = false;
    {
        CacheRegistry& registry = GetCacheRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto range = registry.caches.equal_range(cache->keyHash);
        for (auto it = range.first; it != range.second; ++it) {
            // An unregistered cache is never matched, and one with a count of 2 or more stays
            // registered. At 1 the subtraction gives 0 and the cache is destroyed.
            if (it->second == cache && cache->refCount.load() <= 1) {
                registry.caches.erase(it);
                destroy = cache->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1;
                break;
            }
        }
    }
    if (destroy)
        DestroyCache(cache);
}

int GetRegisteredScriptCacheCount() {
    CacheRegistry& registry = GetCacheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Includes the shared "ClassNotFound" cache while it is registered.
    return int(registry.caches.size());
}

std::string GetScriptTypeWarning(int32_t scriptType, const std::string& className) {
    const std::string name = className.empty() ? "Unknown" : className;
    switch (scriptType) {
    case kScriptTypeClassMissing:
        return "The referenced script on this Behaviour is missing!";
    case kScriptTypeGeneric:
        return "The class named '" + name + "' is generic. Generic ScriptBehaviours are not supported!";
    case kScriptTypeAbstract:
        return "The class named '" + name + "' is abstract. The script class can't be abstract!";
    case kScriptTypeNotDerived:
        return "The class named '" + name + "' is not derived from ScriptBehaviour or ScriptableObject!";
    // Valid types end here, and so does kScriptTypeNotInitialized, so an empty text alone does not
    // prove that the type is valid.
    default:
        return std::string();
    }
}

ScriptAssetCache::~ScriptAssetCache() {
    // The acquire load lets this thread see the commands another thread filled in, provided that
    // thread published the pointer with release order.
    DestroyScriptFieldCommandCache(fieldCommands.load(std::memory_order_acquire));
}
