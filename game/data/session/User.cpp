/*
 * Builds the player record and its parts from a server reply. The User constructor checks that its
 * required keys are present, converts the values one by one and hands nested lists and maps to the
 * constructors of the smaller records. Costume, icon and tutorial state arrive as lists of which
 * the first map is read. Keys outside the required set are tested singly and fall back to a
 * default. Preset lookups then search the list in the order the reply gave.
 */
#include "game/data/session/User.h"

#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

using namespace Reply;

namespace {

// Returns the first element without copying it, so the reference is valid only as long as the list
// it came from. A null list or a first element that is not a map throws, an empty list is asserted
// against before element 0 is read, and later elements are ignored.
const ReplyMap& FirstMap(const ReplyList* list) {
    if (!list) throw System::NullReferenceException();
    DebugUtils::Assert(!list->empty());
    const ReplyMap* map = (*list)[0].AsMap();
    if (!map) throw System::NullReferenceException();
    return *map;
}

// Checks presence only; a key whose value has the wrong kind passes here and is left to the
// conversion that reads it.
void AssertKeys(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) DebugUtils::Assert(map.ContainsKey(key));
}

// The member pointer lets weapons and bikes share one search. Null entries are skipped but still
// count as positions, and the first match wins: with weapon ids "7", "9", "9", looking for "9"
// gives 1. No match gives -1.
int32_t PresetIndex(const std::vector<std::shared_ptr<PresetData>>& presets, const NString& id,
                    NString PresetData::*field) {
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i] && (*presets[i]).*field == id) return int32_t(i);
    return -1;
}

} // namespace

CostumeData::CostumeData(const ReplyList* list) {
    const ReplyMap& map = FirstMap(list);
    AssertKeys(map, {"id", "name"});
    Id = DecimalText(map["id"]);
    Name = DecimalText(map["name"]);
}

UserIconData::UserIconData(const ReplyList* list) {
    const ReplyMap& map = FirstMap(list);
    AssertKeys(map, {"id", "name", "asset_bundle_name"});
    Id = DecimalText(map["id"]);
    Name = DecimalText(map["name"]);
    set_AssetName(Text(map["asset_bundle_name"]));
}

PresetData::PresetData(const ReplyMap* data) {
    // The User constructor passes element.AsMap(), which is null for an element that is not a map,
    // so such a preset ends here and not in the dereference below.
    if (!data) throw System::NullReferenceException();
    AssertKeys(*data, {"equip_weapon_id", "equip_bike_id"});
    EquipWeaponId = DecimalText((*data)["equip_weapon_id"]);
    EquipBikeId = DecimalText((*data)["equip_bike_id"]);
}

TutorialData::TutorialData(const ReplyList* list) {
    const ReplyMap& map = FirstMap(list);
    AssertKeys(map, {"is_force", "force_progress", "is_show_orbium_over_limit", "is_show_mission_failed_advice"});
    // Reads a flag the server may leave out: absent means false, and the value is looked up only
    // when the key is there.
    auto optionalFlag = [&](const char* key) { return map.ContainsKey(key) && FlagFromBool(map[key]); };
    IsForce = FlagFromBool(map["is_force"]);
    ForceProgress = GameEnum::TutorialForceProgress(ToInt32(map["force_progress"]));
    IsShowOrbiumOverLimit = FlagFromBool(map["is_show_orbium_over_limit"]);
    IsShowMissionFailedAdvice = FlagFromBool(map["is_show_mission_failed_advice"]);
    IsShowMissionSelect = optionalFlag("is_show_mission_select");
    IsShowCustomTutorial = optionalFlag("is_show_custom_tutorial");
    IsShowCustomWeaponStrengthen = optionalFlag("is_show_custom_weapon_strengthen");
    IsShowCustomEquipOrbium = optionalFlag("is_show_custom_equip_orbium");
    IsShowCustomBikeStrengthen = optionalFlag("is_show_custom_bike_strengthen");
    IsShowCustomOrbiumStrengthen = optionalFlag("is_show_custom_orbium_strengthen");
    // An absent id becomes an empty text, set explicitly here.
    EquipOrbiumId = map.ContainsKey("equip_orbium_id") ? DecimalText(map["equip_orbium_id"]) : std::string();
}

User::User(const ReplyMap& m) {
    // Every key read without a ContainsKey test below is in this list. Keep the two in step: a
    // newly required key belongs here, an optional one needs its own test and default.
    AssertKeys(m, {"id", "user_id", "name", "level", "experience", "next_experience", "orbium_count",
                   "limited_orbium_count", "friend_count", "limited_friend_count", "gift_count", "limited_gift_count",
                   "bike_count", "limited_bike_count", "weapon_count", "limited_weapon_count", "gasoline",
                   "max_gasoline", "crystal", "kor", "ap", "limited_ap", "costume", "icon", "nationality",
                   "introduction", "equip_weapon_id", "equip_bike_id", "equip_costume_id", "invite_code",
                   "set_preset_num", "preset_list", "uuid"});
    Id = DecimalText(m["id"]);
    UserId = DecimalText(m["user_id"]);
    Name = Text(m["name"]);
    Level = ToInt32(m["level"]);
    Exp = ToInt64(m["experience"]);
    PrevExp = m.ContainsKey("prev_experience") ? ToInt64(m["prev_experience"]) : 0;
    NextExp = ToInt64(m["next_experience"]);
    OrbiumCount = ToInt64(m["orbium_count"]);
    LimitedOrbiumCount = ToInt64(m["limited_orbium_count"]);
    FriendCount = ToInt64(m["friend_count"]);
    LimitedFriendCount = ToInt64(m["limited_friend_count"]);
    GiftCount = ToInt64(m["gift_count"]);
    LimitedGiftCount = ToInt64(m["limited_gift_count"]);
    WeaponCount = ToInt64(m["weapon_count"]);
    LimitedWeaponCount = ToInt64(m["limited_weapon_count"]);
    BikeCount = ToInt64(m["bike_count"]);
    LimitedBikeCount = ToInt64(m["limited_bike_count"]);
    AP = ToInt64(m["ap"]);
    LimitedAP = ToInt64(m["limited_ap"]);
    Gasoline = ToInt64(m["gasoline"]);
    MaxGasoline = ToInt64(m["max_gasoline"]);
    // MinValue marks a reply that gave no recovery time, so readers must not treat it as a real
    // moment.
    RecoveryGasolineTime = m.ContainsKey("recover_gasoline_time") ? DateTimeOf(m["recover_gasoline_time"])
                                                                  : System::DateTime::MinValue();
    Introduction = Text(m["introduction"]);
    Crystal = ToInt64(m["crystal"]);
    Kor = ToInt64(m["kor"]);
    // AsList gives null for a value that is not a list, and the constructor of the costume or icon
    // then throws, which abandons the whole record.
    Costume = std::make_shared<CostumeData>(m["costume"].AsList());
    UserIcon = std::make_shared<UserIconData>(m["icon"].AsList());
    Nationality = DecimalText(m["nationality"]);
    InviteCode = TextForm(m["invite_code"]);
    EquipWeaponId = DecimalText(m["equip_weapon_id"]);
    EquipBikeId = DecimalText(m["equip_bike_id"]);
    EquipCostumeId = DecimalText(m["equip_costume_id"]);
    IsAchievementClear = m.ContainsKey("is_achievement_clear") && FlagFromBool(m["is_achievement_clear"]);
    AchievementClearCount = m.ContainsKey("achievement_clear_count") ? ToInt64(m["achievement_clear_count"]) : 0;
    // Without the key the player counts as past the forced tutorial (IsForce false, progress End).
    // Either way Tutorial is non-null after construction.
    Tutorial = m.ContainsKey("tutorial_force_progress")
                   ? std::make_shared<TutorialData>(m["tutorial_force_progress"].AsList())
                   : std::make_shared<TutorialData>();
    SetPresetNum = ToInt32(m["set_preset_num"]);
    PresetList.clear();
    // The order of the reply must be kept, because the preset lookups return positions in this
    // vector.
    for (const ReplyValue& element : List(m["preset_list"]))
        PresetList.push_back(std::make_shared<PresetData>(element.AsMap()));
    RaidKillCount = m.ContainsKey("raid_kill_count") ? ToInt64(m["raid_kill_count"]) : 0;
    Uuid = TextForm(m["uuid"]);
}

// The result is a zero-based position in PresetList. isPresetWeapon tests it for >= 0, so "not
// found" has to stay negative; position 0 is a valid preset.
int32_t User::getPresetNumWeapon(const NString& weaponId) const {
    return PresetIndex(PresetList, weaponId, &PresetData::EquipWeaponId);
}

int32_t User::getPresetNumBike(const NString& bikeId) const {
    return PresetIndex(PresetList, bikeId, &PresetData::EquipBikeId);
}
