/*
 * Feeds command lines to the asset server's option parser and checks the options it fills in or
 * the error text it gives. Both tests go through one helper that builds an argument array like the
 * one main receives; no server is started.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tools/assetserver/AssetServerOptions.h"

namespace {

// Puts a program name in front, since the parser takes arguments as main does. The array has no
// null after its last entry, so the count alone marks its end.
bool Parse(std::initializer_list<const char*> args, AssetServerOptions& options, std::string& error) {
    std::vector<const char*> argv{"assetserver"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ParseAssetServerOptions(int(argv.size()), argv.data(), options, error);
}

TEST(AssetServerOptionsTest, ReadsBothForms) {
    AssetServerOptions plain;
    std::string error;
    ASSERT_TRUE(Parse({"world", "8080"}, plain, error)) << error;
    EXPECT_EQ(plain.folder, "world");
    EXPECT_FALSE(plain.manifest);
    EXPECT_EQ(plain.port, 8080);

    AssetServerOptions served;
    // A fault reads as name=kind, then an optional ":bytes" and "xcount": "Sound_Se=slow:512x-1"
    // becomes 512 bytes with a count of -1, and "*=404x2" a status of 404 given twice.
    ASSERT_TRUE(Parse({"--manifest", "srv", "--port", "0", "--strict", "--lifetime", "60", "--log", "-", "--fault",
                       "Sound_Se=slow:512x-1", "--fault", "*=404x2", "--fault", "Big=endless"},
                      served, error))
        << error;
    EXPECT_EQ(served.folder, "srv");
    EXPECT_TRUE(served.manifest);
    EXPECT_TRUE(served.strict);
    EXPECT_EQ(served.lifetime, 60);
    EXPECT_EQ(served.logPath, "-");
    // Fatal on purpose, as the lines below index three entries, in command line order.
    ASSERT_EQ(served.faults.size(), 3u);
    EXPECT_EQ(served.faults[0].first, "Sound_Se");
    EXPECT_EQ(served.faults[0].second.kind, AssetServer::FaultKind::kSlow);
    EXPECT_EQ(served.faults[0].second.bytes, 512u);
    EXPECT_EQ(served.faults[0].second.count, -1);
    EXPECT_EQ(served.faults[1].second.status, 404);
    EXPECT_EQ(served.faults[1].second.count, 2);
    EXPECT_EQ(served.faults[2].second.kind, AssetServer::FaultKind::kEndless);
    EXPECT_EQ(served.faults[2].second.bytes, 0u) << "no end";
}

// A mistyped option used to become the folder to serve; every bad command line is now refused with its reason.
TEST(AssetServerOptionsTest, RefusesWhatItDoesNotKnow) {
    struct Case {
        std::initializer_list<const char*> args;
        const char* error;
    };
    // Numbers must be whole and in range: "80x" has a trailing letter, 70000 is above the highest
    // port, 65535, and a fault count of 0 is refused although -1 is accepted.
    const Case cases[] = {
        {{"--manifest", "srv", "--stirct"}, "unknown option \"--stirct\""},
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"--manifest", "srv", "extra"}, "unexpected argument \"extra\" with --manifest"},
        {{"--manifest"}, "--manifest needs a value"},
        {{"--manifest", "srv", "--port", "http"}, "bad port \"http\""},
        {{"--manifest", "srv", "--port", "70000"}, "bad port \"70000\""},
        {{"world", "80x"}, "bad port \"80x\""},
        {{"--manifest", "srv", "--lifetime", "-1"}, "bad lifetime \"-1\""},
        {{"--manifest", "srv", "--fault", "a=teapot"}, "bad fault \"a=teapot\""},
        {{"--manifest", "srv", "--fault", "a=404x0"}, "bad fault \"a=404x0\""},
        {{"--manifest", "srv", "--fault", "a=slow:lots"}, "bad fault \"a=slow:lots\""},
        {{}, "no folder given"},
        {{"a", "1", "b"}, "too many arguments"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case keep one command line from affecting the next.
        AssetServerOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
