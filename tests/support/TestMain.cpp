// Test entry: brings the engine core up the way the player does before any test runs.
#include <gtest/gtest.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include "tests/support/EngineTestEnvironment.h"

int main(int argc, char** argv) {
    // The TLS library's one-time state is made here, on the main thread before any test starts a thread, and freed
    // by its own exit handler; leak checking then sees what project code leaks through it.
    OPENSSL_init_ssl(0, nullptr);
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
// No leak is suppressed: Mesa's software driver, which compiles shaders with LLVM, stays loaded in sanitizer builds
// (platform/ios GLContext), so what it and LLVM keep for the life of the process stays reachable. (A suppression of
// the whole of LLVM's library was here; the sanitizer suite runs clean without it.)
