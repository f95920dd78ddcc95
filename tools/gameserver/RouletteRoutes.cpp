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
