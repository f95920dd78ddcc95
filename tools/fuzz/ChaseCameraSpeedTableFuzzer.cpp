// libFuzzer target: the chase camera's speed tables (Chase/Camera/SpeedTable) read from outside text. A bad text
// must change nothing and name its line; a good one must leave tables the camera can use (two ascending ends of
// the speed steps, two km/h values, two duel distances). Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/chase/stage/cChaseCamera.h"
#include "tools/fuzz/FuzzEngine.h"

using Tovrin1::Chase::cChaseCameraSpeedTable;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    cChaseCameraSpeedTable::Reset();
    std::string error;
    const bool ok = cChaseCameraSpeedTable::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!ok && error.empty())
        __builtin_trap();
    const auto& steps = cChaseCameraSpeedTable::_jisoku;
    if (steps.size() < 2 || steps.front() >= steps.back() || cChaseCameraSpeedTable::_1jisoku.size() < 2 ||
        cChaseCameraSpeedTable::_duelDistance.size() < 2)
        __builtin_trap();
    cChaseCameraSpeedTable::Reset();
    return 0;
}
