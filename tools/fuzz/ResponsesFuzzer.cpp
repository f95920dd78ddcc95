// libFuzzer target: the reply readers of game/network (Responses, MissionResponses, CallResponses) over a reply's
// "result" object. The first byte picks the response (of the 64 the client makes); the rest is the result's JSON,
// read by the response's success steps as a reply would be after the cipher and the common fields. The "tables"
// member is emptied: writing tables is the committers' part (ClientDatabaseFuzzer reads their rows), and it would
// put the database's worker thread into every input. Every input ends in a completion (at most one) or a script
// exception (TAVRO_FUZZ_SHOW_REFUSALS=1 prints which); a purchase receipt's reply ("/send_receipt") is among them. Built by scripts/fuzz.sh (see
// docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/commit/Committer.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/gv.h"
#include "game/network/CallResponses.h"
#include "game/network/DefaultHttpRequest.h"
#include "game/network/MissionResponses.h"
#include "game/network/Responses.h"
#include "platform/runtime/Exception.h"
#include "tools/fuzz/FuzzEngine.h"

using namespace Tovrin1::Network;

namespace {
// The position in this list is the number the first input byte selects, so inserting, removing or
// reordering entries changes which response a saved input reaches. Appending does too, because the
// byte is reduced modulo the list's size.
const std::vector<std::function<std::unique_ptr<ResponseBase>()>>& Responses() {
    // The list holds factories rather than response objects, so each input runs on a newly made
    // response and cannot see members left by an earlier input. The list itself is built on the
    // first call and kept for the life of the process. Each factory hands ownership to its caller.
    static const std::vector<std::function<std::unique_ptr<ResponseBase>()>> all = {
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<LaunchResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<LoginResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<CreateCharacterResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<KeepAliveResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<SyncUserDataResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetMissionResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<StartMissionResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ContinueMissionResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<EndMissionResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<AddRaidRewardResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<AddRaidRouletteRewardResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<AddRewardResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<DoubleUpResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<TalkSupporterResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<UpdateTutorialProgressResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<AcceptFriendResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeEquipOrbiumResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeEquipPresetResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeEquipBikeResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeEquipWeaponResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeFavoriteBikeResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeFavoriteWeaponResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeProtectedOrbiumResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeNameResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeNationalityResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeSelfIntroductionResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ChangeUserIconResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<SearchUserResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<RecoverySupporterResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ReceiveAchievementAllResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ReceiveAchievementResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<ReceiveGiftResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<UseCrystalResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GemExchangeItemResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<FinishPortwayTransactionResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<InputInviteCodeResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<InputSerialCodeResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<CreateBikeResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<CreateWeaponResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<StrengthenBikeResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<StrengthenWeaponResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<StrengthenOrbiumResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<EvolveOrbiumResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<SellOrbiumResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<SellMaterialResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<SendReceiptResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<SendRedisResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<SetBirthdayResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<StartPortwayTransactionResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<RouletteResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<RetireMissionResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<SendRescueResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetOrbiumLibraryResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetWeaponLibraryResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetTutorialOrbiumResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetWayOfTakeMaterialResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetMissionDetailResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetRankingResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetAssistantResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetDeveloperPayloadResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetInheritUniqueIdResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetSupportPageUrlResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<GetMaterialEquipmentInfoResponse>()); },
        [] { return std::unique_ptr<ResponseBase>(std::make_unique<PreCompositionResponse>()); }};
    return all;
}
} // namespace

// Input that does not parse to a JSON object leaves early. Otherwise the chosen response is run
// against fixed common fields, and the count of completions decides whether the run passes.
// Returning 0 for refused input as well lets libFuzzer keep it in the corpus if it reached new
// code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    // The selector byte has to exist before data[0] is read, and size - 1 below would wrap to a
    // huge length at size 0. A one-byte input passes and gives the parser an empty text.
    if (size < 1)
        return 0;
    // The session object is made once and then shared by all later inputs in this process. Nothing
    // here resets it between inputs, so a result that depends on it can differ when an input is
    // replayed alone.
    if (!gv::Instance())
        gv::Create();
    ReplyValue parsed;
    std::string error;
    // The length is passed explicitly because the input is not zero-terminated and may contain
    // zero bytes. The map test comes second, after parsing has succeeded, and it guards the
    // dereference of AsMap() in the loop below.
    if (!ParseReplyJson(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), parsed, error) ||
        parsed.AsMap() == nullptr)
        return 0;
    ReplyMap result;
    // The key is kept with an empty map instead of being dropped, so a response that looks it up
    // still finds a map. For example, {"tables":{"a":[1]},"x":2} becomes {"tables":{},"x":2}. Only
    // the top level is treated this way: a "tables" nested deeper passes through, and none is
    // added when the input has none.
    for (const auto& [key, value] : parsed.AsMap()->Entries())
        result.Set(key, key == "tables" ? ReplyValue(ReplyMap()) : value);
    // These values are constants, so the input bytes vary only the choice of response and its
    // result, and the server time is the same on every replay.
    ReplyMap common;
    common.Set("result_code", 0);
    common.Set("app_version", "1");
    common.Set("server_time", "2026/12/17 10:00:00");
    // The field object is given the address of common, so common is filled first and declared
    // earlier, which also makes it outlive field.
    const DefaultField field(&common);
    // With 64 entries, byte 70 gives 70 % 64 = 6, the StartMissionResponse, and bytes 0 and 64
    // both give LaunchResponse. Each response is reached by four of the 256 byte values.
    std::unique_ptr<ResponseBase> response = Responses()[data[0] % Responses().size()]();
    // Declared outside the try block so that completions counted before an exception are still
    // checked afterwards.
    int completions = 0;
    try {
        response->success([&completions] { ++completions; }, field, result);
        // A completion may not have come by the time success returns, so the commit barriers are
        // updated up to four times, as successive frames would do. The loop is skipped if the
        // completion has already been counted, and the bound keeps a response that never completes
        // from hanging the run.
        for (int frame = 0; frame < 4 && completions == 0; ++frame)
            CommitBarrier::UpdateAll();
    } catch (const System::Exception& e) {
        // A script exception is an accepted ending, so it stays silent unless asked for.
        // Exceptions of other types are not caught here and end the run as a crash.
        if (std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
            std::fprintf(stderr, "refused: %s\n", e.Message().ToUTF8().c_str());
    }
    // Printed after a refusal as well, so a refused input normally shows both lines, and a count
    // of 1 there means the response completed before it threw.
    if (std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
        std::fprintf(stderr, "completions: %d\n", completions);
    // Zero is accepted, since the response may have thrown or may still be waiting after four
    // updates. Two or more means the caller would have been told twice that the same request
    // finished. The trap stops the process directly, so no exception handler can hide it.
    if (completions > 1)
        __builtin_trap();
    return 0;
}
