#pragma once

// Connects the script API's social platform (engine/render/api/SocialApi.h) to the GameCenter service: registers the
// platform's and GcLeaderboard's internal calls over GameCenter.h, and receives the service's answers, calling the
// GameCenterPlatform callback method or GcLeaderboard setter of the answer's name. Pictures become textures of their
// size (the photo's pixels when its PNG decodes, else blank). Installed with the other device services.
void InstallGameCenterScriptBindings();
void RemoveGameCenterScriptBindings();
