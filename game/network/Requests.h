#pragma once

// The request classes of the server calls: each constructor writes the call's outer fields into Body and its own
// fields into Data, in the order the server API fixes; the static send builds the request and hands it to its
// layer (plain: launch, login, character creation; session: everything else). Values read from gv and the
// preferences are those at construction time. Main thread only.
//
// Ids of local rows are texts; where the server wants a number ("long(...)") the text is parsed as a signed 64-bit
// decimal and a text that is not one raises FormatException before anything is sent.

#include "game/data/model/ReplyValue.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/transport/HttpClient.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tovrin1::Model {
class Mission;
class Bike;
class Weapon;
class UnlockBike;
class UnlockWeapon;
class Item;
class Orbium;
class Supporter;
class UserIcon;
class Achievement;
class GemExchange;
class FriendRequest;
} // namespace Tovrin1::Model

namespace Tovrin1::Network {
// The "long(x)" reading of a row id text.
int64_t LongOf(const NString& text);

// Builds the request and starts it through the session layer (encrypted data) or the plain layer.
template <class Request, bool Session, class Listener, class... Args>
void SendRequest(std::shared_ptr<Listener> listener, Args&&... args) {
    auto request = std::make_shared<Request>(std::forward<Args>(args)...);
    if constexpr (Session)
        CipherHttpRequest::send(std::move(request), std::move(listener));
    else
        DefaultHttpRequest::send(std::move(request), std::move(listener));
}
} // namespace Tovrin1::Network

// The send of a request class: its arguments are those of one of its constructors.
#define TOVRIN1_SEND(Call, Session)                                                                                    \
    template <class... Args>                                                                                           \
    static void send(std::shared_ptr<Tovrin1::Network::Call##Listener> listener, Args&&... args) {                     \
        Tovrin1::Network::SendRequest<Call##Request, Session>(std::move(listener), std::forward<Args>(args)...);       \
    }

using TavroLibs::Network::ContainerHttpRequest;

class LaunchRequest : public ContainerHttpRequest {
public:
    LaunchRequest();
    static void send(std::shared_ptr<Tovrin1::Network::LaunchListener> listener);
};

class LoginRequest : public ContainerHttpRequest {
public:
    // The server time is accepted and not sent.
    LoginRequest(const NString& serverTime, bool isShowedLoginBonus);
    static void send(std::shared_ptr<Tovrin1::Network::LoginListener> listener, const NString& serverTime,
                     bool isShowedLoginBonus);
};

class CreateCharacterRequest : public ContainerHttpRequest {
public:
    CreateCharacterRequest(const NString& name, bool tutorialSkip);
    static void send(std::shared_ptr<Tovrin1::Network::CreateCharacterListener> listener, const NString& name,
                     bool tutorialSkip);
};

// The calls whose body carries "session_id" and "server_time" and no data of their own.
class KeepAliveRequest : public ContainerHttpRequest {
public:
    explicit KeepAliveRequest(const NString& serverTime);
    static void send(std::shared_ptr<Tovrin1::Network::KeepAliveListener> listener, const NString& serverTime);
};
class SyncUserDataRequest : public ContainerHttpRequest {
public:
    explicit SyncUserDataRequest(const NString& serverTime);
    static void send(std::shared_ptr<Tovrin1::Network::SyncUserDataListener> listener, const NString& serverTime);
};
class GetMissionRequest : public ContainerHttpRequest {
public:
    explicit GetMissionRequest(const NString& serverTime);
    static void send(std::shared_ptr<Tovrin1::Network::GetMissionListener> listener, const NString& serverTime);
};

class StartMissionRequest : public ContainerHttpRequest {
public:
    // A mission row (form 1), a mission id with an optional event mission id (form 2), or a user raid id (the raid
    // form, which adds the rescued player's id while a rescue raid is selected). The supporter may be null (sent as
    // 0). Each form sets gv.LastStartedMissionId, and gv.AutoPlayUsedEvenOnce from the selected mission's
    // auto-play switch.
    StartMissionRequest(const Tovrin1::Model::Mission& mission, const Tovrin1::Model::Supporter* supporter);
    StartMissionRequest(const NString& missionId, const NString& eventMissionId,
                        const Tovrin1::Model::Supporter* supporter);
    StartMissionRequest(const NString& userRaidId, const Tovrin1::Model::Supporter* supporter);
    TOVRIN1_SEND(StartMission, true)
};

// Purpose 1 with the last started mission; the raid form adds the raid, the boss damage and the rescued player.
class ContinueMissionRequest : public ContainerHttpRequest {
public:
    ContinueMissionRequest();
    ContinueMissionRequest(const NString& userRaidId, int64_t bossDamage);
    TOVRIN1_SEND(ContinueMission, true)
};

class EndMissionRequest : public ContainerHttpRequest {
public:
    struct TakeRare {
        int64_t EnemyEntryIndex = 0, LapCount = 0;
        ReplyMap serialize() const;
    };
    struct MissionResultBase {
        float ClearTime = 0, DamagedRate = 0;
        int32_t NiceActionCount = 0, CoolActionCount = 0, DefeatEnemyCount = 0, DefeatBossCount = 0;
        float TargetDamagedRate = 0, SurvivalDistance = 0;
        int64_t MaxDamage = 0;
        int32_t BossCauseOfDeath = 0;
        int64_t OdoMeter = 0;
        int32_t GimicJumpCount = 0, GimicSlideCount = 0, PeakburstCount = 0, LimitBurstCount = 0,
                LimitBurstDefeatCount = 0, UseOrbiumCount = 0;
        int64_t TotalDamageCount = 0;
        int32_t DeathblowCount = 0;
        std::vector<TakeRare> TakeRareData;
        int64_t BossDamage = 0;
        virtual ~MissionResultBase() = default;
        virtual ReplyMap deserializeMissionResult() const;
    };
    // The mission form, the raid form and the form without a result (only "auto_play"). The item counts the
    // facade passes are not part of any form and are not taken.
    EndMissionRequest(const NString& missionId, const MissionResultBase& result, const NString& eventMissionId);
    EndMissionRequest(const NString& userRaidId, const MissionResultBase& result, bool isKill);
    EndMissionRequest();
    TOVRIN1_SEND(EndMission, true)
};

class RetireMissionRequest : public ContainerHttpRequest {
public:
    explicit RetireMissionRequest(const Tovrin1::Model::Mission& mission);
    explicit RetireMissionRequest(const NString& userRaidId);
    TOVRIN1_SEND(RetireMission, true)
};

class AddRewardRequest : public ContainerHttpRequest {
public:
    // One reward entry of a pocket or bonus list.
    struct Item {
        int64_t ItemId = 0, ItemCount = 0, Pocket = 0;
        int32_t ItemType = 0; // the item kind's enumeration value
        ReplyMap serialize() const;
    };
    AddRewardRequest(const NString& missionId, const std::vector<Item>& selectPockets,
                     const std::vector<Item>& itemBonus, const std::vector<Item>& rareDrop,
                     const std::vector<Item>& definiteRareDrop, const NString& serverTime);
    static void send(std::shared_ptr<Tovrin1::Network::AddRewardListener> listener, const NString& missionId,
                     const std::vector<Item>& selectPockets, const std::vector<Item>& itemBonus,
                     const std::vector<Item>& rareDrop, const std::vector<Item>& definiteRareDrop,
                     const NString& serverTime);
};

class UseCrystalRequest : public ContainerHttpRequest {
public:
    // The ticket (null when none is spent) sends its material type.
    UseCrystalRequest(int32_t purpose, const Tovrin1::Model::Item* ticket);
    static void send(std::shared_ptr<Tovrin1::Network::UseCrystalListener> listener, int32_t purpose,
                     const Tovrin1::Model::Item* ticket);
};

// ---- The rest of the catalogue. A row passed in gives its `Id` when the request is made and nothing else.
// A ticket is the ticket item or null; it writes "is_use_ticket" and "ticket_type" (its material type, 0 without).

using ItemList = std::vector<AddRewardRequest::Item>;

class AcceptFriendRequest : public ContainerHttpRequest {
public:
    explicit AcceptFriendRequest(const NString& requestId);
    TOVRIN1_SEND(AcceptFriend, true)
};
class AddRaidRewardRequest : public ContainerHttpRequest {
public:
    AddRaidRewardRequest(const NString& userRaidId, const NString& rescueUserId);
    TOVRIN1_SEND(AddRaidReward, true)
};
class AddRaidRouletteRewardRequest : public ContainerHttpRequest {
public:
    AddRaidRouletteRewardRequest(const NString& userRaidId, const ItemList& selectPockets, const ItemList& itemBonus,
                                 const ItemList& rareDrop, const ItemList& definiteRareDrop, const NString& serverTime);
    TOVRIN1_SEND(AddRaidRouletteReward, true)
};
// "select_preset" is left out for the preset number -1.
class ChangeEquipBikeRequest : public ContainerHttpRequest {
public:
    ChangeEquipBikeRequest(const Tovrin1::Model::Bike& bike, int32_t selectPreset);
    TOVRIN1_SEND(ChangeEquipBike, true)
};
class ChangeEquipWeaponRequest : public ContainerHttpRequest {
public:
    ChangeEquipWeaponRequest(const Tovrin1::Model::Weapon& weapon, int32_t selectPreset);
    TOVRIN1_SEND(ChangeEquipWeapon, true)
};
// Slot numbers are the list positions counted from 1.
class ChangeEquipOrbiumRequest : public ContainerHttpRequest {
public:
    ChangeEquipOrbiumRequest(const NString& userWeaponId, const std::vector<const Tovrin1::Model::Orbium*>& list);
    TOVRIN1_SEND(ChangeEquipOrbium, true)
};
class ChangeEquipPresetRequest : public ContainerHttpRequest {
public:
    explicit ChangeEquipPresetRequest(int32_t presetNum);
    TOVRIN1_SEND(ChangeEquipPreset, true)
};
class ChangeUserIconRequest : public ContainerHttpRequest {
public:
    explicit ChangeUserIconRequest(const Tovrin1::Model::UserIcon& icon);
    TOVRIN1_SEND(ChangeUserIcon, true)
};

// The calls whose data is one text field taken as it is.
#define TOVRIN1_ONE_TEXT_REQUEST(Call)                                                                                 \
    class Call##Request : public ContainerHttpRequest {                                                                \
    public:                                                                                                            \
        explicit Call##Request(const NString& value);                                                                  \
        TOVRIN1_SEND(Call, true)                                                                                       \
    };
TOVRIN1_ONE_TEXT_REQUEST(ChangeFavoriteBike)
TOVRIN1_ONE_TEXT_REQUEST(ChangeFavoriteWeapon)
TOVRIN1_ONE_TEXT_REQUEST(ChangeName)
TOVRIN1_ONE_TEXT_REQUEST(ChangeNationality)
TOVRIN1_ONE_TEXT_REQUEST(ChangeProtectedOrbium)
TOVRIN1_ONE_TEXT_REQUEST(ChangeSelfIntroduction)
TOVRIN1_ONE_TEXT_REQUEST(GetDeveloperPayload) // also logs the product id
TOVRIN1_ONE_TEXT_REQUEST(GetMaterialEquipmentInfo)
TOVRIN1_ONE_TEXT_REQUEST(GetMissionDetail)
TOVRIN1_ONE_TEXT_REQUEST(GetWayOfTakeMaterial)
TOVRIN1_ONE_TEXT_REQUEST(InputInviteCode)
TOVRIN1_ONE_TEXT_REQUEST(InputSerialCode)
TOVRIN1_ONE_TEXT_REQUEST(RemoveAllEquipOrbium)
TOVRIN1_ONE_TEXT_REQUEST(SendRescue)
TOVRIN1_ONE_TEXT_REQUEST(StartPortwayTransaction)
#undef TOVRIN1_ONE_TEXT_REQUEST

// The calls whose data is the id of the one row they are given.
#define TOVRIN1_ONE_ROW_REQUEST(Call, Row)                                                                             \
    class Call##Request : public ContainerHttpRequest {                                                                \
    public:                                                                                                            \
        explicit Call##Request(const Tovrin1::Model::Row& row);                                                        \
        TOVRIN1_SEND(Call, true)                                                                                       \
    };
TOVRIN1_ONE_ROW_REQUEST(CreateBike, UnlockBike)
TOVRIN1_ONE_ROW_REQUEST(CreateWeapon, UnlockWeapon)
TOVRIN1_ONE_ROW_REQUEST(DecomposeBike, Bike)
TOVRIN1_ONE_ROW_REQUEST(DecomposeWeapon, Weapon)
#undef TOVRIN1_ONE_ROW_REQUEST

// The session calls without data of their own.
#define TOVRIN1_NO_DATA_REQUEST(Call, Session)                                                                         \
    class Call##Request : public ContainerHttpRequest {                                                                \
    public:                                                                                                            \
        Call##Request();                                                                                               \
        TOVRIN1_SEND(Call, Session)                                                                                    \
    };
TOVRIN1_NO_DATA_REQUEST(DoubleUp, true)
TOVRIN1_NO_DATA_REQUEST(ExtendPossession, true)
TOVRIN1_NO_DATA_REQUEST(GetAssistant, true)
TOVRIN1_NO_DATA_REQUEST(GetLibrary, true)
TOVRIN1_NO_DATA_REQUEST(GetOrbiumLibrary, true)
TOVRIN1_NO_DATA_REQUEST(GetTutorialOrbium, true)
TOVRIN1_NO_DATA_REQUEST(GetWeaponLibrary, true)
TOVRIN1_NO_DATA_REQUEST(ReceiveAchievementAll, true)
TOVRIN1_NO_DATA_REQUEST(RecoveryLife, true)
TOVRIN1_NO_DATA_REQUEST(GetInheritUniqueId, false)
TOVRIN1_NO_DATA_REQUEST(SendRedis, false)
#undef TOVRIN1_NO_DATA_REQUEST

class EvolveOrbiumRequest : public ContainerHttpRequest {
public:
    EvolveOrbiumRequest(const Tovrin1::Model::Orbium& orbium, const Tovrin1::Model::Orbium* material,
                        const Tovrin1::Model::Item* ticket);
    TOVRIN1_SEND(EvolveOrbium, true)
};
class FinishPortwayTransactionRequest : public ContainerHttpRequest {
public:
    FinishPortwayTransactionRequest(const NString& portwayTransId, const NString& shopId, const NString& receipt,
                                    const NString& purchaseInfo, const NString& signature);
    TOVRIN1_SEND(FinishPortwayTransaction, true)
};
class GemExchangeItemRequest : public ContainerHttpRequest {
public:
    GemExchangeItemRequest(const Tovrin1::Model::GemExchange& exchange, const NString& shopEntryTime);
    TOVRIN1_SEND(GemExchangeItem, true)
};
// "date" is the given moment's day as "yyyy/MM/dd".
class GetRankingRequest : public ContainerHttpRequest {
public:
    GetRankingRequest(const NString& eventId, int32_t rankingType, int32_t rangeType, int32_t startRank,
                      const System::DateTime& date);
    TOVRIN1_SEND(GetRanking, true)
};
class GetSupportPageUrlRequest : public ContainerHttpRequest {
public:
    explicit GetSupportPageUrlRequest(const NString& serverTime);
    TOVRIN1_SEND(GetSupportPageUrl, false)
};
class OverLimitBikeRequest : public ContainerHttpRequest {
public:
    OverLimitBikeRequest(const NString& overLimitBikeId, const NString& materialBikeId,
                         const Tovrin1::Model::Item* ticket);
    TOVRIN1_SEND(OverLimitBike, true)
};
class OverLimitWeaponRequest : public ContainerHttpRequest {
public:
    OverLimitWeaponRequest(const NString& overLimitWeaponId, const NString& materialWeaponId,
                           const Tovrin1::Model::Item* ticket);
    TOVRIN1_SEND(OverLimitWeapon, true)
};
// Without an id the data stays empty. `addition` absent is sent as null.
class PreCompositionRequest : public ContainerHttpRequest {
public:
    PreCompositionRequest(const NString& id, int32_t customCategory, int32_t customExecuteType,
                          const std::optional<ReplyMap>& addition);
    TOVRIN1_SEND(PreComposition, true)
};
class ReceiveAchievementRequest : public ContainerHttpRequest {
public:
    explicit ReceiveAchievementRequest(const Tovrin1::Model::Achievement& achievement);
    TOVRIN1_SEND(ReceiveAchievement, true)
};
class ReceiveGiftRequest : public ContainerHttpRequest {
public:
    explicit ReceiveGiftRequest(const std::vector<NString>& giftIds);
    TOVRIN1_SEND(ReceiveGift, true)
};
class RecoverySupporterRequest : public ContainerHttpRequest {
public:
    RecoverySupporterRequest(const NString& userSupporterId, const Tovrin1::Model::Item* ticket);
    TOVRIN1_SEND(RecoverySupporter, true)
};
class RejectFriendRequest : public ContainerHttpRequest {
public:
    explicit RejectFriendRequest(const NString& friendUserId);
    TOVRIN1_SEND(RejectFriend, true)
};
class RequestCancelFriendRequest : public ContainerHttpRequest {
public:
    explicit RequestCancelFriendRequest(const Tovrin1::Model::FriendRequest& request);
    TOVRIN1_SEND(RequestCancelFriend, true)
};
class RequestFriendRequest : public ContainerHttpRequest {
public:
    explicit RequestFriendRequest(const NString& userId);
    TOVRIN1_SEND(RequestFriend, true)
};
class RequestRejectFriendRequest : public ContainerHttpRequest {
public:
    explicit RequestRejectFriendRequest(const Tovrin1::Model::FriendRequest& request);
    TOVRIN1_SEND(RequestRejectFriend, true)
};
class RouletteRequest : public ContainerHttpRequest {
public:
    RouletteRequest(const NString& rouletteId, const Tovrin1::Model::Item* ticket);
    TOVRIN1_SEND(Roulette, true)
};
class SearchUserRequest : public ContainerHttpRequest {
public:
    SearchUserRequest(int32_t searchType, const NString& targetValue);
    TOVRIN1_SEND(SearchUser, true)
};
class SellMaterialRequest : public ContainerHttpRequest {
public:
    struct SellMaterial {
        int64_t Id = 0, Count = 0;
        static SellMaterial create(const Tovrin1::Model::Item& item, int64_t count);
        ReplyMap createTable() const;
    };
    explicit SellMaterialRequest(const std::vector<SellMaterial>& sellMaterials);
    TOVRIN1_SEND(SellMaterial, true)
};
class SellOrbiumRequest : public ContainerHttpRequest {
public:
    explicit SellOrbiumRequest(const std::vector<const Tovrin1::Model::Orbium*>& orbiums);
    TOVRIN1_SEND(SellOrbium, true)
};
class SendReceiptRequest : public ContainerHttpRequest {
public:
    SendReceiptRequest(const NString& productId, const NString& receipt, const NString& purchaseInfo,
                       const NString& signature);
    TOVRIN1_SEND(SendReceipt, true)
};
class SetBirthdayRequest : public ContainerHttpRequest {
public:
    SetBirthdayRequest(int32_t year, int32_t month);
    TOVRIN1_SEND(SetBirthday, true)
};
namespace Tovrin1::Network {
// The shape of one material of a strengthening; each strengthen call has its own class of it.
struct StrengthenMaterial {
    int64_t ItemId = 0, ItemCount = 0;
    ReplyMap serialize() const;
};
} // namespace Tovrin1::Network
// The bike call sends its id as text, the weapon call as a number; "material" only when a list is given (the
// second form has none).
class StrengthenBikeRequest : public ContainerHttpRequest {
public:
    struct UseMaterial : Tovrin1::Network::StrengthenMaterial {};
    StrengthenBikeRequest(const NString& userBikeId, int64_t addLevel,
                          const std::optional<std::vector<UseMaterial>>& materials, const Tovrin1::Model::Item* ticket);
    StrengthenBikeRequest(const NString& userBikeId, int64_t addLevel, const Tovrin1::Model::Item* ticket);
    TOVRIN1_SEND(StrengthenBike, true)
};
class StrengthenWeaponRequest : public ContainerHttpRequest {
public:
    struct UseMaterial : Tovrin1::Network::StrengthenMaterial {};
    StrengthenWeaponRequest(const NString& userWeaponId, int64_t addLevel,
                            const std::optional<std::vector<UseMaterial>>& materials,
                            const Tovrin1::Model::Item* ticket);
    StrengthenWeaponRequest(const NString& userWeaponId, int64_t addLevel, const Tovrin1::Model::Item* ticket);
    TOVRIN1_SEND(StrengthenWeapon, true)
};
class StrengthenOrbiumRequest : public ContainerHttpRequest {
public:
    StrengthenOrbiumRequest(const Tovrin1::Model::Orbium& target,
                            const std::vector<const Tovrin1::Model::Orbium*>& materials);
    TOVRIN1_SEND(StrengthenOrbium, true)
};
class TalkSupporterRequest : public ContainerHttpRequest {
public:
    explicit TalkSupporterRequest(const Tovrin1::Model::Supporter& supporter);
    TOVRIN1_SEND(TalkSupporter, true)
};
class UpdateTutorialProgressRequest : public ContainerHttpRequest {
public:
    explicit UpdateTutorialProgressRequest(int32_t tutorialType);
    TOVRIN1_SEND(UpdateTutorialProgress, true)
};
// The optional orbium, material and support item each add their id only when given.
class VeylComposeBikeRequest : public ContainerHttpRequest {
public:
    VeylComposeBikeRequest(const Tovrin1::Model::Bike& bike, const Tovrin1::Model::Orbium* orbium,
                           const Tovrin1::Model::Item* material, const Tovrin1::Model::Item* supportItem);
    TOVRIN1_SEND(VeylComposeBike, true)
};
class VeylComposeWeaponRequest : public ContainerHttpRequest {
public:
    VeylComposeWeaponRequest(const Tovrin1::Model::Weapon& weapon, const Tovrin1::Model::Orbium* orbium,
                             const Tovrin1::Model::Item* material, const Tovrin1::Model::Item* supportItem);
    TOVRIN1_SEND(VeylComposeWeapon, true)
};
class VeylDecomposeBikeRequest : public ContainerHttpRequest {
public:
    VeylDecomposeBikeRequest(const Tovrin1::Model::Bike& bike, const NString& userBikeVeylId,
                             const NString& userReleaseItemId);
    TOVRIN1_SEND(VeylDecomposeBike, true)
};
class VeylDecomposeWeaponRequest : public ContainerHttpRequest {
public:
    VeylDecomposeWeaponRequest(const Tovrin1::Model::Weapon& weapon, const NString& userWeaponVeylId,
                               const NString& userReleaseItemId);
    TOVRIN1_SEND(VeylDecomposeWeapon, true)
};
