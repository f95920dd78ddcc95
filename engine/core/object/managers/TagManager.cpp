/*
 * Keeps the process-wide tag and layer tables and converts sorting layers for the manager in the
 * tag slot. InitTagTables must run before anything is registered; lookups made earlier just answer
 * "not found". RegisterBuiltinTagsAndLayers empties the tables and enters the built-in entries,
 * after which user entries are added through the same Register functions. Tag names and tag
 * numbers sit in two separate maps, so each direction settles its duplicates on its own.
 */
#include "engine/core/object/managers/TagManager.h"

#include <map>
#include <new>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

namespace {

// Table nodes live as long as the engine, under the Permanent label.
template <class T> struct PermanentAllocator {
    using value_type = T;
    PermanentAllocator() = default;
    // std::map converts the allocator to its own node type, which needs this constructor.
    template <class U> PermanentAllocator(const PermanentAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(TAVRO_MALLOC(kMemPermanent, count * sizeof(T))); }
    void deallocate(T* pointer, size_t) { TAVRO_FREE(kMemPermanent, pointer); }
    // The allocator has no state, so memory from one instance can be freed through any other.
    template <class U> bool operator==(const PermanentAllocator<U>&) const { return true; }
};

// std::string orders byte by byte (char_traits<char>::compare is memcmp).
template <class Key, class Value>
using TableMap = std::map<Key, Value, std::less<Key>, PermanentAllocator<std::pair<const Key, Value>>>;
using NameToNumberMap = TableMap<std::string, int32_t>;
using NumberToNameMap = TableMap<uint32_t, std::string>;

// All three are null outside the span between InitTagTables and CleanupTagTables, and the
// functions below use that as the "not initialised" test.
NameToNumberMap* gTagsByName = nullptr;
NumberToNameMap* gTagNames = nullptr;
NameToNumberMap* gLayersByName = nullptr;
// The layer names and the shared "no name" answer exist from static initialisation on, so a layer lookup before
// start-up or after clean-up still answers (empty).
std::string gLayerNames[kLayerCount];
const std::string gEmptyString;

struct BuiltinEntry {
    uint32_t number;
    const char* name;
};
// Registration order matters for the duplicate messages, so it is kept as listed.
constexpr BuiltinEntry kBuiltinTags[] = {{0, "Untagged"},   {1, "Respawn"},        {2, "Finish"}, {3, "EditorOnly"},
                                         {5, "MainCamera"}, {7, "GameController"}, {6, "Player"}};
constexpr BuiltinEntry kBuiltinLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};

// Initialising this constant is what registers the pair, so nobody has to call them by hand.
const bool gRegistered = RuntimeInitCleanupRegistry::Register(0, &InitTagTables, &CleanupTagTables);

// One pointer stands for all three maps, since they are created and dropped together.
bool TablesExist() {
    if (gTagsByName != nullptr)
        return true;
    ErrorString("The tag and layer tables are not initialised");
    return false;
}

// Uses the silent getter, because having no tag manager in the context is a normal state for its
// callers.
TagManager* GetContextTagManager() {
    return dynamic_object_cast<TagManager>(GetManagerPtrFromContext(kTagManagerSlot));
}

// Duplicate registrations are plain log lines, with the context's tag manager as context object when there is one.
void LogAlreadyRegistered(const char* prefix, const std::string& name) {
    const std::string message = prefix + name + " already registered";
    const TagManager* manager = GetContextTagManager();
    DebugStringToFile(message.c_str(), 0, __FILE__, __LINE__, kLog, manager != nullptr ? manager->GetInstanceID() : 0);
}

// The tag manager the sorting-layer conversions read; reported when missing.
const TagManager* GetRequiredTagManager() {
    Object* manager = GetManagerFromContext(kTagManagerSlot);
    if (manager == nullptr)
        return nullptr;
    const TagManager* tagManager = dynamic_object_cast<TagManager>(manager);
    if (tagManager == nullptr)
        ErrorString("The manager in the tag manager's context slot is not a TagManager");
    return tagManager;
}

// Swapping with a temporary hands the buffer to the temporary, which frees it; clear() would
// usually keep the capacity.
void ReleaseString(std::string& text) {
    std::string().swap(text);
}

} // namespace

void InitTagTables() {
    (void)gRegistered;
    if (gTagsByName != nullptr)
        return;
    // This label covers the map objects only; their nodes come from PermanentAllocator.
    // CleanupTagTables has to delete with the same label.
    gTagsByName = TAVRO_NEW(NameToNumberMap, kMemResource)();
    gTagNames = TAVRO_NEW(NumberToNameMap, kMemResource)();
    gLayersByName = TAVRO_NEW(NameToNumberMap, kMemResource)();
}

void CleanupTagTables() {
    TAVRO_DELETE(gTagsByName, kMemResource);
    TAVRO_DELETE(gTagNames, kMemResource);
    TAVRO_DELETE(gLayersByName, kMemResource);
    gTagsByName = nullptr;
    gTagNames = nullptr;
    gLayersByName = nullptr;
    for (std::string& name : gLayerNames)
        ReleaseString(name);
}

int32_t TagFromName(const std::string& name) {
    if (gTagsByName == nullptr)
        return -1;
    const auto found = gTagsByName->find(name);
    return found != gTagsByName->end() ? found->second : -1;
}

const std::string& TagName(uint32_t tag) {
    // Being local, it is constructed on first call, so a lookup from another file's static
    // initialiser gets a valid reference too.
    static const std::string kNoTagName;
    if (gTagNames == nullptr)
        return kNoTagName;
    const auto found = gTagNames->find(tag);
    return found != gTagNames->end() ? found->second : kNoTagName;
}

int32_t LayerFromName(const std::string& name) {
    if (gLayersByName == nullptr)
        return -1;
    const auto found = gLayersByName->find(name);
    return found != gLayersByName->end() ? found->second : -1;
}

const std::string& LayerName(uint32_t layer) {
    if (layer >= kLayerCount) {
        ErrorString("Layer index out of bounds");
        return gEmptyString;
    }
    return gLayerNames[layer];
}

// The two inserts are independent. If user tag 20000 is called "Player", the name map keeps the
// built-in 6 and logs the duplicate, yet the number map still takes 20000. TagFromName("Player")
// then gives 6, while TagName(20000) gives "Player".
void RegisterTag(uint32_t tag, const std::string& name) {
    if (!TablesExist())
        return;
    // Repeated empty names are expected, as unused entries are stored empty, so they are dropped
    // without a log line.
    if (!gTagsByName->emplace(name, int32_t(tag)).second && !name.empty())
        LogAlreadyRegistered("Default GameObject Tag: ", name);
    if (!gTagNames->emplace(tag, name).second)
        LogAlreadyRegistered("Default GameObject Tag for name: ", name);
}

void RegisterLayer(uint32_t layer, const std::string& name) {
    if (layer >= kLayerCount) {
        ErrorString("Layer index out of bounds");
        return;
    }
    if (!TablesExist())
        return;
    if (!gLayersByName->emplace(name, int32_t(layer)).second && !name.empty())
        LogAlreadyRegistered("Default GameObject BitMask: ", name);
    // An empty string marks a free layer, so registering an empty name leaves the layer open for a
    // later one.
    if (!gLayerNames[layer].empty())
        LogAlreadyRegistered("Default GameObject BitMask for name: ", name);
    else
        gLayerNames[layer] = name;
}

void RegisterBuiltinTagsAndLayers() {
    if (!TablesExist())
        return;
    // Clearing comes first because the Register functions keep existing entries; old names would
    // otherwise win over the new ones. It also ends the validity of references returned by
    // TagName.
    gTagsByName->clear();
    gTagNames->clear();
    gLayersByName->clear();
    for (std::string& name : gLayerNames)
        name.clear();
    // This acts on the manager in the context slot, which may be absent or a different one from
    // the manager being read.
    if (TagManager* manager = GetContextTagManager())
        manager->ResetSortingLayersToDefault();
    // Built-in entries go in before any user entry, so they win a clash of names.
    for (const BuiltinEntry& tag : kBuiltinTags)
        RegisterTag(tag.number, tag.name);
    for (const BuiltinEntry& layer : kBuiltinLayers)
        RegisterLayer(layer.number, layer.name);
}

int32_t SortingLayerIDToValue(uint32_t uniqueID) {
    // ID 0 is answered before the manager is fetched, so the default layer works without a tag
    // manager and logs no error.
    if (uniqueID == 0)
        return 0;
    const TagManager* manager = GetRequiredTagManager();
    return manager != nullptr ? manager->SortingLayerIDToValue(uniqueID) : 0;
}

uint32_t SortingLayerValueToUserID(int32_t value) {
    const TagManager* manager = GetRequiredTagManager();
    return manager != nullptr ? manager->SortingLayerValueToUserID(value) : 0;
}

// --- TagManager ----------------------------------------------------------------------------------------------------

TagManager::TagManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_SortingLayers(label) {}

TagManager::~TagManager() = default;

void TagManager::ResetSortingLayersToDefault() {
    m_SortingLayers.clear();
    m_SortingLayers.push_back(SortingLayerEntry{"Default", 0, 0});
    m_DefaultSortingLayerIndex = 0;
}

// Sets the index that both conversions count from, so it must run after every change to the
// layers. With userIDs {5, 0, 9} the index becomes 1, giving the layers the order values -1, 0 and
// 1. If several layers have userID 0, the first one counts.
void TagManager::EnsureDefaultSortingLayer() {
    for (size_t i = 0; i < m_SortingLayers.size(); ++i) {
        if (m_SortingLayers[i].userID == 0) {
            m_DefaultSortingLayerIndex = int32_t(i);
            return;
        }
    }
    const SortingLayerEntry defaultLayer{"Default", 0, 0};
    // Inserting at the front shifts the other layers up by one, so they all get positive order
    // values.
    if (m_SortingLayers.insert(m_SortingLayers.begin(), defaultLayer) == nullptr) {
        // Growth failed (reported by the array): leave no index pointing past the layers.
        m_SortingLayers.clear();
    }
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::SetSortingLayers(const std::vector<SortingLayerEntry>& layers) {
    m_SortingLayers.assign(layers.data(), layers.data() + layers.size());
    // The old index belonged to the replaced array and has to be found again.
    EnsureDefaultSortingLayer();
}

// Returns the position relative to the default layer, negative for layers in front of it. With
// uniqueIDs {7, 0, 9} and default index 1, ID 7 gives -1 and ID 9 gives 1. An unknown ID gives 0,
// which callers cannot tell from the default layer.
int32_t TagManager::SortingLayerIDToValue(uint32_t uniqueID) const {
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i) {
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return int32_t(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

uint32_t TagManager::SortingLayerValueToUserID(int32_t value) const {
    // In 64 bits: a value near the int32 limits must not wrap into the array.
    const int64_t index = int64_t(value) + m_DefaultSortingLayerIndex;
    // With three layers and default index 1, values -1 to 1 are valid; -2 gives index -1 and 2
    // gives index 3, both answered with 0. An empty array ends here for every value.
    if (index < 0 || index >= int64_t(m_SortingLayers.size()))
        return 0;
    return m_SortingLayers[size_t(index)].userID;
}

void TagManager::CollectStoredUserTags(std::vector<std::string>& tags) {
    tags.clear();
    if (gTagNames != nullptr) {
        // Starting at the first user number skips the built-in tags. Only names are collected, so
        // a gap in the numbers closes up: tags 20000 and 20002 come back as 20000 and 20001 when
        // read.
        for (auto it = gTagNames->lower_bound(kFirstUserTag); it != gTagNames->end() && it->first <= kLastStoredUserTag;
             ++it)
            tags.push_back(it->second);
    }
    // The empty name is added only when the last one is not empty already, so repeated reading and
    // writing does not make the list grow.
    if (tags.empty() || !tags.back().empty())
        tags.emplace_back();
}
