#pragma once

// A prize as the test game server credits it: Kor (kind 1) to the purse, gems (kind 2) to the free gems, anything
// else but an orbium (kind 4: rows of the orbium box, TestGameServer::creditPrize) to the items it names (one naming
// no item, id 0, is none: a row of item 0 would be the ticket the menu looks up for a roulette without one). The
// roulettes' claims and the paid spin all credit through TestGameServer::creditPrize.

#include <cstdint>
#include <map>

struct PrizeGain {
    int64_t type, id, count;
};

inline void CreditPrize(const PrizeGain& gain, int64_t& kor, int64_t& crystal, std::map<int64_t, int64_t>& items) {
    if (gain.type == 1)
        kor += gain.count;
    else if (gain.type == 2)
        crystal += gain.count;
    else if (gain.id > 0)
        items[gain.id] += gain.count;
}
