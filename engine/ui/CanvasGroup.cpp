/*
 * Announces canvas group changes to the subtree and multiplies group alphas up a parent chain.
 * Loading, joining or leaving the manager and re-parenting lead to the same broadcast, which
 * `CanvasRenderer` handles by marking its group alpha stale. The product is worked out later, when
 * a renderer syncs its elements, so nothing is cached here.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"

namespace UI {

namespace {
void OnGroupParentChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<CanvasGroup*>(receiver)->SendCanvasGroupChanged();
}
} // namespace

CanvasGroup::CanvasGroup(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformParentChanged, &OnGroupParentChanged, kNoParameter);
}

void CanvasGroup::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
    // Skipped just when both bits are set; one of them alone still broadcasts.
    if ((mode & 0x1) == 0 || (mode & 0x4) == 0)
        SendCanvasGroupChanged();
}

void CanvasGroup::CheckConsistency() {
    m_Alpha = m_Alpha < 0.0f ? 0.0f : std::min(m_Alpha, 1.0f);
}

void CanvasGroup::AddToManager() {
    SendCanvasGroupChanged();
}

void CanvasGroup::RemoveFromManager() {
    SendCanvasGroupChanged();
}

void CanvasGroup::SendCanvasGroupChanged() {
    GameObject* gameObject = GetGameObject();
    // Without an active object and a transform there is no subtree to tell, so the call ends
    // silently.
    if (gameObject == nullptr || !gameObject->IsActive() || gameObject->GetTransform() == nullptr)
        return;
    MessageArgument argument;
    gameObject->GetTransform()->BroadcastMessageAny(kOnCanvasGroupChanged, argument);
}

float CanvasGroup::GroupAlpha(Transform* from, Transform* stop, float start) {
    float result = 1.0f;
    for (Transform* t = from; t != nullptr && t != stop; t = t->GetParent()) {
        GameObject* gameObject = t->GetGameObject();
        auto* group = gameObject != nullptr
                          ? static_cast<CanvasGroup*>(gameObject->QueryComponentExactClassID(kClassID))
                          : nullptr;
        if (group != nullptr && group->GetEnabled()) {
            // Alphas 0.5 and then 0.8 with `start` 0.5 give 0.2; if the second group ignores its
            // parents, the walk ends there with 0.4.
            result *= group->m_Alpha;
            if (group->m_IgnoreParentGroups)
                return result;
        }
    }
    return result * start;
}

} // namespace UI
