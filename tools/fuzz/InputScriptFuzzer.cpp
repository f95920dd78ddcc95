// libFuzzer target: the JSON-lines input script and the JSON parser behind it (which also reads the bundle's
// information file). Each input is parsed as a whole document, with and without NUL escapes allowed, and as an input
// script whose events are then taken frame by frame, and once more as a stream against a size bound of
// kStreamBound bytes (the seeds hold inputs at that bound and one byte past it), as a file is read.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/ios/InputScript.h"
#include "platform/ios/JsonValue.h"

// Small, so that inputs on both sides of the bound are found; the program's own bound is 64 MiB.
constexpr uint64_t kStreamBound = 4000;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ios::JsonValue value;
    std::string error;
    (void)ios::ParseJson(text, value, error);
    ios::JsonParseOptions options;
    options.allowNulInStrings = true;
    (void)ios::ParseJson(text, value, error, options);

    ios::InputScript script;
    script.LoadText(text, "fuzz");
    for (int steps = 0; steps < 1000 && script.NextFrame() >= 0; ++steps)
        (void)script.TakeDue(script.NextFrame());

    std::istringstream stream{std::string(text)};
    ios::InputScript streamed;
    const bool loaded = streamed.LoadStream(stream, "fuzz", kStreamBound);
    // Read whole or refused whole: a refused stream adds nothing.
    if (loaded != (size <= kStreamBound) || (!loaded && streamed.PendingCount() != 0))
        __builtin_trap();
    return 0;
}
