#pragma once

// The game's user of the platform's game service: it signs the player in when it wakes and again on every resume,
// keeps the session values' `IsUseSocialPlatforms` true only while signed in (the platform's completion banner
// is turned on then), and reports achievements. The mission end's achievement unlocks reach it through the
// network layer's seam (Tovrin1::SocialPlatforms), which it installs when it wakes.

#include <string>

#include "game/data/util/UniqueComponent.h"

namespace Tovrin1::Sys {

class SocialPlatforms : public UniqueComponent<SocialPlatforms> {
    TAVRO_SCRIPT_CLASS(SocialPlatforms, MyScriptBehaviour)
public:
    void Awake() { UniqueAwake(); }
    void initialize() override;
    void processAuthentication(bool success);
    void OnApplicationPause(bool paused);
    // Progress 100 (unlocked) and 0 (shown locked), each with an empty completion callback.
    void unlockAchievement(const std::string& id);
    void showLockAchievement(const std::string& id);
    void showAchievement();
    // The other platforms' operations, which this one does not need.
    void setup() {}
    void onStart() {}
    void onStop() {}
    void clearError() {}
    void signin() {}
    void signout() {}

private:
    void OnDestroy();
    void Authenticate();
};

} // namespace Tovrin1::Sys
