// Test entry: brings the engine core up the way the player does before any test runs.
#include <gtest/gtest.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <sqlite3.h>

#include <cstdlib>

#include "tests/support/EngineTestEnvironment.h"

namespace {

// The client database derives its page key from the game's passphrase with the cipher library's default of 64,000
// PBKDF2 rounds, some 40 ms per connection. A test program opens hundreds of fresh databases (every case a new
// player), and the rounds were up to 40% of a program's time. Two rounds here: the same pages, cipher and key checks,
// with a cheaper derivation of the key. The player keeps the default (nothing of it is in this program).
void CheapenDatabaseKeyDerivation() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 2;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv) {
    // The TLS library's one-time state is made here, on the main thread before any test starts a thread, and freed
    // by its own exit handler; leak checking then sees what project code leaks through it.
    OPENSSL_init_ssl(0, nullptr);
    // The hardware report of a player started by a test goes to loopback, where nothing answers, never to the
    // engine's own service.
    setenv("TAVRO_HWSTATS_URL", "http://127.0.0.1:9/HWStats.cgi", 0);
    CheapenDatabaseKeyDerivation();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EngineTestEnvironment());
    return RUN_ALL_TESTS();
}

// Sanitizer builds: out-of-memory paths are tested with sizes no system can
// grant, and the sanitizer's allocator must answer those with null as the
// system heap does instead of stopping the program. The leak check leaves
// __tls_get_addr unfollowed: following it, this toolchain's checker now and then
// crashed at exit scanning the dynamic TLS of the GL driver's ending threads
// (docs/modules/build.md, sanitizer builds).
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "allocator_may_return_null=1:intercept_tls_get_addr=0";
}
extern "C" __attribute__((used, visibility("default"))) const char* __tsan_default_options() {
    return "allocator_may_return_null=1";
}
// Undefined behaviour fails the test that caused it, with the stack that led there.
extern "C" __attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
// No leak is suppressed: Mesa's software driver, which compiles shaders with LLVM, stays loaded in sanitizer builds
// (platform/ios GLContext), so what it and LLVM keep for the life of the process stays reachable. (A suppression of
// the whole of LLVM's library was here; the sanitizer suite runs clean without it.)
