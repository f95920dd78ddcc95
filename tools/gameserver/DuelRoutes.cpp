#include "tools/gameserver/DuelRoutes.h"

#include "tools/gameserver/GameFixtures.h"

namespace {

// The refusal code of the raid a call names, 0 for none (or a running raid).
int RaidRefusal(const ReplyMap& data, const DuelRouteState& state) {
    const std::optional<int64_t> raid = RequestInt(data, "user_raid_id");
    if (!raid)
        return 0;
    const auto it = state.raidStates.find(*raid);
    return it != state.raidStates.end() ? it->second : 0;
}

} // namespace

std::optional<ReplyMap> DuelRoute(const std::string& path, const ReplyMap& data, DuelRouteState state,
                                  int& resultCode) {
    const bool isContinue = path == "/use_crystal" && RequestInt(data, "purpose") == 1;
    if (!isContinue && path != "/send_rescue")
        return std::nullopt;
    if (const int refusal = RaidRefusal(data, state); refusal != 0) {
        resultCode = refusal;
        return ReplyMap();
    }
    // A rescue the raid allows is answered from the fixtures as before.
    if (!isContinue)
        return std::nullopt;
    ReplyMap r;
    const int64_t price = state.continuePrice > 0 ? state.continuePrice : 128;
    if (state.crystal < price) {
        resultCode = 39; // crystal not enough
        return ReplyMap();
    }
    state.crystal -= price;
    r.Set("free_jem", state.crystal);
    r.Set("not_free_jem", int64_t(0));
    r.Set("user", ReplyValue(state.user()));
    return r;
}
