#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>

#include "platform/runtime/Delegate.h"
#include "platform/runtime/Object.h"

// The runtime's asynchronous delegate call: `BeginInvoke` runs the delegate on a thread of the runtime's pool and
// hands back an IAsyncResult; when the call has finished the callback (if any) runs on that thread with the handle;
// `EndInvoke` waits for the call and gives its result, or throws what the call threw. Each handle is ended once.
//
//     Ref<System::IAsyncResult> r = work.BeginInvoke(3, System::AsyncCallback(), nullptr);
//     int32_t n = work.EndInvoke(r);
//
// The pool starts its threads on first use and keeps at most a few; calls beyond them wait their turn in order.
namespace System {

class IAsyncResult : public Object {
    TAVRO_SCRIPT_CLASS(IAsyncResult, Object)

    IAsyncResult() = default;
    bool IsCompleted() const;
    Ref<Object> AsyncState() const { return m_State; }
    bool CompletedSynchronously() const { return false; }

    // The runtime's side (DelegateDetail::BeginAsync / EndAsync).
    std::shared_ptr<void> m_Payload; // the call's result holder, typed by the delegate that began it
    Ref<Object> m_State;
    mutable std::mutex m_Lock;
    std::condition_variable m_Finished;
    bool m_Completed = false;
    bool m_Ended = false;
    std::exception_ptr m_Error;
};

namespace DelegateDetail {
// Queues `work` on the pool; `callback` runs after it on the same thread (an exception it throws is dropped).
Ref<IAsyncResult> BeginAsync(std::function<void()> work, std::function<void(const Ref<IAsyncResult>&)> callback,
                             std::shared_ptr<void> payload, Ref<Object> state);
// Waits for the call of `result`, then throws what it threw. A null handle throws ArgumentNullException; a second
// end of one handle throws InvalidOperationException.
void EndAsync(const Ref<IAsyncResult>& result);
} // namespace DelegateDetail

template <class R, class... A>
Ref<IAsyncResult> Delegate<R(A...)>::BeginInvoke(A... args, const AsyncCallback& callback,
                                                 const Ref<Object>& state) const {
    if (m_List == nullptr)
        DelegateDetail::ThrowNullDelegate();
    using Holder = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;
    auto holder = std::make_shared<Holder>();
    Delegate self = *this;
    auto bound = std::make_shared<std::tuple<std::decay_t<A>...>>(std::forward<A>(args)...);
    std::function<void()> work = [self, bound, holder]() {
        if constexpr (std::is_void_v<R>)
            std::apply([&](auto&... values) { self.Invoke(values...); }, *bound);
        else
            holder->emplace(std::apply([&](auto&... values) { return self.Invoke(values...); }, *bound));
    };
    std::function<void(const Ref<IAsyncResult>&)> done;
    if (callback != nullptr)
        done = [callback](const Ref<IAsyncResult>& r) { callback.Invoke(r); };
    return DelegateDetail::BeginAsync(std::move(work), std::move(done), holder, state);
}

template <class R, class... A> R Delegate<R(A...)>::EndInvoke(const Ref<IAsyncResult>& result) const {
    DelegateDetail::EndAsync(result);
    if constexpr (!std::is_void_v<R>) {
        auto holder = std::static_pointer_cast<std::optional<R>>(result->m_Payload);
        return std::move(**holder);
    }
}

} // namespace System
