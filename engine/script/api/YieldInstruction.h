#pragma once

#include <cstdint>

#include "platform/runtime/Object.h"

class NativeCoroutine;

namespace TavroEngine {

// What a coroutine may yield to tell the engine when to step it again (`co_yield WaitForSeconds(0.5f)`). The
// engine recognises each by class, subclasses included, and reads only its first field.
class YieldInstruction : public System::Object {
    TAVRO_SCRIPT_CLASS(YieldInstruction, System::Object)
};

// Continue after that many seconds of game time (0 or less: the next frame).
class WaitForSeconds : public YieldInstruction {
    TAVRO_SCRIPT_CLASS(WaitForSeconds, YieldInstruction)
    WaitForSeconds() = default;
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    float m_Seconds = 0.0f;
};

// Continue after the physics of the next fixed time step.
class WaitForFixedUpdate : public YieldInstruction {
    TAVRO_SCRIPT_CLASS(WaitForFixedUpdate, YieldInstruction)
};

// Continue at the end of the current frame, after rendering.
class WaitForEndOfFrame : public YieldInstruction {
    TAVRO_SCRIPT_CLASS(WaitForEndOfFrame, YieldInstruction)
};

// The handle StartCoroutine returns: yielding it waits for that coroutine to finish, and StopCoroutine takes it.
// It keeps the engine's record valid until it is released; the record is freed when both the handle and the
// running coroutine are done with it.
class Coroutine : public YieldInstruction {
    TAVRO_SCRIPT_CLASS(Coroutine, YieldInstruction)
    Coroutine() = default;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    // The finaliser: hands the record back to the coroutine system (on any thread) through ReleaseCoroutine.
    ~Coroutine() override;

    NativeCoroutine* GetNativeCoroutine() const { return reinterpret_cast<NativeCoroutine*>(m_Ptr); }
    // Lets go of the record: a coroutine still running goes on and is freed when it ends, a finished one is freed
    // now. The handle forgets the record, so a second call does nothing.
    void ReleaseCoroutine();

    intptr_t m_Ptr = 0;
};

} // namespace TavroEngine
