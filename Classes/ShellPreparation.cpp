/*
 * Sends uncaught exceptions and, depending on the output stream, engine prints to the system log.
 * The terminate handler builds its report from DescribeUncaughtException and CallStack, then
 * chains to the handler saved at installation.
 */
#include "Classes/ShellPreparation.h"

#include "engine/core/log/LogCallbacks.h"
#include "platform/ios/SystemLog.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

std::terminate_handler s_PreviousTerminate = nullptr;

std::string TypeName(const std::type_info* type) {
    if (type == nullptr)
        return "unknown";
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name != nullptr ? name.get() : type->name();
}

std::string CallStack() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The symbol array is a single malloc block, so one free releases all its strings; null leaves
    // the text empty.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string text;
    for (int i = 0; symbols != nullptr && i < count; ++i)
        text += std::string(symbols.get()[i]) + "\n";
    return text;
}

// A terminate without a current exception logs nothing but still reaches the previous handler. The
// abort covers having no such handler, or one that returns.
[[noreturn]] void LogUncaughtException() {
    const std::exception_ptr current = std::current_exception();
    if (current != nullptr)
        ios::SystemLog("%s\n%s", DescribeUncaughtException(current).c_str(), CallStack().c_str());
    if (s_PreviousTerminate != nullptr)
        s_PreviousTerminate();
    std::abort();
}

} // namespace

std::string DescribeUncaughtException(std::exception_ptr exception) {
    if (exception == nullptr)
        exception = std::current_exception();
    if (exception == nullptr)
        return "Uncaught exception: none";
    // An exception_ptr cannot be inspected directly, so it is rethrown and caught here. Types not
    // derived from std::exception have no what(), so only their type name is reported.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return "Uncaught exception: " + TypeName(&typeid(e)) + ": " + e.what();
    } catch (...) {
        return "Uncaught exception: " + TypeName(abi::__cxa_current_exception_type()) + ": ";
    }
}

void InstallUncaughtExceptionHandler() {
    const std::terminate_handler previous = std::set_terminate(&LogUncaughtException);
    // A second installation keeps the first one's predecessor (else the handler would call itself).
    if (previous != &LogUncaughtException)
        s_PreviousTerminate = previous;
}

int SystemLogPrintSink(int, const char* format, va_list args) {
    ios::SystemLogV(format, args);
    return 1;
}

// The line feed is written and flushed whatever the answer is, so a file receives it too.
bool InstallSystemLogPrintSinkUnlessFile(FILE* out) {
    std::fputc('\n', out);
    std::fflush(out);
    // A file keeps the prints; anything whose position cannot be asked (a pipe, a terminal) gets the system log's
    // copy as well.
    if (std::ftell(out) >= 0)
        return false;
    SetConsoleCallback(&SystemLogPrintSink);
    return true;
}
