/*
 * Finds loaded objects that nothing in use refers to and destroys them, by marking from roots and
 * sweeping the rest. UnloadUnusedAssetsNow drives one collector through a fixed order: build the
 * table, select roots, map instance IDs to table indexes, mark managers and script roots, drain
 * the stack, collect what stayed unmarked. The phases share the table, whose entries pack class
 * ID, persistent bit and marked bit into one word, and a stack of indexes still to be scanned.
 * Destruction works from instance IDs after the collector is gone.
 */
#include "engine/player/GenericSlowGarbageCollector.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/hooks/ScriptLivenessHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PersistentManager.h"

namespace {

// The remap transfer's flags for a scan that only visits references.
constexpr int32_t kCollectorTransferFlags = (1 << 13) | (1 << 25);

// Classes whose objects are marked but never scanned: they reference nothing worth keeping (textures, meshes,
// scripts, bundles, a few managers). 149 and 171 are tested by number only.
bool IsLeafClassID(int32_t classID) {
    // An object of these classes is kept when reached, but its references are not followed. A
    // class may be added only if nothing depends on it alone to stay loaded, since such an object
    // would remain unmarked and be destroyed.
    switch (classID) {
    case 27:
    case 28:
    case 43:
    case 78:
    case 84:
    case 89:
    case 94:
    case 115:
    case 117:
    case 142:
    case 147:
    case 149:
    case 150:
    case 158:
    case 171:
        return true;
    default:
        return false;
    }
}

// The walk carries the collector as an untyped pointer, so the type cast to here must be exactly
// the type of the pointer MarkScriptRoots passes.
void MarkFromScriptWalk(void* collector, int32_t instanceID) {
    static_cast<GenericSlowGarbageCollector*>(collector)->MarkInstanceID(instanceID);
}

float Milliseconds(double seconds) {
    return float(seconds) * 1000.0f;
}

} // namespace

GenericSlowGarbageCollector::GenericSlowGarbageCollector(bool trackScriptObjects)
    : m_TrackScriptObjects(trackScriptObjects), m_Transfer(kCollectorTransferFlags, false, this) {
    // These two keys are reserved by the map itself, which is why CreateObjectMapping and
    // FindIndex both keep the IDs -1 and -2 away from it.
    m_Hashed.set_empty_key(-1);
    m_Hashed.set_deleted_key(-2);
}

GenericSlowGarbageCollector::~GenericSlowGarbageCollector() {
    // Also when script code run by a scan throws: the walk's state is the script host's to free.
    if (m_ScriptWalk != nullptr) {
        if (GetScriptLivenessHooks().endWalk != nullptr)
            GetScriptLivenessHooks().endWalk(m_ScriptWalk);
        m_ScriptWalk = nullptr;
    }
}

bool GenericSlowGarbageCollector::IsLeafObject(const Entry& entry) {
    return IsLeafClassID(int32_t(entry.word & kClassIDMask)) || entry.object->SkipInGarbageScan();
}

void GenericSlowGarbageCollector::BuildObjectTable(const std::vector<Object*>& objects) {
    m_Table.reserve(objects.size());
    for (Object* object : objects) {
        // The mask leaves the flag bits clear, so an entry starts unmarked and carries the
        // persistent bit only if it is set below.
        uint32_t word = uint32_t(object->GetCachedClassID()) & kClassIDMask;
        if (object->IsPersistent())
            word |= kPersistentBit;
        m_Table.push_back(Entry{object, word});
    }
}

// Removes scene game objects and transforms from the table and marks the starting objects. It has
// to finish before CreateObjectMapping, because it moves entries and the mapping stores their
// indexes.
void GenericSlowGarbageCollector::SelectRoots() {
    size_t live = m_Table.size();
    size_t i = 0;
    while (i < live) {
        Entry& entry = m_Table[i];
        Object& object = *entry.object;
        const int32_t classID = int32_t(entry.word & kClassIDMask);
        const bool persistent = (entry.word & kPersistentBit) != 0;
        bool root = false;
        if (!persistent) {
            // Scene game objects and transforms are never unloaded here; what they hold is reached through the
            // scene's components.
            // The exact classes: a RectTransform is a component like any other and is scanned as one.
            if (classID == GameObject::kClassID || classID == Transform::kClassID) {
                // The last live entry fills the gap and i stays put, so the moved entry is
                // examined next. With five entries and a scene transform at index 1, entry 4 moves
                // to index 1 and live becomes 4. Indexes already on the stack are below i and do
                // not move.
                m_Table[i] = m_Table[live - 1];
                --live;
                continue;
            }
            if (object.IsScriptBehaviour()) {
                // A script behaviour counts as part of the scene only while its game object exists.
                const int32_t gameObjectID =
                    static_cast<Component&>(object).GetGameObjectImmediateRef().GetInstanceID();
                root = Object::IDToPointer(gameObjectID) != nullptr;
            } else {
                // Other scene objects, such as a material made at run time, are not roots by
                // class: they survive if a hide flag keeps them or a marked object refers to them.
                root = Object::IsDerivedFrom(classID, Component::kClassID) || classID == kAssetBundleClassID;
            }
        } else {
            root = classID == kAssetBundleClassID;
        }
        // The hide flag is tested for persistent and scene objects alike.
        if (!root)
            root = (object.GetHideFlags() & kDontSave) != 0;
        if (root) {
            entry.word |= kMarkedBit;
            if (!IsLeafObject(entry))
                m_Stack.push_back(int32_t(i));
        }
        ++i;
    }
    // The removed objects now have no entry: a reference to one finds nothing to mark, and the
    // sweep cannot list it.
    m_Table.resize(live);
}

// Maps just the entries that are still unmarked. A root's ID is therefore not found later, which
// is harmless because MarkEntry would return at once for it.
void GenericSlowGarbageCollector::CreateObjectMapping() {
    // Starting at 0 keeps negative IDs out of the size. Unmarked IDs 12, 40 and -6 give a largest
    // of 40 and a direct table of 41 slots, with -6 going to the hash map. From
    // kDirectMappingLimit on, the direct table stays empty and positive IDs are hashed too.
    int32_t largest = 0;
    for (const Entry& entry : m_Table) {
        if ((entry.word & kMarkedBit) == 0)
            largest = std::max(largest, entry.object->GetInstanceID());
    }
    const bool direct = largest < kDirectMappingLimit;
    if (direct)
        m_Direct.assign(size_t(largest) + 1, -1);
    for (size_t i = 0; i < m_Table.size(); ++i) {
        const Entry& entry = m_Table[i];
        if ((entry.word & kMarkedBit) != 0)
            continue;
        const int32_t id = entry.object->GetInstanceID();
        if (id > 0 && direct)
            m_Direct[size_t(id)] = int32_t(i);
        else if (id != -1 && id != -2) // the map's marker keys; no object carries them
            m_Hashed.insert(id, int32_t(i));
    }
}

namespace {
// A function-local static is built on first use, so a scan can be registered during static
// initialisation, whatever the order of the source files.
std::vector<std::pair<int32_t, GarbageCollectorScan>>& HandScans() {
    static std::vector<std::pair<int32_t, GarbageCollectorScan>> scans;
    return scans;
}
} // namespace

// Holds at most one scan per class ID: a new one replaces the old, and null removes it. The match
// is on the exact ID, so a derived class needs its own entry. Scan tries its built-in cases first,
// so an entry for GameObject, Transform, MeshRenderer or MeshFilter is not consulted.
void SetGarbageCollectorScan(int32_t classID, GarbageCollectorScan scan) {
    auto& scans = HandScans();
    auto found = std::find_if(scans.begin(), scans.end(), [&](const auto& entry) { return entry.first == classID; });
    if (found != scans.end())
        scans.erase(found);
    if (scan != nullptr)
        scans.emplace_back(classID, scan);
}

// Returns the table index for an ID, or -1 for a null reference and for objects that are already
// roots, were dropped from the table or were created after it was built. The choice between array
// and map must mirror the one in CreateObjectMapping.
int32_t GenericSlowGarbageCollector::FindIndex(int32_t instanceID) const {
    if (instanceID == 0)
        return -1;
    if (instanceID > 0 && !m_Direct.empty())
        return size_t(instanceID) < m_Direct.size() ? m_Direct[size_t(instanceID)] : -1;
    if (instanceID == -1 || instanceID == -2)
        return -1;
    auto found = m_Hashed.find(instanceID);
    return found != m_Hashed.end() ? found->second : -1;
}

// The bit is set before the index is pushed, so an object enters the stack at most once and
// reference cycles come to an end.
void GenericSlowGarbageCollector::MarkEntry(int32_t index) {
    Entry& entry = m_Table[size_t(index)];
    if ((entry.word & kMarkedBit) != 0)
        return;
    entry.word |= kMarkedBit;
    if (!IsLeafObject(entry))
        m_Stack.push_back(index);
}

void GenericSlowGarbageCollector::MarkInstanceID(int32_t instanceID) {
    const int32_t index = FindIndex(instanceID);
    if (index >= 0)
        MarkEntry(index);
}

// Lets the generic transfer report the references it visits. The ID goes back unchanged, so
// marking is the only effect.
int32_t GenericSlowGarbageCollector::GenerateInstanceID(int32_t instanceID, int32_t) {
    MarkInstanceID(instanceID);
    return instanceID;
}

// Needs the mapping: before CreateObjectMapping the lookup would find none of the managers and
// they would be left unmarked.
void GenericSlowGarbageCollector::MarkManagerRoots() {
    for (int slot = 0; slot < kManagerContextSlotCount; ++slot) {
        if (Object* manager = GetManagerPtrFromContext(slot))
            MarkInstanceID(manager->GetInstanceID());
    }
}

void GenericSlowGarbageCollector::MarkScriptRoots() {
    const ScriptLivenessHooks& hooks = GetScriptLivenessHooks();
    if (!m_TrackScriptObjects || hooks.beginWalk == nullptr)
        return;
    // The walk stays open after this method, because Scan continues it from each script behaviour;
    // MarkReachable ends it. If no walk is started, behaviours are scanned like other components,
    // through the switch in Scan.
    m_ScriptWalk = hooks.beginWalk(m_Table.size() * 2, &MarkFromScriptWalk, this);
    if (m_ScriptWalk != nullptr && hooks.walkStatics != nullptr)
        hooks.walkStatics(m_ScriptWalk);
}

void GenericSlowGarbageCollector::Scan(Entry& entry) {
    Object& object = *entry.object;
    const ScriptLivenessHooks& hooks = GetScriptLivenessHooks();
    if (object.IsScriptBehaviour() && m_ScriptWalk != nullptr && hooks.walkFromBehaviour != nullptr) {
        // What the behaviour's script instance holds decides, not its serialized fields.
        MarkInstanceID(static_cast<Component&>(object).GetGameObjectImmediateRef().GetInstanceID());
        hooks.walkFromBehaviour(m_ScriptWalk, object);
        return;
    }
    // The most frequent scene classes are scanned by hand, without the generic transfer's walk over every field.
    // References are marked by ID, so the scan never loads what it names.
    switch (int32_t(entry.word & kClassIDMask)) {
    // Components lead back to their game object, and transforms to parent and children, so a
    // single reference into a persistent hierarchy keeps the whole of it.
    case GameObject::kClassID: {
        for (const ComponentPair& pair : static_cast<GameObject&>(object).GetComponentContainerInternal())
            MarkInstanceID(pair.component.GetInstanceID());
        return;
    }
    case Transform::kClassID: {
        Transform& transform = static_cast<Transform&>(object);
        MarkInstanceID(transform.GetGameObjectImmediateRef().GetInstanceID());
        for (const ImmediateRef<Transform>& child : transform.GetChildrenInternal())
            MarkInstanceID(child.GetInstanceID());
        MarkInstanceID(transform.GetParentInternal().GetInstanceID());
        return;
    }
    case MeshRenderer::kClassID: {
        // Not the static-batch root: a batch's root keeps nothing of the renderer's alive, nor the renderer it.
        MeshRenderer& renderer = static_cast<MeshRenderer&>(object);
        MarkInstanceID(renderer.GetGameObjectImmediateRef().GetInstanceID());
        for (const PPtr<Material>& material : renderer.GetMaterials())
            MarkInstanceID(material.GetInstanceID());
        MarkInstanceID(renderer.GetLightProbeAnchor().GetInstanceID());
        return;
    }
    case MeshFilter::kClassID: {
        MeshFilter& filter = static_cast<MeshFilter&>(object);
        MarkInstanceID(filter.GetGameObjectImmediateRef().GetInstanceID());
        MarkInstanceID(filter.GetSharedMesh().GetInstanceID());
        return;
    }
    default: {
        const int32_t classID = int32_t(entry.word & kClassIDMask);
        for (const auto& [scanned, scan] : HandScans()) {
            if (scanned == classID) {
                scan(object, *this);
                return;
            }
        }
        TransferObject(object, m_Transfer);
    }
    }
}

// Depth first, last found first scanned. The table does not grow during marking, so the entry
// handed to Scan stays valid while new indexes are pushed.
void GenericSlowGarbageCollector::MarkReachable() {
    while (!m_Stack.empty()) {
        const int32_t index = m_Stack.back();
        m_Stack.pop_back();
        Scan(m_Table[size_t(index)]);
    }
    // The walk may end only once the stack is empty, since any entry left on it could be a
    // behaviour that needs the walk. Clearing the pointer keeps the destructor from ending it
    // twice.
    if (m_ScriptWalk != nullptr) {
        if (GetScriptLivenessHooks().endWalk != nullptr)
            GetScriptLivenessHooks().endWalk(m_ScriptWalk);
        m_ScriptWalk = nullptr;
    }
}

// The second list is a subset of the first. Both hold IDs rather than pointers, so they stay
// usable after objects have been destroyed.
void GenericSlowGarbageCollector::CollectUnmarked(std::vector<int32_t>& all, std::vector<int32_t>& behaviours) const {
    for (const Entry& entry : m_Table) {
        if ((entry.word & kMarkedBit) != 0)
            continue;
        all.push_back(entry.object->GetInstanceID());
        if (entry.object->IsScriptBehaviour())
            behaviours.push_back(entry.object->GetInstanceID());
    }
}

// --- The run -------------------------------------------------------------------------------------------------

void UnloadUnusedAssetsNow(bool trackScriptObjects) {
    const double totalStart = GetTimeSinceStartup();
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, false);
    const int loadedBefore = int(objects.size());

    double phaseStart = 0;
    double findLiveObjects = 0, createObjectMapping = 0, markObjects = 0, deleteObjects = 0;
    std::vector<int32_t> unused;
    std::vector<int32_t> behaviours;
    // The memory manager is told where the object scan begins and ends (it does nothing with it).
    GetMemoryManager().OnUnloadScanBegin();
    {
        GenericSlowGarbageCollector collector(trackScriptObjects);
        // Each phase is timed from its first step: FindLiveObjects from the table's building on.
        phaseStart = GetTimeSinceStartup();
        collector.BuildObjectTable(objects);
        // Assigning a new vector releases the memory, which clear() would keep for the rest of the
        // run.
        objects = std::vector<Object*>(); // the table holds them now
        collector.SelectRoots();
        findLiveObjects = GetTimeSinceStartup() - phaseStart;

        phaseStart = GetTimeSinceStartup();
        collector.CreateObjectMapping();
        createObjectMapping = GetTimeSinceStartup() - phaseStart;

        phaseStart = GetTimeSinceStartup();
        collector.MarkManagerRoots();
        collector.MarkScriptRoots();
        collector.MarkReachable();
        markObjects = GetTimeSinceStartup() - phaseStart;

        // Marking must never load: an object that appeared meanwhile is not in the table, so it stays, but what
        // only it references was never marked. Said, and the run goes on.
        if (Object::FindAllDerivedObjects(Object::kClassID, nullptr, false) != loadedBefore)
            ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
                        "crashes.");
        // DeleteObjects starts with the two lists of what stayed unmarked.
        phaseStart = GetTimeSinceStartup();
        collector.CollectUnmarked(unused, behaviours);
    }
    GetMemoryManager().OnUnloadScanEnd();

    const ScriptLivenessHooks& hooks = GetScriptLivenessHooks();
    if (hooks.notifyDisableForUnload != nullptr) {
        for (int32_t id : behaviours) {
            // Looked up again for each ID, because an earlier notification can run code that
            // destroys a behaviour further down the list.
            if (Object* behaviour = Object::IDToPointer(id))
                hooks.notifyDisableForUnload(*behaviour);
        }
    }
    if (!unused.empty())
        DestroyObjectsByInstanceID(unused.data(), int(unused.size()));
    deleteObjects = GetTimeSinceStartup() - phaseStart;

    if (PersistentManager* persistentManager = GetPersistentManager())
        persistentManager->UnloadUnusedStreams();

    // The reported number is the difference in object counts, not the length of the list: 5000
    // before and 4200 now prints 800, and objects created by the notifications above would lower
    // it.
    const int loadedNow = Object::FindAllDerivedObjects(Object::kClassID, nullptr, false);
    // The total also covers the initial object search and the closing of streams, so it exceeds
    // the sum of the four phases.
    const double total = GetTimeSinceStartup() - totalStart;
    PrintfConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                        loadedBefore - loadedNow, loadedNow);
    PrintfConsole("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  "
                        "DeleteObjects: %f ms)\n\n",
                        double(Milliseconds(total)), double(Milliseconds(findLiveObjects)),
                        double(Milliseconds(createObjectMapping)), double(Milliseconds(markObjects)),
                        double(Milliseconds(deleteObjects)));
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
}

// Appends to the caller's list without clearing it, leaving out persistent game objects and those
// with a kDontSave hide flag.
void CollectSceneGameObjectIDs(std::vector<int32_t>& instanceIDs) {
    std::vector<Object*> gameObjects;
    Object::FindObjectsOfType(GameObject::kClassID, &gameObjects, false);
    for (Object* object : gameObjects) {
        if (!object->IsPersistent() && (object->GetHideFlags() & kDontSave) == 0)
            instanceIDs.push_back(object->GetInstanceID());
    }
}
