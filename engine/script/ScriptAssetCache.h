#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class Object;
struct ScriptClass;
struct ScriptFieldCommandCache;
struct ScriptMethod;

// The fixed method slots of a script class's cache; slot kFirstMessageSlot + i holds engine message i.
enum ScriptMethodSlot : int {
    kUpdateSlot = 0,
    kLateUpdateSlot = 1,
    kFixedUpdateSlot = 2,
    kAwakeSlot = 3,
    kStartSlot = 4,
    kMainSlot = 5,
    kRenderObjectSlot = 6,
    kOnEnableSlot = 7,
    kOnDisableSlot = 8,
    kOnDisableInternalSlot = 9,
    kCoroutineStartSlot = 10,
    kCoroutineMainSlot = 11,
    kRenderImageSlot = 12,
    kDrawGizmosSlot = 13,
    kGUISlot = 14,
    kValidateSlot = 15,
    kSerializeNetworkViewSlot = 16,
    kNetworkInstantiateSlot = 17,
    kDestroySlot = 18,
    kAudioFilterReadSlot = 19,
    kDidApplyAnimationPropertiesSlot = 20,
    kFirstMessageSlot = 21,
};

// What kind of script a class is.
enum ScriptCacheType : int32_t {
    kScriptTypeBehaviour = 0,
    kScriptTypeScriptableObject = 1,
    kScriptTypeNotInitialized = -1,
    kScriptTypeNotDerived = -2,
    kScriptTypeAbstract = -4,
    kScriptTypeGeneric = -6,
    kScriptTypeClassMissing = -7,
};
inline bool IsValidScriptType(int32_t type) {
    return type == kScriptTypeBehaviour || type == kScriptTypeScriptableObject;
}

// The methods of a class by name, for SendMessage and the other calls by name on every call: open addressing over
// a power-of-two table at most half full, keyed by a hash of the name read eight bytes at a time; a slot keeps the
// full hash and the name's length, so the name itself is compared only on a match of both. Names are the method
// records' own (records never move). Filled once when the cache is built, read-only afterwards. The lookup is
// inline, and a caller that asks several tables for one name (SendMessage over a game object's components) hashes
// it once.
class ScriptMethodNameTable {
public:
    // Adds the method under its name unless a method of that name is there already (the first one stays).
    void Insert(const ScriptMethod* method);
    const ScriptMethod* Find(std::string_view name) const { return Find(name, Hash(name)); }
    // `hash` is Hash(name).
    const ScriptMethod* Find(std::string_view name, uint64_t hash) const {
        if (m_Count == 0)
            return nullptr;
        const size_t mask = m_Slots.size() - 1;
        for (size_t index = size_t(hash) & mask;; index = (index + 1) & mask) {
            const Slot& slot = m_Slots[index];
            if (slot.method == nullptr)
                return nullptr;
            if (slot.hash == hash && slot.size == name.size() && SameBytes(slot.name, name.data(), name.size()))
                return slot.method;
        }
    }
    bool empty() const { return m_Count == 0; }
    size_t size() const { return m_Count; }

    // Eight bytes at a time; the tail (under eight bytes) as two overlapping loads, so no byte loop and no call.
    static uint64_t Hash(std::string_view name) {
        constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        const char* bytes = name.data();
        size_t left = name.size();
        uint64_t hash = uint64_t(left) * kMultiplier;
        auto mix = [&hash](uint64_t word) {
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
        };
        for (; left >= 8; left -= 8, bytes += 8) {
            uint64_t word;
            std::memcpy(&word, bytes, 8);
            mix(word);
        }
        if (left >= 4) {
            uint32_t low, high;
            std::memcpy(&low, bytes, 4);
            std::memcpy(&high, bytes + left - 4, 4);
            mix(uint64_t(low) | (uint64_t(high) << 32));
        } else if (left > 0) {
            mix(uint64_t(uint8_t(bytes[0])) | (uint64_t(uint8_t(bytes[left / 2])) << 8) |
                (uint64_t(uint8_t(bytes[left - 1])) << 16));
        }
        return hash;
    }

private:
    // memcmp's answer for equal-length names, with the same loads as Hash and no call.
    static bool SameBytes(const char* a, const char* b, size_t size) {
        auto load8 = [](const char* p) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            return word;
        };
        auto load4 = [](const char* p) {
            uint32_t word;
            std::memcpy(&word, p, 4);
            return word;
        };
        if (size >= 8) {
            for (size_t offset = 0; offset + 8 <= size; offset += 8)
                if (load8(a + offset) != load8(b + offset))
                    return false;
            return load8(a + size - 8) == load8(b + size - 8);
        }
        if (size >= 4)
            return load4(a) == load4(b) && load4(a + size - 4) == load4(b + size - 4);
        for (size_t i = 0; i < size; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    struct Slot {
        uint64_t hash = 0;
        const ScriptMethod* method = nullptr;
        const char* name = nullptr; // the method's own name
        size_t size = 0;
    };
    void Grow();
    std::vector<Slot> m_Slots;
    size_t m_Count = 0;
};

// One script class's methods that the engine calls by name, each checked once; shared by every script asset and
// script component of the class through the cache registry, and never changed after it is built. Reference
// counted with atomic operations, since caches are built on the loading thread too.
struct ScriptAssetCache {
    ScriptAssetCache() = default;
    // Frees the compiled field commands with the record.
    ~ScriptAssetCache();
    ScriptAssetCache(const ScriptAssetCache&) = delete;
    ScriptAssetCache& operator=(const ScriptAssetCache&) = delete;

    std::atomic<int32_t> refCount{1};
    const ScriptClass* klass = nullptr;
    std::vector<const ScriptMethod*> methods;             // 21 fixed slots, then one per engine message
    ScriptMethodNameTable methodTable;                    // most derived instance method of each name
    int32_t scriptType = kScriptTypeNotInitialized;
    uint32_t keyHash = 0;
    std::string key;
    // The script-field serializer's compiled commands of the class (ScriptFieldCommand.h): null until the first
    // transfer of a script with this record, installed once by compare-and-swap and never changed afterwards.
    std::atomic<ScriptFieldCommandCache*> fieldCommands{nullptr};
    // An instance type found to answer `klass` (ScriptBehaviour's direct calls): a dynamic type always answers the
    // same class and `klass` never changes, so a match stays true once recorded. Kept here rather than in every
    // behaviour, whose update call then reads no field beyond its first cache line.
    std::atomic<const std::type_info*> directCallType{nullptr};

    const ScriptMethod* GetMethod(int slot) const {
        return slot >= 0 && size_t(slot) < methods.size() ? methods[size_t(slot)] : nullptr;
    }
    const ScriptMethod* FindMethod(std::string_view name) const;
};

// "image:namespace:class"; "ClassNotFound" for a null class.
std::string ScriptCacheKey(const ScriptClass* klass);
// The shared cache of the class, holding one reference for the caller: the registered one when it exists, else a
// new one with its methods checked (failures logged with the log-context object), registered at once. Taking the
// reference happens under the registry's lock, so a concurrent release of the last other holder cannot free the
// cache between the lookup and the caller's reference.
ScriptAssetCache* BuildScriptAssetCache(const ScriptClass* klass, const Object* logContext);
// A further holder.
void RetainScriptCache(ScriptAssetCache* cache);
// When only the registry holds the cache afterwards, the registry lets it go and the cache is destroyed.
void ReleaseScriptCache(ScriptAssetCache* cache);

// The cache registry. Keyed by the key's 32-bit hash, and every lookup also compares the key text, so two classes
// whose keys share a hash keep separate caches. One lock covers lookups, insertions and removals.
ScriptAssetCache* FindScriptCache(uint32_t keyHash, std::string_view key);
// Inserts the cache (the registry taking a reference of its own) unless one with its key is registered; answers
// the registered one.
ScriptAssetCache* RegisterScriptCache(ScriptAssetCache* cache);
// Drops the registry's reference when nothing else holds the cache.
void DropIdleScriptCache(ScriptAssetCache* cache);
int GetRegisteredScriptCacheCount();

// The warning of a type that is not valid ("" for valid types); an empty class name shows as "Unknown".
std::string GetScriptTypeWarning(int32_t scriptType, const std::string& className);
bool CheckMethodSignature(const ScriptMethod* method, const ScriptClass* const* expected, int count,
                          const ScriptClass* scriptClass, const Object* logContext);
