#pragma once

// The ad-tracking client's start. It lives on the boot scene's TrackingLauncher object; when it wakes it opens the
// client's debug information in a debug build, then starts the tracking client with application id 360 and the key
// from the setting TAVRO_TRACKING_APP_KEY (through the shell's plug-in), and from then on the
// game's tracker reports (Tovrin1::AdTracker: login, character, tutorial, payment, share and invite) reach the
// tracking service through the shell's plug-in. Before it has woken, reports are kept but go nowhere. Main thread.

#include <cstdint>
#include <string>

#include "game/data/util/UniqueComponent.h"

namespace Tovrin1::Sys {

class TrackingLauncher : public UniqueComponent<TrackingLauncher> {
    TAVRO_SCRIPT_CLASS(TrackingLauncher, MyScriptBehaviour)
public:
    int32_t appID = 360;
    std::string appKey;

    void Awake() { UniqueAwake(); }
    void initialize() override;
    static int StartCount();

private:
    void OnDestroy();
};

} // namespace Tovrin1::Sys
