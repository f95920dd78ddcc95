#include "engine/core/object/gameobject/GameObject.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/RectTransformHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/StringUtilities.h"

uint32_t ActivationChangeDetail::g_Count = 1;

namespace {

GameObjectLists* gGameObjectLists = nullptr;
ActivationAwakeFunction gActivationAwakeFunction = nullptr;
GameObjectHook gChangedHook = nullptr;
GameObjectHook gDestroyHook = nullptr;
// The player leaves it on; destruction, physics, navigation and renderers consult it.
bool gWorldPlaying = true;

bool IsTransformClass(int32_t classID) {
    return classID == Transform::kClassID || classID == kRectTransformClassID;
}

void AwakeQueuedInOrder(const int32_t* instanceIDs, size_t count, AwakeFromLoadMode mode) {
    for (size_t i = 0; i < count; ++i) {
        // Looked up again: an earlier awakening may have destroyed a later object.
        if (Object* object = Object::IDToPointer(instanceIDs[i]))
            object->AwakeFromLoad(mode);
    }
}

void InitListHead(GameObjectListLink& head) {
    head.previous = &head;
    head.next = &head;
    head.owner = nullptr;
}

void UnlinkAll(GameObjectListLink& head) {
    while (head.next != &head && head.next != nullptr)
        head.next->Unlink();
}

} // namespace

// --- Active lists --------------------------------------------------------------------------------------------

void GameObjectListLink::Unlink() {
    if (next == nullptr)
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

void GameObjectListLink::InsertBefore(GameObjectListLink& head) {
    Unlink();
    previous = head.previous;
    next = &head;
    head.previous->next = this;
    head.previous = this;
}

GameObjectLists* GetGameObjectLists() {
    return gGameObjectLists;
}

void SetActivationAwakeFunction(ActivationAwakeFunction function) {
    gActivationAwakeFunction = function;
}

void SetGameObjectChangedHook(GameObjectHook hook) {
    gChangedHook = hook;
}

void SetGameObjectDestroyHook(GameObjectHook hook) {
    gDestroyHook = hook;
}

void RunGameObjectDestroyHook(GameObject& gameObject) {
    if (gDestroyHook != nullptr)
        gDestroyHook(gameObject);
}

void GameObject::InitializeClass() {
    if (gGameObjectLists != nullptr)
        return;
    gGameObjectLists = TAVRO_NEW(GameObjectLists, kMemBaseObject)();
    InitListHead(gGameObjectLists->tagged);
    InitListHead(gGameObjectLists->untagged);
}

void GameObject::CleanupClass() {
    if (gGameObjectLists != nullptr) {
        UnlinkAll(gGameObjectLists->tagged);
        UnlinkAll(gGameObjectLists->untagged);
        TAVRO_DELETE(gGameObjectLists, kMemBaseObject);
        gGameObjectLists = nullptr;
    }
    DestroyMessageHandler();
}

void GameObject::CreateMessageHandler() {
    ::CreateMessageHandler();
}

void GameObject::RegisterMessageHandler(int32_t classID, const MessageDefinition& definition,
                                        MessageHandlerFunction handler, int32_t parameterType) {
    ::RegisterMessageHandler(classID, definition, handler, parameterType);
}

void GameObject::RegisterFallbackMessageHandler(int32_t classID, MessageHandlerFunction fallback,
                                                MessageAcceptQuery acceptQuery) {
    ::RegisterFallbackMessageHandler(classID, fallback, acceptQuery);
}

void GameObject::CloseMessageHandlers() {
    ::CloseMessageHandlers();
}

int32_t GameObject::GetHighestComponentClassID() {
    return ::GetHighestComponentClassID();
}

bool GameObject::IsWorldPlaying() {
    return gWorldPlaying;
}

void GameObject::SetWorldPlaying(bool playing) {
    gWorldPlaying = playing;
}

// --- Construction --------------------------------------------------------------------------------------------

GameObject::GameObject(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Component(kMemBaseObject) {
    m_ActiveListLink.owner = this;
}

// Destroys no component: destruction deletes them itself, before or after the game object.
GameObject::~GameObject() {
    m_ActiveListLink.Unlink();
    m_Name.Release();
    m_Component.clear();
}

void GameObject::Reset() {
    EditorExtension::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name) {
    m_Name.Assign(name != nullptr ? name : "", GetMemoryLabel());
    if (gChangedHook != nullptr)
        gChangedHook(*this);
}

void GameObject::SetHideFlags(uint32_t flags) {
    EditorExtension::SetHideFlags(flags);
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Component* component = m_Component[i].component.Get())
            component->SetHideFlags(flags);
    }
}

void GameObject::AwakeFromLoad(AwakeFromLoadMode mode) {
    EditorExtension::AwakeFromLoad(mode);
    // A component list read from a file is repaired after this (the loaders run CheckConsistency on every object
    // they read once they have awakened it); until then the searches below answer only a component of the class
    // asked for, and destruction copes with lists that name other game objects' components.
    UpdateWantedMessages();
    UpdateActiveListLink();
    if (gChangedHook != nullptr)
        gChangedHook(*this);
}

// --- Components ----------------------------------------------------------------------------------------------

int GameObject::FindComponentIndex(const Component* component) const {
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (m_Component[i].component.Get() == component)
            return int(i);
    }
    return -1;
}

// A list read from a file names each entry's class itself, and until the list is repaired after its awakening (or
// when it never is: objects destroyed after a failed load) that class may not be the object's. The searches below
// therefore answer only an object whose own class matches; on consistent lists the extra test always passes.
Component* GameObject::QueryComponent(int32_t classID) const {
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Object::IsDerivedFrom(m_Component[i].classID, classID)) {
            Component* component = m_Component[i].component.Get();
            if (component != nullptr && component->IsDerivedFromClass(classID))
                return component;
        }
    }
    return nullptr;
}

Component* GameObject::QueryComponentExactClassID(int32_t classID) const {
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (m_Component[i].classID == classID) {
            Component* component = m_Component[i].component.Get();
            if (component != nullptr && component->GetCachedClassID() == classID)
                return component;
        }
    }
    return nullptr;
}

Transform* GameObject::GetTransform() const {
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (IsTransformClass(m_Component[i].classID)) {
            Component* component = m_Component[i].component.Get();
            if (component != nullptr && IsTransformClass(component->GetCachedClassID()))
                return static_cast<Transform*>(component);
        }
    }
    return nullptr;
}

int GameObject::CountDerivedComponents(int32_t classID) const {
    int count = 0;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Object::IsDerivedFrom(m_Component[i].classID, classID))
            ++count;
    }
    return count;
}

Component* GameObject::FindConflictingComponent(const int32_t* conflictingClasses, size_t count) const {
    if (conflictingClasses == nullptr || count == 0)
        return nullptr;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        for (size_t k = 0; k < count; ++k) {
            if (Object::IsDerivedFrom(m_Component[i].classID, conflictingClasses[k]))
                return m_Component[i].component.Get();
        }
    }
    return nullptr;
}

namespace {

// A component may sit in one list once; attaching it a second time, or to a second game object, would leave two
// owners that both delete it.
bool CanAttach(GameObject& gameObject, Component& component) {
    GameObject* owner = component.GetGameObject();
    if (owner != nullptr && owner != &gameObject) {
        const std::string text = FormatString("Can't attach component %s to %s because it belongs to %s.",
                                              component.GetClassName(), gameObject.GetName(), owner->GetName());
        TAVRO_LOG_AT(text.c_str(), kError, component.GetInstanceID());
        return false;
    }
    if (gameObject.FindComponentIndex(&component) >= 0) {
        const std::string text = FormatString("Can't attach component %s to %s because it is already attached.",
                                              component.GetClassName(), gameObject.GetName());
        TAVRO_LOG_AT(text.c_str(), kError, component.GetInstanceID());
        return false;
    }
    return true;
}

} // namespace

void GameObject::AttachComponentQuietly(Component& component) {
    if (!CanAttach(*this, component))
        return;
    m_Component.push_back(ComponentPair{component.GetClassID(), ImmediateRef<Component>(&component)});
    component.SetGameObjectInternal(this);
}

void GameObject::AttachComponent(Component& component) {
    if (!CanAttach(*this, component))
        return;
    m_Component.push_back(ComponentPair{component.GetClassID(), ImmediateRef<Component>(&component)});
    component.SetHideFlags(GetHideFlags());
    component.SetGameObjectInternal(this);
    // Code run by the awakening or the message may destroy this game object (and the component with it).
    const int32_t instanceID = GetInstanceID();
    component.AwakeFromLoad(IsActive() ? kActivateAwakeFromLoad : kDefaultAwakeFromLoad);
    if (instanceID != 0 && Object::IDToPointer(instanceID) != this)
        return;

    MessageArgument argument = MessageArgument::FromPointer(&component, Component::kClassID);
    SendMessageAny(kOnDidAddComponent, argument);
    if (instanceID != 0 && Object::IDToPointer(instanceID) != this)
        return;
    UpdateWantedMessages();
}

void GameObject::DetachComponentAt(int index) {
    if (index < 0 || size_t(index) >= m_Component.size()) {
        const std::string text = FormatString("Can't detach component %d of %s: it has %d components.", index,
                                              GetName(), GetComponentCount());
        TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
        return;
    }
    Component* component = m_Component[size_t(index)].component.Get();
    m_Component.erase(m_Component.begin() + index);
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    UpdateWantedMessages();
}

// --- Activation ----------------------------------------------------------------------------------------------

namespace {

GameObject* ParentGameObject(const GameObject& gameObject) {
    Transform* transform = gameObject.GetTransform();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

} // namespace

bool GameObject::ComputeIsActive() const {
    if (m_HierarchyActiveCache != kActiveUnknown)
        return m_HierarchyActiveCache != 0;
    // Active when its own flag is set and its parent's game object is active. Up the parents in a loop (loaded data
    // may nest deeper than a recursion could go) to the first answer known or decided; a second walk up to that
    // object caches it on every game object passed (two walks rather than a list: a re-activation allocates nothing).
    uint8_t answer = 0;
    const GameObject* decided = this;
    for (;;) {
        if (decided->m_HierarchyActiveCache != kActiveUnknown) {
            answer = decided->m_HierarchyActiveCache;
            break;
        }
        // An object of a loaded file (a prefab) is never active.
        if (!decided->m_IsActive || decided->IsPersistent()) {
            answer = 0;
            break;
        }
        GameObject* parentObject = ParentGameObject(*decided);
        if (parentObject == nullptr) {
            answer = 1;
            break;
        }
        decided = parentObject;
    }
    for (const GameObject* gameObject = this;; gameObject = ParentGameObject(*gameObject)) {
        gameObject->m_HierarchyActiveCache = answer;
        if (gameObject == decided)
            break;
    }
    return m_HierarchyActiveCache != 0;
}

void GameObject::SetActive(bool state) {
    if (state)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::Activate() {
    if (IsActive())
        return;
    m_IsActive = 1;
    UpdateActivation(kNormalDeactivate);
}

void GameObject::Deactivate(DeactivateOperation mode) {
    if (IsActive()) {
        m_IsActive = 0;
        UpdateActivation(mode);
    } else {
        m_IsActive = 0;
    }
}

namespace {

// Every descendant's own flag, children before their parents; a loop, since loaded data may nest deeply.
void SetSelfActiveRecursive(Transform& root, bool state) {
    std::vector<std::pair<Transform*, int>> stack{{&root, 0}};
    while (!stack.empty()) {
        Transform* transform = stack.back().first;
        const int next = stack.back().second++;
        if (next < transform->GetChildrenCount()) {
            if (Transform* child = transform->GetChild(next))
                stack.emplace_back(child, 0);
            continue;
        }
        stack.pop_back();
        if (transform != &root)
            if (GameObject* gameObject = transform->GetGameObject())
                gameObject->SetSelfActiveInternal(state);
    }
}

} // namespace

void GameObject::SetActiveRecursively(bool state) {
    if (Transform* transform = GetTransform())
        SetSelfActiveRecursive(*transform, state);
    m_IsActive = state ? 1 : 0;
    UpdateActivation(kNormalDeactivate);
}

void GameObject::UpdateActivation(DeactivateOperation mode) {
    DynamicArray<int32_t> awakeQueue(kMemTempAlloc);
    UpdateActivationRecursive(mode, awakeQueue);
    // Nothing is awakened until the whole subtree has been evaluated.
    if (!awakeQueue.empty()) {
        ActivationAwakeFunction awaken =
            gActivationAwakeFunction != nullptr ? gActivationAwakeFunction : &AwakeQueuedInOrder;
        awaken(awakeQueue.data(), awakeQueue.size(), kActivateAwakeFromLoad);
    }
}

void GameObject::UpdateActivationRecursive(DeactivateOperation mode, DynamicArray<int32_t>& awakeQueue) {
    // Each game object's new state is evaluated on the way down, its components told on the way back up, after all
    // its descendants. A loop with its own stack: loaded data may nest deeper than a recursion could go.
    struct Step {
        GameObject* gameObject;
        Transform* transform;
        int nextChild;
        bool changed;
        bool state;
    };
    // On the temporary stack, as the awake queue: an activation makes no heap request for its walk.
    DynamicArray<Step> stack(kMemTempAlloc);
    auto enter = [&stack](GameObject& gameObject) {
        if (gameObject.m_ActivationInProgress) {
            TAVRO_LOG_AT("GameObject is already being activated or deactivated.", kError, gameObject.GetInstanceID());
            return;
        }
        gameObject.m_ActivationInProgress = 1;
        // The cached state is forgotten and made again below: answers kept by the activation change count go.
        NoteActivationChange();
        bool changed;
        bool state;
        if (gameObject.m_HierarchyActiveCache == kActiveUnknown) {
            changed = true;
            state = gameObject.IsActive();
        } else {
            const uint8_t old = gameObject.m_HierarchyActiveCache;
            gameObject.m_HierarchyActiveCache = kActiveUnknown;
            state = gameObject.IsActive();
            changed = old != uint8_t(state ? 1 : 0);
        }
        stack.push_back(Step{&gameObject, gameObject.GetTransform(), 0, changed, state});
    };
    auto leave = [mode, &awakeQueue](GameObject& gameObject, bool changed, bool state) {
        if (changed) {
            for (size_t i = 0; i < gameObject.m_Component.size(); ++i) {
                Component* component = gameObject.m_Component[i].component.Get();
                if (component == nullptr)
                    continue;
                if (state) {
                    component->SetGameObjectInternal(&gameObject);
                    awakeQueue.push_back(component->GetInstanceID());
                } else {
                    component->Deactivate(mode);
                }
            }
            if (state)
                gameObject.UpdateActiveListLink();
            else
                gameObject.m_ActiveListLink.Unlink();
        }
        gameObject.m_ActivationInProgress = 0;
    };

    enter(*this);
    while (!stack.empty()) {
        Step& top = stack.back();
        // The count is read again each time because a component told to deactivate may change the hierarchy.
        if (top.transform != nullptr && top.nextChild < top.transform->GetChildrenCount()) {
            Transform* child = top.transform->GetChild(top.nextChild++);
            if (GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr)
                enter(*childObject);
            continue;
        }
        const Step done = top;
        stack.pop_back();
        leave(*done.gameObject, done.changed, done.state);
    }
}

void GameObject::TransformParentChanged() {
    if (m_HierarchyActiveCache != kActiveUnknown)
        UpdateActivation(kNormalDeactivate);
}

void GameObject::UpdateActiveListLink() {
    m_ActiveListLink.Unlink();
    if (gGameObjectLists == nullptr || !IsActive())
        return;
    m_ActiveListLink.InsertBefore(m_Tag != 0 ? gGameObjectLists->tagged : gGameObjectLists->untagged);
}

// --- Layer and tag -------------------------------------------------------------------------------------------

void GameObject::SetLayer(int layer) {
    if (uint32_t(layer) > 31u) {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = uint32_t(layer);
    MessageArgument argument;
    SendMessageAny(kOnLayersChanged, argument);
}

void GameObject::RefuseLayerRead() {
    const std::string text =
        FormatString("Game object %s was stored in layer %u; the layer needs to be in the range [0...31]. Using "
                     "layer 0.",
                     m_Name.c_str(), m_Layer);
    TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
    m_Layer = 0;
}

void GameObject::SetTag(uint32_t tag) {
    m_Tag = uint16_t(tag);
    UpdateActiveListLink();
    MessageArgument argument;
    SendMessageAny(kOnLayersChanged, argument);
}

// --- Messages ------------------------------------------------------------------------------------------------

void GameObject::SendMessageAny(const MessageDefinition& message, MessageArgument& argument) {
    const int32_t messageID = message.messageID;
    const MessageHandler* handler = GetMessageHandler();
    if (handler == nullptr || messageID < 0)
        return;
    // The length is read again after every delivery: a receiver may add or remove components.
    for (size_t i = 0; i < m_Component.size(); ++i) {
        const int32_t classID = m_Component[i].classID;
        if (!handler->ClassHandles(classID, messageID))
            continue;
        if (Component* component = m_Component[i].component.Get())
            handler->GetClassTable(classID)->Dispatch(component, messageID, argument);
    }
}

bool GameObject::WillHandleMessage(const MessageDefinition& message) {
    const int32_t messageID = message.messageID;
    const MessageHandler* handler = GetMessageHandler();
    if (handler == nullptr || messageID < 0)
        return false;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        const int32_t classID = m_Component[i].classID;
        if (!handler->ClassHandles(classID, messageID))
            continue;
        Component* component = m_Component[i].component.Get();
        if (component != nullptr && handler->ReceiverAccepts(component, classID, messageID))
            return true;
    }
    return false;
}

void GameObject::SendMessageToObject(Object& object, const MessageDefinition& message, MessageArgument& argument) {
    const int32_t messageID = message.messageID;
    const MessageHandler* handler = GetMessageHandler();
    if (handler == nullptr || messageID < 0)
        return;
    const int32_t classID = object.GetCachedClassID();
    if (handler->ClassHandles(classID, messageID))
        handler->GetClassTable(classID)->Dispatch(&object, messageID, argument);
}

void GameObject::UpdateWantedMessages() {
    const uint32_t old = m_WantedMessages;
    m_WantedMessages = 0;
    if (m_BeingDestroyed)
        return;
    uint32_t wanted = 0;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Component* component = m_Component[i].component.Get())
            wanted |= component->GetWantedMessages();
    }
    m_WantedMessages = wanted;
    // A component added or taken away may take the transform's change messages although the wanted set stays.
    if (Transform* transform = GetTransform())
        transform->ListenersChanged();
    if (wanted == old)
        return;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Component* component = m_Component[i].component.Get())
            component->WantedMessagesChanged(wanted);
    }
}

// --- Destruction and repair ----------------------------------------------------------------------------------

void GameObject::WillDestroyGameObject() {
    m_BeingDestroyed = 1;
    for (size_t i = 0; i < m_Component.size(); ++i) {
        if (Component* component = m_Component[i].component.Get())
            component->WillDestroy();
    }
}

void GameObject::CheckConsistency() {
    EditorExtension::CheckConsistency();

    // Entries whose object is neither loaded nor loadable.
    for (size_t i = 0; i < m_Component.size();) {
        const int32_t instanceID = m_Component[i].component.GetInstanceID();
        if (!Object::IsInstanceIDAvailable(instanceID)) {
            const std::string text =
                FormatString("Component %s could not be loaded when loading game object. Cleaning up!",
                             Object::ClassIDToString(m_Component[i].classID));
            TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        ++i;
    }

    for (size_t i = 0; i < m_Component.size(); ++i)
        m_Component[i].component.Get();

    std::unordered_set<const Component*> listed;
    for (size_t i = 0; i < m_Component.size();) {
        Component* component = m_Component[i].component.Get();
        if (component == nullptr) {
            const std::string text = std::string("Failed to load component (") +
                                     Object::ClassIDToString(m_Component[i].classID) + ")! Removing it!";
            TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        // The stored class ID decides casts (the transform lookup): it must be the component's own.
        if (m_Component[i].classID != component->GetClassID()) {
            const std::string text = FormatString("Component %s was stored with class ID %d. Fixing!",
                                                  component->GetClassName(), m_Component[i].classID);
            TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
            m_Component[i].classID = component->GetClassID();
        }
        // A second entry of the same component would be destroyed, and deleted, twice with this game object.
        if (!listed.insert(component).second) {
            const std::string text = std::string("Component (") + component->GetClassName() +
                                     ") is listed twice on the game object. Removing the second entry!";
            TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        GameObject* owner = component->GetGameObject();
        if (owner == this) {
            ++i;
            continue;
        }
        if (owner != nullptr) {
            const std::string text =
                std::string("Failed to load component (") + component->GetClassName() + ")! Removing it!";
            TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
            component->SetHideFlags(13);
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        component->SetGameObjectInternal(this);
        const std::string text =
            std::string("Component (") + component->GetClassName() + ") has a broken GameObject reference. Fixing!";
        TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
        ++i;
    }

    EnsureSingleTransform(false, false);
}

void GameObject::EnsureSingleTransform(bool preferLater, bool force) {
    int keptIndex = -1;
    bool mixedResolved = false;
    for (size_t i = 0; i < m_Component.size();) {
        const int32_t classID = m_Component[i].classID;
        if (!IsTransformClass(classID) || m_Component[i].component.Get() == nullptr) {
            ++i;
            continue;
        }
        if (keptIndex < 0) {
            keptIndex = int(i);
            ++i;
            continue;
        }
        if (!force && IsPersistent())
            return;

        Transform* kept = static_cast<Transform*>(m_Component[size_t(keptIndex)].component.Get());
        Transform* duplicate = static_cast<Transform*>(m_Component[i].component.Get());
        const int32_t keptClassID = m_Component[size_t(keptIndex)].classID;
        if (classID == keptClassID || mixedResolved) {
            MergeDuplicateTransform(*duplicate, *kept, false);
            DetachComponentAt(int(i));
            DestroySingleObject(duplicate);
            continue;
        }
        mixedResolved = true;
        if (keptClassID == kRectTransformClassID && !preferLater) {
            MergeDuplicateTransform(*duplicate, *kept, true);
            DetachComponentAt(int(i));
            DestroySingleObject(duplicate);
            continue;
        }
        // The later entry wins: the kept one is merged into it and goes; the duplicate moves down one place.
        MergeDuplicateTransform(*kept, *duplicate, true);
        DetachComponentAt(keptIndex);
        DestroySingleObject(kept);
        keptIndex = int(i) - 1;
    }

    if (keptIndex < 0) {
        TAVRO_LOG_AT("Transform component could not be found on game object. Adding one!", kError, GetInstanceID());
        // Added the way every component is added without requirement checks; that addition already makes the new
        // transform entry 0, and code run by its awakening may have moved it since.
        Component* added = AddComponentInternal(*this, Transform::kClassID, nullptr, nullptr);
        keptIndex = added != nullptr ? FindComponentIndex(added) : -1;
        if (keptIndex < 0)
            return;
    }
    if (keptIndex != 0) {
        const ComponentPair first = m_Component[0];
        m_Component[0] = m_Component[size_t(keptIndex)];
        m_Component[size_t(keptIndex)] = first;
    }
}

void MergeDuplicateTransform(Transform& duplicate, Transform& kept, bool copyLocal) {
    const Vector3f position = duplicate.m_LocalPosition;
    const Quaternionf rotation = duplicate.m_LocalRotation;
    const Vector3f scale = duplicate.m_LocalScale;
    kept.m_WantsChangeMessage = duplicate.m_WantsChangeMessage;
    // Children and listeners move between the two: no record that counts either holds.
    Transform::DropScopeRecord(kept.m_Scope);
    Transform::DropScopeRecord(duplicate.m_Scope);
    kept.ChildrenChanged();
    duplicate.ChildrenChanged();
    if (Transform* parent = duplicate.m_Father.Get())
        parent->ChildrenChanged();

    if (Transform* parent = duplicate.m_Father.Get()) {
        duplicate.m_Father.SetObject(nullptr);
        const int index = parent->FindChild(&duplicate);
        if (index >= 0) {
            // Adopting a parent from inside the kept transform's own subtree would close a cycle.
            const bool cycle = parent->IsChildOrSameTransform(&kept);
            if (kept.m_Father.Get() == nullptr && !cycle) {
                parent->m_Children[size_t(index)].SetObject(&kept);
                kept.m_Father.SetObject(parent);
            } else {
                parent->RemoveChild(&duplicate);
            }
        }
    }

    for (size_t i = 0; i < duplicate.m_Children.size(); ++i) {
        Transform* child = duplicate.m_Children[i].Get();
        if (child == nullptr || kept.FindChild(child) >= 0)
            continue;
        if (kept.IsChildOrSameTransform(child)) {
            ErrorStringObject("Dropped a Transform child link that would make the hierarchy a cycle.", child);
            continue;
        }
        child->m_Father.SetObject(&kept);
        kept.m_Children.push_back(ImmediateRef<Transform>(child));
    }
    duplicate.m_Children.clear();

    if (copyLocal) {
        Transform::BeforeSilentWrite();
        kept.m_LocalPosition = position;
        kept.m_PendingChanges |= kChangedPosition;
        if (kept.GetCachedClassID() == kRectTransformClassID && GetRectTransformHooks().setAnchoredPosition != nullptr)
            GetRectTransformHooks().setAnchoredPosition(kept, position.x, position.y);
        kept.m_LocalRotation = rotation;
        kept.m_LocalScale = scale;
        kept.m_PendingChanges |= kChangedRotation | kChangedScale;
        kept.RecalculateTransformType();
    }
}
