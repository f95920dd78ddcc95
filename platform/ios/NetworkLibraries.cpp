/*
 * Runs libcurl's global setup once and keeps its result, even failure.
 */
#include "platform/ios/NetworkLibraries.h"

#include <curl/curl.h>

namespace ios {

bool InitNetworkLibraries() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

} // namespace ios
