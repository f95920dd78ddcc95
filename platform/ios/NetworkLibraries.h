#pragma once

namespace ios {

// libcurl and the TLS library under it, started once for the process. The first call should come from the main
// thread before any other thread exists (the platform's start makes it), so their one-time state is made there and
// released by their own exit handlers; later calls, from any thread, return at once. False when libcurl failed.
bool InitNetworkLibraries();

} // namespace ios
