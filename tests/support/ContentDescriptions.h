#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ios/JsonValue.h"

// The world's content descriptions as the content builder reads them: content.json, then every .json of the
// generated parts beside it. A description that does not parse fails the calling test and is left out.
inline std::vector<ios::JsonValue> ContentDescriptions(const std::filesystem::path& content) {
    std::vector<std::filesystem::path> files{content / "content.json"};
    for (const auto& entry : std::filesystem::directory_iterator(content / "parts"))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::vector<ios::JsonValue> descriptions;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ios::JsonValue description;
        std::string error;
        const bool parsed = ios::ParseJson(text.str(), description, error);
        EXPECT_TRUE(parsed) << file << ": " << error;
        if (parsed)
            descriptions.push_back(std::move(description));
    }
    return descriptions;
}
