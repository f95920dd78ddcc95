// The paid roulette's spin on the test game server. The roulettes are the rows of charge_roulettes.json: an id, a
// gem price, a ticket item (0: none), whether it has started, the prize records of its pockets and the pocket the
// spin hits. A spin charges the roulette's ticket when the request asks for it and the player holds one (258 when
// not), its gems otherwise (39 when short); a roulette that has not started answers 256. An id no row has is left
// to the call's fixture reply (replies.json). The server's mutex is held by the caller.

#include "tools/gameserver/TestGameServer.h"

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
    r.Set("user", ReplyValue(userJson()));
    r.Set("free_jem", crystal);
    r.Set("not_free_jem", int64_t(0));
    for (const char* member : {"reward", "hit_pocket", "is_rare", "hit_roulette_name"})
        if (const ReplyValue* v = row->Find(member))
            r.Set(member, *v);
    ReplyMap t;
    t.Set("user_item", ReplyValue(itemRows()));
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
        for (const auto& [name, value] : row->Entries())
            if (name != "mission_id")
                r.Set(name, value);
        // A reply with a list of stoppable pockets names its first as the single one too.
        if (const ReplyValue* hits = row->Find("hit_pockets");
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
