// The ranking list and the raids on the test game server:
// - "/get_ranking": 100 rows by category ("ranking_type"), range ("range_type": from the top, around the player,
//   from a start rank) and day ("date", yyyy/MM/dd), the player's row at "my_ranking_index" 50 around his own rank;
//   122 for an event that is not a ranking event of home_events.json, or a day outside it (an event the fixtures do
//   not list answers from replies.json, when it has a "/get_ranking" reply).
// - With raids on (SetRaids): the login and keep-alive send the raid period (the whole of December, rewards until
//   January 7) and the raised encounter rate (9:00 to 12:00 on the server clock's day); the synchronisation sends the
//   raids of raid_running.json, raid_rescue.json and raid_end.json, the finished ones with their reward states as the
//   server keeps them.
// - "/start_mission" in its raid form ("user_raid_id", no "mission_id"): a running or rescue raid the server knows
//   starts its mission; 260 for a raid it does not know, 261 for one whose boss is dead (a running raid flagged
//   with a rescue request that a helper finished meanwhile: raid 42 of the fixtures), 262 for one that escaped.
// - "/add_raid_reward" of a finished raid: its reward must be waiting (198 otherwise); a helper's collection names
//   the raid's owner in "rescue_user_id" and is collected at once; the player's own raid answers with its draw (the
//   fixture reply's pockets and prices) and is collected by "/add_raid_roulette_reward".
// - "/end_mission" in its raid form ("user_raid_id", "boss_damage", "is_kill"; a rescuer's names the owner in
//   "rescue_user_id"): the raid must be the one last started (72 otherwise). The damage lowers the raid's hit
//   points (a failed attempt leaves at least one) and adds a tenth of it to the raid's points; when the attempt did not
//   fail and the damage reaches them, the raid is killed: its running or rescue row goes ("deleted") and it comes back
//   as a finished raid
//   ("end_user_raid": killed, over-killed when the damage passed the hit points, the player's reward waiting),
//   which later synchronisations send too and a start refuses with 261. The player's own killed raid is collected
//   by the roulette that follows ("/add_raid_roulette_reward"); the player's row counts the kills.

#include "tools/gameserver/TestGameServer.h"

#include <algorithm>
#include <cstdlib>

namespace {
const ReplyList* RaidTable(const GameFixtures& f, const char* name) {
    return f.Table(name);
}
std::string RaidText(const ReplyMap& row, const char* key) {
    const ReplyValue* v = row.Find(key);
    return v != nullptr && v->AsText() != nullptr ? *v->AsText() : std::string();
}
const ReplyMap* RaidRowWith(const ReplyList* rows, const char* key, int64_t id) {
    if (rows == nullptr)
        return nullptr;
    for (const ReplyValue& row : *rows)
        if (const ReplyMap* m = row.AsMap();
            m != nullptr && m->Find(key) != nullptr && TestGameServer::WholeOf(*m->Find(key)) == id)
            return m;
    return nullptr;
}
const ReplyMap* RaidWithId(const ReplyList* rows, int64_t id) {
    return RaidRowWith(rows, "user_raid_id", id);
}
} // namespace

void TestGameServer::SetRaids(bool on) {
    std::lock_guard<std::mutex> lock(mutex);
    raidsOn = on;
}

void TestGameServer::raidAmendLogin(ReplyMap& r) const {
    if (!raidsOn)
        return;
    r.Set("raid_start_date", std::string("2026/12/01 00:00:00"));
    r.Set("raid_end_date", std::string("2026/12/31 23:59:59"));
    r.Set("add_raid_reward_end_date", std::string("2027/01/07 23:59:59"));
    const std::string day = serverTime.substr(0, 10);
    r.Set("raid_encounter_rate_up_start_date", day + " 09:00:00");
    r.Set("raid_encounter_rate_up_end_date", day + " 12:00:00");
}

ReplyList TestGameServer::endRaidRows() const {
    ReplyList rows;
    auto add = [&](ReplyMap m) {
        const int64_t id = WholeOf(*m.Find("user_raid_id"));
        if (const auto kept = raidRewardStates.find(id); kept != raidRewardStates.end())
            m.Set("reward_state", kept->second);
        rows.push_back(ReplyValue(std::move(m)));
    };
    if (const ReplyList* all = RaidTable(fixtures, "raid_end"))
        for (const ReplyValue& row : *all)
            add(*row.AsMap());
    for (const auto& [id, row] : killedRaids)
        add(row);
    return rows;
}

const ReplyMap* TestGameServer::raidOfFixtures(int64_t userRaidId, bool* rescue) const {
    if (killedRaids.count(userRaidId))
        return nullptr;
    const ReplyMap* raid = RaidWithId(RaidTable(fixtures, "raid_running"), userRaidId);
    if (rescue != nullptr)
        *rescue = raid == nullptr;
    return raid != nullptr ? raid : RaidWithId(RaidTable(fixtures, "raid_rescue"), userRaidId);
}

ReplyList TestGameServer::runningRaidRows(const char* table) const {
    ReplyList rows;
    if (const ReplyList* all = RaidTable(fixtures, table))
        for (const ReplyValue& row : *all) {
            ReplyMap m = *row.AsMap();
            const int64_t id = WholeOf(*m.Find("user_raid_id"));
            if (killedRaids.count(id))
                continue;
            if (const auto hp = raidHitPoints.find(id); hp != raidHitPoints.end())
                m.Set("now_hp", hp->second);
            if (const auto pt = raidPoints.find(id); pt != raidPoints.end())
                m.Set("point", pt->second);
            rows.push_back(ReplyValue(std::move(m)));
        }
    return rows;
}

void TestGameServer::raidAmendSync(ReplyMap& tables) const {
    if (!raidsOn)
        return;
    tables.Set("running_user_raid", ReplyValue(runningRaidRows("raid_running")));
    tables.Set("rescue_user_raid", ReplyValue(runningRaidRows("raid_rescue")));
    tables.Set("end_user_raid", ReplyValue(endRaidRows()));
}

bool TestGameServer::raidEnd(const ReplyMap& data, ReplyMap& r, int& resultCode) {
    const std::optional<int64_t> raidId = RequestInt(data, "user_raid_id");
    if (!raidId || data.ContainsKey("mission_id"))
        return false;
    bool rescue = false;
    const ReplyMap* raid = raidsOn ? raidOfFixtures(*raidId, &rescue) : nullptr;
    const std::optional<int64_t> damage = RequestInt(data, "boss_damage");
    const ReplyValue* kill = data.Find("is_kill");
    if (raid == nullptr || *raidId != lastStartedRaid || !damage || *damage < 0 || kill == nullptr ||
        kill->AsBool() == nullptr || !data.ContainsKey("clear_time")) {
        resultCode = 72; // end mission parameter invalid
        return true;
    }
    const int64_t owner = raid->Find("user_id") ? WholeOf(*raid->Find("user_id")) : 0;
    if (rescue != (RequestInt(data, "rescue_user_id") == owner)) {
        resultCode = 72; // a rescuer names the raid's owner, the owner nobody
        return true;
    }
    lastStartedRaid = 0;
    const auto held = raidHitPoints.find(*raidId);
    const int64_t before = held != raidHitPoints.end() ? held->second : WholeOf(*raid->Find("now_hp"));
    // A failed attempt (the duel lost) leaves the boss alive, whatever it dealt.
    const int64_t after = std::max<int64_t>(before - *damage, *kill->AsBool() ? 0 : 1);
    // Points add up over the raid's battles, as its hit points go down over them: a kill after a lost attempt
    // keeps what the lost one earned.
    const auto earned = raidPoints.find(*raidId);
    const int64_t point = (earned != raidPoints.end() ? earned->second
                           : raid->Find("point")      ? WholeOf(*raid->Find("point"))
                                                      : 0) +
                          *damage / 10;
    experience += 50;
    endKorPending = true;
    addFixtureMembers("/end_mission", r);
    ReplyMap left = *raid;
    ReplyMap tables;
    const char* table = rescue ? "rescue_user_raid" : "running_user_raid";
    if (*kill->AsBool() && after == 0) {
        // Killed: the raid leaves the running (or rescue) table and is a finished one from now on.
        ReplyMap gone;
        gone.Set("user_raid_id", *raidId);
        gone.Set("deleted", true);
        tables.Set(table, ReplyValue(ReplyList{ReplyValue(std::move(gone))}));
        ReplyMap finished; // a finished row has no running or rescue members
        for (const auto& [key, value] : left.Entries())
            if (key != "is_rescue_request" && key != "gasoline")
                finished.Set(key, value);
        left = std::move(finished);
        left.Set("now_hp", int64_t(0));
        left.Set("point", point);
        left.Set("is_kill", true);
        left.Set("is_over_kill", *damage > before);
        left.Set("reward_state", int64_t(1));
        left.Set("is_end_roulette", false);
        left.Set("kill_date_time", serverTime);
        killedRaids[*raidId] = left;
        raidHitPoints.erase(*raidId);
        raidPoints.erase(*raidId);
        tables.Set("end_user_raid", ReplyValue(ReplyList{ReplyValue(std::move(left))}));
        if (!rescue)
            pendingRaidRoulette = *raidId;
    } else {
        raidHitPoints[*raidId] = after;
        raidPoints[*raidId] = point;
        left.Set("now_hp", after);
        left.Set("point", point);
        tables.Set(table, ReplyValue(ReplyList{ReplyValue(std::move(left))}));
    }
    r.Set("tables", ReplyValue(std::move(tables)));
    r.Set("user", ReplyValue(userJson())); // after the kill, which it counts
    return true;
}

int TestGameServer::raidStartRefusal(int64_t userRaidId, int64_t& missionId) const {
    if (raidsOn && killedRaids.count(userRaidId))
        return 261; // killed in an earlier battle
    const ReplyMap* raid = raidOfFixtures(userRaidId);
    if (!raidsOn || raid == nullptr)
        return 260; // no such raid
    const ReplyValue* rescue = raid->Find("is_rescue_request");
    if (rescue != nullptr && rescue->AsBool() && *rescue->AsBool())
        return 261; // its boss was beaten meanwhile
    if (RaidText(*raid, "escape_date_time") < serverTime)
        return 262; // it escaped
    missionId = raid->Find("mission_id") ? WholeOf(*raid->Find("mission_id")) : 0;
    return 0;
}

bool TestGameServer::rankingRaidCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    if (path == "/get_ranking") {
        const ReplyValue* event = data.Find("event_id");
        const ReplyMap* row = event ? RaidRowWith(fixtures.Table("home_events"), "event_id", WholeOf(*event)) : nullptr;
        // An event the fixtures do not list answers from replies.json when it has a ranking reply there.
        if (row == nullptr && fixtures.Reply(path) != nullptr)
            return false;
        const ReplyValue* ranking = row != nullptr ? row->Find("is_ranking") : nullptr;
        const std::string day = data.Find("date") && data.Find("date")->AsText() ? *data.Find("date")->AsText() : "";
        if (ranking == nullptr || !ranking->AsBool() || !*ranking->AsBool() || day.size() != 10 ||
            day < RaidText(*row, "start_date").substr(0, 10) || day > RaidText(*row, "end_date").substr(0, 10)) {
            resultCode = 122; // no such ranking
            return true;
        }
        const int64_t type = data.Find("ranking_type") ? WholeOf(*data.Find("ranking_type")) : 0;
        const int64_t range = data.Find("range_type") ? WholeOf(*data.Find("range_type")) : 1;
        const int64_t start = data.Find("start_rank") ? WholeOf(*data.Find("start_rank")) : 1;
        constexpr int64_t kPlayerRank = 1234, kRows = 100, kPlayerIndex = 50;
        const int64_t first = range == 1 ? kPlayerRank - kPlayerIndex : range == 0 ? 1 : std::max<int64_t>(start, 1);
        // Points fall with the rank, ten a place, through the player's own 1250 at rank 1234 (the login's standing),
        // so the list stays in order with the player in it; the other categories and days scale the points, so the
        // lists differ.
        const int64_t scale = type == 0 ? 100 : 100 + type * 40 + std::atoi(day.substr(8, 2).c_str());
        const auto points = [&](int64_t rank) {
            return std::max<int64_t>(0, (1250 + (kPlayerRank - rank) * 10) * scale / 100);
        };
        ReplyList rows;
        for (int64_t rank = first; rank < first + kRows; ++rank) {
            ReplyMap m;
            m.Set("rank", rank);
            const bool me = rank == kPlayerRank;
            m.Set("name",
                  me ? (playerName.empty() ? std::string("Rider") : playerName) : "Rider " + std::to_string(rank));
            m.Set("total_score", std::to_string(points(rank)));
            m.Set("asset_bundle_name", std::string("iBoss0001"));
            rows.push_back(ReplyValue(std::move(m)));
        }
        r.Set("ranking", ReplyValue(std::move(rows)));
        r.Set("my_ranking_index", range == 1 ? kPlayerIndex : int64_t(-1));
        return true;
    }
    if (path == "/add_raid_reward" && raidsOn) {
        const ReplyValue* id = data.Find("user_raid_id");
        const int64_t raidId = id != nullptr ? WholeOf(*id) : 0;
        const ReplyList ended = endRaidRows();
        const ReplyMap* raid = RaidWithId(&ended, raidId);
        if (raid == nullptr || WholeOf(*raid->Find("reward_state")) != 1) {
            resultCode = 198; // nothing to collect
            return true;
        }
        const int64_t owner = raid->Find("user_id") ? WholeOf(*raid->Find("user_id")) : 0;
        const bool own = owner == 123456; // the player of users.json
        const ReplyValue* rescuer = data.Find("rescue_user_id");
        if (!own && (rescuer == nullptr || WholeOf(*rescuer) != owner)) {
            resultCode = 198; // a helper's collection names the raid's owner
            return true;
        }
        r.Set("user", ReplyValue(userJson()));
        addFixtureMembers(path, r);
        if (!own) {
            raidRewardStates[raidId] = 2;
            ReplyMap collected = *raid;
            collected.Set("reward_state", int64_t(2));
            ReplyMap t;
            t.Set("end_user_raid", ReplyValue(ReplyList{ReplyValue(std::move(collected))}));
            r.Set("tables", ReplyValue(std::move(t)));
        } else {
            pendingRaidRoulette = raidId;
        }
        return true;
    }
    return false;
}

void TestGameServer::raidRouletteAmend(ReplyMap& reply) {
    // The player's own raid's roulette collected: its finished row comes back collected, with its kill flag.
    if (pendingRaidRoulette == 0)
        return;
    const int64_t raidId = pendingRaidRoulette;
    pendingRaidRoulette = 0;
    raidRewardStates[raidId] = 2;
    const ReplyList ended = endRaidRows();
    const ReplyMap* raid = RaidWithId(&ended, raidId);
    if (raid == nullptr)
        return;
    ReplyMap t;
    if (const ReplyValue* existing = reply.Find("tables"); existing != nullptr && existing->AsMap() != nullptr)
        t = *existing->AsMap();
    ReplyMap collected = *raid;
    collected.Set("is_end_roulette", true);
    t.Set("end_user_raid", ReplyValue(ReplyList{ReplyValue(std::move(collected))}));
    reply.Set("tables", ReplyValue(std::move(t)));
}
