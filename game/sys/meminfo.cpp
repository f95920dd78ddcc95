#include "game/sys/meminfo.h"

#include "engine/script/api/Application.h"

#include <cstdint>
#include <cstdio>

extern "C" {
int32_t getResidentSize();
int32_t getThreadTime();
}

namespace Tovrin1::Sys {

namespace {

double s_peakAllocMB = 0;

} // namespace

std::string meminfo::ToString() {
    // Mebibytes; a refused query reads -1 bytes, as the host gives it.
    const double mb = double(float(getResidentSize()) * 9.536743e-7f);
    if (!(s_peakAllocMB >= mb))
        s_peakAllocMB = mb;
    const int32_t cpu = getThreadTime();
    // The frame budget in whole milliseconds; a target of 0 or less runs at 30 frames a second.
    const int32_t target = TavroEngine::Application::targetFrameRate();
    const int32_t budget = 1000 / (target > 0 ? target : 30);
    const float share = budget > 0 ? float(cpu) / float(budget) * 100.0f : 0.0f;
    char text[64];
    std::snprintf(text, sizeof text, "%6.1fMB\n%6.1fMB\n%6.1f%%", mb, s_peakAllocMB, double(share));
    return text;
}

} // namespace Tovrin1::Sys
