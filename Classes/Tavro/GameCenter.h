#pragma once

// The GameCenter service behind the script API's social platform: authentication, friends and other players with
// their photos, achievements, achievement descriptions, progress and score reports, leaderboards. Requests start
// GameKit work (platform/ios/GameKit.h) and return at once; the answers reach the script side as calls of named
// callback methods (GameCenterCall), through the receiver installed by the script API.
//
// Two ways of answering: "direct" calls are made at once when the request is answered on the main thread and are
// otherwise handed to the main thread's run loop, so script code never runs on a GameKit thread; "queued" calls wait
// in a locked queue of which the player loop delivers one per frame (FlushGameCenterCallbacks), first queued first,
// with the lock (the engine's recursive mutex) held while the script code runs. A leaderboard load's answers go to its
// owner directly, and its LeaderboardCallbackWrapper is queued behind them; a failed load only queues that (0). Photos
// are counted per load, so overlapping loads never mix their counts. A leaderboard handle that was disposed (or
// replaced) is freed and hears nothing more.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A picture handed to script code: the photo's PNG bytes in a texture of its size (format 5, 32-bit colour with
// alpha), or a blank 76 x 76 placeholder.
struct GcPicture {
    int32_t width = 76, height = 76;
    int32_t format = 5;
    bool placeholder = true;
    std::string png;
};

struct GcUserProfileData {
    std::string userName, userID;
    int32_t isFriend = 0;
    std::shared_ptr<GcPicture> image;
};
struct GcAchievementDescriptionData {
    std::string identifier, title, achievedDescription, unachievedDescription;
    int32_t hidden = 0, points = 0;
};
// The texts of the two records that reach script code by value may be missing: a missing one reaches it as null.
struct GcAchievementData {
    std::optional<std::string> identifier;
    double percentComplete = 0;
    int32_t completed = 0, hidden = 0, lastReportedDate = 0;
};
struct GcScoreData {
    std::optional<std::string> category;
    int32_t valueLow = 0, valueHigh = 0, date = 0;
    std::optional<std::string> formattedValue, playerID;
    int32_t rank = 0;
    // The 64-bit value from its two halves (low taken as unsigned).
    int64_t Value() const { return int64_t((uint64_t(uint32_t(valueHigh)) << 32) | uint32_t(valueLow)); }
    static GcScoreData FromValue(int64_t value);
};

struct GameCenterCall {
    static constexpr int32_t kNoArgument = -1000;
    std::string method;
    int32_t argument = kNoArgument;
    uint64_t leaderboard = 0; // a leaderboard's calls (and its LeaderboardCallbackWrapper): the handle they are for
    std::optional<GcUserProfileData> user;
    std::optional<GcAchievementDescriptionData> description;
    std::vector<GcAchievementData> achievements;
    std::vector<GcScoreData> scores;
    std::optional<GcScoreData> score;
    std::shared_ptr<GcPicture> picture;
    uint32_t maxRange = 0;
    std::string title;
};
using GameCenterReceiver = std::function<void(const GameCenterCall& call)>;
void SetGameCenterReceiver(GameCenterReceiver receiver);

// The internal calls. Identifiers and categories from script code reach GameKit as platform texts
// (NSStringFromStdString): bytes that are not UTF-8 name the empty identifier.
void GameCenter_Authenticate();
bool GameCenter_Authenticated();
std::string GameCenter_UserName();
std::string GameCenter_UserID();
bool GameCenter_Underage();
std::shared_ptr<GcPicture> GameCenter_UserImage();
void GameCenter_LoadFriends();
void GameCenter_LoadUsers(const std::vector<std::string>& userIDs);
void GameCenter_LoadAchievementDescriptions();
void GameCenter_LoadAchievements();
void GameCenter_ReportProgress(const std::string& identifier, double percent);
void GameCenter_ResetAllAchievements();
void GameCenter_ShowDefaultAchievementBanner(bool value);
void GameCenter_ReportScore(int64_t value, const std::string& category);
void GameCenter_LoadScores(const std::string& category);
// The screens, presented over the application controller's root view controller (platform/ios/SystemSheets.h) by one
// presenter made on first use, and taken down when the player closes them: the achievements, every leaderboard for all
// time (no category, time scope 2), one leaderboard for a time scope. Without a root controller nothing is shown.
void GameCenter_ShowAchievementsUI();
void GameCenter_ShowLeaderboardUI();
void GameCenter_ShowSpecificLeaderboardUI(const std::string& category, int32_t timeScope);

// GcLeaderboard: a load makes a new handle. The caller's earlier one, when it passes it in, keeps a load still under
// way (its answers still come, its LeaderboardCallbackWrapper last) and is freed after that; a finished one at once.
uint64_t GcLeaderboard_LoadScores(uint64_t previous, const std::string& category, int32_t from, int32_t count,
                                  int32_t playerScope, int32_t timeScope);
uint64_t GcLeaderboard_LoadScoresWithUsers(uint64_t previous, const std::string& category, int32_t timeScope,
                                           const std::vector<std::string>& userIDs);
bool GcLeaderboard_Loading(uint64_t handle);
// Whether the handle is still held (a replaced handle goes once its load has answered).
bool GcLeaderboard_Live(uint64_t handle);
void GcLeaderboard_Dispose(uint64_t handle);
size_t GcLeaderboardLiveCount();

// One queued answer (the player loop, once per frame).
void FlushGameCenterCallbacks();
// The queue's lock, held while a queued answer's script code runs.
std::recursive_mutex& GameCenterQueueLock();
// A photo as a picture: sized to it, or the placeholder when an error came without one.
std::shared_ptr<GcPicture> GcPictureFromPhoto(const std::string& png, bool error);
size_t QueuedGameCenterCallbackCount();
// Forgets the context, cache, queue and handles; the calling thread becomes the main thread (tests, start-up).
void ResetGameCenter();
