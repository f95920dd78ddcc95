#pragma once

#include <cstdint>

#include "engine/core/object/base/PPtr.h"

class AsyncOperation;
class Component;
class GameObject;

// The script API's UserAuthorization modes (a bit set).
enum UserAuthorizationMode : int32_t {
    kUserAuthorizationWebCam = 1,
    kUserAuthorizationMicrophone = 2,
};

// What finishing a pending authorization request does with the waiting asynchronous operation. The operation
// belongs to the player's loading layer, which installs these; without them a pending operation is only dropped.
struct AsyncOperationCompletionHooks {
    // Resumes the coroutine waiting on the operation and runs its completion (once).
    void (*invokeCoroutine)(AsyncOperation* operation) = nullptr;
    // Drops one reference of the operation.
    void (*release)(AsyncOperation* operation) = nullptr;
};
// Installs the hooks (copied); null restores the defaults.
void SetAsyncOperationCompletionHooks(const AsyncOperationCompletionHooks* hooks);

// Which user authorizations are granted and which are asked for, and the hidden game object that shows the
// authorization dialog while a request is open. One process-wide record; main thread only.
class UserAuthorizationState {
public:
    // Answers the open request: a yes grants what was requested. The request is closed either way and a waiting
    // operation is completed and released. `remember` is accepted and not used.
    void ReplyToUserAuthorizationRequest(bool reply, bool remember = false);
    int32_t GetUserAuthorizationRequestMode() const { return m_Requested; }
    int32_t GetGrantedModes() const { return m_Granted; }

    // Run by every GUI pass: while a request is open, the dialog's script component (created with its hidden game
    // object on first need); otherwise null, destroying a dialog left from an earlier request.
    Component* GetAuthorizationDialogBehaviour();

    // The fields, in order. Nothing here opens a request: whoever asks for an authorization sets the requested
    // modes and, optionally, the operation to complete when the answer comes.
    int32_t m_Granted = kUserAuthorizationWebCam | kUserAuthorizationMicrophone;
    int32_t m_Requested = 0;
    AsyncOperation* m_PendingOperation = nullptr;
    PPtr<GameObject> m_Dialog;
};

UserAuthorizationState& GetUserAuthorizationManager();
