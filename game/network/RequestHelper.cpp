#include "game/network/RequestHelper.h"

#include "engine/core/log/Log.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/Reward.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/network/ErrorCode.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

namespace {
// A call sent from a database callback: when it cannot be built (no session key, a bad id) the caller hears
// about it, instead of waiting for an answer that never comes.
template <class Send, class Fail> void SendLater(Send send, Fail fail) {
    try {
        send();
    } catch (const System::Exception&) {
        WarningString("[RequestHelper] a call could not be sent");
        fail(ErrorCode::Error_Network_Connection_Failed);
    }
}
} // namespace

void RequestHelper::launch(std::shared_ptr<LaunchListener::IEventListener> listener) {
    LaunchRequest::send(std::make_shared<LaunchListener>(std::move(listener)));
}

void RequestHelper::getStoredServerTime(std::function<void(std::string)> callback) {
    Database* db = Database::Instance();
    if (!db)
        throw System::NullReferenceException();
    using TavroLibs::Column;
    db->select(
        "config",
        [callback = std::move(callback)](std::vector<RowMap> rows, bool) {
            // The session store is gone when the database is shut down with the query still queued.
            if (!gv::Instance())
                return;
            std::string time;
            if (!rows.empty()) {
                Tovrin1::Model::Config row;
                row.deserialize(rows.front());
                time = row.Value.value_or("");
            }
            callback(time);
        },
        {Column("key", DbValue(std::string("server_time")), Column::ConditionType::Eq, Column::ConjuctionType::And)},
        {});
}

void RequestHelper::login(std::shared_ptr<LoginListener::IEventListener> listener, bool isShowedLoginBonus) {
    Database* db = Database::Instance();
    if (!db)
        throw System::NullReferenceException();
    Tovrin1::Model::Config config;
    if (!db->exists(config.TableName()))
        db->create(config.TableName(), config.Schemas());
    getStoredServerTime([listener, isShowedLoginBonus](std::string serverTime) {
        Logger::info("ServerTime : " + serverTime);
        gv::Instance()->LoginSendServerTime = serverTime;
        SendLater(
            [&] { LoginRequest::send(std::make_shared<LoginListener>(listener), serverTime, isShowedLoginBonus); },
            [&](int code) { listener->onLoginFailed(code); });
    });
}

void RequestHelper::createCharacter(std::shared_ptr<CreateCharacterListener::IEventListener> listener,
                                    const NString& name, bool isTutorialSkip) {
    CreateCharacterRequest::send(std::make_shared<CreateCharacterListener>(std::move(listener)), name, isTutorialSkip);
}

void RequestHelper::syncUserDataRequest(std::shared_ptr<SyncUserDataListener::IEventListener> listener) {
    SyncUserDataRequest::send(std::make_shared<SyncUserDataListener>(std::move(listener)),
                              gv::Instance()->LoginSendServerTime);
}

void RequestHelper::getMissionRequest(std::shared_ptr<GetMissionListener::IEventListener> listener) {
    GetMissionRequest::send(std::make_shared<GetMissionListener>(std::move(listener)),
                            gv::Instance()->LoginSendServerTime);
}

void RequestHelper::keepAlive(std::shared_ptr<KeepAliveListener::IEventListener> listener) {
    getStoredServerTime([listener](std::string serverTime) {
        SendLater([&] { KeepAliveRequest::send(std::make_shared<KeepAliveListener>(listener), serverTime); },
                  [&](int code) { listener->onKeepAliveFailed(code); });
    });
}

void RequestHelper::startMission(std::shared_ptr<StartMissionListener::IEventListener> listener,
                                 const Tovrin1::Model::Mission& mission, const NString& supporterId) {
    StartMissionRequest::send(std::make_shared<StartMissionListener>(std::move(listener)), mission, supporterId);
}

void RequestHelper::continueMission(std::shared_ptr<ContinueMissionListener::IEventListener> listener) {
    ContinueMissionRequest::send(std::make_shared<ContinueMissionListener>(std::move(listener)));
}

void RequestHelper::endMission(std::shared_ptr<EndMissionListener::IEventListener> listener, const NString& missionId,
                               const std::vector<int64_t>& itemCounts,
                               const EndMissionRequest::MissionResultBase& result, const NString& eventMissionId) {
    EndMissionRequest::send(std::make_shared<EndMissionListener>(std::move(listener)), missionId, itemCounts, result,
                            eventMissionId);
}

void RequestHelper::retireMission(std::shared_ptr<RetireMissionListener::IEventListener> listener,
                                  const Tovrin1::Model::Mission& mission) {
    RetireMissionRequest::send(std::make_shared<RetireMissionListener>(std::move(listener)), mission);
}

void RequestHelper::addReward(std::shared_ptr<AddRewardListener::IEventListener> listener, const NString& missionId,
                              std::vector<AddRewardRequest::Item> selectPockets,
                              std::vector<AddRewardRequest::Item> itemBonus,
                              std::vector<AddRewardRequest::Item> rareDrop,
                              std::vector<AddRewardRequest::Item> definiteRareDrop) {
    auto lists = std::make_shared<std::array<std::vector<AddRewardRequest::Item>, 4>>(
        std::array<std::vector<AddRewardRequest::Item>, 4>{std::move(selectPockets), std::move(itemBonus),
                                                           std::move(rareDrop), std::move(definiteRareDrop)});
    getStoredServerTime([listener, missionId, lists](std::string serverTime) {
        SendLater(
            [&] {
                AddRewardRequest::send(std::make_shared<AddRewardListener>(listener), missionId, (*lists)[0],
                                       (*lists)[1], (*lists)[2], (*lists)[3], serverTime);
            },
            [&](int code) { listener->onAddRewardFailed(code); });
    });
}

void RequestHelper::useCrystal(std::shared_ptr<UseCrystalListener::IEventListener> listener, int32_t purpose,
                               std::optional<int32_t> ticketType) {
    UseCrystalRequest::send(std::make_shared<UseCrystalListener>(std::move(listener)), purpose, ticketType);
}

void RequestHelper::updateTables(const ReplyMap& tables, std::function<void(bool allSucceeded)> callback) {
    CommitBarrier::updateTables(tables, std::move(callback));
}

void RequestHelper::createDefaultTable() {
    Database* db = Database::Instance();
    if (!db)
        throw System::NullReferenceException();
    Tovrin1::Model::Mission mission;
    Tovrin1::Model::Chapter chapter;
    Tovrin1::Model::ClearCondition condition;
    Tovrin1::Model::Reward reward;
    Tovrin1::Model::Gift gift;
    Tovrin1::Model::Item item;
    Tovrin1::Model::Achievement achievement;
    Tovrin1::Model::Config config;
    Tovrin1::Model::Costume costume;
    Tovrin1::Model::User user;
    Tovrin1::Model::UserIcon icon;
    Tovrin1::Model::Nationality nationality;
    db->createDefaultTables({&mission, &chapter, &condition, &reward, &gift, &item, &achievement, &config, &costume,
                             &user, &icon, &nationality});
}

} // namespace Tovrin1::Network
