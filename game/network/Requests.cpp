/*
 * Builds the requests the game sends to its server, one class per call, with the call's fields
 * filled in by the constructor. A constructor gives its path to ContainerHttpRequest through
 * UrlOf, then writes session, device type and server time into Body and the call's own fields into
 * Data. Ids travel either as text through TextValue or as numbers through LongOf, which throws on
 * a null or malformed id, so a bad id stops the request while it is being built. The mission calls
 * also share state in gv: starting a mission records its id and the auto play flag there, and the
 * continue and end requests read them back later. A start request must therefore be built before
 * the continue or end request that belongs to it.
 */
#include "game/network/Requests.h"

#include "game/data/model/BikeRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/network/NetworkSettings.h"
#include "game/network/PlatformServices.h"
#include "game/network/SystemInfo.h"
#include "platform/runtime/Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

using Tovrin1::Network::LongOf;

namespace Tovrin1::Network {
// Strict decimal parse: the whole text has to be one number that fits 64 bits. "15" gives 15 and
// "-7" gives -7, while "15a", "15 ", " 15" and "" throw FormatException. Null has its own
// exception, ArgumentNullException.
int64_t LongOf(const NString& text) {
    if (!text)
        throw System::ArgumentNullException();
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE from an
    // earlier call would make a good number fail the check below.
    errno = 0;
    char* end = nullptr;
    // Base 10 is fixed, so "010" reads as 10 and not as octal 8, and "0x10" stops at the x and is
    // refused below.
    long long v = std::strtoll(text->c_str(), &end, 10);
    // Each test catches something strtoll lets through. Empty text leaves end on the terminator
    // just as a full parse does; trailing characters leave end before it; 9223372036854775808 is
    // clamped to the maximum and shows only in errno; leading blanks are skipped silently. The
    // cast to unsigned char is needed because isspace is undefined for negative char values.
    if (text->empty() || *end != '\0' || errno == ERANGE || std::isspace(static_cast<unsigned char>((*text)[0])))
        throw System::FormatException();
    return int64_t(v);
}
} // namespace Tovrin1::Network

namespace {

// Plain concatenation with the configured server address, so the path passed in has to bring its
// own leading slash.
std::string UrlOf(const char* path) {
    return GameConfig::Game_Server_Url() + path;
}

// Null text becomes a default ReplyValue, while empty text stays text, so the two remain distinct.
// Callers that use this still write the key when the value is null; calls that must leave a key
// out test for null themselves.
ReplyValue TextValue(const NString& text) {
    return text ? ReplyValue(*text) : ReplyValue();
}

// The session id goes into Body, beside the call's Data and not inside it. It is read when the
// request is constructed, so a request built before the session id changes keeps the old one.
void PutSession(ContainerHttpRequest& request) {
    request.Body.Set("session_id", TextValue(gv::Instance()->SessionId));
}

// Puts the shared loading progress back to its start: step 0 of 3, with progress 0. Login and
// character creation call this as the last step of their constructors.
void ResetLoadingProgress() {
    gv& g = *gv::Instance();
    g.NowloadingProgressDivideNum = 3;
    g.NowloadingProgressDivideNumNow = 0;
    g.NowProgress = 0.0f;
}

NString PushObjectId() {
    return Tovrin1::PushNotification::getObjectId();
}

// While the player fights another player's raid, the raid calls name that player.
void PutRescuer(ReplyMap& data) {
    // With no rescue selected the key is left out altogether instead of being sent as 0. With one
    // selected, its UserId must be a valid number, or LongOf throws and the raid request is not
    // built.
    if (const auto& rescue = gv::Instance()->SelectedRescueRaidData)
        data.Set("rescue_user_id", LongOf(rescue->UserId));
}

// No supporter is sent as id 0. A supporter that is given but has a null or malformed Id still
// throws, so 0 does not hide a broken row.
int64_t SupporterId(const Tovrin1::Model::Supporter* supporter) {
    return supporter ? LongOf(supporter->Id) : int64_t(0);
}

// Both keys are written whether or not there is a ticket. Without one the pair is false and 0, so
// the flag, not the type, tells the two cases apart should a ticket's own type be 0.
void PutTicket(ReplyMap& data, const Tovrin1::Model::Item* ticket) {
    data.Set("is_use_ticket", ticket != nullptr);
    data.Set("ticket_type", ticket ? int32_t(ticket->TicketType) : int32_t(0));
}

// The end request tells the server whether the player chose auto play for the mission being started: its switch
// on the mission screens (false while auto play is not usable). Without a selected mission the flag is kept.
void AutoPlayBookkeeping() {
    // Called at the end of both start constructors that do the work, after the ids have been
    // parsed, so a start that throws on a bad id leaves the flag as it was. EndMissionRequest
    // sends the stored flag and does not look at the switch again.
    gv& g = *gv::Instance();
    if (g.MissionData)
        g.AutoPlayUsedEvenOnce = GameSetting::AutoPlay.get(g.MissionData.get());
}

} // namespace

// Carries no session_id, unlike most calls here; the device is described by device_type in Body
// and system_info in Data.
LaunchRequest::LaunchRequest() : ContainerHttpRequest(UrlOf("/launch")) {
    Body.Set("device_type", 1);
    Data.Set("system_info", ReplyValue(Tovrin1::SystemInfo::toHashtable()));
}
void LaunchRequest::send(std::shared_ptr<Tovrin1::Network::LaunchListener> listener) {
    Tovrin1::Network::SendRequest<LaunchRequest, false>(std::move(listener));
}

LoginRequest::LoginRequest(const NString&, bool isShowedLoginBonus) : ContainerHttpRequest(UrlOf("/login")) {
    Body.Set("device_type", 1);
    Data.Set("system_info", ReplyValue(Tovrin1::SystemInfo::toHashtable()));
    Data.Set("app_version", GameConfig::Version());
    // True when the support_url preference is missing, whatever the reason, so a device that has
    // not stored it yet reports the same as one whose preferences were wiped. Renaming that
    // preference would change what login reports.
    Data.Set("cache_deleted", !Preferences::HasKey("support_url"));
    NString objectId = PushObjectId();
    // The push id is optional: a null or empty one leaves the key out, where TextValue would have
    // sent an empty value under it.
    if (objectId && !objectId->empty())
        Data.Set("mobilebackend_object_id", *objectId);
    Data.Set("is_showed_login_bonus", isShowedLoginBonus);
    ResetLoadingProgress();
}
void LoginRequest::send(std::shared_ptr<Tovrin1::Network::LoginListener> listener, const NString& serverTime,
                        bool isShowedLoginBonus) {
    // The listener is moved, since the request does not need it; the remaining arguments match the
    // constructor's parameters in order. The other send methods follow the same pattern, so a
    // changed constructor signature has to be carried through here too.
    Tovrin1::Network::SendRequest<LoginRequest, false>(std::move(listener), serverTime, isShowedLoginBonus);
}

CreateCharacterRequest::CreateCharacterRequest(const NString& name, bool tutorialSkip)
    : ContainerHttpRequest(UrlOf("/create_character")) {
    PutSession(*this);
    // The name is passed on as given, with no length or content check; a null name still produces
    // the key.
    Data.Set("name", TextValue(name));
    Data.Set("tutorial_skip", tutorialSkip);
    NString objectId = PushObjectId();
    if (objectId && !objectId->empty())
        Data.Set("mobilebackend_object_id", *objectId);
    ResetLoadingProgress();
}
void CreateCharacterRequest::send(std::shared_ptr<Tovrin1::Network::CreateCharacterListener> listener,
                                  const NString& name, bool tutorialSkip) {
    Tovrin1::Network::SendRequest<CreateCharacterRequest, false>(std::move(listener), name, tutorialSkip);
}

// Defines the constructor of a call that has only a session and a server time. Both go into Body
// and Data is left untouched. The macro covers the constructor alone, so the matching send methods
// are written out below.
#define TOVRIN1_SERVER_TIME_REQUEST(Class, Path)                                                                       \
    Class::Class(const NString& serverTime) : ContainerHttpRequest(UrlOf(Path)) {                                      \
        PutSession(*this);                                                                                             \
        Body.Set("server_time", TextValue(serverTime));                                                                \
    }
TOVRIN1_SERVER_TIME_REQUEST(KeepAliveRequest, "/keep_alive")
TOVRIN1_SERVER_TIME_REQUEST(SyncUserDataRequest, "/sync_user_data")
TOVRIN1_SERVER_TIME_REQUEST(GetMissionRequest, "/get_mission")
#undef TOVRIN1_SERVER_TIME_REQUEST

void KeepAliveRequest::send(std::shared_ptr<Tovrin1::Network::KeepAliveListener> listener, const NString& t) {
    Tovrin1::Network::SendRequest<KeepAliveRequest, true>(std::move(listener), t);
}
void SyncUserDataRequest::send(std::shared_ptr<Tovrin1::Network::SyncUserDataListener> listener, const NString& t) {
    Tovrin1::Network::SendRequest<SyncUserDataRequest, true>(std::move(listener), t);
}
void GetMissionRequest::send(std::shared_ptr<Tovrin1::Network::GetMissionListener> listener, const NString& t) {
    Tovrin1::Network::SendRequest<GetMissionRequest, true>(std::move(listener), t);
}

// Starts an ordinary mission by delegating with a null event id, which keeps event_mission_id out
// of the request.
StartMissionRequest::StartMissionRequest(const Tovrin1::Model::Mission& mission,
                                         const Tovrin1::Model::Supporter* supporter)
    : StartMissionRequest(mission.Id, std::nullopt, supporter) {}

// Building this request already changes gv, before anything is sent: the mission id and the auto
// play flag are stored for the continue and end requests that follow. Constructing one without
// meaning to start the mission would overwrite those values.
StartMissionRequest::StartMissionRequest(const NString& missionId, const NString& eventMissionId,
                                         const Tovrin1::Model::Supporter* supporter)
    : ContainerHttpRequest(UrlOf("/start_mission")) {
    gv& g = *gv::Instance();
    // Parsed before the store below, so a bad mission id throws and leaves LastStartedMissionId at
    // its earlier value.
    int64_t id = LongOf(missionId);
    g.LastStartedMissionId = id;
    PutSession(*this);
    Data.Set("mission_id", id);
    Data.Set("user_supporter_id", SupporterId(supporter));
    if (eventMissionId)
        Data.Set("event_mission_id", LongOf(eventMissionId));
    AutoPlayBookkeeping();
}

// Raid start: the battle is named by user_raid_id and no mission_id is sent.
StartMissionRequest::StartMissionRequest(const NString& userRaidId, const Tovrin1::Model::Supporter* supporter)
    : ContainerHttpRequest(UrlOf("/start_mission")) {
    // A raid has no mission id to remember. Clearing it keeps a later continue from naming the
    // mission played before: after mission 42 and then a raid, the continue sends mission_id 0 and
    // not 42.
    gv::Instance()->LastStartedMissionId = 0;
    PutSession(*this);
    Data.Set("user_raid_id", LongOf(userRaidId));
    Data.Set("user_supporter_id", SupporterId(supporter));
    PutRescuer(Data);
    AutoPlayBookkeeping();
}
// A continue is a crystal purchase with purpose 1 on the same path as UseCrystalRequest. The
// mission comes from gv, so the start request has to have been built first.
ContinueMissionRequest::ContinueMissionRequest() : ContainerHttpRequest(UrlOf("/use_crystal")) {
    PutSession(*this);
    Data.Set("purpose", 1);
    Data.Set("mission_id", gv::Instance()->LastStartedMissionId);
}
// Raid continue: the delegated constructor fills session, purpose and mission_id, and the raid
// fields are added on top. After a raid start the mission_id is 0, and user_raid_id is what names
// the battle.
ContinueMissionRequest::ContinueMissionRequest(const NString& userRaidId, int64_t bossDamage)
    : ContinueMissionRequest() {
    Data.Set("user_raid_id", LongOf(userRaidId));
    Data.Set("boss_damage", bossDamage);
    PutRescuer(Data);
}

ReplyMap EndMissionRequest::TakeRare::serialize() const {
    ReplyMap m;
    m.Set("entry_index", EnemyEntryIndex);
    m.Set("lap_count", LapCount);
    return m;
}

// Despite its name this writes the result out: it turns the members into a new map under the
// server's key names. Both end constructors that report a result use that map as the whole of
// their Data and then add their own keys.
ReplyMap EndMissionRequest::MissionResultBase::deserializeMissionResult() const {
    // Float members go out as the float's own shortest text, not as the digits of the widened double.
    auto real = [](float f) { return FloatReal(f); };
    ReplyMap t;
    t.Set("clear_time", real(ClearTime));
    // Rates are held as fractions and sent as percentages, so 0.25 goes out as 25. The
    // multiplication is done in float before the conversion, which keeps the text that of a float.
    // target_damaged_rate is treated the same way.
    t.Set("damaged_rate", real(DamagedRate * 100.0f));
    t.Set("nice_action_count", NiceActionCount);
    t.Set("cool_action_count", CoolActionCount);
    t.Set("defeat_enemy_count", DefeatEnemyCount);
    t.Set("defeat_boss_count", DefeatBossCount);
    t.Set("target_damaged_rate", real(TargetDamagedRate * 100.0f));
    t.Set("survive_distance", real(SurvivalDistance));
    t.Set("max_damage", MaxDamage);
    t.Set("boss_cause_of_death", BossCauseOfDeath);
    t.Set("odo_meter", OdoMeter);
    t.Set("gimmick_jump_count", GimicJumpCount);
    t.Set("gimmick_slide_count", GimicSlideCount);
    t.Set("peakburst_count", PeakburstCount);
    t.Set("limit_burst_count", LimitBurstCount);
    t.Set("limit_burst_defeat_count", LimitBurstDefeatCount);
    t.Set("use_orbium_count", UseOrbiumCount);
    t.Set("total_damage_count", TotalDamageCount);
    t.Set("death_blow_count", DeathblowCount);
    ReplyList rares;
    // Order and duplicates are kept, and with nothing taken the key is still sent with an empty
    // list.
    for (const TakeRare& r : TakeRareData)
        rares.push_back(ReplyValue(r.serialize()));
    t.Set("take_rare", ReplyValue(std::move(rares)));
    t.Set("boss_damage", BossDamage);
    return t;
}

EndMissionRequest::EndMissionRequest(const NString& missionId, const MissionResultBase& result,
                                     const NString& eventMissionId)
    : ContainerHttpRequest(UrlOf("/end_mission")) {
    PutSession(*this);
    // This assignment replaces the whole of Data, so it has to come before the Set calls; a key
    // set earlier would be lost. The session is unaffected because it lives in Body.
    Data = result.deserializeMissionResult();
    Data.Set("mission_id", LongOf(missionId));
    // The event id is sent here as the text it came in, without a number check, whereas
    // StartMissionRequest sends the same key as a number through LongOf.
    if (eventMissionId)
        Data.Set("event_mission_id", *eventMissionId);
    Data.Set("auto_play", gv::Instance()->AutoPlayUsedEvenOnce);
}
// Raid form of the end call. It differs from the mission form in naming user_raid_id, stating
// whether the boss was killed and adding the rescued player when there is one. As above, Data is
// replaced first and extended afterwards.
EndMissionRequest::EndMissionRequest(const NString& userRaidId, const MissionResultBase& result, bool isKill)
    : ContainerHttpRequest(UrlOf("/end_mission")) {
    PutSession(*this);
    Data = result.deserializeMissionResult();
    Data.Set("user_raid_id", LongOf(userRaidId));
    Data.Set("is_kill", isKill);
    PutRescuer(Data);
    Data.Set("auto_play", gv::Instance()->AutoPlayUsedEvenOnce);
}

// Sends only the session and the auto play flag, with no result and no mission or raid id.
EndMissionRequest::EndMissionRequest() : ContainerHttpRequest(UrlOf("/end_mission")) {
    PutSession(*this);
    Data.Set("auto_play", gv::Instance()->AutoPlayUsedEvenOnce);
}

RetireMissionRequest::RetireMissionRequest(const Tovrin1::Model::Mission& mission)
    : ContainerHttpRequest(UrlOf("/retire_mission")) {
    PutSession(*this);
    Data.Set("mission_id", LongOf(mission.Id));
}
// Giving up a raid names the raid and, during a rescue, its owner, so it matches the fields of the
// raid start. Like the mission form it leaves LastStartedMissionId and the auto play flag in gv as
// they are.
RetireMissionRequest::RetireMissionRequest(const NString& userRaidId) : ContainerHttpRequest(UrlOf("/retire_mission")) {
    PutSession(*this);
    Data.Set("user_raid_id", LongOf(userRaidId));
    PutRescuer(Data);
}

ReplyMap AddRewardRequest::Item::serialize() const {
    ReplyMap m;
    m.Set("item_id", ItemId);
    m.Set("item_count", ItemCount);
    m.Set("pocket", Pocket);
    m.Set("item_type", ItemType);
    return m;
}

namespace {
// An empty vector gives an empty list, so the reward keys are present even when nothing was won in
// a category.
ReplyValue ItemArray(const std::vector<AddRewardRequest::Item>& items) {
    ReplyList list;
    for (const auto& item : items)
        list.push_back(ReplyValue(item.serialize()));
    return ReplyValue(std::move(list));
}

// The four reward lists of the two reward calls, in the order the server reads them.
void PutRewardLists(ReplyMap& data, const ItemList& selectPockets, const ItemList& itemBonus, const ItemList& rareDrop,
                    const ItemList& definiteRareDrop) {
    // The four parameters have the same type, so the compiler cannot notice two swapped lists;
    // callers must keep the order of the signature.
    data.Set("select_pockets", ItemArray(selectPockets));
    data.Set("item_bonus", ItemArray(itemBonus));
    data.Set("rare_drop", ItemArray(rareDrop));
    data.Set("definite_rare_drop", ItemArray(definiteRareDrop));
}
} // namespace

AddRewardRequest::AddRewardRequest(const NString& missionId, const std::vector<Item>& selectPockets,
                                   const std::vector<Item>& itemBonus, const std::vector<Item>& rareDrop,
                                   const std::vector<Item>& definiteRareDrop, const NString& serverTime)
    : ContainerHttpRequest(UrlOf("/add_reward")) {
    PutSession(*this);
    Body.Set("server_time", TextValue(serverTime));
    // Sent as text, so a null or non-numeric id does not throw here, while EndMissionRequest sends
    // mission_id as a number.
    Data.Set("mission_id", TextValue(missionId));
    PutRewardLists(Data, selectPockets, itemBonus, rareDrop, definiteRareDrop);
}
void AddRewardRequest::send(std::shared_ptr<Tovrin1::Network::AddRewardListener> listener, const NString& missionId,
                            const std::vector<Item>& selectPockets, const std::vector<Item>& itemBonus,
                            const std::vector<Item>& rareDrop, const std::vector<Item>& definiteRareDrop,
                            const NString& serverTime) {
    Tovrin1::Network::SendRequest<AddRewardRequest, true>(std::move(listener), missionId, selectPockets, itemBonus,
                                                          rareDrop, definiteRareDrop, serverTime);
}

UseCrystalRequest::UseCrystalRequest(int32_t purpose, const Tovrin1::Model::Item* ticket)
    : ContainerHttpRequest(UrlOf("/use_crystal")) {
    PutSession(*this);
    Data.Set("purpose", purpose);
    PutTicket(Data, ticket);
    // Purpose 1 is the continue, the same case as ContinueMissionRequest, and needs the mission
    // last started. Other purposes leave mission_id out.
    if (purpose == 1)
        Data.Set("mission_id", gv::Instance()->LastStartedMissionId);
}
void UseCrystalRequest::send(std::shared_ptr<Tovrin1::Network::UseCrystalListener> listener, int32_t purpose,
                             const Tovrin1::Model::Item* ticket) {
    Tovrin1::Network::SendRequest<UseCrystalRequest, true>(std::move(listener), purpose, ticket);
}

// ---- The rest of the catalogue.

namespace {

// Turns a null row pointer into an exception before its Id is read. A list with one null entry
// therefore fails as a whole instead of going out one entry short.
template <class Row> const Row& Present(const Row* row) {
    if (!row)
        throw System::NullReferenceException();
    return *row;
}

// Sends rows as a list of bare numeric ids in the order given: orbiums with Ids "3" and "8" become
// [3, 8]. Used for selling orbiums and for the materials that strengthen one.
ReplyValue LongIds(const std::vector<const Tovrin1::Model::Orbium*>& rows) {
    ReplyList ids;
    for (const auto* row : rows)
        ids.push_back(ReplyValue(LongOf(Present(row).Id)));
    return ReplyValue(std::move(ids));
}

// Works for any entry type with a const serialize() whose result a ReplyValue can hold, and keeps
// the order of the entries.
template <class T> ReplyValue Serialized(const std::vector<T>& entries) {
    ReplyList list;
    for (const T& entry : entries)
        list.push_back(ReplyValue(entry.serialize()));
    return ReplyValue(std::move(list));
}

} // namespace

AcceptFriendRequest::AcceptFriendRequest(const NString& requestId) : ContainerHttpRequest(UrlOf("/accept_friend")) {
    PutSession(*this);
    Data.Set("request_id", LongOf(requestId));
}

AddRaidRewardRequest::AddRaidRewardRequest(const NString& userRaidId, const NString& rescueUserId)
    : ContainerHttpRequest(UrlOf("/add_raid_reward")) {
    PutSession(*this);
    Data.Set("user_raid_id", TextValue(userRaidId));
    // The rescued player comes from the caller here, not from SelectedRescueRaidData as in
    // PutRescuer, so the selection in gv does not affect this call.
    if (rescueUserId)
        Data.Set("rescue_user_id", LongOf(rescueUserId));
}

AddRaidRouletteRewardRequest::AddRaidRouletteRewardRequest(const NString& userRaidId, const ItemList& selectPockets,
                                                           const ItemList& itemBonus, const ItemList& rareDrop,
                                                           const ItemList& definiteRareDrop, const NString& serverTime)
    : ContainerHttpRequest(UrlOf("/add_raid_roulette_reward")) {
    PutSession(*this);
    Body.Set("server_time", TextValue(serverTime));
    Data.Set("user_raid_id", TextValue(userRaidId));
    // Unlike AddRaidRewardRequest, the rescued player is taken from the current selection in gv,
    // which must still be set when this request is built.
    PutRescuer(Data);
    PutRewardLists(Data, selectPockets, itemBonus, rareDrop, definiteRareDrop);
}

ChangeEquipBikeRequest::ChangeEquipBikeRequest(const Tovrin1::Model::Bike& bike, int32_t selectPreset)
    : ContainerHttpRequest(UrlOf("/change_equip_bike")) {
    PutSession(*this);
    Data.Set("user_bike_id", TextValue(bike.Id));
    // A preset of -1 stands for no choice: the key is left out and not sent as -1. Other values, 0
    // included, are sent as they are. The weapon call below follows the same rule.
    if (selectPreset != -1)
        Data.Set("select_preset", selectPreset);
}

ChangeEquipWeaponRequest::ChangeEquipWeaponRequest(const Tovrin1::Model::Weapon& weapon, int32_t selectPreset)
    : ContainerHttpRequest(UrlOf("/change_equip_weapon")) {
    PutSession(*this);
    Data.Set("user_weapon_id", TextValue(weapon.Id));
    if (selectPreset != -1)
        Data.Set("select_preset", selectPreset);
}

ChangeEquipOrbiumRequest::ChangeEquipOrbiumRequest(const NString& userWeaponId,
                                                   const std::vector<const Tovrin1::Model::Orbium*>& list)
    : ContainerHttpRequest(UrlOf("/change_equip_orbium")) {
    PutSession(*this);
    Data.Set("weapon_id", LongOf(userWeaponId));
    ReplyList slots;
    // Slots are numbered from 1 by position, so the order of the list decides what goes where: ids
    // 7 and 9 become slot 1 with 7 and slot 2 with 9. An empty slot cannot be expressed by a null
    // entry, since Present throws on it.
    for (size_t i = 0; i < list.size(); ++i) {
        ReplyMap slot;
        slot.Set("slot_number", int64_t(i + 1));
        slot.Set("orbium_id", LongOf(Present(list[i]).Id));
        slots.push_back(ReplyValue(std::move(slot)));
    }
    Data.Set("equip_orbium_list", ReplyValue(std::move(slots)));
}

ChangeEquipPresetRequest::ChangeEquipPresetRequest(int32_t presetNum)
    : ContainerHttpRequest(UrlOf("/change_equip_preset")) {
    PutSession(*this);
    Data.Set("preset_num", presetNum);
}

ChangeUserIconRequest::ChangeUserIconRequest(const Tovrin1::Model::UserIcon& icon)
    : ContainerHttpRequest(UrlOf("/change_user_icon")) {
    PutSession(*this);
    Data.Set("user_icon_id", TextValue(icon.Id));
}

// Defines the constructor of a call with a single text field. The class name is Call with Request
// appended, so the entry ChangeName defines ChangeNameRequest. Ids in this group go out unparsed:
// "15" stays text, and a null value still writes the key.
#define TOVRIN1_ONE_TEXT_REQUEST(Call, Path, Key)                                                                      \
    Call##Request::Call##Request(const NString& value) : ContainerHttpRequest(UrlOf(Path)) {                           \
        PutSession(*this);                                                                                             \
        Data.Set(Key, TextValue(value));                                                                               \
    }
TOVRIN1_ONE_TEXT_REQUEST(ChangeFavoriteBike, "/change_favorite_bike", "user_bike_id")
TOVRIN1_ONE_TEXT_REQUEST(ChangeFavoriteWeapon, "/change_favorite_weapon", "user_weapon_id")
TOVRIN1_ONE_TEXT_REQUEST(ChangeName, "/change_name", "name")
TOVRIN1_ONE_TEXT_REQUEST(ChangeNationality, "/change_nationality", "nationality_id")
TOVRIN1_ONE_TEXT_REQUEST(ChangeProtectedOrbium, "/change_protected_orbium", "user_orbium_id")
TOVRIN1_ONE_TEXT_REQUEST(ChangeSelfIntroduction, "/change_introduction", "introduction")
TOVRIN1_ONE_TEXT_REQUEST(GetMaterialEquipmentInfo, "/get_material_equipment_info", "item_id")
TOVRIN1_ONE_TEXT_REQUEST(GetMissionDetail, "/get_mission_detail", "mission_id")
TOVRIN1_ONE_TEXT_REQUEST(GetWayOfTakeMaterial, "/get_way_of_take_material", "item_id")
TOVRIN1_ONE_TEXT_REQUEST(InputInviteCode, "/input_invite_code", "input_code")
TOVRIN1_ONE_TEXT_REQUEST(InputSerialCode, "/input_serial_code", "input_code")
TOVRIN1_ONE_TEXT_REQUEST(RemoveAllEquipOrbium, "/remove_all_equip_orbium", "user_orbium_id")
TOVRIN1_ONE_TEXT_REQUEST(SendRescue, "/send_rescue", "user_raid_id")
TOVRIN1_ONE_TEXT_REQUEST(StartPortwayTransaction, "/start_portway_transaction", "shop_id")
#undef TOVRIN1_ONE_TEXT_REQUEST

#define TOVRIN1_ONE_ROW_REQUEST(Call, Row, Path, Key)                                                                  \
    Call##Request::Call##Request(const Tovrin1::Model::Row& row) : ContainerHttpRequest(UrlOf(Path)) {                 \
        PutSession(*this);                                                                                             \
        Data.Set(Key, TextValue(row.Id));                                                                              \
    }
TOVRIN1_ONE_ROW_REQUEST(CreateBike, UnlockBike, "/create_bike", "unlock_bike_id")
TOVRIN1_ONE_ROW_REQUEST(CreateWeapon, UnlockWeapon, "/create_weapon", "unlock_weapon_id")
TOVRIN1_ONE_ROW_REQUEST(DecomposeBike, Bike, "/decompose_bike", "user_bike_id")
TOVRIN1_ONE_ROW_REQUEST(DecomposeWeapon, Weapon, "/decompose_weapon", "user_weapon_id")
#undef TOVRIN1_ONE_ROW_REQUEST

GetDeveloperPayloadRequest::GetDeveloperPayloadRequest(const NString& productId)
    : ContainerHttpRequest(UrlOf("/get_developer_payload")) {
    PutSession(*this);
    Data.Set("product_id", TextValue(productId));
    // Runs on every construction, and a null product id is logged as empty text.
    Logger::error("PRODUCT ID : " + productId.value_or(""));
}

// Defines the constructor of a call with no fields of its own. The last argument decides whether
// the session id is included; SendRedis is the one entry that passes false and so leaves Body as
// the base class made it.
#define TOVRIN1_NO_DATA_REQUEST(Call, Path, Session)                                                                   \
    Call##Request::Call##Request() : ContainerHttpRequest(UrlOf(Path)) {                                               \
        if (Session)                                                                                                   \
            PutSession(*this);                                                                                         \
    }
TOVRIN1_NO_DATA_REQUEST(DoubleUp, "/double_up", true)
TOVRIN1_NO_DATA_REQUEST(ExtendPossession, "/extend_possession", true)
TOVRIN1_NO_DATA_REQUEST(GetAssistant, "/get_assistant", true)
TOVRIN1_NO_DATA_REQUEST(GetLibrary, "/get_library", true)
TOVRIN1_NO_DATA_REQUEST(GetOrbiumLibrary, "/get_orbium_library", true)
TOVRIN1_NO_DATA_REQUEST(GetTutorialOrbium, "/get_tutorial_orbium", true)
TOVRIN1_NO_DATA_REQUEST(GetWeaponLibrary, "/get_weapon_library", true)
TOVRIN1_NO_DATA_REQUEST(ReceiveAchievementAll, "/receive_achievement_all", true)
TOVRIN1_NO_DATA_REQUEST(RecoveryLife, "/recovery_life", true)
TOVRIN1_NO_DATA_REQUEST(SendRedis, "/send_redis", false)
#undef TOVRIN1_NO_DATA_REQUEST

GetInheritUniqueIdRequest::GetInheritUniqueIdRequest() : ContainerHttpRequest(UrlOf("/get_inherit_unique_id")) {
    Data.Set("system_info", ReplyValue(Tovrin1::SystemInfo::toHashtable()));
}

EvolveOrbiumRequest::EvolveOrbiumRequest(const Tovrin1::Model::Orbium& orbium, const Tovrin1::Model::Orbium* material,
                                         const Tovrin1::Model::Item* ticket)
    : ContainerHttpRequest(UrlOf("/evolve_orbium")) {
    PutSession(*this);
    Data.Set("orbium_id", LongOf(orbium.Id));
    // The key is always present, and 0 means that no material orbium is used. A material that is
    // given must have a valid numeric Id.
    Data.Set("material_orbium_id", material ? LongOf(material->Id) : int64_t(0));
    PutTicket(Data, ticket);
}

FinishPortwayTransactionRequest::FinishPortwayTransactionRequest(const NString& portwayTransId, const NString& shopId,
                                                                 const NString& receipt, const NString& purchaseInfo,
                                                                 const NString& signature)
    : ContainerHttpRequest(UrlOf("/finish_portway_transaction")) {
    PutSession(*this);
    Data.Set("portway_trans_id", TextValue(portwayTransId));
    Data.Set("shop_id", TextValue(shopId));
    Data.Set("receipt", TextValue(receipt));
    Data.Set("purchase_info", TextValue(purchaseInfo));
    Data.Set("signature", TextValue(signature));
}

GemExchangeItemRequest::GemExchangeItemRequest(const Tovrin1::Model::GemExchange& exchange,
                                               const NString& shopEntryTime)
    : ContainerHttpRequest(UrlOf("/gem_exchange_item")) {
    PutSession(*this);
    Data.Set("id", TextValue(exchange.Id));
    Data.Set("shop_entry_time", TextValue(shopEntryTime));
}

GetRankingRequest::GetRankingRequest(const NString& eventId, int32_t rankingType, int32_t rangeType, int32_t startRank,
                                     const System::DateTime& date)
    : ContainerHttpRequest(UrlOf("/get_ranking")) {
    PutSession(*this);
    Data.Set("event_id", TextValue(eventId));
    Data.Set("ranking_type", rankingType);
    char day[16];
    // The date goes out zero-padded, with the time of day dropped: 7 March 2024 becomes
    // "2024/03/07". That is 10 characters and the terminator, which fits the buffer.
    std::snprintf(day, sizeof day, "%04d/%02d/%02d", date.Year(), date.Month(), date.Day());
    Data.Set("date", std::string(day));
    Data.Set("range_type", rangeType);
    Data.Set("start_rank", startRank);
}

// Works without a session. Device type and server time go into Body as in the calls that have one,
// and system info and app version into Data.
GetSupportPageUrlRequest::GetSupportPageUrlRequest(const NString& serverTime)
    : ContainerHttpRequest(UrlOf("/get_support_page_url")) {
    Body.Set("device_type", 1);
    Body.Set("server_time", TextValue(serverTime));
    Data.Set("system_info", ReplyValue(Tovrin1::SystemInfo::toHashtable()));
    Data.Set("app_version", GameConfig::Version());
}

OverLimitBikeRequest::OverLimitBikeRequest(const NString& overLimitBikeId, const NString& materialBikeId,
                                           const Tovrin1::Model::Item* ticket)
    : ContainerHttpRequest(UrlOf("/over_limit_bike")) {
    PutSession(*this);
    Data.Set("over_limit_bike_id", TextValue(overLimitBikeId));
    Data.Set("material_bike_id", TextValue(materialBikeId));
    PutTicket(Data, ticket);
}

OverLimitWeaponRequest::OverLimitWeaponRequest(const NString& overLimitWeaponId, const NString& materialWeaponId,
                                               const Tovrin1::Model::Item* ticket)
    : ContainerHttpRequest(UrlOf("/over_limit_weapon")) {
    PutSession(*this);
    Data.Set("over_limit_weapon_id", TextValue(overLimitWeaponId));
    Data.Set("material_weapon_id", TextValue(materialWeaponId));
    PutTicket(Data, ticket);
}

PreCompositionRequest::PreCompositionRequest(const NString& id, int32_t customCategory, int32_t customExecuteType,
                                             const std::optional<ReplyMap>& addition)
    : ContainerHttpRequest(UrlOf("/pre_composition")) {
    PutSession(*this);
    // A null id ends the constructor early and leaves a request with the session only. An empty id
    // is not null and passes, and the other fields then go with it.
    if (!id)
        return;
    Data.Set("id", *id);
    Data.Set("custom_category", customCategory);
    Data.Set("custom_execute_type", customExecuteType);
    // When no addition is given the key is still written, with a default value.
    Data.Set("addition", addition ? ReplyValue(*addition) : ReplyValue());
}

ReceiveAchievementRequest::ReceiveAchievementRequest(const Tovrin1::Model::Achievement& achievement)
    : ContainerHttpRequest(UrlOf("/receive_achievement")) {
    PutSession(*this);
    Data.Set("id", TextValue(achievement.Id));
}

ReceiveGiftRequest::ReceiveGiftRequest(const std::vector<NString>& giftIds)
    : ContainerHttpRequest(UrlOf("/receive_gift")) {
    PutSession(*this);
    ReplyList ids;
    // Gift ids are sent as numbers, and one null or malformed id throws and stops the whole
    // request, so no partial list is sent. An empty vector gives an empty list.
    for (const NString& id : giftIds)
        ids.push_back(ReplyValue(LongOf(id)));
    Data.Set("gift_ids", ReplyValue(std::move(ids)));
}

RecoverySupporterRequest::RecoverySupporterRequest(const NString& userSupporterId, const Tovrin1::Model::Item* ticket)
    : ContainerHttpRequest(UrlOf("/recovery_supporter")) {
    PutSession(*this);
    Data.Set("user_supporter_id", TextValue(userSupporterId));
    // The ticket is named here by its ItemId, and the key is left out without one. This call does
    // not use the is_use_ticket and ticket_type pair that PutTicket writes.
    if (ticket)
        Data.Set("item_id", TextValue(ticket->ItemId));
}

RejectFriendRequest::RejectFriendRequest(const NString& friendUserId) : ContainerHttpRequest(UrlOf("/reject_friend")) {
    PutSession(*this);
    Data.Set("friend_id", LongOf(friendUserId));
    // Reached only with a valid id, because LongOf above has already thrown for a null or
    // malformed one.
    Logger::info("friend id : " + friendUserId.value_or(""));
}

RequestCancelFriendRequest::RequestCancelFriendRequest(const Tovrin1::Model::FriendRequest& request)
    : ContainerHttpRequest(UrlOf("/request_cancel_friend")) {
    PutSession(*this);
    Data.Set("cancel_request_id", LongOf(request.Id));
    Logger::info("id:" + request.Id.value_or(""));
    // UserId is not parsed for this request, so it can still be null here and is then logged as
    // empty text.
    Logger::info("id:" + request.Id.value_or("") + ", user_id:" + request.UserId.value_or(""));
}

RequestFriendRequest::RequestFriendRequest(const NString& userId) : ContainerHttpRequest(UrlOf("/request_friend")) {
    PutSession(*this);
    Data.Set("request_user_id", LongOf(userId));
}

RequestRejectFriendRequest::RequestRejectFriendRequest(const Tovrin1::Model::FriendRequest& request)
    : ContainerHttpRequest(UrlOf("/request_reject_friend")) {
    PutSession(*this);
    Data.Set("request_id", LongOf(request.Id));
}

RouletteRequest::RouletteRequest(const NString& rouletteId, const Tovrin1::Model::Item* ticket)
    : ContainerHttpRequest(UrlOf("/draw_roulette")) {
    PutSession(*this);
    Data.Set("roulette_id", TextValue(rouletteId));
    PutTicket(Data, ticket);
}

SearchUserRequest::SearchUserRequest(int32_t searchType, const NString& targetValue)
    : ContainerHttpRequest(UrlOf("/search_user")) {
    PutSession(*this);
    Data.Set("search_type", int64_t(searchType));
    Data.Set("target_value", TextValue(targetValue));
}

// The item id is parsed here, so a malformed one throws while the list is being put together and
// not when the request is built. The count is taken as given.
SellMaterialRequest::SellMaterial SellMaterialRequest::SellMaterial::create(const Tovrin1::Model::Item& item,
                                                                            int64_t count) {
    return SellMaterial{LongOf(item.Id), count};
}
ReplyMap SellMaterialRequest::SellMaterial::createTable() const {
    ReplyMap m;
    m.Set("id", Id);
    m.Set("count", Count);
    return m;
}

SellMaterialRequest::SellMaterialRequest(const std::vector<SellMaterial>& sellMaterials)
    : ContainerHttpRequest(UrlOf("/sell_material")) {
    PutSession(*this);
    ReplyList list;
    for (const SellMaterial& m : sellMaterials)
        list.push_back(ReplyValue(m.createTable()));
    Data.Set("sell_materials", ReplyValue(std::move(list)));
}

SellOrbiumRequest::SellOrbiumRequest(const std::vector<const Tovrin1::Model::Orbium*>& orbiums)
    : ContainerHttpRequest(UrlOf("/sell_orbium")) {
    PutSession(*this);
    Data.Set("user_orbium_ids", LongIds(orbiums));
}

SendReceiptRequest::SendReceiptRequest(const NString& productId, const NString& receipt, const NString& purchaseInfo,
                                       const NString& signature)
    : ContainerHttpRequest(UrlOf("/SendReceipt")) {
    // The path above is in mixed case, unlike the snake case of the other calls, so it cannot be
    // derived from their pattern.
    PutSession(*this);
    Data.Set("product_id", TextValue(productId));
    Data.Set("receipt", TextValue(receipt));
    Data.Set("purchase_info", TextValue(purchaseInfo));
    Data.Set("signature", TextValue(signature));
}

SetBirthdayRequest::SetBirthdayRequest(int32_t year, int32_t month) : ContainerHttpRequest(UrlOf("/set_birthday")) {
    PutSession(*this);
    Data.Set("year", year);
    Data.Set("month", month);
}

ReplyMap Tovrin1::Network::StrengthenMaterial::serialize() const {
    ReplyMap m;
    m.Set("item_id", ItemId);
    m.Set("item_count", ItemCount);
    return m;
}

namespace {
// Shared by the bike and weapon calls. Null materials leave the key out, while a present but empty
// vector sends an empty list, so the two are different requests. The ticket fields are written in
// both cases.
template <class Material>
void PutStrengthening(ReplyMap& data, int64_t addLevel, const std::optional<std::vector<Material>>& materials,
                      const Tovrin1::Model::Item* ticket) {
    data.Set("add_level", addLevel);
    if (materials)
        data.Set("material", Serialized(*materials));
    PutTicket(data, ticket);
}
} // namespace

StrengthenBikeRequest::StrengthenBikeRequest(const NString& userBikeId, int64_t addLevel,
                                             const std::optional<std::vector<UseMaterial>>& materials,
                                             const Tovrin1::Model::Item* ticket)
    : ContainerHttpRequest(UrlOf("/strengthen_bike")) {
    PutSession(*this);
    // The bike id is sent as text, while StrengthenWeaponRequest parses the weapon id and sends a
    // number, so only the weapon call throws on a malformed id.
    Data.Set("user_bike_id", TextValue(userBikeId));
    PutStrengthening(Data, addLevel, materials, ticket);
}
// Strengthening without a material list: the null passed on keeps the material key out of the
// request.
StrengthenBikeRequest::StrengthenBikeRequest(const NString& userBikeId, int64_t addLevel,
                                             const Tovrin1::Model::Item* ticket)
    : StrengthenBikeRequest(userBikeId, addLevel, std::nullopt, ticket) {}

StrengthenWeaponRequest::StrengthenWeaponRequest(const NString& userWeaponId, int64_t addLevel,
                                                 const std::optional<std::vector<UseMaterial>>& materials,
                                                 const Tovrin1::Model::Item* ticket)
    : ContainerHttpRequest(UrlOf("/strengthen_weapon")) {
    PutSession(*this);
    Data.Set("user_weapon_id", LongOf(userWeaponId));
    PutStrengthening(Data, addLevel, materials, ticket);
}
StrengthenWeaponRequest::StrengthenWeaponRequest(const NString& userWeaponId, int64_t addLevel,
                                                 const Tovrin1::Model::Item* ticket)
    : StrengthenWeaponRequest(userWeaponId, addLevel, std::nullopt, ticket) {}

StrengthenOrbiumRequest::StrengthenOrbiumRequest(const Tovrin1::Model::Orbium& target,
                                                 const std::vector<const Tovrin1::Model::Orbium*>& materials)
    : ContainerHttpRequest(UrlOf("/strengthen_orbium")) {
    PutSession(*this);
    // Target and materials are all parsed to numbers, and a null material pointer throws through
    // LongIds. Nothing here checks whether the target also appears among the materials.
    Data.Set("target_orbium_id", LongOf(target.Id));
    Data.Set("orbium_ids", LongIds(materials));
}

TalkSupporterRequest::TalkSupporterRequest(const Tovrin1::Model::Supporter& supporter)
    : ContainerHttpRequest(UrlOf("/talk_supporter")) {
    PutSession(*this);
    Data.Set("user_supporter_id", TextValue(supporter.Id));
}

UpdateTutorialProgressRequest::UpdateTutorialProgressRequest(int32_t tutorialType)
    : ContainerHttpRequest(UrlOf("/update_tutorial_progress")) {
    PutSession(*this);
    Data.Set("tutorial_type", tutorialType);
}

namespace {
// The three parts are independent of each other: a null one leaves out its own key only. With an
// orbium and no items, user_orbium_id is the only key added. The ids are sent as text, so a part
// that is given but has a null Id still writes its key.
void PutVeylParts(ReplyMap& data, const Tovrin1::Model::Orbium* orbium, const Tovrin1::Model::Item* material,
                  const Tovrin1::Model::Item* supportItem) {
    if (orbium)
        data.Set("user_orbium_id", TextValue(orbium->Id));
    if (material)
        data.Set("user_material_id", TextValue(material->Id));
    if (supportItem)
        data.Set("user_support_item_id", TextValue(supportItem->Id));
}
} // namespace

VeylComposeBikeRequest::VeylComposeBikeRequest(const Tovrin1::Model::Bike& bike, const Tovrin1::Model::Orbium* orbium,
                                               const Tovrin1::Model::Item* material,
                                               const Tovrin1::Model::Item* supportItem)
    : ContainerHttpRequest(UrlOf("/veyl_compose_bike")) {
    PutSession(*this);
    Data.Set("user_bike_id", TextValue(bike.Id));
    PutVeylParts(Data, orbium, material, supportItem);
}

VeylComposeWeaponRequest::VeylComposeWeaponRequest(const Tovrin1::Model::Weapon& weapon,
                                                   const Tovrin1::Model::Orbium* orbium,
                                                   const Tovrin1::Model::Item* material,
                                                   const Tovrin1::Model::Item* supportItem)
    : ContainerHttpRequest(UrlOf("/veyl_compose_weapon")) {
    PutSession(*this);
    Data.Set("user_weapon_id", TextValue(weapon.Id));
    PutVeylParts(Data, orbium, material, supportItem);
}

// All three ids go out as text with their keys always present, so a null release item is sent as a
// default value and not left out, unlike the optional parts when composing. The weapon form below
// does the same.
VeylDecomposeBikeRequest::VeylDecomposeBikeRequest(const Tovrin1::Model::Bike& bike, const NString& userBikeVeylId,
                                                   const NString& userReleaseItemId)
    : ContainerHttpRequest(UrlOf("/veyl_decompose_bike")) {
    PutSession(*this);
    Data.Set("user_bike_id", TextValue(bike.Id));
    Data.Set("user_bike_veyl_id", TextValue(userBikeVeylId));
    Data.Set("user_release_item_id", TextValue(userReleaseItemId));
}

VeylDecomposeWeaponRequest::VeylDecomposeWeaponRequest(const Tovrin1::Model::Weapon& weapon,
                                                       const NString& userWeaponVeylId,
                                                       const NString& userReleaseItemId)
    : ContainerHttpRequest(UrlOf("/veyl_decompose_weapon")) {
    PutSession(*this);
    Data.Set("user_weapon_id", TextValue(weapon.Id));
    Data.Set("user_weapon_veyl_id", TextValue(userWeaponVeylId));
    Data.Set("user_release_item_id", TextValue(userReleaseItemId));
}
