/*
 * Gives screens two kinds of static function that answer in different ways: server calls take a
 * shared_ptr to that call's listener type, and local database reads take a LocalReadCallback that
 * receives model rows by value. The class has no data members, so whatever must outlive a call is
 * held by the listener, the callback or a shared_ptr argument. Data runs in a loop: a reply's
 * tables go into the local database through updateTables, and the list and row reads later deliver
 * them as typed rows. The database has to be open (openLocalDatabase) and its tables created
 * (createDefaultTable) before those reads have anything to work on.
 */
#pragma once

// The request facade: the one place screens and flows call the game server through. Each operation builds the
// call's listener around the caller's callbacks and sends the call's request; the operations that send the stored
// server time (login, keepAlive, addReward) first read the "config" row "server_time" from the local database.
// updateTables hands a reply's "tables" to the committers; createDefaultTable creates the local tables of every row
// class. Main thread only; caller listeners are kept alive until their call has completed.

#include "game/data/model/BikeRows.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/Reward.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/Requests.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// OtherUser and User live in the global namespace, hence the leading :: where they are used below.
// They appear here just behind a reference or a shared_ptr, so the names are enough; code that
// touches their members must include the real definitions.
class OtherUser;
class User;

namespace Tovrin1::Network {

// Incomplete here on purpose of the signature alone: updateTable takes a unique_ptr to it by
// value. Code that calls updateTable needs the full type, because destroying a unique_ptr
// instantiates the delete of its pointee.
class CommitterBase;

// What a local read calls back: the result, or, when the database could not run the read, the failure handler the
// caller gave (the screens answer it with the data read failure 218). A read without a failure handler logs the
// failure and delivers the empty result, so a caller that has no failure path of its own does not wait for ever.
template <class Result> class LocalReadCallback {
public:
    // Leaves both handlers empty, so the object tests false. Calling it in this state throws
    // std::bad_function_call; test it first where a callback is optional.
    LocalReadCallback() = default;
    // Not explicit, so a lambda can be passed straight to a read. A LocalReadCallback is itself
    // callable with Result, so the first test keeps this template away from copies and moves. The
    // second rejects a callable of the wrong row type at the call site: for a std::vector<Bike>
    // result, a lambda taking the vector by value or const reference fits, but one taking a
    // non-const lvalue reference does not, since the result is passed as an rvalue. The failure
    // handler stays empty.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, LocalReadCallback> && std::is_invocable_v<F&, Result>)
        LocalReadCallback(F onResult)
        : m_OnResult(std::move(onResult)) {}
    // Takes the failure path along with the result path. It has no constraint, so a callable with
    // the wrong signature shows up as an error in the member initialisers instead of at the call.
    // Giving an empty std::function as onFailed is the same as giving none: hasFailureHandler()
    // then returns false. That lets a wrapping callback hand on failureHandler() of the inner one
    // without testing it.
    template <class F, class G>
    LocalReadCallback(F onResult, G onFailed) : m_OnResult(std::move(onResult)), m_OnFailed(std::move(onFailed)) {}

    // Takes the result by value and moves it on, so a large row vector is not copied on its way to
    // the handler. With no result handler set this throws std::bad_function_call.
    void operator()(Result result) const { m_OnResult(std::move(result)); }
    // Looks at the result handler alone; an object with just a failure handler still tests false.
    // Being explicit, it works in conditions but does not let a callback slip into an int or bool
    // parameter.
    explicit operator bool() const { return bool(m_OnResult); }
    // Decides between the two ways a failed read can end: true means failed() may be called, false
    // means the reader has to deliver the empty result through operator() so the caller still gets
    // an answer.
    bool hasFailureHandler() const { return bool(m_OnFailed); }
    // Does not test the handler, so hasFailureHandler() must be checked first; with no handler
    // set, this throws std::bad_function_call. A read should end in either this or operator(), not
    // both, as callers treat them as alternative outcomes.
    void failed() const { m_OnFailed(); }
    // The failure handler alone, for a callback that wraps this one.
    const std::function<void()>& failureHandler() const { return m_OnFailed; }

private:
    // std::function needs a copyable callable, so a lambda that captures a unique_ptr passes the
    // constructor's invocable test and then fails to compile here. Copying a LocalReadCallback
    // copies the captured state as well; state that the copies must share belongs behind a
    // shared_ptr.
    std::function<void(Result)> m_OnResult;
    // Empty means that the caller gave no failure path, which is a normal state and not an error.
    std::function<void()> m_OnFailed;
};
// For a list read, "no matching rows" and "failed without a failure handler" both arrive as an
// empty vector. A caller that must tell them apart, for example to avoid showing an empty
// inventory after a database error, has to give the second handler. As results arrive after the
// calling function has returned, a handler must not capture that function's locals by reference.
template <class Row> using ListCallback = LocalReadCallback<std::vector<Row>>;
// For a single-row read, nullopt stands for a missing row and also for a failed read without a
// failure handler. Handlers have to test the optional before using the row.
template <class Row> using RowCallback = LocalReadCallback<std::optional<Row>>;

// The caller's objects that the facade takes; a request reads a row's identifier when it is made. The favourite
// calls keep the row the screen holds and flip it when the reply is in.
class RequestHelper {
public:
    // ---- session calls
    static void launch(std::shared_ptr<LaunchListener::IEventListener> listener);
    // A second name for launch: it sends the same request and answers through the same listener
    // type, so calling both sends the launch request twice. The listener is moved on, which leaves
    // the parameter empty.
    static void getAssetBundles(std::shared_ptr<LaunchListener::IEventListener> listener) {
        launch(std::move(listener));
    }
    // The request can be built once the stored server time has been read, so it may leave after
    // this function has returned. A call started right after login, one that does not need that
    // time, can therefore go out first; follow-up calls belong in the listener.
    static void login(std::shared_ptr<LoginListener::IEventListener> listener, bool isShowedLoginBonus);
    static void createCharacter(std::shared_ptr<CreateCharacterListener::IEventListener> listener, const NString& name,
                                bool isTutorialSkip);
    static void syncUserDataRequest(std::shared_ptr<SyncUserDataListener::IEventListener> listener);
    static void getMissionRequest(std::shared_ptr<GetMissionListener::IEventListener> listener);
    // Goes through the same read of the stored time as login, so the value sent is the one in the
    // local database when that read runs, not a time the caller holds.
    static void keepAlive(std::shared_ptr<KeepAliveListener::IEventListener> listener);
    static void getSupportPageUrl(std::shared_ptr<GetSupportPageUrlListener::IEventListener> listener);

    // ---- the stage's life
    static void startMission(std::shared_ptr<StartMissionListener::IEventListener> listener,
                             const Tovrin1::Model::Mission& mission, const Tovrin1::Model::Supporter* selectSupporter);
    // The event form carries both rows: the mission and the event mission it is played under.
    // Leaving out eventMission still compiles and picks the plain overload above, which sends the
    // mission without its event.
    static void startMission(std::shared_ptr<StartMissionListener::IEventListener> listener,
                             const Tovrin1::Model::Mission& mission, const Tovrin1::Model::EventMission& eventMission,
                             const Tovrin1::Model::Supporter* selectSupporter);
    // A raid is named by its userRaidId text instead of a mission row, and the type of the second
    // argument selects this overload. The supporter is a raw pointer that the call does not own;
    // its row must be alive while the request reads the identifier.
    static void startMission(std::shared_ptr<StartMissionListener::IEventListener> listener, const NString& userRaidId,
                             const Tovrin1::Model::Supporter* selectSupporter);
    // Continues the selected running raid, else the selected rescue raid, else the last started mission.
    static void continueMission(std::shared_ptr<ContinueMissionListener::IEventListener> listener,
                                int64_t bossDamage = 0);
    // The result is taken by reference to MissionResultBase, so a caller can pass a derived result
    // without slicing it. Copying it by value as the base type on the way would lose the derived
    // part.
    static void endMission(std::shared_ptr<EndMissionListener::IEventListener> listener,
                           const Tovrin1::Model::Mission& mission, const std::vector<int64_t>& getItemCount,
                           const EndMissionRequest::MissionResultBase& result);
    // Carries neither mission, item counts nor result. Dropping the other arguments by accident
    // still compiles and selects this form, so check which overload a call resolves to when
    // editing it.
    static void endMission(std::shared_ptr<EndMissionListener::IEventListener> listener);
    static void endMission(std::shared_ptr<EndMissionListener::IEventListener> listener,
                           const Tovrin1::Model::Mission& mission, const Tovrin1::Model::EventMission& eventMission,
                           const std::vector<int64_t>& getItemCount,
                           const EndMissionRequest::MissionResultBase& result);
    // The raid form is keyed by userRaidId like the raid form of startMission, and adds isKill,
    // which the mission forms do not have. The kill flag is therefore a separate argument that the
    // caller has to set in step with the result it passes.
    static void endMission(std::shared_ptr<EndMissionListener::IEventListener> listener, const NString& userRaidId,
                           const std::vector<int64_t>& getItemCount, const EndMissionRequest::MissionResultBase& result,
                           bool isKill);
    static void retireMission(std::shared_ptr<RetireMissionListener::IEventListener> listener,
                              const Tovrin1::Model::Mission& mission);
    // Selected by the text argument, for a raid; a Mission row selects the form above. Pass the
    // raid's userRaidId here, not a mission identifier: both are texts, and the compiler cannot
    // tell them apart.
    static void retireMission(std::shared_ptr<RetireMissionListener::IEventListener> listener,
                              const NString& userRaidId);
    // The four lists share one type, so swapping two of them compiles and files the items under
    // the wrong heading. The order is rewards, item bonus, rare drops, definite rare drops, the
    // same as in addRaidRouletteReward. Like login, this call first waits for the read of the
    // stored server time.
    static void addReward(std::shared_ptr<AddRewardListener::IEventListener> listener,
                          const Tovrin1::Model::Mission& mission, ItemList rewards, ItemList itemBonus,
                          ItemList rareDrops, ItemList definiteRareDrops);
    static void addRaidRouletteReward(std::shared_ptr<AddRaidRouletteRewardListener::IEventListener> listener,
                                      const NString& userRaidId, ItemList rewards, ItemList itemBonus,
                                      ItemList rareDrops, ItemList definiteRareDrops);
    // A null rescuer means the owner of the selected rescue raid, when one is selected.
    static void addRaidReward(std::shared_ptr<AddRaidRewardListener::IEventListener> listener,
                              const NString& userRaidId, const NString& rescueUserId);
    static void sendRescueRequest(std::shared_ptr<SendRescueListener::IEventListener> listener,
                                  const NString& userRaidId);
    static void useCrystal(std::shared_ptr<UseCrystalListener::IEventListener> listener, int32_t purpose,
                           const Tovrin1::Model::Item* ticket);

    // ---- profile, tutorial, friends
    static void updateTutorialProgressRequest(std::shared_ptr<UpdateTutorialProgressListener::IEventListener> listener,
                                              GameEnum::TutorialType tutorialType);
    static void getTutorialOrbiumRequest(std::shared_ptr<GetTutorialOrbiumListener::IEventListener> listener);
    // Shares its name with a local function further down that takes a std::function first. The
    // first argument decides: a shared_ptr to a listener comes here, a lambda goes there. A bare
    // nullptr fits both and is ambiguous.
    static void changeUserIcon(std::shared_ptr<ChangeUserIconListener::IEventListener> listener,
                               const Tovrin1::Model::UserIcon& userIcon);
    static void changeName(std::shared_ptr<ChangeNameListener::IEventListener> listener, const NString& name);
    static void changeSelfIntroduction(std::shared_ptr<ChangeSelfIntroductionListener::IEventListener> listener,
                                       const NString& introduction);
    static void changeNationality(std::shared_ptr<ChangeNationalityListener::IEventListener> listener,
                                  const NString& nationalityId);
    static void changeEquipPreset(std::shared_ptr<ChangeEquipPresetListener::IEventListener> listener,
                                  int32_t selectPreset);
    // Year comes before month, both as int32_t, so a swap compiles. There is no day argument.
    static void setBirthday(std::shared_ptr<SetBirthdayListener::IEventListener> listener, int32_t year, int32_t month);
    static void requestFriend(std::shared_ptr<RequestFriendListener::IEventListener> listener,
                              const ::OtherUser& requestUser);
    static void requestCancelFriend(std::shared_ptr<RequestCancelFriendListener::IEventListener> listener,
                                    const Tovrin1::Model::FriendRequest& cancelRequest);
    static void acceptFriend(std::shared_ptr<AcceptFriendListener::IEventListener> listener, const NString& requestId);
    // Works on a FriendRequest row, so it concerns a request that is still open. The similarly
    // named rejectFriend takes a Friend row instead; the differing row types keep the two calls
    // from being mixed up.
    static void requestRejectFriend(std::shared_ptr<RequestRejectFriendListener::IEventListener> listener,
                                    const Tovrin1::Model::FriendRequest& rejectRequest);
    static void rejectFriend(std::shared_ptr<RejectFriendListener::IEventListener> listener,
                             const Tovrin1::Model::Friend& rejectFriend);
    static void searchUser(std::shared_ptr<SearchUserListener::IEventListener> listener, int32_t type,
                           const NString& userId);
    static void talkSupporter(std::shared_ptr<TalkSupporterListener::IEventListener> listener,
                              const Tovrin1::Model::Supporter& supporter);
    static void recoverySupporter(std::shared_ptr<RecoverySupporterListener::IEventListener> listener,
                                  const Tovrin1::Model::Supporter& supporter, const Tovrin1::Model::Item* ticket);
    static void getAssistantRequest(std::shared_ptr<GetAssistantListener::IEventListener> listener);

    // ---- equipment
    static void createWeapon(std::shared_ptr<CreateWeaponListener::IEventListener> listener,
                             const Tovrin1::Model::UnlockWeapon& unlockWeapon);
    static void DecomposeWeapon(std::shared_ptr<DecomposeWeaponListener::IEventListener> listener,
                                const Tovrin1::Model::Weapon& weapon);
    static void createNewBike(std::shared_ptr<CreateBikeListener::IEventListener> listener,
                              const Tovrin1::Model::UnlockBike& unlockBike);
    static void DecomposeBike(std::shared_ptr<DecomposeBikeListener::IEventListener> listener, const Tovrin1::Model::Bike& bike);
    static void changeEquipWeapon(std::shared_ptr<ChangeEquipWeaponListener::IEventListener> listener,
                                  const Tovrin1::Model::Weapon& weapon, int32_t selectPreset);
    // The optional around useMaterial lets a caller distinguish "no material list" (nullopt) from
    // "a list with no entries" (an empty vector). Keep that difference when forwarding the
    // argument; turning nullopt into an empty vector changes what is passed.
    static void strengthenWeapon(std::shared_ptr<StrengthenWeaponListener::IEventListener> listener,
                                 const Tovrin1::Model::Weapon& weapon, int64_t addLevel,
                                 const std::optional<std::vector<StrengthenWeaponRequest::UseMaterial>>& useMaterial,
                                 const Tovrin1::Model::Item* ticket);
    // Takes a shared_ptr where changeEquipWeapon takes a reference, because the row is written
    // after this function has returned. The call must get the very object the screen displays:
    // with a copy, the flip would land in the copy and the screen would keep the old state.
    static void changeFavoriteWeapon(std::shared_ptr<ChangeFavoriteWeaponListener::IEventListener> listener,
                                     std::shared_ptr<Tovrin1::Model::Weapon> targetWeapon);
    // The weapon to be raised comes first and the material weapon second. Both are plain NString,
    // so a swap compiles and names the wrong weapon as the material. overLimitBike uses the same
    // order.
    static void overLimitWeapon(std::shared_ptr<OverLimitWeaponListener::IEventListener> listener,
                                const NString& overLimitWeaponId, const NString& materialWeaponId,
                                const Tovrin1::Model::Item* ticket);
    // item and supportItem have the same pointer type and stand next to each other, so the
    // compiler does not notice a swap. veylComposeBike keeps the same order.
    static void veylComposeWeapon(std::shared_ptr<VeylComposeWeaponListener::IEventListener> listener,
                                  const Tovrin1::Model::Weapon& weapon, const Tovrin1::Model::Orbium* orbium,
                                  const Tovrin1::Model::Item* item, const Tovrin1::Model::Item* supportItem);
    // After the weapon row come two texts of different kinds: first the identifier of the weapon's
    // veyl, then that of the release item. veylDecomposeBike follows the same order.
    static void veylDecomposeWeapon(std::shared_ptr<VeylDecomposeWeaponListener::IEventListener> listener,
                                    const Tovrin1::Model::Weapon& weapon, const NString& userWeaponVeylId,
                                    const NString& userReleaseItemId);
    static void changeEquipBike(std::shared_ptr<ChangeEquipBikeListener::IEventListener> listener,
                                const Tovrin1::Model::Bike& bike, int32_t selectPreset);
    static void strengthenBike(std::shared_ptr<StrengthenBikeListener::IEventListener> listener,
                               const Tovrin1::Model::Bike& bike, int64_t addLevel,
                               const std::optional<std::vector<StrengthenBikeRequest::UseMaterial>>& useMaterial,
                               const Tovrin1::Model::Item* ticket);
    // Same rule as changeFavoriteWeapon: pass the shared row that the screen holds, as it is
    // changed in place when the reply arrives.
    static void changeFavoriteBike(std::shared_ptr<ChangeFavoriteBikeListener::IEventListener> listener,
                                   std::shared_ptr<Tovrin1::Model::Bike> targetBike);
    static void overLimitBike(std::shared_ptr<OverLimitBikeListener::IEventListener> listener,
                              const NString& overLimitBikeId, const NString& materialBikeId,
                              const Tovrin1::Model::Item* ticket);
    static void veylComposeBike(std::shared_ptr<VeylComposeBikeListener::IEventListener> listener,
                                const Tovrin1::Model::Bike& bike, const Tovrin1::Model::Orbium* orbium,
                                const Tovrin1::Model::Item* item, const Tovrin1::Model::Item* supportItem);
    static void veylDecomposeBike(std::shared_ptr<VeylDecomposeBikeListener::IEventListener> listener,
                                  const Tovrin1::Model::Bike& bike, const NString& userBikeVeylId,
                                  const NString& userReleaseItemId);
    // category and type are adjacent int32_t values, so their order matters and is not checked.
    // addition reuses ReplyMap, the type of reply data, for outgoing data; nullopt passes none,
    // which is different from an empty map.
    static void preComposition(std::shared_ptr<PreCompositionListener::IEventListener> listener, const NString& id,
                               int32_t category, int32_t type, const std::optional<ReplyMap>& addition);
    static void
    getMaterialEquipmentInfoRequest(std::shared_ptr<GetMaterialEquipmentInfoListener::IEventListener> listener,
                                    const NString& itemId);
    static void getWayOfTakeMaterialRequest(std::shared_ptr<GetWayOfTakeMaterialListener::IEventListener> listener,
                                            const NString& itemId);
    static void sellMaterial(std::shared_ptr<SellMaterialListener::IEventListener> listener,
                             const std::vector<SellMaterialRequest::SellMaterial>& sellMaterials);

    // ---- orbium
    static void getOrbiumLibrary(std::shared_ptr<GetOrbiumLibraryListener::IEventListener> listener);
    static void getWeaponLibrary(std::shared_ptr<GetWeaponLibraryListener::IEventListener> listener);
    // orbium1 is a reference and has to exist, while orbium2 and ticket are pointers and can be
    // absent as far as the signature goes. Code that handles the call must not treat orbium2 like
    // orbium1 without testing it.
    static void evolveOrbium(std::shared_ptr<EvolveOrbiumListener::IEventListener> listener,
                             const Tovrin1::Model::Orbium& orbium1, const Tovrin1::Model::Orbium* orbium2,
                             const Tovrin1::Model::Item* ticket);
    // The vector holds raw pointers to rows the caller owns. Those rows must stay alive and in
    // place until the request has read their identifiers; pointers into a std::vector<Orbium>
    // become invalid when that vector reallocates.
    static void sellOrbium(std::shared_ptr<SellOrbiumListener::IEventListener> listener,
                           const std::vector<const Tovrin1::Model::Orbium*>& sellOrbiumList);
    static void changeEquipOrbium(std::shared_ptr<ChangeEquipOrbiumListener::IEventListener> listener,
                                  const NString& userWeaponId, const std::vector<const Tovrin1::Model::Orbium*>& list);
    // Takes a shared_ptr like the favourite calls, so the row can be held past the return of this
    // function.
    static void changeProtectedOrbium(std::shared_ptr<ChangeProtectedOrbiumListener::IEventListener> listener,
                                      std::shared_ptr<Tovrin1::Model::Orbium> targetOrbium);
    // The orbium to strengthen is a separate argument from the list, whose entries are raw
    // pointers that are not owned here. The signature does not stop the target from also being in
    // the list; the caller has to build the list without it.
    static void strengthenOrbium(std::shared_ptr<StrengthenOrbiumListener::IEventListener> listener,
                                 const Tovrin1::Model::Orbium& strengthenOrbium,
                                 const std::vector<const Tovrin1::Model::Orbium*>& orbiums);
    static void removeAllEquipOrbium(std::shared_ptr<RemoveAllEquipOrbiumListener::IEventListener> listener,
                                     const Tovrin1::Model::Orbium& targetOrbium);

    // ---- shop, gifts, codes, rankings, account
    static void gemExcangeItem(std::shared_ptr<GemExchangeItemListener::IEventListener> listener,
                               const Tovrin1::Model::GemExchange& gemExchange, const NString& shopEntryTime);
    static void getDeveloperPayload(std::shared_ptr<GetDeveloperPayloadListener::IEventListener> listener,
                                    const NString& productId);
    // Four texts in a row, with no type to keep them apart: product, receipt, purchase info,
    // signature. The last three keep this order through the purchase functions, including
    // getShopItem, so they can be forwarded without rearranging.
    static void sendReceipt(std::shared_ptr<SendReceiptListener::IEventListener> listener, const NString& productId,
                            const NString& receipt, const NString& purchaseInfo, const NString& signature);
    // Fits the callback of getShopItem, which delivers the item and the same three texts in the
    // same order. That callback gives an optional ShopItem by value, while this takes a
    // shared_ptr, so the caller has to test the optional and then move the item into shared
    // ownership.
    static void startPortwayTransaction(std::shared_ptr<StartPortwayTransactionListener::IEventListener> listener,
                                        std::shared_ptr<Tovrin1::Model::ShopItem> shopItem, const NString& receipt,
                                        const NString& purchaseInfo, const NString& signature);
    // Names the transaction and the shop item by text, transaction first, where the start call
    // takes the whole ShopItem. It needs a portwayTransId, so it cannot be called until the caller
    // has one.
    static void finishPortwayTransaction(std::shared_ptr<FinishPortwayTransactionListener::IEventListener> listener,
                                         const NString& portwayTransId, const NString& shopId, const NString& receipt,
                                         const NString& purchaseInfo, const NString& signature);
    static void receiveGift(std::shared_ptr<ReceiveGiftListener::IEventListener> listener,
                            const std::vector<std::shared_ptr<Tovrin1::Model::Gift>>& gifts);
    static void receiveAchievement(std::shared_ptr<ReceiveAchievementListener::IEventListener> listener,
                                   const Tovrin1::Model::Achievement& achievement);
    static void receiveAchievementAll(std::shared_ptr<ReceiveAchievementAllListener::IEventListener> listener);
    static void inputSerialCode(std::shared_ptr<InputSerialCodeListener::IEventListener> listener,
                                const NString& inputCode);
    static void inputInviteCode(std::shared_ptr<InputInviteCodeListener::IEventListener> listener,
                                const NString& inputCode);
    static void getInheritUniqueId(std::shared_ptr<GetInheritUniqueIdListener::IEventListener> listener);
    static void sendRedis(std::shared_ptr<SendRedisListener::IEventListener> listener);
    static void roulette(std::shared_ptr<RouletteListener::IEventListener> listener, const NString& rouletteId,
                         const Tovrin1::Model::Item* ticket);
    static void getMissionDetailRequest(std::shared_ptr<GetMissionDetailListener::IEventListener> listener,
                                        const NString& missionId);
    // Three int32_t arguments follow each other: ranking type, range type and first rank. Passing
    // them in another order compiles and asks for a different ranking.
    static void getRanking(std::shared_ptr<GetRankingListener::IEventListener> listener, const NString& eventId,
                           int32_t rankingType, int32_t rankingRangeType, int32_t startRank,
                           const System::DateTime& date);

    // ---- local configuration and the player's record in memory
    static void setConfig(std::function<void()> onSetConfig, const NString& key, const NString& value);
    // Reports a missing key as nullopt, whereas getStoredServerTime turns a missing row into the
    // empty text. Use this one when "not stored" and "stored as empty" must be told apart.
    static void getConfig(RowCallback<Tovrin1::Model::Config> onGetConfig, const NString& key);
    // Takes a plain std::function, so unlike the table reads it offers no way to attach a failure
    // handler. What arrives is a shared_ptr to User and not a copy of the record, so a change made
    // through it is visible to other holders of the same object.
    static void getUserData(std::function<void(std::shared_ptr<::User>)> onGetUserData);
    static void changeCostume(std::function<void(std::shared_ptr<::User>)> onGetUserData,
                              const Tovrin1::Model::Costume& costume);
    static void changeUserIcon(std::function<void(std::shared_ptr<::User>)> onGetUserData,
                               const Tovrin1::Model::UserIcon& userIcon);
    // The argument is a pointer but the callback receives a reference, so a null icon cannot be
    // passed through as it is. The reference carries no ownership; copy the icon if it is needed
    // after the callback returns.
    static void changeEquipUserIcon(std::function<void(const Tovrin1::Model::UserIcon&)> onChangeEquipUserIcon,
                                    const Tovrin1::Model::UserIcon* icon);

    // ---- local table reads. Each queues one SELECT and calls back on the main thread in a later frame with the
    // rows (a list read) or the first row or nothing (a single-row read). No read has a failure path.
    static void getEventInfoList(ListCallback<Tovrin1::Model::EventInfo> callback);
    static void getEventInfo(RowCallback<Tovrin1::Model::EventInfo> callback, const NString& eventID);
    static void getEventInfoListByMissionCategory(ListCallback<Tovrin1::Model::EventInfo> callback,
                                                  GameEnum::MissionCategory missionCategory);
    // Lets one read cover several categories. A braced pair such as {a, b} can match just this
    // vector form, while a single category value selects the overload above.
    static void getEventInfoListByMissionCategory(ListCallback<Tovrin1::Model::EventInfo> callback,
                                                  const std::vector<GameEnum::MissionCategory>& missionCategory);
    static void getInformationList(ListCallback<Tovrin1::Model::Information> callback);
    static void getUserIconList(ListCallback<Tovrin1::Model::UserIcon> callback);
    static void getUserCostumeList(ListCallback<Tovrin1::Model::Costume> callback);
    static void getUserCostume(RowCallback<Tovrin1::Model::Costume> callback, const NString& id);
    static void getProductList(ListCallback<Tovrin1::Model::ShopItem> callback);
    static void getMaterialList(ListCallback<Tovrin1::Model::Item> callback);
    static void getMaterial(RowCallback<Tovrin1::Model::Item> callback, const NString& serialId);
    static void getWayOfTakeMaterialList(ListCallback<Tovrin1::Model::WayOfTakeMaterial> callback,
                                         const NString& itemId);
    static void getUnlockBikeList(ListCallback<Tovrin1::Model::UnlockBike> callback);
    static void getUnlockBike(RowCallback<Tovrin1::Model::UnlockBike> callback, const NString& id);
    static void getUnlockWeaponList(ListCallback<Tovrin1::Model::UnlockWeapon> callback);
    static void getUnlockWeapon(RowCallback<Tovrin1::Model::UnlockWeapon> callback, const NString& id);
    static void getWeapon(RowCallback<Tovrin1::Model::Weapon> callback, const NString& id);
    static void getWeaponList(ListCallback<Tovrin1::Model::Weapon> callback);
    // Narrows the list to one weaponId and still delivers a vector, so the caller must be ready
    // for none, one or several rows. getWeapon, by contrast, gives one optional row for its id.
    static void getWeaponList(ListCallback<Tovrin1::Model::Weapon> callback, const NString& weaponId);
    static void getBikeList(ListCallback<Tovrin1::Model::Bike> callback);
    static void getBikeList(ListCallback<Tovrin1::Model::Bike> callback, const NString& bikeId);
    // The other bikes of the base bike's kind, never the base bike itself.
    static void getSameBikeList(ListCallback<Tovrin1::Model::Bike> callback, const Tovrin1::Model::Bike& baseBike);
    static void getBike(RowCallback<Tovrin1::Model::Bike> callback, const NString& id);
    static void getOrbium(RowCallback<Tovrin1::Model::Orbium> callback, const NString& serialId);
    static void getOrbiumList(ListCallback<Tovrin1::Model::Orbium> callback);
    // The vector form asks for several identifiers in one read. That is one query and one
    // callback, where a loop over getOrbium would queue a query per orbium and leave the caller to
    // gather the answers.
    static void getOrbiumList(ListCallback<Tovrin1::Model::Orbium> callback, const std::vector<NString>& orbiumIdList);
    static void getOrbiumList(ListCallback<Tovrin1::Model::Orbium> callback, const NString& orbiumId);
    static void getUnEquipOrbiumList(ListCallback<Tovrin1::Model::Orbium> callback);
    static void getSameOrbiumList(ListCallback<Tovrin1::Model::Orbium> callback,
                                  const Tovrin1::Model::Orbium& baseOrbium);
    static void getFriendList(ListCallback<Tovrin1::Model::Friend> callback);
    static void getFriendRequestList(ListCallback<Tovrin1::Model::FriendRequest> callback);
    static void getMissionList(ListCallback<Tovrin1::Model::Mission> callback);
    static void getMission(RowCallback<Tovrin1::Model::Mission> callback, const NString& missionid);
    // Bosses, enemies and gimmicks of a mission come from three separate reads with separate
    // callbacks. A caller that needs the complete set has to count three answers before it goes
    // on; the first callback does not mean that the other two are in.
    static void getMissionBossList(ListCallback<Tovrin1::Model::Boss> callback, const NString& missionId);
    static void getMissionEnemyList(ListCallback<Tovrin1::Model::Enemy> callback, const NString& missionId);
    static void getMissionGimmickList(ListCallback<Tovrin1::Model::Gimmick> callback, const NString& missionId);
    // The category is a text here, unlike the enum in getEventInfoListByMissionCategory, and
    // chapterId is a text as well. Category first, chapter second; the compiler accepts the
    // reverse.
    static void getMissionCategoryList(ListCallback<Tovrin1::Model::Mission> callback, const NString& missionCategory,
                                       const NString& chapterId);
    // An identifier without a row yields nothing, so the result can be shorter than missionIds:
    // three identifiers, one of them unknown, give two rows. Match the rows by their identifier
    // and not by their position in the list.
    static void getMissionList(ListCallback<Tovrin1::Model::Mission> callback, const std::vector<NString>& missionIds);
    static void getMissionListByEventMissionId(ListCallback<Tovrin1::Model::Mission> callback,
                                               const NString& eventMissionId);
    static void getEventMissionList(ListCallback<Tovrin1::Model::EventMission> callback,
                                    GameEnum::EventCategory category);
    static void getEventMission(RowCallback<Tovrin1::Model::EventMission> callback, const NString& eventMissionId);
    static void getEventMissionListFromEventId(ListCallback<Tovrin1::Model::EventMission> callback,
                                               const Tovrin1::Model::EventInfo& eventInfo);
    static void getFirstRankReward(ListCallback<Tovrin1::Model::Reward> callback,
                                   const Tovrin1::Model::Mission& mission);
    static void getBonusReward(ListCallback<Tovrin1::Model::Reward> callback, const Tovrin1::Model::Mission& mission);
    static void getClearReward(ListCallback<Tovrin1::Model::Reward> callback, const Tovrin1::Model::Mission& mission);
    // For callers that hold just the identifier; the overload above takes the whole Mission row.
    // Both deliver the same row type, so one handler serves either.
    static void getClearReward(ListCallback<Tovrin1::Model::Reward> callback, const NString& missionId);
    static void getChapterList(ListCallback<Tovrin1::Model::Chapter> callback, const NString& missionCategory);
    static void getDailyMissionChapterList(ListCallback<Tovrin1::Model::DailyMissionChapter> callback);
    static void getDailyMissionChapter(RowCallback<Tovrin1::Model::DailyMissionChapter> callback,
                                       const NString& chapterId);
    static void getClearConditionList(ListCallback<Tovrin1::Model::ClearCondition> callback, const NString& missionId);
    static void getGiftList(ListCallback<Tovrin1::Model::Gift> callback);
    // Received gifts have their own row type, ReceivedGift, so a handler written for getGiftList
    // does not compile here. A screen that shows both needs two reads and two handlers.
    static void getReceivedGiftList(ListCallback<Tovrin1::Model::ReceivedGift> callback);
    static void getItemList(ListCallback<Tovrin1::Model::Item> callback);
    static void getItem(RowCallback<Tovrin1::Model::Item> callback, const NString& itemId);
    static void getConsumptionItemList(ListCallback<Tovrin1::Model::Item> callback);
    static void getConsumptionItemList(ListCallback<Tovrin1::Model::Item> callback,
                                       GameEnum::MaterialType materialType);
    // Delivers one row at most. If two items have the same material type, this gives the first and
    // drops the other, while the list form getConsumptionItemList(callback, materialType) delivers
    // both.
    static void getConsumptionItem(RowCallback<Tovrin1::Model::Item> callback, GameEnum::MaterialType materialType);
    // The veyl stone, crumb and booster reads deliver plain Item rows, as getItemList and
    // getMaterialList do. The row type does not show which read a vector came from, so a handler
    // attached to the wrong one compiles; the caller has to keep track.
    static void getVeylStoneList(ListCallback<Tovrin1::Model::Item> callback);
    static void getVeylStoneCrumbList(ListCallback<Tovrin1::Model::Item> callback);
    static void getVeylBoosterList(ListCallback<Tovrin1::Model::Item> callback);
    static void getShopItemList(ListCallback<Tovrin1::Model::ShopItem> callback);
    static void getShopGemList(ListCallback<Tovrin1::Model::ShopItem> callback);
    // The three store texts are passed through to the callback.
    static void getShopItem(std::function<void(std::optional<Tovrin1::Model::ShopItem>, const NString& receipt,
                                               const NString& purchaseInfo, const NString& signature)>
                                callback,
                            const NString& productId, const NString& receipt, const NString& purchaseInfo,
                            const NString& signature);
    static void getGemExchangeList(ListCallback<Tovrin1::Model::GemExchange> callback);
    static void getNationalityList(ListCallback<Tovrin1::Model::Nationality> callback);
    static void getSupporterList(ListCallback<Tovrin1::Model::Supporter> callback);
    static void getSupporterSkillList(ListCallback<Tovrin1::Model::SupporterSkill> callback,
                                      const NString& supporterId);
    static void getSupporterLearnSkillList(ListCallback<Tovrin1::Model::SupporterSkill> callback,
                                           const NString& supporterId);
    // Every skill of the supporter; the screen reads the friendly level from the rows.
    static void getSupporterOpenSkillList(ListCallback<Tovrin1::Model::SupporterSkill> callback,
                                          const NString& supporterId, int64_t friendryLevel);
    // Filters by more than the supporter: the friendship level and the talk state go in too. The
    // result fits the level passed at the time of the call, so read again after the level has
    // changed.
    static void getSupporterTalkList(ListCallback<Tovrin1::Model::SupporterTalk> callback, const NString& supporterId,
                                     int64_t friendryLevel, GameEnum::SupporterTalkState talkState);
    static void getSupporter(RowCallback<Tovrin1::Model::Supporter> callback, const NString& supporterId);
    static void getAchievementList(ListCallback<Tovrin1::Model::Achievement> callback);
    static void getRouletteInfoList(ListCallback<Tovrin1::Model::RouletteInfo> callback);
    static void getRouletteInfo(RowCallback<Tovrin1::Model::RouletteInfo> callback, const NString& id);
    static void getRouletteTicketList(ListCallback<Tovrin1::Model::Item> callback);
    // Gives the first ticket row for the roulette type or nullopt. The roulette call takes its
    // ticket as a pointer to an Item, so the row from this callback has to be kept alive until
    // that request has been made.
    static void getRouletteTicket(RowCallback<Tovrin1::Model::Item> callback, GameEnum::RouletteType rouletteType);
    static void getRunningRaidList(ListCallback<Tovrin1::Model::RunningRaid> callback);
    static void getRescueRaidList(ListCallback<Tovrin1::Model::RescueRaid> callback);
    // Ended raids are a third row type beside RunningRaid and RescueRaid. A screen that lists
    // raids of different states has to merge the results of separate reads, which arrive in
    // separate callbacks.
    static void getEndRaidList(ListCallback<Tovrin1::Model::EndRaid> callback);
    // Synchronous deletes.
    static void deleteRunningRaid(const NString& userRaidId);
    // Finished when it returns, unlike the queued reads. Rows that a callback delivered earlier
    // are copies, so such a vector still contains the deleted raid until the caller removes it or
    // calls getRescueRaidList again.
    static void deleteRescueRaid(const NString& userRaidId);

    // ---- local table maintenance
    // The 40 row classes that own the default tables, from Mission to EndRaid.
    static std::vector<std::unique_ptr<Tovrin1::Model::ModelBase>> getAllModels();
    // Works on the local database, so openLocalDatabase has to come first. A new row class must be
    // added to getAllModels to get its table here; otherwise the reads and committers for it find
    // no table.
    static void createDefaultTable();
    static void truncateDefaultTable();
    // Opens the local database in the player's own data folder unless one is open (the title and the debug
    // screens that start without it); it is kept to the end of the process. A failure to open is logged.
    static void openLocalDatabase();
    // Reports one flag for the whole reply. False says that not all tables were committed, not
    // that none was: with three tables and one failure the callback gets a single false, and the
    // other two may already be stored. Local reads that depend on the new rows belong in the
    // callback and not after the call.
    static void updateTables(const ReplyMap& tables, std::function<void(bool allSucceeded)> callback);
    // Takes over the committer, so the caller has to std::move it in and is left with a null
    // pointer. entryValue is a plain pointer into the caller's reply data and is not owned here;
    // it has to stay valid while the committer reads it.
    static void updateTable(std::unique_ptr<CommitterBase> committer, const ReplyList* entryValue,
                            std::function<void(bool allSucceeded)> callback);

    // The stored server time ("config" row "server_time"), or the empty text; `callback` runs on the main thread.
    static void getStoredServerTime(std::function<void(std::string)> callback);
};

} // namespace Tovrin1::Network
