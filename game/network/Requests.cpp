#include "game/network/Requests.h"

#include "game/data/model/Mission.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/network/NetworkSettings.h"
#include "game/network/SystemInfo.h"
#include "platform/runtime/Exception.h"

#include <cerrno>
#include <cstdlib>

using Tovrin1::Network::CipherHttpRequest;
using Tovrin1::Network::DefaultHttpRequest;
using Tovrin1::Network::LongOf;

namespace Tovrin1::Network {
int64_t LongOf(const NString& text) {
    if (!text)
        throw System::ArgumentNullException();
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text->c_str(), &end, 10);
    if (text->empty() || *end != '\0' || errno == ERANGE || std::isspace(static_cast<unsigned char>((*text)[0])))
        throw System::FormatException();
    return int64_t(v);
}
} // namespace Tovrin1::Network

namespace {

std::string UrlOf(const char* path) {
    return NetworkSettings::GameServerUrl() + path;
}

ReplyValue TextValue(const NString& text) {
    return text ? ReplyValue(*text) : ReplyValue();
}

void PutSession(ContainerHttpRequest& request) {
    request.Body.Set("session_id", TextValue(gv::Instance()->SessionId));
}

void ResetLoadingProgress() {
    gv& g = *gv::Instance();
    g.NowloadingProgressDivideNum = 3;
    g.NowloadingProgressDivideNumNow = 0;
    g.NowProgress = 0.0f;
}

// The push service's installation id; none in this build until the platform layer provides one.
NString PushObjectId() {
    return std::nullopt;
}

template <class Request, class Listener, class... Args>
void SendSession(std::shared_ptr<Listener> listener, Args&&... args) {
    CipherHttpRequest::send(std::make_shared<Request>(std::forward<Args>(args)...), std::move(listener));
}
template <class Request, class Listener, class... Args>
void SendPlain(std::shared_ptr<Listener> listener, Args&&... args) {
    DefaultHttpRequest::send(std::make_shared<Request>(std::forward<Args>(args)...), std::move(listener));
}

} // namespace

LaunchRequest::LaunchRequest() : ContainerHttpRequest(UrlOf("/launch")) {
    Body.Set("device_type", 1);
    Data.Set("system_info", ReplyValue(Tovrin1::SystemInfo::toHashtable()));
}
void LaunchRequest::send(std::shared_ptr<Tovrin1::Network::LaunchListener> listener) {
    SendPlain<LaunchRequest>(std::move(listener));
}

LoginRequest::LoginRequest(const NString&, bool isShowedLoginBonus) : ContainerHttpRequest(UrlOf("/login")) {
    Body.Set("device_type", 1);
    Data.Set("system_info", ReplyValue(Tovrin1::SystemInfo::toHashtable()));
    Data.Set("app_version", NetworkSettings::Version());
    Data.Set("cache_deleted", !Preferences::HasKey("support_url"));
    NString objectId = PushObjectId();
    if (objectId && !objectId->empty())
        Data.Set("mobilebackend_object_id", *objectId);
    Data.Set("is_showed_login_bonus", isShowedLoginBonus);
    ResetLoadingProgress();
}
void LoginRequest::send(std::shared_ptr<Tovrin1::Network::LoginListener> listener, const NString& serverTime,
                        bool isShowedLoginBonus) {
    SendPlain<LoginRequest>(std::move(listener), serverTime, isShowedLoginBonus);
}

CreateCharacterRequest::CreateCharacterRequest(const NString& name, bool tutorialSkip)
    : ContainerHttpRequest(UrlOf("/create_character")) {
    PutSession(*this);
    Data.Set("name", TextValue(name));
    Data.Set("tutorial_skip", tutorialSkip);
    NString objectId = PushObjectId();
    if (objectId && !objectId->empty())
        Data.Set("mobilebackend_object_id", *objectId);
    ResetLoadingProgress();
}
void CreateCharacterRequest::send(std::shared_ptr<Tovrin1::Network::CreateCharacterListener> listener,
                                  const NString& name, bool tutorialSkip) {
    SendPlain<CreateCharacterRequest>(std::move(listener), name, tutorialSkip);
}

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
    SendSession<KeepAliveRequest>(std::move(listener), t);
}
void SyncUserDataRequest::send(std::shared_ptr<Tovrin1::Network::SyncUserDataListener> listener, const NString& t) {
    SendSession<SyncUserDataRequest>(std::move(listener), t);
}
void GetMissionRequest::send(std::shared_ptr<Tovrin1::Network::GetMissionListener> listener, const NString& t) {
    SendSession<GetMissionRequest>(std::move(listener), t);
}

StartMissionRequest::StartMissionRequest(const Tovrin1::Model::Mission& mission, const NString& supporterId)
    : StartMissionRequest(mission.Id, std::nullopt, supporterId) {}

StartMissionRequest::StartMissionRequest(const NString& missionId, const NString& eventMissionId,
                                         const NString& supporterId)
    : ContainerHttpRequest(UrlOf("/start_mission")) {
    gv& g = *gv::Instance();
    int64_t id = LongOf(missionId);
    g.LastStartedMissionId = id;
    PutSession(*this);
    Data.Set("mission_id", id);
    Data.Set("user_supporter_id", supporterId ? LongOf(supporterId) : int64_t(0));
    if (eventMissionId)
        Data.Set("event_mission_id", LongOf(eventMissionId));
    // The per-mission auto-play switch lives with the game settings; without it auto play counts as unused.
    if (g.MissionData)
        g.AutoPlayUsedEvenOnce = false;
}
void StartMissionRequest::send(std::shared_ptr<Tovrin1::Network::StartMissionListener> listener,
                               const Tovrin1::Model::Mission& mission, const NString& supporterId) {
    SendSession<StartMissionRequest>(std::move(listener), mission, supporterId);
}

ContinueMissionRequest::ContinueMissionRequest() : ContainerHttpRequest(UrlOf("/use_crystal")) {
    PutSession(*this);
    Data.Set("purpose", 1);
    Data.Set("mission_id", gv::Instance()->LastStartedMissionId);
}
void ContinueMissionRequest::send(std::shared_ptr<Tovrin1::Network::ContinueMissionListener> listener) {
    SendSession<ContinueMissionRequest>(std::move(listener));
}

ReplyMap EndMissionRequest::TakeRare::serialize() const {
    ReplyMap m;
    m.Set("entry_index", EnemyEntryIndex);
    m.Set("lap_count", LapCount);
    return m;
}

ReplyMap EndMissionRequest::MissionResultBase::deserializeMissionResult() const {
    // Float members are written as the float's value (the writer keeps doubles; a float widens exactly).
    auto real = [](float f) { return ReplyValue(double(f)); };
    ReplyMap t;
    t.Set("clear_time", real(ClearTime));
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
    Data = result.deserializeMissionResult();
    Data.Set("mission_id", LongOf(missionId));
    if (eventMissionId)
        Data.Set("event_mission_id", *eventMissionId);
    Data.Set("auto_play", gv::Instance()->AutoPlayUsedEvenOnce);
}
void EndMissionRequest::send(std::shared_ptr<Tovrin1::Network::EndMissionListener> listener, const NString& missionId,
                             const std::vector<int64_t>&, const MissionResultBase& result,
                             const NString& eventMissionId) {
    SendSession<EndMissionRequest>(std::move(listener), missionId, result, eventMissionId);
}

RetireMissionRequest::RetireMissionRequest(const Tovrin1::Model::Mission& mission)
    : ContainerHttpRequest(UrlOf("/retire_mission")) {
    PutSession(*this);
    Data.Set("mission_id", LongOf(mission.Id));
}
void RetireMissionRequest::send(std::shared_ptr<Tovrin1::Network::RetireMissionListener> listener,
                                const Tovrin1::Model::Mission& mission) {
    SendSession<RetireMissionRequest>(std::move(listener), mission);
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
ReplyValue ItemArray(const std::vector<AddRewardRequest::Item>& items) {
    ReplyList list;
    for (const auto& item : items)
        list.push_back(ReplyValue(item.serialize()));
    return ReplyValue(std::move(list));
}
} // namespace

AddRewardRequest::AddRewardRequest(const NString& missionId, const std::vector<Item>& selectPockets,
                                   const std::vector<Item>& itemBonus, const std::vector<Item>& rareDrop,
                                   const std::vector<Item>& definiteRareDrop, const NString& serverTime)
    : ContainerHttpRequest(UrlOf("/add_reward")) {
    PutSession(*this);
    Body.Set("server_time", TextValue(serverTime));
    Data.Set("mission_id", TextValue(missionId));
    Data.Set("select_pockets", ItemArray(selectPockets));
    Data.Set("item_bonus", ItemArray(itemBonus));
    Data.Set("rare_drop", ItemArray(rareDrop));
    Data.Set("definite_rare_drop", ItemArray(definiteRareDrop));
}
void AddRewardRequest::send(std::shared_ptr<Tovrin1::Network::AddRewardListener> listener, const NString& missionId,
                            const std::vector<Item>& selectPockets, const std::vector<Item>& itemBonus,
                            const std::vector<Item>& rareDrop, const std::vector<Item>& definiteRareDrop,
                            const NString& serverTime) {
    SendSession<AddRewardRequest>(std::move(listener), missionId, selectPockets, itemBonus, rareDrop, definiteRareDrop,
                                  serverTime);
}

UseCrystalRequest::UseCrystalRequest(int32_t purpose, std::optional<int32_t> ticketType)
    : ContainerHttpRequest(UrlOf("/use_crystal")) {
    PutSession(*this);
    Data.Set("purpose", purpose);
    Data.Set("is_use_ticket", ticketType.has_value());
    Data.Set("ticket_type", ticketType.value_or(0));
    if (purpose == 1)
        Data.Set("mission_id", gv::Instance()->LastStartedMissionId);
}
void UseCrystalRequest::send(std::shared_ptr<Tovrin1::Network::UseCrystalListener> listener, int32_t purpose,
                             std::optional<int32_t> ticketType) {
    SendSession<UseCrystalRequest>(std::move(listener), purpose, ticketType);
}
