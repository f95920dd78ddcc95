// The local test game server as a program, for running the player against loopback servers (scripts/run-world.sh).
//
//   gameserver [--manifest <server folder>] [--fixtures <folder>] [--lifetime SECONDS] [--log FILE]
//              [--raise NAME]... [--apple-judging] [--fail-launch N] [--session ID:KEY]
//              [--roulette-interrupt MISSION] [--information-update-time TIME] [--campaign-login-bonus]
//              [--bonus-time MINUTES]
// The last four are what the login reply announces (TestGameServer::LoginSwitches).
// With a manifest, the launch reply lists its bundles' server file names and versions and its store-review switch,
// so the versions the player is told agree with what the asset server serves. --raise tells one version higher for
// the bundle NAME (a manifest name), --apple-judging sets the store-review switch, --fail-launch answers the first N
// launch requests with HTTP 500. --session opens a session with that id and 16-character key at start, as a login
// would (for a driver that starts a mission without logging in). --fixtures names the folder of its data (default the
// source tree's content/fixtures); one that does not load stops it with the file and row named. Every request is
// printed as one line, "<path> http=<status> result=<code>" (no session ids, keys or bodies), and also appended to the
// --log file. The payload key is $TAVRO_PAYLOAD_KEY or the shipped one. Prints "listening on <base address>" first;
// stops on a signal or when its lifetime (default 3600 seconds) ends.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "game/network/NetworkSettings.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/gameserver/RequestLineServer.h"
#include "tools/gameserver/TestGameServer.h"

int main(int argc, char** argv) {
    std::string manifestFolder, logPath, fixtureFolder = DefaultGameFixtureFolder();
    long lifetime = 3600;
    std::set<std::string> raised;
    bool appleJudging = false;
    int failLaunches = 0;
    std::string session;
    TestGameServer::LoginSwitches switches;
    // PATH=CODE: the next call of that path answers the result code and does nothing (repeatable, in order).
    std::vector<std::string> refusals;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = arg == "--manifest" || arg == "--lifetime" || arg == "--log" || arg == "--raise" ||
                            arg == "--fail-launch" || arg == "--fixtures" || arg == "--session" ||
                            arg == "--roulette-interrupt" || arg == "--information-update-time" ||
                            arg == "--bonus-time" || arg == "--refuse";
        if (valued && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--manifest")
                manifestFolder = value;
            else if (arg == "--lifetime")
                lifetime = std::atol(value.c_str());
            else if (arg == "--log")
                logPath = value;
            else if (arg == "--raise")
                raised.insert(value);
            else if (arg == "--fixtures")
                fixtureFolder = value;
            else if (arg == "--session")
                session = value;
            else if (arg == "--roulette-interrupt")
                switches.rouletteInterruptMissionId = std::atoll(value.c_str());
            else if (arg == "--information-update-time")
                switches.informationUpdateTime = value;
            else if (arg == "--bonus-time")
                switches.bonusTimeMinutes = std::atoll(value.c_str());
            else if (arg == "--refuse")
                refusals.push_back(value);
            else
                failLaunches = std::atoi(value.c_str());
        } else if (arg == "--apple-judging") {
            appleJudging = true;
        } else if (arg == "--campaign-login-bonus") {
            switches.campaignLoginBonus = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--manifest <server folder>] [--fixtures <folder>] [--lifetime SECONDS] "
                         "[--log FILE] [--raise NAME]... [--apple-judging] [--fail-launch N] [--session ID:KEY]\n",
                         argv[0]);
            return 2;
        }
    }
    if (lifetime <= 0 || failLaunches < 0) {
        std::fprintf(stderr, "gameserver: bad lifetime or launch failure count\n");
        return 2;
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
        if (!raised.empty()) {
            std::fprintf(stderr, "gameserver: the manifest has no bundle %s\n", raised.begin()->c_str());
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
        fault.value = std::atoi(refusal.c_str() + eq + 1);
        server.InjectFault(refusal.substr(0, eq), fault);
    }
    return ServeRequestLines("gameserver", server.BaseUrl(), logPath, lifetime,
                             [&server](RequestLineSink sink) { server.SetLogSink(std::move(sink)); });
}
