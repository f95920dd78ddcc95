/*
 * Keeps one process-wide set of fixed callback lists. Modules put plain function pointers into a
 * list's slots, where null means free, and invoking the list runs them in slot order.
 */
#include "engine/core/object/messages/GlobalCallbacks.h"

#include "engine/core/log/Log.h"

namespace {
// Constant-initialised: modules may register from their own static initialisers.
constinit GlobalCallbacks gGlobalCallbacks;
} // namespace

GlobalCallbacks& GlobalCallbacks::Get() {
    return gGlobalCallbacks;
}

CallbackArray& GlobalCallbacks::operator[](int list) {
    if (list < 0 || list >= kListCount) {
        ErrorString("GlobalCallbacks: there is no global callback list with that index (0 to 7)");
        static CallbackArray scratch;
        scratch = CallbackArray();
        return scratch;
    }
    return m_Lists[list];
}

void CallbackArray::Register(Callback callback) {
    for (Callback& slot : m_Slots) {
        if (slot == nullptr) {
            slot = callback;
            return;
        }
    }
}

void CallbackArray::Unregister(Callback callback) {
    for (Callback& slot : m_Slots) {
        if (slot == callback)
            slot = nullptr;
    }
}

void CallbackArray::Invoke() {
    // Each slot is read only when the loop reaches it, so a callback that unregisters a later one
    // keeps it from running in this pass.
    for (Callback slot : m_Slots) {
        if (slot != nullptr)
            slot();
    }
}
