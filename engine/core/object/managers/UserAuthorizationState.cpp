#include "engine/core/object/managers/UserAuthorizationState.h"

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"

namespace {
// Constant-initialised, so the record and the hooks hold their first values before any code runs.
constinit UserAuthorizationState gUserAuthorizationState;
constinit AsyncOperationCompletionHooks gCompletionHooks;

// The script component class the dialog's script runs in.
constexpr int32_t kScriptBehaviourClass = 114;
} // namespace

void SetAsyncOperationCompletionHooks(const AsyncOperationCompletionHooks* hooks) {
    gCompletionHooks = hooks != nullptr ? *hooks : AsyncOperationCompletionHooks();
}

UserAuthorizationState& GetUserAuthorizationManager() {
    return gUserAuthorizationState;
}

void UserAuthorizationState::ReplyToUserAuthorizationRequest(bool reply, bool) {
    if (reply)
        m_Granted |= m_Requested;
    m_Requested = 0;
    if (m_PendingOperation != nullptr) {
        // Cleared first: the completion runs script code, which may ask again.
        AsyncOperation* operation = m_PendingOperation;
        m_PendingOperation = nullptr;
        if (gCompletionHooks.invokeCoroutine != nullptr)
            gCompletionHooks.invokeCoroutine(operation);
        if (gCompletionHooks.release != nullptr)
            gCompletionHooks.release(operation);
    }
}

Component* UserAuthorizationState::GetAuthorizationDialogBehaviour() {
    GameObject* dialog = m_Dialog;
    if (m_Requested == 0) {
        if (dialog != nullptr)
            DestroyObjectImmediate(dialog);
        return nullptr;
    }
    if (dialog == nullptr) {
        dialog = CreateGameObject("", {"Transform", "UserAuthorizationDialog"});
        m_Dialog = PPtr<GameObject>(dialog);
        if (dialog == nullptr)
            return nullptr;
        dialog->SetHideFlags(kHideInHierarchy);
    }
    return dialog->QueryComponentExactClassID(kScriptBehaviourClass);
}
