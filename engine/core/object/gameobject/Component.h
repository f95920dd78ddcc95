#pragma once

#include <cstdint>

#include "engine/core/object/base/EditorExtension.h"
#include "engine/core/object/base/ImmediateRef.h"
#include "engine/core/object/gameobject/ActivationChangeCount.h"

class GameObject;
class MessageDefinition;
struct MessageArgument;

// Message groups a component may want (GetWantedMessages); the game object keeps their union.
enum WantedMessageGroups : uint32_t {
    kWantsTransformChanged = 8, // some component of the game object takes "OnTransformChanged"
};

// Meta flags of the stored hierarchy links (a game object's component list, a component's game object, a
// transform's children): hidden, strong and debug-only in the serialization layer's terms, which the core does not
// include.
inline constexpr int32_t kHierarchyLinkMetaFlags = 0x10041;

// What a component is told when it leaves the active hierarchy.
enum DeactivateOperation : int32_t {
    kNormalDeactivate = 0,                     // its game object was deactivated
    kWillDestroySingleComponentDeactivate = 2, // the component alone is being destroyed
    kWillDestroyGameObjectDeactivate = 3,      // its game object is being destroyed
};

// Base of everything that can be attached to a game object. Adds the reference to the owning game object and the
// hooks through which the game object talks to its components.
class Component : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(Component, EditorExtension, 2, false)

    Component(MemLabelId label, ObjectCreationMode mode);
    ~Component() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    // The game object's name when attached, else the class name.
    const char* GetName() const override;
    // Renames the game object; nothing while detached.
    void SetName(const char* name) override;

    // Bit mask of message groups this component wants; the game object ORs them together.
    virtual uint32_t GetWantedMessages() { return 0; }
    // The game object's wanted-message union changed.
    virtual void WantedMessagesChanged(uint32_t) {}
    // Destruction of the game object begins.
    virtual void WillDestroy() {}
    // The component leaves the active hierarchy.
    virtual void Deactivate(DeactivateOperation) {}

    // The owning game object, null while detached.
    GameObject* GetGameObject() const { return m_GameObject.Get(); }
    bool IsAttached() const { return !m_GameObject.IsNull(); }
    // Delivers the message to every component of this component's game object that handles it (this one too).
    void SendMessageAny(const MessageDefinition& message, MessageArgument& argument);

    // The stored form: the owning game object as a reference, left out of in-memory copies (transfer option
    // 0x4000), which set the hierarchy links themselves. Derived bodies call it first.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        if (!transfer.IsCloningObject())
            transfer.Transfer(m_GameObject, "m_GameObject", kHierarchyLinkMetaFlags);
    }

    // For the game object and the transfer code.
    ImmediateRef<GameObject>& GetGameObjectImmediateRef() { return m_GameObject; }
    void SetGameObjectInternal(GameObject* gameObject) {
        m_GameObject.SetObject(gameObject);
        NoteActivationChange();
    }

private:
    ImmediateRef<GameObject> m_GameObject;
};

// GetGameObject's inline body needs the game object's class complete; every file that sees a component gets it, so
// none depends on a neighbour in its unity batch (or on its own include order) for it.
#include "engine/core/object/gameobject/GameObject.h"
