// Test entry: brings the engine core up the way the player does before any test runs.
#include <gtest/gtest.h>

#include "tests/support/EngineTestEnvironment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EngineTestEnvironment());
    return RUN_ALL_TESTS();
}

// Sanitizer builds: out-of-memory paths are tested with sizes no system can
// grant, and the sanitizer's allocator must answer those with null as the
// system heap does instead of stopping the program.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
extern "C" __attribute__((used, visibility("default"))) const char* __tsan_default_options() {
    return "allocator_may_return_null=1";
}
// Undefined behaviour fails the test that caused it, with the stack that led there.
extern "C" __attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
// Mesa's software driver compiles shaders with LLVM, which keeps a few blocks for the life of the process; they are
// allocated inside LLVM's library, which is never unloaded (it is linked "nodelete"), and is named here. The blocks
// the driver keeps itself stay reachable because sanitizer builds keep the driver loaded (platform/ios GLContext).
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    // OpenSSL (under libcurl's TLS) keeps per-thread and one-time state for the life of the process, allocated inside
    // libcrypto, whose frames carry no caller; it is named by its module the same way.
    return "leak:libLLVM-\nleak:libcrypto.so\n";
}
