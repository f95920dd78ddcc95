#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/utility/DynamicArray.h"

// Loaded or cloned objects waiting for AwakeFromLoad, in eight lists chosen by class and awakened in list order:
// 0 game managers, 1 other non-components (assets), 2 rigid bodies, 3 canvases, 4 game objects and other
// components, 5 animators, 6 terrain data, 7 script behaviours.
class AwakeFromLoadQueue {
public:
    enum { kQueueCount = 8 };

    struct Item {
        Object* object;
        int32_t instanceID;
        int32_t classID;
    };

    explicit AwakeFromLoadQueue(MemLabelId label);
    ~AwakeFromLoadQueue();
    AwakeFromLoadQueue(const AwakeFromLoadQueue&) = delete;
    AwakeFromLoadQueue& operator=(const AwakeFromLoadQueue&) = delete;

    static int GetQueueIndex(int32_t classID);

    // Room for n items in queues 1 to 7 (queue 0 is left as it is).
    void Reserve(size_t n);
    void Add(Object& object);
    // Under the object-registry lock: stores each object's class ID in its flag word and enters it in the
    // instance-ID map.
    void RegisterObjectInstanceIDs();
    // Awakens queues 0 to 7 in order, each sorted by instance ID first.
    void AwakeFromLoad(AwakeFromLoadMode mode);
    // One queue the same way.
    void AwakeQueue(int index, AwakeFromLoadMode mode);
    // Queues in order, items in insertion order, except that the script behaviours are sorted by execution order.
    void AwakeFromLoadInScriptOrder(AwakeFromLoadMode mode);
    // The repair that follows the awakening of objects read from a file (CheckConsistency), run by the loaders on
    // every queued object of one queue or of all eight, in the queues' current order. A clone or an activation is
    // not repaired.
    void CheckConsistencyOfQueue(int index);
    void CheckConsistency();
    void ClearQueue(int index);
    void Clear();

    bool IsEmpty() const;
    size_t GetItemCount(int index) const { return m_Queues[index].size(); }
    const Item& GetItem(int index, size_t position) const { return m_Queues[index][position]; }
    size_t GetCapacity(int index) const { return m_Queues[index].capacity(); }

private:
    void SortByInstanceID(int index);
    void SortByExecutionOrder(int index);
    void AwakeItems(int index, AwakeFromLoadMode mode);

    DynamicArray<Item> m_Queues[kQueueCount];
};

// The execution order of a script behaviour (its script's m_ExecutionOrder); 0 for anything else. The script host
// installs the real query; until it does every object answers 0.
using ScriptExecutionOrderFunction = int32_t (*)(Object& object);
void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);
int32_t GetScriptExecutionOrder(int32_t instanceID);

// Awakens the objects of a game-object hierarchy that became active through a queue, in script order; the
// serialization start-up installs it as the game objects' activation awake function.
void AwakeObjectsInScriptOrder(const int32_t* instanceIDs, size_t count, AwakeFromLoadMode mode);
