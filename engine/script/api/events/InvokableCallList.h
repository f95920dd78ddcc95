#pragma once

#include <cstddef>
#include <vector>

#include "engine/script/api/events/BaseInvokableCall.h"

namespace TavroEngine::Events {

// An event's calls: the persistent calls built from its serialised listeners, then the runtime listeners, each in
// the order they were added.
class InvokableCallList {
public:
    void AddPersistentInvokableCall(Ref<BaseInvokableCall> call);
    void AddListener(Ref<BaseInvokableCall> call);
    // Removes every runtime listener whose Find answers true; persistent calls stay. A record whose Find raises
    // stops the removal (nothing is removed) with that exception.
    void RemoveListener(const void* targetObj, const MethodIdentity& method);
    void ClearPersistent();
    // Runs a snapshot of the calls: listeners added or removed by a listener take effect from the next invocation.
    // An exception from a call propagates at once; the calls after it do not run.
    void Invoke(ObjectArray* parameters);

    // The same for an event without persistent calls whose runtime calls all answer `key` (TypedKey): `run` gets
    // each record of the snapshot in turn. False, with nothing run, for any other list.
    template <class Run> bool InvokeTyped(const void* key, Run&& run) {
        if (!m_PersistentCalls.empty())
            return false;
        for (const Ref<BaseInvokableCall>& call : m_RuntimeCalls)
            if (call->TypedKey() != key)
                return false;
        const size_t start = m_ExecutingCalls.size();
        struct Truncate {
            std::vector<Ref<BaseInvokableCall>>& calls;
            size_t size;
            ~Truncate() {
                if (calls.size() > size)
                    calls.erase(calls.begin() + std::ptrdiff_t(size), calls.end());
            }
        } truncate{m_ExecutingCalls, start};
        m_ExecutingCalls.insert(m_ExecutingCalls.end(), m_RuntimeCalls.begin(), m_RuntimeCalls.end());
        const size_t end = m_ExecutingCalls.size();
        for (size_t i = start; i < end; ++i) {
            Ref<BaseInvokableCall> call = m_ExecutingCalls[i];
            run(*call);
        }
        return true;
    }

    size_t Count() const { return m_PersistentCalls.size() + m_RuntimeCalls.size(); }
    size_t PersistentCount() const { return m_PersistentCalls.size(); }

private:
    std::vector<Ref<BaseInvokableCall>> m_PersistentCalls;
    std::vector<Ref<BaseInvokableCall>> m_RuntimeCalls;
    // The snapshots of the invocations in progress, nested invocations' after their caller's; kept between
    // invocations so raising an event does not allocate once it has grown.
    std::vector<Ref<BaseInvokableCall>> m_ExecutingCalls;
};

} // namespace TavroEngine::Events
