/*
 * Signs the player in to the engine's social service and records the outcome in gv. initialize
 * clears the flag, installs the unlock callback and then starts a sign-in, whose answer arrives in
 * processAuthentication; a return from pause starts another. Unlocked and locked achievements are
 * both progress reports that differ only in the percentage.
 */
#include "game/sys/SocialPlatforms.h"

#include "engine/render/api/SocialApi.h"
#include "game/data/session/gv.h"
#include "game/network/PlatformServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Sys {

namespace {

void SetSignedIn(bool signedIn) {
    // Without a gv instance the result is dropped; it is not stored for later.
    if (gv* values = gv::Instance())
        values->IsUseSocialPlatforms = signedIn;
}

void ReportProgress(const std::string& id, double percent) {
    TavroEngine::Social::ReportProgress(System::String::FromUTF8(id), percent, System::Action<bool>([](bool) {}));
}

} // namespace

void SocialPlatforms::initialize() {
    SetSignedIn(false);
    // The unlock goes through whichever instance is alive when the reply comes.
    Tovrin1::SocialPlatforms::Install([](const std::string& id) {
        if (Obj<SocialPlatforms> self = Instance())
            self->unlockAchievement(id);
    });
    Authenticate();
}

void SocialPlatforms::Authenticate() {
    TavroEngine::Social::localUser()->Authenticate(
        System::Action<bool>(this, [](SocialPlatforms& self, bool success) { self.processAuthentication(success); }));
}

void SocialPlatforms::processAuthentication(bool success) {
    // Runs on failure too, so a failed sign-in after a resume takes back an earlier true.
    SetSignedIn(success);
    if (success)
        TavroEngine::SocialPlatforms::GameCenter::GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
}

void SocialPlatforms::OnApplicationPause(bool paused) {
    // The flag is not cleared first: it keeps the last result until the new answer overwrites it.
    if (!paused)
        Authenticate();
}

void SocialPlatforms::unlockAchievement(const std::string& id) {
    ReportProgress(id, 100.0);
}

void SocialPlatforms::showLockAchievement(const std::string& id) {
    ReportProgress(id, 0.0);
}

void SocialPlatforms::showAchievement() {
    TavroEngine::Social::ShowAchievementsUI();
}

void SocialPlatforms::OnDestroy() {
    if (Instance().Get() == this || Instance() == nullptr)
        Tovrin1::SocialPlatforms::Install(nullptr);
}

TAVRO_REGISTER_SCRIPT_CLASS(SocialPlatforms, "Tovrin1.Sys", "Tovrin1.dll") {}

} // namespace Tovrin1::Sys
