#pragma once

// The test game server's data, read from a folder of JSON files (content/fixtures in the source tree):
//   <table>.json   a JSON array of row objects (users, missions, items, bikes, ...), keys as the wire names them,
//                  so a table the client also builds from content/ is the same file;
//   replies.json   call path -> the members that call's reply carries besides what the server's state supplies.
// Inside replies.json an object {"$row": "<table>", "<key>": <value>} stands for the one row of that table whose
// member <key> equals <value> (so a bike row is written once and every reply that shows it agrees).
// Loading is all or nothing: a file that does not read or parse, a row that is not an object, a reference to no row
// or to several, a file or table past its bound is an error naming the file (and the row or the call); the folder's
// own file names are the only names used as paths, and only when they are plain lower-case names.

#include "game/data/model/ReplyValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct GameFixtures {
    std::map<std::string, ReplyList> tables; // by file name without ".json"
    std::map<std::string, ReplyMap> replies; // by call path ("/login")

    // Null when there is no such table or call.
    const ReplyList* Table(const std::string& name) const;
    const ReplyMap* Reply(const std::string& path) const;
};

// A request member as a whole number: an integer, or a text that is one whole decimal number; else none.
std::optional<int64_t> RequestInt(const ReplyMap& data, const char* key);

// Bounds on what a fixture folder may hold.
constexpr size_t kMaxFixtureFileBytes = size_t(4) << 20;
constexpr size_t kMaxFixtureTotalBytes = size_t(32) << 20;
constexpr size_t kMaxFixtureFiles = 256;
constexpr size_t kMaxFixtureRows = 100000; // per table

// The source tree's content/fixtures folder (compiled in).
std::string DefaultGameFixtureFolder();
// Reads every "*.json" directly in the folder; other files and sub-folders are not read.
bool LoadGameFixtures(const std::string& folder, GameFixtures& out, std::string& error);
