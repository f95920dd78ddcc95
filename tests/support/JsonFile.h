#pragma once

// Reads a JSON file of the tree for a test: `ReadJsonFile` takes a path, `ReadSourceJson` a path under the source
// folder (TAVRO_SOURCE_DIR). A file that does not parse fails the test (naming it and the parser's message) and
// reads as an empty value.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ios/JsonValue.h"

inline ios::JsonValue ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ios::JsonValue value;
    std::string error;
    EXPECT_TRUE(ios::ParseJson(text.str(), value, error)) << file << ": " << error;
    return value;
}

#ifdef TAVRO_SOURCE_DIR
inline ios::JsonValue ReadSourceJson(const std::string& relative) {
    return ReadJsonFile(std::filesystem::path(TAVRO_SOURCE_DIR) / relative);
}
#endif
