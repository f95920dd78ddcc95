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
    //
    // The snapshot is the runtime list itself, read in place: while a typed raise runs, a change to the list (a
    // listener added or removed by a listener) is made to a copy, and the list it replaces, with the records it
    // holds, is kept until the outermost raise returns. A raise therefore takes no references and copies nothing.
    template <class Run> bool InvokeTyped(const void* key, Run&& run) {
        if (!m_PersistentCalls.empty() || m_RuntimeKey != key || key == nullptr)
            return false;
        const Ref<BaseInvokableCall>* const begin = m_RuntimeCalls.data();
        const Ref<BaseInvokableCall>* const end = begin + m_RuntimeCalls.size();
        struct Depth {
            InvokableCallList& list;
            explicit Depth(InvokableCallList& l) : list(l) { ++list.m_TypedDepth; }
            ~Depth() {
                if (--list.m_TypedDepth == 0 && !list.m_Retired.empty())
                    list.m_Retired.clear();
            }
        } depth(*this);
        for (const Ref<BaseInvokableCall>* call = begin; call != end; ++call)
            run(**call);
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
    // The TypedKey all runtime calls share (null when they differ or there are none), kept as the list changes.
    const void* m_RuntimeKey = nullptr;
    // Typed raises in progress, and the runtime lists they read that a change has since replaced.
    int m_TypedDepth = 0;
    std::vector<std::vector<Ref<BaseInvokableCall>>> m_Retired;

    // Before a change to the runtime list: a list that a typed raise is reading is kept and a copy changed instead.
    void PrepareRuntimeChange();
    void UpdateRuntimeKey();
};

} // namespace TavroEngine::Events
