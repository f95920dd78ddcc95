#include "Classes/Tavro/GameCenter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Classes/TavroAppController.h"
#include "engine/player/TextConversion.h"
#include "platform/ios/Device.h"
#include "platform/ios/GameKit.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/SystemSheets.h"

namespace gk = ios::gamekit;

namespace {

// A date as the platform prints one: "2015-01-02 03:04:05 +0000" (UTC).
std::string GcDateText(int64_t seconds) {
    const std::time_t time = std::time_t(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[40];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &parts);
    return text;
}

// Each loaded score as the console listing shows it: index, player, formatted value, date.
void GcLogScores(const std::vector<gk::Score>& scores) {
    for (size_t i = 0; i < scores.size(); ++i)
        std::printf("Nr %d: %s - %s - %s\n", int(i), scores[i].playerID.c_str(),
                    scores[i].formattedValue.value_or("(null)").c_str(), GcDateText(scores[i].date).c_str());
}

std::mutex g_GcStateLock; // receiver, main thread id, cache, handles, banner flag, screens
GameCenterReceiver g_GcReceiver;
std::thread::id g_GcMainThread = std::this_thread::get_id();
std::recursive_mutex g_GcQueueLock;
std::deque<GameCenterCall> g_GcQueue;
std::shared_ptr<GcPicture> g_GcUserImage;
std::optional<std::map<std::string, gk::Achievement>> g_GcAchievementCache;
bool g_GcBanner = false;
// Leaderboard handles. A handle replaced by a newer load of its owner stays until its own load has answered in
// full, so the owner still hears it; then nothing refers to it and it is freed.
struct GcBoardState {
    bool loading = true;
    bool answered = false; // its LeaderboardCallbackWrapper was delivered
    bool replaced = false;
};
std::map<uint64_t, GcBoardState> g_GcBoards;
uint64_t g_GcNextBoard = 1;
// Bumped by a reset, so answers of an earlier session are dropped.
std::atomic<uint64_t> g_GcSession{1};

bool GcSystemAtLeast(const char* version) {
    return ios::Device::Current().SystemVersionAtLeast(version);
}

// GameKit's classes, found by name once its framework bundle is loaded. The lookup is marked done whether or not the
// bundle loaded; a use whose class is still empty runs it again, so GameKit that comes later is still found. Its own
// lock: the availability test runs under the state lock too.
enum GcClass {
    kGcLeaderboardViewController,
    kGcScore,
    kGcAchievement,
    kGcAchievementDescription,
    kGcLeaderboard,
    kGcPlayer,
    kGcAchievementViewController,
    kGcLocalPlayer,
    kGcClassCount
};
constexpr const char* kGcClassNames[kGcClassCount] = {"GKLeaderboardViewController", "GKScore",       "GKAchievement",
                                                      "GKAchievementDescription",    "GKLeaderboard", "GKPlayer",
                                                      "GKAchievementViewController", "GKLocalPlayer"};
std::mutex g_GcClassLock;
bool g_GcClassesLookedUp = false;
bool g_GcClassFound[kGcClassCount] = {};

void GcLookUpClasses() {
    const bool loaded = gk::LoadFrameworkBundle(gk::kFrameworkPath);
    for (int i = 0; i < kGcClassCount; ++i)
        g_GcClassFound[i] = loaded && gk::ClassExists(kGcClassNames[i]);
    g_GcClassesLookedUp = true;
}

// Whether GameKit has the class a use needs.
bool GcHasClass(GcClass klass) {
    std::lock_guard<std::mutex> lock(g_GcClassLock);
    if (!g_GcClassesLookedUp || !g_GcClassFound[klass])
        GcLookUpClasses();
    return g_GcClassFound[klass];
}

// A query's use of its class: GameKit is looked up again while the class is still empty. The query then goes to the
// platform, which without GameKit answers its empty value (an error, no records).
void GcNeedClass(GcClass klass) {
    (void)GcHasClass(klass);
}

// GameKit is there (its local-player class was found) and the system is new enough for it (GameCenter came with
// 4.1).
bool GcAvailable() {
    return GcHasClass(kGcLocalPlayer) && GcSystemAtLeast("4.1");
}

// Player photos (and the completion banner of a new achievement) came with 5.0.
bool GcHasPhotos() {
    return GcSystemAtLeast("5.0");
}

void GcDeliver(const GameCenterCall& call) {
    GameCenterReceiver receiver;
    {
        std::lock_guard<std::mutex> lock(g_GcStateLock);
        // A leaderboard's answers are checked again on delivery: it may have been disposed since they were made.
        if (call.leaderboard != 0) {
            auto it = g_GcBoards.find(call.leaderboard);
            if (it == g_GcBoards.end())
                return;
            if (call.method == "LeaderboardCallbackWrapper") {
                it->second.answered = true;
                if (it->second.replaced)
                    g_GcBoards.erase(it);
            }
        }
        receiver = g_GcReceiver;
    }
    if (receiver)
        receiver(call);
}

// At once on the main thread; from any other thread, in a later main-thread turn (same order).
void GcDirect(GameCenterCall call) {
    const uint64_t session = g_GcSession;
    if (std::this_thread::get_id() == g_GcMainThread) {
        GcDeliver(call);
        return;
    }
    ios::RunLoop::Main().Async([call = std::move(call), session] {
        if (session == g_GcSession)
            GcDeliver(call);
    });
}

// Queues an answer of the session that asked; answers of a session that was reset meanwhile are dropped.
void GcQueueFor(uint64_t session, std::string method, int32_t argument = GameCenterCall::kNoArgument);

void GcQueue(std::string method, int32_t argument = GameCenterCall::kNoArgument) {
    GameCenterCall call;
    call.method = std::move(method);
    call.argument = argument;
    std::lock_guard<std::recursive_mutex> lock(g_GcQueueLock);
    g_GcQueue.push_back(std::move(call));
}

void GcQueueFor(uint64_t session, std::string method, int32_t argument) {
    if (session == g_GcSession)
        GcQueue(std::move(method), argument);
}

// The "done" of an answer whose data went through GcDirect: off the main thread it is queued from a main-thread
// turn behind the data's own, so the frame's flush can never hand it over before the data it announces.
void GcQueueBehindDirect(GameCenterCall call) {
    const uint64_t session = g_GcSession;
    auto queue = [call = std::move(call), session]() mutable {
        if (session != g_GcSession)
            return;
        std::lock_guard<std::recursive_mutex> lock(g_GcQueueLock);
        g_GcQueue.push_back(std::move(call));
    };
    if (std::this_thread::get_id() == g_GcMainThread)
        queue();
    else
        ios::RunLoop::Main().Async(std::move(queue));
}

GameCenterCall GcCall(const char* method, int32_t argument = GameCenterCall::kNoArgument) {
    GameCenterCall call;
    call.method = method;
    call.argument = argument;
    return call;
}

std::shared_ptr<GcPicture> GcPlaceholder() {
    return std::make_shared<GcPicture>();
}

// Identifiers from script code become platform texts one by one (NSStringFromStdString).
std::vector<std::string> GcPlatformTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string& text : texts)
        out.push_back(NSStringFromStdString(text));
    return out;
}

} // namespace

// A texture sized to the photo (its PNG header). Only an error that came without a photo gives the placeholder: a
// photo that came with an error is still the player's picture. Bytes that are no PNG have no size to take.
std::shared_ptr<GcPicture> GcPictureFromPhoto(const std::string& png, bool error) {
    if ((error && png.empty()) || png.size() < 24 || png.compare(1, 3, "PNG") != 0)
        return GcPlaceholder();
    auto picture = std::make_shared<GcPicture>();
    auto word = [&](size_t at) {
        return int32_t((uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                       (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3])));
    };
    picture->width = word(16);
    picture->height = word(20);
    picture->placeholder = false;
    picture->png = png;
    return picture;
}

namespace {

GcScoreData GcScoreRecord(const gk::Score& s) {
    GcScoreData d = GcScoreData::FromValue(s.value);
    d.category = s.category;
    d.date = int32_t(s.date);
    d.formattedValue = s.formattedValue;
    d.playerID = s.playerID;
    d.rank = s.rank;
    return d;
}

// An empty list (no IDs, no players, or a failed request): the managed list is cleared, so the previous load's
// players are not handed out again, then the end; a friends load tells whether it succeeded.
void GcEndEmptyUsers(bool friends, bool failed) {
    GcDirect(GcCall(friends ? "ClearFriends" : "ClearUsers", 0));
    GcQueueBehindDirect(friends ? GcCall("TriggerFriendsCallbackWrapper", failed ? 0 : 1)
                                : GcCall("TriggerUsersCallbackWrapper"));
}

// Friends (true) or users: the players' records, then their photos; the end comes when every photo of this load
// has answered.
void GcLoadUsers(std::vector<std::string> ids, bool friends) {
    GcNeedClass(kGcPlayer);
    const char* endMethod = friends ? "TriggerFriendsCallbackWrapper" : "TriggerUsersCallbackWrapper";
    const int32_t endArgument = friends ? 1 : GameCenterCall::kNoArgument;
    if (ids.empty()) {
        GcEndEmptyUsers(friends, false);
        return;
    }
    const uint64_t session = g_GcSession;
    gk::LoadPlayers(ids, [friends, endMethod, endArgument, session](std::vector<gk::Player> players, bool error) {
        if (session != g_GcSession)
            return;
        if (error || players.empty()) {
            GcEndEmptyUsers(friends, error);
            return;
        }
        GcDirect(GcCall(friends ? "ClearFriends" : "ClearUsers", int32_t(players.size())));
        auto remaining = std::make_shared<std::atomic<size_t>>(players.size());
        const bool photos = GcHasPhotos();
        for (size_t i = 0; i < players.size(); ++i) {
            GameCenterCall set = GcCall(friends ? "SetFriends" : "SetUser", int32_t(i));
            set.user = GcUserProfileData{players[i].alias, players[i].playerID, players[i].isFriend ? 1 : 0,
                                         photos ? nullptr : GcPlaceholder()};
            GcDirect(set);
        }
        if (!photos) {
            // No photos to wait for: the end follows the records.
            GcQueueBehindDirect(GcCall(endMethod, endArgument));
            return;
        }
        for (size_t i = 0; i < players.size(); ++i)
            gk::LoadPhoto(players[i].playerID,
                          [i, friends, remaining, endMethod, endArgument, session](std::string png, bool photoError) {
                              if (session != g_GcSession)
                                  return;
                              GameCenterCall image = GcCall(friends ? "SetFriendImage" : "SetUserImage", int32_t(i));
                              image.picture = GcPictureFromPhoto(png, photoError);
                              GcDirect(image);
                              if (--*remaining == 0)
                                  GcQueueBehindDirect(GcCall(endMethod, endArgument));
                          });
    });
}

void GcCachedReport(const std::string& identifier, double percent) {
    std::unique_lock<std::mutex> lock(g_GcStateLock);
    auto& cache = *g_GcAchievementCache;
    bool banner = false;
    auto it = cache.find(identifier);
    if (it != cache.end()) {
        if (it->second.percentComplete >= 100 || percent <= it->second.percentComplete) {
            lock.unlock();
            GcQueue("ProgressCallbackWrapper", 0);
            return;
        }
        it->second.percentComplete = percent;
    } else {
        gk::Achievement created;
        created.identifier = identifier;
        created.percentComplete = percent;
        cache[identifier] = created;
        // Only an achievement made here carries the banner setting.
        banner = g_GcBanner && GcHasPhotos();
    }
    lock.unlock();
    const uint64_t session = g_GcSession;
    gk::ReportAchievement(identifier, percent, banner,
                          [session](bool error) { GcQueueFor(session, "ProgressCallbackWrapper", error ? 0 : 1); });
}

void GcLoadBoard(uint64_t handle, gk::LeaderboardQuery query) {
    GcNeedClass(kGcLeaderboard);
    const uint64_t session = g_GcSession;
    gk::LoadLeaderboard(query, [handle, session](gk::LeaderboardResult result, gk::Error error) {
        if (session != g_GcSession)
            return;
        {
            std::lock_guard<std::mutex> lock(g_GcStateLock);
            auto it = g_GcBoards.find(handle);
            if (it == g_GcBoards.end())
                return; // disposed while loading: nobody to tell
            it->second.loading = false;
        }
        GameCenterCall done = GcCall("LeaderboardCallbackWrapper", error ? 0 : 1);
        done.leaderboard = handle;
        if (error) {
            // A failed load tells its owner nothing but the failure; what it held before stays.
            std::printf("Failed to load scores %s\n", error.description.c_str());
            GcQueueBehindDirect(done);
            return;
        }
        GcLogScores(result.scores);
        GameCenterCall scores = GcCall("SetScores");
        scores.leaderboard = handle;
        for (const gk::Score& s : result.scores)
            scores.scores.push_back(GcScoreRecord(s));
        GcDirect(scores);
        if (result.localPlayerScore) {
            GameCenterCall local = GcCall("SetLocalScore");
            local.leaderboard = handle;
            local.score = GcScoreRecord(*result.localPlayerScore);
            GcDirect(local);
        }
        GameCenterCall range = GcCall("SetMaxRange");
        range.leaderboard = handle;
        range.maxRange = result.maxRange;
        GcDirect(range);
        GameCenterCall title = GcCall("SetTitle");
        title.leaderboard = handle;
        title.title = result.title;
        GcDirect(title);
        // The end is a queued answer behind the owner's setters.
        GcQueueBehindDirect(done);
    });
}

uint64_t GcNewBoard(uint64_t previous) {
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    // The earlier handle keeps its load: its answers still reach the owner, and it goes once they are all in.
    if (auto it = g_GcBoards.find(previous); it != g_GcBoards.end()) {
        if (it->second.answered)
            g_GcBoards.erase(it);
        else
            it->second.replaced = true;
    }
    const uint64_t handle = g_GcNextBoard++;
    g_GcBoards[handle] = GcBoardState{};
    return handle;
}

} // namespace

GcScoreData GcScoreData::FromValue(int64_t value) {
    GcScoreData d;
    d.valueLow = int32_t(uint32_t(uint64_t(value)));
    d.valueHigh = int32_t(uint32_t(uint64_t(value) >> 32));
    return d;
}

void SetGameCenterReceiver(GameCenterReceiver receiver) {
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    g_GcReceiver = std::move(receiver);
}

void GameCenter_Authenticate() {
    if (!GcAvailable()) {
        GcDirect(GcCall("AuthenticateCallbackWrapper", 0));
        return;
    }
    if (gk::LocalPlayer().authenticated) {
        GcDirect(GcCall("AuthenticateCallbackWrapper", 1));
        return;
    }
    const uint64_t session = g_GcSession;
    gk::Authenticate([session](bool authenticated) {
        if (session != g_GcSession)
            return;
        if (!authenticated) {
            GcQueue("AuthenticateCallbackWrapper", 0);
            return;
        }
        if (!GcHasPhotos()) {
            {
                std::lock_guard<std::mutex> lock(g_GcStateLock);
                g_GcUserImage = GcPlaceholder();
            }
            GcQueue("AuthenticateCallbackWrapper", 1);
            return;
        }
        gk::LoadPhoto(EngineStringFromNSString(gk::LocalPlayer().playerID), [session](std::string png, bool error) {
            if (session != g_GcSession)
                return;
            {
                std::lock_guard<std::mutex> lock(g_GcStateLock);
                g_GcUserImage = GcPictureFromPhoto(png, error);
            }
            GcQueue("AuthenticateCallbackWrapper", 1);
        });
    });
}

bool GameCenter_Authenticated() {
    return GcAvailable() && gk::LocalPlayer().authenticated;
}
std::string GameCenter_UserName() {
    return GcAvailable() ? EngineStringFromNSString(gk::LocalPlayer().alias) : std::string();
}
std::string GameCenter_UserID() {
    return GcAvailable() ? EngineStringFromNSString(gk::LocalPlayer().playerID) : std::string();
}
bool GameCenter_Underage() {
    return GcAvailable() && gk::LocalPlayer().underage;
}

std::shared_ptr<GcPicture> GameCenter_UserImage() {
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    if (GameCenter_Authenticated() && g_GcUserImage)
        return g_GcUserImage;
    g_GcUserImage = GcPlaceholder();
    return g_GcUserImage;
}

void GameCenter_LoadFriends() {
    if (!GameCenter_Authenticated()) {
        GcDirect(GcCall("FriendsCallbackWrapper", 0));
        return;
    }
    const uint64_t session = g_GcSession;
    gk::LoadFriendIDs([session](std::vector<std::string> ids, bool error) {
        if (session != g_GcSession)
            return;
        if (error)
            GcEndEmptyUsers(true, true);
        else
            GcLoadUsers(ids, true);
    });
}

void GameCenter_LoadUsers(const std::vector<std::string>& userIDs) {
    GcLoadUsers(GcPlatformTexts(userIDs), false);
}

void GameCenter_LoadAchievementDescriptions() {
    GcNeedClass(kGcAchievementDescription);
    const uint64_t session = g_GcSession;
    gk::LoadAchievementDescriptions([session](std::vector<gk::AchievementDescription> list, gk::Error error) {
        if (session != g_GcSession)
            return;
        if (error) {
            std::printf("Failed to load achievement descriptions %s\n", error.description.c_str());
            GcQueue("ClearAchievementDescriptions", 0);
            GcQueue("TriggerAchievementDescriptionCallback");
            return;
        }
        GcDirect(GcCall("ClearAchievementDescriptions", int32_t(list.size())));
        if (list.empty()) {
            GcQueueBehindDirect(GcCall("TriggerAchievementDescriptionCallback"));
            return;
        }
        // Each description is handed over and its image asked for in the same step; a loaded image reaches its
        // description, and the end comes once every image request of this load has answered (a description without
        // an image only counts).
        auto remaining = std::make_shared<std::atomic<size_t>>(list.size());
        auto answered = [remaining, session](size_t index, const std::string& png, bool imageError) {
            if (session != g_GcSession)
                return;
            if (!imageError) {
                GameCenterCall image = GcCall("SetAchievementDescriptionImage", int32_t(index));
                image.picture = GcPictureFromPhoto(png, false);
                GcDirect(image);
            }
            if (--*remaining == 0)
                GcQueueBehindDirect(GcCall("TriggerAchievementDescriptionCallback"));
        };
        for (size_t i = 0; i < list.size(); ++i) {
            GameCenterCall set = GcCall("SetAchievementDescription", int32_t(i));
            const gk::AchievementDescription& d = list[i];
            set.description = GcAchievementDescriptionData{d.identifier,          d.title,
                                                           d.achievedDescription, d.unachievedDescription,
                                                           d.hidden ? 1 : 0,      d.maximumPoints};
            GcDirect(set);
            gk::LoadAchievementDescriptionImage(
                d.identifier, [i, answered](std::string png, bool imageError) { answered(i, png, imageError); });
        }
    });
}

void GameCenter_LoadAchievements() {
    GcNeedClass(kGcAchievement);
    const uint64_t session = g_GcSession;
    gk::LoadAchievements([session](std::vector<gk::Achievement> list, gk::Error error) {
        if (session != g_GcSession)
            return;
        GameCenterCall call = GcCall("AchievementCallbackWrapper");
        if (error) {
            std::printf("Failed to load achievements %s\n", error.description.c_str());
        } else {
            std::map<std::string, gk::Achievement> cache;
            for (const gk::Achievement& a : list) {
                std::printf("Nr %d: %s - %d - %s\n", int(call.achievements.size()), a.identifier.c_str(),
                            a.completed ? 1 : 0, GcDateText(a.lastReportedDate).c_str());
                cache[a.identifier] = a;
                call.achievements.push_back({a.identifier, a.percentComplete, a.completed ? 1 : 0, a.hidden ? 1 : 0,
                                             int32_t(a.lastReportedDate)});
            }
            std::lock_guard<std::mutex> lock(g_GcStateLock);
            g_GcAchievementCache = std::move(cache);
        }
        GcDirect(call);
    });
}

void GameCenter_ReportProgress(const std::string& scriptIdentifier, double percent) {
    GcNeedClass(kGcAchievement);
    // The platform's text keys the cache as it names the achievement to GameKit.
    const std::string identifier = NSStringFromStdString(scriptIdentifier);
    bool cached;
    {
        std::lock_guard<std::mutex> lock(g_GcStateLock);
        cached = g_GcAchievementCache.has_value();
    }
    // With a cache the report runs once, at once; only without one are the achievements loaded first. A second
    // run after a reload would answer the same request twice.
    if (cached) {
        GcCachedReport(identifier, percent);
        return;
    }
    const uint64_t session = g_GcSession;
    gk::LoadAchievements([identifier, percent, session](std::vector<gk::Achievement> list, bool error) {
        // A failed load is ignored: no cache is made and nothing is reported, so the next report loads again.
        if (session != g_GcSession || error)
            return;
        {
            std::lock_guard<std::mutex> lock(g_GcStateLock);
            if (!g_GcAchievementCache) {
                g_GcAchievementCache.emplace();
                for (const gk::Achievement& a : list)
                    (*g_GcAchievementCache)[a.identifier] = a;
            }
        }
        GcCachedReport(identifier, percent);
    });
}

void GameCenter_ResetAllAchievements() {
    GcNeedClass(kGcAchievement);
    const uint64_t session = g_GcSession;
    gk::ResetAchievements(
        [session](bool error) { GcQueueFor(session, "TriggerResetAchievementCallback", error ? 0 : 1); });
}

void GameCenter_ShowDefaultAchievementBanner(bool value) {
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    g_GcBanner = value;
}

void GameCenter_ReportScore(int64_t value, const std::string& category) {
    GcNeedClass(kGcScore);
    const uint64_t session = g_GcSession;
    gk::ReportScore(NSStringFromStdString(category), value,
                    [session](bool error) { GcQueueFor(session, "ScoreCallbackWrapper", error ? 0 : 1); });
}

void GameCenter_LoadScores(const std::string& category) {
    GcNeedClass(kGcLeaderboard);
    gk::LeaderboardQuery query;
    query.category = NSStringFromStdString(category);
    query.timeScope = 2;
    query.from = 1;
    query.count = 1;
    const uint64_t session = g_GcSession;
    gk::LoadLeaderboard(query, [session](gk::LeaderboardResult result, gk::Error error) {
        if (session != g_GcSession)
            return;
        if (error)
            std::printf("Failed to load scores %s\n", error.description.c_str());
        else
            GcLogScores(result.scores);
        GameCenterCall call = GcCall("ScoreLoaderCallbackWrapper");
        for (const gk::Score& s : result.scores)
            call.scores.push_back(GcScoreRecord(s));
        GcDirect(call);
    });
}

namespace {

// Presents GameCenter's screens over the application controller's root view controller (not the key window's, which
// is another while the splash screen is up) and takes one down
// when the player is done with it. Made on first use; main thread (the show bindings run there).
class GcScreenPresenter {
public:
    void Present(std::unique_ptr<gk::GameCenterViewController> screen) {
        // Screens already taken down go now (the platform holds them until they have disappeared).
        m_Screens.erase(std::remove_if(m_Screens.begin(), m_Screens.end(),
                                       [](const auto& s) { return s->PresentingViewController() == nullptr; }),
                        m_Screens.end());
        TavroAppController* app = TavroAppController::Current();
        ios::ViewController* root = app != nullptr ? app->rootViewController() : nullptr;
        if (root == nullptr)
            return;
        screen->gameCenterDelegate = [](gk::GameCenterViewController& done) {
            if (ios::ViewController* presenting = done.PresentingViewController())
                presenting->DismissViewController(true);
        };
        if (root->PresentViewController(screen.get(), true))
            m_Screens.push_back(std::move(screen));
    }
    // Takes every screen down and forgets them (a reset).
    void Clear() {
        for (const auto& s : m_Screens)
            if (ios::ViewController* presenting = s->PresentingViewController())
                presenting->DismissViewController(false);
        m_Screens.clear();
    }

private:
    std::vector<std::unique_ptr<gk::GameCenterViewController>> m_Screens;
};

GcScreenPresenter* g_GcPresenter = nullptr;

GcScreenPresenter& GcPresenter() {
    if (g_GcPresenter == nullptr)
        g_GcPresenter = new GcScreenPresenter();
    return *g_GcPresenter;
}

} // namespace

void GameCenter_ShowAchievementsUI() {
    if (!GcHasClass(kGcAchievementViewController))
        return; // no GameKit, no screen of it
    GcPresenter().Present(std::make_unique<gk::AchievementViewController>());
}

void GameCenter_ShowLeaderboardUI() {
    if (!GcHasClass(kGcLeaderboardViewController))
        return;
    auto screen = std::make_unique<gk::LeaderboardViewController>();
    screen->timeScope = 2;
    GcPresenter().Present(std::move(screen));
}

void GameCenter_ShowSpecificLeaderboardUI(const std::string& category, int32_t timeScope) {
    if (!GcHasClass(kGcLeaderboardViewController))
        return;
    auto screen = std::make_unique<gk::LeaderboardViewController>();
    screen->category = NSStringFromStdString(category);
    screen->timeScope = timeScope;
    GcPresenter().Present(std::move(screen));
}

uint64_t GcLeaderboard_LoadScores(uint64_t previous, const std::string& category, int32_t from, int32_t count,
                                  int32_t playerScope, int32_t timeScope) {
    const uint64_t handle = GcNewBoard(previous);
    GcLoadBoard(handle, {NSStringFromStdString(category), timeScope, playerScope, from, count, {}});
    return handle;
}

uint64_t GcLeaderboard_LoadScoresWithUsers(uint64_t previous, const std::string& category, int32_t timeScope,
                                           const std::vector<std::string>& userIDs) {
    const uint64_t handle = GcNewBoard(previous);
    GcLoadBoard(handle, {NSStringFromStdString(category), timeScope, 0, 1, 10, GcPlatformTexts(userIDs)});
    return handle;
}

bool GcLeaderboard_Loading(uint64_t handle) {
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    auto it = g_GcBoards.find(handle);
    return it != g_GcBoards.end() && it->second.loading;
}

bool GcLeaderboard_Live(uint64_t handle) {
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    return g_GcBoards.count(handle) != 0;
}

void GcLeaderboard_Dispose(uint64_t handle) {
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    g_GcBoards.erase(handle);
}

size_t GcLeaderboardLiveCount() {
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    return g_GcBoards.size();
}

void FlushGameCenterCallbacks() {
    // The script code runs with the queue locked; the lock is recursive, so what it asks for may queue again.
    std::lock_guard<std::recursive_mutex> lock(g_GcQueueLock);
    if (g_GcQueue.empty())
        return;
    const GameCenterCall call = std::move(g_GcQueue.front());
    g_GcQueue.pop_front();
    GcDeliver(call);
}

std::recursive_mutex& GameCenterQueueLock() {
    return g_GcQueueLock;
}

size_t QueuedGameCenterCallbackCount() {
    std::lock_guard<std::recursive_mutex> lock(g_GcQueueLock);
    return g_GcQueue.size();
}

void ResetGameCenter() {
    ++g_GcSession;
    {
        std::lock_guard<std::recursive_mutex> lock(g_GcQueueLock);
        g_GcQueue.clear();
    }
    std::lock_guard<std::mutex> lock(g_GcStateLock);
    g_GcMainThread = std::this_thread::get_id();
    g_GcUserImage.reset();
    g_GcAchievementCache.reset();
    g_GcBanner = false;
    g_GcBoards.clear();
    if (g_GcPresenter != nullptr)
        g_GcPresenter->Clear();
    gk::ResetLocalPlayer();
    // A new process: GameKit is looked up anew.
    std::lock_guard<std::mutex> classLock(g_GcClassLock);
    g_GcClassesLookedUp = false;
    std::fill(std::begin(g_GcClassFound), std::end(g_GcClassFound), false);
    gk::UnloadFrameworkBundle();
}
