#pragma once

#include <gtest/gtest.h>

// Starts the engine core once for a test program (memory manager, start-up
// callbacks, class registry) and shuts it down at the end.
class EngineTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};
