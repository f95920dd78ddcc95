// libFuzzer target: the game's data-file reader (cSerializeUtil) over downloaded bytes, with its type whitelist:
// the default list, a list naming one data class, and the two typed layouts (asset lists, the version table). Any
// input must end in a graph or a FormatException; any other exception, a crash or a leak is a finding.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/sys/cSerializeUtil.h"

namespace {
template <class F> void ExpectReadOrFormatError(F read) {
    try {
        read();
    } catch (const System::FormatException&) {
        // refused with a reason: the expected answer to bad bytes
    } catch (...) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tovrin1::Sys::cSerializeUtil;
    const std::vector<uint8_t> bytes(data, data + size);
    ExpectReadOrFormatError([&] { (void)cSerializeUtil::Load(bytes); });
    ExpectReadOrFormatError([&] { (void)cSerializeUtil::Load(bytes, {"Tovrin1.Sys.cIconSpec"}); });
    ExpectReadOrFormatError([&] {
        const auto graph = cSerializeUtil::Load(bytes);
        (void)System::Runtime::Serialization::StringArrayFromGraph(graph);
        (void)System::Runtime::Serialization::StringInt32DictionaryFromGraph(graph);
    });
    return 0;
}
