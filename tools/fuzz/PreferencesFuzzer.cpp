// libFuzzer target: the preference store's file. Each input is the file's contents; the store reads it (a file it
// cannot read is set aside, bad entries skipped), then writes everything it read and reads it back, which must give
// the same keys and values: the reader takes back whatever its writer writes.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/ios/UserDefaults.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {
// The store finds its folder through the platform's options: a home and an empty bundle in the target's own folder.
bool SetUpEnvironment() {
    const std::string home = FuzzTemporaryFolder() + "/home";
    ::setenv("TAVRO_HOME", home.c_str(), 1);
    ::setenv("TAVRO_BUNDLE", FuzzTemporaryFolder().c_str(), 1);
    ::setenv("TAVRO_PLATFORM", "headless", 1);
    return true;
}

std::map<std::string, ios::PreferenceValue> ReadAll(ios::UserDefaults& defaults) {
    std::map<std::string, ios::PreferenceValue> values;
    for (const std::string& key : defaults.Keys()) {
        if (std::optional<ios::PreferenceValue> value = defaults.ObjectForKey(key))
            values[key] = *value;
    }
    return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool environment = SetUpEnvironment();
    (void)environment;
    StartFuzzEngine();
    ios::UserDefaults& defaults = ios::UserDefaults::Standard();
    defaults.Reset();
    const std::string path = defaults.FilePath();
    if (!WriteFuzzFile(path, data, size))
        std::abort();
    defaults.Reset();
    std::map<std::string, ios::PreferenceValue> read = ReadAll(defaults);

    defaults.SetInteger("fuzz sentinel", 1);
    read["fuzz sentinel"] = ios::PreferenceValue::Integer(1);
    if (!defaults.Synchronize())
        std::abort();
    defaults.Reset();
    if (ReadAll(defaults) != read) {
        std::fprintf(stderr, "the preferences written do not read back\n");
        std::abort();
    }
    std::remove(path.c_str());
    std::remove((path + ".unreadable").c_str());
    defaults.Reset();
    return 0;
}
