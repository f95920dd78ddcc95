#pragma once

// The roulette scenes' listeners of server calls and local lookups. A sequence makes a fresh listener, hands it to
// the request facade, waits frame by frame until IsEnd and then reads IsSuccess and, on failure, IsRetry, IsCancel,
// ReturnToMenu and ErrorCode. cChargeRouletteListener also turns the paid spin's reply into a draw (ChargeItems:
// per pocket up to three prizes) and words what the spin won. Failures open their message box (code 256 for the
// paid roulette, 257 for the raid reward) or the common error dialog, whose Retry sets IsRetry when it closes.
// One call per listener; main thread only.

#include "game/data/model/Item.h"
#include "game/model/cRouletteData.h"
#include "game/network/DefaultRequestListener.h"

#include <memory>
#include <optional>
#include <string>

namespace Tovrin1::Network {
class RouletteResponse;
class AddRaidRewardResponse;
class AddRaidRouletteRewardResponse;
} // namespace Tovrin1::Network

namespace Tovrin1::Duel {

class cChargeRouletteListener : public Tovrin1::Network::RouletteListener::IEventListener,
                                public std::enable_shared_from_this<cChargeRouletteListener> {
public:
    static constexpr int32_t NOT_STARTED = 256;

    bool IsEnd = false;
    bool IsSuccess = false;
    int32_t ErrorCode = 0;
    bool ReturnToMenu = false;
    Tovrin1::GM::cRouletteDataPtr RouletteData;
    std::shared_ptr<Tovrin1::Network::RouletteResponse> RouletteResponse;
    bool IsRetry = false;
    int32_t HitPocket() const;

    void onRoulette(Tovrin1::Network::RouletteResponse* response) override;
    void onRouletteFailed(int errorCode) override;

    // No data for a missing reply, a pocket count outside 10 to 30 or a hit pocket outside the ring.
    static Tovrin1::GM::cRouletteDataPtr
    convertRouletteResponse2RouletteData(const Tovrin1::Network::RouletteResponse* response);
    std::string getItemName() const;
    void debugSet(bool success);
};

class cAddRaidRewardListener : public Tovrin1::Network::AddRaidRouletteRewardListener::IEventListener,
                               public std::enable_shared_from_this<cAddRaidRewardListener> {
public:
    bool IsEnd = false;
    bool IsSuccess = false;
    int32_t ErrorCode = 0;
    // The registration's reply, kept as it came (nothing reads a field of it).
    std::shared_ptr<Tovrin1::Network::AddRaidRouletteRewardResponse> Response;
    bool IsRetry = false;

    void onAddRaidRouletteReward(Tovrin1::Network::AddRaidRouletteRewardResponse* response) override;
    void onAddRaidRouletteRewardFailed(int errorCode) override;
};

class cRaidRewardListener : public Tovrin1::Network::AddRaidRewardListener::IEventListener,
                            public std::enable_shared_from_this<cRaidRewardListener> {
public:
    static constexpr int32_t GIFT_BOX_FULL = 257;

    bool IsEnd = false;
    bool IsSuccess = false;
    int32_t ErrorCode = 0;
    Tovrin1::GM::cRouletteDataPtr RouletteData;
    // The raid reward's reply; the draw's RaidResponse is this same object.
    std::shared_ptr<Tovrin1::Network::AddRaidRewardResponse> Response;
    bool IsRetry = false;
    bool IsCancel = false;

    void onAddRaidReward(Tovrin1::Network::AddRaidRewardResponse* response) override;
    void onAddRaidRewardFailed(int errorCode) override;
};

// The local lookup of the player's ticket row: none when the player holds none.
class cItemGetListener {
public:
    bool IsEnd = false;
    bool IsSuccess = false;
    int32_t ErrorCode = 0;
    bool IsRetry = false;
    std::optional<Tovrin1::Model::Item> GetItem;

    void onGetItem(std::optional<Tovrin1::Model::Item> result);
    void onGetItemFailed();
};

// The text of one prize: the soft currency and gems by their labels, others by their own name or else their name
// key's text, "?????" without either.
std::string RewardName(const Tovrin1::GM::cRewardItem& item);

} // namespace Tovrin1::Duel
