/*
 * Implements the stack operations that check their input or state, and registers the class. The
 * back of m_Items is the top.
 */
#include "platform/runtime/Stack.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace System::Collections {

namespace {
[[noreturn]] void ThrowEmpty() {
    throw InvalidOperationException(u"Stack empty.");
}
} // namespace

Stack::Stack(int32_t initialCapacity) {
    if (initialCapacity < 0)
        throw ArgumentOutOfRangeException(String(u"initialCapacity"));
    // Small requests are raised to the default: 3 reserves 10, 25 reserves 25.
    m_Items.reserve(size_t(initialCapacity < kDefaultCapacity ? kDefaultCapacity : initialCapacity));
}

Ref<Object> Stack::Pop() {
    if (m_Items.empty())
        ThrowEmpty();
    // Moved out before pop_back destroys the slot; the version change then stops running
    // iterators.
    Ref<Object> top = std::move(m_Items.back());
    m_Items.pop_back();
    ++m_Version;
    return top;
}

Ref<Object> Stack::Peek() const {
    if (m_Items.empty())
        ThrowEmpty();
    return m_Items.back();
}

TAVRO_REGISTER_SCRIPT_CLASS(Stack, "System.Collections", kCoreLibraryAssembly) {}

} // namespace System::Collections
