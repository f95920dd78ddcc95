#pragma once

// Connects the script API's social platform (engine/render/api/SocialApi.h) to the GameCenter service: registers the
// platform's and GcLeaderboard's internal calls over GameCenter.h, and receives the service's answers, calling the
// GameCenterPlatform callback method or GcLeaderboard setter of the answer's name. Pictures become textures of their
// size (the photo's pixels when its PNG decodes, else blank). Installed with the other device services.

#include "Classes/Tavro/GameCenter.h"
#include "engine/render/api/SocialApi.h"

void InstallGameCenterScriptBindings();
void RemoveGameCenterScriptBindings();

// The service's records that reach script code by value, as the script API's records: filled into their native
// layouts and converted by the records' FromNative (a missing text stays null; a text ends at its first NUL).
TavroEngine::SocialPlatforms::GameCenter::GcScoreData GcScriptScore(const GcScoreData& score);
TavroEngine::SocialPlatforms::GameCenter::GcAchievementData GcScriptAchievement(const GcAchievementData& achievement);
