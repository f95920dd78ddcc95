// Test entry: brings the engine core up the way the player does before any test runs.
#include <gtest/gtest.h>

#include "tests/support/EngineTestEnvironment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EngineTestEnvironment());
    return RUN_ALL_TESTS();
}
