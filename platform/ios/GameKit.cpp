/*
 * Turns player, achievement and leaderboard requests into JSON posts to the Game Center service
 * and its answers into plain structs. A request function hands a closure to RunServiceTask; the
 * closure builds the body, goes through GameKitCall, reads the fields with the Gk helpers and
 * calls `done` once. In Authenticate the flag given to `done` means success, while in the other
 * requests it, or the Error built from it, means failure. The signed-in player and the framework's
 * load state are shared by the whole process and are touched under one lock, which is not held
 * while a request runs or a callback is called.
 */
#include "platform/ios/GameKit.h"

#include <mutex>

#include "platform/ios/Base64.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/ServiceClient.h"

namespace ios::gamekit {

namespace {

// Guards the three variables below. It is not recursive, so code holding it must not call another
// function here that takes it.
std::mutex g_GameKitLock;
LocalPlayerState g_LocalPlayer;
bool g_FrameworkLoaded = false;
// Counts load attempts, including those for a wrong path or without a service; unloading does not
// lower it.
int g_FrameworkLoads = 0;
constexpr const char* kFrameworkClasses[] = {"GKLeaderboardViewController", "GKScore",       "GKAchievement",
                                             "GKAchievementDescription",    "GKLeaderboard", "GKPlayer",
                                             "GKAchievementViewController", "GKLocalPlayer"};

// One call: the reply object, or false on any failure (`why`, when given, then says what it was).
bool GameKitCall(const std::string& op, const JsonValue& body, JsonValue& out, std::string* why = nullptr) {
    // The operation name is the last part of the path: "friends" posts to /gamecenter/friends.
    ServiceReply reply = ServicePost("/gamecenter/" + op, WriteJson(body));
    std::string error;
    if (!reply.ok()) {
        if (why != nullptr)
            *why = reply.status == 0
                       ? "The Game Center service could not be reached."
                       : "The Game Center service answered with status " + std::to_string(reply.status) + ".";
        return false;
    }
    // Valid JSON is not enough: an answer such as [] parses but is refused, so after a true return
    // callers can look up members in `out` directly. After a false return `out` may hold something
    // else and must not be read.
    if (!ParseJson(reply.body, out, error) || out.type != JsonValue::Type::kObject) {
        if (why != nullptr)
            *why = "The Game Center service's answer could not be read.";
        return false;
    }
    return true;
}

// A missing member and one of another type read the same, as empty text. GkOptionalText keeps that
// case apart from text that is present but empty.
std::string GkText(const JsonValue& v, const char* key) {
    const JsonValue* m = v.Find(key);
    return m != nullptr && m->type == JsonValue::Type::kString ? m->string : std::string();
}
std::optional<std::string> GkOptionalText(const JsonValue& v, const char* key) {
    const JsonValue* m = v.Find(key);
    if (m == nullptr || m->type != JsonValue::Type::kString)
        return std::nullopt;
    return m->string;
}
// Gives 0 for a missing or non-numeric member, so a caller cannot tell that from a real 0.
double GkNumber(const JsonValue& v, const char* key) {
    const JsonValue* m = v.Find(key);
    return m != nullptr && m->type == JsonValue::Type::kNumber ? m->number : 0;
}
// Only a JSON true counts; the number 1 or the text "true" gives false.
bool GkBool(const JsonValue& v, const char* key) {
    const JsonValue* m = v.Find(key);
    return m != nullptr && m->type == JsonValue::Type::kBool && m->boolean;
}

// The category comes from the caller's query, not from the answer. Whole-number fields arrive as
// doubles and the casts drop any fraction, so 12.9 becomes 12.
Score GkScore(const JsonValue& v, const std::string& category) {
    Score s;
    s.category = category;
    s.playerID = GkText(v, "playerID");
    s.value = int64_t(GkNumber(v, "value"));
    s.date = int64_t(GkNumber(v, "date"));
    s.formattedValue = GkOptionalText(v, "formattedValue");
    s.rank = int32_t(GkNumber(v, "rank"));
    return s;
}

} // namespace

bool Available() { return !ServicesBaseUrl().empty(); }

// True when `path` is the framework's path and the framework is loaded, by this call or an earlier
// one. A wrong path returns false but leaves an already loaded framework loaded.
bool LoadFrameworkBundle(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_GameKitLock);
    ++g_FrameworkLoads;
    if (path == kFrameworkPath && !ServicesBaseUrl().empty())
        g_FrameworkLoaded = true;
    return g_FrameworkLoaded && path == kFrameworkPath;
}

// Knows the listed classes by exact name, and none of them until LoadFrameworkBundle has succeeded
// or after an unload.
bool ClassExists(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_GameKitLock);
    if (!g_FrameworkLoaded)
        return false;
    for (const char* known : kFrameworkClasses)
        if (name == known)
            return true;
    return false;
}

void UnloadFrameworkBundle() {
    std::lock_guard<std::mutex> lock(g_GameKitLock);
    g_FrameworkLoaded = false;
}

int FrameworkBundleLoadCount() {
    std::lock_guard<std::mutex> lock(g_GameKitLock);
    return g_FrameworkLoads;
}

// Returns a copy taken under the lock, so the caller's value does not change when a later sign-in
// replaces the state.
LocalPlayerState LocalPlayer() {
    std::lock_guard<std::mutex> lock(g_GameKitLock);
    return g_LocalPlayer;
}

void ResetLocalPlayer() {
    std::lock_guard<std::mutex> lock(g_GameKitLock);
    g_LocalPlayer = LocalPlayerState();
}

void Authenticate(std::function<void(bool)> done) {
    RunServiceTask([done] {
        JsonValue out;
        const bool ok = GameKitCall("authenticate", JsonObject(), out);
        {
            // This block ends before `done` runs, so the callback can call LocalPlayer() or
            // ResetLocalPlayer() without deadlocking on the lock.
            std::lock_guard<std::mutex> lock(g_GameKitLock);
            // Cleared on failure too: a failed sign-in leaves nobody signed in, and no alias or ID
            // of an earlier player survives into a new one.
            g_LocalPlayer = LocalPlayerState();
            if (ok) {
                g_LocalPlayer.authenticated = true;
                g_LocalPlayer.alias = GkOptionalText(out, "alias");
                g_LocalPlayer.playerID = GkOptionalText(out, "playerID");
                g_LocalPlayer.underage = GkBool(out, "underage");
            }
        }
        done(ok);
    });
}

void LoadFriendIDs(std::function<void(std::vector<std::string>, bool)> done) {
    RunServiceTask([done] {
        JsonValue out;
        std::vector<std::string> ids;
        const bool ok = GameKitCall("friends", JsonObject(), out);
        // `out` is searched only after a successful call. An answer without "ids" is not an error:
        // the callback gets an empty list and false.
        if (const JsonValue* list = ok ? out.Find("ids") : nullptr)
            for (const JsonValue& id : list->array)
                ids.push_back(id.string);
        done(ids, !ok);
    });
}

void LoadPlayers(std::vector<std::string> ids, std::function<void(std::vector<Player>, bool)> done) {
    RunServiceTask([ids, done] {
        JsonValue body = JsonObject(), list = JsonArray();
        for (const std::string& id : ids)
            list.array.push_back(JsonString(id));
        JsonSet(body, "ids", list);
        JsonValue out;
        std::vector<Player> players;
        const bool ok = GameKitCall("players", body, out);
        if (const JsonValue* found = ok ? out.Find("players") : nullptr)
            for (const JsonValue& p : found->array)
                players.push_back({GkText(p, "playerID"), GkText(p, "alias"), GkBool(p, "isFriend")});
        done(players, !ok);
    });
}

// A picture the service answers as Base64 PNG bytes under "png", asked for by one named text.
void LoadPicture(const char* op, const char* key, std::string value, std::function<void(std::string, bool)> done) {
    // `op` and `key` are captured as bare pointers, so they must outlive the task; the callers
    // here pass string literals. `value` is captured as a string of its own.
    RunServiceTask([op, key, value, done] {
        JsonValue body = JsonObject();
        JsonSet(body, key, JsonString(value));
        JsonValue out;
        std::string png;
        // The steps run in order and stop at the first failure, so nothing is decoded after a
        // failed call. A picture that decodes to no bytes counts as a failure as well.
        const bool ok = GameKitCall(op, body, out) && Base64Decode(GkText(out, "png"), png) && !png.empty();
        // On failure the callback gets an empty string, never partly decoded bytes.
        done(ok ? png : std::string(), !ok);
    });
}

void LoadPhoto(std::string playerID, std::function<void(std::string, bool)> done) {
    LoadPicture("photo", "playerID", std::move(playerID), std::move(done));
}

void LoadAchievements(std::function<void(std::vector<Achievement>, Error)> done) {
    RunServiceTask([done] {
        JsonValue out;
        std::vector<Achievement> list;
        std::string why;
        const bool ok = GameKitCall("achievements", JsonObject(), out, &why);
        if (const JsonValue* found = ok ? out.Find("achievements") : nullptr)
            for (const JsonValue& a : found->array) {
                Achievement item;
                item.identifier = GkText(a, "identifier");
                item.percentComplete = GkNumber(a, "percentComplete");
                // Derived here rather than read from the answer: 99.5 is not completed, 100 is.
                item.completed = item.percentComplete >= 100;
                item.lastReportedDate = int64_t(GkNumber(a, "lastReportedDate"));
                list.push_back(item);
            }
        // `why` is filled only when the call failed, so on success the Error is built from false
        // and an empty text.
        done(list, Error(!ok, why));
    });
}

void LoadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>, Error)> done) {
    RunServiceTask([done] {
        JsonValue out;
        std::vector<AchievementDescription> list;
        std::string why;
        const bool ok = GameKitCall("descriptions", JsonObject(), out, &why);
        if (const JsonValue* found = ok ? out.Find("descriptions") : nullptr)
            for (const JsonValue& d : found->array) {
                AchievementDescription item;
                item.identifier = GkText(d, "identifier");
                item.title = GkText(d, "title");
                item.maximumPoints = int32_t(GkNumber(d, "maximumPoints"));
                list.push_back(item);
            }
        done(list, Error(!ok, why));
    });
}

void LoadAchievementDescriptionImage(std::string identifier, std::function<void(std::string, bool)> done) {
    LoadPicture("description-image", "identifier", std::move(identifier), std::move(done));
}

void ReportAchievement(std::string identifier, double percent, bool showsCompletionBanner,
                       std::function<void(bool)> done) {
    RunServiceTask([identifier, percent, showsCompletionBanner, done] {
        JsonValue body = JsonObject(), out;
        JsonSet(body, "identifier", JsonString(identifier));
        JsonSet(body, "percentComplete", JsonNumber(percent));
        // The member is sent only when a banner is wanted; otherwise it is left out rather than
        // sent as false.
        if (showsCompletionBanner)
            JsonSet(body, "showsCompletionBanner", JsonBool(true));
        // Inverted because the callback expects true for failure. The answer's content is not
        // used, but it must still be a JSON object for the report to count as delivered.
        done(!GameKitCall("report", body, out));
    });
}

void ResetAchievements(std::function<void(bool)> done) {
    RunServiceTask([done] {
        JsonValue out;
        done(!GameKitCall("reset", JsonObject(), out));
    });
}

void ReportScore(std::string category, int64_t value, std::function<void(bool)> done) {
    RunServiceTask([category, value, done] {
        JsonValue body = JsonObject(), out;
        JsonSet(body, "category", JsonString(category));
        // JSON numbers are carried as doubles here, which hold whole numbers exactly up to 2^53
        // (9007199254740992) in size.
        JsonSet(body, "value", JsonNumber(double(value)));
        done(!GameKitCall("score", body, out));
    });
}

void LoadLeaderboard(LeaderboardQuery query, std::function<void(LeaderboardResult, Error)> done) {
    RunServiceTask([query, done] {
        JsonValue body = JsonObject(), ids = JsonArray(), out;
        JsonSet(body, "category", JsonString(query.category));
        JsonSet(body, "timeScope", JsonNumber(query.timeScope));
        JsonSet(body, "playerScope", JsonNumber(query.playerScope));
        JsonSet(body, "from", JsonNumber(query.from));
        JsonSet(body, "count", JsonNumber(query.count));
        for (const std::string& id : query.playerIDs)
            ids.array.push_back(JsonString(id));
        // Sent even when the query names no players, as an empty array.
        JsonSet(body, "ids", ids);
        LeaderboardResult result;
        std::string why;
        const bool ok = GameKitCall("leaderboard", body, out, &why);
        // After a failure the result keeps its defaults and the Error tells why. After a success,
        // "scores" or "localScore" may be absent, and the matching part of the result then stays
        // at its default.
        if (ok) {
            if (const JsonValue* scores = out.Find("scores"))
                for (const JsonValue& s : scores->array)
                    result.scores.push_back(GkScore(s, query.category));
            if (const JsonValue* local = out.Find("localScore"))
                result.localPlayerScore = GkScore(*local, query.category);
            result.maxRange = uint32_t(GkNumber(out, "maxRange"));
            result.title = GkText(out, "title");
        }
        done(result, Error(!ok, why));
    });
}

} // namespace ios::gamekit
