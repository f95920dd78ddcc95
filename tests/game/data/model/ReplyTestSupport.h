#pragma once

#include "game/data/model/ReplyValue.h"

#include <gtest/gtest.h>

#include <string>

// A reply map from JSON text (fails the test on malformed text).
inline ReplyMap ReplyFromJson(const std::string& json) {
    ReplyValue value;
    std::string error;
    EXPECT_TRUE(ParseReplyJson(json, value, error)) << error;
    const ReplyMap* map = value.AsMap();
    return map ? *map : ReplyMap();
}

// The same map with one key removed or replaced.
inline ReplyMap Without(const ReplyMap& map, const std::string& key) {
    ReplyMap out;
    for (const auto& [k, v] : map.Entries())
        if (k != key) out.Set(k, v);
    return out;
}

inline ReplyMap With(ReplyMap map, const std::string& key, ReplyValue value) {
    map.Set(key, std::move(value));
    return map;
}
