// The paid roulette's spin on the test game server. The roulettes are the rows of charge_roulettes.json: an id, a
// gem price, a ticket item (0: none), whether it has started, the prize records of its pockets and the pocket the
// spin hits. A spin charges the roulette's ticket when the request asks for it and the player holds one (258 when
// not), its gems otherwise (39 when short); a roulette that has not started answers 256. An id no row has is left
// to the call's fixture reply (replies.json). The prize of the pocket hit is credited at once. The server's mutex is
// held by the caller.

#include "tools/gameserver/TestGameServer.h"
#include "tools/gameserver/Prizes.h"

#include <algorithm>

namespace {

int64_t IntOf(const ReplyValue* v) {
    if (v == nullptr)
        return 0;
    if (v->AsInt())
        return *v->AsInt();
    if (const std::string* text = v->AsText(); text != nullptr && !text->empty())
        return std::strtoll(text->c_str(), nullptr, 10);
    if (v->AsBool())
        return *v->AsBool() ? 1 : 0;
    return 0;
}

} // namespace

std::vector<int64_t> DrawPockets(const ReplyValue& weights, int64_t count, std::mt19937_64& random) {
    // Pocket i is drawn with the chance of its weight among the pockets not yet drawn; a pocket of weight 0 (or
    // one past the tenth) never. At least one pocket stops the ring, and no more than have a weight.
    std::vector<int64_t> left(10, 0);
    if (const ReplyList* list = weights.AsList())
        for (size_t i = 0; i < list->size() && i < left.size(); ++i)
            left[i] = std::max<int64_t>(0, IntOf(&(*list)[i]));
    std::vector<int64_t> drawn;
    for (int64_t n = 0; n < std::max<int64_t>(1, count); ++n) {
        int64_t total = 0;
        for (int64_t w : left)
            total += w;
        if (total <= 0)
            break;
        int64_t pick = int64_t(random() % uint64_t(total));
        size_t pocket = 0;
        while (pick >= left[pocket])
            pick -= left[pocket++];
        drawn.push_back(int64_t(pocket));
        left[pocket] = 0;
    }
    // Weights that give no pocket (none listed, all 0) stop the ring on the first pocket rather than on nothing.
    if (drawn.empty())
        drawn.push_back(0);
    return drawn;
}

bool TestGameServer::rouletteCall(const std::string& path, const ReplyMap& data, int& resultCode, ReplyMap& r) {
    if (path != "/draw_roulette")
        return false;
    const ReplyMap* row = nullptr;
    if (const ReplyList* rows = fixtures.Table("charge_roulettes"))
        for (const ReplyValue& v : *rows)
            if (const ReplyMap* m = v.AsMap(); m != nullptr && IntOf(m->Find("id")) == IntOf(data.Find("roulette_id")))
                row = m;
    if (row == nullptr)
        return false;
    if (IntOf(row->Find("started")) == 0) {
        resultCode = 256; // the roulette has not started
        return true;
    }
    const int64_t ticket = IntOf(row->Find("ticket_id"));
    const bool useTicket = IntOf(data.Find("is_use_ticket")) != 0;
    if (useTicket) {
        auto held = items.find(ticket);
        if (ticket <= 0 || held == items.end() || held->second < 1) {
            resultCode = 258; // no ticket to spend
            return true;
        }
        held->second -= 1;
    } else {
        const int64_t price = IntOf(row->Find("gem"));
        if (price > crystal) {
            resultCode = 39; // not enough gems
            return true;
        }
        crystal -= price;
    }
    // The prizes of the pocket the spin hits are the player's at once: Kor to the purse, gems to the free gems, an
    // item to the items.
    const int64_t hit = IntOf(row->Find("hit_pocket"));
    ReplyList orbium;
    if (const ReplyValue* reward = row->Find("reward"); reward != nullptr && reward->AsList() != nullptr)
        for (const ReplyValue& v : *reward->AsList())
            if (const ReplyMap* prize = v.AsMap(); prize != nullptr && IntOf(prize->Find("pocket")) == hit)
                for (ReplyValue& made : creditPrize({IntOf(prize->Find("type")), IntOf(prize->Find("item_id")),
                                                     std::max<int64_t>(0, IntOf(prize->Find("count")))}))
                    orbium.push_back(std::move(made));
    r.Set("user", ReplyValue(userJson()));
    r.Set("free_jem", crystal);
    r.Set("not_free_jem", int64_t(0));
    for (const char* member : {"reward", "hit_pocket", "is_rare", "hit_roulette_name"})
        if (const ReplyValue* v = row->Find(member))
            r.Set(member, *v);
    ReplyMap t;
    t.Set("user_item", ReplyValue(itemRows()));
    if (!orbium.empty())
        t.Set("user_orbium", ReplyValue(std::move(orbium)));
    r.Set("tables", ReplyValue(t));
    return true;
}

namespace {

const ReplyMap* RewardRow(const GameFixtures& fixtures, int64_t mission) {
    if (const ReplyList* rows = fixtures.Table("roulette_rewards"); rows != nullptr && mission != 0)
        for (const ReplyValue& v : *rows)
            if (const ReplyMap* m = v.AsMap(); m != nullptr && IntOf(m->Find("mission_id")) == mission)
                return m;
    return nullptr;
}

} // namespace

const ReplyMap* TestGameServer::rouletteEndReply() const {
    if (const ReplyMap* row = RewardRow(fixtures, rouletteEndedMission))
        return row;
    return fixtures.Reply("/end_mission");
}

void TestGameServer::rouletteAmend(const std::string& path, const ReplyMap& data, ReplyMap& r) {
    if (path == "/end_mission") {
        // The bare form names no mission: it is the interrupted one's end.
        const int64_t mission =
            data.ContainsKey("mission_id") ? IntOf(data.Find("mission_id")) : switches.rouletteInterruptMissionId;
        const ReplyMap* row = RewardRow(fixtures, mission);
        rouletteEndedMission = row != nullptr ? mission : 0;
        if (row == nullptr)
            return;
        // The pocket weights and the number of stoppable pockets are the server's own: the reply carries the draw.
        for (const auto& [name, value] : row->Entries())
            if (name != "mission_id" && name != "pocket_weights" && name != "stoppable_count")
                r.Set(name, value);
        if (const ReplyValue* weights = row->Find("pocket_weights"); weights != nullptr) {
            // The interrupted mission's bare end asks again for the reward still unclaimed: the same draw.
            auto drawn = rouletteDraws.find(mission);
            if (!data.ContainsKey("mission_id") && drawn != rouletteDraws.end()) {
                r.Set("hit_pockets", ReplyValue(drawn->second));
            } else {
                ReplyList hits;
                for (int64_t pocket : DrawPockets(*weights, IntOf(row->Find("stoppable_count")), drawRandom))
                    hits.push_back(ReplyValue(pocket));
                rouletteDraws[mission] = hits;
                r.Set("hit_pockets", ReplyValue(hits));
            }
        }
        // A reply with a list of stoppable pockets names its first as the single one too.
        if (const ReplyValue* hits = r.Find("hit_pockets");
            hits != nullptr && hits->AsList() != nullptr && !hits->AsList()->empty())
            r.Set("hit_pocket", hits->AsList()->front());
    } else if (path == "/sync_user_data") {
        // The paid roulettes as the menu lists them: the fields of the client's roulette table.
        const ReplyList* rows = fixtures.Table("charge_roulettes");
        if (rows == nullptr)
            return;
        ReplyList listed;
        for (const ReplyValue& v : *rows) {
            const ReplyMap* m = v.AsMap();
            if (m == nullptr)
                continue;
            ReplyMap row;
            for (const char* field : {"id", "roulette_name", "type", "gem", "ticket_id", "is_campaign",
                                      "asset_bundle_name", "start_date", "end_date"})
                if (const ReplyValue* value = m->Find(field))
                    row.Set(field, *value);
            // The table's row as the client reads it: ids and the name are numbers (the spin's request names the
            // roulette as text; the name's key is the roulette's number), the campaign flag a boolean.
            for (const char* field : {"id", "ticket_id"})
                if (const ReplyValue* value = m->Find(field))
                    row.Set(field, IntOf(value));
            if (m->Find("roulette_name") != nullptr)
                row.Set("roulette_name", IntOf(m->Find("id")));
            if (const ReplyValue* campaign = m->Find("is_campaign"))
                row.Set("is_campaign", ReplyValue(IntOf(campaign) != 0));
            listed.push_back(ReplyValue(row));
        }
        const ReplyValue* tables = r.Find("tables");
        ReplyMap t = tables != nullptr && tables->AsMap() ? *tables->AsMap() : ReplyMap();
        t.Set("roulette", ReplyValue(listed));
        r.Set("tables", ReplyValue(t));
    }
}

void TestGameServer::SetDrawSeed(uint64_t seed) {
    std::lock_guard<std::mutex> lock(mutex);
    drawRandom.seed(seed);
}
