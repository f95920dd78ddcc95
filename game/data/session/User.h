#pragma once

// The signed-in player's record as the server last reported it (gv::My), with the small records hanging off it:
// equipped costume, icon, equipment presets and forced-tutorial state. Built from a reply's "user" map by its
// constructor (required keys are asserted first, so a refused map leaves the previous record in place); memory
// only, main thread only.

#include "game/data/model/ModelBase.h"
#include "game/data/model/ReplyValue.h"
#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GameEnum {
enum class TutorialForceProgress : int32_t {
    Start = 0, PrologueStart, PrologueResult, PrologueGetReward, MenuMissionChapter11Start,
    MenuMissionChapter11Result, MenuMissionChapter11GetReward, MenuWeaponStrengthenLevel2End,
    MenuMissionChapter12Start, MenuMissionChapter12Result, MenuMissionChapter12GetReward, MenuOrbiumEquipped1,
    MenuMissionChapter13Start, MenuMissionChapter13Result, MenuMissionChapter13GetReward, MenuOrbiumEquipped2,
    MenuWeaponStrengthenLevel3End, MenuMissionChapter14Start, MenuMissionChapter14Result,
    MenuMissionChapter14GetReward, MenuBikeStrengthenLevel2End, MenuMissionChapter15Start,
    MenuMissionChapter15Result, MenuMissionChapter15GetReward, End = 24
};
} // namespace GameEnum

class CostumeData {
public:
    CostumeData() = default;
    // From the first element of the list, which must be a map with "id" and "name".
    explicit CostumeData(const ReplyList* list);
    NString Id, Name;
};

class UserIconData : public Tovrin1::Model::IAssetBundleIcon {
public:
    UserIconData() = default;
    explicit UserIconData(const ReplyList* list);
    void set_AssetName(NString value) override { assetName = std::move(value); }
    NString AssetName() const override { return assetName; }
    NString Id, Name;

private:
    NString assetName;
};

class PresetData {
public:
    explicit PresetData(const ReplyMap* data);
    PresetData(NString equipWeaponId, NString equipBikeId)
        : EquipWeaponId(std::move(equipWeaponId)), EquipBikeId(std::move(equipBikeId)) {}
    NString EquipWeaponId, EquipBikeId;
};

class TutorialData {
public:
    // A player who has finished the forced tutorial.
    TutorialData() = default;
    explicit TutorialData(const ReplyList* list);
    bool IsForce = false;
    GameEnum::TutorialForceProgress ForceProgress = GameEnum::TutorialForceProgress::End;
    bool IsShowOrbiumOverLimit = false;
    bool IsShowMissionFailedAdvice = false;
    bool IsShowWeaponCreate = false;
    bool IsShowMissionSelect = false;
    bool IsShowCustomTutorial = false;
    bool IsShowCustomWeaponStrengthen = false;
    bool IsShowCustomEquipOrbium = false;
    bool IsShowCustomBikeStrengthen = false;
    bool IsShowCustomOrbiumStrengthen = false;
    NString EquipOrbiumId;
};

class User {
public:
    User() = default;
    explicit User(const ReplyMap& response);

    bool isPresetWeapon(const NString& weaponId) const { return getPresetNumWeapon(weaponId) >= 0; }
    int32_t getPresetNumWeapon(const NString& weaponId) const;
    bool isPresetBike(const NString& bikeId) const { return getPresetNumBike(bikeId) >= 0; }
    int32_t getPresetNumBike(const NString& bikeId) const;

    NString Id, UserId, Name;
    int32_t Level = 0;
    int64_t Exp = 0, PrevExp = 0, NextExp = 0;
    int64_t OrbiumCount = 0, LimitedOrbiumCount = 0, FriendCount = 0, LimitedFriendCount = 0;
    int64_t GiftCount = 0, LimitedGiftCount = 0, WeaponCount = 0, LimitedWeaponCount = 0;
    int64_t BikeCount = 0, LimitedBikeCount = 0, Gasoline = 0, MaxGasoline = 0;
    int64_t Crystal = 0, Kor = 0, AP = 0, LimitedAP = 0;
    NString Nationality;
    System::DateTime RecoveryGasolineTime;
    NString Introduction, InviteCode, EquipWeaponId, EquipBikeId, EquipCostumeId;
    int64_t RaidKillCount = 0;
    NString Uuid;
    std::shared_ptr<CostumeData> Costume;
    std::shared_ptr<UserIconData> UserIcon;
    bool IsAchievementClear = false;
    int64_t AchievementClearCount = 0;
    std::vector<std::shared_ptr<PresetData>> PresetList;
    int32_t SetPresetNum = 0;
    std::shared_ptr<TutorialData> Tutorial = std::make_shared<TutorialData>();
};
