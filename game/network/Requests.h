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
class Item;
} // namespace Tovrin1::Model

namespace Tovrin1::Network {
// The "long(x)" reading of a row id text.
int64_t LongOf(const NString& text);
} // namespace Tovrin1::Network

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
    // A mission row (form 1) or a mission id with an optional event mission id (form 2); the supporter id may be
    // absent (sent as 0).
    StartMissionRequest(const Tovrin1::Model::Mission& mission, const NString& supporterId);
    StartMissionRequest(const NString& missionId, const NString& eventMissionId, const NString& supporterId);
    static void send(std::shared_ptr<Tovrin1::Network::StartMissionListener> listener,
                     const Tovrin1::Model::Mission& mission, const NString& supporterId);
};

class ContinueMissionRequest : public ContainerHttpRequest {
public:
    ContinueMissionRequest();
    static void send(std::shared_ptr<Tovrin1::Network::ContinueMissionListener> listener);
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
    EndMissionRequest(const NString& missionId, const MissionResultBase& result, const NString& eventMissionId);
    static void send(std::shared_ptr<Tovrin1::Network::EndMissionListener> listener, const NString& missionId,
                     const std::vector<int64_t>& itemCounts, const MissionResultBase& result,
                     const NString& eventMissionId);
};

class RetireMissionRequest : public ContainerHttpRequest {
public:
    explicit RetireMissionRequest(const Tovrin1::Model::Mission& mission);
    static void send(std::shared_ptr<Tovrin1::Network::RetireMissionListener> listener,
                     const Tovrin1::Model::Mission& mission);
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
    // `ticketType` is the ticket item's material type, absent when no ticket is spent.
    UseCrystalRequest(int32_t purpose, std::optional<int32_t> ticketType);
    static void send(std::shared_ptr<Tovrin1::Network::UseCrystalListener> listener, int32_t purpose,
                     std::optional<int32_t> ticketType);
};
