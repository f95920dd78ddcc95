/*
 * Maps internal-call names to type-erased function pointers, each with its C++ type if one was
 * given. RegisterAllInternalCalls runs the engine's bindings and then the queued registration
 * entries, and wrappers resolve their signatures against the result. One mutex guards both the map
 * and the queue.
 */
#include "engine/script/InternalCalls.h"

#include "engine/script/bindings/Bindings.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct Entry {
    InternalCallFunction function;
    // Null for an untyped registration, in which case InternalCall::Get skips its type check.
    const std::type_info* type;
};

struct Table {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> calls;
    std::vector<InternalCallRegistration> registrations;
};

Table& GetTable() {
    static Table* table = new Table();
    return *table;
}

} // namespace

void RegisterInternalCall(const char* name, InternalCallFunction function, const std::type_info* type) {
    if (name == nullptr || function == nullptr)
        return;
    Table& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.calls[name] = Entry{function, type};
}

InternalCallFunction ResolveInternalCall(const char* signature, const std::type_info** type) {
    // Cleared up front, so a failed lookup never leaves a stale type with the caller.
    if (type != nullptr)
        *type = nullptr;
    if (signature == nullptr)
        return nullptr;
    Table& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.calls.find(signature);
    if (found == table.calls.end()) {
        // The full text was tried first, so an overload registered with its parameters wins over
        // the bare name. Otherwise "A::B(System.Int32)" is looked up as "A::B".
        const std::string_view text(signature);
        const size_t parenthesis = text.find('(');
        if (parenthesis == std::string_view::npos)
            return nullptr;
        found = table.calls.find(std::string(text.substr(0, parenthesis)));
        if (found == table.calls.end())
            return nullptr;
    }
    if (type != nullptr)
        *type = found->second.type;
    return found->second.function;
}

int GetInternalCallCount() {
    Table& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return int(table.calls.size());
}

void AddInternalCallRegistration(InternalCallRegistration registration) {
    if (registration == nullptr)
        return;
    Table& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.registrations.push_back(registration);
}

void RegisterAllInternalCalls() {
    // The engine's own families first, then what modules and tests added.
    RegisterEngineBindings();
    // The entries run from a copy, outside the lock: they may call RegisterInternalCall, which
    // takes the same non-recursive mutex. An entry added while these run is not in the copy and
    // waits for the next call of this function.
    std::vector<InternalCallRegistration> registrations;
    {
        Table& table = GetTable();
        std::lock_guard<std::mutex> lock(table.mutex);
        registrations = table.registrations;
    }
    for (InternalCallRegistration registration : registrations)
        registration();
}

void ThrowMissingInternalCall(const char* signature) {
    throw System::MissingMethodException(System::String(signature));
}

void ThrowInternalCallTypeMismatch(const char* signature) {
    throw System::MissingMethodException(
        System::String::FromUTF8(std::string("The internal call is registered with another signature: ") + signature));
}
