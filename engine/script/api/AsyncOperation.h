#pragma once

#include <cstdint>

#include "engine/script/api/YieldInstruction.h"

class AsyncOperation;

namespace TavroEngine {

// The script-side handle of an engine asynchronous operation (a level load, a resource or bundle request). A
// coroutine may `co_yield` it to continue once the operation is done. The handle owns one reference to the
// operation, released by InternalDestroy, which the destructor (the finaliser) calls.
class AsyncOperation : public YieldInstruction {
    TAVRO_SCRIPT_CLASS(AsyncOperation, YieldInstruction)

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    ~AsyncOperation() override;

    // Takes over the caller's reference to `operation`.
    void Adopt(::AsyncOperation* operation) { m_Ptr = reinterpret_cast<intptr_t>(operation); }

    bool isDone();
    // 0 to 1.
    float progress();
    // Level loads hold back their activation while this is false; other operations ignore it.
    void set_allowSceneActivation(bool value);
    // Releases the operation; the handle is empty afterwards.
    void InternalDestroy();

    // The engine operation (::AsyncOperation), 0 when there is none.
    intptr_t m_Ptr = 0;
};

} // namespace TavroEngine
