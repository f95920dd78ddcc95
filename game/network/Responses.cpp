#include "game/network/Responses.h"

#include "game/data/db/Database.h"
#include "game/data/model/Mission.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "game/network/RegularHttpRequest.h"
#include "game/network/RequestHelper.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

namespace {
Database& TheDatabase() {
    Database* db = Database::Instance();
    if (!db)
        throw System::NullReferenceException();
    return *db;
}
} // namespace

void LaunchResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    AssetBundleList.clear();
    for (const auto& [name, entry] : Reply::Map(response["asset_bundle"]).Entries()) {
        NString version = ReplyRead::Text(Reply::Map(entry)["version"]);
        if (!version)
            throw System::ArgumentNullException();
        AssetBundleList[name] = ReplyRead::ParsedInt(ReplyValue(*version));
    }
    requireMembers(response, {"apple_judging"});
    AppleJudging = ReplyRead::Boolean(response["apple_judging"]);
    Logger::info(AppleJudging ? "Apple Judge ." : "Not Apple Judge .");
    if (const ReplyValue* url = response.Find("data_backup_help_url"))
        gv::Instance()->DataBuckupHelpUrl = ReplyRead::Text(*url);
    complete();
}

void LoginResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    gv& g = *gv::Instance();
    requireMembers(response, {"session_id", "shared_key", "one_recover_gasoline_time", "keep_alive_second", "free_jem",
                              "not_free_jem", "recover_supporter_gem", "invite_limit"});
    gemCounts(response);
    g.SessionId = ReplyRead::Text(response["session_id"]);
    g.SharedKey = ReplyRead::Text(response["shared_key"]);
    NString gasoline = ReplyRead::Text(response["one_recover_gasoline_time"]);
    if (!gasoline)
        throw System::ArgumentNullException();
    g.OneRecoverGasolineTime = ReplyRead::ParsedInteger(ReplyValue(*gasoline));
    g.KeepAliveSecond = ReplyRead::ParsedFloat(response["keep_alive_second"]);
    g.RecoverSupporterGem = ReplyRead::ParsedInteger(response["recover_supporter_gem"]);
    g.ContinueMissionGem = ReplyRead::ParsedInteger(response["continue_mission_gem"]);
    RegularHttpRequest::Instance().setInterval(g.KeepAliveSecond);

    static const char* const prices[] = {"extend_weapon_gem",   "extend_bike_gem",     "extend_orbium_gem",
                                         "extend_friend_gem",   "extend_weapon_count", "extend_bike_count",
                                         "extend_orbium_count", "extend_friend_count", "recover_gasoline_gem",
                                         "extend_weapon_limit", "extend_bike_limit",   "extend_orbium_limit"};
    int64_t* targets[] = {&g.ExtendWeaponGem,    &g.ExtendBikeGem,     &g.ExtendOrbiumGem,   &g.ExtendFriendGem,
                          &g.ExtendWeaponCount,  &g.ExtendBikeCount,   &g.ExtendOrbiumCount, &g.ExtendFriendCount,
                          &g.RecoverGasolineGem, &g.ExtendWeaponLimit, &g.ExtendBikeLimit,   &g.ExtendOrbiumLimit};
    for (const char* key : prices)
        DebugUtils::Assert(response.ContainsKey(key));
    for (size_t i = 0; i < std::size(prices); ++i)
        *targets[i] = ReplyRead::ParsedInteger(response[prices[i]]);

    // Local database clearing.
    auto statements = std::make_shared<std::vector<std::string>>();
    requireMembers(response, {"cache_clear"});
    if (ReplyRead::Integer(response["cache_clear"]) != 0) {
        const ReplyList* tables = nullptr;
        if (const ReplyValue* t = response.Find("cache_clear_tables")) {
            tables = t->AsList();
            if (!tables)
                throw System::NullReferenceException();
        }
        if (tables && !tables->empty()) {
            for (const ReplyValue& name : *tables)
                for (std::string& sql : Database::recreate(Reply::TextForm(name)))
                    statements->push_back(sql);
        } else {
            TheDatabase().delete_();
            g.LoginSendServerTime = std::string();
        }
    }
    if (const ReplyValue* b = response.Find("birth_year_month"))
        g.IsBirthYearMonth = !b->IsNull();
    else
        g.IsBirthYearMonth = true;
    g.FeverTimeSpan = ReplyRead::ParsedInt(response["fever_time_time"]);
    g.IsUsableSomeCooperation = ReplyRead::Flag(response["usable_some_cooperation"]);
    auto flagOr = [&](const char* key) {
        const ReplyValue* v = response.Find(key);
        return v ? ReplyRead::Flag(*v) : true;
    };
    g.IsUsableAutoPlay = flagOr("usable_auto_play");
    g.IsUsableItemExcahnge = flagOr("usable_item_exchange");
    g.IsUsableAlwaysRoulette = flagOr("usable_always_roulette");
    requireMembers(response, {"purchase_amount"});
    g.PurchaseAmount = ReplyRead::ParsedInt(response["purchase_amount"]);
    const ReplyValue* display = response.Find("is_display_purchase_amount");
    g.IsDisplayPurchaseAmount = display ? ReplyRead::Boolean(*display) : false;
    const ReplyValue* infoTime = response.Find("information_update_time");
    g.InformationUpdateTime = infoTime ? ReplyRead::Text(*infoTime) : std::nullopt;
    if (const ReplyValue* url = response.Find("information_url"))
        g.InformationUrl = ReplyRead::Text(*url);
    if (const ReplyValue* keys = response.Find("promotion_code_product_key")) {
        auto list = std::make_shared<std::vector<NString>>();
        for (const ReplyValue& key : Reply::List(*keys))
            list->push_back(Reply::TextForm(key));
        g.PromotionCodeProductKey = list;
    }
    loginBonus(response);
    g.UsableInvite = flagOr("usable_invite");
    g.UsableFacebook = flagOr("usable_facebook");
    if (const ReplyValue* limit = response.Find("invite_limit"))
        g.InviteLimit = ReplyRead::ParsedInteger(*limit);
    invitation(response);
    rankingEvent(response);
    const ReplyValue* raidStart = response.Find("raid_start_date");
    g.RaidStartDate = raidStart ? ReplyRead::Date(*raidStart) : System::DateTime::MaxValue();
    const ReplyValue* raidEnd = response.Find("raid_end_date");
    g.RaidEndDate = raidEnd ? ReplyRead::Date(*raidEnd) : System::DateTime::MinValue();
    const ReplyValue* rewardEnd = response.Find("add_raid_reward_end_date");
    g.AddRaidRewardEndDate = rewardEnd ? ReplyRead::Date(*rewardEnd) : System::DateTime::MinValue();
    raidEncounterWindow(response);
    if (const ReplyValue* user = response.Find("user"))
        userRecord(*user);
    if (const ReplyValue* first = response.Find("first_mission_id"))
        g.FirstMissionId = Reply::TextForm(*first);
    const ReplyValue* interrupt = response.Find("is_roulette_interrupt");
    g.IsRouletteInterrupt = interrupt ? ReplyRead::Boolean(*interrupt) : false;
    const ReplyValue* interruptId = response.Find("interrupt_mission_id");
    g.InterruptMissionId = interruptId ? std::to_string(ReplyRead::Integer(*interruptId)) : std::string();
    const ReplyValue* eventMission = response.Find("is_event_mission");
    g.IsInterruptEventMission = eventMission ? ReplyRead::Boolean(*eventMission) : false;
    if (const ReplyValue* dc = response.Find("damage_coefficient")) {
        const ReplyMap* map = dc->AsMap();
        if (!map)
            throw System::NullReferenceException();
        g.DamageCoefficientData = std::make_shared<DamageCoefficient>(*map);
    }

    // The player's state.
    requireMembers(response, {"tutorial_progress"});
    int32_t progress = int32_t(uint32_t(uint64_t(ReplyRead::Integer(response["tutorial_progress"]))));
    if (progress >= 3) {
        State = UserState::Created;
        g.NowloadingProgressDivideNum = 3;
        g.NowloadingProgressDivideNumNow = 0;
        RequestHelper::createDefaultTable();
        if (const ReplyValue* fever = response.Find("fever_info"))
            feverInformation(*fever);
    } else {
        bool hasUser = response.ContainsKey("user");
        State = !hasUser ? UserState::Newer : progress == 0 ? UserState::Unstarted_Tutorial : UserState::Tutorial;
        g.NowloadingProgressDivideNum = hasUser ? 3 : 0;
        g.NowloadingProgressDivideNumNow = 0;
        TheDatabase().delete_();
        RequestHelper::createDefaultTable();
    }

    auto reply = std::make_shared<ReplyMap>(response);
    ownStatements(std::move(*statements), [this, reply, complete] {
        commit((*reply)["tables"], [reply, complete] {
            const ReplyValue* url = reply->Find("support_url");
            NString text = url ? ReplyRead::Text(*url) : std::nullopt;
            gv::Instance()->set_SupportUrl(text ? *text : gv::Support_Url());
            complete();
        });
    });
}

void CreateCharacterResponse::success(HttpRequestCompleteCallback complete, const DefaultField&,
                                      const ReplyMap& response) {
    gv& g = *gv::Instance();
    if (const ReplyValue* user = response.Find("user"))
        userRecord(*user);
    if (const ReplyValue* fever = response.Find("fever_info"))
        feverInformation(*fever);
    if (const ReplyValue* first = response.Find("first_mission_id"))
        g.FirstMissionId = Reply::TextForm(*first);
    loginBonus(response);
    auto reply = std::make_shared<ReplyMap>(response);
    ownStatements({}, [this, reply, complete] {
        if (const ReplyValue* tables = reply->Find("tables"))
            commit(*tables, complete);
        else
            complete();
    });
}

void KeepAliveResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    userRecord(response["user"]);
    feverInformation(response["fever_info"]);
    std::vector<std::string> statements;
    serverTimeRow(statements);
    loginBonus(response);
    invitation(response);
    rankingEvent(response);
    raidEncounterWindow(response);
    commitThenStatements(response, std::move(statements), std::move(complete));
}

namespace {
// Of the sync pair after a login, the reply handled second stores the server clock.
bool TakeLastSyncTurn() {
    gv& g = *gv::Instance();
    if (g.IsLastLoginSync)
        return true;
    g.IsLastLoginSync = true;
    return false;
}
} // namespace

void SyncUserDataResponse::success(HttpRequestCompleteCallback complete, const DefaultField&,
                                   const ReplyMap& response) {
    std::vector<std::string> statements;
    if (TakeLastSyncTurn())
        serverTimeRow(statements);
    commitThenStatements(response, std::move(statements), std::move(complete));
}

void GetMissionResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    auto statements = std::make_shared<std::vector<std::string>>();
    if (TakeLastSyncTurn())
        serverTimeRow(*statements);
    auto reply = std::make_shared<ReplyMap>(response);
    if (const ReplyValue* tables = reply->Find("tables")) {
        commit(*tables, [this, reply, statements, complete] {
            gv& g = *gv::Instance();
            if (g.My && g.My->Tutorial && g.My->Tutorial->IsForce && int32_t(g.My->Tutorial->ForceProgress) <= 3 &&
                g.FirstMissionId && !g.FirstMissionId->empty()) {
                const ReplyList& progress = Reply::List(Reply::Map((*reply)["tables"])["mission_progress"]);
                if (!progress.empty()) {
                    for (const ReplyValue& element : Reply::List(Reply::Map(progress[0])["mission"])) {
                        auto mission = std::make_shared<Tovrin1::Model::Mission>(Reply::Map(element));
                        if (mission->Id == g.FirstMissionId) {
                            g.MissionData = mission;
                            break;
                        }
                    }
                }
            }
            ownStatements(std::move(*statements), complete);
        });
    } else {
        ownStatements(std::move(*statements), complete);
    }
}

} // namespace Tovrin1::Network
