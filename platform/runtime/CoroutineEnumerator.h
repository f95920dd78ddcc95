#pragma once

#include <coroutine>
#include <exception>

#include "platform/runtime/IEnumerator.h"

namespace System::Collections {

// The enumerator of a coroutine body: owns the coroutine frame, which lives as long as any handle to it.
//
// In a header of its own for the coroutine scheduler, which resumes bodies far more often than anything else steps
// an enumerator: knowing the class (it is final), it makes the step below in line instead of through the virtual
// MoveNextHeldKnown. Everything else reaches it as an EnumeratorObject.
class CoroutineEnumerator final : public EnumeratorObject {
    TAVRO_SCRIPT_STANDS_FOR_BASE(CoroutineEnumerator)
    using Handle = std::coroutine_handle<IEnumerator::promise_type>;

    explicit CoroutineEnumerator(Handle handle) : m_Handle(handle) {}
    ~CoroutineEnumerator() override;

    bool MoveNext() override;
    bool MoveNextHeld(const Object* heldOwner) override {
        return StepHeld(heldOwner, heldOwner != nullptr && heldOwner->IsDestroyedEngineObject());
    }
    bool MoveNextHeldKnown(const Object* heldOwner, bool heldOwnerDestroyed) override {
        return StepHeld(heldOwner, heldOwnerDestroyed);
    }
    // MoveNextHeldKnown without the virtual call, for a caller that knows this is a coroutine body.
    bool StepHeld(const Object* heldOwner, bool heldOwnerDestroyed) {
        if (m_Running) [[unlikely]]
            ThrowAlreadyRunning();
        if (!m_Handle || m_Handle.done()) [[unlikely]]
            return false;
        IEnumerator::promise_type& promise = m_Handle.promise();
        // The caller holds this enumerator and its owner: no references to take (atomic operations on every step).
        if (promise.hasOwner) {
            if (!promise.owner.RefersToHeld(heldOwner)) [[unlikely]]
                return CoroutineEnumerator::MoveNext();
            if (heldOwnerDestroyed) [[unlikely]]
                return End();
        }
        return Step(promise);
    }

    Ref<Object> Current() const override { return m_Handle ? m_Handle.promise().current : nullptr; }
    const Ref<Object>* CurrentInPlace() const noexcept override {
        return m_Handle ? &m_Handle.promise().current : nullptr;
    }

private:
    [[gnu::noinline]] bool End();

    // The step of every resume; what ends the body is out of its way, so it keeps no stack frame of its own.
    bool Step(IEnumerator::promise_type& promise) {
        m_Running = true;
        m_Handle.resume();
        m_Running = false;
        if (promise.exception) [[unlikely]]
            RethrowFromBody(promise);
        if (m_Handle.done()) [[unlikely]]
            return Finished(promise);
        return true;
    }
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowAlreadyRunning();
    [[noreturn, gnu::cold, gnu::noinline]] static void RethrowFromBody(IEnumerator::promise_type& promise);
    [[gnu::noinline]] static bool Finished(IEnumerator::promise_type& promise);

    Handle m_Handle;
    bool m_Running = false;
};

} // namespace System::Collections
