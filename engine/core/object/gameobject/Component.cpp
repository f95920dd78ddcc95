/*
 * Passes a component's name changes and messages on to the game object its reference resolves to,
 * falls back to the class name or to doing nothing without one, and repairs the link between the
 * two after loading.
 */
#include "engine/core/object/gameobject/Component.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/StringUtilities.h"

Component::Component(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

Component::~Component() = default;

void Component::AwakeFromLoad(AwakeFromLoadMode mode) {
    EditorExtension::AwakeFromLoad(mode);
    m_GameObject.Get();
}

const char* Component::GetName() const {
    if (GameObject* gameObject = m_GameObject.Get())
        return gameObject->GetName();
    return GetClassName();
}

void Component::SetName(const char* name) {
    if (GameObject* gameObject = m_GameObject.Get())
        gameObject->SetName(name);
}

void Component::SendMessageAny(const MessageDefinition& message, MessageArgument& argument) {
    if (GameObject* gameObject = m_GameObject.Get())
        gameObject->SendMessageAny(message, argument);
}

// Repairs a one-sided link after loading: the component names a game object that does not list it.
void Component::CheckConsistency() {
    EditorExtension::CheckConsistency();
    GameObject* gameObject = m_GameObject.Get();
    if (gameObject == nullptr)
        return;
    if (gameObject->FindComponentIndex(this) >= 0)
        return;
    const std::string text =
        FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassName());
    ErrorStringObject(text.c_str(), gameObject);
    // Accepted because the component's owner is already this game object and the search above
    // found no entry for it. Besides adding the entry, the call copies the hide flags, awakens the
    // component again and announces it to the other components.
    gameObject->AttachComponent(*this);
}
