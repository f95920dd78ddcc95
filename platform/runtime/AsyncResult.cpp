#include "platform/runtime/AsyncResult.h"

#include <algorithm>
#include <deque>
#include <thread>

#include "platform/runtime/ScriptClassBuilder.h"

namespace System {

TAVRO_REGISTER_SCRIPT_CLASS(IAsyncResult, "System", kCoreLibraryAssembly) {}

bool IAsyncResult::IsCompleted() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Completed;
}

namespace {

// The runtime's pool: up to four threads, started as calls come and kept for the process; calls run in the order
// they were begun.
class AsyncPool {
public:
    static AsyncPool& Get() {
        // Never destroyed: a call may still run while the process exits.
        static AsyncPool* s_Pool = new AsyncPool();
        return *s_Pool;
    }
    void Run(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Jobs.push_back(std::move(job));
        if (m_Idle == 0 && m_ThreadCount < kMaxThreads) {
            ++m_ThreadCount;
            std::thread([this] { Loop(); }).detach();
        } else {
            m_Wake.notify_one();
        }
    }

private:
    static constexpr size_t kMaxThreads = 4;
    void Loop() {
        std::unique_lock<std::mutex> lock(m_Lock);
        for (;;) {
            ++m_Idle;
            m_Wake.wait(lock, [this] { return !m_Jobs.empty(); });
            --m_Idle;
            std::function<void()> job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Jobs;
    size_t m_ThreadCount = 0;
    size_t m_Idle = 0;
};

} // namespace

namespace DelegateDetail {

Ref<IAsyncResult> BeginAsync(std::function<void()> work, std::function<void(const Ref<IAsyncResult>&)> callback,
                             std::shared_ptr<void> payload, Ref<Object> state) {
    Ref<IAsyncResult> result(new IAsyncResult());
    result->m_Payload = std::move(payload);
    result->m_State = std::move(state);
    AsyncPool::Get().Run([result, work = std::move(work), callback = std::move(callback)] {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(result->m_Lock);
            result->m_Error = error;
            result->m_Completed = true;
        }
        result->m_Finished.notify_all();
        if (callback) {
            try {
                callback(result);
            } catch (...) {
                // The callback's own failure has nobody to go to: the call itself is complete.
            }
        }
    });
    return result;
}

void EndAsync(const Ref<IAsyncResult>& result) {
    if (result == nullptr)
        throw ArgumentNullException(String(u"result"));
    std::exception_ptr error;
    {
        std::unique_lock<std::mutex> lock(result->m_Lock);
        if (result->m_Ended)
            throw InvalidOperationException(
                String(u"EndInvoke can only be called once for each asynchronous operation."));
        result->m_Ended = true;
        result->m_Finished.wait(lock, [&] { return result->m_Completed; });
        error = result->m_Error;
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace DelegateDetail
} // namespace System
