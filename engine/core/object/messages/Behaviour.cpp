#include "engine/core/object/messages/Behaviour.h"

#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/gameobject/GameObject.h"

Behaviour::~Behaviour() = default;

bool Behaviour::IsGameObjectActive() {
    // Resolves a stored instance ID and keeps the object.
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

void Behaviour::AwakeFromLoad(AwakeFromLoadMode mode) {
    Component::AwakeFromLoad(mode);
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::Deactivate(DeactivateOperation) {
    if (m_IsAddedToManager) {
        m_IsAddedToManager = 0;
        RemoveFromManager();
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == GetEnabled())
        return;
    m_Enabled = enabled ? 1 : 0;
    NoteActivationChange();
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::UpdateEnabledState(bool active) {
    const bool shouldBeAdded = active && m_Enabled != 0;
    if (shouldBeAdded == (m_IsAddedToManager != 0))
        return;
    if (shouldBeAdded) {
        m_IsAddedToManager = 1;
        AddToManager();
    } else {
        m_IsAddedToManager = 0;
        RemoveFromManager();
    }
}

void Behaviour::InitializeClass() {
    CreateBehaviourManagers();
}

void Behaviour::CleanupClass() {
    DestroyBehaviourManagers();
}
