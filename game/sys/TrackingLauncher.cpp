/*
 * Starts the ad-tracking plug-in and connects AdTracker's event and payment reports to it.
 * initialize settles the key, counts the start, starts the client and only then installs the
 * callbacks, so no report reaches the plug-in through them before its start. OnDestroy takes them
 * away again.
 */
#include "game/sys/TrackingLauncher.h"

#include <atomic>
#include <cstdlib>

#include "game/data/util/Logger.h"
#include "engine/script/api/Debug.h"
#include "game/network/PlatformServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

extern "C" {
void _AdTrackingPlugin_OpenDebugInfo();
void _AdTrackingPlugin_Start(int32_t appId, const char* appKey);
void _AdTrackingPlugin_SendEvent(int32_t eventId);
void _AdTrackingPlugin_SendPayment(const char* itemName, int32_t quantity, const char* currency, double price);
}

namespace Tovrin1::Sys {

namespace {
// Shared by all launchers: each run of initialize adds one, so a value above 1 means the plug-in
// was started more than once.
std::atomic<int> g_TrackingStarts{0};
} // namespace

void TrackingLauncher::initialize() {
    // An unset variable leaves appKey as it was, while one set to an empty text replaces it.
    if (const char* key = std::getenv("TAVRO_TRACKING_APP_KEY"))
        appKey = key;
    ++g_TrackingStarts;
    if (TavroEngine::Debug::isDebugBuild())
        _AdTrackingPlugin_OpenDebugInfo();
    _AdTrackingPlugin_Start(appID, appKey.c_str());
    Tovrin1::AdTracker::Install({[](int eventId) { _AdTrackingPlugin_SendEvent(eventId); },
                                 [](const std::string& itemName, int quantity, const std::string& currency,
                                    double price) {
                                     _AdTrackingPlugin_SendPayment(itemName.c_str(), quantity, currency.c_str(),
                                                                   price);
                                 }});
    Logger::info("TrackingLauncher initialized");
}

void TrackingLauncher::OnDestroy() {
    // Only the live launcher takes the reports away (a second copy's wake-up replaced it).
    if (Instance().Get() == this || Instance() == nullptr)
        Tovrin1::AdTracker::Install({});
}

int TrackingLauncher::StartCount() { return g_TrackingStarts; }

TAVRO_REGISTER_SCRIPT_CLASS(TrackingLauncher, "Tovrin1.Sys", "Tovrin1.dll") {}

} // namespace Tovrin1::Sys
