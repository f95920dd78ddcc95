// The local test game server as a program, for running the player against loopback servers (scripts/run-world.sh).
//
//   gameserver [--manifest <server folder>] [--fixtures <folder>] [--lifetime SECONDS] [--log FILE]
//              [--raise NAME]... [--apple-judging] [--fail-launch N] [--session ID:KEY]
//              [--roulette-interrupt MISSION] [--information-update-time TIME] [--campaign-login-bonus]
//              [--bonus-time MINUTES] [--refuse PATH=CODE]... [--record PATH=FILE]... [--custom-tutorial]
//              [--fever-point N] [--server-time TIME] [--login-bonus-day N] [--custom-stock]
//              [--custom-tickets] [--custom-shortage] [--custom-new-weapon] [--custom-hoard]
//              [--custom-orbium] [--custom-weapon-orbium] [--custom-many-orbium]
//              [--custom-equipment]
//              [--custom-great-success]
//              [--custom-veyl] [--custom-veyl-campaign] [--plain-campaign] [--raids] [--ranking-result] [--gifts]
//              [--orbium-gifts] [--achievements]
//              [--serial-code CODE] [--friends] [--friend-box-full] [--supporter-talks] [--full-weapon-box]
//              [--invite-code CODE] [--nationalities] [--user-icons] [--state FILE] [--custom-tutorial-stage NAME]
//              [--crystals N] [--gasoline N] [--gem-gifts N] [--keep-state FILE] [--seed N]
// The --roulette-interrupt to --bonus-time switches are what the login reply announces (TestGameServer::LoginSwitches).
// --custom-tutorial starts the player with every part of the customisation tutorial pending, --custom-tutorial-stage
// NAME with only that stage of it (TestGameServer::SetCustomTutorialStage); --fever-point N gives
// the fever record's gauge point; --login-bonus-day N gives the login bonus of day N of a seven-day round at the
// first login of each server day (a new player's character creation is its first); --custom-hoard the material sale's figures past the 32-bit range
// (TestGameServer::SetCustomHoard); --custom-stock gives the over-limit's
// stock (TestGameServer::SetCustomStock), --custom-tickets the strengthen tickets (TestGameServer::SetCustomTickets),
// --custom-shortage the strengthen previews' shortages of materials and Kor (TestGameServer::SetCustomShortage),
// --custom-new-weapon the weapon Ember Sabre marked new (TestGameServer::SetCustomNewWeapon),
// --custom-orbium the player's orbium (TestGameServer::SetCustomOrbium);
// --custom-many-orbium the weapon's slots with 13 more orbium (TestGameServer::SetCustomManyOrbium);
// --custom-equipment has gift receipts list equipment to work on (TestGameServer::SetCustomEquipment);
// --custom-great-success makes every bike creation a great success, --custom-veyl gives the player the customisation
// veyl stones and crumbs, --custom-veyl-campaign runs a veyl composition campaign (the home's first banner),
// --plain-campaign a plain campaign in its place (its menu link names a screen that is not built). --raids runs the
// raid period with the fixtures' raids (RankingRaidRoutes.cpp); --ranking-result has the login announce the ranking
// event's first-half result. --gifts fills the present box with TestGameServer::WorldGiftBox (--orbium-gifts adds an
// orbium of every skill kind, TestGameServer::AddOrbiumGifts), --achievements gives
// TestGameServer::WorldAchievements, --serial-code CODE a serial code that redeems TestGameServer::WorldSerialPresents
// once, --friends the friends, requests and searchable users of TestGameServer::SetWorldFriends (--friend-box-full
// with no room for another), --supporter-talks
// the supporters' lines of TestGameServer::SetWorldSupporterTalks, --full-weapon-box the gifts and the full weapon box
// of TestGameServer::SetWorldFullWeaponBox, --invite-code CODE the invite programme of TestGameServer::SetWorldInvites.
// --nationalities the nationalities of TestGameServer::SetWorldNationalities, --user-icons the icons of
// TestGameServer::SetWorldUserIcons. --crystals N starts the player with N gems, --gasoline N with N gasoline in the
// tank (refilling from there with the server clock; TestGameServer::SetGasoline). --gem-gifts N adds N gifts of one gem
// each to the present box (TestGameServer::WorldGemGifts), beside the gifts of --gifts or --full-weapon-box.
// --keep-state FILE keeps the player between runs (a person's play in a window): the calls FILE holds are played
// again before the server listens, and every call answered is added to it (TestGameServer::KeepState).
// --seed N seeds the server's draws (the reward roulette's stoppable pockets, drawn by its rows' pocket weights;
// TestGameServer::SetDrawSeed); without it they start from a fixed seed, the same every run.
// --state appends, after every request, its path and the player's record in brief
// (TestGameServer::StateLine) to FILE, one line each, for a test that checks what each call left behind.
// --record appends the call's own fields (the data the session layer sealed, never the session id or key) of every
// request of PATH to FILE, one JSON object a line, for a test that checks what a flow sent. --server-time sets the
// clock the replies report ("yyyy/MM/dd HH:mm:ss", or a 'T' for the space; default 2026/12/17 10:00:00), so that a
// test can start just before a daily chapter's start. --running-clock makes that clock run on from there with the
// wall clock (a person playing in a window: every reply's time moves on, so the game's countdowns count down across
// replies); without it every reply tells the same time, as the tests' timelines expect.
// With a manifest, the launch reply lists its bundles' server file names and versions and its store-review switch,
// so the versions the player is told agree with what the asset server serves; a first mission (the tutorial's
// prologue) whose bundle the manifest lacks stops it with the bundle named. --raise tells one version higher for
// the bundle NAME (a manifest name), --apple-judging sets the store-review switch, --fail-launch answers the first N
// launch requests with HTTP 500. --session opens a session with that id and 16-character key at start, as a login
// would (for a driver that starts a mission without logging in). --fixtures names the folder of its data (default the
// source tree's content/fixtures); one that does not load stops it with the file and row named. Every request is
// printed as one line, "<path> http=<status> result=<code>" (no session ids, keys or bodies), and also appended to the
// --log file. The payload key is $TAVRO_PAYLOAD_KEY or the shipped one. Prints "listening on <base address>" first;
// stops on a signal or when its lifetime (default 3600 seconds; 0: until the process that started it ends) ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/network/NetworkSettings.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/gameserver/RequestLineServer.h"
#include "tools/gameserver/TestGameServer.h"

namespace {
// Bounds of the counts that each make rows or faults: a typo of a few digits more is refused, not a server that
// fills its memory.
constexpr int64_t kMaxGemGifts = 10000;
constexpr int64_t kMaxFailedLaunches = 10000;
} // namespace

int main(int argc, char** argv) {
    std::string manifestFolder, logPath, fixtureFolder = DefaultGameFixtureFolder();
    int64_t lifetime = 3600;
    std::set<std::string> raised;
    bool appleJudging = false;
    int64_t failLaunches = 0;
    std::string session;
    TestGameServer::LoginSwitches switches;
    // PATH=CODE: the next call of that path answers the result code and does nothing (repeatable, in order); a code
    // of 0 lets that call through, so that a later call of the path can be refused.
    std::vector<std::string> refusals;
    // PATH=FILE: each request of that path's fields appended to the file (repeatable).
    std::vector<std::string> records;
    bool customTutorial = false;     // the player's customisation tutorial starts pending
    bool customStock = false;        // the over-limit's stock (TestGameServer::SetCustomStock)
    bool customTickets = false;      // the strengthen tickets (TestGameServer::SetCustomTickets)
    bool customShortage = false;     // the strengthen previews' shortages (TestGameServer::SetCustomShortage)
    bool customHoard = false;        // the sale's figures past 32 bits (TestGameServer::SetCustomHoard)
    bool customNewWeapon = false;    // a weapon marked new (TestGameServer::SetCustomNewWeapon)
    bool customGear = false;         // gift receipts list equipment (TestGameServer::SetCustomEquipment)
    bool customOrbium = false;       // the customisation screens' orbium (TestGameServer::SetCustomOrbium)
    bool customWeaponOrbium = false; // a weapon's orbium slots (TestGameServer::SetCustomWeaponOrbium)
    bool raids = false;              // the raid period runs, with the fixtures' raids
    bool gifts = false;              // the present box holds the world's gifts
    bool orbiumGifts = false;        // ... and an orbium of every skill kind (TestGameServer::AddOrbiumGifts)
    bool achievements = false;       // the player has the world's achievements
    bool friends = false;            // the player has the world's friends and requests
    bool friendBoxFull = false;      // ... and no room for another friend
    bool supporterTalks = false;     // the synchronisation sends the supporters' lines
    bool fullWeaponBox = false;      // the world's gifts with a weapon, the weapon box full
    bool nationalities = false;      // the synchronisation sends the nationalities
    bool userIcons = false;          // the synchronisation sends the icons the player may take
    int64_t feverPoint = 0;          // the fever gauge's point
    int64_t loginBonusDay = 0;       // the login bonus's day (0: none)
    // A weapon's orbium slots beside a list longer than its view (TestGameServer::SetCustomManyOrbium).
    bool customManyOrbium = false;
    // Every bike creation is a great success; the player holds the customisation veyl stones and crumbs.
    bool customGreatSuccess = false, customVeyl = false, customVeylCampaign = false, plainCampaign = false;
    // The customisation tutorial with only this stage of it pending (--custom-tutorial-stage).
    std::string customTutorialStage;
    std::string serverTime;
    bool runningClock = false;
    std::string serialCode; // a serial code the player may redeem (empty: none)
    std::string inviteCode; // a friend's invite code the player may register (empty: none)
    std::string statePath;  // the file each request's record in brief is appended to (empty: none)
    std::string keptPath;   // the file the player is kept in between runs (empty: none)
    int64_t crystals = -1;  // the player's gems at the start (-1: the fixture record's)
    int64_t gasoline = -1;  // the gasoline in the player's tank at the start (-1: a full tank)
    int64_t gemGifts = 0;   // gifts of one gem each added to the present box
    int64_t seed = -1;      // the seed of the server's draws (-1: the fixed one)
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued =
            arg == "--manifest" || arg == "--lifetime" || arg == "--log" || arg == "--raise" ||
            arg == "--fail-launch" || arg == "--fixtures" || arg == "--session" || arg == "--roulette-interrupt" ||
            arg == "--information-update-time" || arg == "--bonus-time" || arg == "--refuse" || arg == "--record" ||
            arg == "--fever-point" || arg == "--server-time" || arg == "--login-bonus-day" || arg == "--serial-code" ||
            arg == "--invite-code" || arg == "--state" || arg == "--custom-tutorial-stage" || arg == "--crystals" ||
            arg == "--gasoline" || arg == "--gem-gifts" || arg == "--keep-state" || arg == "--seed";
        if (valued && i + 1 < argc) {
            const std::string value = argv[++i];
            // Every numeric option is read strictly: "abc" or a number past its range ends the server with the
            // option and the value named, never a run on 0 or on a wrapped number.
            bool ok = true;
            std::string numberError;
            if (arg == "--manifest")
                manifestFolder = value;
            else if (arg == "--lifetime")
                ok = ParseNumericOption(arg, value, 0, kMaxServerLifetime, lifetime, numberError);
            else if (arg == "--log")
                logPath = value;
            else if (arg == "--raise")
                raised.insert(value);
            else if (arg == "--fixtures")
                fixtureFolder = value;
            else if (arg == "--session")
                session = value;
            else if (arg == "--roulette-interrupt")
                ok = ParseNumericOption(arg, value, 0, INT64_MAX, switches.rouletteInterruptMissionId, numberError);
            else if (arg == "--information-update-time")
                switches.informationUpdateTime = value;
            else if (arg == "--bonus-time")
                ok = ParseNumericOption(arg, value, 0, INT32_MAX, switches.bonusTimeMinutes, numberError);
            else if (arg == "--refuse")
                refusals.push_back(value);
            else if (arg == "--record")
                records.push_back(value);
            else if (arg == "--fever-point")
                ok = ParseNumericOption(arg, value, 0, INT32_MAX, feverPoint, numberError);
            else if (arg == "--server-time")
                serverTime = value;
            else if (arg == "--login-bonus-day")
                ok = ParseNumericOption(arg, value, 0, INT32_MAX, loginBonusDay, numberError);
            else if (arg == "--serial-code")
                serialCode = value;
            else if (arg == "--state")
                statePath = value;
            else if (arg == "--keep-state")
                keptPath = value;
            else if (arg == "--custom-tutorial-stage")
                customTutorialStage = value;
            else if (arg == "--invite-code")
                inviteCode = value;
            else if (arg == "--crystals")
                ok = ParseNumericOption(arg, value, 0, INT32_MAX, crystals, numberError);
            else if (arg == "--gasoline")
                ok = ParseNumericOption(arg, value, 0, INT32_MAX, gasoline, numberError);
            else if (arg == "--gem-gifts")
                ok = ParseNumericOption(arg, value, 0, kMaxGemGifts, gemGifts, numberError);
            else if (arg == "--seed")
                ok = ParseNumericOption(arg, value, 0, INT64_MAX, seed, numberError);
            else
                ok = ParseNumericOption(arg, value, 0, kMaxFailedLaunches, failLaunches, numberError);
            if (!ok) {
                std::fprintf(stderr, "gameserver: %s\n", numberError.c_str());
                return 2;
            }
        } else if (arg == "--apple-judging") {
            appleJudging = true;
        } else if (arg == "--campaign-login-bonus") {
            switches.campaignLoginBonus = true;
        } else if (arg == "--custom-tutorial") {
            customTutorial = true;
        } else if (arg == "--custom-stock") {
            customStock = true;
        } else if (arg == "--custom-tickets") {
            customTickets = true;
        } else if (arg == "--custom-shortage") {
            customShortage = true;
        } else if (arg == "--custom-hoard") {
            customHoard = true;
        } else if (arg == "--custom-new-weapon") {
            customNewWeapon = true;
        } else if (arg == "--custom-orbium") {
            customOrbium = true;
        } else if (arg == "--custom-weapon-orbium") {
            customWeaponOrbium = true;
        } else if (arg == "--custom-many-orbium") {
            customManyOrbium = true;
        } else if (arg == "--custom-equipment") {
            customGear = true;
        } else if (arg == "--custom-great-success") {
            customGreatSuccess = true;
        } else if (arg == "--custom-veyl") {
            customVeyl = true;
        } else if (arg == "--custom-veyl-campaign") {
            customVeylCampaign = true;
        } else if (arg == "--plain-campaign") {
            plainCampaign = true;
        } else if (arg == "--raids") {
            raids = true;
        } else if (arg == "--running-clock") {
            runningClock = true;
        } else if (arg == "--gifts") {
            gifts = true;
        } else if (arg == "--orbium-gifts") {
            orbiumGifts = true;
        } else if (arg == "--achievements") {
            achievements = true;
        } else if (arg == "--friends") {
            friends = true;
        } else if (arg == "--friend-box-full") {
            friends = friendBoxFull = true;
        } else if (arg == "--supporter-talks") {
            supporterTalks = true;
        } else if (arg == "--full-weapon-box") {
            fullWeaponBox = true;
        } else if (arg == "--nationalities") {
            nationalities = true;
        } else if (arg == "--user-icons") {
            userIcons = true;
        } else if (arg == "--ranking-result") {
            switches.rankingResult = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--manifest <server folder>] [--fixtures <folder>] [--lifetime SECONDS] "
                         "[--log FILE] [--raise NAME]... [--apple-judging] [--fail-launch N] [--session ID:KEY]\n",
                         argv[0]);
            return 2;
        }
    }
    const size_t colon = session.find(':');
    if (!session.empty() && (colon == 0 || colon == std::string::npos || session.size() - colon - 1 != 16)) {
        std::fprintf(stderr, "gameserver: --session needs ID:KEY with a key of 16 characters\n");
        return 2;
    }
    if (!raised.empty() && manifestFolder.empty()) {
        std::fprintf(stderr, "gameserver: --raise needs --manifest\n");
        return 2;
    }
    GameFixtures fixtures;
    std::string fixtureError;
    if (!LoadGameFixtures(fixtureFolder, fixtures, fixtureError) ||
        !TestGameServer::CheckFixtures(fixtures, fixtureError)) {
        std::fprintf(stderr, "gameserver: %s\n", fixtureError.c_str());
        return 1;
    }
    std::unique_ptr<TestGameServer> owned;
    try {
        owned = std::make_unique<TestGameServer>(NetworkSettings::PayloadKey(), std::move(fixtures));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gameserver: %s\n", e.what());
        return 1;
    }
    TestGameServer& server = *owned;
    server.SetLoginSwitches(switches);
    if (customTutorial)
        server.SetCustomTutorialPending();
    if (!customTutorialStage.empty() && !server.SetCustomTutorialStage(customTutorialStage)) {
        std::fprintf(stderr, "gameserver: no customisation tutorial stage %s\n", customTutorialStage.c_str());
        return 2;
    }
    if (customHoard)
        server.SetCustomHoard();
    if (customStock)
        server.SetCustomStock();
    if (customTickets)
        server.SetCustomTickets();
    if (customShortage)
        server.SetCustomShortage();
    if (customNewWeapon)
        server.SetCustomNewWeapon();
    if (customOrbium)
        server.SetCustomOrbium();
    if (customManyOrbium)
        server.SetCustomManyOrbium(13);
    else if (customWeaponOrbium)
        server.SetCustomWeaponOrbium();
    if (customGear)
        server.SetCustomEquipment();
    if (customGreatSuccess)
        server.SetCustomGreatSuccess(true);
    if (customVeyl)
        server.SetCustomVeylItems();
    if (customVeylCampaign)
        server.SetCustomVeylCampaign();
    if (plainCampaign)
        server.SetPlainCampaign();
    server.SetRaids(raids);
    if (gifts)
        server.SetGifts(TestGameServer::WorldGiftBox());
    if (achievements)
        server.SetAchievements(TestGameServer::WorldAchievements());
    if (friends)
        server.SetWorldFriends(friendBoxFull);
    if (supporterTalks)
        server.SetWorldSupporterTalks();
    if (fullWeaponBox)
        server.SetWorldFullWeaponBox();
    if (orbiumGifts)
        server.AddOrbiumGifts();
    if (gemGifts > 0)
        server.AddGifts(TestGameServer::WorldGemGifts(static_cast<int>(gemGifts)));
    if (crystals >= 0)
        server.SetCrystals(crystals);
    if (gasoline >= 0)
        server.SetGasoline(gasoline);
    if (seed >= 0)
        server.SetDrawSeed(uint64_t(seed));
    if (!inviteCode.empty())
        server.SetWorldInvites(inviteCode);
    if (nationalities)
        server.SetWorldNationalities();
    if (userIcons)
        server.SetWorldUserIcons();
    if (!serialCode.empty())
        server.SetSerialCode(serialCode, TestGameServer::WorldSerialPresents());
    server.SetFeverPoint(feverPoint);
    if (loginBonusDay > 0)
        server.SetLoginBonusDay(loginBonusDay);
    if (!serverTime.empty()) {
        // "yyyy/MM/dd HH:mm:ss": the replies' dates compare as texts.
        // A 'T' may stand for the space, so that the time passes through a word-split command line.
        if (!IsServerTimeText(serverTime)) {
            std::fprintf(stderr, "gameserver: --server-time needs yyyy/MM/dd HH:mm:ss\n");
            return 2;
        }
        serverTime[10] = ' ';
        server.SetServerTime(serverTime);
    }
    if (runningClock)
        server.SetServerClockRunning(true);
    if (!manifestFolder.empty()) {
        ContentManifest manifest;
        std::string error;
        if (!ReadContentManifest(manifestFolder + "/manifest.json", manifest, error)) {
            std::fprintf(stderr, "gameserver: %s\n", error.c_str());
            return 1;
        }
        std::vector<std::pair<std::string, int32_t>> bundles;
        for (const ContentManifestEntry& e : manifest.bundles)
            bundles.emplace_back(e.md5, e.version + (raised.erase(e.name) != 0 ? 1 : 0));
        // Loose files go through the same download service, which looks their versions up under the server file
        // name of their base name as a bundle's.
        for (const ContentManifestEntry& e : manifest.files)
            bundles.emplace_back(VersionKeyOf(e.name, manifest.appVersion), e.version);
        if (!raised.empty()) {
            std::fprintf(stderr, "gameserver: the manifest has no bundle %s\n", raised.begin()->c_str());
            return 2;
        }
        // A new player's tutorial starts with the first mission at once: its bundle must be one the world built.
        const std::string prologue = server.FirstMissionBundle();
        bool built = false;
        for (const ContentManifestEntry& e : manifest.bundles)
            built = built || e.name == prologue;
        if (!built) {
            std::fprintf(stderr, "gameserver: the first mission's bundle \"%s\" is not in the manifest\n",
                         prologue.c_str());
            return 2;
        }
        server.SetLaunchBundles(std::move(bundles), manifest.appleJudging || appleJudging);
    }
    if (!session.empty())
        server.OpenSession(session.substr(0, colon), session.substr(colon + 1));
    for (int i = 0; i < failLaunches; ++i) {
        TestGameServer::Fault fault;
        fault.kind = TestGameServer::Fault::Kind::HttpStatus;
        fault.value = 500;
        server.InjectFault("/launch", fault);
    }
    for (const std::string& refusal : refusals) {
        const size_t eq = refusal.find('=');
        if (eq == 0 || eq == std::string::npos || refusal[0] != '/') {
            std::fprintf(stderr, "gameserver: --refuse needs /PATH=CODE\n");
            return 2;
        }
        TestGameServer::Fault fault;
        fault.kind = TestGameServer::Fault::Kind::ResultCode;
        int64_t code = 0;
        std::string codeError;
        if (!ParseNumericOption("--refuse " + refusal.substr(0, eq), refusal.substr(eq + 1), INT32_MIN, INT32_MAX,
                                code, codeError)) {
            std::fprintf(stderr, "gameserver: %s\n", codeError.c_str());
            return 2;
        }
        fault.value = static_cast<int>(code);
        server.InjectFault(refusal.substr(0, eq), fault);
    }
    // Last of the options: the kept calls play on the player the options above shaped, at their own times.
    if (!keptPath.empty()) {
        std::string error;
        if (!server.KeepState(keptPath, error)) {
            std::fprintf(stderr, "gameserver: %s\n", error.c_str());
            return 1;
        }
    }
    std::map<std::string, std::FILE*> recordFiles;
    for (const std::string& record : records) {
        const size_t eq = record.find('=');
        std::FILE* file = nullptr;
        if (eq == 0 || eq == std::string::npos || record[0] != '/' ||
            (file = std::fopen(record.c_str() + eq + 1, "a")) == nullptr) {
            std::fprintf(stderr, "gameserver: --record needs /PATH=FILE (a file it can write)\n");
            return 2;
        }
        recordFiles[record.substr(0, eq)] = file;
    }
    std::FILE* stateFile = nullptr;
    if (!statePath.empty() && (stateFile = std::fopen(statePath.c_str(), "a")) == nullptr) {
        std::fprintf(stderr, "gameserver: --state needs a file it can write\n");
        return 2;
    }
    const int served = ServeRequestLines("gameserver", server.BaseUrl(), logPath, lifetime, [&](RequestLineSink sink) {
        if (!sink) {
            server.SetLogSink(nullptr);
            return;
        }
        server.SetLogSink([sink = std::move(sink), &recordFiles, &server, stateFile](const std::string& line) {
            sink(line);
            if (stateFile != nullptr) {
                std::fprintf(stateFile, "%s %s\n", line.substr(0, line.find(' ')).c_str(), server.StateLine().c_str());
                std::fflush(stateFile);
            }
            // The request the line answers is the last one of its path received (the sink runs as it is answered).
            if (auto file = recordFiles.find(line.substr(0, line.find(' '))); file != recordFiles.end()) {
                const std::vector<TestGameServer::Received> requests = server.Requests();
                for (auto r = requests.rbegin(); r != requests.rend(); ++r)
                    if (r->path == file->first) {
                        // One line each: raw line breaks and tabs never stand inside a JSON text.
                        std::string json = WriteReplyJson(ReplyValue(r->data));
                        std::erase_if(json, [](char c) { return c == '\n' || c == '\t'; });
                        std::fprintf(file->second, "%s\n", json.c_str());
                        std::fflush(file->second);
                        break;
                    }
            }
        });
    }, [&server] { server.FinishRequestsInService(); });
    for (const auto& [path, file] : recordFiles)
        std::fclose(file);
    if (stateFile != nullptr)
        std::fclose(stateFile);
    return served;
}
