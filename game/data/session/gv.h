#pragma once

// The session-wide store of the game: what the server replies hand over (session id and shared key, prices,
// limits, switches, periods, item descriptions, the player record), the server clock of the last reply, and what
// one screen hands to the next (selected mission, weapon, bike, ...). Nothing here is written to disk except
// SupportUrl, which is a preference. Members are plain stores: a reply or screen writes them, others read them;
// nothing validates. Main thread only.
//
// One instance exists from gv::Create() (the scene loader's singleton set-up) until gv::Destroy() (the return to
// the title), which drops every member; the next Create() starts from initial values.
//
// Secrets held here (SessionId, SharedKey) are never logged.

#include "game/data/model/GameEnum.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/EventRecords.h"
#include "game/data/session/LoginRecords.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/User.h"
#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Model {
class Mission;
class Chapter;
class DailyMissionChapter;
class EventInfo;
class EventMission;
class Gift;
class Supporter;
class Weapon;
class Orbium;
class Bike;
class Item;
class UnlockWeapon;
class UnlockBike;
class RouletteInfo;
class RunningRaid;
class RescueRaid;
class Boss;
class Enemy;
class WayOfTakeMaterial;
} // namespace Tovrin1::Model

namespace Tovrin1::Network {
class PreWeaponValue;
class PreBikeValue;
class PreCompositionResponse;
} // namespace Tovrin1::Network

// Records of Parts not built yet are held by pointer; their owners fill them.
class IViewer;

class gv {
public:
    using User = ::User;
    // The search result of another player, as the session names it (the friend row class is Tovrin1::Model's).
    using OtherUser = ::OtherUser;
    template <class T> using Ptr = std::shared_ptr<T>;
    template <class T> using ListOf = std::shared_ptr<std::vector<T>>;

    static gv* Instance() { return instance.get(); }
    // Makes the instance when there is none; returns it.
    static gv& Create();
    // Drops the instance and everything it holds.
    static void Destroy();

    // The stored "support_url", else the built-in support address (GameConfig::Support_Url).
    std::string SupportUrl() const;
    void set_SupportUrl(const std::string& value);

    bool isPromotionCodeProduct(const NString& productKey) const;
    void startMissionOrderliness();
    void setCustomEquipment(const ReplyMap* dic);
    void resetCustomEquipment() { CustomEquipmentList = std::make_shared<std::vector<CustomEquipment>>(); }
    // A fresh table from the reply's bonus lists (one inner list per day); null or empty leaves it empty.
    void setLoginBonus(const ReplyList* response);

    // --- hand-over between the mission screens
    ListOf<::OtherUser> OtherUserList;
    GameEnum::MissionCategory SelectMissionCategory = GameEnum::MissionCategory::Normal;
    Ptr<Tovrin1::Model::Mission> MissionData;
    Ptr<Tovrin1::Model::Chapter> SelectChapterData;
    Ptr<Tovrin1::Model::DailyMissionChapter> SelectDailyMissionChapterData;
    Ptr<FeverTime> MyFeverInfo = std::make_shared<FeverTime>();
    Ptr<Tovrin1::Model::EventInfo> EventInfoData;
    Ptr<Tovrin1::Model::EventMission> SelectedEventMissionData;
    ListOf<Ptr<Tovrin1::Model::Gift>> EventMissionRewardGift;
    int64_t BgmId = 0;
    Ptr<Tovrin1::Model::Supporter> SupporterData, CheckSupporterData;
    bool IsCheckSupporterData = false, IsAllReceipt = false, ChapterClear = false, NewChapter = false;
    NString ClearChapterName;
    Ptr<LoginInterval> MyLoginInterval = std::make_shared<LoginInterval>();

    // --- session and request layer
    NString SessionId;
    Ptr<IViewer> HttpRequestLoadingViewer;
    NString SharedKey;
    float KeepAliveSecond = 0;
    int64_t InviteLimit = 0;
    NString LoginSendServerTime;
    bool IsLastLoginSync = false, IsParallelSync = false;
    int32_t NowloadingProgressDivideNum = 0, NowloadingProgressDivideNumNow = 0;
    float NowloadingProgressDivide = 0;
    int32_t NowloadingProgressShortCount = 0;
    float NowProgress = 0;
    int32_t HttpClientCount = 0;
    NString ReturnMenu;

    // --- server clock
    Ptr<TimeNow> Now, LastReceiveTime;

    // --- player and account
    Ptr<User> My;
    int64_t FreeJem = 0, NotFreeJem = 0;
    Ptr<InviteInfoData> InviteInfo;
    bool IsBirthYearMonth = false;
    NString PurchaseCampaignMessageKey;
    int32_t PurchaseAmount = 0;
    bool IsDisplayPurchaseAmount = false;
    ListOf<NString> PromotionCodeProductKey;
    NString InformationUpdateTime, InformationUrl, DataBuckupHelpUrl;
    bool IsUseSocialPlatforms = false;

    // --- feature switches
    bool IsUsableSomeCooperation = false, IsUsableItemExcahnge = false, IsUsableAlwaysRoulette = false,
         UsableInvite = false, UsableFacebook = false, IsUsableAutoPlay = false, AutoPlayUsedEvenOnce = false;

    // --- login bonus
    ListOf<ListOf<Ptr<LoginBonusData>>> LoginBonus;
    int32_t LoginBonusDayCount = 0;
    Ptr<CampaignLoginBonusData> CampaignLoginBonus, FixedDayLoginBonus;

    // --- prices and limits
    int64_t ExtendWeaponGem = 0, ExtendBikeGem = 0, ExtendOrbiumGem = 0, ExtendFriendGem = 0;
    int64_t ExtendWeaponCount = 0, ExtendBikeCount = 0, ExtendOrbiumCount = 0, ExtendFriendCount = 0;
    int64_t ExtendWeaponLimit = 0, ExtendBikeLimit = 0, ExtendOrbiumLimit = 0;
    int64_t RecoverGasolineGem = 0, BeforeRecoverGasoline = 0, RecoverSupporterGem = 0, ContinueMissionGem = 0;
    int64_t OneRecoverGasolineTime = 0;
    int64_t RouletteUseGem1 = 0, RouletteUseGem2 = 0, RouletteUseGem3 = 0, RouletteUseGem4 = 0, RouletteUseGem5 = 0,
            RouletteUseGem6 = 0, RouletteUseGem7 = 0, RouletteUseGem8 = 0, RouletteUseGem9 = 0;

    // --- periods (server times)
    System::DateTime BonusTimeStartDate;
    System::TimeSpan BonusTime;
    System::DateTime RaidStartDate, RaidEndDate, AddRaidRewardEndDate, RaidEnconterRateUpStartDate,
        RaidEnconterRateUpEndDate;
    int32_t FeverTimeSpan = 0;

    // --- tutorial
    bool IsTutorial = false, TutorialEndMessage = false;
    bool IsShowedOrbiumOverLimit = false, IsShowedMissionFailedAdvice = false, IsShowedWeaponCreate = false,
         IsShowedMissionSelect = false, IsShowedCustomTutorialSkip = false, IsShowedCustomWeaponStrengthen = false,
         IsShowedCustomBikeStrengthen = false, IsShowedCustomOrbiumStrengthen = false;
    ListOf<Ptr<Tovrin1::Model::Orbium>> TutorialOrbiumList;
    NString FirstMissionId;
    bool IsChangeEquip = false, IsMissionFailed = false;

    // --- customisation hand-over
    Ptr<Tovrin1::Model::Weapon> CurrentEquipWeapon, CustomSelectedWeapon, StrengthenWeaponResult, CreateWeaponResult;
    Ptr<Tovrin1::Network::PreWeaponValue> CustomWeaponAddValue, OverLimitWeaponResult;
    Ptr<Tovrin1::Model::Orbium> CustomSelectedOrbium, ComposedOrbiumResult, OrbiumDetailData;
    Ptr<Tovrin1::Model::Bike> CurrentEquipBike, CustomSelectedBike, StrengthenBikeResult, CreateBikeResult;
    Ptr<Tovrin1::Network::PreBikeValue> CustomBikeAddValue, OverLimitBikeResult;
    Ptr<Tovrin1::Model::Item> CustomSelectedMaterial;
    Ptr<Tovrin1::Model::UnlockWeapon> UnlockSelectWeapon;
    Ptr<Tovrin1::Model::UnlockBike> UnlockSelectBike;
    ListOf<Ptr<Tovrin1::Model::Item>> DecomposeMaterials;
    bool IsGreatSuccess = false;
    ListOf<Ptr<Tovrin1::Model::Orbium>> SelectOrbiumList;
    bool IsVeylComposeVeylStone = false;
    Ptr<Tovrin1::Model::Orbium> VeylComposeSelectedOrbium;
    Ptr<Tovrin1::Model::Item> VeylComposeSelectedVeylStone, VeylComposeSelectedSupportItem;
    Ptr<Tovrin1::Model::Weapon> VeylComposeWeaponResult;
    Ptr<Tovrin1::Model::Bike> VeylComposeBikeResult;
    bool IsBulkStrengthen = false;
    ListOf<Ptr<Tovrin1::Network::PreCompositionResponse>> PreCompositionResult;
    ListOf<CustomEquipment> CustomEquipmentList;

    // --- items described by the login reply
    struct ItemDescription {
        NString AssetName;
        GameEnum::Rarity Rarity = GameEnum::Rarity::None;
        GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
    };
    ItemDescription StrengthenMaterialTicket, StrengthenTicket, WeaponStrengthenTicket, BikeStrengthenTicket,
        OverLimitTicket, WeaponOverLimitTicket, BikeOverLimitTicket, OrbiumEvolveTicket, VeylReleaseTool;
    NString VeylReleaseToolName;
    ListOf<NString> VeylComposeSupportItemId, VeylComposeSupportItemAssetName;
    ListOf<GameEnum::Rarity> VeylComposeSupportItemRarity;
    ListOf<int64_t> VeylComposeSupportItemRank;
    ListOf<NString> SupporterRecoveryItemId, SupporterRecoveryItemAssetName;
    ListOf<GameEnum::Rarity> SupporterRecoveryItemRarity;
    ListOf<GameEnum::IconBackground> SupporterRecoveryItemIconBackground;
    ListOf<int64_t> SupporterRecoveryItemEffectValue;

    // --- mission flow, roulette and special missions
    bool IsRouletteInterrupt = false;
    NString InterruptMissionId;
    bool IsInterruptEventMission = false;
    ListOf<Ptr<Tovrin1::Model::RouletteInfo>> ChargeRouletteInfoList;
    int32_t SelectedChargeRouletteIndex = 0;
    NString SelectedSupporterName;
    System::TimeSpan SelectedSupporterSortieDiffSpan;
    int64_t LastStartedMissionId = 0;
    int32_t EventCurrentIndex = 0;
    bool IsFirstCheckSpecialMission = false;
    Ptr<Tovrin1::Model::DailyMissionChapter> CurrentDailyChapter, CurrentGuerrillaChapter;
    bool SpecialMissionNotificationCheckFinished = false;
    int32_t LastMissionStatusTab = 0;

    // --- events and raids
    Ptr<RankingEventInfo> RankingEventData;
    bool IsResultAnnouncement = false;
    Ptr<EventQuotaData> EventQuota;
    Ptr<Tovrin1::Model::RunningRaid> SelectedRunningRaidData;
    Ptr<Tovrin1::Model::RescueRaid> SelectedRescueRaidData;
    bool IsRaidBossKilled = false, IsRaidBossOverKilled = false;
    int64_t RaidBossPoint = 0;
    GameEnum::RaidBossRewardState RaidBossRewardState = GameEnum::RaidBossRewardState::None;
    bool IsAddRaidRouletteRewardFinish = false;
    int32_t NotRecieveRaidRewardCount = 0, LastRaidHistoryTab = 0;

    // --- tables kept in memory
    Ptr<DamageCoefficient> DamageCoefficientData;
    Ptr<Peakburst> PeakburstNormal, PeakburstBoss;
    // A material's sources by its item id, as the first read of them answered (made by the sources screen).
    Ptr<std::map<std::string, Ptr<std::vector<Tovrin1::Model::WayOfTakeMaterial>>>> WayOfTakeMaterialDictionary;
    // The mission detail cache: the bosses and enemies of each mission whose detail was fetched, by mission id.
    // Missing until the first mission status panel makes both; a mission start drops them, so the lists are fetched
    // again after a mission has changed what the player has met and defeated.
    Ptr<std::map<std::string, std::vector<Tovrin1::Model::Boss>>> MissionBossDictionary;
    Ptr<std::map<std::string, std::vector<Tovrin1::Model::Enemy>>> MissionEnemyDictionary;

private:
    static std::unique_ptr<gv> instance;
};
