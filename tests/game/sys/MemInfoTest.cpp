// The debug memory line and the host queries it reads: resident memory in bytes, and user CPU time since the
// previous call.
#include <gtest/gtest.h>

#include <ctime>
#include <cstdint>
#include <regex>
#include <string>

#include "Classes/Plugins/SharingPlugin.h"
#include "game/sys/meminfo.h"

namespace MemInfoTestCases {

// Spends at least `ms` milliseconds of this process's CPU time (however busy the machine is).
void Burn(int ms) {
    volatile uint64_t sink = 0;
    const std::clock_t end = std::clock() + std::clock_t(double(ms) * CLOCKS_PER_SEC / 1000.0);
    while (std::clock() < end)
        for (int i = 0; i < 1000000; ++i)
            sink = sink + uint64_t(i);
}

TEST(MemInfoTest, TheHostQueriesGiveResidentBytesAndCpuTimeSinceTheLastCall) {
    EXPECT_GT(getResidentSize(), 1 << 20);
    getThreadTime(); // from here on, the time since this call
    Burn(60);
    const int32_t spent = getThreadTime();
    EXPECT_GE(spent, 40); // user time: the loop asks the clock seldom, so little of it is system time
    EXPECT_LE(spent, 5000);
    EXPECT_LE(getThreadTime(), 20) << "a second call right away reports only what was spent in between";
}

TEST(MemInfoTest, TheReportHasThreeLinesOfOneDecimalPaddedToSix) {
    Tovrin1::Sys::meminfo::ToString();
    const std::string report = Tovrin1::Sys::meminfo::ToString();
    EXPECT_TRUE(std::regex_match(report, std::regex(R"( *\d+\.\dMB\n *\d+\.\dMB\n *\d+\.\d%)"))) << report;
    const size_t first = report.find('\n');
    EXPECT_GE(first, 8u); // six characters of number and "MB"
    const double mb = std::stod(report.substr(0, first));
    EXPECT_NEAR(mb, double(getResidentSize()) / (1024.0 * 1024.0), 2.0);
}

} // namespace MemInfoTestCases
