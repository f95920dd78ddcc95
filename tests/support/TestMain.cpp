// Test entry: brings the engine core up the way the player does before any test runs.
#include <gtest/gtest.h>

#include "tests/support/EngineTestEnvironment.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>

namespace {

// Mesa's GL driver keeps a few allocations for as long as it is loaded, and it is unloaded when the last EGL display
// is terminated. Leak checking runs at exit, when the report can no longer name the unloaded module, so no
// suppression by module can match. Under the sanitizers the driver is loaded up front and never unloaded; the leak
// report then names it and the suppressions below apply. Without the driver nothing happens (tests that need GL then
// fail on their own).
void KeepGLDriverLoaded() {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    std::string folder;
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths != nullptr && *paths != '\0') {
        folder = paths;
        folder = folder.substr(0, folder.find(':'));
    } else if (link_map* map = nullptr; egl != nullptr && dlinfo(egl, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr) {
        // The drivers live in "dri" beside the EGL vendor library (Debian: /usr/lib/<triplet>/dri).
        folder = map->l_name;
        folder = folder.substr(0, folder.rfind('/')) + "/dri";
    }
    if (!folder.empty())
        dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

} // namespace

// What Mesa's driver and its LLVM back end keep until the process ends.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n";
}
#endif

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    KeepGLDriverLoaded();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EngineTestEnvironment());
    return RUN_ALL_TESTS();
}

// Sanitizer builds: out-of-memory paths are tested with sizes no system can
// grant, and the sanitizer's allocator must answer those with null as the
// system heap does instead of stopping the program.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
extern "C" __attribute__((used, visibility("default"))) const char* __tsan_default_options() {
    return "allocator_may_return_null=1";
}
// Undefined behaviour fails the test that caused it, with the stack that led there.
extern "C" __attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
