#pragma once

#include <cstdint>
#include <string_view>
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
// The interfaces (IUserProfile, ILocalUser, IAchievement, IAchievementDescription, IScore, ILeaderboard,
// ISocialPlatform) type what the platform keeps and hands out; the plain records and GameCenterPlatform implement them.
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

// --- The platform-neutral interfaces --------------------------------------------------------------------------------
// What the platform's fields, callback slots and parameters are typed with; the plain records below implement them.
// An interface holds nothing: a Ref to one counts on the script object that implements it.
class SocialInterface {
public:
    void Retain() const noexcept { ScriptObject()->Retain(); }
    void Release() const noexcept { ScriptObject()->Release(); }
    // The implementing object (every implementation is a script object).
    virtual const System::Object* ScriptObject() const noexcept = 0;

protected:
    virtual ~SocialInterface() = default;
};

class IUserProfile : public virtual SocialInterface {
public:
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
    virtual System::String userName() const = 0;
    virtual System::String id() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
    virtual Obj<Texture2D> image() const = 0;
};
using IUserProfileArray = System::Array<Ref<IUserProfile>>;

class ILocalUser : public virtual IUserProfile {
public:
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
    virtual void Authenticate(System::Action<bool> callback) = 0;
    virtual void LoadFriends(System::Action<bool> callback) = 0;
    virtual Ref<IUserProfileArray> friends() const = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
};

class IAchievement : public virtual SocialInterface {
public:
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
    virtual System::String id() const = 0;
    virtual void set_id(System::String value) = 0;
    virtual double percentCompleted() const = 0;
    virtual void set_percentCompleted(double value) = 0;
    virtual bool completed() const = 0;
    virtual bool hidden() const = 0;
    virtual System::DateTime lastReportedDate() const = 0;
};
using IAchievementArray = System::Array<Ref<IAchievement>>;

class IAchievementDescription : public virtual SocialInterface {
public:
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
    virtual System::String id() const = 0;
    virtual void set_id(System::String value) = 0;
    virtual System::String title() const = 0;
    virtual Obj<Texture2D> image() const = 0;
    virtual System::String achievedDescription() const = 0;
    virtual System::String unachievedDescription() const = 0;
    virtual bool hidden() const = 0;
    virtual int32_t points() const = 0;
};
using IAchievementDescriptionArray = System::Array<Ref<IAchievementDescription>>;

class IScore : public virtual SocialInterface {
public:
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
    virtual System::String leaderboardID() const = 0;
    virtual void set_leaderboardID(System::String value) = 0;
    virtual int64_t value() const = 0;
    virtual void set_value(int64_t value) = 0;
    virtual System::DateTime date() const = 0;
    virtual System::String formattedValue() const = 0;
    virtual System::String userID() const = 0;
    virtual int32_t rank() const = 0;
};
using IScoreArray = System::Array<Ref<IScore>>;
using StringArray = System::Array<System::String>;

class ILeaderboard : public virtual SocialInterface {
public:
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
    virtual bool loading() const = 0;
    virtual System::String id() const = 0;
    virtual void set_id(System::String value) = 0;
    virtual UserScope userScope() const = 0;
    virtual void set_userScope(UserScope value) = 0;
    virtual Range range() const = 0;
    virtual void set_range(Range value) = 0;
    virtual TimeScope timeScope() const = 0;
    virtual void set_timeScope(TimeScope value) = 0;
    virtual Ref<IScore> localUserScore() const = 0;
    virtual uint32_t maxRange() const = 0;
    virtual Ref<IScoreArray> scores() const = 0;
    virtual System::String title() const = 0;
    virtual void SetUserFilter(Ref<StringArray> userIDs) = 0;
};

// The operations of a social platform, in the order the script API declares them.
class ISocialPlatform : public virtual SocialInterface {
public:
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
    virtual Ref<ILocalUser> localUser() = 0;
    virtual void ReportProgress(System::String id, double progress, System::Action<bool> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void Authenticate(const Ref<ILocalUser>& user, System::Action<bool> callback) = 0;
    virtual void LoadFriends(const Ref<ILocalUser>& user, System::Action<bool> callback) = 0;
    virtual void LoadAchievementDescriptions(System::Action<Ref<IAchievementDescriptionArray>> callback) = 0;
    virtual void LoadAchievements(System::Action<Ref<IAchievementArray>> callback) = 0;
    virtual void ReportScore(int64_t score, System::String board, System::Action<bool> callback) = 0;
    virtual void LoadScores(System::String category, System::Action<Ref<IScoreArray>> callback) = 0;
    virtual void LoadScores(const Ref<ILeaderboard>& board, System::Action<bool> callback) = 0;
    virtual bool GetLoading(const Ref<ILeaderboard>& board) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void LoadUsers(Ref<StringArray> userIds, System::Action<Ref<IUserProfileArray>> callback) = 0;
    virtual Ref<ILeaderboard> CreateLeaderboard() = 0;
    virtual Ref<IAchievement> CreateAchievement() = 0;
};

// A script object that implements social interfaces: its own count serves the interfaces' Refs.
#define TAVRO_SOCIAL_IMPLEMENTATION                                                                                    \
public:                                                                                                                \
    using System::Object::Retain;                                                                                      \
    using System::Object::Release;                                                                                     \
    const System::Object* ScriptObject() const noexcept override { return this; }

// --- The plain records -----------------------------------------------------------------------------------------------

class UserProfile : public System::Object, public virtual IUserProfile {
    TAVRO_SCRIPT_CLASS(UserProfile, System::Object)
    TAVRO_SOCIAL_IMPLEMENTATION
public:
    // "Uninitialized", "0", not a friend, offline, a new 32 x 32 texture.
    UserProfile();
    UserProfile(System::String name, System::String id, bool friend_, UserState state, Obj<Texture2D> image);
    System::String userName() const override { return m_UserName; }
    System::String id() const override { return m_ID; }
    bool isFriend() const override { return m_IsFriend; }
    UserState state() const override { return m_State; }
    Obj<Texture2D> image() const override { return m_Image; }
    void SetUserName(System::String name) { m_UserName = std::move(name); }
    void SetUserID(System::String id) { m_ID = std::move(id); }
    void SetImage(Obj<Texture2D> image) { m_Image = std::move(image); }
    // id, " - ", user name, " - ", friend flag, " - ", state.
    System::String ToString() const override;

    System::String m_UserName;
    System::String m_ID;
    bool m_IsFriend = false;
    UserState m_State = UserState::Offline;
    Obj<Texture2D> m_Image;
};
using UserProfileArray = System::Array<Ref<UserProfile>>;

class LocalUser : public UserProfile, public virtual ILocalUser {
    TAVRO_SCRIPT_CLASS(LocalUser, UserProfile)
    TAVRO_SOCIAL_IMPLEMENTATION
public:
    LocalUser();
    void Authenticate(System::Action<bool> callback) override;
    void LoadFriends(System::Action<bool> callback) override;
    Ref<IUserProfileArray> friends() const override { return m_Friends; }
    bool authenticated() const override { return m_Authenticated; }
    bool underage() const override { return m_Underage; }
    void SetFriends(Ref<IUserProfileArray> friends) { m_Friends = std::move(friends); }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }

    Ref<IUserProfileArray> m_Friends;
    bool m_Authenticated = false;
    bool m_Underage = false;
};

// The read-write properties of the records (an achievement's id and percentage, a score's board and value, a
// board's id, scopes and range) are properties over their backing fields here: an interface's virtual property
// cannot sit beside a public field of its name.
class Achievement : public System::Object, public virtual IAchievement {
    TAVRO_SCRIPT_CLASS(Achievement, System::Object)
    TAVRO_SOCIAL_IMPLEMENTATION
public:
    Achievement() : Achievement(u"unknown", 0.0) {}
    Achievement(System::String id, double percent);
    Achievement(System::String id, double percent, bool completed, bool hidden, System::DateTime lastReportedDate);
    System::String id() const override { return m_Id; }
    void set_id(System::String value) override { m_Id = std::move(value); }
    double percentCompleted() const override { return m_PercentCompleted; }
    void set_percentCompleted(double value) override { m_PercentCompleted = value; }
    bool completed() const override { return m_Completed; }
    bool hidden() const override { return m_Hidden; }
    System::DateTime lastReportedDate() const override { return m_LastReportedDate; }
    System::String ToString() const override;

    bool m_Completed = false;
    bool m_Hidden = false;
    System::DateTime m_LastReportedDate;
    System::String m_Id;
    double m_PercentCompleted = 0;
};

class AchievementDescription : public System::Object, public virtual IAchievementDescription {
    TAVRO_SCRIPT_CLASS(AchievementDescription, System::Object)
    TAVRO_SOCIAL_IMPLEMENTATION
public:
    AchievementDescription() = default;
    AchievementDescription(System::String id, System::String title, Obj<Texture2D> image,
                           System::String achievedDescription, System::String unachievedDescription, bool hidden,
                           int32_t points);
    System::String id() const override { return m_Id; }
    void set_id(System::String value) override { m_Id = std::move(value); }
    System::String title() const override { return m_Title; }
    Obj<Texture2D> image() const override { return m_Image; }
    System::String achievedDescription() const override { return m_AchievedDescription; }
    System::String unachievedDescription() const override { return m_UnachievedDescription; }
    bool hidden() const override { return m_Hidden; }
    int32_t points() const override { return m_Points; }
    void SetImage(Obj<Texture2D> image) { m_Image = std::move(image); }
    System::String ToString() const override;

    System::String m_Title;
    Obj<Texture2D> m_Image;
    System::String m_AchievedDescription;
    System::String m_UnachievedDescription;
    bool m_Hidden = false;
    int32_t m_Points = 0;
    System::String m_Id;
};
using AchievementDescriptionArray = System::Array<Ref<AchievementDescription>>;

class Score : public System::Object, public virtual IScore {
    TAVRO_SCRIPT_CLASS(Score, System::Object)
    TAVRO_SOCIAL_IMPLEMENTATION
public:
    Score() : Score(System::String(), 0) {}
    // User "0", the current local time, empty text, rank -1.
    Score(System::String leaderboardID, int64_t value);
    Score(System::String leaderboardID, int64_t value, System::String userID, System::DateTime date,
          System::String formattedValue, int32_t rank);
    System::String leaderboardID() const override { return m_LeaderboardID; }
    void set_leaderboardID(System::String value) override { m_LeaderboardID = std::move(value); }
    int64_t value() const override { return m_Value; }
    void set_value(int64_t value) override { m_Value = value; }
    System::DateTime date() const override { return m_Date; }
    System::String formattedValue() const override { return m_FormattedValue; }
    System::String userID() const override { return m_UserID; }
    int32_t rank() const override { return m_Rank; }
    System::String ToString() const override;

    System::DateTime m_Date;
    System::String m_FormattedValue;
    System::String m_UserID;
    int32_t m_Rank = -1;
    System::String m_LeaderboardID;
    int64_t m_Value = 0;
};

class Leaderboard : public System::Object, public virtual ILeaderboard {
    TAVRO_SCRIPT_CLASS(Leaderboard, System::Object)
    TAVRO_SOCIAL_IMPLEMENTATION
public:
    Leaderboard();
    bool loading() const override { return m_Loading; }
    System::String id() const override { return m_Id; }
    void set_id(System::String value) override { m_Id = std::move(value); }
    UserScope userScope() const override { return m_UserScope; }
    void set_userScope(UserScope value) override { m_UserScope = value; }
    Range range() const override { return m_Range; }
    void set_range(Range value) override { m_Range = value; }
    TimeScope timeScope() const override { return m_TimeScope; }
    void set_timeScope(TimeScope value) override { m_TimeScope = value; }
    Ref<IScore> localUserScore() const override { return m_LocalUserScore; }
    uint32_t maxRange() const override { return m_MaxRange; }
    Ref<IScoreArray> scores() const override { return m_Scores; }
    System::String title() const override { return m_Title; }
    void SetUserFilter(Ref<StringArray> userIDs) override { m_UserIDs = std::move(userIDs); }
    Ref<StringArray> GetUserFilter() const { return m_UserIDs; }
    void SetLocalUserScore(Ref<IScore> score) { m_LocalUserScore = std::move(score); }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(Ref<IScoreArray> scores) { m_Scores = std::move(scores); }
    void SetTitle(System::String title) { m_Title = std::move(title); }
    System::String ToString() const override;

    bool m_Loading = false;
    Ref<IScore> m_LocalUserScore;
    uint32_t m_MaxRange = 0;
    Ref<IScoreArray> m_Scores;
    System::String m_Title;
    Ref<StringArray> m_UserIDs;
    System::String m_Id;
    UserScope m_UserScope = UserScope::Global;
    Range m_Range;
    TimeScope m_TimeScope = TimeScope::AllTime;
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
// null), ReleaseNative frees each text and clears its field. A native side that fills a layout itself allocates its
// texts with NewNativeText, so that ReleaseNative frees them.
// A newly allocated NUL-terminated copy of the UTF-8 text; throws std::bad_alloc when it cannot be allocated.
char* NewNativeText(std::string_view utf8);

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

class GameCenterPlatform : public System::Object, public virtual ISocialPlatform {
    TAVRO_SCRIPT_CLASS(GameCenterPlatform, System::Object)
    TAVRO_SOCIAL_IMPLEMENTATION
public:
    // The platform interface.
    Ref<ILocalUser> localUser() override;
    void ReportProgress(System::String id, double progress, System::Action<bool> callback) override;
    void ShowAchievementsUI() override;
    void Authenticate(const Ref<ILocalUser>& user, System::Action<bool> callback) override;
    void LoadFriends(const Ref<ILocalUser>& user, System::Action<bool> callback) override;
    void LoadAchievementDescriptions(System::Action<Ref<IAchievementDescriptionArray>> callback) override;
    void LoadAchievements(System::Action<Ref<IAchievementArray>> callback) override;
    void ReportScore(int64_t score, System::String board, System::Action<bool> callback) override;
    void LoadScores(System::String category, System::Action<Ref<IScoreArray>> callback) override;
    // A board that is not a Leaderboard raises InvalidCastException.
    void LoadScores(const Ref<ILeaderboard>& board, System::Action<bool> callback) override;
    bool GetLoading(const Ref<ILeaderboard>& board) override;
    void ShowLeaderboardUI() override;
    void LoadUsers(Ref<StringArray> userIds, System::Action<Ref<IUserProfileArray>> callback) override;
    Ref<ILeaderboard> CreateLeaderboard() override;
    Ref<IAchievement> CreateAchievement() override;
    static void ResetAllAchievements(System::Action<bool> callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUI(System::String leaderboardID, TimeScope timeScope);

    // Engine-invoked answers.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t number);
    static void SetFriendImage(Obj<Texture2D> texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    // The friends request answered without a load (not signed in): the callback alone, the friends left as they are.
    static void FriendsCallbackWrapper(int32_t result);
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
    static Ref<Leaderboard> AsLeaderboard(const Ref<ILeaderboard>& board);
};

} // namespace TavroEngine::SocialPlatforms::GameCenter

namespace TavroEngine {

class ActivePlatform : public System::Object {
    TAVRO_SCRIPT_CLASS(ActivePlatform, System::Object)
public:
    // The platform, made on first use: always a GameCenterPlatform.
    static Ref<SocialPlatforms::ISocialPlatform> Instance();
    static void Reset();
};

class Social : public System::Object {
    TAVRO_SCRIPT_CLASS(Social, System::Object)
public:
    static Ref<SocialPlatforms::ISocialPlatform> Active() { return ActivePlatform::Instance(); }
    static Ref<SocialPlatforms::ILocalUser> localUser();
    static void ReportProgress(System::String achievementID, double progress, System::Action<bool> callback);
    static void ShowAchievementsUI();
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::SocialPlatforms::UserState)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::SocialPlatforms::UserScope)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::SocialPlatforms::TimeScope)
