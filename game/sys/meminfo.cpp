#include "game/sys/meminfo.h"

#include "engine/script/api/Application.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace Tovrin1::Sys {

namespace {

double ResidentMB() {
    // statm's second field: resident pages.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double s_peakMB = 0;
double s_lastThread = -1;

} // namespace

std::string meminfo::ToString() {
    const double mb = ResidentMB();
    if (mb > s_peakMB)
        s_peakMB = mb;
    const double now = ThreadSeconds();
    const double spent = s_lastThread < 0 ? 0 : now - s_lastThread;
    s_lastThread = now;
    const int32_t target = TavroEngine::Application::targetFrameRate();
    const double frame = 1.0 / double(target <= 0 ? 100 : target);
    char text[64];
    std::snprintf(text, sizeof text, "%6.1fMB\n%6.1fMB\n%6.1f%%", mb, s_peakMB, spent / frame * 100.0);
    return text;
}

} // namespace Tovrin1::Sys
