#include "game/data/util/Logger.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Vector3.h"
#include "game/data/model/ReplyValue.h"
#include "tests/support/LogCapture.h"

#include "tests/support/InfoLogLines.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
struct LevelGuard {
    ~LevelGuard() { Logger_SetOutputLevel(0); }
};
} // namespace

// What the game reports as going wrong reaches the engine log at its severity; the chatty levels stay empty, and the
// output level silences what is not strictly above it.
TEST(LoggerTest, WarningsAndErrorsReachTheEngineLogAboveTheOutputLevel) {
    LevelGuard guard;
    struct Case {
        Logger::Level outputLevel;
        bool warningShown, errorShown;
    } cases[] = {
        {Logger::Level::Verbose, true, true},
        {Logger::Level::Warning, false, true},
        {Logger::Level::Error, false, false},
        {Logger::Level::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outputLevel));
        Logger::setLevel(c.outputLevel);
        LogCapture log;
        Logger::verbose("v-line");
        Logger::debug("d-line");
        Logger::info("i-line");
        Logger::log("l-info-line", Logger::Level::Info);
        Logger::warning("w-line");
        Logger::error("e-line");
        Logger::log("l-error-line", Logger::Level::Error);
        EXPECT_EQ(log.Contains("w-line"), c.warningShown);
        EXPECT_EQ(log.Contains("e-line"), c.errorShown);
        EXPECT_EQ(log.Contains("l-error-line"), c.errorShown);
        for (const char* quiet : {"v-line", "d-line", "i-line", "l-info-line"})
            EXPECT_FALSE(log.Contains(quiet)) << quiet;
        for (const LogCapture::Entry& e : log.Entries()) {
            if (e.text.find("e-line") != std::string::npos) {
                EXPECT_EQ(e.consoleType, kConsoleError) << e.text;
            }
            if (e.text.find("w-line") != std::string::npos) {
                EXPECT_EQ(e.consoleType, kConsoleWarning) << e.text;
            }
        }
    }
}

// The map and vector forms build their texts for the info level, which only a watcher sees.
TEST(LoggerTest, MapsAndVectorsAsInfoLines) {
    InfoLog::Lines().clear();
    Logger::setQuietWatcher(InfoLog::Record);
    ReplyMap untyped;
    untyped.Set("id", ReplyValue(int64_t(7))).Set("name", ReplyValue("Kai")).Set("none", ReplyValue());
    Logger::log(untyped);
    Logger::log(std::map<std::string, std::string>{{"a", "1"}, {"b", "x y"}});
    Logger::log(TavroEngine::Vector3(1.5f, -2, 0.1f));
    Logger::setQuietWatcher(nullptr);
    EXPECT_EQ(InfoLog::Lines(), (std::vector<std::string>{
                               "{\n\t\"id\" : \"7\"\n\t\"name\" : \"Kai\"\n\t\"none\" : \"\"\n",
                               "{\n\t\"a\" : \"1\"\n\t\"b\" : \"x y\"\n",
                               "Vector => x: 1.5, y: -2, z: 0.1",
                           }));
    LogCapture log; // nothing of it reaches the engine log
    Logger::log(TavroEngine::Vector3(1, 2, 3));
    EXPECT_TRUE(log.Entries().empty());
}
