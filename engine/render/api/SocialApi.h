#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

// The script side of the social platform: the facade `Social`, the platform chooser, the plain records (users,
// achievements, scores, leaderboards) and the one platform, GameCenter. Requests start the native GameCenter
// service through internal calls (the host shell registers them) and return at once; the answers come back as calls
// of GameCenterPlatform's static callback methods, or of a GcLeaderboard's setters, which the shell makes by name on
// the main thread. Callback slots hold only the latest caller's callback. Main thread only.
//
// The platform interface types of the script API (IUserProfile, IScore, ...) are the records themselves here: the
// records are their only implementations.
namespace TavroEngine::SocialPlatforms {

enum class UserState : int32_t { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };
enum class UserScope : int32_t { Global = 0, FriendsOnly = 1 };
enum class TimeScope : int32_t { Today = 0, Week = 1, AllTime = 2 };

struct Range {
    int32_t from = 0;
    int32_t count = 0;
    Range() = default;
    Range(int32_t fromValue, int32_t valueCount) : from(fromValue), count(valueCount) {}
    static const ScriptClass& StaticClass();
};

class UserProfile : public System::Object {
    TAVRO_SCRIPT_CLASS(UserProfile, System::Object)
public:
    // "Uninitialized", "0", not a friend, offline, a new 32 x 32 texture.
    UserProfile();
    UserProfile(System::String name, System::String id, bool friend_, UserState state, Obj<Texture2D> image);
    System::String userName() const { return m_UserName; }
    System::String id() const { return m_ID; }
    bool isFriend() const { return m_IsFriend; }
    UserState state() const { return m_State; }
    Obj<Texture2D> image() const { return m_Image; }
    void SetUserName(System::String name) { m_UserName = std::move(name); }
    void SetUserID(System::String id) { m_ID = std::move(id); }
    void SetImage(Obj<Texture2D> image) { m_Image = std::move(image); }
    // id, " - ", user name, " - ", friend flag, " - ", state.
    System::String ToString() const;

    System::String m_UserName;
    System::String m_ID;
    bool m_IsFriend = false;
    UserState m_State = UserState::Offline;
    Obj<Texture2D> m_Image;
};
using UserProfileArray = System::Array<Ref<UserProfile>>;

class LocalUser : public UserProfile {
    TAVRO_SCRIPT_CLASS(LocalUser, UserProfile)
public:
    LocalUser();
    void Authenticate(System::Action<bool> callback);
    void LoadFriends(System::Action<bool> callback);
    Ref<UserProfileArray> friends() const { return m_Friends; }
    bool authenticated() const { return m_Authenticated; }
    bool underage() const { return m_Underage; }
    void SetFriends(Ref<UserProfileArray> friends) { m_Friends = std::move(friends); }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }

    Ref<UserProfileArray> m_Friends;
    bool m_Authenticated = false;
    bool m_Underage = false;
};

class Achievement : public System::Object {
    TAVRO_SCRIPT_CLASS(Achievement, System::Object)
public:
    Achievement() : Achievement(u"unknown", 0.0) {}
    Achievement(System::String id, double percent);
    Achievement(System::String id, double percent, bool completed, bool hidden, System::DateTime lastReportedDate);
    bool completed() const { return m_Completed; }
    bool hidden() const { return m_Hidden; }
    System::DateTime lastReportedDate() const { return m_LastReportedDate; }
    System::String ToString() const;

    bool m_Completed = false;
    bool m_Hidden = false;
    System::DateTime m_LastReportedDate;
    System::String id;
    double percentCompleted = 0;
};
using AchievementArray = System::Array<Ref<Achievement>>;

class AchievementDescription : public System::Object {
    TAVRO_SCRIPT_CLASS(AchievementDescription, System::Object)
public:
    AchievementDescription() = default;
    AchievementDescription(System::String id, System::String title, Obj<Texture2D> image,
                           System::String achievedDescription, System::String unachievedDescription, bool hidden,
                           int32_t points);
    System::String title() const { return m_Title; }
    Obj<Texture2D> image() const { return m_Image; }
    System::String achievedDescription() const { return m_AchievedDescription; }
    System::String unachievedDescription() const { return m_UnachievedDescription; }
    bool hidden() const { return m_Hidden; }
    int32_t points() const { return m_Points; }
    void SetImage(Obj<Texture2D> image) { m_Image = std::move(image); }
    System::String ToString() const;

    System::String m_Title;
    Obj<Texture2D> m_Image;
    System::String m_AchievedDescription;
    System::String m_UnachievedDescription;
    bool m_Hidden = false;
    int32_t m_Points = 0;
    System::String id;
};
using AchievementDescriptionArray = System::Array<Ref<AchievementDescription>>;

class Score : public System::Object {
    TAVRO_SCRIPT_CLASS(Score, System::Object)
public:
    Score() : Score(System::String(), 0) {}
    // User "0", the current local time, empty text, rank -1.
    Score(System::String leaderboardID, int64_t value);
    Score(System::String leaderboardID, int64_t value, System::String userID, System::DateTime date,
          System::String formattedValue, int32_t rank);
    System::DateTime date() const { return m_Date; }
    System::String formattedValue() const { return m_FormattedValue; }
    System::String userID() const { return m_UserID; }
    int32_t rank() const { return m_Rank; }
    System::String ToString() const;

    System::DateTime m_Date;
    System::String m_FormattedValue;
    System::String m_UserID;
    int32_t m_Rank = -1;
    System::String leaderboardID;
    int64_t value = 0;
};
using ScoreArray = System::Array<Ref<Score>>;
using StringArray = System::Array<System::String>;

class Leaderboard : public System::Object {
    TAVRO_SCRIPT_CLASS(Leaderboard, System::Object)
public:
    Leaderboard();
    bool loading() const { return m_Loading; }
    Ref<Score> localUserScore() const { return m_LocalUserScore; }
    uint32_t maxRange() const { return m_MaxRange; }
    Ref<ScoreArray> scores() const { return m_Scores; }
    System::String title() const { return m_Title; }
    void SetUserFilter(Ref<StringArray> userIDs) { m_UserIDs = std::move(userIDs); }
    Ref<StringArray> GetUserFilter() const { return m_UserIDs; }
    void SetLocalUserScore(Ref<Score> score) { m_LocalUserScore = std::move(score); }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(Ref<ScoreArray> scores) { m_Scores = std::move(scores); }
    void SetTitle(System::String title) { m_Title = std::move(title); }
    System::String ToString() const;

    bool m_Loading = false;
    Ref<Score> m_LocalUserScore;
    uint32_t m_MaxRange = 0;
    Ref<ScoreArray> m_Scores;
    System::String m_Title;
    Ref<StringArray> m_UserIDs;
    System::String id;
    UserScope userScope = UserScope::Global;
    Range range;
    TimeScope timeScope = TimeScope::AllTime;
};

} // namespace TavroEngine::SocialPlatforms

namespace TavroEngine::SocialPlatforms::GameCenter {

struct GcUserProfileData {
    System::String userName;
    System::String userID;
    int32_t isFriend = 0;
    Obj<Texture2D> image;
    Ref<UserProfile> ToUserProfile() const;
    static const ScriptClass& StaticClass();
};

struct GcAchievementDescriptionData {
    System::String m_Identifier;
    System::String m_Title;
    Obj<Texture2D> m_Image;
    System::String m_AchievedDescription;
    System::String m_UnachievedDescription;
    int32_t m_Hidden = 0;
    int32_t m_Points = 0;
    Ref<AchievementDescription> ToAchievementDescription() const;
    static const ScriptClass& StaticClass();
};

// The native layouts of the two records that carry strings: each string a NUL-terminated UTF-8 text (null for a
// null string), the other fields as they are. The records' conversions: ToNative copies each string into a newly
// allocated text (which the native side holds until ReleaseNative), FromNative makes each text a string (null stays
// null), ReleaseNative frees each text and clears its field.
struct GcAchievementDataNative {
    char* m_Identifier = nullptr;
    double m_PercentCompleted = 0;
    int32_t m_Completed = 0;
    int32_t m_Hidden = 0;
    int32_t m_LastReportedDate = 0;
};

struct GcScoreDataNative {
    char* m_Category = nullptr;
    int32_t m_ValueLow = 0;
    int32_t m_ValueHigh = 0;
    int32_t m_Date = 0;
    char* m_FormattedValue = nullptr;
    char* m_PlayerID = nullptr;
    int32_t m_Rank = 0;
};

struct GcAchievementData {
    System::String m_Identifier;
    double m_PercentCompleted = 0;
    int32_t m_Completed = 0;
    int32_t m_Hidden = 0;
    int32_t m_LastReportedDate = 0;
    Ref<Achievement> ToAchievement() const;
    // Throws std::bad_alloc, with nothing left allocated, when a text cannot be allocated.
    GcAchievementDataNative ToNative() const;
    static GcAchievementData FromNative(const GcAchievementDataNative& native);
    static void ReleaseNative(GcAchievementDataNative& native);
    static const ScriptClass& StaticClass();
};

struct GcScoreData {
    System::String m_Category;
    int32_t m_ValueLow = 0;
    int32_t m_ValueHigh = 0;
    int32_t m_Date = 0;
    System::String m_FormattedValue;
    System::String m_PlayerID;
    int32_t m_Rank = 0;
    Ref<Score> ToScore() const;
    // Throws std::bad_alloc, with nothing left allocated, when a text cannot be allocated.
    GcScoreDataNative ToNative() const;
    static GcScoreData FromNative(const GcScoreDataNative& native);
    static void ReleaseNative(GcScoreDataNative& native);
    static const ScriptClass& StaticClass();
};

// The managed companion of one leaderboard query: m_InternalLeaderboard is the native record's handle (0 until a
// query starts, cleared by Dispose); the native side answers through the four setters.
class GcLeaderboard : public System::Object {
    TAVRO_SCRIPT_CLASS(GcLeaderboard, System::Object)
public:
    GcLeaderboard() = default;
    explicit GcLeaderboard(Ref<Leaderboard> board) : m_GenericLeaderboard(std::move(board)) {}
    ~GcLeaderboard() override;
    bool Contains(const Ref<Leaderboard>& board) const { return board.Get() == m_GenericLeaderboard.Get(); }
    void Internal_LoadScores(System::String category, int32_t from, int32_t count, int32_t playerScope,
                             int32_t timeScope);
    void Internal_LoadScoresWithUsers(System::String category, int32_t timeScope, Ref<StringArray> userIDs);
    bool Loading();
    void Dispose();
    void SetScores(Ref<System::Array<GcScoreData>> scoreDatas);
    void SetLocalScore(GcScoreData scoreData);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(System::String title);

    intptr_t m_InternalLeaderboard = 0;
    Ref<Leaderboard> m_GenericLeaderboard;
};

class GameCenterPlatform : public System::Object {
    TAVRO_SCRIPT_CLASS(GameCenterPlatform, System::Object)
public:
    // The platform interface.
    Ref<LocalUser> localUser();
    void ReportProgress(System::String id, double progress, System::Action<bool> callback);
    void ShowAchievementsUI();
    void Authenticate(const Ref<LocalUser>& user, System::Action<bool> callback);
    void LoadFriends(const Ref<LocalUser>& user, System::Action<bool> callback);
    void LoadAchievementDescriptions(System::Action<Ref<AchievementDescriptionArray>> callback);
    void LoadAchievements(System::Action<Ref<AchievementArray>> callback);
    void ReportScore(int64_t score, System::String board, System::Action<bool> callback);
    void LoadScores(System::String category, System::Action<Ref<ScoreArray>> callback);
    void LoadScores(const Ref<System::Object>& board, System::Action<bool> callback);
    bool GetLoading(const Ref<System::Object>& board);
    void ShowLeaderboardUI();
    void LoadUsers(Ref<StringArray> userIds, System::Action<Ref<UserProfileArray>> callback);
    Ref<Leaderboard> CreateLeaderboard();
    Ref<Achievement> CreateAchievement();
    static void ResetAllAchievements(System::Action<bool> callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUI(System::String leaderboardID, TimeScope timeScope);

    // Engine-invoked answers.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t number);
    static void SetFriendImage(Obj<Texture2D> texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t size);
    static void SetUser(GcUserProfileData data, int32_t number);
    static void SetUserImage(Obj<Texture2D> texture, int32_t number);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t number);
    static void SetAchievementDescriptionImage(Obj<Texture2D> texture, int32_t number);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(Ref<System::Array<GcAchievementData>> result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(Ref<System::Array<GcScoreData>> result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool result);

    // The leaderboard objects of this run's queries (never removed), in request order.
    static const std::vector<Ref<GcLeaderboard>>& Boards();
    // Forgets every slot, cache and board (tests, a new script domain).
    static void ResetState();

private:
    bool VerifyAuthentication();
    static void PopulateLocalUser();
};

} // namespace TavroEngine::SocialPlatforms::GameCenter

namespace TavroEngine {

class ActivePlatform : public System::Object {
    TAVRO_SCRIPT_CLASS(ActivePlatform, System::Object)
public:
    static Ref<SocialPlatforms::GameCenter::GameCenterPlatform> Instance();
    static void Reset();
};

class Social : public System::Object {
    TAVRO_SCRIPT_CLASS(Social, System::Object)
public:
    static Ref<SocialPlatforms::GameCenter::GameCenterPlatform> Active() { return ActivePlatform::Instance(); }
    static Ref<SocialPlatforms::LocalUser> localUser();
    static void ReportProgress(System::String achievementID, double progress, System::Action<bool> callback);
    static void ShowAchievementsUI();
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::SocialPlatforms::UserState)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::SocialPlatforms::UserScope)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::SocialPlatforms::TimeScope)
