// libFuzzer target: the orbium prefab path table (GameMaster/OrbiumPrefabPath) read from outside text by
// cOrbiumPrefabPathDB::Load, then every lookup a skill makes of it. Bad rows are dropped with a log line; nothing
// may crash, hang or read out of bounds. Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/model/cOrbiumPrefabPathDB.h"
#include "platform/runtime/Exception.h"
#include "tools/fuzz/FuzzEngine.h"

using Tovrin1::GM::cOrbiumPrefabPathDB;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    try {
        cOrbiumPrefabPathDB::Clear();
        const int32_t rows = cOrbiumPrefabPathDB::Load(std::string_view(reinterpret_cast<const char*>(data), size));
        if (rows < 0 || rows > cOrbiumPrefabPathDB::Max)
            __builtin_trap();
        for (int32_t action = -1; action < 8; ++action)
            for (int32_t variation = -1; variation < 8; ++variation) {
                const int32_t row = cOrbiumPrefabPathDB::getPrefabIndex(
                    static_cast<Tovrin1::GM::eOrbiumAction>(action), static_cast<Tovrin1::GM::eOrbiumVariation>(variation));
                cOrbiumPrefabPathDB::getPath(row);
            }
        cOrbiumPrefabPathDB::Clear();
    } catch (const System::Exception&) {
    }
    return 0;
}
