// libFuzzer target: the JSON-lines input script and the JSON parser behind it (which also reads the bundle's
// information file). Each input is parsed as a whole document, with and without NUL escapes allowed, and as an input
// script whose events are then taken frame by frame.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ios/InputScript.h"
#include "platform/ios/JsonValue.h"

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
    return 0;
}
