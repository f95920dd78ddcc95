#include "tests/support/EngineTestEnvironment.h"

void EngineTestEnvironment::SetUp() {}
void EngineTestEnvironment::TearDown() {}
