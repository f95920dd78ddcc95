#include "platform/runtime/IEnumerator.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace System::Collections {

// The enumerator of a coroutine body: owns the coroutine frame, which lives as long as any handle to it.
class CoroutineEnumerator final : public EnumeratorObject {
    TAVRO_SCRIPT_STANDS_FOR_BASE(CoroutineEnumerator)
    using Handle = std::coroutine_handle<IEnumerator::promise_type>;

    explicit CoroutineEnumerator(Handle handle) : m_Handle(handle) {}
    ~CoroutineEnumerator() override {
        if (m_Handle)
            m_Handle.destroy();
    }

    bool MoveNext() override {
        if (m_Running)
            throw InvalidOperationException(String(u"The coroutine is already running."));
        if (!m_Handle || m_Handle.done())
            return false;
        IEnumerator::promise_type& promise = m_Handle.promise();
        // Keeps the frame alive through the step even when the body drops the last other handle to it.
        Ref<CoroutineEnumerator> self(this);
        // The object of a member coroutine, held through the step; once it is gone the body never resumes.
        Ref<Object> owner;
        if (promise.hasOwner) {
            const Object* object = promise.owner.Lock(owner);
            if (object == nullptr || object->IsDestroyedEngineObject())
                return End();
        }
        return Step(promise);
    }

    bool MoveNextHeld(const Object* heldOwner) override {
        return MoveNextHeldKnown(heldOwner, heldOwner != nullptr && heldOwner->IsDestroyedEngineObject());
    }
    bool MoveNextHeldKnown(const Object* heldOwner, bool heldOwnerDestroyed) override {
        if (m_Running) [[unlikely]]
            ThrowAlreadyRunning();
        if (!m_Handle || m_Handle.done())
            return false;
        IEnumerator::promise_type& promise = m_Handle.promise();
        // The caller holds this enumerator and its owner: no references to take (atomic operations on every step).
        if (promise.hasOwner) {
            if (!promise.owner.RefersToHeld(heldOwner))
                return MoveNext();
            if (heldOwnerDestroyed)
                return End();
        }
        return Step(promise);
    }

    Ref<Object> Current() const override { return m_Handle ? m_Handle.promise().current : nullptr; }
    const Ref<Object>* CurrentInPlace() const noexcept override {
        return m_Handle ? &m_Handle.promise().current : nullptr;
    }

private:
    bool End() {
        m_Handle.destroy();
        m_Handle = nullptr;
        return false;
    }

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
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowAlreadyRunning() {
        throw InvalidOperationException(String(u"The coroutine is already running."));
    }
    [[noreturn, gnu::cold, gnu::noinline]] static void RethrowFromBody(IEnumerator::promise_type& promise) {
        std::exception_ptr exception = std::move(promise.exception);
        promise.exception = nullptr;
        promise.current = nullptr;
        std::rethrow_exception(exception);
    }
    [[gnu::noinline]] static bool Finished(IEnumerator::promise_type& promise) {
        promise.current = nullptr;
        return false;
    }

    Handle m_Handle;
    bool m_Running = false;
};

void EnumeratorObject::Reset() {
    throw NotSupportedException();
}

IEnumerator IEnumerator::promise_type::get_return_object() {
    return IEnumerator(
        Ref<EnumeratorObject>(new CoroutineEnumerator(std::coroutine_handle<promise_type>::from_promise(*this))));
}

const Ref<EnumeratorObject>& IEnumerator::Object() const {
    if (m_Enumerator == nullptr)
        ThrowNullReferenceException();
    return m_Enumerator;
}

TAVRO_REGISTER_SCRIPT_CLASS_NAMED(EnumeratorObject, "System.Collections", "IEnumerator", kCoreLibraryAssembly) {
    klass.Flags(kClassInterface);
    klass.Method<&EnumeratorObject::MoveNext>();
    klass.Method("get_Current", &EnumeratorObject::Current);
}

} // namespace System::Collections
