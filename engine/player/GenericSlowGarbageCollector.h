#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/base/IntHashMap.h"
#include "engine/serialize/PPtrRemapTransfer.h"

class Object;

// Frees every loaded engine object that nothing uses any more: marks from the roots (the scene's components,
// don't-save objects, asset bundles, the global managers and what script objects hold) along the references each
// class exposes, then destroys what stayed unmarked in one batch and closes the serialized files that hold no
// loaded object any more. Main thread only, never while a load is being integrated.
void UnloadUnusedAssetsNow(bool trackScriptObjects);

// Appends the IDs of the loaded game objects that belong to the scene: neither persistent nor don't-save.
void CollectSceneGameObjectIDs(std::vector<int32_t>& instanceIDs);

class GenericSlowGarbageCollector;

// A hand-written reference scan of a frequent class that the player's libraries do not see (the physics colliders),
// installed by its module's class initialisation: it marks every instance ID the object refers to, loading none of
// them. A null scan removes it; a class without one is scanned by its generic transfer.
using GarbageCollectorScan = void (*)(Object& object, GenericSlowGarbageCollector& collector);
void SetGarbageCollectorScan(int32_t classID, GarbageCollectorScan scan);

// One mark-and-sweep run; lives on the stack of UnloadUnusedAssetsNow.
class GenericSlowGarbageCollector : public GenerateIDFunctor {
public:
    explicit GenericSlowGarbageCollector(bool trackScriptObjects);
    ~GenericSlowGarbageCollector();
    GenericSlowGarbageCollector(const GenericSlowGarbageCollector&) = delete;
    GenericSlowGarbageCollector& operator=(const GenericSlowGarbageCollector&) = delete;

    // Phases, in order.
    void BuildObjectTable(const std::vector<Object*>& objects);
    void SelectRoots();
    void CreateObjectMapping();
    void MarkManagerRoots();
    void MarkScriptRoots();
    void MarkReachable();
    // The IDs of what stayed unmarked: all of them, and the script behaviours among them.
    void CollectUnmarked(std::vector<int32_t>& all, std::vector<int32_t>& behaviours) const;

    // The remap transfer's callback: marks the referenced object and answers its ID unchanged.
    int32_t GenerateInstanceID(int32_t instanceID, int32_t metaFlags) override;
    void MarkInstanceID(int32_t instanceID);

    // Instance IDs at or above this use the hash map instead of the direct array.
    static constexpr int32_t kDirectMappingLimit = 64000;
    bool UsesDirectMapping() const { return !m_Direct.empty(); }
    size_t GetTableCount() const { return m_Table.size(); }

private:
    struct Entry {
        Object* object;
        uint32_t word; // bits 0-28 class ID, bit 29 marked, bit 30 persistent
    };
    static constexpr uint32_t kClassIDMask = (1u << 29) - 1;
    static constexpr uint32_t kMarkedBit = 1u << 29;
    static constexpr uint32_t kPersistentBit = 1u << 30;

    static bool IsLeafObject(const Entry& entry);
    void MarkEntry(int32_t index);
    int32_t FindIndex(int32_t instanceID) const;
    void Scan(Entry& entry);

    bool m_TrackScriptObjects;
    void* m_ScriptWalk = nullptr;
    std::vector<Entry> m_Table;
    std::vector<int32_t> m_Direct; // index by positive instance ID; -1 absent
    IntHashMap<int32_t> m_Hashed;
    std::vector<int32_t> m_Stack;
    PPtrRemapTransfer m_Transfer;
};
