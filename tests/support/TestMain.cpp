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
