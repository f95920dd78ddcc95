/*
 * Sorts loaded, cloned or activated objects into lists by class and awakens them list by list, so
 * that what others depend on comes first. Add picks the list through GetQueueIndex, and the awake
 * calls then walk lists 0 to 7, ordered by instance ID or, for script behaviours, by execution
 * order. Items keep both a pointer and an ID: registration uses the pointer, while awakening and
 * repair look the object up by ID. Objects that are not yet in the ID map must therefore be
 * registered before they are awakened. Awakening leaves the lists filled until they are cleared.
 */
#include "engine/serialize/AwakeFromLoadQueue.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kClassGameObject = 1;
constexpr int32_t kClassComponent = 2;
constexpr int32_t kClassGameManager = 9;
constexpr int32_t kClassRigidbody2D = 50;
constexpr int32_t kClassRigidbody = 54;
constexpr int32_t kClassAnimator = 95;
constexpr int32_t kClassScriptBehaviour = 114;
constexpr int32_t kClassTerrainData = 156;
constexpr int32_t kClassCanvas = 223;

// Atomic, so the function can be installed while another thread asks for an order.
std::atomic<ScriptExecutionOrderFunction> gExecutionOrder{nullptr};

} // namespace

void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function) { gExecutionOrder.store(function); }

int32_t GetScriptExecutionOrder(int32_t instanceID) {
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr || !object->IsDerivedFromClass(kClassScriptBehaviour))
        return 0;
    // Loaded once into a local, so the null test and the call see the same pointer even if another
    // is installed in between.
    ScriptExecutionOrderFunction function = gExecutionOrder.load();
    return function != nullptr ? function(*object) : 0;
}

// Every list is built with the caller's label, so the number of initializers has to follow
// kQueueCount.
AwakeFromLoadQueue::AwakeFromLoadQueue(MemLabelId label)
    : m_Queues{DynamicArray<Item>(label), DynamicArray<Item>(label), DynamicArray<Item>(label),
               DynamicArray<Item>(label), DynamicArray<Item>(label), DynamicArray<Item>(label),
               DynamicArray<Item>(label), DynamicArray<Item>(label)} {}

AwakeFromLoadQueue::~AwakeFromLoadQueue() {
    for (int i = kQueueCount - 1; i >= 0; --i)
        ClearQueue(i);
}

// Exact class IDs are tested before base classes. Otherwise an animator, being a component, would
// land in list 4 instead of 5. A class with its own ID that derives from one of the exact ones
// does not match them and falls through to the base tests.
int AwakeFromLoadQueue::GetQueueIndex(int32_t classID) {
    if (classID == kClassAnimator)
        return 5;
    if (classID == kClassScriptBehaviour)
        return 7;
    if (classID == kClassTerrainData)
        return 6;
    if (classID == kClassRigidbody2D || classID == kClassRigidbody)
        return 2;
    if (classID == kClassGameObject)
        return 4;
    if (classID == kClassCanvas)
        return 3;
    if (Object::IsDerivedFrom(classID, kClassComponent))
        return 4;
    if (Object::IsDerivedFrom(classID, kClassGameManager))
        return 0;
    return 1;
}

void AwakeFromLoadQueue::Reserve(size_t n) {
    for (int i = 1; i < kQueueCount; ++i)
        m_Queues[i].reserve(n);
}

void AwakeFromLoadQueue::Add(Object& object) {
    const int32_t classID = object.GetClassID();
    m_Queues[GetQueueIndex(classID)].push_back(Item{&object, object.GetInstanceID(), classID});
}

void AwakeFromLoadQueue::RegisterObjectInstanceIDs() {
    // One lock spans all the lists, which is why the variant that takes no lock itself is called
    // inside.
    LockObjectCreation();
    for (DynamicArray<Item>& queue : m_Queues) {
        for (Item& item : queue)
            Object::RegisterWithClassIDNoLock(item.object);
    }
    UnlockObjectCreation();
}

namespace {

// A stable sort that makes no heap request for the short lists an activation queues (std::stable_sort asks for a
// buffer); longer ones, as a level load queues, keep std::stable_sort.
constexpr size_t kInsertionSortLimit = 32;
template <typename T, typename Less> void StableSort(T* first, T* last, Less less) {
    if (size_t(last - first) > kInsertionSortLimit) {
        std::stable_sort(first, last, less);
        return;
    }
    // Starts at the second element, or at the end when the range is empty, so no pointer passes
    // the end.
    for (T* i = first + (first != last ? 1 : 0); i < last; ++i) {
        T value = *i;
        T* j = i;
        // Larger elements move one place right until the value fits: 3, 1, 2 becomes 1, 3, 2 and
        // then 1, 2, 3. Equal elements are not passed, which keeps the sort stable.
        for (; j != first && less(value, *(j - 1)); --j)
            *j = *(j - 1);
        *j = value;
    }
}

} // namespace

void AwakeFromLoadQueue::SortByInstanceID(int index) {
    DynamicArray<Item>& queue = m_Queues[index];
    StableSort(queue.begin(), queue.end(), [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; });
}

void AwakeFromLoadQueue::SortByExecutionOrder(int index) {
    DynamicArray<Item>& queue = m_Queues[index];
    // The order is asked once per item, not once per comparison; the keys live on the temporary stack.
    DynamicArray<std::pair<int32_t, Item>> keyed(kMemTempAlloc);
    keyed.reserve(queue.size());
    for (const Item& item : queue)
        keyed.push_back(std::pair<int32_t, Item>(GetScriptExecutionOrder(item.instanceID), item));
    StableSort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        // Equal orders put the higher instance ID first, the reverse of SortByInstanceID. Items
        // (ID 10, order 0), (ID 12, order 0) and (ID 11, order -5) come out as 11, 12, 10.
        return a.second.instanceID > b.second.instanceID;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        queue[i] = keyed[i].second;
}

void AwakeFromLoadQueue::AwakeItems(int index, AwakeFromLoadMode mode) {
    // An earlier awake may destroy a later item, so each object is looked up again by its ID. The lookup never
    // loads: an object that is gone is skipped, not read back from its file.
    const DynamicArray<Item>& queue = m_Queues[index];
    // Index and size are read afresh on each pass, so an item added to this list by an awake is
    // still reached, even if the storage has moved.
    for (size_t i = 0; i < queue.size(); ++i) {
        Object* object = Object::IDToPointer(queue[i].instanceID);
        if (object != nullptr)
            object->AwakeFromLoad(mode);
    }
}

void AwakeFromLoadQueue::CheckConsistencyOfQueue(int index) {
    // A repair may destroy objects (a duplicate transform) or add them (a missing one): each item is looked up again.
    const DynamicArray<Item>& queue = m_Queues[index];
    for (size_t i = 0; i < queue.size(); ++i) {
        Object* object = Object::IDToPointer(queue[i].instanceID);
        if (object != nullptr)
            object->CheckConsistency();
    }
}

void AwakeFromLoadQueue::CheckConsistency() {
    for (int i = 0; i < kQueueCount; ++i)
        CheckConsistencyOfQueue(i);
}

void AwakeFromLoadQueue::AwakeQueue(int index, AwakeFromLoadMode mode) {
    SortByInstanceID(index);
    AwakeItems(index, mode);
}

void AwakeFromLoadQueue::AwakeFromLoad(AwakeFromLoadMode mode) {
    for (int i = 0; i < kQueueCount; ++i)
        AwakeQueue(i, mode);
}

void AwakeFromLoadQueue::AwakeFromLoadInScriptOrder(AwakeFromLoadMode mode) {
    // List 7 is where GetQueueIndex puts script behaviours. Sorting happens before the first
    // awake, so the orders are those in force at that moment.
    SortByExecutionOrder(7);
    for (int i = 0; i < kQueueCount; ++i)
        AwakeItems(i, mode);
}

void AwakeFromLoadQueue::ClearQueue(int index) {
    m_Queues[index].clear();
}

void AwakeFromLoadQueue::Clear() {
    for (int i = 0; i < kQueueCount; ++i)
        ClearQueue(i);
}

bool AwakeFromLoadQueue::IsEmpty() const {
    for (const DynamicArray<Item>& queue : m_Queues) {
        if (!queue.empty())
            return false;
    }
    return true;
}

void AwakeObjectsInScriptOrder(const int32_t* instanceIDs, size_t count, AwakeFromLoadMode mode) {
    AwakeFromLoadQueue queue(kMemTempAlloc);
    // Any list from 1 to 7 could receive all the objects, so each gets full room: 10 IDs reserve
    // 70 items.
    queue.Reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // IDs without a living object are dropped here.
        if (Object* object = Object::IDToPointer(instanceIDs[i]))
            queue.Add(*object);
    }
    queue.AwakeFromLoadInScriptOrder(mode);
}
