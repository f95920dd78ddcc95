/*
 * Clones engine objects in separate phases that share one CloneRemapTable. First every clone is
 * produced empty, entered in the table and linked into its hierarchy; then each source's data is
 * streamed into its clone and the clone's references are redirected through the table. Naming and
 * placing follow, and awakening comes last, so that awakening code meets finished objects. A
 * failure while producing marks the table, which unwinds the recursion and makes
 * CollectAndProduceClones destroy what was made.
 */
#include "engine/serialize/CloneObject.h"

#include <algorithm>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/BlockMemoryCacheWriter.h"
#include "engine/serialize/MemoryCacherReadBlocks.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PPtrRemapTransfer.h"

namespace {

constexpr size_t kReservedPairs = 64;

// Copies one object's serialized data into its clone through one reused block stream, then redirects the clone's
// references through the operation's table. Hierarchy links are left out (option 0x4000): the cloning set them.
class CloneDataCopier {
public:
    // The functor is built from the table's pairs here, so the table has to be complete before a
    // copier is constructed.
    explicit CloneDataCopier(const CloneRemapTable& table)
        : m_Blocks(kMemTempAlloc), m_Functor(table.begin(), table.end()), m_Remap(kIsCloningObject, true, &m_Functor) {}

    // Works in three passes over the registered transfer body: write the source, read the bytes
    // into the clone, then remap the clone. If the write is incomplete, the clone keeps the state
    // it was produced with and the other clones are still copied.
    void Copy(Object& source, Object& clone) {
        BinaryWriteTransfer write(kIsCloningObject);
        CachedStreamWriter& writer = write.GetCachedWriter();
        writer.InitWrite(m_Blocks);
        TransferObject(source, write);
        if (!writer.CompleteWriting()) {
            ReportCopyFailure(source);
            return;
        }
        // Valid only after CompleteWriting, which sets the length; the block stream is reused, so
        // the length differs from object to object.
        const size_t length = m_Blocks.GetFileLength();
        MemoryCacherReadBlocks blocks(m_Blocks.GetBlocks(), length, BlockMemoryCacheWriter::kBlockSize);
        BinaryReadTransfer read(kIsCloningObject);
        CachedStreamReader& reader = read.GetCachedReader();
        reader.InitRead(blocks, 0, length);
        TransferObject(clone, read);
        // An overrun is logged but does not stop the copy: the clone keeps what was read, and its
        // references still have to be redirected below.
        if (reader.End() > length || reader.IsOutOfBounds())
            ReportCopyFailure(source);
        // Until this pass the clone's references hold what the source's data held, so those into
        // the copied set still name the originals.
        TransferObject(clone, m_Remap);
    }

private:
    static void ReportCopyFailure(Object& source) {
        const std::string text = FormatString("The data of %s '%s' could not be copied completely while cloning it.",
                                              source.GetClassName(), source.GetName());
        TAVRO_LOG_AT(text.c_str(), kError, source.GetInstanceID());
    }

    BlockMemoryCacheWriter m_Blocks;
    RemapFunctorTempRemapTable m_Functor;
    // Declared after m_Functor, whose address it takes, so the functor is constructed before it
    // and destroyed after it.
    PPtrRemapTransfer m_Remap;
};

} // namespace

// --- CloneRemapTable -----------------------------------------------------------------------------------------

CloneRemapTable::CloneRemapTable() : m_Pairs(kMemTempAlloc) {
    m_Pairs.reserve(kReservedPairs);
}

// Keeps the pairs sorted, which the binary search here and in FindClone depends on: with sources
// 10 and 30 present, 20 goes in front of 30. False has two causes: a source already present leaves
// the table unmarked, while a failed insertion also marks it as failed.
bool CloneRemapTable::Insert(int32_t sourceID, int32_t cloneID) {
    Pair* at = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID,
                                [](const Pair& pair, int32_t id) { return pair.first < id; });
    if (at != m_Pairs.end() && at->first == sourceID)
        return false;
    if (m_Pairs.insert(at, Pair{sourceID, cloneID}) == nullptr) {
        m_Failed = true;
        return false;
    }
    return true;
}

// The 0 for an absent source doubles as the "not copied yet" test in CloneGameObjectTree.
int32_t CloneRemapTable::FindClone(int32_t sourceID) const {
    const Pair* at = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID,
                                      [](const Pair& pair, int32_t id) { return pair.first < id; });
    return at != m_Pairs.end() && at->first == sourceID ? at->second : 0;
}

void CloneRemapTable::DestroyClones() {
    // None of them was awakened or linked to anything outside the set, so each goes on its own.
    for (const Pair& pair : m_Pairs)
        DestroySingleObject(Object::IDToPointer(pair.second));
    // The failure mark is left alone, so CloneGameObjectTree still refuses a failed table after it
    // has been emptied.
    m_Pairs.clear();
    m_Pairs.reserve(kReservedPairs);
}

// --- Producing the clones ------------------------------------------------------------------------------------

Object* ProduceCloneOf(Object& source) {
    Object* clone = Object::Produce(source.GetClassID(), 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    if (clone != nullptr && clone->IsDerivedFromClass(kScriptBehaviourClassID)) {
        // The script's fields must exist before the data copy: the clone gets the source's script first.
        const ScriptComponentHooks& hooks = GetScriptComponentHooks();
        const int32_t cloneID = clone->GetInstanceID();
        if (hooks.assignScriptFromSource != nullptr) {
            hooks.assignScriptFromSource(static_cast<Component*>(clone), static_cast<Component*>(&source));
        } else if (ScriptingClass* scriptClass = hooks.getBehaviourClass != nullptr
                                                     ? hooks.getBehaviourClass(static_cast<Component*>(&source))
                                                     : nullptr;
                   scriptClass != nullptr && hooks.assignScript != nullptr) {
            hooks.assignScript(static_cast<Component*>(clone), scriptClass);
        }
        // Script code may have run and destroyed the new component.
        clone = Object::IDToPointer(cloneID);
    }
    // Reached both when nothing could be produced and when the clone's ID no longer resolves after
    // the script was assigned.
    if (clone == nullptr) {
        const std::string text = FormatString("Could not create a copy of %s '%s' while cloning it.",
                                              source.GetClassName(), source.GetName());
        TAVRO_LOG_AT(text.c_str(), kError, source.GetInstanceID());
    }
    return clone;
}

namespace {

// Produces the clone and enters it; on failure the table is marked (the caller undoes the whole operation, so a
// failure never leaves half a hierarchy behind) and null returned.
Object* ProduceAndEnter(Object& source, CloneRemapTable& table) {
    Object* clone = ProduceCloneOf(source);
    if (clone == nullptr) {
        table.MarkFailed();
        return nullptr;
    }
    // A clone that did not get into the table would be missed by DestroyClones, so it has to be
    // destroyed here.
    if (!table.Insert(source.GetInstanceID(), clone->GetInstanceID())) {
        DestroySingleObject(clone);
        table.MarkFailed();
        return nullptr;
    }
    return clone;
}

} // namespace

// Walks the hierarchy depth first. Each game object enters the table before its components and
// children, which is what lets the FindClone tests stop at a repeated or cyclic link. Null is
// returned for a missing transform as well as for a failure, so callers have to ask
// table.HasFailed() to tell them apart.
Transform* CloneGameObjectTree(GameObject& gameObject, Transform* transform, CloneRemapTable& table) {
    if (table.HasFailed())
        return nullptr;
    GameObject* gameObjectClone = static_cast<GameObject*>(ProduceAndEnter(gameObject, table));
    if (gameObjectClone == nullptr)
        return nullptr;

    DynamicArray<ComponentPair>& sourceList = gameObject.GetComponentContainerInternal();
    DynamicArray<ComponentPair>& cloneList = gameObjectClone->GetComponentContainerInternal();
    cloneList.reserve(sourceList.size());
    for (size_t i = 0; i < sourceList.size(); ++i) {
        Component* component = sourceList[i].component.Get();
        // Entries that resolve to nothing, and an entry repeated in the list, are not copied.
        if (component == nullptr || table.FindClone(component->GetInstanceID()) != 0)
            continue;
        Component* componentClone = static_cast<Component*>(ProduceAndEnter(*component, table));
        if (componentClone == nullptr)
            return nullptr;
        // The class ID comes from the clone itself: the list's IDs decide casts.
        if (!cloneList.push_back(
                ComponentPair{componentClone->GetClassID(), ImmediateRef<Component>(componentClone)})) {
            table.MarkFailed();
            return nullptr;
        }
        // The component was put straight into the list, so its link back to the game object is set
        // by hand.
        componentClone->SetGameObjectInternal(gameObjectClone);
    }

    // Not a failure: the game object and its components are already cloned and entered, and there
    // are no children to follow.
    if (transform == nullptr)
        return nullptr;
    // Found through the component list filled above, so it is null when the source's own list
    // lacks its transform.
    Transform* transformClone = gameObjectClone->GetTransform();
    if (transformClone == nullptr) {
        TAVRO_LOG_AT("Cloning a game object whose transform is not in its component list.", kError,
                     gameObject.GetInstanceID());
        table.MarkFailed();
        return nullptr;
    }
    Transform::TransformComList& cloneChildren = transformClone->GetChildrenInternal();
    cloneChildren.reserve(size_t(transform->GetChildrenCount()));
    for (int i = 0; i < transform->GetChildrenCount(); ++i) {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        // A game object met twice would mean a cycle in the links; it is copied once.
        if (childObject == nullptr || table.FindClone(childObject->GetInstanceID()) != 0)
            continue;
        Transform* childClone = CloneGameObjectTree(*childObject, child, table);
        // Stops at once; no clean-up is needed at this level, because every clone made so far is
        // in the table and the outermost caller destroys them together.
        if (table.HasFailed())
            return nullptr;
        if (childClone == nullptr)
            continue;
        // The link is stored on both sides, the parent in the child here and the child in the
        // parent's list below. The topmost clone gets no parent.
        childClone->GetParentInternal().SetObject(transformClone);
        if (!cloneChildren.push_back(ImmediateRef<Transform>(childClone))) {
            table.MarkFailed();
            return nullptr;
        }
    }
    return transformClone;
}

// For a component the whole game object is cloned, yet the result is the component's own clone. If
// component 7 belongs to game object 5, both get pairs in the table and the lookup is made with 7.
Object* CollectAndProduceClones(Object& source, CloneRemapTable& table) {
    GameObject* gameObject = dynamic_object_cast<GameObject>(&source);
    if (gameObject == nullptr) {
        if (Component* component = dynamic_object_cast<Component>(&source))
            gameObject = component->GetGameObject();
    }
    if (gameObject != nullptr)
        CloneGameObjectTree(*gameObject, gameObject->GetTransform(), table);
    else
        ProduceAndEnter(source, table);

    // An unlisted component is never entered, so FindClone gives 0 for it and the null result
    // below is handled as a failure.
    Object* clone = table.HasFailed() ? nullptr : Object::IDToPointer(table.FindClone(source.GetInstanceID()));
    if (clone == nullptr) {
        if (!table.HasFailed())
            TAVRO_LOG_AT("Cloning a component that its game object does not list.", kError, source.GetInstanceID());
        table.DestroyClones();
        table.MarkFailed();
    }
    return clone;
}

// All clones have to exist before the first copy. If object A refers to object B, A's reference
// can be redirected only when B's pair is already in the table, whichever of the two is copied
// first.
Object* DuplicateObjectData(Object& source, CloneRemapTable& table) {
    Object* clone = CollectAndProduceClones(source, table);
    if (clone == nullptr)
        return nullptr;
    CloneDataCopier copier(table);
    for (const CloneRemapTable::Pair& pair : table) {
        // The pairs come in source ID order, not hierarchy order. Both sides are looked up by ID,
        // and a pair with an object that no longer exists is skipped.
        Object* from = Object::IDToPointer(pair.first);
        Object* to = Object::IDToPointer(pair.second);
        if (from != nullptr && to != nullptr)
            copier.Copy(*from, *to);
    }
    return clone;
}

// Has to run after the data copy. An empty table, as a failed clone operation leaves it, awakens
// nothing, so callers need not check for failure first.
void AwakeClones(CloneRemapTable& table) {
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Reserve(table.size());
    for (const CloneRemapTable::Pair& pair : table) {
        if (Object* clone = Object::IDToPointer(pair.second)) {
            clone->SetHideFlags(0);
            queue.Add(*clone);
        }
    }
    // In the queue's class order; each clone is looked up again, so one destroyed by an earlier awakening is
    // skipped.
    queue.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

namespace {

// Starts from the clone's own name, so the data must have been copied before. A clone named "Tree"
// becomes "Tree(Clone)", and the suffix is added again without a check if the name already ends in
// it.
void AppendCloneSuffix(Object& clone) {
    const std::string name = ConcatStrings(clone.GetName(), "(Clone)");
    clone.SetName(name.c_str());
}

} // namespace

Object* DuplicateObject(Object* source) {
    if (source == nullptr) {
        ErrorString("Cannot clone a null object.");
        return nullptr;
    }
    CloneRemapTable table;
    Object* clone = DuplicateObjectData(*source, table);
    if (clone != nullptr)
        AppendCloneSuffix(*clone);
    AwakeClones(table);
    return clone;
}

Object* DuplicateObjectPlaced(Object* source, const Vector3f& position, const Quaternionf& rotation,
                              CloneRemapTable& table) {
    if (source == nullptr) {
        ErrorString("Cannot clone a null object.");
        return nullptr;
    }
    Object* clone = DuplicateObjectData(*source, table);
    if (clone == nullptr)
        return nullptr;
    // Stays null for an object that is neither a component nor a game object; such a clone is
    // named but not placed.
    Transform* transform = nullptr;
    if (Component* component = dynamic_object_cast<Component>(clone)) {
        if (GameObject* gameObject = component->GetGameObject())
            transform = gameObject->GetTransform();
    } else if (GameObject* gameObject = dynamic_object_cast<GameObject>(clone)) {
        transform = gameObject->GetTransform();
    }
    AppendCloneSuffix(*clone);
    if (transform != nullptr) {
        // A rectangle transform computes its rectangle before it can be moved.
        if (transform->GetClassID() == kRectTransformClassID)
            transform->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Placed before any general awakening, so code run by AwakeClones finds the transform at
        // its final position.
        transform->SetPosition(position);
        transform->SetRotationSafe(rotation);
    }
    return clone;
}

Object* DuplicateObjectAt(Object* source, const Vector3f& position, const Quaternionf& rotation) {
    CloneRemapTable table;
    Object* clone = DuplicateObjectPlaced(source, position, rotation, table);
    // Also runs after a null source or a failed copy, where the table is empty and nothing
    // happens.
    AwakeClones(table);
    return clone;
}
