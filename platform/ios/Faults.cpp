/*
 * Keeps one on/off switch per fault in an array indexed by the enum value, which code elsewhere
 * asks about through IsFaultSet. The switches are atomic, so they can be set and read from
 * different threads. SetFaultsFromList finds its switches through a table of option names.
 */
#include "platform/ios/Faults.h"

#include <atomic>
#include <string_view>

#include "engine/core/log/Log.h"

namespace ios {
namespace {

constexpr int kFaultCount = static_cast<int>(Fault::kCount);
std::atomic<bool> s_Faults[kFaultCount];

// Runs in the order of the Fault enum: a new fault needs its name at the same place here.
constexpr const char* kFaultNames[kFaultCount] = {
    "context", "gles3", "gles2",        "display", "gyro",         "accelerometer",  "gamecontroller", "vendor-id",
    "push",    "prefs", "reachability", "xattr",   "metal-device", "metal-drawable", "location",
};

} // namespace

void SetFault(Fault fault, bool on) {
    int index = static_cast<int>(fault);
    // kCount and other values out of range are ignored; IsFaultSet answers false for them.
    if (index >= 0 && index < kFaultCount)
        s_Faults[index].store(on);
}

bool IsFaultSet(Fault fault) {
    int index = static_cast<int>(fault);
    return index >= 0 && index < kFaultCount && s_Faults[index].load();
}

void ClearAllFaults() {
    for (auto& fault : s_Faults)
        fault.store(false);
}

const char* FaultName(Fault fault) {
    int index = static_cast<int>(fault);
    return index >= 0 && index < kFaultCount ? kFaultNames[index] : "?";
}

// Switches faults on and leaves the others as they are. "gyro,,push" sets two faults, and the
// empty entry between them is passed over.
bool SetFaultsFromList(const std::string& list) {
    bool allKnown = true;
    std::string_view rest(list);
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (name.empty())
            continue;
        bool known = false;
        for (int i = 0; i < kFaultCount; ++i) {
            if (name == kFaultNames[i]) {
                s_Faults[i].store(true);
                known = true;
            }
        }
        if (!known) {
            allKnown = false;
            std::string message = "Unknown platform fault name '" + std::string(name) + "'";
            ErrorString(message.c_str());
        }
    }
    return allKnown;
}

} // namespace ios
