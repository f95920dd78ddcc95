/*
 * Turns the outcome of a test request into log lines and, for some failures, a dialog. One macro
 * table is expanded twice, first into base interfaces and then into the success and failure
 * handlers of the calls whose success only writes a fixed line. Calls that do not fit that pattern
 * are declared by hand. Table successes go straight to Write, while table failures go through
 * Fail, which picks its steps from the failure kind. List handlers are plain methods used as
 * callbacks, and purchase notifications arrive through one more interface. The class's own state
 * is just the screen handle.
 */
#pragma once

// The receiving side of the request test screen: one object answering every call the screen's buttons start (48
// server calls, the local list queries, the purchase wrapper's notifications). It holds the screen weakly, so a
// reply that arrives after the scene has gone writes its lines and changes nothing. Main thread only.

#include "game/debug/UI_RequestTest.h"
#include "game/network/DefaultRequestListener.h"
#include "game/sys/Purchase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::Model {
// Forward declarations are enough here because these models appear only inside vectors passed by
// const reference. Code that walks such a list, or asks for its size, needs the full definition,
// so it must include the model's own header.
class Bike;
class Costume;
class Gift;
class Gimmick;
class EventMission;
class FriendRequest;
class Item;
class Orbium;
class ReceivedGift;
class ShopItem;
class UnlockBike;
class UnlockWeapon;
class Weapon;
} // namespace Tovrin1::Model

// The server calls the screen answers, as (call, success level, success line, failure kind, failure line).
// Failure kinds: Common (line at error level, then the common dialog), CommonInfoLine (the same with the line at
// info level), Coded (line, the code's own message when the call has one, then the dialog), CodeLine (line + code
// at info level, no dialog).
#define UI_REQUEST_TEST_CALLS(X)                                                                                       \
    X(Launch, Info, "===call onLaunch===", Common, "===call onFailed===")                                              \
    X(StartMission, Info, "===call onStartMission===", Common, "===call onStartMissionFailed ===")                     \
    X(ContinueMission, Info, "===call onSuccess===", Common, "===call onFailed===")                                    \
    X(EndMission, Info, "===call onSuccess===", Common, "===call onEndMissionFailed===")                               \
    X(ChangeEquipWeapon, Info, "===call onChangeEquipWeapon===", Coded, "===call onChangeEquipWeaponFailed===")        \
    X(ChangeEquipBike, Info, "===call onSuccess===", CommonInfoLine, "===call onFailed===")                            \
    X(ChangeEquipOrbium, Info, "===call onSuccess===", Common, "===call onFailed===")                                  \
    X(ChangeProtectedOrbium, Info, "===call onSuccess===", Common, "===call onFailed===")                              \
    X(EvolveOrbium, Info, "===call onSuccess===", Coded, "===call onFailed===")                                        \
    X(SellOrbium, Info, "===call onSuccess===", Common, "===call onFailed===")                                         \
    X(StrengthenBike, Info, "===call onSuccess===", Common, "===call onFailed===")                                     \
    X(StrengthenWeapon, Info, "===call onStrengthenWeapon===", Coded, "===call onStrengthenWeaponFailed===")           \
    X(StrengthenOrbium, Info, "===call onSuccess===", Common, "===call onFailed===")                                   \
    X(CreateWeapon, Info, "===call onCreateWeapon===", Common, "===call onCreateWeapondFailed===")                     \
    X(CreateBike, Info, "===call onCreateBike===", Common, "===call onCreatebikeFailed===")                            \
    X(DecomposeWeapon, Info, "===call onDecomposeWeapon===", Common, "===call onDecomposeWeapondFailed===")            \
    X(DecomposeBike, Info, "===call onDecomposeBike===", Common, "===call onDecomposeBikeFailed===")                   \
    X(PreComposition, Info, "===call onPreComposition===", Common, "===call onPreCompositionFailed===")                \
    X(SellMaterial, Info, "===call onSellMaterial===", Common, "===call onSellMaterialFailed===")                      \
    X(RequestFriend, Info, "===call onSuccess===", Common, "===call onFailed===")                                      \
    X(RequestCancelFriend, Info, "===call onSuccess===", Common, "===call onFailed===")                                \
    X(AcceptFriend, Info, "===call onSuccess===", Common, "===call onFailed===")                                       \
    X(RequestRejectFriend, Info, "===call onSuccess===", Common, "===call onFailed===")                                \
    X(RejectFriend, Info, "===call onSuccess===", Common, "===call onFailed===")                                       \
    X(SearchUser, Error, "===call onSearchUser===", Common, "===call onSearchUserFailed===")                           \
    X(InputInviteCode, Info, "===call onSuccess===", Common, "===call onFailed===")                                    \
    X(UseCrystal, Info, "===call onUseCrystal===", Coded, "===call onUseCrystalFailed===")                             \
    X(AddReward, Info, "===call onAddReward===", Common, "===call onAddRewardFailed===")                               \
    X(GetAssistant, Info, "===call onGetAssistant===", Common, "===call onGetAssistantFailed===")                      \
    X(GetRanking, Info, "===call onGetRanking===", Common, "===call onGetRankingFailed===")                            \
    X(ChangeName, Info, "===call onChangeName===", Common, "===call onChangeNameFailed===")                            \
    X(ChangeSelfIntroduction, Info, "===call onChangeSelfIntroduction===", Common,                                     \
      "===call onChangeSelfIntroductionFailed===")                                                                     \
    X(ChangeNationality, Info, "===call onChangeNationality===", Common, "===call onChangeNationalityFailed===")       \
    X(SendRedis, Info, "===call onSendRedis===", CodeLine, "===call onSendRedisFailed -> ")                            \
    X(AddRaidReward, Info, "===call onAddRaidReward===", CodeLine, "===call onAddRaidRewardFailed -> ")                \
    X(AddRaidRouletteReward, Info, "===call onAddRaidRouletteReward===", CodeLine,                                     \
      "===call onAddRaidRouletteRewardFailed -> ")                                                                     \
    X(SendRescue, Info, "===call onSendRescue===", CodeLine, "===call onSendRescueFailed -> ")                         \
    X(RecoverySupporter, Info, "===call onSendRescue===", CodeLine, "===call onSendRescueFailed -> ")

// Expands one table row into one base class and ignores the other four columns. The expansion ends
// in a comma, so a hand-written base must follow the table in the base list. The macro has to stay
// defined until the class head has been read, which is why its #undef comes after the class.
#define UI_REQUEST_TEST_BASE(Call, SuccessLevel, SuccessLine, FailureKind, FailureLine)                                \
public                                                                                                                 \
    Tovrin1::Network::Call##Listener::IEventListener,

// Each server call is its own base interface, so one object can be handed to any of the requests
// as their listener. A call belongs either in the table or in the hand-written bases, not in both:
// naming the same direct base twice does not compile, and neither does defining its handlers
// twice.
class UI_RequestTest::Replies
    : UI_REQUEST_TEST_CALLS(UI_REQUEST_TEST_BASE) public Tovrin1::Network::LoginListener::IEventListener,
      public Tovrin1::Network::CreateCharacterListener::IEventListener,
      public Tovrin1::Network::KeepAliveListener::IEventListener,
      public Tovrin1::Network::RetireMissionListener::IEventListener,
      public Tovrin1::Network::ReceiveGiftListener::IEventListener,
      public Tovrin1::Network::InputSerialCodeListener::IEventListener,
      public Tovrin1::Network::GetDeveloperPayloadListener::IEventListener,
      public Tovrin1::Network::GetWeaponLibraryListener::IEventListener,
      public Tovrin1::Network::GetOrbiumLibraryListener::IEventListener,
      public Tovrin1::Network::ReceiveAchievementListener::IEventListener,
      public Tovrin1::Sys::IPurchaseNotify {
public:
    // Explicit, so a screen handle does not silently turn into a listener object when one is
    // passed where the other is expected.
    explicit Replies(Obj<UI_RequestTest> screen) : m_Screen(std::move(screen)) {}

    // Declared ahead of Fail, whose parameter list names it. The enumerators must match the words
    // in the table's fourth column, because the handler macro pastes them after FailureKind.
    // CodeLine rows end their text in " -> " so that the code can follow: SendRedis failing with
    // 12 logs "===call onSendRedisFailed -> 12".
    enum class FailureKind { Common, CommonInfoLine, Coded, CodeLine };
    // The message a coded failure handler writes for `code` before the dialog, empty when its table has none.
    static std::string CodeMessage(std::string_view call, int code);
    // A failure handler's work: the line, the code's message, the dialog, as its kind says.
    static void Fail(std::string_view call, FailureKind kind, std::string_view line, int code);

// Expands one row into its two overrides. SearchUser, for example, gives onSearchUser, which
// writes its line at Level::Error, and onSearchUserFailed, where code 7 becomes Fail("SearchUser",
// FailureKind::Common, "===call onSearchUserFailed===", 7). The call name is passed separately
// because the line cannot identify the call: "===call onFailed===" is shared by many rows,
// EvolveOrbium among them, and CodeMessage needs the name to choose its message. The response
// parameter is unnamed, so these handlers never read the reply.
#define UI_REQUEST_TEST_HANDLERS(Call, SuccessLevel, SuccessLine, Kind, FailureLine)                                   \
    void on##Call(Tovrin1::Network::Call##Response*) override {                                                        \
        Write(Level::SuccessLevel, SuccessLine);                                                                       \
    }                                                                                                                  \
    void on##Call##Failed(int code) override {                                                                         \
        Fail(#Call, FailureKind::Kind, FailureLine, code);                                                             \
    }
    // A new row works only if its listener interface has exactly onX(XResponse*) and
    // onXFailed(int). The override keyword turns any mismatch into a compile error instead of a
    // handler that is never reached. The bodies may use Level although it is declared further
    // down, since member function bodies see the whole class.
    UI_REQUEST_TEST_CALLS(UI_REQUEST_TEST_HANDLERS)
#undef UI_REQUEST_TEST_HANDLERS

    void onLogin(Tovrin1::Network::LoginResponse* response) override;
    void onLoginFailed(int code) override;
    void onCreateCharacter(Tovrin1::Network::CreateCharacterResponse* response) override;
    void onCreateCharacterFailed(int code) override;
    // Success carries no response object here, so this call cannot be a table row: the macro would
    // declare onKeepAlive with a KeepAliveResponse pointer, which overrides nothing.
    void onKeepAlive() override;
    void onKeepAliveFailed(int code) override;
    // The signatures from here to onReceiveAchievementFailed have the table's shape, but their
    // bodies are defined outside the class. A table row can only write a fixed line, so a handler
    // that needs the response itself has to be declared like this.
    void onRetireMission(Tovrin1::Network::RetireMissionResponse* response) override;
    void onRetireMissionFailed(int code) override;
    void onReceiveGift(Tovrin1::Network::ReceiveGiftResponse* response) override;
    void onReceiveGiftFailed(int code) override;
    void onInputSerialCode(Tovrin1::Network::InputSerialCodeResponse* response) override;
    void onInputSerialCodeFailed(int code) override;
    void onGetDeveloperPayload(Tovrin1::Network::GetDeveloperPayloadResponse* response) override;
    void onGetDeveloperPayloadFailed(int code) override;
    void onGetWeaponLibrary(Tovrin1::Network::GetWeaponLibraryResponse* response) override;
    void onGetWeaponLibraryFailed(int code) override;
    void onGetOrbiumLibrary(Tovrin1::Network::GetOrbiumLibraryResponse* response) override;
    void onGetOrbiumLibraryFailed(int code) override;
    void onReceiveAchievement(Tovrin1::Network::ReceiveAchievementResponse* response) override;
    void onReceiveAchievementFailed(int code) override;

    // The local list queries (the facade's callbacks end here).
    void onGetMissionList(const std::vector<Tovrin1::Model::Mission>& list);
    // The list handlers are not marked override, so the compiler does not check them against any
    // interface, and a changed signature shows up only where the callback is bound. The list is
    // borrowed by reference: copy whatever must outlive the call.
    void onGetMissionGimmickList(const std::vector<Tovrin1::Model::Gimmick>& list);
    void onGetOrbiumList(const std::vector<Tovrin1::Model::Orbium>& list);
    // Static, so it has no access to m_Screen and can be bound without a Replies object. Its
    // failure counterpart is an ordinary member and does need one.
    static void onGetUserData();
    void onGetUserDataFailed();
    void onGetGiftList(const std::vector<Tovrin1::Model::Gift>& list);
    void onGetReceivedGiftList(const std::vector<Tovrin1::Model::ReceivedGift>& list);
    void onGetWeaponList(const std::vector<Tovrin1::Model::Weapon>& list);
    void onGetWeaponListFailed();
    void onGetItemList(const std::vector<Tovrin1::Model::Item>& list);
    void onGetItemListFailed();
    void onGetBikeList(const std::vector<Tovrin1::Model::Bike>& list);
    void onGetBikeListFailed();
    void onGetUserCostumeList(const std::vector<Tovrin1::Model::Costume>& list);
    void onGetUserCostumeListFailed();
    void onGetShopItemList(const std::vector<Tovrin1::Model::ShopItem>& list);
    // Materials arrive as Model::Item, the same type onGetItemList takes. Binding one handler in
    // place of the other would compile and merely log under the wrong name, so check the pairing
    // by hand when changing callbacks.
    void onGetMaterialList(const std::vector<Tovrin1::Model::Item>& list);
    void onGetMaterialListFailed();
    void onGetUnlockBikeList(const std::vector<Tovrin1::Model::UnlockBike>& list);
    void onGetUnlockBikeListFailed();
    void onGetUnlockWeaponList(const std::vector<Tovrin1::Model::UnlockWeapon>& list);
    void onGetUnlockWeaponListFailed();
    // The lists the screen walks without writing anything, and the gift lists' failures, which write nothing.
    void onGetEventMissionList(const std::vector<Tovrin1::Model::EventMission>& list);
    // Takes the same orbium vector type as onGetOrbiumList, so here too the type does not tell the
    // two callbacks apart.
    void onGetDeck(const std::vector<Tovrin1::Model::Orbium>& list);
    void onGetGiftListFailed() {}
    void onGetReceivedGiftListFailed() {}
    // "===call onSuccess===" (no dump); its failure "===call onFailed===" at error level.
    void onGetFriendRequestList(const std::vector<Tovrin1::Model::FriendRequest>& list);
    void onGetFriendRequestListFailed();

    // Handlers of calls the screen has no button for (nothing calls them): the possession extension, the life
    // recovery, the library and the custom parts.
    void onExtendPossession();
    void onExtendPossessionFailed(int code);
    void onRecoveryLife();
    void onRecoveryLifeFailed(int code);
    void onGetLibrary();
    void onGetLibraryFailed(int code);
    void onChangeEquipCustomParts();
    void onChangeEquipCustomPartsFailed(int code);
    void onGetCustomPartsListFailed();

    // The purchase wrapper's notifications: one line each. The receipt, purchase data and signature are store
    // secrets and are written redacted (their length only).
    void onPurchaseFailed() override;
    void onPurchaseCancel() override;
    // All four strings come from the store, but productId is the one that may be logged as it is.
    // The other three must pass through Redacted first: a signature of 344 characters appears as
    // "<redacted, 344 characters>", which still shows whether it was empty.
    void onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt,
                                const std::string& purchaseInfo, const std::string& signature) override;
    void onInitializeSuccess() override;
    // The spelling is the interface's own. Because of override, renaming it here alone stops the
    // build, so any rename has to be made in IPurchaseNotify as well.
    void onInitializeSuccess_NoCosumedPurchaseExisted() override;
    void onInitializeFailed_NoConsumedPurchaseExecute(const std::string& errorMessage) override;
    void onCheckProductListSuccess() override;
    void onCheckProductListFailed(const std::string& errorMessage) override;
    // Receives the same kinds of secret as onPurchaseStoreSuccess, so purchaseInfo and signature
    // follow the same redaction rule.
    void queryInventorySucceeded(const std::string& purchaseInfo, const std::string& signature) override;
    void queryInventorySucceededNothing() override;
    void onConsumePurchaseSucceeded() override;
    void onConsumePurchaseFailed() override;

    // A secret's stand-in in the log: "<redacted, N characters>".
    static std::string Redacted(const std::string& secret);

private:
    // The enumerator names are also the words allowed in the table's second column, so renaming
    // one means editing the table too.
    enum class Level { Info, Error };
    // Static and independent of the screen, which is what lets a late reply still leave its line
    // in the log.
    static void Write(Level level, std::string_view line);

    // Only non-static handlers can reach this. As it does not keep the screen alive, a handler
    // must check that the screen still exists before changing anything on it, on every reply.
    Obj<UI_RequestTest> m_Screen;
};

#undef UI_REQUEST_TEST_BASE
