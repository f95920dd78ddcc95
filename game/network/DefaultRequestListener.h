#pragma once

// The per-call listeners. DefaultRequestListener does the common work between the call layer and the caller: it
// shows the loading indicator at the start, records the server clock of a successful reply, hands the reply to the
// call's response object and, when the response has finished, calls the caller's success or failure callback and
// hides the indicator. Each server call has a `<Call>Listener` with the caller's interface
// `<Call>Listener::IEventListener` (on<Call>(response), on<Call>Failed(errorCode)).
//
// Every call completes exactly once: a reply whose failure body cannot be read, a response that raises while it
// reads the reply (at once or in a later step of its chain) and a server clock that does not parse all end in
// on<Call>Failed(225), then the indicator is hidden. The login, sync, mission-list and character-creation listeners
// also pass the exchange's progress to on<Call>Progress.
// Main thread only.

#include "game/network/DefaultHttpRequest.h"
#include "game/network/ResponseBase.h"

#include <memory>

namespace Tovrin1::Model {
class ShopItem;
}

namespace Tovrin1::Network {

class DefaultRequestListener : public DefaultHttpRequest::IEventListener,
                               public std::enable_shared_from_this<DefaultRequestListener> {
public:
    bool DisableNowLoading = false;
    bool NowLoadingProgress = false;
    std::shared_ptr<ResponseBase> Response;

    void onStart() override;
    void onProgress(float progress) override;
    void onSuccess(const DefaultField& field, const ReplyMap& result) override;
    void onError(const HttpResponse& response) override;

    virtual void success() = 0;
    virtual void error(int errorCode) = 0;
    virtual void complete();

    bool Finished() const { return finished; }

protected:
    // The clock values of a successful reply (the keep-alive listener records gv.Now only).
    virtual void recordServerClock(const DefaultField& field, const ReplyMap& result);
    virtual void progressToCaller(float) {}
    void finishWithSuccess();
    void finishWithFailure(int errorCode);

private:
    bool finished = false;
};

// The listener classes are declared here with their responses only named; their bodies are in
// CallListeners.cpp, so that a caller needs the response classes it reads and no others.
#define TOVRIN1_CALL_LISTENER(Call, WithProgress)                                                                      \
    class Call##Response;                                                                                              \
    class Call##Listener : public DefaultRequestListener {                                                             \
    public:                                                                                                            \
        class IEventListener {                                                                                         \
        public:                                                                                                        \
            virtual ~IEventListener() = default;                                                                       \
            virtual void on##Call(Call##Response* response) = 0;                                                       \
            virtual void on##Call##Failed(int errorCode) = 0;                                                          \
            virtual void on##Call##Progress(float) {}                                                                  \
        };                                                                                                             \
        explicit Call##Listener(std::shared_ptr<IEventListener> listener);                                             \
        Call##Response& response();                                                                                    \
        void success() override;                                                                                       \
        void error(int errorCode) override { Listener->on##Call##Failed(errorCode); }                                  \
        std::shared_ptr<IEventListener> Listener;                                                                      \
                                                                                                                       \
    protected:                                                                                                         \
        void progressToCaller(float p) override {                                                                      \
            if (WithProgress)                                                                                          \
                Listener->on##Call##Progress(p);                                                                       \
        }                                                                                                              \
    };

TOVRIN1_CALL_LISTENER(Launch, false)
TOVRIN1_CALL_LISTENER(Login, true)
TOVRIN1_CALL_LISTENER(SyncUserData, true)
TOVRIN1_CALL_LISTENER(GetMission, true)
TOVRIN1_CALL_LISTENER(CreateCharacter, true)
TOVRIN1_CALL_LISTENER(StartMission, false)
TOVRIN1_CALL_LISTENER(ContinueMission, false)
TOVRIN1_CALL_LISTENER(EndMission, false)
TOVRIN1_CALL_LISTENER(RetireMission, false)
TOVRIN1_CALL_LISTENER(AddReward, false)
TOVRIN1_CALL_LISTENER(UseCrystal, false)
TOVRIN1_CALL_LISTENER(AcceptFriend, false)
TOVRIN1_CALL_LISTENER(AddRaidReward, false)
TOVRIN1_CALL_LISTENER(AddRaidRouletteReward, false)
TOVRIN1_CALL_LISTENER(ChangeEquipBike, false)
TOVRIN1_CALL_LISTENER(ChangeEquipOrbium, false)
TOVRIN1_CALL_LISTENER(ChangeEquipPreset, false)
TOVRIN1_CALL_LISTENER(ChangeEquipWeapon, false)
TOVRIN1_CALL_LISTENER(ChangeFavoriteBike, false)
TOVRIN1_CALL_LISTENER(ChangeFavoriteWeapon, false)
TOVRIN1_CALL_LISTENER(ChangeName, false)
TOVRIN1_CALL_LISTENER(ChangeNationality, false)
TOVRIN1_CALL_LISTENER(ChangeProtectedOrbium, false)
TOVRIN1_CALL_LISTENER(ChangeSelfIntroduction, false)
TOVRIN1_CALL_LISTENER(ChangeUserIcon, false)
TOVRIN1_CALL_LISTENER(CreateBike, false)
TOVRIN1_CALL_LISTENER(CreateWeapon, false)
TOVRIN1_CALL_LISTENER(DecomposeBike, false)
TOVRIN1_CALL_LISTENER(DecomposeWeapon, false)
TOVRIN1_CALL_LISTENER(DoubleUp, false)
TOVRIN1_CALL_LISTENER(EvolveOrbium, false)
TOVRIN1_CALL_LISTENER(ExtendPossession, false)
TOVRIN1_CALL_LISTENER(FinishPortwayTransaction, false)
TOVRIN1_CALL_LISTENER(GemExchangeItem, false)
TOVRIN1_CALL_LISTENER(GetAssistant, false)
TOVRIN1_CALL_LISTENER(GetDeveloperPayload, false)
TOVRIN1_CALL_LISTENER(GetInheritUniqueId, false)
TOVRIN1_CALL_LISTENER(GetLibrary, false)
TOVRIN1_CALL_LISTENER(GetMaterialEquipmentInfo, false)
TOVRIN1_CALL_LISTENER(GetMissionDetail, false)
TOVRIN1_CALL_LISTENER(GetOrbiumLibrary, false)
TOVRIN1_CALL_LISTENER(GetRanking, false)
TOVRIN1_CALL_LISTENER(GetSupportPageUrl, false)
TOVRIN1_CALL_LISTENER(GetTutorialOrbium, false)
TOVRIN1_CALL_LISTENER(GetWayOfTakeMaterial, false)
TOVRIN1_CALL_LISTENER(GetWeaponLibrary, false)
TOVRIN1_CALL_LISTENER(InputInviteCode, false)
TOVRIN1_CALL_LISTENER(InputSerialCode, false)
TOVRIN1_CALL_LISTENER(OverLimitBike, false)
TOVRIN1_CALL_LISTENER(OverLimitWeapon, false)
TOVRIN1_CALL_LISTENER(PreComposition, false)
TOVRIN1_CALL_LISTENER(ReceiveAchievement, false)
TOVRIN1_CALL_LISTENER(ReceiveAchievementAll, false)
TOVRIN1_CALL_LISTENER(ReceiveGift, false)
TOVRIN1_CALL_LISTENER(RecoveryLife, false)
TOVRIN1_CALL_LISTENER(RecoverySupporter, false)
TOVRIN1_CALL_LISTENER(RejectFriend, false)
TOVRIN1_CALL_LISTENER(RemoveAllEquipOrbium, false)
TOVRIN1_CALL_LISTENER(RequestCancelFriend, false)
TOVRIN1_CALL_LISTENER(RequestFriend, false)
TOVRIN1_CALL_LISTENER(RequestRejectFriend, false)
TOVRIN1_CALL_LISTENER(Roulette, false)
TOVRIN1_CALL_LISTENER(SearchUser, false)
TOVRIN1_CALL_LISTENER(SellMaterial, false)
TOVRIN1_CALL_LISTENER(SellOrbium, false)
TOVRIN1_CALL_LISTENER(SendReceipt, false)
TOVRIN1_CALL_LISTENER(SendRedis, false)
TOVRIN1_CALL_LISTENER(SendRescue, false)
TOVRIN1_CALL_LISTENER(SetBirthday, false)
TOVRIN1_CALL_LISTENER(StrengthenBike, false)
TOVRIN1_CALL_LISTENER(StrengthenOrbium, false)
TOVRIN1_CALL_LISTENER(StrengthenWeapon, false)
TOVRIN1_CALL_LISTENER(TalkSupporter, false)
TOVRIN1_CALL_LISTENER(UpdateTutorialProgress, false)
TOVRIN1_CALL_LISTENER(VeylComposeBike, false)
TOVRIN1_CALL_LISTENER(VeylComposeWeapon, false)
TOVRIN1_CALL_LISTENER(VeylDecomposeBike, false)
TOVRIN1_CALL_LISTENER(VeylDecomposeWeapon, false)

#undef TOVRIN1_CALL_LISTENER

class KeepAliveResponse;
class StartPortwayTransactionResponse;
std::shared_ptr<ResponseBase> MakeKeepAliveResponse();

// The purchase's shop item and store texts stay with the listener and reach the caller with the reply.
class StartPortwayTransactionListener : public DefaultRequestListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onStartPortwayTransaction(StartPortwayTransactionResponse* response,
                                               const Tovrin1::Model::ShopItem* shopItem, const NString& receipt,
                                               const NString& purchaseInfo, const NString& signature) = 0;
        virtual void onStartPortwayTransactionFailed(int errorCode) = 0;
    };
    StartPortwayTransactionListener(std::shared_ptr<IEventListener> listener,
                                    std::shared_ptr<Tovrin1::Model::ShopItem> shopItem, NString receipt,
                                    NString purchaseInfo, NString signature);
    void success() override;
    void error(int errorCode) override { Listener->onStartPortwayTransactionFailed(errorCode); }
    std::shared_ptr<IEventListener> Listener;
    std::shared_ptr<Tovrin1::Model::ShopItem> TmpShopItem;
    NString Receipt, PurchaseInfo, Signature;
};

// No loading indicator; the caller learns only that the keep-alive ended; only gv.Now is recorded.
class KeepAliveListener : public DefaultRequestListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onKeepAlive() = 0;
        virtual void onKeepAliveFailed(int errorCode) = 0;
    };
    explicit KeepAliveListener(std::shared_ptr<IEventListener> listener) : Listener(std::move(listener)) {
        DisableNowLoading = true;
        Response = MakeKeepAliveResponse();
    }
    void success() override { Listener->onKeepAlive(); }
    void error(int errorCode) override { Listener->onKeepAliveFailed(errorCode); }
    std::shared_ptr<IEventListener> Listener;

protected:
    void recordServerClock(const DefaultField& field, const ReplyMap& result) override;
};

} // namespace Tovrin1::Network
