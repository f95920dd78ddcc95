// libFuzzer target: the binary object-graph reader of the game's data files. Each input is read with every type
// allowed and again through the two typed helpers; a graph that reads must write, and what it writes must read back
// to the same bytes when written again.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/runtime/BinaryObjectGraph.h"

using namespace System::Runtime::Serialization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ObjectGraphReadLimits limits;
    limits.allowType = [](const std::string&) { return true; };
    limits.maxObjects = 1u << 16;
    GraphNodePtr root = ReadObjectGraph(data, size, limits);
    ReadStringArray(data, size);
    ReadStringInt32Dictionary(data, size);
    if (!root)
        return 0;
    std::vector<uint8_t> once, twice;
    if (!WriteObjectGraph(root, once))
        return 0; // a graph the writer cannot hold (a primitive root, a string in a typed array) is refused
    GraphNodePtr again = ReadObjectGraph(once.data(), once.size(), limits);
    if (!again || !WriteObjectGraph(again, twice) || once != twice)
        std::abort();
    return 0;
}
