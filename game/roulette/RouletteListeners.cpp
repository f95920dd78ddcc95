/*
 * Turns the answers to the roulettes' requests into flags and data that a waiting sequence polls.
 * A success keeps its own copy of the reply; the paid spin's reply is also converted into prize
 * lines per pocket, which getItemName later puts into words, and the raid reward's reply goes
 * through cMissionEndBridge to become a draw. A failure ends in an OK box for the one code a
 * listener handles itself, or in CommonError, whose dialog may still set IsRetry after IsEnd is
 * already true.
 */
#include "game/roulette/RouletteListeners.h"

#include "engine/script/api/Random.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/network/CallResponses.h"
#include "game/network/MissionResponses.h"
#include "game/uikit/Localization.h"

namespace Tovrin1::Duel {

using Tovrin1::GM::cRewardItemPtr;
using Tovrin1::GM::cRouletteData;
using Tovrin1::GM::cRouletteDataPtr;
using RouletteReply = Tovrin1::Network::RouletteResponse;

namespace {

std::string LocalText(const char16_t* key) {
    return Localization::Get(System::String(key)).ToUTF8();
}

// The OK box of a result code the roulette answers itself; closing it changes nothing more.
void OpenOkBox(const char16_t* messageKey) {
    const Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr) {
        Logger::warning("Roulette: no message box for the failure");
        return;
    }
    box->open(Localization::Get(System::String(u"Error_Message")), Localization::Get(System::String(messageKey)),
              MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No, System::String(MessageBox::Default_Ok_Text),
              System::String(MessageBox::Default_Yes_Text), System::String(MessageBox::Default_No_Text));
}

template <class Listener> void CommonError(const std::shared_ptr<Listener>& self, int32_t errorCode) {
    // The dialog's callback holds the listener weakly. If the sequence has dropped it before the
    // player answers, lock() gives null and the answer is ignored.
    std::weak_ptr<Listener> weak = self;
    MenuHelper::processCommonError(errorCode, [weak](Tovrin1::Sys::cCommonError::Type type) {
        if (type != Tovrin1::Sys::cCommonError::Type::Retry)
            return;
        if (const auto listener = weak.lock(); listener != nullptr)
            listener->IsRetry = true;
    });
}

} // namespace

std::string RewardName(const Tovrin1::GM::cRewardItem& item) {
    // For Kor and Crystal the label wins even when the reward carries a name of its own.
    switch (item.ItemType) {
    case GameEnum::Item::Kor:
        return LocalText(u"Label_Filter_Item_Kor");
    case GameEnum::Item::Crystal:
        return LocalText(u"Label_Filter_Item_Gem");
    default:
        // The other prizes are named by their own name, or else by the localisation key the reward carries (the
        // rewards of a roulette or a mission end come with the key alone).
        if (!item.Name.empty())
            return item.Name;
        if (!item.NameKey.empty())
            return Localization::Get(System::String::FromUTF8(item.NameKey)).ToUTF8();
        return "?????";
    }
}

// ---- paid spin

int32_t cChargeRouletteListener::HitPocket() const {
    // Without a reply this gives 0, which is also a real pocket; getItemName therefore checks
    // RouletteResponse before it relies on the number.
    return RouletteResponse != nullptr ? int32_t(RouletteResponse->HitPocket) : 0;
}

void cChargeRouletteListener::onRoulette(RouletteReply* response) {
    IsEnd = true;
    // Success here means that the call was answered. RouletteData is still null when the converter
    // rejects the reply, so a reader has to check it as well.
    IsSuccess = true;
    // Inside this class the plain name RouletteResponse means the member, so the type is written
    // with its namespace.
    RouletteResponse = response != nullptr ? std::make_shared<Tovrin1::Network::RouletteResponse>(*response) : nullptr;
    RouletteData = convertRouletteResponse2RouletteData(response);
}

void cChargeRouletteListener::onRouletteFailed(int errorCode) {
    IsEnd = true;
    IsSuccess = false;
    ErrorCode = errorCode;
    if (errorCode == NOT_STARTED) {
        OpenOkBox(u"Error_ChargeRoulette_NotStart");
        ReturnToMenu = true;
        return;
    }
    // shared_from_this needs a shared_ptr that already owns the listener, so a listener on the
    // stack cannot take this path.
    CommonError(shared_from_this(), errorCode);
}

cRouletteDataPtr cChargeRouletteListener::convertRouletteResponse2RouletteData(const RouletteReply* response) {
    if (response == nullptr) {
        Logger::error("RouletteResponse is null");
        return nullptr;
    }
    // A missing list counts as 0 entries and fails the range check below.
    const size_t n = response->RoulettePockets ? response->RoulettePockets->size() : 0;
    if (n < 10 || n > 30) {
        Logger::error("RouletteResponse.RoulettePockets.Count is " + std::to_string(n));
        return nullptr;
    }
    // The hit pocket picks the prize line that is shown and named: outside the ring there is none.
    if (response->HitPocket < 0 || response->HitPocket > 9) {
        Logger::error("RouletteResponse.HitPocket is " + std::to_string(response->HitPocket));
        return nullptr;
    }
    auto data = std::make_shared<cRouletteData>();
    // Ten empty lines from the start, so a pocket whose entries are skipped still has a line and
    // the index stays valid.
    data->ChargeItems.assign(10, {});
    System::DateTime now;
    gv* g = gv::Instance();
    for (const auto& pocket : *response->RoulettePockets) {
        if (pocket.Pocket < 0 || pocket.Pocket > 9) {
            Logger::error("RouletteResponse pocket out of the ring: " + std::to_string(pocket.Pocket));
            continue;
        }
        bool anti = false;
        // Both ends of the period count as inside it. Without the session's clock the flag stays
        // false.
        if (g != nullptr && g->Now != nullptr) {
            anti = g->Now->ServerTime() >= pocket.AntiEnemyStartDate && g->Now->ServerTime() <= pocket.AntiEnemyEndDate;
        }
        cRewardItemPtr reward = cMissionEndBridge::ToRewardItem(pocket.ItemId, pocket.Type, GameEnum::ItemUseType::None,
                                                                pocket.Rarity, pocket.Count, pocket.Level,
                                                                pocket.CompositionCount, anti, pocket.IconBackground);
        if (reward == nullptr) {
            Logger::error("RouletteResponse pocket " + std::to_string(pocket.Pocket) + " names no prize");
            continue;
        }
        reward->NameKey = pocket.Name.value_or("");
        reward->Name = Localization::Get(System::String::FromUTF8(reward->NameKey)).ToUTF8();
        // A pocket keeps its first three prizes in the order of the reply and drops later ones.
        // Thirty entries, the upper limit above, fill ten pockets with three each.
        auto& line = data->ChargeItems[size_t(pocket.Pocket)];
        if (line.size() < 3)
            line.push_back(std::move(reward));
    }
    data->LotteryIndex = int32_t(response->HitPocket);
    data->StoppableIndexes = {response->HitPocket};
    return data;
}

std::string cChargeRouletteListener::getItemName() const {
    if (RouletteData == nullptr || RouletteResponse == nullptr)
        return LocalText(u"Message_ChargeRoulette_ItemGetDefault");
    // A name sent for the hit as a whole replaces the list of single prizes.
    if (RouletteResponse->HitRouletteName && !RouletteResponse->HitRouletteName->empty())
        return Localization::Get(System::String::FromUTF8(*RouletteResponse->HitRouletteName)).ToUTF8();
    const int32_t hit = HitPocket();
    if (hit < 0 || hit >= int32_t(RouletteData->ChargeItems.size()))
        return std::string();
    std::string text;
    for (const auto& reward : RouletteData->ChargeItems[size_t(hit)]) {
        if (reward == nullptr)
            continue;
        // Kor is an amount ("500Kor"); anything else is a count of pieces, shown from two on ("Gems×5").
        std::string line = RewardName(*reward);
        if (reward->ItemType == GameEnum::Item::Kor)
            line = std::to_string(reward->Number) + line;
        else if (reward->Number >= 2)
            line += "\u00d7" + std::to_string(reward->Number);
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

void cChargeRouletteListener::debugSet(bool success) {
    IsEnd = true;
    IsSuccess = success;
    if (!success) {
        static constexpr int32_t codes[] = {39, 256, 257, 1, 225};
        // The range's bound 5 is the length of codes; the two have to change together.
        ErrorCode = codes[TavroEngine::Random::Range(0, 5)];
    }
}

// ---- raid reward and the raid roulette's registration

void cAddRaidRewardListener::onAddRaidRouletteReward(Tovrin1::Network::AddRaidRouletteRewardResponse* response) {
    IsEnd = true;
    Response = response != nullptr ? std::make_shared<Tovrin1::Network::AddRaidRouletteRewardResponse>(*response)
                                   : nullptr;
    IsSuccess = true;
}

void cAddRaidRewardListener::onAddRaidRouletteRewardFailed(int errorCode) {
    IsEnd = true;
    ErrorCode = errorCode;
    IsSuccess = false;
    CommonError(shared_from_this(), errorCode);
}

void cRaidRewardListener::onAddRaidReward(Tovrin1::Network::AddRaidRewardResponse* response) {
    IsEnd = true;
    // A missing reply leaves IsSuccess at false and ErrorCode at 0, so the sequence reads it as a
    // failure without a code.
    if (response == nullptr)
        return;
    // Kept whole (not cut down to the mission end it derives from), and the draw refers to the same object.
    Response = std::make_shared<Tovrin1::Network::AddRaidRewardResponse>(*response);
    const std::shared_ptr<Tovrin1::Network::EndMissionResponse> kept = Response;
    RouletteData = cMissionEndBridge::makeRouletteData(*kept);
    if (RouletteData == nullptr) {
        // No draw to show: reported as a failure without a code, so the sequence does not enter an empty roulette.
        Logger::error("addRaidReward gave no roulette data");
        return;
    }
    RouletteData->RaidResponse = kept;
    IsSuccess = true;
    IsRetry = false;
}

void cRaidRewardListener::onAddRaidRewardFailed(int errorCode) {
    IsEnd = true;
    ErrorCode = errorCode;
    IsSuccess = false;
    // Returning here keeps the common dialog from opening on top of this box, so this code offers
    // no Retry and is marked by IsCancel instead.
    if (errorCode == GIFT_BOX_FULL) {
        OpenOkBox(u"Error_Gift_Box_Already_Full");
        IsCancel = true;
        return;
    }
    CommonError(shared_from_this(), errorCode);
}

// ---- the ticket lookup

void cItemGetListener::onGetItem(std::optional<Tovrin1::Model::Item> result) {
    IsEnd = true;
    IsSuccess = true;
    GetItem = std::move(result);
    // A row with a count of 0 or less is treated as no ticket, yet the lookup itself still counts
    // as a success.
    if (GetItem && GetItem->Count <= 0)
        GetItem.reset();
}

void cItemGetListener::onGetItemFailed() {
    IsEnd = true;
    IsSuccess = false;
    GetItem.reset();
}

} // namespace Tovrin1::Duel
