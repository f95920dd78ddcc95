// libFuzzer target: the chase stage-file reader (the stage tables are downloads). Each input is read as each of the
// six table kinds and the render-settings record; a refusal must be a FormatException, and a table that reads must
// write and read back to the same bytes.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/chase/stage/ChaseStageFile.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "platform/runtime/Exception.h"

namespace {

template <class T> void ReadAs(const uint8_t* data, size_t size) {
    Ref<System::Object> table;
    try {
        table = ChaseStageFile::Read(data, size, ScriptClassOf<T>(), "fuzz.bytes");
    } catch (const System::FormatException&) {
        return;
    }
    const std::vector<uint8_t> once = ChaseStageFile::Write(table);
    const std::vector<uint8_t> twice = ChaseStageFile::Write(ChaseStageFile::Read(once.data(), once.size(),
                                                                                  ScriptClassOf<T>(), "again"));
    if (once != twice)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadAs<cChaseMissionBinary>(data, size);
    ReadAs<cChaseStageBinary>(data, size);
    ReadAs<cChaseMapEntryBinary>(data, size);
    ReadAs<cChaseBossEntryBinary>(data, size);
    ReadAs<cChaseMapCourseBinary>(data, size);
    ReadAs<cChaseStageParamsBinary>(data, size);
    ReadAs<cChaseRenderSettingsBinary>(data, size);
    return 0;
}
