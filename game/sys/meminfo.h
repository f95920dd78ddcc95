#pragma once

// The memory line of the game manager's debug indicator: resident memory, its highest value so far, and the
// process's user CPU time since the previous report as a share of one frame's budget at the target rate (the
// host's queries getResidentSize and getThreadTime). Main thread only.

#include <string>

namespace Tovrin1::Sys {

struct meminfo {
    // "{0,6:0.0}MB\n{1,6:0.0}MB\n{2,6:0.0}%", measured at the call.
    static std::string ToString();
};

} // namespace Tovrin1::Sys
