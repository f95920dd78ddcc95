/*
 * Defines the listeners of the network calls from one macro, so that each call differs only in its
 * name and its progress flag. A listener's constructor stores the event listener and creates the
 * response object of its own call. The reply is held in that object, and success then hands it to
 * the event listener's method for the call. The keep-alive response has no listener in this list
 * and is made by a function of its own.
 */
#include "game/network/CallResponses.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/MissionResponses.h"
#include "game/network/Responses.h"

namespace Tovrin1::Network {

// Token pasting ties the names together: for Login the macro defines LoginListener, creates a
// LoginResponse and calls onLogin. The static_cast in response() checks nothing at run time; it
// holds because the constructor put exactly that type into Response, so replacing Response with an
// object of another type would break it. success() passes a raw pointer to the object that
// Response owns, so a receiver that keeps the pointer must not outlive that owner. Listener is
// used without a null test, so it has to be set when success() runs.
#define TOVRIN1_CALL_LISTENER_BODY(Call, WithProgress)                                                                 \
    Call##Listener::Call##Listener(std::shared_ptr<IEventListener> listener) : Listener(std::move(listener)) {         \
        NowLoadingProgress = WithProgress;                                                                             \
        Response = std::make_shared<Call##Response>();                                                                 \
    }                                                                                                                  \
    Call##Response& Call##Listener::response() {                                                                       \
        return static_cast<Call##Response&>(*Response);                                                                \
    }                                                                                                                  \
    void Call##Listener::success() {                                                                                   \
        Listener->on##Call(&response());                                                                               \
    }

// The second argument becomes NowLoadingProgress, true only for Login, SyncUserData, GetMission
// and CreateCharacter. A new row needs a declared listener class, a response class that can be
// made without arguments, and a matching on-method in IEventListener; a missing one stops the
// build here.
TOVRIN1_CALL_LISTENER_BODY(Launch, false)
TOVRIN1_CALL_LISTENER_BODY(Login, true)
TOVRIN1_CALL_LISTENER_BODY(SyncUserData, true)
TOVRIN1_CALL_LISTENER_BODY(GetMission, true)
TOVRIN1_CALL_LISTENER_BODY(CreateCharacter, true)
TOVRIN1_CALL_LISTENER_BODY(StartMission, false)
TOVRIN1_CALL_LISTENER_BODY(ContinueMission, false)
TOVRIN1_CALL_LISTENER_BODY(EndMission, false)
TOVRIN1_CALL_LISTENER_BODY(RetireMission, false)
TOVRIN1_CALL_LISTENER_BODY(AddReward, false)
TOVRIN1_CALL_LISTENER_BODY(UseCrystal, false)
TOVRIN1_CALL_LISTENER_BODY(AcceptFriend, false)
TOVRIN1_CALL_LISTENER_BODY(AddRaidReward, false)
TOVRIN1_CALL_LISTENER_BODY(AddRaidRouletteReward, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeEquipBike, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeEquipOrbium, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeEquipPreset, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeEquipWeapon, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeFavoriteBike, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeFavoriteWeapon, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeName, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeNationality, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeProtectedOrbium, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeSelfIntroduction, false)
TOVRIN1_CALL_LISTENER_BODY(ChangeUserIcon, false)
TOVRIN1_CALL_LISTENER_BODY(CreateBike, false)
TOVRIN1_CALL_LISTENER_BODY(CreateWeapon, false)
TOVRIN1_CALL_LISTENER_BODY(DecomposeBike, false)
TOVRIN1_CALL_LISTENER_BODY(DecomposeWeapon, false)
TOVRIN1_CALL_LISTENER_BODY(DoubleUp, false)
TOVRIN1_CALL_LISTENER_BODY(EvolveOrbium, false)
TOVRIN1_CALL_LISTENER_BODY(ExtendPossession, false)
TOVRIN1_CALL_LISTENER_BODY(FinishPortwayTransaction, false)
TOVRIN1_CALL_LISTENER_BODY(GemExchangeItem, false)
TOVRIN1_CALL_LISTENER_BODY(GetAssistant, false)
TOVRIN1_CALL_LISTENER_BODY(GetDeveloperPayload, false)
TOVRIN1_CALL_LISTENER_BODY(GetInheritUniqueId, false)
TOVRIN1_CALL_LISTENER_BODY(GetLibrary, false)
TOVRIN1_CALL_LISTENER_BODY(GetMaterialEquipmentInfo, false)
TOVRIN1_CALL_LISTENER_BODY(GetMissionDetail, false)
TOVRIN1_CALL_LISTENER_BODY(GetOrbiumLibrary, false)
TOVRIN1_CALL_LISTENER_BODY(GetRanking, false)
TOVRIN1_CALL_LISTENER_BODY(GetSupportPageUrl, false)
TOVRIN1_CALL_LISTENER_BODY(GetTutorialOrbium, false)
TOVRIN1_CALL_LISTENER_BODY(GetWayOfTakeMaterial, false)
TOVRIN1_CALL_LISTENER_BODY(GetWeaponLibrary, false)
TOVRIN1_CALL_LISTENER_BODY(InputInviteCode, false)
TOVRIN1_CALL_LISTENER_BODY(InputSerialCode, false)
TOVRIN1_CALL_LISTENER_BODY(OverLimitBike, false)
TOVRIN1_CALL_LISTENER_BODY(OverLimitWeapon, false)
TOVRIN1_CALL_LISTENER_BODY(PreComposition, false)
TOVRIN1_CALL_LISTENER_BODY(ReceiveAchievement, false)
TOVRIN1_CALL_LISTENER_BODY(ReceiveAchievementAll, false)
TOVRIN1_CALL_LISTENER_BODY(ReceiveGift, false)
TOVRIN1_CALL_LISTENER_BODY(RecoveryLife, false)
TOVRIN1_CALL_LISTENER_BODY(RecoverySupporter, false)
TOVRIN1_CALL_LISTENER_BODY(RejectFriend, false)
TOVRIN1_CALL_LISTENER_BODY(RemoveAllEquipOrbium, false)
TOVRIN1_CALL_LISTENER_BODY(RequestCancelFriend, false)
TOVRIN1_CALL_LISTENER_BODY(RequestFriend, false)
TOVRIN1_CALL_LISTENER_BODY(RequestRejectFriend, false)
TOVRIN1_CALL_LISTENER_BODY(Roulette, false)
TOVRIN1_CALL_LISTENER_BODY(SearchUser, false)
TOVRIN1_CALL_LISTENER_BODY(SellMaterial, false)
TOVRIN1_CALL_LISTENER_BODY(SellOrbium, false)
TOVRIN1_CALL_LISTENER_BODY(SendReceipt, false)
TOVRIN1_CALL_LISTENER_BODY(SendRedis, false)
TOVRIN1_CALL_LISTENER_BODY(SendRescue, false)
TOVRIN1_CALL_LISTENER_BODY(SetBirthday, false)
TOVRIN1_CALL_LISTENER_BODY(StrengthenBike, false)
TOVRIN1_CALL_LISTENER_BODY(StrengthenOrbium, false)
TOVRIN1_CALL_LISTENER_BODY(StrengthenWeapon, false)
TOVRIN1_CALL_LISTENER_BODY(TalkSupporter, false)
TOVRIN1_CALL_LISTENER_BODY(UpdateTutorialProgress, false)
TOVRIN1_CALL_LISTENER_BODY(VeylComposeBike, false)
TOVRIN1_CALL_LISTENER_BODY(VeylComposeWeapon, false)
TOVRIN1_CALL_LISTENER_BODY(VeylDecomposeBike, false)
TOVRIN1_CALL_LISTENER_BODY(VeylDecomposeWeapon, false)

#undef TOVRIN1_CALL_LISTENER_BODY

std::shared_ptr<ResponseBase> MakeKeepAliveResponse() {
    // Each call makes a new object and returns it as the base type, so the caller needs no
    // knowledge of the concrete response class.
    return std::make_shared<KeepAliveResponse>();
}

} // namespace Tovrin1::Network
