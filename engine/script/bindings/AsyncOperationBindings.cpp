#include "engine/player/AsyncOperation.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/bindings/Bindings.h"

namespace {

using Wrapper = TavroEngine::AsyncOperation;

::AsyncOperation& Self(const Wrapper* self) {
    ::AsyncOperation* operation = self != nullptr ? reinterpret_cast<::AsyncOperation*>(self->m_Ptr) : nullptr;
    if (operation == nullptr)
        RaiseNullException("GetRef");
    return *operation;
}

// The handle is emptied as the reference goes, so a second call raises instead of releasing again.
void InternalDestroy(Wrapper* self) {
    ::AsyncOperation& operation = Self(self);
    self->m_Ptr = 0;
    operation.Release();
}

bool get_isDone(Wrapper* self) {
    return Self(self).IsDone();
}

float get_progress(Wrapper* self) {
    return Self(self).GetProgress();
}

void set_allowSceneActivation(Wrapper* self, bool allow) {
    Self(self).SetAllowSceneActivation(allow);
}

} // namespace

void RegisterAsyncOperationBindings() {
    RegisterInternalCall("TavroEngine.AsyncOperation::InternalDestroy", &InternalDestroy);
    RegisterInternalCall("TavroEngine.AsyncOperation::get_isDone", &get_isDone);
    RegisterInternalCall("TavroEngine.AsyncOperation::get_progress", &get_progress);
    RegisterInternalCall("TavroEngine.AsyncOperation::set_allowSceneActivation", &set_allowSceneActivation);
}

void InstallAsyncOperationCoroutineFunctions() {
    CoroutineAsyncOperationFunctions functions;
    functions.isDone = [](::AsyncOperation* operation) { return operation->IsDone(); };
    functions.hasCoroutineCallback = [](::AsyncOperation* operation) { return operation->HasCoroutineCallback(); };
    functions.setCoroutineCallback = [](::AsyncOperation* operation, void (*function)(Object*, void*),
                                        Object* behaviour, void* data, void (*cleanup)(void*)) {
        operation->SetCoroutineCallback(function, behaviour, data, cleanup);
    };
    functions.retain = [](::AsyncOperation* operation) { operation->Retain(); };
    functions.release = [](::AsyncOperation* operation) { operation->Release(); };
    SetCoroutineAsyncOperationFunctions(&functions);
}
