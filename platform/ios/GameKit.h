#pragma once

// GameCenter's player, achievement and leaderboard services over the services' HTTP server (ServiceClient.h).
// Every operation completes on the services' worker thread, as the platform's completions run on threads of its
// own; callers hand results to the main thread themselves. Without a services URL GameKit is absent: its framework
// bundle does not load and none of its classes is found.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ios::gamekit {

struct Player {
    std::string playerID, alias;
    bool isFriend = false;
};
struct Achievement {
    std::string identifier;
    double percentComplete = 0;
    bool completed = false, hidden = false;
    int64_t lastReportedDate = 0; // seconds since 1970
};
struct AchievementDescription {
    std::string identifier, title, achievedDescription, unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
};
struct Score {
    std::string category;
    std::optional<std::string> formattedValue; // absent when the service gives no formatted text
    std::string playerID;
    int64_t value = 0, date = 0;
    int32_t rank = 0;
};
struct LeaderboardQuery {
    std::string category;
    int32_t timeScope = 2, playerScope = 0, from = 1, count = 10;
    std::vector<std::string> playerIDs; // empty: everyone in the range
};
struct LeaderboardResult {
    std::vector<Score> scores;
    std::optional<Score> localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};
struct LocalPlayerState {
    bool authenticated = false, underage = false;
    // Absent when the service gave none (the system's nil).
    std::optional<std::string> alias, playerID;
};

// What a failed call says of its failure: reads as true when the call failed; `description` is the system's text of
// the error (empty when it did not fail).
struct Error {
    bool failed = false;
    std::string description;
    Error() = default;
    Error(bool failedCall, std::string text = {}) : failed(failedCall), description(std::move(text)) {}
    operator bool() const { return failed; }
};

bool Available();

// The framework as the shell finds it at run time. Loading the bundle at kFrameworkPath succeeds while GameKit is
// there (Available); a loaded bundle stays loaded, as a loaded framework does, until UnloadFrameworkBundle (tests).
// Once loaded, the framework's classes are found by name ("GKLocalPlayer", "GKScore", ...); any other name is not.
inline constexpr const char* kFrameworkPath = "/System/Library/Frameworks/GameKit.framework";
bool LoadFrameworkBundle(const std::string& path);
bool ClassExists(const std::string& name);
void UnloadFrameworkBundle();
// How many times a bundle load was asked for (tests).
int FrameworkBundleLoadCount();
LocalPlayerState LocalPlayer();
// Forgets the signed-in player (tests, a new process).
void ResetLocalPlayer();

void Authenticate(std::function<void(bool authenticated)> done);
void LoadFriendIDs(std::function<void(std::vector<std::string> ids, bool error)> done);
void LoadPlayers(std::vector<std::string> ids, std::function<void(std::vector<Player> players, bool error)> done);
// The player's small photo as PNG bytes.
void LoadPhoto(std::string playerID, std::function<void(std::string png, bool error)> done);
void LoadAchievements(std::function<void(std::vector<Achievement>, Error error)> done);
void LoadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>, Error error)> done);
// A description's image as PNG bytes (an error when it has none).
void LoadAchievementDescriptionImage(std::string identifier, std::function<void(std::string png, bool error)> done);
// With `showsCompletionBanner` the system shows its banner when the report completes the achievement.
void ReportAchievement(std::string identifier, double percent, bool showsCompletionBanner,
                       std::function<void(bool error)> done);
void ResetAchievements(std::function<void(bool error)> done);
void ReportScore(std::string category, int64_t value, std::function<void(bool error)> done);
void LoadLeaderboard(LeaderboardQuery query, std::function<void(LeaderboardResult, Error error)> done);

} // namespace ios::gamekit
