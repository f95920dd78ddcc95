#pragma once

#include <cstdint>
#include <string>

class Component;
class GameObject;
class Object;

// Immediate destruction of engine objects: a component, a game object with its whole hierarchy, or any other
// object. Every destruction that would leave the object model inconsistent is refused with a logged error: a
// second destruction of something whose destruction has begun, destruction while the engine forbids it,
// destruction during an activation pass, removing a component that others on its game object require, removing
// the transform. Main thread only.

// Destroys the object now, or refuses with a logged error. Null does nothing. `skipDependencyCheck` skips
// CanRemoveComponent (and with it the refusal to remove a Transform).
void DestroyObjectImmediate(Object* object, bool skipDependencyCheck = false);

// Whether the component may be removed from its game object: not the Transform, and not needed by another
// component unless a second component of its kind stays. The reason goes into `error` (emptied on success).
bool CanRemoveComponent(Component& component, std::string* error);

// Tells the whole hierarchy (deactivation, then every game object and component, parents first) while it is
// intact, then unregisters and deletes it in one batch, bottom-up. No entry checks.
void DestroyGameObjectHierarchy(GameObject& gameObject);

// Deletes the loaded objects of the instance IDs in one batch; unknown IDs are skipped, nothing is told and
// nothing is detached from its file (unloading unused assets).
void DestroyObjectsByInstanceID(const int32_t* instanceIDs, int count);

// Destroys, each through DestroyObjectImmediate, the objects of the IDs that are still loaded: root game objects with
// their hierarchies first, then whatever is left (game objects, components from their game objects, anything else
// alone). Each ID is looked up again, since an earlier destruction may have taken it. For tools and tests that drop
// everything a load produced.
void DestroyObjectsWithHierarchies(const int32_t* instanceIDs, int count);

// A script component's class name followed by " (Script)"; any other component's class name.
std::string GetComponentDisplayName(Component& component);

// The batch of objects deleted together under the object-registry lock. It grows when code run by the
// destruction notices adds objects beyond what was counted, so it is never written past its end.
class ObjectDestructionBatch {
public:
    explicit ObjectDestructionBatch(int capacity);
    ~ObjectDestructionBatch();
    ObjectDestructionBatch(const ObjectDestructionBatch&) = delete;
    ObjectDestructionBatch& operator=(const ObjectDestructionBatch&) = delete;

    // An object of a serialized file is first detached from its file.
    void Add(Object* object);
    // Appends as it is, keeping its file membership.
    void AddKeepingFile(Object* object);
    // Unregisters every object (its destruction events fire) under the registry lock, then, with the lock
    // released, runs the destructors and frees the memory, in order. The batch is empty afterwards.
    void DestroyAll();

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    Object* GetItem(int index) const { return m_Items[index]; }

private:
    int32_t m_Capacity = 0;
    int32_t m_Count = 0;
    Object** m_Items = nullptr;
};
