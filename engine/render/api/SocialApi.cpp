/*
 * Puts a script-style social API (users, friends, achievements, scores, leaderboards) on top of
 * Game Center. A request stores its callback in the one shared PlatformState and then calls a
 * native function through an InternalCall. The answer comes back through static methods that turn
 * plain records into script objects, fill the shared caches and run the stored callback. One
 * callback of each kind is kept, so a newer request replaces an older one's. Social and LocalUser
 * forward to whatever platform ActivePlatform holds. The registrations at the end describe the
 * types to the script runtime.
 */
#include "engine/render/api/SocialApi.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Debug.h"
#include "platform/runtime/Exception.h"

namespace TavroEngine::SocialPlatforms {

namespace {

// These texts repeat the names registered for the enum near the end of the file, so a new state
// needs an entry in both places.
const char16_t* StateName(UserState state) {
    switch (state) {
    case UserState::Online:
        return u"Online";
    case UserState::OnlineAndAway:
        return u"OnlineAndAway";
    case UserState::OnlineAndBusy:
        return u"OnlineAndBusy";
    case UserState::Offline:
        return u"Offline";
    case UserState::Playing:
        return u"Playing";
    }
    // Reached only by a value outside the five cases, which an enum cast from an integer can hold;
    // without this return the function would run off its end.
    return u"";
}

// Handles an unlisted value as StateName does: when neither scope matches, the last text is the
// fallback.
const char16_t* UserScopeName(UserScope scope) {
    return scope == UserScope::Global ? u"Global" : scope == UserScope::FriendsOnly ? u"FriendsOnly" : u"";
}

const char16_t* TimeScopeName(TimeScope scope) {
    return scope == TimeScope::Today ? u"Today" : scope == TimeScope::Week ? u"Week" : scope == TimeScope::AllTime ? u"AllTime" : u"";
}

// Record dates: seconds since 1970-01-01 00:00:00.
System::DateTime FromUnixSeconds(int32_t seconds) {
    // For example 86400 gives 1970-01-02 00:00:00 and -1 gives 1969-12-31 23:59:59. No time zone
    // is applied here.
    return System::DateTime(1970, 1, 1, 0, 0, 0).AddSeconds(double(seconds));
}

} // namespace

// GameCenterPlatform::localUser compares the id with "0" to tell whether the real user has been
// fetched, so the id here and the text there must stay equal. Each default construction also
// creates its own 32 by 32 texture.
UserProfile::UserProfile()
    : UserProfile(u"Uninitialized", u"0", false, UserState::Offline, Texture2D::Create(32, 32)) {}

UserProfile::UserProfile(System::String name, System::String id, bool friend_, UserState state, Obj<Texture2D> image)
    : m_UserName(std::move(name)), m_ID(std::move(id)), m_IsFriend(friend_), m_State(state),
      m_Image(std::move(image)) {}

// The id comes first and the name second, the reverse of the constructor's parameter order.
System::String UserProfile::ToString() const {
    return System::String::Format(u"{0} - {1} - {2} - {3}", m_ID, m_UserName, m_IsFriend, StateName(m_State));
}

// Starts with an empty friends array, not null, until TriggerFriendsCallbackWrapper puts the
// loaded cache in its place.
LocalUser::LocalUser() : m_Friends(MakeRef<IUserProfileArray>(0)) {}

// Passes itself as a counted reference, so the object must be one that Refs own, as MakeRef makes
// it; a LocalUser on the stack would not do. GameCenterPlatform leaves this argument unused and
// works on the user in its own state.
void LocalUser::Authenticate(System::Action<bool> callback) {
    ActivePlatform::Instance()->Authenticate(Ref<LocalUser>(this), std::move(callback));
}

// With GameCenterPlatform the loaded friends go to the user in PlatformState. That is this object
// if it came from GameCenterPlatform::localUser and the state has not been reset since.
void LocalUser::LoadFriends(System::Action<bool> callback) {
    ActivePlatform::Instance()->LoadFriends(Ref<LocalUser>(this), std::move(callback));
}

// Fills in what the caller does not give: not completed, not hidden, and DateTime's MinValue as
// the report date. CreateAchievement comes through here.
Achievement::Achievement(System::String achievementID, double percent)
    : Achievement(std::move(achievementID), percent, false, false, System::DateTime::MinValue()) {}

Achievement::Achievement(System::String achievementID, double percent, bool completed, bool hidden,
                         System::DateTime lastReportedDate)
    : m_Completed(completed), m_Hidden(hidden), m_LastReportedDate(lastReportedDate), m_Id(std::move(achievementID)),
      m_PercentCompleted(percent) {}

System::String Achievement::ToString() const {
    return System::String::Format(u"{0} - {1} - {2} - {3} - {4}", m_Id, m_PercentCompleted, m_Completed, m_Hidden,
                                  m_LastReportedDate);
}

// Members are initialised in their declaration order, whatever order this list has. Each
// initialiser reads only its own parameter, so no string is read after it has been moved away.
AchievementDescription::AchievementDescription(System::String descriptionID, System::String title,
                                               Obj<Texture2D> image, System::String achievedDescription,
                                               System::String unachievedDescription, bool hidden, int32_t points)
    : m_Title(std::move(title)), m_Image(std::move(image)), m_AchievedDescription(std::move(achievedDescription)),
      m_UnachievedDescription(std::move(unachievedDescription)), m_Hidden(hidden), m_Points(points),
      m_Id(std::move(descriptionID)) {}

// Points come before the hidden flag here, while the constructor takes them the other way round.
System::String AchievementDescription::ToString() const {
    return System::String::Format(u"{0} - {1} - {2} - {3} - {4} - {5}", m_Id, m_Title, m_AchievedDescription,
                                  m_UnachievedDescription, m_Points, m_Hidden);
}

// Builds a score from just a board and a value: user id "0", the current time as its date and rank
// -1. Scores that arrive from Game Center use the longer constructor by way of
// GcScoreData::ToScore.
Score::Score(System::String board, int64_t scoreValue)
    : Score(std::move(board), scoreValue, u"0", System::DateTime::Now(), u"", -1) {}

Score::Score(System::String board, int64_t scoreValue, System::String userID, System::DateTime date,
             System::String formattedValue, int32_t rank)
    : m_Date(date), m_FormattedValue(std::move(formattedValue)), m_UserID(std::move(userID)), m_Rank(rank),
      m_LeaderboardID(std::move(board)), m_Value(scoreValue) {}

System::String Score::ToString() const {
    return System::String::Format(u"Rank: '{0}' Value: '{1}' Category: '{2}' PlayerID: '{3}' Date: '{4}", m_Rank,
                                  m_Value, m_LeaderboardID, m_UserID, m_Date);
}

// The local score is a Score of value 0 on the board "Invalid", both arrays are empty rather than
// null, and the range starts at 1 with a count of 10. An empty user filter is what makes
// LoadScores send the range request.
Leaderboard::Leaderboard()
    : m_LocalUserScore(MakeRef<Score>(u"Invalid", 0)), m_Scores(MakeRef<IScoreArray>(0)), m_Title(u"Invalid"),
      m_UserIDs(MakeRef<StringArray>(0)), m_Id(u"Invalid"), m_Range(1, 10) {}

System::String Leaderboard::ToString() const {
    // A null array counts as length 0, so the text can be built without both arrays being present.
    const int32_t scores = m_Scores ? m_Scores->Length() : 0;
    const int32_t users = m_UserIDs ? m_UserIDs->Length() : 0;
    // The range prints its start and its count, not its end: entries 11 to 20 show as [11,10]. For
    // the user filter only the number of ids is shown.
    return System::String::Format(
        u"ID: '{0}' Title: '{1}' Loading: '{2}' Range: [{3},{4}] MaxRange: '{5}' Scores: '{6}' UserScope: '{7}' "
        u"TimeScope: '{8}' UserFilter: '{9}",
        m_Id, m_Title, m_Loading, m_Range.from, m_Range.count, m_MaxRange, scores, UserScopeName(m_UserScope),
        TimeScopeName(m_TimeScope), users);
}

} // namespace TavroEngine::SocialPlatforms

namespace TavroEngine::SocialPlatforms::GameCenter {

namespace {

// The platform's static state: the latest callback of each kind and the result caches.
struct PlatformState {
    // One slot for each kind of request. The answer methods run a slot without clearing it, so a
    // second answer of the same kind reaches the same callback until another request overwrites
    // it.
    System::Action<bool> authenticate, friends, progress, score, leaderboard, resetAchievements;
    System::Action<Ref<IAchievementDescriptionArray>> descriptions;
    System::Action<Ref<IAchievementArray>> achievements;
    System::Action<Ref<IScoreArray>> scoreLoader;
    System::Action<Ref<IUserProfileArray>> users;
    // The caches hold the records themselves but are typed as the arrays the callbacks take, so a callback and the
    // local user get the cache itself (as the runtime's covariant arrays give it), not a copy.
    Ref<IAchievementDescriptionArray> adCache = MakeRef<IAchievementDescriptionArray>(0);
    // Sized by ClearFriends, filled by SetFriends and SetFriendImage, then given to the local user
    // by TriggerFriendsCallbackWrapper.
    Ref<IUserProfileArray> friendsCache = MakeRef<IUserProfileArray>(0);
    // Goes through the same steps for LoadUsers, but ends up with the callback instead of the
    // local user.
    Ref<IUserProfileArray> usersCache = MakeRef<IUserProfileArray>(0);
    // Null until localUser or PopulateLocalUser makes it. Later updates change this same object,
    // so a script that holds it sees them.
    Ref<LocalUser> localUser;
    // Holds a reference to each wrapper that LoadScores makes, which keeps it alive while its
    // scores load and lets GetLoading find it by its leaderboard.
    std::vector<Ref<GcLeaderboard>> boards;
};

// Allocated once and never freed, so no destructor runs for it at exit and late callers still find
// a live object. References to it stay valid across ResetState, because that assigns into the same
// object.
PlatformState& State() {
    static PlatformState* state = new PlatformState();
    return *state;
}

// The native calls, registered by the host shell.
template <class F> F Native(InternalCall<F>& call) {
    // Turns the holder into a plain function pointer, so a wrapper reads as
    // Native(s_Call)(arguments).
    return call.Get();
}
// Expands to a static declaration, so inside a function the holder is built once, on the first
// run. The signature text must agree with the function type given beside it; the compiler cannot
// compare the two.
#define TAVRO_GC_CALL(Type, name, signature) static InternalCall<Type> name(signature)

void Log(const char16_t* text) {
    Debug::Log(System::String(text));
}

// Reuses the array when the length already matches: the old records stay in it until SetProfile
// overwrites them one by one, and whoever still holds the array sees the new ones appear. Another
// length gives a new array and leaves the earlier one as it was.
Ref<IUserProfileArray> ResizedCache(const Ref<IUserProfileArray>& cache, int32_t size) {
    if (cache && cache->Length() == size)
        return cache;
    return MakeRef<IUserProfileArray>(size);
}

// Valid numbers run from 0 to Length() - 1: with 3 slots, both 3 and -1 are logged and dropped,
// which leaves the cache unchanged.
void SetProfile(const Ref<IUserProfileArray>& cache, const GcUserProfileData& data, int32_t number) {
    if (!cache || number < 0 || number >= cache->Length()) {
        Log(u"Index number out of bounds when setting user data");
        return;
    }
    (*cache)[number] = data.ToUserProfile();
}

// The profile must already be in its slot, so the record has to be set before its image; an empty
// slot raises NullReferenceException.
void SetProfileImage(const Ref<IUserProfileArray>& cache, Obj<Texture2D> texture, int32_t number) {
    if (!texture) {
        Log(u"Invalid texture when setting user image");
        // A missing image does not stop the call: the profile gets a new 76 by 76 texture instead,
        // provided the number passes the test below.
        texture = Texture2D::Create(76, 76);
    }
    if (!cache || number < 0 || number >= cache->Length()) {
        Log(u"User number out of bounds when setting image");
        return;
    }
    // The slots are typed as the interface, while SetImage is called on the implementation class,
    // so the element is cast back first.
    const Ref<UserProfile> profile = RefAs<UserProfile>((*cache)[number]);
    if (!profile)
        throw System::NullReferenceException();
    profile->SetImage(std::move(texture));
}

// Drops the answer when no request has stored a callback. The value is taken by copy, so an array
// that comes from a cache keeps a reference of its own even if the callback causes that cache to
// be replaced.
template <class T> void Answer(const System::Action<T>& callback, T value) {
    if (callback)
        callback(std::move(value));
}

} // namespace

// Only the value 1 counts as a friend, so 2 would not, unlike the hidden and completed flags of
// the other records, where any non-zero value counts. The state is set to Offline because the
// record brings none.
Ref<UserProfile> GcUserProfileData::ToUserProfile() const {
    return MakeRef<UserProfile>(userName, userID, isFriend == 1, UserState::Offline, image);
}

Ref<AchievementDescription> GcAchievementDescriptionData::ToAchievementDescription() const {
    return MakeRef<AchievementDescription>(m_Identifier, m_Title, m_Image, m_AchievedDescription,
                                           m_UnachievedDescription, m_Hidden != 0, m_Points);
}

// The completed flag is a field of its own and is not derived from the percentage, so 100 percent
// alone does not mark the achievement as completed.
Ref<Achievement> GcAchievementData::ToAchievement() const {
    return MakeRef<Achievement>(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                FromUnixSeconds(m_LastReportedDate));
}

Ref<Score> GcScoreData::ToScore() const {
    // Joins the two halves of a 64-bit score. Each goes through uint32_t first, since widening a
    // negative half directly would fill the upper bits with ones. With high 1 and low -1, the low
    // half becomes 4294967295 and the result is 4294967296 + 4294967295 = 8589934591. With both
    // halves -1 the result is -1, so negative scores survive.
    const int64_t value = int64_t((uint64_t(uint32_t(m_ValueHigh)) << 32) | uint64_t(uint32_t(m_ValueLow)));
    return MakeRef<Score>(m_Category, value, m_PlayerID, FromUnixSeconds(m_Date), m_FormattedValue, m_Rank);
}

namespace {

// A string as a newly allocated NUL-terminated UTF-8 text; null for a null string.
char* NativeText(const System::String& text) {
    // Null and empty stay apart: null becomes a null pointer, while an empty string becomes a
    // one-byte allocation that holds just the terminator.
    return text.IsNull() ? nullptr : NewNativeText(text.ToUTF8());
}

// The reverse of NativeText: a null pointer becomes a default String and never reaches FromUTF8.
System::String ManagedText(const char* text) {
    return text != nullptr ? System::String::FromUTF8(text) : System::String();
}

// Clearing the pointer makes a repeated release do nothing, because free accepts null.
void ReleaseText(char*& text) {
    std::free(text);
    text = nullptr;
}

} // namespace

// The caller owns the result and must release it with free, as ReleaseText does, not with delete.
// A view need not end in a NUL, so one is added: "abc" takes 4 bytes.
char* NewNativeText(std::string_view utf8) {
    char* copy = static_cast<char*>(std::malloc(utf8.size() + 1));
    // malloc reports failure by returning null; turning that into bad_alloc lets
    // GcScoreData::ToNative clean up in its catch block.
    if (copy == nullptr)
        throw std::bad_alloc();
    std::memcpy(copy, utf8.data(), utf8.size());
    copy[utf8.size()] = '\0';
    return copy;
}

// The only text allocation comes before the other fields are set, so a failure there leaves no
// text to release and no catch block is needed, unlike in GcScoreData::ToNative. The receiver must
// pass the record to ReleaseNative to free the text.
GcAchievementDataNative GcAchievementData::ToNative() const {
    GcAchievementDataNative native;
    native.m_Identifier = NativeText(m_Identifier);
    native.m_PercentCompleted = m_PercentCompleted;
    native.m_Completed = m_Completed;
    native.m_Hidden = m_Hidden;
    native.m_LastReportedDate = m_LastReportedDate;
    return native;
}

// Reads the record without freeing it: the text still belongs to whoever holds the native record.
GcAchievementData GcAchievementData::FromNative(const GcAchievementDataNative& native) {
    GcAchievementData data;
    data.m_Identifier = ManagedText(native.m_Identifier);
    data.m_PercentCompleted = native.m_PercentCompleted;
    data.m_Completed = native.m_Completed;
    data.m_Hidden = native.m_Hidden;
    data.m_LastReportedDate = native.m_LastReportedDate;
    return data;
}

void GcAchievementData::ReleaseNative(GcAchievementDataNative& native) {
    ReleaseText(native.m_Identifier);
}

GcScoreDataNative GcScoreData::ToNative() const {
    GcScoreDataNative native;
    native.m_ValueLow = m_ValueLow;
    native.m_ValueHigh = m_ValueHigh;
    native.m_Date = m_Date;
    native.m_Rank = m_Rank;
    // There are three separate allocations. If the second or third throws, the earlier texts would
    // leak, so the record is released before the exception goes on. This needs the text pointers
    // of a new record to start as null, since the release goes over all three.
    try {
        native.m_Category = NativeText(m_Category);
        native.m_FormattedValue = NativeText(m_FormattedValue);
        native.m_PlayerID = NativeText(m_PlayerID);
    } catch (...) {
        ReleaseNative(native);
        throw;
    }
    return native;
}

// The halves of the value are taken over as they are; ToScore is where they become one number.
GcScoreData GcScoreData::FromNative(const GcScoreDataNative& native) {
    GcScoreData data;
    data.m_Category = ManagedText(native.m_Category);
    data.m_ValueLow = native.m_ValueLow;
    data.m_ValueHigh = native.m_ValueHigh;
    data.m_Date = native.m_Date;
    data.m_FormattedValue = ManagedText(native.m_FormattedValue);
    data.m_PlayerID = ManagedText(native.m_PlayerID);
    data.m_Rank = native.m_Rank;
    return data;
}

// Must also cope with a partly filled record, because ToNative calls it after a failed allocation;
// a text that is still null is simply passed to free.
void GcScoreData::ReleaseNative(GcScoreDataNative& native) {
    ReleaseText(native.m_Category);
    ReleaseText(native.m_FormattedValue);
    ReleaseText(native.m_PlayerID);
}

// --- GcLeaderboard ----------------------------------------------------------------------------------------------------

GcLeaderboard::~GcLeaderboard() {
    // The finaliser's Dispose: the native record goes with its last holder.
    if (m_InternalLeaderboard != 0) {
        // An exception that left the destructor would end the program, so whatever the native call
        // throws is swallowed here. A zero link means there is no native record to dispose of.
        try {
            Dispose();
        } catch (...) {
        }
    }
}

// The scopes travel as plain int32_t values to match System.Int32 in the signature text;
// GameCenterPlatform::LoadScores casts them from the enums.
void GcLeaderboard::Internal_LoadScores(System::String category, int32_t from, int32_t count, int32_t playerScope,
                                        int32_t timeScope) {
    TAVRO_GC_CALL(void (*)(GcLeaderboard*, System::String, int32_t, int32_t, int32_t, int32_t), s_Call,
                  "TavroEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores(System.String,"
                  "System.Int32,System.Int32,System.Int32,System.Int32)");
    Native(s_Call)(this, std::move(category), from, count, playerScope, timeScope);
}

// Takes neither a range nor a player scope: the user ids say whose scores are wanted.
void GcLeaderboard::Internal_LoadScoresWithUsers(System::String category, int32_t timeScope,
                                                 Ref<StringArray> userIDs) {
    TAVRO_GC_CALL(void (*)(GcLeaderboard*, System::String, int32_t, StringArray*), s_Call,
                  "TavroEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers("
                  "System.String,System.Int32,System.String[])");
    // Native code gets the raw array pointer, and userIDs holds the reference until the call
    // returns.
    Native(s_Call)(this, std::move(category), timeScope, userIDs.Get());
}

bool GcLeaderboard::Loading() {
    TAVRO_GC_CALL(bool (*)(GcLeaderboard*), s_Call, "TavroEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()");
    return Native(s_Call)(this);
}

// The destructor calls this too, so the native side may receive an object that is being destroyed
// and must not keep the pointer.
void GcLeaderboard::Dispose() {
    TAVRO_GC_CALL(void (*)(GcLeaderboard*), s_Call, "TavroEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose()");
    Native(s_Call)(this);
}

// Converts all the records into a new array before handing it over, so the leaderboard does not
// see a half-filled one. Without a leaderboard the data is dropped, and a null array raises only
// once that test has passed.
void GcLeaderboard::SetScores(Ref<System::Array<GcScoreData>> scoreDatas) {
    if (!m_GenericLeaderboard)
        return;
    if (!scoreDatas)
        throw System::NullReferenceException();
    auto scores = MakeRef<IScoreArray>(scoreDatas->Length());
    for (int32_t i = 0; i < scoreDatas->Length(); ++i)
        (*scores)[i] = (*scoreDatas)[i].ToScore();
    m_GenericLeaderboard->SetScores(std::move(scores));
}

void GcLeaderboard::SetLocalScore(GcScoreData scoreData) {
    // As in SetScores, a wrapper without a leaderboard ignores the data; the record is not even
    // converted.
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetLocalUserScore(scoreData.ToScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange) {
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(System::String title) {
    if (m_GenericLeaderboard)
        m_GenericLeaderboard->SetTitle(std::move(title));
}

// --- GameCenterPlatform -----------------------------------------------------------------------------------------------

// A wrapper of a static platform call asks by the full signature: the member's name and its parameter types.
#define TAVRO_GC_STATIC(Type, name, member)                                                                           \
    TAVRO_GC_CALL(Type, name, "TavroEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" member)

namespace {
// Asks the platform itself instead of the stored local user, so it gives an answer even before
// that user has been filled in.
bool Internal_Authenticated() {
    TAVRO_GC_STATIC(bool (*)(), s_Call, "Internal_Authenticated()");
    return Native(s_Call)();
}
} // namespace

// Writes the platform's answers into the existing LocalUser instead of making a new one, so
// references that scripts already hold see the signed-in user. It runs on an authentication
// answer, and from localUser while the id is still the default.
void GameCenterPlatform::PopulateLocalUser() {
    PlatformState& s = State();
    if (!s.localUser)
        s.localUser = MakeRef<LocalUser>();
    TAVRO_GC_STATIC(System::String (*)(), s_UserName, "Internal_UserName()");
    TAVRO_GC_STATIC(System::String (*)(), s_UserID, "Internal_UserID()");
    TAVRO_GC_STATIC(bool (*)(), s_Underage, "Internal_Underage()");
    TAVRO_GC_STATIC(Texture2D* (*)(), s_UserImage, "Internal_UserImage()");
    s.localUser->SetAuthenticated(Internal_Authenticated());
    s.localUser->SetUserName(Native(s_UserName)());
    s.localUser->SetUserID(Native(s_UserID)());
    s.localUser->SetUnderage(Native(s_Underage)());
    s.localUser->SetImage(Obj<Texture2D>(Native(s_UserImage)()));
}

Ref<ILocalUser> GameCenterPlatform::localUser() {
    PlatformState& s = State();
    if (!s.localUser)
        s.localUser = MakeRef<LocalUser>();
    // The id "0" means the profile has not been fetched, so it is fetched now if the platform
    // reports a signed-in user. Once a real id is stored, the authentication query still runs on
    // each call but the profile is not read again.
    if (Internal_Authenticated() && s.localUser->id() == System::String(u"0"))
        PopulateLocalUser();
    return s.localUser;
}

// The gate for requests that need a signed-in user. It goes through localUser, so it may fill in
// the profile as a side effect, and a refusal is logged here so that callers only have to answer
// their callback.
bool GameCenterPlatform::VerifyAuthentication() {
    if (localUser()->authenticated())
        return true;
    Log(u"Must authenticate first");
    return false;
}

// The user argument is ignored: the answer updates the user kept in PlatformState.
void GameCenterPlatform::Authenticate(const Ref<ILocalUser>&, System::Action<bool> callback) {
    // Stored before the native call, because the answer could arrive while that call is still
    // running. The other requests keep the same order.
    State().authenticate = std::move(callback);
    TAVRO_GC_STATIC(void (*)(), s_Call, "Internal_Authenticate()");
    Native(s_Call)();
}

// Sends the request without the VerifyAuthentication gate. TriggerFriendsCallbackWrapper answers
// with the filled cache, FriendsCallbackWrapper with the result alone.
void GameCenterPlatform::LoadFriends(const Ref<ILocalUser>&, System::Action<bool> callback) {
    State().friends = std::move(callback);
    TAVRO_GC_STATIC(void (*)(), s_Call, "Internal_LoadFriends()");
    Native(s_Call)();
}

void GameCenterPlatform::LoadAchievementDescriptions(System::Action<Ref<IAchievementDescriptionArray>> callback) {
    if (!VerifyAuthentication()) {
        // Without a signed-in user the callback runs before this method returns, with an empty
        // array instead of null. The slot is not touched, so the callback of an earlier request
        // stays in place.
        callback(MakeRef<IAchievementDescriptionArray>(0));
        return;
    }
    State().descriptions = std::move(callback);
    TAVRO_GC_STATIC(void (*)(), s_Call, "Internal_LoadAchievementDescriptions()");
    Native(s_Call)();
}

void GameCenterPlatform::LoadAchievements(System::Action<Ref<IAchievementArray>> callback) {
    if (!VerifyAuthentication()) {
        callback(MakeRef<IAchievementArray>(0));
        return;
    }
    State().achievements = std::move(callback);
    TAVRO_GC_STATIC(void (*)(), s_Call, "Internal_LoadAchievements()");
    Native(s_Call)();
}

void GameCenterPlatform::ReportProgress(System::String id, double progress, System::Action<bool> callback) {
    if (!VerifyAuthentication()) {
        // A refusal is answered at once with false; nothing is stored or sent.
        callback(false);
        return;
    }
    State().progress = std::move(callback);
    TAVRO_GC_STATIC(void (*)(System::String, double), s_Call, "Internal_ReportProgress(System.String,System.Double)");
    // The id is moved into the call, so it must not be read after this line.
    Native(s_Call)(std::move(id), progress);
}

// A score goes out as one 64-bit number, while scores come back as two halves in GcScoreData.
void GameCenterPlatform::ReportScore(int64_t score, System::String board, System::Action<bool> callback) {
    if (!VerifyAuthentication()) {
        callback(false);
        return;
    }
    State().score = std::move(callback);
    TAVRO_GC_STATIC(void (*)(int64_t, System::String), s_Call, "Internal_ReportScore(System.Int64,System.String)");
    Native(s_Call)(score, std::move(board));
}

// Loads by category name and delivers the scores as an array through ScoreLoaderCallbackWrapper,
// unlike the ILeaderboard overload, which fills the leaderboard object.
void GameCenterPlatform::LoadScores(System::String category, System::Action<Ref<IScoreArray>> callback) {
    if (!VerifyAuthentication()) {
        callback(MakeRef<IScoreArray>(0));
        return;
    }
    State().scoreLoader = std::move(callback);
    TAVRO_GC_STATIC(void (*)(System::String), s_Call, "Internal_LoadScores(System.String)");
    Native(s_Call)(std::move(category));
}

Ref<Leaderboard> GameCenterPlatform::AsLeaderboard(const Ref<ILeaderboard>& board) {
    // The script cast: null stays null (and fails at its first use), another implementation raises.
    Ref<Leaderboard> generic = RefAs<Leaderboard>(board);
    // A null result can mean a null input or a wrong type; testing board as well tells the two
    // apart.
    if (board && !generic)
        throw System::InvalidCastException();
    return generic;
}

// Ties the script's leaderboard to a new native wrapper and starts the load. The scores reach the
// board through GcLeaderboard's setters, while LeaderboardCallbackWrapper reports only success or
// failure.
void GameCenterPlatform::LoadScores(const Ref<ILeaderboard>& board, System::Action<bool> callback) {
    if (!VerifyAuthentication()) {
        callback(false);
        return;
    }
    State().leaderboard = std::move(callback);
    // Raises for an ILeaderboard of another class, before a wrapper is made or listed.
    Ref<Leaderboard> generic = AsLeaderboard(board);
    auto gc = MakeRef<GcLeaderboard>(generic);
    // Listed before the load starts, so the wrapper stays alive and GetLoading can already find
    // it.
    State().boards.push_back(gc);
    const Ref<StringArray> filter = generic->GetUserFilter();
    // A board without user ids is loaded by range and player scope: a new board with range 1, 10
    // sends from 1 and count 10. With ids, those choose the players, and neither the range nor the
    // player scope is sent.
    if (!filter || filter->Length() == 0)
        gc->Internal_LoadScores(generic->id(), generic->range().from, generic->range().count,
                                int32_t(generic->userScope()), int32_t(generic->timeScope()));
    else
        gc->Internal_LoadScoresWithUsers(generic->id(), int32_t(generic->timeScope()), filter);
}

// False covers three cases: the board is not loading, it was never passed to LoadScores, or no
// user is signed in. Only the last one is logged.
bool GameCenterPlatform::GetLoading(const Ref<ILeaderboard>& board) {
    if (!VerifyAuthentication())
        return false;
    Ref<Leaderboard> generic = AsLeaderboard(board);
    for (const Ref<GcLeaderboard>& gc : State().boards)
        if (gc->Contains(generic))
            return gc->Loading();
    return false;
}

// The profiles come back through ClearUsers, SetUser and SetUserImage; TriggerUsersCallbackWrapper
// has to follow them, since it hands over the cache as it stands.
void GameCenterPlatform::LoadUsers(Ref<StringArray> userIds, System::Action<Ref<IUserProfileArray>> callback) {
    if (!VerifyAuthentication()) {
        callback(MakeRef<IUserProfileArray>(0));
        return;
    }
    State().users = std::move(callback);
    TAVRO_GC_STATIC(void (*)(StringArray*), s_Call, "Internal_LoadUsers(System.String[])");
    Native(s_Call)(userIds.Get());
}

// Stores no callback, since nothing is reported back to the script.
void GameCenterPlatform::ShowAchievementsUI() {
    TAVRO_GC_STATIC(void (*)(), s_Call, "Internal_ShowAchievementsUI()");
    Native(s_Call)();
}

void GameCenterPlatform::ShowLeaderboardUI() {
    TAVRO_GC_STATIC(void (*)(), s_Call, "Internal_ShowLeaderboardUI()");
    Native(s_Call)();
}

// Goes to a native call with a different name from the overload without parameters; the time scope
// crosses as its integer value.
void GameCenterPlatform::ShowLeaderboardUI(System::String leaderboardID, TimeScope timeScope) {
    TAVRO_GC_STATIC(void (*)(System::String, int32_t), s_Call,
                    "Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)");
    Native(s_Call)(std::move(leaderboardID), int32_t(timeScope));
}

// Sent without the VerifyAuthentication gate; TriggerResetAchievementCallback brings the answer.
void GameCenterPlatform::ResetAllAchievements(System::Action<bool> callback) {
    State().resetAchievements = std::move(callback);
    TAVRO_GC_STATIC(void (*)(), s_Call, "Internal_ResetAllAchievements()");
    Native(s_Call)();
}

// The native name is shorter than the method's, so search for
// Internal_ShowDefaultAchievementBanner to find the other end.
void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value) {
    TAVRO_GC_STATIC(void (*)(bool), s_Call, "Internal_ShowDefaultAchievementBanner(System.Boolean)");
    Native(s_Call)(value);
}

// Creates only the script object; Game Center is not asked for anything until the board is passed
// to LoadScores.
Ref<ILeaderboard> GameCenterPlatform::CreateLeaderboard() {
    return MakeRef<Leaderboard>();
}

Ref<IAchievement> GameCenterPlatform::CreateAchievement() {
    return MakeRef<Achievement>(u"unknown", 0.0);
}

// --- Answers -----------------------------------------------------------------------------------------------------------

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result) {
    // Without a stored callback the whole answer is dropped, the profile refresh included;
    // localUser can still fill in the user later.
    if (!State().authenticate)
        return;
    // Refreshed first, so a callback that reads the local user sees the new state. This happens
    // for a failed sign-in as well, which keeps the authenticated flag current.
    PopulateLocalUser();
    State().authenticate(result == 1);
}

// Begins a friends answer with the number of profiles to come. Despite the name, nothing is
// emptied when the length stays the same, because ResizedCache then returns the old array.
void GameCenterPlatform::ClearFriends(int32_t size) {
    State().friendsCache = ResizedCache(State().friendsCache, size);
}

void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t number) {
    SetProfile(State().friendsCache, data, number);
}

void GameCenterPlatform::SetFriendImage(Obj<Texture2D> texture, int32_t number) {
    SetProfileImage(State().friendsCache, std::move(texture), number);
}

// Ends a friends answer. The local user gets the cache array itself before the callback runs, so
// the callback can read the friends from the user. The array is handed over for a failed result
// too; only 1 counts as success.
void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result) {
    PlatformState& s = State();
    if (s.friendsCache) {
        // The friends need a user to belong to, so localUser or an authentication answer must have
        // created one by now.
        if (!s.localUser)
            throw System::NullReferenceException();
        s.localUser->SetFriends(s.friendsCache);
    }
    Answer(s.friends, result == 1);
}

// Reports the result alone and leaves the local user's friends as they were.
void GameCenterPlatform::FriendsCallbackWrapper(int32_t result) {
    Answer(State().friends, result == 1);
}

// Users have a cache apart from the friends, so loading them does not disturb the friends list.
void GameCenterPlatform::ClearUsers(int32_t size) {
    State().usersCache = ResizedCache(State().usersCache, size);
}

void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t number) {
    SetProfile(State().usersCache, data, number);
}

void GameCenterPlatform::SetUserImage(Obj<Texture2D> texture, int32_t number) {
    SetProfileImage(State().usersCache, std::move(texture), number);
}

// There is no result flag here: the callback has to judge by the array it gets.
void GameCenterPlatform::TriggerUsersCallbackWrapper() {
    Answer(State().users, State().usersCache);
}

// Follows the same reuse rule as ResizedCache, written out because that helper takes user profile
// arrays only.
void GameCenterPlatform::ClearAchievementDescriptions(int32_t size) {
    PlatformState& s = State();
    if (!s.adCache || s.adCache->Length() != size)
        s.adCache = MakeRef<IAchievementDescriptionArray>(size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t number) {
    (*State().adCache)[number] = data.ToAchievementDescription(); // outside the cache: the index exception
}

// A number outside the cache is logged and dropped here, whereas SetAchievementDescription lets
// the array raise. The texture is passed on as it is, with no replacement like the one in
// SetProfileImage.
void GameCenterPlatform::SetAchievementDescriptionImage(Obj<Texture2D> texture, int32_t number) {
    PlatformState& s = State();
    if (!s.adCache || number < 0 || number >= s.adCache->Length()) {
        Log(u"Achievement description number out of bounds when setting image");
        return;
    }
    // SetAchievementDescription must have filled this slot already; an empty one raises.
    const Ref<AchievementDescription> description = RefAs<AchievementDescription>((*s.adCache)[number]);
    if (!description)
        throw System::NullReferenceException();
    description->SetImage(std::move(texture));
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback() {
    PlatformState& s = State();
    if (!s.descriptions || !s.adCache)
        return;
    // An empty result gets a log line but is still delivered, so the script is not left waiting.
    if (s.adCache->Length() == 0)
        Log(u"No achivevement descriptions returned");
    s.descriptions(s.adCache);
}

void GameCenterPlatform::AchievementCallbackWrapper(Ref<System::Array<GcAchievementData>> result) {
    PlatformState& s = State();
    // Comes before the null test, so a null result raises only when a callback has been stored.
    if (!s.achievements)
        return;
    if (!result)
        throw System::NullReferenceException();
    if (result->Length() == 0)
        Log(u"No achivevements returned");
    // Each answer gets an array of its own instead of a shared cache, so a script can keep it
    // without seeing later results in it.
    auto achievements = MakeRef<IAchievementArray>(result->Length());
    for (int32_t i = 0; i < result->Length(); ++i)
        (*achievements)[i] = (*result)[i].ToAchievement();
    s.achievements(std::move(achievements));
}

// Answers the latest ReportProgress; the callback is not told which achievement it concerns.
void GameCenterPlatform::ProgressCallbackWrapper(bool success) {
    Answer(State().progress, success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success) {
    Answer(State().score, success);
}

// Works like AchievementCallbackWrapper, except that an empty result is delivered without a log
// line.
void GameCenterPlatform::ScoreLoaderCallbackWrapper(Ref<System::Array<GcScoreData>> result) {
    PlatformState& s = State();
    if (!s.scoreLoader)
        return;
    if (!result)
        throw System::NullReferenceException();
    auto scores = MakeRef<IScoreArray>(result->Length());
    for (int32_t i = 0; i < result->Length(); ++i)
        (*scores)[i] = (*result)[i].ToScore();
    s.scoreLoader(std::move(scores));
}

void GameCenterPlatform::LeaderboardCallbackWrapper(bool success) {
    Answer(State().leaderboard, success);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool result) {
    Answer(State().resetAchievements, result);
}

// Returns the live list, not a copy. LoadScores appends to it, and push_back may move the
// elements, so do not start a load while iterating over it.
const std::vector<Ref<GcLeaderboard>>& GameCenterPlatform::Boards() {
    return State().boards;
}

// Puts defaults over everything: callbacks, caches, the local user and the boards. A wrapper that
// only the list held is destroyed here, and its destructor disposes of the native record if it has
// one.
void GameCenterPlatform::ResetState() {
    State() = PlatformState();
}

} // namespace TavroEngine::SocialPlatforms::GameCenter

namespace TavroEngine {

namespace {
// Kept on the heap and never deleted, as in State, so that no destructor runs for it at exit.
Ref<SocialPlatforms::ISocialPlatform>& ActiveSlot() {
    static auto* slot = new Ref<SocialPlatforms::ISocialPlatform>();
    return *slot;
}
} // namespace

// Creates the Game Center platform on first use and again after Reset; in between, callers share
// one instance.
Ref<SocialPlatforms::ISocialPlatform> ActivePlatform::Instance() {
    Ref<SocialPlatforms::ISocialPlatform>& active = ActiveSlot();
    if (!active)
        active = MakeRef<SocialPlatforms::GameCenter::GameCenterPlatform>();
    return active;
}

// Drops only the platform object. The callbacks, caches and local user live in PlatformState and
// stay until GameCenterPlatform::ResetState.
void ActivePlatform::Reset() {
    ActiveSlot() = nullptr;
}

Ref<SocialPlatforms::ILocalUser> Social::localUser() {
    return ActivePlatform::Instance()->localUser();
}

// The callback can run before this returns: GameCenterPlatform answers false at once when no user
// is signed in.
void Social::ReportProgress(System::String achievementID, double progress, System::Action<bool> callback) {
    ActivePlatform::Instance()->ReportProgress(std::move(achievementID), progress, std::move(callback));
}

void Social::ShowAchievementsUI() {
    ActivePlatform::Instance()->ShowAchievementsUI();
}

} // namespace TavroEngine

// --- Records ---------------------------------------------------------------------------------------------------------

using namespace TavroEngine::SocialPlatforms;
using namespace TavroEngine::SocialPlatforms::GameCenter;

TAVRO_REGISTER_SCRIPT_TYPE(UserState, "TavroEngine.SocialPlatforms", "UserState", TavroEngine::kEngineAssembly) {
    klass.EnumValue("Online", UserState::Online);
    klass.EnumValue("OnlineAndAway", UserState::OnlineAndAway);
    klass.EnumValue("OnlineAndBusy", UserState::OnlineAndBusy);
    klass.EnumValue("Offline", UserState::Offline);
    klass.EnumValue("Playing", UserState::Playing);
}
TAVRO_REGISTER_SCRIPT_TYPE(UserScope, "TavroEngine.SocialPlatforms", "UserScope", TavroEngine::kEngineAssembly) {
    klass.EnumValue("Global", UserScope::Global);
    klass.EnumValue("FriendsOnly", UserScope::FriendsOnly);
}
TAVRO_REGISTER_SCRIPT_TYPE(TimeScope, "TavroEngine.SocialPlatforms", "TimeScope", TavroEngine::kEngineAssembly) {
    klass.EnumValue("Today", TimeScope::Today);
    klass.EnumValue("Week", TimeScope::Week);
    klass.EnumValue("AllTime", TimeScope::AllTime);
}

namespace TavroEngine::SocialPlatforms {
TAVRO_REGISTER_SCRIPT_CLASS(Range, "TavroEngine.SocialPlatforms", kEngineAssembly) {
    klass.Field<&Range::from>();
    klass.Field<&Range::count>();
}
// The interfaces of the social layer.
TAVRO_REGISTER_SCRIPT_CLASS(IUserProfile, "TavroEngine.SocialPlatforms", kEngineAssembly) {
    klass.Flags(kClassInterface);
}
TAVRO_REGISTER_SCRIPT_CLASS(ILocalUser, "TavroEngine.SocialPlatforms", kEngineAssembly) {
    klass.Flags(kClassInterface);
    // A local user is also a user profile, so that relation between the interfaces is declared
    // here too.
    klass.Implements<IUserProfile>();
}
TAVRO_REGISTER_SCRIPT_CLASS(IAchievement, "TavroEngine.SocialPlatforms", kEngineAssembly) {
    klass.Flags(kClassInterface);
}
TAVRO_REGISTER_SCRIPT_CLASS(IAchievementDescription, "TavroEngine.SocialPlatforms", kEngineAssembly) {
    klass.Flags(kClassInterface);
}
TAVRO_REGISTER_SCRIPT_CLASS(IScore, "TavroEngine.SocialPlatforms", kEngineAssembly) {
    klass.Flags(kClassInterface);
}
TAVRO_REGISTER_SCRIPT_CLASS(ILeaderboard, "TavroEngine.SocialPlatforms", kEngineAssembly) {
    klass.Flags(kClassInterface);
}
TAVRO_REGISTER_SCRIPT_CLASS(ISocialPlatform, "TavroEngine.SocialPlatforms", kEngineAssembly) {
    klass.Flags(kClassInterface);
}

TAVRO_REGISTER_SCRIPT_CLASS(UserProfile, "TavroEngine.SocialPlatforms.Impl", kEngineAssembly) {
    klass.Implements<IUserProfile>();
    // Field takes the name from the C++ member, so renaming the member renames the script field as
    // well; FieldNamed is used where the two must differ.
    klass.Field<&UserProfile::m_UserName>(kFieldPrivate);
    klass.Field<&UserProfile::m_ID>(kFieldPrivate);
    klass.Field<&UserProfile::m_IsFriend>(kFieldPrivate);
    klass.Field<&UserProfile::m_State>(kFieldPrivate);
    klass.Field<&UserProfile::m_Image>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(LocalUser, "TavroEngine.SocialPlatforms.Impl", kEngineAssembly) {
    klass.Implements<ILocalUser>();
    // Only the two flags are listed; the friends array has no entry.
    klass.Field<&LocalUser::m_Authenticated>(kFieldPrivate);
    klass.Field<&LocalUser::m_Underage>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(Achievement, "TavroEngine.SocialPlatforms.Impl", kEngineAssembly) {
    klass.Implements<IAchievement>();
    klass.Field<&Achievement::m_Completed>(kFieldPrivate);
    klass.Field<&Achievement::m_Hidden>(kFieldPrivate);
    // The read-write properties' backing fields keep the property names (the C++ members cannot, beside the
    // interfaces' accessors of those names).
    klass.FieldNamed("id", &Achievement::m_Id);
    klass.FieldNamed("percentCompleted", &Achievement::m_PercentCompleted);
}
TAVRO_REGISTER_SCRIPT_CLASS(AchievementDescription, "TavroEngine.SocialPlatforms.Impl", kEngineAssembly) {
    klass.Implements<IAchievementDescription>();
    klass.Field<&AchievementDescription::m_Title>(kFieldPrivate);
    klass.Field<&AchievementDescription::m_Hidden>(kFieldPrivate);
    klass.Field<&AchievementDescription::m_Points>(kFieldPrivate);
    klass.FieldNamed("id", &AchievementDescription::m_Id);
}
TAVRO_REGISTER_SCRIPT_CLASS(Score, "TavroEngine.SocialPlatforms.Impl", kEngineAssembly) {
    klass.Implements<IScore>();
    klass.Field<&Score::m_FormattedValue>(kFieldPrivate);
    klass.Field<&Score::m_UserID>(kFieldPrivate);
    klass.Field<&Score::m_Rank>(kFieldPrivate);
    // Named after the properties, as in Achievement: scripts see leaderboardID and value. The date
    // member has no entry.
    klass.FieldNamed("leaderboardID", &Score::m_LeaderboardID);
    klass.FieldNamed("value", &Score::m_Value);
}
TAVRO_REGISTER_SCRIPT_CLASS(Leaderboard, "TavroEngine.SocialPlatforms.Impl", kEngineAssembly) {
    klass.Implements<ILeaderboard>();
    klass.Field<&Leaderboard::m_Loading>(kFieldPrivate);
    klass.Field<&Leaderboard::m_MaxRange>(kFieldPrivate);
    klass.Field<&Leaderboard::m_Title>(kFieldPrivate);
    klass.FieldNamed("id", &Leaderboard::m_Id);
    klass.FieldNamed("userScope", &Leaderboard::m_UserScope);
    klass.FieldNamed("range", &Leaderboard::m_Range);
    klass.FieldNamed("timeScope", &Leaderboard::m_TimeScope);
}
} // namespace TavroEngine::SocialPlatforms

namespace TavroEngine::SocialPlatforms::GameCenter {
TAVRO_REGISTER_SCRIPT_CLASS(GcUserProfileData, "TavroEngine.SocialPlatforms.GameCenter", kEngineAssembly) {
    klass.Field<&GcUserProfileData::userName>();
    klass.Field<&GcUserProfileData::userID>();
    klass.Field<&GcUserProfileData::isFriend>();
    klass.Field<&GcUserProfileData::image>();
}
TAVRO_REGISTER_SCRIPT_CLASS(GcAchievementDescriptionData, "TavroEngine.SocialPlatforms.GameCenter", kEngineAssembly) {
    klass.Field<&GcAchievementDescriptionData::m_Identifier>();
    klass.Field<&GcAchievementDescriptionData::m_Title>();
    klass.Field<&GcAchievementDescriptionData::m_Image>();
    klass.Field<&GcAchievementDescriptionData::m_AchievedDescription>();
    klass.Field<&GcAchievementDescriptionData::m_UnachievedDescription>();
    klass.Field<&GcAchievementDescriptionData::m_Hidden>();
    klass.Field<&GcAchievementDescriptionData::m_Points>();
}
TAVRO_REGISTER_SCRIPT_CLASS(GcAchievementData, "TavroEngine.SocialPlatforms.GameCenter", kEngineAssembly) {
    klass.Field<&GcAchievementData::m_Identifier>();
    klass.Field<&GcAchievementData::m_PercentCompleted>();
    klass.Field<&GcAchievementData::m_Completed>();
    klass.Field<&GcAchievementData::m_Hidden>();
    klass.Field<&GcAchievementData::m_LastReportedDate>();
}
TAVRO_REGISTER_SCRIPT_CLASS(GcScoreData, "TavroEngine.SocialPlatforms.GameCenter", kEngineAssembly) {
    klass.Field<&GcScoreData::m_Category>();
    // The halves are separate fields, so whatever fills this record must split the number:
    // 4294967297 is low 1 and high 1.
    klass.Field<&GcScoreData::m_ValueLow>();
    klass.Field<&GcScoreData::m_ValueHigh>();
    klass.Field<&GcScoreData::m_Date>();
    klass.Field<&GcScoreData::m_FormattedValue>();
    klass.Field<&GcScoreData::m_PlayerID>();
    klass.Field<&GcScoreData::m_Rank>();
}
TAVRO_REGISTER_SCRIPT_CLASS(GcLeaderboard, "TavroEngine.SocialPlatforms.GameCenter", kEngineAssembly) {
    klass.Field<&GcLeaderboard::m_InternalLeaderboard>(kFieldPrivate);
    // These four bring results into the wrapper and are registered as methods. Loading, Dispose
    // and the Internal_ calls go the other way, through TAVRO_GC_CALL.
    klass.Method<&GcLeaderboard::SetScores>();
    klass.Method<&GcLeaderboard::SetLocalScore>();
    klass.Method<&GcLeaderboard::SetMaxRange>();
    klass.Method<&GcLeaderboard::SetTitle>();
}
// No fields are listed, because the platform's data lives in PlatformState and not in the object.
TAVRO_REGISTER_SCRIPT_CLASS(GameCenterPlatform, "TavroEngine.SocialPlatforms.GameCenter", kEngineAssembly) {
    klass.Implements<ISocialPlatform>();
}
} // namespace TavroEngine::SocialPlatforms::GameCenter

namespace TavroEngine {
TAVRO_REGISTER_SCRIPT_CLASS(ActivePlatform, "TavroEngine.SocialPlatforms", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Social, "TavroEngine", kEngineAssembly) {}
} // namespace TavroEngine
