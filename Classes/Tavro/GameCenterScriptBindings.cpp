/*
 * Connects the script-side Game Center classes to the native service in both directions. Script
 * calls go out through thin internal-call functions that turn script strings and arrays into UTF-8
 * strings and vectors. Answers come back through one receiver, Deliver, which picks a platform
 * callback or a leaderboard setter by the answer's method name. Two maps carry state between
 * calls: s_Boards ties native handles to leaderboard objects, and s_Textures keeps the texture
 * made for each picture. Installation registers the calls and then sets the receiver; removal
 * unhooks the receiver before it empties the maps.
 */
#include "Classes/Tavro/GameCenterScriptBindings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Tavro/GameCenter.h"
#include "engine/render/api/SocialApi.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"

namespace {

namespace gc = TavroEngine::SocialPlatforms::GameCenter;
using TavroEngine::Texture2D;

// Live leaderboard objects by their native handle: an answer for a handle that is gone reaches nobody.
std::map<uint64_t, gc::GcLeaderboard*> s_Boards;
// The textures made of pictures, so that one picture is one texture.
std::map<const GcPicture*, std::pair<std::shared_ptr<GcPicture>, Obj<Texture2D>>> s_Textures;

// Returns the cached texture of a picture, or builds one and caches it. The key is the picture's
// address, which stays unique because the entry also holds the shared_ptr: while the entry exists,
// no other picture can be allocated at that address. Entries stay until
// RemoveGameCenterScriptBindings clears the map.
Obj<Texture2D> TextureOf(const std::shared_ptr<GcPicture>& picture) {
    // A missing picture gives an empty object, so callers can pass an absent image on without a
    // test of their own.
    if (picture == nullptr)
        return Obj<Texture2D>();
    auto found = s_Textures.find(picture.get());
    // An entry whose texture tests as empty is not used. The code goes on to build a new texture,
    // and the assignment at the end overwrites the entry.
    if (found != s_Textures.end() && found->second.second)
        return found->second.second;
    // A texture of the picture's size (ARGB32, no mipmaps); a photo's PNG encoding is loaded into it.
    Obj<Texture2D> texture =
        Texture2D::Create(picture->width, picture->height, TavroEngine::TextureFormat::ARGB32, false);
    // A placeholder, or a picture without PNG data, keeps the texture as it was created: no pixel
    // is written here.
    if (texture && !picture->placeholder && !picture->png.empty()) {
        // Takes the decoder's output. The decoder asks Prepare for memory of the image's size and
        // writes into the vector that the returned reference points at, so the vector must not be
        // resized before the pixels have been read.
        struct Pixels final : ImageDecodeTarget {
            std::vector<uint8_t> bytes;
            int width = 0, height = 0;
            ImageReference Prepare(int w, int h, int format) override {
                width = w;
                height = h;
                // Four bytes per pixel and no padding between rows: a 3 by 2 image gets 24 bytes
                // with a row stride of 12. The operands are widened to size_t first, so the
                // product is not computed in int.
                bytes.assign(size_t(w) * size_t(h) * 4, 0);
                return ImageReference(w, h, w * 4, format, bytes.data());
            }
        } decoded;
        // The texture was created with the record's size, so a decoded image of another size is
        // not copied. A 128 by 128 PNG in a record that says 64 by 64 leaves the texture blank.
        if (DecodePNG(reinterpret_cast<const uint8_t*>(picture->png.data()), picture->png.size(), decoded) &&
            decoded.width == picture->width && decoded.height == picture->height) {
            for (int y = 0; y < decoded.height; ++y)
                for (int x = 0; x < decoded.width; ++x) {
                    // For a width of 4, the pixel at x = 1, y = 2 starts at byte (2 * 4 + 1) * 4 =
                    // 36. Alpha is the first byte, which is why p[0] goes last into the color.
                    const uint8_t* p = &decoded.bytes[(size_t(y) * decoded.width + x) * 4]; // A, R, G, B
                    texture->SetPixel(x, y, TavroEngine::Color(p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f,
                                                               p[0] / 255.0f));
                }
            // Called once after both loops rather than per pixel.
            texture->Apply(false, false);
        }
    }
    s_Textures[picture.get()] = {picture, texture};
    return texture;
}

System::String Text(const std::string& utf8) {
    return System::String::FromUTF8(utf8);
}

// The records that cross by value come over in their native layouts (Tavro's NUL-terminated UTF-8 texts, a missing
// one as a null pointer) and are made script records by the script API's own conversion, which keeps a missing
// text as null; the layout's texts are released again, also when the conversion raises.
char* NativeText(const std::optional<std::string>& utf8) {
    return utf8 ? gc::NewNativeText(*utf8) : nullptr;
}

// Builds a script record in two steps: the caller's fill writes the native layout, and the script
// type's FromNative converts it. Both script types used here must offer FromNative and
// ReleaseNative for their layout.
template <class Script, class Native, class Fill> Script Crossed(Fill fill) {
    Native native;
    struct Release {
        Native& native;
        ~Release() { Script::ReleaseNative(native); }
    } release{native};
    // The release guard is declared before this call, so its destructor runs on a normal return,
    // after the result has been made, and also when fill or FromNative throws.
    fill(native);
    return Script::FromNative(native);
}

// Copies a script string array into UTF-8 strings in the same order. A null array gives an empty
// vector, so the service cannot tell it from an array of length zero.
std::vector<std::string> Strings(const TavroEngine::SocialPlatforms::StringArray* array) {
    std::vector<std::string> out;
    if (array != nullptr)
        for (int32_t i = 0; i < array->Length(); ++i)
            out.push_back((*array)[i].ToUTF8());
    return out;
}

} // namespace

// Unqualified GcScoreData is the service's record; the gc:: one is the script API's record of the
// same name. Mixing them up changes the direction of the conversion. The lambda may capture by
// reference because Crossed runs it before returning.
gc::GcScoreData GcScriptScore(const GcScoreData& d) {
    return Crossed<gc::GcScoreData, gc::GcScoreDataNative>([&d](gc::GcScoreDataNative& native) {
        // The value crosses as two separate fields and is not joined here.
        native.m_ValueLow = d.valueLow;
        native.m_ValueHigh = d.valueHigh;
        native.m_Date = d.date;
        native.m_Rank = d.rank;
        // These texts are optional. One without a value becomes a null pointer, while one that
        // holds an empty string still goes through NewNativeText.
        native.m_Category = NativeText(d.category);
        native.m_FormattedValue = NativeText(d.formattedValue);
        native.m_PlayerID = NativeText(d.playerID);
    });
}

// Works as GcScriptScore does, with the identifier as the one text that has to be allocated and
// released.
gc::GcAchievementData GcScriptAchievement(const GcAchievementData& d) {
    return Crossed<gc::GcAchievementData, gc::GcAchievementDataNative>([&d](gc::GcAchievementDataNative& native) {
        native.m_PercentCompleted = d.percentComplete;
        native.m_Completed = d.completed;
        native.m_Hidden = d.hidden;
        native.m_LastReportedDate = d.lastReportedDate;
        native.m_Identifier = NativeText(d.identifier);
    });
}

namespace {

// Converts the scores one by one into a script array of the same length and order; no scores give
// an array of length zero, not null.
Ref<System::Array<gc::GcScoreData>> ScriptScores(const std::vector<GcScoreData>& scores) {
    auto array = MakeRef<System::Array<gc::GcScoreData>>(int32_t(scores.size()));
    for (size_t i = 0; i < scores.size(); ++i)
        (*array)[int32_t(i)] = GcScriptScore(scores[i]);
    return array;
}

// Fills the script record directly instead of through a native layout, because the names here are
// plain strings that cannot be missing. The image goes through the texture cache, so the same
// picture object yields the same texture again while its entry is usable.
gc::GcUserProfileData ScriptUser(const GcUserProfileData& d) {
    gc::GcUserProfileData u;
    u.userName = Text(d.userName);
    u.userID = Text(d.userID);
    u.isFriend = d.isFriend;
    u.image = TextureOf(d.image);
    return u;
}

// --- Internal calls --------------------------------------------------------------------------------------------------
void Internal_Authenticate() { GameCenter_Authenticate(); }
bool Internal_Authenticated() { return GameCenter_Authenticated(); }
System::String Internal_UserName() { return Text(GameCenter_UserName()); }
System::String Internal_UserID() { return Text(GameCenter_UserID()); }
bool Internal_Underage() { return GameCenter_Underage(); }
// Gives script a plain pointer. The cache entry made by TextureOf holds the same texture after the
// temporary object here is gone.
Texture2D* Internal_UserImage() { return TextureOf(GameCenter_UserImage()).Get(); }
void Internal_LoadFriends() { GameCenter_LoadFriends(); }
void Internal_LoadUsers(TavroEngine::SocialPlatforms::StringArray* ids) { GameCenter_LoadUsers(Strings(ids)); }
void Internal_LoadAchievementDescriptions() { GameCenter_LoadAchievementDescriptions(); }
void Internal_LoadAchievements() { GameCenter_LoadAchievements(); }
void Internal_ReportProgress(System::String id, double progress) { GameCenter_ReportProgress(id.ToUTF8(), progress); }
void Internal_ReportScore(int64_t score, System::String category) { GameCenter_ReportScore(score, category.ToUTF8()); }
void Internal_LoadScores(System::String category) { GameCenter_LoadScores(category.ToUTF8()); }
void Internal_ShowAchievementsUI() { GameCenter_ShowAchievementsUI(); }
void Internal_ShowLeaderboardUI() { GameCenter_ShowLeaderboardUI(); }
void Internal_ShowSpecificLeaderboardUI(System::String id, int32_t scope) {
    GameCenter_ShowSpecificLeaderboardUI(id.ToUTF8(), scope);
}
void Internal_ResetAllAchievements() { GameCenter_ResetAllAchievements(); }
void Internal_ShowDefaultAchievementBanner(bool value) { GameCenter_ShowDefaultAchievementBanner(value); }

// A new query takes the object's native-pointer field; the earlier record stays tied to the object while its own
// load still answers.
void Track(gc::GcLeaderboard* self, uint64_t handle) {
    // Example: the object holds handle 5 and a new query returns 7. If 5 is still live, both
    // handles lead to this object and late answers for 5 still arrive; if 5 is gone, its entry is
    // dropped and 7 alone remains.
    const uint64_t previous = uint64_t(self->m_InternalLeaderboard);
    if (previous != 0 && !GcLeaderboard_Live(previous))
        s_Boards.erase(previous);
    self->m_InternalLeaderboard = intptr_t(handle);
    s_Boards[handle] = self;
}
void Board_LoadScores(gc::GcLeaderboard* self, System::String category, int32_t from, int32_t count,
                      int32_t playerScope, int32_t timeScope) {
    // The service call is evaluated before Track runs and is given the old handle. Track therefore
    // tests the old handle's liveness as it stands after the new query has begun, while the field
    // still holds the old value.
    Track(self, GcLeaderboard_LoadScores(uint64_t(self->m_InternalLeaderboard), category.ToUTF8(), from, count,
                                         playerScope, timeScope));
}
void Board_LoadScoresWithUsers(gc::GcLeaderboard* self, System::String category, int32_t timeScope,
                               TavroEngine::SocialPlatforms::StringArray* ids) {
    Track(self, GcLeaderboard_LoadScoresWithUsers(uint64_t(self->m_InternalLeaderboard), category.ToUTF8(),
                                                  timeScope, Strings(ids)));
}
// A board that has not queried yet has the handle 0 and reports false without asking the service.
bool Board_Loading(gc::GcLeaderboard* self) {
    return self->m_InternalLeaderboard != 0 && GcLeaderboard_Loading(uint64_t(self->m_InternalLeaderboard));
}
// Frees every record the object still holds (the current one and replaced ones still loading): a disposed object
// hears nothing more.
void Board_Dispose(gc::GcLeaderboard* self) {
    // The whole map is searched because the object's field names its latest handle only, while
    // earlier ones may still be listed. erase returns the next entry, so the iterator is advanced
    // by hand in the other branch.
    for (auto it = s_Boards.begin(); it != s_Boards.end();) {
        if (it->second == self) {
            GcLeaderboard_Dispose(it->first);
            it = s_Boards.erase(it);
        } else {
            ++it;
        }
    }
    // Back to the state before the first query, so Board_Loading answers false.
    self->m_InternalLeaderboard = 0;
}

// --- Answers ---------------------------------------------------------------------------------------------------------
void DeliverToBoard(const GameCenterCall& call) {
    auto found = s_Boards.find(call.leaderboard);
    if (found == s_Boards.end())
        return;
    gc::GcLeaderboard* board = found->second;
    // Answers are matched by the setter's name. A name not listed here, or a SetLocalScore without
    // a score, calls nothing.
    if (call.method == "SetScores")
        board->SetScores(ScriptScores(call.scores));
    else if (call.method == "SetLocalScore" && call.score)
        board->SetLocalScore(GcScriptScore(*call.score));
    else if (call.method == "SetMaxRange")
        board->SetMaxRange(call.maxRange);
    else if (call.method == "SetTitle")
        board->SetTitle(Text(call.title));
}

// Turns one answer into one script call. The service's method names must match these strings
// exactly; an unknown name, or a record answer whose optional record is absent, falls through the
// chain without effect.
void DeliverCall(const GameCenterCall& call) {
    using P = gc::GameCenterPlatform;
    const std::string& m = call.method;
    const int32_t a = call.argument;
    // A nonzero handle means the answer belongs to one leaderboard object.
    // LeaderboardCallbackWrapper is the exception: it carries a handle too, but is a platform
    // callback that ends the load, so it stays in the chain below.
    if (call.leaderboard != 0 && m != "LeaderboardCallbackWrapper") {
        DeliverToBoard(call);
        return;
    }
    if (m == "AuthenticateCallbackWrapper")
        P::AuthenticateCallbackWrapper(a);
    else if (m == "ClearFriends")
        P::ClearFriends(a);
    else if (m == "SetFriends" && call.user)
        P::SetFriends(ScriptUser(*call.user), a);
    else if (m == "SetFriendImage")
        P::SetFriendImage(TextureOf(call.picture), a);
    else if (m == "TriggerFriendsCallbackWrapper")
        P::TriggerFriendsCallbackWrapper(a);
    else if (m == "FriendsCallbackWrapper")
        P::FriendsCallbackWrapper(a);
    else if (m == "ClearUsers")
        P::ClearUsers(a);
    else if (m == "SetUser" && call.user)
        P::SetUser(ScriptUser(*call.user), a);
    else if (m == "SetUserImage")
        P::SetUserImage(TextureOf(call.picture), a);
    else if (m == "TriggerUsersCallbackWrapper")
        P::TriggerUsersCallbackWrapper();
    else if (m == "ClearAchievementDescriptions")
        P::ClearAchievementDescriptions(a);
    else if (m == "SetAchievementDescription" && call.description) {
        gc::GcAchievementDescriptionData d;
        d.m_Identifier = Text(call.description->identifier);
        d.m_Title = Text(call.description->title);
        d.m_AchievedDescription = Text(call.description->achievedDescription);
        d.m_UnachievedDescription = Text(call.description->unachievedDescription);
        d.m_Hidden = call.description->hidden;
        d.m_Points = call.description->points;
        P::SetAchievementDescription(d, a);
    } else if (m == "SetAchievementDescriptionImage")
        P::SetAchievementDescriptionImage(TextureOf(call.picture), a);
    else if (m == "TriggerAchievementDescriptionCallback")
        P::TriggerAchievementDescriptionCallback();
    else if (m == "AchievementCallbackWrapper") {
        // The array is filled completely before the callback sees it, and is empty rather than
        // null when there are no achievements.
        auto array = MakeRef<System::Array<gc::GcAchievementData>>(int32_t(call.achievements.size()));
        for (size_t i = 0; i < call.achievements.size(); ++i)
            (*array)[int32_t(i)] = GcScriptAchievement(call.achievements[i]);
        P::AchievementCallbackWrapper(array);
    } else if (m == "ProgressCallbackWrapper")
        P::ProgressCallbackWrapper(a == 1);
    else if (m == "ScoreCallbackWrapper")
        P::ScoreCallbackWrapper(a == 1);
    else if (m == "ScoreLoaderCallbackWrapper")
        P::ScoreLoaderCallbackWrapper(ScriptScores(call.scores));
    else if (m == "LeaderboardCallbackWrapper") {
        // A replaced record is freed once its load has answered.
        if (call.leaderboard != 0 && !GcLeaderboard_Live(call.leaderboard))
            s_Boards.erase(call.leaderboard);
        // The argument counts as success only when it is exactly 1; 0 or any other number arrives
        // as false. The map entry is removed before this call, so an exception from script code
        // cannot leave it behind.
        P::LeaderboardCallbackWrapper(a == 1);
    }
    else if (m == "TriggerResetAchievementCallback")
        P::TriggerResetAchievementCallback(a == 1);
}

// What the script code raises is reported, as for any script invocation, and does not reach the service's queue.
// The service delivers on the main thread; the thread scope keeps a delivery from any other thread attached.
void Deliver(const GameCenterCall& call) {
    // Opened before the try block, so the scope also covers the logging in the handler.
    ScriptingThreadScope scope;
    try {
        DeliverCall(call);
    } catch (...) {
        LogScriptingException(std::current_exception(), 0, nullptr);
    }
}

} // namespace

void InstallGameCenterScriptBindings() {
// The macro makes the registered name and the function pointer from one token, so a C++ function
// here must be spelled exactly like the script method it serves. Renaming just one side breaks the
// match.
#define TAVRO_GC_PLATFORM(name) RegisterInternalCall("TavroEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #name, &name)
    TAVRO_GC_PLATFORM(Internal_Authenticate);
    TAVRO_GC_PLATFORM(Internal_Authenticated);
    TAVRO_GC_PLATFORM(Internal_UserName);
    TAVRO_GC_PLATFORM(Internal_UserID);
    TAVRO_GC_PLATFORM(Internal_Underage);
    TAVRO_GC_PLATFORM(Internal_UserImage);
    TAVRO_GC_PLATFORM(Internal_LoadFriends);
    TAVRO_GC_PLATFORM(Internal_LoadUsers);
    TAVRO_GC_PLATFORM(Internal_LoadAchievementDescriptions);
    TAVRO_GC_PLATFORM(Internal_LoadAchievements);
    TAVRO_GC_PLATFORM(Internal_ReportProgress);
    TAVRO_GC_PLATFORM(Internal_ReportScore);
    TAVRO_GC_PLATFORM(Internal_LoadScores);
    TAVRO_GC_PLATFORM(Internal_ShowAchievementsUI);
    TAVRO_GC_PLATFORM(Internal_ShowLeaderboardUI);
    TAVRO_GC_PLATFORM(Internal_ShowSpecificLeaderboardUI);
    TAVRO_GC_PLATFORM(Internal_ResetAllAchievements);
    TAVRO_GC_PLATFORM(Internal_ShowDefaultAchievementBanner);
#undef TAVRO_GC_PLATFORM
    // The leaderboard's functions are registered by hand, since their C++ names differ from the
    // script names.
    RegisterInternalCall("TavroEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores", &Board_LoadScores);
    RegisterInternalCall("TavroEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers",
                         &Board_LoadScoresWithUsers);
    RegisterInternalCall("TavroEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading", &Board_Loading);
    RegisterInternalCall("TavroEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose", &Board_Dispose);
    // Set last, so that answers start to arrive only after the internal calls are registered.
    SetGameCenterReceiver(&Deliver);
}

void RemoveGameCenterScriptBindings() {
    // Unhooked first: an answer delivered after the maps were cleared could put new textures into
    // the cache.
    SetGameCenterReceiver(nullptr);
    s_Boards.clear();
    s_Textures.clear();
}
