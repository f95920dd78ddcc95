#include "engine/script/api/events/InvokableCallList.h"

#include <algorithm>

namespace TavroEngine::Events {

void InvokableCallList::AddPersistentInvokableCall(Ref<BaseInvokableCall> call) {
    m_PersistentCalls.push_back(std::move(call));
}

void InvokableCallList::PrepareRuntimeChange() {
    if (m_TypedDepth == 0)
        return;
    std::vector<Ref<BaseInvokableCall>> copy(m_RuntimeCalls);
    m_Retired.push_back(std::move(m_RuntimeCalls));
    m_RuntimeCalls = std::move(copy);
}

void InvokableCallList::UpdateRuntimeKey() {
    m_RuntimeKey = m_RuntimeCalls.empty() ? nullptr : m_RuntimeCalls.front()->TypedKey();
    for (const Ref<BaseInvokableCall>& call : m_RuntimeCalls) {
        if (call->TypedKey() != m_RuntimeKey) {
            m_RuntimeKey = nullptr;
            break;
        }
    }
}

void InvokableCallList::AddListener(Ref<BaseInvokableCall> call) {
    PrepareRuntimeChange();
    const void* key = call->TypedKey();
    m_RuntimeKey = m_RuntimeCalls.empty() || key == m_RuntimeKey ? key : nullptr;
    m_RuntimeCalls.push_back(std::move(call));
}

void InvokableCallList::RemoveListener(const void* targetObj, const MethodIdentity& method) {
    std::vector<BaseInvokableCall*> toRemove;
    for (const Ref<BaseInvokableCall>& call : m_RuntimeCalls)
        if (call->Find(targetObj, method))
            toRemove.push_back(call.Get());
    if (toRemove.empty())
        return;
    PrepareRuntimeChange();
    std::erase_if(m_RuntimeCalls, [&toRemove](const Ref<BaseInvokableCall>& call) {
        return std::find(toRemove.begin(), toRemove.end(), call.Get()) != toRemove.end();
    });
    UpdateRuntimeKey();
}

void InvokableCallList::ClearPersistent() {
    m_PersistentCalls.clear();
}

void InvokableCallList::Invoke(ObjectArray* parameters) {
    // Each invocation owns the part of the executing list it appended, so an event raised again by one of its own
    // listeners runs its own snapshot and leaves the caller's intact, and an exception cannot leave stale calls
    // behind for the next invocation.
    const size_t start = m_ExecutingCalls.size();
    struct Truncate {
        std::vector<Ref<BaseInvokableCall>>& calls;
        size_t size;
        ~Truncate() {
            if (calls.size() > size)
                calls.erase(calls.begin() + std::ptrdiff_t(size), calls.end());
        }
    } truncate{m_ExecutingCalls, start};
    m_ExecutingCalls.insert(m_ExecutingCalls.end(), m_PersistentCalls.begin(), m_PersistentCalls.end());
    m_ExecutingCalls.insert(m_ExecutingCalls.end(), m_RuntimeCalls.begin(), m_RuntimeCalls.end());
    const size_t end = m_ExecutingCalls.size();
    for (size_t i = start; i < end; ++i) {
        // A copy: a nested invocation may grow the list and move its elements.
        Ref<BaseInvokableCall> call = m_ExecutingCalls[i];
        call->Invoke(parameters);
    }
}

} // namespace TavroEngine::Events
