#pragma once

// The response objects of the server calls outside the session start and the stage's life: profile and equipment
// choices, friends, shop and codes, equipment creation and growth, libraries, rankings and the small replies.
// Most are a StepResponse: the list in the constructor is the reply's whole handling, in order. A class adds only
// the members it reads itself (`read`, run where the list says Own). Main thread only.
// Bike and weapon rows are held shared: the favourite calls flip the row object the screen holds.

#include "game/data/model/BikeRows.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/Reward.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/network/ResponseBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Model {
class Costume;
class UserIcon;
} // namespace Tovrin1::Model

namespace Tovrin1::Network {

#define TOVRIN1_STEPS(Class, ...)                                                                                      \
    Class() : StepResponse({__VA_ARGS__}) {}

using Op = StepResponse::Op;

// ---- profile, equipment choice, friends, tutorial

class TalkSupporterResponse : public StepResponse {
public:
    TOVRIN1_STEPS(TalkSupporterResponse, {Op::User}, {Op::Commit})
};
class UpdateTutorialProgressResponse : public StepResponse {
public:
    TOVRIN1_STEPS(UpdateTutorialProgressResponse, {Op::Check, "user"}, {Op::User}, {Op::CommitIfPresent})
};
// The acceptance commits its rows only: a player's record in the reply is not taken, the record keeps what the last
// reply that owns it wrote.
class AcceptFriendResponse : public StepResponse {
public:
    TOVRIN1_STEPS(AcceptFriendResponse, {Op::Check, "tables"}, {Op::Commit})
};
class ChangeEquipOrbiumResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeEquipOrbiumResponse, {Op::UserIfPresent}, {Op::Commit})
};
class ChangeEquipPresetResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeEquipPresetResponse, {Op::User}, {Op::Direct})
};
// The equipped row: the first of the member's rows; all of them are committed to the row's table, not "tables".
class ChangeEquipBikeResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeEquipBikeResponse, {Op::User}, {Op::Own}, {Op::CommitMember, "equip_bike", "user_bike"})
    std::shared_ptr<Tovrin1::Model::Bike> NewBike;

protected:
    void read(const ReplyMap& response) override;
};
class ChangeEquipWeaponResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeEquipWeaponResponse, {Op::User}, {Op::Own}, {Op::CommitMember, "equip_weapon", "user_weapon"})
    std::shared_ptr<Tovrin1::Model::Weapon> NewWeapon;

protected:
    void read(const ReplyMap& response) override;
};
// The favourite mark flips once the commit has finished.
class ChangeFavoriteBikeResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeFavoriteBikeResponse, {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Bike> TargetBike;

protected:
    void beforeComplete() override;
};
class ChangeFavoriteWeaponResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeFavoriteWeaponResponse, {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Weapon> TargetWeapon;

protected:
    void beforeComplete() override;
};
// The protection flips at once, before the commit starts.
class ChangeProtectedOrbiumResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeProtectedOrbiumResponse, {Op::Check, "tables"}, {Op::Own}, {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Orbium> TargetOrbium;

protected:
    void read(const ReplyMap& response) override;
};
class ChangeNameResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeNameResponse, {Op::UserIfPresent}, {Op::Statements})
};
class ChangeNationalityResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeNationalityResponse, {Op::UserIfPresent}, {Op::Statements})
};
class ChangeSelfIntroductionResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeSelfIntroductionResponse, {Op::UserIfPresent}, {Op::Statements})
};
// The reply's icons are written straight into the icon table.
class ChangeUserIconResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ChangeUserIconResponse, {Op::UserIfPresent}, {Op::Own}, {Op::Statements})
    static void createUserIconData(std::vector<std::string>& sql, const ReplyValue& userIconList);

protected:
    void read(const ReplyMap& response) override;
};

// The four friend-request replies and the orbium removal commit their rows only: the friends and requests live in
// the local tables, and a player's record in the reply is not taken (the record keeps what the last reply that owns
// it wrote). The search fills gv's list of found players.
#define TOVRIN1_TABLES_RESPONSE(Class)                                                                                 \
    class Class : public StepResponse {                                                                                \
    public:                                                                                                            \
        TOVRIN1_STEPS(Class, {Op::Check, "tables"}, {Op::Commit})                                                      \
    };
TOVRIN1_TABLES_RESPONSE(RejectFriendResponse)
TOVRIN1_TABLES_RESPONSE(RequestCancelFriendResponse)
TOVRIN1_TABLES_RESPONSE(RequestFriendResponse)
TOVRIN1_TABLES_RESPONSE(RequestRejectFriendResponse)
TOVRIN1_TABLES_RESPONSE(RemoveAllEquipOrbiumResponse)
#undef TOVRIN1_TABLES_RESPONSE

class SearchUserResponse : public StepResponse {
public:
    TOVRIN1_STEPS(SearchUserResponse, {Op::Own}, {Op::Direct})

protected:
    void read(const ReplyMap& response) override;
};
// gv.My keeps everything but its crystals; the supporter's row is written, then "tables" when present.
class RecoverySupporterResponse : public StepResponse {
public:
    TOVRIN1_STEPS(RecoverySupporterResponse, {Op::Check, "user"}, {Op::Check, "user_supporter"},
                  {Op::Check, "free_jem"}, {Op::Check, "not_free_jem"}, {Op::Own}, {Op::CommitThenStatements})
    std::shared_ptr<Tovrin1::Model::Supporter> Result;

protected:
    void read(const ReplyMap& response) override;

private:
    // Result from the supporter map, and its INSERT OR REPLACE appended to `sql`.
    void createSupporterData(std::vector<std::string>& sql, const ReplyMap& data);
};

// ---- achievements and gifts

class ReceiveAchievementAllResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ReceiveAchievementAllResponse, {Op::Check, "user"}, {Op::Check, "tables"}, {Op::Check, "get_ap"},
                  {Op::User}, {Op::Own}, {Op::Commit})
    int64_t count = 0, ap = 0;

protected:
    void read(const ReplyMap& response) override;
};
class ReceiveAchievementResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ReceiveAchievementResponse, {Op::Check, "user"}, {Op::Check, "tables"}, {Op::Check, "get_ap"},
                  {Op::User}, {Op::Own}, {Op::Commit})
    int64_t ap = 0;

protected:
    void read(const ReplyMap& response) override;
};
// The gem balances of this reply travel inside "tables" (which have no committer for them).
class ReceiveGiftResponse : public StepResponse {
public:
    TOVRIN1_STEPS(ReceiveGiftResponse, {Op::Check, "received_count"}, {Op::Check, "tables"}, {Op::Own},
                  {Op::UserIfPresent}, {Op::Own2}, {Op::CustomEquipment}, {Op::Commit})
    int64_t ReceivedCount = 0;
    // Declared with the reply and never filled by it: the gifts reach the local tables through "tables".
    int64_t UserKor = 0, UserCrystal = 0;
    template <class Row> using RowList = std::shared_ptr<std::vector<Row>>;
    RowList<Tovrin1::Model::Costume> UserCostume;
    RowList<Tovrin1::Model::Orbium> UserOrbium;
    RowList<Tovrin1::Model::Bike> UserBike;
    RowList<Tovrin1::Model::Weapon> UserWeapon;
    RowList<Tovrin1::Model::Item> UserItem;
    RowList<Tovrin1::Model::UserIcon> UserIcon;
    RowList<Tovrin1::Model::Supporter> UserSupporter;
    RowList<Tovrin1::Model::Item> UserMaterial;
    RowList<Tovrin1::Model::UnlockWeapon> UserUnlockeWeapon;
    RowList<Tovrin1::Model::UnlockBike> UserUnlockBike;
    // The caller's gifts, which the listener keeps for the success path.
    std::vector<std::shared_ptr<Tovrin1::Model::Gift>> Gifts;

protected:
    void read(const ReplyMap& response) override;
    void read2(const ReplyMap& response) override;
};

// ---- shop, purchase, codes

class UseCrystalResponse : public StepResponse {
public:
    TOVRIN1_STEPS(UseCrystalResponse, {Op::Check, "user"}, {Op::Check, "free_jem"}, {Op::Check, "not_free_jem"},
                  {Op::Gems}, {Op::User}, {Op::FeverIfPresent, "fever_info"}, {Op::Own}, {Op::Direct})
    int32_t GreatSuccessProb = 0;

protected:
    void read(const ReplyMap& response) override;
};
class GemExchangeItemResponse : public StepResponse {
public:
    TOVRIN1_STEPS(GemExchangeItemResponse, {Op::Check, "user"}, {Op::Check, "tables"}, {Op::Check, "free_jem"},
                  {Op::Check, "not_free_jem"}, {Op::User}, {Op::Gems}, {Op::Commit})
};
class FinishPortwayTransactionResponse : public StepResponse {
public:
    TOVRIN1_STEPS(FinishPortwayTransactionResponse, {Op::Check, "product_id"}, {Op::Check, "count"},
                  {Op::Check, "user"}, {Op::Check, "name"}, {Op::Check, "price"}, {Op::Check, "purchase_amount"},
                  {Op::Check, "is_gem"}, {Op::Check, "is_used"}, {Op::Own}, {Op::CommitIfPresent})
    NString PrductId, Name;
    int64_t Count = 0, Price = 0;
    bool IsGem = false, IsUsed = false, IsCreatedGem = false, IsFirstCharge = false;

protected:
    void read(const ReplyMap& response) override;
};
class InputInviteCodeResponse : public StepResponse {
public:
    TOVRIN1_STEPS(InputInviteCodeResponse, {Op::User}, {Op::Invitation}, {Op::Commit})
};
class InputSerialCodeResponse : public StepResponse {
public:
    TOVRIN1_STEPS(InputSerialCodeResponse, {Op::Check, "get_gifts"}, {Op::Own}, {Op::User}, {Op::Commit})
    std::vector<Tovrin1::Model::Gift> getGifts;

protected:
    void read(const ReplyMap& response) override;
};

// ---- equipment creation and decomposition

class CreateBikeResponse : public StepResponse {
public:
    TOVRIN1_STEPS(CreateBikeResponse, {Op::Check, "tables"}, {Op::GreatSuccess}, {Op::Own}, {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Bike> newBike;
    std::vector<Tovrin1::Model::Item> Items, Materials;

protected:
    void read(const ReplyMap& response) override;
};
class CreateWeaponResponse : public StepResponse {
public:
    TOVRIN1_STEPS(CreateWeaponResponse, {Op::Check, "tables"}, {Op::GreatSuccess}, {Op::Own}, {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Weapon> DecomposeWeaopn;
    std::vector<Tovrin1::Model::Item> Materials, Items;

protected:
    void read(const ReplyMap& response) override;
};
// The decomposition replies: the required members, the record and flag in the class's order, the fever from
// "fever_time" when present, the items got ("get_user_item", required), then the commit.
#define TOVRIN1_DECOMPOSE_RESPONSE(Class, Equipment, First, Second)                                                    \
    class Class : public StepResponse {                                                                                \
    public:                                                                                                            \
        TOVRIN1_STEPS(Class, {Op::Check, "user"}, {Op::Check, "user_item"}, {Op::Check, Equipment},                    \
                      {Op::Check, "quality"}, {Op::Check, "tables"}, {First}, {Second},                                \
                      {Op::FeverIfPresent, "fever_time"}, {Op::Own}, {Op::Commit})                                     \
        std::vector<Tovrin1::Model::Item> Items;                                                                       \
                                                                                                                       \
    protected:                                                                                                         \
        void read(const ReplyMap& response) override;                                                                  \
    };
TOVRIN1_DECOMPOSE_RESPONSE(DecomposeBikeResponse, "user_bike", Op::GreatSuccess, Op::User)
TOVRIN1_DECOMPOSE_RESPONSE(DecomposeWeaponResponse, "user_weapon", Op::User, Op::GreatSuccess)
TOVRIN1_DECOMPOSE_RESPONSE(VeylDecomposeBikeResponse, "user_bike", Op::User, Op::GreatSuccess)
TOVRIN1_DECOMPOSE_RESPONSE(VeylDecomposeWeaponResponse, "user_weapon", Op::User, Op::GreatSuccess)
#undef TOVRIN1_DECOMPOSE_RESPONSE

// ---- equipment growth: the first row of the member goes to the class's property; all end in the commit.

class StrengthenBikeResponse : public StepResponse {
public:
    TOVRIN1_STEPS(StrengthenBikeResponse, {Op::Check, "user"}, {Op::Check, "user_bike"}, {Op::Check, "tables"},
                  {Op::GreatSuccess}, {Op::FeverIfPresent, "fever_time"}, {Op::User}, {Op::Own}, {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Bike> StrengthenedBike;

protected:
    void read(const ReplyMap& response) override;
};
class StrengthenWeaponResponse : public StepResponse {
public:
    TOVRIN1_STEPS(StrengthenWeaponResponse, {Op::Check, "user"}, {Op::Check, "user_weapon"}, {Op::Check, "tables"},
                  {Op::GreatSuccess}, {Op::FeverIfPresent, "fever_time"}, {Op::Kor, "kor"}, {Op::Own}, {Op::User},
                  {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Weapon> Result;

protected:
    void read(const ReplyMap& response) override;
};
class StrengthenOrbiumResponse : public StepResponse {
public:
    TOVRIN1_STEPS(StrengthenOrbiumResponse, {Op::Check, "user"}, {Op::Check, "strengthen_orbium"},
                  {Op::Check, "tables"}, {Op::Check, "fever_info"}, {Op::Check, "quality"}, {Op::User},
                  {Op::LoginBonus}, {Op::Fever, "fever_info"}, {Op::GreatSuccess}, {Op::Own}, {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Orbium> StrengthenedOrbium;

protected:
    void read(const ReplyMap& response) override;
};
class EvolveOrbiumResponse : public StepResponse {
public:
    TOVRIN1_STEPS(EvolveOrbiumResponse, {Op::User}, {Op::Read, "tables"}, {Op::Fever, "fever_info"},
                  {Op::GreatSuccess}, {Op::Own}, {Op::Commit})
    std::shared_ptr<Tovrin1::Model::Orbium> EvolveOrbium;

protected:
    void read(const ReplyMap& response) override;
};
#define TOVRIN1_GROWTH_RESPONSE(Class, Row, Member, Property, ...)                                                     \
    class Class : public StepResponse {                                                                                \
    public:                                                                                                            \
        TOVRIN1_STEPS(Class, __VA_ARGS__, {Op::Own}, {Op::Commit})                                                     \
        std::shared_ptr<Tovrin1::Model::Row> Property;                                                                 \
                                                                                                                       \
    protected:                                                                                                         \
        void read(const ReplyMap& response) override;                                                                  \
    };
TOVRIN1_GROWTH_RESPONSE(VeylComposeBikeResponse, Bike, "user_bike", Result, {Op::Check, "quality"}, {Op::Check, "user"},
                        {Op::Check, "user_bike"}, {Op::Check, "tables"}, {Op::GreatSuccess},
                        {Op::FeverIfPresent, "fever_time"}, {Op::User})
TOVRIN1_GROWTH_RESPONSE(VeylComposeWeaponResponse, Weapon, "user_weapon", Result, {Op::Check, "quality"}, {Op::Check, "user"},
                        {Op::Check, "user_weapon"}, {Op::Check, "tables"}, {Op::GreatSuccess},
                        {Op::FeverIfPresent, "fever_time"}, {Op::User})
TOVRIN1_GROWTH_RESPONSE(OverLimitBikeResponse, Bike, "over_limit_bike", OverLimitBike, {Op::User}, {Op::GreatSuccess},
                        {Op::FeverIfPresent, "fever_time"})
TOVRIN1_GROWTH_RESPONSE(OverLimitWeaponResponse, Weapon, "over_limit_weapon", OverLimitWeapon, {Op::User}, {Op::GreatSuccess},
                        {Op::FeverIfPresent, "fever_time"})
#undef TOVRIN1_GROWTH_RESPONSE

// ---- selling, purchase steps, account

class SellOrbiumResponse : public StepResponse {
public:
    TOVRIN1_STEPS(SellOrbiumResponse, {Op::Check, "user"}, {Op::Check, "tables"}, {Op::User}, {Op::Commit})
};
class SellMaterialResponse : public StepResponse {
public:
    TOVRIN1_STEPS(SellMaterialResponse, {Op::Check, "user"}, {Op::Check, "tables"}, {Op::User}, {Op::Commit})
};
// Asserts the player's record and reads nothing of it.
class SendReceiptResponse : public StepResponse {
public:
    TOVRIN1_STEPS(SendReceiptResponse, {Op::Check, "user"}, {Op::Direct})
};
class SendRedisResponse : public StepResponse {
public:
    TOVRIN1_STEPS(SendRedisResponse, {Op::Direct})
};
class SetBirthdayResponse : public StepResponse {
public:
    TOVRIN1_STEPS(SetBirthdayResponse, {Op::Own}, {Op::Direct})

protected:
    void read(const ReplyMap& response) override;
};
class StartPortwayTransactionResponse : public StepResponse {
public:
    TOVRIN1_STEPS(StartPortwayTransactionResponse, {Op::Check, "portway_trans_id"}, {Op::Own}, {Op::Direct})
    NString PortwayTransId;

protected:
    void read(const ReplyMap& response) override;
};

// ---- roulette, retire, rescue

class RouletteResponse : public StepResponse {
public:
    struct RoulettePocket {
        explicit RoulettePocket(const ReplyMap& dic);
        NString ItemId;
        GameEnum::Item Type = GameEnum::Item::None;
        int64_t Count = 0;
        GameEnum::Rarity Rarity = GameEnum::Rarity::None;
        GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
        NString Name;
        int64_t Level = 0, CompositionCount = 0;
        System::DateTime AntiEnemyStartDate, AntiEnemyEndDate;
        int64_t Pocket = 0;
    };
    TOVRIN1_STEPS(RouletteResponse, {Op::Check, "user"}, {Op::Check, "free_jem"}, {Op::Check, "not_free_jem"},
                  {Op::User}, {Op::Gems}, {Op::Own}, {Op::Commit})
    // No list until the reply's "reward" is read.
    std::shared_ptr<std::vector<RoulettePocket>> RoulettePockets;
    int64_t HitPocket = 0, IsRare = 0;
    NString HitRouletteName;

protected:
    void read(const ReplyMap& response) override;
};
// The supporters (each followed by its skills) are written, then "tables" when present.
class RetireMissionResponse : public StepResponse {
public:
    TOVRIN1_STEPS(RetireMissionResponse, {Op::Own}, {Op::User}, {Op::StatementsThenCommit})

protected:
    void read(const ReplyMap& response) override;
};
// Tells the players asked for rescue through the push service.
class SendRescueResponse : public StepResponse {
public:
    struct SendRescue {
        SendRescue() = default;
        explicit SendRescue(const ReplyMap& data);
        NString MobileBackendId = std::string();
    };
    TOVRIN1_STEPS(SendRescueResponse, {Op::Check, "rescuer_title"}, {Op::Check, "rescuer_message"},
                  {Op::Check, "send_rescue"}, {Op::Own}, {Op::Direct})
    NString SendRescueTitle, SendRescueMessage;
    std::vector<SendRescue> SendRescueList;
    std::vector<std::string> MobileBackendIdList;

protected:
    void read(const ReplyMap& response) override;
};

// ---- libraries, collections, details, rankings, small replies

class GetOrbiumLibraryResponse : public StepResponse {
public:
    struct OrbiumLibrary {
        explicit OrbiumLibrary(const ReplyMap& entry);
        NString OrbiumId, Name, Description, Rarity, SkillId, Cost;
        bool IsArchived = false;
    };
    TOVRIN1_STEPS(GetOrbiumLibraryResponse, {Op::Check, "orbium_library"}, {Op::Own}, {Op::Direct})
    std::shared_ptr<std::vector<OrbiumLibrary>> OrbiumList;

protected:
    void read(const ReplyMap& response) override;
};
class GetWeaponLibraryResponse : public StepResponse {
public:
    struct WeaponLibrary {
        NString WeaponId, Name, Description, Rarity, SkillId, AttackRange;
        bool IsArchived = false;
    };
    TOVRIN1_STEPS(GetWeaponLibraryResponse, {Op::Own}, {Op::Direct})
    std::shared_ptr<std::vector<WeaponLibrary>> weaponLibraryList;

protected:
    void read(const ReplyMap& response) override;
};
class GetTutorialOrbiumResponse : public StepResponse {
public:
    TOVRIN1_STEPS(GetTutorialOrbiumResponse, {Op::Check, "orbium"}, {Op::Own}, {Op::Direct})
    std::shared_ptr<std::vector<Tovrin1::Model::Orbium>> OrbiumList;

protected:
    void read(const ReplyMap& response) override;
};
// The rows stay in the response; nothing is committed.
class GetWayOfTakeMaterialResponse : public StepResponse {
public:
    TOVRIN1_STEPS(GetWayOfTakeMaterialResponse, {Op::Check, "tables"}, {Op::Own}, {Op::Direct})
    std::shared_ptr<std::vector<Tovrin1::Model::WayOfTakeMaterial>> WayOfTakeMaterials;

protected:
    void read(const ReplyMap& response) override;
};
// The rows stay in the response; nothing is written.
class GetMissionDetailResponse : public StepResponse {
public:
    TOVRIN1_STEPS(GetMissionDetailResponse, {Op::Check, "tables"}, {Op::Own}, {Op::Direct})
    // Unlike the other replies, an empty `complete` is passed over: the lists are filled and nothing is called.
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
    std::vector<Tovrin1::Model::Reward> FirstRankRewardList, BonusRewardList, ClearRewardList;
    std::vector<Tovrin1::Model::Enemy> MissionEnemyList;
    std::vector<Tovrin1::Model::Boss> MissionBossList;

protected:
    void read(const ReplyMap& response) override;
};
class GetRankingResponse : public StepResponse {
public:
    struct Ranking {
        int64_t Rank = 0;
        NString Name;
        int64_t TotalScore = 0;
        NString AssetBundleName;
    };
    TOVRIN1_STEPS(GetRankingResponse, {Op::Own}, {Op::Direct})
    std::shared_ptr<std::vector<Ranking>> RankingList;
    int64_t MyRankingIndex = 0;

protected:
    void read(const ReplyMap& response) override;
};
class GetAssistantResponse : public StepResponse {
public:
    struct Assistant {
        explicit Assistant(const ReplyMap& entry);
        Tovrin1::Model::HelperUser helperUser;
        std::vector<Tovrin1::Model::OtherUserOrbium> OtherUserOrbiumList;
    };
    TOVRIN1_STEPS(GetAssistantResponse, {Op::Check, "assistant"}, {Op::Own}, {Op::Direct})
    std::shared_ptr<std::vector<Assistant>> AssistantList;

protected:
    void read(const ReplyMap& response) override;
};
class GetDeveloperPayloadResponse : public StepResponse {
public:
    TOVRIN1_STEPS(GetDeveloperPayloadResponse, {Op::Check, "product_id"}, {Op::Check, "developer_payload"}, {Op::Own},
                  {Op::Direct})
    NString ProductId, DeveloperPayload;

protected:
    void read(const ReplyMap& response) override;
};
class GetInheritUniqueIdResponse : public StepResponse {
public:
    TOVRIN1_STEPS(GetInheritUniqueIdResponse, {Op::Check, "new_id"}, {Op::Own}, {Op::Direct})
    NString newId;

protected:
    void read(const ReplyMap& response) override;
};
class GetSupportPageUrlResponse : public StepResponse {
public:
    TOVRIN1_STEPS(GetSupportPageUrlResponse, {Op::Check, "support_url"}, {Op::Own}, {Op::Direct})
    NString SupportPageUrl;

protected:
    void read(const ReplyMap& response) override;
};

// The equipment a material makes or strengthens. Each list is null until its key is met.
class GetMaterialEquipmentInfoResponse : public StepResponse {
public:
    using CompositionMaterial = Tovrin1::Model::EquipmentCompositionMaterial;
    struct WeaponInfo {
        WeaponInfo() = default;
        // Asserts "weapon" and "strengthen_material_info".
        explicit WeaponInfo(const ReplyMap& entry);
        std::shared_ptr<Tovrin1::Model::Weapon> WeaponData;
        std::vector<CompositionMaterial> StrengthenMaterials;
    };
    struct BikeInfo {
        BikeInfo() = default;
        // Asserts "bike" and "strengthen_material_info".
        explicit BikeInfo(const ReplyMap& entry);
        std::shared_ptr<Tovrin1::Model::Bike> BikeData;
        std::vector<CompositionMaterial> StrengthenMaterials;
    };
    template <class T> using List = std::shared_ptr<std::vector<T>>;

    TOVRIN1_STEPS(GetMaterialEquipmentInfoResponse, {Op::Own}, {Op::Direct})
    List<Tovrin1::Model::UnlockWeapon> UnlockWeapons;
    List<Tovrin1::Model::UnlockBike> UnlockBikes;
    List<WeaponInfo> WeaponInfos;
    List<BikeInfo> BikeInfos;

protected:
    void read(const ReplyMap& response) override;
};

// A material a strengthening would consume, as the previews list it.
using CompositionMaterial = Tovrin1::Model::EquipmentCompositionMaterial;

// What a weapon would become after a strengthening or an over-limit (the server's prediction), or what changed in
// a veyl composition (the difference of two local rows).
class PreWeaponValue {
public:
    static constexpr int ElementCount = GameEnum::ElementCount;
    // Asserts the twelve required keys before reading any value.
    static PreWeaponValue create(const ReplyMap& dic);
    // resultData minus baseData; the skills resultData has and baseData lacks; newly released slots.
    static PreWeaponValue create(const Tovrin1::Model::Weapon& baseData, const Tovrin1::Model::Weapon& resultData);
    // AttackPower plus every element attack, wrapping in 64 bits.
    int64_t getTotalAttackPower() const;

    int64_t Level = 0, LimitLevel = 0, Rarity = 0, AttackPower = 0;
    std::array<int64_t, ElementCount> AttackElement{};
    int64_t AttackingSpeed = 0, AttackingCount = 0;
    int64_t WeaponSkillValue1 = 0, WeaponSkillValue2 = 0, WeaponSkillValue3 = 0;
    int64_t OrbiumPerformance1 = 0, OrbiumPerformance2 = 0, OrbiumPerformance3 = 0, OrbiumPerformance4 = 0;
    bool IsOrbiumRelease1 = false, IsOrbiumRelease2 = false, IsOrbiumRelease3 = false, IsOrbiumRelease4 = false;
    std::vector<Tovrin1::Model::Weapon::WeaponSkill> WeaponSkills;
    std::vector<CompositionMaterial> StrengthenMaterials;
    int64_t StrengthenCost = 0;
};

// The bike counterpart of PreWeaponValue.
class PreBikeValue {
public:
    static constexpr int ElementCount = GameEnum::ElementCount;
    // Asserts the six required keys before reading any value.
    static PreBikeValue create(const ReplyMap& dic);
    // resultData minus baseData; the skill texts only when the composition gave the bike its first skill.
    static PreBikeValue create(const Tovrin1::Model::Bike& baseData, const Tovrin1::Model::Bike& resultData);

    int64_t Level = 0, LimitLevel = 0, Rarity = 0, HitPoint = 0, Handling = 0, Acceleration = 0, Defence = 0;
    std::array<int64_t, ElementCount> DefenceElement{};
    NString SkillName, SkillDescription, SkillType;
    std::vector<CompositionMaterial> StrengthenMaterials;
    int64_t StrengthenCost = 0;
};

// The preview of a growth before the player confirms it; commits nothing.
class PreCompositionResponse : public StepResponse {
public:
    static constexpr int ElementCount = GameEnum::ElementCount;
    using PreWeaponValue = Network::PreWeaponValue;
    using PreBikeValue = Network::PreBikeValue;
    using CompositionMaterial = Network::CompositionMaterial;
    // The orbium after a strengthening and after an evolution.
    struct PreOrbiumValue {
        static PreOrbiumValue create(const ReplyMap& dic);
        // The largest of the attack power and the element attacks (ties keep the attack power).
        int64_t EffectValue() const;
        int64_t EvolveEffectValue() const;
        int64_t Name = 0, Level = 0, LimitLevel = 0, Experience = 0, NextExperience = 0;
        GameEnum::OrbiumType OrbiumType = GameEnum::OrbiumType::Attack;
        GameEnum::OrbiumEffectType EffectType{};
        int64_t EffectDescription = 0, AttackPower = 0;
        std::array<int64_t, ElementCount> AttackElement{};
        int64_t RecoveryTime = 0, EvolveName = 0, EvolveLevel = 0, EvolveLimitLevel = 0, EvolveExperience = 0,
                EvolveNextExperience = 0, EvolveRarity = 0;
        GameEnum::OrbiumEffectType EvolveEffectType{};
        int64_t EvolveAttackPower = 0;
        std::array<int64_t, ElementCount> EvolveAttackElement{};
        int64_t EvolveRecoveryTime = 0;
        NString EvolveEffectDescription, EvolveAssetBundleName;
    };
    struct VeylCompositionEffect {
        static VeylCompositionEffect create(const ReplyMap& dic);
        GameEnum::VeylCompositionRank Rank = GameEnum::VeylCompositionRank::None;
        int64_t Rate = 0, AddValue = 0;
    };
    struct VeylCompositionParam {
        static VeylCompositionParam create(const ReplyMap& dic);
        NString SupportItemId;
        int64_t Cost = 0;
        std::vector<VeylCompositionEffect> Effects;
    };
    struct VeylCompositionValue {
        static VeylCompositionValue create(const ReplyMap& dic);
        GameEnum::Element Element = GameEnum::Element::None;
        std::vector<VeylCompositionParam> Params;
    };

    TOVRIN1_STEPS(PreCompositionResponse, {Op::FeverIfPresent, "fever_info"}, {Op::Own}, {Op::Direct})
    std::shared_ptr<PreWeaponValue> PreWeaponResult;
    std::shared_ptr<PreOrbiumValue> PreOrbiumResult;
    std::shared_ptr<PreBikeValue> PreBikeResult;
    std::shared_ptr<VeylCompositionValue> VeylCompositionResult;
    int32_t GreatSuccessProb = 0;

protected:
    void read(const ReplyMap& response) override;
};

// The calls no screen sends: their replies are taken as they come (the player's record when present).
#define TOVRIN1_PLAIN_RESPONSE(Class)                                                                                  \
    class Class : public StepResponse {                                                                                \
    public:                                                                                                            \
        TOVRIN1_STEPS(Class, {Op::UserIfPresent}, {Op::CommitIfPresent})                                               \
    };
TOVRIN1_PLAIN_RESPONSE(ExtendPossessionResponse)
TOVRIN1_PLAIN_RESPONSE(GetLibraryResponse)
TOVRIN1_PLAIN_RESPONSE(RecoveryLifeResponse)
#undef TOVRIN1_PLAIN_RESPONSE

} // namespace Tovrin1::Network
