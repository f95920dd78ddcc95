#pragma once

#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/InstanceIDPair.h"
#include <cstddef>
#include <cstdint>

class GameObject;
class Object;
class Transform;
struct Quaternionf;
struct Vector3f;

// Live copies of engine objects. A game object or a component is copied with its whole game object, all its
// components and all its descendants; any other object alone. The copies get their sources' serialized data as an
// in-memory copy (the hierarchy links are set by the cloning itself), references between objects of the copied set
// are redirected to the copies, the copy of the source is named with the suffix "(Clone)", and all copies are
// awakened like freshly loaded objects. Main thread only.
//
// A copy that cannot be produced fails the whole operation: the copies made so far are destroyed, the failure is
// logged and the result is null.

// (source instance ID, clone instance ID) pairs of one clone operation, sorted by source ID, under the temporary
// label.
class CloneRemapTable {
public:
    using Pair = InstanceIDPair;

    // Room for 64 pairs from the start.
    CloneRemapTable();

    // False (nothing changes) when the source is already in the table.
    bool Insert(int32_t sourceID, int32_t cloneID);
    // The clone's instance ID, or 0.
    int32_t FindClone(int32_t sourceID) const;
    size_t size() const { return m_Pairs.size(); }
    const Pair* begin() const { return m_Pairs.begin(); }
    const Pair* end() const { return m_Pairs.end(); }
    const Pair& operator[](size_t index) const { return m_Pairs[index]; }

    // A copy could not be made; the operation will be undone.
    void MarkFailed() { m_Failed = true; }
    bool HasFailed() const { return m_Failed; }
    // Destroys every clone in the table and empties it.
    void DestroyClones();

private:
    DynamicArray<Pair> m_Pairs;
    bool m_Failed = false;
};

// The clone of `source`, named and awakened; null (logged) for a null source or a failed copy.
Object* DuplicateObject(Object* source);
// The same, with the clone root placed at a world position and rotation (stored normalized).
Object* DuplicateObjectAt(Object* source, const Vector3f& position, const Quaternionf& rotation);
// Clones, names and places without awakening (the caller awakens the table's clones).
Object* DuplicateObjectPlaced(Object* source, const Vector3f& position, const Quaternionf& rotation,
                              CloneRemapTable& table);
// Produces all clones, copies the data and redirects the references; returns the clone of `source`. No name change,
// no awakening.
Object* DuplicateObjectData(Object& source, CloneRemapTable& table);
// Decides what is copied and produces the empty clones (the hierarchy links set); returns the clone of `source`,
// or null after a failure (the table is then empty again).
Object* CollectAndProduceClones(Object& source, CloneRemapTable& table);
// Produces the clone of a game object, its components and, through `transform`'s children, its descendants; the
// clone's transform is a new root. Returns the clone transform (null when `transform` is null or on failure).
Transform* CloneGameObjectTree(GameObject& gameObject, Transform* transform, CloneRemapTable& table);
// A new, registered object of the source's class; null (logged) when it cannot be produced.
Object* ProduceCloneOf(Object& source);
// Clears the clones' hide flags and awakens them as instantiated objects.
void AwakeClones(CloneRemapTable& table);
