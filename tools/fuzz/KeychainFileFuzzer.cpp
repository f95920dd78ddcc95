// libFuzzer target: the keychain's items file (Library/Keychains/items.json in the home folder) as the disk may
// hold it: lookups of a few items, then an item added and deleted again (which writes the file whole). A file that
// is not a keychain must read as holding nothing; nothing may crash, hang or read out of bounds.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ios/Keychain.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {
// The keychain finds its file through the platform's options: a home in the target's own folder.
std::string SetUpHome() {
    const std::string home = FuzzTemporaryFolder() + "/home";
    ::setenv("TAVRO_HOME", home.c_str(), 1);
    ::setenv("TAVRO_BUNDLE", FuzzTemporaryFolder().c_str(), 1);
    ::setenv("TAVRO_PLATFORM", "headless", 1);
    ::mkdir(home.c_str(), 0700);
    ::mkdir((home + "/Library").c_str(), 0700);
    ::mkdir((home + "/Library/Keychains").c_str(), 0700);
    return home + "/Library/Keychains/items.json";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = SetUpHome();
    StartFuzzEngine();
    if (!WriteFuzzFile(file, data, size))
        return 0;
    std::string value;
    for (const char* service : {"tavro", "", "com.tavro.game"})
        for (const char* account : {"uuid", "session", ""})
            ios::KeychainCopy(service, account, &value);
    const int32_t added = ios::KeychainAdd("fuzz", "account", "secret");
    if (added == ios::kKeychainSuccess) {
        if (ios::KeychainCopy("fuzz", "account", &value) != ios::kKeychainSuccess || value != "secret")
            __builtin_trap();
        ios::KeychainDelete("fuzz", "account");
    }
    return 0;
}
