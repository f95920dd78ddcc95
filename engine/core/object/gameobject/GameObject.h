#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object/messages/ClassMessageTable.h"
#include "engine/core/object/gameobject/ActivationChangeCount.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/base/EditorExtension.h"
#include "engine/core/object/base/ImmediateRef.h"
#include "engine/core/object/base/InternedString.h"
#include "engine/core/utility/DynamicArray.h"

class GameObject;
class Transform;
class MessageDefinition;
struct MessageArgument;

// Membership of a game object in one of the two active lists: a link of a circular doubly linked list. Both
// pointers are null while unlinked; a list head links to itself when the list is empty.
struct GameObjectListLink {
    GameObjectListLink* previous = nullptr;
    GameObjectListLink* next = nullptr;
    GameObject* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
    void Unlink();
    // Puts this link just before `head`, i.e. at the end of head's list.
    void InsertBefore(GameObjectListLink& head);
};

// The active game objects: first the tagged ones, then those with tag 0, each list in the order of linking.
struct GameObjectLists {
    GameObjectListLink tagged;
    GameObjectListLink untagged;
};
// Null outside the life of the GameObject class (before its initialisation, after its clean-up).
GameObjectLists* GetGameObjectLists();

// One entry of a game object's component list. The class ID is stored so that class tests need not touch the
// component.
struct ComponentPair {
    int32_t classID;
    ImmediateRef<Component> component;

    // Stored as a "pair": "first" the class ID, "second" the reference.
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(classID, "first");
        transfer.Transfer(component, "second");
    }
};

// Awakens the components that an activation pass queued, given by instance ID in the order they were queued.
// The serialization layer may install its grouped awake order; the default awakens them in queue order, skipping
// objects destroyed meanwhile.
using ActivationAwakeFunction = void (*)(const int32_t* instanceIDs, size_t count, AwakeFromLoadMode mode);
void SetActivationAwakeFunction(ActivationAwakeFunction function);

// Optional hooks; nothing in the player installs them.
using GameObjectHook = void (*)(GameObject& gameObject);
// Called after AwakeFromLoad and after SetName.
void SetGameObjectChangedHook(GameObjectHook hook);
// Called just before the destruction of a game object starts.
void SetGameObjectDestroyHook(GameObjectHook hook);
void RunGameObjectDestroyHook(GameObject& gameObject);

// The node of the scene graph: a named, layered, tagged container of components, one of which is its transform.
class GameObject : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1, false)

    GameObject(MemLabelId label, ObjectCreationMode mode);
    ~GameObject() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(uint32_t flags) override;

    // --- Components -----------------------------------------------------------------------------------------
    int GetComponentCount() const { return int(m_Component.size()); }
    Component* GetComponentAt(int index) const { return m_Component[size_t(index)].component.Get(); }
    int32_t GetComponentClassIDAt(int index) const { return m_Component[size_t(index)].classID; }
    // Index of the entry holding the component, or -1.
    int FindComponentIndex(const Component* component) const;
    // First component whose class is classID or derives from it; null if none.
    Component* QueryComponent(int32_t classID) const;
    Component* QueryComponentExactClassID(int32_t classID) const;
    template <typename T> T* QueryComponent() const { return static_cast<T*>(QueryComponent(T::kClassID)); }
    // First Transform or RectTransform.
    Transform* GetTransform() const;
    int CountDerivedComponents(int32_t classID) const;
    // First component, in list order, whose class is or derives from one of the listed classes (tried in list
    // order for each component); null if none or the list is empty.
    Component* FindConflictingComponent(const int32_t* conflictingClasses, size_t count) const;

    // Appends the component, gives it the hide flags and this game object, awakens it (8 when active in the
    // hierarchy, else 0), sends "OnDidAddComponent" and recomputes the wanted messages.
    void AttachComponent(Component& component);
    // Appends and links, nothing more (for internal hidden game objects assembled by hand).
    void AttachComponentQuietly(Component& component);
    // Removes the entry and clears the component's game object; the component is not destroyed. A bad index is
    // reported and ignored.
    void DetachComponentAt(int index);

    // --- Activation -----------------------------------------------------------------------------------------
    // Active in the hierarchy (own flag set, not persistent, all ancestors active); cached.
    bool IsActive() const {
        // The cached answer inline: the per-frame script paths ask this for every call.
        return m_HierarchyActiveCache != kActiveUnknown ? m_HierarchyActiveCache != 0 : ComputeIsActive();
    }
    bool IsSelfActive() const { return m_IsActive != 0; }
    // Writes the own flag only (no activation pass); for SetActiveRecursively and loading.
    void SetSelfActiveInternal(bool state) { m_IsActive = state ? 1 : 0; }
    void SetActive(bool state);
    void Activate();
    void Deactivate(DeactivateOperation mode);
    void SetActiveRecursively(bool state);
    void UpdateActivation(DeactivateOperation mode);
    // The transform got a new parent: re-run activation if the state is cached.
    void TransformParentChanged();
    bool IsActivating() const { return m_ActivationInProgress != 0; }
    bool IsDestroying() const { return m_BeingDestroyed != 0; }

    // --- Layer, tag, flags ----------------------------------------------------------------------------------
    uint32_t GetLayer() const { return m_Layer; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    // Layers above 31 are refused with an error; the layer stays.
    void SetLayer(int layer);
    uint32_t GetTag() const { return m_Tag; }
    void SetTag(uint32_t tag);
    // Accepted and ignored.
    void SetIsStatic(bool) {}
    static bool IsWorldPlaying();
    // Hosts that run the world without playing it (tools, tests) switch it off.
    static void SetWorldPlaying(bool playing);

    // --- Messages -------------------------------------------------------------------------------------------
    void SendMessageAny(const MessageDefinition& message, MessageArgument& argument);
    bool WillHandleMessage(const MessageDefinition& message);
    // For any object: dispatched when the object's class handles the message.
    static void SendMessageToObject(Object& object, const MessageDefinition& message, MessageArgument& argument);
    uint32_t GetSupportedMessages() const { return m_WantedMessages; }

    // --- Lifecycle ------------------------------------------------------------------------------------------
    void WillDestroyGameObject();
    void UpdateWantedMessages();
    void UpdateActiveListLink();
    // Keeps exactly one Transform or RectTransform and makes it the first entry.
    void EnsureSingleTransform(bool preferLater, bool force);

    // The stored form (class version 4): the component list (left out of in-memory copies, transfer option
    // 0x4000), the layer, the name, the tag and the own active flag. Reading runs no activation; the loader
    // awakens the game object afterwards. A layer outside 0 to 31 read from data is refused (logged) and becomes
    // layer 0, since layer masks shift by it.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(4);
        if (!transfer.IsCloningObject())
            transfer.Transfer(m_Component, "m_Component", kHierarchyLinkMetaFlags);
        if constexpr (!TransferFunction::IsRemapPPtrTransfer()) {
            transfer.Transfer(m_Layer, "m_Layer");
            std::string name;
            if constexpr (TransferFunction::IsWriting())
                name = m_Name.c_str();
            transfer.Transfer(name, "m_Name");
            if constexpr (TransferFunction::IsReading()) {
                m_Name.Assign(name.c_str(), GetMemoryLabel());
                if (m_Layer > kMaxLayer)
                    RefuseLayerRead();
            }
            transfer.Transfer(m_Tag, "m_Tag");
            bool active = m_IsActive != 0;
            transfer.Transfer(active, "m_IsActive");
            if constexpr (TransferFunction::IsReading())
                m_IsActive = active ? 1 : 0;
        }
    }

    // For the transfer code and the hierarchy repair.
    DynamicArray<ComponentPair>& GetComponentContainerInternal() { return m_Component; }
    GameObjectListLink& GetActiveListLink() { return m_ActiveListLink; }

    static void InitializeClass();
    // Frees the active lists, then the message handler and its tables.
    static void CleanupClass();

    // The message-table life cycle (forwarded to MessageHandler.h).
    static void CreateMessageHandler();
    static void RegisterMessageHandler(int32_t classID, const MessageDefinition& definition,
                                       MessageHandlerFunction handler, int32_t parameterType);
    static void RegisterFallbackMessageHandler(int32_t classID, MessageHandlerFunction fallback,
                                               MessageAcceptQuery acceptQuery);
    static void CloseMessageHandlers();
    static int32_t GetHighestComponentClassID();

private:
    static constexpr uint32_t kMaxLayer = 31;
    // Logs the refusal of a stored layer above 31 and puts the game object in layer 0.
    void RefuseLayerRead();
    void UpdateActivationRecursive(DeactivateOperation mode, DynamicArray<int32_t>& awakeQueue);
    void SetHierarchyActiveCacheUnknown() {
        m_HierarchyActiveCache = kActiveUnknown;
        NoteActivationChange();
    }
    bool ComputeIsActive() const;

    static constexpr uint8_t kActiveUnknown = 255;

    DynamicArray<ComponentPair> m_Component;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    uint8_t m_IsActive = 0;
    mutable uint8_t m_HierarchyActiveCache = kActiveUnknown;
    uint8_t m_BeingDestroyed = 0;
    uint8_t m_ActivationInProgress = 0;
    uint32_t m_WantedMessages = 0;
    InternedString m_Name;
    GameObjectListLink m_ActiveListLink;
};

// Merges the transform `duplicate` into `kept` (parent link, children, and with copyLocal its local values) so
// that `duplicate` can be destroyed. Sends no change message.
void MergeDuplicateTransform(Transform& duplicate, Transform& kept, bool copyLocal);
