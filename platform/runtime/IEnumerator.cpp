/*
 * Steps script coroutines. MoveNext refuses a nested call, answers false for a finished body and
 * ends a member coroutine whose object is gone; otherwise it hands the promise to Step.
 * get_return_object wraps the frame's handle in a CoroutineEnumerator, which destroys the frame in
 * End or in its destructor. The promise is the shared state: it carries the last value and a
 * pending exception.
 */
#include "platform/runtime/IEnumerator.h"

#include "platform/runtime/CoroutineEnumerator.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace System::Collections {

CoroutineEnumerator::~CoroutineEnumerator() {
    if (m_Handle)
        m_Handle.destroy();
}

bool CoroutineEnumerator::MoveNext() {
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

// Destroying the frame runs the destructors of the locals alive where the body is suspended.
// Clearing the handle afterwards makes later MoveNext calls answer false and keeps the destructor
// from destroying the frame twice.
bool CoroutineEnumerator::End() {
    m_Handle.destroy();
    m_Handle = nullptr;
    return false;
}

void CoroutineEnumerator::ThrowAlreadyRunning() {
    throw InvalidOperationException(String(u"The coroutine is already running."));
}

// The promise is emptied before the rethrow, which does not return, so the frame keeps neither the
// exception nor the last value.
void CoroutineEnumerator::RethrowFromBody(IEnumerator::promise_type& promise) {
    std::exception_ptr exception = std::move(promise.exception);
    promise.exception = nullptr;
    promise.current = nullptr;
    std::rethrow_exception(exception);
}

bool CoroutineEnumerator::Finished(IEnumerator::promise_type& promise) {
    promise.current = nullptr;
    return false;
}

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
