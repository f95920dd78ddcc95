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
