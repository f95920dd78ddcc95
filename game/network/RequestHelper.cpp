/*
 * Turns the game's calls into server requests: each network operation wraps the caller's listener
 * in the matching listener object and hands it, with the arguments, to a static send. Most do so
 * at once, and an exception from send then reaches the caller. Login, keep-alive, the support page
 * and two of the reward operations first read the stored server time from the database; they send
 * from the query's callback, where SendLater turns such an exception into the listener's failure
 * call. The session store gv keeps the time sent at login and the selected raid, so login has to
 * come before the operations that read that time.
 */
#include "game/network/RequestHelper.h"

#include "engine/core/log/Log.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/Reward.h"
#include "game/data/model/StoreRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "game/network/ErrorCode.h"
#include "game/network/MissionResponses.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

namespace {
// A call sent from a database callback: when it cannot be built (no session key, a bad id) the caller hears
// about it, instead of waiting for an answer that never comes.
template <class Send, class Fail> void SendLater(Send send, Fail fail) {
    // When this runs, the operation that asked for the call may have returned long ago, so an
    // exception could no longer reach its caller; the listener's failure method takes its place.
    // Both callables are used before SendLater returns, which is why the lambdas given to it can
    // capture by reference. Exceptions that do not derive from System::Exception are not caught
    // here.
    try {
        send();
    } catch (const System::Exception&) {
        WarningString("[RequestHelper] a call could not be sent");
        // The code is the same whatever stopped the send, so a listener sees a missing session key
        // and a bad id alike, as a failed connection.
        fail(ErrorCode::Error_Network_Connection_Failed);
    }
}
} // namespace

// Does not read the stored server time, so it neither needs the database nor waits for a query.
void RequestHelper::launch(std::shared_ptr<LaunchListener::IEventListener> listener) {
    LaunchRequest::send(std::make_shared<LaunchListener>(std::move(listener)));
}

// Reads the "server_time" row of the config table and hands its value to the callback. The answer
// comes through the callback only, possibly after this method has returned, so a callback must own
// what it uses: capture by value or by shared_ptr, not by reference to the caller's arguments.
void RequestHelper::getStoredServerTime(std::function<void(std::string)> callback) {
    Database* db = Database::Instance();
    // A missing database is reported by a throw to the caller, before any query is made; neither
    // the callback nor a listener's failure method is run in that case.
    if (!db)
        throw System::NullReferenceException();
    using TavroLibs::Column;
    // The callback is moved into the query's lambda, since this method's own parameter is gone
    // once it returns. When gv no longer exists the lambda returns without running the callback,
    // so callbacks may use gv::Instance() without a check of their own, as login does.
    db->select(
        "config",
        [callback = std::move(callback)](std::vector<RowMap> rows, bool) {
            // The session store is gone when the database is shut down with the query still queued.
            if (!gv::Instance())
                return;
            // Stays empty when the table has no "server_time" row, as on a first login. The
            // callback is still run then, so the request goes out instead of being held back for
            // want of a time.
            std::string time;
            if (!rows.empty()) {
                Tovrin1::Model::Config row;
                // Only the first row is read; the query selects by key, so further rows would be
                // duplicates of the same setting.
                row.deserialize(rows.front());
                time = row.Value.value_or("");
            }
            // Runs inside the database's callback. An exception thrown here would go up into the
            // database code, which is why the callbacks in this file do their sending through
            // SendLater.
            callback(time);
        },
        {Column("key", DbValue(std::string("server_time")), Column::ConditionType::Eq, Column::ConjuctionType::And)},
        {});
}

namespace {
// The first login of an install reads the stored server time from an empty database.
void EnsureConfigTable() {
    // Runs before the query in login and getSupportPageUrl, the two operations here that do not
    // count on the table being there already. Like getStoredServerTime, it throws to the caller
    // when there is no database.
    Database* db = Database::Instance();
    if (!db)
        throw System::NullReferenceException();
    // An empty row object, made only to ask the model for its table name and columns.
    // getStoredServerTime writes the table's name out as text, so the two names have to stay the
    // same.
    Tovrin1::Model::Config config;
    // An existing table is left as it is, so a later login keeps the server time stored by an
    // earlier session.
    if (!db->exists(config.TableName()))
        db->create(config.TableName(), config.Schemas());
}
} // namespace

// Makes sure the config table exists, reads the stored server time, remembers it in gv and then
// sends the login with it. The listener is copied into the lambda and not moved on, because both
// the wrapping LoginListener and the failure path need it.
void RequestHelper::login(std::shared_ptr<LoginListener::IEventListener> listener, bool isShowedLoginBonus) {
    EnsureConfigTable();
    getStoredServerTime([listener, isShowedLoginBonus](std::string serverTime) {
        Logger::info("ServerTime : " + serverTime);
        // Kept before the send, so that syncUserDataRequest and getMissionRequest can later send
        // the very time this login sent. It is set even when the send then fails.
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

// Sends the time remembered by login, not the one in the database now. If login sent time A and
// the stored row has since become B, this still sends A. It therefore needs gv to exist and the
// login's callback to have run.
void RequestHelper::syncUserDataRequest(std::shared_ptr<SyncUserDataListener::IEventListener> listener) {
    SyncUserDataRequest::send(std::make_shared<SyncUserDataListener>(std::move(listener)),
                              gv::Instance()->LoginSendServerTime);
}

// Uses the login's time for the same reason as syncUserDataRequest, and has the same order to
// keep: login first.
void RequestHelper::getMissionRequest(std::shared_ptr<GetMissionListener::IEventListener> listener) {
    GetMissionRequest::send(std::make_shared<GetMissionListener>(std::move(listener)),
                            gv::Instance()->LoginSendServerTime);
}

// Reads the stored time afresh for each call, unlike the two operations above, so a value stored
// since the login is the one sent. It does not create the config table but relies on login having
// done so. RegularHttpRequest is one such listener and keeps at most one call under way, so it has
// to hear about a call that could not be sent.
void RequestHelper::keepAlive(std::shared_ptr<KeepAliveListener::IEventListener> listener) {
    getStoredServerTime([listener](std::string serverTime) {
        SendLater([&] { KeepAliveRequest::send(std::make_shared<KeepAliveListener>(listener), serverTime); },
                  [&](int code) { listener->onKeepAliveFailed(code); });
    });
}

namespace {
// Turns a null row into a NullReferenceException at the point of use, where reading its Id would
// be undefined behaviour. The result refers to the caller's object and does not keep it alive, so
// the callers below copy the Id out at once.
template <class Row> const Row& Present(const Row* row) {
    if (!row)
        throw System::NullReferenceException();
    return *row;
}
} // namespace

// Creates the config table itself, so it also works before the first login of an install, when the
// database is still empty.
void RequestHelper::getSupportPageUrl(std::shared_ptr<GetSupportPageUrlListener::IEventListener> listener) {
    EnsureConfigTable();
    getStoredServerTime([listener](std::string serverTime) {
        SendLater(
            [&] { GetSupportPageUrlRequest::send(std::make_shared<GetSupportPageUrlListener>(listener), serverTime); },
            [&](int code) { listener->onGetSupportPageUrlFailed(code); });
    });
}

// The three variants differ in how they name the fight: a whole mission row here, a mission id
// with an event mission id next, a raid id last. The supporter is a pointer and is passed on
// unchecked, so a null one reaches the request as null.
void RequestHelper::startMission(std::shared_ptr<StartMissionListener::IEventListener> listener,
                                 const Tovrin1::Model::Mission& mission,
                                 const Tovrin1::Model::Supporter* selectSupporter) {
    StartMissionRequest::send(std::make_shared<StartMissionListener>(std::move(listener)), mission, selectSupporter);
}
// Two ids are passed in place of the mission row, mission first and event mission second; their
// order is what tells the request which is which.
void RequestHelper::startMission(std::shared_ptr<StartMissionListener::IEventListener> listener,
                                 const Tovrin1::Model::Mission& mission,
                                 const Tovrin1::Model::EventMission& eventMission,
                                 const Tovrin1::Model::Supporter* selectSupporter) {
    StartMissionRequest::send(std::make_shared<StartMissionListener>(std::move(listener)), mission.Id,
                              eventMission.EventMissionId, selectSupporter);
}
void RequestHelper::startMission(std::shared_ptr<StartMissionListener::IEventListener> listener,
                                 const NString& userRaidId, const Tovrin1::Model::Supporter* selectSupporter) {
    StartMissionRequest::send(std::make_shared<StartMissionListener>(std::move(listener)), userRaidId, selectSupporter);
}

// The fight to continue is taken from gv, not from an argument, so the raid selection there must
// be right before the call and cleared when an ordinary mission is played.
void RequestHelper::continueMission(std::shared_ptr<ContinueMissionListener::IEventListener> listener,
                                    int64_t bossDamage) {
    auto callListener = std::make_shared<ContinueMissionListener>(std::move(listener));
    gv& g = *gv::Instance();
    // A running raid is preferred to a rescue raid when both are set. With bossDamage 500 and only
    // a rescue raid selected, the rescue's UserRaidId and 500 are sent; with neither selected, the
    // plain mission form is sent and the 500 is not part of it.
    if (g.SelectedRunningRaidData)
        ContinueMissionRequest::send(callListener, g.SelectedRunningRaidData->UserRaidId, bossDamage);
    else if (g.SelectedRescueRaidData)
        ContinueMissionRequest::send(callListener, g.SelectedRescueRaidData->UserRaidId, bossDamage);
    else
        ContinueMissionRequest::send(callListener);
}

// An ordinary mission has no event mission id, so a default-made NString fills the place where the
// event variant below puts one.
void RequestHelper::endMission(std::shared_ptr<EndMissionListener::IEventListener> listener,
                               const Tovrin1::Model::Mission& mission, const std::vector<int64_t>&,
                               const EndMissionRequest::MissionResultBase& result) {
    EndMissionRequest::send(std::make_shared<EndMissionListener>(std::move(listener)), mission.Id, result, NString());
}
// Sends no mission and no result, just the listener.
void RequestHelper::endMission(std::shared_ptr<EndMissionListener::IEventListener> listener) {
    EndMissionRequest::send(std::make_shared<EndMissionListener>(std::move(listener)));
}
// Differs from the ordinary mission only in the last argument, which here carries the event
// mission id.
void RequestHelper::endMission(std::shared_ptr<EndMissionListener::IEventListener> listener,
                               const Tovrin1::Model::Mission& mission, const Tovrin1::Model::EventMission& eventMission,
                               const std::vector<int64_t>&, const EndMissionRequest::MissionResultBase& result) {
    EndMissionRequest::send(std::make_shared<EndMissionListener>(std::move(listener)), mission.Id, result,
                            eventMission.EventMissionId);
}
// The last argument is a bool here and a text in the mission variants. That type helps to pick the
// send overload, so take care when changing either: a text in this place would no longer ask for
// the raid form.
void RequestHelper::endMission(std::shared_ptr<EndMissionListener::IEventListener> listener, const NString& userRaidId,
                               const std::vector<int64_t>&, const EndMissionRequest::MissionResultBase& result,
                               bool isKill) {
    EndMissionRequest::send(std::make_shared<EndMissionListener>(std::move(listener)), userRaidId, result, isKill);
}

// Passes the whole mission row, while the raid variant below passes only the raid's id; the type
// of that argument picks the request form.
void RequestHelper::retireMission(std::shared_ptr<RetireMissionListener::IEventListener> listener,
                                  const Tovrin1::Model::Mission& mission) {
    RetireMissionRequest::send(std::make_shared<RetireMissionListener>(std::move(listener)), mission);
}
void RequestHelper::retireMission(std::shared_ptr<RetireMissionListener::IEventListener> listener,
                                  const NString& userRaidId) {
    RetireMissionRequest::send(std::make_shared<RetireMissionListener>(std::move(listener)), userRaidId);
}

namespace {
// The four reward lists kept until the stored server time has been read.
struct RewardLists {
    // The struct is filled by position and its four members share one type. Changing their order
    // without changing both places that fill it would still compile, and would send, say, the rare
    // drops as the item bonus.
    ItemList rewards, itemBonus, rareDrops, definiteRareDrops;
};
} // namespace

// Sends the rewards of a mission together with the stored server time, so the lists have to
// outlive this call until the query has answered.
void RequestHelper::addReward(std::shared_ptr<AddRewardListener::IEventListener> listener,
                              const Tovrin1::Model::Mission& mission, ItemList rewards, ItemList itemBonus,
                              ItemList rareDrops, ItemList definiteRareDrops) {
    // A std::function must be copyable, so the lists sit behind a shared_ptr: copies of the
    // callback then share one set of lists instead of duplicating all four.
    auto lists = std::make_shared<RewardLists>(
        RewardLists{std::move(rewards), std::move(itemBonus), std::move(rareDrops), std::move(definiteRareDrops)});
    // Only the id is copied from the mission, since the reference may no longer be valid when the
    // callback runs.
    getStoredServerTime([listener, missionId = mission.Id, lists](std::string serverTime) {
        SendLater(
            [&] {
                // The lists are passed in the same order as the struct's members, followed by the
                // server time.
                AddRewardRequest::send(std::make_shared<AddRewardListener>(listener), missionId, lists->rewards,
                                       lists->itemBonus, lists->rareDrops, lists->definiteRareDrops, serverTime);
            },
            [&](int code) { listener->onAddRewardFailed(code); });
    });
}

// The raid counterpart of addReward, with the same wait for the server time; the fight is named by
// the raid's id instead of a mission's.
void RequestHelper::addRaidRouletteReward(std::shared_ptr<AddRaidRouletteRewardListener::IEventListener> listener,
                                          const NString& userRaidId, ItemList rewards, ItemList itemBonus,
                                          ItemList rareDrops, ItemList definiteRareDrops) {
    auto lists = std::make_shared<RewardLists>(
        RewardLists{std::move(rewards), std::move(itemBonus), std::move(rareDrops), std::move(definiteRareDrops)});
    // Capturing userRaidId by value copies the text itself, although the parameter is a reference,
    // so the callback does not depend on the caller's string.
    getStoredServerTime([listener, userRaidId, lists](std::string serverTime) {
        SendLater(
            [&] {
                AddRaidRouletteRewardRequest::send(std::make_shared<AddRaidRouletteRewardListener>(listener),
                                                   userRaidId, lists->rewards, lists->itemBonus, lists->rareDrops,
                                                   lists->definiteRareDrops, serverTime);
            },
            [&](int code) { listener->onAddRaidRouletteRewardFailed(code); });
    });
}

// Sends at once and needs no server time. When the caller names no rescued user, the one of the
// selected rescue raid is used.
void RequestHelper::addRaidReward(std::shared_ptr<AddRaidRewardListener::IEventListener> listener,
                                  const NString& userRaidId, const NString& rescueUserId) {
    NString rescuer = rescueUserId;
    // An id given by the caller wins, and gv is not looked at then. Without one, a selected rescue
    // raid supplies its UserId; without a selection either, the unset id is sent on as it is, as
    // for a raid of the player's own.
    if (!rescuer && gv::Instance()->SelectedRescueRaidData)
        rescuer = gv::Instance()->SelectedRescueRaidData->UserId;
    AddRaidRewardRequest::send(std::make_shared<AddRaidRewardListener>(std::move(listener)), userRaidId, rescuer);
}

void RequestHelper::useCrystal(std::shared_ptr<UseCrystalListener::IEventListener> listener, int32_t purpose,
                               const Tovrin1::Model::Item* ticket) {
    UseCrystalRequest::send(std::make_shared<UseCrystalListener>(std::move(listener)), purpose, ticket);
}

// The operations whose request takes the arguments as they come (or one property of a row).
void RequestHelper::updateTutorialProgressRequest(
    std::shared_ptr<UpdateTutorialProgressListener::IEventListener> listener, GameEnum::TutorialType tutorialType) {
    // The enum goes out as its number, so inserting or reordering TutorialType values would change
    // what the server is told.
    UpdateTutorialProgressRequest::send(std::make_shared<UpdateTutorialProgressListener>(std::move(listener)),
                                        int32_t(tutorialType));
}
void RequestHelper::getTutorialOrbiumRequest(std::shared_ptr<GetTutorialOrbiumListener::IEventListener> listener) {
    GetTutorialOrbiumRequest::send(std::make_shared<GetTutorialOrbiumListener>(std::move(listener)));
}
void RequestHelper::changeUserIcon(std::shared_ptr<ChangeUserIconListener::IEventListener> listener,
                                   const Tovrin1::Model::UserIcon& userIcon) {
    ChangeUserIconRequest::send(std::make_shared<ChangeUserIconListener>(std::move(listener)), userIcon);
}
void RequestHelper::changeName(std::shared_ptr<ChangeNameListener::IEventListener> listener, const NString& name) {
    ChangeNameRequest::send(std::make_shared<ChangeNameListener>(std::move(listener)), name);
}
void RequestHelper::changeSelfIntroduction(std::shared_ptr<ChangeSelfIntroductionListener::IEventListener> listener,
                                           const NString& introduction) {
    ChangeSelfIntroductionRequest::send(std::make_shared<ChangeSelfIntroductionListener>(std::move(listener)),
                                        introduction);
}
void RequestHelper::changeNationality(std::shared_ptr<ChangeNationalityListener::IEventListener> listener,
                                      const NString& nationalityId) {
    ChangeNationalityRequest::send(std::make_shared<ChangeNationalityListener>(std::move(listener)), nationalityId);
}
// The preset number is passed on as given; no range is enforced here.
void RequestHelper::changeEquipPreset(std::shared_ptr<ChangeEquipPresetListener::IEventListener> listener,
                                      int32_t selectPreset) {
    ChangeEquipPresetRequest::send(std::make_shared<ChangeEquipPresetListener>(std::move(listener)), selectPreset);
}
// Year and month are passed on as given and share one type, so their order has to be kept; swapped
// arguments would still compile.
void RequestHelper::setBirthday(std::shared_ptr<SetBirthdayListener::IEventListener> listener, int32_t year,
                                int32_t month) {
    SetBirthdayRequest::send(std::make_shared<SetBirthdayListener>(std::move(listener)), year, month);
}
// Only the user's id is taken from the row. The leading :: picks the OtherUser declared at global
// scope, outside the Tovrin1 namespaces.
void RequestHelper::requestFriend(std::shared_ptr<RequestFriendListener::IEventListener> listener,
                                  const ::OtherUser& requestUser) {
    RequestFriendRequest::send(std::make_shared<RequestFriendListener>(std::move(listener)), requestUser.UserId);
}
void RequestHelper::requestCancelFriend(std::shared_ptr<RequestCancelFriendListener::IEventListener> listener,
                                        const Tovrin1::Model::FriendRequest& cancelRequest) {
    RequestCancelFriendRequest::send(std::make_shared<RequestCancelFriendListener>(std::move(listener)), cancelRequest);
}
// Takes the id of the friend request, whereas cancelling and rejecting a request take its whole
// row.
void RequestHelper::acceptFriend(std::shared_ptr<AcceptFriendListener::IEventListener> listener,
                                 const NString& requestId) {
    AcceptFriendRequest::send(std::make_shared<AcceptFriendListener>(std::move(listener)), requestId);
}
// Turns down a pending request. rejectFriend below works on a Friend row instead and sends that
// user's id.
void RequestHelper::requestRejectFriend(std::shared_ptr<RequestRejectFriendListener::IEventListener> listener,
                                        const Tovrin1::Model::FriendRequest& rejectRequest) {
    RequestRejectFriendRequest::send(std::make_shared<RequestRejectFriendListener>(std::move(listener)), rejectRequest);
}
void RequestHelper::rejectFriend(std::shared_ptr<RejectFriendListener::IEventListener> listener,
                                 const Tovrin1::Model::Friend& rejectFriend) {
    RejectFriendRequest::send(std::make_shared<RejectFriendListener>(std::move(listener)), rejectFriend.UserId);
}
void RequestHelper::searchUser(std::shared_ptr<SearchUserListener::IEventListener> listener, int32_t type,
                               const NString& userId) {
    SearchUserRequest::send(std::make_shared<SearchUserListener>(std::move(listener)), type, userId);
}
void RequestHelper::talkSupporter(std::shared_ptr<TalkSupporterListener::IEventListener> listener,
                                  const Tovrin1::Model::Supporter& supporter) {
    TalkSupporterRequest::send(std::make_shared<TalkSupporterListener>(std::move(listener)), supporter);
}
// Sends just the supporter's id, while talkSupporter hands over the whole row.
void RequestHelper::recoverySupporter(std::shared_ptr<RecoverySupporterListener::IEventListener> listener,
                                      const Tovrin1::Model::Supporter& supporter, const Tovrin1::Model::Item* ticket) {
    RecoverySupporterRequest::send(std::make_shared<RecoverySupporterListener>(std::move(listener)), supporter.Id,
                                   ticket);
}
void RequestHelper::getAssistantRequest(std::shared_ptr<GetAssistantListener::IEventListener> listener) {
    GetAssistantRequest::send(std::make_shared<GetAssistantListener>(std::move(listener)));
}
void RequestHelper::sendRescueRequest(std::shared_ptr<SendRescueListener::IEventListener> listener,
                                      const NString& userRaidId) {
    SendRescueRequest::send(std::make_shared<SendRescueListener>(std::move(listener)), userRaidId);
}
void RequestHelper::createWeapon(std::shared_ptr<CreateWeaponListener::IEventListener> listener,
                                 const Tovrin1::Model::UnlockWeapon& unlockWeapon) {
    CreateWeaponRequest::send(std::make_shared<CreateWeaponListener>(std::move(listener)), unlockWeapon);
}
void RequestHelper::DecomposeWeapon(std::shared_ptr<DecomposeWeaponListener::IEventListener> listener,
                                    const Tovrin1::Model::Weapon& weapon) {
    DecomposeWeaponRequest::send(std::make_shared<DecomposeWeaponListener>(std::move(listener)), weapon);
}
void RequestHelper::createNewBike(std::shared_ptr<CreateBikeListener::IEventListener> listener,
                                  const Tovrin1::Model::UnlockBike& unlockBike) {
    CreateBikeRequest::send(std::make_shared<CreateBikeListener>(std::move(listener)), unlockBike);
}
void RequestHelper::DecomposeBike(std::shared_ptr<DecomposeBikeListener::IEventListener> listener,
                                  const Tovrin1::Model::Bike& bike) {
    DecomposeBikeRequest::send(std::make_shared<DecomposeBikeListener>(std::move(listener)), bike);
}
// The preset is chosen by the caller; the method does not look up which one is in use.
void RequestHelper::changeEquipWeapon(std::shared_ptr<ChangeEquipWeaponListener::IEventListener> listener,
                                      const Tovrin1::Model::Weapon& weapon, int32_t selectPreset) {
    ChangeEquipWeaponRequest::send(std::make_shared<ChangeEquipWeaponListener>(std::move(listener)), weapon,
                                   selectPreset);
}
// Only the weapon's id is sent, not the row. useMaterial is an optional list, and an absent list
// is not the same as an empty one: both are passed on unchanged, so a caller must not swap one for
// the other.
void RequestHelper::strengthenWeapon(
    std::shared_ptr<StrengthenWeaponListener::IEventListener> listener, const Tovrin1::Model::Weapon& weapon,
    int64_t addLevel, const std::optional<std::vector<StrengthenWeaponRequest::UseMaterial>>& useMaterial,
    const Tovrin1::Model::Item* ticket) {
    StrengthenWeaponRequest::send(std::make_shared<StrengthenWeaponListener>(std::move(listener)), weapon.Id, addLevel,
                                  useMaterial, ticket);
}
// Both ids have the same type, so a swap would compile. The weapon being raised comes first and
// the one used as material second.
void RequestHelper::overLimitWeapon(std::shared_ptr<OverLimitWeaponListener::IEventListener> listener,
                                    const NString& overLimitWeaponId, const NString& materialWeaponId,
                                    const Tovrin1::Model::Item* ticket) {
    OverLimitWeaponRequest::send(std::make_shared<OverLimitWeaponListener>(std::move(listener)), overLimitWeaponId,
                                 materialWeaponId, ticket);
}
// The weapon is required, being a reference; the orbium and the two items are pointers and are
// handed on without a check. The two items share a type, with the support item last.
void RequestHelper::veylComposeWeapon(std::shared_ptr<VeylComposeWeaponListener::IEventListener> listener,
                                      const Tovrin1::Model::Weapon& weapon, const Tovrin1::Model::Orbium* orbium,
                                      const Tovrin1::Model::Item* item, const Tovrin1::Model::Item* supportItem) {
    VeylComposeWeaponRequest::send(std::make_shared<VeylComposeWeaponListener>(std::move(listener)), weapon, orbium,
                                   item, supportItem);
}
// Needs the weapon's row as well as two ids of the same type: first the veyl on the weapon, then
// the release item.
void RequestHelper::veylDecomposeWeapon(std::shared_ptr<VeylDecomposeWeaponListener::IEventListener> listener,
                                        const Tovrin1::Model::Weapon& weapon, const NString& userWeaponVeylId,
                                        const NString& userReleaseItemId) {
    VeylDecomposeWeaponRequest::send(std::make_shared<VeylDecomposeWeaponListener>(std::move(listener)), weapon,
                                     userWeaponVeylId, userReleaseItemId);
}
void RequestHelper::changeEquipBike(std::shared_ptr<ChangeEquipBikeListener::IEventListener> listener,
                                    const Tovrin1::Model::Bike& bike, int32_t selectPreset) {
    ChangeEquipBikeRequest::send(std::make_shared<ChangeEquipBikeListener>(std::move(listener)), bike, selectPreset);
}
// Works as strengthenWeapon does, including the difference between no material list and an empty
// one.
void RequestHelper::strengthenBike(std::shared_ptr<StrengthenBikeListener::IEventListener> listener,
                                   const Tovrin1::Model::Bike& bike, int64_t addLevel,
                                   const std::optional<std::vector<StrengthenBikeRequest::UseMaterial>>& useMaterial,
                                   const Tovrin1::Model::Item* ticket) {
    StrengthenBikeRequest::send(std::make_shared<StrengthenBikeListener>(std::move(listener)), bike.Id, addLevel,
                                useMaterial, ticket);
}
// The same order as for weapons: the bike being raised first, the material bike second.
void RequestHelper::overLimitBike(std::shared_ptr<OverLimitBikeListener::IEventListener> listener,
                                  const NString& overLimitBikeId, const NString& materialBikeId,
                                  const Tovrin1::Model::Item* ticket) {
    OverLimitBikeRequest::send(std::make_shared<OverLimitBikeListener>(std::move(listener)), overLimitBikeId,
                               materialBikeId, ticket);
}
void RequestHelper::veylComposeBike(std::shared_ptr<VeylComposeBikeListener::IEventListener> listener,
                                    const Tovrin1::Model::Bike& bike, const Tovrin1::Model::Orbium* orbium,
                                    const Tovrin1::Model::Item* item, const Tovrin1::Model::Item* supportItem) {
    VeylComposeBikeRequest::send(std::make_shared<VeylComposeBikeListener>(std::move(listener)), bike, orbium, item,
                                 supportItem);
}
void RequestHelper::veylDecomposeBike(std::shared_ptr<VeylDecomposeBikeListener::IEventListener> listener,
                                      const Tovrin1::Model::Bike& bike, const NString& userBikeVeylId,
                                      const NString& userReleaseItemId) {
    VeylDecomposeBikeRequest::send(std::make_shared<VeylDecomposeBikeListener>(std::move(listener)), bike,
                                   userBikeVeylId, userReleaseItemId);
}
// Works for more than one kind of thing: id alone does not say which, so category and type go with
// it. These two are plain numbers of one type and must stay in this order.
void RequestHelper::preComposition(std::shared_ptr<PreCompositionListener::IEventListener> listener, const NString& id,
                                   int32_t category, int32_t type, const std::optional<ReplyMap>& addition) {
    PreCompositionRequest::send(std::make_shared<PreCompositionListener>(std::move(listener)), id, category, type,
                                addition);
}
void RequestHelper::getMaterialEquipmentInfoRequest(
    std::shared_ptr<GetMaterialEquipmentInfoListener::IEventListener> listener, const NString& itemId) {
    GetMaterialEquipmentInfoRequest::send(std::make_shared<GetMaterialEquipmentInfoListener>(std::move(listener)),
                                          itemId);
}
void RequestHelper::getWayOfTakeMaterialRequest(std::shared_ptr<GetWayOfTakeMaterialListener::IEventListener> listener,
                                                const NString& itemId) {
    GetWayOfTakeMaterialRequest::send(std::make_shared<GetWayOfTakeMaterialListener>(std::move(listener)), itemId);
}
void RequestHelper::sellMaterial(std::shared_ptr<SellMaterialListener::IEventListener> listener,
                                 const std::vector<SellMaterialRequest::SellMaterial>& sellMaterials) {
    SellMaterialRequest::send(std::make_shared<SellMaterialListener>(std::move(listener)), sellMaterials);
}
void RequestHelper::getOrbiumLibrary(std::shared_ptr<GetOrbiumLibraryListener::IEventListener> listener) {
    GetOrbiumLibraryRequest::send(std::make_shared<GetOrbiumLibraryListener>(std::move(listener)));
}
void RequestHelper::getWeaponLibrary(std::shared_ptr<GetWeaponLibraryListener::IEventListener> listener) {
    GetWeaponLibraryRequest::send(std::make_shared<GetWeaponLibraryListener>(std::move(listener)));
}
// The first orbium is a reference and so must exist; the second is a pointer and is passed on as
// it comes, null included.
void RequestHelper::evolveOrbium(std::shared_ptr<EvolveOrbiumListener::IEventListener> listener,
                                 const Tovrin1::Model::Orbium& orbium1, const Tovrin1::Model::Orbium* orbium2,
                                 const Tovrin1::Model::Item* ticket) {
    EvolveOrbiumRequest::send(std::make_shared<EvolveOrbiumListener>(std::move(listener)), orbium1, orbium2, ticket);
}
// The list holds plain pointers that own nothing, so the caller must keep the orbiums alive until
// this call returns.
void RequestHelper::sellOrbium(std::shared_ptr<SellOrbiumListener::IEventListener> listener,
                               const std::vector<const Tovrin1::Model::Orbium*>& sellOrbiumList) {
    SellOrbiumRequest::send(std::make_shared<SellOrbiumListener>(std::move(listener)), sellOrbiumList);
}
// The weapon is given by its id and the orbiums as non-owning pointers. The list goes on in the
// caller's order, with nothing removed or sorted here.
void RequestHelper::changeEquipOrbium(std::shared_ptr<ChangeEquipOrbiumListener::IEventListener> listener,
                                      const NString& userWeaponId,
                                      const std::vector<const Tovrin1::Model::Orbium*>& list) {
    ChangeEquipOrbiumRequest::send(std::make_shared<ChangeEquipOrbiumListener>(std::move(listener)), userWeaponId,
                                   list);
}
// The orbium to strengthen is the separate argument; the list after it holds the others. Nothing
// here checks whether the list also contains the first one.
void RequestHelper::strengthenOrbium(std::shared_ptr<StrengthenOrbiumListener::IEventListener> listener,
                                     const Tovrin1::Model::Orbium& strengthenOrbium,
                                     const std::vector<const Tovrin1::Model::Orbium*>& orbiums) {
    StrengthenOrbiumRequest::send(std::make_shared<StrengthenOrbiumListener>(std::move(listener)), strengthenOrbium,
                                  orbiums);
}
void RequestHelper::removeAllEquipOrbium(std::shared_ptr<RemoveAllEquipOrbiumListener::IEventListener> listener,
                                         const Tovrin1::Model::Orbium& targetOrbium) {
    RemoveAllEquipOrbiumRequest::send(std::make_shared<RemoveAllEquipOrbiumListener>(std::move(listener)),
                                      targetOrbium.Id);
}
// The shop entry time comes from the caller, not from the stored server time, so it has to be
// noted when the shop is entered.
void RequestHelper::gemExcangeItem(std::shared_ptr<GemExchangeItemListener::IEventListener> listener,
                                   const Tovrin1::Model::GemExchange& gemExchange, const NString& shopEntryTime) {
    GemExchangeItemRequest::send(std::make_shared<GemExchangeItemListener>(std::move(listener)), gemExchange,
                                 shopEntryTime);
}
void RequestHelper::getDeveloperPayload(std::shared_ptr<GetDeveloperPayloadListener::IEventListener> listener,
                                        const NString& productId) {
    GetDeveloperPayloadRequest::send(std::make_shared<GetDeveloperPayloadListener>(std::move(listener)), productId);
}
// All four values are texts, so the compiler cannot notice a swap; keep the order product,
// receipt, purchase info, signature.
void RequestHelper::sendReceipt(std::shared_ptr<SendReceiptListener::IEventListener> listener, const NString& productId,
                                const NString& receipt, const NString& purchaseInfo, const NString& signature) {
    SendReceiptRequest::send(std::make_shared<SendReceiptListener>(std::move(listener)), productId, receipt,
                             purchaseInfo, signature);
}
// The second step of a purchase begun by startPortwayTransaction. Here receipt, purchase info and
// signature are arguments of the request itself, after the transaction's and the shop item's ids.
void RequestHelper::finishPortwayTransaction(std::shared_ptr<FinishPortwayTransactionListener::IEventListener> listener,
                                             const NString& portwayTransId, const NString& shopId,
                                             const NString& receipt, const NString& purchaseInfo,
                                             const NString& signature) {
    FinishPortwayTransactionRequest::send(std::make_shared<FinishPortwayTransactionListener>(std::move(listener)),
                                          portwayTransId, shopId, receipt, purchaseInfo, signature);
}
void RequestHelper::receiveAchievement(std::shared_ptr<ReceiveAchievementListener::IEventListener> listener,
                                       const Tovrin1::Model::Achievement& achievement) {
    ReceiveAchievementRequest::send(std::make_shared<ReceiveAchievementListener>(std::move(listener)), achievement);
}
void RequestHelper::receiveAchievementAll(std::shared_ptr<ReceiveAchievementAllListener::IEventListener> listener) {
    ReceiveAchievementAllRequest::send(std::make_shared<ReceiveAchievementAllListener>(std::move(listener)));
}
void RequestHelper::inputSerialCode(std::shared_ptr<InputSerialCodeListener::IEventListener> listener,
                                    const NString& inputCode) {
    InputSerialCodeRequest::send(std::make_shared<InputSerialCodeListener>(std::move(listener)), inputCode);
}
void RequestHelper::inputInviteCode(std::shared_ptr<InputInviteCodeListener::IEventListener> listener,
                                    const NString& inputCode) {
    InputInviteCodeRequest::send(std::make_shared<InputInviteCodeListener>(std::move(listener)), inputCode);
}
void RequestHelper::getInheritUniqueId(std::shared_ptr<GetInheritUniqueIdListener::IEventListener> listener) {
    GetInheritUniqueIdRequest::send(std::make_shared<GetInheritUniqueIdListener>(std::move(listener)));
}
void RequestHelper::sendRedis(std::shared_ptr<SendRedisListener::IEventListener> listener) {
    SendRedisRequest::send(std::make_shared<SendRedisListener>(std::move(listener)));
}
void RequestHelper::roulette(std::shared_ptr<RouletteListener::IEventListener> listener, const NString& rouletteId,
                             const Tovrin1::Model::Item* ticket) {
    RouletteRequest::send(std::make_shared<RouletteListener>(std::move(listener)), rouletteId, ticket);
}
void RequestHelper::getMissionDetailRequest(std::shared_ptr<GetMissionDetailListener::IEventListener> listener,
                                            const NString& missionId) {
    GetMissionDetailRequest::send(std::make_shared<GetMissionDetailListener>(std::move(listener)), missionId);
}
// Three numbers of one type stand side by side: ranking type, range type and start rank. Their
// order has to match the request's parameters.
void RequestHelper::getRanking(std::shared_ptr<GetRankingListener::IEventListener> listener, const NString& eventId,
                               int32_t rankingType, int32_t rankingRangeType, int32_t startRank,
                               const System::DateTime& date) {
    GetRankingRequest::send(std::make_shared<GetRankingListener>(std::move(listener)), eventId, rankingType,
                            rankingRangeType, startRank, date);
}

// The operations whose listener keeps the caller's objects for the reply.
void RequestHelper::changeFavoriteWeapon(std::shared_ptr<ChangeFavoriteWeaponListener::IEventListener> listener,
                                         std::shared_ptr<Tovrin1::Model::Weapon> targetWeapon) {
    // The id is copied before the pointer is moved away two statements later; afterwards
    // targetWeapon is null and Present would throw. Checking first also means that a null weapon
    // stops the call before a listener is made.
    NString id = Present(targetWeapon.get()).Id;
    auto callListener = std::make_shared<ChangeFavoriteWeaponListener>(std::move(listener));
    // Set before the send, so the weapon is in place whenever the reply arrives. The response
    // shares the caller's object and does not copy it, so a change made through it shows in the
    // caller's weapon too.
    callListener->response().TargetWeapon = std::move(targetWeapon);
    ChangeFavoriteWeaponRequest::send(callListener, id);
}
void RequestHelper::changeFavoriteBike(std::shared_ptr<ChangeFavoriteBikeListener::IEventListener> listener,
                                       std::shared_ptr<Tovrin1::Model::Bike> targetBike) {
    // Copied before the move below, as in changeFavoriteWeapon; the bike itself stays on the
    // device side and only its id goes to the request.
    NString id = Present(targetBike.get()).Id;
    auto callListener = std::make_shared<ChangeFavoriteBikeListener>(std::move(listener));
    callListener->response().TargetBike = std::move(targetBike);
    ChangeFavoriteBikeRequest::send(callListener, id);
}
void RequestHelper::changeProtectedOrbium(std::shared_ptr<ChangeProtectedOrbiumListener::IEventListener> listener,
                                          std::shared_ptr<Tovrin1::Model::Orbium> targetOrbium) {
    // The same order as for weapons and bikes: check and copy the id, store the orbium in the
    // response, then send.
    NString id = Present(targetOrbium.get()).Id;
    auto callListener = std::make_shared<ChangeProtectedOrbiumListener>(std::move(listener));
    callListener->response().TargetOrbium = std::move(targetOrbium);
    ChangeProtectedOrbiumRequest::send(callListener, id);
}
void RequestHelper::receiveGift(std::shared_ptr<ReceiveGiftListener::IEventListener> listener,
                                const std::vector<std::shared_ptr<Tovrin1::Model::Gift>>& gifts) {
    // One id per gift, in the gifts' order and with duplicates kept. An empty list gives an empty
    // id list, and the request is still sent.
    std::vector<NString> ids;
    // The whole list is checked before anything is sent: if the second of three gifts is null, the
    // call throws and none of the three is requested.
    for (const auto& gift : gifts)
        ids.push_back(Present(gift.get()).Id);
    auto callListener = std::make_shared<ReceiveGiftListener>(std::move(listener));
    // Copies the list of pointers, not the gifts, so the reply finds the same gift objects that
    // the caller holds.
    callListener->response().Gifts = gifts;
    ReceiveGiftRequest::send(callListener, ids);
}
// Begins a purchase. Of the arguments, only the shop item's id goes to the request; the item,
// receipt, purchase info and signature are kept by the listener, at hand when the reply comes.
void RequestHelper::startPortwayTransaction(std::shared_ptr<StartPortwayTransactionListener::IEventListener> listener,
                                            std::shared_ptr<Tovrin1::Model::ShopItem> shopItem, const NString& receipt,
                                            const NString& purchaseInfo, const NString& signature) {
    // Must be a statement of its own. C++ does not fix the order in which a call's arguments are
    // evaluated, so reading the id inside the send call could happen after shopItem was moved into
    // the listener, and Present would then throw.
    NString shopId = Present(shopItem.get()).Id;
    StartPortwayTransactionRequest::send(std::make_shared<StartPortwayTransactionListener>(std::move(listener),
                                                                                           std::move(shopItem), receipt,
                                                                                           purchaseInfo, signature),
                                         shopId);
}

} // namespace Tovrin1::Network
