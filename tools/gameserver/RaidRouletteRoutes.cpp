/*
 * Checks a prize registration in full, then charges the gems and credits the prizes, and replies
 * with the new balances. The state is passed by value but holds references, so its writes land in
 * the caller's purse, gems and items. Each refusal returns before the first write, with an empty
 * map and resultCode set; success leaves resultCode as it was.
 */
#include "tools/gameserver/RaidRouletteRoutes.h"

#include "tools/gameserver/Prizes.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

std::optional<int64_t> NumberOf(const ReplyValue* v) {
    if (v == nullptr)
        return std::nullopt;
    if (v->AsInt())
        return *v->AsInt();
    // Empty text is ruled out here because strtoll would stop at its terminator and pass it as 0;
    // "12a" fails the end check below.
    if (const std::string* text = v->AsText(); text != nullptr && !text->empty()) {
        char* end = nullptr;
        const long long n = std::strtoll(text->c_str(), &end, 10);
        if (end != nullptr && *end == '\0')
            return int64_t(n);
    }
    return std::nullopt;
}

} // namespace

std::optional<ReplyMap> RaidRouletteRoute(const std::string& path, const ReplyMap& data, RaidRouletteState state,
                                          int& resultCode) {
    if (path != "/add_raid_roulette_reward")
        return std::nullopt;
    const std::optional<int64_t> raid = NumberOf(data.Find("user_raid_id"));
    if (!raid) {
        resultCode = 198; // add reward invalid
        return ReplyMap();
    }
    if (auto refused = state.raidStates.find(*raid); refused != state.raidStates.end() && refused->second != 0) {
        resultCode = refused->second;
        return ReplyMap();
    }
    std::vector<PrizeGain> gains;
    int64_t picked = 0;
    for (const char* list : {"select_pockets", "item_bonus", "rare_drop"}) {
        const ReplyValue* records = data.Find(list);
        if (records == nullptr || records->AsList() == nullptr) {
            resultCode = 198;
            return ReplyMap();
        }
        for (const ReplyValue& record : *records->AsList()) {
            const ReplyMap* m = record.AsMap();
            const std::optional<int64_t> id = m != nullptr ? NumberOf(m->Find("item_id")) : std::nullopt;
            const std::optional<int64_t> count = m != nullptr ? NumberOf(m->Find("item_count")) : std::nullopt;
            if (!id || !count || *count < 0) {
                resultCode = 198;
                return ReplyMap();
            }
            // Both must be 0 to skip: id 0 with a count of 500 is still credited, as Kor when its
            // type is 1.
            if (*id != 0 || *count != 0)
                gains.push_back({NumberOf(m->Find("item_type")).value_or(0), *id, *count});
        }
        // Placeholders count as picks too, since the size is that of the whole list.
        if (std::string(list) == "select_pockets")
            picked = int64_t(records->AsList()->size());
    }
    int64_t price = 0;
    // Three picks read "roulette_use_gem_2" alone, not a sum over the picks; a missing price means
    // free.
    if (state.raidReward != nullptr && picked > 1)
        price = NumberOf(state.raidReward->Find("roulette_use_gem_" + std::to_string(picked - 1))).value_or(0);
    // Compared before crediting, so gems won here cannot pay for the picks.
    if (price > state.crystal) {
        resultCode = 39; // not enough gems
        return ReplyMap();
    }
    state.crystal -= price;
    for (const PrizeGain& g : gains)
        CreditPrize(g, state.kor, state.crystal, state.items);
    ReplyMap r;
    // Called after the crediting so the record can show the new balances.
    r.Set("user", ReplyValue(state.user()));
    r.Set("free_jem", state.crystal);
    r.Set("not_free_jem", int64_t(0));
    ReplyMap tables;
    tables.Set("user_item", ReplyValue(state.itemRows()));
    r.Set("tables", ReplyValue(tables));
    return r;
}
