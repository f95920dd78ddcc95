#pragma once

// The test game server's shop state: the player's birthday, the portal transactions it opened, the receipts it has
// credited and the paid gems. The routes themselves are TestGameServer::shopCall (ShopRoutes.cpp).

#include <cstdint>
#include <map>
#include <set>
#include <string>

struct ShopServerState {
    int64_t birthYear = 0, birthMonth = 0; // 0: not given yet
    int64_t nextTransaction = 1;
    std::map<std::string, std::string> openTransactions; // portal transaction id -> shop id
    std::set<std::string> creditedReceipts;               // by the store's transaction identifier
    int64_t paidGems = 0;                                 // the part of the gems that was bought
    int64_t purchaseAmount = 0;
    int credits = 0; // receipts credited
};

// What the request log line of the call just answered on this thread adds (" entry=\"...\"" for a gem exchange:
// the entry time as sent, when it holds only digits, '/', '-', ':' and spaces); emptied by the read.
std::string TakeShopLogNote();
