#pragma once

// The request facade: the one place screens and flows call the game server through. Each operation builds the
// call's listener around the caller's callbacks and sends the call's request; the operations that send the stored
// server time (login, keepAlive, addReward) first read the "config" row "server_time" from the local database.
// updateTables hands a reply's "tables" to the committers; createDefaultTable creates the local tables of every row
// class. Main thread only; caller listeners are kept alive until their call has completed.

#include "game/network/DefaultRequestListener.h"
#include "game/network/Requests.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Tovrin1::Model {
class Mission;
}

namespace Tovrin1::Network {

class RequestHelper {
public:
    static void launch(std::shared_ptr<LaunchListener::IEventListener> listener);
    static void login(std::shared_ptr<LoginListener::IEventListener> listener, bool isShowedLoginBonus);
    static void createCharacter(std::shared_ptr<CreateCharacterListener::IEventListener> listener, const NString& name,
                                bool isTutorialSkip);
    static void syncUserDataRequest(std::shared_ptr<SyncUserDataListener::IEventListener> listener);
    static void getMissionRequest(std::shared_ptr<GetMissionListener::IEventListener> listener);
    static void keepAlive(std::shared_ptr<KeepAliveListener::IEventListener> listener);

    static void startMission(std::shared_ptr<StartMissionListener::IEventListener> listener,
                             const Tovrin1::Model::Mission& mission, const NString& supporterId);
    static void continueMission(std::shared_ptr<ContinueMissionListener::IEventListener> listener);
    static void endMission(std::shared_ptr<EndMissionListener::IEventListener> listener, const NString& missionId,
                           const std::vector<int64_t>& itemCounts, const EndMissionRequest::MissionResultBase& result,
                           const NString& eventMissionId);
    static void retireMission(std::shared_ptr<RetireMissionListener::IEventListener> listener,
                              const Tovrin1::Model::Mission& mission);
    static void addReward(std::shared_ptr<AddRewardListener::IEventListener> listener, const NString& missionId,
                          std::vector<AddRewardRequest::Item> selectPockets,
                          std::vector<AddRewardRequest::Item> itemBonus, std::vector<AddRewardRequest::Item> rareDrop,
                          std::vector<AddRewardRequest::Item> definiteRareDrop);
    static void useCrystal(std::shared_ptr<UseCrystalListener::IEventListener> listener, int32_t purpose,
                           std::optional<int32_t> ticketType);

    // Local table maintenance.
    static void updateTables(const ReplyMap& tables, std::function<void(bool allSucceeded)> callback);
    static void createDefaultTable();

    // The stored server time ("config" row "server_time"), or the empty text; `callback` runs on the main thread.
    static void getStoredServerTime(std::function<void(std::string)> callback);
};

} // namespace Tovrin1::Network
